#include "host/runtime/AcRxDbxApp.h"

#include <array>

AcRxDbxApp::~AcRxDbxApp() = default;

AcRx::AppRetCode AcRxDbxApp::dispatchMessage(AcRx::AppMsgCode message, void* packet) {
    using Handler = AcRx::AppRetCode (AcRxDbxApp::*)(void*);
    static constexpr std::array<Handler, 17> kHandlers = {
        &AcRxDbxApp::onNull,
        &AcRxDbxApp::onInitApplication,
        &AcRxDbxApp::onUnloadApplication,
        &AcRxDbxApp::onLoadDrawing,
        &AcRxDbxApp::onUnloadDrawing,
        &AcRxDbxApp::onInvokeSubroutine,
        &AcRxDbxApp::onConfigure,
        &AcRxDbxApp::onEnd,
        &AcRxDbxApp::onQuit,
        &AcRxDbxApp::onSave,
        &AcRxDbxApp::onDependency,
        &AcRxDbxApp::onNoDependency,
        &AcRxDbxApp::onOleUnloadApplication,
        &AcRxDbxApp::onPreQuit,
        &AcRxDbxApp::onInitDialog,
        &AcRxDbxApp::onEndDialog,
        &AcRxDbxApp::onSuspend,
    };
    const auto code = static_cast<Adesk::UInt32>(message);
    if (code >= kHandlers.size()) return AcRx::kRetOK;
    return (this->*kHandlers[code])(packet);
}

AcRx::AppRetCode AcRxDbxApp::onInitApplication(void* packet) {
    if (unlocked_) acrxDynamicLinker->unlockApplication(packet);
    if (mdiAware_) acrxDynamicLinker->registerAppMDIAware(packet);
    registerServerComponents();
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::onNull(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onUnloadApplication(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onLoadDrawing(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onUnloadDrawing(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onInvokeSubroutine(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onConfigure(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onEnd(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onQuit(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onSave(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onDependency(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onNoDependency(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onOleUnloadApplication(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onPreQuit(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onInitDialog(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onEndDialog(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::onSuspend(void*) {
    return AcRx::kRetOK;
}
