#pragma once

#include "host/system/CString.h"

// The keys of the grid system's store, as stored drawings spell them.
namespace vantrel::grid::key {

inline const CString kName = L"NAME";
inline const CString kUid = L"UID";
inline const CString kLabelColumns = L"LB_COL_TYPE";
inline const CString kLabelRows = L"LB_RO_TYPE";
inline const CString kBubbleSize = L"BUB_SIZ";
inline const CString kExtension = L"LEN_EXT";
inline const CString kRotation = L"GR_ROZ";
inline const CString kGroundLevel = L"GR_LEVEL";
inline const CString kBubbleShape = L"BUBBLE_SHAPE";
inline const CString kBubbleVisible = L"BUBBLE_VIS";
inline const CString kBubbleGroup = L"BUBBLE_GROUP";
inline const CString kBubbleLayer = L"BUBBLE_LAYER";
inline const CString kLineGroup = L"LINE_GROUP";
inline const CString kColumns = L"AXIS_COLS";
inline const CString kFloorIds = L"FLOOR_IDS";
inline const CString kFloorNames = L"FLOOR_NAME";
inline const CString kFloorElevations = L"FLOOR_ELV";
inline const CString kHorizontalNames = L"HOR_NAME";
inline const CString kHorizontalSpacings = L"HOR_SPACE";
inline const CString kVerticalNames = L"VER_NAME";
inline const CString kVerticalSpacings = L"VER_SPACE";
inline const CString kWidth = L"WIDTH";
inline const CString kShowOutline = L"IS_SHOW";
inline const CString kHideAxes = L"HIDE_AXIS";
inline const CString kElevation = L"ELEV";
inline const CString kHeight = L"HEIGHT";
inline const CString kSlab = L"SLAB";

}  // namespace vantrel::grid::key
