#pragma once

#include "host/Export.h"
#include "host/system/Types.h"

using HRESULT = LONG;
using RPC_STATUS = LONG;
/// A text that the system hands out and `RpcStringFreeW` takes back.
using RPC_WSTR = wchar_t*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr RPC_STATUS RPC_S_OK = 0;
constexpr RPC_STATUS RPC_S_INVALID_ARG = 87;
constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;

/// A 128-bit identifier. Its text runs Data1, Data2 and Data3 as hexadecimal numbers, then the eight bytes of Data4.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using UUID = GUID;

inline bool operator==(const GUID& left, const GUID& right) {
    if (left.Data1 != right.Data1 || left.Data2 != right.Data2 || left.Data3 != right.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (left.Data4[i] != right.Data4[i]) return false;
    }
    return true;
}

/// A new random identifier (version 4).
HOST_API HRESULT CoCreateGuid(GUID* guid);
/// The identifier as 36 lower-case characters in groups of 8, 4, 4, 4 and 12 joined by hyphens, without braces.
/// The text belongs to the caller, who frees it with `RpcStringFreeW`.
HOST_API RPC_STATUS UuidToStringW(const UUID* uuid, RPC_WSTR* text);
/// Frees a text from `UuidToStringW` and nulls the pointer; a null text is fine.
HOST_API RPC_STATUS RpcStringFreeW(RPC_WSTR* text);
