#pragma once

#include "host/system/CString.h"

/// Keys of the plate sizes, hole patterns and weights in the keyed store. Stored drawings rely on each text as it
/// stands, capitals and mixed case alike.
namespace platekey {

inline const CString kDepth(L"DEPTH");
inline const CString kWidth(L"WIDTH");
inline const CString kThickness(L"TDES");
inline const CString kUnitWeight(L"UNITWEIGHT");
inline const CString kDensity(L"DENSITY_MATERIAL");
inline const CString kDataVersion(L"VER_STEEL_COMP");

inline const CString kGussetLength(L"Gusset_Plate_l1");
inline const CString kGussetWidth(L"Gusset_Plate_w1");
inline const CString kGussetLength2(L"Gusset_Plate_l2");
inline const CString kGussetWidth2(L"Gusset_Plate_w2");
inline const CString kGussetChamfer1(L"Gusset_Plate_Distance_Chamfer1");
inline const CString kGussetChamfer2(L"Gusset_Plate_Distance_Chamfer2");
inline const CString kGussetChamferType(L"GUSSET_CHAMFER_TYPE");
inline const CString kGussetOrigin(L"GUSSET_PLATE_ORIGIN_PT");
inline const CString kGussetMode(L"Gusset_Plate_mode");
inline const CString kGussetInsertionPositions(L"GUSSET_INSERTION_POSITIONS");
inline const CString kGussetBracing(L"ATTACH_BRACING_OBJECT");
inline const CString kGussetWeight(L"GUSSET_PLATE_WEIGHT");

inline const CString kOffsetX(L"BASEPLATE_X_OFFSET");
inline const CString kOffsetY(L"BASEPLATE_Y_OFFSET");
inline const CString kRotation(L"BASEPLATE_ROTATION");
inline const CString kHasHole(L"BASEPLATE_HAS_HOLE");
inline const CString kHasAnchorBolt(L"BASEPLATE_HAS_ANCHOR_BOLT");
inline const CString kRows(L"NUMBER_ROW_BASE_PLATE");
inline const CString kColumns(L"NUMBER_COLUMN_BASE_PLATE");
inline const CString kRowSpacing(L"BASEPLATE_ROW_SPACING");
inline const CString kColumnSpacing(L"BASEPLATE_COL_SPACING");
inline const CString kHoleDiameter(L"DIAMETER_HOLE_BASEPLATE");
inline const CString kSlotLength(L"BASE_SLOTTED_LENGTH");
inline const CString kHoleOffsetX(L"BASEPLATE_HOLE_X_OFFSET");
inline const CString kHoleOffsetY(L"BASEPLATE_HOLE_Y_OFFSET");
inline const CString kHoleRotation(L"BASEPLATE_HOLE_ROTATION");
inline const CString kHoleCentre(L"BASEPLATE_HOLE_CENTER");
inline const CString kHoleCentres(L"BASEPLATE_HOLES_LOCATE");
inline const CString kBasePlateWeight(L"BASE_PLATE_WEIGHT");

}  // namespace platekey
