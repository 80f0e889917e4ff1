#pragma once

#include "host/system/CString.h"

/// Keys of the connection kinds' stores. Stored drawings rely on each text as it stands. One key may hold a
/// different value type in different classes ("B_COL_COUNT" is an integer in a clip-angle connection and a double in
/// a shear connection); a drawing keeps each class's type.
namespace connkey {

// Bolt pattern and clip angle of the clip-angle and shear connections.
inline const CString kBoltColour(L"B_COLOR");
inline const CString kBoltColumnCount(L"B_COL_COUNT");
inline const CString kBoltColumnSpacing(L"B_COL_SPACE");
inline const CString kBoltRowCount(L"B_ROW_COUNT");
inline const CString kBoltRowSpacing(L"B_ROW_SPACE");
inline const CString kBoltXOffset(L"B_X_OFF");
inline const CString kBoltYOffset(L"B_Y_OFF");
inline const CString kClipAngleLength(L"CLIP_LENGTH");
inline const CString kClipAngleWeldAt(L"CLIP_ANGLE_WELD_AT");
inline const CString kDistanceFromCentre(L"ECC");
inline const CString kCopeGap(L"COPE_GAP");
inline const CString kLongLegSide(L"LONG_SIDE");
inline const CString kConnectionPlace(L"CONNECT_PLACE");
inline const CString kShearGap(L"S");
inline const CString kPlateHeight(L"PLATE_HEI");
inline const CString kPlateLength(L"PLATE_LEN");

// Flange splice plates.
inline const CString kFlangeColumnCount(L"F_COL_COUNT");
inline const CString kFlangeColumnSpacing(L"F_COL_SPACE");
inline const CString kFlangeRowCount(L"F_ROW_COUNT");
inline const CString kFlangeRowSpacing(L"F_ROW_SPACE");
inline const CString kFlangeBoltXOffset(L"F_X_OFF");
inline const CString kFlangeBoltYOffset(L"F_Y_OFF");
inline const CString kFlangePlateLength(L"F_PLATE_LEN");
inline const CString kFlangePlateWidth(L"F_PLATE_WID");
inline const CString kFlangePlateXOffset(L"F_PLATE_X_OFF");
inline const CString kFlangePlateYOffset(L"F_PLATE_Y_OFF");

// Web splice plates.
inline const CString kWebColumnCount(L"WEB_COL_COUNT");
inline const CString kWebColumnSpacing(L"WEB_COL_SPACE");
inline const CString kWebRowCount(L"WEB_ROW_COUNT");
inline const CString kWebRowSpacing(L"WEB_ROW_SPACE");
inline const CString kWebBoltXOffset(L"WEB_XOFFSET");
inline const CString kWebBoltYOffset(L"WEB_YOFFSET");
inline const CString kWebPlateLength(L"WEB_PLATE_LEN");
inline const CString kWebPlateWidth(L"WEB_PLATE_WID");
inline const CString kWebPlateXOffset(L"WEB_PLATE_X_OFF");
inline const CString kWebPlateYOffset(L"WEB_PLATE_Y_OFF");

// Bolt pattern through a plate, of the anchor-bolt and straight-bolt connections.
inline const CString kPlateColumnCount(L"BPL_CONT_NUM_COL");
inline const CString kPlateRowCount(L"BPL_CONT_NUM_ROW");
inline const CString kPlateColumnSpacing(L"BPL_CONT_COL_SPACE");
inline const CString kPlateRowSpacing(L"BPL_CONT_ROW_SPACE");
inline const CString kPlateHoleDiameter(L"BPL_CONT_DIA_HOLE");
inline const CString kPlateHoleRotation(L"BPL_CONT_HOLE_ROT");
inline const CString kPlateHoleXOffset(L"BPL_CONT_HOLE_X_OFF");
inline const CString kPlateHoleYOffset(L"BPL_CONT_HOLE_Y_OFF");
inline const CString kPlateRotation(L"BPL_CONT_ROT");
inline const CString kPlateSlottedLength(L"BPL_CONT_SLOTTED_LEN");
inline const CString kBoltDirection(L"BPL_CONT_DIRECT_BOLT");
inline const CString kBoltAngle(L"BPL_CONT_BOLT_ANGLE");
inline const CString kBasePlateWeight(L"BASE_PLATE_WEIGHT");

}  // namespace connkey
