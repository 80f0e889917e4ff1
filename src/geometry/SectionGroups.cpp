/*
 * Sorts section type codes into families by comparing them with SectionType enumerators. Several
 * families are ranges, so they depend on the order of the enumeration.
 */
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Both ends are included. An enumerator inserted between first and last joins the family unasked,
// and moving one across an end changes its membership.
bool within(Adesk::Int32 code, SectionType first, SectionType last) {
    return code >= first && code <= last;
}

}  // namespace

bool DbxUtils::IsGroupSteelMemberStandard(const int& sectionType) {
    return within(sectionType, kWideFlange, kAngleLip) || sectionType == kTaperedWideFlange ||
           sectionType == kHaunchWideFlange;
}

bool DbxUtils::IsCircleShapeMember(const Adesk::Int32& sectionType) {
    return sectionType == kRoundBar || sectionType == kStructuralPipe;
}

bool DbxUtils::IsGrouTapeHaunch(const Adesk::Int32& sectionType) {
    return within(sectionType, kTaperedWideFlange, kHaunchCircular);
}

bool DbxUtils::IsGroupPlate(const Adesk::Int32& sectionType) {
    return sectionType == kPlate || within(sectionType, kBasePlate, kEndPlate);
}

bool DbxUtils::IsGroupWall(const Adesk::Int32& sectionType) {
    return within(sectionType, kWallRectangle, kWallTaperedTee);
}

bool DbxUtils::IsGroupFotting(const Adesk::Int32& sectionType) {
    return within(sectionType, kGrout, kFootingSlab);
}
