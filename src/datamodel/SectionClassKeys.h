#pragma once

#include "host/system/CString.h"

/// Keys of the section classes' own fields that the base class reads from the store whatever the object's class:
/// the plates' grips and centre lines, the walls' stretch, the shapes' jig previews and the hollow haunch's loft.
namespace sectionkey {

inline const CString kWidth(L"WIDTH");
inline const CString kBasePlateOffsetX(L"BASEPLATE_X_OFFSET");
inline const CString kBasePlateOffsetY(L"BASEPLATE_Y_OFFSET");
inline const CString kGussetLength(L"Gusset_Plate_l1");
inline const CString kGussetWidth(L"Gusset_Plate_w1");
inline const CString kGussetChamfer1(L"Gusset_Plate_Distance_Chamfer1");
inline const CString kGussetChamfer2(L"Gusset_Plate_Distance_Chamfer2");
inline const CString kGussetChamferType(L"GUSSET_CHAMFER_TYPE");
inline const CString kGussetOrigin(L"GUSSET_PLATE_ORIGIN_PT");
inline const CString kWallTopMode(L"W_TOP");
inline const CString kWallTopElevation(L"W_TOP_ELV");
inline const CString kUserShapeRegion(L"USER_SHAPE_REG");
inline const CString kCustomSectionRegion(L"CUSTOM_CONCRETE_REG");
inline const CString kConePlateThickness(L"THK");

}  // namespace sectionkey
