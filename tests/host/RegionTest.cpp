#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"

namespace {

using Lines = std::vector<std::unique_ptr<AcDbCurve>>;

/// The closed outline through the points, as lines.
void addLoop(Lines& lines, const std::vector<AcGePoint3d>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        lines.push_back(std::make_unique<AcDbLine>(points[i], points[(i + 1) % points.size()]));
}

struct Made {
    Acad::ErrorStatus status;
    std::vector<std::unique_ptr<AcDbRegion>> regions;
};

Made regionsFrom(const Lines& curves) {
    AcDbVoidPtrArray input, output;
    for (const auto& curve : curves) input.append(curve.get());
    Made made{AcDbRegion::createFromCurves(input, output), {}};
    for (void* region : output) made.regions.emplace_back(static_cast<AcDbRegion*>(region));
    return made;
}

std::vector<double> areas(const Made& made) {
    std::vector<double> found;
    for (const auto& region : made.regions) {
        double area = 0;
        region->getArea(area);
        found.push_back(area);
    }
    return found;
}

/// A slot of two half circles of radius r about points `length` apart along the arcs' own x direction, joined by
/// lines: pi r^2 + 2 r length. The second half circle can be tilted about its ends' line by `tilt`.
Lines slot(const AcGePoint3d& centre, const AcGeVector3d& normal, double r, double length, double tilt = 0) {
    constexpr double kPi = std::numbers::pi;
    auto first = std::make_unique<AcDbArc>(centre, normal, r, kPi / 2, 3 * kPi / 2);
    AcGePoint3d a0, a1;
    first->getStartPoint(a0);
    first->getEndPoint(a1);
    const AcGeVector3d across = (a1 - a0).normal(), along = normal.crossProduct(across);
    auto second = std::make_unique<AcDbArc>(centre + along * length, AcGeVector3d(normal).rotateBy(tilt, across), r,
                                            -kPi / 2, kPi / 2);
    AcGePoint3d b0, b1;
    second->getStartPoint(b0);
    second->getEndPoint(b1);
    Lines lines;
    lines.push_back(std::move(first));
    lines.push_back(std::make_unique<AcDbLine>(a1, b0));
    lines.push_back(std::move(second));
    lines.push_back(std::make_unique<AcDbLine>(b1, a0));
    return lines;
}

using testing::DoubleNear;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

}  // namespace

TEST(Region, LoopsFromCurvesInAnyOrderAndSense) {
    Lines lines;
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 0, 0)));  // reversed
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 1, 0), AcGePoint3d(0, 0, 0)));
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(2, 1, 0), AcGePoint3d(0, 1, 0)));
    const Made made = regionsFrom(lines);
    ASSERT_EQ(made.status, Acad::eOk);
    EXPECT_THAT(areas(made), ElementsAre(DoubleNear(2, 1e-9)));
}

TEST(Region, NestedLoopsAreNotHolesAndANetworkGivesItsEnclosedFaces) {
    Lines nested;
    addLoop(nested, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    addLoop(nested, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
    EXPECT_THAT(areas(regionsFrom(nested)), UnorderedElementsAre(DoubleNear(16, 1e-9), DoubleNear(4, 1e-9)));

    // A 2 x 1 rectangle halved by a line that runs on past it.
    Lines network;
    addLoop(network, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    network.push_back(std::make_unique<AcDbLine>(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 3, 0)));
    EXPECT_THAT(areas(regionsFrom(network)), UnorderedElementsAre(DoubleNear(1, 1e-9), DoubleNear(1, 1e-9)));
}

TEST(Region, BadLoopsGiveNoRegion) {
    const std::vector<std::vector<AcGePoint3d>> loops = {
        {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}},  // bow-tie
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},             // no area
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}},  // not planar
    };
    for (const auto& loop : loops) {
        Lines lines;
        addLoop(lines, loop);
        const Made made = regionsFrom(lines);
        EXPECT_NE(made.status, Acad::eOk);
        EXPECT_TRUE(made.regions.empty());
    }
    Lines open;
    open.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    open.push_back(std::make_unique<AcDbLine>(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(regionsFrom(open).regions.empty());
}

TEST(Region, ExplodeGivesEdgesHeadToTailFromTheFirstVertex) {
    // Clockwise seen from +z, with an arc as the top edge.
    Lines lines;
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    lines.push_back(std::make_unique<AcDbArc>(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, -1), 1, 0, std::numbers::pi));
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 0, 0)));
    lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 0, 0)));
    Made made = regionsFrom(lines);
    ASSERT_EQ(made.regions.size(), 1u);
    double area = 0;
    made.regions[0]->getArea(area);
    EXPECT_NEAR(area, 2 + std::numbers::pi / 2, 1e-9);

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(made.regions[0]->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbCurve>> curves;
    for (void* piece : pieces) curves.emplace_back(static_cast<AcDbCurve*>(piece));
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_NE(AcDbArc::cast(curves[1].get()), nullptr);
    const AcGePoint3d starts[] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        AcGePoint3d start, end, next;
        curves[i]->getStartPoint(start);
        curves[i]->getEndPoint(end);
        curves[(i + 1) % 4]->getStartPoint(next);
        EXPECT_TRUE(start.isEqualTo(starts[i], AcGeTol()))
            << i << ": " << start.x << "," << start.y << "," << start.z << " to " << end.x << "," << end.y;
        EXPECT_TRUE(end.isEqualTo(next, AcGeTol())) << i;
    }
}

TEST(Region, UnitingCoplanarRegionsMergesTheirFaces) {
    Lines left, right, lifted;
    addLoop(left, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    addLoop(right, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
    addLoop(lifted, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
    Made a = regionsFrom(left), b = regionsFrom(right), c = regionsFrom(lifted);
    ASSERT_EQ(a.regions[0]->booleanOper(AcDb::kBoolUnite, b.regions[0].get()), Acad::eOk);
    EXPECT_TRUE(b.regions[0]->isNull());
    EXPECT_THAT(areas(a), ElementsAre(DoubleNear(2, 1e-9)));
    AcBrBrep brep;
    ASSERT_EQ(brep.set(*a.regions[0]), AcBr::eOk);
    AcBrBrepFaceTraverser faces;
    faces.setBrep(brep);
    faces.next();
    EXPECT_TRUE(faces.done());

    // Regions in other planes are refused, both left as they were.
    EXPECT_EQ(a.regions[0]->booleanOper(AcDb::kBoolSubtract, c.regions[0].get()), Acad::eNonPlanarEntity);
    EXPECT_THAT(areas(c), ElementsAre(DoubleNear(1, 1e-9)));
}

TEST(Region, BodySurvivesFiling) {
    Lines lines;
    addLoop(lines, {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}});
    Made made = regionsFrom(lines);
    ASSERT_EQ(made.regions.size(), 1u);
    AcDbRecordingFiler filer;
    ASSERT_EQ(made.regions[0]->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDbRegion copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    double area = 0;
    ASSERT_EQ(copy.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 6, 1e-9);
}

// An ellipse whose radii part by less than the kernel's tolerance bounded its region, in the region's plane, by a
// circle of the major radius: the region measured pi a^2, not pi a b, and a prism of it as much too large.
TEST(Region, AnEllipseOfNearlyEqualRadiiBoundsItsRegionAsItself) {
    constexpr double kPi = std::numbers::pi;
    for (const double ratio : {1 - 2e-8, 1 - 5e-8, 1 - 1.2e-7, 0.75}) {
        SCOPED_TRACE(ratio);
        AcDbEllipse ellipse({1, 2, 3}, AcGeVector3d(1, 2, 2).normal(), AcGeVector3d(2, -1, 0).normal() * 0.8, ratio);
        Lines curves;
        curves.push_back(std::make_unique<AcDbEllipse>(ellipse));
        const Made made = regionsFrom(curves);
        ASSERT_EQ(made.regions.size(), 1u);
        const double area = kPi * 0.8 * 0.8 * ratio;
        EXPECT_THAT(areas(made), ElementsAre(DoubleNear(area, 1e-12 * area)));
        AcDb3dSolid prism;
        ASSERT_EQ(prism.extrude(made.regions.front().get(), 5), Acad::eOk);
        EXPECT_NEAR(trials::kernelVolume(prism.body()), area * 5, 1e-8 * area * 5);
    }
}

// Far from the origin the normal fitted to a loop's points is turned by their rounding, by a few units in the last
// place of their coordinates over the loop's width: a circle 9 across 58 km out, in a plane through the origin's
// axis, was refused as not lying in the plane of its own points. Circles and slots of two half circles and two lines,
// each pi r^2 (+ 2 r l), a few metres to 100 km out, to what coordinates that far out carry over the radius.
TEST(Region, LoopsOfArcsFarFromTheOriginGiveTheirRegions) {
    constexpr double kPi = std::numbers::pi;
    const AcGeVector3d normals[] = {AcGeVector3d(std::cos(0.0066), std::sin(0.0066), 0).rotateBy(-0.65, {0, 0, 1}),
                                    AcGeVector3d(1, 2, 2).normal(), AcGeVector3d::kZAxis};
    for (const double distance : {5e3, 1e6, 1e7, 5.8e7, 1e8}) {
        for (const double r : {1.0, 4.5, 100.0}) {
            for (const AcGeVector3d& normal : normals) {
                SCOPED_TRACE(testing::Message() << "distance " << distance << ", radius " << r << ", normal "
                                                << normal.x << " " << normal.y << " " << normal.z);
                const AcGePoint3d centre =
                    AcGePoint3d::kOrigin + AcGeVector3d(std::cos(0.0066), std::sin(0.0066), 0.3).normal() * distance;
                Lines circle;
                circle.push_back(std::make_unique<AcDbCircle>(centre, normal, r));
                const double disc = kPi * r * r;
                const double relative = std::max(1e-9, 4 * std::numeric_limits<double>::epsilon() * distance / r);
                EXPECT_THAT(areas(regionsFrom(circle)), ElementsAre(DoubleNear(disc, relative * disc)));

                const double area = disc + 2 * r * 3 * r;
                EXPECT_THAT(areas(regionsFrom(slot(centre, normal, r, 3 * r))),
                            ElementsAre(DoubleNear(area, relative * area)));
            }
        }
    }
}

// A long narrow loop far out: its points' rounding turns the normal fitted to them about its length by as much as
// across a circle as wide, however long the loop, and slots 1 or 2 across and a hundred to a thousand times as long,
// 58 km and 100 km out, were refused as not lying in the plane of their own points.
TEST(Region, LongNarrowLoopsFarFromTheOriginGiveTheirRegions) {
    constexpr double kPi = std::numbers::pi;
    const AcGeVector3d normals[] = {AcGeVector3d(std::cos(0.0066), std::sin(0.0066), 0).rotateBy(-0.65, {0, 0, 1}),
                                    AcGeVector3d(1, 2, 2).normal(), AcGeVector3d(0.3, -0.9, 0.1).normal()};
    for (const double distance : {1e7, 5.8e7, 1e8}) {
        for (const double r : {0.5, 1.0}) {
            for (const double length : {100.0, 1000.0}) {
                for (const AcGeVector3d& normal : normals) {
                    SCOPED_TRACE(testing::Message()
                                 << "distance " << distance << ", radius " << r << ", length " << length << ", normal "
                                 << normal.x << " " << normal.y << " " << normal.z);
                    const AcGePoint3d centre =
                        AcGePoint3d::kOrigin + AcGeVector3d(std::cos(0.01), std::sin(0.0066), 0.3).normal() * distance;
                    const double area = kPi * r * r + 2 * r * length;
                    const double relative = 4 * std::numeric_limits<double>::epsilon() * distance / r;
                    EXPECT_THAT(areas(regionsFrom(slot(centre, normal, r, length))),
                                ElementsAre(DoubleNear(area, relative * area)));
                }
            }
        }
    }
}

// A half circle tilted about its ends' line by the angle a leaves the plane of the rest of its slot by up to r sin a
// at its middle, and the plane of the face, fitted to the slot, by about half that. The face is built from the arcs
// as they are, so a loop whose arc lies farther off its plane than half the tolerance to which the kernel holds an
// edge to its face (1e-7) gives no region: the face, or a prism of it, would be unsound. One within it gives its
// region, sound, of pi r^2 + 2 r l. Each case's radius, length, tilt and distance out.
TEST(Region, AnArcLeavingThePlaneOfItsLoopBeyondTheKernelsToleranceGivesNoRegion) {
    constexpr double kPi = std::numbers::pi;
    const AcGeVector3d out = AcGeVector3d(0.59087337115159078, 0.78169750392022497, -0.1995436584530921).normal();
    const AcGeVector3d normal = AcGeVector3d(0.68183769449567655, 0.71438794809181216, 0.15731248515610838).normal();
    const struct {
        double r, length, tilt, distance;
        bool made;
    } cases[] = {
        {100, 3.4, 5e-10, 0, true},    // 2.5e-8 off the face's plane
        {1000, 3.4, 5e-10, 0, false},  // 2.5e-7
        {1000, 3.4, 9e-10, 0, false},  // 4.5e-7
        {1e5, 3.4, 9e-10, 0, false},   // 4.5e-5
        {22, 3.4, 3e-9, 1.6e8, true},  // 3.3e-8, 160 km out
        {22.118549022209443, 3.4352940904502236, 9.610307379020157e-09, 1.6095615784909829e8, false},  // 1.06e-7
        {22, 3.4, 1e-8, 1.6e8, false},                                                                 // 1.1e-7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.r << ", tilt " << c.tilt << ", distance " << c.distance);
        const Made made = regionsFrom(slot(AcGePoint3d::kOrigin + out * c.distance, normal, c.r, c.length, c.tilt));
        if (!c.made) {
            EXPECT_NE(made.status, Acad::eOk);
            EXPECT_TRUE(made.regions.empty());
            continue;
        }
        ASSERT_EQ(made.regions.size(), 1u);
        EXPECT_TRUE(trials::kernelValid(made.regions.front()->body()));
        const double area = kPi * c.r * c.r + 2 * c.r * c.length;
        const double relative = std::max(1e-9, 4 * std::numeric_limits<double>::epsilon() * c.distance / c.r);
        EXPECT_THAT(areas(made), ElementsAre(DoubleNear(area, relative * area)));
        AcDb3dSolid prism;
        ASSERT_EQ(prism.extrude(made.regions.front().get(), 5), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(prism.body()));
        EXPECT_NEAR(trials::kernelVolume(prism.body()), area * 5, relative * area * 5);
    }
}

// A loop of lines whose corner lies off the plane of the other three by a few ten-millionths, far within the point
// tolerance of the loop's size, was made into a region whose edges strayed from its face by more than the kernel holds
// them, half the offset at the corners beside the raised one: the kernel found the region unsound from an offset of
// 5e-7 on, and a prism of it from 2e-7 on. A square 10 across with one corner raised by e has the fitted normal
// (-5e, -5e, 100) / |.|, off which the corners beside the raised one lie e / 2 below the other two: on the plane
// midway, each corner lies e / 4 from where it was drawn. The region, its prism and its sweep round a quarter circle
// are sound; the area is that of the outline seen along the normal, sqrt(100^2 + 50 e^2), which is 100 to 1e-12, and
// the sweep round an axis 25 from the square's centre is 100 * 25 * pi / 2 by Pappus.
TEST(Region, ALoopOfLinesWithACornerJustOffThePlaneGivesASoundRegionOrNone) {
    constexpr double kPi = std::numbers::pi;
    const std::vector<AcGePoint3d> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (const size_t raised : {0u, 2u}) {
        for (const double off : {2e-7, 5e-7, 9e-7}) {
            SCOPED_TRACE(testing::Message() << "corner " << raised << " " << off << " off the plane");
            std::vector<AcGePoint3d> corners = square;
            corners[raised].z = off;
            Lines lines;
            addLoop(lines, corners);
            const Made made = regionsFrom(lines);
            ASSERT_EQ(made.status, Acad::eOk);
            ASSERT_EQ(made.regions.size(), 1u);
            const AcDbRegion& region = *made.regions.front();
            EXPECT_TRUE(trials::kernelValid(region.body()));
            EXPECT_THAT(areas(made), ElementsAre(DoubleNear(100, 1e-12 * 100)));

            AcDbVoidPtrArray pieces;
            ASSERT_EQ(region.explode(pieces), Acad::eOk);
            std::vector<std::unique_ptr<AcDbCurve>> edges;
            for (void* piece : pieces) edges.emplace_back(static_cast<AcDbCurve*>(piece));
            ASSERT_EQ(edges.size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                AcGePoint3d start, end;
                edges[i]->getStartPoint(start);
                edges[(i + 3) % 4]->getEndPoint(end);
                EXPECT_NEAR(start.distanceTo(corners[i]), off / 4, 1e-13) << i;
                EXPECT_EQ(start, end) << i;
            }

            AcDb3dSolid prism;
            ASSERT_EQ(prism.extrude(&region, 3), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(prism.body()));
            EXPECT_NEAR(trials::kernelVolume(prism.body()), 300, 1e-9 * 300);

            // A quarter circle up from the first corner about the line x = -20, z = 0.
            const AcDbArc path(AcGePoint3d(-20, 0, 0), AcGeVector3d(0, -1, 0), 20, 0, kPi / 2);
            AcDb3dSolid swept;
            ASSERT_EQ(swept.extrudeAlongPath(&region, &path), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(swept.body()));
            EXPECT_NEAR(trials::kernelVolume(swept.body()), 100 * 25 * kPi / 2, 1e-9 * 100 * 25 * kPi / 2);
        }
    }
}

// A square 100 across with its first corner raised by e has the fitted normal (e, e, 200) / |.|, off which the
// corners beside the raised one lie e / 2 below the plane through it and the opposite one on it. The loop is planar
// while e / 2 is within the point tolerance of its reach from its start, the diagonal: 1e-6 * 100 sqrt(2), so up to
// e = 2.83e-4; each corner is then moved e / 4 onto the plane midway, and beyond that the loop is refused.
TEST(Region, ALargeLoopOfLinesWithACornerOffThePlaneIsMadeWithinThePointToleranceOfItsSize) {
    const struct {
        double off;
        bool made;
    } cases[] = {{9e-5, true}, {2.8e-4, true}, {2.9e-4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.off << " off the plane");
        const std::vector<AcGePoint3d> corners = {{0, 0, c.off}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
        Lines lines;
        addLoop(lines, corners);
        const Made made = regionsFrom(lines);
        if (!c.made) {
            EXPECT_EQ(made.status, Acad::eNonPlanarEntity);
            EXPECT_TRUE(made.regions.empty());
            continue;
        }
        ASSERT_EQ(made.regions.size(), 1u);
        EXPECT_TRUE(trials::kernelValid(made.regions.front()->body()));
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(made.regions.front()->explode(pieces), Acad::eOk);
        std::vector<std::unique_ptr<AcDbCurve>> edges;
        for (void* piece : pieces) edges.emplace_back(static_cast<AcDbCurve*>(piece));
        ASSERT_EQ(edges.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            AcGePoint3d start;
            edges[i]->getStartPoint(start);
            EXPECT_NEAR(start.distanceTo(corners[i]), c.off / 4, 1e-12) << i;
        }
        AcDb3dSolid prism;
        ASSERT_EQ(prism.extrude(made.regions.front().get(), 3), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(prism.body()));
        EXPECT_NEAR(trials::kernelVolume(prism.body()), 30000, 1e-9 * 30000);
    }
}

// Beside an arc, a raised corner turns the normal fitted to the loop away from the arc's own axis, and the arc, kept as
// drawn, away from that plane: a corner raised 2e-7 on a square of 10 with a half circle was refused as not planar.
// The loop lies within the point tolerance of the arc's own plane, so the face lies there, the raised corner moved
// square onto it and the arc kept as drawn. A square 10 across with a half circle of radius 5 on its right:
// 100 + 25 pi / 2.
TEST(Region, ALoopWithAnArcAndACornerJustOffThePlaneLiesOnThePlaneOfTheArc) {
    constexpr double kPi = std::numbers::pi;
    for (const double off : {1e-9, 2e-8, 2e-7, 9e-7}) {
        SCOPED_TRACE(testing::Message() << "corner " << off << " off the plane");
        Lines lines;
        lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        lines.push_back(std::make_unique<AcDbArc>(AcGePoint3d(10, 5, 0), AcGeVector3d::kZAxis, 5, -kPi / 2, kPi / 2));
        lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, off)));
        lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 10, off), AcGePoint3d(0, 0, 0)));
        const Made made = regionsFrom(lines);
        ASSERT_EQ(made.status, Acad::eOk);
        ASSERT_EQ(made.regions.size(), 1u);
        EXPECT_TRUE(trials::kernelValid(made.regions.front()->body()));
        const double area = 100 + 25 * kPi / 2;
        EXPECT_THAT(areas(made), ElementsAre(DoubleNear(area, 1e-12 * area)));

        AcDbVoidPtrArray pieces;
        ASSERT_EQ(made.regions.front()->explode(pieces), Acad::eOk);
        std::vector<std::unique_ptr<AcDbCurve>> edges;
        for (void* piece : pieces) edges.emplace_back(static_cast<AcDbCurve*>(piece));
        ASSERT_EQ(edges.size(), 4u);
        AcGePoint3d raised;
        edges[3]->getStartPoint(raised);
        EXPECT_LE(std::abs(raised.z), 1e-8);
        EXPECT_LE(raised.distanceTo(AcGePoint3d(0, 10, off)), off + 1e-12);

        AcDb3dSolid prism;
        ASSERT_EQ(prism.extrude(made.regions.front().get(), 3), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(prism.body()));
        EXPECT_NEAR(trials::kernelVolume(prism.body()), area * 3, 1e-9 * area * 3);
    }
}

// An arc or circle far from the origin is made with its radius as drawn, not as far from its centre as its rounded
// start point lies: a circle of radius 4.5 58 km out had an area 1.8e-9 of itself off pi r^2.
TEST(Region, ACircleFarFromTheOriginHasTheAreaOfItsRadiusAsDrawn) {
    constexpr double kPi = std::numbers::pi;
    const AcGeVector3d normals[] = {AcGeVector3d(std::cos(0.0066), std::sin(0.0066), 0).rotateBy(-0.65, {0, 0, 1}),
                                    AcGeVector3d(1, 2, 2).normal(), AcGeVector3d::kZAxis};
    for (const double distance : {5.8e7, 1e8}) {
        for (const double r : {1.0, 4.5}) {
            for (const AcGeVector3d& normal : normals) {
                SCOPED_TRACE(testing::Message() << "distance " << distance << ", radius " << r << ", normal "
                                                << normal.x << " " << normal.y << " " << normal.z);
                const AcGePoint3d centre =
                    AcGePoint3d::kOrigin + AcGeVector3d(std::cos(0.0066), std::sin(0.0066), 0.3).normal() * distance;
                Lines circle;
                circle.push_back(std::make_unique<AcDbCircle>(centre, normal, r));
                EXPECT_THAT(areas(regionsFrom(circle)), ElementsAre(DoubleNear(kPi * r * r, 1e-11 * kPi * r * r)));
            }
        }
    }
}

// A region's area is exact over lines, arcs and ellipses, holes and placement alike: half an ellipse 30 by 12 closed
// by its major axis, 180 pi; a rectangle 40 by 30 less a circle of radius 5 and an ellipse 8 by 3, 1200 - 49 pi; each
// as made 1e5 out, mirrored, and scaled by 2.5 (6.25 times the area).
TEST(Region, AreasOverLinesArcsAndEllipsesAreExactWhereverTheRegionLies) {
    constexpr double kPi = std::numbers::pi;
    const AcGePoint3d centre(1e5, -2e5, 50);
    const AcGeVector3d normal = AcGeVector3d(1, 2, 2).normal(), major = normal.perpVector().normal();
    const AcGeVector3d minor = normal.crossProduct(major);

    Lines half;
    auto arc = std::make_unique<AcDbEllipse>(centre, normal, major * 30, 0.4, 0, kPi);
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    half.push_back(std::move(arc));
    half.push_back(std::make_unique<AcDbLine>(end, start));

    Lines outline, round, oval;
    const AcGePoint3d corner = centre - major * 20 - minor * 15;
    addLoop(outline, {corner, corner + major * 40, corner + major * 40 + minor * 30, corner + minor * 30});
    round.push_back(std::make_unique<AcDbCircle>(centre - major * 8, normal, 5));
    oval.push_back(std::make_unique<AcDbEllipse>(centre + major * 8, normal, minor * 8, 3.0 / 8, 0, 2 * kPi));
    Made holed = regionsFrom(outline), hole = regionsFrom(round), other = regionsFrom(oval);
    ASSERT_EQ(holed.regions.size(), 1u);
    ASSERT_EQ(holed.regions[0]->booleanOper(AcDb::kBoolSubtract, hole.regions.at(0).get()), Acad::eOk);
    ASSERT_EQ(holed.regions[0]->booleanOper(AcDb::kBoolSubtract, other.regions.at(0).get()), Acad::eOk);

    const struct {
        const char* what;
        Made made;
        double area;
    } cases[] = {{"half ellipse", regionsFrom(half), 180 * kPi}, {"holed", std::move(holed), 1200 - 49 * kPi}};
    AcGeMatrix3d mirror, scale;
    mirror.setToMirroring(AcGePlane(centre + AcGeVector3d(3, 1, 0), AcGeVector3d(1, -1, 0.5).normal()));
    scale.setToScaling(2.5, centre + AcGeVector3d(40, 7, -3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.made.regions.size(), 1u);
        AcDbRegion& region = *c.made.regions[0];
        EXPECT_THAT(areas(c.made), ElementsAre(DoubleNear(c.area, 1e-12 * c.area)));
        ASSERT_EQ(region.transformBy(mirror), Acad::eOk);
        EXPECT_THAT(areas(c.made), ElementsAre(DoubleNear(c.area, 1e-12 * c.area))) << "mirrored";
        ASSERT_EQ(region.transformBy(scale), Acad::eOk);
        EXPECT_THAT(areas(c.made), ElementsAre(DoubleNear(6.25 * c.area, 1e-12 * 6.25 * c.area))) << "scaled";
    }
}
