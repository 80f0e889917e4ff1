/*
 * Checks how loose curves are joined into flat or spatial polylines, sorted into chains, turned
 * into closed outlines, and cut at points. Inputs are mostly stack objects or held by smart
 * pointers, while curves handed back by an operation are wrapped so that they are deleted at the
 * end of the test. Much of the checking concerns failure: some failures leave the result pointer
 * alone, some set it to null, and some still hand over a polyline. Results are mostly compared
 * through their vertex lists, lengths or areas.
 */
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "CurveFixtures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

/// Takes over the curves of a list made by an operation.
struct Owned {
    void take(const AcArray<AcDbCurve*>& list) {
        // Each pointer gets its own owner here, so a list may be taken only once and must hold
        // heap curves; a stack curve in it would be deleted wrongly.
        for (AcDbCurve* curve : list) curves.emplace_back(curve);
    }
    std::vector<std::unique_ptr<AcDbCurve>> curves;
};

AcGePoint3dArray pointsOf(const AcDbCurve* curve) {
    AcGePoint3dArray points;
    // The call takes a non-const pointer, hence the cast. Its return code is dropped, so a curve
    // it refuses shows up as an empty list.
    DbxUtils::MakeVertList(const_cast<AcDbCurve*>(curve), points);
    return points;
}

TEST(CurveJoining, LinesAndArcsJoinIntoOnePolyline) {
    AcDbLine a({0, 0, 2}, {10, 0, 2}), b({10, 0, 2}, {10, 10, 2});
    // The half circle starts at (10, 10), where b ends, and finishes at (0, 10), so the three
    // pieces form one run at height 2.
    AcDbArc arc({5, 10, 2}, 5, 0, kPi);
    AcArray<AcDbCurve*> curves({&a, &b, &arc});
    AcDbPolyline* result = nullptr;
    EXPECT_TRUE(DbxUtils::JointEntitiesToPolyline(result, curves));
    const std::unique_ptr<AcDbPolyline> joined(result);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->elevation(), 2);
    EXPECT_THAT(pointsOf(joined.get()), ElementsAre(At(0, 0, 2), At(10, 0, 2), At(10, 10, 2), At(0, 10, 2)));
    double length = DbxUtils::GetLengthOfCurve(joined.get());
    // Two lines of 10 plus a half circle of radius 5 give 20 + 5π. Had the arc been flattened to
    // its chord, the length would be only 30, although the vertices would still match.
    EXPECT_NEAR(length, 20 + 5 * kPi, 1e-9);

    AcArray<AcDbCurve*> single({&a});
    result = nullptr;
    // A list of one curve reports false and yet delivers a two-vertex polyline, so the caller must
    // take ownership whatever the return value is.
    EXPECT_FALSE(DbxUtils::JointEntitiesToPolyline(result, single));
    const std::unique_ptr<AcDbPolyline> alone(result);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->numVerts(), 2u);
}

TEST(CurveJoining, ABadEntryLeavesTheResultAsOnEntry) {
    // The sloped line touches the end of a but climbs 0.001, which is already enough for it to be
    // turned down as not level.
    AcDbLine a({0, 0, 0}, {10, 0, 0}), sloped({10, 0, 0}, {10, 10, 0.001});
    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 1);
    AcDbArc tilted({0, 0, 0}, AcGeVector3d(0, 1, 1).normal(), 1, 0, 1);
    // Each pair holds the good line a and one bad entry: a closed circle, a sloped line, a null,
    // or an arc whose normal is not along Z.
    for (AcArray<AcDbCurve*> curves : {AcArray<AcDbCurve*>({&a, &circle}), AcArray<AcDbCurve*>({&a, &sloped}),
                                       AcArray<AcDbCurve*>({&a, nullptr}), AcArray<AcDbCurve*>({&a, &tilted})}) {
        AcDbPolyline* result = nullptr;
        EXPECT_FALSE(DbxUtils::JointEntitiesToPolyline(result, curves));
        EXPECT_EQ(result, nullptr);
        auto given = polyline({{-5, 0}, {0, 0}});
        // The second attempt starts from an existing polyline. A bad entry must leave both the
        // pointer and its vertices untouched, unlike the refused join further down, which sets the
        // pointer to null.
        result = given.get();
        EXPECT_FALSE(DbxUtils::JointEntitiesToPolyline(result, curves));
        EXPECT_EQ(result, given.get());
        EXPECT_EQ(given->numVerts(), 2u);
    }

    // A refused join answers no polyline, also when one was given; the given one is left as it was.
    AcDbLine far({50, 0, 0}, {60, 0, 0});
    AcArray<AcDbCurve*> apart({&far});
    auto lone = polyline({{-5, 0}, {0, 0}});
    // Because the call overwrites this pointer with null, lone has to keep the ownership;
    // otherwise the polyline would be lost.
    AcDbPolyline* refused = lone.get();
    EXPECT_FALSE(DbxUtils::JointEntitiesToPolyline(refused, apart));
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(lone->numVerts(), 2u);
    // Both lines are valid, but a ends at x = 10 and far starts at x = 50, so there is nothing to
    // join.
    AcArray<AcDbCurve*> farPair({&a, &far});
    refused = nullptr;
    EXPECT_FALSE(DbxUtils::JointEntitiesToPolyline(refused, farPair));
    EXPECT_EQ(refused, nullptr);
    AcDb3dPolyline spatial(AcDb::k3dSimplePoly, {{-5, 0, 0}, {0, 0, 0}}, false);
    AcDb3dPolyline* refused3d = &spatial;
    EXPECT_FALSE(DbxUtils::JointLineIntoPolyLine3d(refused3d, apart));
    EXPECT_EQ(refused3d, nullptr);
    EXPECT_EQ(spatial.vertexPoints().length(), 2);

    // A given polyline takes the pieces it meets.
    AcDbLine b({10, 0, 0}, {10, 10, 0});
    AcArray<AcDbCurve*> both({&a, &b});
    auto given = polyline({{-5, 0}, {0, 0}});
    AcDbPolyline* result = given.get();
    EXPECT_TRUE(DbxUtils::JointEntitiesToPolyline(result, both));
    EXPECT_EQ(result, given.get());
    // The two given vertices stay and the lines add (10, 0) and (10, 10), which makes 4; the
    // shared points are not doubled.
    EXPECT_EQ(given->numVerts(), 4u);
}

TEST(CurveJoining, SpatialPiecesJoinIntoA3dPolyline) {
    AcDbLine rising({0, 0, 0}, {0, 0, 4}), across({0, 0, 4}, {3, 0, 4});
    // Elevation 4 puts the start of this flat polyline at (3, 0, 4), exactly where the line across
    // ends.
    auto flat = polyline({{3, 0}, {3, 5}}, false, AcGeVector3d::kZAxis, 4);
    AcArray<AcDbCurve*> curves({&rising, &across, flat.get()});
    AcDb3dPolyline* result = nullptr;
    EXPECT_TRUE(DbxUtils::JointLineIntoPolyLine3d(result, curves));
    const std::unique_ptr<AcDb3dPolyline> joined(result);
    ASSERT_NE(joined, nullptr);
    EXPECT_THAT(joined->vertexPoints(), ElementsAre(At(0, 0, 0), At(0, 0, 4), At(3, 0, 4), At(3, 5, 4)));

    // Same ends as flat, but the bulge curves its segment, and that alone makes the spatial join
    // refuse the list.
    auto bulged = polyline({{3, 0, 0.5}, {3, 5}}, false, AcGeVector3d::kZAxis, 4);
    for (AcArray<AcDbCurve*> bad :
         {AcArray<AcDbCurve*>({&rising, nullptr}), AcArray<AcDbCurve*>({&rising, bulged.get()})}) {
        result = nullptr;
        EXPECT_FALSE(DbxUtils::JointLineIntoPolyLine3d(result, bad));
        EXPECT_EQ(result, nullptr);
    }

    AcDbArc quarter({0, 0, 0}, AcGeVector3d::kXAxis, 4, 0, kPi / 2);
    AcArray<AcDbCurve*> arcOnly({&quarter});
    result = nullptr;
    // As with the single line in the flat join, the answer is false although a polyline is
    // delivered, so it still has to be owned.
    EXPECT_FALSE(DbxUtils::JointLineIntoPolyLine3d(result, arcOnly));
    const std::unique_ptr<AcDb3dPolyline> divided(result);
    ASSERT_NE(divided, nullptr);
    // Eleven points are the ends of ten parts: the arc is approximated by chords, since this
    // polyline has straight segments.
    EXPECT_EQ(divided->vertexPoints().length(), 11);
}

TEST(CurveJoining, ListsSortIntoChainsAndLeftovers) {
    AcDbLine a({0, 0, 0}, {10, 0, 0}), b({10, 0, 0}, {10, 10, 0}), far({50, 0, 0}, {60, 0, 0});
    AcArray<AcDbCurve*> curves({&a, &b, &far});
    AcArray<AcDbCurve*> leftover;
    Owned owned;
    const AcArray<AcDbCurve*> chains = DbxUtils::FindJointCurveFromCurveList(curves, leftover);
    owned.take(chains);
    // Leftovers are taken over as well, which is only valid because they are new curves and not
    // the stack lines passed in.
    owned.take(leftover);
    ASSERT_EQ(chains.length(), 1);
    EXPECT_THAT(pointsOf(chains[0]), ElementsAre(At(0, 0), At(10, 0), At(10, 10)));
    ASSERT_EQ(leftover.length(), 1);
    EXPECT_THAT(pointsOf(leftover[0]), ElementsAre(At(50, 0), At(60, 0)));

    AcArray<AcDbCurve*> withNull({&a, nullptr, &b});
    AcArray<AcDbCurve*> untouched({&far});
    // One null entry voids the whole call: no chains come back, and the leftover list keeps what
    // it held before.
    EXPECT_TRUE(DbxUtils::FindJointCurveFromCurveList(withNull, untouched).isEmpty());
    EXPECT_THAT(untouched, ElementsAre(&far));

    // The first line rises from the end of b and the second from the end of far, so two separate
    // spatial chains arise; the last touches nothing.
    AcDbLine up({10, 10, 0}, {10, 10, 5}), away({60, 0, 0}, {60, 0, 3}), apart({0, 50, 0}, {1, 50, 0});
    AcArray<AcDbCurve*> spatial({&a, &b, &up, &far, &away, &apart});
    // Only the list is emptied. The curves it pointed to still belong to owned, so keeping them
    // here would lead to a second deletion through more.
    leftover.setLogicalLength(0);
    Owned more;
    const AcArray<AcDbCurve*> spatialChains = DbxUtils::FindJoined3dPolylineFromCurveList(spatial, leftover);
    more.take(spatialChains);
    more.take(leftover);
    ASSERT_EQ(spatialChains.length(), 2);
    EXPECT_THAT(pointsOf(spatialChains[0]), ElementsAre(At(0, 0), At(10, 0), At(10, 10), At(10, 10, 5)));
    EXPECT_THAT(pointsOf(spatialChains[1]), ElementsAre(At(50, 0), At(60, 0), At(60, 0, 3)));
    ASSERT_EQ(leftover.length(), 1);
    EXPECT_THAT(pointsOf(leftover[0]), ElementsAre(At(0, 50), At(1, 50)));
}

TEST(CurveJoining, EnclosedAreasBecomeOutlines) {
    AcDbLine a({0, 0, 0}, {10, 0, 0}), b({10, 0, 0}, {10, 10, 0}), c({10, 10, 0}, {0, 10, 0}), d({0, 10, 0}, {0, 0, 0});
    AcArray<AcDbCurve*> square({&a, &b, &c, &d});
    AcArray<AcDbCurve*> out;
    EXPECT_TRUE(DbxUtils::ProcessEntitiesToPolyline(square, out));
    Owned owned;
    owned.take(out);
    ASSERT_EQ(out.length(), 1);
    const AcGePoint3dArray corners = pointsOf(out[0]);
    // The closed outline lists each corner once; the start is not repeated at the end.
    EXPECT_EQ(corners.length(), 4);
    double area = 0;
    EXPECT_TRUE(DbxUtils::GetAreaFromClosedCurve(out[0], area));
    EXPECT_NEAR(area, 100, 1e-6);

    // The second pair meets at (5, 0) without enclosing anything, so crossing alone is not enough.
    // Two separate lines and an empty list fail too, and add nothing to the output.
    AcDbLine apart({0, 5, 0}, {1, 5, 0}), crossing({5, -5, 0}, {5, 5, 0}), other({0, 0, 0}, {10, 0, 0});
    for (AcArray<AcDbCurve*> open :
         {AcArray<AcDbCurve*>({&a, &apart}), AcArray<AcDbCurve*>({&crossing, &other}), AcArray<AcDbCurve*>()}) {
        AcArray<AcDbCurve*> none;
        EXPECT_FALSE(DbxUtils::ProcessEntitiesToPolyline(open, none));
        EXPECT_TRUE(none.isEmpty());
    }
}

TEST(CurveJoining, CrossingCurvesAreCutAndARoundNotchSurvives) {
    // A square whose bottom side carries a half-round notch of radius 1, drawn with overlong sides that cross.
    AcDbLine left({-2, 0, 0}, {4, 0, 0}), right({6, 0, 0}, {12, 0, 0}), east({10, -2, 0}, {10, 12, 0}),
        top({12, 10, 0}, {-2, 10, 0}), west({0, 12, 0}, {0, -2, 0});
    // The arc runs from (6, 0) over (5, 1) to (4, 0), so it bulges into the square and closes the
    // gap between the two bottom lines.
    AcDbArc notch({5, 0, 0}, 1, 0, kPi);
    AcArray<AcDbCurve*> curves({&left, &notch, &right, &east, &top, &west});
    AcArray<AcDbCurve*> out;
    EXPECT_TRUE(DbxUtils::ProcessEntitiesToPolyline(curves, out));
    Owned owned;
    owned.take(out);
    ASSERT_EQ(out.length(), 1);
    double area = 0;
    EXPECT_TRUE(DbxUtils::GetAreaFromClosedCurve(out[0], area));
    // The 10 by 10 square loses half of a circle of radius 1, which is π/2. The overhanging ends
    // of the sides must not count.
    EXPECT_NEAR(area, 100 - kPi / 2, 1e-6);
    const auto* outline = AcDbPolyline::cast(out[0]);
    ASSERT_NE(outline, nullptr);
    // Four corners plus the two notch ends at (4, 0) and (6, 0); more vertices would mean the arc
    // was broken into chords.
    EXPECT_EQ(outline->numVerts(), 6u);
}

TEST(CurveJoining, CutCurvesAtPoints) {
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    // The flag picks the piece: true gives the part from the start to the point, false the part
    // from the point to the end. Each call returns a new curve that the caller owns.
    std::unique_ptr<AcDbCurve> before(DbxUtils::SplitCurveByPoint(&line, {4, 0, 0}, true));
    std::unique_ptr<AcDbCurve> after(DbxUtils::SplitCurveByPoint(&line, {4, 0, 0}, false));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_THAT(pointsOf(before.get()), ElementsAre(At(0, 0), At(4, 0)));
    EXPECT_THAT(pointsOf(after.get()), ElementsAre(At(4, 0), At(10, 0)));
    EXPECT_EQ(DbxUtils::SplitCurveByPoint(nullptr, {4, 0, 0}, true), nullptr);

    AcDbArc half({0, 0, 0}, 2, 0, kPi);
    after.reset(DbxUtils::SplitCurveByPoint(&half, {0, 2, 0}, false));
    ASSERT_NE(after, nullptr);
    // The cut at (0, 2) is halfway, so a quarter of a circle of radius 2 remains, with length 2 ·
    // π/2 = π.
    EXPECT_NEAR(DbxUtils::GetLengthOfCurve(after.get()), kPi, 1e-9);

    AcArray<AcDbLine*> pieces;
    // The stretch between the break points is dropped, leaving 0 to 3 and 6 to 10.
    DbxUtils::SplitLineByTwoBreakPoint(&line, {3, 0, 0}, {6, 0, 0}, pieces);
    ASSERT_EQ(pieces.length(), 2);
    const std::unique_ptr<AcDbLine> first(pieces[0]), second(pieces[1]);
    EXPECT_THAT(first->startPoint(), At(0, 0));
    EXPECT_THAT(first->endPoint(), At(3, 0));
    EXPECT_THAT(second->startPoint(), At(6, 0));
    EXPECT_THAT(second->endPoint(), At(10, 0));
}

}  // namespace
