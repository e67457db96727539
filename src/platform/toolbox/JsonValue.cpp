/*
 * Turns JSON text into a tree of JsonValue nodes that own their contents. Parse lets Qt read the
 * text, then FromQt copies Qt's tree node by node through the Make functions, so no Qt type
 * reaches the callers. Each Make function sets the kind and the one field that belongs to it, and
 * the other fields keep their defaults.
 */
#include "JsonValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Recurses into arrays and objects, so children are finished before the value that holds them.
JsonValue FromQt(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return JsonValue::MakeBool(value.toBool());
    case QJsonValue::Double:
        // Every number becomes a double, so integers beyond 2^53 may lose their last digits.
        return JsonValue::MakeNumber(value.toDouble());
    case QJsonValue::String:
        return JsonValue::MakeString(value.toString().toStdString());
    case QJsonValue::Array: {
        std::vector<JsonValue> items;
        for (const QJsonValue& item : value.toArray()) {
            items.push_back(FromQt(item));
        }
        return JsonValue::MakeArray(std::move(items));
    }
    case QJsonValue::Object: {
        // Qt sorts the keys; the order of members carries no meaning in resources.
        std::vector<std::pair<std::string, JsonValue>> members;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            members.emplace_back(it.key().toStdString(), FromQt(it.value()));
        }
        return JsonValue::MakeObject(std::move(members));
    }
    // JSON null and Qt's undefined both end here as a null value.
    default:
        return JsonValue();
    }
}

} // namespace

JsonValue JsonValue::Parse(std::string_view text, std::string& outError) {
    // Cleared first, so an empty outError after the call means success, even when a caller reuses
    // the string.
    outError.clear();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        outError = error.errorString().toStdString() + " at byte " + std::to_string(error.offset);
        return JsonValue();
    }
    if (document.isArray()) {
        return FromQt(document.array());
    }
    return FromQt(document.object());
}

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.mKind = Kind::Bool;
    v.mBool = b;
    return v;
}

JsonValue JsonValue::MakeNumber(double n) {
    JsonValue v;
    v.mKind = Kind::Number;
    v.mNumber = n;
    return v;
}

JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.mKind = Kind::String;
    v.mString = std::move(s);
    return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
    JsonValue v;
    v.mKind = Kind::Array;
    v.mItems = std::move(items);
    return v;
}

JsonValue JsonValue::MakeObject(std::vector<std::pair<std::string, JsonValue>> members) {
    JsonValue v;
    v.mKind = Kind::Object;
    v.mMembers = std::move(members);
    return v;
}

// A linear search: the first of several equal keys wins, and other kinds find nothing because
// their member list is empty. The pointer refers into this value and lasts only while it lives
// unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : mMembers) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a text";
    case Kind::Array:
        return "a list";
    case Kind::Object:
        return "an object";
    }
    return "?";
}
