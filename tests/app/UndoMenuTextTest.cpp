// The Undo item of a score document names the action it holds, as Undo or Redo.

#include "AlertRecorder.h"
#include "CKSAddFloorplanAction.h"
#include "CKSAutoPlaceStaffAction.h"
#include "CKSDoc.h"
#include "CKSStaffChangeAction.h"
#include "CKSSymbolAlignAction.h"
#include "CKSSymbolDeleteAction.h"
#include "CKSSymbolPasteAction.h"
#include "OpenApp.h"
#include "UDeferredDelete.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TestApp = OpenApp;

// Asks the document for the state of its Undo item as a menu would. The text counts only when the
// item is enabled; otherwise a fixed word stands in for it, so one comparison covers both.
std::string UndoItem(LCommander& doc) {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 text;
    doc.ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, text);
    return enabled ? text.ToString() : "(disabled)";
}

TEST(UndoMenuText, NamesTheKeptActionForUndoAndForRedo) {
    AlertRecorder alerts;
    auto app = std::make_unique<TestApp>();
    LCommander::SwitchTarget(app.get());
    app->StartUp();
    // The list counts from one, so the item at GetCount() is the last one, here the document that
    // StartUp opened.
    auto* doc = dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[LDocument::GetDocumentList().GetCount()]);
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    EXPECT_EQ(UndoItem(*doc), "(disabled)");

    const struct {
        // A function and not a finished action, so that each action is built just before it is
        // posted.
        std::function<LAction*()> make;
        const char* what;
    } actions[] = {
        {[&] { return new CKSSymbolDeleteAction(score, gSelectionList); }, "Clear"},
        {[&] { return new CKSSymbolPasteAction(score); }, "Paste"},
        {[&] { return new CKSStaffChangeAction(score, gSelectionList, {}, {}); }, "Staff Change"},
        {[&] { return new CKSAutoPlaceStaffAction(score, gPlacementList); }, "Add Staves"},
        {[&] { return new CKSAddFloorplanAction(score, {}, 0); }, "Add Floor Plans"},
        {[&] { return new CKSSymbolAlignSideBySideBottomAction(score, gSelectionList); }, "Align"},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        // The action of the previous round is still kept, undone. Posting the next one replaces
        // it, and the item goes from Redo back to Undo.
        doc->PostAction(action.make());
        EXPECT_EQ(UndoItem(*doc), std::string("Undo ") + action.what);
        doc->ProcessCommand(cmd_Undo);
        EXPECT_EQ(UndoItem(*doc), std::string("Redo ") + action.what);
    }
    // Posting null drops the kept action, which disables the item again.
    doc->PostAction(nullptr);
    EXPECT_EQ(UndoItem(*doc), "(disabled)");

    // The document goes before the application, and each step is followed by a flush so that
    // deletions it put off are carried out before the next.
    doc->Close();
    UDeferredDelete::Flush();
    app.reset();
    UDeferredDelete::Flush();
}

} // namespace
