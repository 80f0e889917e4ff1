#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "assemblies/EntityFixture.h"
#include "host/database/AcDbProxy.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/assemblies/AnchorBoltConnection.h"
#include "vantrel/assemblies/ClipAngleConnection.h"
#include "vantrel/assemblies/PostWithSupportDetailing.h"
#include "vantrel/assemblies/ShearConnection.h"
#include "vantrel/assemblies/SpliceConnection.h"
#include "vantrel/assemblies/StiffenerConnection.h"

namespace {

namespace fs = std::filesystem;

using EntityRecord = EntityTest;

/// A straight-bolt connection with a description, a start point and a bolt template of depth 20.
std::unique_ptr<ProxyAssemblyComponent> boltAssembly() {
    auto assembly = std::make_unique<ProxyAssemblyComponent>(new StraightBoltConnection());
    assembly->SetLongAnnotation(L"bolt group");
    assembly->SetStartPoint({1, 2, 3});
    assembly->get_steel_data_for_write(true)->SetMemberDataAt(wideFlangeTemplate(20), 0);
    return assembly;
}

/// Where the entity version stands: 0 before the base fields, else just before the assembly type.
long versionIndex(const std::vector<AcDbFilerItem>& items, Adesk::Int32 type) {
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i] == AcDbFilerItem::int32(2016) && (i == 0 || items[i + 1] == AcDbFilerItem::int32(type)))
            return static_cast<long>(i);
    }
    return -1;
}

/// The record of the entity, written while the drawing is the working one.
AcDbRecordingFiler recordOf(const ProxyAssemblyComponent& assembly) {
    AcDbRecordingFiler filer(AcDb::kFileFiler);
    EXPECT_EQ(assembly.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    return filer;
}

TEST_F(EntityRecord, ReadsBackInTheOrderOfTheDrawingsAge) {
    // A drawing from before 2020 stores the version before the base fields, unless it was converted, in which case
    // the reader expects the base fields first, as every newer drawing stores them.
    const struct {
        bool writtenOld, readOld, convert, readable;
    } cases[] = {{true, true, false, true},  {false, false, false, true}, {false, false, true, true},
                 {false, true, true, true},  {true, true, true, false},   {true, false, false, false},
                 {false, true, false, false}};
    AcDbDatabase newer;
    markNew(newer);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writtenOld << c.readOld << c.convert);
        DbxUtils::versionMap.clear();
        sConvertMode = false;
        acdbHostApplicationServices()->setWorkingDatabase(c.writtenOld ? &database_ : &newer);
        const auto assembly = boltAssembly();
        AcDbRecordingFiler filer = recordOf(*assembly);
        EXPECT_EQ(versionIndex(filer.items(), kAssemblyStraightBolt) == 0, c.writtenOld);

        acdbHostApplicationServices()->setWorkingDatabase(c.readOld ? &database_ : &newer);
        sConvertMode = c.convert;
        ProxyAssemblyComponent read;
        const Acad::ErrorStatus status = read.dwgInFields(&filer);
        if (!c.readable) {
            EXPECT_EQ(status, Acad::eMakeMeProxy);
            continue;
        }
        ASSERT_EQ(status, Acad::eOk);
        ASSERT_NE(dynamic_cast<StraightBoltConnection*>(read.get_steel_data_for_read()), nullptr);
        EXPECT_EQ(read.getAssemblyType(), kAssemblyStraightBolt);
        EXPECT_EQ(read.GetVersion(), 2016);
        EXPECT_EQ(read.GetLongAnnotation(), L"bolt group");
        EXPECT_EQ(read.GetAssemblyGUID(), assembly->GetAssemblyGUID());
        expectNear(read.GetStartPoint(), {1, 2, 3}, 0);
        const SteelComponentData* bolt = read.GetMemberDataAt(0);
        ASSERT_NE(bolt, nullptr);
        EXPECT_DOUBLE_EQ(bolt->GetDoubleValueAtField(profilekey::kDepth), 20);
    }
}

TEST_F(EntityRecord, APostWithSupportReadsBackAsAPlainConnection) {
    markNew(database_);
    ProxyAssemblyComponent post(new PostWithSupportDetailing());
    post.SetLongAnnotation(L"post");
    AcDbRecordingFiler filer = recordOf(post);
    ProxyAssemblyComponent read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(dataClassOf(read), typeid(SteelConnection));
    EXPECT_EQ(read.GetLongAnnotation(), L"post");
}

TEST_F(EntityRecord, FilesFollowTheirOwnDrawingCopiesTheWorkingOne) {
    AcDbDatabase newer;
    markNew(newer);
    acdbHostApplicationServices()->setWorkingDatabase(&newer);
    const AcDbObjectId id = append(boltAssembly().release());

    // The old drawing is the working one while the newer one is saved.
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(id);
    ASSERT_TRUE(assembly);
    // Records that go to a copy or a clone follow the working drawing, all others the entity's own; a reader in a
    // drawing takes each in the order it was written.
    const struct {
        AcDb::FilerType type;
        bool ownDrawing;
    } filers[] = {{AcDb::kFileFiler, true},        {AcDb::kUndoFiler, true},     {AcDb::kPageFiler, true},
                  {AcDb::kCopyFiler, false},       {AcDb::kIdXlateFiler, false}, {AcDb::kDeepCloneFiler, false},
                  {AcDb::kWblockCloneFiler, false}};
    for (const auto& f : filers) {
        SCOPED_TRACE(f.type);
        AcDbRecordingFiler filer(f.type);
        ASSERT_EQ(assembly->dwgOutFields(&filer), Acad::eOk);
        if (f.ownDrawing) {
            EXPECT_GT(versionIndex(filer.items(), kAssemblyStraightBolt), 0);
        } else {
            EXPECT_EQ(versionIndex(filer.items(), kAssemblyStraightBolt), 0);
        }
        filer.rewind();
        ASSERT_EQ(assembly->upgradeOpen(), Acad::eOk);
        EXPECT_EQ(assembly->dwgInFields(&filer), Acad::eOk);
        ASSERT_EQ(assembly->downgradeOpen(), Acad::eOk);
        EXPECT_EQ(assembly->GetLongAnnotation(), L"bolt group");
    }
    // The record carries the id of the entity that holds the data.
    EXPECT_EQ(assembly->get_steel_data_for_read()->get_assembly_id(), id);
}

TEST_F(EntityRecord, WithoutAnyDrawingNothingIsFiled) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    const auto assembly = boltAssembly();
    AcDbRecordingFiler filer;
    EXPECT_NE(assembly->dwgOutFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.items().empty());
    EXPECT_EQ(assembly->dwgInFields(&filer), Acad::eMakeMeProxy);
}

TEST_F(EntityRecord, DataThatCannotBeWrittenWholeFailsTheRecord) {
    markNew(database_);
    // Section data of version 0 writes only its version: the record behind it would be unreadable.
    const auto written = boltAssembly();
    written->GetMemberDataAt(0)->set_component_version(0);
    AcDbRecordingFiler filer(AcDb::kFileFiler);
    EXPECT_EQ(written->dwgOutFields(&filer), Acad::eFilerError);
}

TEST_F(EntityRecord, RecordsThatCannotBeReadWholeAreRefusedAndLeaveTheDataAlone) {
    markNew(database_);
    const struct {
        const char* name;
        void (*spoil)(ProxyAssemblyComponent&);
    } cases[] = {
        {"no data", [](ProxyAssemblyComponent& a) { a = ProxyAssemblyComponent(); }},
        {"entity version 0", [](ProxyAssemblyComponent& a) { a.SetVersion(0); }},
        {"type 4", [](ProxyAssemblyComponent& a) { a.setAssemblyType(kAssemblyNoClass); }},
        {"type -1 with data", [](ProxyAssemblyComponent& a) { a.setAssemblyType(kAssemblyNone); }},
        {"type 17", [](ProxyAssemblyComponent& a) { a.setAssemblyType(17); }},
        {"data version 0",
         [](ProxyAssemblyComponent& a) { a.get_steel_data_for_write(true)->set_assembly_version(0); }},
        {"newer data",
         [](ProxyAssemblyComponent& a) { a.get_steel_data_for_write(true)->set_assembly_comp_version(2); }},
        {"newer template",
         [](ProxyAssemblyComponent& a) {
             a.GetMemberDataAt(0)->set_version_comp(a.GetMemberDataAt(0)->get_current_version_comp() + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto written = boltAssembly();
        c.spoil(*written);
        AcDbRecordingFiler filer(AcDb::kFileFiler);
        written->dwgOutFields(&filer);
        filer.rewind();

        ProxyAssemblyComponent read(new SteelConnection());
        SteelAssemblyComponentData* held = read.get_steel_data_for_read();
        read.SetLongAnnotation(L"kept");
        EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
        EXPECT_EQ(read.get_steel_data_for_read(), held);
        EXPECT_EQ(read.GetLongAnnotation(), L"kept");
    }
}

TEST_F(EntityRecord, VersionsUpToTheCurrentOnesAreRead) {
    markNew(database_);
    for (const int version : {0, 1}) {
        SCOPED_TRACE(version);
        auto written = boltAssembly();
        written->get_steel_data_for_write(true)->set_assembly_comp_version(version);
        SteelComponentData* bolt = written->GetMemberDataAt(0);
        bolt->set_version_comp(bolt->get_current_version_comp());
        AcDbRecordingFiler filer = recordOf(*written);
        ProxyAssemblyComponent read;
        EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    }
    // Data without the key passes too.
    auto written = boltAssembly();
    SteelAssemblyComponentData* data = written->get_steel_data_for_write(true);
    ASSERT_EQ(data->get_assembly_comp_version(), 1);
    data->RemoveFieldItem(L"VER_ASSEM_COMP");
    ASSERT_EQ(data->get_assembly_comp_version(), -1);
    AcDbRecordingFiler filer = recordOf(*written);
    ProxyAssemblyComponent read;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
}

TEST_F(EntityRecord, ATruncatedRecordIsRefused) {
    markNew(database_);
    const AcDbRecordingFiler whole = recordOf(*boltAssembly());
    const long type = versionIndex(whole.items(), kAssemblyStraightBolt) + 1;
    ASSERT_GT(type, 0);
    AcDbRecordingFiler truncated;
    for (long i = 0; i <= type + 4; ++i) truncated.append(whole.items()[static_cast<size_t>(i)]);
    ProxyAssemblyComponent read;
    EXPECT_EQ(read.dwgInFields(&truncated), Acad::eMakeMeProxy);
    EXPECT_EQ(read.get_steel_data_for_read(), nullptr);
}

TEST_F(EntityRecord, CopiesReadIntoTheHeldDataUnlessTheirClassIsMadeAfresh) {
    markNew(database_);
    const auto copyOf = [](const ProxyAssemblyComponent& source) {
        AcDbRecordingFiler filer(AcDb::kIdXlateFiler);
        EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        return filer;
    };
    ProxyAssemblyComponent plain(kAssemblyConnection);
    plain.SetLongAnnotation(L"plain");
    AcDbRecordingFiler plainRecord = copyOf(plain);
    ProxyAssemblyComponent target(kAssemblyConnection);
    SteelAssemblyComponentData* held = target.get_steel_data_for_read();
    ASSERT_EQ(target.dwgInFields(&plainRecord), Acad::eOk);
    EXPECT_EQ(target.get_steel_data_for_read(), held);
    EXPECT_EQ(target.GetLongAnnotation(), L"plain");

    // Without data to read into, the copy cannot be read.
    plainRecord.rewind();
    ProxyAssemblyComponent empty;
    EXPECT_EQ(empty.dwgInFields(&plainRecord), Acad::eMakeMeProxy);

    AcDbRecordingFiler boltRecord = copyOf(*boltAssembly());
    ASSERT_EQ(target.dwgInFields(&boltRecord), Acad::eOk);
    EXPECT_NE(dynamic_cast<StraightBoltConnection*>(target.get_steel_data_for_read()), nullptr);
}

TEST_F(EntityRecord, ARefusedEntityStaysAProxyAndIsSavedUnchanged) {
    markNew(database_);
    const fs::path folder = fs::temp_directory_path() / ("assembly-record-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const AcDbObjectId saved = append(new ProxyAssemblyComponent());
    ASSERT_EQ(database_.saveAs((folder / "a.vdw").wstring().c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile((folder / "a.vdw").wstring().c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
    AcDbObjectPointer<AcDbProxyEntity> proxy(id);
    ASSERT_EQ(proxy.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(proxy->originalClassName()), L"ProxyAssemblyComponent");
    EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"ProxyAssemblyComponent");
    proxy.close();
    ASSERT_EQ(read.saveAs((folder / "b.vdw").wstring().c_str()), Acad::eOk);
    const auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytesOf(folder / "b.vdw"), bytesOf(folder / "a.vdw"));
    fs::remove_all(folder);
}

TEST_F(EntityRecord, ASavedAssemblyOpensWithItsMembers) {
    markNew(database_);
    const fs::path folder = fs::temp_directory_path() / ("assembly-saved-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    AcDbObjectId savedAssembly, savedMember;
    {
        auto* made = boltAssembly().release();
        savedAssembly = append(made);
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(savedAssembly, AcDb::kForWrite);
        savedMember = assembly->createNewMemmber(wideFlangeTemplate(20), 3);
    }
    ASSERT_EQ(database_.saveAs((folder / "a.vdw").wstring().c_str()), Acad::eOk);

    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(read.readDwgFile((folder / "a.vdw").wstring().c_str()), Acad::eOk);
    AcDbObjectId assemblyId, memberId;
    ASSERT_EQ(read.getAcDbObjectId(assemblyId, false, savedAssembly.handle()), Acad::eOk);
    ASSERT_EQ(read.getAcDbObjectId(memberId, false, savedMember.handle()), Acad::eOk);
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId);
    ASSERT_EQ(assembly.openStatus(), Acad::eOk);
    EXPECT_EQ(assembly->GetLongAnnotation(), L"bolt group");
    ASSERT_EQ(assembly->allElementIds().length(), 1);
    EXPECT_EQ(assembly->allElementIds()[0], memberId);
    EXPECT_EQ(assembly->ElementType(memberId), 3);
    EXPECT_EQ(assembly->GetAssemblyId(), assemblyId);
    AcDbObjectPointer<VantrelSteelComponent> member(memberId);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->get_assembly_id(), assemblyId);
    fs::remove_all(folder);
}

TEST_F(EntityRecord, RegistersUnderItsNamesWithTheSteelNotice) {
    const AcRxClass* found = acrxFindClass(L"ProxyAssemblyComponent");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(ProxyAssemblyComponent::desc(), found);
    EXPECT_EQ(std::wstring(found->myParent()->name()), L"AcDbEntity");
    EXPECT_EQ(std::wstring(found->dxfName()), L"ProxyAssemblyComponent");
    EXPECT_EQ(std::wstring(found->appName()),
              L"VANTRELSTRUCTURE | To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created "
              L"with Vantrel Steel can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)");
    int maintenance = 0;
    EXPECT_EQ(found->getClassVersion(maintenance), 31);
    EXPECT_EQ(maintenance, 125);
    std::unique_ptr<AcRxObject> made(found->create());
    const auto* assembly = ProxyAssemblyComponent::cast(made.get());
    ASSERT_NE(assembly, nullptr);
    EXPECT_EQ(assembly->get_steel_data_for_read(), nullptr);
    EXPECT_EQ(assembly->GetVersion(), 2016);
    EXPECT_EQ(ProxyAssemblyComponent::cast(nullptr), nullptr);
    const AcDbLine line;
    EXPECT_EQ(ProxyAssemblyComponent::cast(&line), nullptr);
}

TEST_F(EntityRecord, TheFactoryMakesTheClassOfTheCodeAndIgnoresCodesWithoutOne) {
    ProxyAssemblyComponent none;
    EXPECT_EQ(none.getAssemblyType(), -1);
    none.setAssemblyType(kAssemblyConnection);
    EXPECT_EQ(none.getAssemblyType(), -1);
    for (const long code : {-1L, 4L, 17L}) {
        none.InitAssemblyByType(code);
        EXPECT_EQ(none.get_steel_data_for_read(), nullptr);
    }

    const struct {
        AssemblyTypeCode code;
        const std::type_info& type;
    } classes[] = {
        {kAssemblyConnection, typeid(SteelConnection)},
        {kAssemblyClipAngle, typeid(ClipAngleConnection)},
        {kAssemblySplice, typeid(SpliceConnection)},
        {kAssemblyStiffener, typeid(StiffenerConnection)},
        {kAssemblyAnchorBolt, typeid(AnchorBoltConnection)},
        {kAssemblyShear, typeid(ShearConnection)},
        {kAssemblyStraightBolt, typeid(StraightBoltConnection)},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.code);
        const ProxyAssemblyComponent made(c.code);
        ASSERT_NE(made.get_steel_data_for_read(), nullptr);
        EXPECT_EQ(dataClassOf(made), c.type);
        EXPECT_EQ(made.getAssemblyType(), c.code);
        EXPECT_EQ(made.get_steel_data_for_read()->get_assembly_comp_version(), 1);
    }

    ProxyAssemblyComponent held(new StraightBoltConnection());
    EXPECT_EQ(held.get_steel_data_for_read()->get_assembly_comp_version(), 1);
    SteelAssemblyComponentData* data = held.get_steel_data_for_read();
    for (const long code : {-1L, 4L, 17L}) {
        held.InitAssemblyByType(code);
        EXPECT_EQ(held.get_steel_data_for_read(), data);
    }
    // The code changes, the class stays.
    held.setAssemblyType(kAssemblyClipAngle);
    EXPECT_EQ(held.getAssemblyType(), kAssemblyClipAngle);
    EXPECT_EQ(dataClassOf(held), typeid(StraightBoltConnection));
    held.InitAssemblyByType(kAssemblyConnection);
    EXPECT_EQ(dataClassOf(held), typeid(SteelConnection));
}

TEST_F(EntityRecord, CopiesOwnTheirData) {
    const auto source = boltAssembly();
    ProxyAssemblyComponent copy(*source);
    ASSERT_NE(copy.get_steel_data_for_read(), nullptr);
    EXPECT_NE(copy.get_steel_data_for_read(), source->get_steel_data_for_read());
    EXPECT_EQ(copy.GetLongAnnotation(), L"bolt group");
    EXPECT_NE(copy.GetMemberDataAt(0), source->GetMemberDataAt(0));

    ProxyAssemblyComponent assigned(kAssemblyConnection);
    assigned.SetAcceptRemoveElement(false);
    assigned = copy;
    EXPECT_EQ(dataClassOf(assigned), typeid(StraightBoltConnection));
    EXPECT_NE(assigned.get_steel_data_for_read(), copy.get_steel_data_for_read());
    assigned = ProxyAssemblyComponent();
    EXPECT_EQ(assigned.get_steel_data_for_read(), nullptr);
}

}  // namespace
