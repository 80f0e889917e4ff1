#pragma once

#include "host/Export.h"
#include "host/runtime/AcRxDynamicLinker.h"
#include "host/system/Modules.h"

/// The application object of a database-extension module: one handler per application message, 0 to 16. The
/// module derives its own application from it, overrides the handlers it needs and hands every message of its
/// `acrxEntryPoint` to `dispatchMessage`. Every handler here answers `kRetOK` and does nothing, except the init
/// handler, which tells the dynamic linker what the two flags say and then calls `registerServerComponents`.
class HOST_API AcRxDbxApp {
public:
    /// The application may be unloaded while the host runs, and works with several drawings at once.
    explicit AcRxDbxApp(bool unlocked = true, bool mdiAware = true) : unlocked_(unlocked), mdiAware_(mdiAware) {}
    AcRxDbxApp(const AcRxDbxApp&) = delete;
    AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;
    virtual ~AcRxDbxApp();

    /// The handler's answer for codes 0 to 16, `kRetOK` for any other code, which is compared unsigned.
    AcRx::AppRetCode dispatchMessage(AcRx::AppMsgCode message, void* packet);

    HINSTANCE instance() const { return instance_; }
    void setInstance(HINSTANCE instance) { instance_ = instance; }
    bool isUnlocked() const { return unlocked_; }
    bool isMdiAware() const { return mdiAware_; }

    virtual AcRx::AppRetCode onNull(void* packet);
    virtual AcRx::AppRetCode onInitApplication(void* packet);
    virtual AcRx::AppRetCode onUnloadApplication(void* packet);
    virtual AcRx::AppRetCode onLoadDrawing(void* packet);
    virtual AcRx::AppRetCode onUnloadDrawing(void* packet);
    virtual AcRx::AppRetCode onInvokeSubroutine(void* packet);
    virtual AcRx::AppRetCode onConfigure(void* packet);
    virtual AcRx::AppRetCode onEnd(void* packet);
    virtual AcRx::AppRetCode onQuit(void* packet);
    virtual AcRx::AppRetCode onSave(void* packet);
    virtual AcRx::AppRetCode onDependency(void* packet);
    virtual AcRx::AppRetCode onNoDependency(void* packet);
    virtual AcRx::AppRetCode onOleUnloadApplication(void* packet);
    virtual AcRx::AppRetCode onPreQuit(void* packet);
    virtual AcRx::AppRetCode onInitDialog(void* packet);
    virtual AcRx::AppRetCode onEndDialog(void* packet);
    virtual AcRx::AppRetCode onSuspend(void* packet);

    /// Called by the init handler, after the dynamic linker has been told the flags.
    virtual void registerServerComponents() = 0;

private:
    bool unlocked_;
    bool mdiAware_;
    HINSTANCE instance_ = nullptr;
};
