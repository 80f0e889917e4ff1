#include <dlfcn.h>

#include <filesystem>

#include "host/runtime/AcRxDynamicLinker.h"
#include "host/runtime/AcRxModule.h"
#include "host/system/Modules.h"

AcRxModule::~AcRxModule() = default;

struct AcRxLoadedModule::Data {
    std::string path;
    void* library = nullptr;
    /// The module's entry in the host's module table, which is also the handle the module is given.
    HMODULE handle = nullptr;
    AcRxModule* module = nullptr;
    AcrxEntryPointFunction entryPoint = nullptr;
    std::array<Adesk::Int32, 4> apiVersion{};
    bool loaded = false;
};

namespace {

/// The library and the entries it must export; closes the library unless it was handed on.
struct OpenedLibrary {
    void* handle = nullptr;
    OdrxCreateModuleObjectFunction createModuleObject = nullptr;
    AcrxGetApiVersionFunction apiVersion = nullptr;
    AcrxGetApiVersionFunction odrxApiVersion = nullptr;
    AcrxEntryPointFunction entryPoint = nullptr;

    OpenedLibrary() = default;
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;
    ~OpenedLibrary() {
        if (handle != nullptr) dlclose(handle);
    }
};

template <class Function>
bool findEntry(void* handle, const char* name, Function& entry, const std::string& path, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = "the module " + path + " does not export " + name;
        return false;
    }
    entry = reinterpret_cast<Function>(symbol);
    return true;
}

bool openLibrary(const std::string& path, OpenedLibrary& library, std::string& error) {
    library.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot open the module " + path + ": " + (reason != nullptr ? reason : "unknown reason");
        return false;
    }
    return findEntry(library.handle, "odrxCreateModuleObject", library.createModuleObject, path, error) &&
           findEntry(library.handle, "acrxGetApiVersion", library.apiVersion, path, error) &&
           findEntry(library.handle, "odrxGetAPIVersion", library.odrxApiVersion, path, error) &&
           findEntry(library.handle, "acrxEntryPoint", library.entryPoint, path, error);
}

std::array<Adesk::Int32, 4> versionOf(AcrxGetApiVersionFunction function) {
    std::array<Adesk::Int32, 4> version{-1, -1, -1, -1};
    function(&version[0], &version[1], &version[2], &version[3]);
    return version;
}

std::string versionText(const std::array<Adesk::Int32, 4>& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) + "." +
           std::to_string(version[3]);
}

bool checkVersion(const OpenedLibrary& library, const std::string& path, std::array<Adesk::Int32, 4>& version,
                  std::string& error) {
    version = versionOf(library.apiVersion);
    const std::array<Adesk::Int32, 4> other = versionOf(library.odrxApiVersion);
    if (version != other) {
        error = "the module " + path + " reports two interface versions, " + versionText(version) + " and " +
                versionText(other);
        return false;
    }
    if (version[0] != AcRxLoadedModule::kApiMajorVersion) {
        error = "the module " + path + " was built for interface version " + versionText(version) + ", not " +
                std::to_string(AcRxLoadedModule::kApiMajorVersion);
        return false;
    }
    return true;
}

/// Tells a library that exports "DllMain" that the process attaches it (1) or detaches it (0), as the system of a
/// module built for the host does.
void notifyProcess(void* library, HMODULE handle, DWORD reason) {
    using DllMainFunction = BOOL (*)(HMODULE instance, DWORD reason, LPVOID reserved);
    if (void* symbol = dlsym(library, "DllMain")) reinterpret_cast<DllMainFunction>(symbol)(handle, reason, nullptr);
}

constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

}  // namespace

AcRxLoadedModule::AcRxLoadedModule(std::unique_ptr<Data> data) : data_(std::move(data)) {}

std::unique_ptr<AcRxLoadedModule> AcRxLoadedModule::load(const std::string& path, std::string& error) {
    OpenedLibrary library;
    auto data = std::make_unique<Data>();
    if (!openLibrary(path, library, error) || !checkVersion(library, path, data->apiVersion, error)) return nullptr;

    const HMODULE handle = host::registerLibrary(std::filesystem::path(path).wstring(), library.handle);
    notifyProcess(library.handle, handle, kProcessAttach);
    AcRxModule* module = library.createModuleObject(handle);
    if (module == nullptr) {
        error = "the module " + path + " made no module object";
        notifyProcess(library.handle, handle, kProcessDetach);
        host::unregisterModule(handle);
        return nullptr;
    }
    module->addRef();
    module->initApp();
    const AcRx::AppRetCode answer = library.entryPoint(AcRx::kInitAppMsg, handle);
    if (answer != AcRx::kRetOK) {
        error = "the module " + path + " refused to initialise (" + std::to_string(answer) + ")";
        module->uninitApp();
        module->release();
        acrxDynamicLinker->forgetApplication(handle);
        notifyProcess(library.handle, handle, kProcessDetach);
        host::unregisterModule(handle);
        return nullptr;
    }
    data->path = path;
    data->library = library.handle;
    data->handle = handle;
    data->module = module;
    data->entryPoint = library.entryPoint;
    data->loaded = true;
    library.handle = nullptr;
    return std::unique_ptr<AcRxLoadedModule>(new AcRxLoadedModule(std::move(data)));
}

AcRxLoadedModule::~AcRxLoadedModule() {
    unload();
}

AcRx::AppRetCode AcRxLoadedModule::sendMessage(AcRx::AppMsgCode message, void* packet) {
    if (!data_->loaded) return AcRx::kRetError;
    return data_->entryPoint(message, packet);
}

AcRx::AppRetCode AcRxLoadedModule::unload() {
    if (!data_->loaded) return AcRx::kRetError;
    const AcRx::AppRetCode answer = data_->entryPoint(AcRx::kUnloadAppMsg, data_->handle);
    data_->module->uninitApp();
    data_->module->release();
    data_->module = nullptr;
    acrxDynamicLinker->forgetApplication(data_->handle);
    notifyProcess(data_->library, data_->handle, kProcessDetach);
    host::unregisterModule(data_->handle);
    dlclose(data_->library);
    data_->library = nullptr;
    data_->handle = nullptr;
    data_->loaded = false;
    return answer;
}

bool AcRxLoadedModule::isLoaded() const {
    return data_->loaded;
}
const std::string& AcRxLoadedModule::path() const {
    return data_->path;
}
void* AcRxLoadedModule::handle() const {
    return data_->handle;
}
AcRxModule* AcRxLoadedModule::moduleObject() const {
    return data_->module;
}
std::array<Adesk::Int32, 4> AcRxLoadedModule::apiVersion() const {
    return data_->apiVersion;
}

void* AcRxLoadedModule::symbol(const char* name) const {
    return data_->loaded && name != nullptr ? dlsym(data_->library, name) : nullptr;
}
