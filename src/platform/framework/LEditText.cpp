/*
 * Keeps a field's text, its numeric value and the native widget in step. Text set by the program,
 * typed keys and the widget's own edits all pass through TakeText, which cuts the text, ignores
 * one that changes nothing and broadcasts the rest. Keys the field does not take go on to
 * LCommander. Focus runs both ways: BeTarget focuses the widget, and NativeFocused makes the field
 * the target.
 */
#include "LEditText.h"

#include "LString.h"

#include <cctype>
#include <limits>

namespace {
enum : UInt8 { char_Backspace = 8, char_Tab = 9, char_Enter = 3, char_Return = 13, char_Escape = 27 };
}

LEditText::LEditText(const SPaneDescription& d)
    : LNativeControl(d, NativeControl::EKind::EditText), LCommander(d.commander),
      mMaxChars(std::clamp<SInt32>(d.reader.GetLong("maxChars", 255), 0, 255)),
      mNumeric(d.reader.GetBool("numeric", false)) {
    mMinValue = std::numeric_limits<SInt32>::min();
    mMaxValue = std::numeric_limits<SInt32>::max();
    // An initial "text" wins over "value"; with neither the field starts empty.
    if (d.reader.Has("text")) {
        TakeText(d.reader.GetString("text").ToString(), false);
    } else if (d.reader.Has("value")) {
        TakeText(std::to_string(d.reader.GetLong("value")), false);
    }
}

void LEditText::TakeText(std::string text, bool fromWidget) {
    if (SInt32(text.size()) > mMaxChars) {
        text.resize(size_t(mMaxChars));
    }
    // Compared after the cut: with a limit of 3, "12345" becomes "123", and if the field already
    // holds that, no message goes out.
    if (text == mText.View()) {
        return;
    }
    mText = Str255(text);
    mValue = SInt32(LStr255(mText));
    if (!fromWidget && GetNative() != nullptr) {
        GetNative()->SetText(text);
    }
    BroadcastValueMessage();
}

void LEditText::SetDescriptor(const Str255& text) {
    TakeText(text.ToString(), false);
}

void LEditText::SetValue(SInt32 value) {
    TakeText(std::to_string(value), false);
}

void LEditText::SelectAll() {
    if (GetNative() != nullptr) {
        GetNative()->SelectAll();
    }
}

void LEditText::FillNative(NativeControl& native) {
    native.SetText(mText.ToString());
}

bool LEditText::Accepts(UInt8 character) const {
    // Refusing control characters is what lets Tab, Return, Enter and Escape travel up the chain.
    if (character < 32 || character == 127) {
        return false;
    }
    if (!mNumeric) {
        return true;
    }
    // Typed characters are added at the end, so a minus can lead only while the field is empty.
    return std::isdigit(character) != 0 || (character == '-' && mText.Length() == 0);
}

Boolean LEditText::HandleKeyPress(const EventRecord& keyEvent) {
    const UInt8 character = UInt8(keyEvent.message & 0xFF);
    if ((keyEvent.modifiers & cmdKey) == 0) {
        if (character == char_Backspace) {
            std::string text = mText.ToString();
            if (!text.empty()) {
                text.pop_back();
                TakeText(text, false);
            }
            // Backspace counts as handled even in an empty field, as does an accepted character in
            // a full one.
            return true;
        }
        if (Accepts(character)) {
            if (mText.Length() < mMaxChars) {
                TakeText(mText.ToString() + char(character), false);
            }
            return true;
        }
    }
    return LCommander::HandleKeyPress(keyEvent);
}

void LEditText::ClickSelf(const SMouseDownEvent&) {
    if (CanTakeFocus()) {
        SwitchTarget(this);
    }
}

void LEditText::BeTarget() {
    if (GetNative() != nullptr) {
        GetNative()->Focus();
        GetNative()->SelectAll();
    }
}

void LEditText::NativeTextChanged(const std::string& text) {
    // The widget may hold what the field refuses; the field's rules win.
    std::string accepted;
    for (char c : text) {
        // Accepts judges a minus by the text held so far. When "5" becomes "-5" it refuses the
        // minus, and the second test lets it in as the first character.
        if (Accepts(UInt8(c)) || (mNumeric && c == '-' && accepted.empty())) {
            accepted += c;
        }
    }
    TakeText(accepted, accepted == text);
    // TakeText may have returned early: with "12" held, "12a" is filtered to "12", which is no
    // change, so the widget is reset here.
    if (accepted != text && GetNative() != nullptr) {
        GetNative()->SetText(mText.ToString());
    }
}

void LEditText::NativeFocused() {
    // BeTarget focuses the widget, so the report of that focus must not switch the target again.
    if (!IsTarget()) {
        SwitchTarget(this);
    }
}

bool LEditText::NativeKey(const EventRecord& keyEvent) {
    if (LCommander* target = GetTarget(); target != nullptr) {
        return target->ProcessKeyPress(keyEvent);
    }
    return false;
}
