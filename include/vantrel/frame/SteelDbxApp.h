#pragma once

#include "host/runtime/AcRxDbxApp.h"
#include "vantrel/Export.h"

/// The module's application object. There is one, `theApp`; `acrxEntryPoint` hands it every message.
///
/// Init registers the entity classes in their fixed order and rebuilds the class hierarchy; unload removes them in
/// the same order; unloading a drawing forgets its cached version. Every message is answered with success.
class VANTREL_API CSteelDbxApp : public AcRxDbxApp {
public:
    CSteelDbxApp() : AcRxDbxApp(true, true) {}

    AcRx::AppRetCode onInitApplication(void* packet) override;
    AcRx::AppRetCode onUnloadApplication(void* packet) override;
    AcRx::AppRetCode onUnloadDrawing(void* packet) override;
    /// The module has no server components.
    void registerServerComponents() override {}
};

extern VANTREL_API CSteelDbxApp theApp;
