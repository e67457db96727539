// Staff > Change Staves on a selected staff, as a notator does it in the editor: whatever the
// change does to the staff's frame, the window shows afterwards exactly what a fresh drawing of
// it shows, with nothing left of the old frame or of the marching ants drawn on it.

#include "CStaff.h"
#include "EditorSession.h"
#include "Geometry.h"
#include "LDialogBox.h"
#include "QDHost.h"
#include "ScriptedDialogAnswerer.h"

#include <QImage>

#include <algorithm>
#include <string>

namespace {

constexpr CommandT cmd_AddStaves = 7000;
constexpr CommandT cmd_ChangeStaves = 7010;

class StaffChange : public EditorSession {
protected:
    // One staff added in staff mode by its dialog as it opens; it is left selected.
    CStaff& AddedStaff() {
        Key('s');
        EXPECT_TRUE(gInStaffMode);
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        EXPECT_TRUE(Choose(cmd_AddStaves));
        EXPECT_TRUE(answerer.Done());
        EXPECT_EQ(Score().GetStaffList().GetCount(), 1);
        return *Score().GetStaffList()[1];
    }
    QImage PortPixels() const { return PortImage(*Window().GetMacPort())->copy(); }
    // The window as its updates left it, and as a drawing of the whole window from scratch.
    void ExpectTheWindowAsDrawnAfresh(const Rect& area, const std::string& what) {
        Window().UpdatePort();
        const QImage updated = PortPixels();
        Rect whole{0, 0, updated.height(), updated.width()};
        Window().InvalPortRect(&whole);
        Window().UpdatePort();
        const QImage fresh = PortPixels();
        int stale = 0;
        Point first{};
        for (SInt32 v = std::max(area.top, 0); v < std::min(area.bottom, whole.bottom); ++v) {
            for (SInt32 h = std::max(area.left, 0); h < std::min(area.right, whole.right); ++h) {
                if (updated.pixel(h, v) != fresh.pixel(h, v) && stale++ == 0) {
                    first = Point{v, h};
                }
            }
        }
        EXPECT_EQ(stale, 0) << what << ": stale pixels from (" << first.h << ", " << first.v << ")";
    }
};

// Each change moves or shrinks the staff's frame: fewer columns on either side or inside, a
// smaller or larger pad at the top or the bottom.
TEST_F(StaffChange, NothingOfTheOldFrameStaysDrawn) {
    struct Case {
        const char* change;
        PaneIDT field;
        const char* value;
    };
    const Case cases[] = {
        {"fewer left columns", 1814, "1"},   {"more left columns", 1814, "5"},
        {"fewer right columns", 1815, "1"},  {"fewer interior columns", 1813, "4"},
        {"a smaller top pad", 1819, "0"},    {"a larger top pad", 1819, "6"},
        {"a smaller bottom pad", 1820, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        CStaff& staff = AddedStaff();
        ASSERT_TRUE(gSelectionList.ContainsItem(&staff));
        // The window drawn, then the ants march once around the selected staff.
        Window().UpdatePort();
        events->AdvanceTicks(10);
        Run();
        Rect before;
        staff.CalcPortFrameRect(before);

        ScriptedDialogAnswerer answerer;
        answerer.Type(c.field, c.value).Press(msg_OK);
        ASSERT_TRUE(Choose(cmd_ChangeStaves));
        ASSERT_TRUE(answerer.Done());
        Rect after;
        staff.CalcPortFrameRect(after);
        ASSERT_NE(before, after) << "the change reaches the staff's frame";
        Rect both;
        UnionRect(before, after, both);
        ExpectTheWindowAsDrawnAfresh(both, c.change);
    }
}

} // namespace
