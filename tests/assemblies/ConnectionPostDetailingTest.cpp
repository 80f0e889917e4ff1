/*
 * Tests how PostWithSupportDetailing fits a base plate under a post. Each test appends a plate and
 * a rail entity to the drawing, opens the rail for write, runs the detailing by plate index or by
 * plate id, and then opens the plate to see what changed. Three sources meet in the result: the
 * rail's data gives the plate size, the detailing object gives position, normal and rotation, and
 * the plate's own thickness gives the length of its path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/PostWithSupportDetailing.h"

namespace {

// Plates are appended under this one type, so the index given to CreateElementDetailing matches
// the position in the list passed to handrail().
constexpr long kPostBasePlate = 110;

/// Handrail data, of the handrail's type, holding only the plan size of its post base plates.
class HandrailValues : public SteelAssemblyComponentData {
public:
    // The width ends up in the plate's "WIDTH" and the length in its "DEPTH", as the first test
    // shows with 200 and 300.
    HandrailValues(double width, double length) {
        set_assembly_type(kAssemblyHandRail);
        SetDoubleValueAtField(L"WIDTH_BASE_PLATE_CONNECTION", width);
        SetDoubleValueAtField(L"LENGTH_BASE_PLATE_CONNECTION", length);
    }
    int get_assembly_comp_version() const override { return GetIntegerValueAtField(L"VER_ASSEM_COMP"); }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject*, AcArray<AcDbGripData*>&, double, int, const AcGeVector3d&,
                                    int) override {
        return Acad::eOk;
    }
    SteelAssemblyComponentData* duplicate() const override { return new HandrailValues(*this); }
};

class PostDetailing : public EntityTest {
protected:
    // The placement that a detailed plate takes over: insertion point, normal and rotation are
    // compared with these values.
    PostDetailing() {
        detailing.set_start_point(kStart);
        detailing.set_v_normal(AcGeVector3d::kZAxis);
        detailing.set_rotate_angle(0.5);
    }

    /// A flat bar 20 thick as a base plate, lying elsewhere: detailing moves it under the post.
    static AcDbObjectId basePlate(double thickness = 20) {
        auto plate = std::make_unique<VantrelSteelComponent>(kFlatBar, AcArray<DataField*>());
        SteelComponentData* data = plate->get_steel_data_for_write();
        // Thickness is the one dimension that detailing reads from the plate itself; it sets how
        // far the new path runs.
        data->SetDoubleValueAtField(profilekey::kThickness, thickness);
        // Width, normal, pick location and the 400 long path are starting values. Width, normal
        // and path differ from what detailing should leave, so a step that was skipped shows up.
        data->SetDoubleValueAtField(profilekey::kWidth, 50);
        data->set_normal(AcGeVector3d::kXAxis);
        data->set_pick_location(4);
        data->set_path_extrude(new AcDbLine(AcGePoint3d(500, 0, 0), AcGePoint3d(900, 0, 0)));
        return append(plate.release());
    }

    /// A handrail entity in the drawing whose post base plates are the given members; it stays open for write.
    AcDbObjectId handrail(SteelAssemblyComponentData* data, const AcArray<AcDbObjectId>& plates) {
        auto entity = std::make_unique<ProxyAssemblyComponent>(data);
        // The order of appending matters, since the tests pick plates by index.
        for (const AcDbObjectId& plate : plates) entity->AppenElement(plate, kPostBasePlate);
        return append(entity.release());
    }

    static constexpr AcGePoint3d kStart{100, 200, 300};
    PostWithSupportDetailing detailing;
};

TEST_F(PostDetailing, SizesAndPlacesTheIndexedBasePlateUnderThePost) {
    const AcDbObjectId first = basePlate(), second = basePlate();
    const AcDbObjectId railId = handrail(new HandrailValues(200, 300), {first, second});
    // The rail is open for write during the call, while the plate is opened here only afterwards
    // to read the result.
    AcDbObjectPointer<ProxyAssemblyComponent> rail(railId, AcDb::kForWrite);
    ASSERT_TRUE(rail);
    int index = 1;
    EXPECT_TRUE(detailing.CreateElementDetailing(rail.get(), index));

    AcDbObjectPointer<VantrelSteelComponent> plate(second, AcDb::kForRead);
    ASSERT_TRUE(plate);
    const SteelComponentData* data = plate->get_steel_data_for_read();
    EXPECT_EQ(data->GetDoubleValueAtField(L"WIDTH"), 200);
    EXPECT_EQ(data->GetDoubleValueAtField(L"DEPTH"), 300);
    EXPECT_EQ(data->GetDoubleValueAtField(L"BASEPLATE_ROTATION"), 0.5);
    // The plate is also tied to the rail by its assembly id; before the call that id is null.
    EXPECT_EQ(plate->get_assembly_id(), railId);
    EXPECT_EQ(plate->getInsertionPoint(), kStart);
    EXPECT_EQ(plate->getNormal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(plate->getRotateAngle(), 0.5);
    auto* path = AcDbLine::cast(plate->getExtrudePath());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->startPoint(), kStart);
    // The path runs from the start point along the normal for one thickness: z goes from 300 to
    // 300 + 20 = 320.
    EXPECT_EQ(path->endPoint(), AcGePoint3d(100, 200, 320));
    // The flat bar's section is its thickness by "WIDTH", drawn along the 20 of the path.
    EXPECT_NEAR(massOf(*plate).volume, 20.0 * 200 * 20, 1e-6);

    // The first plate is not touched.
    AcDbObjectPointer<VantrelSteelComponent> untouched(first, AcDb::kForRead);
    EXPECT_EQ(untouched->get_steel_data_for_read()->GetDoubleValueAtField(L"WIDTH"), 50);
    EXPECT_TRUE(untouched->get_assembly_id().isNull());
}

TEST_F(PostDetailing, MissingPiecesAnswerFalseAndChangeNothing) {
    const AcDbObjectId plateId = basePlate();
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId railId = handrail(new HandrailValues(200, 300), {plateId, line});
    AcDbObjectPointer<ProxyAssemblyComponent> rail(railId, AcDb::kForWrite);
    ASSERT_TRUE(rail);
    // The rail has two elements, so -1 lies before the first and 2 just past the last.
    for (int index : {-1, 2, 1}) {  // 1 is the line, which does not open as a member
        SCOPED_TRACE(index);
        EXPECT_FALSE(detailing.CreateElementDetailing(rail.get(), index));
    }
    // Index 0 is a valid plate in the rail, so the failures below come from the null or empty
    // assembly or the unsuitable member, not from the index.
    int index = 0;
    EXPECT_FALSE(detailing.CreateElementDetailing(nullptr, index));
    ProxyAssemblyComponent empty;
    EXPECT_FALSE(detailing.CreateElementDetailing(&empty, index));
    EXPECT_FALSE(detailing.CreateElementDetailingOneSegment(&empty, index, plateId, {}));
    EXPECT_FALSE(detailing.CreateElementDetailingOneSegment(nullptr, index, plateId, {}));
    EXPECT_FALSE(detailing.CreateElementDetailingOneSegment(rail.get(), index, line, {}));

    // A member without section data.
    const AcDbObjectId bare = append(new VantrelSteelComponent());
    EXPECT_FALSE(detailing.CreateElementDetailingOneSegment(rail.get(), index, bare, {}));

    AcDbObjectPointer<VantrelSteelComponent> plate(plateId, AcDb::kForRead);
    // The original width of 50 and the null assembly id show that the checks come before the first
    // write, so no plate is left half changed.
    EXPECT_EQ(plate->get_steel_data_for_read()->GetDoubleValueAtField(L"WIDTH"), 50);
    EXPECT_TRUE(plate->get_assembly_id().isNull());
}

TEST_F(PostDetailing, OneSegmentDetailsTheGivenMemberAndOtherDataGivesSizeZero) {
    const AcDbObjectId plateId = basePlate();
    // Data of another assembly class has no base-plate size: the plate gets 0 by 0 and its rebuild fails.
    const AcDbObjectId railId = handrail(new SteelConnection(), {});
    AcDbObjectPointer<ProxyAssemblyComponent> rail(railId, AcDb::kForWrite);
    ASSERT_TRUE(rail);
    int index = 7;
    EXPECT_FALSE(detailing.CreateElementDetailingOneSegment(rail.get(), index, plateId, {kStart}));
    AcDbObjectPointer<VantrelSteelComponent> plate(plateId, AcDb::kForRead);
    // Here false does not mean that nothing changed. The sizes are overwritten with 0 and the
    // assembly id and insertion point are set before the rebuild fails, unlike in the test of
    // missing pieces.
    EXPECT_EQ(plate->get_steel_data_for_read()->GetDoubleValueAtField(L"WIDTH"), 0);
    EXPECT_EQ(plate->get_steel_data_for_read()->GetDoubleValueAtField(L"DEPTH"), 0);
    EXPECT_EQ(plate->get_assembly_id(), railId);
    EXPECT_EQ(plate->getInsertionPoint(), kStart);
}

TEST_F(PostDetailing, AZeroThicknessGivesAZeroLengthPath) {
    const AcDbObjectId plateId = basePlate(0);
    const AcDbObjectId railId = handrail(new HandrailValues(200, 300), {plateId});
    AcDbObjectPointer<ProxyAssemblyComponent> rail(railId, AcDb::kForWrite);
    int index = 0;
    // The result is false, yet the path has been replaced: adding 0 times the normal leaves its
    // end on the start point, so there is no length to extrude along.
    EXPECT_FALSE(detailing.CreateElementDetailing(rail.get(), index));
    AcDbObjectPointer<VantrelSteelComponent> plate(plateId, AcDb::kForRead);
    auto* path = AcDbLine::cast(plate->getExtrudePath());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->startPoint(), kStart);
    EXPECT_EQ(path->endPoint(), kStart);
}

}  // namespace
