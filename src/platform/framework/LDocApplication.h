#pragma once
// An application of documents: New and Open are always available; started without documents it
// makes a new one. The documents are its sub-commanders and die with it.

#include "LApplication.h"

class LDocument;

class LDocApplication : public LApplication {
public:
    LDocApplication() = default;

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

protected:
    void StartUp() override;
    virtual LDocument* MakeNewDocument() { return nullptr; }
    // Lets the user pick files to open (the file dialogs come with the files layer).
    virtual void ChooseDocument() {}
};
