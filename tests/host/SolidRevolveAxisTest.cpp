#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Sections on the +x side of the z axis, turned about it from +x toward +y. A section that meets the axis along a
// side, or only at points, turns into a solid with no bore; one that reaches across the axis is refused.

namespace {

constexpr double kPi = std::numbers::pi;

/// The polygon through the (u, v) corners of the frame.
std::unique_ptr<AcDbRegion> polygon(const std::vector<trials::Point2>& corners, const trials::Frame& frame) {
    trials::Outline outline;
    outline.name = "polygon";
    outline.outer.corners = corners;
    return trials::makeRegion(outline, frame);
}

/// The polygon through the (x, z) corners in the plane y = `y`.
std::unique_ptr<AcDbRegion> polygon(const std::vector<trials::Point2>& corners, double y = 0) {
    return polygon(corners, {{0, y, 0}, {1, 0, 0}, {0, 0, 1}});
}

/// The plane through the origin that holds the x axis and leans from the z axis toward +y by the angle: u along x,
/// v along (0, sin, cos). Its lines square to the z axis run along x, and are nearest the axis at u = 0.
trials::Frame leaning(double lean) {
    return {{0, 0, 0}, {1, 0, 0}, {0, std::sin(lean), std::cos(lean)}};
}

/// The half of the disc of the radius about (0, 0, z) that lies at x >= 0, bounded by an arc and its diameter.
std::unique_ptr<AcDbRegion> halfDisc(double radius, double z) {
    const AcDbArc arc({0, 0, z}, {0, -1, 0}, radius, -kPi / 2, kPi / 2);
    const AcDbLine diameter({0, 0, z + radius}, {0, 0, z - radius});
    AcDbVoidPtrArray curves, made;
    curves.append(const_cast<AcDbArc*>(&arc));
    curves.append(const_cast<AcDbLine*>(&diameter));
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

std::unique_ptr<AcDbRegion> disc(double x, double z, double radius) {
    const AcDbCircle circle({x, 0, z}, {0, 1, 0}, radius);
    AcDbVoidPtrArray curves, made;
    curves.append(const_cast<AcDbCircle*>(&circle));
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

/// Volume and the integrals of x, y, z, x², y², z², xy, yz and zx over the body.
struct Integrals {
    double volume = 0;
    double first[3] = {};
    double square[3] = {};
    double product[3] = {};
};

/// The rectangle 0 <= x <= a, z0 <= z <= z0 + h turned by the angle: a sector of a cylinder, in polar coordinates.
Integrals cylinderSector(double a, double z0, double h, double turn) {
    const double top = z0 + h;
    Integrals in;
    in.volume = turn * a * a * h / 2;
    in.first[0] = h * a * a * a / 3 * std::sin(turn);
    in.first[1] = h * a * a * a / 3 * (1 - std::cos(turn));
    in.first[2] = turn * a * a / 2 * (top * top - z0 * z0) / 2;
    in.square[0] = h * std::pow(a, 4) / 4 * (turn / 2 + std::sin(2 * turn) / 4);
    in.square[1] = h * std::pow(a, 4) / 4 * (turn / 2 - std::sin(2 * turn) / 4);
    in.square[2] = turn * a * a / 2 * (std::pow(top, 3) - std::pow(z0, 3)) / 3;
    in.product[0] = h * std::pow(a, 4) / 4 * std::pow(std::sin(turn), 2) / 2;
    in.product[1] = a * a * a / 3 * (1 - std::cos(turn)) * (top * top - z0 * z0) / 2;
    in.product[2] = a * a * a / 3 * std::sin(turn) * (top * top - z0 * z0) / 2;
    return in;
}

/// The triangle (0, z0), (a, z0), (0, z0 + h) turned a whole turn: a cone of radius a(1 - t/h) at height z0 + t.
Integrals cone(double a, double z0, double h) {
    // The integrals over 0 <= t <= h of (1 - t/h)^2, of it times (z0 + t) and times (z0 + t)^2, and of (1 - t/h)^4.
    const double w0 = h / 3, w1 = h * h / 12, w2 = h * h * h / 30;
    Integrals in;
    in.volume = kPi * a * a * w0;
    in.first[2] = kPi * a * a * (z0 * w0 + w1);
    in.square[0] = in.square[1] = kPi * std::pow(a, 4) * h / 20;
    in.square[2] = kPi * a * a * (z0 * z0 * w0 + 2 * z0 * w1 + w2);
    return in;
}

/// A ball of the radius about (0, 0, z0).
Integrals ball(double radius, double z0) {
    Integrals in;
    in.volume = 4 * kPi * std::pow(radius, 3) / 3;
    in.first[2] = in.volume * z0;
    in.square[0] = in.square[1] = in.volume * radius * radius / 5;
    in.square[2] = in.volume * (radius * radius / 5 + z0 * z0);
    return in;
}

/// The area of the sector of radius a and the angle, from the x axis on, offset sharply by d: its sides move along
/// their normals to lines that meet at p and cut the circle of radius a + d at the ends of an arc of a + d. The
/// triangle from p to those ends and the circle's segment beyond their chord.
double offsetSectorArea(double a, double turn, double d) {
    const double radius = a + d, along = std::sqrt(radius * radius - d * d);
    const trials::Point2 n1{0, -1}, n2{-std::sin(turn), std::cos(turn)};
    const double join = 1 + n1.u * n2.u + n1.v * n2.v;
    const trials::Point2 p{d * (n1.u + n2.u) / join, d * (n1.v + n2.v) / join};
    const trials::Point2 first{along, -d};
    const trials::Point2 last{d * n2.u + along * std::cos(turn), d * n2.v + along * std::sin(turn)};
    const double triangle = ((first.u - p.u) * (last.v - p.v) - (first.v - p.v) * (last.u - p.u)) / 2;
    const double arc = turn + 2 * std::asin(d / radius);
    return triangle + radius * radius / 2 * (arc - std::sin(arc));
}

struct Mass {
    double volume = -1;
    AcGePoint3d centroid;
    double moments[3] = {};
    double products[3] = {};
};

Mass massOf(const AcDb3dSolid& solid) {
    Mass mass;
    double principal[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents extents;
    solid.getMassProp(mass.volume, mass.centroid, mass.moments, mass.products, principal, axes, radii, extents);
    return mass;
}

struct Turned {
    const char* name;
    std::function<std::unique_ptr<AcDbRegion>()> section;
    double turn;
    Integrals expected;
};

std::vector<Turned> turnedCases() {
    const double a = 2, z0 = 1, h = 3;
    const auto rectangle = [=] { return polygon({{0, z0}, {a, z0}, {a, z0 + h}, {0, z0 + h}}); };
    std::vector<Turned> cases;
    for (const double turn : {2 * kPi, kPi / 2, kPi, 3 * kPi / 2, 1.9 * kPi})
        cases.push_back({"cylinder", rectangle, turn, cylinderSector(a, z0, h, turn)});
    cases.push_back({"cone", [=] { return polygon({{0, z0}, {a, z0}, {0, z0 + h}}); }, 2 * kPi, cone(a, z0, h)});
    cases.push_back({"ball", [=] { return halfDisc(a, z0); }, 2 * kPi, ball(a, z0)});
    return cases;
}

}  // namespace

TEST(SolidRevolveAxis, SectionsAlongTheAxisTurnIntoSolidsWithNoBore) {
    for (const Turned& c : turnedCases()) {
        SCOPED_TRACE(testing::Message() << c.name << " turned " << c.turn);
        const auto section = c.section();
        ASSERT_NE(section, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.revolve(section.get(), {0, 0, 0}, {0, 0, 1}, c.turn), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        const Integrals& in = c.expected;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), in.volume, 1e-9 * in.volume);
        const Mass mass = massOf(solid);
        EXPECT_NEAR(mass.volume, in.volume, 1e-9 * in.volume);
        const double centre[3] = {mass.centroid.x, mass.centroid.y, mass.centroid.z};
        const double moments[3] = {in.square[1] + in.square[2], in.square[0] + in.square[2],
                                   in.square[0] + in.square[1]};
        const double scale = std::max({moments[0], moments[1], moments[2]});
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(centre[i], in.first[i] / in.volume, 1e-9 * 4) << "axis " << i;
            EXPECT_NEAR(mass.moments[i], moments[i], 1e-8 * scale) << "axis " << i;
            EXPECT_NEAR(mass.products[i], in.product[i], 1e-8 * scale) << "product " << i;
        }
    }
}

// Offset sharply, a solid with no bore keeps none: a cylinder, cone or ball grows or shrinks to the same shape (the
// cone about the centre of its section's inscribed circle), and a sector of a cylinder to its sector offset in plan,
// its ends moved along their normals, times its height grown by twice the distance.
TEST(SolidRevolveAxis, OffsetsOfSolidsWithNoBore) {
    const double a = 2, z0 = 1, h = 3;
    const double inscribed = a * h / (a + std::hypot(a, h));
    const struct {
        const char* name;
        std::function<std::unique_ptr<AcDbRegion>()> section;
        double turn;
        std::function<double(double)> volume;
    } cases[] = {
        {"cylinder",
         [=] {
             return polygon({{0, z0}, {a, z0}, {a, z0 + h}, {0, z0 + h}});
         },
         2 * kPi, [=](double d) { return kPi * (a + d) * (a + d) * (h + 2 * d); }},
        {"cone",
         [=] {
             return polygon({{0, z0}, {a, z0}, {0, z0 + h}});
         },
         2 * kPi, [=](double d) { return kPi * a * a * h / 3 * std::pow((inscribed + d) / inscribed, 3); }},
        {"ball", [=] { return halfDisc(a, z0); }, 2 * kPi, [=](double d) { return 4 * kPi * std::pow(a + d, 3) / 3; }},
        {"quarter of a cylinder",
         [=] {
             return polygon({{0, z0}, {a, z0}, {a, z0 + h}, {0, z0 + h}});
         },
         kPi / 2, [=](double d) { return offsetSectorArea(a, kPi / 2, d) * (h + 2 * d); }},
        {"half a cylinder",
         [=] {
             return polygon({{0, z0}, {a, z0}, {a, z0 + h}, {0, z0 + h}});
         },
         kPi, [=](double d) { return offsetSectorArea(a, kPi, d) * (h + 2 * d); }},
        {"three quarters of a cylinder",
         [=] {
             return polygon({{0, z0}, {a, z0}, {a, z0 + h}, {0, z0 + h}});
         },
         3 * kPi / 2, [=](double d) { return offsetSectorArea(a, 3 * kPi / 2, d) * (h + 2 * d); }},
    };
    for (const auto& c : cases) {
        for (const double d : {0.25, -0.25, 0.6, -0.6}) {
            SCOPED_TRACE(testing::Message() << c.name << " offset by " << d);
            const auto section = c.section();
            ASSERT_NE(section, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.revolve(section.get(), {0, 0, 0}, {0, 0, 1}, c.turn), Acad::eOk);
            ASSERT_EQ(solid.offsetBody(d), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = c.volume(d);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-8 * expected);
            EXPECT_NEAR(volumeOf(solid), expected, 1e-8 * expected);
        }
    }
}

// Sections that meet the axis at points: a corner, a point of a side square to it, a circle touching it, in the plane
// of the axis or in one that leans from it, where a side can run through the axis. Each turns into one valid solid of
// the volume that Pappus gives: the turn times the integral of the distance from the axis over the section, which in a
// leaning plane is that of u times the cosine of the lean. A section that also lies along the axis by a side, and meets
// it at a corner apart from that side, is turned by part of a turn only: turned a whole turn it is refused, as the
// kernel makes no valid solid of it.
TEST(SolidRevolveAxis, SectionsMeetingTheAxisAtPointsTurnIntoOneSolid) {
    const double lean = 0.5;
    const struct {
        const char* name;
        std::function<std::unique_ptr<AcDbRegion>()> section;
        double moment;  // the integral of the distance from the axis over the section
        std::vector<double> turns;
    } cases[] = {
        // Area 2 about x = 4/3.
        {"triangle with a corner on the axis",
         [] {
             return polygon({{0, 0}, {2, -1}, {2, 1}});
         },
         8.0 / 3,
         {2 * kPi, kPi, -kPi / 3}},
        // Area 2 about x = 1.
        {"square with a corner on the axis",
         [] {
             return polygon({{0, 0}, {1, 1}, {2, 0}, {1, -1}});
         },
         2,
         {2 * kPi, 3 * kPi / 2}},
        // A cylinder bored by a cone to the middle of its foot: area 3 about x = 4/3.
        {"triangle with a side square to the axis",
         [] {
             return polygon({{0, 0}, {2, 0}, {2, 3}});
         },
         4,
         {2 * kPi, kPi / 2}},
        // A cone's shell: area 3/2 about x = 1.
        {"triangle with its apex on the axis",
         [] {
             return polygon({{0, 3}, {1, 0}, {2, 0}});
         },
         1.5,
         {2 * kPi, kPi}},
        // Area pi about x = 1.
        {"disc touching the axis", [] { return disc(1, 0, 1); }, kPi, {2 * kPi, kPi}},
        // A rectangle 2 by 4 less the triangles (0, 4), (1, 4), (0, 3) of area 1/2 and (0, 3), (1, 2), (0, 1) of
        // area 1, both about x = 1/3; a side on the axis from 0 to 1.
        {"corner on the axis apart from a side on it",
         [] {
             return polygon({{0, 0}, {2, 0}, {2, 4}, {1, 4}, {0, 3}, {1, 2}, {0, 1}});
         },
         8 - 1.0 / 6 - 1.0 / 3,
         {3 * kPi / 2, kPi / 2}},
        // Area 1 about u = 4/3, in the leaning plane with a corner where the axis pierces it.
        {"leaning triangle with a corner on the axis",
         [=] {
             return polygon({{0, 0}, {2, 0}, {2, 1}}, leaning(lean));
         },
         4.0 / 3 * std::cos(lean),
         {2 * kPi, kPi}},
        // Area 3 about u = 2/3, its side along u = 0 running through the point where the axis pierces the plane.
        {"leaning triangle with a side through the axis",
         [=] {
             return polygon({{0, -1}, {2, 0}, {0, 2}}, leaning(lean));
         },
         2 * std::cos(lean),
         {2 * kPi, kPi / 2}},
    };
    for (const auto& c : cases) {
        for (const double turn : c.turns) {
            SCOPED_TRACE(testing::Message() << c.name << " turned " << turn);
            const auto section = c.section();
            ASSERT_NE(section, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.revolve(section.get(), {0, 0, 0}, {0, 0, 1}, turn), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = std::abs(turn) * c.moment;
            // The kernel's own integration over a face turned from a leaning line is good to parts in a hundred
            // million.
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-8 * expected);
            EXPECT_NEAR(volumeOf(solid), expected, 1e-9 * expected);
        }
    }
    const auto pinched = polygon({{0, 0}, {2, 0}, {2, 4}, {1, 4}, {0, 3}, {1, 2}, {0, 1}});
    ASSERT_NE(pinched, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
    EXPECT_NE(solid.revolve(pinched.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi), Acad::eOk);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), 6, 1e-9);
}

// Turned, these sections would pass through themselves: each is refused and the old body stays.
TEST(SolidRevolveAxis, SectionsThatReachAcrossAreRefused) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<AcDbRegion>()> section;
        double turn;
    } cases[] = {
        {"rectangle across the axis",
         [] {
             return polygon({{-1, 0}, {2, 0}, {2, 3}, {-1, 3}});
         },
         2 * kPi},
        {"rectangle across the axis, a quarter turn",
         [] {
             return polygon({{-1, 0}, {2, 0}, {2, 3}, {-1, 3}});
         },
         kPi / 2},
        {"triangle with a corner past the axis",
         [] {
             return polygon({{-1, 0}, {2, -1}, {2, 3}});
         },
         kPi},
        {"rectangle beside the axis across its foot",
         [] {
             return polygon({{-1, 0}, {2, 0}, {2, 3}, {-1, 3}}, 1);
         },
         2 * kPi},
        {"leaning rectangle either side of the line nearest the axis",
         [] {
             return polygon({{-1, 2}, {2, 2}, {2, 3}, {-1, 3}}, leaning(0.5));
         },
         2 * kPi},
        {"leaning rectangle either side of the line nearest the axis, a small turn",
         [] {
             return polygon({{-0.01, 2}, {2, 2}, {2, 3}, {-0.01, 3}}, leaning(0.5));
         },
         kPi / 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto section = c.section();
        ASSERT_NE(section, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
        EXPECT_EQ(solid.revolve(section.get(), {0, 0, 0}, {0, 0, 1}, c.turn), Acad::eInvalidInput);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), 6, 1e-9);
    }
    // Square to the axis and pierced by it.
    const auto pierced = trials::makeRegion(trials::rectangle(2, 2).centred(), {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_NE(pierced, nullptr);
    AcDb3dSolid solid;
    EXPECT_EQ(solid.revolve(pierced.get(), {0, 0, 0}, {0, 0, 1}, kPi), Acad::eInvalidInput);
}

namespace {

// A fan of corners about a corner on the axis, the side to the next corner lying on the axis at times, in a plane
// through the axis or leaning from it, about an axis anywhere, turned by a whole turn or part of one either way: one
// valid solid of the Pappus volume, the turn times the cosine of the lean times the first moment of area about the
// line of the plane nearest the axis; cut square to the axis, its two parts add up to it. Faces turned from leaning
// lines are measured to parts in ten million, and the kernel fits the curves where it cuts them, so that the parts
// add up to parts in a million.
trials::Verdict cornerOnAxisTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const int fanned = random.integer(2, 5);
    std::vector<double> angles;
    for (int i = 0; i < fanned; ++i) {
        const double angle = random.uniform(-1.45, 1.45);
        angles.push_back(angle);
    }
    std::sort(angles.begin(), angles.end());
    const bool alongAxis = random.chance(0.3);
    const double height = random.uniform(-10, 10);
    trials::Outline outline;
    outline.name = "fan";
    outline.outer.corners.push_back({0, height});
    for (size_t i = 0; i < angles.size(); ++i) {
        const double reach = random.uniform(0.5, 5);
        const bool onAxis = alongAxis && i == 0;
        outline.outer.corners.push_back(
            {onAxis ? 0 : reach * std::cos(angles[i]), height + (onAxis ? -reach : reach * std::sin(angles[i]))});
    }
    const double lean = random.chance(0.5) ? random.uniform(-1.2, 1.2) : 0;
    double turn = random.chance(0.4) ? 2 * kPi : random.uniform(0.05, 2 * kPi - 0.05);
    if (random.chance(0.3)) turn = -turn;
    const AcGePoint3d origin = random.point(100);
    const AcGeVector3d axis = random.direction();
    const AcGeVector3d across = random.squareTo(axis);
    const AcGeVector3d up = axis * std::cos(lean) + axis.crossProduct(across) * std::sin(lean);
    trial.note("%s", trials::describe(outline).c_str());
    trial.note("lean %.17g, turn %.17g", lean, turn);
    trial.note("axis (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g), across (%.17g, %.17g, %.17g)", origin.x,
               origin.y, origin.z, axis.x, axis.y, axis.z, across.x, across.y, across.z);
    const auto region = trials::makeRegion(outline, {origin, across, up});
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus status = solid.revolve(region.get(), origin, axis, turn); status != Acad::eOk)
        return trials::Verdict::wrong("the revolve answered %d", static_cast<int>(status));
    if (!trials::kernelValid(solid.body()) || trials::kernelSolids(solid.body()) != 1)
        return trials::Verdict::wrong("not one valid solid");
    const double expected = std::abs(turn) * std::cos(lean) * outline.area() * outline.centroid().u;
    const double volume = volumeOf(solid);
    if (trials::relative(volume, expected) > 1e-7)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    AcDb3dSolid* rest = nullptr;
    const AcGePlane cut(origin + axis * (height * std::cos(lean) + 0.3), axis);
    if (const Acad::ErrorStatus status = solid.getSlice(cut, true, rest); status != Acad::eOk) {
        delete rest;
        return trials::Verdict::wrong("the slice answered %d", static_cast<int>(status));
    }
    const std::unique_ptr<AcDb3dSolid> other(rest);
    double sum = 0;
    const AcDb3dSolid* parts[] = {&solid, other.get()};
    for (const AcDb3dSolid* part : parts) {
        if (part == nullptr || part->isNull()) continue;
        if (!trials::kernelValid(part->body())) return trials::Verdict::wrong("a part of the slice is not valid");
        sum += volumeOf(*part);
    }
    if (trials::relative(sum, expected) > 1e-6)
        return trials::Verdict::wrong("the slice's parts add up to %.17g, expected %.17g", sum, expected);
    return trials::Verdict::right();
}

}  // namespace

TEST(SolidRevolveAxisTrials, SectionsWithACornerOnTheAxisKeepTheirPappusVolume) {
    const trials::Tally tally = trials::run("revolved-axis", 150, 20, cornerOnAxisTrial);
    EXPECT_EQ(tally.refused, 0);
}

// Inputs the trials found: a section with a side on an axis that runs aslant the world's axes, turned a whole turn,
// which the kernel made inside out; a leaning section cut where its faces turned from leaning lines are, whose parts
// add up to parts in ten million; a fan of two corners on the axis and one 0.12 off it, leaning, turned a whole turn
// the other way about an axis aslant the world's axes some 70 from the origin, which came out 1.2e-7 of its volume
// light.
TEST(SolidRevolveAxisTrials, FoundCases) {
    for (const uint64_t seed : {0x7dd7a7c9fe08bfb3ull, 0x856347857c266ae8ull, 0xfc8e9b443c2bf1cdull}) {
        trials::Trial trial("revolved-axis", seed);
        const trials::Verdict verdict = cornerOnAxisTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << std::hex << seed << ": " << verdict.why << "\n"
                                                              << trial.inputs();
    }
}

// A thin triangle in a leaning plane, a side on the line of the plane nearest the axis from v = 3.5 to 4.5 and its
// third corner 0.12 off it, turned a whole turn: a thin ring some 3 from the axis, whose faces' cones about the mean
// of its corners are thousands of times its volume. Its area is 0.06 about u = 0.04, so Pappus gives 2π cos(lean)
// 0.0024.
TEST(SolidRevolveAxis, AThinLeaningTriangleTurnedAWholeTurnKeepsItsPappusVolume) {
    for (const double lean : {0.8, -0.8}) {
        SCOPED_TRACE(lean);
        const auto section = polygon({{0, 3.5}, {0, 4.5}, {0.12, 5.2}}, leaning(lean));
        ASSERT_NE(section, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.revolve(section.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = 2 * kPi * std::cos(lean) * 0.0024;
        EXPECT_NEAR(volumeOf(solid), expected, 1e-9 * expected);
    }
}

namespace {

/// The disc of radius 2 touching the axis at the origin's height, turned a whole turn about the axis: a torus
/// whose surface closes on the axis, of volume 2π · 4π · 2. The frame's axis runs along `axis` from `origin`.
trials::Verdict hornTorusCutThroughItsAxis(uint64_t seed) {
    trials::Random random(seed);
    const AcGePoint3d origin = random.point(50);
    const AcGeVector3d axis = random.direction();
    const AcGeVector3d across = random.squareTo(axis);
    const auto region = trials::makeRegion(trials::circle(2).moved(2, 0), {origin, across, axis});
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    if (solid.revolve(region.get(), origin, axis, 2 * kPi) != Acad::eOk) return trials::Verdict::wrong("no torus");
    const double whole = 16 * kPi * kPi;
    const AcGePoint3d at = origin + axis * random.uniform(-1, 4);
    const AcGeVector3d normal = random.squareTo(axis);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(at, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> other(rest);
    if (status != Acad::eOk) {
        // Refused: the torus stays whole.
        if (other != nullptr) return trials::Verdict::wrong("a refused cut handed out a side");
        if (trials::relative(volumeOf(solid), whole) > 1e-9)
            return trials::Verdict::wrong("a refused cut changed the body");
        return trials::Verdict::right();
    }
    double sum = 0;
    for (const AcDb3dSolid* part :
         {static_cast<const AcDb3dSolid*>(&solid), static_cast<const AcDb3dSolid*>(other.get())}) {
        if (part == nullptr || part->isNull()) continue;
        if (!trials::kernelValid(part->body())) return trials::Verdict::wrong("a side is not valid");
        sum += volumeOf(*part);
    }
    if (trials::relative(sum, whole) > 1e-6)
        return trials::Verdict::wrong("the sides add up to %.17g of %.17g", sum, whole);
    return trials::Verdict::right();
}

}  // namespace

// A plane through the axis of a torus that closes on it runs through the point where its surface meets itself: the
// kernel handed out sides that passed through themselves, missed a part or were empty. Such a cut gives two sound
// halves of the whole, or is refused with the torus as it was.
TEST(SolidRevolveAxis, ACutThroughTheAxisOfATorusClosedOnItIsSoundOrRefused) {
    for (const uint64_t seed : {0x3a1f0c5bull, 882694191ull, 4072781969ull, 46457589ull, 2229964272ull, 1ull, 2ull,
                                3ull, 4ull, 5ull, 6ull, 7ull, 8ull}) {
        SCOPED_TRACE(seed);
        const trials::Verdict verdict = hornTorusCutThroughItsAxis(seed);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}
