/*
 * Receives the records of an old score one by one and builds the new score from them. The header
 * record must come first, because it sets mScore, and the page, staff and symbol handlers do
 * nothing without it. A staff record sets mContainer, which the pieces and symbols after it use
 * until another staff or floor plan replaces it. Unless symbols are to stay pictures, a symbol's
 * picture is played back into mCapture, the number found there is classified, and a sign is built
 * or the old drawing kept.
 */
#include "CFileImport.h"

#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CMeasure.h"
#include "CPicture.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSymbol.h"
#include "GWorld.h"
#include "LUndoer.h"
#include "ResourceStore.h"
#include "SymbolRecord.h"
#include "UFonts.h"
#include "globals.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <typeinfo>

namespace {

constexpr SInt16 kStaffTextTraits = 135;
constexpr SInt32 kExteriorColumns = 9;
constexpr SInt32 kStaffWidening = 124;
constexpr SInt16 kMaxHeaderSize = 255;

// Compares the dynamic type, so a class derived from CStaff does not count. The null test comes
// first because typeid of a dereferenced null pointer throws.
bool IsExactlyStaff(const LView* view) {
    return view != nullptr && typeid(*view) == typeid(CStaff);
}

// The decimal number at the start of the text, as the old page-number field held it; 0 when
// there is none. Values beyond 32 bits are held at the limits.
SInt32 DecimalValue(const Str255& text) {
    std::string_view s = text.View();
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    SInt64 value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            break;
        }
        // Capping at 2^31 after each digit keeps the product inside 64 bits however long the text
        // is. The clamp at the end then gives 2147483647, or -2147483647 with a minus sign. A text
        // such as "12a" stops at the letter and gives 12.
        value = std::min<SInt64>(value * 10 + (c - '0'), SInt64(1) << 31);
    }
    value = negative ? -value : value;
    return SInt32(std::clamp<SInt64>(value, -2147483647, 2147483647));
}

// The position of a view's frame in the score's image.
Rect ImageRectOf(const LPane& pane, const CScore& score) {
    Rect frame;
    pane.CalcPortFrameRect(frame);
    SPoint32 image;
    score.GetImageLocation(image);
    // Both positions are taken in the same coordinates, so scrolling cancels out: a frame at 30
    // with the image at -70 lies at 100 in the image.
    return Rect{frame.top - image.v, frame.left - image.h, frame.bottom - image.v, frame.right - image.h};
}

} // namespace

SymbolInfo SymbolInfo::FromBytes(const UInt8* bytes, std::size_t count) {
    // Missing bytes read as zero and surplus ones are ignored: a comment of 4 bytes sets extra and
    // number and leaves the other fields 0.
    std::array<UInt8, 10> b{};
    if (count != 0) {
        std::memcpy(b.data(), bytes, std::min(count, b.size()));
    }
    SymbolInfo info;
    info.extra = UOldRecords::Short(b.data());
    info.number = UOldRecords::Short(b.data() + 2);
    info.fontSize = UOldRecords::Short(b.data() + 4);
    info.alignment = UOldRecords::Short(b.data() + 6);
    info.third = UOldRecords::Short(b.data() + 8);
    return info;
}

// Plays a picture back, keeping the symbol comment, the drawn text, the last line's end and the
// last arc's direction instead of drawing them.
class CFileImport::CaptureReplayer : public PictureReplayer {
public:
    explicit CaptureReplayer(SCapture& capture) : mCapture(capture) {}

protected:
    void StdText(const QDTextRun& run) override { mCapture.text += run.bytes; }
    void StdLine(Point, Point to, const QDPaint&) override {
        // Makes the end relative to the playback square, so an end at h 2010, v 2000 is kept as h
        // 10, v 0. A later line replaces an earlier one.
        mCapture.linePoint = Point{to.v - kPlaybackRect.top, to.h - kPlaybackRect.left};
    }
    void StdArc(GrafVerb, const Rect&, SInt32 startAngle, SInt32 arcAngle, const QDPaint&) override {
        // The angle where the arc ends picks the direction: a start of 90 with a sweep of 90 ends
        // at 180 and gives DownLeft. A sum other than these four gives NoArc.
        switch (startAngle + arcAngle) {
        case 0:
            mCapture.arcType = UpRight;
            break;
        case 90:
            mCapture.arcType = DownRight;
            break;
        case 180:
            mCapture.arcType = DownLeft;
            break;
        case 270:
            mCapture.arcType = UpLeft;
            break;
        default:
            mCapture.arcType = NoArc;
            break;
        }
    }
    void StdComment(SInt16 kind, const ByteBlock& data) override {
        if (kind != kSymbolComment) {
            mCapture.info.extra = 0;
            mCapture.info.number = 0;
            return;
        }
        // Only as many bytes as the comment has, and never more than the record holds.
        mCapture.info = SymbolInfo::FromBytes(data.data(), data.size());
        // The length tells two uses apart. With ten bytes, extra is also kept as the built flags.
        // With another length the raw bytes go to pieceInfo, cut to 12 or filled up with zeros,
        // and builtFlag stays as it was.
        if (data.size() == 10) {
            mCapture.builtFlag = mCapture.info.extra;
        } else {
            mCapture.pieceInfo.fill(0);
            std::copy_n(data.begin(), std::min(data.size(), mCapture.pieceInfo.size()),
                        mCapture.pieceInfo.begin());
        }
    }

private:
    SCapture& mCapture;
};

CFileImport::CFileImport(LCommander* commander) : mCommander(commander) {}

CFileImport::CFileImport(CScore* score) : mGivenScore(score) {}

// Defined here, where GWorld is a complete type, because the unique_ptr member has to delete it.
CFileImport::~CFileImport() = default;

void CFileImport::DrawOffscreen(const Picture* picture) {
    // Every capture starts afresh, so that nothing of the previous symbol's picture is taken for
    // this one's.
    mCapture = SCapture{};
    if (picture == nullptr) {
        return;
    }
    if (!mPlayback) {
        mPlayback = std::make_unique<GWorld>(kPlaybackRect, 32);
    }
    mPlayback->BeginDrawing();
    CaptureReplayer replayer(mCapture);
    replayer.Play(*picture, kPlaybackRect);
    mPlayback->EndDrawing();
}

OSErr CFileImport::HeaderHandler(SInt16, KS3FileHeaderRec&, const FSSpec& file) {
    mScore = MakeScore(file.ShownName() + ".KS4");
    if (mScore == nullptr) {
        return paramErr;
    }
    // The old pages were US letter. Only this score takes that size: other documents and new
    // ones keep the size the user set.
    mScore->SetScoreSize(USLetterWidth, USLetterHeight);
    // mDoc is null when the score was handed in, as that one belongs to no document.
    if (mDoc != nullptr) {
        mDoc->TakePaperFromScore();
        mDoc->SetModified(true);
    }
    return noErr;
}

CScore* CFileImport::MakeScore(const std::string& utf8Name) {
    if (mGivenScore != nullptr) {
        return mGivenScore;
    }
    // The importer's destructor does not delete the document, so it outlives the import and can be
    // fetched with GetDocument.
    auto* doc = new CKSDoc(mCommander, nullptr);
    doc->AddAttachment(new LUndoer);
    mDoc = doc;
    doc->NameDoc(utf8Name);
    return doc->GetScore();
}

OSErr CFileImport::PageHandler(KS3PageRec& page) {
    if (mScore == nullptr) {
        return noErr;
    }
    ++mPageCount;
    // Changes a copy of the current header, so that fields not set here keep their values. The
    // first page number is taken from the first record alone; otherwise later pages would
    // overwrite it.
    SHeaderInfo header = mScore->GetHeaderInfo();
    header.insideText = LStr255(page.firstHeader);
    header.outsideText = LStr255(page.secondHeader);
    if (mPageCount == 1) {
        header.firstPageNumber = DecimalValue(page.firstPageNumber);
    }
    header.textTraits.fontNumber = page.fontNumber;
    UFonts::GetFontNameFromNumber(page.fontNumber, header.textTraits.fontName.data);
    // Pages of version 220 files carry no size (0): the header keeps the size it has.
    if (page.fontSize > 0 && page.fontSize <= kMaxHeaderSize) {
        header.textTraits.size = page.fontSize;
    }
    mScore->Refresh();
    mScore->SetHeaderInfo(header);
    if (mPageCount >= 2) {
        // The new page comes at the top, where the old page's coordinates now fall; the view
        // follows the pages down, so that the score shows its page 1 when the import ends.
        mScore->AddPage();
        mScore->ScrollImageBy(0, mScore->GetPageHeight(), false);
    }
    return noErr;
}

OSErr CFileImport::StaffHandler(KS3StaffRec& staff) {
    if (mScore == nullptr) {
        return noErr;
    }
    SPaneInfo pane;
    SViewInfo view;
    FillPaneViewInfo(pane, view);
    const Rect& r = staff.rect;
    const SInt32 width = std::max<SInt32>(r.right - r.left, 0);
    const SInt32 height = std::max<SInt32>(r.bottom - r.top, 0);
    view.scrollUnit = SPoint32{20, 20};
    if (staff.kind == KS3StaffRec::kFloorplan) {
        // The size is held to 16 bits first, and the pane takes the capped values so that pane and
        // info agree.
        SFloorplanInfo info;
        info.location = SPoint32{r.left, r.top};
        info.size =
            SDimension16{SInt16(std::min<SInt32>(width, 0x7FFF)), SInt16(std::min<SInt32>(height, 0x7FFF))};
        pane.width = info.size.width;
        pane.height = info.size.height;
        pane.left = r.left;
        pane.top = r.top + 1;
        view.imageSize = SDimension32{pane.width, pane.height};
        mContainer = mScore->AddFloorplan(pane, view, info);
        mScore->Refresh();
        return noErr;
    }
    if (staff.kind != KS3StaffRec::kStaff) {
        return noErr;
    }
    SMeasureInfo m;
    m.beats = std::clamp<SInt32>(staff.beats, 0, kMaxBeats);
    m.squaresPerBeat = std::clamp<SInt32>(staff.squares, 0, kMaxSquaresPerBeat);
    m.interiorColumns = std::clamp<SInt32>(staff.columns, 0, kMaxColumns);
    m.lExteriorColumns = kExteriorColumns;
    m.rExteriorColumns = kExteriorColumns;
    m.topBarline = staff.barLines != 0 ? SingleBarline : NoBarline;
    m.bottomBarline = m.topBarline;
    m.visibleLRC =
        UInt8((staff.outsideLines != 0 ? OutsideLines : 0) | (staff.centerLine != 0 ? CenterLine : 0));
    m.startingPosition = staff.startingPosition;
    m.tickMarks = staff.tickMarks != 0 ? 1 : 0;
    m.counts = 0;
    m.hidden = 0;
    if (staff.hasUpbeat != 0) {
        // The upbeat is counted in squares: with 8 squares a beat, 1 whole and 3/4 give 8 + 8 * 3
        // / 4 = 14. A zero numerator or denominator adds nothing, which also keeps the division
        // from dividing by zero.
        SInt32 upbeat = SInt32(staff.upbeatWhole) * m.squaresPerBeat;
        if (staff.upbeatNumerator != 0 && staff.upbeatDenominator != 0) {
            upbeat += m.squaresPerBeat * staff.upbeatNumerator / staff.upbeatDenominator;
        }
        m.upbeat = float(upbeat);
    }
    SStaffData d;
    d.measureCount = std::clamp<SInt32>(staff.measures, 0, kMaxOldMeasures);
    d.interiorColumns = m.interiorColumns;
    d.lExteriorColumns = kExteriorColumns;
    d.rExteriorColumns = kExteriorColumns;
    d.lineFlags = (staff.doubleTopLine != 0 ? kDoubleTopLine : 0) +
                  (staff.topLine != 0 ? kSingleTopLine : 0) +
                  (staff.doubleBottomLine != 0 ? kDoubleBottomLine : 0) +
                  (staff.bottomLine != 0 ? kSingleBottomLine : 0);
    d.textTraits = ResourceStore::GetTextTraits(kStaffTextTraits).value_or(TextTraitsRecord{});

    // The extra width is split evenly, so the staff stays centred on its old rectangle: one from
    // 200 to 300 becomes 138 to 362. The top moves up by the top pad less one pixel, to make room
    // for the pad above the old rectangle.
    pane.width = width + kStaffWidening;
    pane.height = height + (gDefaultStaffTopPad + gDefaultStaffBottomPad) * gSqSize;
    pane.left = r.left - kStaffWidening / 2;
    pane.top = r.top - (gSqSize * gDefaultStaffTopPad - 1);
    view.imageSize = SDimension32{pane.width, pane.height};
    CStaff* made = mScore->AddStaff(pane, view, d, m);
    mContainer = made;
    made->PlaceInSuperImageAt(pane.left, pane.top, false);
    mScore->Refresh();
    // Pieces are counted afresh for this staff, and its squares and beats give the height that
    // StaffPieceHandler expects of them.
    mPieceCount = 0;
    mSquares = SInt16(m.squaresPerBeat);
    mBeats = SInt16(m.beats);
    return noErr;
}

OSErr CFileImport::StaffPieceHandler(KS3StaffPieceRec& piece, OldPicture& picture, SInt16& value) {
    if (picture) {
        DrawOffscreen(picture.get());
    }
    if (piece.kind == KS3StaffPieceRec::kMeasure) {
        ++mPieceCount;
        const SInt32 height = piece.rect.bottom - piece.rect.top;
        // With gSqSize 8, a measure of 3 beats of 4 squares is expected to be 97 pixels high.
        // Another height means that this measure differs from the rest. mSquares and mBeats stay
        // as they are, so the next piece is again compared with the staff record.
        if (height != SInt32(mSquares) * mBeats * gSqSize + 1) {
            ChangeStaffMeasure(height);
        }
        if (piece.value != -1) {
            value = piece.value;
        }
    }
    picture.reset();
    return noErr;
}

void CFileImport::ChangeStaffMeasure(SInt32 height) {
    if (!IsExactlyStaff(mContainer)) {
        return;
    }
    auto* staff = static_cast<CStaff*>(mContainer);
    SInt32 squares = mSquares;
    if (squares <= 0 || gSqSize <= 0 || height < 1) {
        return;
    }
    SInt32 beats = (height - 1) / (squares * gSqSize);
    // Tries half as many squares when whole beats do not fit: with 4 squares and gSqSize 8, a
    // height of 81 is 2.5 beats and becomes 5 beats of 2 squares. A height that fits neither way
    // keeps the squares and rounds the beats down.
    if (beats * squares * gSqSize + 1 != height) {
        const SInt32 half = squares * gSqSize / 2;
        if (half > 0 && (height - 1) % half == 0) {
            squares /= 2;
            // One square cannot be halved; leaving here also avoids a division by zero.
            if (squares <= 0) {
                return;
            }
            beats = (height - 1) / (squares * gSqSize);
        }
    }
    // Pieces and measures count in opposite directions: with 4 measures the first piece is measure
    // 4 and the fourth is measure 1. A fifth would give 0 and is ignored.
    const SInt32 position = staff->GetMeasureCount() - mPieceCount + 1;
    if (position < 1 || position > staff->GetMeasureCount() || beats < 1 || beats > kMaxBeats) {
        return;
    }
    // The frame's place and size are taken before the measure changes, in case the change moves or
    // resizes the staff. Afterwards the vertical shift is undone and the old size set again.
    SPoint32 location;
    staff->GetFrameLocation(location);
    SDimension32 size;
    staff->GetFrameSize(size);
    CMeasure* measure = staff->GetMeasure(position);
    SMeasureInfo info;
    measure->FillInfoStruct(info);
    info.beats = beats;
    info.squaresPerBeat = squares;
    measure->ChangeAttributes(info);
    SPoint32 now;
    staff->GetFrameLocation(now);
    staff->MoveBy(0, location.v - now.v, false);
    staff->ResizeFrameTo(size.width, size.height, false);
}

bool CFileImport::IsSpline(OldPicture& picture) {
    DrawOffscreen(picture.get());
    return mCapture.info.number == kSplineSymbol;
}

OSErr CFileImport::SymbolHandler(KS3SymbolRec& symbol, OldPicture& picture) {
    if (mScore == nullptr) {
        picture.reset();
        return noErr;
    }
    if (GetTranslationChoice() == 1) {
        MakePicture(symbol.rect, picture.get(), symbol.mask);
        picture.reset();
        return noErr;
    }
    DrawOffscreen(picture.get());
    const SInt16 number = mCapture.info.number;
    const EOldFamily family = Classify(number);
    bool made =
        family != EOldFamily::none && BuildSign(family, number, symbol.rect, symbol.mask, picture.get());
    // Reached for a number without a family as well as for a builder that declined. The drawing is
    // dropped only when the number is 0 and the rectangle has no area.
    if (!made) {
        const Rect& r = symbol.rect;
        const bool empty = r.right <= r.left || r.bottom <= r.top;
        if (number != 0 || !empty) {
            MakePicture(symbol.rect, picture.get(), symbol.mask);
        }
    }
    picture.reset();
    return noErr;
}

void CFileImport::FillPaneViewInfo(SPaneInfo& pane, SViewInfo& view) {
    pane = SPaneInfo{};
    pane.paneID = gPaneCount++;
    pane.visible = true;
    pane.enabled = true;
    view = SViewInfo{};
    view.scrollUnit = SPoint32{0, 0};
}

bool CFileImport::InCurrentContainer(const Rect& rect) const {
    if (mContainer == nullptr || mScore == nullptr) {
        return false;
    }
    const Rect frame = ImageRectOf(*mContainer, *mScore);
    return rect.left >= frame.left && rect.top >= frame.top && rect.right <= frame.right &&
           rect.bottom <= frame.bottom;
}

void CFileImport::PutInContainer(CSymbol* symbol, const Rect& rect) {
    if (symbol == nullptr || mScore == nullptr) {
        return;
    }
    if (IsExactlyStaff(mContainer)) {
        // A sign on a staff becomes a child of the score and is tied to the staff by its number,
        // without a test that rect lies within the staff. It is put inside before it is placed,
        // because the position is relative to the image of the view around it.
        symbol->AttachToStaff(static_cast<CStaff*>(mContainer)->GetStaffNumber());
        symbol->PutInside(mScore, true);
        symbol->PlaceInSuperImageAt(rect.left, rect.top + 1, false);
        return;
    }
    if (mContainer != nullptr && !IsExactlyStaff(mContainer) && InCurrentContainer(rect)) {
        const Rect frame = ImageRectOf(*mContainer, *mScore);
        // In a floor plan the sign becomes a child of the plan, so its position counts from the
        // plan's corner: a left of 150 in a plan at 100 gives 50.
        symbol->PutInside(mContainer, true);
        symbol->PlaceInSuperImageAt(rect.left - frame.left, rect.top - frame.top, false);
        return;
    }
    // Reached without a container, or with a rectangle that is not wholly inside the floor plan.
    symbol->PutInside(mScore, true);
    symbol->PlaceInSuperImageAt(rect.left, rect.top, false);
}

CSymbol* CFileImport::MakePicture(const Rect& rect, const Picture* picture, UInt8 mask) {
    if (picture == nullptr || mScore == nullptr) {
        return nullptr;
    }
    SPaneInfo pane;
    SViewInfo view;
    FillPaneViewInfo(pane, view);
    pane.width = std::max<SInt32>(rect.right - rect.left, 0);
    pane.height = std::max<SInt32>(rect.bottom - rect.top, 0);
    pane.userCon = SInt32(CPicture::kUserConstant);
    view.imageSize = SDimension32{pane.width, pane.height};
    auto* sign = new CPicture(pane, view, const_cast<Picture*>(picture));
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    return sign;
}

EOldFamily CFileImport::Classify(SInt16 n) {
    struct Range {
        SInt16 first, last;
    };
    // Both ends of a range count, and the first family that matches wins. The gaps matter: 613 is
    // left out of the spaceMeasure ranges and 2023 out of the bow ranges, and both come to
    // nonStretch further down.
    const auto in = [n](std::initializer_list<Range> ranges) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [n](const Range& r) { return n >= r.first && n <= r.last; });
    };
    if (in({{1801, 1815}})) {
        return EOldFamily::direction;
    }
    if (in({{1901, 1911}})) {
        return EOldFamily::turn;
    }
    if (in({{2101, 2154}})) {
        return EOldFamily::path;
    }
    if (in({{2001, 2022}, {2024, 2095}})) {
        return EOldFamily::bow;
    }
    if (in({{501, 528}, {561, 576}, {1701, 1778}, {2501, 2538}, {2901, 2914}, {3001, 3036}})) {
        return EOldFamily::pin;
    }
    if (in({{2804, 2805}, {2807, 2808}})) {
        return EOldFamily::shape;
    }
    if (in({{2401, 2403}})) {
        return EOldFamily::line;
    }
    if (in({{101, 110}, {201, 254}, {1106, 1106}})) {
        return EOldFamily::limb;
    }
    if (in({{601, 612},
            {614, 627},
            {651, 655},
            {801, 812},
            {1611, 1668},
            {2211, 2248},
            {2311, 2348},
            {2601, 2658}})) {
        return EOldFamily::spaceMeasure;
    }
    if (in({{1007, 1009}, {1016, 1018}})) {
        return EOldFamily::repeat;
    }
    if (in({{3110, 3111}, {3120, 3121}})) {
        return EOldFamily::hand;
    }
    if (in({{411, 411},
            {529, 530},
            {613, 613},
            {700, 722},
            {901, 913},
            {1001, 1006},
            {1010, 1015},
            {1019, 1105},
            {1107, 1109},
            {1201, 1228},
            {1301, 1328},
            {1401, 1405},
            {2023, 2023},
            {2031, 2033}})) {
        return EOldFamily::nonStretch;
    }
    if (in({{401, 418}, {541, 549}})) {
        return EOldFamily::bodyArea;
    }
    if (in({{301, 330}})) {
        return EOldFamily::joint;
    }
    if (n == kSplineSymbol) {
        return EOldFamily::spline;
    }
    if (in({{2701, 2702}})) {
        return EOldFamily::text;
    }
    return EOldFamily::none;
}
