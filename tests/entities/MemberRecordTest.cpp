/*
 * Writes members to recording filers and to saved drawings, reads them back, and checks the order
 * of the record, the data that returns and what happens to records that cannot be read. The order
 * depends on a drawing's age, so the tests set the working drawing and use markNew before they
 * write. versionIndex then tells from the recorded items which order was used. Tests that go
 * through a file find the member again by its handle, because an object id belongs to one open
 * database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "MemberFixture.h"
#include "host/database/AcDbProxy.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which a comparison of whole files needs. A file
// that cannot be opened gives an empty vector.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty folder of its own for drawings. The process id in its name keeps test
// programs that run at the same time apart, and the destructor removes the folder with its
// contents.
class MemberRecord : public MemberTest {
protected:
    MemberRecord() {
        folder_ = fs::temp_directory_path() / ("member-record-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~MemberRecord() override { fs::remove_all(folder_); }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }

    fs::path folder_;
};

/// Where the entity version stands: 0 before the base fields, else just before the section type.
long versionIndex(const std::vector<AcDbFilerItem>& items) {
    // Stops one item early because the item after i is looked at too; written as i + 1 so that an
    // empty list does not wrap below zero. A 2016 further in counts only if the section type
    // follows, so an equal number among the base fields is passed over.
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i] == AcDbFilerItem::int32(2016) && (i == 0 || items[i + 1] == AcDbFilerItem::int32(kWideFlange)))
            return static_cast<long>(i);
    }
    // No version found. Callers that need a position must rule this out, as it also fails a test
    // for > 0.
    return -1;
}

TEST_F(MemberRecord, ReadsBackInTheOrderOfTheDrawingsAge) {
    // A drawing from before 2020 stores the version before the base fields, unless it was converted, in which case
    // the reader expects the base fields first, as every newer drawing stores them.
    const struct {
        // A record is readable exactly when writtenOld equals readOld && !convert. For example,
        // {false, true, true} is written base fields first, and conversion makes the reader of an
        // old drawing expect just that; {true, true, true} has the version first and fails.
        bool writtenOld, readOld, convert, readable;
    } cases[] = {{true, true, false, true},  {false, false, false, true}, {false, false, true, true},
                 {false, true, true, true},  {true, true, true, false},   {true, false, false, false},
                 {false, true, false, false}};
    AcDbDatabase newer;
    markNew(newer);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writtenOld << c.readOld << c.convert);
        DbxUtils::versionMap.clear();
        // The member is in no drawing, so the working one decides the order in which it is
        // written.
        acdbHostApplicationServices()->setWorkingDatabase(c.writtenOld ? &database_ : &newer);
        const auto member = wideFlangeMember(kSkewStart, kSkewEnd);
        AcDbRecordingFiler filer(AcDb::kFileFiler);
        ASSERT_EQ(member->dwgOutFields(&filer), Acad::eOk);
        EXPECT_EQ(versionIndex(filer.items()) == 0, c.writtenOld);

        acdbHostApplicationServices()->setWorkingDatabase(c.readOld ? &database_ : &newer);
        // The flag stays set while the next case is written. The fifth case is therefore written
        // with it on and must still put the version first: it steers the reader, not the writer.
        sConvertMode = c.convert;
        filer.rewind();
        VantrelSteelComponent read;
        const Acad::ErrorStatus status = read.dwgInFields(&filer);
        if (!c.readable) {
            EXPECT_NE(status, Acad::eOk);
            continue;
        }
        ASSERT_EQ(status, Acad::eOk);
        EXPECT_EQ(read.getSectionType(), kWideFlange);
        EXPECT_DOUBLE_EQ(read.GetFlgThk(), 10);
        // The reader starts as a different member, so equal GUIDs show that the GUID came from the
        // record.
        EXPECT_EQ(read.GetMemberGUID(), member->GetMemberGUID());
        EXPECT_EQ(read.GetVersion(), 2016);
    }
}

TEST_F(MemberRecord, FilesFollowTheirOwnDrawingCopiesTheWorkingOne) {
    AcDbDatabase newer;
    markNew(newer);
    acdbHostApplicationServices()->setWorkingDatabase(&newer);
    // append goes to the working drawing, so the newer one has to be set first for the member to
    // belong to it.
    const AcDbObjectId id = append(wideFlangeMember(kSkewStart, kSkewEnd).release());

    // The old drawing is the working one while the newer one is saved.
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
    AcDbObjectPointer<VantrelSteelComponent> member(id);
    ASSERT_TRUE(member);
    // Records that go to a copy or a clone follow the working drawing, all others the member's own; a reader in a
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
        ASSERT_EQ(member->dwgOutFields(&filer), Acad::eOk);
        // The member's own drawing is new and the working one old, so a version after the base
        // fields (> 0) means the own drawing was followed, and one at 0 the working one.
        EXPECT_EQ(versionIndex(filer.items()) > 0, f.ownDrawing);
        filer.rewind();
        // Reading changes the member and needs it open for write; it goes back to read before the
        // next filer writes it.
        ASSERT_EQ(member->upgradeOpen(), Acad::eOk);
        EXPECT_EQ(member->dwgInFields(&filer), Acad::eOk);
        ASSERT_EQ(member->downgradeOpen(), Acad::eOk);
        EXPECT_DOUBLE_EQ(member->GetFlgThk(), 10);
    }
}

// The member is in no drawing and none is working, so there is no age to choose an order by. The
// writer must fail before its first item, and the reader asks for a proxy.
TEST_F(MemberRecord, WithoutAnyDrawingNothingIsFiled) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    const auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcDbRecordingFiler filer;
    EXPECT_NE(member->dwgOutFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.items().empty());
    EXPECT_EQ(member->dwgInFields(&filer), Acad::eMakeMeProxy);
}

TEST_F(MemberRecord, ASkewMemberIsSavedOpenedRebuiltAndDrawn) {
    markNew(database_);
    const AcDbObjectId saved = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    ASSERT_EQ(database_.saveAs(file("skew.vdw").c_str()), Acad::eOk);

    // Made without default contents, since readDwgFile fills it.
    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(read.readDwgFile(file("skew.vdw").c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    ASSERT_EQ(member.openStatus(), Acad::eOk);
    // The solid is not there after opening; updateSolid has to build it from the section data and
    // the path that were read.
    EXPECT_TRUE(member->isNull());

    ASSERT_TRUE(member->updateSolid());
    const Mass mass = massOf(*member);
    // 4680 * 130 = 608,400, with the centroid halfway between the ends at (25, 40, 90).
    EXPECT_NEAR(mass.volume, kFlangeArea * kSkewLength, 1e-3);
    expectNear(mass.centroid, kSkewStart + (kSkewEnd - kSkewStart) / 2, 1e-6);

    AcGiRecordingWorldDraw draw;
    // In AcGi false asks for a drawing per viewport as well; the member must answer so and yet
    // have drawn something here.
    EXPECT_FALSE(member->subWorldDraw(&draw));
    EXPECT_FALSE(draw.primitives().empty());
}

TEST_F(MemberRecord, RecordsThatCannotBeReadWholeStayProxiesAndAreSavedUnchanged) {
    const struct {
        const char* name;
        // Changes the member before it is saved, so that the file holds a record which the reader
        // must turn down.
        void (*spoil)(VantrelSteelComponent&);
    } cases[] = {
        {"newer data", [](VantrelSteelComponent& m) { m.get_steel_data_for_write()->set_version_comp(2); }},
        {"entity version 0", [](VantrelSteelComponent& m) { m.SetVersion(0); }},
        {"unknown section", [](VantrelSteelComponent& m) { m.get_steel_data_for_write()->set_section_type(999); }},
        {"no data",
         [](VantrelSteelComponent& m) {
             // The path is fetched while the member still has its data, and the lambda deletes it
             // on return.
             const std::unique_ptr<AcDbCurve> path(m.getExtrudePath());
             m.ChangeSteelData(nullptr);
         }},
    };
    markNew(database_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = wideFlangeMember(kSkewStart, kSkewEnd);
        c.spoil(*member);
        const AcDbObjectId saved = append(member.release());
        ASSERT_EQ(database_.saveAs(file("a.vdw").c_str()), Acad::eOk);

        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
        {
            AcDbObjectPointer<AcDbProxyEntity> proxy(id);
            ASSERT_EQ(proxy.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(proxy->originalClassName()), L"VantrelSteelComponent");
            EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"VANTRELSTEELCOMPONENT");
        }
        ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
        // Comparing the whole files shows that the proxy wrote its record back byte for byte.
        EXPECT_EQ(bytesOf(folder_ / "b.vdw"), bytesOf(folder_ / "a.vdw"));

        AcDbObjectPointer<AcDbEntity> erase(saved, AcDb::kForWrite);
        ASSERT_TRUE(erase);
        // Takes this case's member out of the drawing, so that the file of the next case does not
        // carry it too.
        erase->erase();
    }
}

}  // namespace

namespace {

TEST_F(MemberRecord, FailuresInsideTheDataRecordPassThrough) {
    markNew(database_);
    const auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcDbRecordingFiler whole;
    ASSERT_EQ(member->dwgOutFields(&whole), Acad::eOk);
    // The item after the version is the section type. If no version was found this is 0, and the
    // assertion below stops the test before the index is used.
    const long section = versionIndex(whole.items()) + 1;
    ASSERT_GT(section, 0);

    // The record ends three items into the section data.
    AcDbRecordingFiler truncated;
    for (long i = 0; i <= section + 3; ++i) truncated.append(whole.items()[static_cast<size_t>(i)]);
    VantrelSteelComponent read;
    const Acad::ErrorStatus status = read.dwgInFields(&truncated);
    EXPECT_NE(status, Acad::eOk);
    // A record that breaks off is an error of the filer and must be reported as such, not turned
    // into a proxy as an unknown version or section is.
    EXPECT_NE(status, Acad::eMakeMeProxy);
    EXPECT_EQ(status, truncated.filerStatus());

    // A refusal of the data's writer is passed on as it stands: data version 0 is refused with 53.
    member->setComponentVersion(0);
    AcDbRecordingFiler refused;
    EXPECT_EQ(member->dwgOutFields(&refused), Acad::eFilerError);
}

TEST_F(MemberRecord, RegistersUnderItsNamesWithTheStructureNotice) {
    // The class can be found by name because SetUpTestSuite has loaded the module.
    const AcRxClass* found = acrxFindClass(L"VantrelSteelComponent");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(VantrelSteelComponent::desc(), found);
    EXPECT_EQ(std::wstring(found->myParent()->name()), L"AcDb3dSolid");
    EXPECT_EQ(std::wstring(found->dxfName()), L"VANTRELSTEELCOMPONENT");
    EXPECT_EQ(std::wstring(found->appName()),
              L"VANTRELSTRUCTURE| To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with "
              L"Vantrel Structure can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)");
    int maintenance = 0;
    EXPECT_EQ(found->getClassVersion(maintenance), 31);
    EXPECT_EQ(maintenance, 125);
    // A member made through the class has no section data yet, but already carries the current
    // entity version 2016.
    std::unique_ptr<AcRxObject> made(found->create());
    const auto* member = VantrelSteelComponent::cast(made.get());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->get_steel_data_for_read(), nullptr);
    EXPECT_EQ(member->GetVersion(), 2016);
    EXPECT_EQ(member->get_flag_status(), 4097);
    EXPECT_TRUE(VantrelSteelComponent::createNewClass(nullptr));
}

}  // namespace

namespace {

TEST_F(MemberRecord, ANewDrawingSavedAndOpenedWhileAnOldOneWorksKeepsItsMember) {
    AcDbDatabase newer;
    markNew(newer);
    acdbHostApplicationServices()->setWorkingDatabase(&newer);
    const AcDbObjectId saved = append(wideFlangeMember(kSkewStart, kSkewEnd).release());

    // The old drawing stays the working one while the newer one is saved and opened again.
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
    ASSERT_EQ(newer.saveAs(file("newer.vdw").c_str()), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("newer.vdw").c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
    // Opening under the member's own class already shows that it did not become a proxy. Had the
    // reader gone by the old working drawing, it would have looked for the version before the base
    // fields.
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    ASSERT_EQ(member.openStatus(), Acad::eOk);
    EXPECT_EQ(member->getSectionType(), kWideFlange);
    EXPECT_EQ(member->GetVersion(), 2016);
    ASSERT_TRUE(member->updateSolid());
    EXPECT_NEAR(massOf(*member).volume, kFlangeArea * kSkewLength, 1e-3);
}

}  // namespace

namespace {

TEST_F(MemberRecord, OnlyADataVersionNewerThanTheClassesIsRefused) {
    markNew(database_);
    const int current = wideFlangeMember(kSkewStart, kSkewEnd)->get_steel_data_for_read()->get_current_version_comp();
    // The list below uses -1 as a stored version of its own, so the current one must differ from
    // it.
    ASSERT_NE(current, -1);
    const struct {
        int stored;
        Acad::ErrorStatus status;
    } cases[] = {{-1, Acad::eOk}, {current - 1, Acad::eOk}, {current, Acad::eOk}, {current + 1, Acad::eMakeMeProxy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto member = wideFlangeMember(kSkewStart, kSkewEnd);
        member->get_steel_data_for_write()->set_version_comp(c.stored);
        AcDbRecordingFiler filer;
        // The writer accepts a version newer than the class's; the refusal comes on reading.
        ASSERT_EQ(member->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        VantrelSteelComponent read;
        EXPECT_EQ(read.dwgInFields(&filer), c.status);
    }
}

}  // namespace
