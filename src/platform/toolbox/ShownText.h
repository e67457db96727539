#pragma once
// Text as the user is shown it, in UTF-8. The program's own texts are Mac Roman and come in as
// such (a literal or a std::string converts by itself); a file's name comes in through FromUtf8,
// as the file system holds it, so that no letter of it passes through Mac Roman on its way to a
// title, a menu or a question (a name with a letter Mac Roman lacks would read as "?" there, and a
// name proposed from it would make another file).

#include <string>
#include <string_view>

class ShownText {
public:
    ShownText() = default;
    // The program's own text, in Mac Roman; implicit, so that its texts and names join with "+".
    ShownText(const char* macRoman);
    ShownText(const std::string& macRoman);
    // A name as the file system holds it, or another text of the file system's (UTF-8), taken as
    // it is.
    static ShownText FromUtf8(std::string_view utf8);

    const std::string& Utf8() const { return mUtf8; }
    bool empty() const { return mUtf8.empty(); }

    ShownText& operator+=(const ShownText& more) {
        mUtf8 += more.mUtf8;
        return *this;
    }
    friend ShownText operator+(ShownText a, const ShownText& b) { return a += b; }
    friend bool operator==(const ShownText&, const ShownText&) = default;

private:
    std::string mUtf8;
};
