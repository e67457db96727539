/*
 * Turns the fields of a pane description into the records that pane and view constructors take.
 * Both readers work through the description's ResourceReader; an absent optional field keeps its
 * default, and a malformed one is reported through Fail.
 */
#include "PaneDescription.h"

namespace {

std::vector<SInt32> Pair(const ResourceReader& reader, const char* key, std::vector<SInt32> defaultValue) {
    if (!reader.Has(key)) {
        return defaultValue;
    }
    std::vector<SInt32> values = reader.GetLongList(key);
    // ReadViewInfo indexes elements 0 and 1 without a check of its own, so it relies on this
    // length test.
    if (values.size() != 2) {
        reader.Fail(std::string("field \"") + key + "\" should hold two numbers");
    }
    return values;
}

} // namespace

SPaneInfo ReadPaneInfo(const SPaneDescription& description) {
    const ResourceReader& r = description.reader;
    SPaneInfo info;
    info.paneID = r.GetLong("id", PaneIDT_Unspecified);
    const Rect frame = r.GetFrame("frame");
    // A frame of [10, 20, 100, 50] gives left 10, top 20, width 100 and height 50.
    info.left = frame.left;
    info.top = frame.top;
    info.width = frame.Width();
    info.height = frame.Height();
    info.visible = r.GetBool("visible", true);
    info.enabled = r.GetBool("enabled", true);
    if (const JsonValue* bindings = r.Node().Find("bindings")) {
        if (!bindings->IsArray()) {
            r.Fail("field \"bindings\" should list edges: \"left\", \"top\", \"right\", \"bottom\"");
        }
        for (const JsonValue& edge : bindings->Items()) {
            // An entry that is not a string becomes an empty name, which matches no edge and so
            // ends in the same Fail as an unknown word.
            const std::string name = edge.IsString() ? edge.AsString() : std::string();
            if (name == "left") {
                info.bindings.left = true;
            } else if (name == "top") {
                info.bindings.top = true;
            } else if (name == "right") {
                info.bindings.right = true;
            } else if (name == "bottom") {
                info.bindings.bottom = true;
            } else {
                r.Fail("field \"bindings\" should list edges: \"left\", \"top\", \"right\", \"bottom\"");
            }
        }
    }
    if (const JsonValue* userCon = r.Node().Find("userCon")) {
        // A string is read as an OSType and its 32 bits are kept in the signed field; anything
        // else is read as a number.
        info.userCon = userCon->IsString() ? SInt32(r.GetOSType("userCon")) : r.GetLong("userCon");
    }
    info.superView = description.superView;
    return info;
}

SViewInfo ReadViewInfo(const SPaneDescription& description) {
    const ResourceReader& r = description.reader;
    const Rect frame = r.GetFrame("frame");
    SViewInfo info;
    // Without imageSize the image is just as large as the frame: a frame 200 wide and 100 high
    // gives {200, 100}.
    const std::vector<SInt32> size = Pair(r, "imageSize", {frame.Width(), frame.Height()});
    info.imageSize = SDimension32{size[0], size[1]};
    const std::vector<SInt32> scroll = Pair(r, "scrollPos", {0, 0});
    info.scrollPos = SPoint32{scroll[0], scroll[1]};
    const std::vector<SInt32> unit = Pair(r, "scrollUnit", {1, 1});
    info.scrollUnit = SPoint32{unit[0], unit[1]};
    info.reconcileOverhang = r.GetBool("reconcileOverhang", false);
    return info;
}
