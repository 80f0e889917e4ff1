/*
 * Makes random GUIDs and prints them as text. Text from UuidToStringW is allocated here and has to
 * go back through RpcStringFreeW.
 */
#include "host/system/Guid.h"

#include <uuid/uuid.h>

#include <cstdio>
#include <cwchar>
#include <new>

HRESULT CoCreateGuid(GUID* guid) {
    if (!guid) return E_INVALIDARG;
    uuid_t bytes;
    uuid_generate_random(bytes);
    // The generator's bytes are in text order: the first three fields big-endian.
    guid->Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    // The earlier byte is the high one: 0x12 then 0x34 gives 0x1234, which prints as 1234.
    guid->Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid->Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) guid->Data4[i] = bytes[8 + i];
    return S_OK;
}

RPC_STATUS UuidToStringW(const UUID* uuid, RPC_WSTR* text) {
    if (!uuid || !text) return RPC_S_INVALID_ARG;
    // Thirty-two hexadecimal digits and four hyphens; the terminator is added to this.
    constexpr std::size_t kLength = 36;
    // The non-throwing form lets a lack of memory come back as a status.
    auto* made = new (std::nothrow) wchar_t[kLength + 1];
    if (!made) return RPC_S_OUT_OF_MEMORY;
    std::swprintf(made, kLength + 1, L"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", uuid->Data1, uuid->Data2,
                  uuid->Data3, uuid->Data4[0], uuid->Data4[1], uuid->Data4[2], uuid->Data4[3], uuid->Data4[4],
                  uuid->Data4[5], uuid->Data4[6], uuid->Data4[7]);
    *text = made;
    return RPC_S_OK;
}

RPC_STATUS RpcStringFreeW(RPC_WSTR* text) {
    if (!text) return RPC_S_INVALID_ARG;
    // Matches the array form of new above. The pointer is then cleared, so a second call deletes
    // null, which does nothing.
    delete[] * text;
    *text = nullptr;
    return RPC_S_OK;
}
