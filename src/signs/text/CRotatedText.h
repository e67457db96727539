#pragma once
// A text turned a quarter counter-clockwise: it reads from the bottom of its frame upwards and its
// lines follow one another from left to right. It is made from a text sign and turned back into
// one; while turned it keeps its own copy of the text (UTF-16, lines ending in CR), of its style
// runs and of the line breaks the text sign had, and cannot be edited. Each run is a style object
// of the Unicode imaging service; the sign's own colour does not colour the text.
//
// Record (code 31): glyph part (no font, size or character), flag (u8), offset down, offset
// right, rotation (shorts), UTF-8 byte length n (long), the n bytes, a NUL, " " and a NUL, the line
// count and each line's length in characters (ulong); then one style record (30) per run: run
// length in characters (ulong), font name length (u8) and name, face (short), size (short),
// colour, shift in pixels (long); then the end record (29). Files up to version 4520 hold a text
// traits part instead of the lines, and no runs of their own: one run over the whole text, lines
// split after each CR.

#include "ATSUnicode.h"
#include "CNonStretchSymbol.h"
#include "TextTraitsRecord.h"

#include <string>
#include <vector>

class CText;

struct SRotatedTextInfo {
    UInt8 flag = 1;
    SInt16 offsetDown = 0;
    SInt16 offsetRight = 0;
    SInt16 rotation = -1;
    TextTraitsRecord traits; // a size of 0 stands for text style 130
    std::u16string text;
};

class CRotatedText : public CNonStretchSymbol {
public:
    static constexpr SInt16 kLastSingleRunVersion = 4520;
    // Room made for the style runs of a text read, before its run records come.
    static constexpr size_t kRunsReadInPlace = 4;

    // The frame is the pane's as given: a text sign passes its own frame, already magnified.
    CRotatedText(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SRotatedTextInfo info);
    // Reads a record after its code. Text that is neither UTF-8 nor Mac Roman: 'nilP'; a length
    // beyond the record: paramErr.
    CRotatedText(CHandleStream& stream, SInt16 version);
    CRotatedText(const CRotatedText& source);
    ~CRotatedText() override;
    CRotatedText& operator=(const CRotatedText&) = delete;

    // Reads one style record (after its code) as the next run.
    virtual void ReadStyle(CHandleStream& stream, SInt16 version);

    // Attributes of a run's style object in the program's terms; each returns the service's code.
    virtual OSStatus ATSUGetTypeFaceAttribute(ATSUStyle style, ATSUAttributeTag tag,
                                              unsigned char& value) const;
    virtual OSStatus ATSUSetTypeFaceAttribute(ATSUStyle style, unsigned char value, ATSUAttributeTag tag);
    virtual OSStatus ATSUGetSizeAttribute(ATSUStyle style, SInt16& points) const;
    virtual OSStatus ATSUSetSizeAttribute(ATSUStyle style, SInt32 points);
    virtual OSStatus ATSUGetVerticalShift(ATSUStyle style, SInt32& pixels) const;
    virtual OSStatus ATSUSetVerticalShift(ATSUStyle style, SInt32 pixels);
    virtual OSStatus ATSUGetColor(ATSUStyle style, RGBColor& color) const;
    virtual OSStatus ATSUSetColor(ATSUStyle style, RGBColor color);
    virtual OSStatus ATSUGetFont(ATSUStyle style, SInt16& family) const;
    virtual OSStatus ATSUSetFont(ATSUStyle style, SInt16 family);

    virtual SInt16 GetOffsetDown() const { return mOffsetDown; }
    virtual void SetOffsetDown(SInt16 offset) { mOffsetDown = offset; }
    virtual SInt16 GetOffsetRight() const { return mOffsetRight; }
    virtual void SetOffsetRight(SInt16 offset) { mOffsetRight = offset; }
    virtual SInt16 GetRotation() const { return mRotation; }
    virtual void SetRotation(SInt16 rotation) { mRotation = rotation; }
    UInt8 GetFlag() const { return mFlag; }
    const std::u16string& GetText() const { return mText; }
    const TextTraitsRecord& GetTextTraits() const { return mTextTraits; }

    // Runs and lines as the text sign hands them over. Counts and indexes outside what the text
    // can hold are refused (paramErr); the runs are styled from the text sign's styles.
    virtual void SetStyleRunCount(UInt32 count);
    virtual void SetStyleRun(SInt16 run, const TextStyle& style);
    virtual void SetVerticalShift(SInt16 run, SInt32 pixels);
    virtual void SetRunRange(SInt16 run, SInt32 length);
    virtual void SetLineCount(SInt32 count);
    virtual void SetLineLength(SInt16 line, SInt32 length);
    UInt32 GetStyleRunCount() const { return UInt32(mStyles.size()); }
    UInt32 GetLineCount() const { return UInt32(mLineLengths.size()); }
    const std::vector<SInt32>& GetRunLengths() const { return mRunLengths; }
    const std::vector<UInt32>& GetLineLengths() const { return mLineLengths; }
    // A run's style as a text sign styles characters (face read back from the attributes, so
    // outline and shadow come back as underline) and its shift in pixels.
    TextStyle GetRunStyle(UInt32 run) const;
    SInt32 GetRunShift(UInt32 run) const;

    // The text sign with the same text and runs, outside any view and selected.
    virtual CText* UnRotate();
    virtual void WriteStylesToHandle(CHandleStream& stream);

    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    // Straight into the picture, in the runs' colours, where the screen shows it.
    void DrawForPICT(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;
    // Step 1: its own fields past the sign's; step 2: the text, the run and line lengths and
    // the list of styles; step 3: the first styles themselves.
    bool FetchPartsForWriting(int step) const override;
    CSymbol* Copy(bool keepNumbers) override;
    // Replaces the sign by its text sign, bottom-left corner kept; the sign goes after the event.
    void RotateClockwise(bool, bool) override;
    void RotateCounterClockwise(bool, bool) override {}
    // Its font is none of the notation fonts: a flip only beeps.
    void FlipHorizontal(UInt8) override;
    void FlipVertical(UInt8) override;
    void Enlarge(float x) override;

private:
    // The runs and lines made whole: lengths summing to the text's length (the last one cut or
    // lengthened), and one run in the traits when there is none. Files may hold anything; the
    // drawing and the writing take these.
    struct SLayout {
        std::vector<UInt32> runLengths;
        std::vector<ATSUStyle> styles;
        std::vector<UInt32> lineLengths;
    };
    SLayout WholeLayout();
    // The style-run records of the layout: the record writer lays the text out once for both.
    void WriteStyles(CHandleStream& stream, const SLayout& layout);
    ATSUStyle NewStyle(const TextStyle& style, SInt32 shift);
    void DisposeStyles();
    // Makes one run from traits over the whole text and lines split after each CR.
    void SingleRunFromTraits(const TextTraitsRecord& traits);

    // What writing the sign reads, in the order it reads it, right after what its base classes
    // write; the traits (with their 256-byte font name) after them, since a text with runs of
    // its own is written without them.
    UInt8 mFlag = 1;
    SInt16 mOffsetDown = 0;
    SInt16 mOffsetRight = 0;
    SInt16 mRotation = -1;
    std::u16string mText;
    std::vector<SInt32> mRunLengths;
    std::vector<ATSUStyle> mStyles; // owned; one per run
    std::vector<UInt32> mLineLengths;
    ATSUStyle mFallbackStyle = nullptr; // owned; the run of a text that has none
    TextTraitsRecord mTextTraits;
};
