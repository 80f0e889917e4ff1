/*
 * Ties the load and unload events of the application to the entity class table and the per-drawing
 * version cache. The handlers call the base class first and return its result, whatever their own
 * step does.
 */
#include "vantrel/frame/SteelDbxApp.h"

#include "frame/ClassRegistration.h"
#include "host/database/AcDbDatabase.h"
#include "vantrel/geometry/DbxUtils.h"

CSteelDbxApp theApp;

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
    ACHAR* guid = nullptr;
    if (database == nullptr || database->getFingerprintGuid(guid) != Acad::eOk || guid == nullptr) return result;
    DbxUtils::removeDocumentMap(CString(guid));
    // getFingerprintGuid allocates the text for its caller; the CString above made its own copy.
    delete[] guid;
    return result;
}
