/*
 * Turns the fields of a JSON object into checked, typed values. The getters find a field through
 * Optional or Require, which check its kind, and whole numbers also pass through LongFrom, which
 * checks their range. Whatever is wrong ends in Fail, which throws with the context in front. A
 * default stands in only for an absent field; one that is present but wrong still fails. Readers
 * of nested objects point into the same JSON tree and carry a longer context.
 */
#include "ResourceReader.h"

#include "MacRoman.h"

#include <cmath>
#include <limits>

// Both members are set before the body runs, so Fail can already name the context when the node is
// not an object.
ResourceReader::ResourceReader(const JsonValue& node, std::string context)
    : mNode(&node), mContext(std::move(context)) {
    if (!node.IsObject()) {
        Fail(std::string("expected an object, found ") + JsonValue::KindName(node.GetKind()));
    }
}

void ResourceReader::Fail(const std::string& what) const {
    throw LException(badFormatErr, mContext + ": " + what);
}

bool ResourceReader::Has(const char* key) const {
    return mNode->Find(key) != nullptr;
}

// Answers nullptr only for an absent field. A field of another kind throws, so callers use the
// typed accessor without a further check.
const JsonValue* ResourceReader::Optional(const char* key, JsonValue::Kind kind) const {
    const JsonValue* value = mNode->Find(key);
    if (value != nullptr && value->GetKind() != kind) {
        Fail(std::string("field \"") + key + "\" should be " + JsonValue::KindName(kind) + ", not " +
             JsonValue::KindName(value->GetKind()));
    }
    return value;
}

const JsonValue& ResourceReader::Require(const char* key, JsonValue::Kind kind) const {
    const JsonValue* value = Optional(key, kind);
    // Optional has already refused a wrong kind, so nullptr means absent here. Fail does not
    // return, which is what makes the dereference below valid.
    if (value == nullptr) {
        Fail(std::string("field \"") + key + "\" is missing");
    }
    return *value;
}

SInt32 ResourceReader::LongFrom(const JsonValue& node, const std::string& what, double low,
                                double high) const {
    if (!node.IsNumber()) {
        Fail(what + " should be a number, not " + JsonValue::KindName(node.GetKind()));
    }
    const double n = node.AsNumber();
    // Tested as a double, before the cast, since casting a value outside the range of SInt32 is
    // undefined. 2.0 passes as 2, while 2.5 differs from its floor, 2, and fails; NaN is unequal
    // even to itself and fails too.
    if (std::floor(n) != n || n < low || n > high) {
        Fail(what + " should be a whole number from " + std::to_string(SInt64(low)) + " to " +
             std::to_string(SInt64(high)) + ", not " + std::to_string(n));
    }
    return static_cast<SInt32>(n);
}

namespace {
// Each 32-bit integer is exact as a double, so these limits are not rounded.
constexpr double kLongMin = std::numeric_limits<SInt32>::min();
constexpr double kLongMax = std::numeric_limits<SInt32>::max();
} // namespace

SInt32 ResourceReader::GetLong(const char* key) const {
    return LongFrom(Require(key, JsonValue::Kind::Number), std::string("field \"") + key + "\"", kLongMin,
                    kLongMax);
}

SInt32 ResourceReader::GetLong(const char* key, SInt32 defaultValue) const {
    // Asking Has first keeps the default for absent fields only; a fraction or a text in the field
    // still throws.
    return Has(key) ? GetLong(key) : defaultValue;
}

double ResourceReader::GetNumber(const char* key) const {
    return Require(key, JsonValue::Kind::Number).AsNumber();
}

double ResourceReader::GetNumber(const char* key, double defaultValue) const {
    const JsonValue* value = Optional(key, JsonValue::Kind::Number);
    return value != nullptr ? value->AsNumber() : defaultValue;
}

bool ResourceReader::GetBool(const char* key) const {
    return Require(key, JsonValue::Kind::Bool).AsBool();
}

bool ResourceReader::GetBool(const char* key, bool defaultValue) const {
    const JsonValue* value = Optional(key, JsonValue::Kind::Bool);
    return value != nullptr ? value->AsBool() : defaultValue;
}

std::string ResourceReader::GetText(const char* key) const {
    return Require(key, JsonValue::Kind::String).AsString();
}

std::string ResourceReader::GetText(const char* key, std::string defaultValue) const {
    const JsonValue* value = Optional(key, JsonValue::Kind::String);
    return value != nullptr ? value->AsString() : defaultValue;
}

Str255 ResourceReader::GetString(const char* key) const {
    const std::string bytes = Utf8ToMacRoman(GetText(key));
    // Measured after the conversion, since the limit is on Mac Roman bytes: an accented letter may
    // take two bytes in UTF-8 but one here.
    if (bytes.size() > 255) {
        Fail(std::string("field \"") + key + "\" is longer than 255 characters");
    }
    return Str255(bytes);
}

Str255 ResourceReader::GetString(const char* key, const Str255& defaultValue) const {
    return Has(key) ? GetString(key) : defaultValue;
}

OSType ResourceReader::GetOSType(const char* key) const {
    const std::string text = Utf8ToMacRoman(GetText(key));
    if (text.empty() || text.size() > 4) {
        Fail(std::string("field \"") + key + "\" should be a code of one to four characters, not \"" + text +
             "\"");
    }
    // The first character ends up in the highest byte, and missing ones count as spaces: "PAT"
    // gives 0x50415420. The UInt8 cast stops a character above 127 from being sign-extended over
    // the bytes already placed.
    OSType code = 0;
    for (size_t i = 0; i < 4; ++i) {
        code = (code << 8) | (i < text.size() ? UInt8(text[i]) : UInt8(' '));
    }
    return code;
}

OSType ResourceReader::GetOSType(const char* key, OSType defaultValue) const {
    return Has(key) ? GetOSType(key) : defaultValue;
}

Rect ResourceReader::GetFrame(const char* key) const {
    const JsonValue& list = Require(key, JsonValue::Kind::Array);
    const std::string what = std::string("field \"") + key + "\"";
    if (list.Items().size() != 4) {
        Fail(what + " should be [left, top, width, height]");
    }
    // Limiting each part to 1e9 keeps the sums below within SInt32: at most 2,000,000,000, against
    // a maximum of 2,147,483,647.
    const SInt32 left = LongFrom(list.Items()[0], what + " left", -1e9, 1e9);
    const SInt32 top = LongFrom(list.Items()[1], what + " top", -1e9, 1e9);
    const SInt32 width = LongFrom(list.Items()[2], what + " width", 0, 1e9);
    const SInt32 height = LongFrom(list.Items()[3], what + " height", 0, 1e9);
    // Rect takes top, left, bottom, right, so [10, 20, 100, 50] becomes {20, 10, 70, 110}.
    return Rect{top, left, top + height, left + width};
}

RGBColor ResourceReader::GetColor(const char* key) const {
    const JsonValue& list = Require(key, JsonValue::Kind::Array);
    const std::string what = std::string("field \"") + key + "\"";
    if (list.Items().size() != 3) {
        Fail(what + " should be [red, green, blue]");
    }
    // LongFrom has limited each part to 0-65535, so the casts to UInt16 lose nothing.
    return RGBColor{UInt16(LongFrom(list.Items()[0], what + " red", 0, 65535)),
                    UInt16(LongFrom(list.Items()[1], what + " green", 0, 65535)),
                    UInt16(LongFrom(list.Items()[2], what + " blue", 0, 65535))};
}

RGBColor ResourceReader::GetColor(const char* key, RGBColor defaultValue) const {
    return Has(key) ? GetColor(key) : defaultValue;
}

ResourceReader ResourceReader::GetObject(const char* key) const {
    // The new reader points into this node's tree, not at a copy, so the tree must outlive it as
    // well.
    return ResourceReader(Require(key, JsonValue::Kind::Object), mContext + ", \"" + key + "\"");
}

std::vector<ResourceReader> ResourceReader::GetList(const char* key) const {
    std::vector<ResourceReader> result;
    if (const JsonValue* list = Optional(key, JsonValue::Kind::Array)) {
        for (size_t i = 0; i < list->Items().size(); ++i) {
            const JsonValue& item = list->Items()[i];
            // Positions count from 0, so the third element of "items" is named "items"[2] in
            // errors.
            const std::string name = std::string("\"") + key + "\"[" + std::to_string(i) + "]";
            if (!item.IsObject()) {
                Fail(name + " should be an object, not " + JsonValue::KindName(item.GetKind()));
            }
            result.emplace_back(item, mContext + ", " + name);
        }
    }
    return result;
}

std::vector<SInt32> ResourceReader::GetLongList(const char* key) const {
    std::vector<SInt32> result;
    if (const JsonValue* list = Optional(key, JsonValue::Kind::Array)) {
        for (size_t i = 0; i < list->Items().size(); ++i) {
            // One bad element fails the whole list; none is skipped, so positions in the result
            // match those in the file.
            result.push_back(LongFrom(list->Items()[i],
                                      std::string("\"") + key + "\"[" + std::to_string(i) + "]", kLongMin,
                                      kLongMax));
        }
    }
    return result;
}

std::vector<Str255> ResourceReader::GetStringList(const char* key) const {
    std::vector<Str255> result;
    if (const JsonValue* list = Optional(key, JsonValue::Kind::Array)) {
        for (size_t i = 0; i < list->Items().size(); ++i) {
            const JsonValue& item = list->Items()[i];
            const std::string name = std::string("\"") + key + "\"[" + std::to_string(i) + "]";
            if (!item.IsString()) {
                Fail(name + " should be a text, not " + JsonValue::KindName(item.GetKind()));
            }
            const std::string bytes = Utf8ToMacRoman(item.AsString());
            // The limit applies to the converted bytes, as in GetString, but here the error names
            // the element.
            if (bytes.size() > 255) {
                Fail(name + " is longer than 255 characters");
            }
            result.emplace_back(bytes);
        }
    }
    return result;
}
