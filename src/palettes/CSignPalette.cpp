/*
 * Ties each button to one sign through its message number: the face drawn on the button and the
 * sign queued by a click both come from the subclass's MakeSign. Setup gives the linked buttons
 * their faces and tool tips; after that ListenToMessage does the work of a click.
 */
#include "CSignPalette.h"

#include "CMainPalette.h"
#include "CNonStretchSymbol.h"
#include "CSymbol.h"
#include "LBevelButton.h"
#include "ResourceStore.h"
#include "UPaletteFaces.h"
#include "UReanimator.h"
#include "globals.h"

#include <memory>
#include <utility>

CSignPalette::CSignPalette(const SPaneDescription& description, ResIDT windowID, bool deselects)
    : CTanzoPalette(description), mWindowID(windowID), mDeselects(deselects) {}

void CSignPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    ListenToButtonsOf(*this, mWindowID);
}

void CSignPalette::ListenToButtonsOf(LView& view, ResIDT listID) {
    UReanimator::LinkListenerToControls(this, &view, listID);
    const std::optional<std::vector<PaneIDT>> controls = ResourceStore::GetListenerLinks(listID);
    if (!controls) {
        return;
    }
    for (PaneIDT paneID : *controls) {
        auto* button = dynamic_cast<LBevelButton*>(view.FindPaneByID(paneID));
        if (button == nullptr) {
            continue;
        }
        // The face is the very sign the button queues, made once, when first drawn.
        auto sign = std::make_shared<std::unique_ptr<CSymbol>>();
        const MessageT message = button->GetValueMessage();
        // A name from the window description wins; ButtonName only fills an empty tool tip.
        if (button->GetToolTip().empty()) {
            if (std::string name = ButtonName(message); !name.empty()) {
                button->SetToolTip(std::move(name));
            }
        }
        // Copies of the drawer share one holder, which frees the sign with the last copy. A
        // message that names no sign leaves the holder empty, and MakeSign is asked again at each
        // draw. The drawer reaches the palette through its this pointer, so the palette must
        // outlive it.
        button->SetFaceDrawer([this, sign, message](const Rect& frame) {
            if (*sign == nullptr) {
                sign->reset(MakeSign(message));
            }
            if (*sign != nullptr) {
                UPaletteFaces::DrawSign(**sign, frame);
            }
        });
    }
}

std::string CSignPalette::ButtonName(MessageT) const {
    // The palette's window description names its buttons' signs; a palette that makes its signs
    // from a table of its own names them from that table.
    return std::string();
}

CSymbol* CSignPalette::MakeGlyphSign(MessageT id, SInt16 size) {
    return new CNonStretchSymbol(SInt16(id), size);
}

bool CSignPalette::TakeShiftOfLastClick() {
    const bool shift = (gLastMouseEvent.macEvent.modifiers & shiftKey) != 0;
    gLastMouseEvent.macEvent.modifiers = 0;
    gLastMouseEvent.whereLocal = Point{0, 0};
    return shift;
}

void CSignPalette::ListenToMessage(MessageT message, void*) {
    ClearPlacementList();
    if (mDeselects) {
        MakeAllCold();
    }
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    // The queue is already empty here, so a message that names no sign leaves nothing to place.
    if (CSymbol* sign = MakeSign(message)) {
        gPlacementList.InsertItemsAt(1, 1, sign);
    }
    if (gClosePalettes) {
        Hide();
    }
}
