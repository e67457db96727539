/*
 * Turns the list's selected row into a text resource and shows it. A list message and a call to
 * ShowTopic both end in ShowSelectedTopic, which reads the row back from the list, so the window
 * keeps no topic number of its own. FinishCreateSelf fills the view itself before it starts
 * listening.
 */
#include "CHelpWindow.h"

#include "LException.h"
#include "LListBox.h"
#include "LScroller.h"
#include "LTextEditView.h"
#include "ResourceStore.h"
#include "UReanimator.h"

#include <optional>
#include <string>

namespace {

std::string LoadText(ResIDT id) {
    const std::optional<std::string> text = ResourceStore::GetText(id);
    if (!text) {
        // ResError may report noErr although no text was found; resNotFound then keeps the
        // exception from carrying a success code.
        const OSErr error = ResError();
        throw LException(error != noErr ? error : OSErr(resNotFound), "no help text " + std::to_string(id));
    }
    return *text;
}

} // namespace

CHelpWindow::CHelpWindow(const SPaneDescription& d)
    : LWindow(UReanimator::ReadWindowInfo(d, EWindowKind::Document), d.commander) {}

void CHelpWindow::FinishCreateSelf() {
    auto* view = dynamic_cast<LTextEditView*>(FindPaneByID(kTextView));
    const std::string text = LoadText(kFirstTopicText);
    if (view == nullptr) {
        throw LException(FourCC("nilP"), "the help window has no text view");
    }
    view->SetTextPtr(text.data(), SInt32(text.size()));
    if (auto* list = dynamic_cast<LListBox*>(FindPaneByID(kTopicList))) {
        list->AddListener(this);
        list->SetValue(0);
    }
}

void CHelpWindow::ListenToMessage(MessageT, void*) {
    ShowSelectedTopic();
}

void CHelpWindow::ShowTopic(ResIDT text) {
    if (auto* list = dynamic_cast<LListBox*>(FindPaneByID(kTopicList))) {
        // Quietly: the text is shown once, below.
        list->StopBroadcasting();
        // Text 137 selects row 137 - 128 = 9.
        list->SetValue(SInt32(text) - kFirstTopicText);
        list->StartBroadcasting();
    }
    ShowSelectedTopic();
}

void CHelpWindow::ShowSelectedTopic() {
    auto* list = dynamic_cast<LListBox*>(FindPaneByID(kTopicList));
    auto* view = dynamic_cast<LTextEditView*>(FindPaneByID(kTextView));
    if (list == nullptr || view == nullptr) {
        return;
    }
    // The highest row let through is 32767 - 128 = 32639, so the ID computed below stays within
    // 32767.
    const SInt32 row = list->GetValue();
    // No row selected would ask for text 127, which may be anything.
    if (row < 0 || row > 32767 - kFirstTopicText) {
        return;
    }
    // Loaded before the view is touched, so a throw leaves the old text whole.
    const std::string text = LoadText(ResIDT(kFirstTopicText + row));
    view->SetTextPtr(text.data(), SInt32(text.size()));
    view->ScrollImageTo(0, 0, true);
    if (auto* scroller = dynamic_cast<LScroller*>(FindPaneByID(kScroller))) {
        scroller->AdjustScrollBars();
    }
}
