#pragma once

#include "host/system/CString.h"

/// Keys of the fields that the section data base class reads and writes. Each text is written once.
namespace sectionkey {

inline const CString kGuid(L"MEMGUId");
inline const CString kDataVersion(L"VER_STEEL_COMP");
inline const CString kCustomData(L"CustomData");
// Stored drawings spell this key with a blank.
inline const CString kSteelGroup(L"Steel Group");
inline const CString kUserGroup(L"USER_GROUP");
inline const CString kMaterial(L"SpecMaterial");
inline const CString kModified(L"MODIFIED");
inline const CString kFireProtection(L"PROTECTION");
inline const CString kProtectionThickness(L"PROTECT_THK");
inline const CString kSymbolModel(L"2DMODEL");
inline const CString kDensity(L"DENSITY_MATERIAL");
inline const CString kMemberType(L"STYPE");
inline const CString kBracingType(L"BRTYPE");
inline const CString kBracingTypeByPlane(L"BR_TYPE_BY_PLANE");
inline const CString kWorkPointStart(L"WP_START");
inline const CString kWorkPointEnd(L"WP_END");
inline const CString kBracingAttachStart(L"BR_ATTACH_ID_S");
inline const CString kBracingAttachEnd(L"BR_ATTACH_ID_E");
inline const CString kBracingStartIds(L"S_IDS");
inline const CString kBracingEndIds(L"E_IDS");
inline const CString kBracingConstraints(L"BR_IDS");
inline const CString kGussets(L"ATTACH_GUSSET_OBJECT");
inline const CString kEndPlates(L"ENDPLATEID");
inline const CString kTrimStart(L"TRIM_S");
inline const CString kTrimEnd(L"TRIM_E");
inline const CString kTrimMiddle(L"TRIM_M");
inline const CString kTrimMiddlePoint(L"TRIM_M_PT");
inline const CString kWebThickness(L"TW");
inline const CString kThickness(L"TDES");
inline const CString kDepth(L"DEPTH");

}  // namespace sectionkey

/// The steel member type whose body is built in world coordinates.
inline constexpr int kWorldMemberType = 3;

#include <memory>

#include "host/curves/AcDbCurve.h"

namespace section {

/// A copy of the curve, owned by the caller; null for null or when the host cannot copy it.
inline std::unique_ptr<AcDbCurve> copyOf(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    AcRxObject* copy = curve->clone();
    AcDbCurve* asCurve = AcDbCurve::cast(copy);
    if (asCurve == nullptr) delete copy;
    return std::unique_ptr<AcDbCurve>(asCurve);
}

}  // namespace section
