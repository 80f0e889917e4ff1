/*
 * Checks the curve helpers of DbxUtils on small shapes whose results can be worked out by hand:
 * conversion to polylines, rounding of corners, splitting of paths into lines and arcs,
 * projection, and mirrored input. Some helpers return new curves that the caller must free, some
 * return the curve they were given, and one list mixes both. The tests therefore wrap a result in
 * a unique_ptr or CurveList only where it is new. Shapes that a helper cannot handle are expected
 * to give null or an empty list.
 */
#include <gmock/gmock.h>

#include <memory>

#include "CurveFixtures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

/// Takes over the curves of a list made by an operation.
struct CurveList {
    // Deletes each curve in the end, so the list must not hold a curve that lives on the stack or
    // belongs to a database.
    explicit CurveList(const AcArray<AcDbCurve*>& list) {
        for (AcDbCurve* curve : list) curves.emplace_back(curve);
    }
    std::vector<std::unique_ptr<AcDbCurve>> curves;
};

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

// A bulge is the tangent of a quarter of the arc's angle, so a quarter circle has tan(22.5°),
// about 0.4142. It is positive when the arc runs counterclockwise.
const double kEighth = std::tan(kPi / 8);

TEST(CurveConversions, ArcsBecomeTwoVertexPolylinesRunningTheArcsWay) {
    AcDbArc quarter({0, 0, 0}, 10, 0, kPi / 2);
    std::unique_ptr<AcDbPolyline> polyline(DbxUtils::ConvertArcToPolyLine(&quarter));
    ASSERT_NE(polyline, nullptr);
    EXPECT_THAT(verticesOf(*polyline), ElementsAre(IsVertex(10, 0, kEighth), IsVertex(0, 10, 0)));

    // About -Z the arc's own x axis is -X and it runs clockwise seen from above, from (-10,0) to (0,10); the
    // polyline runs it backwards.
    AcDbArc downward({0, 0, 4}, -AcGeVector3d::kZAxis, 10, 0, kPi / 2);
    polyline.reset(DbxUtils::ConvertArcToPolyLine(&downward));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->elevation(), 4);
    EXPECT_THAT(verticesOf(*polyline), ElementsAre(IsVertex(0, 10, kEighth), IsVertex(-10, 0, 0)));
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(polyline.get()),
                At(-10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 4));

    // A normal tilted by about 0.06 degrees is already too much, as the arc no longer lies in a
    // level plane.
    AcDbArc tilted({0, 0, 0}, AcGeVector3d(0, 0.001, 1).normal(), 10, 0, kPi / 2);
    EXPECT_EQ(DbxUtils::ConvertArcToPolyLine(&tilted), nullptr);
    EXPECT_EQ(DbxUtils::ConvertArcToPolyLine(nullptr), nullptr);
}

TEST(CurveConversions, OnlyLevelLinesBecomePolylines) {
    // The ends differ in height by 0.00005 in the first line, which still counts as level, and by
    // 0.001 in the second, which does not. The polyline takes its elevation from the line's end
    // point.
    AcDbLine nearlyLevel({0, 0, 1}, {5, 0, 1.00005}), sloped({0, 0, 1}, {5, 0, 1.001});
    std::unique_ptr<AcDbPolyline> polyline(DbxUtils::ConvertLineToPolyLine(&nearlyLevel));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->elevation(), 1.00005);
    EXPECT_THAT(verticesOf(*polyline), ElementsAre(IsVertex(0, 0, 0), IsVertex(5, 0, 0)));
    EXPECT_EQ(DbxUtils::ConvertLineToPolyLine(&sloped), nullptr);

    AcDbArc arc;
    // The same pointer comes back, not a copy, so the result must not be freed separately. A
    // sloped line passes here, since nothing is flattened.
    EXPECT_EQ(DbxUtils::ConvertEntityToArcOrLine(&arc), &arc);
    EXPECT_EQ(DbxUtils::ConvertEntityToArcOrLine(&sloped), &sloped);
    AcDbCircle circle;
    EXPECT_EQ(DbxUtils::ConvertEntityToArcOrLine(&circle), nullptr);
}

TEST(CurveConversions, ArcThroughThreePointsInATiltedPlane) {
    // The two directions are perpendicular unit vectors, so `on` walks a circle of radius 4 about
    // the centre. From 0.2 to 2.9 by way of 1.5 makes a sweep of 2.7 about u x v.
    const AcGeVector3d u = AcGeVector3d(1, 1, 0).normal(), v = AcGeVector3d(-1, 1, 2).normal();
    const AcGePoint3d centre(3, -2, 5);
    auto on = [&](double angle) { return centre + u * (4 * std::cos(angle)) + v * (4 * std::sin(angle)); };
    std::unique_ptr<AcDbArc> arc(DbxUtils::CreateArcFrom3Points(on(0.2), on(1.5), on(2.9)));
    ASSERT_NE(arc, nullptr);
    EXPECT_THAT(arc->center(), IsNear(centre, 1e-9));
    EXPECT_NEAR(arc->radius(), 4, 1e-9);
    EXPECT_THAT(arc->normal(), IsNearVector(u.crossProduct(v), 1e-9));
    EXPECT_THAT(startOf(*arc), IsNear(on(0.2), 1e-9));
    EXPECT_THAT(endOf(*arc), IsNear(on(2.9), 1e-9));
    EXPECT_NEAR(arc->totalAngle(), 2.7, 1e-9);

    // Points on one line, or two that coincide, fix no circle.
    EXPECT_EQ(DbxUtils::CreateArcFrom3Points({0, 0, 0}, {1, 1, 1}, {3, 3, 3}), nullptr);
    EXPECT_EQ(DbxUtils::CreateArcFrom3Points({0, 0, 0}, {0, 0, 0}, {3, 1, 0}), nullptr);
}

TEST(CurveConversions, RoundingArcOfACorner) {
    // The path arrives at (10,0) along +X and leaves along +Y. The offset 2 is measured from the
    // corner along both legs, so the arc touches at (8,0) and (10,2). At a right angle the radius
    // is 2 as well.
    std::unique_ptr<AcDbArc> arc(DbxUtils::CreateArcFromPointAndOffsetVal({10, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2));
    ASSERT_NE(arc, nullptr);
    EXPECT_THAT(arc->center(), At(8, 2));
    EXPECT_NEAR(arc->radius(), 2, 1e-9);
    EXPECT_THAT(startOf(*arc), At(8, 0));
    EXPECT_THAT(endOf(*arc), At(10, 2));
    // Equal directions form no corner to round.
    EXPECT_EQ(DbxUtils::CreateArcFromPointAndOffsetVal({10, 0, 0}, {1, 0, 0}, {1, 0, 0}, 2), nullptr);
}

TEST(CurveConversions, RoundedCornersOfThreePoints) {
    const struct {
        AcGePoint3dArray points;
        std::vector<PlanarVertex> expected;
    } cases[] = {
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {{{0, 0}, 0}, {{8, 0}, kEighth}, {{10, 2}, 0}, {{10, 10}, 0}}},
        {{{0, 0, 0}, {10, 0, 5}, {10, -10, 0}}, {{{0, 0}, 0}, {{8, 0}, -kEighth}, {{10, -2}, 0}, {{10, -10}, 0}}},
        {{{6, 8, 0}, {0, 0, 0}, {10, 0, 0}}, {{{6, 8}, 0}, {{1.2, 1.6}, 0.6180339887}, {{2, 0}, 0}, {{10, 0}, 0}}},
    };
    // The 2 is the distance cut from each leg, not the radius, as the third case shows. From the
    // origin towards (6,8) it gives (1.2,1.6), and the radius is 1. The path turns by 126.87
    // degrees there, so the bulge is tan(31.72°), about 0.618. The second case turns right, hence
    // the negative bulge, and the height of its middle point is ignored.
    for (const auto& c : cases) {
        std::unique_ptr<AcDbPolyline> polyline(DbxUtils::CreatePolyLineArcFromThreePoint(c.points, 2));
        ASSERT_NE(polyline, nullptr);
        const auto vertices = verticesOf(*polyline);
        ASSERT_EQ(vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(vertices[i].point.x, c.expected[i].point.x, 1e-9);
            EXPECT_NEAR(vertices[i].point.y, c.expected[i].point.y, 1e-9);
            EXPECT_NEAR(vertices[i].bulge, c.expected[i].bulge, 1e-9);
        }
    }
    EXPECT_EQ(DbxUtils::CreatePolyLineArcFromThreePoint({{0, 0, 0}, {1, 0, 0}}, 1), nullptr);
}

TEST(CurveConversions, RoundedChainAndTangentLengths) {
    // Each length belongs to the point of the same index and is cut from both legs there: 1 at
    // (10,0) gives (9,0) and (10,1). The open ends have 0. A count that differs from the points is
    // refused.
    const AcGePoint3dArray chain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    AcArray<double> lengths({0, 1, 1, 0});
    std::unique_ptr<AcDbPolyline> polyline(DbxUtils::CreatePolylineArc(chain, lengths));
    ASSERT_NE(polyline, nullptr);
    EXPECT_THAT(verticesOf(*polyline), ElementsAre(IsVertex(0, 0, 0), IsVertex(9, 0, kEighth), IsVertex(10, 1, 0),
                                                   IsVertex(10, 9, kEighth), IsVertex(9, 10, 0), IsVertex(0, 10, 0)));
    AcArray<double> three({0, 1, 0});
    EXPECT_EQ(DbxUtils::CreatePolylineArc(chain, three), nullptr);

    const AcGePoint3dArray corner({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Here radii go in and tangent lengths come out: radius times the tangent of half the turn, so
    // 2 x tan(45°) = 2. When the counts differ the result has only zeros.
    AcArray<double> radii({0, 2, 0}), two({0, 2});
    EXPECT_THAT(DbxUtils::CalculateOffsetArcCurve(corner, radii), ElementsAre(0, testing::DoubleNear(2, 1e-12), 0));
    EXPECT_THAT(DbxUtils::CalculateOffsetArcCurve(corner, two), ElementsAre(0, 0));

    // The centres are appended to what the array holds, one for each point, with the origin
    // standing in at the open ends. The entry already there shows that nothing is cleared.
    AcGePoint3dArray centres({{7, 7, 7}});
    EXPECT_THAT(DbxUtils::CalculateOffsetCurvedBend(corner, 2, centres),
                ElementsAre(0, testing::DoubleNear(2, 1e-12), 0));
    EXPECT_THAT(centres, ElementsAre(At(7, 7, 7), At(0, 0), At(8, 2), At(0, 0)));

    // A closed chain: the closing corner at the first point is a right angle too.
    const AcGePoint3dArray ring({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    // Emptied by hand because the call only appends.
    centres.setLogicalLength(0);
    const AcArray<double> bends = DbxUtils::CalculateOffsetCurvedBend(ring, 1, centres);
    // The repeated first point closes the ring, so the bend at the first and last entries is that
    // of the closing corner: 1 x tan(45°) = 1.
    ASSERT_EQ(bends.length(), 5);
    for (double bend : bends) EXPECT_NEAR(bend, 1, 1e-12);
}

TEST(CurveConversions, BoundingRectangle) {
    // The rectangle lies at the lowest height of the box. It runs clockwise from the minimum
    // corner and is closed by its flag, not by a fifth vertex.
    std::unique_ptr<AcDbPolyline> box(DbxUtils::GetPolyLineBounding(AcDbExtents({1, 2, 3}, {4, 6, 9})));
    EXPECT_TRUE(box->isClosed());
    EXPECT_EQ(box->elevation(), 3);
    EXPECT_THAT(verticesOf(*box),
                ElementsAre(IsVertex(1, 2, 0), IsVertex(1, 6, 0), IsVertex(4, 6, 0), IsVertex(4, 2, 0)));
}

MATCHER_P2(IsLine, from, to, "") {
    const AcDbLine* line = AcDbLine::cast(arg.get());
    return line != nullptr && line->startPoint().distanceTo(from) < 1e-9 && line->endPoint().distanceTo(to) < 1e-9;
}

// Compares centre, radius and both ends in order. A half circle on either side has the same
// values, so where the side matters the tests also ask for the middle point.
MATCHER_P4(IsArc, centre, radius, from, to, "") {
    const AcDbArc* arc = AcDbArc::cast(arg.get());
    return arc != nullptr && arc->center().distanceTo(centre) < 1e-9 && std::abs(arc->radius() - radius) < 1e-9 &&
           startOf(*arc).distanceTo(from) < 1e-9 && endOf(*arc).distanceTo(to) < 1e-9;
}

TEST(CurveConversions, PiecesOfPaths) {
    // The vertex at (5,0) lies on a straight run, so the two segments there come back as one line.
    auto straight = polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    EXPECT_THAT(CurveList(DbxUtils::GetCurveListFromCurve(straight.get())).curves,
                ElementsAre(IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)),
                            IsLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0))));

    // Bulge 1 is a half circle, here about (7.5,0) with radius 2.5. The lines before and after it
    // share a direction but are not joined across the arc.
    auto bulged = polyline({{0, 0}, {5, 0, 1}, {10, 0}, {15, 0}});
    EXPECT_THAT(CurveList(DbxUtils::GetCurveListFromCurve(bulged.get())).curves,
                ElementsAre(IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)),
                            IsArc(AcGePoint3d(7.5, 0, 0), 2.5, AcGePoint3d(5, 0, 0), AcGePoint3d(10, 0, 0)),
                            IsLine(AcGePoint3d(10, 0, 0), AcGePoint3d(15, 0, 0))));

    auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    EXPECT_EQ(CurveList(DbxUtils::GetCurveListFromCurve(square.get())).curves.size(), 4u);

    // A clockwise closing segment, in a polyline standing in the plane x = 2: the arc runs from its end back.
    auto upright = polyline({{0, 0}, {4, 0}, {4, 4, 0}, {0, 4, -1}}, true, AcGeVector3d::kXAxis, 2);
    // In a plane with normal X the polyline's own x runs along world Y and its y along world Z, so
    // its vertex (4,4) is (2,4,4) in space.
    EXPECT_THAT(CurveList(DbxUtils::GetCurveListFromCurve(upright.get())).curves,
                ElementsAre(IsLine(AcGePoint3d(2, 0, 0), AcGePoint3d(2, 4, 0)),
                            IsLine(AcGePoint3d(2, 4, 0), AcGePoint3d(2, 4, 4)),
                            IsLine(AcGePoint3d(2, 4, 4), AcGePoint3d(2, 0, 4)),
                            IsArc(AcGePoint3d(2, 0, 2), 2, AcGePoint3d(2, 0, 0), AcGePoint3d(2, 0, 4))));

    // The first segment is only 0.005 long and is left out, so the list begins at the second
    // vertex.
    AcDb3dPolyline spatial(AcDb::k3dSimplePoly, {{0, 0, 0}, {0, 0, 0.005}, {5, 0, 0}});
    EXPECT_THAT(CurveList(DbxUtils::GetCurveListFromCurve(&spatial)).curves,
                ElementsAre(IsLine(AcGePoint3d(0, 0, 0.005), AcGePoint3d(5, 0, 0))));
    AcDbSpline spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_TRUE(DbxUtils::GetCurveListFromCurve(&spline).isEmpty());
    // A circle cannot be split, so the list holds a copy of it, which the caller must free.
    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 1);
    const CurveList copy(DbxUtils::GetCurveListFromCurve(&circle));
    ASSERT_EQ(copy.curves.size(), 1u);
    EXPECT_NE(copy.curves[0].get(), &circle);
}

TEST(CurveConversions, ExplodedListsMixTheCallersCurvesWithNewOnes) {
    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 1);
    // This is the caller's own circle, so the list must not go into a CurveList, which would
    // delete it. A plain line gives an empty list.
    EXPECT_THAT(DbxUtils::ExplodeEntitiesFromCurve(&circle), ElementsAre(&circle));
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(DbxUtils::ExplodeEntitiesFromCurve(&line).isEmpty());
    auto path = polyline({{0, 0}, {4, 0, -1}, {8, 0}});
    EXPECT_EQ(CurveList(DbxUtils::ExplodeEntitiesFromCurve(path.get())).curves.size(), 2u);

    // The line is passed through as it is, the null is skipped, the polyline gives two new pieces
    // and the circle is left out, which makes three.
    AcArray<AcDbCurve*> pieces = DbxUtils::GetLineAndArcFromListCurve({&line, nullptr, path.get(), &circle});
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_EQ(pieces[0], &line);
    // The first entry is the local line; it has to leave the list before CurveList takes the rest
    // over.
    pieces.removeFirst();
    const CurveList owned(pieces);
    EXPECT_THAT(owned.curves[0], IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
    // The clockwise half circle from (4,0) to (8,0) still starts at (4,0) and runs over the top.
    EXPECT_THAT(startOf(*owned.curves[1]), At(4, 0));
    // An arc turns counterclockwise about its normal, so keeping the clockwise direction takes a
    // normal that points down. GetCurveListFromCurve instead swaps the ends, as the upright path
    // above shows.
    EXPECT_THAT(endOf(*owned.curves[1]), At(8, 0));
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(owned.curves[1].get()), At(6, 2));

    const CurveList copies(DbxUtils::cloneArrayEntities({&line, nullptr, &circle}));
    ASSERT_EQ(copies.curves.size(), 2u);
    EXPECT_NE(copies.curves[0].get(), &line);
    EXPECT_THAT(copies.curves[0], IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

    DbxUtils::FreeCurveList({new AcDbLine(), nullptr, new AcDbCircle()});
}

TEST(CurveConversions, CopiesOfTheCurvesOfIds) {
    AcDbDatabase database;
    // `appendEnt` is given no database, so the new curves go to the working one.
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    AcDbObjectId lineId, circleId;
    auto* line = new AcDbLine({0, 0, 0}, {3, 0, 0});
    ASSERT_EQ(DbxUtils::appendEnt(line, lineId), 5100);
    line->close();
    auto* circle = new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 2);
    ASSERT_EQ(DbxUtils::appendEnt(circle, circleId), 5100);
    // The circle is still open for write, so it is skipped.
    const CurveList copies(DbxUtils::GetCurveListFromObjList({lineId, AcDbObjectId(), circleId}));
    circle->close();
    EXPECT_THAT(copies.curves, ElementsAre(IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0))));
    // Done while the database still exists, so that the host is not left with a pointer to a
    // destroyed one.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(CurveConversions, ProjectionAndCentreLinePlacement) {
    AcDbLine line({0, 0, 0}, {4, 3, 1});
    const AcGePlane plane({7, 7, 5}, AcGeVector3d::kZAxis);
    // The ends at heights 0 and 1 both land on the plane's height 5. The plane's origin (7,7) does
    // not shift them.
    std::unique_ptr<AcDbCurve> projected(DbxUtils::GetProjectedCurveOnPlane(&line, plane, AcGeVector3d(0, 0, 1)));
    ASSERT_NE(projected, nullptr);
    EXPECT_THAT(startOf(*projected), At(0, 0, 5));
    EXPECT_THAT(endOf(*projected), At(4, 3, 5));
    EXPECT_EQ(DbxUtils::GetProjectedCurveOnPlane(nullptr, plane, AcGeVector3d(0, 0, 1)), nullptr);

    AcDbLine path({0, 0, 0}, {10, 0, 0});
    const AcGeVector3d up(0, 0, 1);
    // Moves the given curve itself along `up`, from the first point's height to the second's, then
    // by half of the 4 according to the last argument. With 0 the half is added: 10 + 2 = 12. With
    // 2 it is subtracted: 10 - 2 = 8.
    EXPECT_EQ(DbxUtils::createCenterLineFromPathExtrude(&path, up, up, {0, 0, 0}, {0, 0, 10}, 4, 0), &path);
    EXPECT_THAT(path.startPoint(), At(0, 0, 12));
    DbxUtils::createCenterLineFromPathExtrude(&path, up, up, {0, 0, 12}, {0, 0, 10}, 4, 2);
    EXPECT_THAT(path.endPoint(), At(10, 0, 8));

    AcDbArc arc({1, 1, 0}, 5, 0, kPi);
    // Only the part of the offset (4,5,3) along `up` counts, so the centre rises by 3 and keeps
    // its x and y.
    DbxUtils::createCenterLineFromPathExtrude(&arc, up, up, {0, 0, 0}, {4, 5, 3}, 0, 1);
    EXPECT_THAT(arc.center(), At(1, 1, 3));
    EXPECT_NEAR(arc.radius(), 5, 1e-9);
    EXPECT_EQ(arc.startAngle(), 0);
}

TEST(CurveConversions, MirroredPathsKeepTheirShape) {
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));

    AcDbArc quarter({0, 0, 3}, 10, 0, kPi / 2);
    quarter.transformBy(mirror);
    const std::unique_ptr<AcDbPolyline> converted(DbxUtils::ConvertArcToPolyLine(&quarter));
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->numVerts(), 2u);
    double bulge = 0;
    converted->getBulgeAt(0, bulge);
    // Only the size of the bulge is checked, because its sign depends on the end from which the
    // polyline runs. The middle point below shows that it curves to the right side.
    EXPECT_NEAR(std::abs(bulge), kEighth, 1e-12);
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(converted.get()),
                At(-10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 3));

    // The half circle about (7.5,0) that dips below the axis comes back about (-7.5,0), dipping below it too.
    auto path = polyline({{0, 0}, {5, 0, 1}, {10, 0}, {15, 0}});
    path->transformBy(mirror);
    const CurveList pieces(DbxUtils::GetCurveListFromCurve(path.get()));
    ASSERT_EQ(pieces.curves.size(), 3u);
    EXPECT_THAT(pieces.curves[0], IsLine(AcGePoint3d(0, 0, 0), AcGePoint3d(-5, 0, 0)));
    const auto* arc = AcDbArc::cast(pieces.curves[1].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_THAT(arc->center(), At(-7.5, 0));
    EXPECT_NEAR(arc->radius(), 2.5, 1e-9);
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(pieces.curves[1].get()), At(-7.5, -2.5));
    EXPECT_THAT(pieces.curves[2], IsLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(-15, 0, 0)));

    auto corner = polyline({{0, 0}, {10, 0}, {10, 10}}, false, AcGeVector3d::kZAxis, 1);
    corner->transformBy(mirror);
    // Cutting 2 from the far end takes the mirrored end point (-10,10) to (-10,8). The normal is
    // compared because the elevation is measured along it: with the opposite one the path would
    // lie at height -1.
    const std::unique_ptr<AcDbCurve> narrowed(DbxUtils::NarrowPath(corner.get(), 2, false));
    const auto& shorter = static_cast<const AcDbPolyline&>(*narrowed);
    EXPECT_THAT(shorter.normal(), IsNearVector(corner->normal(), 1e-12));
    AcGePoint3d end;
    shorter.getPointAt(2, end);
    EXPECT_THAT(end, At(-10, 8, 1));

    // One side is an arc, so its segment counts towards the area. Mirroring reverses the direction
    // of travel, which must change neither the size nor the sign.
    auto square = polyline({{0, 0}, {4, 0, 0.5}, {4, 4}, {0, 4}}, true);
    double before = 0, after = 0;
    ASSERT_TRUE(DbxUtils::GetAreaFromClosedCurve(square.get(), before));
    square->transformBy(mirror);
    ASSERT_TRUE(DbxUtils::GetAreaFromClosedCurve(square.get(), after));
    EXPECT_NEAR(after, before, 1e-9);
}

}  // namespace
