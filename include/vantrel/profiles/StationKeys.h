/*
 * Supplies the key texts under which the tapered and haunched section classes read and write their
 * dimensions, so a getter and its setter share one constant and cannot drift apart in spelling.
 */
#pragma once

#include "host/system/CString.h"

/// Keys of the tapered and haunched profiles. Stored drawings rely on each text as it stands, misspellings too.
namespace profilekey {

inline const CString kStartDepth(L"DEPTHST");
inline const CString kEndDepth(L"DEPTHEND");
inline const CString kTopFlangeWidth(L"BF_TOP");
inline const CString kTopFlangeThickness(L"TF_TOP");
inline const CString kTaperBottomFlangeWidth(L"BF_BOTTOM");
// The single T is part of the stored key; correcting it would stop getBottomFlgThick from finding
// the value in existing drawings.
inline const CString kTaperBottomFlangeThickness(L"TF_BOTOM");
inline const CString kStartDiameter(L"DIAS");
inline const CString kEndDiameter(L"DIAE");
inline const CString kConeThickness(L"THK_CONE");

inline const CString kHaunchStartDepth(L"DS");
inline const CString kHaunchEndDepth(L"DE");
inline const CString kHaunchDepth(L"DH");
inline const CString kHaunchStartLength(L"LS");
inline const CString kHaunchEndLength(L"LE");
inline const CString kHaunchStartTransition(L"GRADST");
inline const CString kHaunchEndTransition(L"GRADED");
// Distinct from the tapered I's "BF_BOTTOM" and "TF_BOTOM"; the two pairs are not interchangeable.
inline const CString kBottomFlangeWidth(L"BF_BOT");
inline const CString kBottomFlangeThickness(L"TF_BOT");

// These texts differ from the cone's "DIAS" and "DIAE", so neither pair can stand in for the
// other.
inline const CString kHaunchStartDiameter(L"DIA_START");
inline const CString kHaunchMiddleDiameter(L"DIA_MIDDLE");
inline const CString kHaunchEndDiameter(L"DIA_END");
inline const CString kConeStartLength(L"CONE_LENGTH_START");
inline const CString kConeEndLength(L"CONE_LENGTH_END");
inline const CString kHaunchThickness(L"THK");

}  // namespace profilekey
