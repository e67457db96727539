/*
 * Holds four graphic numbers and, at each draw, picks one by the value and the pressed hot spot.
 */
#include "LToggleButton.h"

#include "LButton.h"

namespace {

ResIDT ReadGraphic(const ResourceReader& reader, const char* key) {
    const SInt32 id = reader.GetLong(key, LToggleButton::kNoGraphic);
    // Checked before the narrowing below: 40000 would not fit a signed 16-bit number and would
    // come out as a different one.
    if (id < -32768 || id > 32767) {
        reader.Fail(std::string("field \"") + key + "\" is not a resource number");
    }
    return ResIDT(id);
}

} // namespace

LToggleButton::LToggleButton(const SPaneDescription& d)
    : LControl(d), mGraphicsType(d.reader.GetOSType("graphicsType", FourCC("ICN#"))),
      mOnID(ReadGraphic(d.reader, "on")), mOnClickID(ReadGraphic(d.reader, "onClick")),
      mOffID(ReadGraphic(d.reader, "off")), mOffClickID(ReadGraphic(d.reader, "offClick")) {
    BecomeOnOff(d.reader);
}

ResIDT LToggleButton::GetGraphicID(Boolean on, Boolean pressed) const {
    const ResIDT shown = on ? mOnID : mOffID;
    const ResIDT click = on ? mOnClickID : mOffClickID;
    // A missing click graphic falls back to the unpressed one, so pressing then changes nothing on
    // screen.
    return pressed && click != kNoGraphic ? click : shown;
}

void LToggleButton::DrawSelf() {
    DrawGraphic(GetGraphicID(mValue != 0, mPushedHotSpot != 0));
}

void LToggleButton::DrawGraphic(ResIDT id) {
    LButton::DrawGraphicIn(*this, mGraphicsType, id);
}
