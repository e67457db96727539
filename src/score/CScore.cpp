#include "CScore.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CScoreRecordReader.h"
#include "CStaff.h"
#include "LCommander.h"
#include "LException.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "PageNumberDisplay.h"
#include "SignRegistry.h"
#include "UFonts.h"
#include "UTransitForm.h"
#include "globals.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

std::string SScoreReadReport::Summary() const {
    if (Complete()) {
        return "read completely";
    }
    const std::string_view head = endReached ? "read with changes" : "read only in part";
    constexpr std::string_view kBetween = "; ";
    // A damaged file can hold a note in every record: the message names the first few and counts
    // the rest, so that it stays a message a box can show whole.
    const size_t named = notes.size() <= kNamedNotes + 1 ? notes.size() : kNamedNotes;
    size_t length = head.size() + 32;
    for (size_t i = 0; i < named; ++i) {
        length += kBetween.size() + notes[i].size();
    }
    std::string s;
    s.reserve(length);
    s.append(head);
    for (size_t i = 0; i < named; ++i) {
        s.append(kBetween).append(notes[i]);
    }
    if (named < notes.size()) {
        s.append(kBetween).append("and ").append(std::to_string(notes.size() - named)).append(" more");
    }
    return s;
}

CScore::CScore(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CScoreArea(window, paneInfo, viewInfo), mPageHeight(gDefaultPageHeight), mPageWidth(gDefaultPageWidth) {
    TextTraitsRecord& t = mHeaderInfo.textTraits;
    t.size = gDefaultTextStyle.tsSize;
    t.style = gDefaultTextStyle.tsFace;
    t.justification = 0;
    t.mode = 0;
    t.color = gDefaultTextStyle.tsColor;
    t.fontNumber = gDefaultTextStyle.tsFont;
    UFonts::GetFontNameFromNumber(t.fontNumber, t.fontName.data);
}

CScore::~CScore() {
    mStaffList.RemoveAllItemsAfter(0);
    mFloorplanList.RemoveAllItemsAfter(0);
    // Only this score's signs leave the selection; they stop their ants.
    const TArray<CSymbol*> selected = gSelectionList;
    for (CSymbol* sign : selected) {
        if (sign->GetScore() == this) {
            gSelectionList.Remove(sign);
            sign->MakeColdSelf();
        }
    }
}

void CScore::FinishCreateSelf() {
    mPageCaption = nullptr;
    if (LView* super = GetSuperView(); super != nullptr && super->GetSuperView() != nullptr) {
        mPageCaption = super->GetSuperView()->FindPaneByID(kPageCaptionID);
    }
    mVertRuler = nullptr;
    mHorizRuler = nullptr;
    for (LPane* sub : GetSubPanes()) {
        if (sub->GetPaneID() == kVertRulerID)
            mVertRuler = sub;
        if (sub->GetPaneID() == kHorizRulerID)
            mHorizRuler = sub;
    }
    mMagnification = 1.0f;
}

bool CScore::IsRuler(const LPane* pane) {
    return pane->GetPaneID() == kHorizRulerID || pane->GetPaneID() == kVertRulerID;
}

void CScore::UpdatePageCaption() {
    if (auto* display = dynamic_cast<PageNumberDisplay*>(mPageCaption)) {
        SPoint32 scroll;
        GetScrollPosition(scroll);
        display->UpdatePageNumber(scroll.v, mFrameSize.height, mImageSize.height, mPageHeight);
    }
}

void CScore::ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    CScoreArea::ScrollImageBy(dh, dv, refresh);
    UpdatePageCaption();
}

void CScore::ResizeImageBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    CScoreArea::ResizeImageBy(dw, dh, refresh);
    UpdatePageCaption();
}

void CScore::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    CScoreArea::ResizeFrameBy(dw, dh, refresh);
    UpdatePageCaption();
}

void CScore::SetDirty(Boolean dirty) {
    mDirty = dirty ? 1 : 0;
    // The window's mark says at once what Close would ask.
    if (LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->SetModifiedMark(dirty);
    }
    LCommander::SetUpdateCommandStatus(true);
}

void CScore::ResizeImageToPages(Boolean refresh) {
    ResizeImageTo(mPageWidth, mPageCount * mPageHeight, refresh);
}

void CScore::SetScoreSize(SInt32 width, SInt32 height) {
    mPageWidth = width;
    mPageHeight = height;
    ResizeImageToPages(true);
    Refresh();
}

void CScore::AddToStaffList(CSymbol* staff) {
    if (auto* s = dynamic_cast<CStaff*>(staff); s != nullptr && !mStaffList.ContainsItem(s)) {
        mStaffList.AddItem(s);
    }
}

void CScore::AddPage() {
    ++mPageCount;
    ResizeImageToPages(true);
    MoveAllSubpanes(0, mPageHeight);
    SetDirty(true);
}

void CScore::MoveAllSubpanes(SInt32 dh, SInt32 dv) {
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        if (!IsRuler(sub)) {
            sub->MoveBy(dh, dv, false);
        }
    }
}

SInt32 CScore::ScaledShift(SInt32 d, float r) {
    const float p = static_cast<float>(d);
    return r > 1.0f ? static_cast<SInt32>(p * (r - 1.0f)) : static_cast<SInt32>((1.0f - r) * -p);
}

float CScore::RescaleFactor(float from, float to) {
    return from > 0 && to > 0 && from != to ? to / from : 1.0f;
}

void CScore::Enlarge(float factor) {
    if (factor == mMagnification) {
        return;
    }
    const float r = factor / mMagnification;
    mPageHeight = static_cast<SInt32>(static_cast<float>(mPageHeight) * r);
    mPageWidth = static_cast<SInt32>(static_cast<float>(mPageWidth) * r);
    if (r > 1.0f) {
        ResizeImageToPages(true); // room for the enlarged elements while they move
    }
    SPoint32 origin;
    GetImageLocation(origin);
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr || IsRuler(sub)) {
            continue;
        }
        sign->Enlarge(r);
        // Positions scale about the image's top-left corner.
        SPoint32 at;
        sign->GetFrameLocation(at);
        sign->MoveBy(ScaledShift(at.h - origin.h, r), ScaledShift(at.v - origin.v, r), true);
    }
    if (r <= 1.0f) {
        ResizeImageToPages(true);
    }
    mMagnification = factor;
    Refresh();
}

// ---------------------------------------------------------------- reading

namespace {

// Tells the reader what to do with the records of a kind that cannot be read here.
std::string SkippedNote(SInt16 code, SInt32 count) {
    return std::to_string(count) + " " + ScoreRecordName(code) + " record" + (count == 1 ? "" : "s") +
           " skipped (not readable by this version)";
}

std::string WithArticle(std::string_view noun) {
    const bool vowel =
        !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(noun);
}

std::string Counted(SInt32 n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace

std::string CScore::StoppedNote(ExceptionCode error, const char* kind,
                                const CScoreRecordReader::SCounts& read, CSymbol* last) const {
    std::string note;
    if (error == readErr) {
        note = "the file ends early";
        if (kind != nullptr) {
            note += " inside " + WithArticle(kind) + " record";
        }
    } else {
        note = "reading stopped ";
        note += kind != nullptr ? "at " + WithArticle(kind) + " record" : "between two records";
        note += ": " + ErrorInWordsWithCode(error);
    }
    std::vector<std::string> parts;
    if (read.staves > 0) {
        parts.push_back(Counted(read.staves, "staff", "staves"));
    }
    if (read.measures > 0) {
        parts.push_back(Counted(read.measures, "measure", "measures"));
    }
    if (read.floorplans > 0) {
        parts.push_back(Counted(read.floorplans, "floor plan", "floor plans"));
    }
    if (read.signs > 0) {
        parts.push_back(Counted(read.signs, "sign", "signs"));
    }
    if (parts.empty() || last == nullptr) {
        return note + ", before any staff or sign was read";
    }
    note += ", after ";
    for (size_t i = 0; i < parts.size(); ++i) {
        note += i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ";
        note += parts[i];
    }
    note += " had been read, the last of them on page " + std::to_string(PageOf(*last));
    return note;
}

void CScore::EatSymbol(CHandleStream& stream) {
    stream.SkipPastRecordEnd();
}

void CScore::PutInView(LView* container, CSymbol* element) {
    SPoint32 image;
    GetImageLocation(image);
    element->MoveBy(image.h, image.v, false);
    element->PutInside(container, true);
}

void CScore::PutInView(LView* element, LView* container, Boolean relative, Rect& bounds) {
    CScoreArea::PutInView(element, container, relative, bounds);
    if (element == nullptr || container == nullptr) {
        return;
    }
    Point corner{bounds.top, bounds.left};
    FocusDraw();
    LocalToPortPoint(corner);
    if (relative) {
        // The element's location as read is its offset from the corner of the dropped bounds;
        // placed through the score, so that the container keeps that position.
        SPoint32 offset;
        element->GetFrameLocation(offset);
        element->PutInside(this, true);
        Rect scoreFrame;
        CalcPortFrameRect(scoreFrame);
        element->PlaceInSuperFrameAt(corner.h + offset.h - scoreFrame.left,
                                     corner.v + offset.v - scoreFrame.top, false);
        element->PutInside(container, true);
        element->Refresh();
    } else {
        element->PutInside(container, true);
        Rect containerFrame;
        container->CalcPortFrameRect(containerFrame);
        element->PlaceInSuperFrameAt(corner.h - containerFrame.left, corner.v - containerFrame.top, true);
    }
    auto* sign = dynamic_cast<CSymbol*>(element);
    if (sign != nullptr && !IsExactly<CStaff>(sign) && !IsExactly<CFloorplan>(sign) && !gInStaffMode &&
        !gDoingCmdMarqueeSelection) {
        sign->AttachToStaff(sign->IsOnStaff(this));
    }
}

void CScore::ReadScoreData(CHandleStream& stream, SInt16 version) {
    const SScoreRecord r = ReadScoreFields(stream, version);
    mPageHeight = r.pageHeight;
    mPageWidth = r.pageWidth;
    gDefaultPageHeight = r.pageHeight;
    gDefaultPageWidth = r.pageWidth;
    SetUserCon(static_cast<SInt32>(class_ID));
    SetPaneID(kScorePaneID);
    SetHeaderInfo(r.header);
    // The image takes the file's page size whatever the page count.
    ResizeImageToPages(true);
    // The pages the record asks for more are added at once, as adding them one at a time would:
    // what was read before (damaged data) moves down a page for each. With the image reconciled
    // just above, growing it scrolls nothing.
    if (const SInt32 more = r.pageCount - mPageCount; more > 0) {
        mPageCount = r.pageCount;
        ResizeImageToPages(true);
        MoveAllSubpanes(0, more * mPageHeight);
        SetDirty(true);
    }
}

namespace {

// What is left after the end-of-score code: its record's own end (";") and white space, perhaps
// with fields before that end (stray: a later writer's), or records after it.
enum class EAfterTheEnd : UInt8 { onlyTheEnd, strayFields, records };
EAfterTheEnd AfterTheEnd(const CHandleStream& stream) {
    const ByteBlock& data = stream.GetDataHandle();
    const auto last = std::min<size_t>(data.size(), size_t(std::max<SInt32>(stream.GetLength(), 0)));
    bool endMark = false;
    bool stray = false;
    for (size_t i = size_t(std::max<SInt32>(stream.GetMarker(), 0)); i < last; ++i) {
        const UInt8 b = data[i];
        if (b == ';' && !endMark) {
            endMark = true;
        } else if (b != ' ' && b != '\r' && b != '\n' && b != '\t' && b != '\0') {
            if (endMark) {
                return EAfterTheEnd::records;
            }
            stray = true;
        }
    }
    return stray ? EAfterTheEnd::strayFields : EAfterTheEnd::onlyTheEnd;
}

// A score file: records up to the end-of-score record, read into the score in its own place.
class CFileRecordReader : public CScoreRecordReader {
public:
    CFileRecordReader(CScore& score, CHandleStream& stream, SInt16 version)
        : CScoreRecordReader(score, &score, stream, version) {}
    bool mEndReached = false;

protected:
    bool EndsRecords(SInt16 code) override {
        if (code != kEndScoreRecord) [[likely]] {
            return false;
        }
        // An end of the score with records after it is passed over (ReadRecords).
        const EAfterTheEnd after = AfterTheEnd(mStream);
        if (after == EAfterTheEnd::records) {
            return false;
        }
        if (after == EAfterTheEnd::strayFields) {
            StScoreReadLog::Note(std::string(ScoreRecordName(code)) + mStream.LineText(mStream.GetMarker()) +
                                 ": stray data inside its record passed over");
        }
        mEndReached = true;
        return true;
    }
    void ReadScoreRecord() override {
        mScore->ReadScoreData(mStream, mVersion);
        // Notes of the records that follow say on which page and where their signs stand.
        mStream.SetPages(mScore->GetPageHeight(), mScore->GetPageCount());
    }
    void Put(CSymbol* element, SInt16 code, LView* container) override {
        if (code == kTextRecord) {
            element->Hide(); // shown whole at its end record, with its style runs
        }
        mScore->PutInView(container, element);
    }
    void StaffRead(CSymbol* staff) override { mScore->AddToStaffList(staff); }
    // The file goes on to its end-of-score record: data that ends before it ends early.
    bool MoreRecords() override { return true; }
};

} // namespace

SScoreReadReport CScore::OpenFile(CHandleStream& stream, SInt16 version) {
    SScoreReadReport report;
    StScoreReadLog log;
    SInt16 code = 0;
    stream >> code; // outside the protection: a file without records is the caller's failure
    CFileRecordReader reader(*this, stream, version);
    std::string stopped; // why reading stopped before the end, and where
    try {
        reader.ReadRecords(code);
    } catch (const LException& e) {
        report.error = e.GetErrorCode() != 0 ? e.GetErrorCode() : -1;
        stopped = StoppedNote(report.error, stream.RecordKind(), reader.Read(), reader.LastElement());
    }
    // Whatever was read is drawn: the score is refreshed once, not each of its thousands of
    // elements as it comes.
    Refresh();
    report.endReached = reader.mEndReached;
    mRecordsLength = stream.GetLength();
    std::vector<std::string> notes = log.TakeNotes();
    report.notes.reserve(2 + reader.Skipped().size() + notes.size());
    if (!stopped.empty()) {
        report.notes.push_back(std::move(stopped)); // first: the message names the first few
    }
    if (!stream.TransitForm().Written()) {
        report.notes.push_back(UTransitForm::Note(stream.TransitForm()));
        ++report.transitNotes;
    }
    for (const auto& [kind, count] : reader.Skipped()) {
        report.notes.push_back(SkippedNote(kind, count));
    }
    report.notes.insert(report.notes.end(), std::make_move_iterator(notes.begin()),
                        std::make_move_iterator(notes.end()));
    Enlarge(gMagFactor);
    return report;
}

// ---------------------------------------------------------------- writing

SScoreRecord CScore::MakeScoreRecord() const {
    SScoreRecord r;
    r.pageHeight = mPageHeight;
    r.pageWidth = mPageWidth;
    r.pageCount = mPageCount;
    r.header = mHeaderInfo;
    return r;
}

void CScore::WriteInfoToHandle(CHandleStream& stream, Point) {
    // A little more than last time, for what was added since.
    stream.ReserveRoom(
        SInt32(std::min<SInt64>(SInt64(mRecordsLength) * 9 / 8, std::numeric_limits<SInt32>::max())));
    const SInt32 start = stream.GetLength();
    WriteRecordStart(stream, kScoreRecord);
    WriteScoreFields(stream, MakeScoreRecord());
    stream << " ;\r";
    // The list itself, not a copy: writing a sign changes no pane of the score, and on a long score
    // a copy is a pass over a megabyte that is out of the cache by the next save.
    WriteInTurn(
        GetSubPanes().Items(), [](LPane* sub) { return IsRuler(sub) ? nullptr : CSymbol::FromPane(sub); },
        [&](CSymbol* sign) {
            sign->WriteInfoToHandle(stream, Point{0, 0});
        });
    WriteEndRecord(stream, kEndScoreRecord);
    mRecordsLength = stream.GetLength() - start;
}

namespace {

// The geometry of every pane of a tree, to put it back exactly.
struct SPaneGeometry {
    SDimension32 frameSize;
    SPoint32 frameLocation;
    SDimension32 imageSize;
    SPoint32 imageLocation;
    bool isView = false;
};

void SaveGeometry(LPane* pane, std::vector<std::pair<LPane*, SPaneGeometry>>& out) {
    SPaneGeometry g;
    pane->GetFrameSize(g.frameSize);
    pane->GetFrameLocation(g.frameLocation);
    if (auto* view = dynamic_cast<LView*>(pane)) {
        g.isView = true;
        view->GetImageSize(g.imageSize);
        view->GetImageLocation(g.imageLocation);
        out.emplace_back(pane, g);
        for (LPane* sub : view->GetSubPanes()) {
            SaveGeometry(sub, out);
        }
    } else {
        out.emplace_back(pane, g);
    }
}

// Parents come before their subpanes, so that a parent's move is made good in its subpanes.
void RestoreGeometry(const std::vector<std::pair<LPane*, SPaneGeometry>>& saved) {
    for (const auto& [pane, g] : saved) {
        SDimension32 size;
        pane->GetFrameSize(size);
        if (!(size == g.frameSize)) {
            pane->LPane::ResizeFrameBy(g.frameSize.width - size.width, g.frameSize.height - size.height,
                                       false);
        }
        SPoint32 at;
        pane->GetFrameLocation(at);
        if (!(at == g.frameLocation)) {
            pane->MoveBy(g.frameLocation.h - at.h, g.frameLocation.v - at.v, false);
        }
        if (g.isView) {
            auto* view = static_cast<LView*>(pane);
            view->ResizeImageTo(g.imageSize.width, g.imageSize.height, false);
            SPoint32 image;
            view->GetImageLocation(image);
            if (!(image == g.imageLocation)) {
                view->ScrollImageBy(image.h - g.imageLocation.h, image.v - g.imageLocation.v, false);
            }
        }
    }
}

} // namespace

void CScore::WriteUnmagnified(CHandleStream& stream) {
    if (mMagnification == 1.0f) {
        WriteInfoToHandle(stream, Point{0, 0});
        return;
    }
    const float magnification = mMagnification;
    const SInt32 pageHeight = mPageHeight;
    const SInt32 pageWidth = mPageWidth;
    std::vector<std::pair<LPane*, SPaneGeometry>> saved;
    SaveGeometry(this, saved);
    // Back to the magnification, then every pane exactly where it was: rescaling back and forth
    // truncates, which must not move anything on screen.
    const auto restore = [&] {
        Enlarge(magnification);
        mPageHeight = pageHeight;
        mPageWidth = pageWidth;
        RestoreGeometry(saved);
        Refresh();
    };
    Enlarge(1.0f);
    try {
        WriteInfoToHandle(stream, Point{0, 0});
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
