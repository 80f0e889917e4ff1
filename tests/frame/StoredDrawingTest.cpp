#include <gtest/gtest.h>

#include <string>

#include "assemblies/EntityFixture.h"
#include "host/database/AcDbProxy.h"
#include "host/database/tables/AcDbBlockTable.h"

namespace {

// Two small drawings kept as they were written: one by a release from before 2020, whose member and assembly
// records store the entity version ahead of the base entity fields, and one by a later release, which stores it
// after them. Each holds a wide-flange member from (10, 20, 30) to (40, 60, 150) with flanges 150 x 10, a web 6
// thick and a depth of 300, and a straight-bolt connection described "bolt group" that starts at (1, 2, 3) and
// holds a wide-flange template 20 deep. The member's GUID is 0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.
std::wstring storedDrawing(const char* name) {
    const std::string path = std::string(VANTREL_TESTS_DIR) + "/data/drawings/" + name;
    return {path.begin(), path.end()};
}

/// The ids of model space's entities, in the order they were appended.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase& drawing) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* blocks = nullptr;
    if (drawing.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus found = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    blocks->close();
    if (found != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* walk = nullptr;
    space->newIterator(walk);
    for (; walk != nullptr && !walk->done(); walk->step()) {
        AcDbObjectId id;
        walk->getEntityId(id);
        ids.push_back(id);
    }
    delete walk;
    space->close();
    return ids;
}

class StoredDrawing : public EntityTest {};

TEST_F(StoredDrawing, BothRecordOrdersGoOnLoading) {
    for (const char* name : {"early-order.vdw", "late-order.vdw"}) {
        SCOPED_TRACE(name);
        AcDbDatabase drawing(false);
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        ASSERT_EQ(drawing.readDwgFile(storedDrawing(name).c_str()), Acad::eOk);
        EXPECT_EQ(DbxUtils::CheckOlder2020Verion(&drawing), std::string(name) == "early-order.vdw");
        const std::vector<AcDbObjectId> ids = modelSpace(drawing);
        ASSERT_EQ(ids.size(), 2u);

        {
            AcDbObjectPointer<VantrelSteelComponent> member(ids[0], AcDb::kForWrite);
            ASSERT_EQ(member.openStatus(), Acad::eOk);
            EXPECT_EQ(member->getSectionType(), kWideFlange);
            EXPECT_EQ(member->GetVersion(), 2016);
            EXPECT_EQ(member->GetMemberGUID(), CString(L"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"));
            EXPECT_DOUBLE_EQ(member->GetFlgThk(), 10);
            expectNear(member->getStartPoint(), kSkewStart, 1e-9);
            expectNear(member->getEndPoint(), kSkewEnd, 1e-9);
            // Bodies are not filed: the member rebuilds its own from the section and the path.
            ASSERT_TRUE(member->updateSolid());
            const Mass mass = massOf(*member);
            EXPECT_NEAR(mass.volume, kFlangeArea * kSkewLength, 1e-3);
            expectNear(mass.centroid, kSkewStart + (kSkewEnd - kSkewStart) / 2, 1e-6);
        }

        AcDbObjectPointer<ProxyAssemblyComponent> assembly(ids[1]);
        ASSERT_EQ(assembly.openStatus(), Acad::eOk);
        EXPECT_EQ(dataClassOf(*assembly), typeid(StraightBoltConnection));
        EXPECT_EQ(assembly->GetLongAnnotation(), CString(L"bolt group"));
        expectNear(assembly->GetStartPoint(), AcGePoint3d(1, 2, 3), 1e-12);
        const SteelComponentData* bolt = assembly->GetMemberDataAt(0);
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->get_section_type(), kWideFlange);
        EXPECT_DOUBLE_EQ(bolt->GetDoubleValueAtField(profilekey::kDepth), 20);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        DbxUtils::versionMap.clear();
    }
}

TEST_F(StoredDrawing, AnEarlyDrawingReadAsConvertedKeepsItsRecordsAsProxies) {
    // With the convert switch on, the reader expects the base fields first; the early records then cannot be
    // read, and stay what they were.
    sConvertMode = true;
    AcDbDatabase drawing(false);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    ASSERT_EQ(drawing.readDwgFile(storedDrawing("early-order.vdw").c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpace(drawing);
    ASSERT_EQ(ids.size(), 2u);
    const wchar_t* classes[] = {L"VantrelSteelComponent", L"ProxyAssemblyComponent"};
    for (size_t i = 0; i < ids.size(); ++i) {
        AcDbObjectPointer<AcDbProxyEntity> proxy(ids[i]);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk) << i;
        EXPECT_EQ(std::wstring(proxy->originalClassName()), classes[i]);
    }
}

}  // namespace
