#pragma once

#include <optional>
#include <string>

#include "host/Export.h"
#include "host/system/SystemError.h"
#include "host/system/Types.h"

/// An open registry key, or one of the predefined roots.
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000003u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The registry is host state kept in memory. Key paths and value names ignore letter case, and the root keys are
// separate trees. The data of a string value are `wchar_t` characters: its size counts their bytes, so a text of n
// characters with its terminating zero is (n + 1) * sizeof(wchar_t) bytes. An open key allows what its access asked
// for: reading values needs KEY_QUERY_VALUE, setting them KEY_SET_VALUE (error 5 otherwise).

/// Opens an existing key below `key` (a root or an open key; an empty sub-key opens the key itself again).
/// Error 2 when it does not exist.
HOST_API LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
/// Opens the key, making it and the keys above it when missing; `disposition` (when given) says which.
HOST_API LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                 REGSAM access, const void* security, PHKEY result, DWORD* disposition);
/// Reads a value: its type and size always (when asked), its data when `data` is given and `dataSize` holds it;
/// error 234 with the needed size when it does not, the data untouched; error 2 when there is no such value.
HOST_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                                  DWORD* dataSize);
/// Sets a value. String data are kept up to their first zero, and always end with one.
HOST_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                DWORD dataSize);
HOST_API LSTATUS RegCloseKey(HKEY key);

namespace host {

/// Sets a string value, making the key as needed.
HOST_API void setRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& name,
                                const std::wstring& value);
/// The text of a string value; nothing when the key or the value is missing or the value holds no string.
HOST_API std::optional<std::wstring> registryString(HKEY root, const std::wstring& subKey, const std::wstring& name);
/// Empties every tree of the registry and closes every open key.
HOST_API void clearRegistry();

}  // namespace host
