#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDbPolyline> polyline(const std::vector<std::array<double, 3>>& vertices, bool closed = false) {
    auto made = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y, bulge] : vertices) made->addVertexAt(made->numVerts(), {x, y}, bulge);
    made->setClosed(closed);
    return made;
}

void expectSound(const AcDb3dSolid& solid, double expected, double tolerance = 1e-7) {
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, tolerance * expected);
    EXPECT_NEAR(volumeOf(solid), expected, tolerance * expected);
}

/// The outline in the xz plane about the point (x, 0, 0): u along x, v along z.
std::unique_ptr<AcDbRegion> inXz(const trials::Outline& outline, double x) {
    return trials::makeRegion(outline, {{x, 0, 0}, {1, 0, 0}, {0, 0, 1}});
}

}  // namespace

// A round bar of radius 5 at radius 50 turned 350 degrees, less the part between 330 and 340 degrees: two pieces.
TEST(ModelerReview, RevolvedBarCutFarAlongItsTurn) {
    auto bar = inXz(trials::circle(5), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi * 350 / 180), Acad::eOk);
    expectSound(solid, kPi * 25 * 50 * kPi * 350 / 180);

    auto square = inXz(trials::rectangle(20, 20).centred(), 50);
    AcDb3dSolid cutter;
    ASSERT_EQ(cutter.revolve(square.get(), {0, 0, 0}, {0, 0, 1}, kPi * 10 / 180), Acad::eOk);
    ASSERT_EQ(cutter.transformBy(AcGeMatrix3d::rotation(kPi * 330 / 180, {0, 0, 1}, {0, 0, 0})), Acad::eOk);
    ASSERT_EQ(solid.booleanOper(AcDb::kBoolSubtract, &cutter), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 2);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), kPi * 25 * 50 * kPi * 340 / 180, 1e-7 * 40000);
}

// Same bar less a box of 20 round the point at 300 degrees.
TEST(ModelerReview, RevolvedBarCutByABox) {
    auto bar = inXz(trials::circle(5), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi * 350 / 180), Acad::eOk);
    const double before = trials::kernelVolume(solid.body());
    AcDb3dSolid box;
    ASSERT_EQ(box.createBox(20, 20, 20), Acad::eOk);
    const double a = kPi * 300 / 180;
    ASSERT_EQ(box.transformBy(AcGeMatrix3d::rotation(a, {0, 0, 1}, {0, 0, 0}) * AcGeMatrix3d::translation({50, 0, 0})),
              Acad::eOk);
    ASSERT_EQ(solid.booleanOper(AcDb::kBoolSubtract, &box), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 2);
    EXPECT_LT(trials::kernelVolume(solid.body()), before - 25 * kPi * 19);
}

// A tube (ring 5 / 3 at radius 50) turned a full turn, offset out by 1 and in by 0.5; in by 1.2 eats the wall.
TEST(ModelerReview, OffsetOfARevolvedTube) {
    const auto tube = [](AcDb3dSolid& solid) {
        auto ring = inXz(trials::ring(5, 3), 50);
        return solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi);
    };
    const double turn = 2 * kPi * 50;
    AcDb3dSolid out;
    ASSERT_EQ(tube(out), Acad::eOk);
    expectSound(out, turn * kPi * (25 - 9));
    ASSERT_EQ(out.offsetBody(1), Acad::eOk);
    expectSound(out, turn * kPi * (36 - 4));

    AcDb3dSolid in;
    ASSERT_EQ(tube(in), Acad::eOk);
    ASSERT_EQ(in.offsetBody(-0.5), Acad::eOk);
    expectSound(in, turn * kPi * (4.5 * 4.5 - 3.5 * 3.5));

    AcDb3dSolid eaten;
    ASSERT_EQ(tube(eaten), Acad::eOk);
    EXPECT_NE(eaten.offsetBody(-1.2), Acad::eOk);
    expectSound(eaten, turn * kPi * (25 - 9));
}

// A square tube 10 across with a square hole 6 across, as a prism 100 long and turned a whole turn about an axis 50
// from its middle. Offset out by 1 its outline is 12 across with a hole 4 across, in by 0.5 9 across with a hole 7
// across: the prism (144 - 16) * 102 and (81 - 49) * 99, the turn 2 pi 50 times the same areas. The kernel's offset of
// the outline also made a face of the hole's inside, so the body rebuilt from it had no hole and was refused, and the
// kernel's own offset of the whole body failed as well: for a tube turned along an arc it took over a minute to.
TEST(ModelerReview, OffsetsOfSquareTubesMoveTheirHolesTheOtherWay) {
    trials::Outline tube;
    tube.outer.corners = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    trials::Loop hole;
    hole.corners = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    tube.holes.push_back(hole);
    const struct { double distance, outer, inner; } cases[] = {{1, 12, 4}, {-0.5, 9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const double area = c.outer * c.outer - c.inner * c.inner;
        AcDb3dSolid prism;
        auto base = trials::makeRegion(tube, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        ASSERT_EQ(prism.extrude(base.get(), 100), Acad::eOk);
        ASSERT_EQ(prism.offsetBody(c.distance), Acad::eOk);
        expectSound(prism, area * (100 + 2 * c.distance));
        AcDb3dSolid turned;
        auto ring = inXz(tube, 50);
        ASSERT_EQ(turned.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi), Acad::eOk);
        ASSERT_EQ(turned.offsetBody(c.distance), Acad::eOk);
        expectSound(turned, 2 * kPi * 50 * area);
    }
}

// A quarter turn of the tube: offset in by 0.5, the ends move in too, and a face turned a quarter turn about the axis.
TEST(ModelerReview, OffsetOfAPartlyRevolvedTubeInward) {
    auto ring = inXz(trials::ring(5, 3), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, kPi / 2), Acad::eOk);
    expectSound(solid, kPi / 2 * 50 * kPi * 16);
    const double d = 0.5;
    ASSERT_EQ(solid.offsetBody(-d), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    // The ends move in by d, square to themselves: the quarter is cut by planes parallel to its ends. The tube of
    // radii 4.5 / 3.5 lies wholly in 45.5 .. 54.5 from the axis; between the planes it is less than a quarter turn.
    const double v = trials::kernelVolume(solid.body());
    EXPECT_LT(v, kPi / 2 * 50 * kPi * 8);
    EXPECT_GT(v, (kPi / 2 - 2 * d / 45.5) * 50 * kPi * 8);
}

// A plate 10 x 10 x 1 offset in by 0.6 is gone; an angle 20 / 20 / 1 by 10 in by 0.4 is thinner.
TEST(ModelerReview, NegativeOffsetsOfThinParts) {
    AcDb3dSolid plate;
    ASSERT_EQ(plate.createBox(10, 10, 1), Acad::eOk);
    EXPECT_NE(plate.offsetBody(-0.6), Acad::eOk);
    expectSound(plate, 100);

    auto angle = trials::makeRegion(trials::angle(20, 20, 1), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid leg;
    ASSERT_EQ(leg.extrude(angle.get(), 10), Acad::eOk);
    expectSound(leg, 390);
    AcDb3dSolid eaten = leg;
    EXPECT_NE(eaten.offsetBody(-0.6), Acad::eOk);
    expectSound(eaten, 390);
    const double d = 0.4;
    ASSERT_EQ(leg.offsetBody(-d), Acad::eOk);
    expectSound(leg, (2 * (20 - 2 * d) * (1 - 2 * d) - (1 - 2 * d) * (1 - 2 * d)) * (10 - 2 * d));
}

// An angle 20 / 10 / 2 extruded 5, mirrored in x = 0: volume 280, centroid x -416/56.
TEST(ModelerReview, MassPropertiesOfAMirroredBody) {
    auto angle = trials::makeRegion(trials::angle(20, 10, 2), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(angle.get(), 5), Acad::eOk);
    ASSERT_EQ(solid.transformBy(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {1, 0, 0}))), Acad::eOk);
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d c;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    ASSERT_EQ(solid.getMassProp(volume, c, moments, products, principal, axes, radii, extents), Acad::eOk);
    EXPECT_NEAR(volume, 280, 1e-9);
    EXPECT_NEAR(c.x, -416.0 / 56, 1e-9);
    EXPECT_NEAR(c.y, 136.0 / 56, 1e-9);
    EXPECT_NEAR(c.z, 2.5, 1e-9);
    // Ixy = integral of x y: the flange 20 x 2 gives -(20^2/2)(2^2/2) 5, the leg 2 x 8 above it -(2^2/2)(10^2-2^2)/2 5.
    const double pxy = -(200.0 * 2 * 5) - (2.0 * 48 * 5);
    EXPECT_NEAR(std::abs(products[0]), std::abs(pxy), 1e-7);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
}

// Rings 10 / 5 at z 0 and 6 / 3 at z 10, either order: the hollow frustum of volume 490 pi.
TEST(ModelerReview, HollowLoftInEitherOrder) {
    auto low = trials::makeRegion(trials::ring(10, 5), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto high = trials::makeRegion(trials::ring(6, 3), {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}});
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        AcArray<AcDbEntity*> list, guides;
        list.append(reversed ? high.get() : low.get());
        list.append(reversed ? low.get() : high.get());
        AcDbLoftOptions options;
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createLoftedSolid(list, guides, nullptr, options), Acad::eOk);
        expectSound(solid, 490 * kPi, 1e-9);
    }
}

// A rectangle 10 x 4 whose centre lies 3 outside an arc of radius 100 turned 90 degrees, then a tangent leg of 50.
TEST(ModelerReview, OffCentreSectionRoundAnArcOntoALeg) {
    auto path = polyline({{100, 0, std::tan(kPi / 8)}, {0, 100, 0}, {-50, 100, 0}});
    for (const auto& outline :
         {trials::rectangle(10, 4).centred().moved(3, 0), trials::withHoles(10, 8).centred().moved(3, 0)}) {
        SCOPED_TRACE(outline.name);
        auto profile = trials::makeRegion(outline, {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
        const double a = outline.area(), r = 100 + outline.centroid().u;
        expectSound(solid, a * (kPi / 2 * r + 50), 1e-7);
    }
}

// A closed square path of side 100 with a square section of 10 set 3 inside it, and a ring, placed mid-leg.
TEST(ModelerReview, ClosedPathsAndSectionsPlacedMidPath) {
    auto path = polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true);
    auto square =
        trials::makeRegion(trials::rectangle(10, 10).centred().moved(3, 0), {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(square.get(), path.get()), Acad::eOk);
    expectSound(solid, 100 * 4 * 94, 1e-9);

    auto ring = trials::makeRegion(trials::ring(5, 3), {{50, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    AcDb3dSolid tube;
    ASSERT_EQ(tube.extrudeAlongPath(ring.get(), path.get()), Acad::eOk);
    // A ring mitred at square corners: each corner adds a wedge outside and takes one inside the centre line that
    // cancel for a section symmetric about it.
    expectSound(tube, kPi * 16 * 400, 1e-9);

    auto open = polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    auto mid = trials::makeRegion(trials::rectangle(6, 6).centred(), {{100, 50, 0}, {1, 0, 0}, {0, 0, 1}});
    AcDb3dSolid placed;
    ASSERT_EQ(placed.extrudeAlongPath(mid.get(), open.get()), Acad::eOk);
    expectSound(placed, 36 * 200, 1e-9);
}

// The bar turned 350 degrees, sliced by the plane through the axis at 45 degrees: the half from 45 to 225 is kept.
TEST(ModelerReview, RevolvedBarSlicedThroughItsAxis) {
    auto bar = inXz(trials::circle(5), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi * 350 / 180), Acad::eOk);
    const double h = std::sqrt(0.5);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(solid.getSlice(AcGePlane({0, 0, 0}, {-h, h, 0}), true, other), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> rest(other);
    expectSound(solid, kPi * 25 * 50 * kPi);
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(trials::kernelValid(rest->body()));
    EXPECT_EQ(trials::kernelSolids(rest->body()), 2);
    EXPECT_NEAR(trials::kernelVolume(rest->body()), kPi * 25 * 50 * kPi * 170 / 180, 1e-7 * 20000);
}

// A ring lofted to a plain circle has no bore to follow: refused, never a solid bar.
TEST(ModelerReview, RingLoftedToADiscIsRefused) {
    auto low = trials::makeRegion(trials::ring(10, 5), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto high = trials::makeRegion(trials::circle(6), {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}});
    AcArray<AcDbEntity*> list, guides;
    list.append(low.get());
    list.append(high.get());
    AcDbLoftOptions options;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    EXPECT_NE(solid.createLoftedSolid(list, guides, nullptr, options), Acad::eOk);
    expectSound(solid, 1);
}

// One ring at both ends of a quarter arc of radius 50, lofted along it: the swept tube, pi 16 times 25 pi.
TEST(ModelerReview, RingLoftedAlongAnArc) {
    auto path = polyline({{50, 0, std::tan(kPi / 8)}, {0, 50, 0}});
    auto first = trials::makeRegion(trials::ring(5, 3), {{50, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    auto last = trials::makeRegion(trials::ring(5, 3), {{0, 50, 0}, {0, 1, 0}, {0, 0, 1}});
    AcArray<AcDbEntity*> list, guides;
    list.append(first.get());
    list.append(last.get());
    AcDbLoftOptions options;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createLoftedSolid(list, guides, path.get(), options), Acad::eOk);
    expectSound(solid, kPi * 16 * 25 * kPi, 1e-6);
}

// Rings along an L path of legs 100, the middle ring at the corner bigger: 4 legs of frusta... one section per end and
// the same ring: the mitred tube, 16 pi times 200.
TEST(ModelerReview, RingLoftedAlongACorner) {
    auto path = polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    auto first = trials::makeRegion(trials::ring(5, 3), {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    auto last = trials::makeRegion(trials::ring(5, 3), {{100, 100, 0}, {1, 0, 0}, {0, 0, 1}});
    AcArray<AcDbEntity*> list, guides;
    list.append(first.get());
    list.append(last.get());
    AcDbLoftOptions options;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createLoftedSolid(list, guides, path.get(), options), Acad::eOk);
    expectSound(solid, kPi * 16 * 200, 1e-7);
}

namespace {

/// What a strip of radii p0 .. p1 and height h, round an arc of radius r, gains by running on to the mitre plane of
/// a corner turning by 2b away from the arc's centre: h times the integral of p (asin(r sin b / p) - b) dp.
double runOn(double r, double p0, double p1, double h, double b) {
    const double k = r * std::sin(b);
    const auto primitive = [&](double p) {
        return p * p / 2 * std::asin(k / p) + k / 2 * std::sqrt(p * p - k * k) - b * p * p / 2;
    };
    return h * (primitive(p1) - primitive(p0));
}

}  // namespace

// A square 10 with a square hole 4, both centred 3 outside an arc of radius 100 turned 90 degrees anticlockwise
// from (100, 0), then a leg of 100 turned clockwise (away from the centre) by the corner. The arc runs on to the
// mitre plane; the leg loses a wedge of area times 3 tan b, its outer side lying toward the arc's centre.
TEST(ModelerReview, OffCentreHollowSectionMitredBesideAnArc) {
    trials::Outline box = trials::rectangle(10, 10).centred().moved(3, 0);
    box.holes.push_back(trials::rectangle(4, 4).centred().moved(3, 0).outer);
    const double area = 84;
    for (const double corner : {1e-6, kPi / 6, kPi * 2 / 3}) {
        SCOPED_TRACE(corner);
        const double heading = kPi - corner, b = corner / 2;
        auto path = polyline(
            {{100, 0, std::tan(kPi / 8)}, {0, 100, 0}, {100 * std::cos(heading), 100 + 100 * std::sin(heading), 0}});
        auto profile = trials::makeRegion(box, {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
        const double expected = area * (103 * kPi / 2 + 100) + runOn(100, 98, 108, 10, b) - runOn(100, 101, 105, 4, b) -
                                area * 3 * std::tan(b);
        expectSound(solid, expected, 1e-8);
    }
}

// Half a turn of the bar about z, mirrored in y = 0: volume pi^2 r^2 R, centroid -(2 / pi)(R + r^2 / 4R) along y,
// moment about z half of 2 pi^2 R r^2 (R^2 + 3 r^2 / 4).
TEST(ModelerReview, MassPropertiesOfAMirroredHalfTorus) {
    auto bar = inXz(trials::circle(5), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi), Acad::eOk);
    ASSERT_EQ(solid.transformBy(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {0, 1, 0}))), Acad::eOk);
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d c;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    ASSERT_EQ(solid.getMassProp(volume, c, moments, products, principal, axes, radii, extents), Acad::eOk);
    const double r = 5, R = 50, v = kPi * kPi * r * r * R;
    EXPECT_NEAR(volume, v, 1e-9 * v);
    EXPECT_NEAR(c.x, 0, 1e-9);
    EXPECT_NEAR(c.y, -2 / kPi * (R + r * r / (4 * R)), 1e-9);
    EXPECT_NEAR(c.z, 0, 1e-9);
    EXPECT_NEAR(moments[2], v * (R * R + 0.75 * r * r), 1e-9 * v * R * R);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
}

// The bar about an axis away from the origin, turned almost a whole turn, cut and joined near its far end.
TEST(ModelerReview, BooleansNearTheEndOfAnAlmostWholeTurn) {
    const double r = 5, R = 50, turn = kPi * 359 / 180;
    const AcGePoint3d centre(200, -30, 7);
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut);
        auto bar = trials::makeRegion(trials::circle(r), {{250, -30, 7}, {1, 0, 0}, {0, 0, 1}});
        AcDb3dSolid solid;
        ASSERT_EQ(solid.revolve(bar.get(), centre, {0, 0, 1}, turn), Acad::eOk);
        expectSound(solid, kPi * r * r * R * turn);
        // A sector of the square 20 turned from 350 to 355 degrees, or from 355 to 365, over the bar's start too.
        auto square = trials::makeRegion(trials::rectangle(20, 20).centred(), {{250, -30, 7}, {1, 0, 0}, {0, 0, 1}});
        AcDb3dSolid tool;
        ASSERT_EQ(tool.revolve(square.get(), centre, {0, 0, 1}, cut ? kPi * 5 / 180 : kPi * 10 / 180), Acad::eOk);
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::rotation(kPi * (cut ? 350 : 355) / 180, {0, 0, 1}, centre)),
                  Acad::eOk);
        ASSERT_EQ(solid.booleanOper(cut ? AcDb::kBoolSubtract : AcDb::kBoolUnite, &tool), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), cut ? 2 : 1);
        const double expected =
            cut ? kPi * r * r * R * kPi * 354 / 180 : kPi * r * r * R * kPi * 350 / 180 + 400 * R * kPi * 10 / 180;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-7 * expected);
    }
}

namespace {

/// A plate 20 x 20 x 5 in the xy plane with round holes of radius 3 at the given centres.
void holedPlate(AcDb3dSolid& solid, const std::vector<trials::Point2>& centres) {
    trials::Outline plate = trials::rectangle(20, 20).centred();
    for (const auto& c : centres) plate.holes.push_back(trials::circle(3).moved(c.u, c.v).outer);
    auto region = trials::makeRegion(plate, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(solid.extrude(region.get(), 5), Acad::eOk);
}

}  // namespace

// Holes shrink as the plate grows, and fill once their radius is gone; they grow as it shrinks, and two holes 7
// apart that reach past each other become one.
TEST(ModelerReview, OffsetsOfPlatesWithRoundHoles) {
    AcDb3dSolid grown;
    holedPlate(grown, {{0, 0}});
    ASSERT_EQ(grown.offsetBody(1), Acad::eOk);
    expectSound(grown, (22 * 22 - kPi * 4) * 7, 1e-9);

    AcDb3dSolid filled;
    holedPlate(filled, {{0, 0}});
    ASSERT_EQ(filled.offsetBody(3.5), Acad::eOk);
    expectSound(filled, 27.0 * 27 * 12, 1e-9);
}

// Two holes of radius 3 whose centres lie 7 apart, offset in by 0.6 so that they reach past each other: the plate
// has one hole, the two grown discs less the lens they share.
TEST(ModelerReview, OffsetJoinsTwoHoles) {
    AcDb3dSolid merged;
    holedPlate(merged, {{-3.5, 0}, {3.5, 0}});
    const double d = 0.6, rho = 3 + d, gap = 7;
    ASSERT_EQ(merged.offsetBody(-d), Acad::eOk);
    const double lens = 2 * rho * rho * std::acos(gap / (2 * rho)) - gap / 2 * std::sqrt(4 * rho * rho - gap * gap);
    expectSound(merged, ((20 - 2 * d) * (20 - 2 * d) - (2 * kPi * rho * rho - lens)) * (5 - 2 * d), 1e-9);
}

// Three holes of radius 3 at the corners of a triangle of side 7, offset in by 0.6: each pair's discs overlap in a
// lens, but all three share no point (a lens reaches 0.84 from its side's middle, 2.02 short of the triangle's
// centre, which lies 4.04 from each corner), so they ring an island of plate in the middle: two solids.
TEST(ModelerReview, OffsetJoinsThreeHolesRoundAnIsland) {
    const double side = 7, height = side * std::sqrt(3.0) / 2;
    AcDb3dSolid merged;
    holedPlate(merged, {{-side / 2, -height / 3}, {side / 2, -height / 3}, {0, 2 * height / 3}});
    const double d = 0.6, rho = 3 + d;
    ASSERT_EQ(merged.offsetBody(-d), Acad::eOk);
    const double lens = 2 * rho * rho * std::acos(side / (2 * rho)) - side / 2 * std::sqrt(4 * rho * rho - side * side);
    const double expected = ((20 - 2 * d) * (20 - 2 * d) - (3 * kPi * rho * rho - 3 * lens)) * (5 - 2 * d);
    EXPECT_TRUE(trials::kernelValid(merged.body()));
    EXPECT_EQ(trials::kernelSolids(merged.body()), 2);
    EXPECT_NEAR(trials::kernelVolume(merged.body()), expected, 1e-9 * expected);
    EXPECT_NEAR(volumeOf(merged), expected, 1e-9 * expected);
}

TEST(ModelerReview, OffsetThatJoinsTwoHolesLeavesThePlateWhenRefused) {
    AcDb3dSolid merged;
    holedPlate(merged, {{-3.5, 0}, {3.5, 0}});
    if (merged.offsetBody(-0.6) != Acad::eOk) expectSound(merged, (400 - 2 * kPi * 9) * 5, 1e-9);
}

// The corner loft with its sections given from the path's end, and a loft along a quarter arc with them reversed.
TEST(ModelerReview, LoftAlongAPathWithItsSectionsReversed) {
    auto corner = polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    auto arc = polyline({{50, 0, std::tan(kPi / 8)}, {0, 50, 0}});
    const struct {
        AcDbPolyline* path;
        AcGePoint3d start, end;
        AcGeVector3d startAcross, endAcross;
        double expected;
    } cases[] = {
        {corner.get(), {0, 0, 0}, {100, 100, 0}, {0, 1, 0}, {1, 0, 0}, kPi * 16 * 200},
        {arc.get(), {50, 0, 0}, {0, 50, 0}, {1, 0, 0}, {0, 1, 0}, kPi * 16 * 25 * kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto first = trials::makeRegion(trials::ring(5, 3), {c.start, c.startAcross, {0, 0, 1}});
        auto last = trials::makeRegion(trials::ring(5, 3), {c.end, c.endAcross, {0, 0, 1}});
        AcArray<AcDbEntity*> list, guides;
        list.append(last.get());
        list.append(first.get());
        AcDbLoftOptions options;
        AcDb3dSolid solid;
        const Acad::ErrorStatus status = solid.createLoftedSolid(list, guides, c.path, options);
        if (status == Acad::eOk)
            expectSound(solid, c.expected, 1e-6);
        else
            EXPECT_TRUE(solid.isNull());
    }
}

// A whole circle of radius 50 as a closed path, with a square 10 with a hole set 2 in from it.
TEST(ModelerReview, ClosedRoundPathWithAnOffCentreHollowSection) {
    auto path = polyline({{50, 0, 1}, {-50, 0, 1}}, true);
    trials::Outline box = trials::rectangle(10, 10).centred().moved(-2, 0);
    box.holes.push_back(trials::rectangle(4, 4).centred().moved(-2, 0).outer);
    auto profile = trials::makeRegion(box, {{50, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    expectSound(solid, 84 * 2 * kPi * 48, 1e-8);
}

// A circle or ring swept round a whole circle: its torus faces are whole, and the host measures them.
TEST(ModelerReview, RoundSectionRoundAWholeCircle) {
    auto path = polyline({{50, 0, 1}, {-50, 0, 1}}, true);
    for (const auto& outline : {trials::circle(5), trials::ring(5, 3), trials::ring(5, 3).moved(4, 0)}) {
        SCOPED_TRACE(trials::describe(outline));
        auto profile = trials::makeRegion(outline, {{50, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
        expectSound(solid, outline.area() * 2 * kPi * (50 + outline.centroid().u), 1e-8);
    }
}

// The bar of radius 5 swept round a whole circle of radius 50, intersected with a box holding all of it, is all
// kept; sliced through its axis, half of it.
TEST(ModelerReview, BooleanAndSliceOfAWholeCircleSweep) {
    auto path = polyline({{50, 0, 1}, {-50, 0, 1}}, true);
    auto profile = trials::makeRegion(trials::circle(5), {{50, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    AcDb3dSolid whole;
    ASSERT_EQ(whole.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    AcDb3dSolid box;
    ASSERT_EQ(box.createBox(200, 200, 200), Acad::eOk);
    if (whole.booleanOper(AcDb::kBoolIntersect, &box) == Acad::eOk) expectSound(whole, 25 * kPi * 100 * kPi, 1e-8);

    AcDb3dSolid sliced;
    ASSERT_EQ(sliced.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(sliced.getSlice(AcGePlane({0, 0, 0}, {0, 1, 0}), true, other), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> rest(other);
    expectSound(sliced, 25 * kPi * 50 * kPi, 1e-8);
}

namespace {

/// A tube of radius r about a centre circle of radius R about z, less a bore of radius b (0 for none): volume,
/// moment about z and about x from the closed forms of a torus, V (R^2 + 3 r^2 / 4) and V (R^2 / 2 + 5 r^2 / 8).
struct Tube {
    double R, r, b;
    double volume(double d = 0) const { return torus(r + d) - (b > 0 ? torus(b - d) : 0); }
    double torus(double radius) const { return 2 * kPi * kPi * R * radius * radius; }
    double aboutAxis() const { return torus(r) * (R * R + 0.75 * r * r) - torus(b) * (R * R + 0.75 * b * b); }
    double across() const { return torus(r) * (R * R / 2 + 0.625 * r * r) - torus(b) * (R * R / 2 + 0.625 * b * b); }
};

}  // namespace

// Round sections swept round a whole circle of radius 50: every operation on the body answers by the torus's closed
// forms. Sliced through the axis, each half is half the body; its section in the plane of the path is the annulus
// R +- r less R +- b; offset, the radii grow or shrink; a box that holds it keeps all of it, and one over y < 0 takes
// half.
TEST(ModelerReview, OperationsOnAWholeCircleSweep) {
    auto path = polyline({{50, 0, 1}, {-50, 0, 1}}, true);
    const struct {
        trials::Outline outline;
        Tube tube;
    } cases[] = {
        {trials::circle(5), {50, 5, 0}},
        {trials::ring(5, 3), {50, 5, 3}},
        {trials::ring(5, 3).moved(4, 0), {54, 5, 3}},
    };
    const auto swept = [&](AcDb3dSolid& solid, const trials::Outline& outline) {
        auto profile = trials::makeRegion(outline, {{50, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trials::describe(c.outline));
        const Tube& t = c.tube;
        const double v = t.volume();
        AcDb3dSolid solid;
        swept(solid, c.outline);
        expectSound(solid, v, 1e-9);
        double volume = 0, moments[3], products[3], principal[3], radii[3];
        AcGePoint3d centroid;
        AcGeVector3d axes[3];
        AcDbExtents extents;
        ASSERT_EQ(solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), Acad::eOk);
        EXPECT_NEAR(centroid.distanceTo({0, 0, 0}), 0, 1e-9 * t.R);
        EXPECT_NEAR(moments[2], t.aboutAxis(), 1e-9 * t.aboutAxis());
        EXPECT_NEAR(moments[0], t.across(), 1e-9 * t.across());
        EXPECT_NEAR(extents.maxPoint().x, t.R + t.r, 1e-6);
        EXPECT_NEAR(extents.maxPoint().z, t.r, 1e-6);

        AcDbRegion* region = nullptr;
        ASSERT_EQ(solid.getSection(AcGePlane({0, 0, 0}, {0, 0, 1}), region), Acad::eOk);
        std::unique_ptr<AcDbRegion> owned(region);
        ASSERT_NE(region, nullptr);
        double area = 0;
        ASSERT_EQ(region->getArea(area), Acad::eOk);
        const double annulus = 4 * kPi * t.R * (t.r - t.b);
        EXPECT_NEAR(area, annulus, 1e-9 * annulus);

        AcDb3dSolid sliced = solid;
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(sliced.getSlice(AcGePlane({0, 0, 0}, {1, 1, 0}), true, other), Acad::eOk);
        std::unique_ptr<AcDb3dSolid> rest(other);
        expectSound(sliced, v / 2, 1e-9);
        ASSERT_NE(rest, nullptr);
        expectSound(*rest, v / 2, 1e-9);

        for (const double d : {0.5, -0.5}) {
            AcDb3dSolid moved = solid;
            ASSERT_EQ(moved.offsetBody(d), Acad::eOk);
            expectSound(moved, t.volume(d), 1e-9);
        }

        const double size = 2 * (t.R + t.r) + 20;
        AcDb3dSolid holding;
        ASSERT_EQ(holding.createBox(size, size, size), Acad::eOk);
        AcDb3dSolid kept = solid;
        ASSERT_EQ(kept.booleanOper(AcDb::kBoolIntersect, &holding), Acad::eOk);
        expectSound(kept, v, 1e-9);
        AcDb3dSolid lower;
        ASSERT_EQ(lower.createBox(size, size / 2, size), Acad::eOk);
        ASSERT_EQ(lower.transformBy(AcGeMatrix3d::translation({0, -size / 4, 0})), Acad::eOk);
        AcDb3dSolid cut = solid;
        ASSERT_EQ(cut.booleanOper(AcDb::kBoolSubtract, &lower), Acad::eOk);
        expectSound(cut, v / 2, 1e-9);
        AcDb3dSolid cleaned = solid;
        ASSERT_EQ(cleaned.cleanBody(), Acad::eOk);
        expectSound(cleaned, v, 1e-9);
    }
}

// Two half turns of the bar of radius 5 at radius 50 united and cleaned: their faces merge into one whole torus,
// which still measures 2 pi^2 R r^2 and still cuts.
TEST(ModelerReview, HalfTurnsUnitedAndCleanedIntoAWholeTorus) {
    auto bar = inXz(trials::circle(5), 50);
    AcDb3dSolid solid, other;
    ASSERT_EQ(solid.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi), Acad::eOk);
    ASSERT_EQ(other.revolve(bar.get(), {0, 0, 0}, {0, 0, 1}, kPi), Acad::eOk);
    ASSERT_EQ(other.transformBy(AcGeMatrix3d::rotation(kPi, {0, 0, 1}, {0, 0, 0})), Acad::eOk);
    ASSERT_EQ(solid.booleanOper(AcDb::kBoolUnite, &other), Acad::eOk);
    ASSERT_EQ(solid.cleanBody(), Acad::eOk);
    const double v = 2 * kPi * kPi * 50 * 25;
    expectSound(solid, v, 1e-9);
    AcDb3dSolid* rest = nullptr;
    ASSERT_EQ(solid.getSlice(AcGePlane({0, 0, 0}, {0, 0, 1}), true, rest), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(rest);
    expectSound(solid, v / 2, 1e-9);
}

namespace {

Acad::ErrorStatus loftOf(AcDb3dSolid& solid, const std::vector<AcDbEntity*>& sections) {
    AcArray<AcDbEntity*> list, guides;
    for (AcDbEntity* section : sections) list.append(section);
    AcDbLoftOptions options;
    return solid.createLoftedSolid(list, guides, nullptr, options);
}

}  // namespace

// Circles 10 and 6 at z 0 and 10 with a bore of radius 3 moving from x 2 to x -2: an oblique bore of pi 9 times 10
// (by Cavalieri) out of the frustum of 1960 pi / 3. A square bore ruled to a round one, and sections whose holes
// differ in number, must not lose their bore.
TEST(ModelerReview, LoftedBoresThatMoveOrChange) {
    trials::Outline low = trials::circle(10), high = trials::circle(6);
    low.holes.push_back(trials::circle(3).moved(2, 0).outer);
    high.holes.push_back(trials::circle(3).moved(-2, 0).outer);
    auto a = trials::makeRegion(low, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto b = trials::makeRegion(high, {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid oblique;
    ASSERT_EQ(loftOf(oblique, {a.get(), b.get()}), Acad::eOk);
    expectSound(oblique, 1960 * kPi / 3 - 90 * kPi, 1e-9);

    trials::Outline two = trials::circle(10);
    two.holes.push_back(trials::circle(2).moved(4, 0).outer);
    two.holes.push_back(trials::circle(2).moved(-4, 0).outer);
    auto c = trials::makeRegion(two, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto d = trials::makeRegion(trials::ring(6, 3), {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid mismatched;
    ASSERT_EQ(mismatched.createBox(1, 1, 1), Acad::eOk);
    EXPECT_NE(loftOf(mismatched, {c.get(), d.get()}), Acad::eOk);
    expectSound(mismatched, 1, 1e-9);

    // A square hole 4 to a square hole 4 turned 45 degrees is not ruled in closed form; only that it keeps a bore:
    // less than the frustum less the smaller cross-section of hole times the height.
    trials::Outline squareBore = trials::circle(10);
    squareBore.holes.push_back(trials::rectangle(4, 4).centred().outer);
    auto e = trials::makeRegion(squareBore, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto f = trials::makeRegion(trials::ring(6, 2), {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid changed;
    const Acad::ErrorStatus status = loftOf(changed, {e.get(), f.get()});
    if (status == Acad::eOk) {
        EXPECT_TRUE(trials::kernelValid(changed.body()));
        EXPECT_EQ(trials::kernelSolids(changed.body()), 1);
        EXPECT_LT(trials::kernelVolume(changed.body()), 1960 * kPi / 3 - 4 * kPi * 10 + 1e-6);
        EXPECT_GT(trials::kernelVolume(changed.body()), 1960 * kPi / 3 - 16 * 10 - 1e-6);
    }
}

// A plate with a square and a round hole, set off the arc of radius 100 either way, round a quarter turn then a
// leg of 100 turned a hair off tangent either way by 2b: the pieces' outlines at the joint differ by far less than
// the tolerance. To first order in b the arc's run-on and the leg's wedge each add -b times the area times the
// centre's offset outward.
TEST(ModelerReview, HoledSectionsBesideAnArcAHairOffTangent) {
    for (const double corner : {1e-6, -1e-6, 1e-5, -1e-5}) {
        for (const double offset : {3.0, -3.0}) {
            SCOPED_TRACE(testing::Message() << corner << " " << offset);
            const trials::Outline outline = trials::withHoles(10, 8).centred().moved(offset, 0);
            const double heading = kPi - corner;
            auto path = polyline({{100, 0, std::tan(kPi / 8)},
                                  {0, 100, 0},
                                  {100 * std::cos(heading), 100 + 100 * std::sin(heading), 0}});
            auto profile = trials::makeRegion(outline, {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
            ASSERT_NE(profile, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
            const double e = outline.centroid().u;
            const double expected = outline.area() * ((100 + e) * kPi / 2 + 100 - corner * e);
            expectSound(solid, expected, 1e-8);
        }
    }
}

// More than a whole turn sweeps the whole turn, or is refused and leaves the old body; a negative turn goes the
// other way.
TEST(ModelerReview, RevolveBeyondAWholeTurn) {
    auto ring = inXz(trials::ring(5, 3), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
    if (solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi + 0.1) == Acad::eOk)
        expectSound(solid, 2 * kPi * 50 * kPi * 16, 1e-9);
    else
        expectSound(solid, 6, 1e-9);
    ASSERT_EQ(solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, -kPi / 2), Acad::eOk);
    expectSound(solid, kPi / 2 * 50 * kPi * 16, 1e-9);
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d c;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    ASSERT_EQ(solid.getMassProp(volume, c, moments, products, principal, axes, radii, extents), Acad::eOk);
    // Turned clockwise from +x: the quarter below the x axis, its centre at y < 0.
    EXPECT_LT(c.y, -20);
    EXPECT_GT(c.x, 20);
}

// A quarter turn of the tube offset out by 0.5: the ring grows to 5.5 / 2.5 and each end runs on to the plane 0.5
// beyond it, a point at radius p turning on by asin(0.5 / p), so each end adds the integral of p asin(0.5 / p),
// which is 0.5 A + 0.5^3 / 6 times the integral of 1 / p^2 (about A / 50^2) to well within 1e-9 of the whole.
TEST(ModelerReview, OffsetOfAPartlyRevolvedTubeOutward) {
    auto ring = inXz(trials::ring(5, 3), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, kPi / 2), Acad::eOk);
    const double d = 0.5, a = kPi * (5.5 * 5.5 - 2.5 * 2.5);
    ASSERT_EQ(solid.offsetBody(d), Acad::eOk);
    expectSound(solid, kPi / 2 * 50 * a + 2 * (d * a + d * d * d / 6 * a / 2500), 1e-8);
}

// The plate with holes set 3 out round a quarter arc of radius 100 onto a tangent leg of 100, the pieces sewn at
// the joint: sliced in the joint's plane x = 0, the arc's part is the Pappus volume and the leg's the prism.
TEST(ModelerReview, SewnSweepSlicedAtItsJoint) {
    const trials::Outline outline = trials::withHoles(10, 8).centred().moved(3, 0);
    auto path = polyline({{100, 0, std::tan(kPi / 8)}, {0, 100, 0}, {-100, 100, 0}});
    auto profile = trials::makeRegion(outline, {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(solid.getSlice(AcGePlane({0, 100, 0}, {1, 0, 0}), true, other), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> leg(other);
    expectSound(solid, outline.area() * (100 + outline.centroid().u) * kPi / 2, 1e-8);
    ASSERT_NE(leg, nullptr);
    expectSound(*leg, outline.area() * 100, 1e-8);
}

// A square 10 round a quarter arc of radius 100, mirrored in x = 0: its centre lies at -(integral of p^2) / (pi / 2
// times the integral of p) along x and the same, positive, along y.
TEST(ModelerReview, MassPropertiesOfAMirroredArcSweep) {
    auto path = polyline({{100, 0, std::tan(kPi / 8)}, {0, 100, 0}});
    auto profile = trials::makeRegion(trials::rectangle(10, 10).centred(), {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    ASSERT_EQ(solid.transformBy(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {1, 0, 0}))), Acad::eOk);
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d c;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    ASSERT_EQ(solid.getMassProp(volume, c, moments, products, principal, axes, radii, extents), Acad::eOk);
    const double first = 10 * (105.0 * 105 - 95.0 * 95) / 2, second = 10 * (105.0 * 105 * 105 - 95.0 * 95 * 95) / 3;
    EXPECT_NEAR(volume, kPi / 2 * first, 1e-9 * volume);
    EXPECT_NEAR(c.x, -second / (kPi / 2 * first), 1e-9);
    EXPECT_NEAR(c.y, second / (kPi / 2 * first), 1e-9);
    EXPECT_NEAR(c.z, 0, 1e-9);
    // About z: the integral of p^3 over the section times the quarter turn.
    EXPECT_NEAR(moments[2], kPi / 2 * 10 * (std::pow(105, 4) - std::pow(95, 4)) / 4, 1e-9 * moments[2]);
    EXPECT_NEAR(extents.minPoint().x, -105, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, 0, 1e-6);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
}

// A quarter turn of the tube, wall 2, offset in by 1.2: the wall is gone, refused, the tube left as it was.
TEST(ModelerReview, InwardOffsetThatEatsAPartTurnTubesWall) {
    auto ring = inXz(trials::ring(5, 3), 50);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(ring.get(), {0, 0, 0}, {0, 0, 1}, kPi / 2), Acad::eOk);
    EXPECT_NE(solid.offsetBody(-1.2), Acad::eOk);
    expectSound(solid, kPi / 2 * 50 * kPi * 16, 1e-9);
}
