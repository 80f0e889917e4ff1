#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BodyTrials.h"
#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Curved bodies whose volume has a closed form (sections swept along lines, arcs, circles and polylines with corners,
// lofts along lines and arcs, offset prisms), worked on further: sliced by a plane, and half of them cut by,
// intersected with and united with a box or a cylinder. What a slice leaves on its two sides, and what a cut takes and
// leaves, make up the body to 1e-8 of it; a union is the body and the tool less what they share. Where the plane
// stands square to a straight leg of a sweep, or holds an arc's axis, and the rest of the path keeps clear of it, each
// side is the sweep of the path as far as the plane: the pieces before it, their run-ons at the mitres, and the share
// of the cut leg up to the plane. A refusal must leave both bodies as they were. Parts that miss the body by more than
// 1e-8 of it, but by no more than the gaps that the kernel leaves in their boundaries account for, are counted as
// refused where those gaps stay within a millionth of the body: their volumes are not known to that precision.

namespace {

constexpr double kPi = std::numbers::pi;
/// The share of trials that go on from the slice to Booleans with a tool, which take several times as long.
constexpr double kBooleanShare = 0.5;
using Point = AcGePoint3d;
using Vector = AcGeVector3d;

Vector unit(const Vector& v) {
    return v / v.length();
}

/// A body's volume and box, to tell whether an operation that was refused left it alone.
struct Snapshot {
    double volume = 0;
    Point low, high;
    bool held = false;

    bool same(const Snapshot& other) const {
        const auto exactly = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        return held == other.held && volume == other.volume && exactly(low, other.low) && exactly(high, other.high);
    }
};

Snapshot snapshot(const AcDb3dSolid& solid) {
    Snapshot shot;
    shot.volume = trials::kernelVolume(solid.body());
    AcDbExtents extents;
    if (solid.getGeomExtents(extents) == Acad::eOk) {
        shot.held = true;
        shot.low = extents.minPoint(), shot.high = extents.maxPoint();
    }
    return shot;
}

/// The kernel's volume of a body, 0 for none; integrated closely where asked, which takes several times as long.
/// Over a face that the kernel gives as a B-spline of many spans, such as a torus a Boolean converts, its quicker
/// integration can miss by more than 1e-8 of the body.
double volumeOrNone(const AcDb3dSolid* solid, bool closely = false) {
    if (solid == nullptr || solid->isNull()) return 0;
    return closely ? trials::kernelVolumeClosely(solid->body()) : trials::kernelVolume(solid->body());
}

/// The worse of two verdicts: wrong over refused over right.
trials::Verdict worse(trials::Verdict a, trials::Verdict b) {
    return static_cast<int>(b.kind) > static_cast<int>(a.kind) ? b : a;
}

/// How far the body's volume hangs on the point it is worked out about, brought to a point as far off as the body
/// is large: 0 for a body whose boundary closes up, and for none. Where the kernel leaves gaps of its tolerance
/// between faces, the volume is known to no better than this.
double openness(const AcDb3dSolid* solid) {
    if (solid == nullptr || solid->isNull()) return 0;
    AcDbExtents extents;
    if (solid->getGeomExtents(extents) != Acad::eOk) return 0;
    const Point low = extents.minPoint(), high = extents.maxPoint(), middle = low + (high - low) / 2;
    const Vector away(600, -480, 640);
    const double near = trials::kernelVolumeAbout(solid->body(), middle.x, middle.y, middle.z);
    const double far =
        trials::kernelVolumeAbout(solid->body(), middle.x + away.x, middle.y + away.y, middle.z + away.z);
    return std::abs(far - near) * (high - low).length() / away.length();
}

/// Judges that the parts' volumes make up `whole` to 1e-8 of it. Where they miss, but by no more than the bodies
/// involved leave open, the kernel's answer is not judged to that precision and the trial is refused with how far
/// it is off; a miss beyond that is wrong, and so is any miss from bodies open by more than a millionth of the whole,
/// whose faces part by more than the kernel's tolerances account for.
trials::Verdict addsUp(const char* what, double parts, double whole, const std::vector<const AcDb3dSolid*>& bodies) {
    const double off = std::abs(parts - whole);
    if (off <= 1e-8 * std::abs(whole)) return trials::Verdict::right();
    double open = 0;
    for (const AcDb3dSolid* body : bodies) open += openness(body);
    if (off <= 1e-8 * std::abs(whole) + open && open <= 1e-6 * std::abs(whole))
        return trials::Verdict::refused("%s: off by %.3g of the whole, its bodies open by %.3g of it", what,
                                        off / std::abs(whole), open / std::abs(whole));
    return trials::Verdict::wrong("%s: %.17g, expected %.17g (off by %.3g of it; its bodies open by %.3g of it)", what,
                                  parts, whole, off / std::abs(whole), open / std::abs(whole));
}

/// A plane through `origin` with the unit normal.
struct Cut {
    Point origin;
    Vector normal;

    /// The normal and two directions in the plane, each either way.
    std::vector<Vector> directions() const {
        const Vector x = normal.perpVector().normal(), y = normal.crossProduct(x);
        return {normal, -normal, x, -x, y, -y};
    }
};

/// The volume of each side of a plane where it has a closed form.
struct Sides {
    bool known = false;
    double kept = 0, other = 0;
};

const Vector kAxes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

/// Whether the box of the solid touches it on every side: each side as far from `from` as the farthest node of a
/// mesh of the solid along its axis, to `slack`. Empty where it does; else how far a side stands off.
std::string boxTouches(const AcDb3dSolid& solid, const char* name, const Point& from, double deflection, double slack) {
    AcDbExtents extents;
    if (solid.getGeomExtents(extents) != Acad::eOk) return std::string("the ") + name + " has no box";
    const std::vector<double> reaches =
        trials::kernelReaches(solid.body(), from, std::vector<Vector>(std::begin(kAxes), std::end(kAxes)), deflection);
    const Vector low = extents.minPoint() - from, high = extents.maxPoint() - from;
    const double sides[] = {high.x, -low.x, high.y, -low.y, high.z, -low.z};
    for (int k = 0; k < 6; ++k) {
        // A mesh that the kernel could not make tells nothing.
        if (std::isnan(reaches[k])) continue;
        if (!(std::abs(sides[k] - reaches[k]) <= slack)) {
            char why[200];
            std::snprintf(why, sizeof why, "the %s's box reaches %.17g along (%g, %g, %g), its mesh %.17g", name,
                          sides[k], kAxes[k].x, kAxes[k].y, kAxes[k].z, reaches[k]);
            return why;
        }
    }
    return {};
}

/// Slices the body by the plane, both sides, and judges them: each one or more valid solids on its own side whose
/// box touches it on every side, together reaching as far as the body every way, their volumes the body's and, where
/// known, their own closed forms to `slack`.
trials::Verdict judgeSlice(trials::Trial& trial, const AcDb3dSolid& body, const Cut& cut, const Sides& sides,
                           double slack) {
    trial.note("slice at (%.17g, %.17g, %.17g) normal (%.17g, %.17g, %.17g)%s", cut.origin.x, cut.origin.y,
               cut.origin.z, cut.normal.x, cut.normal.y, cut.normal.z, sides.known ? ", sides known" : "");
    const double whole = trials::kernelVolume(body.body());
    const std::vector<Vector> directions = cut.directions();
    AcDbExtents extents;
    if (body.getGeomExtents(extents) != Acad::eOk) return trials::Verdict::wrong("the body has no box");
    // A mesh's nodes lie on the faces, but can stray past a face's edge by about the deflection where the mesh
    // takes a curved edge by its chords.
    const double size = (extents.maxPoint() - extents.minPoint()).length(), deflection = 2e-4 * size;
    const std::vector<double> reaches = trials::kernelReaches(body.body(), cut.origin, directions, deflection);
    AcDb3dSolid kept(body);
    const Snapshot before = snapshot(kept);
    AcDb3dSolid* negative = nullptr;
    const Acad::ErrorStatus status = kept.getSlice(AcGePlane(cut.origin, cut.normal), Adesk::kTrue, negative);
    const std::unique_ptr<AcDb3dSolid> other(negative);
    if (status != Acad::eOk) {
        if (!snapshot(kept).same(before))
            return trials::Verdict::wrong("the slice refused (%d) changed the body", status);
        if (other != nullptr) return trials::Verdict::wrong("the slice refused (%d) handed out a side", status);
        return trials::Verdict::refused("slice: status %d", status);
    }
    if (other == nullptr || other->isNull()) {
        // Nothing cut off: the body must lie wholly on one side and stay as it was.
        if (reaches[0] > 2 * deflection && reaches[1] > 2 * deflection)
            return trials::Verdict::wrong(
                "the body reaches %.17g and %.17g past the plane either way, but nothing was cut off", reaches[0],
                reaches[1]);
        if (trials::relative(trials::kernelVolume(kept.body()), whole) > 1e-12)
            return trials::Verdict::wrong("a slice that cut nothing changed the volume from %.17g to %.17g", whole,
                                          trials::kernelVolume(kept.body()));
        return trials::Verdict::right();
    }
    const struct {
        const char* name;
        const AcDb3dSolid& solid;
        double expected;
    } halves[] = {{"kept side", kept, sides.kept}, {"other side", *other, sides.other}};
    std::vector<double> sideReaches[2];
    double total = 0;
    for (int i = 0; i < 2; ++i) {
        const auto& half = halves[i];
        if (half.solid.isNull()) return trials::Verdict::wrong("the %s is empty", half.name);
        if (trials::kernelSolids(half.solid.body()) < 1)
            return trials::Verdict::wrong("the %s holds no solid", half.name);
        if (!trials::kernelValid(half.solid.body()))
            return trials::Verdict::wrong("the kernel finds the %s invalid", half.name);
        const std::string box = boxTouches(half.solid, half.name, cut.origin, deflection, 2 * deflection);
        if (!box.empty()) return trials::Verdict::wrong("%s", box.c_str());
        sideReaches[i] = trials::kernelReaches(half.solid.body(), cut.origin, directions, deflection);
        // The kept side lies along the normal, the other behind the plane.
        const double across = sideReaches[i][i == 0 ? 1 : 0];
        if (across > 2 * deflection)
            return trials::Verdict::wrong("the %s reaches %.17g across the plane", half.name, across);
        // Vertices lie where the kernel put them, so those that the cut made lie in the plane to its tolerance.
        const double vertexAcross =
            trials::kernelVertexReach(half.solid.body(), cut.origin, directions[i == 0 ? 1 : 0]);
        const double tolerance = 10 * std::max(1e-7, trials::kernelLargestTolerance(half.solid.body()));
        if (vertexAcross > tolerance)
            return trials::Verdict::wrong("a vertex of the %s lies %.17g across the plane", half.name, vertexAcross);
        const double volume = volumeOrNone(&half.solid);
        total += volume;
        if (sides.known && std::abs(volume - half.expected) > slack)
            return trials::Verdict::wrong("the %s's volume is %.17g, expected %.17g (off by %.3g)", half.name, volume,
                                          half.expected, volume - half.expected);
    }
    trials::Verdict sum = addsUp("the sides' volumes against the body's", total, whole, {&body, &kept, other.get()});
    if (sum.kind != trials::Verdict::Kind::right)
        sum = addsUp("the sides' volumes, integrated closely, against the body's",
                     volumeOrNone(&kept, true) + volumeOrNone(other.get(), true), volumeOrNone(&body, true),
                     {&body, &kept, other.get()});
    if (sum.kind == trials::Verdict::Kind::wrong) return sum;
    for (size_t k = 0; k < directions.size(); ++k) {
        const double farthest = std::max(sideReaches[0][k], sideReaches[1][k]);
        if (std::abs(farthest - reaches[k]) > 2 * deflection)
            return trials::Verdict::wrong("the sides reach %.17g along (%.17g, %.17g, %.17g), the body %.17g", farthest,
                                          directions[k].x, directions[k].y, directions[k].z, reaches[k]);
    }
    return sum;
}

/// A box of the sizes, or a cylinder along z of the radius (x) and height (z), its middle at `centre`, its z along
/// `zAxis`.
struct Tool {
    bool cylinder = false;
    double x = 0, y = 0, z = 0;
    Point centre;
    Vector xAxis, zAxis;

    double volume() const { return cylinder ? kPi * x * x * z : x * y * z; }
};

Tool randomTool(trials::Random& r, bool cylinder, const Point& centre, double size) {
    Tool tool;
    tool.cylinder = cylinder;
    tool.x = size * r.uniform(0.2, 2);
    tool.y = size * r.uniform(0.2, 2);
    tool.z = size * r.uniform(0.2, 3);
    tool.centre = centre;
    tool.zAxis = r.direction();
    tool.xAxis = r.squareTo(tool.zAxis);
    if (cylinder) tool.y = tool.x;
    return tool;
}

bool makeTool(const Tool& tool, AcDb3dSolid& solid) {
    const Acad::ErrorStatus status =
        tool.cylinder ? solid.createFrustum(tool.z, tool.x, tool.x, tool.x) : solid.createBox(tool.x, tool.y, tool.z);
    if (status != Acad::eOk) return false;
    return solid.transformBy(AcGeMatrix3d::alignCoordSys(Point(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0),
                                                         Vector(0, 0, 1), tool.centre, tool.xAxis,
                                                         tool.zAxis.crossProduct(tool.xAxis), tool.zAxis)) == Acad::eOk;
}

/// Cuts the tool from the body, intersects and unites them, and judges the answers: each valid, the cut and the
/// common part making up the body, the union the body and the tool less what they share.
trials::Verdict judgeBooleans(trials::Trial& trial, const AcDb3dSolid& body, const Tool& tool) {
    trial.note("%s %.17g x %.17g x %.17g at (%.17g, %.17g, %.17g), z (%.17g, %.17g, %.17g), x (%.17g, %.17g, %.17g)",
               tool.cylinder ? "cylinder" : "box", tool.x, tool.y, tool.z, tool.centre.x, tool.centre.y, tool.centre.z,
               tool.zAxis.x, tool.zAxis.y, tool.zAxis.z, tool.xAxis.x, tool.xAxis.y, tool.xAxis.z);
    AcDb3dSolid original;
    if (!makeTool(tool, original)) return trials::Verdict::wrong("no tool");
    double whole = trials::kernelVolume(body.body()), toolVolume = trials::kernelVolume(original.body());
    if (trials::relative(toolVolume, tool.volume()) > 1e-9)
        return trials::Verdict::wrong("the tool's volume is %.17g, expected %.17g", toolVolume, tool.volume());
    const struct {
        AcDb::BoolOperType operation;
        const char* name;
    } operations[] = {{AcDb::kBoolSubtract, "cut"}, {AcDb::kBoolIntersect, "common part"}, {AcDb::kBoolUnite, "union"}};
    double volumes[3] = {0, 0, 0};
    std::vector<AcDb3dSolid> results(3, body);
    trials::Verdict refusal = trials::Verdict::right();
    for (int i = 0; i < 3; ++i) {
        AcDb3dSolid& result = results[i];
        AcDb3dSolid other(original);
        const Snapshot before = snapshot(result), toolBefore = snapshot(other);
        const Acad::ErrorStatus status = result.booleanOper(operations[i].operation, &other);
        if (status != Acad::eOk) {
            if (!snapshot(result).same(before) || !snapshot(other).same(toolBefore))
                return trials::Verdict::wrong("the %s refused (%d) changed a body", operations[i].name, status);
            refusal = trials::Verdict::refused("%s: status %d", operations[i].name, status);
            volumes[i] = -1;
            continue;
        }
        if (!result.isNull() && !trials::kernelValid(result.body()))
            return trials::Verdict::wrong("the kernel finds the %s invalid", operations[i].name);
        volumes[i] = volumeOrNone(&result);
    }
    if (refusal.kind != trials::Verdict::Kind::right) return refusal;
    const auto judged = [&](const char* how) {
        const double cut = volumes[0], common = volumes[1], united = volumes[2];
        const std::string partsWhat = std::string("the cut and the common part") + how + " against the body";
        const trials::Verdict parts = addsUp(partsWhat.c_str(), cut + common, whole, {&body, &results[0], &results[1]});
        if (parts.kind == trials::Verdict::Kind::wrong) return parts;
        const std::string unionWhat =
            std::string("the union") + how + " against the body and the tool less their common part";
        return worse(parts,
                     addsUp(unionWhat.c_str(), united, whole + toolVolume - common, {&body, &results[1], &results[2]}));
    };
    const trials::Verdict quickly = judged("");
    if (quickly.kind == trials::Verdict::Kind::right) return quickly;
    for (int i = 0; i < 3; ++i) volumes[i] = volumeOrNone(&results[i], true);
    whole = volumeOrNone(&body, true);
    toolVolume = volumeOrNone(&original, true);
    return judged(", integrated closely,");
}

/// A plane through a random point of the body's box, facing any way.
Cut randomCut(trials::Random& r, const AcDb3dSolid& solid) {
    AcDbExtents extents;
    solid.getGeomExtents(extents);
    const Point low = extents.minPoint(), high = extents.maxPoint();
    Cut cut;
    const double x = r.uniform(low.x, high.x);
    const double y = r.uniform(low.y, high.y);
    const double z = r.uniform(low.z, high.z);
    cut.origin = Point(x, y, z);
    cut.normal = r.direction();
    return cut;
}

/// A random point of the body's box.
Point pointInBox(trials::Random& r, const AcDb3dSolid& solid) {
    return randomCut(r, solid).origin;
}

/// The slice and the Booleans of a body known by its volume only.
trials::Verdict splitBody(trials::Trial& trial, AcDb3dSolid& solid, double expected, double tolerance,
                          double booleanShare) {
    trials::Random& r = trial.random;
    AcDbExtents extents;
    if (solid.getGeomExtents(extents) != Acad::eOk) return trials::Verdict::wrong("no box");
    const double size = (extents.maxPoint() - extents.minPoint()).length();
    const trials::Verdict verdict = judgeSlice(trial, solid, randomCut(r, solid), Sides(), tolerance * expected);
    if (verdict.kind == trials::Verdict::Kind::wrong || !r.chance(booleanShare)) return verdict;
    const bool cylinder = r.chance(0.5);
    const Point centre = pointInBox(r, solid);
    const double scale = size * r.uniform(0.05, 0.5);
    return worse(verdict, judgeBooleans(trial, solid, randomTool(r, cylinder, centre, scale)));
}

// ---- sweeps, whose legs are known ----

Point legPoint(const bodytrials::SweptLeg& leg, double fraction) {
    if (!leg.arc) return leg.start + (leg.end - leg.start) * fraction;
    return leg.centre + turned(leg.start - leg.centre, leg.axis, leg.sweep * fraction);
}

Vector legTangent(const bodytrials::SweptLeg& leg, double fraction) {
    if (!leg.arc) return unit(leg.end - leg.start);
    return unit(leg.axis.crossProduct(legPoint(leg, fraction) - leg.centre));
}

double legLength(const bodytrials::SweptLeg& leg) {
    return leg.arc ? (leg.start - leg.centre).length() * leg.sweep : (leg.end - leg.start).length();
}

/// How far from the path the body reaches: the section's reach, and near a corner as far as the mitre takes it, a
/// point w off the path meeting the mitre plane w / cos(half the turn) from the corner (with room for an arc's
/// run-on).
double bodyReach(const bodytrials::Swept& swept) {
    const size_t count = swept.legs.size();
    double sharpest = 0;
    for (size_t i = 1; i < count + (swept.closed ? 1 : 0); ++i) {
        const auto& before = swept.legs[(i - 1) % count];
        const auto& after = swept.legs[i % count];
        sharpest = std::max(sharpest, legTangent(before, 1).angleTo(legTangent(after, 0)));
    }
    return 1.5 * swept.outline.reach() / std::cos(sharpest / 2);
}

/// The volume on each side of the plane square to leg `cut` at `fraction` along it, where the rest of the body lies
/// clear of the plane on its own side: the pieces before the plane with their run-ons, and the share of the cut
/// leg, for the side behind the plane (`other`), and the rest for the side its normal points to (`kept`).
Sides sidesOfSquareCut(const bodytrials::Swept& swept, size_t cut, double fraction, const Cut& plane, bool facing) {
    Sides sides;
    const auto& legs = swept.legs;
    const double reach = bodyReach(swept), step = swept.outline.reach() / 4;
    if (swept.closed) {
        // Only a whole circle, halved by any plane through its axis.
        if (legs.size() != 1 || !legs[0].arc) return sides;
        sides.known = true;
        sides.kept = sides.other = legs[0].volume / 2;
        return sides;
    }
    if (legs[cut].arc && (legs[cut].sweep * fraction > kPi - 0.05 || legs[cut].sweep * (1 - fraction) > kPi - 0.05))
        return sides;
    const double sign = facing ? 1 : -1;
    // Along, before the plane is behind it.
    const auto clear = [&](const Point& point, bool before, double margin) {
        const double distance = sign * plane.normal.dotProduct(point - plane.origin);
        return before ? distance < -margin : distance > margin;
    };
    if ((cut > 0 && !clear(legs[cut].start, true, reach)) ||
        (cut + 1 < legs.size() && !clear(legs[cut].end, false, reach)))
        return sides;
    for (size_t i = 0; i < legs.size(); ++i) {
        if (i == cut) continue;
        const int steps = std::max(4, static_cast<int>(legLength(legs[i]) / step) + 1);
        for (int k = 0; k <= steps; ++k)
            if (!clear(legPoint(legs[i], double(k) / steps), i < cut, reach + step)) return sides;
    }
    double before = legs[cut].headRunOn + fraction * legs[cut].volume;
    double after = (1 - fraction) * legs[cut].volume + legs[cut].tailRunOn;
    for (size_t i = 0; i < legs.size(); ++i) {
        const double whole = legs[i].headRunOn + legs[i].volume + legs[i].tailRunOn;
        if (i < cut) before += whole;
        if (i > cut) after += whole;
    }
    sides.known = true;
    sides.kept = facing ? after : before;
    sides.other = facing ? before : after;
    return sides;
}

trials::Verdict splitSweep(trials::Trial& trial, AcDb3dSolid& solid, const bodytrials::Swept& swept) {
    trials::Random& r = trial.random;
    const double reach = swept.outline.reach(), slack = 1e-7 * swept.volume;
    // Half the time square to a leg, through an arc's axis; else through a point near the path, facing any way.
    const size_t leg = static_cast<size_t>(r.integer(0, static_cast<int>(swept.legs.size()) - 1));
    const double fraction = r.uniform(0.05, 0.95);
    Cut cut;
    Sides sides;
    if (r.chance(0.5)) {
        const bool facing = r.chance(0.5);
        cut.origin = legPoint(swept.legs[leg], fraction);
        cut.normal = legTangent(swept.legs[leg], fraction) * (facing ? 1 : -1);
        sides = sidesOfSquareCut(swept, leg, fraction, cut, facing);
    } else {
        const Vector off = r.direction() * (reach * r.uniform(0, 1));
        cut.origin = legPoint(swept.legs[leg], fraction) + off;
        cut.normal = r.direction();
    }
    const trials::Verdict verdict = judgeSlice(trial, solid, cut, sides, slack);
    if (verdict.kind == trials::Verdict::Kind::wrong || !r.chance(kBooleanShare)) return verdict;
    const bool cylinder = r.chance(0.5);
    const size_t on = static_cast<size_t>(r.integer(0, static_cast<int>(swept.legs.size()) - 1));
    const double along = r.uniform(0, 1);
    const Vector off = r.direction() * (reach * r.uniform(0, 1.5));
    return worse(verdict,
                 judgeBooleans(trial, solid, randomTool(r, cylinder, legPoint(swept.legs[on], along) + off, reach)));
}

/// One trial: a body of one of the families, found right by its own closed form, split.
trials::Verdict splitTrial(trials::Trial& trial) {
    const auto split = [&trial](AcDb3dSolid& solid, double expected, double tolerance) {
        return splitBody(trial, solid, expected, tolerance, kBooleanShare);
    };
    // A loft along an arc has faces that the kernel fits, and its Booleans take seconds.
    const auto splitSeldom = [&trial](AcDb3dSolid& solid, double expected, double tolerance) {
        return splitBody(trial, solid, expected, tolerance, kBooleanShare / 3);
    };
    // Mostly sweeps; a loft along an arc, whose Booleans take seconds, seldom.
    const int kind = trial.random.integer(0, 19);
    switch (kind < 12 ? 0 : kind < 15 ? 1 : kind < 18 ? 2 : 3) {
        case 1: return bodytrials::loftLineTrial(trial, split);
        case 2: return bodytrials::offsetPrismTrial(trial, split);
        case 3: return bodytrials::loftArcTrial(trial, splitSeldom);
        default:
            return bodytrials::sweptLegsTrial(trial, [&trial](AcDb3dSolid& solid, const bodytrials::Swept& swept) {
                return splitSweep(trial, solid, swept);
            });
    }
}

}  // namespace

TEST(SweepSplitTrials, SlicesAndBooleansOfCurvedBodiesMakeUpTheBody) {
    const trials::Tally tally = trials::run("sweep-split", 60, 60.0, splitTrial);
    EXPECT_LE(tally.refused, tally.total() / 40 + 1);
}

namespace {

/// The cut of the tool from the body and their common part, which must make up the body to 1e-8 of it.
struct Parts {
    double body = 0, cut = 0, common = 0, united = 0;
    bool made = false;
};

Parts partsOf(const AcDb3dSolid& body, const Tool& tool) {
    Parts parts;
    AcDb3dSolid original;
    if (!makeTool(tool, original)) return parts;
    AcDb3dSolid cut(body), common(body), united(body), one(original), two(original), three(original);
    if (cut.booleanOper(AcDb::kBoolSubtract, &one) != Acad::eOk ||
        common.booleanOper(AcDb::kBoolIntersect, &two) != Acad::eOk ||
        united.booleanOper(AcDb::kBoolUnite, &three) != Acad::eOk)
        return parts;
    if (!trials::kernelValid(cut.body()) || !trials::kernelValid(common.body()) || !trials::kernelValid(united.body()))
        return parts;
    parts.body = trials::kernelVolume(body.body());
    parts.cut = trials::kernelVolume(cut.body());
    parts.common = trials::kernelVolume(common.body());
    parts.united = trials::kernelVolume(united.body());
    parts.made = true;
    return parts;
}

}  // namespace

/// A ring (a round bar for no bore) turned about the axis through `centre` along `normal` by `turn` from the
/// angle `from`, measured from the axis's own x, at `radius` from it.
AcDb3dSolid turnedRing(double outer, double bore, const Point& centre, const Vector& normal, double radius, double from,
                       double turn) {
    const Vector x = normal.perpVector().normal(), y = normal.crossProduct(x);
    const Vector out = x * std::cos(from) + y * std::sin(from);
    const auto region = trials::makeRegion(bore > 0 ? trials::ring(outer, bore) : trials::circle(outer),
                                           {centre + out * radius, out, normal});
    AcDb3dSolid solid;
    if (region != nullptr) solid.revolve(region.get(), centre, normal, turn);
    return solid;
}

// A ring 6.47 across with a bore of 3.16 turned a whole turn on a radius of 87.2, some 75 from the origin, and a
// cylinder 9.01 across and 8.55 long through its tube aslant. The kernel's cut ends the curves that it fits where the
// cylinder and its end crosses the ring's faces up to 1.4e-8 short of each other in those faces' parameters; so left,
// the cut and the union each came out 1.86e-3 (1.35e-7 of the ring) over what the common part leaves, and their
// volumes moved by 1.37e-3 about a point as far off as the ring is large.
TEST(SweepSplitTrials, ARingRoundACircleCutByACylinderMakesUpItsVolume) {
    const double outer = 3.2343044544981963, bore = 1.5775329845149395, radius = 87.206423455444607;
    const Point centre(46.331514163685654, -40.952453365214204, 44.392321158775516);
    const Vector normal = Vector(-0.98052385622002214, 0.18636544422310591, 0.061974902847376168).normal();
    const Vector out = normal.perpVector().normal();
    const auto region = trials::makeRegion(trials::ring(outer, bore), {centre + out * radius, out, normal});
    ASSERT_NE(region, nullptr);
    AcDb3dSolid ring;
    ASSERT_EQ(ring.revolve(region.get(), centre, normal, 2 * kPi), Acad::eOk);
    const double volume = 2 * kPi * radius * kPi * (outer * outer - bore * bore);
    EXPECT_NEAR(trials::kernelVolume(ring.body()), volume, 1e-9 * volume);
    Tool tool;
    tool.cylinder = true;
    tool.x = tool.y = 4.5066841594921634, tool.z = 8.5548493438295203;
    tool.centre = Point(32.615853439955252, -84.056869077828253, -32.094562372992428);
    tool.zAxis = Vector(0.82317807604970639, 0.56287074746972077, 0.074527691189125278).normal();
    tool.xAxis = Vector(0.35385712916714962, -0.40593549474434948, -0.84261587110868219).normal();
    const Parts parts = partsOf(ring, tool);
    ASSERT_TRUE(parts.made);
    EXPECT_GT(parts.common, 0);
    EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
    EXPECT_NEAR(parts.united, parts.body + tool.volume() - parts.common, 1e-8 * parts.united);
    AcDb3dSolid cut(ring), cutter;
    ASSERT_TRUE(makeTool(tool, cutter));
    ASSERT_EQ(cut.booleanOper(AcDb::kBoolSubtract, &cutter), Acad::eOk);
    EXPECT_LE(openness(&cut), 1e-9 * parts.body);
}

// A round bar 0.685 across turned 4.81 rad on a radius of 9.62, and a cylinder 0.323 across and 0.633 long through it
// aslant. The bar is Pappus's volume to 1e-9; with the curves that the kernel fits to the crossing left a hair short
// of each other in the bar's faces, the cut and the common part came out 2.42e-6 (1.42e-7 of the bar) short of it,
// and the union 2.49e-6 short of the bar and the cylinder less the common part.
TEST(SweepSplitTrials, ABarRoundAnArcCutByAThinnerCylinderMakesUpItsVolume) {
    const double outer = 0.34253599708786553, radius = 9.6225116170670422, from = 2.5688320935080537;
    const double turn = 7.3768820692172294 - from;
    const AcDb3dSolid bar =
        turnedRing(outer, 0, Point(19.408818344280505, -6.5344457113818564, 16.118657933452965),
                   Vector(0.50014303120992254, 0.76825774099353084, -0.39954598200415825).normal(), radius, from, turn);
    const double volume = turn * radius * kPi * outer * outer;
    ASSERT_FALSE(bar.isNull());
    EXPECT_NEAR(trials::kernelVolume(bar.body()), volume, 1e-9 * volume);
    Tool tool;
    tool.cylinder = true;
    tool.x = tool.y = 0.16171274293741894, tool.z = 0.63326099880863396;
    tool.centre = Point(12.452223505181198, -5.2575963916535606, 9.5839103088356943);
    tool.zAxis = Vector(0.88259568212880923, -0.46989025297646142, 0.015100067724985289).normal();
    tool.xAxis = Vector(-0.01116515476240296, 0.011159773400845669, 0.99987539162476313).normal();
    const Parts parts = partsOf(bar, tool);
    ASSERT_TRUE(parts.made);
    EXPECT_GT(parts.common, 0);
    EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
    EXPECT_NEAR(parts.united, parts.body + tool.volume() - parts.common, 1e-8 * parts.united);
}

// Seeds at which the trials found parts that missed the body by more than 1e-8 of it, beyond what gaps in their
// boundaries accounted for: round bars 0.34 and 0.82 across and a ring 4.9 across swept round arcs and a whole circle,
// each cut by a cylinder, whose cut and common part came out 1.5e-7 and 1.6e-8 of the body short and 3.8e-8 over, and
// a ring 2.8 across on an arc cut by a box, 2.1e-8 short; a prism with a rectangular and a round hole grown by 0.1
// and cut by a cylinder, whose union came out 3.3e-8 over, and a ring prism 0.94 across shrunk by 0.14 and cut by a
// box, 5.7e-8 short, where closing the loops of the cut's faces takes an edge's curve on a cylinder a little past its
// tolerance; outlines lofted along arcs, whose union with a box came out 1.1e-8 over, and whose sides, sliced
// through, 1.1e-8 to 1.9e-8 off.
TEST(SweepSplitTrials, FoundCases) {
    const uint64_t seeds[] = {0x7841e86cbbfa0b97ull, 0xb19559a829eff01eull, 0xb19559a829eff2a2ull,
                              0x7841e86cbbfa0d7eull, 0x7841e86cbbfa0c36ull, 0xb19559a829eff021ull,
                              0xb19559a829eff050ull, 0xb19559a829eff2cbull, 0x4baa7e1ced25c7b9ull,
                              0x4baa7e1ced25c76full, 0x4baa7e1ced25c6d1ull, 0x4baa7e1ced25c93aull};
    for (const uint64_t seed : seeds) {
        trials::Trial trial("sweep-split", seed);
        const trials::Verdict verdict = splitTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << std::hex << seed << ": " << verdict.why << "\n"
                                                              << trial.inputs();
    }
}

// A U 3.7 by 4 swept round a whole circle of radius 54 and cut by a cylinder 4.4 across: the kernel gave a short
// stretch of the crossing of one of the U's cones with the cylinder as a chord, 3.2e-4 off the cylinder in its
// middle, and the cut and the common part came out 1.4e-7 of the U over it, their volumes hanging on the point they
// are worked out about by 1.9e-6 of it.
TEST(SweepSplitTrials, AURoundACircleCutByACylinderMakesUpItsVolume) {
    trials::expectFound("sweep-split", {{0xcf8670f22e0f3190ull, trials::Verdict::Kind::right}}, splitTrial);
}

// A round bar 5.0 across swept round a whole circle of radius 52.4 and cut by a box 1.35 x 2.42 x 1.00 through its
// tube. The cut is made with the bar's torus given as a B-spline surface, over which the kernel's integration to
// 1e-10 came out 9.9e-5 (1.54e-8 of the bar) over, though every face of both parts closes up; integrated closely, the
// cut and the common part make up the bar to 1.1e-9 of it.
TEST(SweepSplitTrials, ARoundBarRoundACircleCutByABoxMakesUpItsVolume) {
    trials::Trial trial("sweep-split", 0x07ca423515de4c90ull);
    const trials::Verdict verdict = splitTrial(trial);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// Half the processor time within which a trial of slices and Booleans must end, four times as long under the
// sanitizers.
const double kHalfATrialsBound = trials::sanitized() ? 120.0 : 30.0;

// A seed at which a trial ran past its time bound: a rectangle 70 by 47 with a rectangular and a round hole, lofted
// along 359 degrees of an arc of radius 770 and scaled from 1 to 1.41 along it, sliced aslant, then cut by, intersected
// with and united with a cylinder 400 across. It must end well within that bound, in half of it.
TEST(SweepSplitTrials, ALoftRoundNearlyAWholeTurnCutByACylinderEndsInTime) {
    const double start = trials::threadSeconds();
    trials::expectFound("sweep-split", {{0x8cc1c016a501eea6ull, trials::Verdict::Kind::right}}, splitTrial);
    EXPECT_LT(trials::threadSeconds() - start, kHalfATrialsBound);
}

// A seed at which a trial ran past its time bound: a rectangle 6.7 by 13.7 with a rectangular and a round hole, swept
// along a polyline of four legs, two of them arcs, some 660 long, sliced aslant, then cut by, intersected with and
// united with a box 10 by 6 by 14. Most of its time went into classifying points against the sweep's faces to check
// that the Booleans' pieces lie in place. It must end well within that bound, in half of it.
TEST(SweepSplitTrials, AHoledSectionSweptAlongArcsAndCutByABoxEndsInTime) {
    const double start = trials::threadSeconds();
    trials::expectFound("sweep-split", {{0x57b6cc80398681f3ull, trials::Verdict::Kind::right}}, splitTrial);
    EXPECT_LT(trials::threadSeconds() - start, kHalfATrialsBound);
}

// Seeds at which a side's box stopped short of the side, by 0.16 of a ring 4 across swept round a whole circle of
// radius 39 and halved through the circle's axis, and by 0.29 of another: the side reaches farthest where the surface
// of its tube turns back next to the seam of its parameters.
TEST(SweepSplitTrials, TheBoxesOfAHalvedRingTouchIt) {
    trials::expectFound(
        "sweep-split",
        {{0x45870f857e05f917ull, trials::Verdict::Kind::right}, {0x45870f857e05f96eull, trials::Verdict::Kind::right}},
        splitTrial);
}

// A round bar 95 across lofted between two equal circles along an arc of 278 degrees on a radius of 557, its axis
// aslant, sliced by the level plane z = -332.67 a third of the way up its box: the side kept above the plane has its
// section in the plane, so its box reaches down to the plane and no farther, and the side below reaches up to it.
// The loft's faces are fitted, and the slice trims them: the box bounds those faces, not the patches of surface that
// their parameters span.
TEST(SweepSplitTrials, TheBoxOfALoftOnAnArcSlicedAslantEndsAtThePlane) {
    const double reach = 47.516123533797803, radius = 556.52330262339501, sweep = 4.8471844145082699;
    const Point centre(-342.99815542810882, -295.58534708568993, -106.67282569647665);
    const Vector normal(-0.4977898543802497, -0.78539345211318912, 0.36791627614692102);
    const double level = -332.67453801141949;
    const Vector x = normal.perpVector().normal(), y = normal.crossProduct(x);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections, guides;
    for (const double angle : {0.0, sweep}) {
        const Vector out = x * std::cos(angle) + y * std::sin(angle);
        regions.push_back(trials::makeRegion(trials::circle(reach), {centre + out * radius, out, normal}));
        ASSERT_NE(regions.back(), nullptr);
        sections.append(regions.back().get());
    }
    AcDbArc path(centre, normal, radius, 0, sweep);
    AcDb3dSolid kept;
    AcDbLoftOptions options;
    ASSERT_EQ(kept.createLoftedSolid(sections, guides, &path, options), Acad::eOk);
    const double volume = kPi * reach * reach * radius * sweep;
    ASSERT_NEAR(trials::kernelVolume(kept.body()), volume, 1e-7 * volume);
    // Along a unit d the section at angle t reaches d.centre + radius a + reach sqrt(a^2 + b^2), a = d.(x cos t +
    // y sin t), b = d.normal; with radius > reach that grows with a, so the loft reaches farthest where a is greatest.
    AcDbExtents whole;
    ASSERT_EQ(kept.getGeomExtents(whole), Acad::eOk);
    for (int k = 0; k < 6; ++k) {
        const Vector d = kAxes[k];
        const double dx = d.dotProduct(x), dy = d.dotProduct(y), b = d.dotProduct(normal);
        const double heading = std::fmod(std::atan2(dy, dx) + 2 * kPi, 2 * kPi);
        const double a =
            heading <= sweep ? std::hypot(dx, dy) : std::max(dx, dx * std::cos(sweep) + dy * std::sin(sweep));
        const double expected = d.dotProduct(centre.asVector()) + radius * a + reach * std::hypot(a, b);
        const Vector side = k % 2 == 0 ? whole.maxPoint().asVector() : whole.minPoint().asVector();
        EXPECT_NEAR(d.dotProduct(side), expected, 1e-6) << k;
    }
    AcDb3dSolid* negative = nullptr;
    ASSERT_EQ(kept.getSlice(AcGePlane(Point(0, 0, level), Vector(0, 0, 1)), Adesk::kTrue, negative), Acad::eOk);
    const std::unique_ptr<AcDb3dSolid> below(negative);
    ASSERT_NE(below, nullptr);
    AcDbExtents above, under;
    ASSERT_EQ(kept.getGeomExtents(above), Acad::eOk);
    ASSERT_EQ(below->getGeomExtents(under), Acad::eOk);
    EXPECT_NEAR(above.minPoint().z, level, 1e-6);
    EXPECT_NEAR(under.maxPoint().z, level, 1e-6);
}

namespace {

/// The outline lofted along the arc round `centre` about `normal` from angle 0 to `sweep`, the section turned by
/// `twist` out of the arc's plane, scaled by `scale` at the far end.
AcDb3dSolid loftRound(const trials::Outline& outline, const Point& centre, const Vector& normal, double radius,
                      double sweep, double twist, double scale) {
    const Vector x = normal.perpVector(), y = normal.crossProduct(x);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections, guides;
    for (const auto& [angle, k] : {std::pair{0.0, 1.0}, std::pair{sweep, scale}}) {
        trials::Outline at = outline;
        for (trials::Loop* loop : {&at.outer, &at.holes[0], &at.holes[1]}) {
            for (trials::Point2& corner : loop->corners) corner = {corner.u * k, corner.v * k};
            loop->centre = {loop->centre.u * k, loop->centre.v * k};
            loop->radius *= k;
        }
        const Vector out = x * std::cos(angle) + y * std::sin(angle);
        const Vector u = out * std::cos(twist) + normal * std::sin(twist);
        const Vector v = normal * std::cos(twist) - out * std::sin(twist);
        regions.push_back(trials::makeRegion(at, {centre + out * radius, u, v}));
        if (regions.back() == nullptr) return {};
        sections.append(regions.back().get());
    }
    AcDbArc path(centre, normal, radius, 0, sweep);
    AcDb3dSolid solid;
    AcDbLoftOptions options;
    solid.createLoftedSolid(sections, guides, &path, options);
    return solid;
}

}  // namespace

// A rectangle 134 x 129 with a rectangular and a round hole lofted round 340 degrees of an arc of radius 659 to 0.72
// of its size, cut by, intersected with and united with a box 237 x 342 x 309 set aslant across it; and a
// rectangle 70 x 47 holed alike lofted round 359 degrees of an arc of radius 770 to 1.41 of its size, with a cylinder
// 400 across and 81 long. The loft's faces are interpolated every half degree round the arc, 680 and 718 spans each,
// and the check of each answer classifies some hundreds of points against the loft: asked of the kernel's classifier
// one by one, over all those spans, the three Booleans took 55 to 88 s of processor time.
TEST(SweepSplitTrials, BooleansOfAHoledLoftRoundAnArcEndWellWithinATrialsBound) {
    const struct {
        double u, v, width, height;
        Point centre;
        Vector normal;
        double radius, sweep, twist, scale;
        bool cylinder;
        double x, y, z;
        Point toolCentre;
        Vector zAxis, xAxis;
    } cases[] = {
        {-72.249254429752241, -64.689496279857877, 61.373643372911019 + 72.249254429752241, 2 * 64.689496279857877,
         Point(677.69494507686659, 967.31916952526012, 523.06870119122846),
         Vector(-0.112455565465718, 0.18458944513380343, -0.9763608362388263), 659.20245814484292, 5.9283246524455953,
         5.0999791056063088, 0.72388416182557647, false, 236.65825752591027, 341.77602627681904, 309.31979819616396,
         Point(141.2083448927803, 771.64653986938004, 664.24043878653265),
         Vector(0.83474125733096705, 0.11250983345144451, 0.5390255751689752),
         Vector(0.42830937575300593, -0.74787516149229094, -0.50718223693752318)},
        {-37.284661176583121, -23.618991751969187, 32.579627000654703 + 37.284661176583121, 2 * 23.618991751969187,
         Point(67.300018593312416, -876.73621693437462, 799.90449464605126),
         Vector(0.84074982603101889, -0.31232332340450519, 0.44225995939761087), 769.71001917132685, 6.2657320146596422,
         4.1200578566466186, 1.4066021975870273, true, 200.19130939029537, 200.19130939029537, 80.781485869473286,
         Point(393.94006084106576, -418.93372807700621, 379.29774322814279),
         Vector(0.7455204503669175, 0.34040071883895678, -0.57299791334579053),
         Vector(0.49083294490091128, -0.86201877977501118, 0.12651736448053191)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const trials::Outline outline = trials::withHoles(c.width, c.height).moved(c.u, c.v);
        const AcDb3dSolid body = loftRound(outline, c.centre, c.normal.normal(), c.radius, c.sweep, c.twist, c.scale);
        ASSERT_FALSE(body.isNull());
        // The section's centre of area lies on the arc, so the volume is the area times the arc's length times the
        // mean of the squared scale.
        const double k = c.scale;
        const double volume = outline.area() * c.radius * c.sweep * (1 + k + k * k) / 3;
        EXPECT_NEAR(trials::kernelVolume(body.body()), volume, 1e-8 * volume);
        Tool tool;
        tool.cylinder = c.cylinder;
        tool.x = c.x, tool.y = c.y, tool.z = c.z;
        tool.centre = c.toolCentre;
        tool.zAxis = c.zAxis.normal(), tool.xAxis = c.xAxis.normal();
        const double start = trials::threadSeconds();
        const Parts parts = partsOf(body, tool);
        // Half a trial's bound: the trial slices the body too, and a loaded machine stretches processor time.
        EXPECT_LT(trials::threadSeconds() - start, kHalfATrialsBound);
        ASSERT_TRUE(parts.made);
        EXPECT_GT(parts.common, 0);
        EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
        EXPECT_NEAR(parts.united, parts.body + tool.volume() - parts.common, 1e-8 * parts.united);
    }
}

namespace {

/// Works a body further: moves it far off and to the origin, turns and mirrors it, slices it through its middle, cuts
/// a box from it, offsets and cleans it. Every answer must be sound, a rigid motion or a clean keeping the volume and
/// the two sides of a slice making up the body, each to 1e-8 of it.
void expectSoundWhenWorkedOn(const AcDb3dSolid& body) {
    const double volume = trials::kernelVolume(body.body());
    AcDbExtents extents;
    ASSERT_EQ(body.getGeomExtents(extents), Acad::eOk);
    const Point middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    const double size = (extents.maxPoint() - extents.minPoint()).length();
    const struct {
        const char* name;
        AcGeMatrix3d motion;
    } motions[] = {
        {"moved far off", AcGeMatrix3d::translation(Vector(2.3e5, -1.7e5, 9.1e4))},
        {"moved to the origin", AcGeMatrix3d::translation(Point(0, 0, 0) - middle)},
        {"turned", AcGeMatrix3d::rotation(1.234, Vector(0.3, -0.5, 0.8).normal(), middle)},
        {"mirrored", AcGeMatrix3d::mirroring(AcGePlane(middle, Vector(0.6, 0.0, 0.8)))},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.name);
        AcDb3dSolid moved(body);
        ASSERT_EQ(moved.transformBy(m.motion), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(moved.body()));
        EXPECT_NEAR(trials::kernelVolume(moved.body()), volume, 1e-8 * volume);
    }
    for (const Vector& normal : {Vector(1, 0, 0), Vector(0.2, 0.9, -0.4).normal()}) {
        SCOPED_TRACE("sliced");
        AcDb3dSolid kept(body);
        AcDb3dSolid* negative = nullptr;
        ASSERT_EQ(kept.getSlice(AcGePlane(middle, normal), Adesk::kTrue, negative), Acad::eOk);
        const std::unique_ptr<AcDb3dSolid> other(negative);
        EXPECT_TRUE(trials::kernelValid(kept.body()));
        double sides = trials::kernelVolume(kept.body());
        if (other != nullptr) {
            EXPECT_TRUE(trials::kernelValid(other->body()));
            sides += trials::kernelVolume(other->body());
        }
        EXPECT_NEAR(sides, volume, 1e-8 * volume);
    }
    {
        SCOPED_TRACE("cut again");
        AcDb3dSolid cut(body), box;
        ASSERT_EQ(box.createBox(size / 7, size / 5, size / 3), Acad::eOk);
        ASSERT_EQ(box.transformBy(AcGeMatrix3d::translation(middle - Point(0, 0, 0))), Acad::eOk);
        if (cut.booleanOper(AcDb::kBoolSubtract, &box) == Acad::eOk) {
            EXPECT_TRUE(trials::kernelValid(cut.body()));
        }
    }
    for (const double distance : {size * 1e-3, -size * 1e-3}) {
        SCOPED_TRACE("offset");
        AcDb3dSolid offset(body);
        if (offset.offsetBody(distance) == Acad::eOk) {
            EXPECT_TRUE(trials::kernelValid(offset.body()));
        }
    }
    {
        SCOPED_TRACE("cleaned");
        AcDb3dSolid cleaned(body);
        ASSERT_EQ(cleaned.cleanBody(), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(cleaned.body()));
        EXPECT_NEAR(trials::kernelVolume(cleaned.body()), volume, 1e-8 * volume);
    }
}

}  // namespace

// The ring and the bar above, cut by, intersected with and united with their cylinders, whose faces' loops the
// Booleans close, then worked on further. Left open, the ring's cut and union, sliced, missed their volume by up to
// 1.35e-7 of it, and the bar's by up to 1.3e-7.
TEST(SweepSplitTrials, TurnedBodiesCutByCylindersStaySoundWhenWorkedOn) {
    Tool ringTool;
    ringTool.cylinder = true;
    ringTool.x = ringTool.y = 4.5066841594921634, ringTool.z = 8.5548493438295203;
    ringTool.centre = Point(32.615853439955252, -84.056869077828253, -32.094562372992428);
    ringTool.zAxis = Vector(0.82317807604970639, 0.56287074746972077, 0.074527691189125278).normal();
    ringTool.xAxis = Vector(0.35385712916714962, -0.40593549474434948, -0.84261587110868219).normal();
    Tool barTool;
    barTool.cylinder = true;
    barTool.x = barTool.y = 0.16171274293741894, barTool.z = 0.63326099880863396;
    barTool.centre = Point(12.452223505181198, -5.2575963916535606, 9.5839103088356943);
    barTool.zAxis = Vector(0.88259568212880923, -0.46989025297646142, 0.015100067724985289).normal();
    barTool.xAxis = Vector(-0.01116515476240296, 0.011159773400845669, 0.99987539162476313).normal();
    const double barFrom = 2.5688320935080537;
    const struct {
        const char* name;
        AcDb3dSolid body;
        Tool tool;
    } cases[] = {
        {"ring",
         turnedRing(3.2343044544981963, 1.5775329845149395,
                    Point(46.331514163685654, -40.952453365214204, 44.392321158775516),
                    Vector(-0.98052385622002214, 0.18636544422310591, 0.061974902847376168).normal(),
                    87.206423455444607, 0, 2 * kPi),
         ringTool},
        {"bar",
         turnedRing(0.34253599708786553, 0, Point(19.408818344280505, -6.5344457113818564, 16.118657933452965),
                    Vector(0.50014303120992254, 0.76825774099353084, -0.39954598200415825).normal(), 9.6225116170670422,
                    barFrom, 7.3768820692172294 - barFrom),
         barTool},
    };
    for (const auto& c : cases) {
        for (const auto operation : {AcDb::kBoolSubtract, AcDb::kBoolIntersect, AcDb::kBoolUnite}) {
            SCOPED_TRACE(testing::Message() << c.name << ", operation " << operation);
            AcDb3dSolid result(c.body), tool;
            ASSERT_TRUE(makeTool(c.tool, tool));
            ASSERT_EQ(result.booleanOper(operation, &tool), Acad::eOk);
            expectSoundWhenWorkedOn(result);
        }
    }
}
