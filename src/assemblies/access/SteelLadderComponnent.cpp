/*
 * Works out a ladder's lengths, its direction vectors and the way each member's section is turned,
 * mirrored and picked. Setting the end point refreshes the stored length, and setting the rotate
 * angle rebuilds the vectors from the current end points, so the points have to be in place before
 * the angle. The getters for bar, hoop, cage and rung fetch the member's data and adjust its own
 * settings by section type; without data they answer false or zero. Values that concern the part
 * above the platform pass through the platform flag first.
 */
#include "vantrel/assemblies/SteelLadderComponnent.h"

#include "assemblies/AssemblyKeys.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

/// Channels, angles, Z shapes, double angles and the lipped shapes: mirroring one of them changes it.
bool isAsymmetric(int type) {
    switch (type) {
        case kChannel:
        case kAngle:
        case kZShape:
        case kDoubleAngle:
        case kChannelLip:
        case kAngleLip: return true;
        default: return false;
    }
}

double barBaseAngle(int type) {
    switch (type) {
        case kWideFlange:
        case kChannel:
        case kAngle:
        case kTee:
        case kFlatBar: return kHalfPi;
        case kZShape:
        case kDoubleAngle:
        case kChannelLip:
        case kAngleLip: return -kHalfPi;
        default: return 0.0;
    }
}

// Not interchangeable with the bar table: flat bars and double angles turn the opposite way here,
// tubing and pipe turn only here, and a plain angle does not turn.
double cageBaseAngle(int type) {
    switch (type) {
        case kWideFlange:
        case kChannel:
        case kTee:
        case kStructuralTubing:
        case kStructuralPipe:
        case kDoubleAngle: return kHalfPi;
        case kFlatBar: return -kHalfPi;
        default: return 0.0;
    }
}

/// Hoops and rungs turn only as tubes.
double tubeBaseAngle(int type) {
    return type == kStructuralTubing ? kHalfPi : 0.0;
}

// Adds the member's own angle, in radians, to the base angle of its section. A tee bar with an own
// angle of 0.1 gives about 1.6708; a member without data gives 0.0.
double turned(const SteelComponentData* data, double (*baseAngle)(int)) {
    return data == nullptr ? 0.0 : baseAngle(data->get_section_type()) + data->get_rotate_angle();
}

/// Swaps a and b in p; other values stay.
int swapped(int p, int a, int b) {
    if (p == a) return b;
    if (p == b) return a;
    return p;
}

}  // namespace

SteelLadderComponnent::SteelLadderComponnent() {
    assembly_type = kAssemblyLadder;
}

// The base call comes first because the length is measured to end_point. The length is taken from
// the start point and platform height as they are now, so both should be set earlier.
void SteelLadderComponnent::set_end_point(const AcGePoint3d& point) {
    SteelAssemblyComponentData::set_end_point(point);
    set_length(end_point.distanceTo(start_point) + getAboveFlatform());
}

// The direction is a perpendicular of the ladder's axis turned about that axis by the angle, and
// the side completes a right-handed set: an axis along Z and a direction along X give a side along
// Y.
void SteelLadderComponnent::set_rotate_angle(const double& angle) {
    SteelAssemblyComponentData::set_rotate_angle(angle);
    const AcGeVector3d normal = (end_point - start_point).normal();
    AcGeVector3d direction = normal.perpVector();
    direction.transformBy(AcGeMatrix3d::rotation(angle, normal));
    set_v_normal(normal);
    set_v_direct(direction);
    set_v_side(normal.crossProduct(direction));
}

// Has to read in the order in which dwgOut writes: the base data, then ladderPoint. A failed base
// read returns before the point is touched.
Acad::ErrorStatus SteelLadderComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    filer->readPoint3d(&ladderPoint);
    return filer->filerStatus();
}

Acad::ErrorStatus SteelLadderComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(ladderPoint);
    return filer->filerStatus();
}

int SteelLadderComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int SteelLadderComponnent::get_current_assembly_comp_version() const {
    return 1;
}

// Adds no grips but reports success.
Acad::ErrorStatus SteelLadderComponnent::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                       double /*viewUnitSize*/, int /*gripSize*/,
                                                       const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus SteelLadderComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    points.append(start_point);
    points.append(end_point);
    return Acad::eOk;
}

// Ignores which point was dragged and moves both ends together. The length and direction stay the
// same, so neither the stored length nor the vectors need refreshing.
Acad::ErrorStatus SteelLadderComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                             const AcGeVector3d& offset) {
    start_point += offset;
    end_point += offset;
    return Acad::eOk;
}

// The caller owns the copy.
SteelAssemblyComponentData* SteelLadderComponnent::duplicate() const {
    return new SteelLadderComponnent(*this);
}

// Adds the top floor elevation, which the length stored by set_end_point leaves out. Ends 120
// apart, 42 above the platform and an elevation of 6 give 168; without a platform the result is
// 126.
double SteelLadderComponnent::GetLadderLength() const {
    return end_point.distanceTo(start_point) + getAboveFlatform() +
           GetDoubleValueAtField(ladderkey::kTopFloorElevation);
}

// Measured along the ladder's axis, so on a leaning ladder the point is not straight above the
// start.
AcGePoint3d SteelLadderComponnent::GetPointsBottomFloorThickness() const {
    return start_point + (end_point - start_point).normal() * GetDoubleValueAtField(ladderkey::kBottomFloorThickness);
}

// The hoop's pick location decides how much of its depth is added. With a clearance of 84 and a
// depth of 4, pick 7 gives 88, pick 4 gives 86 and pick 1 gives 84.
double SteelLadderComponnent::getRealBottomHoopClearance() const {
    const double clearance = getBottomHoopClearance();
    SteelComponentData* hoop = getMemberDataAt(kHoopSlot);
    if (hoop == nullptr) return clearance;
    const double depth = hoop->getDepthSteel();
    const int pick = hoop->get_pick_location();
    if (pick >= 6 && pick <= 8) return clearance + depth;
    if (pick >= 3 && pick <= 5) return clearance + depth / 2.0;
    return clearance;
}

// Without a platform the top hoop takes the radius of the intermediate hoops.
double SteelLadderComponnent::getTopHoopRadius() const {
    return GetDoubleValueAtField(getHasAbovePlatform() ? ladderkey::kTopHoopRadius
                                                       : ladderkey::kIntermediateHoopRadius);
}

double SteelLadderComponnent::getRailTopWidth() const {
    // getOpenMode also answers 0 when there is no platform, so the platform has to be tested as
    // well.
    if (getHasAbovePlatform() && getOpenMode() == 0) return GetDoubleValueAtField(ladderkey::kRungTopWidth);
    return getRailWidth();
}

// The comparison flips the member's own mirror setting when `invert` is true. An unmirrored
// channel is mirrored on side 0 and left as it is on side 1.
bool SteelLadderComponnent::getMirrorForLadderBar(const int& side) const {
    SteelComponentData* bar = getBarMember();
    if (bar == nullptr) return false;
    const bool invert = isAsymmetric(bar->get_section_type()) && side == 0;
    return bar->get_is_mirror() != invert;
}

// Unlike a bar, an asymmetric hoop is flipped whatever its index; the index only chooses the data.
bool SteelLadderComponnent::getMirrorForLadderHoop(const int& hoop) const {
    SteelComponentData* data = hoopOfIndex(hoop);
    if (data == nullptr) return false;
    return data->get_is_mirror() != isAsymmetric(data->get_section_type());
}

bool SteelLadderComponnent::getMirrorForLadderCage() const {
    SteelComponentData* cage = getCageBarMember();
    return cage != nullptr && cage->get_is_mirror();
}

bool SteelLadderComponnent::getMirrorForLadderRung() const {
    SteelComponentData* rung = getRungMember();
    return rung != nullptr && rung->get_is_mirror();
}

double SteelLadderComponnent::getRotateAngleForLadderBar() const {
    return turned(getBarMember(), barBaseAngle);
}

double SteelLadderComponnent::getRotateAngleForLadderHoop(const int& hoop) const {
    return turned(hoopOfIndex(hoop), tubeBaseAngle);
}

double SteelLadderComponnent::getRotateAngleForLadderCage() const {
    return turned(getCageBarMember(), cageBaseAngle);
}

double SteelLadderComponnent::getRotateAngleForLadderRung() const {
    return turned(getRungMember(), tubeBaseAngle);
}

// Side 1 uses the pick location as stored; other sides use its mirror image for symmetric
// sections. A wide flange swaps 0 with 2, 3 with 5 and 6 with 8, so pick 3 becomes 5 and pick 4
// stays. Asymmetric sections keep their pick, since getMirrorForLadderBar flips them instead.
int SteelLadderComponnent::getPickLocationForLadderBar(const int& side) const {
    SteelComponentData* bar = getBarMember();
    if (bar == nullptr) return 0;
    const int pick = bar->get_pick_location();
    if (side == 1) return pick;
    switch (bar->get_section_type()) {
        case kWideFlange:
        // The pairs share no number, so a value moved by one swap is not moved again by the next.
        case kFlatBar: return swapped(swapped(swapped(pick, 0, 2), 3, 5), 6, 8);
        case kTee: return swapped(swapped(pick, 2, 3), 4, 6);
        case kStructuralTubing:
        case kRoundBar:
        case kStructuralPipe: return swapped(swapped(swapped(pick, 0, 6), 1, 7), 2, 8);
        default: return pick;
    }
}

// The answer -1 marks a section type that has no default here.
int SteelLadderComponnent::getDefaulInsertLocation(const int& sectionType) const {
    switch (sectionType) {
        case kWideFlange: return 6;
        case kChannel:
        case kStructuralTubing:
        case kFlatBar: return 4;
        case kAngle:
        case kRoundBar:
        case kZShape:
        case kDoubleAngle:
        case kChannelLip:
        case kAngleLip: return 0;
        case kTee: return 5;
        case kStructuralPipe: return 1;
        default: return -1;
    }
}

double SteelLadderComponnent::getAboveFlatform() const {
    return getHasAbovePlatform() ? GetDoubleValueAtField(ladderkey::kAbovePlatform) : 0.0;
}

int SteelLadderComponnent::getOpenMode() const {
    return getHasAbovePlatform() ? GetIntegerValueAtField(ladderkey::kTopHoopOpen) : 0;
}

// Indexes 0 and 1 have slots of their own; any other index, negative ones included, shares the
// general hoop slot that getRealBottomHoopClearance also reads.
SteelComponentData* SteelLadderComponnent::hoopOfIndex(int hoop) const {
    switch (hoop) {
        case 0: return getMemberDataAt(kFirstHoopSlot);
        case 1: return getMemberDataAt(kSecondHoopSlot);
        default: return getMemberDataAt(kHoopSlot);
    }
}
