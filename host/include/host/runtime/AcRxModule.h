#pragma once

#include <array>
#include <memory>
#include <string>

#include "host/runtime/AcRxDynamicLinker.h"

/// The object through which the host drives a loaded module. The module makes it in `odrxCreateModuleObject`;
/// the host raises its count once after getting it, calls `initApp`, and at unload calls `uninitApp` and lowers
/// the count once. The module deletes the object when the count reaches zero.
class HOST_API AcRxModule {
public:
    AcRxModule() = default;
    AcRxModule(const AcRxModule&) = delete;
    AcRxModule& operator=(const AcRxModule&) = delete;
    virtual ~AcRxModule();

    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual long numRefs() const = 0;
    virtual void initApp() = 0;
    virtual void uninitApp() = 0;
};

/// The entries that a module exports with these undecorated names.
extern "C" {
/// "odrxCreateModuleObject": the module object, made on the first call from the module's handle in the host's module
/// table (an `HMODULE`).
using OdrxCreateModuleObjectFunction = AcRxModule* (*)(void* moduleHandle);
/// "acrxGetApiVersion" and "odrxGetAPIVersion": the four parts of the interface version the module was built for.
using AcrxGetApiVersionFunction = void (*)(Adesk::Int32* major, Adesk::Int32* minor, Adesk::Int32* build,
                                           Adesk::Int32* revision);
/// "acrxEntryPoint": one application message and its packet.
using AcrxEntryPointFunction = AcRx::AppRetCode (*)(AcRx::AppMsgCode message, void* packet);
}

/// A module opened by the host. `load` opens the library, finds its four entries, checks that both version entries
/// report the host's major version, enters the library in the host's module table, tells its "DllMain" (when it has
/// one) that the process attaches it, makes and initialises the module
/// object and sends the init message with the module's handle as packet. `unload` sends the unload message with the
/// same packet, ends the module object, takes the library out of the table and closes it.
class HOST_API AcRxLoadedModule {
public:
    /// The interface version that modules must be built for.
    static constexpr Adesk::Int32 kApiMajorVersion = 4;

    /// The loaded module, or null with a message naming the path and what failed.
    static std::unique_ptr<AcRxLoadedModule> load(const std::string& path, std::string& error);
    /// Unloads the module when it is still loaded.
    ~AcRxLoadedModule();
    AcRxLoadedModule(const AcRxLoadedModule&) = delete;
    AcRxLoadedModule& operator=(const AcRxLoadedModule&) = delete;

    /// The module's answer; `kRetError` once the module is unloaded.
    AcRx::AppRetCode sendMessage(AcRx::AppMsgCode message, void* packet = nullptr);
    /// The answer of the unload message; `kRetError` when the module was already unloaded.
    AcRx::AppRetCode unload();

    bool isLoaded() const;
    const std::string& path() const;
    /// The module's handle in the host's module table; null once unloaded.
    void* handle() const;
    AcRxModule* moduleObject() const;
    std::array<Adesk::Int32, 4> apiVersion() const;
    /// Looks up another exported symbol of the module; null when it has none or is unloaded.
    void* symbol(const char* name) const;

    struct Data;

private:
    explicit AcRxLoadedModule(std::unique_ptr<Data> data);
    std::unique_ptr<Data> data_;
};
