/*
 * Checks which grips a handrail's members offer, and where, as the rail's offsets, path,
 * transition and supports change. The fixture puts three upright posts into one handrail, and a
 * test alters the rail's data and then asks the members again. A member's grips come back twice,
 * as grip objects and as records in a static array shared by the whole program, and the codes and
 * points are read from the records. That array has to be emptied before each query and after each
 * test, or old records would be counted as new ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "HandrailFixture.h"
#include "host/graphics/AcDbGripData.h"

namespace {

struct Grip {
    int code;
    AcGePoint3d point, reference;
};

class HandrailGrips : public HandrailTest {
protected:
    HandrailGrips() {
        // The handrail must exist before its posts. They stand at its start, middle and end, so
        // the first and last are end posts and the second is an inner one.
        railId_ = assemblyOf(kAssemblyHandRail);
        for (double x : {0.0, 500.0, 1000.0})
            posts_.push_back(memberOf(railId_, 103, sectionAlong({x, 0, 0}, {x, 0, 1000})));
    }
    ~HandrailGrips() override { SteelComponentData::msAppData.setLogicalLength(0); }

    /// The grips that the member offers, with the records kept for them.
    static std::vector<Grip> gripsOf(const AcDbObjectId& id) {
        // The records are static and outlive a query, so what an earlier member left is dropped
        // first.
        SteelComponentData::msAppData.setLogicalLength(0);
        AcDbObjectPointer<VantrelSteelComponent> member(id);
        EXPECT_TRUE(member);
        AcArray<AcDbGripData*> grips;
        EXPECT_EQ(member->getGripPoints(grips, 1, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        std::vector<Grip> out;
        for (const grip_data& record : SteelComponentData::msAppData) {
            // A record with code -1 and a null id closes the list; it stands for no grip and is
            // not copied.
            if (record.gripCode == -1 && record.objectId.isNull()) break;
            out.push_back({record.gripCode, record.gripPoint, record.referencePoint});
        }
        // Each grip needs exactly one record, or the codes would not line up with what the member
        // offers.
        EXPECT_EQ(static_cast<size_t>(grips.length()), out.size());
        // The grip objects belong to the caller, so they are deleted once they have been counted.
        for (AcDbGripData* grip : grips) delete grip;
        return out;
    }

    static std::vector<int> codesOf(const AcDbObjectId& id) {
        std::vector<int> codes;
        for (const Grip& grip : gripsOf(id)) codes.push_back(grip.code);
        return codes;
    }

    template <class Change>
    void changeRail(Change&& change) {
        // The pointer closes the assembly on return, so the change is complete before the next
        // query opens a member.
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(railId_, AcDb::kForWrite);
        change(railOf(assembly));
    }

    AcDbObjectId railId_;
    std::vector<AcDbObjectId> posts_;
};

using Codes = std::vector<int>;

TEST_F(HandrailGrips, EndPostsDifferFromInnerOnes) {
    // Without a start and end offset, an end post has the single code 1003 in place of the inner
    // post's 1000.
    EXPECT_EQ(codesOf(posts_[0]), Codes({1003}));
    EXPECT_EQ(codesOf(posts_[2]), Codes({1003}));
    const std::vector<Grip> inner = gripsOf(posts_[1]);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].code, 1000);
    // The post runs from z = 0 to z = 1000, so its middle is at 500.
    expectNear(inner[0].point, {500, 0, 500}, 1e-9);

    // With an offset of 20 an end post swaps 1003 for two grips, 1001 at its middle and 1002
    // beside it, while the inner post keeps 1000.
    changeRail([](SteelHandRailComponent& rail) { rail.set_start_end_offset(20); });
    const std::vector<Grip> first = gripsOf(posts_[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].code, 1001);
    expectNear(first[0].point, {0, 0, 500}, 1e-9);
    // The offset handle stands a section width (150) back along the post's normal (+Z).
    EXPECT_EQ(first[1].code, 1002);
    expectNear(first[1].point, {0, 0, 350}, 1e-9);
    expectNear(first[1].reference, {0, 0, 500}, 1e-9);
    EXPECT_EQ(codesOf(posts_[1]), Codes({1000}));
}

TEST_F(HandrailGrips, PostsOfAClosedRailWithoutOffsetsAllGetTheSideGrip) {
    changeRail([](SteelHandRailComponent& rail) {
        AcGePoint3dArray corners;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)})
            corners.append(p);
        AcDb3dPolyline closed(AcDb::k3dSimplePoly, corners, true);
        // The rail clones the path, so the local polyline may go when the lambda ends.
        rail.set_hand_rail_p_curve(&closed);
        rail.set_start_end_offset(20);
    });
    // A closed path has no end posts: even the first and last get only 1002, despite the start and
    // end offset of 20.
    for (const AcDbObjectId& post : posts_) EXPECT_EQ(codesOf(post), Codes({1002}));
    // A start offset of 5 gives the closed rail a start again, and the first post gets the pair of
    // an open rail's end post.
    changeRail([](SteelHandRailComponent& rail) { rail.set_offset_start(5); });
    EXPECT_EQ(codesOf(posts_[0]), Codes({1001, 1002}));
}

TEST_F(HandrailGrips, PostsOnACylinderStairHaveNone) {
    const AcDbObjectId stair = stairOf(1);
    const AcDbObjectId stringer = memberOf(stair, 1, sectionAlong({0, 0, 0}, {100, 0, 0}));
    // The rail learns of the stair only through its support: the stringer is a member of a stair
    // of type 1, and that removes the grips from every post.
    changeRail([&](SteelHandRailComponent& rail) { rail.AddConnection(stringer, kConnectionSupportMember, L""); });
    for (const AcDbObjectId& post : posts_) EXPECT_TRUE(codesOf(post).empty());
    // A member of the stair itself has no grips either.
    EXPECT_TRUE(codesOf(stringer).empty());
}

TEST_F(HandrailGrips, RailsOfABentHandrailGetOneGripPerLongRun) {
    // Allocates a new polyline on each call, so the two members do not share one path.
    const auto bent = [] {
        AcGePoint3dArray corners;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 1000), AcGePoint3d(1000, 0, 1000), AcGePoint3d(1000, 5, 1000),
                                     AcGePoint3d(1000, 1000, 1000)})
            corners.append(p);
        return sectionAlong(new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, false));
    };
    const AcDbObjectId rail = memberOf(railId_, 102, bent());
    const AcDbObjectId grabBar = memberOf(railId_, 104, bent());
    changeRail([](SteelHandRailComponent& data) {
        data.set_type_transition(402);
        data.SetDoubleValueAtField(L"TRANSITION_RADIUS_FILLET", 30);
    });
    // The run of 5 is shorter than a fifth of the radius 30; the grab bar also needs runs longer than 30.
    for (const AcDbObjectId& id : {rail, grabBar}) {
        // The runs are 1000, 5 and 995 long. A fifth of 30 is 6, which drops the 5; the last run
        // goes from y = 5 to y = 1000, with its middle at 502.5.
        const std::vector<Grip> grips = gripsOf(id);
        ASSERT_EQ(grips.size(), 2u);
        EXPECT_EQ(grips[0].code, 1000);
        expectNear(grips[0].point, {500, 0, 1000}, 1e-9);
        expectNear(grips[1].point, {1000, 502.5, 1000}, 1e-9);
    }
    // With radius 0 the limit is 0 too, so the run of 5 counts for the rail, whereas the grab bar
    // then offers nothing.
    changeRail([](SteelHandRailComponent& data) { data.SetDoubleValueAtField(L"TRANSITION_RADIUS_FILLET", 0); });
    EXPECT_EQ(codesOf(rail), Codes({1000, 1000, 1000}));
    EXPECT_TRUE(codesOf(grabBar).empty());
}

TEST_F(HandrailGrips, OtherMembersGetOneAtTheirMiddleAndFittingsNone) {
    const AcDbObjectId rail = memberOf(railId_, 102, sectionAlong({0, 0, 1000}, {1000, 0, 1000}));
    const AcDbObjectId sphere = memberOf(railId_, 111, sectionAlong({0, 0, 1000}, {0, 0, 1100}));
    const std::vector<Grip> grips = gripsOf(rail);
    ASSERT_EQ(grips.size(), 1u);
    EXPECT_EQ(grips[0].code, 1000);
    expectNear(grips[0].point, {500, 0, 1000}, 1e-9);
    EXPECT_EQ(codesOf(sphere), Codes({1000}));
    for (int type : {105, 106, 110, 112, 113, 115, 116, 117}) {
        const AcDbObjectId fitting = memberOf(railId_, type, sectionAlong({0, 0, 0}, {10, 0, 0}));
        EXPECT_TRUE(codesOf(fitting).empty()) << type;
    }
    // The element type alone does not decide: 102 has a grip in a handrail and none in a ladder.
    const AcDbObjectId onLadder = memberOf(assemblyOf(kAssemblyLadder), 102, sectionAlong({0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(codesOf(onLadder).empty());
}

}  // namespace
