/*
 * Holds the geometry of a stair that is straight, cylindrical or given by points, and derives
 * counts, lengths, angles and layout points from it. Sizes are computed on each call from keyed
 * values and member data, so nothing here has to be refreshed after an edit. getListPointByLayout
 * is the base for both the grips and the handrail lines, while the cylinder methods build on
 * outsideRadius and halfChordAngle. Missing member data reads as 0 or false throughout, so callers
 * get a neutral value and not an error.
 */
#include "vantrel/assemblies/SteelStairComponnent.h"

#include <cmath>
#include <limits>

#include "assemblies/AssemblyKeys.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
// Rises up to this value, negative ones included, make getTotalRun return 0 instead of a huge or
// reversed run.
constexpr double kSmallestRise = 0.0001;
constexpr double kSmallestRadius = 0.0001;
constexpr double kSmallestSweep = 0.0001;

constexpr int kGripFirst = 2001;
constexpr int kGripLast = 2002;

// These are bits of landing_positions, whereas the two rear masks below belong to rear_landing.
// Each rear mask joins two bits, and either one is enough for the tests that use it.
constexpr int kLandingTop = 1;
constexpr int kLandingBottom = 2;
constexpr int kRearBottom = 1 | 4;
constexpr int kRearTop = 8 | 16;

/// Half the angle that a chord subtends at the radius; NaN where the chord is longer than the diameter or the
/// radius is 0, so that every comparison with it fails.
double halfChordAngle(double chord, double radius) {
    if (radius == 0.0) return std::numeric_limits<double>::quiet_NaN();
    const double ratio = chord / (2.0 * radius);
    // Keeps the argument of asin within its domain. A chord of 10 at radius 10 gives the ratio 0.5
    // and so half an angle of 30 degrees.
    if (ratio > 1.0 || ratio < -1.0) return std::numeric_limits<double>::quiet_NaN();
    return std::asin(ratio);
}

/// The unsigned angle from b to t, a full turn for directions that (almost) agree.
double sweepOrFullTurn(const AcGeVector3d& b, const AcGeVector3d& t) {
    const double angle = b.angleTo(t);
    return angle <= kSmallestSweep ? 2.0 * kPi : angle;
}

bool isMirrored(const SteelComponentData* data) {
    return data != nullptr && data->get_is_mirror();
}

}  // namespace

SteelStairComponnent::SteelStairComponnent() {
    assembly_type = kAssemblyStair;
}

Acad::ErrorStatus SteelStairComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    // The three integers follow the base data in the same order as dwgOut writes them. Changing
    // the order or number on one side only would shift everything read after it.
    filer->readInt32(&stair_type);
    filer->readInt32(&landing_positions);
    filer->readInt32(&rear_landing);
    return filer->filerStatus();
}

Acad::ErrorStatus SteelStairComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt32(stair_type);
    filer->writeInt32(landing_positions);
    filer->writeInt32(rear_landing);
    return filer->filerStatus();
}

int SteelStairComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int SteelStairComponnent::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus SteelStairComponnent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                      double /*viewUnitSize*/, int /*gripSize*/,
                                                      const AcGeVector3d& viewDirection, int /*flags*/) {
    // A stair given by points gets no grips, although getListPointByLayout does return points for
    // it.
    if (stair_type == kStairByPoints) return Acad::eOk;
    const AcGePoint3dArray layout = getListPointByLayout();
    if (layout.isEmpty()) return Acad::eOk;
    addGripPoint(entity, grips, layout.first(), viewDirection, kGripFirst, layout.first(), true, -1);
    addGripPoint(entity, grips, layout.last(), viewDirection, kGripLast, layout.last(), true, -1);
    return Acad::eOk;
}

Acad::ErrorStatus SteelStairComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    points.append(start_point);
    points.append(end_point);
    return Acad::eOk;
}

// Moves both ends by the same offset whichever point was picked, so the stair keeps its length,
// slope and direction.
Acad::ErrorStatus SteelStairComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                            const AcGeVector3d& offset) {
    start_point += offset;
    end_point += offset;
    return Acad::eOk;
}

Acad::ErrorStatus SteelStairComponnent::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* SteelStairComponnent::duplicate() const {
    return new SteelStairComponnent(*this);
}

void SteelStairComponnent::RemovePosLanding(const int& bits) {
    // XOR clears bits only where they are set, so the test has to come first. Removing 1 from 3
    // leaves 2, but without the test removing 1 from 2 would add it and give 3.
    if (FindPosLanding(bits)) landing_positions ^= bits;
}

// Needs the top landing bit together with either top rear bit. With landing_positions 1 and
// rear_landing 8 this is true and HasBottomExtend is false.
bool SteelStairComponnent::HasTopExtend() const {
    return (landing_positions & kLandingTop) != 0 && (rear_landing & kRearTop) != 0;
}

bool SteelStairComponnent::HasBottomExtend() const {
    return (landing_positions & kLandingBottom) != 0 && (rear_landing & kRearBottom) != 0;
}

// Counts whole rises only: a total of 100 at 7 each is 14.28 and gives 14. A zero rise, a quotient
// that is not finite and one beyond the integer range all give 0.
int SteelStairComponnent::getRiserCount() const {
    const double rise = getRiseTread();
    if (rise == 0.0) return 0;
    const double quotient = getTotalRise() / rise;
    if (!std::isfinite(quotient)) return 0;
    const double truncated = std::trunc(quotient);
    // The range is tested before the cast, because converting a double that does not fit into an
    // int is undefined.
    if (truncated > std::numeric_limits<Adesk::Int32>::max() || truncated < std::numeric_limits<Adesk::Int32>::min()) {
        return 0;
    }
    return static_cast<int>(truncated);
}

// Scales the full height by the slope of one step, without rounding to whole steps as
// getRiserCount does. A total rise of 100, floor thickness of 5, run of 10 and rise of 7 give 105
// * 10 / 7 = 150.
double SteelStairComponnent::getTotalRun() const {
    const double rise = getRiseTread();
    if (rise <= kSmallestRise) return 0.0;
    return (getTotalRise() + GetTopFloorThickness()) * getRunTread() / rise;
}

// With a center post, its member's depth is the diameter and the stored value is ignored; the
// stored value counts only without one.
double SteelStairComponnent::getCenterPostDiameter() const {
    if (!IsCenterPost()) return GetDoubleValueAtField(stairkey::kCenterPostDiameter);
    SteelComponentData* post = getCenterPostMember();
    return post == nullptr ? 0.0 : post->getDepthSteel();
}

double SteelStairComponnent::getCylinderTreadThickness() const {
    SteelComponentData* tread = getTreadMember();
    return tread == nullptr ? 0.0 : tread->getPlateThickness();
}

// The width is measured from the face of the post, so half the post is added: 36 wide round a post
// of 4 gives 38.
double SteelStairComponnent::outsideRadius() const {
    return getWidth() + 0.5 * getCenterPostDiameter();
}

// Limits the stored angle to twice the angle that one run subtends at the outside radius. A run of
// 10 at radius 10 subtends 60 degrees, so a stored 150 becomes 120 and a stored 90 stays.
double SteelStairComponnent::getOutsideSeepAngle() const {
    const double stored = GetDoubleValueAtField(stairkey::kOutsideSweepAngle);
    const double cap = 4.0 * halfChordAngle(getRunTread(), outsideRadius());
    // The order of this comparison matters: when cap is NaN it fails and the stored angle is
    // returned.
    return cap < stored ? cap : stored;
}

// A tapered tread uses the capped sweep angle, any other the angle its run subtends. For a run of
// 10 at radius 10 without taper, the arc is 2 * 0.5236 * 10, about 10.47.
double SteelStairComponnent::GetLengthArcOfTread() const {
    const double radius = outsideRadius();
    if (GetIsTreadTapered()) return getOutsideSeepAngle() * radius;
    if (radius <= kSmallestRadius) return 0.0;
    const double half = halfChordAngle(getRunTread(), radius);
    // A run longer than the diameter has no arc.
    return std::isnan(half) ? 0.0 : 2.0 * half * radius;
}

// Returns the sweep from bottom to top and sets the axis to turn about; without a selected end the
// sweep is 0 and only the axis is useful. The direction vector merely chooses the way round. With
// bottom X and top Y, direction Y gives 90 degrees about Z, while direction -Y gives 270 degrees
// about -Z, and both end at Y.
double SteelStairComponnent::GetAngleStartEndCylinderStair(AcGeVector3d& axis) const {
    const AcGeVector3d bottom = GetCylinderBottomVector(), top = GetCylinderTopVector();
    const AcGeVector3d direction = GetCylinderDirVector();
    if (!IsSelectEnd()) {
        axis = bottom.crossProduct(direction);
        if (axis.isZeroLength()) axis = AcGeVector3d::kZAxis;
        return 0.0;
    }
    const AcGeVector3d byTop = bottom.crossProduct(top).normal();
    const AcGeVector3d byDirection = bottom.crossProduct(direction).normal();
    const bool topZero = byTop.isZeroLength(), directionZero = byDirection.isZeroLength();
    // A zero cross product means that the vectors are parallel or opposite and fix no axis, so the
    // other product supplies it. If bottom and top agree the sweep is a full turn, and if they are
    // opposite it is half a turn.
    if (topZero || directionZero) {
        axis = topZero && directionZero ? AcGeVector3d::kZAxis : (topZero ? byDirection : byTop);
        return sweepOrFullTurn(bottom, top);
    }
    axis = byTop;
    const double between = byTop.angleTo(byDirection);
    const double sweep = bottom.angleTo(top);
    // More than a quarter turn between the axes means that the direction points the other way
    // round, so the axis is flipped and the rest of the circle is used.
    if (between >= 0.0 && between <= kHalfPi) return sweep;
    axis = -axis;
    return 2.0 * kPi - sweep;
}

// Only structural tubing has a base angle, 90 degrees or 270 when mirrored. The member's own
// rotation is added, whereas getRotateAngleForTread subtracts it.
double SteelStairComponnent::getRotateAngleForStringer() const {
    SteelComponentData* stringer = getStringerMember();
    if (stringer == nullptr) return 0.0;
    double base = 0.0;
    if (stringer->get_section_type() == kStructuralTubing) base = stringer->get_is_mirror() ? 3.0 * kHalfPi : kHalfPi;
    return base + stringer->get_rotate_angle();
}

double SteelStairComponnent::getRotateAngleForTread() const {
    SteelComponentData* tread = getTreadMember();
    if (tread == nullptr) return 0.0;
    double base = 0.0;
    switch (tread->get_section_type()) {
        case kWideFlange:
        case kChannel:
        case kAngle:
        case kTee:
        case kFlatBar:
        case kZShape:
        case kDoubleAngle:
        case kChannelLip:
        case kAngleLip: base = kHalfPi; break;
        case kStructuralTubing: base = tread->get_is_mirror() ? kPi : 0.0; break;
        default: break;
    }
    return base - tread->get_rotate_angle();
}

// The two sides always get opposite answers. An unmirrored stringer is mirrored on side 0 only,
// and a mirrored one on every side but 0.
bool SteelStairComponnent::getMirrorForStringer(const int& side) const {
    SteelComponentData* stringer = getStringerMember();
    if (stringer == nullptr) return false;
    return stringer->get_is_mirror() ? side != 0 : side == 0;
}

bool SteelStairComponnent::getMirrorForTread() const {
    return isMirrored(getTreadMember());
}

AcGePoint3dArray SteelStairComponnent::getListPointByLayout() const {
    switch (stair_type) {
        case kStairStraight: {
            // Without a direction there is no across vector, so the list is empty; callers must
            // test for that before taking first or last.
            if (v_direct.isZeroLength()) return {};
            const AcGeVector3d across = v_direct.perpVector() * (getWidth() / 2.0);
            // Position 0 shifts towards plus and 2 towards minus, so the returned line is the
            // middle of the stair's width.
            switch (getPositionStair()) {
                case 0: return {start_point + across, end_point + across};
                case 2: return {start_point - across, end_point - across};
                default: return {start_point, end_point};
            }
        }
        case kStairCylinder: return {DbxUtils::ProjectPointToVector(start_point, end_point, -v_normal), end_point};
        case kStairByPoints: return {start_point, end_point};
        default: return {};
    }
}

// Gives one line along each side of a straight stair, half the width from the layout line; other
// kinds get none.
AcArray<AcGePoint3dArray> SteelStairComponnent::GetListPointForHandrail() const {
    const AcGePoint3dArray layout = getListPointByLayout();
    if (layout.isEmpty() || stair_type != kStairStraight) return {};
    const AcGePoint3d first = layout.first(), last = layout.last();
    // The run is levelled before the across direction is taken, so the slope does not influence
    // it. The lines themselves start from the unlevelled points and keep the slope.
    const AcGePoint3d level = DbxUtils::ProjectPointToPlane(last, first, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    const AcGeVector3d across = (level - first).perpVector() * (getWidth() / 2.0);
    AcArray<AcGePoint3dArray> lines;
    lines.append(AcGePoint3dArray{first + across, last + across});
    lines.append(AcGePoint3dArray{first - across, last - across});
    return lines;
}

// The slot chosen here decides which member supplies the tread's thickness, rotation and
// mirroring.
SteelComponentData* SteelStairComponnent::getTreadMember() const {
    return getMemberDataAt(IsPanTread() ? kPanTreadSlot : kTreadSlot);
}

double SteelStairComponnent::GetNosingLineOffset() const {
    const double offset = GetDoubleValueAtField(stairkey::kNosingLineOffset);
    return offset < 0.0 ? 0.0 : offset;
}

// Reads the pan slot whether or not pan treads are in use; an empty slot gives 0.
double SteelStairComponnent::panTreadValue(const CString& key) const {
    SteelComponentData* pan = getMemberDataAt(kPanTreadSlot);
    return pan == nullptr ? 0.0 : pan->GetDoubleValueAtField(key);
}
