/*
 * Checks the DbxUtils helpers that lengthen, shorten and offset curves, using small shapes whose
 * results can be worked out by hand. A test builds its curves in memory, calls a helper and
 * compares end points, vertices, radii or areas within a tolerance. Extension changes the curve
 * passed in, while shortening and offsetting return raw pointers to new curves, which the tests
 * hand to a unique_ptr. Offsetting a chain of points rewrites the array in place and depends on
 * the working database, a global setting that has to be cleared again afterwards.
 */
#include <gmock/gmock.h>

#include <memory>

#include "CurveFixtures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

// Reads through the base class, so the same helper serves lines and arcs. The status is dropped,
// so a failed read shows up as a wrong point in the caller's check.
AcGePoint3d startOf(const AcDbCurve& curve) {
    AcGePoint3d point;
    curve.getStartPoint(point);
    return point;
}

AcGePoint3d endOf(const AcDbCurve& curve) {
    AcGePoint3d point;
    curve.getEndPoint(point);
    return point;
}

TEST(PathOffset, ExtendLinesAtTheEndsAsked) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbCurve* curve = line.get();
    // With neither end asked for, the call reports false and the line stays as it was.
    EXPECT_FALSE(DbxUtils::ExtendCurve(curve, 2, false, false));
    EXPECT_THAT(line->startPoint(), At(0, 0));
    EXPECT_TRUE(DbxUtils::ExtendCurve(curve, 2, true, true));
    // The line must be changed in place: the unique_ptr still owns the object, so curve may not
    // end up pointing to another one.
    EXPECT_EQ(curve, line.get());
    EXPECT_THAT(line->startPoint(), At(-2, 0));
    EXPECT_THAT(line->endPoint(), At(12, 0));
    AcDbCurve* none = nullptr;
    EXPECT_FALSE(DbxUtils::ExtendCurve(none, 2, true, true));

    // An arc is extended by an angle.
    auto arc = std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 2, 0, kPi);
    curve = arc.get();
    // The half circle of radius 2 has length 2*pi. A quarter turn more makes the angle 3*pi/2 and
    // the length 2 * 3*pi/2 = 3*pi, with the end at 270 degrees, (0,-2).
    EXPECT_TRUE(DbxUtils::ExtendCurve(curve, kPi / 2, false, true));
    EXPECT_NEAR(DbxUtils::GetLengthOfCurve(curve), 3 * kPi, 1e-9);
    EXPECT_THAT(endOf(*arc), At(0, -2));

    AcDbLine path({0, 0, 0}, {10, 0, 0});
    // A new start is accepted before the old one. x = 5 lies inside the line and x = 20 past its
    // end, so both are refused, whether or not the first call moved the start.
    EXPECT_TRUE(DbxUtils::ExtendCurveStart(&path, {-5, 0, 0}));
    EXPECT_FALSE(DbxUtils::ExtendCurveStart(&path, {5, 0, 0}));
    EXPECT_FALSE(DbxUtils::ExtendCurveStart(&path, {20, 0, 0}));
    EXPECT_FALSE(DbxUtils::ExtendCurveStart(nullptr, {-5, 0, 0}));
}

TEST(PathOffset, NarrowLinesArcsAndSpatialPolylines) {
    // (2,-1,2) has length 3, so slope is a unit vector and slope * 10 gives a line of length 10.
    const AcGeVector3d slope = AcGeVector3d(2, -1, 2) / 3;
    AcDbLine line({1, 1, 1}, AcGePoint3d(1, 1, 1) + slope * 10);
    std::unique_ptr<AcDbCurve> shorter(DbxUtils::NarrowPath(&line, 3, true));
    EXPECT_THAT(startOf(*shorter), IsNear(AcGePoint3d(1, 1, 1) + slope * 3, 1e-9));
    EXPECT_THAT(endOf(*shorter), IsNear(line.endPoint(), 1e-9));
    // Cutting 3 off the end leaves 10 - 3 = 7. This holds only if the previous call left the
    // source line unchanged.
    shorter.reset(DbxUtils::NarrowPath(&line, 3, false));
    EXPECT_THAT(endOf(*shorter), IsNear(AcGePoint3d(1, 1, 1) + slope * 7, 1e-9));
    // A cut this small leaves the end where it was, but the result must still be a new object,
    // because the unique_ptr would otherwise delete a line that lives on the stack.
    shorter.reset(DbxUtils::NarrowPath(&line, 0.00005, false));
    EXPECT_THAT(endOf(*shorter), IsNear(line.endPoint(), 1e-12));
    EXPECT_NE(shorter.get(), &line);
    EXPECT_EQ(DbxUtils::NarrowPath(nullptr, 1, true), nullptr);

    AcDbArc half({0, 0, 0}, 10, 0, kPi);
    // The cut is an arc length: 10*pi/4 on radius 10 is 45 degrees, so the start moves to 10 *
    // (cos 45, sin 45).
    shorter.reset(DbxUtils::NarrowPath(&half, kPi * 10 / 4, true));
    ASSERT_TRUE(shorter->isKindOf(AcDbArc::desc()));
    const auto* arc = static_cast<AcDbArc*>(shorter.get());
    EXPECT_THAT(arc->center(), At(0, 0, 0, 1e-9));
    EXPECT_NEAR(arc->radius(), 10, 1e-9);
    EXPECT_THAT(startOf(*arc), At(7.0710678119, 7.0710678119, 0, 1e-9));
    EXPECT_THAT(endOf(*arc), At(-10, 0, 0, 1e-9));

    AcDb3dPolyline spatial(AcDb::k3dSimplePoly, {{0, 0, 0}, {0, 0, 4}, {3, 4, 4}});
    // The last leg, from (0,0,4) to (3,4,4), has length 5. Taking 1 off leaves 4/5 of it, which
    // ends at (2.4,3.2,4).
    shorter.reset(DbxUtils::NarrowPath(&spatial, 1, false));
    ASSERT_TRUE(shorter->isKindOf(AcDb3dPolyline::desc()));
    EXPECT_THAT(static_cast<AcDb3dPolyline*>(shorter.get())->vertexPoints(),
                ElementsAre(At(0, 0, 0), At(0, 0, 4), At(2.4, 3.2, 4)));
}

TEST(PathOffset, NarrowPolylinesInTheirOwnPlane) {
    // Vertices are compared in the coordinates of the polyline's own plane, so the same expected
    // values serve a level, a tilted and an upright plane.
    const struct {
        AcGeVector3d normal;
        double elevation;
    } planes[] = {{AcGeVector3d::kZAxis, 0}, {AcGeVector3d(1, 0, 1).normal(), 3}, {-AcGeVector3d::kYAxis, -2}};
    for (const auto& plane : planes) {
        auto path = polyline({{0, 0}, {10, 0}, {10, 10}}, false, plane.normal, plane.elevation);
        for (const bool atStart : {true, false}) {
            const std::unique_ptr<AcDbCurve> narrowed(DbxUtils::NarrowPath(path.get(), 2, atStart));
            ASSERT_TRUE(narrowed->isKindOf(AcDbPolyline::desc()));
            const auto& result = static_cast<const AcDbPolyline&>(*narrowed);
            EXPECT_THAT(result.normal(), IsNearVector(plane.normal, 1e-12));
            // Compared exactly, because shortening within the plane gives no reason to recompute
            // the elevation.
            EXPECT_EQ(result.elevation(), plane.elevation);
            if (atStart) {
                EXPECT_THAT(verticesOf(result),
                            ElementsAre(IsVertex(2, 0, 0), IsVertex(10, 0, 0), IsVertex(10, 10, 0)));
            } else {
                EXPECT_THAT(verticesOf(result), ElementsAre(IsVertex(0, 0, 0), IsVertex(10, 0, 0), IsVertex(10, 8, 0)));
            }
        }
    }
}

TEST(PathOffset, NarrowABulgedEndAlongItsCircle) {
    // Half circles about (5,0) of radius 5: anticlockwise below the chord at the start, clockwise at the end.
    auto path = polyline({{0, 0, 1}, {10, 0}, {20, 0, 0}, {30, 0, -1}, {40, 0}});
    // Half the length of one half circle: pi * 5 / 2, a quarter turn on radius 5.
    const double quarter = kPi * 5 / 2;
    // A bulge is the tangent of a quarter of the arc's angle. The half circle has tan(pi/4) = 1;
    // the remaining quarter turn has tan(pi/8) and starts at the lowest point, (5,-5).
    const std::unique_ptr<AcDbCurve> fromStart(DbxUtils::NarrowPath(path.get(), quarter, true));
    EXPECT_THAT(verticesOf(static_cast<const AcDbPolyline&>(*fromStart)),
                ElementsAre(IsVertex(5, -5, std::tan(kPi / 8)), IsVertex(10, 0, 0), IsVertex(20, 0, 0),
                            IsVertex(30, 0, -1), IsVertex(40, 0, 0)));
    // The bulge belongs to the vertex where its segment begins, so cutting the end moves the last
    // vertex to (35,5) but changes the bulge at (30,0).
    const std::unique_ptr<AcDbCurve> fromEnd(DbxUtils::NarrowPath(path.get(), quarter, false));
    EXPECT_THAT(verticesOf(static_cast<const AcDbPolyline&>(*fromEnd)),
                ElementsAre(IsVertex(0, 0, 1), IsVertex(10, 0, 0), IsVertex(20, 0, 0),
                            IsVertex(30, 0, -std::tan(kPi / 8)), IsVertex(35, 5, 0)));

    // A closed outline is opened at its start vertex.
    auto ring = polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    // Opening the ring adds a last vertex at (0,0) to close the fourth side; cutting 1 off that
    // side leaves it at (0,1).
    const std::unique_ptr<AcDbCurve> opened(DbxUtils::NarrowPath(ring.get(), 1, false));
    const auto& open = static_cast<const AcDbPolyline&>(*opened);
    EXPECT_FALSE(open.isClosed());
    EXPECT_THAT(verticesOf(open), ElementsAre(IsVertex(0, 0, 0), IsVertex(4, 0, 0), IsVertex(4, 4, 0),
                                              IsVertex(0, 4, 0), IsVertex(0, 1, 0)));
}

// Returns -1, which no circle here has as radius, so a null or a curve of another type fails the
// comparison instead of being dereferenced.
double radiusOf(const AcDbCurve* curve) {
    const AcDbCircle* circle = AcDbCircle::cast(curve);
    return circle == nullptr ? -1 : circle->radius();
}

TEST(PathOffset, ClosedCurvesOffsetOutwardOrInwardByArea) {
    AcDbCircle circle({1, 2, 3}, AcGeVector3d(0, 0.6, 0.8), 10);
    // A positive distance grows the circle and a negative one shrinks it. The tiny distance still
    // succeeds and yields a circle of the old radius.
    const struct { double d, radius; } cases[] = {{2, 12}, {-2, 8}, {0.00005, 10}};
    for (const auto& c : cases) {
        AcDbCurve* out = nullptr;
        EXPECT_TRUE(DbxUtils::GetOffsetCurveFromClosedCurve(&circle, c.d, out));
        const std::unique_ptr<AcDbCurve> offset(out);
        EXPECT_NEAR(radiusOf(offset.get()), c.radius, 1e-9);
    }
    // Clockwise and anticlockwise outlines alike.
    const std::unique_ptr<AcDbPolyline> squares[] = {polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true),
                                                     polyline({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true)};
    for (const auto& square : squares) {
        for (const double d : {1.0, -1.0}) {
            AcDbCurve* out = nullptr;
            EXPECT_TRUE(DbxUtils::GetOffsetCurveFromClosedCurve(square.get(), d, out));
            const std::unique_ptr<AcDbCurve> offset(out);
            double area = 0;
            ASSERT_TRUE(DbxUtils::GetAreaFromClosedCurve(offset.get(), area));
            // An offset of 1 moves both opposite sides, so 10 becomes 12 or 8, and the area 144 or
            // 64. The sign means larger or smaller, whatever the direction of drawing.
            EXPECT_NEAR(area, d > 0 ? 144 : 64, 1e-6);
        }
    }
    AcDbCurve* out = nullptr;
    EXPECT_FALSE(DbxUtils::GetOffsetCurveFromClosedCurve(nullptr, 1, out));

    double d = 2;
    const std::unique_ptr<AcDbCurve> outward(DbxUtils::OffsetArc(&circle, d));
    EXPECT_NEAR(radiusOf(outward.get()), 12, 1e-9);
    AcDbArc arc({0, 0, 0}, 5, 0, kPi);
    const std::unique_ptr<AcDbCurve> offsetArc(DbxUtils::OffsetArc(&arc, d, AcGeVector3d::kZAxis));
    ASSERT_NE(offsetArc, nullptr);
    EXPECT_NEAR(static_cast<AcDbArc*>(offsetArc.get())->radius(), 7, 1e-9);
    EXPECT_EQ(DbxUtils::OffsetArc(nullptr, d), nullptr);
}

TEST(PathOffset, PointChainsOffsetThroughTheDrawing) {
    AcGePoint3dArray chain({{0, 0, 0}, {10, 0, 1}, {10, 10, 2}});
    // A last argument of 0 is a distance of zero, so the points stay put.
    DbxUtils::offset3dPolyPoints(chain, 0.5, 0);
    EXPECT_THAT(chain, ElementsAre(At(0, 0, 0), At(10, 0, 1), At(10, 10, 2)));
    DbxUtils::offset3dPolyPoints(chain, 0.5, 1);  // no working drawing
    EXPECT_THAT(chain, ElementsAre(At(0, 0, 0), At(10, 0, 1), At(10, 10, 2)));

    AcDbDatabase database;
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    // The last argument is the distance and the one before it picks the side: 0.5 moves the chain
    // by 1 to its left, and 4 moves it by the same 1 to its right. Heights are kept.
    DbxUtils::offset3dPolyPoints(chain, 0.5, 1);
    EXPECT_THAT(chain, ElementsAre(At(0, 1, 0), At(9, 1, 1), At(9, 10, 2)));
    // The chain was overwritten by the call before, so it is set up afresh.
    chain = AcGePoint3dArray({{0, 0, 0}, {10, 0, 1}, {10, 10, 2}});
    DbxUtils::offset3dPolyPoints(chain, 4, 1);
    EXPECT_THAT(chain, ElementsAre(At(0, -1, 0), At(11, -1, 1), At(11, 10, 2)));
    // The database is a local object, so the global pointer must be cleared before it is
    // destroyed. The checks above are EXPECTs, which do not leave the test early.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
