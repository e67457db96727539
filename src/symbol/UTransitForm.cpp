#include "UTransitForm.h"

#include <cstring>

namespace {
constexpr UInt8 kCR = '\r';
constexpr UInt8 kLF = '\n';
constexpr UInt8 kNUL = '\0';
constexpr UInt8 kBlank = ' ';
constexpr UInt8 kTab = '\t';
constexpr UInt8 kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool IsLineEndBlank(UInt8 c) {
    return c == kBlank || c == kTab;
}

bool IsDigit(UInt8 c) {
    return UInt32(c) - '0' < 10;
}
} // namespace

UTransitForm::SForm UTransitForm::FormAt(const ByteBlock& bytes, SInt32 at, const char* programName) {
    SForm form;
    const size_t end = bytes.size();
    const size_t nameLength = std::strlen(programName);
    size_t i = size_t(at);
    if (end - i >= sizeof kByteOrderMark &&
        std::memcmp(bytes.data() + i, kByteOrderMark, sizeof kByteOrderMark) == 0) {
        form.byteOrderMark = true;
        i += sizeof kByteOrderMark;
    }
    if (end - i < nameLength || std::memcmp(bytes.data() + i, programName, nameLength) != 0) {
        return SForm{};
    }
    i += nameLength;
    // Any run of blanks and tabs before the line end.
    while (i < end && IsLineEndBlank(bytes[i])) {
        (bytes[i] == kBlank ? form.blanksAtLineEnds : form.tabsAtLineEnds) = true;
        ++i;
    }
    if (i + 1 < end && bytes[i] == kCR && bytes[i + 1] == kLF) {
        form.lineEnd = ELineEnd::crlf;
        i += 2;
    } else if (i < end && bytes[i] == kLF) {
        form.lineEnd = ELineEnd::lf;
        ++i;
    } else if (i < end && bytes[i] == kCR) {
        ++i;
    } else {
        return SForm{}; // no line end: not a score file, as the header's check tells
    }
    if (i < end && bytes[i] == kBlank) {
        form.nul = ENul::blanks;
    } else if (i >= end || bytes[i] != kNUL) {
        form.nul = ENul::removed;
    } else {
        // The NULs are there: whether a field's blank follows its NUL is seen at the first record's
        // type code, the first field of the file (the header's lines are C strings).
        const UInt8 lineEnd = form.lineEnd == ELineEnd::lf ? kLF : kCR;
        for (int line = 1; line < 3 && i < end; ++line) {
            while (i < end && bytes[i] != lineEnd) {
                ++i;
            }
            i += form.lineEnd == ELineEnd::crlf ? 2 : 1;
        }
        // Tag lines before the code.
        while (i < end && (bytes[i] == kNUL || bytes[i] == '#')) {
            while (i < end && bytes[i] == '#') {
                while (i < end && bytes[i] != lineEnd) {
                    ++i;
                }
            }
            ++i;
        }
        while (i < end && IsDigit(bytes[i])) {
            ++i;
        }
        if (i + 1 < end && bytes[i] == kNUL && bytes[i + 1] != kBlank) {
            form.nul = ENul::alone;
        }
    }
    return form;
}

bool UTransitForm::Utf16At(const ByteBlock& bytes, SInt32 at, const char* programName) {
    const size_t i = size_t(at);
    if (bytes.size() < i + 4) {
        return false;
    }
    const UInt8* p = bytes.data() + i;
    if ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF)) {
        return true;
    }
    // The first two letters of the name, each beside a zero byte (either order).
    const UInt8 first = UInt8(programName[0]);
    const UInt8 second = UInt8(programName[1]);
    return (p[0] == first && p[1] == 0 && p[2] == second && p[3] == 0) ||
           (p[0] == 0 && p[1] == first && p[2] == 0 && p[3] == second);
}

std::string UTransitForm::Note(const SForm& form) {
    std::string found;
    const auto add = [&found](const char* what) {
        found += found.empty() ? "" : ", ";
        found += what;
    };
    if (form.byteOrderMark) {
        add("a byte-order mark stood in front");
    }
    if (form.lineEnd == ELineEnd::lf) {
        add("line ends were LF");
    } else if (form.lineEnd == ELineEnd::crlf) {
        add("line ends were CR LF");
    }
    if (form.nul == ENul::blanks) {
        add("NULs were blanks");
    } else if (form.nul == ENul::removed) {
        add("NULs were removed");
    } else if (form.nul == ENul::alone) {
        add("the blanks after NULs were removed");
    }
    if (form.blanksAtLineEnds || form.tabsAtLineEnds) {
        add(!form.tabsAtLineEnds     ? "lines ended in blanks"
            : !form.blanksAtLineEnds ? "lines ended in tabs"
                                     : "lines ended in blanks and tabs");
    }
    if (form.utf8Texts) {
        add("texts were re-encoded as UTF-8");
    }
    return found + "; read as written";
}

UTransitForm::SRestored UTransitForm::Restore(const ByteBlock& bytes, SInt32 at, const SForm& form) {
    SRestored r;
    // The line ends first: a CR wherever the writer wrote one, the bytes of texts included (a
    // line end inside a text was converted with the others).
    // A byte-order mark in front goes.
    ByteBlock& o = r.original;
    o.reserve(bytes.size());
    const size_t markEnd = size_t(at) + (form.byteOrderMark ? sizeof kByteOrderMark : 0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const UInt8 c = bytes[i];
        if (SInt32(i) < at) {
            o.push_back(c);
        } else if (i < markEnd) {
            continue;
        } else if (form.lineEnd == ELineEnd::lf && c == kLF) {
            o.push_back(kCR);
        } else if (form.lineEnd == ELineEnd::crlf && c == kLF && i > 0 && bytes[i - 1] == kCR) {
            continue;
        } else {
            o.push_back(c);
        }
    }
    const bool blanksAtLineEnds = form.blanksAtLineEnds || form.tabsAtLineEnds;
    if (form.nul == ENul::kept && !blanksAtLineEnds) {
        r.bytes = o;
        return r;
    }
    // Then the NULs and blanks of the fields and line ends. Inside a text this may change its
    // bytes: they are read from the original, where the count tells them.
    const size_t n = o.size();
    // Whether a line the writer starts stands at i: a record's code (digits and a field's end, or
    // the header's version and its line end), a tag line with such a line after it, the end mark
    // after the comment line that closes a picture's data, another line end, the data's end. A CR
    // inside a text has anything else after it, and takes no NUL: a text's line that ends with
    // ";" must not read as a record's end mark.
    const size_t nulTaken = form.nul == ENul::blanks ? 1 : 0; // the blank a NUL became
    const auto lineStartsAt = [&](size_t i) {
        for (int lines = 0; lines < 4; ++lines) {
            if (i >= n || o[i] == kCR || o[i] == ';') {
                return true;
            }
            if (IsDigit(o[i])) {
                while (i < n && IsDigit(o[i])) {
                    ++i;
                }
                return i >= n || o[i] == kCR ||
                       (o[i] == kBlank && (form.nul != ENul::blanks || (i + 1 < n && o[i + 1] == kBlank)));
            }
            if (o[i] != '#') {
                return false;
            }
            while (i < n && o[i] != kCR) {
                ++i;
            }
            i += 1 + nulTaken;
        }
        return false;
    };
    ByteBlock& b = r.bytes;
    b.reserve(n + n / 4);
    r.restoredAt.resize(n + 1);
    r.originalAt.reserve(n + n / 4 + 1);
    const auto put = [&](UInt8 c, size_t from) {
        b.push_back(c);
        r.originalAt.push_back(SInt32(from));
    };
    // Where the run of blanks and tabs at or after i ends: looked for once a run, so that a long
    // run inside a line costs no more than its length. Whatever a line's end shows of blanks and
    // tabs, any run of them before a line end goes.
    size_t blankRunEnd = 0;
    for (size_t i = 0; i < n; ++i) {
        r.restoredAt[i] = SInt32(b.size());
        const UInt8 c = o[i];
        if (SInt32(i) < at) {
            put(c, i);
            continue;
        }
        if (blanksAtLineEnds && IsLineEndBlank(c)) {
            if (blankRunEnd <= i) {
                blankRunEnd = i;
                while (blankRunEnd < n && IsLineEndBlank(o[blankRunEnd])) {
                    ++blankRunEnd;
                }
            }
            if (blankRunEnd < n && o[blankRunEnd] == kCR) {
                for (size_t k = i + 1; k < blankRunEnd; ++k) {
                    r.restoredAt[k] = SInt32(b.size());
                }
                i = blankRunEnd - 1;
                continue;
            }
        }
        switch (form.nul) {
        case ENul::blanks:
            if (c == kBlank && i > 0 &&
                (o[i - 1] == kCR ? lineStartsAt(i + 1)
                                 : o[i - 1] != kBlank && i + 1 < n && o[i + 1] == kBlank)) {
                put(kNUL, i);
            } else {
                put(c, i);
            }
            break;
        case ENul::removed:
            if (c != kBlank && c != kCR && i + 1 < n && o[i + 1] == kBlank) {
                put(c, i);
                put(kNUL, i + 1);
            } else if (c == kCR && lineStartsAt(i + 1)) {
                put(c, i);
                put(kNUL, i + 1);
            } else {
                put(c, i);
            }
            break;
        case ENul::alone:
            put(c, i);
            if (c == kNUL && i > 0 && o[i - 1] != kCR && (i + 1 >= n || o[i + 1] != kBlank)) {
                put(kBlank, i + 1);
            }
            break;
        case ENul::kept:
            put(c, i);
            break;
        }
    }
    r.restoredAt[n] = SInt32(b.size());
    r.originalAt.push_back(SInt32(n));
    return r;
}
