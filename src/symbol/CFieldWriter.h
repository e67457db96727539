#pragma once
// The field writer of the score stream (CHandleStream): every value a record holds is written as
// its text, a NUL and a blank; a number in decimal, a float with one digit after the point, a
// counted text as its count's field and its bytes. A save writes hundreds of thousands of fields:
// each goes straight into the room at the block's end where the marker stands there.

#include "LHandleStream.h"
#include "MacTypes.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

class CFieldWriter : public LHandleStream {
public:
    CFieldWriter() = default;
    explicit CFieldWriter(ByteBlock bytes) : LHandleStream(std::move(bytes)) {}
    ~CFieldWriter() override = default;

    // The numbers one after the other, each as a number field alone is written. A record's numbers
    // take one reservation of room together: a score writes hundreds of thousands of them.
    void WriteNumberFields(std::initializer_list<SInt32> values) {
        if (UInt8* room = AppendRoom(SInt32(values.size()) * kMostNumberField)) {
            char* const start = reinterpret_cast<char*>(room);
            char* at = start;
            for (const SInt32 v : values) {
                at = PutNumberField(at, v);
            }
            Commit(SInt32(at - start));
        } else {
            for (const SInt32 v : values) {
                WriteAnyNumberField(v);
            }
        }
    }
    // Number fields, then bytes with a NUL and a blank after them (as a Str255's characters are
    // written), then more number fields, in one reservation of room: every glyph sign's record
    // ends with its font name between fields.
    void WriteFieldsAroundBytes(std::initializer_list<SInt32> before, std::string_view bytes,
                                std::initializer_list<SInt32> after) {
        constexpr size_t kMostBytes = 255;
        const SInt32 fields = SInt32(before.size() + after.size());
        UInt8* room = bytes.size() <= kMostBytes
                          ? AppendRoom(fields * kMostNumberField + SInt32(bytes.size()) + 2)
                          : nullptr;
        if (room == nullptr) {
            WriteFieldsAroundBytesApart(before, bytes, after);
            return;
        }
        char* const start = reinterpret_cast<char*>(room);
        char* at = start;
        for (const SInt32 v : before) {
            at = PutNumberField(at, v);
        }
        if (!bytes.empty()) {
            std::memcpy(at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        *at++ = '\0';
        *at++ = ' ';
        for (const SInt32 v : after) {
            at = PutNumberField(at, v);
        }
        Commit(SInt32(at - start));
    }

protected:
    // Writes at the marker: appended straight to the block when the marker is at its end.
    void Put(const void* bytes, SInt32 n) {
        if (UInt8* room = AppendRoom(n)) {
            std::memcpy(room, bytes, size_t(n));
            Commit(n);
        } else {
            WriteBlock(bytes, n);
        }
    }
    // A number's field: its digits, a NUL and a blank.
    void WriteNumberField(SInt32 value) {
        if (UInt8* room = AppendRoom(kMostNumberField)) {
            char* const start = reinterpret_cast<char*>(room);
            Commit(SInt32(PutNumberField(start, value) - start));
            return;
        }
        WriteAnyNumberField(value);
    }
    // Fixed notation with one digit after the point, whatever the user's locale.
    void WriteFloatField(float v);
    void WriteTerminated(const void* bytes, SInt32 n); // bytes, NUL, blank

private:
    // The digits of 0 to 99 with their NUL and blank, four bytes each ("7\0 " and a byte to
    // spare, "42\0 "): most numbers of a score are that small.
    static const std::array<std::array<char, 4>, 100> kSmallNumberFields;
    static constexpr SInt32 kMostNumberField = 13; // "-2147483648", NUL, blank
    // Writes value's field at `at`, which has room for kMostNumberField bytes (a small number
    // writes a spare byte past its field); returns the end of the field.
    static char* PutNumberField(char* at, SInt32 value) {
        if (static_cast<UInt32>(value) < 100) {
            std::memcpy(at, kSmallNumberFields[size_t(value)].data(), 4);
            return at + (value < 10 ? 3 : 4);
        }
        return PutLargeNumberField(at, value);
    }
    static char* PutLargeNumberField(char* at, SInt32 value);
    void WriteAnyNumberField(SInt32 value);
    // WriteFieldsAroundBytes where the room is not at hand: each part where it goes.
    void WriteFieldsAroundBytesApart(std::initializer_list<SInt32> before, std::string_view bytes,
                                     std::initializer_list<SInt32> after);
};
