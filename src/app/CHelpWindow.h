#pragma once
// The help window: a list of topics beside a scrolling text that shows the chosen topic. Topic
// row r is text resource 128 + r; the last topic, text 137, is the program's licence. Its close
// box hides it; it stays built for the rest of the run.
//
// Panes of its description: 8701 the scroller around the text, 8702 the topic list, 8703 the
// text view.

#include "LListener.h"
#include "LWindow.h"
#include "PaneDescription.h"

class CHelpWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FourCC("Help");
    static constexpr ResIDT kFirstTopicText = 128;
    static constexpr ResIDT kLicenseText = 137;
    static constexpr PaneIDT kScroller = 8701;
    static constexpr PaneIDT kTopicList = 8702;
    static constexpr PaneIDT kTextView = 8703;

    explicit CHelpWindow(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    // Shows the topic of the list's selected row; a click that leaves no row selected changes
    // nothing. A missing topic text throws, and the shown text stays.
    void ListenToMessage(MessageT message, void* ioParam) override;
    // Selects the topic of a text resource in the list and shows its text from the top; a missing
    // text throws, and the shown text stays.
    void ShowTopic(ResIDT text);
    void ClickInGoAway() override { Hide(); }

protected:
    // Shows text 128 (a missing text or text view throws) and selects the first row.
    void FinishCreateSelf() override;

private:
    void ShowSelectedTopic();
};
