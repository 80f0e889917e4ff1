/*
 * Section data is tested for what it finds through the ids of the connections it was assigned to:
 * the members joined by bracings, the ends that lose a grip, and the direction an end plate takes
 * from its column. The fixture builds connections from short joint specs and appends them to the
 * drawing, and the tests then give their ids to the section data, as connection ids or as the
 * assembly id. Grip records go through the static list SteelComponentData::msAppData, which
 * outlives a single object and must be emptied between uses.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/graphics/AcDbGripData.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/sections/BasePlateSection.h"

namespace {

// One joint: two object ids and the end at which each is joined, 0 for the start and 1 for the
// end. The default -1 names no end.
struct JointSpec {
    AcDbObjectId primary, secondary;
    int primaryPosition = -1, secondaryPosition = -1;
};

/// Assembly data of no connection class.
class PlainData : public SteelAssemblyComponentData {
public:
    // An assembly type other than a connection, for the case in which an assembly opens but has no
    // joints to offer.
    PlainData() { set_assembly_type(kAssemblyStair); }
    int get_assembly_comp_version() const override { return 1; }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject*, AcArray<AcDbGripData*>&, double, int, const AcGeVector3d&,
                                    int) override {
        return Acad::eOk;
    }
    SteelAssemblyComponentData* duplicate() const override { return new PlainData(*this); }
};

class SectionConnection : public MemberTest {
protected:
    // The grip list is static, so records left in it would be seen by the next test.
    ~SectionConnection() override { SteelComponentData::msAppData.setLogicalLength(0); }

    // Joints are added in the order of the list, and the bracing queries return their results in
    // that same order.
    static AcDbObjectId connection(long type, std::initializer_list<JointSpec> joints) {
        auto* data = new SteelConnection();
        data->set_connection_type(type);
        for (const JointSpec& spec : joints) {
            auto* joint = new ConstraintPosition();
            joint->makeJoint(spec.primary, spec.secondary);
            joint->set_primary_pos(spec.primaryPosition);
            joint->set_secondary_pos(spec.secondaryPosition);
            data->addJoint(joint);
        }
        return append(new ProxyAssemblyComponent(data));
    }

    // A valid id whose object opens but is neither a steel member nor a connection, so lookups
    // have to pass over it.
    static AcDbObjectId someObject() { return append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }

    /// The grip codes that the member's data offers, in order.
    static std::vector<int> gripCodes(const AcDbObjectId& id) {
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        EXPECT_TRUE(member);
        // Emptied first, or the codes of an earlier call would be read again.
        SteelComponentData::msAppData.setLogicalLength(0);
        AcDbGripDriver driver(member.get());
        EXPECT_EQ(driver.offer(), Acad::eOk);
        std::vector<int> codes;
        for (const grip_data& record : SteelComponentData::msAppData) {
            // A record with code -1 and a null id marks the end of the grips and isn't one itself.
            if (record.gripCode == -1 && record.objectId.isNull()) break;
            codes.push_back(record.gripCode);
        }
        return codes;
    }
};

TEST_F(SectionConnection, BracingQueriesWalkTheJointsOfBracingConnections) {
    const AcDbObjectId p1 = someObject(), p2 = someObject(), p3 = someObject(), p4 = someObject();
    const AcDbObjectId s1 = someObject(), s2 = someObject(), s3 = someObject();
    // Here s1 is joined at its position 0 and s2 at its position 1. The second bracing connection
    // joins s1 again, at position 1 and to another primary.
    const AcDbObjectId first = connection(3, {{p1, s1, -1, 0}, {p2, s2, -1, 1}});
    const AcDbObjectId mitre = connection(1, {{p3, s3, -1, 0}});
    const AcDbObjectId second = connection(3, {{p4, s1, -1, 1}});
    SteelComponentData* data = SteelComponentData::CreateDataFromType(kWideFlange);
    // A plain object and a connection of type 1 stand between the two bracing connections; they
    // must be skipped without ending the walk.
    for (const AcDbObjectId& id : {first, someObject(), mitre, second}) data->assignIntoConnection(id);

    EXPECT_EQ(data->get_bracing_connection_ids(), AcArray<AcDbObjectId>({first, second}));
    // Duplicates stay.
    EXPECT_EQ(data->get_bracing_constraint_ids(), AcArray<AcDbObjectId>({s1, s2, s1}));
    // The secondary's id and its position together select the joint: s1 at 0 leads to p1, and s1
    // at 1 leads to p4 in the other connection.
    EXPECT_EQ(data->get_member_id_from_bracing(s1, 0), p1);
    EXPECT_EQ(data->get_member_id_from_bracing(s1, 1), p4);
    EXPECT_EQ(data->get_member_id_from_bracing(s2, 1), p2);
    // s2 is joined only at position 1, so the id alone is not enough for a match.
    EXPECT_TRUE(data->get_member_id_from_bracing(s2, 0).isNull());
    EXPECT_TRUE(data->get_member_id_from_bracing(s3, 0).isNull());  // not a bracing
    delete data;

    SteelComponentData* loose = SteelComponentData::CreateDataFromType(kWideFlange);
    EXPECT_TRUE(loose->get_bracing_connection_ids().isEmpty());
    EXPECT_TRUE(loose->get_bracing_constraint_ids().isEmpty());
    delete loose;
}

TEST_F(SectionConnection, JoinedEndsOfferNoExtensionHandle) {
    // An unjoined beam offers 0, 4, 2, 6, 1, 5. A joint at position 0 takes away code 4 and one at
    // position 1 takes away code 5, whether the beam is the secondary or the primary. Position 5
    // is no end, so nothing is removed.
    const struct {
        int asSecondary, asPrimary;
        std::vector<int> codes;
    } cases[] = {{-1, -1, {0, 4, 2, 6, 1, 5}}, {0, -1, {0, 2, 6, 1, 5}}, {1, -1, {0, 4, 2, 6, 1}},
                 {-1, 0, {0, 2, 6, 1, 5}},     {-1, 1, {0, 4, 2, 6, 1}}, {5, -1, {0, 4, 2, 6, 1, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asSecondary << " " << c.asPrimary);
        const AcDbObjectId beam = append(wideFlangeMember({0, 0, 0}, {1000, 0, 0}).release());
        const AcDbObjectId other = someObject();
        // The other object's position stays at -1, so only the beam's own position can remove a
        // grip. With both numbers at -1 the beam is joined as primary with no end named.
        const AcDbObjectId joined = c.asSecondary != -1 ? connection(1, {{other, beam, -1, c.asSecondary}})
                                                        : connection(1, {{beam, other, c.asPrimary, -1}});
        {
            // The block closes the beam again before gripCodes opens it for writing, which would
            // fail while it is still open here.
            AcDbObjectPointer<VantrelSteelComponent> member(beam, AcDb::kForWrite);
            // An object that is no connection comes first, so the search has to go on to the
            // second id.
            member->get_steel_data_for_write()->assignIntoConnection(someObject());
            member->get_steel_data_for_write()->assignIntoConnection(joined);
        }
        EXPECT_EQ(gripCodes(beam), c.codes);
    }
}

TEST_F(SectionConnection, BothEndsJoinedThroughTwoConnections) {
    const AcDbObjectId beam = append(wideFlangeMember({0, 0, 0}, {1000, 0, 0}).release());
    const AcDbObjectId other = someObject();
    const AcDbObjectId atStart = connection(2, {{other, beam, -1, 0}});
    // The 0 belongs to the other object. If it were taken for the beam's position, the joint would
    // count for the start instead of the end.
    const AcDbObjectId atEnd = connection(2, {{beam, other, 1, 0}});
    {
        AcDbObjectPointer<VantrelSteelComponent> member(beam, AcDb::kForWrite);
        member->get_steel_data_for_write()->assignIntoConnection(atStart);
        member->get_steel_data_for_write()->assignIntoConnection(atEnd);
    }
    // The two connections add up: code 4 goes through the first and code 5 through the second.
    EXPECT_EQ(gripCodes(beam), (std::vector<int>{0, 2, 6, 1}));
}

/// An end plate with the normal, found through its first connection id or, without one, its assembly id.
std::unique_ptr<BasePlateSection> endPlate(const AcGeVector3d& normal, const AcDbObjectId& connectionId,
                                           bool throughAssembly) {
    std::unique_ptr<BasePlateSection> plate(
        dynamic_cast<BasePlateSection*>(SteelComponentData::CreateDataFromType(kEndPlate)));
    if (plate == nullptr) return plate;
    plate->set_normal(normal);
    if (throughAssembly) {
        plate->set_assembly_id(connectionId);
    } else {
        plate->assignIntoConnection(connectionId);
    }
    return plate;
}

TEST_F(SectionConnection, AnEndPlateTakesItsNormalFromTheJoinedColumn) {
    // A column's axis points up whichever way it was drawn; perp(Z) is X, and Z x X is Y.
    const AcDbObjectId up = append(wideFlangeMember({0, 0, 0}, {0, 0, 3000}).release());
    const AcDbObjectId down = append(wideFlangeMember({0, 0, 3000}, {0, 0, 0}).release());
    const AcDbObjectId other = someObject();
    const struct {
        AcDbObjectId column;
        // The plate's own normal picks one of the column's axes. The normal (1, 1, 0) is equally
        // close to X and Y, about 0.707 each, and Y is expected.
        AcGeVector3d own, expected;
    } cases[] = {{up, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis},
                 {down, -AcGeVector3d::kZAxis, AcGeVector3d::kZAxis},
                 {up, AcGeVector3d::kXAxis, AcGeVector3d::kXAxis},
                 {down, AcGeVector3d::kYAxis, AcGeVector3d::kYAxis},
                 {up, AcGeVector3d(1, 1, 0).normal(), AcGeVector3d::kYAxis}};
    for (const auto& c : cases) {
        // Both ways to the connection must give the same answer: the list of connection ids and
        // the assembly id.
        for (const bool throughAssembly : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.own.x << " " << c.own.y << " " << c.own.z << " " << throughAssembly);
            // A joint whose primary does not open is passed over.
            const AcDbObjectId joined = connection(1, {{someObject(), other}, {c.column, other}});
            const auto plate = endPlate(c.own, joined, throughAssembly);
            ASSERT_NE(plate, nullptr);
            AcGeVector3d direction;
            ASSERT_TRUE(plate->GetDicForStraightBolt(direction));
            // Adding the vectors to the origin turns them into points for the comparison.
            expectNear(AcGePoint3d::kOrigin + direction, AcGePoint3d::kOrigin + c.expected, 1e-12);
        }
    }
}

TEST_F(SectionConnection, AnEndPlateJoinedToAnEndPlateTakesTheSecondaryNormal) {
    auto primaryPlate = std::make_unique<VantrelSteelComponent>(kEndPlate, AcArray<DataField*>());
    const AcDbObjectId primary = append(primaryPlate.release());
    const AcDbObjectId beam = append(wideFlangeMember({0, 0, 0}, {0, 4000, 0}).release());
    // Preset to X, so the expected Y can only come from the beam's axis, which runs from (0,0,0)
    // to (0,4000,0).
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    const auto plate = endPlate(AcGeVector3d::kZAxis, connection(1, {{primary, beam}}), false);
    ASSERT_TRUE(plate->GetDicForStraightBolt(direction));
    EXPECT_EQ(direction, AcGeVector3d::kYAxis);

    // The secondary does not open: no answer.
    direction = AcGeVector3d::kXAxis;
    const auto lost = endPlate(AcGeVector3d::kZAxis, connection(1, {{primary, AcDbObjectId()}}), false);
    EXPECT_FALSE(lost->GetDicForStraightBolt(direction));
    // On failure the caller's vector must be left as it was.
    EXPECT_EQ(direction, AcGeVector3d::kXAxis);
}

TEST_F(SectionConnection, AnEndPlateWithoutAJoinedMemberKeepsItsNormal) {
    const AcDbObjectId column = append(wideFlangeMember({0, 0, 0}, {0, 0, 3000}).release());
    // The way from the plate to a column breaks at a different place in each case: no id, an
    // object that is no assembly, an assembly without data, no joints, a primary that is a line,
    // and data of another assembly class. In the fifth case the column is the secondary, which
    // isn't used in its place.
    const struct {
        AcDbObjectId connection;
        bool throughAssembly;
    } cases[] = {{AcDbObjectId(), false},
                 {someObject(), false},
                 {append(new ProxyAssemblyComponent()), true},
                 {connection(1, {}), false},
                 {connection(1, {{someObject(), column}}), true},
                 {append(new ProxyAssemblyComponent(new PlainData())), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throughAssembly);
        const auto plate = endPlate(AcGeVector3d::kZAxis, c.connection, c.throughAssembly);
        // X differs from the plate's own normal Z, so writing even that normal into the result
        // would be noticed.
        AcGeVector3d direction = AcGeVector3d::kXAxis;
        EXPECT_FALSE(plate->GetDicForStraightBolt(direction));
        EXPECT_EQ(direction, AcGeVector3d::kXAxis);
    }
}

}  // namespace
