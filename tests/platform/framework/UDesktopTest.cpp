// The desktop's windows as a whole: the front document window and the floating windows go
// inactive around a modal alert and come back; the frontmost floater and document window; and
// floaters staying in front when a document window comes forward.

#include "UDesktop.h"
#include "LWindow.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<LWindow> MakeWindow(EWindowKind kind, bool shown) {
    SWindowInfo info;
    info.kind = kind;
    auto window = std::make_unique<LWindow>(info);
    if (shown) {
        window->Show();
    }
    return window;
}

TEST(UDesktop, AnAlertDeactivatesTheFrontDocumentAndTheFloatersUntilTheLastActivate) {
    auto back = MakeWindow(EWindowKind::Document, true);
    auto front = MakeWindow(EWindowKind::Document, true);
    front->Select();
    auto floater = MakeWindow(EWindowKind::Floating, true);
    auto hiddenFloater = MakeWindow(EWindowKind::Floating, false);
    back->Deactivate(); // a document behind the front one is inactive already

    UDesktop::Deactivate();
    EXPECT_FALSE(front->IsActive());
    EXPECT_FALSE(floater->IsActive());
    UDesktop::Deactivate(); // an alert raised while the first is up
    UDesktop::Activate();
    EXPECT_FALSE(front->IsActive());
    EXPECT_FALSE(floater->IsActive());
    back->Activate();
    back->Deactivate();
    UDesktop::Activate();
    EXPECT_TRUE(front->IsActive());
    EXPECT_TRUE(floater->IsActive());
    EXPECT_FALSE(back->IsActive());
    EXPECT_TRUE(hiddenFloater->IsActive()); // never touched

    UDesktop::Activate(); // one too many: nothing
    EXPECT_TRUE(front->IsActive());
}

// A host that keeps the stacking order of the windows it shows: the back of the vector is in front.
class StackingHost final : public WindowHost {
public:
    StackingHost(LWindow& window, std::vector<LWindow*>& stack) : mWindow(window), mStack(stack) {}
    ~StackingHost() override { Remove(); }
    void SetTitle(const std::string&) override {}
    void SetModifiedMark(Boolean) override {}
    void Show() override { ToFront(); }
    void Hide() override { Remove(); }
    void Select() override { ToFront(); }
    Rect GetContentBounds() const override { return Rect{}; }
    void SetContentBounds(const Rect&) override {}
    void UpdatePending() override {}
    void PortChanged(const Rect&) override {}

private:
    void Remove() { std::erase(mStack, &mWindow); }
    void ToFront() {
        Remove();
        mStack.push_back(&mWindow);
    }
    LWindow& mWindow;
    std::vector<LWindow*>& mStack;
};

TEST(UDesktop, FloatersStayInFrontOfDocumentsButNeverOfAModalDialog) {
    std::vector<LWindow*> stack;
    WindowHost::InstallFactory(
        [&stack](LWindow& window) { return std::make_unique<StackingHost>(window, stack); });
    {
        auto doc = MakeWindow(EWindowKind::Document, true);
        auto floater = MakeWindow(EWindowKind::Floating, true);
        doc->Select();
        EXPECT_EQ(stack.back(), floater.get());

        auto dialog = MakeWindow(EWindowKind::Modal, true);
        EXPECT_EQ(stack.back(), dialog.get());
        dialog->HostActivated(true); // the window system hands it the keyboard
        EXPECT_EQ(stack.back(), dialog.get());
        doc->HostActivated(true); // the menu that opened the dialog closes and gives the score back
        EXPECT_EQ(stack.back(), dialog.get());

        dialog->Hide();
        doc->HostActivated(true); // back to the score: the floaters come in front of it again
        EXPECT_EQ(stack, (std::vector<LWindow*>{doc.get(), floater.get()}));
    }
    WindowHost::InstallFactory(nullptr);
}

TEST(UDesktop, AWindowClosedWhileTheAlertIsUpIsLeftOut) {
    auto front = MakeWindow(EWindowKind::Document, true);
    front->Select();
    auto floater = MakeWindow(EWindowKind::Floating, true);
    UDesktop::Deactivate();
    front.reset();
    UDesktop::Activate();
    EXPECT_TRUE(floater->IsActive());
}

TEST(UDesktop, TheFrontmostFloaterAndDocumentWindowAreFoundAndSelected) {
    EXPECT_EQ(UDesktop::FetchTopFloater(), nullptr);
    auto doc1 = MakeWindow(EWindowKind::Document, true);
    auto doc2 = MakeWindow(EWindowKind::Document, true);
    auto floater1 = MakeWindow(EWindowKind::Floating, true);
    auto floater2 = MakeWindow(EWindowKind::Floating, true);
    auto hidden = MakeWindow(EWindowKind::Floating, false);
    UDesktop::SelectDeskWindow(doc1.get());
    UDesktop::SelectDeskWindow(floater2.get());
    UDesktop::SelectDeskWindow(hidden.get());
    EXPECT_EQ(UDesktop::FetchTopFloater(), floater2.get());
    EXPECT_EQ(UDesktop::FetchTopRegular(), doc1.get());
    UDesktop::SelectDeskWindow(floater1.get());
    UDesktop::SelectDeskWindow(doc2.get());
    EXPECT_EQ(UDesktop::FetchTopFloater(), floater1.get());
    EXPECT_EQ(UDesktop::FetchTopRegular(), doc2.get());
    UDesktop::SelectDeskWindow(nullptr);
}

// Hosts that log which windows the window system was asked to bring to the front.
class RaiseLog {
public:
    RaiseLog() {
        WindowHost::InstallFactory([this](LWindow& window) { return std::make_unique<Host>(*this, window); });
    }
    ~RaiseLog() { WindowHost::InstallFactory(nullptr); }
    std::vector<const LWindow*> raised;

private:
    class Host final : public WindowHost {
    public:
        Host(RaiseLog& log, LWindow& window) : mLog(log), mWindow(window) {}
        void SetTitle(const std::string&) override {}
        void SetModifiedMark(Boolean) override {}
        void Show() override {}
        void Hide() override {}
        void Select() override { mLog.raised.push_back(&mWindow); }
        Rect GetContentBounds() const override { return mBounds; }
        void SetContentBounds(const Rect& bounds) override { mBounds = bounds; }
        void UpdatePending() override {}
        void PortChanged(const Rect&) override {}

    private:
        RaiseLog& mLog;
        LWindow& mWindow;
        Rect mBounds;
    };
};

TEST(UDesktop, FloatersComeBackInFrontOfADocumentWindowThatComesForward) {
    RaiseLog log;
    auto doc = MakeWindow(EWindowKind::Document, true);
    auto lower = MakeWindow(EWindowKind::Floating, true);
    auto upper = MakeWindow(EWindowKind::Floating, true);
    auto hidden = MakeWindow(EWindowKind::Floating, false);
    upper->Select();

    log.raised.clear();
    doc->Select();
    // The document first, then the floaters from back to front, so they keep their order.
    EXPECT_EQ(log.raised, (std::vector<const LWindow*>{doc.get(), lower.get(), upper.get()}));

    log.raised.clear();
    auto another = MakeWindow(EWindowKind::Document, true);
    EXPECT_EQ(log.raised, (std::vector<const LWindow*>{lower.get(), upper.get()}));
    UDeferredDelete::Flush();
}

} // namespace
