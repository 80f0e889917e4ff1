#include "vantrel/frame/SteelDbxApp.h"

#include <memory>

#include "frame/ClassRegistration.h"
#include "host/database/AcDbDatabase.h"
#include "vantrel/geometry/DbxUtils.h"

// Built when the library is mapped, before the library entry stores the instance handle in it.
constinit CSteelDbxApp theApp;

AcRx::AppRetCode CSteelDbxApp::onInitApplication(void* packet) {
    const AcRx::AppRetCode result = AcRxDbxApp::onInitApplication(packet);
    vantrel::registerEntityClasses();
    return result;
}

AcRx::AppRetCode CSteelDbxApp::onUnloadApplication(void* packet) {
    const AcRx::AppRetCode result = AcRxDbxApp::onUnloadApplication(packet);
    vantrel::removeEntityClasses();
    return result;
}

AcRx::AppRetCode CSteelDbxApp::onUnloadDrawing(void* packet) {
    const AcRx::AppRetCode result = AcRxDbxApp::onUnloadDrawing(packet);
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* database = services == nullptr ? nullptr : services->workingDatabase();
    if (database == nullptr) return result;
    ACHAR* text = nullptr;
    const Acad::ErrorStatus status = database->getFingerprintGuid(text);
    const std::unique_ptr<ACHAR[]> guid(text);  // the host hands the text to the caller
    if (status == Acad::eOk && guid != nullptr) DbxUtils::removeDocumentMap(CString(guid.get()));
    return result;
}
