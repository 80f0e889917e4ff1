#pragma once

#include "host/system/CString.h"

/// Keys of the profile dimensions in the keyed store. Stored drawings rely on each text as it stands.
namespace profilekey {

inline const CString kDepth(L"DEPTH");
inline const CString kWidth(L"WIDTH");
inline const CString kFlangeWidth(L"BF");
inline const CString kFlangeThickness(L"TF");
inline const CString kWebThickness(L"TW");
inline const CString kThickness(L"TDES");
inline const CString kUnitWeight(L"UNITWEIGHT");
inline const CString kXbar(L"XBAR");
// Stored drawings spell this key with a trailing blank.
inline const CString kYbar(L"YBAR ");
inline const CString kLip1(L"LIP1");
inline const CString kLip2(L"LIP2");
inline const CString kLeg1(L"LEG1");
inline const CString kLeg2(L"LEG2");
inline const CString kLegThickness1(L"THKLEG1");
inline const CString kLegThickness2(L"THKLEG2");
inline const CString kLipThickness1(L"THKLIP1");
inline const CString kLipThickness2(L"THKLIP2");
inline const CString kDataVersion(L"VER_STEEL_COMP");

}  // namespace profilekey
