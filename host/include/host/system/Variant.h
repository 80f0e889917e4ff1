#pragma once

#include "host/Export.h"
#include "host/system/Guid.h"
#include "host/system/Types.h"

using VARTYPE = unsigned short;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
};

constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000B);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000D);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008);

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

/// An array of plain numbers with any number of dimensions, each with its own lower bound. Made only by
/// `SafeArrayCreate` and freed by `SafeArrayDestroy`; `rgsabound` holds `cDims` bounds, the first dimension first.
struct SAFEARRAY {
    WORD cDims;
    VARTYPE vt;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND* rgsabound;
};

/// A value of one of the types above, or an array of them (`VT_ARRAY` with the element type).
struct VARIANT {
    VARTYPE vt;
    union {
        BYTE bVal;
        short iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        short boolVal;
        SAFEARRAY* parray;
    };
};

/// Makes an array of `elementType` (`VT_UI1`, `VT_I2`, `VT_I4`, `VT_R4`, `VT_R8` or `VT_BOOL`), every element 0;
/// null for another type, no dimensions or no memory.
HOST_API SAFEARRAY* SafeArrayCreate(VARTYPE elementType, UINT dimensions, const SAFEARRAYBOUND* bounds);
HOST_API SAFEARRAY* SafeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG elements);
/// Frees the array; refused while it is locked.
HOST_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
/// Copies one element in or out; the indices are one per dimension, first dimension first, within its bounds.
HOST_API HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
HOST_API HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
/// The bounds of dimension `dimension`, counted from 1.
HOST_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
HOST_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
/// Locks the array and gives its elements, the first index running fastest; undone by `SafeArrayUnaccessData`.
HOST_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HOST_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

/// Makes the variant empty without reading what it held.
HOST_API void VariantInit(VARIANT* variant);
/// Frees what the variant owns (an array) and makes it empty.
HOST_API HRESULT VariantClear(VARIANT* variant);
