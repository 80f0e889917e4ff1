#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// A polyline in the XY plane through the vertices, each with the bulge of the segment that leaves it.
std::unique_ptr<AcDbPolyline> polyline(const std::vector<std::array<double, 3>>& vertices) {
    auto made = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y, bulge] : vertices) made->addVertexAt(made->numVerts(), {x, y}, bulge);
    return made;
}

/// A ring of radii 0.65 and 0.55 swept along legs of 60 along x and 2 turned by the corner, all scaled by `scale`
/// and set off `far` along x and y; the status of the sweep.
Acad::ErrorStatus sweptTube(AcDb3dSolid& solid, double corner, double scale = 1, double far = 0) {
    auto path = polyline({{far, far, 0},
                          {far + 60 * scale, far, 0},
                          {far + scale * (60 + 2 * std::cos(corner)), far + scale * 2 * std::sin(corner), 0}});
    auto profile = trials::makeRegion(trials::ring(0.65 * scale, 0.55 * scale), {{far, far, 0}, {0, 1, 0}, {0, 0, 1}});
    if (!profile) return Acad::eInvalidInput;
    AcDbSweepOptions options;
    return solid.createSweptSolid(profile.get(), path.get(), options);
}

}  // namespace

// Round an arc of radius 100 from (100, 0) anticlockwise through the sweep, then a straight leg of 50 turned by the
// corner angle away from the arc's centre. A square of side 10 stands square to the arc at its start. For corners
// this near tangent the run-on to the mitre plane is far below the tolerance, so the volume is the area times the
// length.
TEST(SolidSweepMitre, ATrimBesideAnArcKeepsItsFarSide) {
    const struct {
        double sweep, corner;
    } cases[] = {{kPi * 181 / 180, 1e-6}, {kPi * 270 / 180, 1e-6}, {kPi * 270 / 180, 1e-3}, {kPi * 300 / 180, 1e-6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << " " << c.corner);
        const double heading = c.sweep + kPi / 2 - c.corner;
        const double endX = 100 * std::cos(c.sweep), endY = 100 * std::sin(c.sweep);
        auto path = polyline({{100, 0, std::tan(c.sweep / 4)},
                              {endX, endY, 0},
                              {endX + 50 * std::cos(heading), endY + 50 * std::sin(heading), 0}});
        const trials::Frame frame{{100, 0, 0}, {1, 0, 0}, {0, 0, 1}};
        auto profile = trials::makeRegion(trials::rectangle(10, 10).centred(), frame);
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_NEAR(volumeOf(solid), 100 * (100 * c.sweep + 50), 1e-7 * 100 * (100 * c.sweep + 50));
    }
}

namespace {

/// The volume that a section 2a across the arc and 2c along its axis, round an arc of radius r, gains by running on
/// to the mitre plane at a corner turning by 2b away from the arc's centre. The point at radius p turns through
/// asin(r sin b / p) - b before it meets the plane, so the run-on is 2c times the integral of p (asin(k / p) - b) dp
/// across the section, with k = r sin b and p^2 / 2 asin(k / p) + k / 2 sqrt(p^2 - k^2) the integral of p asin(k / p).
double runOnTurningOut(double r, double a, double c, double b) {
    const double k = r * std::sin(b);
    const auto primitive = [&](double p) {
        return p * p / 2 * std::asin(k / p) + k / 2 * std::sqrt(p * p - k * k) - b * p * p / 2;
    };
    return 2 * c * (primitive(r + a) - primitive(r - a));
}

}  // namespace

// Sharp corners: 150° between straight legs, where the wedges cancel; 120° from an arc onto a straight leg, where the
// arc runs on to the mitre plane.
TEST(SolidSweepMitre, SharpCornersAreMitred) {
    const double turn = kPi * 150 / 180;
    auto straight = polyline({{0, 0, 0}, {100, 0, 0}, {100 + 100 * std::cos(turn), 100 * std::sin(turn), 0}});
    auto square = trials::makeRegion(trials::rectangle(4, 4).centred(), {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    ASSERT_NE(square, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(square.get(), straight.get()), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_NEAR(volumeOf(solid), 16 * 200, 16 * 200 * 1e-9);

    // A quarter turn anticlockwise from (100, 0), then 120° clockwise onto a leg of 100 heading at 60°.
    const double heading = kPi / 3;
    auto bent = polyline(
        {{100, 0, std::tan(kPi / 8)}, {0, 100, 0}, {100 * std::cos(heading), 100 + 100 * std::sin(heading), 0}});
    auto profile = trials::makeRegion(trials::rectangle(10, 10).centred(), {{100, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), bent.get()), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    const double expected = 100 * (50 * kPi + 100) + runOnTurningOut(100, 5, 5, kPi / 3);
    EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-9);
}

// Round an arc of radius 20 the mitre plane of a corner turning by 120° misses the circles of the section's points
// nearer the axis than 20 sin 60° = 17.3, and a section 10 across reaches in to 15: there is no mitre, so no body.
TEST(SolidSweepMitre, AMitreThatMissesPartOfTheSectionIsRefused) {
    const double heading = kPi / 3;
    auto bent =
        polyline({{20, 0, std::tan(kPi / 8)}, {0, 20, 0}, {100 * std::cos(heading), 20 + 100 * std::sin(heading), 0}});
    auto profile = trials::makeRegion(trials::rectangle(10, 10).centred(), {{20, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
    EXPECT_NE(solid.extrudeAlongPath(profile.get(), bent.get()), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), 6, 1e-9);
}

// A square 10 across swept along x, then turned by the corner onto a leg: the mitre reaches along the leg the
// section's half times the tangent of half the turn. A leg at least that long gives the area times the length; a
// shorter one, at the path's end or between two corners turning the same way (where the section would run back into
// the first leg), is refused and the old body stays.
TEST(SolidSweepMitre, ALegShorterThanItsMitresIsRefused) {
    const auto turnedPath = [](double turn, const std::vector<double>& legs) {
        std::vector<std::array<double, 3>> vertices = {{0, 0, 0}, {100, 0, 0}};
        double x = 100, y = 0, heading = 0;
        for (const double leg : legs) {
            heading += turn;
            x += leg * std::cos(heading), y += leg * std::sin(heading);
            vertices.push_back({x, y, 0});
        }
        return polyline(vertices);
    };
    const struct {
        double turn;
        std::vector<double> legs;
        bool made;
    } cases[] = {
        {kPi / 2, {5}, true},  // reach 5 tan 45° = 5
        {kPi / 2, {4.9}, false},
        {kPi / 2, {0.001}, false},
        {kPi * 2 / 3, {5 * std::sqrt(3.0)}, true},  // reach 5 tan 60°
        {kPi * 2 / 3, {5 * std::sqrt(3.0) - 0.01}, false},
        {kPi / 2, {10, 100}, true},  // 5 from each corner
        {kPi / 2, {9.9, 100}, false},
        {kPi / 2, {0.001, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << " " << c.legs.front() << " " << c.legs.size());
        auto path = turnedPath(c.turn, c.legs);
        auto square = trials::makeRegion(trials::rectangle(10, 10).centred(), {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        ASSERT_NE(square, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
        if (!c.made) {
            EXPECT_NE(solid.extrudeAlongPath(square.get(), path.get()), Acad::eOk);
            EXPECT_NEAR(volumeOf(solid), 6, 1e-9);
            continue;
        }
        ASSERT_EQ(solid.extrudeAlongPath(square.get(), path.get()), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        double length = 100;
        for (const double leg : c.legs) length += leg;
        EXPECT_NEAR(volumeOf(solid), 100 * length, 100 * length * 1e-9);
    }
}

// Round an arc of radius 12.7 through 2.7375 rad anticlockwise from (60, 60), heading along x, then 1e-3 rad further
// anticlockwise onto a straight run of 50 drawn as two legs in line. The section, a rectangle 4 by 2, is tilted about
// the path, so that the arc's faces are cones and the outlines of the arc and the leg in the mitre plane part by a
// hair. The run-on to that plane is about the section's second moment times tan² of half the corner over the radius,
// below 1e-7, so the volume is the area times the length.
TEST(SolidSweepMitre, PiecesSewnAtAHairOfAMitreKeepTheirVolume) {
    const double radius = 12.7, sweep = 2.7375, corner = 1e-3;
    const double endX = 60 + radius * std::sin(sweep), endY = 60 + radius - radius * std::cos(sweep);
    const double heading = sweep + corner;
    auto path = polyline({{60, 60, std::tan(sweep / 4)},
                          {endX, endY, 0},
                          {endX + 30 * std::cos(heading), endY + 30 * std::sin(heading), 0},
                          {endX + 50 * std::cos(heading), endY + 50 * std::sin(heading), 0}});
    auto profile = trials::makeRegion(trials::rectangle(4, 2).centred(), {{60, 60, 0}, {0, 0.6, 0.8}, {0, -0.8, 0.6}});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    AcDbSweepOptions options;
    ASSERT_EQ(solid.createSweptSolid(profile.get(), path.get(), options), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    const double expected = 8 * (radius * sweep + 50);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-8);
}

// A ring of radii 0.65 and 0.55 on legs of 60 and 2 along x, the second turned by a corner a hair off straight, and
// so mitred a hair off square. However little the mitre leans, at a corner between straight legs the wedges it
// adds and takes away cancel, and the body is the ring's area times the path's length, 62.
TEST(SolidSweepMitre, ATubeMitredAHairOffSquareKeepsItsVolume) {
    for (const double corner : {1e-6, 4e-7, 2e-6}) {
        SCOPED_TRACE(corner);
        AcDb3dSolid solid;
        ASSERT_EQ(sweptTube(solid, corner), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = kPi * (0.65 * 0.65 - 0.55 * 0.55) * 62;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    }
}

// The same ring and legs 1e8 along x and y from the origin, straight on, a hair off and a radian off: the mitres'
// wedges cancel, and the body is 62 times the ring's area. Out there the kernel's classifier turned the sewn shell
// to face into the ring, and the body came out valid with the volume negated. Doubles there lie 1.5e-8 apart, a
// seventh of a millionth of the ring's wall, which bounds how near the volume comes.
TEST(SolidSweepMitre, ATubeFarFromTheOriginFacesOut) {
    const double far = 1e8;
    for (const double corner : {0.0, 1e-6, 1.0}) {
        SCOPED_TRACE(corner);
        AcDb3dSolid solid;
        ASSERT_EQ(sweptTube(solid, corner, 1, far), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = kPi * (0.65 * 0.65 - 0.55 * 0.55) * 62;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-6);
        EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-6);
    }
}

// The ring and legs of the tube above scaled a million times: radii 6.5e5 and 5.5e5 on legs of 6e7 and 2e6, the
// second turned a thousandth or a ten-thousandth of a radian. The wedges cancel, so the body is the ring's area
// 1.2e11 pi times 6.2e7. The first leg's piece reaches 6e7 back from its corner, where doubles allow it to be
// enlarged for the mitre cut only twice, and the kernel handed it back uncut where the mitre plane crosses the
// seams of its round faces, enlarged twice or not at all: the sweep was refused.
TEST(SolidSweepMitre, AHugeTubeMitredAHairOffSquareKeepsItsVolume) {
    for (const double corner : {1e-3, 1e-4}) {
        SCOPED_TRACE(corner);
        AcDb3dSolid solid;
        ASSERT_EQ(sweptTube(solid, corner, 1e6), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = kPi * 1.2e11 * 6.2e7;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
        EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-8);
    }
}

// A hairpin: legs of 600 along x and back at the corner angle, a 4 by 2 rectangle standing with its long side in the
// plane of the turn. The mitre reaches 2 tan(corner / 2) along each leg from the corner, at most 229 for 179 degrees,
// within the legs, so each leg keeps the wedges it gains and loses about the corner, which cancel: 8 times 1200.
TEST(SolidSweepMitre, AHairpinWithLongLegsIsMitredWhole) {
    for (const double degrees : {150.0, 170.0, 175.0, 179.0}) {
        SCOPED_TRACE(degrees);
        const double corner = degrees * kPi / 180;
        auto path = polyline({{0, 0, 0}, {600, 0, 0}, {600 + 600 * std::cos(corner), 600 * std::sin(corner), 0}});
        auto profile = trials::makeRegion(trials::rectangle(4, 2).centred(), {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        AcDbSweepOptions options;
        ASSERT_EQ(solid.createSweptSolid(profile.get(), path.get(), options), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_NEAR(trials::kernelVolume(solid.body()), 9600, 9600 * 1e-8);
    }
}

// A ring 400 m across, outer radius 2e5 and inner 1.6e5, round a quarter circle of radius 1e7 and on along a leg of
// 1e7 that turns 1e-5 rad away from the arc's centre. The run-on at so small a turn is of the third order in it and
// far below a part in a hundred million, so the volume is the area 1.44e10 pi times the length 1e7 (pi / 2 + 1). The
// arc's piece, enlarged 128 times to be cut at the mitre, lay nearly 2e9 from the origin, where the kernel cut it into
// a valid piece that kept most of its run past the mitre plane, and the sewn body came out 0.35% short.
TEST(SolidSweepMitre, AHugeRingOnAHairOfACornerKeepsItsVolume) {
    const double r = 1e7, turn = 1e-5, heading = kPi - turn;
    auto path = polyline({{r, 0, std::tan(kPi / 8)}, {0, r, 0}, {r * std::cos(heading), r + r * std::sin(heading), 0}});
    auto profile = trials::makeRegion(trials::ring(2e5, 1.6e5).centred(), {{r, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(profile, nullptr);
    const double expected = 1.44e10 * kPi * r * (kPi / 2 + 1);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-8);
}

namespace {

AcGeVector3d bisector(const AcGeVector3d& in, const AcGeVector3d& out) {
    return (in + out).normal();
}

/// The volume of a section of the area, its centre of area set off from the vertex `at` of the open polyline by
/// `offset`, swept square to the leg that leaves that vertex: each leg's prism between the planes in which it ends,
/// the area times the run of the centre of area between them. The offset turns at each corner about the two legs'
/// common normal, as the section does.
double mitredPrisms(const std::vector<AcGePoint3d>& vertices, int at, const AcGeVector3d& offset, double area) {
    const int legs = static_cast<int>(vertices.size()) - 1;
    std::vector<AcGeVector3d> along, offsets(legs);
    for (int i = 0; i < legs; ++i) along.push_back((vertices[i + 1] - vertices[i]).normal());
    const auto turnedOver = [&](const AcGeVector3d& v, int corner, double sense) {
        const AcGeVector3d normal = along[corner - 1].crossProduct(along[corner]);
        return turned(v, normal.normal(), sense * along[corner - 1].angleTo(along[corner]));
    };
    offsets[at] = offset;
    for (int i = at; i > 0; --i) offsets[i - 1] = turnedOver(offsets[i], i, -1);
    for (int i = at + 1; i < legs; ++i) offsets[i] = turnedOver(offsets[i - 1], i, 1);
    double volume = 0;
    for (int i = 0; i < legs; ++i) {
        const AcGePoint3d centre = vertices[i] + offsets[i];
        const AcGeVector3d head = i == 0 ? along[i] : bisector(along[i - 1], along[i]);
        const AcGeVector3d tail = i + 1 == legs ? along[i] : bisector(along[i], along[i + 1]);
        const double from = head.dotProduct(vertices[i] - centre) / head.dotProduct(along[i]);
        const double to = tail.dotProduct(vertices[i + 1] - centre) / tail.dotProduct(along[i]);
        volume += area * (to - from);
    }
    return volume;
}

}  // namespace

// A round bar 0.617 in radius, its centre 0.589 off its path, on a 3-D polyline of five lines that turns by 1.70 and
// 1.50 rad, then by 1.0000000854e-9 rad, just past what counts as tangent, and by 1e-3 rad. The bar stands at the
// vertex after the hair, square to the leg that leaves it. There the cosines of its tilts to the two legs are one
// double, and it was taken as standing on the leg before: swept tilted by the hair, its round faces became surfaces
// that the mitre planes cut only approximately, the pieces' ends at the sharp corners no longer met, and the body
// came out 3.8e-8 over its volume, or, placed as the random trials place it, 1.002e-7 under and was refused.
TEST(SolidSweepMitre, ARoundBarOffItsPathStandsOnTheLegItIsSquareToAfterAHairOfACorner) {
    const std::vector<AcGePoint3d> vertices = {{15.748655859034884, 3.2799904012106111, -47.149798016299748},
                                               {23.947644474293611, 10.743106904951546, -65.514080446623197},
                                               {39.998101487903192, 1.1403333918443224, -59.168286365196465},
                                               {26.298632591758434, -13.812896064507404, -41.414301067726726},
                                               {24.612751534366769, -15.653067131331634, -39.229463991392841},
                                               {19.617128961427422, -21.106986334290234, -32.74157898421943}};
    AcGePoint3dArray points;
    for (const AcGePoint3d& vertex : vertices) points.append(vertex);
    AcDb3dPolyline path(AcDb::k3dSimplePoly, points, false);
    const AcGeVector3d along = (vertices[4] - vertices[3]).normal();
    const AcGeVector3d x(-0.56113877909834298, -0.3668637595224617, -0.74197995427172214), y = along.crossProduct(x);
    const double radius = 0.61681943386479965, u = -0.063228440570088223, v = -0.58520942011389232;
    auto bar = trials::makeRegion(trials::circle(radius).moved(u, v), {vertices[3], x, y});
    ASSERT_NE(bar, nullptr);
    AcDb3dSolid solid;
    AcDbSweepOptions options;
    ASSERT_EQ(solid.createSweptSolid(bar.get(), &path, options), Acad::eOk);
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    const double expected = mitredPrisms(vertices, 3, x * u + y * v, kPi * radius * radius);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-8);
}

// Round sections on two legs of 10, the second turned a hair in the XY plane: the wedges cancel, and the body is the
// section's area times 20. A ring of radii 0.8 and 0.75 turned a thousandth of a radian: the body sewn from the two
// pieces had that volume, but each piece, cut enlarged and scaled back, ended in the mitre plane in ellipses of which
// the inner one, its radii parting by 9.4e-8, was bounded in that plane's face by a circle: the face came out 9e-7
// short of the ring's area over the cosine of the half turn, each piece some 1.5e-7 short of the ring's area times
// its leg, and the sewn body, judged against the short sum of the pieces, was refused. So were a bar 0.2 across
// turned 2.7e-3 rad, whose ellipse's radii there part by 9.1e-8, and a ring of radii 2 and 1.95 turned 6.35e-4 rad,
// whose inner ellipse's radii part by 9.8e-8 and whose outer one's by 1.01e-7.
TEST(SolidSweepMitre, RoundSectionsOnAThousandthOfARadianKeepTheirVolume) {
    const struct {
        double radius, inner, corner;
    } cases[] = {{0.8, 0.75, 1e-3}, {0.1, 0, 2.7e-3}, {2.0, 1.95, 6.35e-4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.inner << " " << c.corner);
        const std::vector<AcGePoint3d> vertices = {
            {0, 0, 0}, {10, 0, 0}, {10 + 10 * std::cos(c.corner), 10 * std::sin(c.corner), 0}};
        AcGePoint3dArray points;
        for (const AcGePoint3d& vertex : vertices) points.append(vertex);
        AcDb3dPolyline path(AcDb::k3dSimplePoly, points, false);
        const trials::Outline outline = c.inner > 0 ? trials::ring(c.radius, c.inner) : trials::circle(c.radius);
        auto section = trials::makeRegion(outline, {vertices[0], {0, 1, 0}, {0, 0, 1}});
        ASSERT_NE(section, nullptr);
        AcDb3dSolid solid;
        AcDbSweepOptions options;
        ASSERT_EQ(solid.createSweptSolid(section.get(), &path, options), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = kPi * (c.radius * c.radius - c.inner * c.inner) * 20;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    }
}

namespace {

/// How far apart, relative to the volume, the body's volume comes out about its middle and about a point a thousand
/// off it: nothing, to the precision of the integration, only where its boundary closes.
double volumeApart(const AcDb3dSolid& solid) {
    AcDbExtents box;
    if (solid.getGeomExtents(box) != Acad::eOk) return INFINITY;
    const AcGePoint3d m = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
    const double near = trials::kernelVolumeAbout(solid.body(), m.x, m.y, m.z);
    const double far = trials::kernelVolumeAbout(solid.body(), m.x + 600, m.y - 480, m.z + 640);
    return std::abs(far - near) / std::abs(near);
}

enum class HairPath { lines, lineIntoArc, arcIntoLine };

/// A path round a corner a hair off tangent, set off `far` along x and y: two legs of 60 along x, the second turned
/// by the corner; a leg of 60 along x into a quarter turn of radius 40 whose start is turned by the corner; or that
/// quarter turn into a leg of 60 turned by the corner. At so slight a corner the run-on of an arc to the mitre plane
/// is of the third order in it, so the swept volume is the area times the path's length.
struct HairSweep {
    std::unique_ptr<AcDbPolyline> path;
    AcGePoint3d start;
    double length = 120;
};

HairSweep hairSweep(HairPath kind, double corner, double far = 0) {
    HairSweep made;
    made.start = {far + 40, far + 30, 0};
    if (kind == HairPath::lines) {
        made.path = polyline({{far + 40, far + 30, 0},
                              {far + 100, far + 30, 0},
                              {far + 100 + 60 * std::cos(corner), far + 30 + 60 * std::sin(corner), 0}});
    } else if (kind == HairPath::lineIntoArc) {
        // The arc leaves (100, 30) heading at the corner and turns left about a centre 40 to its left.
        const double h = corner;
        made.path =
            polyline({{far + 40, far + 30, 0},
                      {far + 100, far + 30, std::tan(kPi / 8)},
                      {far + 100 + 40 * (std::cos(h) - std::sin(h)), far + 30 + 40 * (std::cos(h) + std::sin(h)), 0}});
        made.length = 60 + 20 * kPi;
    } else {
        const double heading = kPi / 2 + corner;
        made.path = polyline({{far + 100, far + 30, std::tan(kPi / 8)},
                              {far + 140, far + 70, 0},
                              {far + 140 + 60 * std::cos(heading), far + 70 + 60 * std::sin(heading), 0}});
        made.start = {far + 100, far + 30, 0};
        made.length = 60 + 20 * kPi;
    }
    return made;
}

}  // namespace

// Sections with round sides swept round corners a hair off tangent, 100 from the origin. The kernel ends a cylinder
// cut a hair off square in a circle square to it, and the two pieces' circles part by the radius times the corner;
// beside an arc it fits the torus's end, and sewing refits that face's boundary to the neighbour's ellipse up to two
// millionths off it. Either way each face kept its own outline, and the body did not close up.
TEST(SolidSweepMitre, ABodySweptRoundAHairOfACornerClosesUp) {
    const struct {
        const char* name;
        trials::Outline outline;
    } sections[] = {{"ring", trials::ring(3, 2.5)}, {"bar", trials::circle(2)}};
    const struct {
        HairPath path;
        double corner;
    } cases[] = {{HairPath::lines, 2e-9},       {HairPath::lines, 1e-8},       {HairPath::lines, 1e-6},
                 {HairPath::lineIntoArc, 1e-8}, {HairPath::lineIntoArc, 1e-6}, {HairPath::arcIntoLine, 1e-6}};
    for (const auto& c : cases) {
        for (const auto& section : sections) {
            SCOPED_TRACE(testing::Message() << section.name << " " << static_cast<int>(c.path) << " " << c.corner);
            const HairSweep sweep = hairSweep(c.path, c.corner);
            auto profile = trials::makeRegion(section.outline, {sweep.start, {0, 1, 0}, {0, 0, 1}});
            ASSERT_NE(profile, nullptr);
            AcDb3dSolid solid;
            AcDbSweepOptions options;
            ASSERT_EQ(solid.createSweptSolid(profile.get(), sweep.path.get(), options), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_LE(volumeApart(solid), 1e-9);
            const double expected = section.outline.area() * sweep.length;
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
        }
    }
}

// Flat-sided sections on the same paths, at corners taken as tangent and, 1e7 from the origin, just past them. Their
// flat sides already close up to within the integration's precision; bounded instead by the projections of their
// neighbours' edges, a hair off their planes, an I round a line into an arc at 5e-10 rad came out with its volumes
// about the two points apart by 4.5e-8, and one round an arc into a line 1e7 off by 1.7e-7.
TEST(SolidSweepMitre, AFlatSidedBodySweptRoundAHairOfACornerStaysClosed) {
    const trials::Outline iSection = trials::iSection(6, 4, 0.5, 0.4).centred();
    const trials::Outline plate = trials::rectangle(4, 3).centred();
    const struct {
        const char* name;
        const trials::Outline* outline;
        HairPath path;
        double corner, far;
    } cases[] = {
        {"I", &iSection, HairPath::lines, 5e-10, 0},         {"I", &iSection, HairPath::lineIntoArc, 5e-10, 0},
        {"I", &iSection, HairPath::arcIntoLine, 5e-10, 0},   {"plate", &plate, HairPath::lineIntoArc, 5e-10, 0},
        {"plate", &plate, HairPath::arcIntoLine, 1e-7, 1e7}, {"I", &iSection, HairPath::arcIntoLine, 1e-7, 1e7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << static_cast<int>(c.path) << " " << c.corner << " "
                                        << c.far);
        const HairSweep sweep = hairSweep(c.path, c.corner, c.far);
        auto profile = trials::makeRegion(*c.outline, {sweep.start, {0, 1, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        AcDbSweepOptions options;
        ASSERT_EQ(solid.createSweptSolid(profile.get(), sweep.path.get(), options), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_LE(volumeApart(solid), 1e-9);
        const double expected = c.outline->area() * sweep.length;
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * 1e-8);
    }
}
