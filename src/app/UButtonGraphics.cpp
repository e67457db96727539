/*
 * Sets the port to the pane's colours and a normal pen, then chooses how to fill the frame. The
 * graphic number is tested before the type, so kNoGraphic gets its substitute look whatever the
 * type is.
 */
#include "UButtonGraphics.h"

#include "Icons.h"
#include "LPane.h"
#include "PictureResource.h"
#include "QuickDraw.h"

void UButtonGraphics::Draw(LPane& pane, OSType graphicsType, ResIDT id, ENoGraphic noGraphic) {
    // Drawn at once while the mouse presses a button, too, when the port holds whatever colours
    // the last pane left.
    pane.ApplyForeAndBackColors();
    PenNormal();
    Rect frame;
    pane.CalcLocalFrameRect(frame);
    if (id == kNoGraphic) {
        if (noGraphic == ENoGraphic::Invert) {
            InvertRect(&frame);
        } else {
            Pattern grey;
            GetQDGlobalsGray(&grey);
            FillRect(&frame, &grey);
            // The outline follows the fill, which would otherwise cover it.
            FrameRect(&frame);
        }
    } else if (graphicsType == FourCC("ICN#")) {
        PlotIconID(&frame, kAlignNone, pane.IsEnabled() ? kTransformNone : kTransformDisabled, id);
    } else if (graphicsType == FourCC("PICT")) {
        // Fetched before erasing, so that a missing picture leaves the frame untouched.
        if (PicHandle picture = GetPicture(id)) {
            EraseRect(&frame);
            DrawPicture(picture, &frame);
        }
    } else if (graphicsType == FourCC("ICON")) {
        PlotIconOfType(FourCC("ICON"), &frame, kTransformNone, id);
    }
}
