#pragma once

#include <map>
#include <string>

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/Types.h"

/// A loaded library, as the module table knows it.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
/// An export; the caller converts it to the function type it knows the export to have (this generic type converts
/// without a warning).
using FARPROC = void (*)();

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_FILES = 18;

/// The code of the calling thread's last failed system call.
HOST_API DWORD GetLastError();
HOST_API void SetLastError(DWORD error);

// Sibling libraries are found in the host's table of loaded modules, each with a load count. A name without a
// folder matches a module's file name, one with a folder its whole path; both ignore letter case, and '/' and '\'
// are the same. The table never opens a library from disk: `LoadLibraryW` only adds a reference to a module that is
// already in it.

/// The module of that name, without adding a reference; null (error 126) when none is loaded.
HOST_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
/// Copies the module's full path with a terminating zero and answers its length. When the buffer is too small the
/// path is cut to `size - 1` characters, `size` is answered and the error is 122.
HOST_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
/// Adds a reference to a loaded module and answers it; null (error 126) for a module that is not loaded.
HOST_API HMODULE LoadLibraryW(LPCWSTR fileName);
/// The export of that name, or null (error 127).
HOST_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
/// Drops a reference; at none the module leaves the table. False (error 6) for a module that is not loaded.
HOST_API BOOL FreeLibrary(HMODULE module);

/// What a library of the class library keeps while it is initialised as an extension of the host's.
struct HOST_API AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
};

/// Marks the extension initialised for `module`; a second call for an initialised extension changes nothing.
/// False for a null module.
HOST_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& extension, HMODULE module);
/// Ends the extension: its entries leave the host's chain of resource libraries and are deleted.
HOST_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& extension, BOOL all = FALSE);

/// An entry of the host's chain of resource libraries. Made with `new` by an initialised extension, it joins the
/// chain; `AfxTermExtensionModule` deletes it, which unlinks it.
class HOST_API CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)

public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& extension);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
};

namespace host {

/// The exports of a module that a test or an application puts in the table, by name.
using ModuleExports = std::map<std::string, void*>;

/// Puts a module in the table with a load count of 1 and answers its handle. A library that the host opened itself
/// can give its handle from `dlopen` instead of a list, and its exports are then looked up there.
HOST_API HMODULE registerModule(const std::wstring& path, ModuleExports exports);
HOST_API HMODULE registerLibrary(const std::wstring& path, void* library);
/// Takes the module out of the table whatever its count; nothing for an unknown one.
HOST_API void unregisterModule(HMODULE module);
/// The module's load count; 0 when it is not in the table.
HOST_API int moduleLoadCount(HMODULE module);
/// The number of resource libraries in the chain.
HOST_API int resourceLibraryCount();

}  // namespace host
