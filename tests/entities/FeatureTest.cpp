#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbProxy.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxModule.h"
#include "host/system/Modules.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/frame/Switches.h"

namespace {

using namespace drawing_test;
using records::int32;
using records::point;
using records::real;
using records::text;
using records::vector;

constexpr Adesk::Int32 kIntegerField = 2;

AcDb3dPolyline* polyline(const AcGePoint3dArray& points) {
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
}

/// An open mode 1, region type 0 feature whose last curve spans (0,0,0)-(10,4,0).
StructureFeature* gripFeature() {
    auto* feature = new StructureFeature();
    feature->SetOpenMode(1);
    feature->SetOpenRegionType(0);
    feature->AddCurveFeature(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    feature->AddCurveFeature(new AcDbLine({1, 0, 0}, {2, 0, 0}));
    feature->AddCurveFeature(new AcDbLine({0, 0, 0}, {10, 4, 0}));
    return feature;
}

Items openModeStore(Adesk::Int32 mode) {
    return {int32(1), int32(kIntegerField), text(L"FEATURE_OPEN_BY_MODE"), int32(mode)};
}

/// The feature with an open polyline (0,0,0)-(10,0,0)-(10,4,0) and an arc about (1,2,3) of radius 2 from 0 to 1.5.
std::unique_ptr<StructureFeature> polylineAndArc() {
    auto feature = std::make_unique<StructureFeature>();
    feature->SetOpenMode(1);
    feature->AddCurveFeature(polyline({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}}));
    feature->AddCurveFeature(new AcDbArc({1, 2, 3}, 2.0, 0.0, 1.5));
    return feature;
}

Items polylineAndArcRecord() {
    return entityFields() + Items{Item::uint32(1)} + openModeStore(1) +
           Items{int32(2),        text(L"AcDb3dPolyline"), int32(3),        point(0, 0, 0),
                 point(10, 0, 0), point(10, 4, 0),         text(L"AcDbArc")} +
           entityFields() + Items{point(1, 2, 3), real(2.0), vector(0, 0, 1), real(0.0), real(1.5)};
}

TEST(FeatureRecords, CurvesAreFiledByClassNameAndReadBackInOrder) {
    StructureFeature::rxInit();
    const auto feature = polylineAndArc();
    EXPECT_THAT(written(*feature), testing::ElementsAreArray(polylineAndArcRecord()));

    StructureFeature read;
    read.AddCurveFeature(new AcDbLine({0, 0, 0}, {5, 5, 5}));  // replaced by the record's curves
    ASSERT_EQ(readInto(read, polylineAndArcRecord()), Acad::eOk);
    EXPECT_EQ(read.GetOpenMode(), 1);
    const AcArray<AcDbCurve*> curves = read.GetListCurFeature();
    ASSERT_EQ(curves.length(), 2);
    ASSERT_NE(AcDb3dPolyline::cast(curves[0]), nullptr);
    AcGePoint3d end;
    curves[0]->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(10, 4, 0));
    const auto* arc = AcDbArc::cast(curves[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->center(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(arc->endAngle(), 1.5);
    EXPECT_THAT(written(read), testing::ElementsAreArray(polylineAndArcRecord()));
}

TEST(FeatureRecords, CloneFilersEndTheRecordAfterTheCountAndKeepTheCurves) {
    const auto feature = polylineAndArc();
    const Items counted = entityFields() + Items{Item::uint32(1)} + openModeStore(1) + Items{int32(2)};
    for (const AcDb::FilerType type : {AcDb::kIdXlateFiler, AcDb::kWblockCloneFiler}) {
        SCOPED_TRACE(type);
        EXPECT_THAT(written(*feature, type), testing::ElementsAreArray(counted));
        StructureFeature kept;
        auto* line = new AcDbLine({0, 0, 0}, {5, 5, 5});
        kept.AddCurveFeature(line);
        ASSERT_EQ(readInto(kept, entityFields() + Items{Item::uint32(1)} + openModeStore(2) + Items{int32(7)}, type),
                  Acad::eOk);
        EXPECT_EQ(kept.GetOpenMode(), 2);
        EXPECT_EQ(kept.GetListCurFeature(), AcArray<AcDbCurve*>{line});
    }
}

TEST(FeatureRecords, ReadersStopAtTheFirstErrorAndRefuseWhatTheyCannotRead) {
    StructureFeature::rxInit();
    const Items head = entityFields() + Items{Item::uint32(1)} + openModeStore(1);
    const struct {
        const char* name;
        Items record;
        Acad::ErrorStatus status;
        int curves;
    } cases[] = {
        {"no entity fields", {}, Acad::eFilerError, 0},
        {"newer version", entityFields() + Items{Item::uint32(2)} + openModeStore(1), Acad::eMakeMeProxy, 0},
        // A count far beyond the record: the reader stops at the end and keeps the curve it read.
        {"count beyond the record", head + Items{int32(1000000000), text(L"AcDb3dPolyline"), int32(1), point(1, 1, 1)},
         Acad::eEndOfFile, 1},
        {"polyline cut short", head + Items{int32(1), text(L"AcDb3dPolyline"), int32(2), point(1, 1, 1)},
         Acad::eEndOfFile, 0},
        {"no such class", head + Items{int32(1), text(L"AcDbNoSuchCurve"), int32(0)}, Acad::eMakeMeProxy, 0},
        {"an entity class that is no curve", head + Items{int32(1), text(L"StructureFeature")}, Acad::eMakeMeProxy, 0},
        {"negative count", head + Items{int32(-3)}, Acad::eOk, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StructureFeature read;
        EXPECT_EQ(readInto(read, c.record), c.status);
        EXPECT_EQ(read.GetListCurFeature().length(), c.curves);
    }
}

TEST_F(DrawingFolder, AFeatureOfANewerVersionBecomesAProxyAndTheCurrentOneReopensEqual) {
    StructureFeature::rxInit();
    AcDbDatabase saved(false);
    const AcDbObjectId current = addClosed(saved, polylineAndArc().release());
    const AcDbObjectId newer = addClosed(saved, new NewerVersion<StructureFeature>());
    ASSERT_EQ(saved.saveAs(file("features.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("features.vdw").c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbProxyEntity> proxy(sameIn(read, newer));
    ASSERT_EQ(proxy.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(proxy->originalClassName()), L"StructureFeature");
    EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"STRUCTUREFEATURE");
    AcDbObjectPointer<StructureFeature> feature(sameIn(read, current));
    ASSERT_EQ(feature.openStatus(), Acad::eOk);
    EXPECT_EQ(feature->GetListCurFeature().length(), 2);
    EXPECT_EQ(feature->GetOpenMode(), 1);
}

TEST(FeatureStore, KeysAnswerTheirDefaultsAndAFeatureWithoutAStoreKeepsNothing) {
    StructureFeature fresh;
    EXPECT_EQ(fresh.GetOpenMode(), -1);
    EXPECT_EQ(fresh.GetOpenRegionType(), -1);
    EXPECT_EQ(fresh.GetOpenDepth(), 0.0);
    EXPECT_EQ(fresh.GetParentId(), AcDbObjectId::kNull);
    fresh.SetOpenDepth(12.5);
    fresh.SetRegionProject({0, 0, -1});
    EXPECT_EQ(fresh.GetOpenDepth(), 12.5);
    EXPECT_EQ(fresh.GetRegionProject(), AcGeVector3d(0, 0, -1));
    EXPECT_EQ(fresh.get_steel_feature_data_for_read()->GetDoubleValueAtField(L"F_DEPTH_CUTTNG"), 12.5);

    // Without curves the two-argument form takes neither store nor curves; what was handed in stays the caller's.
    auto store = std::make_unique<ComponentDataField>();
    StructureFeature bare(store.get(), {});
    EXPECT_EQ(bare.get_steel_feature_data_for_read(), nullptr);
    bare.SetOpenMode(1);
    bare.SetOffsetBoundary(2.0);
    EXPECT_EQ(bare.GetOpenMode(), -1);
    EXPECT_EQ(bare.GetOffsetBoundary(), 0.0);
    EXPECT_EQ(bare.clone(), nullptr);
    // A feature without a store files an empty one, which reads back.
    const Items empty = entityFields() + Items{Item::uint32(1), int32(0), int32(0)};
    EXPECT_THAT(written(bare), testing::ElementsAreArray(empty));
    StructureFeature read;
    EXPECT_EQ(readInto(read, empty), Acad::eOk);
}

TEST(FeatureCurves, TheFeatureOwnsItsCurvesAndIgnoresRepeatedOnes) {
    StructureFeature feature;
    auto* first = new AcDbLine({0, 0, 0}, {1, 0, 0});
    auto* second = new AcDbLine({0, 0, 0}, {0, 1, 0});
    feature.AddCurveFeature(first);
    feature.AddCurveFeature(first);
    feature.AddCurveFeature(nullptr);
    EXPECT_EQ(feature.GetListCurFeature(), AcArray<AcDbCurve*>{first});
    // Handing the list back keeps its curves; a list without the old curve deletes it (the sanitizers see both).
    feature.SetListCurFeature(feature.GetListCurFeature());
    feature.SetListCurFeature({second, first});
    feature.SetListCurFeature({second});
    EXPECT_EQ(feature.GetListCurFeature(), AcArray<AcDbCurve*>{second});
    auto* store = new ComponentDataField();
    feature.ChangeSteelFeatureData(store);
    feature.ChangeSteelFeatureData(feature.get_steel_feature_data_for_write());
    EXPECT_EQ(feature.get_steel_feature_data_for_read(), store);
}

TEST(FeatureCurves, ClonesShareNothingAndKeepTheStoreWithoutCurves) {
    StructureFeature::rxInit();
    auto source = polylineAndArc();
    source->SetParentId(AcDbObjectId::kNull);
    source->SetOpenDepth(4.0);
    std::unique_ptr<StructureFeature> copy(StructureFeature::cast(source->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get_steel_feature_data_for_read(), source->get_steel_feature_data_for_read());
    const AcArray<AcDbCurve*> copied = copy->GetListCurFeature();
    ASSERT_EQ(copied.length(), 2);
    EXPECT_NE(copied[0], source->GetListCurFeature()[0]);
    source.reset();
    EXPECT_EQ(copy->GetOpenDepth(), 4.0);
    AcGePoint3d end;
    ASSERT_EQ(copied[0]->getEndPoint(end), Acad::eOk);
    EXPECT_EQ(end, AcGePoint3d(10, 4, 0));

    StructureFeature withoutCurves;
    withoutCurves.SetOpenMode(2);
    std::unique_ptr<StructureFeature> storeOnly(StructureFeature::cast(withoutCurves.clone()));
    ASSERT_NE(storeOnly, nullptr);
    EXPECT_EQ(storeOnly->GetOpenMode(), 2);
    EXPECT_TRUE(storeOnly->GetListCurFeature().isEmpty());
}

TEST(FeatureCurves, ATransformMovesTheStoreAndEveryCurve) {
    auto feature = polylineAndArc();
    feature->SetRegionProject({1, 0, 0});
    AcGeMatrix3d turn;
    turn.setToRotation(M_PI / 2, AcGeVector3d::kZAxis);
    ASSERT_EQ(feature->transformBy(turn), Acad::eOk);
    EXPECT_TRUE(feature->GetRegionProject().isEqualTo({0, 1, 0}));
    AcGePoint3d end;
    feature->GetListCurFeature()[0]->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo({-4, 10, 0}));
    EXPECT_TRUE(AcDbArc::cast(feature->GetListCurFeature()[1])->center().isEqualTo({-2, 1, 3}));

    StructureFeature bare(nullptr, {});
    EXPECT_EQ(bare.transformBy(turn), Acad::eOk);
}

TEST(FeatureDrawing, CurvesAreDrawnOnlyWithTheToggleAndModeOneHidesTheLast) {
    const struct {
        int mode, curves;
        bool toggle;
        std::size_t drawn;
    } cases[] = {{1, 3, true, 2},  {1, 1, true, 1},  {0, 3, true, 3},
                 {-1, 2, true, 2}, {1, 3, false, 0}, {0, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.curves << " curves, " << c.toggle);
        gbFeatureToggle = c.toggle;
        StructureFeature feature;
        if (c.mode >= 0) feature.SetOpenMode(c.mode);
        for (int i = 0; i < c.curves; ++i) feature.AddCurveFeature(new AcDbLine({0, 0, 0}, {1.0 + i, 0, 0}));
        AcGiRecordingWorldDraw draw;
        EXPECT_TRUE(draw.display(&feature));
        ASSERT_EQ(draw.primitives().size(), c.drawn);
        for (std::size_t i = 0; i < c.drawn; ++i) {
            EXPECT_THAT(draw.primitives()[i].points.back(), IsPoint(AcGePoint3d(1.0 + static_cast<double>(i), 0, 0)));
        }
    }
    gbFeatureToggle = false;
}

struct GripCall {
    AcDbObjectId id;
    int type, mode, subMode, flag, elementIndex;
    AcGePoint3d point;
};
std::vector<GripCall> gripCalls;

void moveGripCommand(AcDbObjectId id, int type, int mode, int subMode, AcGePoint3d point, int flag, int elementIndex) {
    gripCalls.push_back({id, type, mode, subMode, flag, elementIndex, point});
}

class FeatureGrips : public testing::Test {
protected:
    FeatureGrips() { StructureFeature::rxInit(); }
    AcDbDatabase database_{false};
};

TEST_F(FeatureGrips, DraggingTheGripCallsTheApplicationOnceAndTheFeatureStays) {
    const AcDbObjectId id = addClosed(database_, gripFeature());
    const HMODULE structure = host::registerModule(L"/opt/app/VantrelStructure.brx",
                                                   {{"MoveGripPointCMD", reinterpret_cast<void*>(&moveGripCommand)}});
    AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
    ASSERT_EQ(feature.openStatus(), Acad::eOk);
    gripCalls.clear();
    {
        AcDbGripDriver driver(feature.get());
        ASSERT_EQ(driver.offer(), Acad::eOk);
        ASSERT_EQ(driver.grips().length(), 1);
        EXPECT_EQ(driver.grips()[0]->gripPoint(), AcGePoint3d(5, 2, 0));
        AcGiRecordingWorldDraw marker;
        EXPECT_TRUE(driver.drawGrip(0, &marker));
        EXPECT_EQ(ofKind(marker.primitives(), AcGiPrimitive::kPolygon).size(), 1u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.drag(0, {1, 0, 0}), Acad::eOk);
        driver.done();
    }
    ASSERT_EQ(gripCalls.size(), 1u);
    EXPECT_EQ(gripCalls[0].id, id);
    EXPECT_EQ(gripCalls[0].type, -1);
    EXPECT_EQ(gripCalls[0].mode, 0);
    EXPECT_EQ(gripCalls[0].subMode, 3);
    EXPECT_EQ(gripCalls[0].flag, 1);
    EXPECT_EQ(gripCalls[0].elementIndex, -1);
    EXPECT_EQ(gripCalls[0].point, AcGePoint3d(5, 2, 0));
    EXPECT_EQ(host::moduleLoadCount(structure), 1);
    AcGePoint3d end;
    feature->GetListCurFeature()[2]->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(10, 4, 0));
    host::unregisterModule(structure);

    // Without the library the drag ends silently and the feature keeps its place.
    gripCalls.clear();
    AcDbGripDriver again(feature.get());
    ASSERT_EQ(again.offer(), Acad::eOk);
    EXPECT_EQ(again.drag(0, {1, 0, 0}), Acad::eOk);
    again.done();
    EXPECT_TRUE(gripCalls.empty());
    feature->GetListCurFeature()[2]->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(10, 4, 0));
}

TEST_F(FeatureGrips, GripsDoneFreesThePoolForTheNextEdit) {
    const AcDbObjectId id = addClosed(database_, gripFeature());
    AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
    for (int edit = 0; edit < 2; ++edit) {
        AcDbGripDriver driver(feature.get());
        ASSERT_EQ(driver.offer(), Acad::eOk);
        const int length = StructureFeature::msAppDataFeature.length();
        ASSERT_GE(length, 1);
        EXPECT_EQ(StructureFeature::msAppDataFeature[0].objectId, id);
        driver.done();
        EXPECT_EQ(StructureFeature::msAppDataFeature.length(), length);
        for (const grip_data& record : StructureFeature::msAppDataFeature) {
            EXPECT_EQ(record.gripCode, -1);
            EXPECT_TRUE(record.objectId.isNull());
        }
        grip_data* free = StructureFeature::currentAppData();
        EXPECT_EQ(free, &StructureFeature::msAppDataFeature[0]);
    }
}

TEST_F(FeatureGrips, AMoveWithoutAPickedGripTranslatesTheFeature) {
    const AcDbObjectId id = addClosed(database_, gripFeature());
    AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
    gripCalls.clear();
    AcDbIntArray first;
    first.append(0);
    AcArray<AcDbGripData*> grips;
    ASSERT_EQ(feature->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(feature->moveGripPointsAt(first, {0, 0, 5}), Acad::eOk);
    AcGePoint3d end;
    feature->GetListCurFeature()[2]->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(10, 4, 5));
    EXPECT_TRUE(gripCalls.empty());
    for (AcDbGripData* grip : grips) delete grip;
    feature->gripStatus(AcDb::kGripsDone);
}

TEST_F(FeatureGrips, FeaturesThatMayNotBeDraggedOfferNoGrip) {
    const struct {
        const char* name;
        std::function<void(StructureFeature&)> change;
    } cases[] = {
        {"open mode 0", [](StructureFeature& f) { f.SetOpenMode(0); }},
        {"open mode 2", [](StructureFeature& f) { f.SetOpenMode(2); }},
        {"region type -1", [](StructureFeature& f) { f.SetOpenRegionType(-1); }},
        {"no curves", [](StructureFeature& f) { f.SetListCurFeature({}); }},
        {"last curve null",
         [](StructureFeature& f) {
             AcArray<AcDbCurve*> curves = f.GetListCurFeature();
             curves.append(nullptr);
             f.SetListCurFeature(curves);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StructureFeature* made = gripFeature();
        c.change(*made);
        const AcDbObjectId id = addClosed(database_, made);
        AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
        AcDbGripDriver driver(feature.get());
        ASSERT_EQ(driver.offer(), Acad::eOk);
        EXPECT_EQ(driver.grips().length(), 0);
    }
    // Outside a database a feature has no id and offers none either.
    std::unique_ptr<StructureFeature> loose(gripFeature());
    AcDbGripDriver driver(loose.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    EXPECT_EQ(driver.grips().length(), 0);
}

TEST(FeatureRegistration, RegistersWithTheSteelNoticeAndPlainValueClassesKeepTheirValues) {
    std::string error;
    auto module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    const AcRxClass* found = acrxFindClass(L"StructureFeature");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::wstring(found->myParent()->name()), L"AcDbEntity");
    EXPECT_EQ(std::wstring(found->dxfName()), L"STRUCTUREFEATURE");
    EXPECT_EQ(std::wstring(found->appName()),
              L"VANTRELSTRUCTURE | To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with "
              L"Vantrel Steel can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)");
    int maintenance = 0;
    EXPECT_EQ(found->getClassVersion(maintenance), 31);
    EXPECT_EQ(maintenance, 125);
    std::unique_ptr<AcRxObject> made(found->create());
    ASSERT_NE(StructureFeature::cast(made.get()), nullptr);
    ASSERT_EQ(module->unload(), AcRx::kRetOK);
    EXPECT_EQ(acrxFindClass(L"StructureFeature"), nullptr);

    CuttingInfo cutting({1, 2, 3}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(cutting.get_cutting_pos(), 0);
    AcGeMatrix3d move;
    move.setToTranslation({1, 1, 1});
    cutting.TransFormBy(move);
    EXPECT_EQ(cutting.get_cutting_point(), AcGePoint3d(2, 3, 4));
    EXPECT_EQ(cutting.get_vcutting1(), AcGeVector3d(1, 0, 0));
    CopingInfo coping;
    coping.set_points({{1, 1, 1}});
    const CopingInfo copy = coping;
    EXPECT_EQ(copy.get_points().length(), 1);
    EXPECT_EQ(copy.get_type(), 0);
}

}  // namespace
