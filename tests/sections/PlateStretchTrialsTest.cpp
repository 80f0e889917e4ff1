#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PlateFixture.h"
#include "trials/Trials.h"
#include "vantrel/sections/EndPlateSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class EndPlateTrials : public MemberTest {};

/// Square to the edge, away from the plate's centre; 0 where a hole reaches the edge, negative past it.
double clearanceOf(const AcGePoint3d& point, double radius, const AcGePoint3d& centre, const AcGeVector3d& d,
                   const AcGeVector3d& v, double width, double length) {
    const AcGeVector3d offset = point - centre;
    const double alongD = width / 2 - std::fabs(offset.dotProduct(d));
    const double alongV = length / 2 - std::fabs(offset.dotProduct(v));
    return std::min(alongD, alongV) - radius;
}

/// The least clearance of the holes, each a slot along `slotAxis` or a circle, from an outline about `centre`.
double holesClearance(const AcGePoint3dArray& holes, const AcGeVector3d& slotAxis, double slot, double diameter,
                      const AcGePoint3d& centre, const AcGeVector3d& d, const AcGeVector3d& v, double width,
                      double length) {
    double clearance = width > 0 && length > 0 ? 1e300 : -1;
    for (const AcGePoint3d& hole : holes) {
        for (double end : {-slot / 2, slot / 2})
            clearance =
                std::min(clearance, clearanceOf(hole + slotAxis * end, diameter / 2, centre, d, v, width, length));
    }
    return clearance;
}

/// A point in the plate's plane, along its axes d and v from its centre.
struct Flat {
    double x = 0, y = 0;
};

Flat flatOf(const AcGeVector3d& offset, const AcGeVector3d& d, const AcGeVector3d& v) {
    return {offset.dotProduct(d), offset.dotProduct(v)};
}

double distanceToSegment(const Flat& p, const Flat& a, const Flat& b) {
    const double ux = b.x - a.x, uy = b.y - a.y, squared = ux * ux + uy * uy;
    const double t = squared > 0 ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * ux, p.y - a.y - t * uy);
}

/// The least distance between two segments; 0 where they cross.
double distanceBetweenSegments(const Flat& a0, const Flat& a1, const Flat& b0, const Flat& b1) {
    const auto side = [](const Flat& p, const Flat& q, const Flat& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if (side(a0, a1, b0) * side(a0, a1, b1) < 0 && side(b0, b1, a0) * side(b0, b1, a1) < 0) return 0;
    return std::min({distanceToSegment(a0, b0, b1), distanceToSegment(a1, b0, b1), distanceToSegment(b0, a0, a1),
                     distanceToSegment(b1, a0, a1)});
}

/// Whether the holes cut an outline about `centre` in pieces. Holes of a pattern lie apart from each other and are
/// far shorter than the plate, so only a hole that crosses both edges beside a corner and leaves the corner itself
/// can, cutting the corner's tip off. Within `tolerance` of that it may go either way.
enum class Pieces { one, maybe, several };

Pieces piecesOf(const AcGePoint3dArray& holes, const AcGeVector3d& slotAxis, double slot, double diameter,
                const AcGePoint3d& centre, const AcGeVector3d& d, const AcGeVector3d& v, double width, double length,
                double tolerance) {
    const double radius = diameter / 2;
    const Flat axis = flatOf(slotAxis, d, v);
    Pieces found = Pieces::one;
    for (const AcGePoint3d& hole : holes) {
        const Flat middle = flatOf(hole - centre, d, v);
        const Flat ends[2] = {{middle.x - axis.x * slot / 2, middle.y - axis.y * slot / 2},
                              {middle.x + axis.x * slot / 2, middle.y + axis.y * slot / 2}};
        for (const double sx : {-1.0, 1.0}) {
            for (const double sy : {-1.0, 1.0}) {
                const Flat corner{sx * width / 2, sy * length / 2};
                const double across = distanceBetweenSegments(ends[0], ends[1], corner, {-corner.x, corner.y});
                const double along = distanceBetweenSegments(ends[0], ends[1], corner, {corner.x, -corner.y});
                const double tip = distanceToSegment(corner, ends[0], ends[1]);
                if (across < radius - tolerance && along < radius - tolerance && tip > radius + tolerance)
                    return Pieces::several;
                if (across < radius + tolerance && along < radius + tolerance && tip > radius - tolerance)
                    found = Pieces::maybe;
            }
        }
    }
    return found;
}

/// The stretch of a random end plate's edge by a random drag, judged by hand: the picked edge moves by the drag's
/// full length along its side of the plate, the other two corners stay, and the holes stay where they are. A drag
/// is refused exactly when a hole would no longer lie inside the new outline, and a refusal changes nothing.
trials::Verdict endPlateStretchTrial(trials::Trial& trial) {
    const std::vector<AcGeVector3d> normals = {AcGeVector3d::kZAxis,  -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                               -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,  -AcGeVector3d::kYAxis};
    const std::vector<std::pair<int, int>> edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    trials::Random& r = trial.random;
    const AcGeVector3d n = r.pick(normals);
    const AcGePoint3d insertion = r.point(1000);
    const double width = r.uniform(150, 600), length = r.uniform(150, 600), thickness = r.uniform(8, 40);
    auto member = plateMember(kEndPlate, thickness, insertion);
    auto& plate = sectionOf<EndPlateSection>(*member);
    plate.set_normal(n);
    plate.set_path_extrude(new AcDbLine(insertion, insertion + n * thickness));
    plate.setBasePlateWidth(width);
    plate.setBasePlateLength(length);
    plate.setBasePlateThickness(thickness);
    // The outline turns with the member's frame; the plate rotation turns the axes the holes are laid out on.
    const double frameTurn = r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi);
    const double plateTurn = r.chance(0.5) ? 0.0 : r.chance(0.3) ? frameTurn : r.uniform(0, 2 * kPi);
    plate.set_rotate_angle(frameTurn);
    plate.setBasePlateRotion(plateTurn);
    trial.note(
        "normal %g %g %g, insertion %.17g %.17g %.17g, width %.17g, length %.17g, thickness %.17g, frame turned "
        "%.17g, plate rotation %.17g",
        n.x, n.y, n.z, insertion.x, insertion.y, insertion.z, width, length, thickness, frameTurn, plateTurn);

    const bool holes = r.chance(0.7);
    int rows = 0, columns = 0;
    double diameter = 0, slot = 0;
    if (holes) {
        diameter = r.uniform(10, 30);
        const double holeRotation = r.chance(0.6) ? 0.0 : r.chance(0.5) ? kPi / 2 : r.uniform(0, 2 * kPi);
        // Slots lie along the axis of the plate rotation, so they come only with unturned holes.
        if (holeRotation == 0.0 && r.chance(0.3)) slot = r.uniform(5, 30);
        rows = r.integer(1, 3);
        columns = r.integer(1, 4);
        const double rowRoom = rows > 1 ? (length - diameter - 20) / (rows - 1) : 0;
        const double columnRoom = columns > 1 ? (width - diameter - slot - 20) / (columns - 1) : 0;
        if (rowRoom < diameter + 5) rows = 1;
        if (columnRoom < diameter + slot + 5) columns = 1;
        const double rowSpacing = rows > 1 ? r.uniform(diameter + 5, rowRoom) : 0;
        const double columnSpacing = columns > 1 ? r.uniform(diameter + slot + 5, columnRoom) : 0;
        const double spanX = (columns - 1) * columnSpacing, spanY = (rows - 1) * rowSpacing;
        const double holeX = r.uniform(diameter / 2 + 2, std::max(diameter / 2 + 2, width - spanX - diameter));
        const double holeY = r.uniform(diameter / 2 + 2, std::max(diameter / 2 + 2, length - spanY - diameter));
        plate.setBasePlateHasHole(true);
        plate.setNumberRowBasePlate(rows);
        plate.setNumberColumnBasePlate(columns);
        plate.setBasePlateRowSpacing(rowSpacing);
        plate.setBasePlateColumnSpacing(columnSpacing);
        plate.setDiameterHoleBasePlate(diameter);
        plate.setBasePlateSlottedLength(slot);
        plate.setOffsetXHoles(holeX);
        plate.setOffsetYHoles(holeY);
        plate.setHolesRotion(holeRotation);
        trial.note("holes %d x %d, spacing %.17g %.17g, diameter %.17g, slot %.17g, offsets %.17g %.17g, turned %.17g",
                   rows, columns, rowSpacing, columnSpacing, diameter, slot, holeX, holeY, holeRotation);
    }
    const bool built = member->updateSolid();
    const AcGePoint3dArray holesBefore = plate.getPtsHolesLocation();
    const AcGePoint3dArray before = plate.getArrayPoint();
    // The plate's own axes, from its corners: p1 - p2 runs along v, p2 - p3 along d.
    const AcGeVector3d d = (before[1] - before[2]).normal(), v = (before[0] - before[1]).normal();
    // Slots lie along the plate rotation's axis in the plane turned to face up.
    const AcGeVector3d up = n.isCodirectionalTo(AcGeVector3d::kZAxis) ? n : -n;
    AcGeVector3d slotAxis = up.perpVector();
    if (plateTurn != 0.0) slotAxis.rotateBy(plateTurn, up);
    // The plate rotation turns the pattern apart from the outline, so the holes may leave the plate before it is
    // stretched: across an edge they notch it, beyond it they cut nothing, and where they cut it in pieces there is
    // no plate to build.
    const double clearanceBefore =
        holesClearance(holesBefore, slotAxis, slot, diameter, insertion, d, v, width, length);
    if (clearanceBefore <= 1e-6) trial.note("the holes leave the plate by %g", -clearanceBefore);
    const Pieces pieces = piecesOf(holesBefore, slotAxis, slot, diameter, insertion, d, v, width, length, 1e-6);
    if (built && pieces == Pieces::several) return trials::Verdict::wrong("a plate in pieces has a body");
    if (!built) {
        if (pieces == Pieces::one) return trials::Verdict::wrong("the plate has no body before the stretch");
        if (!member->isNull()) return trials::Verdict::wrong("a refused plate has a body");
        return trials::Verdict::refused("the holes cut the plate in pieces before the stretch");
    }
    const double volumeBefore = massOf(*member).volume;

    const auto [i, j] = r.pick(edges);
    const bool reversed = r.chance(0.5);
    const AcArray<int> indices = reversed ? AcArray<int>{j, i} : AcArray<int>{i, j};
    const AcGePoint3d centre = insertion;
    const AcGeVector3d outward = (before[i] + (before[j] - before[i]) / 2 - centre).normal();
    const AcGeVector3d alongEdge = (before[j] - before[i]).normal();
    const bool widthChanges = i == 0 || i == 2;
    const double size = widthChanges ? width : length;
    const double pull = r.chance(0.5) ? r.uniform(1, 0.6 * size) : -r.uniform(1, 0.9 * size);
    AcGeVector3d drag = outward * pull;
    if (r.chance(0.3)) drag += alongEdge * r.uniform(-std::fabs(pull), std::fabs(pull));
    trial.note("edge %d %d, drag %.17g %.17g %.17g", indices[0], indices[1], drag.x, drag.y, drag.z);

    const double change = pull > 0 ? drag.length() : -drag.length();
    const double newWidth = width + (widthChanges ? change : 0), newLength = length + (widthChanges ? 0 : change);
    const AcGePoint3d newCentre = centre + outward * (change / 2);
    const double clearance =
        holesClearance(holesBefore, slotAxis, slot, diameter, newCentre, d, v, newWidth, newLength);
    if (std::fabs(clearance) < 1e-6) trial.note("a hole touches the new outline");

    if (plate.moveStretchPointsAt(member.get(), indices, drag) != Acad::eOk)
        return trials::Verdict::wrong("the stretch failed");
    const bool changed = plate.getBasePlateWidth() != width || plate.getBasePlateLength() != length;
    if (!changed) {
        if (clearance > 1e-6)
            return trials::Verdict::wrong("refused, yet the holes clear the outline by %g", clearance);
        if (plate.get_insertion_point() != insertion) return trials::Verdict::wrong("a refusal moved the plate");
        if (!(plate.getArrayPoint() == before)) return trials::Verdict::wrong("a refusal moved the corners");
        if (trials::relative(massOf(*member).volume, volumeBefore) > 1e-12)
            return trials::Verdict::wrong("a refusal changed the body");
        return trials::Verdict::refused("a hole would leave the plate (clearance %g)", clearance);
    }
    if (clearance < -1e-6) return trials::Verdict::wrong("accepted, yet a hole leaves the outline by %g", -clearance);
    if (std::fabs(plate.getBasePlateWidth() - newWidth) > 1e-9 ||
        std::fabs(plate.getBasePlateLength() - newLength) > 1e-9)
        return trials::Verdict::wrong("sizes %.17g x %.17g, expected %.17g x %.17g", plate.getBasePlateWidth(),
                                      plate.getBasePlateLength(), newWidth, newLength);
    const AcGePoint3dArray after = plate.getArrayPoint();
    for (int k = 0; k < 4; ++k) {
        const bool picked = k == i || k == j;
        const AcGePoint3d expected = picked ? before[k] + outward * change : before[k];
        if (after[k].distanceTo(expected) > 1e-8)
            return trials::Verdict::wrong("corner %d at %.17g %.17g %.17g, expected %.17g %.17g %.17g", k, after[k].x,
                                          after[k].y, after[k].z, expected.x, expected.y, expected.z);
    }
    if (!member->updateSolid()) return trials::Verdict::wrong("no body after the stretch");
    const AcGePoint3dArray holesAfter = plate.getPtsHolesLocation();
    if (holesAfter.length() != holesBefore.length()) return trials::Verdict::wrong("the hole count changed");
    for (int k = 0; k < holesAfter.length(); ++k) {
        if (holesAfter[k].distanceTo(holesBefore[k]) > 1e-8)
            return trials::Verdict::wrong("hole %d moved by %g", k, holesAfter[k].distanceTo(holesBefore[k]));
    }
    const double holeArea = kPi * diameter * diameter / 4 + slot * diameter;
    const double expected = (newWidth * newLength - holesBefore.length() * holeArea) * thickness;
    const double volume = massOf(*member).volume;
    if (trials::relative(volume, expected) > 1e-7)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    return trials::Verdict::right();
}

TEST_F(EndPlateTrials, RandomEdgeStretchesKeepTheFarEdgeAndTheHoles) {
    const trials::Tally tally = trials::run("endplate-stretch", 300, 20.0, endPlateStretchTrial);
    EXPECT_GT(tally.right, tally.total() / 2);
}

// Turned apart from its outline by the plate rotation, a pattern of two by two holes with one hole wholly off the
// plate and one across a corner, 8.8 and 8.5 from its edges and 12.3 from the corner with a radius of 9.2, which cuts
// the corner's tip off: no plate is built.
TEST_F(EndPlateTrials, FoundEdgeStretches) {
    trials::expectFound("endplate-stretch", {{0x96472c3c5beacc27ull, trials::Verdict::Kind::refused}},
                        endPlateStretchTrial);
}

/// The stretch of a random base plate's edge by a random drag, judged as the end plates' are. The outline follows
/// the member's frame, turned, mirrored and facing any way, while the plate rotation turns the axes the holes are
/// laid out on; the plate and its holes stand off the insertion point by their offsets.
trials::Verdict basePlateStretchTrial(trials::Trial& trial) {
    const std::vector<AcGeVector3d> normals = {AcGeVector3d::kZAxis,  -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                               -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,  -AcGeVector3d::kYAxis};
    const std::vector<std::pair<int, int>> edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    trials::Random& r = trial.random;
    const AcGeVector3d n = r.chance(0.7) ? r.pick(normals) : r.direction();
    const AcGePoint3d insertion = r.point(1000);
    const double width = r.uniform(150, 600), length = r.uniform(150, 600), thickness = r.uniform(8, 40);
    auto member = plateMember(kBasePlate, thickness, insertion);
    auto& plate = sectionOf<BasePlateSection>(*member);
    plate.set_normal(n);
    plate.set_path_extrude(new AcDbLine(insertion, insertion + n * thickness));
    plate.setBasePlateWidth(width);
    plate.setBasePlateLength(length);
    plate.setBasePlateThickness(thickness);
    const double frameTurn = r.chance(0.3) ? 0.0 : r.uniform(0, 2 * kPi);
    const double plateTurn = r.chance(0.3) ? 0.0 : r.chance(0.3) ? frameTurn : r.uniform(0, 2 * kPi);
    const bool mirror = r.chance(0.3);
    const double offsetX = r.chance(0.5) ? 0.0 : r.uniform(-200, 200);
    const double offsetY = r.chance(0.5) ? 0.0 : r.uniform(-200, 200);
    plate.set_rotate_angle(frameTurn);
    plate.set_is_mirror(mirror);
    plate.setBasePlateRotion(plateTurn);
    plate.setOffsetXBasePlate(offsetX);
    plate.setOffsetYBasePlate(offsetY);
    trial.note(
        "normal %.17g %.17g %.17g, insertion %.17g %.17g %.17g, width %.17g, length %.17g, thickness %.17g, "
        "frame turned %.17g, mirror %d, plate rotation %.17g, offsets %.17g %.17g",
        n.x, n.y, n.z, insertion.x, insertion.y, insertion.z, width, length, thickness, frameTurn, mirror ? 1 : 0,
        plateTurn, offsetX, offsetY);
    const AcGePoint3dArray before = plate.getArrayPoint();
    const AcGePoint3d centre = before[0] + (before[2] - before[0]) / 2;
    // The plate's own axes, from its corners: p1 - p2 runs along v, p2 - p3 along d.
    const AcGeVector3d d = (before[1] - before[2]).normal(), v = (before[0] - before[1]).normal();

    // The holes are laid out on the plate rotation's axes in the plane turned to face up.
    const AcGeVector3d up = n.isCodirectionalTo(AcGeVector3d::kZAxis) ? n : -n;
    const bool holes = r.chance(0.7);
    double diameter = 0, slot = 0, holeTurn = 0;
    AcGeVector3d slotAxis = up.perpVector();
    if (holes) {
        diameter = r.uniform(10, 30);
        holeTurn = r.chance(0.5) ? 0.0 : r.chance(0.5) ? kPi / 2 : r.uniform(0, 2 * kPi);
        if (r.chance(0.3)) slot = r.uniform(5, 30);
        const double side = std::min(width, length);
        int rows = r.integer(1, 3), columns = r.integer(1, 3);
        // Spacings that keep the pattern well inside the plate however it is turned.
        const double room = side / 2 - diameter - slot;
        double rowSpacing = rows > 1 ? r.uniform(diameter + 5, std::max(diameter + 5, room / 2)) : 0;
        double columnSpacing =
            columns > 1 ? r.uniform(diameter + slot + 5, std::max(diameter + slot + 5, room / 2)) : 0;
        const double reach =
            std::hypot((rows - 1) * rowSpacing, (columns - 1) * columnSpacing) / 2 + diameter / 2 + slot / 2;
        if (reach >= side / 2) rows = columns = 1, rowSpacing = columnSpacing = 0;
        const double spare =
            std::max(0.0, side / 2 - (rows == 1 && columns == 1 ? diameter / 2 + slot / 2 : reach) - 2);
        const double holeX = r.uniform(-spare, spare) / std::sqrt(2.0),
                     holeY = r.uniform(-spare, spare) / std::sqrt(2.0);
        plate.setBasePlateHasHole(true);
        plate.setNumberRowBasePlate(rows);
        plate.setNumberColumnBasePlate(columns);
        plate.setBasePlateRowSpacing(rowSpacing);
        plate.setBasePlateColumnSpacing(columnSpacing);
        plate.setDiameterHoleBasePlate(diameter);
        plate.setBasePlateSlottedLength(slot);
        plate.setOffsetXHoles(holeX);
        plate.setOffsetYHoles(holeY);
        plate.setHolesRotion(holeTurn);
        slotAxis.rotateBy(plateTurn + holeTurn, up);
        trial.note("holes %d x %d, spacing %.17g %.17g, diameter %.17g, slot %.17g, offsets %.17g %.17g, turned %.17g",
                   rows, columns, rowSpacing, columnSpacing, diameter, slot, holeX, holeY, holeTurn);
    }
    if (!member->updateSolid()) return trials::Verdict::wrong("the plate has no body before the stretch");
    const AcGePoint3dArray holesBefore = plate.getPtsHolesLocation();
    if (holesClearance(holesBefore, slotAxis, slot, diameter, centre, d, v, width, length) <= 1e-6)
        return trials::Verdict::wrong("the holes leave the plate before the stretch");
    const double volumeBefore = massOf(*member).volume;

    const auto [i, j] = r.pick(edges);
    const bool reversed = r.chance(0.5);
    const AcArray<int> indices = reversed ? AcArray<int>{j, i} : AcArray<int>{i, j};
    const AcGeVector3d outward = (before[i] + (before[j] - before[i]) / 2 - centre).normal();
    const AcGeVector3d alongEdge = (before[j] - before[i]).normal();
    const bool widthChanges = i == 0 || i == 2;
    const double size = widthChanges ? width : length;
    const double pull = r.chance(0.5) ? r.uniform(1, 0.6 * size) : -r.uniform(1, 0.9 * size);
    AcGeVector3d drag = outward * pull;
    if (r.chance(0.3)) drag += alongEdge * r.uniform(-std::fabs(pull), std::fabs(pull));
    trial.note("edge %d %d, drag %.17g %.17g %.17g", indices[0], indices[1], drag.x, drag.y, drag.z);

    const double change = pull > 0 ? drag.length() : -drag.length();
    const double newWidth = width + (widthChanges ? change : 0), newLength = length + (widthChanges ? 0 : change);
    const AcGePoint3d newCentre = centre + outward * (change / 2);
    const double clearance =
        holesClearance(holesBefore, slotAxis, slot, diameter, newCentre, d, v, newWidth, newLength);
    if (std::fabs(clearance) < 1e-6) trial.note("a hole touches the new outline");

    if (plate.moveStretchPointsAt(member.get(), indices, drag) != Acad::eOk)
        return trials::Verdict::wrong("the stretch failed");
    const bool changed = plate.getBasePlateWidth() != width || plate.getBasePlateLength() != length;
    if (!changed) {
        if (clearance > 1e-6)
            return trials::Verdict::wrong("refused, yet the holes clear the outline by %g", clearance);
        if (!(plate.getArrayPoint() == before)) return trials::Verdict::wrong("a refusal moved the corners");
        if (trials::relative(massOf(*member).volume, volumeBefore) > 1e-12)
            return trials::Verdict::wrong("a refusal changed the body");
        return trials::Verdict::refused("a hole would leave the plate (clearance %g)", clearance);
    }
    if (clearance < -1e-6) return trials::Verdict::wrong("accepted, yet a hole leaves the outline by %g", -clearance);
    if (std::fabs(plate.getBasePlateWidth() - newWidth) > 1e-9 ||
        std::fabs(plate.getBasePlateLength() - newLength) > 1e-9)
        return trials::Verdict::wrong("sizes %.17g x %.17g, expected %.17g x %.17g", plate.getBasePlateWidth(),
                                      plate.getBasePlateLength(), newWidth, newLength);
    const AcGePoint3dArray after = plate.getArrayPoint();
    for (int k = 0; k < 4; ++k) {
        const bool picked = k == i || k == j;
        const AcGePoint3d expected = picked ? before[k] + outward * change : before[k];
        if (after[k].distanceTo(expected) > 1e-8)
            return trials::Verdict::wrong("corner %d at %.17g %.17g %.17g, expected %.17g %.17g %.17g", k, after[k].x,
                                          after[k].y, after[k].z, expected.x, expected.y, expected.z);
    }
    if (!member->updateSolid()) return trials::Verdict::wrong("no body after the stretch");
    const AcGePoint3dArray holesAfter = plate.getPtsHolesLocation();
    if (holesAfter.length() != holesBefore.length()) return trials::Verdict::wrong("the hole count changed");
    for (int k = 0; k < holesAfter.length(); ++k) {
        if (holesAfter[k].distanceTo(holesBefore[k]) > 1e-8)
            return trials::Verdict::wrong("hole %d moved by %g", k, holesAfter[k].distanceTo(holesBefore[k]));
    }
    const double holeArea = kPi * diameter * diameter / 4 + slot * diameter;
    const double expected = (newWidth * newLength - holesBefore.length() * holeArea) * thickness;
    const double volume = massOf(*member).volume;
    if (trials::relative(volume, expected) > 1e-7)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    return trials::Verdict::right();
}

TEST_F(EndPlateTrials, RandomBasePlateStretchesKeepTheFarEdgeAndTheHoles) {
    const trials::Tally tally = trials::run("baseplate-stretch", 300, 20.0, basePlateStretchTrial);
    EXPECT_GT(tally.right, tally.total() / 2);
}

// Plates turned by their frame apart from the plate rotation, mirrored, or facing down or sideways, whose offsets
// moved by the plate rotation and so moved the far edge too.
TEST_F(EndPlateTrials, BasePlatesTurnedApartFromThePlateRotation) {
    for (const uint64_t seed :
         {0x9d429b399a26b664ull, 0x9d429b399a26b666ull, 0x9d429b399a26b66aull, 0x9d429b399a26b670ull}) {
        trials::Trial trial("baseplate-stretch", seed);
        const trials::Verdict verdict = basePlateStretchTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

}  // namespace

namespace {

/// An end plate 300 wide and 200 long facing +Z at the origin, its frame turned a quarter turn, so that its outline
/// spans 200 along X and 300 along Y, with one hole of 20 laid out from the plate rotation's unturned corner
/// (150, -100): at (150 - HX, -100 + HY).
TEST_F(EndPlateTrials, HolesAreJudgedAgainstTheOutlineAsItIsTurned) {
    const struct {
        const char* name;
        double holeX, holeY;
        AcGeVector3d edge;  // outward from the edge dragged
        double pull;
        bool accepted;
    } cases[] = {
        // At (0, 120), inside the outline, beyond the unturned one.
        {"seed 0xf1ff8e8d48f689d0, growing away from the hole", 150, 220, {0, -1, 0}, 10, true},
        // At (90, 0), 10 clear of the edge at x = 100, which is pulled in by 20.
        {"seed 0xf1ff8e8d48f689c2, shrinking past the hole", 60, 100, {1, 0, 0}, -20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = plateMember(kEndPlate, 20);
        auto& plate = sectionOf<EndPlateSection>(*member);
        plate.setBasePlateWidth(300);
        plate.setBasePlateLength(200);
        plate.setBasePlateThickness(20);
        plate.set_rotate_angle(kPi / 2);
        plate.setBasePlateHasHole(true);
        plate.setNumberRowBasePlate(1);
        plate.setNumberColumnBasePlate(1);
        plate.setDiameterHoleBasePlate(20);
        plate.setOffsetXHoles(c.holeX);
        plate.setOffsetYHoles(c.holeY);
        ASSERT_TRUE(member->updateSolid());
        const AcGePoint3dArray before = plate.getArrayPoint();
        for (const AcGePoint3d& corner : before) {
            EXPECT_NEAR(std::fabs(corner.x), 100, 1e-9);
            EXPECT_NEAR(std::fabs(corner.y), 150, 1e-9);
        }
        int picked = -1;
        for (int k = 0; k < 4; ++k) {
            const AcGePoint3d middle = before[k] + (before[(k + 1) % 4] - before[k]) / 2;
            if ((middle - AcGePoint3d::kOrigin).normal().isCodirectionalTo(c.edge)) picked = k;
        }
        ASSERT_NE(picked, -1);
        const AcArray<int> indices{picked, (picked + 1) % 4};
        ASSERT_EQ(plate.moveStretchPointsAt(member.get(), indices, c.edge * c.pull), Acad::eOk);
        // The width runs along Y.
        const double size = c.edge.y != 0 ? plate.getBasePlateWidth() : plate.getBasePlateLength();
        const double was = c.edge.y != 0 ? 300 : 200;
        EXPECT_EQ(size, c.accepted ? was + c.pull : was);
    }
}

}  // namespace
