#pragma once
// The class a sign was made as, by name: commands that treat a kind but not its subclasses ask
// for it, also of kinds this floor does not include.

#include <string>

class CSymbol;

// The demangled name of the sign's own class; a subclass is a different class.
std::string ExactClassName(const CSymbol& sign);
