#pragma once
// A parsed JSON document: the form resources are written in. Program code reads resources through
// ResourceReader, which names the resource and field in every error.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;

    // Parses UTF-8 JSON text. On a syntax error returns a null value and fills outError with the
    // reason and the byte offset.
    static JsonValue Parse(std::string_view text, std::string& outError);

    static JsonValue MakeBool(bool b);
    static JsonValue MakeNumber(double n);
    static JsonValue MakeString(std::string s);
    static JsonValue MakeArray(std::vector<JsonValue> items);
    static JsonValue MakeObject(std::vector<std::pair<std::string, JsonValue>> members);

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    bool IsBool() const { return mKind == Kind::Bool; }
    bool IsNumber() const { return mKind == Kind::Number; }
    bool IsString() const { return mKind == Kind::String; }
    bool IsArray() const { return mKind == Kind::Array; }
    bool IsObject() const { return mKind == Kind::Object; }

    bool AsBool() const { return mBool; }
    double AsNumber() const { return mNumber; }
    const std::string& AsString() const { return mString; }
    const std::vector<JsonValue>& Items() const { return mItems; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return mMembers; }
    // The member of an object with this key, nullptr when absent (or not an object).
    const JsonValue* Find(std::string_view key) const;

    static const char* KindName(Kind kind);

private:
    Kind mKind = Kind::Null;
    bool mBool = false;
    double mNumber = 0;
    std::string mString;
    std::vector<JsonValue> mItems;
    std::vector<std::pair<std::string, JsonValue>> mMembers;
};
