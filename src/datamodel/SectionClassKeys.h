#pragma once

#include "host/system/CString.h"
#include "vantrel/sections/PlateKeys.h"
#include "vantrel/sections/ShapeKeys.h"

/// Keys of the section classes' own fields that the base class reads from the store whatever the object's class:
/// the plates' grips and centre lines, the walls' stretch, the shapes' jig previews and the hollow haunch's loft.
namespace sectionkey {

inline const CString kWidth(L"WIDTH");
inline const CString& kBasePlateOffsetX = platekey::kOffsetX;
inline const CString& kBasePlateOffsetY = platekey::kOffsetY;
inline const CString& kGussetLength = platekey::kGussetLength;
inline const CString& kGussetWidth = platekey::kGussetWidth;
inline const CString& kGussetChamfer1 = platekey::kGussetChamfer1;
inline const CString& kGussetChamfer2 = platekey::kGussetChamfer2;
inline const CString& kGussetChamferType = platekey::kGussetChamferType;
inline const CString& kGussetOrigin = platekey::kGussetOrigin;
inline const CString kWallTopMode(L"W_TOP");
inline const CString kWallTopElevation(L"W_TOP_ELV");
inline const CString& kUserShapeRegion = shapekey::kUserShapeRegion;
inline const CString& kCustomSectionRegion = shapekey::kCustomRegion;
inline const CString kConePlateThickness(L"THK");

}  // namespace sectionkey
