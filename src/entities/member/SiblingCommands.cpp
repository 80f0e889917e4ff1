#include "entities/member/SiblingCommands.h"

namespace vantrel {

namespace {

constexpr DWORD kPathBuffer = 260;

}  // namespace

bool callSiblingExport(const wchar_t* library, const char* exportName, const std::function<void(FARPROC)>& call) {
    HMODULE loaded = GetModuleHandleW(library);
    if (loaded == nullptr) return false;
    wchar_t path[kPathBuffer] = {};
    const DWORD length = GetModuleFileNameW(loaded, path, kPathBuffer);
    if (length == 0 || length >= kPathBuffer) return false;
    HMODULE module = LoadLibraryW(path);
    if (module == nullptr) return false;
    const FARPROC function = GetProcAddress(module, exportName);
    if (function != nullptr) call(function);
    FreeLibrary(module);
    return function != nullptr;
}

}  // namespace vantrel
