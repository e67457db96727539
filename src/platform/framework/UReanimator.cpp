/*
 * Turns 'PPob' descriptions into trees of live panes. ReadWindow and ReadPanel load the
 * description, let URegistrar make the top object, check its type, and have ReadSubPanes recurse
 * through "panes", handing each new view down as the parent. A unique_ptr holds the top object
 * until the last step, so an exception destroys it. LinkListenerToControls stands apart and works
 * on a view that already has its panes.
 */
#include "UReanimator.h"

#include "LBroadcaster.h"
#include "LListener.h"
#include "LRadioGroup.h"
#include "LTabGroup.h"
#include "ResourceStore.h"
#include "URegistrar.h"

#include <memory>
#include <utility>

namespace {

// Extends the parent's context, so errors in nested panes spell out the path: pane 5 of class
// 'abcd' inside "X" reads "X, pane 5 ('abcd')". An absent ID or class is left out.
std::string PaneName(const ResourceReader& pane, const std::string& parent) {
    std::string name = parent;
    name += ", pane";
    if (pane.Has("id")) {
        name += ' ';
        name += std::to_string(pane.GetLong("id"));
    }
    if (pane.Has("class")) {
        name += " ('";
        name += pane.GetText("class");
        name += "')";
    }
    return name;
}

void ReadSubPanes(const ResourceReader& description, LView* view, LCommander* commander) {
    for (const ResourceReader& entry : description.GetList("panes")) {
        const ResourceReader pane = entry.WithContext(PaneName(entry, description.Context()));
        const SPaneDescription sub{pane, view, commander};
        LPane* made = URegistrar::CreateObject(pane.GetOSType("class"), sub);
        // The pane may already have been put into the view while it was created; only one that was
        // not is put there now.
        if (made->GetSuperView() != view) {
            made->PutInside(view, false);
        }
        if (auto* subView = dynamic_cast<LView*>(made)) {
            // The commander goes down unchanged: panes at every depth get the same one, not the
            // view that holds them.
            ReadSubPanes(pane, subView, commander);
        } else if (pane.Has("panes")) {
            pane.Fail("only views hold panes");
        }
    }
}

// The description id; what names what it describes in the error when there is none.
SJsonResource LoadDescription(ResIDT id, const char* what) {
    std::optional<SJsonResource> resource = ResourceStore::GetJson(FourCC("PPob"), id);
    if (!resource) {
        throw LException(resNotFound, ResourceStore::Describe(FourCC("PPob"), id) + ": no such " + what);
    }
    return std::move(*resource);
}

} // namespace

LWindow* UReanimator::ReadWindow(ResIDT id, LCommander* super) {
    const SJsonResource resource = LoadDescription(id, "window description");
    const ResourceReader reader = resource.Reader();
    const SPaneDescription top{reader, nullptr, super};
    std::unique_ptr<LPane> made(URegistrar::CreateObject(reader.GetOSType("class"), top));
    auto* window = dynamic_cast<LWindow*>(made.get());
    if (window == nullptr) {
        reader.Fail("the top object is not a window");
    }
    LCommander* commander = window;
    LTabGroup* tabGroup = nullptr;
    if (reader.GetBool("tabGroup", false)) {
        // Has to exist before the panes are read, because they receive it as their commander in
        // place of the window.
        tabGroup = new LTabGroup(window);
        commander = tabGroup;
        window->SetLatentSub(tabGroup);
    }
    ReadSubPanes(reader, window, commander);
    // Comes after the panes, since the groups are formed from controls that are already in the
    // window.
    LRadioGroup::MakeGroupsFromDescription(reader, window);
    window->FinishCreate();
    if (tabGroup != nullptr) {
        tabGroup->ChooseFirstField();
    }
    // Showing comes last, so the window first appears with its panes, groups and first field in
    // place.
    if (reader.GetBool("visible", false)) {
        window->Show();
    }
    // Nothing after this can throw; the caller takes over the window.
    made.release();
    return window;
}

LView* UReanimator::ReadPanel(ResIDT id, LView* into, LCommander* commander) {
    const SJsonResource resource = LoadDescription(id, "panel description");
    const ResourceReader reader = resource.Reader();
    const SPaneDescription top{reader, into, commander};
    std::unique_ptr<LPane> made(URegistrar::CreateObject(reader.GetOSType("class"), top));
    auto* panel = dynamic_cast<LView*>(made.get());
    // A window is a view as well, so the first test alone would let a window description through
    // as a panel.
    if (panel == nullptr || dynamic_cast<LWindow*>(panel) != nullptr) {
        reader.Fail("the top object is not a view");
    }
    ReadSubPanes(reader, panel, commander);
    // Attaching waits until the inner panes are built, unless creation has already put the panel
    // inside into.
    if (panel->GetSuperView() != into) {
        panel->PutInside(into, false);
    }
    made.release();
    return panel;
}

SWindowInfo UReanimator::ReadWindowInfo(const SPaneDescription& description, EWindowKind defaultKind) {
    const ResourceReader& r = description.reader;
    SWindowInfo info;
    const std::string kind = r.GetText("kind", "");
    if (kind.empty()) {
        info.kind = defaultKind;
    } else if (kind == "document") {
        info.kind = EWindowKind::Document;
    } else if (kind == "floating") {
        info.kind = EWindowKind::Floating;
    } else if (kind == "modal") {
        info.kind = EWindowKind::Modal;
    } else {
        r.Fail("field \"kind\" should be \"document\", \"floating\" or \"modal\"");
    }
    info.title = r.GetString("title", Str255());
    info.bounds = r.GetFrame("frame");
    // The defaults follow the kind: a document window gets a close box and can be resized, a
    // floating one gets only the close box, a modal one neither.
    info.hasCloseBox = r.GetBool("closeBox", info.kind != EWindowKind::Modal);
    info.resizable = r.GetBool("resizable", info.kind == EWindowKind::Document);
    info.hideOnClose = r.GetBool("hideOnClose", false);
    info.paneID = r.GetLong("id", PaneIDT_Unspecified);
    if (r.Has("userCon")) {
        info.userCon = ReadPaneInfo(description).userCon;
    }
    return info;
}

void UReanimator::WrongClass(ResIDT id) {
    throw LException(badFormatErr,
                     ResourceStore::Describe(FourCC("PPob"), id) + ": the window is of another class");
}

void UReanimator::LinkListenerToControls(LListener* listener, LView* view, ResIDT id) {
    const std::optional<std::vector<PaneIDT>> controls = ResourceStore::GetListenerLinks(id);
    if (!controls) {
        return;
    }
    for (PaneIDT paneID : *controls) {
        // An ID with no pane and a pane that is no broadcaster both give nullptr here and fail
        // alike. The controls listed before it have been linked by then.
        auto* broadcaster = dynamic_cast<LBroadcaster*>(view->FindPaneByID(paneID));
        if (broadcaster == nullptr) {
            throw LException(badFormatErr, ResourceStore::Describe(FourCC("RidL"), id) + ": pane " +
                                               std::to_string(paneID) + " is not a control of the window");
        }
        broadcaster->AddListener(listener);
    }
}
