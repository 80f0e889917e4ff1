/*
 * Tests how a handrail works with the entities around it in a drawing: the members it creates,
 * frees and moves, and the supports it is connected to. Most tests fill the fixture's handrail
 * through helpers that open it for write themselves, and only then open it to call its data
 * object. That order matters, since the helpers need the entity closed. The last part needs no
 * drawing and checks, on a small two-segment rail, when a post may stand off a corner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "HandrailFixture.h"

namespace {

// Every test that loops over this list looks the ids up in the map from oneOfEach, so both must
// cover the same types.
constexpr int kAllTypes[] = {101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 113, 115, 116, 117};

class HandrailMembers : public HandrailTest {
protected:
    HandrailMembers() { railId_ = assemblyOf(kAssemblyHandRail); }

    /// One member of every element type, each along its own line.
    std::map<int, AcDbObjectId> oneOfEach() {
        std::map<int, AcDbObjectId> members;
        // The comma operator raises y after the member is made, so the first line lies at y = 0
        // and each later one 10 further on.
        double y = 0;
        for (int type : kAllTypes)
            members[type] = memberOf(railId_, type, sectionAlong({0, y, 0}, {100, y, 0})), y += 10;
        return members;
    }

    /// A support of the handrail: a member of the assembly (null for none) along the line, recorded with kind 10.
    AcDbObjectId support(const AcDbObjectId& owner, const AcGePoint3d& start, const AcGePoint3d& end) {
        // A null owner gives a free member, which belongs to no assembly but can still be recorded
        // as a support.
        const AcDbObjectId id = owner.isNull() ? freeMember(start, end) : memberOf(owner, 1, sectionAlong(start, end));
        AcDbObjectPointer<ProxyAssemblyComponent> rail(railId_, AcDb::kForWrite);
        EXPECT_TRUE(rail->AddConnection(id, kConnectionSupportMember, L"support"));
        return id;
    }

    AcDbObjectId railId_;
};

TEST_F(HandrailMembers, AMembersElementTypeComesFromItsHandrail) {
    // Creating a member with a type and asking for it again must give the same number for each
    // type.
    const auto members = oneOfEach();
    for (int type : kAllTypes) {
        AcDbObjectPointer<VantrelSteelComponent> member(members.at(type));
        EXPECT_EQ(DbxUtils::FindTypeElementHandrail(member.get()), type);
    }
    EXPECT_EQ(DbxUtils::FindTypeElementHandrail(nullptr), -1);

    const AcDbObjectId loose = freeMember({0, 0, 0}, {1, 0, 0});
    const AcDbObjectId onLadder = memberOf(assemblyOf(kAssemblyLadder), 103, sectionAlong({0, 0, 0}, {0, 0, 1}));
    for (const AcDbObjectId& id : {loose, onLadder}) {
        AcDbObjectPointer<VantrelSteelComponent> member(id);
        EXPECT_EQ(DbxUtils::FindTypeElementHandrail(member.get()), -1);
    }
    // A member that names the handrail but is not among its members.
    AcDbObjectPointer<VantrelSteelComponent> stray(freeMember({0, 0, 0}, {1, 0, 0}), AcDb::kForWrite);
    // Naming the handrail is not enough: the type is looked up among the handrail's own members,
    // and this one was never added there.
    stray->set_assembly_id(railId_);
    EXPECT_EQ(DbxUtils::FindTypeElementHandrail(stray.get()), -1);
}

TEST_F(HandrailMembers, TheGrabBarValueIsTheTransitionRadius) {
    {
        // The inner scope closes the rail before the function below has to open it by id.
        AcDbObjectPointer<ProxyAssemblyComponent> rail(railId_, AcDb::kForWrite);
        railOf(rail).SetDoubleValueAtField(L"TRANSITION_RADIUS_FILLET", 30);
    }
    EXPECT_EQ(DbxUtils::GetOffsetCurveGrabBarValue(railId_), 30);
    // A null id and an assembly that is not a handrail both give 0.0, so a caller cannot tell them
    // from a radius of 0.
    EXPECT_EQ(DbxUtils::GetOffsetCurveGrabBarValue(AcDbObjectId()), 0.0);
    EXPECT_EQ(DbxUtils::GetOffsetCurveGrabBarValue(append(new ProxyAssemblyComponent())), 0.0);
}

TEST_F(HandrailMembers, FreeingKeepsTheRunsOfABentHandrail) {
    for (const int transition : {402, 401}) {
        SCOPED_TRACE(transition);
        // Each pass makes new members, and does so before the assembly is opened, because memberOf
        // opens it for write itself.
        const auto members = oneOfEach();
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(railId_, AcDb::kForWrite);
        SteelHandRailComponent& rail = railOf(assembly);
        rail.set_type_transition(transition);
        // Collects the member ids into one list per kind; FreeAllIdsComponent then works from the
        // collected ids, so this call comes first.
        rail.GetAllIdsForAllComponent(assembly.get());
        EXPECT_EQ(rail.GetPostIds(), AcArray<AcDbObjectId>({members.at(103)}));
        EXPECT_EQ(rail.GetPieceConnectorIds(), AcArray<AcDbObjectId>({members.at(117)}));
        rail.FreeAllIdsComponent();
        for (int type : kAllTypes) {
            const bool run = type == 101 || type == 102 || type == 104 || type == 107 || type == 108 || type == 113;
            // Only transition 402 spares the six run types; the other nine are erased, and with
            // 401 all fifteen are.
            const bool kept = transition == 402 && run;
            EXPECT_EQ(isErased(members.at(type)), !kept) << type;
            // A freed member is also dropped from the handrail's elements and answers -1, while a
            // kept one retains its type.
            EXPECT_EQ(rail.elementType(members.at(type)), kept ? type : -1) << type;
        }
        EXPECT_TRUE(rail.GetPostIds().isEmpty());
        EXPECT_EQ(rail.GetRailIds().isEmpty(), transition != 402);
        // Clears the runs kept by the 402 pass, so the 401 pass starts with nothing but its own
        // members.
        for (int type : kAllTypes) rail.RemoveElement(members.at(type));
    }
}

TEST_F(HandrailMembers, TheFirstSupportInAnAssemblyTellsTheStair) {
    // Types 1 and 2 count as cylinder stairs. Type 0 is reported but does not count, and a landing
    // leaves the caller's 77 untouched.
    const struct {
        AssemblyTypeCode owner;
        int stairType;
        bool cylinder;
        int answered;
    } cases[] = {{kAssemblyStair, 2, true, 2},
                 {kAssemblyStair, 1, true, 1},
                 {kAssemblyStair, 0, false, 0},
                 {kAssemblyLanding, -1, false, 77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stairType);
        // Each case gets a new handrail, since supports recorded for an earlier one would be found
        // first.
        railId_ = assemblyOf(kAssemblyHandRail);
        support(AcDbObjectId(), {0, 0, 0}, {10, 0, 0});  // in no assembly: passed over
        const AcDbObjectId owner = c.owner == kAssemblyStair ? stairOf(c.stairType) : assemblyOf(c.owner);
        support(owner, {0, 0, 0}, {10, 0, 0});
        // A cylinder stair that would give true and 1 if the search went on. The landing case
        // shows that the first support in any assembly ends it.
        support(stairOf(1), {0, 0, 0}, {10, 0, 0});  // after the first that counts
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(railId_);
        const auto& rail = *static_cast<const SteelHandRailComponent*>(assembly->get_steel_data_for_read());
        EXPECT_TRUE(rail.HasSupportMember());
        int stairType = 77;
        EXPECT_EQ(rail.CheckIsHandrailOnCylinderStair(stairType), c.cylinder);
        EXPECT_EQ(stairType, c.answered);
    }
    SteelHandRailComponent alone;
    int stairType = 5;
    // With no supports the answer is false and the output keeps the caller's 5, so callers must
    // set it beforehand.
    EXPECT_FALSE(alone.HasSupportMember());
    EXPECT_FALSE(alone.CheckIsHandrailOnCylinderStair(stairType));
    EXPECT_EQ(stairType, 5);
}

TEST_F(HandrailMembers, PostTrimPutsLevelSupportsFirstAndDropsOnesWithoutPath) {
    const AcDbObjectId sloped = support(AcDbObjectId(), {0, 0, 0}, {100, 0, 50});
    const AcDbObjectId levelOnStair = support(stairOf(0), {0, 0, 10}, {100, 30, 10});
    // The ends differ by 0.00005 in z, which still counts as level; the first support rises by 50
    // and does not.
    const AcDbObjectId level = support(AcDbObjectId(), {0, 0, 5}, {0, 100, 5.00005});
    AcDbObjectId pathless;
    {
        auto member = wideFlangeMember({0, 0, 0}, {1, 0, 0});
        // The path is removed before the member enters the drawing, which leaves a support with no
        // curve to trim against.
        member->get_steel_data_for_write()->set_path_extrude(nullptr);
        pathless = append(member.release());
    }
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(railId_, AcDb::kForWrite);
    SteelHandRailComponent& rail = railOf(assembly);

    // The list is both input and output: the call adds the supports recorded in the assembly to
    // what the caller passes.
    AcArray<AcDbObjectId> supports({pathless});
    bool straight = false;
    EXPECT_TRUE(rail.CheckConditionPostTrim(assembly.get(), supports, straight));
    EXPECT_TRUE(straight);
    // Level supports come first in the order they were recorded, then the sloped one, although it
    // was recorded before them. The pathless one is gone.
    EXPECT_EQ(supports, AcArray<AcDbObjectId>({levelOnStair, level, sloped}));

    AcArray<AcDbObjectId> none;
    straight = false;
    // With a null assembly the recorded supports are not read, so an empty list stays empty and
    // the answer is false.
    EXPECT_FALSE(rail.CheckConditionPostTrim(nullptr, none, straight));
    EXPECT_FALSE(straight);
    AcArray<AcDbObjectId> onlyPathless({pathless});
    // True does not promise a usable support: the only entry is dropped for want of a path, so the
    // caller must check the list as well.
    EXPECT_TRUE(rail.CheckConditionPostTrim(nullptr, onlyPathless, straight));
    EXPECT_TRUE(onlyPathless.isEmpty());
}

TEST_F(HandrailMembers, TransformingTheComponentMovesEveryMember) {
    const auto members = oneOfEach();
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(railId_, AcDb::kForWrite);
    railOf(assembly).TransfromComponent(assembly.get(), AcGeMatrix3d::translation({0, 0, 7}));
    for (int type : kAllTypes) {
        AcDbObjectPointer<VantrelSteelComponent> member(members.at(type));
        // The members were created at z = 0, so a start at 7 shows that each one moved exactly
        // once.
        EXPECT_EQ(member->getStartPoint().z, 7) << type;
    }
}

/// A handrail along an open path of two segments, 20 long, or a closed square of 40, with a path offset of the
/// given length.
struct CornerRail {
    CornerRail(bool closed, double offsetLength) {
        AcGePoint3dArray corners;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)})
            corners.append(p);
        if (closed) corners.append(AcGePoint3d(0, 10, 0));
        // A local is enough for the path, which the rail clones; the offset line is lent by
        // pointer and so has to be a member.
        AcDb3dPolyline path(AcDb::k3dSimplePoly, corners, closed);
        rail.set_hand_rail_p_curve(&path);
        offset = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(offsetLength, 0, 0));
        rail.set_hand_rail_path_offset(offset.get());
        rail.set_arr_segment({new AcDbLine({0, 0, 0}, {10, 0, 0}), new AcDbLine({10, 0, 0}, {10, 10, 0})});
        rail.set_type_transition(401);
    }
    // Declared before the rail and so destroyed after it, which keeps the rail's pointer valid to
    // the end.
    std::unique_ptr<AcDbLine> offset;
    SteelHandRailComponent rail;
};

TEST(HandrailCorner, PostsStandOffCornersBySideMountAndLength) {
    // On a stair only connection 3 passes, even with an offset 1 long. Elsewhere length matters:
    // with a path of 20 and a start offset of 0.5, 19.6 passes and 19.4 fails, on either side of
    // 19.5. The closed path of 40 passes with 39.6 in the same way. The last corner passes only on
    // the stair and on the closed rail without offsets.
    const struct {
        const char* name;
        bool closed, onStair;
        double offsetLength, startOffset;
        int transition, connection;
        double corner;
        bool first, last;
    } cases[] = {
        {"stair, connection 3", false, true, 1, 0, 401, 3, 0, true, true},
        {"stair, connection 4", false, true, 30, 0, 401, 4, 0, false, false},
        {"side mount, long offset", false, false, 19.6, 0.5, 401, 4, 0, true, false},
        {"closed, but with a start offset", true, false, 39.6, 0.5, 401, 5, 0, true, false},
        {"closed without offsets", true, false, 41, 0, 401, 6, 0, true, true},
        {"side mount, short offset", false, false, 19.4, 0.5, 401, 4, 0, false, false},
        {"not side mounted", false, false, 30, 0, 401, 2, 0, false, false},
        {"bent with sharp corners", false, false, 30, 0, 402, 4, 0, true, false},
        {"bent with a corner radius", false, false, 30, 0, 402, 4, 1, false, false},
        {"no transition", false, false, 30, 0, -1, 4, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CornerRail f(c.closed, c.offsetLength);
        f.rail.SetHandRailIsOnStair(c.onStair);
        f.rail.set_offset_start(c.startOffset);
        // Replaces the 401 set by the constructor; 402 passes only with a corner offset of 0, and
        // -1 does not pass.
        f.rail.set_type_transition(c.transition);
        f.rail.set_type_connection(c.connection);
        f.rail.set_CornerParameter_offset(c.corner);
        EXPECT_EQ(f.rail.IsAllowOffsetPostAtCorner(0), c.first);
        EXPECT_EQ(f.rail.IsAllowOffsetPostAtCorner(1), c.last);
    }
    // A rail with a transition but no path, segments or offset curve must answer false rather than
    // read a null curve.
    SteelHandRailComponent bare;
    bare.set_type_transition(401);
    EXPECT_FALSE(bare.IsAllowOffsetPostAtCorner(0));
}

}  // namespace
