// Operations that the application still calls but that do no work here; each answers a fixed result.
#include "vantrel/utility/zorvUtils.h"

bool zorvUtils::AddNewSteelGroupName() {
    return false;
}

bool zorvUtils::AlertAsk(const CString& /*text*/) {
    return false;
}

bool zorvUtils::AlertAskStop(const CString& /*text*/) {
    return false;
}

bool zorvUtils::GetAutoCADVersion(CString& /*version*/) {
    return false;
}

bool zorvUtils::GetAxisId(AcDbObjectId& /*id*/) {
    return false;
}

bool zorvUtils::GetColumnLowerCenter(AcGePoint3d& /*point*/) {
    return false;
}

bool zorvUtils::GetComputerNameW(CString& /*name*/) {
    return false;
}

bool zorvUtils::GetCurrentGroupName(CString& /*name*/) {
    return false;
}

bool zorvUtils::GetOnScreenPoints(AcGePoint3dArray& /*points*/) {
    return false;
}

bool zorvUtils::GetSteelDynamicValues() {
    return false;
}

bool zorvUtils::GetViewNormal(AcGeVector3d& /*normal*/) {
    return false;
}

bool zorvUtils::GetViewNormal(AcGeVector3d& /*normal*/, AcGePoint3d& /*target*/) {
    return false;
}

bool zorvUtils::RestorePreviousUCS() {
    return false;
}

bool zorvUtils::RestoreUCSAndReturn_FALSE() {
    return false;
}

bool zorvUtils::Analyse() {
    return true;
}

bool zorvUtils::GetAutoClashDetection() {
    return true;
}

bool zorvUtils::GetAutocadNameFromRegistry(CString& /*name*/) {
    return true;
}

bool zorvUtils::GetComponentByCrossing(AcDbObjectIdArray& /*ids*/) {
    return true;
}

bool zorvUtils::GetIncludeMemberVisibilty() {
    return true;
}

bool zorvUtils::GetSteelGroupNames(CStringArray& /*names*/) {
    return true;
}

bool zorvUtils::RestoreUCSAndReturn_TRUE() {
    return true;
}

bool zorvUtils::SaveCurrentUCS() {
    return true;
}

bool zorvUtils::SetUcs(const AcGePoint3d& /*origin*/, const AcGeVector3d& /*xAxis*/, const AcGeVector3d& /*yAxis*/) {
    return true;
}

bool zorvUtils::SetUCSToWCS() {
    return true;
}

bool zorvUtils::ShowHideLoadRegions(bool /*show*/) {
    return true;
}

bool zorvUtils::StartDRVInTheForeground() {
    return true;
}

void zorvUtils::AddLayout(const CString& /*name*/) {}

void zorvUtils::AlertError(const CString& /*text*/) {}

void zorvUtils::AlertExeclamation(const CString& /*text*/) {}

void zorvUtils::AlertInfo(const CString& /*text*/) {}

void zorvUtils::AlertStop(const CString& /*text*/) {}

void zorvUtils::AlertWarn(const CString& /*text*/) {}

void zorvUtils::DeleteLayout(const CString& /*name*/) {}

void zorvUtils::GetFrameOSnap() {}

void zorvUtils::GetGlassWindow() {}

void zorvUtils::GetOpenings() {}

void zorvUtils::removeHoles() {}

void zorvUtils::SetAutocadNewTitle(const CString& /*title*/) {}

void zorvUtils::ShowBubbleMessage(const CString& /*title*/, const CString& /*text*/) {}

void zorvUtils::TransformToLocation(AcGePoint3d& /*point*/) {}

void zorvUtils::PrintPoint(const AcGePoint3d& point) {
    CString text;
    text.Format(L"\n%.2f-%.2f-%.2f", point.x, point.y, point.z);
}

int zorvUtils::GetNumberOfNodes() {
    return 0;
}

Adesk::Int64 zorvUtils::GetViewportNumbers() {
    return 5100;
}

void zorvUtils::GetGeneralSettingFloorSection(double& first, double& second, double& third) {
    first = 10.0;
    second = 50.0;
    third = 30.0;
}

void zorvUtils::GetGeneralSettings(Adesk::Int64& first) {
    first = 0;
}

CString zorvUtils::GetLayoutName() {
    return L"oMBRi Layouts";
}

CString zorvUtils::GetDimStyleNameFromId(const AcDbObjectId& /*id*/) {
    return L"ombri";
}

CString zorvUtils::GetTextStyleNameFromId(const AcDbObjectId& /*id*/) {
    return L"Ombri";
}

CString zorvUtils::GetNextElementName() {
    return {};
}

CString zorvUtils::TrimExtraZeroes(const CString& text) {
    return text;
}

CString zorvUtils::GetDRAVTEKFileName() {
    return {};
}

AcGeVector3d zorvUtils::GetNormal() {
    return AcGeVector3d::kIdentity;
}

bool zorvUtils::GetUcs(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) {
    origin = AcGePoint3d::kOrigin;
    xAxis = AcGeVector3d::kXAxis;
    yAxis = AcGeVector3d::kYAxis;
    zAxis = AcGeVector3d::kZAxis;
    return true;
}
