/*
 * Checks the DbxUtils queries that decide how two members join, before anything is cut. Bare
 * curves on the stack suffice for classing a pair of paths and for the direction of a segment
 * along a path. The later tests build wide flanges with flangeAlong, because choosing the end to
 * extend and finding the member under a point work on members or their ids. Expected values follow
 * from the coordinates in each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "JoiningFixture.h"
#include "host/database/AcDbOpen.h"

namespace {

class Joints : public MemberTest {};

TEST(JointType, EachWayTwoPathsMeet) {
    // The joint is where the paths meet, extended if need be. In "only both extended", a must grow
    // from x = 10 to 20 and b from y = 5 down to 0, giving (20, 0, 0). The ends 0.005 apart still
    // count as touching, and the joint is then a's end, x = 10, not 10.005. The skew lines pass 1
    // apart in z, so they have none.
    const struct {
        const char* name;
        AcGePoint3d a0, a1, b0, b1;
        int type;
        AcGePoint3d joint;
    } cases[] = {
        {"parallel apart", {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, kJointApart, {0, 0, 0}},
        {"collinear end to end", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, kJointEndToEnd, {10, 0, 0}},
        {"only both extended", {0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {20, 15, 0}, kJointBothExtended, {20, 0, 0}},
        {"first extended", {0, 0, 0}, {10, 0, 0}, {20, -5, 0}, {20, 5, 0}, kJointOneExtended, {20, 0, 0}},
        {"second extended", {20, -5, 0}, {20, 5, 0}, {0, 0, 0}, {10, 0, 0}, kJointOneExtended, {20, 0, 0}},
        {"crossing", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, kJointCrossing, {5, 0, 0}},
        {"tee", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}, kJointEndOnPath, {5, 0, 0}},
        {"corner", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}, kJointEndToEnd, {10, 0, 0}},
        {"ends within 0.01, apart", {0, 0, 0}, {10, 0, 0}, {10.005, 0, 0}, {10.005, 5, 0}, kJointEndToEnd, {10, 0, 0}},
        {"skew lines in space", {0, 0, 0}, {10, 0, 0}, {5, 5, 1}, {5, 10, 1}, kJointApart, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbLine a(c.a0, c.a1), b(c.b0, c.b1);
        // Starts off every expected joint, so the cases expecting the origin prove that the call
        // writes it.
        AcGePoint3d joint(99, 99, 99);
        EXPECT_EQ(DbxUtils::CheckCuttingTypeTwoPath(&a, &b, joint), c.type);
        expectNear(joint, c.joint, 1e-9);
    }
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    AcGePoint3d joint(1, 2, 3);
    EXPECT_EQ(DbxUtils::CheckCuttingTypeTwoPath(&line, &line, joint), kJointNoPair);
    expectNear(joint, AcGePoint3d::kOrigin, 0);
    EXPECT_EQ(DbxUtils::CheckCuttingTypeTwoPath(&line, nullptr, joint), kJointNoPair);
}

TEST(JointType, AnArcEndingOnALine) {
    // A quarter circle of radius 10 about the origin from (10, 0) to (0, 10), and the line y = 10.
    AcDbArc arc({0, 0, 0}, {0, 0, 1}, 10, 0, 1.5707963267948966);
    // The arc's end (0, 10) is 20 from either end of this line, hence an end on a path and not end
    // to end.
    AcDbLine line({-20, 10, 0}, {20, 10, 0});
    AcGePoint3d joint;
    EXPECT_EQ(DbxUtils::CheckCuttingTypeTwoPath(&arc, &line, joint), kJointEndOnPath);
    expectNear(joint, {0, 10, 0}, 1e-6);
}

TEST(JointType, SegmentsRunningWithAndAgainstThePath) {
    AcDbArc path({0, 0, 0}, {0, 0, 1}, 10, 0, 3.0);
    AcDbArc with({0, 0, 0}, {0, 0, 1}, 10, 0.5, 1.5);
    AcDbArc against(with);
    against.reverseCurve();
    AcDbLine backwards({10, 0, 0}, {0, 0, 0});
    AcDbLine forwards({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(DbxUtils::CheckInvertedforPathSegment(&path, &with), 1);
    EXPECT_EQ(DbxUtils::CheckInvertedforPathSegment(&path, &against), -1);
    // Unlike the reversed arc, a reversed line still gives 1, as does a null path.
    EXPECT_EQ(DbxUtils::CheckInvertedforPathSegment(&forwards, &backwards), 1);
    EXPECT_EQ(DbxUtils::CheckInvertedforPathSegment(nullptr, &with), 1);
}

TEST_F(Joints, EndToExtendIsTheOneNearerTheOtherMember) {
    const struct {
        double x;
        int end;
    } cases[] = {{800, 1}, {500, 1}, {200, 0}, {1500, 1}, {-300, 0}};
    // b's line meets a's axis at (x, 0, 0), and the end of a nearer to that point is expected: 800
    // is 200 from the end and gives 1. The tie at 500 also gives 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto a = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
        auto b = flangeAlong(new AcDbLine({c.x, 100, 0}, {c.x, 900, 0}));
        EXPECT_EQ(DbxUtils::GetPositionToExtendComponent(a.get(), b.get()), c.end);
    }
    auto a = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    auto parallel = flangeAlong(new AcDbLine({0, 100, 0}, {1000, 100, 0}));
    EXPECT_EQ(DbxUtils::GetPositionToExtendComponent(a.get(), parallel.get()), -1);
    EXPECT_EQ(DbxUtils::GetPositionToExtendComponent(a.get(), nullptr), -1);
}

TEST_F(Joints, SplitFindsTheMemberWhosePathHoldsThePoint) {
    const AcDbObjectId line = append(flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0})).release());
    const AcDbObjectId arc = append(flangeAlong(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0.5, 2.0)).release());
    AcArray<AcDbObjectId> ids;
    // A null id comes first, so the search must get past it to reach the members.
    ids.append(AcDbObjectId());
    ids.append(line);
    ids.append(arc);
    AcDbObjectId found;
    DbxUtils::GetComponentForSplitComp(ids, {400, 0, 0}, found);
    EXPECT_EQ(found, line);
    // (0, 500, 0) is at about 1.57 radians, inside the arc's sweep of 0.5 to 2.0.
    DbxUtils::GetComponentForSplitComp(ids, {0, 500, 0}, found);
    EXPECT_EQ(found, arc);
    // Off both paths (on the arc's circle, outside its sweep): found stays.
    DbxUtils::GetComponentForSplitComp(ids, {0, -500, 0}, found);
    EXPECT_EQ(found, arc);
}

}  // namespace
