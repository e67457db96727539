/*
 * Packs numbers into descriptors as raw bytes under a type code and unpacks them again, with one
 * pair of templates doing the copying. Reading demands that both the type and the byte count
 * match, and a failed read surfaces as an exception.
 */
#include "AEDataModel.h"

#include "LException.h"

#include <cstring>
#include <limits>

namespace {

template <class T> AEDesc Make(DescType type, T value) {
    AEDesc desc;
    desc.descriptorType = type;
    desc.data.resize(sizeof value);
    std::memcpy(desc.data.data(), &value, sizeof value);
    return desc;
}

// On a mismatch outValue keeps its value, which lets a caller try another type next.
template <class T> bool Read(const AEDesc& desc, DescType type, T& outValue) {
    if (desc.descriptorType != type || desc.data.size() != sizeof outValue) {
        return false;
    }
    std::memcpy(&outValue, desc.data.data(), sizeof outValue);
    return true;
}

} // namespace

AEDesc MakeAEDesc(SInt16 value) {
    return Make(typeSInt16, value);
}

AEDesc MakeAEDesc(SInt32 value) {
    return Make(typeSInt32, value);
}

AEDesc MakeAEDesc(float value) {
    return Make(typeIEEE32BitFloat, value);
}

SInt16 TheInt16(const AEDesc& desc) {
    SInt16 value = 0;
    if (Read(desc, typeSInt16, value)) {
        return value;
    }
    SInt32 wide = 0;
    // A 32-bit value is narrowed only if nothing is lost: 300 is returned, 40000 throws.
    if (Read(desc, typeSInt32, wide) && wide >= std::numeric_limits<SInt16>::min() &&
        wide <= std::numeric_limits<SInt16>::max()) {
        return SInt16(wide);
    }
    throw LException(errAECoercionFail, "not a 16-bit integer");
}

float TheFloat(const AEDesc& desc) {
    float value = 0;
    if (Read(desc, typeIEEE32BitFloat, value)) {
        return value;
    }
    throw LException(errAECoercionFail, "not a 32-bit float");
}
