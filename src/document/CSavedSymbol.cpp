/*
 * Owns the saved copy through unique_ptr, whose deletion needs CSymbol complete here.
 */
#include "CSavedSymbol.h"

#include "CSymbol.h"

CSavedSymbol::CSavedSymbol() = default;

CSavedSymbol::CSavedSymbol(CSymbol* symbol) : mSymbol(symbol) {}

CSavedSymbol::~CSavedSymbol() = default;

void CSavedSymbol::SetSymbol(CSymbol* symbol) {
    mSymbol.reset(symbol);
}
