#pragma once
// Whether the captions of a window fit their boxes in the font they draw with: the system font's
// height and widths follow the desktop's sans (DejaVu Sans, Noto Sans), and a caption whose box
// was made for one is cut off under another.

#include "LCaption.h"
#include "LView.h"
#include "QDText.h"
#include "UTextTraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

// Visits a pane and every pane inside it, outermost first.
inline void ForEachPane(LPane& pane, const std::function<void(LPane&)>& visit) {
    visit(pane);
    if (auto* view = dynamic_cast<LView*>(&pane)) {
        const auto& subs = view->GetSubPanes();
        for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
            ForEachPane(*subs[i], visit);
        }
    }
}

// The caption's text, broken into lines as it is drawn, is no wider and no higher than its box.
inline ::testing::AssertionResult CaptionFitsItsBox(LCaption& caption) {
    Rect frame;
    caption.CalcLocalFrameRect(frame);
    caption.FocusDraw();
    UTextTraits::SetPortTextTraits(UTextTraits::LoadTextTraits(caption.GetTextTraitsID()));
    FontInfo info;
    GetFontInfo(&info);
    Str255 text;
    caption.GetDescriptor(text);
    const std::string s = text.ToString();
    const auto lines = LCaption::BreakIntoLines(s, frame.Width());
    SInt32 widest = 0;
    for (const auto& [start, length] : lines) {
        widest = std::max<SInt32>(widest, TextWidth(s.data(), start, length));
    }
    const SInt32 height = SInt32(lines.size()) * (info.ascent + info.descent + info.leading) - info.leading;
    if (widest > frame.Width() || height > frame.Height()) {
        return ::testing::AssertionFailure()
               << "caption " << caption.GetPaneID() << " \"" << s << "\" takes " << widest << " by " << height
               << " pixels in " << lines.size() << " lines; its box is " << frame.Width() << " by "
               << frame.Height();
    }
    return ::testing::AssertionSuccess();
}
