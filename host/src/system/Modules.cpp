/*
 * Provides module handles, loading by name and symbol lookup over one process-wide table of
 * registered modules. The host registers a module first; LoadLibraryW then only finds it and
 * raises its count, and FreeLibrary lowers the count and drops the entry at zero. The same table
 * holds the chain of CDynLinkLibrary objects, which add and remove themselves. One mutex guards
 * both and is not recursive, so code holding it must not call another function that locks it.
 */
#include "host/system/Modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Kept per thread, so a failure in one thread does not overwrite the code another is about to
// read.
thread_local DWORD lastError = ERROR_SUCCESS;

// A module with a library pointer is searched through dlsym, and one without it through its
// exports map. The count starts at 1 for the registration itself, so a matched load and free leave
// the entry in place.
struct Module {
    std::wstring path;
    host::ModuleExports exports;
    void* library = nullptr;
    int count = 1;
};

struct ModuleTable {
    std::mutex mutex;
    std::map<UINT_PTR, Module> modules;  // by handle value, which is never reused
    // Starting above zero keeps a valid handle from looking like null. Handles run 0x10, 0x20,
    // 0x30 and are plain numbers, not addresses, so they must not be dereferenced.
    UINT_PTR nextHandle = 0x10;
    // AfxTermExtensionModule deletes the members that belong to its module, so those objects must
    // be made with new.
    std::vector<CDynLinkLibrary*> resourceChain;
};

ModuleTable& table() {
    static ModuleTable modules;
    return modules;
}

// Makes both kinds of slash and both cases of A to Z equal, so paths compare alike however they
// are spelled.
wchar_t folded(wchar_t character) {
    if (character == L'\\') return L'/';
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character - L'A' + L'a') : character;
}

bool samePath(std::wstring_view left, std::wstring_view right) {
    // Given both ends, the comparison is false for texts of different lengths and does not run
    // past the shorter one.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](wchar_t a, wchar_t b) { return folded(a) == folded(b); });
}

std::wstring_view fileNameOf(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// A name with a folder must equal the whole path, and a bare name only the file name. For the path
// L"/app/Tools.dll", L"tools.dll" matches but L"other/tools.dll" does not.
bool matches(const Module& module, std::wstring_view name) {
    const bool hasFolder = name.find_first_of(L"/\\") != std::wstring_view::npos;
    return samePath(hasFolder ? std::wstring_view(module.path) : fileNameOf(module.path), name);
}

HMODULE asHandle(UINT_PTR value) {
    return reinterpret_cast<HMODULE>(value);
}
UINT_PTR asValue(HMODULE module) {
    return reinterpret_cast<UINT_PTR>(module);
}

/// The table entry of a name; the caller holds the table's lock.
Module* findByName(ModuleTable& modules, LPCWSTR name, UINT_PTR& handle) {
    if (!name || !*name) return nullptr;
    // The map runs in order of handle, so among modules that match, the one registered first is
    // found.
    for (auto& [value, module] : modules.modules) {
        if (matches(module, name)) {
            handle = value;
            return &module;
        }
    }
    return nullptr;
}

HMODULE addModule(Module module) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    const UINT_PTR handle = modules.nextHandle;
    modules.nextHandle += 0x10;
    modules.modules.emplace(handle, std::move(module));
    return asHandle(handle);
}

}  // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    UINT_PTR handle = 0;
    // Finding a module here does not raise its count, so the handle needs no FreeLibrary.
    if (!findByName(modules, moduleName, handle)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return asHandle(handle);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    const auto found = modules.modules.find(asValue(module));
    if (found == modules.modules.end()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::wstring& path = found->second.path;
    // One place is kept for the terminator. With a size of 5 and a path of 7 characters, 4 are
    // copied and 5 is returned; a path of 4 fits and returns 4. A result equal to the size
    // therefore means the path was cut.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::copy_n(path.begin(), copied, fileName);
    fileName[copied] = L'\0';
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(copied);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    UINT_PTR handle = 0;
    Module* module = findByName(modules, fileName, handle);
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Nothing is opened here; the new count has to be matched by one FreeLibrary.
    ++module->count;
    return asHandle(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    const auto found = modules.modules.find(asValue(module));
    void* address = nullptr;
    if (found != modules.modules.end() && procName) {
        if (found->second.library) {
            address = dlsym(found->second.library, procName);
        } else if (const auto entry = found->second.exports.find(procName); entry != found->second.exports.end()) {
            address = entry->second;
        }
    }
    if (!address) {
        // Tells an unknown handle apart from a known module without that name. A null name counts
        // as the second.
        SetLastError(found == modules.modules.end() ? ERROR_INVALID_HANDLE : ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    const auto found = modules.modules.find(asValue(module));
    if (found == modules.modules.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Erasing drops the table entry only; a native library pointer held in it is not closed here.
    if (--found->second.count <= 0) modules.modules.erase(found);
    return TRUE;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& extension, HMODULE module) {
    if (!module) return FALSE;
    // A repeated call succeeds but keeps the module handle of the first one.
    if (!extension.bInitialized) {
        extension.hModule = module;
        extension.bInitialized = TRUE;
    }
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& extension, BOOL /*all*/) {
    if (!extension.bInitialized) return;
    // The libraries are gathered under the lock and deleted after it is released, because each
    // destructor takes the same mutex and would deadlock. It also erases from the chain, which
    // would upset a loop still running over it.
    std::vector<CDynLinkLibrary*> ended;
    {
        ModuleTable& modules = table();
        const std::lock_guard lock(modules.mutex);
        for (CDynLinkLibrary* library : modules.resourceChain) {
            if (library->m_hModule == extension.hModule) ended.push_back(library);
        }
    }
    for (CDynLinkLibrary* library : ended) delete library;
    extension.bInitialized = FALSE;
    extension.hModule = nullptr;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& extension) : m_hModule(extension.hModule) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    // The handle was copied from the extension just before, so the extension must already be
    // initialised for AfxTermExtensionModule to find this object by it.
    modules.resourceChain.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    std::erase(modules.resourceChain, this);
}

namespace host {

HMODULE registerModule(const std::wstring& path, ModuleExports exports) {
    Module module;
    module.path = path;
    module.exports = std::move(exports);
    return addModule(std::move(module));
}

HMODULE registerLibrary(const std::wstring& path, void* library) {
    Module module;
    module.path = path;
    module.library = library;
    return addModule(std::move(module));
}

// Removes the entry whatever its count, after which the handle is unknown to the other functions.
// An unknown handle is ignored.
void unregisterModule(HMODULE module) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    modules.modules.erase(asValue(module));
}

// Gives 1 right after registration, 2 after one LoadLibraryW, and 0 for a handle not in the table.
int moduleLoadCount(HMODULE module) {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    const auto found = modules.modules.find(asValue(module));
    return found == modules.modules.end() ? 0 : found->second.count;
}

int resourceLibraryCount() {
    ModuleTable& modules = table();
    const std::lock_guard lock(modules.mutex);
    return static_cast<int>(modules.resourceChain.size());
}

}  // namespace host
