/*
 * Defines the virtual destructor, so deleting through a base pointer destroys the whole element.
 */
#include "CSymbol.h"

CSymbol::~CSymbol() = default;
