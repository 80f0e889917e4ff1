/*
 * Checks the handrail geometry helpers of DbxUtils on small shapes whose answers can be worked out
 * by hand. A stair path becomes a rail curve, two rails are cut to their meeting point, and a post
 * or rail is matched to the segment or member that carries it. The first three tests build their
 * input curves on the stack; the last three use the HandrailTest fixture, because the support
 * searches take the object ids of stored entities. Null, empty and single-entry inputs are tried
 * beside the ordinary ones, since their answers differ from one search to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "HandrailFixture.h"
#include "host/curves/AcDbArc.h"
#include "vantrel/assemblies/AssemblyConnection.h"

namespace {

AcGePoint3dArray pointsOf(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : list) points.append(p);
    return points;
}

// Compares the vertices in order. An ASSERT here leaves this helper alone, not the calling test,
// so the test's later checks still run. The null and length checks come first because the lines
// after them read the curve and index actual by the expected count.
void expectPoints(const AcDbCurve* curve, std::initializer_list<AcGePoint3d> expected) {
    ASSERT_NE(curve, nullptr);
    const AcGePoint3dArray actual = DbxUtils::GetListPointFromPolyLine(const_cast<AcDbCurve*>(curve));
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    int i = 0;
    for (const AcGePoint3d& p : expected) {
        SCOPED_TRACE(i);
        expectNear(actual[i++], p, 1e-6);
    }
}

// A straight stair on a skewed plan, along (0.6, 0.8): a lower landing 100 long, a flight rising 200 over 300 of
// plan, and an upper landing 100 long. The rail stands 40 above it.
const AcGePoint3d kP0(0, 0, 0), kP1(60, 80, 0), kP2(240, 320, 200), kP3(300, 400, 200);
constexpr double kHeight = 40;
// The raised flight line meets the lower landing where it is 40 below its own start height, 60 of plan before P1,
// so at (24, 32, 0); K1 is 40 below that on the flight line. K2 is on the flight line above P3, 400 of plan from P1:
// 200 * 400 / 300 high.
const AcGePoint3d kK1(24, 32, -40), kK2(300, 400, 800.0 / 3.0);

// The source polyline dies when this returns, so the curve handed back must stand on its own; the
// unique_ptr deletes it. The upper flag comes before the lower one in the call.
std::unique_ptr<AcDbCurve> convert(const AcGePoint3dArray& points, int upper, int lower) {
    AcDb3dPolyline path(AcDb::k3dSimplePoly, points, false);
    return std::unique_ptr<AcDbCurve>(DbxUtils::ConvertCurveForHandrailOnStair(&path, kHeight, upper, lower));
}

TEST(HandrailPlacement, TheRailFollowsOrCutsAcrossAStraightStair) {
    const AcGePoint3dArray stair = pointsOf({kP0, kP1, kP2, kP3});
    // With both flags 0 the stair's own points come back, not points 40 higher: the height matters
    // where an end is cut.
    expectPoints(convert(stair, 0, 0).get(), {kP0, kP1, kP2, kP3});
    // A lower flag of 1 drops P0 and P1 and starts the rail at K1, on the flight line carried down
    // past P1. An upper flag of 1 puts K2 in place of P2 and P3.
    expectPoints(convert(stair, 0, 1).get(), {kK1, kP2, kP3});
    expectPoints(convert(stair, 1, 0).get(), {kP0, kP1, kK2});
    // With both ends cut no bend is left, so the result is a single line with the flight's slope:
    // it rises 306.67 over 460 of plan, which is 2/3. Flags of -1 give the same line as flags of
    // 1.
    for (const int mode : {1, -1}) {
        const auto line = convert(stair, mode, mode);
        ASSERT_NE(AcDbLine::cast(line.get()), nullptr);
        expectNear(AcDbLine::cast(line.get())->startPoint(), kK1, 1e-6);
        expectNear(AcDbLine::cast(line.get())->endPoint(), kK2, 1e-6);
    }
    // A flag of 2, or two flags of opposite sign, gives no curve.
    EXPECT_EQ(convert(stair, 2, 0), nullptr);
    EXPECT_EQ(convert(stair, 1, -1), nullptr);

    // With a longer upper landing the middle points stay on the rail that starts on the flight.
    const AcGePoint3d p4(360, 480, 200);
    expectPoints(convert(pointsOf({kP0, kP1, kP2, kP3, p4}), 0, 1).get(), {kK1, kP2, kP3, p4});

    // The last two points are 0.00005 apart, and the path then gives no rail even with both flags
    // 0.
    EXPECT_EQ(convert(pointsOf({kP0, kP1, {60, 80, 0.00005}}), 0, 0), nullptr);
    int zero = 0;
    EXPECT_EQ(DbxUtils::ConvertCurveForHandrailOnStair(nullptr, kHeight, zero, zero), nullptr);
}

TEST(HandrailPlacement, TwoRailsAreCutBackToWhereTheyMeet) {
    AcDbLine first({0, 0, 0}, {10, 0, 0}), second({12, -5, 0}, {12, 5, 0});
    const AcGeVector3d reference(1, 0, 0);
    // Without the cut the result holds the caller's own two pointers, here to stack objects, so
    // nothing in it may be deleted.
    AcArray<AcDbLine*> apart =
        DbxUtils::MiterLinePathForHandrailOnStairStraight(&first, &second, reference, {1, 0, 0}, {-1, 0, 0}, false);
    EXPECT_EQ(apart, AcArray<AcDbLine*>({&first, &second}));

    // With the cut the lines are new and belong to the caller, hence the unique_ptrs. They meet at
    // (12, 0, 0): the first grows from x = 10 to 12, the second loses its part below y = 0.
    AcArray<AcDbLine*> cut =
        DbxUtils::MiterLinePathForHandrailOnStairStraight(&first, &second, reference, {1, 0, 0}, {-1, 0, 0}, true);
    ASSERT_EQ(cut.length(), 2);
    const std::unique_ptr<AcDbLine> a(cut[0]), b(cut[1]);
    EXPECT_EQ(a->startPoint(), AcGePoint3d(0, 0, 0));
    expectNear(a->endPoint(), {12, 0, 0}, 1e-9);
    expectNear(b->startPoint(), {12, 0, 0}, 1e-9);
    EXPECT_EQ(b->endPoint(), AcGePoint3d(12, 5, 0));

    // A null line or a zero reference vector gives an empty array, so check the length before
    // indexing.
    EXPECT_TRUE(DbxUtils::MiterLinePathForHandrailOnStairStraight(nullptr, &second, reference, {}, {}, true).isEmpty());
    EXPECT_TRUE(DbxUtils::MiterLinePathForHandrailOnStairStraight(&first, &second, {0, 0, 0}, {}, {}, true).isEmpty());
}

TEST(HandrailPlacement, APostStandsOnTheNearestSegmentThatHoldsItsFoot) {
    AcDbLine left({0, 0, 0}, {10, 0, 0}), middle({10, 0, 0}, {20, 0, 0}), right({20, 0, 0}, {30, 0, 0});
    const AcArray<AcDbCurve*> row({&left, &middle, &right});
    // The foot of the post is (15, 0, 0), inside the middle segment's range from 10 to 20 and
    // outside its neighbours'.
    EXPECT_EQ(DbxUtils::detectSegmentWithPostHandRail({15, 3, 0}, row), &middle);

    AcDbLine lower({0, 0, 0}, {10, 0, 0}), upper({0, 2, 0}, {10, 2, 0}), far({100, 0, 0}, {110, 0, 0});
    // Both lower and upper are 1 away, and the tie goes to the earlier in the list. The first
    // entry, far, drops out because x = 5 is not between 100 and 110.
    EXPECT_EQ(DbxUtils::detectSegmentWithPostHandRail({5, 1, 0}, {&far, &lower, &upper}), &lower);

    // A bend qualifies only where its closest point lies on its chord.
    AcDbArc bend(AcGePoint3d(0, 0, 0), 10, 0, 3.14159265358979323846);
    // The closest point of the half circle is (0, 10, 0), well off its chord along y = 0, and far
    // does not hold the foot either. When no segment qualifies, these lists answer their last
    // curve; an empty list gives null.
    EXPECT_EQ(DbxUtils::detectSegmentWithPostHandRail({0, 11, 0}, {&bend, &far}), &far);
    EXPECT_EQ(DbxUtils::detectSegmentWithPostHandRail({0, 11, 0}, {&bend}), &bend);
    EXPECT_EQ(DbxUtils::detectSegmentWithPostHandRail({0, 11, 0}, {}), nullptr);
}

using HandrailSupports = HandrailTest;

TEST_F(HandrailSupports, TheHandrailStandsOnTheNearestMemberAlongIt) {
    const AcDbObjectId across = freeMember({50, -50, 0}, {50, 50, 0});
    const AcDbObjectId farther = freeMember({0, 5, 0}, {100, 5, 0});
    const AcDbObjectId nearer = freeMember({0, 0, 0}, {100, 0, 0});
    const AcDbObjectId shorter = freeMember({0, 1, 0}, {40, 1, 0});
    const AcGePoint3dArray rail = pointsOf({{10, 1, 0}, {50, 1, 0}, {90, 1, 0}});
    // The rail runs from x = 10 to 90 at y = 1. The shorter member lies on that line but stops at
    // 40, and across runs at right angles; of the two that are left, nearer is 1 away and farther
    // 4.
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithHandRail(rail, {across, farther, shorter, nearer}), nearer);
    // Unlike the segment search, this one has no fallback: two unfit members give a null id.
    EXPECT_TRUE(DbxUtils::detectSupportShapeConnectedWithHandRail(rail, {across, shorter}).isNull());
    const AcDbObjectId notAMember = append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    // A list of one is answered as it stands, although this id names a plain line.
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithHandRail(rail, {notAMember}), notAMember);
    EXPECT_TRUE(DbxUtils::detectSupportShapeConnectedWithHandRail(rail, {}).isNull());
}

TEST_F(HandrailSupports, ACurvedHandrailStandsOnTheMemberBentAboutItsAxis) {
    // A cylinder stair's stringers bend about the vertical through (0, 0); the rail 900 above shares that axis.
    const auto arcMember = [&](const AcGePoint3d& centre, const AcGeVector3d& normal) {
        auto member = wideFlangeMember({0, 0, 0}, {1, 0, 0});
        member->get_steel_data_for_write()->set_path_extrude(new AcDbArc(centre, normal, 1000, 0, 1.5));
        return append(member.release());
    };
    const AcDbObjectId offAxis = arcMember({50, 0, 0}, {0, 0, 1});
    const AcDbObjectId tilted = arcMember({0, 0, 0}, {0, 1, 0});
    const AcDbObjectId onAxis = arcMember({0, 0, -200}, {0, 0, 1});
    const AcDbObjectId straight = freeMember({0, 0, 0}, {100, 0, 0});
    AcDbArc rail(AcGePoint3d(0, 0, 900), 950, 0.2, 1.2);
    // The match is by axis, not by height or radius: onAxis has its centre 1100 lower and a radius
    // of 1000 against 950. The others fail by a centre 50 off, a normal along Y, or having no
    // bend.
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithHandRail(&rail, {straight, offAxis, tilted, onAxis}), onAxis);
    EXPECT_TRUE(DbxUtils::detectSupportShapeConnectedWithHandRail(&rail, {straight, offAxis}).isNull());
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(DbxUtils::detectSupportShapeConnectedWithHandRail(&line, {offAxis, onAxis}).isNull());
}

TEST_F(HandrailSupports, APostStandsOnTheNearestMemberBelowIt) {
    const AcDbObjectId shortBeam = freeMember({0, 0, 10}, {40, 0, 10});
    const AcDbObjectId higher = freeMember({0, 0, 20}, {100, 0, 20});
    const AcDbObjectId lower = freeMember({0, 0, 0}, {100, 0, 0});
    const AcGePoint3d post(50, 0, 30);
    // The short beam ends at x = 40, before the post at 50. The higher member is 10 below the post
    // and the lower one 30.
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithPostHandRail(post, {shortBeam, lower, higher}), higher);
    EXPECT_TRUE(DbxUtils::detectSupportShapeConnectedWithPostHandRail({500, 0, 30}, {lower, higher}).isNull());

    const AcArray<AssemblyConnection> records({AssemblyConnection(shortBeam, 10, L"a"),
                                               AssemblyConnection(lower, 10, L"b"),
                                               AssemblyConnection(higher, 10, L"c")});
    // The overload for records picks by the same rule and answers with the chosen record, name and
    // kind included.
    const AssemblyConnection found = DbxUtils::detectSupportShapeConnectedWithPostHandRail(post, records);
    EXPECT_EQ(found.get_object_id(), higher);
    EXPECT_EQ(found.get_name(), CString(L"c"));
    EXPECT_EQ(found.get_kind(), 10);
    // No match gives a record with a null id and kind -1, and an empty list gives kind -1 as well.
    const AssemblyConnection none = DbxUtils::detectSupportShapeConnectedWithPostHandRail({500, 0, 30}, records);
    EXPECT_TRUE(none.get_object_id().isNull());
    EXPECT_EQ(none.get_kind(), -1);
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithPostHandRail({}, AcArray<AssemblyConnection>()).get_kind(), -1);
    const AcArray<AssemblyConnection> single({AssemblyConnection(shortBeam, 10, L"only")});
    // A single record is answered untested, though the post at x = 500 is far past the beam's end.
    EXPECT_EQ(DbxUtils::detectSupportShapeConnectedWithPostHandRail({500, 0, 30}, single).get_name(), CString(L"only"));
}

}  // namespace
