#pragma once
// A text field: a native single-line editor at the pane's frame, and a commander that takes the
// keyboard. "text" is its initial text, "maxChars" the most it holds, "numeric" lets only digits
// (and a leading minus) in. The value is the text read as a number. Tab, Return, Enter and Escape
// go up the chain of command (tab group, dialog).

#include "LCommander.h"
#include "LNativeControl.h"
#include "LTabGroup.h"

class LEditText : public LNativeControl, public LCommander, public LFocusable {
public:
    static constexpr ClassIDT class_ID = FourCC("etxt");

    explicit LEditText(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    // Mac Roman text.
    void GetDescriptor(Str255& outText) const override { outText = mText; }
    void SetDescriptor(const Str255& text) override;
    // The text as a number (0 when it holds none); setting it writes the number.
    void SetValue(SInt32 value) override;
    void SelectAll();

    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    Boolean CanTakeFocus() const override { return IsVisible() && IsEnabled(); }
    void ClickSelf(const SMouseDownEvent& event) override;

    void NativeTextChanged(const std::string& text) override;
    void NativeFocused() override;
    bool NativeKey(const EventRecord& keyEvent) override;

protected:
    void BeTarget() override;
    void FillNative(NativeControl& native) override;

private:
    // Takes a new text: cut to maxChars, value follows, the value message is broadcast.
    void TakeText(std::string text, bool fromWidget);
    bool Accepts(UInt8 character) const;

    Str255 mText;
    SInt32 mMaxChars;
    bool mNumeric;
};
