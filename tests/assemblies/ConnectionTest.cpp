/*
 * Tests the plain connection, the joints in it and the sphere that marks it on screen. A joint
 * links a primary and a secondary member by id and keeps its other values in a keyed store; a
 * connection holds the joints it is given until RemoveJoint hands one back. The filed record is
 * the assembly part, then the connection type, the joint count and one entry per joint, led by the
 * detail type that selects the class. The symbol takes its radius from the members of the first
 * joint and is drawn only if a global switch and the connection's symbol type allow it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AssemblyFixture.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/assemblies/ConstraintCoping.h"
#include "vantrel/assemblies/ConstraintMiter.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/StraightBoltConnection.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

using namespace records;

/// A joint entry of the connection record: its detail type, both ids and a store holding only "DETAIL_TYPE".
Items jointEntry(int detailType, const AcDbObjectId& primary, const AcDbObjectId& secondary) {
    // The detail type appears twice: first in front, where the list reader needs it to choose the
    // class, and again as a field in the joint's own store. The int32(1) is the number of fields,
    // and the int32(2) before the key marks an integer value.
    return {int32(detailType), softId(primary),      softId(secondary), int32(1),
            int32(2),          text(L"DETAIL_TYPE"), int32(detailType)};
}

class Connection : public AssemblyTest {
protected:
    // The switch is a global that outlives the test, so it is turned off here; otherwise a later
    // test would start with symbols switched on.
    ~Connection() override { gbConnectionSymbolToggle = false; }

    /// The assembly record of an empty connection, up to its connection tail.
    static Items emptyAssemblyRecord(SteelConnection& connection) {
        AcDbRecordingFiler filer;
        // The qualified call writes just the base part. Expected records are built on this head,
        // so the tests do not depend on its layout.
        connection.SteelAssemblyComponentData::dwgOut(&filer);
        return filer.items();
    }
};

TEST_F(Connection, NewJointsHaveNullIdsAndTheirDetailType) {
    const ConstraintPosition position;
    const ConstraintMiter miter;
    const ConstraintCoping coping;
    // The order is the detail type itself: the loop index doubles as the expected code, 0 for
    // position, 1 for miter and 2 for coping.
    const SteelJoint* joints[] = {&position, &miter, &coping};
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        const SteelJoint& joint = *joints[type];
        EXPECT_EQ(joint.get_joint_detail_type(), type);
        EXPECT_TRUE(joint.get_primary_id().isNull());
        EXPECT_TRUE(joint.get_secondary_id().isNull());
        EXPECT_FALSE(joint.get_updated_primary_status());
        EXPECT_FALSE(joint.get_updated_secondary_status());
        // Integer fields that are missing from the store answer -1, and the missing offset below
        // answers 0.0.
        EXPECT_EQ(joint.get_joint_type(), -1);
        EXPECT_EQ(joint.get_primary_pos(), -1);
        EXPECT_EQ(joint.get_type_cope(), -1);
        EXPECT_EQ(joint.get_distance_offset_cope(), 0.0);
        // Both ids of a new joint are null, so it counts as containing the null id. Callers that
        // search by id should rule out null first.
        EXPECT_TRUE(joint.HasContained(AcDbObjectId::kNull));
    }
    // The answer for a null member depends on the class: the miter joint says false, the other two
    // say true.
    EXPECT_FALSE(ConstraintMiter().UpdateForComponent(nullptr));
    EXPECT_TRUE(ConstraintCoping().UpdateForComponent(nullptr));
    EXPECT_TRUE(ConstraintPosition().UpdateForComponent(nullptr));
}

TEST_F(Connection, AJointFilesItsIdsAndStoreButNotItsFlags) {
    const AcDbObjectId primary = someObject(), secondary = someObject();
    ConstraintCoping joint;
    // Stores both ids; the primary comes first here and in the record.
    joint.makeJoint(primary, secondary);
    joint.set_primary_pos(1);
    joint.set_distance_offset_cope(12.5);
    joint.set_updated_primary_status(true);
    AcDbRecordingFiler filer;
    ASSERT_EQ(joint.dwgOutFields(&filer), Acad::eOk);
    // No detail type leads here, because dwgOutFields writes the joint alone and the list writer
    // adds it. The count 3 covers DETAIL_TYPE, PRIMARY_POS and COPE_OFFSET. Each field is a type
    // mark, a key and a value: the mark is 2 before the two integers and 0 before the double 12.5.
    EXPECT_THAT(filer.items(), testing::ElementsAre(softId(primary), softId(secondary), int32(3), int32(2),
                                                    text(L"DETAIL_TYPE"), int32(2), int32(2), text(L"PRIMARY_POS"),
                                                    int32(1), int32(0), text(L"COPE_OFFSET"), real(12.5)));
    filer.rewind();
    ConstraintCoping read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.get_primary_id(), primary);
    EXPECT_EQ(read.get_secondary_id(), secondary);
    EXPECT_EQ(read.get_primary_pos(), 1);
    EXPECT_EQ(read.get_distance_offset_cope(), 12.5);
    // The flag was true when the joint was written. It is not among the items above, so a joint
    // that has been read starts with it cleared.
    EXPECT_FALSE(read.get_updated_primary_status());
}

TEST_F(Connection, AJointCopyKeepsIdsAndFlagsAndHasAStoreOfItsOwn) {
    const AcDbObjectId primary = someObject(), secondary = someObject();
    ConstraintPosition joint;
    joint.makeJoint(primary, secondary);
    joint.set_updated_primary_status(true);
    joint.set_updated_secondary_status(true);
    joint.set_distance_offset_cope(4.0);
    ConstraintPosition copy(joint);
    ConstraintPosition assigned;
    assigned = joint;
    std::unique_ptr<SteelJoint> cloned(joint.clone());
    // Changed after the three copies are made: any copy that shared the store would now answer 9.0
    // and not 4.0.
    joint.set_distance_offset_cope(9.0);
    for (const SteelJoint* c : {static_cast<const SteelJoint*>(&copy), static_cast<const SteelJoint*>(&assigned),
                                static_cast<const SteelJoint*>(cloned.get())}) {
        EXPECT_EQ(c->get_primary_id(), primary);
        EXPECT_EQ(c->get_secondary_id(), secondary);
        EXPECT_TRUE(c->get_updated_primary_status());
        EXPECT_TRUE(c->get_updated_secondary_status());
        EXPECT_EQ(c->get_joint_detail_type(), kJointPosition);
        EXPECT_EQ(c->get_distance_offset_cope(), 4.0);
    }
    // clone() is called through the joint but returned as the base type, so the cast checks that
    // the class was kept and not sliced to SteelJoint.
    EXPECT_NE(dynamic_cast<ConstraintPosition*>(cloned.get()), nullptr);
}

TEST_F(Connection, TheJointListReadsEachDetailTypeIntoItsClass) {
    const AcDbObjectId a = someObject(), b = someObject();
    SteelConnection written;
    written.SetAssemblyGUID(L"C");
    written.set_connection_type(2);
    for (int type = 0; type <= 3; ++type) {
        // Types 0 to 3 have a class. Type 3 is made as a ConstraintCoping that keeps 3 as its
        // detail type, as the read below shows, so class and type do not map one to one.
        SteelJoint* joint = SteelConnection::intJointByType(type);
        ASSERT_NE(joint, nullptr);
        joint->makeJoint(a, b);
        written.addJoint(joint);
    }
    EXPECT_EQ(SteelConnection::intJointByType(4), nullptr);
    EXPECT_EQ(SteelConnection::intJointByType(-1), nullptr);

    const Items head = emptyAssemblyRecord(written);
    // After the head come the connection type 2 and the joint count 4, then the entries in the
    // order of adding.
    const Items expected = head + Items{int32(2), int32(4)} + jointEntry(0, a, b) + jointEntry(1, a, b) +
                           jointEntry(2, a, b) + jointEntry(3, a, b);
    AcDbRecordingFiler filer;
    ASSERT_EQ(written.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(expected));

    // An entry of a type without a class is read and dropped, and the next one is read in its place.
    const Items stored = head + Items{int32(2), int32(4)} + jointEntry(0, a, b) + jointEntry(7, b, a) +
                         jointEntry(3, b, b) + jointEntry(1, a, a);
    // The ids differ from entry to entry, so a reader that lost its place after the unknown type 7
    // would put wrong ids into the joints that follow.
    fill(filer, stored);
    SteelConnection read;
    // This joint must be gone after reading: the stored list replaces the old one, leaving 3
    // joints and not 4.
    read.addJoint(new ConstraintMiter());
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    // The whole record has been consumed, including the body of the entry that was dropped.
    EXPECT_TRUE(filer.atEndOfRecord());
    EXPECT_EQ(read.get_connection_type(), 2);
    const AcArray<SteelJoint*> joints = read.get_joints();
    // The stored count is 4, but type 7 yields no joint, so positions shift: joints[1] comes from
    // the third entry and joints[2] from the fourth.
    ASSERT_EQ(joints.length(), 3);
    EXPECT_NE(dynamic_cast<ConstraintPosition*>(joints[0]), nullptr);
    EXPECT_NE(dynamic_cast<ConstraintCoping*>(joints[1]), nullptr);
    EXPECT_EQ(joints[1]->get_joint_detail_type(), 3);
    EXPECT_EQ(joints[1]->get_primary_id(), b);
    EXPECT_NE(dynamic_cast<ConstraintMiter*>(joints[2]), nullptr);
    EXPECT_EQ(joints[2]->get_secondary_id(), a);
}

TEST_F(Connection, DamagedJointListsAndRefusedDataFail) {
    const AcDbObjectId a = someObject(), b = someObject();
    SteelConnection plain;
    const Items head = emptyAssemblyRecord(plain);
    // The version case fails before any joint entry, so the joint counted there is the one added
    // before the read. In the second case the count promises 3 entries but the record ends inside
    // the second. In the third the count is the largest int with a single entry behind it, so the
    // reader has to stop at the end of the data and must not rely on the count, for instance to
    // reserve space.
    const struct {
        const char* name;
        Items items;
        Acad::ErrorStatus status;
        int joints;
    } cases[] = {
        {"data version 0", {int32(0), int32(2), int32(1)}, Acad::eFilerError, 1},
        {"joints cut short", head + Items{int32(1), int32(3)} + jointEntry(2, a, b) + Items{int32(1), softId(a)},
         Acad::eEndOfFile, 1},
        {"wild joint count", head + Items{int32(1), int32(0x7fffffff)} + jointEntry(1, a, b), Acad::eEndOfFile, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbRecordingFiler filer;
        fill(filer, c.items);
        SteelConnection read;
        // Gives the connection a joint of its own beforehand, so that the version case can show
        // that a refused record leaves the list alone.
        read.addJoint(new ConstraintCoping());
        EXPECT_EQ(read.dwgIn(&filer), c.status);
        EXPECT_EQ(read.get_joints().length(), c.joints);
    }
}

TEST_F(Connection, StraightBoltFilesThePlainConnectionRecord) {
    StraightBoltConnection bolt;
    EXPECT_EQ(bolt.get_assembly_type(), kAssemblyStraightBolt);
    EXPECT_EQ(SteelConnection().get_assembly_type(), kAssemblyConnection);
    EXPECT_EQ(bolt.get_type_connection_symbol(), 0);
    EXPECT_EQ(bolt.get_current_assembly_comp_version(), 1);
    EXPECT_EQ(bolt.get_assembly_comp_version(), -1);
    // Null until slot 0 holds section data, which the next line supplies.
    EXPECT_EQ(bolt.GetStraightBoltData(), nullptr);
    bolt.SetMemberDataAt(bolt.initElementByType(kFlatBar), 0);
    ASSERT_NE(bolt.GetStraightBoltData(), nullptr);
    bolt.addJoint(new ConstraintPosition());

    AcDbRecordingFiler filer, plain;
    ASSERT_EQ(bolt.dwgOut(&filer), Acad::eOk);
    // Bypasses the override to get the base record of the same object; equal items mean that the
    // straight bolt files nothing extra.
    ASSERT_EQ(bolt.SteelConnection::dwgOut(&plain), Acad::eOk);
    EXPECT_EQ(filer.items(), plain.items());
    filer.rewind();
    StraightBoltConnection read;
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    EXPECT_EQ(read.GetStraightBoltData()->get_section_type(), kFlatBar);
    EXPECT_EQ(read.get_joints().length(), 1);

    AcArray<AcDbGripData*> grips;
    // No grips and no stretch points are valid answers, reported as eOk with empty arrays.
    EXPECT_EQ(bolt.getGripPoints(nullptr, grips, 1, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());
    AcGePoint3dArray points;
    EXPECT_EQ(bolt.GetStretchPoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(bolt.CreateElements(nullptr));

    // A stretch moves the whole data, whatever the indices.
    bolt.set_start_point({1, 1, 1});
    bolt.set_end_point({2, 2, 2});
    EXPECT_EQ(bolt.MoveStretchPointsAt(AcArray<int>(), {10, 0, 0}), Acad::eOk);
    EXPECT_EQ(bolt.get_start_point(), AcGePoint3d(11, 1, 1));
    EXPECT_EQ(bolt.get_end_point(), AcGePoint3d(12, 2, 2));
    // Continues from the stretched position: (11, 1, 1) plus (0, 5, 0) gives (11, 6, 1).
    EXPECT_EQ(bolt.transformBy(AcGeMatrix3d::translation({0, 5, 0})), Acad::eOk);
    EXPECT_EQ(bolt.get_start_point(), AcGePoint3d(11, 6, 1));
}

TEST_F(Connection, JointsAreAddedRemovedAndLookedUp) {
    const AcDbObjectId a = someObject(), b = someObject(), c = someObject();
    SteelConnection connection;
    auto* first = new ConstraintMiter();
    first->makeJoint(a, b);
    auto* second = new ConstraintCoping();
    second->makeJoint(b, c);
    connection.addJoint(first);
    connection.addJoint(nullptr);
    connection.addJoint(second);
    // Adding null or the same pointer again has no effect. The connection holds raw pointers that
    // it owns, so a second entry for one joint would mean two releases of it.
    connection.addJoint(first);
    EXPECT_THAT(connection.get_joints(), testing::ElementsAre(first, second));
    EXPECT_TRUE(connection.isContain(c));
    EXPECT_FALSE(connection.isContain(someObject()));

    ConstraintPosition stranger;
    // The stranger lives on the stack, so RemoveJoint must not delete what it is given; a pointer
    // outside the list is ignored, as is null.
    connection.RemoveJoint(&stranger);
    connection.RemoveJoint(nullptr);
    EXPECT_EQ(connection.get_joints().length(), 2);
    connection.RemoveJoint(first);
    EXPECT_THAT(connection.get_joints(), testing::ElementsAre(second));
    // Removing a joint passes ownership back to the caller, who has to delete it; the unique_ptr
    // does so here.
    std::unique_ptr<SteelJoint> handedBack(first);
    EXPECT_EQ(handedBack->get_primary_id(), a);
    // The id a was known only through the removed joint, while b is still held by the second one.
    EXPECT_FALSE(connection.isContain(a));

    // The member is no longer in any joint, and the update still answers true, so the result does
    // not tell whether a joint was found.
    EXPECT_TRUE(connection.UpdateCopePosition(a, {1, 0, 0}));
    connection.UpdateMiterPosition(a, {1, 0, 0});
    EXPECT_TRUE(connection.CreateElements(nullptr));
}

TEST_F(Connection, APositionJointPutsTheSecondaryStartOnThePrimaryEnd) {
    const AcDbObjectId primary = append(wideFlangeMember({0, 0, 0}, {0, 0, 100}).release());
    const AcDbObjectId secondary = append(wideFlangeMember({10, 10, 10}, {110, 10, 10}).release());
    ConstraintPosition joint;
    joint.makeJoint(primary, secondary);
    {
        // The primary given in place of the secondary changes nothing.
        AcDbObjectPointer<VantrelSteelComponent> member(primary, AcDb::kForWrite);
        ASSERT_TRUE(member);
        EXPECT_TRUE(joint.UpdateForComponent(member.get()));
        EXPECT_EQ(member->getStartPoint(), AcGePoint3d(0, 0, 0));
    }
    AcDbObjectPointer<VantrelSteelComponent> member(secondary, AcDb::kForWrite);
    ASSERT_TRUE(member);
    EXPECT_TRUE(joint.UpdateForComponent(member.get()));
    // The whole member is shifted, not stretched: its start (10, 10, 10) goes to the primary's end
    // (0, 0, 100), an offset of (-10, -10, 90), so its end (110, 10, 10) goes to (100, 0, 100).
    EXPECT_TRUE(member->getStartPoint().isEqualTo({0, 0, 100}));
    EXPECT_TRUE(member->getEndPoint().isEqualTo({100, 0, 100}));
    // Once there, a second update moves it by nothing.
    EXPECT_TRUE(joint.UpdateForComponent(member.get()));
    EXPECT_TRUE(member->getStartPoint().isEqualTo({0, 0, 100}));

    // A primary that does not open leaves the secondary where it is.
    AcDbObjectPointer<VantrelSteelComponent> busy(primary, AcDb::kForWrite);
    joint.makeJoint(primary, secondary);
    member->transformBy(AcGeMatrix3d::translation({0, 50, 0}));
    // True is returned although nothing moved, so the result cannot be used to tell that the
    // secondary is in place.
    EXPECT_TRUE(joint.UpdateForComponent(member.get()));
    EXPECT_TRUE(member->getStartPoint().isEqualTo({0, 50, 100}));
}

TEST_F(Connection, UpdatingGivesEachJointItsCopeDistance) {
    SteelConnection connection;
    // The -1 is not a cope type but marks the joint that gets none.
    int types[] = {1, 2, -1};
    for (const int type : types) {
        auto* joint = new ConstraintCoping();
        if (type != -1) joint->set_type_cope(type);
        connection.addJoint(joint);
    }
    // Cope type 1 takes the first distance, 30, and type 2 the second, 45. The assembly may be
    // null here.
    EXPECT_TRUE(connection.UpdateToComponent(nullptr, 30.0, 45.0));
    const AcArray<SteelJoint*> joints = connection.get_joints();
    EXPECT_EQ(joints[0]->get_distance_offset_cope(), 30.0);
    EXPECT_EQ(joints[1]->get_distance_offset_cope(), 45.0);
    // Asks whether the field exists, because the getter answers 0.0 for a missing offset and would
    // hide the difference between unset and set to zero.
    EXPECT_FALSE(joints[2]->ExistingFieldName(L"COPE_OFFSET"));
}

class ConnectionSymbol : public Connection {
protected:
    /// A connection whose first joint joins a member along z from the origin and one along x from (0, 40, 0),
    /// both wide flanges 150 wide: the symbol's radius is (150 + 150) / 5 = 60.
    void SetUp() override {
        const AcDbObjectId primary = append(wideFlangeMember({0, 0, 0}, {0, 0, 100}).release());
        const AcDbObjectId secondary = append(wideFlangeMember({0, 40, 0}, {100, 40, 0}).release());
        auto* joint = new ConstraintMiter();
        joint->makeJoint(primary, secondary);
        connection.addJoint(joint);
        // Placed 60 from the secondary's middle, the same as the symbol's radius, which makes the
        // expected centre easy to follow.
        connection.set_start_point({50, 100, 0});
    }

    // For the radius of 60 used here this is about 904,779.
    static double sphereVolume(double radius) { return 4.0 / 3.0 * M_PI * radius * radius * radius; }

    SteelConnection connection;
};

TEST_F(ConnectionSymbol, CentreAndRadiusFollowTheConnectionType) {
    // Passed in as the starting centre, so types 0 and 5 show that the point is left as the caller
    // gave it.
    const AcGePoint3d given(7, 7, 7);
    const struct {
        long type;
        AcGePoint3d centre;
    } cases[] = {
        {1, {50, 100, 0}},
        // From the start towards the secondary's middle (50, 40, 0), one radius.
        {2, {50, 40, 0}},
        {0, given},
        {5, given},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        connection.set_connection_type(c.type);
        AcGePoint3d centre = given;
        double radius = -1;
        connection.CalculateInfoConnectionSymbol(centre, radius);
        // The radius is the same for each type in the table; only the centre depends on the type.
        EXPECT_DOUBLE_EQ(radius, 60);
        EXPECT_TRUE(centre.isEqualTo(c.centre));
    }
    SteelConnection lonely;
    AcGePoint3d centre = given;
    double radius = -1;
    lonely.CalculateInfoConnectionSymbol(centre, radius);
    // Without a joint there are no members to measure, and the radius is set to 0, not left at -1.
    EXPECT_EQ(radius, 0);
}

TEST_F(ConnectionSymbol, TheSphereIsDrawnOnlyUnderItsSwitches) {
    // Symbol types 2, 3 and 4 draw in these rows, while type 1 draws with connection type 1 but
    // not with 2. Types 0 and 5, a missing field and the switch being off draw nothing. In the
    // first row connection type 0 supplies no centre, so the sphere stays at the origin.
    const struct {
        bool toggle;
        long symbolType;
        long connectionType;
        bool drawn;
        AcGePoint3d centre;
    } cases[] = {
        {true, 3, 0, true, {0, 0, 0}},    {true, 4, 1, true, {50, 100, 0}}, {true, 2, 2, true, {50, 40, 0}},
        {true, 1, 1, true, {50, 100, 0}}, {true, 1, 2, false, {}},          {true, 0, 1, false, {}},
        {true, 5, 1, false, {}},          {true, -1, 1, false, {}},         {false, 3, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toggle << " " << c.symbolType << " " << c.connectionType);
        gbConnectionSymbolToggle = c.toggle;
        connection.set_type_connection_symbol(c.symbolType);
        // In the table -1 stands for a missing field, so the value that was just stored is taken
        // out again.
        if (c.symbolType == -1) connection.RemoveFieldItem(L"CONNECTION_SYMBOL_TYPE");
        connection.set_connection_type(c.connectionType);
        // The rows share one connection, so a solid from an earlier row is still there. A row that
        // draws nothing must leave that same solid in place, neither rebuilt nor dropped.
        const AcDb3dSolid* before = connection.get_symbol_solid();
        AcGiRecordingWorldDraw draw;
        connection.DrawConnection(&draw);
        EXPECT_EQ(!draw.primitives().empty(), c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(connection.get_symbol_solid(), before);
            continue;
        }
        const AcDb3dSolid* solid = connection.get_symbol_solid();
        ASSERT_NE(solid, nullptr);
        const Mass mass = massOf(*solid);
        // The tolerance is relative, one millionth of the volume, since the number itself is
        // large.
        EXPECT_NEAR(mass.volume, sphereVolume(60), 1e-6 * sphereVolume(60));
        expectNear(mass.centroid, c.centre, 1e-6);
        EXPECT_EQ(std::wstring(solid->layer()), L"Defpoints");
        EXPECT_EQ(solid->colorIndex(), 256);
    }
    AcDbObjectId layer;
    // After the draws the layer can be found by name, so the name on the solid refers to a layer
    // that exists in the drawing.
    EXPECT_TRUE(zorvUtils::GetLayerIdFromName(layer, L"Defpoints"));
}

TEST_F(ConnectionSymbol, TheViewportFormDrawsTheSameSphere) {
    gbConnectionSymbolToggle = true;
    // Symbol type 3 drew with connection type 0 in the table above, so no connection type has to
    // be set here.
    connection.set_type_connection_symbol(3);
    AcGiRecordingViewportDraw viewport;
    connection.DrawConnection(&viewport);
    EXPECT_FALSE(viewport.primitives().empty());
    ASSERT_NE(connection.get_symbol_solid(), nullptr);
    EXPECT_NEAR(massOf(*connection.get_symbol_solid()).volume, sphereVolume(60), 1e-6 * sphereVolume(60));

    // A copy draws its own symbol; it never shares the one of its source.
    SteelConnection copy(connection);
    // The source already has a solid at this point, so null shows that the copy left it behind.
    // With a shared pointer both connections would hold the same solid.
    EXPECT_EQ(copy.get_symbol_solid(), nullptr);
    copy = connection;
    EXPECT_EQ(copy.get_symbol_solid(), nullptr);
    EXPECT_EQ(copy.get_joints().length(), 1);
    // The joints, unlike the symbol, are copied, but as new objects: each connection has its own
    // list to release.
    EXPECT_NE(copy.get_joints().first(), connection.get_joints().first());

    // Without joints the radius is 0: the world form draws nothing.
    SteelConnection lonely;
    // The switch is still on and this symbol type would draw, so the empty result comes from the
    // missing joints alone.
    lonely.set_type_connection_symbol(3);
    AcGiRecordingWorldDraw draw;
    lonely.DrawConnection(&draw);
    EXPECT_TRUE(draw.primitives().empty());
}

}  // namespace
