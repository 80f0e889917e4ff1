/*
 * Exercises an assembly entity's answers to grip drags, stretches, transforms and drawing, with
 * recording functions in the place of the application's callbacks. AcDbGripDriver plays the
 * editor: offer() collects the grips, drag() moves one by its index and done() ends the edit. The
 * recorders write to globals that outlive a test, so the tests that count calls reset them first.
 * The data behind the grips is GripStair, whose start grip is handed to the application and whose
 * end grip moves the assembly itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/system/Modules.h"

namespace {

// Both grip functions record into this one shape. gripsStarted puts its code in type and its flag
// in started, and leaves the other integers 0; moveGrip leaves second at its default and started
// false.
struct Call {
    std::string name;
    AcDbObjectId id;
    int type, mode, subMode, flag, elementIndex;
    AcGePoint3d point, second;
    bool started;
};
std::vector<Call> calls;

// The entity reaches this function through a pointer registered as void*, so the compiler cannot
// check the parameters. Their types and order must match the entity's call exactly.
void moveGrip(AcDbObjectId id, int type, int mode, int subMode, AcGePoint3d point, int flag, int elementIndex) {
    calls.push_back({"MoveGripPointCMD", id, type, mode, subMode, flag, elementIndex, point, {}, false});
}
void gripsStarted(int code, bool flag, AcGePoint3d first, AcGePoint3d second, AcDbObjectId id) {
    calls.push_back({"GripPointsStartedAsm", id, code, 0, 0, 0, 0, first, second, flag});
}

int stretchCalls = 0;
const AcDbObject* stretched = nullptr;
AcGeVector3d stretchOffset;
// Records the call and moves nothing. Any change of the start point in the stretch test therefore
// comes from GripStair::MoveStretchPointsAt.
void onStretch(const AcDbObject* entity, const AcGeVector3d& offset) {
    ++stretchCalls;
    stretched = entity;
    stretchOffset = offset;
}

class EntityEditing : public EntityTest {
protected:
    /// A stair-coded assembly from (1, 2, 3) to (11, 2, 3) in the working drawing.
    static AcDbObjectId stairAssembly() {
        auto* data = new GripStair();
        data->set_start_point({1, 2, 3});
        data->set_end_point({11, 2, 3});
        return append(new ProxyAssemblyComponent(data));
    }
};

// Finds a grip by its position, so the tests do not depend on the order in which the driver holds
// the grips. The result is -1 when no grip lies at the point.
int gripAt(const AcDbGripDriver& driver, const AcGePoint3d& point) {
    for (int i = 0; i < driver.grips().length(); ++i) {
        if (driver.grips()[i]->gripPoint().isEqualTo(point)) return i;
    }
    return -1;
}

TEST_F(EntityEditing, AHandedOffGripDragReachesTheApplicationOnce) {
    // The names are the keys under which the functions are found, and each must be paired with the
    // function of its own signature.
    const HMODULE structure = host::registerModule(L"/opt/app/VantrelStructure.brx",
                                                   {{"MoveGripPointCMD", reinterpret_cast<void*>(&moveGrip)},
                                                    {"GripPointsStartedAsm", reinterpret_cast<void*>(&gripsStarted)}});
    const AcDbObjectId id = stairAssembly();
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(id, AcDb::kForWrite);
    ASSERT_TRUE(assembly);
    calls.clear();

    AcDbGripDriver driver(assembly.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    const int start = gripAt(driver, {1, 2, 3});
    ASSERT_GE(start, 0);
    EXPECT_EQ(driver.drag(start, {1, 0, 0}), Acad::eOk);
    // A second move would make three records. The two expected below are one start notice and one
    // move, although drag() is called twice with the same index.
    EXPECT_EQ(driver.drag(start, {2, 0, 0}), Acad::eOk);  // the hand-off ended the drag's grips
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "GripPointsStartedAsm");
    EXPECT_EQ(calls[0].type, 0);
    EXPECT_FALSE(calls[0].started);
    expectNear(calls[0].point, {-1000, -1000, -1000}, 0);
    expectNear(calls[0].second, {-1000, -1000, -1000}, 0);
    EXPECT_TRUE(calls[0].id.isNull());
    EXPECT_EQ(calls[1].name, "MoveGripPointCMD");
    EXPECT_EQ(calls[1].id, id);
    // Mode and element index are the 2001 and 4 that GripStair gave to addGripPoint for its start
    // grip.
    EXPECT_EQ(calls[1].mode, 2001);
    EXPECT_EQ(calls[1].subMode, 500);
    EXPECT_EQ(calls[1].flag, 1);
    EXPECT_EQ(calls[1].elementIndex, 4);
    // The application receives the grip's original position, not the dragged one, which would be
    // (2, 2, 3) after the first offset.
    expectNear(calls[1].point, {1, 2, 3}, 0);
    expectNear(assembly->GetStartPoint(), {1, 2, 3}, 0);  // the application moves it, not the entity
    // Two functions were called from the library, yet it was loaded a single time.
    EXPECT_EQ(host::moduleLoadCount(structure), 1);
    driver.done();
    host::unregisterModule(structure);

    // Without the library the same drag does nothing.
    calls.clear();
    AcDbGripDriver again(assembly.get());
    ASSERT_EQ(again.offer(), Acad::eOk);
    EXPECT_EQ(again.drag(gripAt(again, {1, 2, 3}), {1, 0, 0}), Acad::eOk);
    EXPECT_TRUE(calls.empty());
    expectNear(assembly->GetStartPoint(), {1, 2, 3}, 0);
}

TEST_F(EntityEditing, AGripThatTheApplicationDoesNotEditMovesTheWholeData) {
    const AcDbObjectId member = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(stairAssembly(), AcDb::kForWrite);
    ASSERT_TRUE(assembly->AppenElement(member, 1));
    const CString stamp = assembly->getModified();
    AcDbGripDriver driver(assembly.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    // The end grip has code 2000, so its offset applies to both ends: z goes from 3 to 3 + 5 = 8
    // at the start point as well as at the end point.
    EXPECT_EQ(driver.drag(gripAt(driver, {11, 2, 3}), {0, 0, 5}), Acad::eOk);
    expectNear(assembly->GetStartPoint(), {1, 2, 8}, 0);
    expectNear(assembly->GetEndPoint(), {11, 2, 8}, 0);
    EXPECT_NE(assembly->getModified(), stamp);
    AcDbObjectPointer<VantrelSteelComponent> steel(member);
    expectNear(steel->getStartPoint(), kSkewStart, 1e-9);  // members stay

    // When the edit is done the grip records are free again.
    driver.done();
    // The records are static and so shared by all assemblies. One left occupied would still be
    // there for the next edit.
    for (const grip_data& record : SteelAssemblyComponentData::asm_ms_app_data_) {
        EXPECT_EQ(record.gripCode, -1);
        EXPECT_TRUE(record.objectId.isNull());
    }
}

TEST_F(EntityEditing, MovesBeforeAGripQueryOrWithoutGripsDoNothing) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(stairAssembly(), AcDb::kForWrite);
    AcDbIntArray none, first;
    first.append(0);
    AcDbVoidPtrArray noGrips;
    // A hand-off clears the grips-computed flag, so that nothing is moved until grips are asked for again.
    {
        // The block ends this driver before the entity is moved directly, leaving the state that
        // the hand-off produced.
        AcDbGripDriver driver(assembly.get());
        ASSERT_EQ(driver.offer(), Acad::eOk);
        ASSERT_EQ(driver.drag(gripAt(driver, {1, 2, 3}), {1, 0, 0}), Acad::eOk);
    }
    EXPECT_EQ(assembly->moveGripPointsAt(first, {0, 0, 1}), Acad::eOk);
    expectNear(assembly->GetStartPoint(), {1, 2, 3}, 0);
    // Grips are offered afresh here, so the empty index lists are the one remaining reason for the
    // entity to stay where it is.
    AcDbGripDriver driver(assembly.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    EXPECT_EQ(assembly->moveGripPointsAt(none, {0, 0, 1}), Acad::eOk);
    EXPECT_EQ(assembly->moveGripPointsAt(noGrips, {0, 0, 1}, 0), Acad::eOk);
    expectNear(assembly->GetStartPoint(), {1, 2, 3}, 0);
}

TEST_F(EntityEditing, StretchMovesOnlyThroughTheApplicationsCallback) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(stairAssembly(), AcDb::kForWrite);
    AcGePoint3dArray points;
    ASSERT_EQ(assembly->getStretchPoints(points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    expectNear(points[1], {11, 2, 3}, 0);

    AcDbIntArray start;
    start.append(0);
    stretchCalls = 0;
    ASSERT_EQ(assembly->moveStretchPointsAt(start, {0, 0, 10}), Acad::eOk);
    // With no callback installed the call still reports eOk, so the status does not tell whether
    // anything moved.
    EXPECT_EQ(stretchCalls, 0);
    expectNear(assembly->GetStartPoint(), {1, 2, 3}, 0);

    // From here the data's own stretch runs too: z of the start point becomes 3 + 10 = 13. The
    // fixture's destructor resets this global for the next test.
    pFnUpdate = &onStretch;
    ASSERT_EQ(assembly->moveStretchPointsAt(start, {0, 0, 10}), Acad::eOk);
    EXPECT_EQ(stretchCalls, 1);
    EXPECT_EQ(stretched, assembly.get());
    EXPECT_TRUE(stretchOffset.isEqualTo({0, 0, 10}));
    expectNear(assembly->GetStartPoint(), {1, 2, 13}, 0);

    // An entity without data accepts the stretch but does not reach the callback, so the count
    // stays at 1.
    ProxyAssemblyComponent empty;
    EXPECT_EQ(empty.moveStretchPointsAt(start, {0, 0, 10}), Acad::eOk);
    EXPECT_EQ(stretchCalls, 1);
}

TEST_F(EntityEditing, APlainConnectionOnlyRenewsItsStampWhenTransformed) {
    AcGeMatrix3d move;
    move.setToTranslation({0, 0, 4});
    // The first two differ in assembly type alone. The same translation by 4 leaves the plain
    // connection at z = 1 and takes the bolt to 1 + 4 = 5, while both get a stamp.
    ProxyAssemblyComponent plain(kAssemblyConnection), bolt(kAssemblyStraightBolt), empty;
    for (ProxyAssemblyComponent* assembly : {&plain, &bolt}) assembly->SetStartPoint({1, 1, 1});
    ASSERT_EQ(plain.transformBy(move), Acad::eOk);
    ASSERT_EQ(bolt.transformBy(move), Acad::eOk);
    EXPECT_EQ(empty.transformBy(move), Acad::eOk);
    EXPECT_FALSE(plain.getModified().IsEmpty());
    EXPECT_FALSE(bolt.getModified().IsEmpty());
    expectNear(plain.GetStartPoint(), {1, 1, 1}, 0);
    expectNear(bolt.GetStartPoint(), {1, 1, 5}, 0);

    AcDbVoidPtrArray pieces;
    EXPECT_EQ(bolt.explode(pieces), Acad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_TRUE(bolt.GetGripPointsProxy().isEmpty());
}

TEST_F(EntityEditing, OnlyAPlainConnectionDrawsItsSymbolAndOnlyUnderItsSwitch) {
    markNew(database_);
    // Two members 150 wide: the symbol's radius is (150 + 150) / 5 = 60, at the connection's start point.
    const AcDbObjectId primary = append(wideFlangeMember({0, 0, 0}, {0, 0, 100}).release());
    const AcDbObjectId secondary = append(wideFlangeMember({0, 0, 100}, {100, 0, 100}).release());
    // Takes the base class pointer, so both kinds of connection get identical settings and any
    // difference in drawing comes from their class. The data owns the joint made here.
    const auto connection = [&](SteelConnection* data) {
        data->set_connection_type(1);
        data->set_type_connection_symbol(3);
        data->set_start_point({0, 0, 100});
        data->addJoint(joint(primary, secondary));
        auto* assembly = new ProxyAssemblyComponent(data);
        assembly->setColorIndex(4);
        return append(assembly);
    };
    const AcDbObjectId plainId = connection(new SteelConnection()), boltId = connection(new StraightBoltConnection());
    const auto drawn = [](const AcDbObjectId& id) {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(id);
        AcGiRecordingViewportDraw draw;
        draw.display(assembly.get());
        return draw.primitives();
    };

    EXPECT_TRUE(drawn(plainId).empty());
    gbConnectionSymbolToggle = true;
    const std::vector<AcGiPrimitive> symbol = drawn(plainId);
    ASSERT_FALSE(symbol.empty());
    // The sphere's edges lie on it.
    size_t points = 0;
    // The number of points is counted because a symbol made of primitives without points would
    // pass the distance check without testing anything.
    for (const AcGiPrimitive& primitive : symbol) {
        for (const AcGePoint3d& point : primitive.points) {
            EXPECT_NEAR(point.distanceTo({0, 0, 100}), 60, 0.1);
            ++points;
        }
    }
    EXPECT_GT(points, 0u);
    // The switch is still on here, so it is the class of the bolt connection that keeps it from
    // drawing.
    EXPECT_TRUE(drawn(boltId).empty());

    // Anything but a plain connection draws nothing but puts its colour in force.
    AcDbObjectPointer<ProxyAssemblyComponent> bolt(boltId);
    AcGiRecordingWorldDraw world;
    EXPECT_TRUE(bolt->subWorldDraw(&world));
    EXPECT_EQ(world.subEntityTraits().color(), 4);
    // Colour 200 replaces the entity's own 4, which subWorldDraw had just put in force on the same
    // traits.
    bolt->setCenterLineColorLinetypeLayer(&world);
    EXPECT_EQ(world.subEntityTraits().color(), 200);
    EXPECT_TRUE(world.subEntityTraits().layerId().isNull());
}

}  // namespace
