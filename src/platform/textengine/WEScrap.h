#pragma once
// The clipboard as the text engine sees it: flavours of bytes by four-character type. The system
// clipboard carries each flavour under a private MIME type and TEXT also as plain text, so other
// programs get the characters; tests install a scrap of their own.

#include "MacTypes.h"

#include <map>

class WEScrap {
public:
    virtual ~WEScrap() = default;

    // Empties the clipboard before a new set of flavours is put.
    virtual void Clear() = 0;
    virtual void Put(OSType flavour, const ByteBlock& data) = 0;
    virtual bool Has(OSType flavour) const = 0;
    // False (data untouched) when the flavour is missing.
    virtual bool Get(OSType flavour, ByteBlock& data) const = 0;

    // The scrap the engine uses; nullptr puts the system clipboard back. The caller keeps
    // ownership.
    static void Install(WEScrap* scrap);
    static WEScrap& Current();
};

// A clipboard held in memory.
class WEMemoryScrap : public WEScrap {
public:
    void Clear() override { mFlavours.clear(); }
    void Put(OSType flavour, const ByteBlock& data) override { mFlavours[flavour] = data; }
    bool Has(OSType flavour) const override { return mFlavours.count(flavour) != 0; }
    bool Get(OSType flavour, ByteBlock& data) const override;

private:
    std::map<OSType, ByteBlock> mFlavours;
};
