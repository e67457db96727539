/*
 * Sets the global drawing settings to fixed values and builds an empty 612 x 792 score, so that a
 * test can compare the score before and after an action as text. A test fills the score through
 * Staff, Put and Floorplan, picks signs with Select, keeps State() and posts an action to doc; a
 * later State() shows whether undo or redo brought everything back. The settings, the selection,
 * the placement queue and the clipboard are globals shared by the tests of a process. The
 * destructor therefore empties the lists and restores the settings that mSaved took before the
 * constructor's body changed them.
 */
#pragma once
// A score in a shown window with a commander that carries an undoer, as a document holds them,
// and helpers that build staves, signs and floor plans in it and describe everything in it: the
// bytes of its score file and every element with its class, frame, staff number, list places and
// the contents of floor plans (which the file does not hold yet).

#include "AlertRecorder.h"
#include "CFloorplan.h"
#include "CHandleStream.h"
#include "CMeasure.h"
#include "CNonStretchSymbol.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "Geometry.h"
#include "LCommander.h"
#include "LUndoer.h"
#include "LWindow.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

// Members are destroyed in reverse order of declaration, so doc goes before the window that holds
// the score. The destructor's body runs before either.
class ActionScore : public ::testing::Test {
public:
    ActionScore() : window(WindowInfo()) {
        // Static, so the fonts are activated once, by the first test that needs them, and stay for
        // the rest of the process.
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        gSqSize = 7;
        gMagFactor = 1.0f;
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
        gClickToGrid = false;
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        gAutoStaffPlacement = true;
        gAllOverlapingSymbolsAreOnStaff = false;
        // The score is created inside the window, which owns it as its subpane; the plain pointer
        // here is never deleted by the fixture.
        score = new CScore(&window, Pane(0, 0, 612, 792, &window), Image(612, 792));
        score->SetPaneID(CScore::kScorePaneID);
        score->FinishCreate();
        score->SetScoreSize(612, 792);
        window.Show();
        // The undoer works as an attachment of doc: actions posted to doc reach it, and it keeps
        // the last one for Undo.
        doc.AddAttachment(undoer);
    }
    ~ActionScore() override {
        // Drops the kept action first, while the score and the signs it may refer to still exist.
        doc.PostAction(nullptr);
        CSymbol::MakeAllCold();
        // Signs in these two lists stand in no view, so the window's destruction would not delete
        // them; the lists own them.
        ClearOwnedSignList(gPlacementList);
        ClearOwnedSignList(gClipboard);
        mSaved.Restore();
    }

    static SWindowInfo WindowInfo() {
        SWindowInfo info;
        info.bounds = MakeRect(0, 0, 612, 792);
        return info;
    }
    static SPaneInfo Pane(SInt32 left, SInt32 top, SInt32 width, SInt32 height, LView* super) {
        SPaneInfo info;
        info.left = left;
        info.top = top;
        info.width = width;
        info.height = height;
        info.visible = true;
        info.enabled = true;
        info.superView = super;
        return info;
    }
    static SViewInfo Image(SInt32 width, SInt32 height) {
        SViewInfo info;
        info.imageSize = {width, height};
        return info;
    }
    static Rect PortFrame(const LPane& pane) {
        Rect r;
        pane.CalcPortFrameRect(r);
        return r;
    }
    static SPoint32 Location(const LPane& pane) {
        SPoint32 at;
        pane.GetFrameLocation(at);
        return at;
    }

    // A staff of count measures at (h, v) of the score's image.
    CStaff* Staff(SInt32 h, SInt32 v, SInt32 count = 3) {
        return ScoreBuilder::AddStaff(*score, h, v, count);
    }
    // A sign at (h, v) of view's image (the score's when none), on the staff numbered staff.
    template <class T> T* Put(T* sign, SInt32 h, SInt32 v, SInt32 staff = 0, LView* view = nullptr) {
        // Without a view the sign goes into the score. It has to be inside its view before it is
        // placed, because h and v are measured in that view's image.
        view = view != nullptr ? view : score;
        sign->PutInside(view, true);
        sign->PlaceInSuperImageAt(h, v, false);
        sign->AttachToStaff(staff);
        sign->Show();
        return sign;
    }
    CSuccession* Succession(SInt32 h, SInt32 v, SInt32 staff = 0, LView* view = nullptr) {
        return Put(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), h, v, staff, view);
    }
    CNonStretchSymbol* Glyph(SInt32 h, SInt32 v, SInt32 staff = 0, LView* view = nullptr) {
        return Put(new CNonStretchSymbol(SInt16(6101), SInt16(15)), h, v, staff, view);
    }
    // A floor plan standing in the score, in its list.
    CFloorplan* Floorplan(SInt32 h, SInt32 v, SInt32 width = 140, SInt32 height = 100) {
        SFloorplanInfo info;
        info.location = {h, v};
        // The record holds 16-bit sizes, so width and height must stay within 32767.
        info.size = {SInt16(width), SInt16(height)};
        info.atBottom = 1;
        SPaneInfo pane = Pane(h, v, width, height, score);
        // Takes the next free identifier, so that no two plans share one. The counter is not reset
        // between tests, so identifiers can be compared only within one test.
        pane.paneID = gPaneCount++;
        auto* plan = score->AddFloorplan(pane, Image(width, height), info);
        plan->Show();
        return plan;
    }
    void Select(std::initializer_list<CSymbol*> signs) {
        // ToggleHeat flips the state, so a sign that was already selected would be deselected
        // without this. For the same reason a sign listed twice ends up unselected.
        CSymbol::MakeAllCold();
        for (CSymbol* sign : signs) {
            sign->ToggleHeat();
        }
    }

    // What a save writes.
    std::string Bytes() const {
        CHandleStream out;
        WriteScoreFileHeader(out, gVersionNumber);
        score->WriteUnmagnified(out);
        const ByteBlock& data = out.GetDataHandle();
        // Built from a range and not from a C string, since the data may contain zero bytes. The
        // copy is made before the stream that holds the data goes.
        return std::string(data.begin(), data.end());
    }
    // Every element, depth first in drawing order, with what the file does not show; with ids,
    // the view identifiers too.
    std::string Describe(bool ids = false) const {
        std::string out;
        Describe(*score, 0, ids, out);
        // The score keeps these lists apart from its panes. A staff put back into the view but not
        // into its list, or at another place in it, shows only here.
        out += "staves:";
        for (CStaff* staff : score->GetStaffList()) {
            out += " " + std::to_string(staff->GetStaffNumber());
        }
        out += "\nplans:";
        for (CFloorplan* plan : score->GetFloorplanList()) {
            const SPoint32 at = Location(*plan);
            out += " " + std::to_string(at.h) + "," + std::to_string(at.v);
        }
        return out + "\n";
    }
    // The identifiers affect the description only; the bytes are the same either way.
    std::string State(bool ids = false) const { return Bytes() + Describe(ids); }

    LWindow window;
    CScore* score = nullptr;
    LCommander doc{nullptr};
    LUndoer* undoer = new LUndoer;
    AlertRecorder alerts;

private:
    // Writes one line for each sign, indented two spaces a level, and then goes into the sign
    // itself. Panes that are not signs are passed over together with whatever they hold. The class
    // names come from typeid and differ between compilers, so compare descriptions only within one
    // run and do not store them.
    static void Describe(const LView& view, int depth, bool ids, std::string& out) {
        for (LPane* sub : view.GetSubPanes()) {
            auto* sign = dynamic_cast<CSymbol*>(sub);
            if (sign == nullptr) {
                continue;
            }
            const Rect r = PortFrame(*sign);
            out += std::string(size_t(depth) * 2, ' ') + typeid(*sign).name() + " " + std::to_string(r.left) +
                   "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
                   std::to_string(r.Height()) + " staff " + std::to_string(sign->GetStaffNumber()) +
                   (sign->IsVisible() ? "" : " hidden");
            // Optional, because a sign made anew may get another identifier though it is otherwise
            // the same.
            if (ids) {
                out += " #" + std::to_string(sign->GetPaneID());
            }
            // A measure's place in its staff's list and its barlines cannot be told from its
            // frame.
            if (auto* measure = dynamic_cast<CMeasure*>(sign)) {
                out += " at " + std::to_string(measure->GetPositionInStaffList()) + " lines " +
                       std::to_string(measure->GetBottomBarlineType()) + "/" +
                       std::to_string(measure->GetTopBarlineType());
            }
            out += "\n";
            Describe(*sign, depth + 1, ids, out);
        }
    }

    // The initialisers copy the globals while the fixture's members are being built, ahead of the
    // constructor's body. A global newly set there needs a field here and a line in Restore, or
    // its value leaks into later tests.
    struct Saved {
        SInt32 sqSize = gSqSize;
        float magFactor = gMagFactor;
        SInt32 pageWidth = gDefaultPageWidth;
        SInt32 pageHeight = gDefaultPageHeight;
        Boolean clickToGrid = gClickToGrid;
        unsigned char drawingMode = gDrawingMode;
        Boolean staffMode = gInStaffMode, measureMode = gInMeasureMode, floorplanMode = gInFloorplanMode;
        Boolean autoPlacement = gAutoStaffPlacement;
        Boolean allOverlapping = gAllOverlapingSymbolsAreOnStaff;
        void Restore() const {
            gSqSize = sqSize;
            gMagFactor = magFactor;
            gDefaultPageWidth = pageWidth;
            gDefaultPageHeight = pageHeight;
            gClickToGrid = clickToGrid;
            gDrawingMode = drawingMode;
            gInStaffMode = staffMode;
            gInMeasureMode = measureMode;
            gInFloorplanMode = floorplanMode;
            gAutoStaffPlacement = autoPlacement;
            gAllOverlapingSymbolsAreOnStaff = allOverlapping;
        }
    } mSaved;
};
