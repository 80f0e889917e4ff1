/*
 * Builds footings out of foundation members appended to a database and checks the grips, stretch
 * points and stored values that come out. The add helpers fill a member's data, append its
 * component and register the new id with the footing, which then finds the member's shape and
 * position through that id. A member opened for write must therefore be closed before grips are
 * asked for. The order of the expected grips matters, since later steps pick them by index. A
 * static application data list is shared between assemblies, so the test that uses a hot grip
 * empties it at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "StairFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/FootingComponnent.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/sections/ShapeKeys.h"

namespace {

using namespace records;

constexpr double kPi = 3.14159265358979323846;

// Holds one footing for the length of a test. Changes made through the helpers stay in force for
// the steps that follow, so a test that varies its slab has to reset the keys it no longer wants.
class Footing : public AssemblyTest {
protected:
    Footing() : entity_(new FootingComponnent()) {}

    // The cast is unchecked and holds because the constructor puts a FootingComponnent into the
    // entity. It is still used after a test changes the entity's type code, as that leaves the
    // data object in place.
    FootingComponnent& footing() { return static_cast<FootingComponnent&>(*entity_.get_steel_data_for_write(false)); }

    /// A foundation member of the section type from start to end, its normal +Z and its section mirrored, so that
    /// its direction is +X and its vertical +Y; referenced by the footing under the element type.
    AcDbObjectId add(int elementType, int sectionType, const AcGePoint3d& start, const AcGePoint3d& end,
                     const std::function<void(SteelComponentData&)>& keys) {
        SteelComponentData* data = SteelComponentData::CreateDataFromType(sectionType);
        data->set_normal({0, 0, 1});
        data->set_is_mirror(true);
        data->set_insertion_point(start);
        data->set_path_extrude(new AcDbLine(start, end));
        // The caller's keys come after the common frame and before the component is appended, so
        // the member is complete when the footing first reads it.
        keys(*data);
        // The expected points are written in world axes and rest on this frame: a pier of width
        // 600 and length 400 at the origin has its size handles at x = -300 and 300 and at y =
        // -200 and 200.
        EXPECT_TRUE(data->getDirection().isEqualTo({1, 0, 0}));
        EXPECT_TRUE(data->getVertical().isEqualTo({0, 1, 0}));
        const AcDbObjectId id = append(new VantrelSteelComponent(data));
        // Registration follows the append because it needs the id that the database gives the
        // component.
        EXPECT_TRUE(footing().AppendElement(id, elementType));
        return id;
    }
    // The path and the height key carry the same height, so the top handle is expected at the
    // start plus that height: a pad of 30 on a pier top at z = 1000 gives 1030.
    AcDbObjectId addGrout(const AcGePoint3d& start, double height) {
        return add(FootingComponnent::kGrout, kGrout, start, start + AcGeVector3d(0, 0, height),
                   [&](SteelComponentData& data) { data.SetDoubleValueAtField(shapekey::kGroutHeight, height); });
    }

    /// Changes the section of the first slab member.
    void setSlabKey(const std::function<void(SteelComponentData&)>& change) {
        AcDbObjectPointer<VantrelSteelComponent> slab(footing().elementIds(FootingComponnent::kSlab).first(),
                                                      AcDb::kForWrite);
        // A failed open ends this helper but not the calling test. On success the slab is closed
        // when the pointer leaves scope, so the caller can ask for grips straight away.
        ASSERT_TRUE(slab);
        change(*slab->get_steel_data_for_write());
    }
    /// The slab's base and top handles among the footing's grips.
    std::vector<OfferedGrip> heightHandles() {
        std::vector<OfferedGrip> handles;
        for (const OfferedGrip& grip : gripsOf(footing(), &entity_)) {
            // Code 6 marks the base handle and code 5 the top one. The filter keeps the order in
            // which the footing offers them, base first, and the expected lists below follow it.
            if (grip.code == 5 || grip.code == 6) handles.push_back(grip);
        }
        return handles;
    }

    ProxyAssemblyComponent entity_;
};

// Eighteen grips are expected: four size handles for each pier and for the slab, a base and a top
// handle per pier, the slab's base handle and the grout's top. With piers present the slab offers
// no top handle (code 5).
TEST_F(Footing, OffersPierSlabAndGroutHandlesInStepOrder) {
    add(FootingComponnent::kPier, kPier, {0, 0, 0}, {0, 0, 1000}, [](SteelComponentData& pier) {
        pier.SetIntegerValueAtField(shapekey::kShapeType, 0);
        pier.SetDoubleValueAtField(shapekey::kPierWidth, 600);
        pier.SetDoubleValueAtField(shapekey::kPierLength, 400);
    });
    // The second pier is a six-sided polygon. Its size handles stand half-way up, at z = 800 / 2 =
    // 400, and at 2000 plus or minus about 115.47 in x while it is not inscribed.
    add(FootingComponnent::kPier, kPier, {2000, 0, 0}, {2000, 0, 800}, [](SteelComponentData& pier) {
        pier.SetIntegerValueAtField(shapekey::kShapeType, 2);
        pier.SetDoubleValueAtField(shapekey::kPierRadius, 100);
        pier.SetIntegerValueAtField(shapekey::kPierEdges, 6);
    });
    // The offsets shift the size handles and the base handle alike: 1000 + 100 gives x = 1100 and
    // 0 - 50 gives y = -50, while the base stays at the insertion height of -500.
    add(FootingComponnent::kSlab, kFootingSlab, {1000, 0, -500}, {1000, 0, 0}, [](SteelComponentData& slab) {
        slab.SetIntegerValueAtField(shapekey::kShapeType, 1);
        slab.SetDoubleValueAtField(shapekey::kSlabRadius, 1500);
        slab.SetDoubleValueAtField(shapekey::kSlabHeight, 500);
        slab.SetDoubleValueAtField(shapekey::kSlabOffsetX, 100);
        slab.SetDoubleValueAtField(shapekey::kSlabOffsetY, -50);
    });
    addGrout({0, 0, 1000}, 30);

    // The hexagon is not inscribed: its handles stand at its corners, 100 / cos(pi / 6) out.
    const double r = 100 / std::cos(kPi / 6);
    const AcGePoint3d slabHandle(1100, -50, -250);  // insertion + offsets, half the slab height up
    expectGrips(gripsOf(footing(), &entity_),
                {{0, {-300, 0, 500}},
                 {0, {300, 0, 500}},
                 {0, {0, -200, 500}},
                 {0, {0, 200, 500}},
                 {0, {2000 - r, 0, 400}},
                 {0, {2000 + r, 0, 400}},
                 {0, {2000, -r, 400}},
                 {0, {2000, r, 400}},
                 {1, slabHandle - AcGeVector3d(1500, 0, 0)},
                 {1, slabHandle + AcGeVector3d(1500, 0, 0)},
                 {1, slabHandle - AcGeVector3d(0, 1500, 0)},
                 {1, slabHandle + AcGeVector3d(0, 1500, 0)},
                 {3, {0, 0, 0}},
                 {2, {0, 0, 1000}},
                 {3, {2000, 0, 0}},
                 {2, {2000, 0, 800}},
                 {6, {1100, -50, -500}},
                 {4, {0, 0, 1030}}},
                1e-9);

    // An inscribed polygon keeps its radius; the handles go to the application's grip command.
    AcDbObjectPointer<VantrelSteelComponent> hexagon(footing().elementIds(FootingComponnent::kPier)[1],
                                                     AcDb::kForWrite);
    hexagon->get_steel_data_for_write()->SetBoolValueAtField(shapekey::kPierInscribed, true);
    // Closed before the next request for grips, since a member still open for write could not be
    // opened again by its id.
    hexagon.close();
    const std::vector<OfferedGrip> inscribed = gripsOf(footing(), &entity_);
    ASSERT_GT(inscribed.size(), 5u);
    // Index 5 is the +X handle of the second pier, after the four of the first pier and the -X
    // one. Inscribed, it stands at 2000 + 100 instead of 2000 + 115.47.
    expectNear(inscribed[5].point, {2100, 0, 400}, 1e-9);

    AcArray<AcDbGripData*> grips;
    // The raw call is used here because the hot grip function needs the grip objects themselves.
    // The caller owns them and deletes them below.
    footing().getGripPoints(&entity_, grips, 1.0, 5, AcGeVector3d::kZAxis, 0);
    ASSERT_EQ(grips.length(), 18);
    // Grip 17, the grout's top, is made hot before the move. The move gets an empty list of grip
    // data and still reports this grip's code as mode, together with its original position: the
    // offset (1, 0, 0) is not added to the point.
    SteelAssemblyComponentData::AsmHotGripfunc(grips[17], entity_.objectId(), 0);
    COMP_GRIP_INFOR info;
    EXPECT_EQ(footing().moveGripPointsAt(&entity_, AcArray<void*>(), {1, 0, 0}, 0, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 4);
    EXPECT_EQ(info.subMode, 2002);
    EXPECT_EQ(info.point, AcGePoint3d(0, 0, 1030));
    for (AcDbGripData* grip : grips) delete grip;
    // The list is static and outlives the test, so it is emptied to keep entries of this test from
    // reaching the next one.
    SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
}

TEST_F(Footing, ASlabWithoutPiersHasItsTopHandleAndCarriesTheGrout) {
    add(FootingComponnent::kSlab, kFootingSlab, {0, 0, 0}, {0, 0, 400}, [](SteelComponentData& slab) {
        slab.SetIntegerValueAtField(shapekey::kShapeType, 0);
        // The height of 400 places the size handles half-way up, at z = 200, and the top handle at
        // 400. The size handles sit at the middles of the outline's edges, such as (3000, 1000) on
        // the right side.
        slab.SetDoubleValueAtField(shapekey::kSlabHeight, 400);
        slab.SetBoolValueAtField(shapekey::kSlabCombined, true);
        slab.SetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints,
                                    {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {0, 2000, 0}});
    });
    addGrout({500, 500, 400}, 25);
    addGrout({2500, 500, 400}, 25);
    expectGrips(gripsOf(footing(), &entity_),
                {{1, {1500, 0, 200}},
                 {1, {3000, 1000, 200}},
                 {1, {1500, 2000, 200}},
                 {1, {0, 1000, 200}},
                 {6, {1500, 1000, 0}},
                 {5, {1500, 1000, 400}},
                 {4, {500, 500, 425}},
                 {4, {2500, 500, 425}}},
                1e-6);

    // A route slab whose body's centroid lies on it takes that point; one without points has no height handles.
    setSlabKey([](SteelComponentData& data) { data.SetBoolValueAtField(shapekey::kSlabRoute, true); });
    expectGrips(heightHandles(), {{6, {1500, 1000, 0}}, {5, {1500, 1000, 400}}}, 1e-6);

    // A U whose body's centroid, (1500, 1357.1), falls in its notch: the handle moves to the bottom bar, half-way
    // between the middle of the outline's first half, (3000, 500), and its foot on the facing side, x = 1000.
    setSlabKey([](SteelComponentData& data) {
        // Through the first four points the outline runs 3000 + 3000 + 1000 = 7000, and 3500 along
        // it lies (3000, 500). Its foot on the line x = 1000 is (1000, 500), so the handle lands
        // half-way, at (2000, 500).
        data.SetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints, {{0, 0, 0},
                                                                    {3000, 0, 0},
                                                                    {3000, 3000, 0},
                                                                    {2000, 3000, 0},
                                                                    {2000, 1000, 0},
                                                                    {1000, 1000, 0},
                                                                    {1000, 3000, 0},
                                                                    {0, 3000, 0}});
    });
    expectGrips(heightHandles(), {{6, {2000, 500, 0}}, {5, {2000, 500, 400}}}, 1e-6);

    // A combined circle has no outline points: its size handles and the grout stay, its height handles go.
    setSlabKey([](SteelComponentData& data) {
        data.SetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints, {});
        // Keys last from one change to the next, so the route flag set earlier has to be taken
        // back here. The combined flag stays on, which is what makes the missing points matter.
        data.SetBoolValueAtField(shapekey::kSlabRoute, false);
        data.SetIntegerValueAtField(shapekey::kShapeType, 1);
        data.SetDoubleValueAtField(shapekey::kSlabRadius, 1000);
    });
    expectGrips(gripsOf(footing(), &entity_),
                {{1, {-1000, 0, 200}},
                 {1, {1000, 0, 200}},
                 {1, {0, -1000, 200}},
                 {1, {0, 1000, 200}},
                 {4, {500, 500, 425}},
                 {4, {2500, 500, 425}}},
                1e-9);
}

// Grout gives stretch points at the pads' insertion points when it stands alone, but its top
// handles appear only beside a pier or slab.
TEST_F(Footing, GroutAloneHasNoGripsButStretchesFromItsPads) {
    addGrout({10, 20, 0}, 30);
    addGrout({40, 50, 0}, 30);
    EXPECT_TRUE(gripsOf(footing(), &entity_).empty());
    AcGePoint3dArray points;
    EXPECT_EQ(footing().GetStretchPoints(points), Acad::eOk);
    EXPECT_THAT(points, testing::ElementsAre(AcGePoint3d(10, 20, 0), AcGePoint3d(40, 50, 0)));

    // Another assembly type, even with footing data, has no grips.
    add(FootingComponnent::kPier, kPier, {0, 0, 0}, {0, 0, 1000}, [](SteelComponentData&) {});
    // The pier just added would bring grips, so the empty result comes from the type code and not
    // from a lack of members.
    entity_.setAssemblyType(kAssemblyLanding);
    EXPECT_TRUE(gripsOf(footing(), &entity_).empty());
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_TRUE(gripsOf(footing(), &line).empty());
}

// Piers take precedence over a slab: the slab's insertion point is given until a pier exists, and
// then the pier's alone, although the slab is still registered.
TEST_F(Footing, StretchesFromPiersOrElseFromTheFirstSlab) {
    add(FootingComponnent::kSlab, kFootingSlab, {7, 8, 9}, {7, 8, 10}, [](SteelComponentData&) {});
    AcGePoint3dArray points;
    footing().GetStretchPoints(points);
    EXPECT_THAT(points, testing::ElementsAre(AcGePoint3d(7, 8, 9)));
    add(FootingComponnent::kPier, kPier, {1, 2, 3}, {1, 2, 10}, [](SteelComponentData&) {});
    // Emptied so that the comparison sees the points of the second call alone.
    points.setLogicalLength(0);
    footing().GetStretchPoints(points);
    EXPECT_THAT(points, testing::ElementsAre(AcGePoint3d(1, 2, 3)));

    // A stretch moves the footing's data, its stored points included, whatever is picked.
    footing().setInputPoints({{1, 1, 1}});
    footing().set_start_point({5, 5, 5});
    // Index 3 matches no stretch point, as the single pier gives one, yet the move succeeds: (5,
    // 5, 5) becomes (6, 7, 8).
    EXPECT_EQ(footing().MoveStretchPointsAt(AcArray<int>{3}, {1, 2, 3}), Acad::eOk);
    EXPECT_EQ(footing().get_start_point(), AcGePoint3d(6, 7, 8));
    EXPECT_THAT(footing().getInputPoints(), testing::ElementsAre(AcGePoint3d(2, 3, 4)));
}

TEST_F(Footing, KeepsItsValuesUnderTheirStoredKeys) {
    FootingComponnent& data = footing();
    EXPECT_EQ(data.GetFootingType(), -1);
    EXPECT_EQ(data.GetInsertionType(), -1);
    EXPECT_FALSE(data.GetWithGrout());
    double density = 2400;
    data.setDensity(density);
    data.setPierLayer(L"PIERS");
    data.setGroutLayer(L"GROUT");
    data.setSlabLayer(L"SLAB");
    data.setMaterial(L"C30");
    EXPECT_EQ(data.getDensity(), 2400);
    EXPECT_EQ(data.getPierLayer(), CString(L"PIERS"));
    // The trailing tab belongs to the key. Without it the field is not found, so tidying the
    // spelling would cut off values already stored.
    EXPECT_EQ(data.GetStringValueAtField(L"P_LAYER\t"), CString(L"PIERS"));
    EXPECT_FALSE(data.ExistingFieldName(L"P_LAYER"));
    EXPECT_EQ(data.getMaterial(), CString(L"C30"));
    EXPECT_TRUE(data.CreateElements(&entity_));
    EXPECT_EQ(data.get_assembly_type(), kAssemblyFooting);

    // The record is the assembly record alone; its store carries the values.
    FootingComponnent plain;
    // A fixed GUID makes the record predictable enough to compare item by item.
    plain.SetAssemblyGUID(L"G");
    AcDbRecordingFiler filer;
    ASSERT_EQ(plain.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(emptyAssemblyRecord()));
    AcDbRecordingFiler full;
    ASSERT_EQ(data.dwgOut(&full), Acad::eOk);
    full.rewind();
    FootingComponnent read;
    ASSERT_EQ(read.dwgIn(&full), Acad::eOk);
    EXPECT_EQ(read.getPierLayer(), CString(L"PIERS"));
    EXPECT_EQ(read.getDensity(), 2400);
    // A record holding a single zero ends the read with a filer error instead of passing as an
    // empty footing.
    fill(filer, Items{int32(0)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
}

}  // namespace
