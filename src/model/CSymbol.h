#pragma once
// The base of every score element. Only what the global sign lists need exists so far.

class CSymbol {
public:
    CSymbol() = default;
    CSymbol(const CSymbol&) = delete;
    CSymbol& operator=(const CSymbol&) = delete;
    virtual ~CSymbol();
};
