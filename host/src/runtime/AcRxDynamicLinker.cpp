#include "host/runtime/AcRxDynamicLinker.h"

#include "host/runtime/AcRxClass.h"
#include "runtime/ClassRegistry.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)
HOST_REGISTER_CLASS(AcRxDynamicLinker);

bool AcRxDynamicLinker::onLoadArxApp(const ACHAR* appPath) {
    if (appPath == nullptr || *appPath == L'\0') return false;
    loadedPaths_.insert(appPath);
    return true;
}

bool AcRxDynamicLinker::onUnloadArxApp(const ACHAR* appPath) {
    if (appPath == nullptr) return false;
    const auto found = loadedPaths_.find(appPath);
    if (found == loadedPaths_.end()) return false;
    loadedPaths_.erase(found);
    return true;
}

bool AcRxDynamicLinker::isAppLoaded(const ACHAR* appPath) const {
    return appPath != nullptr && loadedPaths_.count(appPath) != 0;
}

void AcRxDynamicLinker::unlockApplication(void* appId) {
    unlocked_.insert(appId);
}
bool AcRxDynamicLinker::isApplicationLocked(const void* appId) const {
    return unlocked_.count(appId) == 0;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
    mdiAware_.insert(appId);
    return true;
}
bool AcRxDynamicLinker::isAppMDIAware(const void* appId) const {
    return mdiAware_.count(appId) != 0;
}

void AcRxDynamicLinker::forgetApplication(const void* appId) {
    unlocked_.erase(appId);
    mdiAware_.erase(appId);
}

AcRxDynamicLinker* acrxDynamicLinkerInstance() {
    return &AcRxClassRegistry::instance().dynamicLinker();
}
