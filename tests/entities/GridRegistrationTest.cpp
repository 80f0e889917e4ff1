/*
 * Loads the built module from disk and checks that the host then knows its entity classes by name,
 * with the expected DXF name, proxy notice, parent and version, and that each can make an instance
 * of itself. Unloading must take the classes out again, so the test ends by registering them
 * afresh for the rest of the program.
 */
#include <gmock/gmock.h>

#include <string>

#include "GridFixtures.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxModule.h"

namespace {

using namespace gridtest;

TEST(GridRegistration, EachClassRegistersWithItsDxfNameAndProxyNotice) {
    std::string error;
    auto module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    const struct {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxfName;
        const wchar_t* notice;
    } cases[] = {
        {L"VTLCurveEntity", L"AcDbCurve", L"VTLCURVEENTITY",
         L"\"ZORVOMBRIDBXAPP\" \"|Product Desc:     Grid System Entity\" \"|Company:          tavrin\" "
         L"\"|WEB Address:      \""},
        {L"VTLAxisEntity", L"VTLCurveEntity", L"VTLAXISENTITY",
         L"\"VANTRELSTRUCTURE\" \"|Product Desc:     Axis Line Entity\" \"|Company:          quennard\" "
         L"\"|WEB Address:      \""},
        {L"VTLFloorBoundaryEntity", L"AcDbCurve", L"VTLFLOORBOUNDARYENTITY",
         L"\"VANTRELSTRUCTURE\" \"|Product Desc:     Floor Boundary Entity\" \"|Company:          Quennard\" "
         L"\"|WEB Address:      \""},
        {L"VTLGridSystemEntity", L"VTLCurveEntity", L"VTLGRIDSYSTEMENTITY",
         L"\"VANTRELSTRUCTURE\" \"|Product Desc:     Grid System Entity\" \"|Company:          Quennard\" "
         L"\"|WEB Address:      \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const AcRxClass* found = acrxFindClass(c.name);
        // Asserted rather than expected, because the checks below dereference the descriptor.
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->dxfName(), c.dxfName);
        EXPECT_STREQ(found->appName(), c.notice);
        ASSERT_NE(found->myParent(), nullptr);
        EXPECT_STREQ(found->myParent()->name(), c.parent);
        // Starts at 0, so a call that left the maintenance number untouched would fail the check
        // for 125.
        int maintenance = 0;
        EXPECT_EQ(found->getClassVersion(maintenance), 31);
        EXPECT_EQ(maintenance, 125);
        const std::unique_ptr<AcRxObject> made(found->create());
        ASSERT_NE(made, nullptr);
        // Compared by pointer: the new object must report the very descriptor that made it.
        EXPECT_EQ(made->isA(), found);
    }
    // The descriptor linked into the test program and the one looked up by name must be the same
    // object.
    EXPECT_EQ(VTLAxisEntity::desc(), acrxFindClass(L"VTLAxisEntity"));

    // Registering again keeps the descriptor.
    AcRxClass* const first = VTLGridSystemEntity::desc();
    VTLGridSystemEntity::rxInit();
    EXPECT_EQ(VTLGridSystemEntity::desc(), first);

    EXPECT_EQ(module->unload(), AcRx::kRetOK);
    EXPECT_EQ(acrxFindClass(L"VTLAxisEntity"), nullptr);
    registerGridClasses();
}

}  // namespace
