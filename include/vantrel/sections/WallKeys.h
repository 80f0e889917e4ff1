#pragma once

#include "host/system/CString.h"

/// Keys of the wall dimensions in the keyed store. Stored drawings rely on each text as it stands.
namespace wallkey {

inline const CString kDepth(L"DEPTH");
inline const CString kWidth(L"WIDTH");
inline const CString kFlangeThickness(L"TF");
inline const CString kFlangeLeftWidth(L"FLANGELEFTWIDTH");
inline const CString kFlangeRightWidth(L"FLANGERIGHTWIDTH");
inline const CString kLeftAngle(L"LEFTANGLE");
inline const CString kRightAngle(L"RIGHTANGLE");
inline const CString kTopMode(L"W_TOP");
inline const CString kTopElevation(L"W_TOP_ELV");
inline const CString kPosition(L"W_POS");
inline const CString kHorizontalOffset(L"W_HOR_OFF");
inline const CString kNeighbours(L"W_ID_NEIGH_BOR");
inline const CString kShapeType(L"TYPE");
inline const CString kCuttingType(L"W_TYPE_CUT");
inline const CString kInsertionType(L"W_INSERTION_TYPE");
inline const CString kComposition(L"W_COMPOSITION");
inline const CString kCustomWeight(L"W_CUSTOM_WEIGHT");
inline const CString kDataVersion(L"VER_STEEL_COMP");

}  // namespace wallkey
