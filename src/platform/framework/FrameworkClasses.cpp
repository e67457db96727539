// The framework's classes that window descriptions may name.

#include "LActiveScroller.h"
#include "LBevelButton.h"
#include "LButton.h"
#include "LCaption.h"
#include "LCheckBox.h"
#include "LCmdBevelButton.h"
#include "LDialogBox.h"
#include "LDisclosureTriangle.h"
#include "LEditText.h"
#include "LGroupBox.h"
#include "LListBox.h"
#include "LMultiPanelView.h"
#include "LPicture.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LRadioButton.h"
#include "LRadioGroupView.h"
#include "LScrollBar.h"
#include "LScroller.h"
#include "LScrollerView.h"
#include "LSlider.h"
#include "LTabsControl.h"
#include "LTextButton.h"
#include "LTextEditView.h"
#include "LToggleButton.h"
#include "UReanimator.h"
#include "URegistrar.h"

// Uses two forms of registration. The template form names just the class; the other pairs an ID
// with a function that makes the pane, for classes not built straight from a description and for
// second IDs of one class.
void RegisterFrameworkClasses() {
    // LPane takes the pane information read from the description, not the description itself.
    URegistrar::RegisterClass(LPane::class_ID,
                              [](const SPaneDescription& d) { return new LPane(ReadPaneInfo(d)); });
    // The return type is written out so that the function yields the base pointer LPane* and not
    // LView*.
    URegistrar::RegisterClass(LView::class_ID, [](const SPaneDescription& d) -> LPane* {
        return new LView(ReadPaneInfo(d), ReadViewInfo(d));
    });
    // A plain window is read as the Document kind and gets its commander from the description.
    // LDialogBox below is registered by type alone.
    URegistrar::RegisterClass(LWindow::class_ID, [](const SPaneDescription& d) -> LPane* {
        return new LWindow(UReanimator::ReadWindowInfo(d, EWindowKind::Document), d.commander);
    });
    URegistrar::RegisterClass<LDialogBox>();
    URegistrar::RegisterClass<LCaption>();
    // A second ID for LCaption: descriptions naming 'stxt' get the same class as those using its
    // own ID.
    URegistrar::RegisterClass(FourCC("stxt"),
                              [](const SPaneDescription& d) -> LPane* { return new LCaption(d); });
    URegistrar::RegisterClass<LPicture>();
    URegistrar::RegisterClass<LGroupBox>();
    URegistrar::RegisterClass<LRadioGroupView>();
    URegistrar::RegisterClass<LMultiPanelView>();
    URegistrar::RegisterClass<LPushButton>();
    URegistrar::RegisterClass<LButton>();
    URegistrar::RegisterClass<LTextButton>();
    URegistrar::RegisterClass<LToggleButton>();
    URegistrar::RegisterClass<LCheckBox>();
    URegistrar::RegisterClass<LRadioButton>();
    URegistrar::RegisterClass<LBevelButton>();
    URegistrar::RegisterClass<LCmdBevelButton>();
    URegistrar::RegisterClass<LDisclosureTriangle>();
    URegistrar::RegisterClass<LSlider>();
    URegistrar::RegisterClass<LTabsControl>();
    URegistrar::RegisterClass<LEditText>();
    // The older single-line field answers to its own class ID.
    URegistrar::RegisterClass(FourCC("edit"),
                              [](const SPaneDescription& d) -> LPane* { return new LEditText(d); });
    // Back to the template form for the remaining lists, scrollers and text view.
    URegistrar::RegisterClass<LListBox>();
    URegistrar::RegisterClass<LPopupButton>();
    URegistrar::RegisterClass<LScrollBar>();
    URegistrar::RegisterClass<LScroller>();
    URegistrar::RegisterClass<LScrollerView>();
    URegistrar::RegisterClass<LActiveScroller>();
    URegistrar::RegisterClass<LTextEditView>();
}
