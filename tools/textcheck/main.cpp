// Manual check of the styled text view on a real display (see README.md next to this file): a
// window whose scroller holds a striped page, as a score holds its staves, and on the page a
// styled text view drawn over the stripes, as an unmasked text sign is. The menu bar carries the
// program's Edit, Font, Size and Style menus; the view obeys the Edit commands itself, and the
// check's view obeys the text menus on its selection and marks them from it. Quits after 60
// seconds.

#include "Cursors.h"
#include "FontRegistry.h"
#include "Geometry.h"
#include "LApplication.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "LPeriodical.h"
#include "LView.h"
#include "LWindow.h"
#include "PaneDescription.h"
#include "QtApplicationHost.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "TickClock.h"
#include "UFontMenu.h"
#include "UMenuBarDisplay.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "USizeMenu.h"
#include "WTextView.h"

#include <algorithm>
#include <string>

namespace {

// The page under the text: grey rows every 8 pixels.
class Stripes : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("Tstr");
    explicit Stripes(const SPaneDescription& d) : LView(ReadPaneInfo(d), ReadViewInfo(d)) {}
    ClassIDT GetClassID() const override { return class_ID; }
    void AdjustMouseSelf(Point, const EventRecord&, RgnHandle) override { SetCursor(nullptr); }
    void DrawSelf() override {
        SDimension32 size;
        GetImageSize(size);
        const Rect page = MakeRect(0, 0, size.width, size.height);
        EraseRect(&page);
        const RGBColor grey{0x9999, 0x9999, 0x9999};
        RGBForeColor(&grey);
        for (SInt32 v = 4; v < size.height; v += 8) {
            MoveTo(0, v);
            LineTo(size.width - 1, v);
        }
        RGBForeColor(&RGBBlack);
    }
};

// The text view as a text sign's pane uses it: drawn over what lies under it, its frame as tall
// as its text, obeying the text menus on its selection.
class CheckTextView : public WTextView {
public:
    using WTextView::WTextView;

    void EraseUpdateArea(const Region&) override {}

    void AdjustImageToText() override {
        WTextView::AdjustImageToText();
        SDimension32 image;
        GetImageSize(image);
        const SInt32 height = std::max<SInt32>(image.height, 40);
        if (height != mFrameSize.height) {
            ResizeFrameBy(0, height - mFrameSize.height, true);
        }
    }

    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        SInt32 start, end;
        GetTextSelection(start, end);
        WERunInfo run;
        GetRunInfo(start, run);
        TextStyle style = run.runStyle;
        ResIDT menu = 0;
        SInt16 item = 0;
        if (LMenu::IsSyntheticCommand(command, menu, item) && menu == UTextMenusBase::kFontMenuID) {
            style.tsFont = UFontMenu::GetFontNumber(item);
            SetStyle(weDoFont, style);
        } else if (LMenu::IsSyntheticCommand(command, menu, item) && menu == UTextMenusBase::kSizeMenuID) {
            style.tsSize = USizeMenu::GetFontSize(item);
            SetStyle(weDoSize, style);
        } else if (command == cmd_FontLarger || command == cmd_FontSmaller) {
            style.tsSize = SInt16(std::clamp(style.tsSize + (command == cmd_FontLarger ? 1 : -1), 1, 72));
            SetStyle(weDoSize, style);
        } else if (command == cmd_Plain || UTextMenusBase::FaceOfCommand(command) != 0) {
            UInt16 mode = weDoFace;
            TextStyle common;
            ContinuousStyle(mode, common);
            const Style face = command == cmd_Plain
                                   ? Style(normal)
                                   : Style(common.tsFace ^ UTextMenusBase::FaceOfCommand(command));
            style.tsFace = normal;
            SetStyle(weDoFace, style);
            style.tsFace = face;
            SetStyle(weDoFace, style);
        } else if (command >= cmd_JustifyLeft && command <= cmd_JustifyRight) {
            SetAlignment(command == cmd_JustifyLeft     ? weFlushLeft
                         : command == cmd_JustifyCenter ? weCenter
                                                        : weFlushRight);
        } else {
            return WTextView::ObeyCommand(command, ioParam);
        }
        AdjustImageToText();
        return true;
    }

    // The text menus are marked from the selection.
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override {
        UInt16 mode = weDoAll;
        TextStyle style;
        ContinuousStyle(mode, style);
        const SInt8 alignment = GetAlignment();
        const SInt8 shown = alignment == weFlushLeft ? SInt8(0) : alignment;
        if (!UTextMenusBase::FindCommandStatus(command, style, shown, outEnabled, outUsesMark, outMark)) {
            WTextView::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        }
    }
};

class Quitter : public LPeriodical {
public:
    explicit Quitter(LApplication& app) : mApp(app), mStart(TickCount()) {}
    void SpendTime(const EventRecord&) override {
        if (TickCount() - mStart > 60 * 60) {
            mApp.DoQuit(kAENo);
        }
    }

private:
    LApplication& mApp;
    UInt32 mStart;
};

class CheckApp : public LApplication {
protected:
    void MakeMenuBar() override { mMenuBar = std::make_unique<LMenuBar>(128); }
    void Initialize() override {
        UFontMenu::Initialize(true, mMenuBar.get());
        USizeMenu::Initialize(5, true, mMenuBar.get());
    }
    void StartUp() override {
        RegisterFrameworkClasses();
        URegistrar::RegisterClass<Stripes>();
        LWindow* window = UReanimator::ReadWindow(9130, this);
        UMenuBarDisplay::AttachTo(*window);
        SPaneInfo pane;
        pane.left = 40;
        pane.top = 30;
        pane.width = 300;
        pane.height = 60;
        pane.superView = dynamic_cast<LView*>(window->FindPaneByID(11));
        SViewInfo image;
        image.imageSize = SDimension32{300, 60};
        LCommander::SetDefaultCommander(window);
        auto* text = new CheckTextView(pane, image, 0xF000, 0, 0, UInt32(1) << weFUndo);
        const std::string words = "Styled text over a striped page. The second sentence is in bold.";
        text->InsertText(words.data(), SInt32(words.size()), nullptr, nullptr, nullptr, nullptr,
                         WTextView::insertText_DrawNow);
        const SInt32 secondSentence = SInt32(words.find("The second"));
        text->SetTextSelection(secondSentence, SInt32(words.size()));
        text->SetStyle(weDoFace, TextStyle{applFont, bold, 12, RGBBlack});
        text->SetTextSelection(0, 0);
        text->ClearUndo();
        window->Show();
        window->Select();
        LCommander::SwitchTarget(text);
        window->SetLatentSub(text); // the text keeps the keyboard when the window comes to the front
    }

private:
    std::unique_ptr<LMenuBar> mMenuBar;
};

} // namespace

int main(int argc, char** argv) {
    QtApplicationHost host(argc, argv);
    ResourceStore::AddSearchFolder(KS_TEXT_CHECK_RESOURCES);
    WEInstallTSMHandlers();
    CheckApp app;
    Quitter quitter(app);
    quitter.StartRepeating();
    app.Run();
    return 0;
}
