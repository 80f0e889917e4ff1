#include <memory>

#include "DrawingFixtures.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbProxy.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/runtime/AcRxClass.h"
#include "vantrel/entities/SoftVolumnEntity.h"

namespace {

using namespace drawing_test;
using records::int32;
using records::point;
using records::real;
using records::text;

Items clashRecord(const Items& members, const Items& store) {
    return entityFields() + Items{Item::uint32(1)} + members + store;
}

TEST(ClashRecords, AreFiledInTheOrderOfTheRecordAndReadBackEqual) {
    registerClasses();
    const StructureClashEntity fresh;
    EXPECT_THAT(written(fresh), testing::ElementsAreArray(clashRecord(
                                    {point(0, 0, 0), Item::uint32(0), real(1.0), text(L""), text(L"")}, {int32(0)})));

    StructureClashEntity clash;
    clash.SetCenterPoint({1, 2, 3});
    clash.SetStatus(-1);
    clash.SetRadius(0.75);
    clash.SetDescription1(L"W10x33");
    clash.SetDescription2(L"HSS6x6");
    clash.SetComponentHandle1(L"2A");
    clash.SetLevel(4);
    const Items expected =
        clashRecord({point(1, 2, 3), Item::uint32(4294967295U), real(0.75), text(L"W10x33"), text(L"HSS6x6")},
                    {int32(2), int32(1), text(L"ID1"), text(L"2A"), int32(2), text(L"LEVEL"), int32(4)});
    EXPECT_THAT(written(clash), testing::ElementsAreArray(expected));
    EXPECT_THAT(refiled(clash, AcDb::kFileFiler), testing::ElementsAreArray(expected));
    EXPECT_THAT(refiled(clash, AcDb::kIdXlateFiler), testing::ElementsAreArray(expected));

    StructureClashEntity read;
    ASSERT_EQ(readInto(read, expected), Acad::eOk);
    EXPECT_EQ(read.GetStatus(), -1);
    EXPECT_EQ(read.GetDescription2(), CString(L"HSS6x6"));
    EXPECT_EQ(read.GetComponentHandle1(), CString(L"2A"));
    EXPECT_EQ(read.GetComponentHandle2(), CString());
    EXPECT_EQ(read.GetLevel(), 4);
    EXPECT_EQ(StructureClashEntity().GetLevel(), -1);
}

TEST(ClashRecords, ANewerVersionIsRefusedBeforeAnyMemberChanges) {
    StructureClashEntity clash;
    clash.SetRadius(3);
    EXPECT_EQ(readInto(clash, entityFields() + Items{Item::uint32(2), point(1, 1, 1), Item::uint32(0), real(9)}),
              Acad::eMakeMeProxy);
    EXPECT_EQ(clash.GetRadius(), 3);
}

TEST(ClashRecords, TheCentreSnapIsTheCentreAndOtherModesHaveNone) {
    StructureClashEntity clash;
    clash.SetCenterPoint({4, 5, 6});
    const struct {
        AcDb::OsnapMode mode;
        std::size_t count;
    } cases[] = {{AcDb::kOsModeCen, 1}, {AcDb::kOsModeEnd, 0}, {AcDb::kOsModeNear, 0}};
    for (const auto& c : cases) {
        AcArray<AcGePoint3d> snaps;
        AcDbIntArray geometryIds;
        EXPECT_EQ(clash.subGetOsnapPoints(c.mode, 0, {}, {}, AcGeMatrix3d::kIdentity, snaps, geometryIds,
                                          AcGeMatrix3d::kIdentity),
                  Acad::eOk);
        ASSERT_EQ(static_cast<std::size_t>(snaps.length()), c.count);
        if (c.count == 1) {
            EXPECT_EQ(snaps[0], AcGePoint3d(4, 5, 6));
        }
    }
}

TEST(ClashRecords, AMoveTakesTheBodyButNotTheCentre) {
    StructureClashEntity clash;
    ASSERT_EQ(clash.createBox(2, 2, 2), Acad::eOk);
    clash.SetCenterPoint({0, 0, 0});
    clash.SetNote(L"kept");
    ASSERT_EQ(clash.transformBy(AcGeMatrix3d::translation({5, 0, 0})), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(clash.getGeomExtents(extents), Acad::eOk);
    EXPECT_THAT(extents.minPoint(), IsPoint(AcGePoint3d(4, -1, -1)));
    EXPECT_EQ(clash.GetCenterPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(clash.GetNote(), CString(L"kept"));
}

class ClashFiles : public DrawingFolder {};

TEST_F(ClashFiles, AReopenedMarkerKeepsItsFieldsButNoBody) {
    AcDbDatabase saved(false);
    auto* clash = new StructureClashEntity();
    ASSERT_EQ(clash->createBox(1, 1, 1), Acad::eOk);
    clash->SetStatus(2);
    clash->SetHandleXref(L"1F");
    const AcDbObjectId id = addClosed(saved, clash);
    const AcDbObjectId newer = addClosed(saved, new NewerVersion<StructureClashEntity>());
    ASSERT_EQ(saved.saveAs(file("clash.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("clash.vdw").c_str()), Acad::eOk);
    AcDbObjectPointer<StructureClashEntity> reopened(sameIn(read, id));
    ASSERT_EQ(reopened.openStatus(), Acad::eOk);
    EXPECT_TRUE(reopened->isNull());
    EXPECT_EQ(reopened->GetStatus(), 2);
    EXPECT_EQ(reopened->GetHandleXref(), CString(L"1F"));
    AcDbObjectPointer<AcDbProxyEntity> proxy(sameIn(read, newer));
    ASSERT_EQ(proxy.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"STRUCTURECLASHENTITY");
}

TEST(SoftVolumes, FileTheirStoreAndStayUnregistered) {
    SoftVolumnEntity volume;
    volume.SetType(2);
    volume.SetVolumeName(L"Clearance");
    const Items expected = entityFields() + Items{int32(2), int32(2),         text(L"VOLTYPE"),  int32(2),
                                                  int32(1), text(L"VOLNAME"), text(L"Clearance")};
    EXPECT_THAT(written(volume), testing::ElementsAreArray(expected));
    SoftVolumnEntity read;
    ASSERT_EQ(readInto(read, expected), Acad::eOk);
    EXPECT_EQ(read.GetVolumeName(), CString(L"Clearance"));
    EXPECT_EQ(read.GetOrginalObject(), AcDbObjectId::kNull);

    EXPECT_EQ(SoftVolumnEntity::desc(), nullptr);
    EXPECT_EQ(acrxFindClass(L"SoftVolumnEntity"), nullptr);
}

}  // namespace
