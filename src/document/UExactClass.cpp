/*
 * Turns the sign's runtime type into a readable name, or the mangled one if demangling fails.
 */
#include "UExactClass.h"

#include "CSymbol.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string ExactClassName(const CSymbol& sign) {
    const char* mangled = typeid(sign).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
