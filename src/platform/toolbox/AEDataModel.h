#pragma once
// Descriptors of scripting values: a type and the value's bytes in the machine's own order. No
// Apple events reach this program; the descriptors carry the values of the scripting properties
// that its objects answer, for a scripting bridge to call them with.

#include "MacTypes.h"

using DescType = OSType;

inline constexpr DescType typeNull = FourCC("null");
inline constexpr DescType typeSInt16 = FourCC("shor");
inline constexpr DescType typeSInt32 = FourCC("long");
inline constexpr DescType typeIEEE32BitFloat = FourCC("sing");

enum : SInt32 {
    errAECoercionFail = -1700,      // the value cannot be had as the type asked for
    errAEUnknownObjectType = -1731, // the object has no such property
};

struct AEDesc {
    DescType descriptorType = typeNull;
    ByteBlock data;
};

AEDesc MakeAEDesc(SInt16 value);
AEDesc MakeAEDesc(SInt32 value);
AEDesc MakeAEDesc(float value);

// The value as a 16-bit integer: a 16-bit one, or a 32-bit one within range. Anything else throws
// LException(errAECoercionFail).
SInt16 TheInt16(const AEDesc& desc);
// The value of a 32-bit float; LException(errAECoercionFail) for any other descriptor.
float TheFloat(const AEDesc& desc);
