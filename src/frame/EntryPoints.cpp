#include "host/runtime/AcRxModule.h"
#include "vantrel/Export.h"
#include "vantrel/frame/SteelDbxApp.h"

namespace {

constexpr DWORD kMaxPath = 260;
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

AFX_EXTENSION_MODULE extension;

/// The module as the host's module protocol sees it. Its initialisation announces the module's own path to the
/// dynamic linker, its end withdraws it; the last release deletes it.
class SteelModule : public AcRxModule {
public:
    explicit SteelModule(HMODULE handle) : handle_(handle) {}

    void addRef() override { ++references_; }
    void release() override;
    long numRefs() const override { return references_; }
    void initApp() override { acrxDynamicLinker->onLoadArxApp(path().c_str()); }
    void uninitApp() override { acrxDynamicLinker->onUnloadArxApp(path().c_str()); }

private:
    std::wstring path() const {
        wchar_t buffer[kMaxPath] = {};
        GetModuleFileNameW(handle_, buffer, kMaxPath);
        return buffer;
    }

    HMODULE handle_;
    long references_ = 0;
};

SteelModule* moduleObject = nullptr;

void SteelModule::release() {
    if (--references_ > 0) return;
    if (moduleObject == this) moduleObject = nullptr;
    delete this;
}

}  // namespace

extern "C" {

/// Process attach and detach, as the host reports them. Answers true for every reason.
VANTREL_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == kProcessAttach) {
        theApp.setInstance(instance);
        if (!extension.bInitialized && AfxInitExtensionModule(extension, instance)) new CDynLinkLibrary(extension);
    } else if (reason == kProcessDetach && extension.bInitialized) {
        AfxTermExtensionModule(extension);
    }
    return TRUE;
}

VANTREL_API AcRxModule* odrxCreateModuleObject(void* moduleHandle) {
    if (moduleObject == nullptr) moduleObject = new SteelModule(static_cast<HMODULE>(moduleHandle));
    return moduleObject;
}

VANTREL_API void acrxGetApiVersion(Adesk::Int32* major, Adesk::Int32* minor, Adesk::Int32* build,
                                   Adesk::Int32* revision) {
    *major = 4;
    *minor = 3;
    *build = 1;
    *revision = 0;
}

VANTREL_API void odrxGetAPIVersion(Adesk::Int32* major, Adesk::Int32* minor, Adesk::Int32* build,
                                   Adesk::Int32* revision) {
    acrxGetApiVersion(major, minor, build, revision);
}

VANTREL_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet) {
    return theApp.dispatchMessage(message, packet);
}
}
