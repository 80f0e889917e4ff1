#include <memory>

#include "GridFixtures.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

using namespace gridtest;

std::unique_ptr<AcDbPolyline> triangle() {
    auto made = std::make_unique<AcDbPolyline>();
    made->addVertexAt(0, {0, 0});
    made->addVertexAt(1, {6, 0});
    made->addVertexAt(2, {6, 4});
    return made;
}

class FloorBoundary : public GridTest {};

TEST_F(FloorBoundary, FilesItsMembersItemByItem) {
    VTLFloorBoundaryEntity floor;
    floor.setSlabThickness(0.2);
    floor.setHeight(3);
    floor.setElevation(1.5);
    floor.SetWidth(0.1);
    floor.SetCircleSize(0.5);
    floor.SetExtensionLength(2);
    floor.SetName(L"Level 1");
    floor.SetGroundLevel(true);
    floor.SetOutlineCurve(triangle().get());
    floor.SetAxisInfo();
    floor.HideAllChildrenObjects(true);
    CStringArray names;
    names.Add(L"A");
    floor.SetAxesNamesArray(names);

    // The outline stays open, and its points keep the curve's height, not the floor's elevation.
    ASSERT_NE(floor.GetOutlineCurve(), nullptr);
    EXPECT_FALSE(floor.GetOutlineCurve()->isClosed());
    const AcDbObjectId none;
    const Items outline = written(*floor.GetOutlineCurve());
    const Items head = entityFields(floor) + Items{uint32(1),       uint32(4),
                                                   point(0, 0, 0),  point(6, 0, 0),
                                                   point(6, 4, 0),  point(0, 0, 0),
                                                   uint32(4),       point(-2, -2, 0),
                                                   point(8, -2, 0), point(8, 6, 0),
                                                   point(-2, 6, 0), uint32(0),
                                                   real(0.2),       real(3),
                                                   real(1.5),       real(0.1),
                                                   softId(none),    softId(none),
                                                   text(L""),       uint32(1),
                                                   text(L"A"),      int32(2),
                                                   int32(1),        real(0.5),
                                                   real(2),         text(L"AcDbPolyline")};
    const Items tail{boolean(true), text(L"Level 1"), boolean(true)};
    const Items record = head + outline + tail;
    EXPECT_EQ(written(floor), record);

    VTLFloorBoundaryEntity read;
    ASSERT_EQ(readInto(read, record), Acad::eOk);
    EXPECT_EQ(written(read), record);

    std::wstring className;
    EXPECT_EQ(throughDrawingFile(new VTLFloorBoundaryEntity(read), className), record);
    EXPECT_EQ(className, L"VTLFloorBoundaryEntity");

    // Id translation leaves the curve's fields out on both sides, so the last three fields stay in step.
    const Items translated = written(floor, AcDb::kIdXlateFiler);
    EXPECT_EQ(translated, head + tail);
    VTLFloorBoundaryEntity copy;
    ASSERT_EQ(readInto(copy, translated, AcDb::kIdXlateFiler), Acad::eOk);
    EXPECT_EQ(copy.GetName(), L"Level 1");
    EXPECT_TRUE(copy.GetGroundLevel());
    EXPECT_EQ(copy.GetOutlineCurve(), nullptr);

    EXPECT_EQ(readInto(copy, entityFields(floor) + Items{uint32(2)}), Acad::eMakeMeProxy);

    // A curve class that cannot be made stops the read as a proxy, and the floor keeps the curve it had.
    Items unknown = head;
    unknown.back() = text(L"NoSuchCurve");
    EXPECT_EQ(readInto(read, unknown + tail), Acad::eMakeMeProxy);
    EXPECT_NE(AcDbPolyline::cast(read.GetOutlineCurve()), nullptr);
}

TEST_F(FloorBoundary, ReadsAMissingLabelSettingAsMinusOne) {
    VTLFloorBoundaryEntity floor;
    const AcDbObjectId none;
    const Items cut =
        entityFields(floor) + Items{uint32(1), uint32(0), uint32(0),    uint32(0),    real(0),    real(0),
                                    real(0),   real(0),   softId(none), softId(none), text(L"U"), uint32(0)};
    EXPECT_NE(readInto(floor, cut), Acad::eOk);
    EXPECT_EQ(floor.GetUID(), L"U");
    EXPECT_EQ(floor.GetTypeLableColumns(), -1);
    EXPECT_EQ(floor.GetTypeLableRows(), -1);
}

TEST_F(FloorBoundary, HandsItsDefaultsToItsAxesAndNeverIntersects) {
    AcDbDatabase database(false);
    auto* axis = new VTLAxisEntity();
    axis->set({0, 0, 0}, {10, 0, 0}, 0, L"1", L"", AcDbObjectId());
    AcDbObjectId id;
    ASSERT_EQ(database.addAcDbObject(id, axis), Acad::eOk);
    axis->close();

    VTLFloorBoundaryEntity floor;
    floor.AppendAxisToObjectIdArray(id);
    floor.AppendAxisToObjectIdArray(id);
    AcArray<AcDbObjectId> ids;
    ASSERT_TRUE(floor.getAxisIdArray(ids));
    EXPECT_EQ(ids.length(), 1);
    EXPECT_TRUE(floor.UpdateAxis());
    {
        AcDbObjectPointer<VTLAxisEntity> opened(id, AcDb::kForRead);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetTypeBubble(), 2);
        EXPECT_EQ(opened->GetLablePosition(), 1);
    }

    // Without ground level there is no frame; without an outline a new elevation moves nothing else.
    floor.SetAxisInfo();
    EXPECT_TRUE(floor.GetAxesOutlinePtArray().isEmpty());
    floor.setOutlinePointArray({{1, 1, 0}});
    EXPECT_EQ(floor.setElevation(4), Acad::eOk);
    EXPECT_EQ(floor.getElevation(), 4);
    EXPECT_EQ(floor.getOutlinePointArray()[0], AcGePoint3d(1, 1, 0));

    floor.SetOutlineCurve(triangle().get());
    const AcDbLine line({-1, 1, 0}, {10, 1, 0});
    AcGePoint3dArray points;
    EXPECT_EQ(floor.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(FloorBoundary, DrawsItsOutlineWithItsWidthAndKeepsTheFiledCurve) {
    VTLFloorBoundaryEntity floor;
    floor.SetOutlineCurve(triangle().get());
    floor.SetWidth(0.5);
    const Items before = written(floor);
    AcGiRecordingWorldDraw draw;
    EXPECT_FALSE(floor.worldDraw(&draw));
    ASSERT_FALSE(draw.primitives().empty());
    EXPECT_EQ(draw.primitives()[0].traits.color, 34);
    EXPECT_EQ(written(floor), before);
}

/// A floor whose protected hiding of axes a test can call.
class HidingFloor : public VTLFloorBoundaryEntity {
public:
    using VTLFloorBoundaryEntity::HideAxesLines;
};

/// A default drawing as the working database, with the floor's two layers.
class FloorLayers : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        acdbHostApplicationServices()->setWorkingDatabase(&database);
        floorLayer = addLayer(L"FloorBoundary");
        hiddenLayer = addLayer(L"FloorGridAxses_Outline");
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    AcDbObjectId addLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(database.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }

    AcDbDatabase database;
    AcDbObjectId floorLayer, hiddenLayer;
};

TEST_F(FloorLayers, TheUidPutsTheFloorOnItsLayerAndHiddenAxesGoFrozen) {
    auto* floor = new HidingFloor();
    AcDbObjectId floorId;
    ASSERT_EQ(database.addAcDbObject(floorId, floor), Acad::eOk);
    floor->SetUID(L"F-1");
    EXPECT_EQ(floor->GetLayerId(), floorLayer);
    EXPECT_EQ(floor->layerId(), floorLayer);
    EXPECT_EQ(floor->GetUID(), L"F-1");

    const AcDbObjectId axis = zorvUtils::AppendEntityToDB(new VTLAxisEntity());
    floor->HideAxesLines({axis});
    floor->close();
    AcDbObjectPointer<AcDbLayerTableRecord> layer(hiddenLayer, AcDb::kForRead);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isFrozen());
    AcDbObjectPointer<VTLAxisEntity> moved(axis, AcDb::kForRead);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->layerId(), hiddenLayer);
}

}  // namespace
