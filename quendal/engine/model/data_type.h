// The data type codes of the graph and contour descriptors (X_TYPE, Y_TYPE, XY_TYPE, Z_TYPE) and
// the tests made of them.
#pragma once

enum DataTypeCode : int {
    kTypeInt16 = 0,
    kTypeFloat32 = 1,
    kTypeComplex64 = 2,
    kTypeAsciiReal = 3,
    kTypeInt32 = 4,
    kTypeFloat64 = 5,
    kTypeComplex128 = 6,
    kTypeAsciiComplex = 7,
    kTypeSharedMemory = 8,
    // An x (or contour x/y) source has no complex table: its 7 is a shared-memory column.
    kTypeXSharedMemory = 7,
};

// Added to the magnitude of a complex x type: the phase of the x values is rotated by X_FACTOR.
inline constexpr int kXTypeRotation = 10;

inline bool IsAsciiYType(int type) { return type == kTypeAsciiReal || type == kTypeAsciiComplex; }
inline bool IsBinaryYType(int type) { return type >= kTypeInt16 && type <= kTypeComplex128 && type != kTypeAsciiReal; }
// Complex data types (complex64, complex128, ASCII complex) whose phase can rotate.
inline bool IsComplexDataType(int type)
{
    return type == kTypeComplex64 || type == kTypeComplex128 || type == kTypeAsciiComplex;
}
