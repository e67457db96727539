#pragma once
// The text options dialog: font, size and face of a text style, with a sample. It edits a text
// traits record in place; Cancel leaves the record as it came. The dialog has no colour control,
// so the record keeps its colour either way. Its justification and mode are not touched.
//
// The samples show the choice only once the sample button has been clicked; from then on every
// change of font, size or face is shown at once.

#include "LCommander.h"
#include "TextTraitsRecord.h"

class LPane;
class LWindow;

class CTextOptionsDialog {
public:
    static constexpr ResIDT kDialogID = 2600;
    enum : PaneIDT {
        kSampleButton = 2603,
        kFontPopup = 2604,
        kSizePopup = 2605,
        kPlainBox = 2606,
        kFirstFaceBox = 2607, // bold; box p stands for the face bit 1 << (p - 2607)
        kLastFaceBox = 2613,  // extend
        kFirstSample = 2617,
        kSecondSample = 2618,
    };

    // True on OK, false on Cancel.
    static Boolean HandleTextOptions(LCommander* super, TextTraitsRecord& ioTraits);

    // The controls from a record. A font name or size that no item shows leaves that popup as it was.
    static void SetupDialog(LWindow* window, TextTraitsRecord& traits);
    static void UpdateFont(LWindow* window, TextTraitsRecord& traits, unsigned char sample);
    static void UpdateSize(LWindow* window, TextTraitsRecord& traits, unsigned char sample);
    // Plain (2606) clears every face; a face box (2607 to 2613) toggles its bit.
    static void UpdateFace(LWindow* window, long message, TextTraitsRecord& traits, unsigned char sample);
    // Outlines the size items the font has at its own size.
    static void AdjustSizeMenuForFont(LWindow* window, SInt16 fontNumber);
    static void UpdateSampleText(LWindow* window, const TextTraitsRecord& traits);

    // How a sample caption takes a text style: the captions are the application's, so it installs
    // this (nullptr: the samples are left alone).
    using SampleStyler = void (*)(LPane* caption, const TextTraitsRecord& traits);
    static void SetSampleStyler(SampleStyler styler);

private:
    static SampleStyler sSampleStyler;
};
