#pragma once

#include "host/Adesk.h"

/// The element type of a member of a handrail assembly. Stored drawings keep these numbers; there are no 109 and
/// 114.
enum HandrailElementType : Adesk::Int32 {
    kHandrailTopRail = 101,
    kHandrailRail = 102,
    kHandrailPost = 103,
    kHandrailGrabBar = 104,
    kHandrailEndFormLeft = 105,
    kHandrailEndFormRight = 106,
    kHandrailFillerRod = 107,
    kHandrailToePlate = 108,
    kHandrailPostBasePlate = 110,
    kHandrailSphereTop = 111,
    kHandrailSphereMid = 112,
    kHandrailGrabSupport = 113,
    kHandrailSideMount = 115,
    kHandrailAngleConnection = 116,
    kHandrailPieceConnector = 117,
};

/// How a handrail turns at its corners ("HANDRAIL_TYPE_TRANSITION"); `SteelHandRailComponent::get_type_transition`
/// answers kTransitionNone for a stored -1 and an absent key.
enum HandrailTransition : int {
    kTransitionNone = 400,
    kTransitionMitred = 401,
    kTransitionBent = 402,
};
