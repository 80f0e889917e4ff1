#pragma once

#include "host/system/CString.h"

/// Keys of the bolt dimensions in the keyed store. Stored drawings rely on each text as it stands.
namespace boltkey {

inline const CString kDiameter(L"BOLTDIA");
inline const CString kLength(L"BOLTLEN");
inline const CString kExtension(L"BOLTEXT");
inline const CString kNutCount(L"NUTCOUNT");
inline const CString kNutDiameter(L"NUTDIA");
inline const CString kNutThickness(L"NUTHT");
inline const CString kNutType(L"NUTTYPE");
inline const CString kWasherCount(L"WASHERCOUNT");
inline const CString kWasherDiameter(L"WASHERDIA");
inline const CString kWasherThickness(L"WASHERTHK");
inline const CString kDirection(L"BOLT_DIRECT");
inline const CString kGroupCentre(L"BOLT_CENTER_HOLES");
inline const CString kGroupRotation(L"BOLT_ANGLE_ROT_HOLE");
inline const CString kThreadLength(L"THREADLEN");
inline const CString kTolerance(L"BOLTTOL");
inline const CString kWeight(L"WEIGHT");
inline const CString kStraightLength(L"LENGTH_STRAIGHT_BOLT");
inline const CString kUnitWeight(L"UNITWEIGHT");
inline const CString kHeadDiameter(L"HEADDIA");
inline const CString kHeadThickness(L"HEADHT");
inline const CString kHeadType(L"HEADTYPE");
inline const CString kBendRadius(L"BOLTBEND");
inline const CString kLegLength(L"BOLTBENLEN");
inline const CString kUpturnLength(L"BOLTUPTURNLEN");
inline const CString kDataVersion(L"VER_STEEL_COMP");

}  // namespace boltkey
