#include <gmock/gmock.h>

#include <string>

#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxModule.h"

namespace {

const wchar_t* const kNoticeB =
    L"VANTRELSTRUCTURE| To disable this dialog from appearing | set PROXYNOTICE to 0. | Drawings created with "
    L"Vantrel Structure can | be viewed in plain AutoCAD by loading | an Object Enabler(Velmarix.dbx)";
const wchar_t* const kNoticeC =
    L"VANTRELSTRUCTURE | To disable this dialog from appearing | set PROXYNOTICE to 0. | Drawings created with "
    L"Vantrel Structure can | be viewed in plain AutoCAD by loading | an Object Enabler(Velmarix.dbx)";

TEST(DrawingRegistration, EachClassRegistersWithItsNamesAndNoticeWhileTheModuleIsLoaded) {
    const struct {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxfName;
        const wchar_t* notice;
    } classes[] = {
        {L"StructureClashEntity", L"AcDb3dSolid", L"STRUCTURECLASHENTITY", kNoticeB},
        {L"RepresentationEntity", L"AcDbEntity", L"REPRESENTATIONENTITY", kNoticeB},
        {L"RepresentationView", L"AcDbEntity", L"REPRESENTATIONVIEW", kNoticeC},
        {L"StructureSection", L"AcDbEntity", L"STRUCTURESECTION", kNoticeC},
        {L"StructureViewBox", L"AcDb3dSolid", L"STRUCTUREVIEWBOX", kNoticeC},
        {L"StructureView", L"AcDbEntity", L"STRUCTUREVIEW", kNoticeC},
        {L"StructureTag", L"AcDbEntity", L"STRUCTURETAG", kNoticeB},
        {L"StructureAnotation", L"AcDbEntity", L"STRUCTUREANOTATION", kNoticeC},
        {L"StructureDim", L"AcDbDimension", L"STRUCTUREDIM", kNoticeB},
        {L"StructureDataTable", L"AcDbTable", L"STRUCTUREDATATABLE", kNoticeB},
    };
    std::string error;
    auto module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    for (const auto& c : classes) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const AcRxClass* found = acrxFindClass(c.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::wstring(found->myParent()->name()), c.parent);
        EXPECT_EQ(std::wstring(found->dxfName()), c.dxfName);
        EXPECT_EQ(std::wstring(found->appName()), c.notice);
        int maintenance = 0;
        EXPECT_EQ(found->getClassVersion(maintenance), 31);
        EXPECT_EQ(maintenance, 125);
        EXPECT_EQ(found->proxyFlags(), 0);
        AcRxObject* made = found->create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), found);
        delete made;
    }
    EXPECT_EQ(acrxFindClass(L"SoftVolumnEntity"), nullptr);

    ASSERT_EQ(module->unload(), AcRx::kRetOK);
    for (const auto& c : classes) EXPECT_EQ(acrxFindClass(c.name), nullptr);
}

}  // namespace
