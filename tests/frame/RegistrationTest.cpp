/*
 * Checks how the module's entity classes enter and leave the host's class registry, and what
 * becomes of their objects in a drawing that is opened without the module. The fixture loads the
 * module and makes a scratch folder for each test. One test compares the live class descriptors
 * with the table, and another halts registration at each class in turn. The last saves a drawing,
 * rewrites it with the module unloaded, then reads it with the module back and expects the same
 * bytes each time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/database/AcDbProxy.h"
#include "host/runtime/AcRxDynamicLinker.h"
#include "vantrel/assemblies/AssemblyTypeCode.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"

namespace {

namespace fs = std::filesystem;

// What a class descriptor must report. The DXF name is not derived from the class name: most are
// its upper-case form, but ProxyAssemblyComponent and VantrelSteelDimension keep their mixed case.
struct ClassEntry {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
};

// The module's entity classes in the order in which it registers and removes them.
constexpr ClassEntry kRegistered[] = {
    {L"VantrelSteelComponent", L"AcDb3dSolid", L"VANTRELSTEELCOMPONENT"},
    {L"ProxyAssemblyComponent", L"AcDbEntity", L"ProxyAssemblyComponent"},
    {L"StructureFeature", L"AcDbEntity", L"STRUCTUREFEATURE"},
    {L"VTLFloorBoundaryEntity", L"AcDbCurve", L"VTLFLOORBOUNDARYENTITY"},
    {L"VTLCurveEntity", L"AcDbCurve", L"VTLCURVEENTITY"},
    {L"VTLGridSystemEntity", L"VTLCurveEntity", L"VTLGRIDSYSTEMENTITY"},
    {L"VTLAxisEntity", L"VTLCurveEntity", L"VTLAXISENTITY"},
    {L"VantrelSteelDimension", L"AcDbCurve", L"VantrelSteelDimension"},
    {L"StructureClashEntity", L"AcDb3dSolid", L"STRUCTURECLASHENTITY"},
    {L"RepresentationEntity", L"AcDbEntity", L"REPRESENTATIONENTITY"},
    {L"RepresentationView", L"AcDbEntity", L"REPRESENTATIONVIEW"},
    {L"StructureSection", L"AcDbEntity", L"STRUCTURESECTION"},
    {L"StructureViewBox", L"AcDb3dSolid", L"STRUCTUREVIEWBOX"},
    {L"StructureView", L"AcDbEntity", L"STRUCTUREVIEW"},
    {L"StructureTag", L"AcDbEntity", L"STRUCTURETAG"},
    {L"StructureAnotation", L"AcDbEntity", L"STRUCTUREANOTATION"},
    {L"StructureDim", L"AcDbDimension", L"STRUCTUREDIM"},
    {L"StructureDataTable", L"AcDbTable", L"STRUCTUREDATATABLE"},
};

/// Turns `acrx_abort` into an exception while it lives, so that a test can see where registration stopped.
class AbortCatcher {
public:
    // Keeps the wide text itself, because `what()` can only carry narrow characters.
    struct Aborted : std::runtime_error {
        explicit Aborted(const std::wstring& text) : std::runtime_error("aborted"), message(text) {}
        std::wstring message;
    };

    AbortCatcher() : previous_(acrxSetAbortHandler(&AbortCatcher::raise)) {}
    ~AbortCatcher() { acrxSetAbortHandler(previous_); }
    AbortCatcher(const AbortCatcher&) = delete;
    AbortCatcher& operator=(const AbortCatcher&) = delete;

private:
    // Throwing leaves the registration routine at the class that failed, so the classes after it
    // are not reached. The exception passes up through `sendMessage` and has to be caught by the
    // test.
    static void raise(const ACHAR* message) { throw Aborted(message); }
    AcRxAbortHandler previous_;
};

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, so callers assert that the save succeeded before they compare.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Registration : public testing::Test {
protected:
    Registration() {
        folder_ = fs::temp_directory_path() / ("registration-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        load();
    }
    // Clears the working database first, since a test that stops early leaves it pointing at a
    // local drawing that is already destroyed. The module is null if loading failed or the test
    // dropped it. The version map is static and would carry entries into the next test.
    ~Registration() override {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        if (module_ != nullptr) module_->unload();
        DbxUtils::versionMap.clear();
        fs::remove_all(folder_);
    }

    // A void function because `ASSERT_NE` returns from the function it stands in, which a
    // constructor does not allow. A failure ends only this call, not the caller.
    void load() {
        std::string error;
        module_ = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
        ASSERT_NE(module_, nullptr) << error;
    }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }

    fs::path folder_;
    std::unique_ptr<AcRxLoadedModule> module_;
};

TEST_F(Registration, EachClassStandsUnderItsNamesAndParent) {
    for (const ClassEntry& entry : kRegistered) {
        SCOPED_TRACE(testing::Message() << std::wstring(entry.name).c_str());
        const AcRxClass* found = acrxFindClass(entry.name);
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->myParent(), nullptr);
        EXPECT_EQ(std::wstring(found->myParent()->name()), entry.parent);
        EXPECT_EQ(std::wstring(found->dxfName()), entry.dxfName);
        EXPECT_NE(std::wstring(found->appName()), L"");
        int maintenance = 0;
        EXPECT_EQ(found->getClassVersion(maintenance), 31);
        EXPECT_EQ(maintenance, 125);
        EXPECT_EQ(found->proxyFlags(), 0);
        const std::unique_ptr<AcRxObject> made(found->create());
        ASSERT_NE(made, nullptr);
        // The descriptor must be the very same object, not just one of equal name.
        EXPECT_EQ(made->isA(), found);
    }
}

TEST_F(Registration, FollowsTheFixedOrderAndStopsAtAClassMismatch) {
    // With a stranger under the name of one class, a second registration stops there: the classes before it in
    // the order are registered again, those after it are not.
    for (size_t stop = 0; stop < std::size(kRegistered); ++stop) {
        SCOPED_TRACE(testing::Message() << std::wstring(kRegistered[stop].name).c_str());
        // In the first round this removes what the fixture's load registered, and later the part
        // that the previous round got through. Unloading therefore has to succeed on a partial
        // registration too.
        ASSERT_EQ(module_->sendMessage(AcRx::kUnloadAppMsg), AcRx::kRetOK);
        for (const ClassEntry& entry : kRegistered) ASSERT_EQ(acrxFindClass(entry.name), nullptr);
        // The parent AcDbObject differs from every parent in the table, so the name matches but
        // the class does not. With `stop` at 4, entries 0 to 3 come back, entry 4 stays the
        // stranger and entries 5 to 17 stay absent.
        AcRxClass* stranger = newAcRxClass(kRegistered[stop].name, L"AcDbObject");
        {
            AbortCatcher catcher;
            try {
                module_->sendMessage(AcRx::kInitAppMsg);
                ADD_FAILURE() << "registration went on";
            } catch (const AbortCatcher::Aborted& aborted) {
                EXPECT_EQ(aborted.message, L"Class mismatch");
            }
        }
        for (size_t other = 0; other < std::size(kRegistered); ++other) {
            const AcRxClass* found = acrxFindClass(kRegistered[other].name);
            if (other < stop) {
                EXPECT_NE(found, nullptr) << other;
            } else {
                EXPECT_EQ(found, other == stop ? stranger : nullptr) << other;
            }
        }
        // Must go before the next round, which expects no class under any of these names.
        deleteAcRxClass(stranger);
    }
    // The last round stopped at the final entry, so the earlier ones are still registered.
    // Clearing them first lets a full registration run without a mismatch.
    ASSERT_EQ(module_->sendMessage(AcRx::kUnloadAppMsg), AcRx::kRetOK);
    ASSERT_EQ(module_->sendMessage(AcRx::kInitAppMsg), AcRx::kRetOK);
    for (const ClassEntry& entry : kRegistered) EXPECT_NE(acrxFindClass(entry.name), nullptr);
}

/// Gives a drawing the version record of a release from 2020 on.
struct NewDrawing : MemberTest {
    using MemberTest::markNew;
};

/// The drawing's objects of the module by handle, with their class names.
struct Saved {
    // Handles are stored in the drawing and hold good in each database that reads it, whereas
    // object ids belong to one database. The names are copied so that they outlast the class
    // descriptors.
    AcDbHandle handle;
    std::wstring className;
    std::wstring notice;
};

/// One object of each registered class, and one assembly entity of each assembly type that has a data class.
/// A member or an assembly entity without data is read back as a proxy, so those two are made with data.
std::vector<AcDbEntity*> oneOfEach() {
    // The pointers are owned by the caller. A class that is not registered leaves a null entry,
    // which the caller asserts against.
    std::vector<AcDbEntity*> objects;
    objects.push_back(wideFlangeMember(kSkewStart, kSkewEnd).release());
    for (const ClassEntry& entry : kRegistered) {
        const std::wstring name = entry.name;
        if (name == L"VantrelSteelComponent" || name == L"ProxyAssemblyComponent") continue;
        const AcRxClass* found = acrxFindClass(entry.name);
        objects.push_back(found == nullptr ? nullptr : AcDbEntity::cast(found->create()));
    }
    // Assembly types without a data class are dropped here, and the unique_ptr frees them.
    for (Adesk::Int32 type = kAssemblyLadder; type <= kAssemblyStraightBolt; ++type) {
        auto assembly = std::make_unique<ProxyAssemblyComponent>(static_cast<long>(type));
        if (assembly->get_steel_data_for_read() != nullptr) objects.push_back(assembly.release());
    }
    return objects;
}

TEST_F(Registration, OneObjectOfEachClassSurvivesADrawingOpenedAndSavedWithoutTheModule) {
    AcDbDatabase drawing;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    NewDrawing::markNew(drawing);
    std::vector<Saved> saved;
    for (AcDbEntity* object : oneOfEach()) {
        ASSERT_NE(object, nullptr);
        // A colour of its own for each object shows that the base fields pass through each class's reader.
        object->setColorIndex(static_cast<Adesk::UInt16>(1 + saved.size() % 250));
        const AcRxClass* objectClass = object->isA();
        AcDbObjectId id;
        ASSERT_EQ(DbxUtils::appendEnt(object, id), 5100) << std::wstring(objectClass->name()).c_str();
        object->close();
        saved.push_back({id.handle(), objectClass->name(), objectClass->appName()});
    }
    ASSERT_EQ(drawing.saveAs(file("with.vdw").c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);

    // The class descriptors go with the module, so from here on only the copies in `saved` may be
    // used. Resetting the pointer also keeps the fixture from unloading a second time.
    ASSERT_EQ(module_->unload(), AcRx::kRetOK);
    module_.reset();
    {
        AcDbDatabase without(false);
        ASSERT_EQ(without.readDwgFile(file("with.vdw").c_str()), Acad::eOk);
        for (const Saved& object : saved) {
            SCOPED_TRACE(testing::Message() << object.className.c_str());
            AcDbObjectId id;
            ASSERT_EQ(without.getAcDbObjectId(id, false, object.handle), Acad::eOk);
            AcDbObjectPointer<AcDbProxyEntity> proxy(id);
            ASSERT_EQ(proxy.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(proxy->originalClassName()), object.className);
            EXPECT_EQ(std::wstring(proxy->proxyNotice()), object.notice);
        }
        ASSERT_EQ(without.saveAs(file("without.vdw").c_str()), Acad::eOk);
    }
    // Equal bytes mean that the proxies wrote back exactly the records they had read.
    EXPECT_EQ(bytesOf(folder_ / "without.vdw"), bytesOf(folder_ / "with.vdw"));

    // The classes must be registered before the file is read, or the records would become proxies
    // again.
    load();
    AcDbDatabase again(false);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    ASSERT_EQ(again.readDwgFile(file("without.vdw").c_str()), Acad::eOk);
    for (const Saved& object : saved) {
        SCOPED_TRACE(testing::Message() << object.className.c_str());
        AcDbObjectId id;
        ASSERT_EQ(again.getAcDbObjectId(id, false, object.handle), Acad::eOk);
        AcDbObjectPointer<AcDbEntity> entity(id);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(entity->isA()->name()), object.className);
        // Works out the colour from the position in `saved`, which needs the loop variable to be a
        // reference. The first object has colour 1, the 250th has 250 and the 251st has 1 again.
        EXPECT_EQ(entity->colorIndex(), 1 + (&object - saved.data()) % 250);
    }
    ASSERT_EQ(again.saveAs(file("again.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(bytesOf(folder_ / "again.vdw"), bytesOf(folder_ / "with.vdw"));
}

}  // namespace
