#pragma once
// Typed reading of one object of a resource (a whole resource, or one pane of a window
// description). Every failure throws LException(badFormatErr) whose text names the resource and
// the field, e.g. "'PPob' 800, pane 801: field \"value\" is missing".

#include "JsonValue.h"
#include "LException.h"
#include "MacTypes.h"

#include <string>
#include <vector>

class ResourceReader {
public:
    // node must outlive the reader. context names it in errors.
    ResourceReader(const JsonValue& node, std::string context);

    const JsonValue& Node() const { return *mNode; }
    const std::string& Context() const { return mContext; }
    // A reader of the same node whose errors carry a longer name.
    ResourceReader WithContext(std::string context) const {
        return ResourceReader(*mNode, std::move(context));
    }

    bool Has(const char* key) const;

    // Whole numbers in the range of the result type.
    SInt32 GetLong(const char* key) const;
    SInt32 GetLong(const char* key, SInt32 defaultValue) const;
    double GetNumber(const char* key) const;
    double GetNumber(const char* key, double defaultValue) const;
    bool GetBool(const char* key) const;
    bool GetBool(const char* key, bool defaultValue) const;
    // UTF-8 text as written.
    std::string GetText(const char* key) const;
    std::string GetText(const char* key, std::string defaultValue) const;
    // Text converted to Mac Roman bytes, at most 255 of them.
    Str255 GetString(const char* key) const;
    Str255 GetString(const char* key, const Str255& defaultValue) const;
    // A four-character code written as text ("Drct"); a shorter text is padded with spaces.
    OSType GetOSType(const char* key) const;
    OSType GetOSType(const char* key, OSType defaultValue) const;
    // A rectangle written [left, top, width, height] (the order of window descriptions).
    Rect GetFrame(const char* key) const;
    // A colour written [red, green, blue], each 0-65535.
    RGBColor GetColor(const char* key) const;
    RGBColor GetColor(const char* key, RGBColor defaultValue) const;

    ResourceReader GetObject(const char* key) const;
    // The elements of a list, each named "key[i]" in errors; an absent list is empty.
    std::vector<ResourceReader> GetList(const char* key) const;
    std::vector<SInt32> GetLongList(const char* key) const;
    // A list of texts converted to Mac Roman, each at most 255 bytes; an absent list is empty.
    std::vector<Str255> GetStringList(const char* key) const;

    // Converts a number node, checking that it is whole and in range.
    SInt32 LongFrom(const JsonValue& node, const std::string& what, double low, double high) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    const JsonValue& Require(const char* key, JsonValue::Kind kind) const;
    const JsonValue* Optional(const char* key, JsonValue::Kind kind) const;

    const JsonValue* mNode;
    std::string mContext;
};
