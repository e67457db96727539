#pragma once
// What the palette tests share: a stand-in sign palette (class 'Tstp', descriptions 5000, 1200
// and 7300 under tests/data/palettes), signs that count their destruction, a commander that
// records the commands it obeys, and a main palette built headless with a menu bar.

#include "CAlignmentPalette.h"
#include "CMainPalette.h"
#include "CSymbol.h"
#include "LBevelButton.h"
#include "LMenuBar.h"
#include "SignPaletteClasses.h"
#include "TestResources.h"
#include "UDeferredDelete.h"
#include "URegistrar.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A sign palette of the tests: it keeps the messages it hears.
class TestPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Tstp");
    using CTanzoPalette::CTanzoPalette;
    void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
    std::vector<MessageT> heard;
};

// A sign that counts how many of its kind were destroyed.
class CountedSign : public CSymbol {
public:
    ~CountedSign() override { ++destroyed; }
    static inline int destroyed = 0;
};

// The target of commands: enables those it is told to and records those it obeys.
class RecordingTarget : public LCommander {
public:
    RecordingTarget() : LCommander(nullptr) {}
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        obeyed.emplace_back(command, ioParam != nullptr ? *static_cast<SInt32*>(ioParam) : -1);
        return true;
    }
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean&, UInt16&, Str255&) override {
        outEnabled = command >= enabledFrom && command <= enabledTo;
    }
    CommandT enabledFrom = 0;
    CommandT enabledTo = -1;
    std::vector<std::pair<CommandT, SInt32>> obeyed;
};

// The palette descriptions of the tests in front of the built-in resources.
class StPaletteResources : public StTestResources {
public:
    StPaletteResources() : StTestResources(std::string(KS_TEST_DATA_DIR) + "/palettes") {}
};

inline void RegisterPaletteClasses() {
    RegisterFrameworkClasses();
    URegistrar::RegisterClass<CMainPalette>();
    URegistrar::RegisterClass<CAlignmentPalette>();
    URegistrar::RegisterClass<TestPalette>();
    RegisterSignPaletteClasses();
}

// Puts the editing modes, the palette settings and the sign lists back as a fresh start has them.
inline void ResetPaletteState() {
    gDrawingMode = NormalTool;
    gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
    gClosePalettes = gSavePalettePosition = gSavePaletteOpenStatus = false;
    for (const SPaletteSetting& setting : gPaletteSettings) {
        *setting.open = false;
        *setting.position = Point{60, 100};
    }
    gMainToolPalettePosition = Point{42, 5};
    CSymbol::MakeAllCold();
    CSymbol::ClearPlacementList();
}

// A main palette made as the application makes it, with the palettes of the test descriptions,
// and the application's menu bar current.
class MainPaletteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPaletteClasses();
        ResetPaletteState();
        menuBar = std::make_unique<LMenuBar>(128);
        palette.reset(CMainPalette::Create(nullptr));
    }
    void TearDown() override {
        palette.reset();
        menuBar.reset();
        UDeferredDelete::Flush();
        ResetPaletteState();
    }

    LBevelButton* Button(PaneIDT id) const { return dynamic_cast<LBevelButton*>(palette->FindPaneByID(id)); }
    TestPalette* Palette(ResIDT id) const { return dynamic_cast<TestPalette*>(palette->GetPalette(id)); }
    bool MenuInstalled(ResIDT id) const { return menuBar->FetchMenu(id) != nullptr; }
    // A new sign waiting in the placement queue.
    CountedSign* Queue() {
        auto* sign = new CountedSign;
        gPlacementList.InsertItemsAt(1, 1, sign);
        return sign;
    }
    void Send(MessageT message, SInt32 value) { palette->ListenToMessage(message, &value); }

    StPaletteResources resources;
    std::unique_ptr<LMenuBar> menuBar;
    std::unique_ptr<CMainPalette> palette;
};
