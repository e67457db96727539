/*
 * Loads text traits and applies them to the current port; an ID without a resource gives a
 * default-constructed record, not an error.
 */
#include "UTextTraits.h"

#include "FontRegistry.h"
#include "QuickDraw.h"
#include "ResourceStore.h"

TextTraitsRecord UTextTraits::LoadTextTraits(ResIDT id) {
    std::optional<TextTraitsRecord> traits = ResourceStore::GetTextTraits(id);
    return traits ? *traits : TextTraitsRecord();
}

SInt16 UTextTraits::FontNumber(const TextTraitsRecord& traits) {
    // The name wins over the number, which counts only when the name is empty.
    return traits.fontName.Length() > 0 ? FontRegistry::Shared().GetFNum(traits.fontName.View())
                                        : traits.fontNumber;
}

void UTextTraits::SetPortTextTraits(const TextTraitsRecord& traits) {
    TextFont(FontNumber(traits));
    TextFace(Style(traits.style));
    TextSize(traits.size);
    TextMode(traits.mode);
    RGBForeColor(&traits.color);
}
