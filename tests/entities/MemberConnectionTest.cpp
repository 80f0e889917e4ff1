/*
 * Tests how a steel member answers questions about the connections and assemblies whose ids it
 * holds, and how moving it updates them. The member stores ids, so an answer means opening the
 * entity behind each and reading its type, start point and joints; an id that leads to a plain
 * line is passed over. The fixture puts members and connections into a drawing, connect() fills a
 * member's list, and ask() runs a question on an opened member. Joints and lists are separate
 * links: a connection may name a member whose own list does not hold it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/StraightBoltConnection.h"

namespace {

/// A joint of a connection: primary member, secondary member and the secondary's position.
struct JointSpec {
    AcDbObjectId primary, secondary;
    // With 0 the connection restarts at the secondary's start and with 1 at its end when a joined
    // member is moved; other values do not place it.
    int secondaryPosition = -1;
};

/// Assembly data that counts how often it was asked to build its members.
class CountingAssembly : public SteelAssemblyComponentData {
public:
    CountingAssembly() { set_assembly_type(kAssemblyStair); }
    int get_assembly_comp_version() const override { return GetIntegerValueAtField(L"VER_ASSEM_COMP"); }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject*, AcArray<AcDbGripData*>&, double, int, const AcGeVector3d&,
                                    int) override {
        return Acad::eOk;
    }
    bool CreateElements(ProxyAssemblyComponent*) override {
        ++built;
        return true;
    }
    // Keeps the concrete class, so building through a copy is counted as well.
    SteelAssemblyComponentData* duplicate() const override { return new CountingAssembly(*this); }
    // Shared by all instances and kept between tests, so a test has to reset it before counting.
    static inline int built = 0;
};

class MemberConnection : public MemberTest {
protected:
    /// A wide-flange member in the drawing; with a body, so that it has bounds, when asked.
    static AcDbObjectId member(const AcGePoint3d& start, const AcGePoint3d& end, bool body = false) {
        auto made = wideFlangeMember(start, end);
        // The bounds come from the body, so a member made without one cannot hold a connection
        // within them.
        if (body) {
            EXPECT_TRUE(made->updateSolid());
        }
        return append(made.release());
    }

    /// A connection entity of the type, starting at the point, with the joints.
    static AcDbObjectId connection(long type, const AcGePoint3d& start, std::initializer_list<JointSpec> joints = {}) {
        // Ownership is handed up step by step: the joint to the data, the data to the component
        // and the component to the drawing, so nothing is freed here.
        auto* data = new SteelConnection();
        data->set_connection_type(type);
        data->set_start_point(start);
        for (const JointSpec& spec : joints) {
            auto* joint = new ConstraintPosition();
            joint->makeJoint(spec.primary, spec.secondary);
            joint->set_secondary_pos(spec.secondaryPosition);
            data->addJoint(joint);
        }
        return append(new ProxyAssemblyComponent(data));
    }

    /// Adds the ids to the member's connection list.
    static void connect(const AcDbObjectId& memberId, std::initializer_list<AcDbObjectId> connections) {
        AcDbObjectPointer<VantrelSteelComponent> opened(memberId, AcDb::kForWrite);
        ASSERT_TRUE(opened);
        // Only the member's side of the link is written; the joints that name the member are given
        // when the connection is made.
        for (const AcDbObjectId& id : connections) opened->get_steel_data_for_write()->assignIntoConnection(id);
    }

    // An object that is neither a member nor a connection, used as an id that the member must pass
    // over.
    static AcDbObjectId line() { return append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }

    static AcGePoint3d startOf(const AcDbObjectId& connectionId) {
        AcDbObjectPointer<ProxyAssemblyComponent> opened(connectionId, AcDb::kForRead);
        // No test expects (-1, -1, -1), so a connection that fails to open shows up as a mismatch.
        return opened ? opened->get_steel_data_for_read()->get_start_point() : AcGePoint3d(-1, -1, -1);
    }

    template <class Question>
    static auto ask(const AcDbObjectId& memberId, Question question) {
        AcDbObjectPointer<VantrelSteelComponent> opened(memberId, AcDb::kForRead);
        EXPECT_TRUE(opened);
        return question(*opened);
    }
};

TEST_F(MemberConnection, MiterAndCopeQuestionsReadTheConnectionType) {
    const AcGePoint3d origin;
    // Type 1 is a miter, 2 a cope and 3 a bracing; 4 stands for a type that is none of these.
    const AcDbObjectId miter = connection(1, origin), cope = connection(2, origin), bracing = connection(3, origin),
                       other = connection(4, origin), noData = append(new ProxyAssemblyComponent()),
                       notConnection = append(new ProxyAssemblyComponent(new StraightBoltConnection()));
    // A straight-bolt connection is a connection of type 0.
    const struct {
        std::initializer_list<AcDbObjectId> connections;
        bool miter, cope;
    } cases[] = {{{}, false, false},
                 {{miter}, true, false},
                 {{cope}, false, true},
                 {{bracing, other, notConnection}, false, false},
                 {{line(), noData, miter, cope}, true, true}};
    // The last case lists a line and a component without data ahead of the real connections, so an
    // id with nothing to read must be skipped and must not end the search.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connections.size());
        // Each case gets a new beam, because connect() adds to the list and ids from earlier cases
        // would carry over.
        const AcDbObjectId beam = member({0, 0, 0}, {1000, 0, 0});
        connect(beam, c.connections);
        EXPECT_EQ(ask(beam, [](VantrelSteelComponent& m) { return m.HasMiterConnection(); }), c.miter);
        EXPECT_EQ(ask(beam, [](VantrelSteelComponent& m) { return m.HasCopeConnection(); }), c.cope);
    }
    VantrelSteelComponent bare;
    EXPECT_FALSE(bare.HasMiterConnection());
    EXPECT_FALSE(bare.HasConnectionAtPos(origin));
}

TEST_F(MemberConnection, AConnectionAtAPointCountsOnlyWithAMiterOrCope) {
    const AcDbObjectId mitred = member({0, 0, 0}, {1000, 0, 0}), braced = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId bracing = connection(3, {7, 0, 0});
    connect(mitred, {connection(1, {5, 0, 0}), bracing});
    connect(braced, {bracing});
    const struct {
        AcDbObjectId member;
        AcGePoint3d point;
        bool answer;
    } cases[] = {{mitred, {5, 0, 0}, true},
                 {mitred, {5, 0, 1e-12}, true},
                 {mitred, {7, 0, 0}, true},  // any connection's start, once the member has a miter
                 {mitred, {6, 0, 0}, false},
                 {braced, {7, 0, 0}, false}};
    // Both members hold the same bracing at (7, 0, 0), but only the mitred one answers true there:
    // the miter opens the question, and then each listed connection's start counts. The offset of
    // 1e-12 shows that points are compared within a tolerance.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.answer);
        EXPECT_EQ(ask(c.member, [&](VantrelSteelComponent& m) { return m.HasConnectionAtPos(c.point); }), c.answer);
    }
}

TEST_F(MemberConnection, ConnectionsWithAnotherMemberNeedAJointAndItsBounds) {
    // A beam framing into the top of a column 150 wide and 300 deep.
    const AcDbObjectId column = member({0, 0, 0}, {0, 0, 3000}, true);
    const AcDbObjectId far = member({10000, 0, 0}, {10000, 0, 3000}, true);
    const AcDbObjectId gone = member({0, 5000, 0}, {0, 5000, 3000}, true);
    const AcDbObjectId beam = member({0, 0, 3000}, {4000, 0, 3000});
    // Each entry covers one situation: a line to pass over, a miter at the column's top, a miter
    // at that same point whose joint names a member 10000 away, and a cope whose joint names the
    // member erased below.
    connect(beam, {line(), connection(1, {0, 0, 3000}, {{column, beam}}), connection(1, {0, 0, 3000}, {{far, beam}}),
                   connection(2, {9, 9, 9}, {{gone, beam}})});
    {
        AcDbObjectPointer<VantrelSteelComponent> erased(gone, AcDb::kForWrite);
        // Erasing leaves the id in the joint, so it still matches, but the member can no longer be
        // opened to read its bounds.
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    const struct {
        AcDbObjectId other;
        int type;
        bool answer;
    } cases[] = {{column, -1, true}, {column, 1, true},
                 {column, 2, false}, {far, -1, false},  // joined, but the connection does not start within its bounds
                 {gone, 2, true},                       // a member that does not open is taken at its joint's word
                 {gone, 1, false},   {line(), -1, false}};
    // A type of -1 asks for no particular type. The column is joined by a miter alone, so asking
    // for 2 fails; the erased member is joined by a cope alone, so asking for 1 fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.answer);
        EXPECT_EQ(ask(beam, [&](VantrelSteelComponent& m) { return m.HasConnectionWith(c.other, c.type); }), c.answer);
    }
}

TEST_F(MemberConnection, AMemberWithoutABodyHasNoBoundsToHoldAConnection) {
    // The post's body is not built yet, so nothing lies within its bounds, not even a connection at the origin.
    const AcDbObjectId post = member({0, 0, 0}, {0, 0, 3000});
    const AcDbObjectId beam = member({0, 0, 0}, {4000, 0, 0});
    // The joint, the type and the start point all fit, so the missing body is the only ground for
    // the answer false.
    connect(beam, {connection(1, {0, 0, 0}, {{post, beam}})});
    EXPECT_FALSE(ask(beam, [&](VantrelSteelComponent& m) { return m.HasConnectionWith(post, -1); }));
    EXPECT_FALSE(ask(beam, [&](VantrelSteelComponent& m) { return m.HasConnectionWith(post, 1); }));
}

TEST_F(MemberConnection, BracingsAreLookedAtFromTheOtherMember) {
    const AcDbObjectId column = member({0, 0, 0}, {0, 0, 3000}, true);
    const AcDbObjectId brace = member({0, 0, 3000}, {3000, 0, 0});
    // Only the brace's list holds the bracing. It starts at the column's top, within the column's
    // bounds, and its joint names both members.
    connect(brace, {connection(3, {0, 0, 3000}, {{column, brace}})});
    const auto with = [&](int type) {
        return ask(brace, [&](VantrelSteelComponent& m) { return m.HasConnectionWith(column, type); });
    };
    // The column does not know the bracing: only a question for bracings looks at its joints and the column's bounds.
    EXPECT_FALSE(with(-1));
    EXPECT_TRUE(with(3));
    EXPECT_FALSE(with(4));

    // Once a connection of the column holds the brace, the bracing answers for any type that connection has.
    connect(column, {connection(1, {50, 50, 50}, {{column, brace}})});
    EXPECT_TRUE(with(-1));
    EXPECT_TRUE(with(1));
    // The type asked for is matched against the column's own connection, which is a miter, so 2
    // finds nothing.
    EXPECT_FALSE(with(2));
}

TEST_F(MemberConnection, AssemblyAndElementTypesComeFromTheOwningAssembly) {
    const AcDbObjectId loose = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId typed = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId owned = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId strayed = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId assembly = append(new ProxyAssemblyComponent(new StraightBoltConnection()));
    {
        // The scope closes the assembly before the members are asked, since they open it
        // themselves to find their type.
        AcDbObjectPointer<ProxyAssemblyComponent> opened(assembly, AcDb::kForWrite);
        ASSERT_TRUE(opened->AppenElement(owned, 110));
        ASSERT_TRUE(opened->AppenElement(typed, 110));
    }
    const auto setUp = [](const AcDbObjectId& id, const AcDbObjectId& assemblyId, int memberType) {
        AcDbObjectPointer<VantrelSteelComponent> opened(id, AcDb::kForWrite);
        opened->set_assembly_id(assemblyId);
        opened->get_steel_data_for_write()->set_steel_member_type(memberType);
    };
    setUp(typed, assembly, 7);
    setUp(owned, assembly, -1);
    setUp(strayed, line(), -1);
    // A member's own type wins: 7 is answered although the assembly lists that member as 110. With
    // -1 of its own, the member takes the 110 from the assembly. An assembly id that leads to a
    // line counts as no assembly, so both answers are -1.
    const struct {
        AcDbObjectId member;
        int assemblyType, elementType;
    } cases[] = {
        {loose, -1, -1}, {typed, kAssemblyStraightBolt, 7}, {owned, kAssemblyStraightBolt, 110}, {strayed, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elementType);
        EXPECT_EQ(ask(c.member, [](VantrelSteelComponent& m) { return m.GetAssemblyType(); }), c.assemblyType);
        EXPECT_EQ(ask(c.member, [](VantrelSteelComponent& m) { return m.GetElementType(); }), c.elementType);
    }
    VantrelSteelComponent bare;
    EXPECT_EQ(bare.GetAssemblyType(), -1);
    EXPECT_EQ(bare.GetElementType(), -1);
}

TEST_F(MemberConnection, ConstraintsRebuildTheirAssembliesUnlessTheMemberIsInOne) {
    CountingAssembly::built = 0;
    const AcDbObjectId first = append(new ProxyAssemblyComponent(new CountingAssembly()));
    const AcDbObjectId second = append(new ProxyAssemblyComponent(new CountingAssembly()));
    const AcDbObjectId free = member({0, 0, 0}, {1000, 0, 0}), inside = member({0, 0, 0}, {1000, 0, 0});
    for (const AcDbObjectId& id : {free, inside}) {
        AcDbObjectPointer<VantrelSteelComponent> opened(id, AcDb::kForWrite);
        // The line stands between the two assemblies, so a count of 2 also shows that a wrong id
        // does not stop the loop.
        for (const AcDbObjectId& constraint : {first, line(), second}) opened->AddConstraintId(constraint);
    }
    {
        AcDbObjectPointer<VantrelSteelComponent> opened(inside, AcDb::kForWrite);
        opened->set_assembly_id(first);
    }
    EXPECT_TRUE(ask(free, [](VantrelSteelComponent& m) { return m.UpdateConstrains(); }));
    EXPECT_EQ(CountingAssembly::built, 2);
    // This member has the same constraints but belongs to an assembly, so it answers false and the
    // count stays at 2.
    EXPECT_FALSE(ask(inside, [](VantrelSteelComponent& m) { return m.UpdateConstrains(); }));
    EXPECT_EQ(CountingAssembly::built, 2);
    VantrelSteelComponent bare;
    EXPECT_FALSE(bare.UpdateConstrains());
}

TEST_F(MemberConnection, ATransformRestartsEachConnectionAtItsLastJoinedSecondaryEnd) {
    const AcDbObjectId beam = member({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId post = member({0, 2000, 0}, {0, 2000, 500});
    const AcDbObjectId gone = member({0, 3000, 0}, {0, 3000, 500});
    // The beam is the secondary at position 1, so the connection follows the beam's end.
    const AcDbObjectId atEnd = connection(1, {9, 9, 9}, {{post, beam, 1}});
    // The last joint with a position of 0 or 1 decides; the beam itself is read while it is open for write.
    const AcDbObjectId lastDecides = connection(2, {9, 9, 9}, {{beam, post, 1}, {post, beam, 0}, {post, beam, 5}});
    // The second joint would decide, but its member is erased and cannot be opened, so the first
    // stands and gives the start of the post.
    const AcDbObjectId throughOther = connection(2, {9, 9, 9}, {{beam, post, 0}, {beam, gone, 1}});
    {
        AcDbObjectPointer<VantrelSteelComponent> erased(gone, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    connect(beam, {line(), atEnd, lastDecides, throughOther});
    {
        AcDbObjectPointer<VantrelSteelComponent> opened(beam, AcDb::kForWrite);
        ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation({0, 100, 0})), Acad::eOk);
        EXPECT_EQ(opened->getStartPoint(), AcGePoint3d(0, 100, 0));
    }
    // The beam's end moves from (1000, 0, 0) to (1000, 100, 0) and takes the connection along. The
    // next one lands on the beam's moved start, since position 5 is passed over, and the third on
    // the post's start, which has no shift of 100 because the post did not move.
    EXPECT_EQ(startOf(atEnd), AcGePoint3d(1000, 100, 0));
    EXPECT_EQ(startOf(lastDecides), AcGePoint3d(0, 100, 0));
    EXPECT_EQ(startOf(throughOther), AcGePoint3d(0, 2000, 0));

    // With the transform switch off nothing follows.
    {
        AcDbObjectPointer<VantrelSteelComponent> opened(beam, AcDb::kForWrite);
        // The switch holds back the member's own data as well: the transform reports success, yet
        // the start stays at (0, 100, 0).
        opened->get_steel_data_for_write()->setTransformData(false);
        ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation({0, 100, 0})), Acad::eOk);
        EXPECT_EQ(opened->getStartPoint(), AcGePoint3d(0, 100, 0));
    }
    EXPECT_EQ(startOf(atEnd), AcGePoint3d(1000, 100, 0));
}

TEST_F(MemberConnection, AMemberOutsideTheDrawingMovesOnlyItsData) {
    const AcDbObjectId post = member({0, 2000, 0}, {0, 2000, 500});
    auto beam = wideFlangeMember({0, 0, 0}, {1000, 0, 0});
    // The beam has not been added to a drawing, so the id in the joint is null. Had the connection
    // followed, the post's end would have put it at (0, 2000, 500); it stays at (9, 9, 9).
    const AcDbObjectId joined = connection(1, {9, 9, 9}, {{beam->objectId(), post, 1}});
    beam->get_steel_data_for_write()->assignIntoConnection(joined);
    ASSERT_EQ(beam->transformBy(AcGeMatrix3d::translation({0, 0, 10})), Acad::eOk);
    EXPECT_EQ(beam->getStartPoint(), AcGePoint3d(0, 0, 10));
    EXPECT_EQ(startOf(joined), AcGePoint3d(9, 9, 9));
}

}  // namespace
