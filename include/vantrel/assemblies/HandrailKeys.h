#pragma once

#include "host/system/CString.h"

/// Keys of the handrail's store. Stored drawings rely on each text as it stands, misspellings included.
namespace handrailkey {

inline const CString kHeight(L"HANDRAIL_HEIGHT");
inline const CString kHorizontalOffset(L"HORIZONTAL_PATH_OFFSET");
inline const CString kOffsetStart(L"OFFSET_HANDRAIL_START");
inline const CString kOffsetEnd(L"OFFSET_HANDRAIAL_END");
inline const CString kStartEndOffset(L"START_END_OFFSET");
inline const CString kCornerParameter(L"CORNER_PARAM");
inline const CString kTransitionRadius(L"TRANSITION_RADIUS_FILLET");
inline const CString kTopToMidRail(L"IDS_HANDRAIL_TOP_MID_RAIL");
inline const CString kRailSpacings(L"SPACING_DIS");
inline const CString kMaxPostSpaces(L"MAX_POST_SPACE");
/// A double that only the comparison reads; it is not the list "MAX_POST_SPACE".
inline const CString kMaxPostSpacing(L"MAX_POST_SPACING");
inline const CString kFillerRodSpacing(L"FILER_ROD_SPACING");
inline const CString kKickPlateHeight(L"HEIGHT_KICK_PLATE");
inline const CString kKickPlateToTop(L"HANDRAIL_TOP_KICK_PLATE");
inline const CString kGrabBarHeight(L"DIS_GRAB_BOTTOM");
inline const CString kGrabBarFromLeft(L"DIS_GRAB_FROM_LEFT");
inline const CString kEndFormHeight(L"END_FORM_HEIGHT");
inline const CString kEndFormType4Height(L"END_FORM_TYPE4_HEIGHT");
inline const CString kEndFormLength(L"END_FORM_LENGTH");
inline const CString kEndFormRadius(L"END_FORM_RADIUS");
inline const CString kBasePlateLength(L"LENGTH_BASE_PLATE_CONNECTION");
inline const CString kBasePlateWidth(L"WIDTH_BASE_PLATE_CONNECTION");
inline const CString kPostConnectionOffset(L"DIS_OFFSET_POST_CONNECTION");
inline const CString kPlateConnectionOffset(L"CONNECTION_HANDRAIL_PLATE_OFFSET");
inline const CString kAngleBracket(L"CONNECTION_ANGLE_BRACKET");
inline const CString kAngleTop(L"CONNECTION_ANGLE_TOP");
inline const CString kSupportExtension(L"LENGTH_EXTEND_POST_CONNENTION");
inline const CString kSupportRadius(L"RADIUS_POST_CONNENTION");
inline const CString kBelowPlatform(L"POST_BELOW_PLATFORM");
inline const CString kTransition(L"HANDRAIL_TYPE_TRANSITION");
inline const CString kPostConnection(L"POST_CONNECTION");
inline const CString kPostSpacingType(L"SPACE_TYPE");
inline const CString kPostTrim(L"CONNECTION_POST_TRIM");
inline const CString kEndFormType(L"END_FORM_TYPE");
inline const CString kEndFormState(L"ENDFORM_STATE");
inline const CString kConditionTop(L"CONDITION_TOP");
inline const CString kConditionRail(L"CONDITION_RAIL");
inline const CString kHasGrabBar(L"HAS_GRAB_BAR");
inline const CString kHasFillerRod(L"HAS_FILER_ROD");
inline const CString kHasKickPlate(L"HAS_KICK_PLATE");
inline const CString kSideAngle(L"SIDE_ANGLE");
inline const CString kContinuousExtension(L"CONTINUOUS_EXTENSION");
inline const CString kContinuousType5(L"EX_CONTINUOUSTYPE5");
inline const CString kEndFormToInner(L"END_FORM_TO_INNER");
inline const CString kOnStair(L"IDS_IS_HANDRAIL_ON_STAIR");

}  // namespace handrailkey
