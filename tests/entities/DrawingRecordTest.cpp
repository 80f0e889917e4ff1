#include <cmath>
#include <functional>
#include <memory>

#include "DrawingFixtures.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbProxy.h"
#include "host/geometry/AcGeMatrix3d.h"

namespace {

using namespace drawing_test;
using records::int32;
using records::point;
using records::real;
using records::text;
using records::vector;

struct RecordCase {
    const char* name;
    std::function<AcDbEntity*()> make;
    Items expected;
};

std::vector<RecordCase> viewRecords() {
    return {
        {"representation entity",
         [] {
             auto* item = new RepresentationEntity();
             item->SetLocation({1, 2, 3});
             item->SetModifyId(L"M7");
             return item;
         },
         entityFields() + Items{Item::uint32(1), int32(2), int32(7), text(L"LC"), point(1, 2, 3), int32(1),
                                text(L"MOID"), text(L"M7")}},
        {"representation view",
         [] {
             auto* view = new RepresentationView();
             view->SetViewName(L"PLAN");
             view->SetType(3);
             view->SetProjectDirection({0, 0, -1});
             return view;
         },
         entityFields() + Items{int32(3), int32(1), text(L"NAME"), text(L"PLAN"), int32(2), text(L"ORIENT"), int32(3),
                                int32(8), text(L"DIR"), vector(0, 0, -1)}},
        {"section marker",
         [] {
             auto* section = new StructureSection();
             section->SetEndpoint({5, 0, 0});
             return section;
         },
         entityFields() + Items{int32(1), int32(7), text(L"END"), point(5, 0, 0)}},
        {"view",
         [] {
             auto* view = new StructureView();
             view->SetScale(0.25);
             CStringArray stamps;
             stamps.Add(L"a");
             stamps.Add(L"b");
             view->SetComponentModifyIds(stamps);
             return view;
         },
         entityFields() + Items{int32(2), int32(0), text(L"SCL"), real(0.25), int32(6), text(L"MODS"), int32(2),
                                text(L"a"), text(L"b")}},
        {"view box",
         [] {
             auto* box = new StructureViewBox();
             box->SetPositiveOffset(4);
             box->SetElevation(1.5);
             return box;
         },
         entityFields() + Items{int32(2), int32(0), text(L"NEG_PSI"), real(4), int32(0), text(L"ELV"), real(1.5)}},
    };
}

TEST(DrawingRecords, AreFiledItemByItemAndReadBackEqual) {
    registerClasses();
    for (const RecordCase& c : viewRecords()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AcDbEntity> entity(c.make());
        EXPECT_THAT(written(*entity), testing::ElementsAreArray(c.expected));
        EXPECT_THAT(refiled(*entity, AcDb::kFileFiler), testing::ElementsAreArray(c.expected));
        EXPECT_THAT(refiled(*entity, AcDb::kIdXlateFiler), testing::ElementsAreArray(c.expected));
    }
}

TEST(DrawingRecords, ANewerRepresentationVersionIsRefusedAndTheOthersCarryNone) {
    RepresentationEntity item;
    item.SetModifyId(L"kept");
    EXPECT_EQ(readInto(item, entityFields() + Items{Item::uint32(2), int32(0)}), Acad::eMakeMeProxy);
    EXPECT_EQ(item.GetModifyId(), CString(L"kept"));
    // A version read short is the filer's error.
    EXPECT_NE(readInto(item, entityFields()), Acad::eOk);

    // Without a version the store follows the entity fields directly.
    StructureSection section;
    EXPECT_EQ(readInto(section, entityFields() + Items{int32(1), int32(7), text(L"ORIGIN"), point(1, 1, 1)}),
              Acad::eOk);
    EXPECT_EQ(section.GetOrigin(), AcGePoint3d(1, 1, 1));
}

class DrawingFiles : public DrawingFolder {};

TEST_F(DrawingFiles, EveryRecordIsOpenedEqualFromASavedDrawing) {
    AcDbDatabase saved(false);
    std::vector<AcDbObjectId> ids;
    for (const RecordCase& c : viewRecords()) ids.push_back(addClosed(saved, c.make()));
    {
        // Ids of the same drawing are filed as references and come back as the same objects.
        AcDbObjectPointer<RepresentationView> view(ids[1], AcDb::kForWrite);
        view->SetViewBoxId(ids[4]);
        view->AddRepresentationId(ids[0]);
        AcDbObjectPointer<RepresentationEntity> item(ids[0], AcDb::kForWrite);
        item->SetViewId(ids[1]);
    }
    ASSERT_EQ(saved.saveAs(file("views.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("views.vdw").c_str()), Acad::eOk);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> before(id);
        AcDbObjectPointer<AcDbEntity> after(sameIn(read, id));
        ASSERT_EQ(after.openStatus(), Acad::eOk);
        EXPECT_EQ(after->isA(), before->isA());
        EXPECT_EQ(byHandle(written(*after)), byHandle(written(*before)));
    }
    AcDbObjectPointer<RepresentationView> view(sameIn(read, ids[1]));
    EXPECT_EQ(view->GetViewBoxId(), sameIn(read, ids[4]));
    EXPECT_EQ(view->GetRepItemIds(), AcArray<AcDbObjectId>{sameIn(read, ids[0])});
}

TEST_F(DrawingFiles, ARepresentationOfANewerVersionBecomesAProxy) {
    AcDbDatabase saved(false);
    const AcDbObjectId id = addClosed(saved, new NewerVersion<RepresentationEntity>());
    ASSERT_EQ(saved.saveAs(file("newer.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("newer.vdw").c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbProxyEntity> proxy(sameIn(read, id));
    ASSERT_EQ(proxy.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(proxy->originalClassName()), L"RepresentationEntity");
    EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"REPRESENTATIONENTITY");
}

TEST(DrawingRecords, ARepresentationViewListsEachValidItemOnce) {
    AcDbDatabase database(false);
    const AcDbObjectId first = addClosed(database, new StructureSection());
    const AcDbObjectId second = addClosed(database, new StructureSection());
    RepresentationView view;
    view.AddRepresentationId(AcDbObjectId::kNull);
    EXPECT_EQ(view.GetRepItemIds().length(), 0);
    for (const AcDbObjectId& id : {first, second, first}) view.AddRepresentationId(id);
    EXPECT_EQ(view.GetRepItemIds(), (AcArray<AcDbObjectId>{first, second}));

    // The entity list only remembers its entities.
    RepresentationEntity item;
    StructureSection drawn;
    item.AddEntity(nullptr);
    item.AddEntity(&drawn);
    EXPECT_EQ(item.GetEntities(), AcArray<AcDbEntity*>{&drawn});
}

TEST(DrawingRecords, AbsentKeysReadTheStoreDefaults) {
    const RepresentationView view;
    EXPECT_EQ(view.GetScale(), 0.0);
    EXPECT_EQ(view.GetType(), -1);
    EXPECT_EQ(view.GetProjectDirection(), AcGeVector3d(0, 0, 0));
    const StructureView record;
    EXPECT_EQ(record.GetViewType(), -1);
    CStringArray stamps;
    stamps.Add(L"left alone");
    record.GetComponenttModifyIds(stamps);
    EXPECT_EQ(stamps.GetSize(), 1);
    const StructureViewBox box;
    EXPECT_EQ(box.GetType(), -1);
    EXPECT_EQ(box.GetViewBoxName(), CString());
}

TEST(DrawingRecords, ATransformCarriesStoredPointsAndDirections) {
    const AcGeMatrix3d quarterTurn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
    RepresentationView view;
    view.SetProjectDirection({1, 0, 0});
    view.SetOrigin({2, 0, 0});
    view.SetWidth(7);
    EXPECT_EQ(view.transformBy(quarterTurn), Acad::eOk);
    EXPECT_TRUE(view.GetProjectDirection().isEqualTo({0, 1, 0}));
    EXPECT_TRUE(view.GetOrigin().isEqualTo({0, 2, 0}));
    EXPECT_EQ(view.GetWidth(), 7);

    StructureViewBox box;
    box.SetStartPoint({1, 0, 0});
    box.SetEndPoint({3, 2, 5});
    box.SetElevation(5);
    ASSERT_EQ(box.createBox(1, 1, 1), Acad::eOk);
    AcDbExtents bodyBefore;
    box.getGeomExtents(bodyBefore);
    EXPECT_EQ(box.transformBy(quarterTurn), Acad::eOk);
    EXPECT_TRUE(box.GetStartPoint().isEqualTo({0, 1, 0}));
    EXPECT_TRUE(box.GetEndPoint().isEqualTo({-2, 3, 5}));
    EXPECT_EQ(box.GetElevation(), 5);
    AcDbExtents bodyAfter;
    box.getGeomExtents(bodyAfter);
    EXPECT_TRUE(bodyAfter.minPoint().isEqualTo(bodyBefore.minPoint()));
    EXPECT_TRUE(bodyAfter.maxPoint().isEqualTo(bodyBefore.maxPoint()));
}

}  // namespace
