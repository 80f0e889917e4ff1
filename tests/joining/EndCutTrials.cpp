#include "EndCutTrials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/Haunch.h"
#include "trials/KernelCheck.h"

namespace endcut {
namespace {

constexpr double kPi = 3.14159265358979323846;

const std::vector<int> kTypes = {kWideFlange,       kChannel,        kAngle,    kTee,
                                 kStructuralTubing, kStructuralPipe, kRoundBar, kFlatBar};

}  // namespace

Section randomSection(trials::Random& r) {
    return randomSection(r, r.pick(kTypes));
}

Section randomSection(trials::Random& r, int type) {
    Section s;
    s.type = type;
    switch (type) {
        case kWideFlange: {
            const double d = r.uniform(100, 900), b = std::max(50.0, d * r.uniform(0.3, 1.0));
            const double tf = b * r.uniform(0.05, 0.1), tw = tf * r.uniform(0.5, 0.8);
            s.keys = {{L"DEPTH", d}, {L"WIDTH", b}, {L"TF", tf}, {L"TW", tw}};
            s.area = 2 * b * tf + (d - 2 * tf) * tw;
            s.name = "wide flange";
            break;
        }
        case kChannel: {
            const double d = r.uniform(75, 400), b = d * r.uniform(0.25, 0.45);
            const double tf = b * r.uniform(0.1, 0.16), tw = tf * r.uniform(0.5, 0.9);
            s.keys = {{L"DEPTH", d}, {L"BF", b}, {L"TF", tf}, {L"TW", tw}, {L"XBAR", b * r.uniform(0.2, 0.35)}};
            s.area = 2 * b * tf + (d - 2 * tf) * tw;
            s.name = "channel";
            break;
        }
        case kAngle: {
            const double d = r.uniform(30, 200), w = d * r.uniform(0.5, 1.0), t = w * r.uniform(0.07, 0.15);
            s.keys = {{L"DEPTH", d},
                      {L"WIDTH", w},
                      {L"TF", t},
                      {L"XBAR", w * r.uniform(0.2, 0.3)},
                      {L"YBAR ", d * r.uniform(0.25, 0.35)}};
            s.area = d * t + (w - t) * t;
            s.name = "angle";
            break;
        }
        case kTee: {
            const double d = r.uniform(50, 450), w = d * r.uniform(0.4, 1.2);
            const double tf = std::min(w * r.uniform(0.06, 0.12), d / 4), tw = tf * r.uniform(0.5, 0.9);
            s.keys = {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", tf}, {L"TW", tw}, {L"YBAR ", d * r.uniform(0.15, 0.35)}};
            s.area = w * tf + (d - tf) * tw;
            s.name = "tee";
            break;
        }
        case kStructuralTubing: {
            const double d = r.uniform(50, 400), w = d * r.uniform(0.5, 1.0), t = w * r.uniform(0.03, 0.1);
            s.keys = {{L"DEPTH", d}, {L"WIDTH", w}, {L"TDES", t}};
            s.area = d * w - (d - 2 * t) * (w - 2 * t);
            s.name = "tube";
            break;
        }
        case kStructuralPipe: {
            const double d = r.uniform(30, 600), t = d * r.uniform(0.03, 0.12);
            s.keys = {{L"DEPTH", d}, {L"TDES", t}};
            s.area = kPi * (d * d - (d - 2 * t) * (d - 2 * t)) / 4;
            s.name = "pipe";
            break;
        }
        case kRoundBar: {
            const double d = r.uniform(10, 150);
            s.keys = {{L"DEPTH", d}};
            s.area = kPi * d * d / 4;
            s.name = "round bar";
            break;
        }
        default: {
            const double w = r.uniform(20, 300), t = r.uniform(5, std::min(60.0, w / 2));
            s.type = kFlatBar;
            s.keys = {{L"WIDTH", w}, {L"TDES", t}};
            s.area = w * t;
            s.name = "flat bar";
            break;
        }
    }
    return s;
}

namespace {

std::unique_ptr<VantrelSteelComponent> placed(const Section& section, std::unique_ptr<AcDbCurve> path,
                                              const AcGePoint3d& start, const AcGeVector3d& normal, double rotation,
                                              bool mirrored) {
    std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(section.type));
    if (!data) return nullptr;
    for (const auto& [key, value] : section.keys) data->SetDoubleValueAtField(key, value);
    data->set_normal(normal);
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_rotate_angle(rotation);
    data->set_is_mirror(mirrored);
    data->set_path_extrude(path.release());
    auto member = std::make_unique<VantrelSteelComponent>(data.release());
    member->updateSolid();
    return member;
}

}  // namespace

std::unique_ptr<VantrelSteelComponent> memberOf(const Section& section, const AcGePoint3d& start,
                                                const AcGePoint3d& end, double rotation, bool mirrored) {
    return placed(section, std::make_unique<AcDbLine>(start, end), start, (end - start).normal(), rotation, mirrored);
}

std::unique_ptr<VantrelSteelComponent> memberOn(const Section& section, std::unique_ptr<AcDbCurve> path,
                                                double rotation, bool mirrored) {
    AcGePoint3d start;
    double param = 0;
    AcGeVector3d tangent;
    if (!path || path->getStartPoint(start) != Acad::eOk || path->getStartParam(param) != Acad::eOk ||
        path->getFirstDeriv(param, tangent) != Acad::eOk || tangent.isZeroLength())
        return nullptr;
    return placed(section, std::move(path), start, tangent.normal(), rotation, mirrored);
}

namespace {

double volume(const AcDb3dSolid& solid) {
    return trials::kernelVolume(solid.body());
}

/// The volume the two solids share, 0 where they share none; -1 where the modeler could not tell.
double common(const AcDb3dSolid& first, const AcDb3dSolid& second) {
    AcDb3dSolid left(first), right(second);
    if (left.booleanOper(AcDb::kBoolIntersect, &right) != Acad::eOk) return -1;
    return left.isNull() ? 0 : volume(left);
}

/// The volume of the part of the solid on the side of the plane that its normal points to, 0 where none is; -1
/// where the modeler could not tell.
double beyond(const AcDb3dSolid& solid, const AcGePlane& plane) {
    AcDb3dSolid kept(solid);
    AcDb3dSolid* other = nullptr;
    if (kept.getSlice(plane, false, other) != Acad::eOk) return -1;
    delete other;
    return kept.isNull() ? 0 : volume(kept);
}

/// Whether a cut into b with a setback may be fitted to a's flanges: a wide flange's, a channel's, an angle's, a tee's
/// or a double angle's. Every other section's cuts follow its outline, the setback moving them within its section.
bool fitsFlanges(int type) {
    return type == kWideFlange || type == kChannel || type == kAngle || type == kTee || type == kDoubleAngle;
}

/// Whether a cope into a cutter of the type holds the coped end off its faces by the setback: round cutters and those
/// whose section changes along them are cut round their outline by the gap alone.
bool takesSetback(int type) {
    static const std::vector<int> kWithout = {kStructuralPipe,    kRoundBar,        kConcreteCircular,
                                              kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange,
                                              kHaunchCircular,    kWallTee,         kWallTaperedTee};
    return std::find(kWithout.begin(), kWithout.end(), type) == kWithout.end();
}

/// Whether b shares more than `tolerance` with a's part beyond `farHalf`, where no cope can be right: it would have to
/// take some of that part. False where the modeler cannot tell.
bool reachesFarHalf(const AcDb3dSolid& a, const AcDb3dSolid& b, const AcGePlane& farHalf, double tolerance) {
    AcDb3dSolid farPart(a);
    AcDb3dSolid* other = nullptr;
    if (farPart.getSlice(farHalf, false, other) != Acad::eOk) return false;
    delete other;
    return !farPart.isNull() && common(farPart, b) > tolerance;
}

/// How far past b's faces a cope may reach: the gap, or the setback where b's cuts take one and it is the larger,
/// which holds a's end that far off the faces that the cut follows.
double copeReach(int type, double gap, double setback) {
    return setback > 0 && takesSetback(type) ? std::max(gap, setback) : gap;
}

/// The largest radius of a round cutter, 0 for any other: a round cutter is cut round the polygon of 30 sides about
/// its circle, whose sides stand up to 1 / cos 6 degrees - 1 of the radius off it.
double roundCutterRadius(const VantrelSteelComponent& b) {
    const SteelComponentData* data = b.get_steel_data_for_read();
    if (data == nullptr) return 0;
    std::vector<const wchar_t*> keys;
    switch (b.getSectionType()) {
        case kStructuralPipe:
        case kRoundBar:
        case kConcreteCircular: keys = {L"DEPTH"}; break;
        case kTaperedCircular: keys = {L"DIAS", L"DIAE"}; break;
        case kHaunchCircular: keys = {L"DIA_START", L"DIA_MIDDLE", L"DIA_END"}; break;
        default: return 0;
    }
    double diameter = 0;
    for (const wchar_t* key : keys) diameter = std::max(diameter, data->GetDoubleValueAtField(key));
    return diameter / 2;
}

/// The box about the straight member in a frame of its own (along its path, its vertical and square to both), grown by
/// `grow` on every side; false where the modeler could not make it.
bool ownBox(VantrelSteelComponent& member, double grow, AcDb3dSolid& box) {
    const AcGeVector3d along = (member.getEndPoint() - member.getStartPoint()).normal();
    AcGeVector3d up = member.getVVertical();
    up = (up - along * up.dotProduct(along)).normal();
    if (along.isZeroLength() || up.isZeroLength()) return false;
    AcGeMatrix3d toOwn;
    toOwn.setToAlignCoordSys(AcGePoint3d::kOrigin, along, up, along.crossProduct(up), AcGePoint3d::kOrigin,
                             AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AcDb3dSolid own(member);
    AcDbExtents extents, made;
    if (own.transformBy(toOwn) != Acad::eOk || own.getGeomExtents(extents) != Acad::eOk) return false;
    const AcGeVector3d outward(grow, grow, grow);
    const AcGeVector3d size = extents.maxPoint() - extents.minPoint() + outward * 2;
    if (box.createBox(size.x, size.y, size.z) != Acad::eOk || box.getGeomExtents(made) != Acad::eOk) return false;
    return box.transformBy(toOwn.inverse() *
                           AcGeMatrix3d::translation(extents.minPoint() - outward - made.minPoint())) == Acad::eOk;
}

/// Whether a cope cuts with a copy of b run on past both its ends by a's size: not where b is lengthened at one end
/// only (tapered and haunched members, tee walls) or is a plate.
bool runsOnAtBothEnds(int type) {
    static const std::vector<int> kNotRunOn = {
        kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange, kHaunchCircular, kWallTee,
        kWallTaperedTee,    kPlate,           kBasePlate,        kGussetPlate,    kEndPlate};
    return std::find(kNotRunOn.begin(), kNotRunOn.end(), type) == kNotRunOn.end();
}

/// A copy of the straight b run on past both its ends by `runOn`, as a cope cuts with it; null where b is lengthened at
/// one end only (tapered and haunched members, tee walls), is a plate, or is not straight, or where it cannot be made.
std::unique_ptr<VantrelSteelComponent> runOnCopy(VantrelSteelComponent& b, double runOn) {
    const AcDbLine* path = AcDbLine::cast(b.getExtrudePath());
    if (path == nullptr || !(runOn > 0) || !runsOnAtBothEnds(b.getSectionType())) return nullptr;
    const AcGeVector3d along = (path->endPoint() - path->startPoint()).normal();
    const AcGePoint3d start = path->startPoint() - along * runOn;
    std::unique_ptr<VantrelSteelComponent> copy(b.Vantrel_Steel_Component_Clone());
    if (copy == nullptr) return nullptr;
    copy->setExtrudePath(new AcDbLine(start, path->endPoint() + along * runOn));
    copy->setInsertionPoint(start);
    if (!copy->updateSolid() || copy->isNull()) return nullptr;
    return copy;
}

/// The turns about the axis of b's arc that carry b's body over the stretches by which its copy runs on past its ends
/// by `runOn` along the arc, each no farther than the arc sweeps, so that b and its turned bodies cover the copy; none
/// where b is not on an arc or its copy does not run on at both ends.
std::vector<AcGeMatrix3d> runOnTurns(const VantrelSteelComponent& b, double runOn) {
    const AcDbArc* arc = AcDbArc::cast(b.getExtrudePath());
    double from = 0, to = 0;
    if (arc == nullptr || !(runOn > 0) || !(arc->radius() > 0) || !runsOnAtBothEnds(b.getSectionType()) ||
        arc->getStartParam(from) != Acad::eOk || arc->getEndParam(to) != Acad::eOk || !(to > from))
        return {};
    const double angle = std::min(runOn / arc->radius(), kPi);
    const int steps = static_cast<int>(std::ceil(angle / (to - from)));
    std::vector<AcGeMatrix3d> turns;
    for (int step = 1; step <= steps; ++step) {
        for (const double sense : {1.0, -1.0})
            turns.push_back(AcGeMatrix3d::rotation(sense * angle * step / steps, arc->normal(), arc->center()));
    }
    return turns;
}

/// A copy of b lengthened at the end where b's section changes along it: a tapered or haunched b with its slopes
/// carried on while its section lasts and its end's section kept beyond, a tee wall as walls are lengthened. It holds
/// the copy that a cope lengthens at that end: by `runOn`, or where its body cannot be made so long (a web that the
/// slopes take away, its flanges crossing), by the longest of its half, quarter and so on that can, which reaches past
/// half way to where the web is gone, as far as a cope's copy goes. Null for any other b, or where none can be made.
std::unique_ptr<VantrelSteelComponent> lengthenedAtOneEnd(VantrelSteelComponent& b, double runOn, int end) {
    const int type = b.getSectionType();
    const bool lofted =
        type == kTaperedWideFlange || type == kTaperedCircular || type == kHaunchWideFlange || type == kHaunchCircular;
    const bool teeWall = type == kWallTee || type == kWallTaperedTee;
    if (!(lofted || teeWall) || !(runOn > 0)) return nullptr;
    for (double length = runOn; length > runOn / 1000; length /= 2) {
        std::unique_ptr<VantrelSteelComponent> copy(b.Vantrel_Steel_Component_Clone());
        if (copy == nullptr) return nullptr;
        const bool made = teeWall ? DbxUtils::ExtendWallComponent(copy.get(), length, end)
                                  : DbxUtils::ExtendTaperedHaunchComponent(copy.get(), length, end, true);
        if (made && !copy->isNull()) return copy;
    }
    return nullptr;
}

/// Whether b comes within the reach of a's box in a frame of its own, so that what a holds between its steel, a
/// channel's pocket or a tube's bore, counts as a's; a straight rolled or hollow b counts with its pockets and bore
/// filled, as its own box, as its cuts take them; and so does the copy of b that the cope runs on past its ends by a's
/// size, along a line or an arc, or that it lengthens by that much at either end of a tapered or haunched b or a tee
/// wall. False in `answered` where the modeler could not tell.
bool comesWithin(VantrelSteelComponent& a, VantrelSteelComponent& b, double reach, bool& answered) {
    static const std::vector<int> kHollow = {kWideFlange,       kChannel,        kAngle,           kTee,
                                             kStructuralTubing, kStructuralPipe, kTaperedCircular, kHaunchCircular};
    answered = false;
    AcDb3dSolid box;
    if (!ownBox(a, reach, box)) return false;
    const bool hollow = std::find(kHollow.begin(), kHollow.end(), b.getSectionType()) != kHollow.end();
    const bool straight = AcDbLine::cast(b.getExtrudePath()) != nullptr;
    // Whether `cutting` meets the box; false in `told` where the modeler could not tell.
    const auto meets = [&](VantrelSteelComponent& cutting, bool& told) {
        AcDb3dSolid near(box), cutter(cutting);
        told = !(hollow && straight && !ownBox(cutting, 0, cutter)) &&
               near.booleanOper(AcDb::kBoolIntersect, &cutter) == Acad::eOk;
        return told && !near.isNull();
    };
    if (meets(b, answered) || !answered) return answered;
    const double size = std::max(a.GetDepthSteel(), a.GetWidthSteel());
    if (const std::unique_ptr<VantrelSteelComponent> copy = runOnCopy(b, size)) return meets(*copy, answered);
    for (const AcGeMatrix3d& turn : runOnTurns(b, size)) {
        AcDb3dSolid near(box), turned(b);
        answered =
            turned.transformBy(turn) == Acad::eOk && near.booleanOper(AcDb::kBoolIntersect, &turned) == Acad::eOk;
        if (!answered || !near.isNull()) return answered;
    }
    for (const int end : {kMemberStart, kMemberEnd}) {
        const std::unique_ptr<VantrelSteelComponent> copy = lengthenedAtOneEnd(b, size, end);
        if (copy != nullptr && (meets(*copy, answered) || !answered)) return answered;
    }
    return false;
}

/// The largest value of `unit` . x over the solid's points, from its extents in a frame whose first axis is `unit`;
/// false where the modeler could not tell.
bool extentAlong(const AcDb3dSolid& solid, const AcGeVector3d& unit, double& extent) {
    const AcGeVector3d other = unit.perpVector().normal();
    AcGeMatrix3d toOwn;
    toOwn.setToAlignCoordSys(AcGePoint3d::kOrigin, unit, other, unit.crossProduct(other), AcGePoint3d::kOrigin,
                             AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AcDb3dSolid own(solid);
    AcDbExtents extents;
    if (own.transformBy(toOwn) != Acad::eOk || own.getGeomExtents(extents) != Acad::eOk) return false;
    extent = extents.maxPoint().x;
    return true;
}

/// The volume of the part of the solid beyond the level along the unit vector, 0 where none is; -1 where the modeler
/// could not tell. A plane that misses the solid leaves it whole when sliced, on whichever side it misses.
double beyondLevel(const AcDb3dSolid& solid, const AcGeVector3d& unit, double level) {
    double extent = 0;
    if (!extentAlong(solid, unit, extent)) return -1;
    if (extent <= level) return 0;
    return beyond(solid, AcGePlane(AcGePoint3d::kOrigin + unit * level, unit));
}

/// Whether the cuts into b stand in b's section as its outline shows them all along b: a straight cutter of one
/// section. The cuts of a tapered or haunched b grow with its copy, lengthened past its end, and those of a wall on
/// a rising or falling line are laid upright, along its path, off that section.
bool cutsInOneSection(VantrelSteelComponent& b) {
    const AcDbLine* path = AcDbLine::cast(b.getExtrudePath());
    if (path == nullptr) return false;
    const int type = b.getSectionType();
    if (type == kTaperedWideFlange || type == kTaperedCircular || type == kHaunchWideFlange || type == kHaunchCircular)
        return false;
    const bool wall = type == kWallRectangle || type == kWallTee || type == kWallTaperedTee;
    const AcGeVector3d run = path->endPoint() - path->startPoint();
    return !wall || std::abs(run.z) <= 1e-9 * run.length();
}

struct Placed {
    Section section;
    double rotation;
    bool mirrored;
};

Placed randomPlaced(trials::Random& r) {
    Placed p{randomSection(r), r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi), r.chance(0.3)};
    if (r.chance(0.3)) p.rotation = kPi / 2 * r.integer(0, 3);
    return p;
}

void noteSection(trials::Trial& trial, const char* who, const Placed& p) {
    const std::string keys = keysOf(p.section);
    trial.note("%s: %s (%d)%s rotation %.17g mirrored %d", who, p.section.name.c_str(), p.section.type, keys.c_str(),
               p.rotation, p.mirrored ? 1 : 0);
}

void notePoint(trials::Trial& trial, const char* what, const AcGePoint3d& p) {
    trial.note("%s (%.17g, %.17g, %.17g)", what, p.x, p.y, p.z);
}

}  // namespace

namespace {

/// The sides of b along the axis on which a lies, seen in b's section from b's base point toward the middle of a's
/// path: both where a lies within a tenth or so of square to the axis, as the approach is judged to that tolerance.
std::vector<AcGeVector3d> sidesAlong(VantrelSteelComponent& a, VantrelSteelComponent& b, const AcGeVector3d& axis) {
    const AcGeVector3d normal = b.getNormal().normal();
    const AcGePoint3d base = b.GetBasePointToDrawFromInsertPoint();
    const AcGePoint3d middle = a.getStartPoint() + (a.getEndPoint() - a.getStartPoint()) * 0.5;
    const AcGeVector3d seen = (middle - base) - normal * (middle - base).dotProduct(normal);
    const double along = seen.isZeroLength() ? 0.0 : seen.normal().dotProduct(axis);
    std::vector<AcGeVector3d> sides;
    if (along > -0.2) sides.push_back(axis);
    if (along < 0.2) sides.push_back(-axis);
    return sides;
}

/// A bound on where one set of a cope's cuts takes steel: no farther along the side than b's face on it and the reach.
struct Bound {
    AcGeVector3d side;
    double reach;
    // Where set, the bound holds only off b's face on the other side along this axis, beyond that face less `reach`:
    // a cut on b's far face takes steel past b's side only on its far side.
    AcGeVector3d offFarFace;
};

/// The part of the solid beyond the level along the unit vector, or nothing where the modeler could not tell.
std::unique_ptr<AcDb3dSolid> partBeyond(const AcDb3dSolid& solid, const AcGeVector3d& unit, double level, bool& told) {
    double extent = 0;
    told = extentAlong(solid, unit, extent);
    if (!told || extent <= level) return nullptr;
    auto kept = std::make_unique<AcDb3dSolid>(solid);
    AcDb3dSolid* other = nullptr;
    told = kept->getSlice(AcGePlane(AcGePoint3d::kOrigin + unit * level, unit), false, other) == Acad::eOk;
    delete other;
    if (!told || kept->isNull()) return nullptr;
    return kept;
}

}  // namespace

namespace {

/// What the cuts into a wall on a rising or falling line took of a beyond the upright end faces of the wall's copy,
/// which runs on past the wall's ends by a's size along the path, grown by the clearance: 0 for any other cutter, -1
/// where the modeler could not tell. A tee wall's lofts may reach past those faces by its height times the slope's
/// sine before they are cut back to them.
double takenPastWallEnds(VantrelSteelComponent& a, const AcDb3dSolid& coped, VantrelSteelComponent& b, double gap,
                         double setback, double tolerance) {
    const AcDbLine* path = AcDbLine::cast(b.getExtrudePath());
    const int type = b.getSectionType();
    if (path == nullptr || (type != kWallRectangle && type != kWallTee && type != kWallTaperedTee)) return 0;
    const AcGeVector3d along = (path->endPoint() - path->startPoint()).normal();
    const AcGeVector3d level = AcGeVector3d(along.x, along.y, 0).normal();
    AcDbExtents extents;
    if (level.isZeroLength() || b.getGeomExtents(extents) != Acad::eOk) return -1;
    const double size = std::max(a.GetDepthSteel(), a.GetWidthSteel());
    const double lofted =
        type == kWallRectangle ? 0.0 : (extents.maxPoint().z - extents.minPoint().z) * std::abs(along.z);
    const double reach = std::max(setback, 0.0) + 2 * gap + 0.05 + lofted + size * std::abs(along.dotProduct(level));
    double most = 0;
    for (const AcGeVector3d& side : {level, -level}) {
        double face = 0;
        if (!extentAlong(b, side, face)) return -1;
        const double was = beyondLevel(a, side, face + reach);
        const double is = was > tolerance ? beyondLevel(coped, side, face + reach) : was;
        if (was < 0 || is < 0) return -1;
        most = std::max(most, was - is);
    }
    return most > tolerance ? most : 0.0;
}

}  // namespace

namespace {

/// How far past the face that a cut follows it may reach: the setback, the gap by which a setback form moves it and
/// the gap by which its cope solid is grown, and a margin for the polygons about a round cutter.
double heldOff(const VantrelSteelComponent& b, double gap, double setback) {
    return std::max(setback, 0.0) + 2 * gap + 0.05 + roundCutterRadius(b) * (1 / std::cos(kPi / 30) - 1);
}

/// The points x with x . unit > level.
struct HalfSpace {
    AcGeVector3d unit;
    double level = 0;
};

/// The volume of the solid's part in every one of the half-spaces, 0 where none is; -1 where the modeler could not
/// tell.
double withinAll(const AcDb3dSolid& solid, const std::vector<HalfSpace>& region) {
    std::unique_ptr<AcDb3dSolid> part = std::make_unique<AcDb3dSolid>(solid);
    for (const HalfSpace& half : region) {
        bool told = false;
        part = partBeyond(*part, half.unit, half.level, told);
        if (!told) return -1;
        if (!part) return 0;
    }
    return volume(*part);
}

/// Where along b's path its cuts take nothing, as regions each the common part of its half-spaces. The cuts run
/// along the copy of b, which runs on past each of b's ends by a's size along the path, between its end sections,
/// grown by `held`. On a line those end sections lie square to it. On an arc they lie on planes through its axis, the
/// copy sweeping a wedge about that axis: while the wedge spans no more than a half turn each of its faces, moved out
/// by `held`, bounds a region of its own; beyond a half turn only what lies past both faces lies outside it. None on
/// any other path, or where the copy runs on round the whole turn.
std::vector<std::vector<HalfSpace>> pastCopyEnds(const AcDbCurve& path, double size, double held) {
    if (const AcDbLine* line = AcDbLine::cast(&path)) {
        const AcGeVector3d along = (line->endPoint() - line->startPoint()).normal();
        if (along.isZeroLength()) return {};
        return {{{along, along.dotProduct(line->endPoint().asVector()) + size + held}},
                {{-along, -along.dotProduct(line->startPoint().asVector()) + size + held}}};
    }
    const AcDbArc* arc = AcDbArc::cast(&path);
    if (arc == nullptr || !(arc->radius() > 0)) return {};
    const AcGeVector3d normal = arc->normal().normal();
    const AcGePoint3d centre = arc->center();
    AcGePoint3d start, end;
    if (arc->getStartPoint(start) != Acad::eOk || arc->getEndPoint(end) != Acad::eOk) return {};
    double from = 0, to = 0;
    arc->getStartParam(from);
    arc->getEndParam(to);
    const double runOn = size / arc->radius();
    if (to - from + 2 * runOn >= 2 * kPi) return {};
    // The copy's end faces, each with the unit square to it pointing out of the wedge.
    const AcGeVector3d outOfEnd = normal.crossProduct((end - centre).normal().rotateBy(runOn, normal));
    const AcGeVector3d outOfStart = -normal.crossProduct((start - centre).normal().rotateBy(-runOn, normal));
    const HalfSpace pastEnd{outOfEnd, outOfEnd.dotProduct(centre.asVector()) + held};
    const HalfSpace pastStart{outOfStart, outOfStart.dotProduct(centre.asVector()) + held};
    if (to - from + 2 * runOn <= kPi) return {{pastEnd}, {pastStart}};
    return {{pastEnd, pastStart}};
}

/// What the cuts into b took of a along b's path past the ends of b's copy, on a line or an arc, for a cutter whose
/// cuts `cutsInOneSection` does not bound (a curved, tapered or haunched one): 0 where they took nothing there or
/// where nothing bounds them there (another path, a plate, or with a setback a section whose cuts may be fitted to a's
/// flanges and run across a), -1 where the modeler could not tell.
double takenPastCopyEnds(VantrelSteelComponent& a, const AcDb3dSolid& coped, VantrelSteelComponent& b, double gap,
                         double setback, double tolerance) {
    const int type = b.getSectionType();
    const AcDbCurve* path = b.getExtrudePath();
    const bool plate = type == kPlate || type == kBasePlate || type == kGussetPlate || type == kEndPlate;
    if (path == nullptr || plate || (setback > 0 && fitsFlanges(type))) return 0;
    const double size = std::max(a.GetDepthSteel(), a.GetWidthSteel());
    double most = 0;
    for (const std::vector<HalfSpace>& region : pastCopyEnds(*path, size, heldOff(b, gap, setback))) {
        const double was = withinAll(a, region);
        const double is = was > tolerance ? withinAll(coped, region) : was;
        if (was < 0 || is < 0) return -1;
        most = std::max(most, was - is);
    }
    return most > tolerance ? most : 0.0;
}

}  // namespace

double takenBeyondReach(VantrelSteelComponent& a, const AcDb3dSolid& coped, VantrelSteelComponent& b, double gap,
                        double setback, double tolerance) {
    if (!cutsInOneSection(b)) {
        const bool wall = b.getSectionType() == kWallRectangle || b.getSectionType() == kWallTee ||
                          b.getSectionType() == kWallTaperedTee;
        return wall && AcDbLine::cast(b.getExtrudePath()) != nullptr
                   ? takenPastWallEnds(a, coped, b, gap, setback, tolerance)
                   : takenPastCopyEnds(a, coped, b, gap, setback, tolerance);
    }
    const int type = b.getSectionType();
    const double size = std::max(a.GetDepthSteel(), a.GetWidthSteel());
    const AcGeVector3d along = b.getNormal().normal();
    const AcGeVector3d vertical = b.getVVertical().normal(), direction = b.getDirection().normal();
    const double held = heldOff(b, gap, setback);
    // Past b's edges across the cut: a face chain runs on by twice a's size, a side chain by three times it, and a
    // chain fitted to a's flanges by twice it past them, which lie within b or, on a face, within a's reach of where a
    // meets it.
    const double across = 3 * size + held;
    // A tee wall's side chain runs on along its stem's side, which leans.
    const bool teeWall = type == kWallTee || type == kWallTaperedTee;
    const double followed = teeWall ? across : held;
    // A face cut on a flat face of b is that face's line run on past b's sides; one that follows b's outline, as round
    // an angle's leg or a round cutter's circle, reaches back across b from its far face.
    const bool flatFaces = type == kWideFlange || type == kChannel || type == kChannelLip ||
                           type == kStructuralTubing || type == kFlatBar || type == kWallRectangle ||
                           type == kConcreteRectangular;
    const std::vector<AcGeVector3d> sides = sidesAlong(a, b, direction), faces = sidesAlong(a, b, vertical);
    // Each way the cope may be cut, by the sides of b it takes: the side cut alone, the face cut alone, the side cut
    // with the face cut on b's far face, and beside a tee wall's stem the side cut under the top it came down on.
    std::vector<std::vector<Bound>> ways;
    for (const AcGeVector3d& side : sides)
        ways.push_back({{side, followed, {}}, {vertical, across, {}}, {-vertical, across, {}}});
    for (const AcGeVector3d& face : faces)
        ways.push_back({{face, held, {}}, {direction, across, {}}, {-direction, across, {}}});
    for (const AcGeVector3d& side : sides) {
        for (const AcGeVector3d& face : faces)
            ways.push_back({{side, 2 * size + held, {}},
                            {face, across, {}},
                            flatFaces ? Bound{side, followed, face} : Bound{side, 2 * size + held, {}}});
    }
    if (teeWall) {
        for (const AcGeVector3d& face : faces) ways.push_back({{face, across, {}}});
    }
    // Along b's path the cuts stop where its copy ends, a's size past b's ends, grown by the gap: they run along the
    // copy's straight path, or are lofted between its stations. A cut fitted to a's flanges runs across a instead,
    // along the face it is fitted to, which may lie along b's path, and takes a's whole width wherever a meets that
    // face: with a setback into a section whose cuts may be so fitted, nothing bounds the cuts along the path.
    if (!(setback > 0 && fitsFlanges(type))) {
        for (std::vector<Bound>& way : ways) {
            way.push_back({along, held, {}});
            way.push_back({-along, held, {}});
        }
    }
    // The volume of the solid's part beyond the bound, -1 where the modeler could not tell.
    const auto beyondBound = [&](const AcDb3dSolid& solid, const Bound& bound) {
        double face = 0;
        if (!extentAlong(b, bound.side, face)) return -1.0;
        // The copy runs on past b's ends by a's size, which carries b's faces along any slope of its path.
        const double level = face + bound.reach + size * std::abs(bound.side.dotProduct(along));
        if (bound.offFarFace.isZeroLength()) return beyondLevel(solid, bound.side, level);
        bool told = false;
        const std::unique_ptr<AcDb3dSolid> part = partBeyond(solid, bound.side, level, told);
        double far = 0;
        if (!told || !extentAlong(b, -bound.offFarFace, far)) return -1.0;
        if (!part) return 0.0;
        const double farLevel = -far + bound.reach + size * std::abs(bound.offFarFace.dotProduct(along));
        return beyondLevel(*part, bound.offFarFace, farLevel);
    };
    // What a lost beyond each bound, -1 where the modeler could not tell; worked out once each.
    std::vector<std::pair<Bound, double>> known;
    const auto taken = [&](const Bound& bound) {
        for (const auto& [seen, value] : known) {
            if (seen.side.isEqualTo(bound.side) && seen.reach == bound.reach &&
                seen.offFarFace.isEqualTo(bound.offFarFace))
                return value;
        }
        const double was = beyondBound(a, bound);
        const double is = was > tolerance ? beyondBound(coped, bound) : was;
        const double value = was < 0 || is < 0 ? -1 : std::max(was - is, 0.0);
        known.emplace_back(bound, value);
        return value;
    };
    double least = -1;
    bool unknown = false;
    for (const std::vector<Bound>& way : ways) {
        double most = 0;
        bool told = true;
        for (const Bound& bound : way) {
            const double value = taken(bound);
            if (value < 0) told = false;
            most = std::max(most, value);
            if (value > tolerance) break;
        }
        if (most <= tolerance && told) return 0;
        if (!told && most <= tolerance) {
            unknown = true;
        } else {
            least = least < 0 ? most : std::min(least, most);
        }
    }
    return unknown ? -1 : std::max(least, 0.0);
}

trials::Verdict judgeCope(trials::Trial& trial, VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                          const AcGePlane& farHalf, int joinedEnd, double setback, bool judgeClearance) {
    if (!trials::kernelValid(b.body()) || !trials::kernelValid(a.body())) return trials::Verdict::wrong("members");
    const double before = volume(a);
    const double overlap = common(a, b);
    AcArray<AcGeVector3d> dirs;
    AcArray<AcDb3dSolid*> made;
    int end = -1;
    const AcArray<AcDbSurface*> surfaces =
        DbxUtils::GetSurfaceBySectionToCope(&a, &b, dirs, end, gap, AcGeVector3d(), made, setback);
    for (AcDbSurface* surface : surfaces) delete surface;
    std::vector<std::unique_ptr<AcDb3dSolid>> solids(made.begin(), made.end());
    trial.note("%d solids, end %d", static_cast<int>(solids.size()), end);
    if (std::abs(volume(a) - before) > 1e-9 * before) return trials::Verdict::wrong("the cope changed the member");
    if (solids.empty()) {
        if (reachesFarHalf(a, b, farHalf, std::max(1e-3, 1e-7 * before)))
            return trials::Verdict::refused("no cope solid: the cutter lies in the far half");
        return trials::Verdict::refused("no cope solid");
    }
    // As the application applies a cope: every solid taken out of a copy of the body, or nothing done at all.
    AcDb3dSolid coped(a);
    for (const auto& solid : solids) {
        AcDb3dSolid cutter(*solid);
        if (coped.booleanOper(AcDb::kBoolSubtract, &cutter) != Acad::eOk) return trials::Verdict::refused("subtract");
    }
    if (coped.isNull()) return trials::Verdict::wrong("nothing left of the member");
    if (!trials::kernelValid(coped.body())) return trials::Verdict::wrong("invalid body");
    const int lumps = trials::kernelSolids(coped.body());
    if (lumps != 1) return trials::Verdict::wrong("%d solids", lumps);
    const double after = volume(coped);
    const double tolerance = std::max(1e-3, 1e-7 * before);
    // A check that the modeler could not make shows the cope neither wrong nor right: the trial is refused with the
    // first such check unless a check that could be made shows it wrong.
    const char* unmeasured = nullptr;
    const auto measured = [&unmeasured](double value, const char* what) {
        if (value < 0 && unmeasured == nullptr) unmeasured = what;
        return value >= 0;
    };
    if (before - after <= tolerance && measured(overlap, "overlap of the members not measured") && overlap > tolerance)
        return trials::Verdict::wrong("nothing removed");
    const double farBefore = beyond(a, farHalf), farAfter = beyond(coped, farHalf);
    if (measured(farBefore, "far half not measured") && measured(farAfter, "far half not measured") &&
        std::abs(farBefore - farAfter) > tolerance) {
        return trials::Verdict::wrong("far half %.17g, was %.17g", farAfter, farBefore);
    }
    const double left = common(coped, b);
    if (measured(left, "overlap with the cutter not measured") && left > tolerance)
        return trials::Verdict::wrong("overlaps the cutter by %.17g", left);
    const double clearance = setback > 0 && takesSetback(b.getSectionType()) ? std::min(gap, setback) : gap;
    if (judgeClearance && clearance > 0) {
        AcDb3dSolid grown(b);
        const double margin = std::min(0.25 * clearance, 1.0);
        const bool offset = grown.offsetBody(clearance - margin) == Acad::eOk;
        const double inside = offset ? common(coped, grown) : -1;
        if (measured(inside, offset ? "clearance not measured" : "cutter not grown by the clearance") &&
            inside > tolerance)
            return trials::Verdict::wrong("within the gap by %.17g", inside);
    }
    if (before - after > tolerance) {
        const double beyondReach = takenBeyondReach(a, coped, b, gap, setback, tolerance);
        if (measured(beyondReach, "reach of the cuts not measured") && beyondReach > 0)
            return trials::Verdict::wrong("takes %.17g of the member beyond the reach of the cuts on its side",
                                          beyondReach);
    }
    // A member that comes nowhere within the gap of the cutter and a tenth of a millimetre more, for the modeler's
    // noise on the cuts (with a margin for the polygons of round cutters), needs no cut, and a cope that takes its
    // steel cuts it short.
    if (before - after > tolerance && !(overlap > tolerance)) {
        const double margin = 0.1 + roundCutterRadius(b) * (1 / std::cos(kPi / 30) - 1);
        bool answered = false;
        const bool near = comesWithin(a, b, copeReach(b.getSectionType(), gap, setback) + margin, answered);
        if (measured(answered ? 0 : -1, "nearness to the cutter not measured") && !near)
            return trials::Verdict::wrong("takes %.17g of a member clear of the cutter grown by the gap",
                                          before - after);
    }
    if (end != joinedEnd) return trials::Verdict::wrong("coped end %d, expected %d", end, joinedEnd);
    if (unmeasured != nullptr) return trials::Verdict::refused("%s", unmeasured);
    return trials::Verdict::right();
}

namespace {

trials::Verdict randomCope(trials::Trial& trial, bool withSetback) {
    trials::Random& r = trial.random;
    const Placed cutterKind = randomPlaced(r), copedKind = randomPlaced(r);
    // Each draw is a statement of its own, so that every compiler draws in one order: z, y, x.
    const double cutterZ = r.uniform(-2000, 2000), cutterY = r.uniform(-2000, 2000), cutterX = r.uniform(-2000, 2000);
    const AcGePoint3d cutterStart(cutterX, cutterY, cutterZ);
    const AcGeVector3d along = r.direction();
    const double cutterLength = r.uniform(2000, 4000);
    const AcGePoint3d cutterEnd = cutterStart + along * cutterLength;
    auto b = memberOf(cutterKind.section, cutterStart, cutterEnd, cutterKind.rotation, cutterKind.mirrored);
    const double depthB = b->GetDepthSteel(), widthB = b->GetWidthSteel();
    const double reachB = std::max(depthB, widthB) / 2;

    const double angle = r.uniform(10, 170) * kPi / 180;
    const AcGeVector3d side = r.squareTo(along);
    const AcGeVector3d away = along * std::cos(angle) + side * std::sin(angle);
    const AcGePoint3d joint = cutterStart + along * (cutterLength * r.uniform(0.3, 0.7));
    const double offsetShare = r.uniform(0, 1.0);
    const AcGeVector3d offset = r.squareTo(away) * (offsetShare * reachB);
    const AcGePoint3d joined = joint + offset + away * (r.uniform(-0.8, 1.0) * reachB);
    // Long enough that its far half lies well away from anything that the cope may cut.
    const double length = 2 * (3 * reachB + 900) / std::sin(angle) + r.uniform(500, 1500);
    const AcGePoint3d far = joined + away * length;
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.5) ? 0.0 : r.uniform(1, 15);
    auto a = joinedAtStart ? memberOf(copedKind.section, joined, far, copedKind.rotation, copedKind.mirrored)
                           : memberOf(copedKind.section, far, joined, copedKind.rotation, copedKind.mirrored);
    noteSection(trial, "cutter", cutterKind);
    notePoint(trial, "cutter from", cutterStart);
    notePoint(trial, "cutter to", cutterEnd);
    noteSection(trial, "coped", copedKind);
    notePoint(trial, "coped from", a->getStartPoint());
    notePoint(trial, "coped to", a->getEndPoint());
    trial.note("gap %.17g, angle %.17g degrees", gap, angle * 180 / kPi);
    const double setback = withSetback ? r.uniform(1, 20) : 0.0;
    if (withSetback) trial.note("setback %.17g", setback);

    return judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), joinedAtStart ? 0 : 1, setback);
}

}  // namespace

trials::Verdict copeTrial(trials::Trial& trial) {
    return randomCope(trial, false);
}

trials::Verdict setbackCopeTrial(trials::Trial& trial) {
    return randomCope(trial, true);
}

namespace {

/// A section whose centre of area lies on the member's path when it is picked at its centre.
bool centredOnPath(int type) {
    return type == kWideFlange || type == kStructuralTubing || type == kStructuralPipe || type == kRoundBar ||
           type == kFlatBar;
}

/// The body as one valid solid of the volume, to a relative 1e-6; a negative volume checks only the body.
bool soundBody(const AcDb3dSolid& body, double expected, std::string& why) {
    char text[160];
    if (!trials::kernelValid(body.body())) {
        why = "invalid body";
        return false;
    }
    const int lumps = trials::kernelSolids(body.body());
    if (lumps != 1) {
        std::snprintf(text, sizeof text, "%d solids", lumps);
        why = text;
        return false;
    }
    const double actual = volume(body);
    if (expected >= 0 && trials::relative(actual, expected) > 1e-6) {
        std::snprintf(text, sizeof text, "volume %.17g, expected %.17g", actual, expected);
        why = text;
        return false;
    }
    return true;
}

}  // namespace

trials::Verdict miterTrial(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const Placed kind = randomPlaced(r);
    const AcGePoint3d joint = r.point(2000);
    const AcGeVector3d intoFirst = r.direction();
    const double angle = r.uniform(10, 170) * kPi / 180;
    const AcGeVector3d intoSecond = intoFirst * std::cos(angle) + r.squareTo(intoFirst) * std::sin(angle);
    const auto sample = memberOf(kind.section, AcGePoint3d::kOrigin, {100, 0, 0}, 0, false);
    const double reach = std::hypot(sample->GetDepthSteel(), sample->GetWidthSteel()) / 2;
    // Long enough that the miter plane, which runs close along both members at the sharpest angles, meets each
    // member's far half nowhere.
    const double lengths[2] = {r.uniform(3, 6) * reach / std::tan(angle / 2) + 500,
                               r.uniform(3, 6) * reach / std::tan(angle / 2) + 500};
    const AcGeVector3d into[2] = {intoFirst, intoSecond};
    const bool startsAtJoint[2] = {r.chance(0.5), r.chance(0.5)};
    noteSection(trial, "members", kind);
    notePoint(trial, "joint", joint);
    std::unique_ptr<VantrelSteelComponent> members[2];
    for (int i = 0; i < 2; ++i) {
        const AcGePoint3d far = joint + into[i] * lengths[i];
        members[i] = startsAtJoint[i] ? memberOf(kind.section, joint, far, kind.rotation, kind.mirrored)
                                      : memberOf(kind.section, far, joint, kind.rotation, kind.mirrored);
        notePoint(trial, "from", members[i]->getStartPoint());
        notePoint(trial, "to", members[i]->getEndPoint());
    }
    trial.note("angle %.17g degrees", angle * 180 / kPi);
    const AcGeVector3d normal = intoFirst - intoSecond;
    for (int i = 0; i < 2; ++i) {
        const double before = volume(*members[i]);
        if (!DbxUtils::MiterSteelMemberByPlane(members[i].get(), joint, normal, true, true)) {
            if (std::abs(volume(*members[i]) - before) > 1e-9 * before)
                return trials::Verdict::wrong("member %d changed by a miter that answered false", i);
            return trials::Verdict::refused("member %d not mitered", i);
        }
        std::string why;
        const double expected = centredOnPath(kind.section.type) ? kind.section.area * lengths[i] : -1;
        if (!soundBody(*members[i], expected, why)) return trials::Verdict::wrong("member %d: %s", i, why.c_str());
        const AcGePlane farHalf(joint + into[i] * (lengths[i] / 2), into[i]);
        const double kept = beyond(*members[i], farHalf);
        if (trials::relative(kept, kind.section.area * lengths[i] / 2) > 1e-6) {
            return trials::Verdict::wrong("member %d: far half %.17g", i, kept);
        }
    }
    const double shared = common(*members[0], *members[1]);
    if (shared > 1e-6 * volume(*members[0]) + 1e-3)
        return trials::Verdict::wrong("the members overlap by %.17g", shared);
    return trials::Verdict::right();
}

trials::Verdict extendTrial(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const Placed kind = randomPlaced(r);
    const AcGePoint3d start = r.point(2000);
    const AcGeVector3d along = r.direction();
    const double length = r.uniform(200, 4000), distance = r.uniform(1, 1000);
    const int end = r.integer(kMemberStart, kMemberBothEnds);
    auto member = memberOf(kind.section, start, start + along * length, kind.rotation, kind.mirrored);
    noteSection(trial, "member", kind);
    notePoint(trial, "from", start);
    trial.note("length %.17g along (%.17g, %.17g, %.17g), extended by %.17g at end %d", length, along.x, along.y,
               along.z, distance, end);
    if (!DbxUtils::ExtendSteelComponent(member.get(), end, distance)) return trials::Verdict::wrong("not extended");
    const double grown = length + distance * (end == kMemberBothEnds ? 2 : 1);
    std::string why;
    if (!soundBody(*member, kind.section.area * grown, why)) return trials::Verdict::wrong("%s", why.c_str());
    const double pathLength = DbxUtils::GetLengthOfAcdbCurve(member->GetPathExtrude());
    if (std::abs(pathLength - grown) > 1e-9 * grown) return trials::Verdict::wrong("path %.17g", pathLength);
    return trials::Verdict::right();
}

trials::Verdict sliceTrial(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const Placed kind = randomPlaced(r);
    const AcGePoint3d start = r.point(2000);
    const AcGeVector3d along = r.direction();
    const double length = r.uniform(200, 4000), cut = length * r.uniform(0.01, 0.9);
    const bool atStart = r.chance(0.5);
    auto member = memberOf(kind.section, start, start + along * length, kind.rotation, kind.mirrored);
    noteSection(trial, "member", kind);
    notePoint(trial, "from", start);
    trial.note("length %.17g along (%.17g, %.17g, %.17g), cut %.17g from the %s", length, along.x, along.y, along.z,
               cut, atStart ? "start" : "end");
    // The square cut keeps the side its normal points to, the part away from the end cut off.
    const AcGePlane plane =
        atStart ? AcGePlane(start + along * cut, along) : AcGePlane(start + along * (length - cut), -along);
    AcDb3dSolid* other = nullptr;
    if (member->getSlice(plane, true, other) != Acad::eOk) return trials::Verdict::wrong("not sliced");
    const std::unique_ptr<AcDb3dSolid> offcut(other);
    std::string why;
    if (!soundBody(*member, kind.section.area * (length - cut), why)) return trials::Verdict::wrong("%s", why.c_str());
    if (!offcut || !soundBody(*offcut, kind.section.area * cut, why)) {
        return trials::Verdict::wrong("offcut: %s", offcut ? why.c_str() : "none");
    }
    // The far half of what is kept is whole.
    const double half = (length - cut) / 2;
    const double farPart = beyond(
        *member, atStart ? AcGePlane(start + along * (length - half), along) : AcGePlane(start + along * half, -along));
    if (trials::relative(farPart, kind.section.area * half) > 1e-6) {
        return trials::Verdict::wrong("far part %.17g", farPart);
    }
    return trials::Verdict::right();
}

std::string keysOf(const Section& section) {
    std::string keys;
    char buffer[64];
    for (const auto& [key, value] : section.keys) {
        std::snprintf(buffer, sizeof buffer, " %ls=%.17g", key, value);
        keys += buffer;
    }
    return keys;
}

Section randomTapered(trials::Random& r, double length) {
    const int kind = r.integer(0, 3);
    if (kind == 0 || kind == 1) {
        const double top = r.uniform(100, 400), bottom = top * r.uniform(0.6, 1.0);
        const double topFlange = top * r.uniform(0.05, 0.1), bottomFlange = bottom * r.uniform(0.05, 0.1);
        const double web = std::min(topFlange, bottomFlange) * r.uniform(0.5, 0.8);
        const double least = topFlange + bottomFlange + 50;
        if (kind == 0) {
            const double start = r.uniform(least, 900), end = r.uniform(least, 900);
            return {kTaperedWideFlange,
                    {{L"DEPTHST", start},
                     {L"DEPTHEND", end},
                     {L"BF_TOP", top},
                     {L"TF_TOP", topFlange},
                     {L"BF_BOTTOM", bottom},
                     {L"TF_BOTOM", bottomFlange},
                     {L"TW", web}},
                    0,
                    "tapered wide flange"};
        }
        const trials::Haunch h = trials::randomHaunch(r, least, 900, length);
        return {kHaunchWideFlange, trials::haunchedWideFlangeKeys<Keys>(h, top, topFlange, bottom, bottomFlange, web),
                0, "haunched wide flange"};
    }
    if (kind == 2) {
        const double start = r.uniform(100, 700), end = r.uniform(100, 700);
        const double wall = std::min(start, end) * r.uniform(0.03, 0.1);
        return {kTaperedCircular, {{L"DIAS", start}, {L"DIAE", end}, {L"THK_CONE", wall}}, 0, "tapered circular"};
    }
    const double start = r.uniform(100, 700), middle = r.uniform(100, 700), end = r.uniform(100, 700);
    const double wall = std::min(start, std::min(middle, end)) * r.uniform(0.03, 0.1);
    const double coneStart = length * r.uniform(0.05, 0.45), coneEnd = length * r.uniform(0.05, 0.45);
    return {kHaunchCircular,
            {{L"DIA_START", start},
             {L"DIA_MIDDLE", middle},
             {L"DIA_END", end},
             {L"CONE_LENGTH_START", coneStart},
             {L"CONE_LENGTH_END", coneEnd},
             {L"THK", wall}},
            0,
            "haunched circular"};
}

Section randomStationedSection(trials::Random& r, double length) {
    Section s;
    const double wall = r.chance(0.5) ? 0.0 : r.uniform(2, 8);
    if (r.chance(0.5)) {
        const double start = r.uniform(30, 300);
        const double end = r.uniform(30, 300);
        s.type = kTaperedCircular;
        s.keys = {{L"DIAS", start}, {L"DIAE", end}, {L"THK_CONE", wall}};
        s.name = "tapered circular";
    } else {
        const double start = r.uniform(30, 300);
        const double middle = r.uniform(30, 300);
        const double end = r.uniform(30, 300);
        const double startCone = r.uniform(0, 0.45) * length;
        const double endCone = r.uniform(0, 0.45) * length;
        s.type = kHaunchCircular;
        s.keys = {{L"DIA_START", start},
                  {L"DIA_MIDDLE", middle},
                  {L"DIA_END", end},
                  {L"CONE_LENGTH_START", startCone},
                  {L"CONE_LENGTH_END", endCone},
                  {L"THK", wall}};
        s.name = "haunched circular";
    }
    return s;
}

/// Where the approach to b is seen from: b's base point, or, for a rectangular wall on a line that rises or falls,
/// which stands upright on its path, the middle of its start outline's span along b's vertical, square to the path.
/// Its base point lies half the outline's height up that vertical, past the middle of what is seen along the path.
AcGePoint3d seenFrom(VantrelSteelComponent& b) {
    const AcGePoint3d base = b.GetBasePointToDrawFromInsertPoint();
    const AcDbLine* line = AcDbLine::cast(b.getExtrudePath());
    SteelComponentData* data = b.get_steel_data_for_read();
    AcGePoint3dArray outline;
    if (b.getSectionType() != kWallRectangle || line == nullptr || data == nullptr ||
        std::abs(line->endPoint().z - line->startPoint().z) <=
            1e-9 * std::max(1.0, line->startPoint().distanceTo(line->endPoint())) ||
        data->getCollectionMeshAt(0, outline) != 1 || outline.isEmpty())
        return base;
    const AcGeVector3d up = b.getVVertical().normal();
    double low = (outline.first() - base).dotProduct(up), high = low;
    for (const AcGePoint3d& point : outline) {
        low = std::min(low, (point - base).dotProduct(up));
        high = std::max(high, (point - base).dotProduct(up));
    }
    return base + up * ((low + high) / 2);
}

trials::Verdict judgeApproach(trials::Trial& trial, VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                              double setback, const AcGePoint3d& joined, const AcGeVector3d& away, double length,
                              bool joinedAtStart) {
    const AcGePoint3d middle = joined + away * (length / 2);
    const AcGeVector3d normal = b.getNormal().normal();
    const AcGeVector3d seen = away - normal * away.dotProduct(normal);
    const bool pastB = (middle - seenFrom(b)).dotProduct(seen) < 0;
    if (pastB) trial.note("its middle lies past the middle of the cutter's section: its far end is coped");
    const int joinedEnd = joinedAtStart ? 0 : 1;
    return judgeCope(trial, a, b, gap, AcGePlane(middle, pastB ? -away : away), pastB ? 1 - joinedEnd : joinedEnd,
                     setback);
}

}  // namespace endcut
