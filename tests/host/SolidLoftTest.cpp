#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

Acad::ErrorStatus loftOf(AcDb3dSolid& solid, std::vector<AcDbEntity*> sections, AcDbEntity* path = nullptr) {
    AcArray<AcDbEntity*> list, guides;
    for (AcDbEntity* section : sections) list.append(section);
    AcDbLoftOptions options;
    return solid.createLoftedSolid(list, guides, path, options);
}

/// The outline in the plane square to the unit tangent at the point, u along `across` and v along tangent x across.
std::unique_ptr<AcDbRegion> regionAt(const trials::Outline& outline, const AcGePoint3d& at, const AcGeVector3d& across,
                                     const AcGeVector3d& tangent) {
    return trials::makeRegion(outline, trials::Frame{at, across, tangent.crossProduct(across)});
}

void expectSoundVolume(const AcDb3dSolid& solid, double expected, double tolerance) {
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, tolerance * expected);
}

}  // namespace

TEST(SolidLoft, CirclesWhoseNormalsLieFarApartTurnTheSameWay) {
    // Unit circles at x = 0 and x = 10, their normals 60 degrees either side of the x axis, so 120 degrees apart,
    // each mirror to the other in the plane x = 5. Ruled point to its mirror image, every ruling runs along x: the
    // body is the cylinder along x over the circle's shadow on the yz plane, an ellipse of area pi cos 60.
    const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    AcDbCircle first({0, 0, 0}, {c, s, 0}, 1), second({10, 0, 0}, {c, -s, 0}, 1);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {&first, &second}), Acad::eOk);
    expectSoundVolume(solid, kPi * c * 10, 1e-9);

    // Either circle drawn the other way round is the same loop.
    AcDbCircle flipped({10, 0, 0}, {-c, s, 0}, 1);
    AcDb3dSolid again;
    ASSERT_EQ(loftOf(again, {&first, &flipped}), Acad::eOk);
    expectSoundVolume(again, kPi * c * 10, 1e-9);
}

TEST(SolidLoft, SectionsKeepTheirHoles) {
    // Similar sections scaled by k over a straight run: V = A0 L (1 + k + k^2) / 3, holes included.
    struct Case {
        trials::Outline outline;
        double area;
    };
    const Case cases[] = {
        {trials::ring(50, 40), kPi * (2500 - 1600)},
        {trials::withHoles(120, 80).centred(), trials::withHoles(120, 80).area()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline.name);
        const double k = 0.6, length = 300;
        auto bottom = regionAt(c.outline, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
        trials::Outline small = c.outline;
        auto scale = [k](trials::Loop& loop) {
            for (trials::Point2& corner : loop.corners) corner = {corner.u * k, corner.v * k};
            loop.centre = {loop.centre.u * k, loop.centre.v * k};
            loop.radius *= k;
        };
        scale(small.outer);
        for (trials::Loop& hole : small.holes) scale(hole);
        auto top = regionAt(small, {0, 0, length}, {1, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(bottom && top);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {bottom.get(), top.get()}), Acad::eOk);
        expectSoundVolume(solid, c.area * length * (1 + k + k * k) / 3, 1e-9);
    }
}

TEST(SolidLoft, TubeWithRoundedCornersLofts) {
    // A tube 100 by 60, wall 5, outside corners of radius 10 and inside ones of radius 5, lofted to half its size
    // over 400. Its area is that of the outside rounded rectangle less the inside one.
    const auto rounded = [](double width, double height, double radius, double z) {
        const double w = width / 2, h = height / 2, b = std::tan(kPi / 8);
        auto outline = std::make_unique<AcDbPolyline>();
        const double corners[8][3] = {{w - radius, -h, b},  {w, -h + radius, 0}, {w, h - radius, b},
                                      {w - radius, h, 0},   {-w + radius, h, b}, {-w, h - radius, 0},
                                      {-w, -h + radius, b}, {-w + radius, -h, 0}};
        for (int i = 0; i < 8; ++i) outline->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]), corners[i][2]);
        outline->setClosed(true);
        outline->setElevation(z);
        return outline;
    };
    const auto tube = [&](double scale, double z) {
        auto outer = rounded(100 * scale, 60 * scale, 10 * scale, z);
        auto inner = rounded(90 * scale, 50 * scale, 5 * scale, z);
        AcDbVoidPtrArray curves, made;
        curves.append(outer.get());
        curves.append(inner.get());
        EXPECT_EQ(AcDbRegion::createFromCurves(curves, made), Acad::eOk);
        EXPECT_EQ(made.length(), 2);
        std::unique_ptr<AcDbRegion> outside(static_cast<AcDbRegion*>(made[0]));
        std::unique_ptr<AcDbRegion> inside(static_cast<AcDbRegion*>(made[1]));
        EXPECT_EQ(outside->booleanOper(AcDb::kBoolSubtract, inside.get()), Acad::eOk);
        return outside;
    };
    const double area = (100 * 60 - (4 - kPi) * 100) - (90 * 50 - (4 - kPi) * 25);
    auto bottom = tube(1, 0), top = tube(0.5, 400);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {bottom.get(), top.get()}), Acad::eOk);
    expectSoundVolume(solid, area * 400 * (1 + 0.5 + 0.25) / 3, 1e-9);
}

TEST(SolidLoft, AlongAPolylineItGoesLegByLegMitredAtTheCorners) {
    // A rectangle 40 wide in the path's plane, its height across the plane running from 20 to 10 along a path of
    // two legs, 300 and 200, with a corner of 90 degrees (and one of 150). Each leg is ruled from the section at
    // its start to the outline cast on the mitre plane; the width is even about the path, so the mitre adds as
    // much on the outside as it takes on the inside and the volume is the width times the integral of the height.
    for (const double turn : {kPi / 2, 5 * kPi / 6}) {
        SCOPED_TRACE(turn);
        const AcGeVector3d first(1, 0, 0), second(std::cos(turn), std::sin(turn), 0);
        const AcGePoint3d corner(300, 0, 0), end = corner + second * 200;
        AcDbPolyline path;
        path.addVertexAt(0, AcGePoint2d(0, 0));
        path.addVertexAt(1, AcGePoint2d(corner.x, corner.y));
        path.addVertexAt(2, AcGePoint2d(end.x, end.y));
        auto start = regionAt(trials::rectangle(40, 20).centred(), {0, 0, 0}, {0, 1, 0}, first);
        auto finish = regionAt(trials::rectangle(40, 10).centred(), end, AcGeVector3d(-second.y, second.x, 0), second);
        ASSERT_TRUE(start && finish);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {start.get(), finish.get()}, &path), Acad::eOk);
        expectSoundVolume(solid, 40 * 500 * 15, 1e-9);
        // The far end stands square to the last leg.
        AcDbExtents box;
        ASSERT_EQ(solid.getGeomExtents(box), Acad::eOk);
        EXPECT_NEAR(box.maxPoint().z, 10, 1e-6);
        EXPECT_NEAR(box.minPoint().z, -10, 1e-6);
    }
}

TEST(SolidLoft, AlongAnArcEachSliceStandsSquareToIt) {
    // Similar sections centred on an arc of radius 500: by Pappus on every slice, V = A0 L (1 + k + k^2) / 3.
    struct Case {
        trials::Outline outline;
        double sweep;
    };
    const Case cases[] = {{trials::circle(30), 5 * kPi / 6},
                          {trials::iSection(80, 60, 8, 5).centred(), kPi / 2},
                          {trials::ring(30, 24), 3 * kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline.name);
        const double radius = 500, k = 0.5;
        AcDbArc arc({0, 0, 0}, radius, 0, c.sweep);
        trials::Outline small = c.outline;
        const auto scale = [k](trials::Loop& loop) {
            for (trials::Point2& corner : loop.corners) corner = {corner.u * k, corner.v * k};
            loop.centre = {loop.centre.u * k, loop.centre.v * k};
            loop.radius *= k;
        };
        scale(small.outer);
        for (trials::Loop& hole : small.holes) scale(hole);
        const AcGeVector3d out(std::cos(c.sweep), std::sin(c.sweep), 0);
        auto start = regionAt(c.outline, {radius, 0, 0}, {1, 0, 0}, {0, 1, 0});
        auto finish = regionAt(small, AcGePoint3d::kOrigin + out * radius, out, AcGeVector3d(-out.y, out.x, 0));
        ASSERT_TRUE(start && finish);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {start.get(), finish.get()}, &arc), Acad::eOk);
        expectSoundVolume(solid, c.outline.area() * radius * c.sweep * (1 + k + k * k) / 3, 1e-7);
    }
}

TEST(SolidLoft, AFaceAlongAnArcExplodesIntoTheStraightEdgesOfItsSections) {
    // Squares 40 and 20 across, centred on an arc of radius 500 from 0 to 90 degrees. Each side face runs from a side
    // of one square to the side of the other: exploded, it gives those two sides as lines, corner to corner.
    AcDbArc arc({0, 0, 0}, 500, 0, kPi / 2);
    const auto square = [](double half, const AcGePoint3d& centre, const AcGeVector3d& out) {
        AcGePoint3dArray corners;
        for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            corners.append(centre + out * (u * half) + AcGeVector3d::kZAxis * (v * half));
        return corners;
    };
    const AcGePoint3dArray start = square(20, {500, 0, 0}, {1, 0, 0}), end = square(10, {0, 500, 0}, {0, 1, 0});
    AcDb3dPolyline first(AcDb::k3dSimplePoly, start, true), second(AcDb::k3dSimplePoly, end, true);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {&first, &second}, &arc), Acad::eOk);
    AcDbSurface* raw = nullptr;
    ASSERT_EQ(AcDbSurface::createFrom(&solid, raw), Acad::eOk);
    const std::unique_ptr<AcDbSurface> whole(raw);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(whole->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbEntity>> faces;
    for (void* piece : pieces) faces.emplace_back(static_cast<AcDbEntity*>(piece));
    ASSERT_EQ(faces.size(), 6u);
    int curved = 0;
    for (const auto& face : faces) {
        if (AcDbRegion::cast(face.get()) != nullptr) continue;
        ++curved;
        AcDbVoidPtrArray edges;
        ASSERT_EQ(face->explode(edges), Acad::eOk);
        std::vector<std::unique_ptr<AcDbEntity>> owned;
        for (void* edge : edges) owned.emplace_back(static_cast<AcDbEntity*>(edge));
        int sides = 0;
        for (const auto& edge : owned) {
            const auto* line = AcDbLine::cast(edge.get());
            if (line == nullptr) continue;
            const auto isCorner = [](const AcGePoint3dArray& corners, const AcGePoint3d& point) {
                for (const AcGePoint3d& corner : corners)
                    if (corner.distanceTo(point) < 1e-6) return true;
                return false;
            };
            const bool ofStart = isCorner(start, line->startPoint()) && isCorner(start, line->endPoint());
            const bool ofEnd = isCorner(end, line->startPoint()) && isCorner(end, line->endPoint());
            EXPECT_TRUE(ofStart || ofEnd);
            EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), ofStart ? 40 : 20, 1e-6);
            sides += 1;
        }
        EXPECT_EQ(sides, 2);
    }
    EXPECT_EQ(curved, 4);
}

TEST(SolidLoft, AlongAPathSectionsMustLieOnItInOrder) {
    AcDbArc arc({0, 0, 0}, 100, 0, kPi / 2);
    auto start = regionAt(trials::rectangle(10, 10).centred(), {100, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto end = regionAt(trials::rectangle(10, 10).centred(), {0, 100, 0}, {0, 1, 0}, {-1, 0, 0});
    auto off = regionAt(trials::rectangle(10, 10).centred(), {0, 0, 50}, {1, 0, 0}, {0, 0, 1});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
    // A section whose plane the path never crosses, and two on one spot, are refused and leave the body.
    EXPECT_NE(loftOf(solid, {start.get(), off.get()}, &arc), Acad::eOk);
    EXPECT_NE(loftOf(solid, {start.get(), start.get()}, &arc), Acad::eOk);
    // A path that turns straight back between the sections has no mitre plane there.
    AcDbPolyline back;
    back.addVertexAt(0, {0, 0});
    back.addVertexAt(1, {100, 0});
    back.addVertexAt(2, {-100, 0});
    auto first = regionAt(trials::rectangle(10, 10).centred(), {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    auto last = regionAt(trials::rectangle(10, 10).centred(), {-50, 0, 0}, {0, -1, 0}, {-1, 0, 0});
    EXPECT_NE(loftOf(solid, {first.get(), last.get()}, &back), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), 6, 1e-9);
    // Sections given from the path's end back to its start loft the same body.
    ASSERT_EQ(loftOf(solid, {end.get(), start.get()}, &arc), Acad::eOk);
    expectSoundVolume(solid, 100 * 100 * kPi / 2, 1e-7);
}

// Rectangles 300 wide and of the heights given, closed 3-D polylines standing on the radial planes of an arc of
// radius 2273 about z, centred on its circle: one at the arc's start or a hair before it, one at its end or a hair
// past it. A cope lofts such face-cut rectangles along its cutter's arc, and gave one 0.9e-3 past its end, which no
// crossing of the arc with the section's plane reached: the loft was refused. A section within a ten-thousandth of
// its size past an end stands where the arc run on round its circle crosses its plane, and the loft runs from the
// first section to the last: each slice is a rectangle centred on the circle, whose height runs evenly from one to
// the other, so by Pappus the volume is 300 (h0 + h1) / 2 times the radius and the angle between them. A section
// a millimetre past the end lies off the path: refused, and the old body stays.
TEST(SolidLoft, AlongAnArcSectionsAHairPastItsEndsStandWhereItRunsOnToThem) {
    const double radius = 2273.1263341796093, width = 300;
    const struct {
        double sweep, before, past, firstHeight, lastHeight;
        bool made;
    } cases[] = {
        {1.492293068606771, 0, 9e-4, 414, 824, true},
        {kPi / 2, 9e-4, 0, 400, 400, true},
        {kPi, 0.02, 0.03, 200, 400, true},
        {kPi / 2, 0, 1, 400, 400, false},
        {kPi / 2, 1, 0, 400, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << " " << c.before << " " << c.past);
        AcDbArc arc({0, 0, 0}, radius, 0, c.sweep);
        const auto rectangle = [&](double angle, double height) {
            const AcGeVector3d out(std::cos(angle), std::sin(angle), 0);
            AcGePoint3dArray corners;
            for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
                corners.append(AcGePoint3d::kOrigin + out * (radius + u * width / 2) +
                               AcGeVector3d::kZAxis * (v * height / 2));
            return corners;
        };
        const double from = -c.before / radius, to = c.sweep + c.past / radius;
        AcDb3dPolyline first(AcDb::k3dSimplePoly, rectangle(from, c.firstHeight), true);
        AcDb3dPolyline last(AcDb::k3dSimplePoly, rectangle(to, c.lastHeight), true);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
        if (!c.made) {
            EXPECT_NE(loftOf(solid, {&first, &last}, &arc), Acad::eOk);
            EXPECT_NEAR(volumeOf(solid), 6, 1e-9);
            continue;
        }
        ASSERT_EQ(loftOf(solid, {&first, &last}, &arc), Acad::eOk);
        const double expected = width * (c.firstHeight + c.lastHeight) / 2 * radius * (to - from);
        expectSoundVolume(solid, expected, 1e-8);
        EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-8);
    }
}

// Squares 40 across on the radial planes of an arc of radius 100 about z whose ends lie 0.004 apart round its circle,
// centred on it. One stands between the ends, 0.003 past the end and 0.001 before the start, which both lie within a
// ten-thousandth of its size: it stands past the end where it follows another section, and before the start where it
// comes first. By Pappus the volume is 1600 times the run of the centre between the two, and the body lies on the
// side of the circle that the path runs along between them. Taken by the shorter run-on, a section that followed one
// at the start was lofted to it along the 0.001 before the start, and one that followed a section at the half turn
// along the half before it: the wrong half of the ring.
TEST(SolidLoft, AlongAnArcWhoseEndsNearlyMeetASectionBetweenThemStandsAtTheEndTheOrderGivesIt) {
    const double radius = 100, side = 40, sweep = 2 * kPi - 0.004 / radius, between = sweep + 0.003 / radius;
    AcDbArc arc({0, 0, 0}, radius, 0, sweep);
    const auto square = [&](double angle) {
        const AcGeVector3d out(std::cos(angle), std::sin(angle), 0), tangent(-std::sin(angle), std::cos(angle), 0);
        return regionAt(trials::rectangle(side, side).centred(), AcGePoint3d::kOrigin + out * radius, out, tangent);
    };
    const struct {
        double from, to, run;    // run: of the centre, from the first section to the last
        double lowest, highest;  // the body's least and greatest y
    } cases[] = {
        {0, between, 2 * kPi * radius - 0.001, -120, 120},
        {between, 0, 2 * kPi * radius - 0.001, -120, 120},
        {kPi, between, kPi * radius - 0.001, -120, 0},
        {between, kPi, kPi * radius + 0.001, 0, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        auto first = square(c.from), last = square(c.to);
        ASSERT_TRUE(first && last);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {first.get(), last.get()}, &arc), Acad::eOk);
        expectSoundVolume(solid, side * side * c.run, 1e-8);
        AcDbExtents extents;
        ASSERT_EQ(solid.getGeomExtents(extents), Acad::eOk);
        EXPECT_NEAR(extents.minPoint().y, c.lowest, 0.01);
        EXPECT_NEAR(extents.maxPoint().y, c.highest, 0.01);
    }
}

// Squares 40 across along a polyline of legs 300 and 200 turning by 90 degrees, the last a hair past the end of the
// second leg: the leg runs on to it, the mitre's wedges cancel, and the volume is 1600 times the run.
TEST(SolidLoft, AlongAPolylineASectionAHairPastItsEndStandsWhereTheLastLegRunsOnToIt) {
    AcDbPolyline path;
    path.addVertexAt(0, AcGePoint2d(0, 0));
    path.addVertexAt(1, AcGePoint2d(300, 0));
    path.addVertexAt(2, AcGePoint2d(300, 200));
    const double past = 9e-4;
    auto start = regionAt(trials::rectangle(40, 40).centred(), {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    auto finish = regionAt(trials::rectangle(40, 40).centred(), {300, 200 + past, 0}, {-1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(start && finish);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {start.get(), finish.get()}, &path), Acad::eOk);
    expectSoundVolume(solid, 1600 * (500 + past), 1e-8);
}

TEST(SolidLoft, CircleAlongASpacePolylineFoundBySeed0x9118e792cb767378) {
    // Cast on a mitre plane the circle becomes an ellipse, and its control points reach past the curve: the faces
    // are judged by the curve's own points, and the cast outline is no longer the circle.
    const double radius = 17.359694884956866, length = 308.4250609705926;
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& vertex : {AcGePoint3d(797.94982826821411, 418.52548556861029, 217.21339071296825),
                                      AcGePoint3d(760.29364122686377, 429.55958747640892, 178.62413422545657),
                                      AcGePoint3d(787.16387752950743, 470.46845573866591, 304.00667957326539),
                                      AcGePoint3d(766.27649812718232, 557.3791443260393, 325.8880067065457),
                                      AcGePoint3d(760.20074318819775, 582.65986701808481, 332.25288276664628)})
        vertices.append(vertex);
    AcDb3dPolyline path(AcDb::k3dSimplePoly, vertices);
    AcDbCircle first(vertices[0], vertices[1] - vertices[0], radius),
        last(vertices[4], vertices[4] - vertices[3], radius);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {&first, &last}, &path), Acad::eOk);
    expectSoundVolume(solid, kPi * radius * radius * length, 1e-7);
}

TEST(SolidLoft, ObliqueFrustumOfASmallRingFoundBySeed0xc06d9855bbc42acc) {
    // Far from the origin, the far ring standing off to the side: the ruled faces between the circles must be exact
    // to the last digits, not within the sewing tolerance of a body this small.
    const double outer = 0.43713960719659362, inner = 0.16202310837182626;
    const double length = 5.5878950503022526, k = 0.31084013206058653;
    const AcGePoint3d origin(229.7422442688171, -861.42810379460116, -830.43378106885291);
    const AcGeVector3d x(-0.28979765228569254, -0.36413467296276653, -0.88511200459376882);
    const AcGeVector3d y(0.85090801031320529, 0.3253397760367675, -0.41244343625904412);
    const AcGeVector3d aside(-0.084574820272037193, -0.074727076150576083, -0.1306172418636202);
    auto near = trials::makeRegion(trials::ring(outer, inner), {origin, x, y});
    auto far =
        trials::makeRegion(trials::ring(outer * k, inner * k), {origin + x.crossProduct(y) * length + aside, x, y});
    ASSERT_TRUE(near && far);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {near.get(), far.get()}), Acad::eOk);
    expectSoundVolume(solid, kPi * (outer * outer - inner * inner) * length * (1 + k + k * k) / 3, 1e-9);
}

TEST(SolidLoft, ThinRingsKeepTheirCapsApartFoundBySeed0x23cd26451d4ca593) {
    // Rings of one wall, their tops in line, so that the bore runs off the axis: each slice is a ring whose radius
    // runs linearly, so Simpson's rule is exact. The kernel's checker read caps whose circles lay closer than about
    // 7.5e-4 of their radius as crossing, and the loft was refused; the second wall is the one that found it.
    const AcGePoint3d origin(-2524.3751992047637, -2292.1639904408912, -2748.7093118040157);
    const AcGeVector3d along(-0.53770865346282759, 0.34374929224055228, 0.76987390400981393);
    const AcGeVector3d x = along.perpVector().normal(), y = along.crossProduct(x).normal();
    const double small = 58.155369353398965, large = 271.84024097781804, length = 1345.2790224849828;
    for (const double share : {3.7435e-4, 1e-4}) {
        const double wall = 2 * small * share;
        SCOPED_TRACE(wall);
        auto near = trials::makeRegion(trials::ring(small, small - wall).moved(0, -small), {origin, x, y});
        auto far =
            trials::makeRegion(trials::ring(large, large - wall).moved(0, -large), {origin + along * length, x, y});
        ASSERT_TRUE(near && far);
        AcDbLine path(origin, origin + along * length);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {near.get(), far.get()}, &path), Acad::eOk);
        const auto area = [wall](double r) { return kPi * (r * r - (r - wall) * (r - wall)); };
        expectSoundVolume(solid, length / 6 * (area(small) + 4 * area((small + large) / 2) + area(large)), 1e-7);
    }
}

TEST(SolidLoft, ASideWhoseCornersLieAHairOffOnePlaneIsFlatAndCutsARoundBarExactly) {
    // A cube 4000 on a side lofted from its bottom square to its top, one top corner a hair out along x: the side
    // x = 4000 has its fourth corner that far off the plane of the other three, as sections placed far from the origin
    // leave it. A bar of radius 10 along (2, 0, 1), its end square to it at (3960, 2000, 1600), crosses that side:
    // inside the cube it runs 40 along x, 20 sqrt 5 along its axis, and the plane through its axis's crossing takes as
    // much off one side of the axis as it leaves on the other. Ruled, the side met the bar in fitted edges up to 0.0026
    // off it, and the bar's part inside came out 0.017 mm3 large; or the Boolean failed.
    constexpr double kSide = 4000, kRadius = 10, kLength = 80;
    const double inside = kPi * kRadius * kRadius * 20 * std::sqrt(5.0), cube = kSide * kSide * kSide;
    const AcGeVector3d axis = AcGeVector3d(2, 0, 1).normal();
    for (const double hair : {0.0, 1.2e-8, 5e-8}) {
        SCOPED_TRACE(hair);
        AcGePoint3dArray bottom, top;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {kSide, 0.0}, {kSide, kSide}, {0.0, kSide}}) {
            bottom.append(AcGePoint3d(x, y, 0));
            top.append(AcGePoint3d(x == kSide && y == kSide ? x + hair : x, y, kSide));
        }
        AcDb3dPolyline lower(AcDb::k3dSimplePoly, bottom, true), upper(AcDb::k3dSimplePoly, top, true);
        AcDb3dSolid box;
        ASSERT_EQ(loftOf(box, {&lower, &upper}), Acad::eOk);
        AcDb3dSolid bar;
        ASSERT_EQ(bar.createFrustum(kLength, kRadius, kRadius, kRadius), Acad::eOk);
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d(0, 0, -kLength / 2), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                 AcGeVector3d::kZAxis, AcGePoint3d(kSide - 40, kSide / 2, 0.4 * kSide),
                                 AcGeVector3d::kYAxis.crossProduct(axis), AcGeVector3d::kYAxis, axis);
        ASSERT_EQ(bar.transformBy(place), Acad::eOk);
        AcDb3dSolid shared(bar), rest(bar), other(box), tool(box);
        EXPECT_EQ(shared.booleanOper(AcDb::kBoolIntersect, &other), Acad::eOk);
        EXPECT_EQ(rest.booleanOper(AcDb::kBoolSubtract, &tool), Acad::eOk);
        EXPECT_NEAR(trials::kernelVolume(shared.body()), inside, 1e-9 * inside);
        EXPECT_NEAR(trials::kernelVolume(rest.body()), kPi * kRadius * kRadius * kLength - inside, 1e-9 * inside);
        EXPECT_LE(trials::kernelLargestTolerance(rest.body()), 1e-6);
        EXPECT_NEAR(trials::kernelVolume(box.body()), cube, 1e-10 * cube);
    }
}

TEST(SolidLoft, ASmallLoftWithASideAHairOffOnePlaneKeepsTheVolumeOfItsRuledSide) {
    // A quadrilateral lofted straight up a height h to itself moved aside by (1, 0.5) k, its third corner then pushed
    // out in the top's plane, square to the side before it, so far that the side's fourth corner lies 9e-8 off the
    // plane of the other three. Ruled, the section at t h has the corners in between, and the part below it holds
    // t h / 6 (A(0) + 4 A(t / 2) + A(t)) by the shoelace areas A. The side 0.3 by 0.12, made flat, left the parts on
    // either side of the middle 3e-8 off.
    using Corners = std::vector<std::pair<double, double>>;
    const auto area = [](const Corners& corners) {
        double twice = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& [x0, y0] = corners[i];
            const auto& [x1, y1] = corners[(i + 1) % corners.size()];
            twice += x0 * y1 - x1 * y0;
        }
        return twice / 2;
    };
    const struct { double k, height, far; } cases[] = {{0.1, 0.05, 2e5}, {1, 0.5, 6e5}, {6, 3, 6e5}};
    const double hair = 9e-8;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " by " + std::to_string(c.height) + " at " + std::to_string(c.far));
        const double k = c.k, height = c.height;
        Corners lower{{0, 0}, {5 * k, 0}, {4 * k, 3 * k}, {k, 4 * k}}, upper;
        for (const auto& [x, y] : lower) upper.push_back({x + k, y + 0.5 * k});
        const AcGeVector3d across = AcGeVector3d(3, 1, 0).normal();
        const AcGeVector3d side = AcGeVector3d(-k, 3 * k, 0).crossProduct(AcGeVector3d(k, 0.5 * k, height)).normal();
        const AcGeVector3d push = across * (hair / std::abs(across.dotProduct(side)));
        upper[2] = {upper[2].first + push.x, upper[2].second + push.y};
        const auto between = [&](double t) {
            Corners corners;
            for (size_t i = 0; i < lower.size(); ++i)
                corners.push_back({lower[i].first + (upper[i].first - lower[i].first) * t,
                                   lower[i].second + (upper[i].second - lower[i].second) * t});
            return area(corners);
        };
        const auto below = [&](double t) { return t * height / 6 * (between(0) + 4 * between(t / 2) + between(t)); };
        const AcGeVector3d u = AcGeVector3d(3, 4, 0).normal(), v = AcGeVector3d(-4, 3, 12).normal();
        const AcGeVector3d w = u.crossProduct(v);
        const AcGePoint3d origin = AcGePoint3d::kOrigin + AcGeVector3d(1, 2, 2).normal() * c.far;
        AcGePoint3dArray bottom, top;
        for (const auto& [x, y] : lower) bottom.append(origin + u * x + v * y);
        for (const auto& [x, y] : upper) top.append(origin + u * x + v * y + w * height);
        AcDb3dPolyline first(AcDb::k3dSimplePoly, bottom, true), second(AcDb::k3dSimplePoly, top, true);
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {&first, &second}), Acad::eOk);
        expectSoundVolume(solid, below(1), 1e-8);
        AcDb3dSolid* upperPart = nullptr;
        ASSERT_EQ(solid.getSlice(AcGePlane(origin + w * (height / 2), -w), true, upperPart), Acad::eOk);
        ASSERT_NE(upperPart, nullptr);
        const std::unique_ptr<AcDb3dSolid> owned(upperPart);
        expectSoundVolume(solid, below(0.5), 1e-8);
        expectSoundVolume(*upperPart, below(1) - below(0.5), 1e-8);
    }
}

TEST(SolidLoft, AFaceSquareToAnArcsAxisIsFlatAndCutsARoundBarExactly) {
    // A rectangle 560 wide across the arc and 2800 tall along its axis, lofted to itself round an arc of radius 2000
    // through 1.5 radians: its foot turns in the plane square to the axis. A round bar of radius 20 along the axis,
    // 30 inside the arc and 0.6 radians round it, runs from 2700 below that plane to 300 above it: the loft takes
    // pi r^2 300 of it and leaves pi r^2 2700. Ruled along the arc as a fitted surface, the foot met the bar in a
    // fitted edge, and the bar left came out 0.14 mm3 light, 4.2e-8 of it. The arc lies level or in a tilted plane.
    constexpr double kRadius = 2000, kSweep = 1.5, kHalfWidth = 280, kHeight = 2800, kBar = 20;
    const double disc = kPi * kBar * kBar;
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0.3, -0.4, 0.866).normal()}) {
        SCOPED_TRACE(normal.z);
        AcDbArc arc(AcGePoint3d(100, -50, 20), normal, kRadius, 0, kSweep);
        AcGePoint3d start, end;
        ASSERT_EQ(arc.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(arc.getEndPoint(end), Acad::eOk);
        const auto section = [&](const AcGePoint3d& at) {
            const AcGeVector3d out = (at - arc.center()).normal();
            AcGePoint3dArray corners;
            for (const auto& [u, v] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {-1.0, 1.0}})
                corners.append(at + out * (u * kHalfWidth) + normal * (v * kHeight));
            return corners;
        };
        AcDb3dPolyline first(AcDb::k3dSimplePoly, section(start), true), last(AcDb::k3dSimplePoly, section(end), true);
        AcDb3dSolid loft;
        ASSERT_EQ(loftOf(loft, {&first, &last}, &arc), Acad::eOk);
        AcDb3dSolid bar;
        ASSERT_EQ(bar.createFrustum(3000, kBar, kBar, kBar), Acad::eOk);
        const AcGePoint3d foot = AcGePoint3d(start).rotateBy(0.6, normal, arc.center()) +
                                 (arc.center() - start).normal().rotateBy(0.6, normal) * 30;
        const AcGeVector3d x = normal.perpVector();
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d(0, 0, -1500), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                 AcGeVector3d::kZAxis, foot - normal * 2700, x, normal.crossProduct(x), normal);
        ASSERT_EQ(bar.transformBy(place), Acad::eOk);
        AcDb3dSolid shared(bar), rest(bar), other(loft), tool(loft);
        EXPECT_EQ(shared.booleanOper(AcDb::kBoolIntersect, &other), Acad::eOk);
        EXPECT_EQ(rest.booleanOper(AcDb::kBoolSubtract, &tool), Acad::eOk);
        EXPECT_NEAR(trials::kernelVolume(shared.body()), disc * 300, 1e-10 * disc * 300);
        EXPECT_NEAR(trials::kernelVolume(rest.body()), disc * 2700, 1e-10 * disc * 2700);
        EXPECT_EQ(trials::kernelSolids(rest.body()), 1);
    }
}

// A quadrilateral standing in the plane through an arc's axis, 550 across and 900 and 700 tall, its foot square to the
// axis but for a rise of `rise` across it, lofted round an arc of radius 2000 through 1.2 radians to itself or to
// itself scaled by 0.7 about its foot's inner corner. A rise within the reach by which a flat side's corner may lie off
// its plane, 1e-7, turns the foot as a plane. A larger one, lofted to itself, turns it as the cone it sweeps; scaled,
// it leaves it fitted. Either way the loft is one valid body, cleans to one, and holds, lofted to itself, theta times
// the section's first moment about the axis. A round bar of radius a = 20 along the axis, c = 1970 from it and 0.5
// radians round, running from 500 below the foot's inner corner to 400 above it, shares with it the stretch above the
// foot. Turned as a plane or fitted, the foot lies within its rise of that corner's level. As a cone it stands
// rise (r - 1700) / 550 above it at r from the axis, whose mean over the bar's disc is
// rise (270 + a^2 / 8c + a^4 / 192c^3) / 550, and the share is exact.
void expectSoundNearlySquareFoot(double rise, double scale) {
    constexpr double kRadius = 2000, kSweep = 1.2, kBar = 20;
    const double disc = kPi * kBar * kBar;
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0.3, -0.4, 0.866).normal()}) {
        SCOPED_TRACE(std::to_string(normal.z) + ", rise " + std::to_string(rise) + ", scale " + std::to_string(scale));
        AcDbArc arc(AcGePoint3d(100, -50, 20), normal, kRadius, 0, kSweep);
        AcGePoint3d start, end;
        ASSERT_EQ(arc.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(arc.getEndPoint(end), Acad::eOk);
        // (out from the arc, along the axis)
        const std::vector<std::pair<double, double>> corners{{-300, 0}, {250, rise}, {250, 900}, {-300, 700}};
        const auto section = [&](const AcGePoint3d& at, double factor) {
            const AcGeVector3d out = (at - arc.center()).normal();
            AcGePoint3dArray points;
            for (const auto& [u, v] : corners)
                points.append(at + out * (-300 + (u + 300) * factor) + normal * (v * factor));
            return points;
        };
        AcDb3dPolyline first(AcDb::k3dSimplePoly, section(start, 1), true),
            last(AcDb::k3dSimplePoly, section(end, scale), true);
        AcDb3dSolid loft;
        ASSERT_EQ(loftOf(loft, {&first, &last}, &arc), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(loft.body()));
        EXPECT_EQ(trials::kernelSolids(loft.body()), 1);
        const double volume = trials::kernelVolume(loft.body());
        if (scale == 1.0) {
            double moment = 0;  // the integral of the distance from the axis over the section
            for (size_t i = 0; i < corners.size(); ++i) {
                const auto& [u0, v0] = corners[i];
                const auto& [u1, v1] = corners[(i + 1) % corners.size()];
                moment += (u0 * v1 - u1 * v0) * (u0 + u1 + 3 * kRadius) / 6;
            }
            EXPECT_NEAR(volume, kSweep * moment, 1e-9 * kSweep * moment);
        }
        AcDb3dSolid bar;
        ASSERT_EQ(bar.createFrustum(900, kBar, kBar, kBar), Acad::eOk);
        const AcGePoint3d foot = AcGePoint3d(start).rotateBy(0.5, normal, arc.center()) +
                                 (arc.center() - start).normal().rotateBy(0.5, normal) * 30;
        const AcGeVector3d x = normal.perpVector();
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d(0, 0, -450), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                 AcGeVector3d::kZAxis, foot - normal * 500, x, normal.crossProduct(x), normal);
        ASSERT_EQ(bar.transformBy(place), Acad::eOk);
        AcDb3dSolid shared(bar), other(loft);
        EXPECT_EQ(shared.booleanOper(AcDb::kBoolIntersect, &other), Acad::eOk);
        const double away = kRadius - 30;
        const double meanRise =
            rise * (270 + kBar * kBar / (8 * away) + std::pow(kBar, 4) / (192 * std::pow(away, 3))) / 550;
        const bool cone = scale == 1.0 && rise > 1e-7;
        EXPECT_NEAR(trials::kernelVolume(shared.body()), disc * (400 - (cone ? meanRise : 0)),
                    1e-10 * disc * 400 + (cone ? 0 : rise * disc));
        AcDb3dSolid cleaned(loft);
        EXPECT_EQ(cleaned.cleanBody(), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(cleaned.body()));
        EXPECT_NEAR(trials::kernelVolume(cleaned.body()), volume, 1e-9 * volume);
    }
}

TEST(SolidLoft, ALoftRoundAnArcWithAFootNearlySquareToItsAxisIsSoundEitherSideOfTheFlatReach) {
    expectSoundNearlySquareFoot(5e-8, 1.0);
    expectSoundNearlySquareFoot(5e-8, 0.7);
    expectSoundNearlySquareFoot(1.5e-7, 0.7);
}

// Fitted through its columns, such a foot met the bar in an edge fitted to 7e-5, and the bar's share came out 0.004 to
// 0.014 mm3 light, up to 2.7e-8 of it, on a level and a tilted arc alike.
TEST(SolidLoft, ALoftOfASectionToItselfRoundAnArcTurnsItsFootAsItsConeAndCutsARoundBarExactly) {
    for (const double rise : {1.5e-7, 1e-3, 1.0, 100.0}) expectSoundNearlySquareFoot(rise, 1.0);
}

// The quadrilateral above, its foot rising 1.5e-7, 3e-7 or 1e-5 across it, lofted to itself round the tilted arc, cut
// by a round bar on the arc's axis of radius 1981.765 and 2000 long, reaching 18.235 in from the middle of the section.
// What is left is the section beyond u = -18.235 turned through the sweep: the trapezoid between the foot, rising
// rise (u + 300) / 550, and the top, 700 + 200 (u + 300) / 550, out to u = 250, whose first moment about the axis is
// the sum over its sides of (u0 v1 - u1 v0) (u0 + u1 + 3 R) / 6. With the foot fitted through its columns each cut
// came out within 1e-10. Turned as a cone a hair short of flat, which the kernel met with the bar through their
// equations, the foot left the cut at a rise of 3e-7 2.4e-9 heavy, reported made, and at 1e-5 the cut was refused and
// the loft left whole.
TEST(SolidLoft, ALoftWithAFootTurnedAsANearlyFlatConeIsCutByABarOnItsAxis) {
    constexpr double kRadius = 2000, kSweep = 1.2, kCut = -18.235;
    const AcGeVector3d normal = AcGeVector3d(0.3, -0.4, 0.866).normal();
    for (const double rise : {1.5e-7, 3e-7, 1e-5}) {
        SCOPED_TRACE(::testing::Message() << "rise " << rise);
        AcDbArc arc(AcGePoint3d(100, -50, 20), normal, kRadius, 0, kSweep);
        AcGePoint3d start, end;
        ASSERT_EQ(arc.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(arc.getEndPoint(end), Acad::eOk);
        const std::vector<std::pair<double, double>> corners{{-300, 0}, {250, rise}, {250, 900}, {-300, 700}};
        const auto section = [&](const AcGePoint3d& at) {
            const AcGeVector3d out = (at - arc.center()).normal();
            AcGePoint3dArray points;
            for (const auto& [u, v] : corners) points.append(at + out * u + normal * v);
            return points;
        };
        AcDb3dPolyline first(AcDb::k3dSimplePoly, section(start), true), last(AcDb::k3dSimplePoly, section(end), true);
        AcDb3dSolid loft;
        ASSERT_EQ(loftOf(loft, {&first, &last}, &arc), Acad::eOk);
        const double s = (kCut + 300) / 550;
        const std::vector<std::pair<double, double>> left{
            {kCut, rise * s}, {250, rise}, {250, 900}, {kCut, 700 + 200 * s}};
        double moment = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            const auto& [u0, v0] = left[i];
            const auto& [u1, v1] = left[(i + 1) % left.size()];
            moment += (u0 * v1 - u1 * v0) * (u0 + u1 + 3 * kRadius) / 6;
        }
        AcDb3dSolid bar;
        ASSERT_EQ(bar.createFrustum(2000, kRadius + kCut, kRadius + kCut, kRadius + kCut), Acad::eOk);
        const AcGeVector3d x = normal.perpVector();
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 arc.center() + normal * 450, x, normal.crossProduct(x), normal);
        ASSERT_EQ(bar.transformBy(place), Acad::eOk);
        EXPECT_EQ(loft.booleanOper(AcDb::kBoolSubtract, &bar), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(loft.body()));
        EXPECT_NEAR(trials::kernelVolume(loft.body()), kSweep * moment, 1e-10 * kSweep * moment);
    }
}

TEST(SolidLoft, AThinTaperedTubeAlongAnArcKeepsItsVolume) {
    // Rings of wall t, their outside running linearly from radius r0 to r1, centred on an arc of radius R through the
    // angle a: by Pappus on every slice V = R times the integral of A over the angle, with A = pi t (2 r - t) linear in
    // it, so V = pi t R a (r0 + r1 - t). The caps' circles met the faces fitted along the arc in curves that the sewing
    // re-fitted to each other only to about 1e-6, and the kernel measured the tube over those, 1e-7 of its volume off:
    // the second as a member's body was found. Along a spline through points of the arc 1.5 degrees apart, which
    // strays from it by parts in 10^9, the same.
    struct Case {
        const char* name;
        AcGePoint3d centre;
        AcGeVector3d normal;
        double radius, from, sweep, r0, r1, wall;
        bool spline;
    };
    const Case cases[] = {
        {"level", AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2200, 5.9, 1, 367.4, 147.6, 0.066, false},
        {"tilted and far",
         {281.90669175685616, -2620.6877729216685, -274.0469413896576},
         {0.1065501882606063, -0.71903003546412803, -0.6867625976144045},
         2204.6370276617754,
         5.9322946806906138,
         1.0240909009655244,
         734.8790092205918 / 2,
         295.29867853899441 / 2,
         0.065993596544881128,
         false},
        {"on a spline", AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2204.6, 0, 1.02, 367.4, 147.6, 0.066, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGeVector3d normal = c.normal.normal(), x = normal.perpVector(), y = normal.crossProduct(x);
        const auto out = [&](double angle) { return x * std::cos(angle) + y * std::sin(angle); };
        std::vector<std::unique_ptr<AcDbRegion>> rings;
        for (const double angle : {c.from, c.from + c.sweep}) {
            const double r = angle > c.from ? c.r1 : c.r0;
            rings.push_back(trials::makeRegion(trials::ring(r, r - c.wall),
                                               {c.centre + out(angle) * c.radius, out(angle), normal}));
        }
        ASSERT_TRUE(rings[0] && rings[1]);
        std::unique_ptr<AcDbCurve> path;
        if (c.spline) {
            constexpr int kPoints = 40;
            AcGePoint3dArray fit;
            for (int i = 0; i <= kPoints; ++i) fit.append(c.centre + out(c.from + c.sweep * i / kPoints) * c.radius);
            path = std::make_unique<AcDbSpline>(fit);
        } else {
            path = std::make_unique<AcDbArc>(c.centre, normal, c.radius, c.from, c.from + c.sweep);
        }
        AcDb3dSolid solid;
        ASSERT_EQ(loftOf(solid, {rings[0].get(), rings[1].get()}, path.get()), Acad::eOk);
        const double expected = kPi * c.wall * c.radius * c.sweep * (c.r0 + c.r1 - c.wall);
        expectSoundVolume(solid, expected, 1e-8);
        EXPECT_NEAR(volumeOf(solid), expected, 1e-8 * expected);
    }
}

TEST(SolidLoft, TheEndsOfARingAlongAnArcExplodeIntoArcsAndSnapToTheirCentres) {
    // Rings 30 and 24 across scaled by a half round a quarter turn of radius 500 about the origin. Each end face gives
    // its two circles as arcs about the end of the path, and the body's centre snaps hold both ends' centres.
    AcDbArc arc({0, 0, 0}, 500, 0, kPi / 2);
    auto start = regionAt(trials::ring(30, 24), {500, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto end = regionAt(trials::ring(15, 12), {0, 500, 0}, {0, 1, 0}, {-1, 0, 0});
    ASSERT_TRUE(start && end);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {start.get(), end.get()}, &arc), Acad::eOk);
    AcDbSurface* raw = nullptr;
    ASSERT_EQ(AcDbSurface::createFrom(&solid, raw), Acad::eOk);
    const std::unique_ptr<AcDbSurface> whole(raw);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(whole->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbEntity>> faces;
    for (void* piece : pieces) faces.emplace_back(static_cast<AcDbEntity*>(piece));
    int ends = 0;
    for (const auto& face : faces) {
        if (AcDbRegion::cast(face.get()) == nullptr) continue;
        ++ends;
        AcDbVoidPtrArray edges;
        ASSERT_EQ(face->explode(edges), Acad::eOk);
        std::vector<std::unique_ptr<AcDbEntity>> owned;
        for (void* edge : edges) owned.emplace_back(static_cast<AcDbEntity*>(edge));
        double turned = 0;
        for (const auto& edge : owned) {
            const auto* piece = AcDbArc::cast(edge.get());
            ASSERT_NE(piece, nullptr);
            const bool atStart = piece->center().distanceTo({500, 0, 0}) < 1e-9;
            EXPECT_TRUE(atStart || piece->center().distanceTo({0, 500, 0}) < 1e-9);
            const double radius = piece->radius() * (atStart ? 1 : 2);
            EXPECT_TRUE(std::abs(radius - 30) < 1e-9 || std::abs(radius - 24) < 1e-9) << piece->radius();
            const double sweep = piece->endAngle() - piece->startAngle();
            turned += sweep > 0 ? sweep : sweep + 2 * kPi;
        }
        EXPECT_NEAR(turned, 4 * kPi, 1e-9);
    }
    EXPECT_EQ(ends, 2);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(solid.getOsnapPoints(AcDb::kOsModeCen, Adesk::GsMarker{}, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                                   snaps, ids),
              Acad::eOk);
    for (const AcGePoint3d& centre : {AcGePoint3d(500, 0, 0), AcGePoint3d(0, 500, 0)}) {
        const bool found = std::any_of(snaps.begin(), snaps.end(),
                                       [&](const AcGePoint3d& snap) { return snap.distanceTo(centre) < 1e-9; });
        EXPECT_TRUE(found) << centre.x << " " << centre.y;
    }
}

TEST(SolidLoft, ARegionExplodesOnlyTrueRationalCirclesIntoArcs) {
    // A half outline from (10, 0) round to (-10, 0), closed by the line back, the half drawn as a rational quadratic
    // spline of two quarters: with the weights of a circle, x^2 + y^2 = 100, it is the arc of radius 10 about the
    // origin from 0 to pi; stretched along y by 1e-6 or by a half it is an ellipse and no arc.
    const double w = std::sqrt(0.5);
    const struct {
        const char* name;
        double height;
        bool arc;
    } cases[] = {{"circle", 10, true}, {"a hair stretched", 10 * (1 + 1e-6), false}, {"ellipse", 15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : {AcGePoint3d(10, 0, 0), AcGePoint3d(10, c.height, 0), AcGePoint3d(0, c.height, 0),
                                     AcGePoint3d(-10, c.height, 0), AcGePoint3d(-10, 0, 0)})
            points.append(p);
        AcGeDoubleArray knots, weights;
        for (const double k : {0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 2.0}) knots.append(k);
        for (const double v : {1.0, w, 1.0, w, 1.0}) weights.append(v);
        AcDbSpline half(2, true, false, false, points, knots, weights);
        AcDbLine back({-10, 0, 0}, {10, 0, 0});
        AcDbVoidPtrArray curves, regions;
        curves.append(&half);
        curves.append(&back);
        ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
        ASSERT_EQ(regions.length(), 1);
        const std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(regions[0]));
        AcDbVoidPtrArray edges;
        ASSERT_EQ(region->explode(edges), Acad::eOk);
        std::vector<std::unique_ptr<AcDbEntity>> owned;
        for (void* edge : edges) owned.emplace_back(static_cast<AcDbEntity*>(edge));
        int arcs = 0;
        for (const auto& edge : owned) {
            const auto* piece = AcDbArc::cast(edge.get());
            if (piece == nullptr) continue;
            ++arcs;
            EXPECT_LT(piece->center().distanceTo(AcGePoint3d::kOrigin), 1e-9);
            EXPECT_NEAR(piece->radius(), 10, 1e-9);
            AcGePoint3d from, to;
            piece->getStartPoint(from);
            piece->getEndPoint(to);
            // Either sense is the same half: its ends are the two ends and its middle is at the top.
            const bool ends = (from.distanceTo({10, 0, 0}) < 1e-9 && to.distanceTo({-10, 0, 0}) < 1e-9) ||
                              (from.distanceTo({-10, 0, 0}) < 1e-9 && to.distanceTo({10, 0, 0}) < 1e-9);
            EXPECT_TRUE(ends);
            AcGePoint3d middle;
            double start = 0, end = 0;
            piece->getStartParam(start);
            piece->getEndParam(end);
            piece->getPointAtParam((start + end) / 2, middle);
            EXPECT_LT(middle.distanceTo({0, 10, 0}), 1e-9);
        }
        EXPECT_EQ(arcs, c.arc ? 1 : 0);
    }
}

TEST(SolidLoft, TheSectionInTheStartFaceOfARingLoftedAlongAnArcIsThatRing) {
    // A ring 60 across with a bore 40 across at (500, 0, 0) in the plane y = 0, lofted round a radian of radius 500
    // about the origin to a ring half its size. Its section in the plane y = 0 is the start face: the area
    // pi (30^2 - 20^2), extruded by 10 that times 10, and lofted on to the same ring 100 along y that times 100. The
    // loft's start face is bounded by the splines that its fitted sides end in; the section is bounded by circles.
    AcDbArc arc({0, 0, 0}, 500, 0, 1);
    const AcGeVector3d out(std::cos(1.0), std::sin(1.0), 0);
    auto start = regionAt(trials::ring(30, 20), {500, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto end = regionAt(trials::ring(15, 10), AcGePoint3d::kOrigin + out * 500, out, AcGeVector3d(-out.y, out.x, 0));
    ASSERT_TRUE(start && end);
    AcDb3dSolid solid;
    ASSERT_EQ(loftOf(solid, {start.get(), end.get()}, &arc), Acad::eOk);
    AcDbRegion* raw = nullptr;
    ASSERT_EQ(solid.getSection(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(0, 1, 0)), raw), Acad::eOk);
    ASSERT_NE(raw, nullptr);
    const std::unique_ptr<AcDbRegion> section(raw);
    const double area = kPi * (30 * 30 - 20 * 20);
    double found = 0;
    ASSERT_EQ(section->getArea(found), Acad::eOk);
    EXPECT_NEAR(found, area, 1e-9 * area);
    AcDb3dSolid bar;
    ASSERT_EQ(bar.extrude(section.get(), 10), Acad::eOk);
    expectSoundVolume(bar, area * 10, 1e-9);
    auto beside = regionAt(trials::ring(30, 20), {500, 100, 0}, {1, 0, 0}, {0, 1, 0});
    AcDb3dSolid again;
    ASSERT_EQ(loftOf(again, {section.get(), beside.get()}), Acad::eOk);
    expectSoundVolume(again, area * 100, 1e-9);
}
