#pragma once
// A caption whose text style can change while it is shown: it keeps a whole text style of its
// own, loaded at creation from its text traits resource, and every setter redraws it at the next
// update. The text is drawn in its frame broken into lines at word boundaries.

#include "LCaption.h"
#include "TextTraitsRecord.h"

class CDynamicCaption : public LCaption {
public:
    static constexpr ClassIDT class_ID = FourCC("DynC");

    explicit CDynamicCaption(const SPaneDescription& description) : LCaption(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    // From text style resource id (a missing one gives the default style).
    virtual void SetTextTraits(ResIDT id);
    virtual void SetTextTraits(const TextTraitsRecord& traits);
    virtual void GetTextTraits(TextTraitsRecord& outTraits) const { outTraits = mTraits; }
    // The number only: the stored name stays as it was.
    virtual void SetFont(SInt16 fontNumber);
    // The name, and the number the name has here.
    virtual void SetFont(const unsigned char* fontName);
    virtual SInt16 GetFont() const { return mTraits.fontNumber; }
    virtual void GetFont(unsigned char* outName) const;
    virtual void SetSize(SInt16 size);
    virtual SInt16 GetSize() const { return mTraits.size; }
    virtual void ChangeFontSizeBy(SInt16 delta) { SetSize(SInt16(GetSize() + delta)); }
    virtual void SetStyle(Style face);
    virtual Style GetStyle() const { return Style(mTraits.style); }
    virtual void AddStyleAttribute(Style attributes);
    virtual void RemoveStyleAttribute(Style attributes);
    // Clears all the attributes when any of them is set, else sets them all.
    virtual void ToggleStyleAttribute(Style attributes);
    virtual void SetJustification(SInt16 justification);
    virtual SInt16 GetJustification() const { return mTraits.justification; }

    void DrawSelf() override;

protected:
    void FinishCreateSelf() override { SetTextTraits(GetTextTraitsID()); }

private:
    TextTraitsRecord mTraits;
};
