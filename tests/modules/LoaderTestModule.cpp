// A module for the loader tests. It records the messages it receives and announces its path to the dynamic
// linker as a real module does. Built three times: whole, without an entry point, and for another interface.

#include <string>
#include <vector>

#include "host/runtime/AcRxModule.h"
#include "host/system/Modules.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class TestModule : public AcRxModule {
public:
    explicit TestModule(void* handle) : handle_(handle) {}
    void addRef() override { ++references_; }
    void release() override;
    long numRefs() const override { return references_; }
    void initApp() override { acrxDynamicLinker->onLoadArxApp(path().c_str()); }
    void uninitApp() override { acrxDynamicLinker->onUnloadArxApp(path().c_str()); }

private:
    std::wstring path() const {
        wchar_t buffer[260] = L"";
        GetModuleFileNameW(static_cast<HMODULE>(handle_), buffer, 260);
        return buffer;
    }
    void* handle_;
    long references_ = 0;
};

TestModule* theModule = nullptr;

void TestModule::release() {
    if (--references_ == 0) {
        theModule = nullptr;
        delete this;
    }
}

}  // namespace

/// The messages received, in order, and the packet of the last one.
MODULE_EXPORT std::vector<int>* loaderTestMessages() {
    static std::vector<int> messages;
    return &messages;
}
extern "C" {
__attribute__((visibility("default"))) void* loaderTestLastPacket = nullptr;
}
MODULE_EXPORT int loaderTestLiveModules() {
    return theModule != nullptr ? 1 : 0;
}

MODULE_EXPORT AcRxModule* odrxCreateModuleObject(void* moduleHandle) {
    if (theModule == nullptr) theModule = new TestModule(moduleHandle);
    return theModule;
}

#ifdef LOADER_TEST_OTHER_INTERFACE
constexpr Adesk::Int32 kMajor = 3;
#else
constexpr Adesk::Int32 kMajor = 4;
#endif

MODULE_EXPORT void acrxGetApiVersion(Adesk::Int32* major, Adesk::Int32* minor, Adesk::Int32* build,
                                     Adesk::Int32* revision) {
    *major = kMajor;
    *minor = 3;
    *build = 1;
    *revision = 0;
}

MODULE_EXPORT void odrxGetAPIVersion(Adesk::Int32* major, Adesk::Int32* minor, Adesk::Int32* build,
                                     Adesk::Int32* revision) {
    acrxGetApiVersion(major, minor, build, revision);
}

#ifndef LOADER_TEST_NO_ENTRY_POINT
MODULE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet) {
    loaderTestMessages()->push_back(message);
    loaderTestLastPacket = packet;
    if (message == AcRx::kInitAppMsg) {
        acrxDynamicLinker->unlockApplication(packet);
        acrxDynamicLinker->registerAppMDIAware(packet);
    }
    return AcRx::kRetOK;
}
#endif
