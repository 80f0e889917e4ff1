/*
 * Pins down what the curve queries answer for lengths, directions, point lists, planes, crossings
 * and member paths. Simple curves with hand-computable results are passed in, often tilted or
 * lifted so that a query working only in the XY plane would fail. Null, empty, too short and
 * unsupported inputs are checked beside the normal ones, because the queries answer them with
 * zero, an empty list or false. Queries by object id and on members need more setup: a working
 * database, entities closed before they are read, and a fixture for the member class.
 */
#include <gmock/gmock.h>

#include <memory>

#include "CurveFixtures.h"
#include "entities/MemberFixture.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

// The vector (1, 2, 2) has length 3, so this is a unit vector with no zero component, and
// distances along it equal the factor it is multiplied by.
const AcGeVector3d kSlope = AcGeVector3d(1, 2, 2) / 3.0;

TEST(CurveQueries, LineLengthsAndDirectionsFollowTheLineInSpace) {
    const struct {
        AcGePoint3d start;
        AcGeVector3d along;
    } cases[] = {{{0, 0, 0}, {1, 0, 0}}, {{1, 2, 3}, kSlope}, {{-4, 0, 7}, AcGeVector3d(0, -0.6, 0.8)}};
    for (const auto& c : cases) {
        AcDbLine line(c.start, c.start + c.along * 10);
        EXPECT_NEAR(DbxUtils::GetLengthOfCurve(&line), 10, 1e-9);
        EXPECT_NEAR(DbxUtils::GetLengthOfAcdbCurve(&line), 10, 1e-9);
        EXPECT_THAT(DbxUtils::getDirVectorAtStartCurve(&line), IsNearVector(c.along, 1e-9));
        EXPECT_THAT(DbxUtils::getDirVecStartToEnd(&line), IsNearVector(c.along, 1e-9));
        // At the end the direction looks back into the line, whereas the extension vector looks
        // onward, away from it.
        EXPECT_THAT(DbxUtils::getDirVectorAtEndCurve(&line), IsNearVector(-c.along, 1e-9));
        EXPECT_THAT(DbxUtils::getExtendVectoratEnd(&line), IsNearVector(c.along, 1e-9));
        // The smallest distance lies almost on the start point, where a direction taken from start
        // to point would be nearly degenerate; the full unit vector is still expected.
        for (const double at : {10.0, 5.0, 0.00005}) {
            EXPECT_THAT(DbxUtils::getDirVectorAtPoint(&line, c.start + c.along * at), IsNearVector(c.along, 1e-9));
        }
    }
}

TEST(CurveQueries, DirectionsOfACurveTooShortForAChordAreZero) {
    // At 0.005 the line has a clear direction but is below the length these queries need, so they
    // return the zero vector. Callers must test for that before normalising or offsetting.
    AcDbLine shortLine({0, 0, 0}, {0.005, 0, 0});
    EXPECT_TRUE(DbxUtils::getDirVectorAtStartCurve(&shortLine).isZeroLength());
    EXPECT_TRUE(DbxUtils::getDirVectorAtEndCurve(&shortLine).isZeroLength());
    EXPECT_TRUE(DbxUtils::getExtendVectoratEnd(&shortLine).isZeroLength());
    EXPECT_TRUE(DbxUtils::getDirVectorAtStartCurve(nullptr).isZeroLength());
    EXPECT_EQ(DbxUtils::GetLengthOfCurve(static_cast<AcDbCurve*>(nullptr)), 0.0);
}

TEST(CurveQueries, ArcLengthMiddleAndSideVector) {
    AcDbArc arc({0, 0, 0}, 10, 0, kPi / 2);
    EXPECT_NEAR(DbxUtils::GetLengthOfCurve(&arc), 5 * kPi, 1e-9);
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(&arc), At(10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)));
    AcGeVector3d side;
    EXPECT_TRUE(DbxUtils::GetSideVectorAtStartPoint(&arc, side));
    // The expected side is the chord over the first 0.1 radian, turned a quarter turn to the left.
    // That chord points along (-sin 0.05, cos 0.05), and turning it gives (-cos 0.05, -sin 0.05),
    // not the exact (-1, 0) of the tangent.
    EXPECT_THAT(side, Along(-std::cos(0.05), -std::sin(0.05), 0));

    AcDbLine line({0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(DbxUtils::GetSideVectorAtStartPoint(&line, side));
    EXPECT_THAT(side, Along(0, 1, 0));

    AcDbCircle circle({3, 0, 0}, AcGeVector3d::kZAxis, 2);
    // For this full circle the answer is the point at angle 0, not the opposite one at (1, 0)
    // halfway round.
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(&circle), At(5, 0));
    EXPECT_THAT(DbxUtils::GetMiddlePointFromCurve(nullptr), At(0, 0));
}

TEST(CurveQueries, LengthsOfGeometryCurves) {
    AcGeLineSeg3d segment({1, 2, 3}, AcGePoint3d(1, 2, 3) + kSlope * 7);
    EXPECT_NEAR(DbxUtils::GetLengthofCurve(&segment), 7, 1e-9);
    AcGeCircArc3d arc({0, 0, 1}, AcGeVector3d(0, 0.6, 0.8), AcGeVector3d(1, 0, 0), 3, 0.5, 2.0);
    // Radius 3 times the sweep of 2.0 - 0.5 gives 4.5, independent of the tilted normal.
    EXPECT_NEAR(DbxUtils::GetLengthofCurve(&arc), 4.5, 1e-9);
    AcGeLine3d endless({0, 0, 0}, AcGeVector3d(1, 0, 0));
    // An unbounded line has no finite length, and it is reported as 0 just like a null curve, so 0
    // does not tell the two apart.
    EXPECT_EQ(DbxUtils::GetLengthofCurve(&endless), 0.0);
    EXPECT_EQ(DbxUtils::GetLengthofCurve(nullptr), 0.0);
}

TEST(CurveQueries, SameHeightSkipsNullEntries) {
    // The third line lies 0.00005 above the first, which still counts as the same height; the
    // second ends a full unit higher.
    AcDbLine level({0, 0, 0}, {5, 0, 0}), rising({5, 0, 0}, {5, 0, 1}), nearly({0, 5, 0.00005}, {5, 5, 0.00005});
    EXPECT_FALSE(DbxUtils::IsSameZValue({&level, &rising}));
    EXPECT_TRUE(DbxUtils::IsSameZValue({&level, &nearly}));
    EXPECT_TRUE(DbxUtils::IsSameZValue({nullptr, &level, nullptr, &nearly}));
    EXPECT_FALSE(DbxUtils::IsSameZValue({nullptr, &level, &rising}));
    // With nothing to compare, the answer is true, so a caller cannot conclude from it that there
    // is a curve.
    EXPECT_TRUE(DbxUtils::IsSameZValue({}));
}

TEST(CurveQueries, PointListsOfCurveLists) {
    // The second line starts 0.004 away from the end of the first. The combined point list treats
    // the two as one point and keeps (5, 0), while the list of start points reports 5.004 as it
    // is.
    AcDbLine first({0, 0, 0}, {5, 0, 0}), second({5.004, 0, 0}, {5, 5, 0});
    EXPECT_THAT(DbxUtils::GetListPointFromListCurves({&first, nullptr, &second}),
                ElementsAre(At(0, 0), At(5, 0), At(5, 5)));
    // Repeated curves are not filtered: first is passed twice, and its start appears twice.
    EXPECT_THAT(DbxUtils::GetStartPointsListFromListCurve({&first, nullptr, &second, &first}),
                ElementsAre(At(0, 0), At(5.004, 0), At(0, 0)));
}

TEST(CurveQueries, PolylineVertexListsStayInTheirOwnPlane) {
    auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, AcGeVector3d::kZAxis, 2);
    // A closed polyline gets its first point again at the end, giving five points for four
    // vertices.
    EXPECT_THAT(DbxUtils::GetListPointFromPolyLine(square.get()),
                ElementsAre(At(0, 0, 2), At(10, 0, 2), At(10, 10, 2), At(0, 10, 2), At(0, 0, 2)));
    square->setBulgeAt(1, 0.5);
    // One curved segment empties the whole list; the straight ones are not returned on their own.
    EXPECT_THAT(DbxUtils::GetListPointFromPolyLine(square.get()), IsEmpty());

    auto upright = polyline({{1, 2}, {4, 2}, {1, 2}}, false, AcGeVector3d::kXAxis, 3);
    // These are plane coordinates with the elevation as z, not world points: in the world, the
    // first vertex would be at (3, 1, 2). The third vertex repeats the first and is left out.
    EXPECT_THAT(DbxUtils::GetListPointFromPolyLine(upright.get()), ElementsAre(At(1, 2, 3), At(4, 2, 3)));

    AcDb3dPolyline closed(AcDb::k3dSimplePoly, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, true);
    EXPECT_THAT(DbxUtils::GetListPointFromPolyLine(&closed),
                ElementsAre(At(0, 0, 0), At(1, 0, 1), At(1, 1, 2), At(0, 0, 0)));
    AcDbSpline spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_THAT(DbxUtils::GetListPointFromPolyLine(&spline), IsEmpty());
}

TEST(CurveQueries, CornerPointsOfACompoundPath) {
    auto path = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_THAT(DbxUtils::getPointListFromCurve(path.get()), ElementsAre(At(0, 0), At(10, 0), At(10, 10), At(0, 10)));
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    // A single line gives no corner points, so callers have to handle it apart from polylines.
    EXPECT_THAT(DbxUtils::getPointListFromCurve(&line), IsEmpty());
}

TEST(CurveQueries, VertexListsByKind) {
    AcGePoint3dArray points;
    AcDbArc arc({0, 0, 0}, 10, 0, kPi / 2);
    EXPECT_EQ(DbxUtils::MakeVertList(&arc, points), 5100);
    // An arc contributes only its two ends, without points in between.
    EXPECT_THAT(points, ElementsAre(At(10, 0), At(0, 10)));

    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 1);
    EXPECT_EQ(DbxUtils::MakeVertList(&circle, points), -5001);
    EXPECT_EQ(DbxUtils::MakeVertList(nullptr, points), -5001);
    AcDb2dPolyline fitted(AcDb::k2dFitCurvePoly, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_EQ(DbxUtils::MakeVertList(&fitted, points), -5001);
    // The three refused calls above added nothing, so the two arc points are still there.
    EXPECT_EQ(points.length(), 2);

    AcDb3dPolyline closed(AcDb::k3dSimplePoly, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, true);
    points.setLogicalLength(0);
    EXPECT_EQ(DbxUtils::MakeVertList(&closed, points), 5100);
    // Here a closed polyline comes back with its start repeated, 4 points for 3 vertices. The
    // second function below gives 3 points and reports the closing through its flag instead.
    EXPECT_EQ(points.length(), 4);
    // Starting from -1 shows that width and flag are really written, because 0 is a valid answer
    // for both.
    double width = -1;
    int isClosed = -1;
    points.setLogicalLength(0);
    EXPECT_EQ(DbxUtils::make_vert_list_2(&closed, points, width, isClosed), 5100);
    EXPECT_THAT(points, ElementsAre(At(0, 0, 0), At(1, 0, 1), At(1, 1, 2)));
    EXPECT_EQ(isClosed, 1);
    EXPECT_EQ(width, 0.0);

    auto tilted = polyline({{0, 0}, {2, 0}}, false, AcGeVector3d::kXAxis, 5);
    tilted->setConstantWidth(0.25);
    points.setLogicalLength(0);
    EXPECT_EQ(DbxUtils::make_vert_list_2(tilted.get(), points, width, isClosed), 5100);
    EXPECT_EQ(width, 0.25);
    EXPECT_EQ(isClosed, 0);
    // A polyline whose normal is +X has its own x axis along +Y and its elevation along +X.
    EXPECT_THAT(points, ElementsAre(At(5, 0, 0), At(5, 2, 0)));

    AcDb2dPolyline simple(AcDb::k2dSimplePoly, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1.5, true, 0, 0.5);
    points.setLogicalLength(0);
    EXPECT_EQ(DbxUtils::make_vert_list_2(&simple, points, width, isClosed), 5100);
    EXPECT_THAT(points, ElementsAre(At(0, 0, 1.5), At(3, 0, 1.5), At(3, 4, 1.5)));
    // The polyline is built with 0 and 0.5 as its last two arguments, and the reported width is
    // the latter.
    EXPECT_EQ(width, 0.5);
    EXPECT_EQ(isClosed, 1);
}

TEST(CurveQueries, DivisionPoints) {
    AcDbArc quarter({0, 0, 0}, 10, 0, kPi / 2);
    int n = 2;
    const double half = 10 * std::cos(kPi / 4);
    // Two parts need three points, both ends included; the middle one lies at 45 degrees.
    EXPECT_THAT(DbxUtils::splitArcByNumber(&quarter, n), ElementsAre(At(10, 0), At(half, half), At(0, 10)));
    for (int none : {0, -1}) EXPECT_THAT(DbxUtils::splitArcByNumber(&quarter, none), IsEmpty());

    AcGePoint3dArray points;
    DbxUtils::splitCur(&quarter, points);
    ASSERT_EQ(points.length(), 11);
    for (int i = 0; i < 11; ++i) {
        // Ten equal parts of a quarter circle are π/20 each, so point i lies at i · π/20 and the
        // last one at the end of the arc.
        const double angle = i * kPi / 20;
        EXPECT_THAT(points[i], At(10 * std::cos(angle), 10 * std::sin(angle)));
    }

    AcDbLine line({0, 0, 0}, {10.01, 0, 0});
    // The step is 5 rather than the exact half of 5.005, so the last point stops 0.01 short of the
    // line's end.
    EXPECT_THAT(DbxUtils::splitCurveByNumber(&line, n), ElementsAre(At(0, 0), At(5, 0), At(10, 0)));
    int zero = 0;
    EXPECT_THAT(DbxUtils::splitCurveByNumber(&line, zero), IsEmpty());
}

TEST(CurveQueries, PlanesAndNormals) {
    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 5);
    AcGePlane plane;
    AcGeVector3d normal;
    AcGePoint3d p1, p2;
    DbxUtils::GetPlaneOfCur(&circle, plane, normal, p1, p2);
    EXPECT_THAT(p1, At(5, 0));
    // The two points lie opposite each other on the circle, so their midpoint is the centre.
    EXPECT_THAT(p2, At(-5, 0));
    EXPECT_NEAR(plane.signedDistanceTo({7, 3, 0}), 0, 1e-12);
    // The sign depends on which way the plane's normal points, so only the distance is compared.
    EXPECT_NEAR(std::abs(plane.signedDistanceTo({7, 3, 2})), 2, 1e-12);

    const AcGeVector3d tilt = AcGeVector3d(0, 1, 1).normal();
    AcDbCircle tilted({1, 1, 1}, tilt, 2);
    DbxUtils::GetPlaneOfCur(&tilted, plane, normal, p1, p2);
    // Written as twice the centre minus p1, which holds wherever on the tilted circle p1 happens
    // to lie.
    EXPECT_THAT(p2, IsNear(AcGePoint3d(2, 2, 2) - p1.asVector(), 1e-9));
    EXPECT_THAT(normal, IsNearVector(tilt, 1e-12));

    AcDbLine line({0, 0, 0}, {1, 1, 1});
    // A line has no plane of its own, and even this sloping one gets the Z axis, which is not
    // perpendicular to it.
    EXPECT_THAT(DbxUtils::GetCurveVnormal(&line), Along(0, 0, 1));
    // A circle yields the zero vector although it has a normal; arcs and polylines below do report
    // theirs.
    EXPECT_TRUE(DbxUtils::GetCurveVnormal(&circle).isZeroLength());
    AcDbArc arc({0, 0, 0}, tilt, 1, 0, 1);
    EXPECT_THAT(DbxUtils::GetCurveVnormal(&arc), IsNearVector(tilt, 1e-12));
    auto upright = polyline({{0, 0}, {1, 0}}, false, -AcGeVector3d::kXAxis);
    EXPECT_THAT(DbxUtils::GetCurveVnormal(upright.get()), Along(-1, 0, 0));
}

TEST(CurveQueries, PlaneOfATiltedOutline) {
    const AcGeVector3d u = AcGeVector3d(1, 0, 1).normal(), v(0, 1, 0);
    const AcGePoint3d o(2, 3, 4);
    // The lines run around a 4 by 3 rectangle spanned by the perpendicular unit vectors u and v,
    // starting at o.
    AcDbLine a(o, o + u * 4), b(o + u * 4, o + u * 4 + v * 3), c(o + u * 4 + v * 3, o + v * 3), d(o + v * 3, o);
    AcGePlane plane;
    EXPECT_TRUE(DbxUtils::GetPlaneFromCurves({&a, &b, nullptr, &c, &d}, plane));
    // Parallel is enough, since the normal may point to either side.
    EXPECT_TRUE(plane.normal().isParallelTo(u.crossProduct(v)));
    // The tested point lies far outside the rectangle, which shows that the plane itself is right
    // and not just its fit to the corners.
    EXPECT_NEAR(plane.signedDistanceTo(o + u * 7 + v * 11), 0, 1e-9);
    EXPECT_FALSE(DbxUtils::GetPlaneFromCurves({&a, &b}, plane));
    EXPECT_FALSE(DbxUtils::GetPlaneFromCurves({}, plane));
}

TEST(CurveQueries, SegmentOfAPointList) {
    AcGePoint3dArray points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // The point is 5 beyond the end of the first segment but on its line, and that counts as a
    // match. The whole segment from (0, 0) to (10, 0) is returned as a new line for the caller to
    // own.
    std::unique_ptr<AcDbCurve> found(DbxUtils::FindCurveContainPointFromList({15, 0, 0}, points));
    ASSERT_NE(found, nullptr);
    EXPECT_THAT(static_cast<AcDbLine*>(found.get())->startPoint(), At(0, 0));
    EXPECT_THAT(static_cast<AcDbLine*>(found.get())->endPoint(), At(10, 0));
    found.reset(DbxUtils::FindCurveContainPointFromList({10, 4, 0}, points));
    ASSERT_NE(found, nullptr);
    EXPECT_THAT(static_cast<AcDbLine*>(found.get())->startPoint(), At(10, 0));
    // The point lies on neither y = 0 nor x = 10, so not even an extended segment reaches it.
    EXPECT_EQ(DbxUtils::FindCurveContainPointFromList({5, 5, 0}, points), nullptr);
}

TEST(CurveQueries, CrossingsAndPathKinds) {
    AcDbLine first({0, 0, 0}, {1, 0, 0}), second({5, -1, 0}, {5, -2, 0}), third({0, 3, 0}, {1, 4, 0});
    // None of the lines touch, so the crossings come from extending them. Each pair is taken in
    // list order: y = 0 with x = 5 gives (5, 0), y = 0 with y = x + 3 gives (-3, 0), and x = 5
    // with y = x + 3 gives (5, 8).
    EXPECT_THAT(DbxUtils::GetInterSectWithPointFormListCurve({&first, nullptr, &second, &third}),
                ElementsAre(At(5, 0), At(-3, 0), At(5, 8)));
    AcGePoint3d hit;
    EXPECT_TRUE(DbxUtils::GetPointIntersectBetweenTwoCurve(&first, &second, hit));
    EXPECT_THAT(hit, At(5, 0));
    EXPECT_FALSE(DbxUtils::GetPointIntersectBetweenTwoCurve(&first, nullptr, hit));
    EXPECT_TRUE(DbxUtils::PointOnMidLine(&first, {0.5, 0.00001, 0}));
    // Unlike the crossings above, this test stops at the ends of the line, while a sideways offset
    // of 0.00001 is tolerated.
    EXPECT_FALSE(DbxUtils::PointOnMidLine(&first, {1.5, 0, 0}));

    AcDbArc arc({0, 0, 0}, 1, 0, 1);
    EXPECT_FALSE(DbxUtils::HasPathNotLine({&first, nullptr, &second}));
    EXPECT_TRUE(DbxUtils::HasPathNotLine({&first, &arc}));
    EXPECT_FALSE(DbxUtils::HasPathNotLine(AcArray<AcDbCurve*>()));
}

TEST(CurveQueries, LowestCornerInATurnedFrame) {
    AcDbCircle circle({10, 0, 3}, AcGeVector3d::kZAxis, 2);
    AcGePoint3d corner;
    EXPECT_TRUE(DbxUtils::GetMinPointOfCurve(&circle, kPi / 2, corner));
    // Turned by 90 degrees, the frame has its x axis along world +Y and its y axis along world -X.
    // The lowest values are therefore y = -2 and x = 12, and the height of 3 is kept.
    EXPECT_THAT(corner, At(12, -2, 3));
    auto square = polyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, AcGeVector3d::kZAxis, 1);
    EXPECT_TRUE(DbxUtils::GetMinPointOfCurve(square.get(), kPi / 4, corner));
    // In the frame turned by 45 degrees the minimum along x lies at x + y = 0 and along y at y - x
    // = -2. Together they give (1, -1), which is not a corner of the square itself.
    EXPECT_THAT(corner, At(1, -1, 1));
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(DbxUtils::GetMinPointOfCurve(&line, 0, corner));
}

TEST(CurveQueries, LengthByIdReportsTheOpenStatus) {
    AcDbDatabase database;
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    AcDbObjectId id;
    auto* line = new AcDbLine({1, 1, 1}, AcGePoint3d(1, 1, 1) + kSlope * 6);
    ASSERT_EQ(DbxUtils::appendEnt(line, id), 5100);
    // The appended line belongs to the database now. It has to be closed before the query can open
    // it by its id.
    line->close();
    double length = -1;
    EXPECT_EQ(DbxUtils::GetLengthOfCurve(id, length), Acad::eOk);
    EXPECT_NEAR(length, 6, 1e-9);
    length = -1;
    EXPECT_NE(DbxUtils::GetLengthOfCurve(AcDbObjectId(), length), Acad::eOk);
    // On failure the output keeps its old value, so the status must be checked before the length
    // is used.
    EXPECT_EQ(length, -1);
    // The database is a local object, so it must stop being the working one before it goes out of
    // scope.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

/// A member of a flat bar along the path; the member owns the path.
std::unique_ptr<VantrelSteelComponent> memberAlong(AcDbCurve* path) {
    auto member = std::make_unique<VantrelSteelComponent>(kFlatBar, AcArray<DataField*>());
    // Ownership moves with this call, so callers pass a fresh or released curve, or null for a
    // member without a path.
    member->setExtrudePath(path);
    return member;
}

/// Members need their class registered, so the module is loaded for these.
class CurveQueriesOfMembers : public MemberTest {};

TEST_F(CurveQueriesOfMembers, PathsOtherThanLines) {
    EXPECT_FALSE(DbxUtils::HasPathNotLine(static_cast<VantrelSteelComponent*>(nullptr)));
    // The temporary member lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_FALSE(DbxUtils::HasPathNotLine(memberAlong(nullptr).get()));
    EXPECT_FALSE(DbxUtils::HasPathNotLine(memberAlong(new AcDbLine({0, 0, 0}, {1, 2, 3})).get()));
    EXPECT_TRUE(DbxUtils::HasPathNotLine(memberAlong(new AcDbArc({0, 0, 0}, 1, 0, 1)).get()));
    // Two vertices alone do not make a path straight: the bulge of 0.5 turns the segment into an
    // arc.
    EXPECT_TRUE(DbxUtils::HasPathNotLine(memberAlong(polyline({{0, 0, 0.5}, {4, 0}}).release()).get()));
    EXPECT_TRUE(DbxUtils::HasPathNotLine(memberAlong(polyline({{0, 0}, {4, 0}, {4, 4}}).release()).get()));

    // A straight two-vertex polyline standing in the plane x = 2 becomes the line between its world ends.
    auto member = memberAlong(polyline({{0, 0}, {4, 3}}, false, AcGeVector3d::kXAxis, 2).release());
    EXPECT_FALSE(DbxUtils::HasPathNotLine(member.get()));
    // The path is fetched again after the query, because the query itself has replaced the
    // polyline; a pointer taken earlier should not be relied on.
    const auto* line = AcDbLine::cast(member->GetPathExtrude());
    ASSERT_NE(line, nullptr);
    EXPECT_THAT(line->startPoint(), At(2, 0, 0));
    // With the normal along +X, own x maps to world Y and own y to world Z, so (4, 3) at elevation
    // 2 becomes (2, 4, 3).
    EXPECT_THAT(line->endPoint(), At(2, 4, 3));
}

TEST_F(CurveQueriesOfMembers, IdsWithPathsOtherThanLines) {
    AcDbObjectId straightId, curvedId, openId;
    VantrelSteelComponent* straight = memberAlong(new AcDbLine({0, 0, 0}, {5, 0, 0})).release();
    ASSERT_EQ(DbxUtils::appendEnt(straight, straightId), 5100);
    straight->close();
    VantrelSteelComponent* curved = memberAlong(new AcDbArc({0, 0, 0}, 1, 0, 1)).release();
    ASSERT_EQ(DbxUtils::appendEnt(curved, curvedId), 5100);
    curved->close();
    AcDbObjectId lineId;
    auto* loose = new AcDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(DbxUtils::appendEnt(loose, lineId), 5100);
    loose->close();
    // A member still open for write cannot be read, so it is passed over.
    VantrelSteelComponent* open = memberAlong(new AcDbArc({0, 0, 0}, 2, 0, 1)).release();
    ASSERT_EQ(DbxUtils::appendEnt(open, openId), 5100);

    // The null id, the plain line and the open member are skipped, which leaves only the straight
    // member. The open one has an arc as its path, so reading it would have given true.
    EXPECT_FALSE(DbxUtils::HasPathNotLine(AcArray<AcDbObjectId>({straightId, AcDbObjectId(), lineId, openId})));
    EXPECT_TRUE(DbxUtils::HasPathNotLine(AcArray<AcDbObjectId>({straightId, curvedId})));
    open->close();
    // The same id counts once the member is closed, which shows that only its open state had
    // hidden the arc.
    EXPECT_TRUE(DbxUtils::HasPathNotLine(AcArray<AcDbObjectId>({openId})));
    EXPECT_FALSE(DbxUtils::HasPathNotLine(AcArray<AcDbObjectId>()));
}

}  // namespace
