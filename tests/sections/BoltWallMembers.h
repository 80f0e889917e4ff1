#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entities/MemberFixture.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/entities/VantrelSteelComponent.h"

/// A member of the section type, its normal `normal`, inserted at `insertion`, with the path when one is given.
inline std::unique_ptr<VantrelSteelComponent> memberOf(int type, const AcGeVector3d& normal,
                                                       const AcGePoint3d& insertion, AcDbCurve* path = nullptr) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) {
        delete path;
        return member;
    }
    data->set_normal(normal.normal());
    data->set_insertion_point(insertion);
    if (path != nullptr) data->set_path_extrude(path);
    return member;
}

inline double volumeOf(const AcDb3dSolid& solid) {
    return massOf(solid).volume;
}

/// Members saved in a drawing file and opened again, in a scratch folder of this process.
class SectionMemberTest : public MemberTest {
protected:
    SectionMemberTest() {
        folder_ = std::filesystem::temp_directory_path() / ("sections-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        markNew(database_);
    }
    ~SectionMemberTest() override { std::filesystem::remove_all(folder_); }

    /// Saves the member in a drawing, opens that drawing and hands the member's rebuilt volume to `check`,
    /// with the member open for write; a member that does not come back fails the test.
    template <class Check>
    void saveAndOpen(std::unique_ptr<VantrelSteelComponent> member, Check check) {
        const AcDbObjectId saved = append(member.release());
        const std::wstring file = (folder_ / "drawing.vdw").wstring();
        ASSERT_EQ(database_.saveAs(file.c_str()), Acad::eOk);
        AcDbDatabase read(false);
        acdbHostApplicationServices()->setWorkingDatabase(&read);
        ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
        {
            AcDbObjectPointer<VantrelSteelComponent> opened(id, AcDb::kForWrite);
            ASSERT_EQ(opened.openStatus(), Acad::eOk);
            check(*opened);
        }
        acdbHostApplicationServices()->setWorkingDatabase(&database_);
    }

    std::filesystem::path folder_;
};
