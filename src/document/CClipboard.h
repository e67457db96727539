#pragma once
// The internal clipboard (gClipboard) and its flavours on the system clipboard: the score records
// of the copied signs ('KSRB', positions relative to the top left of what was copied), the
// magnification they were written at ('KSMG') and a picture of them ('PICT'). The application's attachment
// rebuilds gClipboard from the system clipboard when the program comes to the front after the system
// clipboard changed, so that signs copied in another running copy of the program, or a picture copied in
// another program, can be pasted.
//
// Clipboard data may come from any program: every read is bounded by the data, and damaged data
// leaves gClipboard as it was.

#include "LClipboard.h"
#include "MacTypes.h"
#include "TArray.h"

#include <memory>
#include <vector>

class CHandleStream;
class CSymbol;
struct Picture;

class CClipboard : public LClipboard {
public:
    static constexpr OSType kRecordsFlavor = FourCC("KSRB");
    static constexpr OSType kPictureFlavor = FourCC("PICT");
    // The magnification the records were written at, in percent as decimal digits: the records'
    // sizes and positions are as the copied score showed them.
    static constexpr OSType kMagnificationFlavor = FourCC("KSMG");

    CClipboard() = default;

    // Reads score records into new signs that replace gClipboard's. A staff read here takes the
    // next staff number, and the signs after it that carried its former number take the new one.
    // Kinds this program cannot read are skipped. False, with gClipboard unchanged, when the data
    // is damaged or holds no sign. magnification: the one the records were written at.
    virtual bool PutInClipboard(const ByteBlock& records, float magnification = 1.0f);
    // The magnification flavour's data for a magnification, and the magnification it holds: 1
    // (the points a file holds) when there is none or it is damaged.
    static ByteBlock MagnificationData(float magnification);
    static float MagnificationOf(const ByteBlock& data);
    // Reads the rest of a record up to its ";" (throws at the end of damaged data).
    static void FinishReadingSymbol(CHandleStream& stream);
    // Moves the signs that are exactly pins or plain glyph signs behind the others, each group
    // keeping its order, so that they are drawn over the others and pasted last.
    static void SortClipboard(TArray<CSymbol*>& signs);

    // The records of signs (each in a score), positions relative to origin, a point of the score's
    // image.
    static ByteBlock WriteRecords(const std::vector<CSymbol*>& signs, Point origin);
    // A picture of signs, each drawn into the rectangle given for it; the picture's frame is the
    // union of the rectangles moved to (0, 0). nullptr when there is nothing to draw.
    static std::unique_ptr<Picture> DrawSigns(const std::vector<CSymbol*>& signs,
                                              const std::vector<Rect>& rects);

    // What a resume after a change of the system clipboard does: replaces gClipboard from the
    // system clipboard's records, else from its picture; anything else (plain text, nothing)
    // leaves it unchanged. A resume with the system clipboard as the program left it imports
    // nothing, so the internal clipboard keeps its own copies (a staff with its measures in it,
    // where the records would give the measures as signs of their own).
    void ImportSelf() override;
};
