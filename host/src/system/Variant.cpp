/*
 * Implements SAFEARRAYs and the VARIANTs that may hold them. SafeArrayCreate allocates three
 * blocks, the descriptor, the bounds and the zeroed elements, and SafeArrayDestroy frees them
 * together. Element access turns indices into a byte offset through offsetOf; SafeArrayAccessData
 * hands out the raw block instead and counts a lock, which blocks destruction until
 * SafeArrayUnaccessData takes it back. VariantClear relies on SafeArrayDestroy for a variant that
 * holds an array.
 */
#include "host/system/Variant.h"

#include <cstring>
#include <new>

namespace {

// Zero marks a type that arrays cannot hold here; SafeArrayCreate refuses it.
ULONG elementSize(VARTYPE type) {
    switch (type) {
        case VT_UI1: return 1;
        case VT_I2:
        case VT_BOOL: return 2;
        case VT_I4:
        case VT_R4: return 4;
        case VT_R8: return 8;
        default: return 0;
    }
}

/// The position of an element, the first index running fastest; false outside the bounds.
bool offsetOf(const SAFEARRAY* array, const LONG* indices, std::size_t& offset) {
    if (!indices) return false;
    std::size_t position = 0, stride = 1;
    for (WORD dimension = 0; dimension < array->cDims; ++dimension) {
        const SAFEARRAYBOUND& bound = array->rgsabound[dimension];
        // Widened first, since the difference of two LONGs can overflow.
        const long long index = static_cast<long long>(indices[dimension]) - bound.lLbound;
        if (index < 0 || index >= static_cast<long long>(bound.cElements)) return false;
        // With 3 by 2 elements and lower bounds 0, indices 1, 1 give 1 + 1 * 3 = position 4.
        position += static_cast<std::size_t>(index) * stride;
        stride *= bound.cElements;
    }
    offset = position * array->cbElements;
    return true;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE elementType, UINT dimensions, const SAFEARRAYBOUND* bounds) {
    const ULONG size = elementSize(elementType);
    if (size == 0 || dimensions == 0 || dimensions > 0xFFFF || !bounds) return nullptr;
    std::size_t count = 1;
    for (UINT i = 0; i < dimensions; ++i) {
        // Divides instead of multiplying so that the test itself cannot overflow; a dimension of
        // no elements is left out and makes the count 0.
        if (bounds[i].cElements != 0 && count > (SIZE_MAX / size) / bounds[i].cElements) return nullptr;
        count *= bounds[i].cElements;
    }
    auto* array = new (std::nothrow) SAFEARRAY{};
    auto* copied = new (std::nothrow) SAFEARRAYBOUND[dimensions];
    auto* data = new (std::nothrow) unsigned char[count * size == 0 ? 1 : count * size]();
    // Any of the three may have failed; deleting a null pointer does nothing.
    if (!array || !copied || !data) {
        delete array;
        delete[] copied;
        delete[] data;
        return nullptr;
    }
    std::memcpy(copied, bounds, dimensions * sizeof(SAFEARRAYBOUND));
    *array = {static_cast<WORD>(dimensions), elementType, size, 0, data, copied};
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG elements) {
    const SAFEARRAYBOUND bound{elements, lowerBound};
    return SafeArrayCreate(elementType, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    delete[] static_cast<unsigned char*>(array->pvData);
    delete[] array->rgsabound;
    delete array;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value) {
    if (!array || !value) return E_INVALIDARG;
    std::size_t offset = 0;
    if (!offsetOf(array, indices, offset)) return DISP_E_BADINDEX;
    // Copies cbElements bytes, so value must point to an object of the array's element type.
    std::memcpy(static_cast<unsigned char*>(array->pvData) + offset, value, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value) {
    if (!array || !value) return E_INVALIDARG;
    std::size_t offset = 0;
    if (!offsetOf(array, indices, offset)) return DISP_E_BADINDEX;
    std::memcpy(value, static_cast<const unsigned char*>(array->pvData) + offset, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound) return E_INVALIDARG;
    // Dimensions count from 1 here, unlike the indices into rgsabound.
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    *bound = array->rgsabound[dimension - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound) return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    // An empty dimension ends one below its lower bound: 0 elements from 0 give -1.
    const SAFEARRAYBOUND& range = array->rgsabound[dimension - 1];
    *bound = static_cast<LONG>(static_cast<long long>(range.lLbound) + range.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array || !data) return E_INVALIDARG;
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    // Refusing an unmatched call keeps the lock count from passing below zero.
    if (!array || array->cLocks == 0) return E_INVALIDARG;
    --array->cLocks;
    return S_OK;
}

// Overwrites without releasing, so a variant that holds an array goes through VariantClear
// instead.
void VariantInit(VARIANT* variant) {
    if (!variant) return;
    variant->vt = VT_EMPTY;
    variant->parray = nullptr;
}

HRESULT VariantClear(VARIANT* variant) {
    if (!variant) return E_INVALIDARG;
    if ((variant->vt & VT_ARRAY) != 0) {
        const HRESULT result = SafeArrayDestroy(variant->parray);
        // A locked array leaves the variant as it was, still holding it.
        if (result != S_OK) return result;
    }
    VariantInit(variant);
    return S_OK;
}
