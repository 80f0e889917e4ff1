#pragma once

#include <set>
#include <string>

#include "host/runtime/AcRxObject.h"

/// The messages that the host sends to a module's `acrxEntryPoint`.
namespace AcRx {
enum AppMsgCode : Adesk::Int32 {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};

enum AppRetCode : Adesk::Int32 {
    kRetOK = 0,
    kRetError = 3,
};
}  // namespace AcRx

/// The host's record of loaded applications, entered in the system registry as "DynamicLinker".
class HOST_API AcRxDynamicLinker : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

    /// A module announces that it was loaded from the path; false for a null or empty path.
    bool onLoadArxApp(const ACHAR* appPath);
    /// A module announces that it is being unloaded; false when the path was not announced.
    bool onUnloadArxApp(const ACHAR* appPath);
    bool isAppLoaded(const ACHAR* appPath) const;

    /// The application (the packet of its init message) may be unloaded while the host runs.
    void unlockApplication(void* appId);
    bool isApplicationLocked(const void* appId) const;
    /// The application works with several drawings open at once.
    bool registerAppMDIAware(void* appId);
    bool isAppMDIAware(const void* appId) const;

private:
    friend class AcRxLoadedModule;
    /// Forgets what the application announced, once it is unloaded: a later module may get the same packet.
    void forgetApplication(const void* appId);

    std::multiset<std::wstring> loadedPaths_;
    std::set<const void*> unlocked_;
    std::set<const void*> mdiAware_;
};

/// The dynamic linker of the system registry.
HOST_API AcRxDynamicLinker* acrxDynamicLinkerInstance();
#define acrxDynamicLinker (acrxDynamicLinkerInstance())
