#pragma once
// Turns an old binary score into a new, unsaved score document: the header makes the document,
// the page records set the headers and add pages, every staff record makes a staff or a floor
// plan, staff pieces adjust measures, and every old symbol becomes a sign of the current kinds.
//
// An old symbol record does not say which symbol it is: its identity travels in its picture as a
// comment, and the picture draws its text, lines and arcs. Each picture is therefore played back
// through capture routines, the old symbol number classified into a family, and the family's
// builder makes the sign. What no builder can make keeps its old drawing as a picture sign, so
// nothing of the old score is lost.

#include "KS3In.h"
#include "MacTypes.h"
#include "PaneTypes.h"
#include "PictureReplayer.h"

#include <array>
#include <memory>
#include <string>

class CKSDoc;
class CPin;
class CScore;
class CStaff;
class CSymbol;
class GWorld;
class LCommander;
class LView;

// The record an old symbol's picture comment carries (kind 100, 10 bytes, big-endian).
struct SymbolInfo {
    SInt16 extra = 0;     // body areas and joints: the built flags; texts: the font number
    SInt16 number = 0;    // the old symbol number
    SInt16 fontSize = 0;  // texts
    SInt16 alignment = 0; // texts: the low byte, signed
    SInt16 third = 0;     // directions: level code; limbs: tick code; hands: shift; texts: face (byte 8)
    static SymbolInfo FromBytes(const UInt8* bytes, std::size_t count);
};

// The old symbol families, in the order they are tried.
enum class EOldFamily {
    none,
    direction,
    turn,
    path,
    bow,
    pin,
    shape,
    line,
    limb,
    spaceMeasure,
    repeat,
    hand,
    nonStretch,
    bodyArea,
    joint,
    spline,
    text,
};

class CFileImport : public KS3In {
public:
    // The playback square: pictures are scaled into it far outside anything visible.
    static constexpr Rect kPlaybackRect{2000, 2000, 2010, 2010};
    static constexpr SInt16 kSymbolComment = 100;
    static constexpr SInt16 kBuiltMask = SInt16(0xE000);
    // The arc directions a shape takes from its picture.
    enum : UInt8 { NoArc = 0, UpRight = 1, DownRight = 2, DownLeft = 3, UpLeft = 4 };

    // The commander becomes the new document's.
    explicit CFileImport(LCommander* commander);
    // Imports into score, which belongs to no document (the score tools, fuzzing); the caller
    // keeps it.
    explicit CFileImport(CScore* score);
    ~CFileImport() override;

    // The document that the import made; null until the header was read, and without a window.
    CKSDoc* GetDocument() const { return mDoc; }
    CScore* GetScore() const { return mScore; }
    static EOldFamily Classify(SInt16 oldNumber);

    // What the last playback captured.
    struct SCapture {
        SymbolInfo info;
        SInt16 builtFlag = 0;
        std::array<UInt8, 12> pieceInfo{};
        std::string text;
        Point linePoint{0, 0};
        UInt8 arcType = NoArc;
    };
    // Plays picture back through the capture routines; captures start empty for every picture.
    void DrawOffscreen(const Picture* picture);
    const SCapture& GetCapture() const { return mCapture; }

protected:
    // The score the old file goes into, named name: a new untitled document's with an undoer.
    // The score tools take a score without a window instead.
    virtual CScore* MakeScore(const std::string& utf8Name);

    OSErr HeaderHandler(SInt16 fileVersion, KS3FileHeaderRec& header, const FSSpec& file) override;
    OSErr PageHandler(KS3PageRec& page) override;
    OSErr StaffHandler(KS3StaffRec& staff) override;
    OSErr StaffPieceHandler(KS3StaffPieceRec& piece, OldPicture& picture, SInt16& value) override;
    OSErr SymbolHandler(KS3SymbolRec& symbol, OldPicture& picture) override;
    bool IsSpline(OldPicture& picture) override;

public:
    // Fits the measure of the current staff that the current staff piece stands for to a piece
    // height pixels high. Values that give no measure (no squares, a piece beyond the staff's
    // measures) leave it as it is.
    void ChangeStaffMeasure(SInt32 height);
    // A fresh pane identifier, visible and enabled, everything else zero.
    void FillPaneViewInfo(SPaneInfo& pane, SViewInfo& view);
    // Into the score, onto the current staff or into the current floor plan, at the old place.
    void PutInContainer(CSymbol* symbol, const Rect& rect);
    // Whether rect lies inside the current container's frame (bounds included).
    bool InCurrentContainer(const Rect& rect) const;
    // A picture sign of the old drawing at rect; null without a picture.
    CSymbol* MakePicture(const Rect& rect, const Picture* picture, UInt8 mask);

private:
    class CaptureReplayer;
    // The family's builder: true when it made the sign, false when the old drawing is to be kept.
    bool BuildSign(EOldFamily family, SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture);

    // Drawn signs.
    bool MakeDirection(SInt16 id, SInt16 level, const Rect& rect, UInt8 mask);
    bool MakeTurn(SInt16 id, const Rect& rect, UInt8 mask);
    bool MakePath(SInt16 id, const Rect& rect);
    bool MakeBow(SInt16 id, const Rect& rect, UInt8 mask);
    bool MakeSupportBow(SInt16 id, const Rect& rect, UInt8 lineType, UInt8 mask);
    bool MakeSuccession(SInt16 id, const Rect& rect, bool bodywave, UInt8 mask);
    bool MakeFloorplan(const Rect& rect);
    bool MakeLine(const Rect& rect, UInt8 mask);
    bool MakeText(const Rect& rect, UInt8 mask);
    bool MakeSpline(const Rect& rect, const Picture* picture, UInt8 mask);
    bool MakeHand(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture);
    // Ad-libs 16 pixels or taller stretch; smaller ones are glyph signs.
    bool MakeAdLib(SInt16 id, const Rect& rect, UInt8 mask);
    bool MakeShape(SInt16 id, const Rect& rect);
    bool MakeRepeat(SInt16 id, const Rect& rect, UInt8 mask);
    // Glyph signs.
    bool MakeSpaceMeasure(SInt16 id, const Rect& rect, UInt8 mask);
    bool MakeLimb(SInt16 id, const Rect& rect, UInt8 mask, SInt16 tick);
    bool MakeJoint(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture);
    bool MakeNonStretchSymbol(SInt16 id, const Rect& rect, UInt8 mask);
    bool MakePin(SInt16 id, const Rect& rect, UInt8 mask);
    // A pin placed in a floor plan takes the floor form of its colour.
    void ConvertToFloorplanPin(CPin& pin);
    bool MakeBodyArea(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture);
    // A joint or body area built in the old program: its drawing in a frame 4 pixels larger on
    // every side.
    bool MakeBuiltPicture(const Rect& rect, UInt8 mask, const Picture* picture);
    // A new picture of frame with old drawn into at, clipped to the frame.
    std::unique_ptr<Picture> Redraw(const Picture& old, const Rect& frame, const Rect& at);
    // Common frame of a drawn sign: the rectangle's size and the user constant.
    void DrawnSignPane(const Rect& rect, OSType userCon, SPaneInfo& pane, SViewInfo& view);

    LCommander* mCommander = nullptr;
    CScore* mGivenScore = nullptr;
    CKSDoc* mDoc = nullptr;
    CScore* mScore = nullptr;
    SInt16 mPageCount = 0;
    LView* mContainer = nullptr;
    SInt16 mPieceCount = 0;
    SInt16 mSquares = 0;
    SInt16 mBeats = 0;
    SCapture mCapture;
    std::unique_ptr<GWorld> mPlayback;
};
