#pragma once

#include "host/system/CString.h"

/// Keys of the custom, user-shape, foundation, floor, pan-tread and sphere sections in the keyed store. Stored
/// drawings rely on each text as it stands.
namespace shapekey {

inline const CString kDataVersion(L"VER_STEEL_COMP");
inline const CString kDepth(L"DEPTH");
inline const CString kWidth(L"WIDTH");
inline const CString kThickness(L"TDES");

// Custom and user shapes.
inline const CString kCustomRegion(L"CUSTOM_CONCRETE_REG");
inline const CString kUserShapeRegion(L"USER_SHAPE_REG");

// Foundations. The shape type and the use-column flag share their keys between the classes.
inline const CString kShapeType(L"TYPE");
inline const CString kUseColumn(L"S_COL");
inline const CString kPierWidth(L"P_WID");
inline const CString kPierLength(L"P_LEN");
inline const CString kPierRadius(L"P_RAD");
inline const CString kPierEdges(L"P_EDG");
inline const CString kPierInscribed(L"P_INS");
inline const CString kPierHeight(L"P_HEI");
inline const CString kPierClearance(L"P_CLE");
inline const CString kPileCapShapeType(L"P_C_TYPE_SHAPE");
inline const CString kPileCapWidth(L"P_C_WID");
inline const CString kPileCapLength(L"P_C_LEN");
inline const CString kPileCapRadius(L"P_C_RAD");
inline const CString kPileCapInscribed(L"P_C_INS");
inline const CString kPileCapThickness(L"P_C_THK");
inline const CString kSlabWidth(L"S_WID");
inline const CString kSlabLength(L"S_LEN");
inline const CString kSlabRadius(L"S_RAD");
inline const CString kSlabEdges(L"S_EDG");
inline const CString kSlabInscribed(L"S_INS");
inline const CString kSlabOffsetX(L"S_OF_X");
inline const CString kSlabOffsetY(L"S_OF_Y");
inline const CString kSlabRoute(L"S_ROUTE");
inline const CString kSlabCombined(L"S_COMBINED");
inline const CString kSlabInputPoints(L"S_PTS");
inline const CString kSlabBoundaryPoints(L"S_PTS_BD");
inline const CString kSlabHeight(L"S_HEI");
inline const CString kSlabClearance(L"S_CLE");
inline const CString kGroutBottomWidth(L"G_WID_B");
inline const CString kGroutBottomLength(L"G_LEN_B");
inline const CString kGroutBottomRadius(L"G_RAD_B");
inline const CString kGroutWidth(L"G_WID");
inline const CString kGroutLength(L"G_LEN");
inline const CString kGroutRadius(L"G_RAD");
inline const CString kGroutHeight(L"G_HEI");
inline const CString kGroutEdges(L"G_EDG");
inline const CString kGroutInscribed(L"G_INS");
inline const CString kGroutClearance(L"G_CLE");
inline const CString kGroutDensity(L"G_DENSITY");
inline const CString kGroutMaterial(L"G_MATERIAL");

// Deck.
inline const CString kDeckTotalWidth(L"DECK_TOTAL_WIDTH");
inline const CString kDeckStep(L"DECK_STEP_WIDTH");
inline const CString kDeckBelowWidth(L"DECK_BELOW_WIDTH");
inline const CString kDeckAboveWidth(L"DECK_ABOVE_WIDTH");
inline const CString kDeckHeight(L"DECK_HEIGHT");
// Stored drawings spell this key with a trailing blank.
inline const CString kDeckDensity(L"DECK_DENSITY ");
inline const CString kDeckUnitWeight(L"DECK_UNIT_WEIGHT");

// Pan tread.
inline const CString kPanThickness(L"TW");
inline const CString kPanAngle(L"PAN_TREAD_ANGLE");
inline const CString kPanNosing(L"NOSING");

// Concrete slab.
inline const CString kSlabTotalWidth(L"SLAB_TOTAL_WIDTH");
inline const CString kSlabIsTurndown(L"SLAB_IS_TURNDOWN");
inline const CString kSlabTurndownHeight(L"SLAB_TURNDOWN_HEIGHT");
inline const CString kSlabTurndownWidth(L"SLAB_TURNDOWN_WIDTH");
inline const CString kSlabTurndownAngle(L"SLAB_TURNDOWN_SLOPPED_ANGLE");
inline const CString kSlabIsMetalDeck(L"SLAB_IS_META_DECKING");
inline const CString kSlabDetailedDeck(L"SLAB_DETAILED_META_DECK");
inline const CString kSlabDeckParameters(L"SLAB_PARAM_DECKING");
inline const CString kSlabRegionBounds(L"SUB_DIS_REG_MAX_BOUNDS");
inline const CString kSlabDensity(L"SLAB_DENSITY");
inline const CString kSlabUnitWeight(L"SLAB_UNIT_WEIGHT");

}  // namespace shapekey
