/*
 * Reads a leading number, skipping spaces and one plus sign, which from_chars does not accept;
 * unreadable or overflowing digits leave 0.
 */
#include "LString.h"

#include <charconv>

LStr255::operator SInt32() const {
    std::string_view s = View();
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    SInt32 value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}
