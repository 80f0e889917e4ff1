/*
 * Saves one member of every plate kind to a drawing, reads it into a second database and checks
 * that the same body results. A table of cases supplies the section type, a function that sets the
 * dimensions and the expected volume. The volume is checked on the new member, on its clone and on
 * the member read back, so a failure shows which stage lost data. The ids collected while saving
 * stay in table order, which lets the second loop match them to their cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PlateFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/database/AcDbOpen.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

class PlateDrawing : public MemberTest {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder.
    PlateDrawing() {
        folder_ = fs::temp_directory_path() / ("plate-drawing-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~PlateDrawing() override { fs::remove_all(folder_); }
    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }
    fs::path folder_;
};

// The volumes are worked out by hand as outline area times the length of 20 given to plateMember,
// not taken from the code under test.
struct Case {
    const char* name;
    int type;
    // Casts inside these functions are to references, so data of the wrong class throws
    // std::bad_cast instead of being skipped.
    std::function<void(SteelComponentData&)> shape;
    double volume;
};

TEST_F(PlateDrawing, EveryPlateClassIsSavedOpenedAndRebuilt) {
    const Case cases[] = {
        {"points", kPlate,
         [](SteelComponentData& data) {
             auto& plate = dynamic_cast<PlateSection&>(data);
             plate.setTypeCreatePlate(kPlateFromPoints);
             plate.setPlatePointList({{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {0, 40, 0}});
         },
         100 * 40 * 20},
        {"curves", kPlate,
         [](SteelComponentData& data) {
             auto& plate = dynamic_cast<PlateSection&>(data);
             plate.setTypeCreatePlate(kPlateFromCurves);
             // The line closes the half circle of radius 50, so the area is pi * 2500 / 2.
             plate.setPlateCurve({new AcDbLine({-50, 0, 0}, {50, 0, 0}), new AcDbArc({0, 0, 0}, 50, 0, kPi)});
         },
         kPi * 2500 / 2 * 20},
        {"thickness by depth", kPlate,
         [](SteelComponentData& data) {
             auto& plate = dynamic_cast<PlateSection&>(data);
             plate.setTypeCreatePlate(kPlateThicknessByDepth);
             // Thickness is a side of the outline here, 10 by 200, while the extrusion is still 20
             // long.
             plate.setPlateThickness(10);
             plate.setPlateHeight(200);
         },
         10 * 200 * 20},
        {"base plate with holes", kBasePlate,
         [](SteelComponentData& data) {
             auto& plate = dynamic_cast<BasePlateSection&>(data);
             plate.setBasePlateWidth(400);
             plate.setBasePlateLength(300);
             // Each slotted hole is a circle of radius 11 plus a middle piece 30 long and 22 wide.
             addHoles(plate, 30);
         },
         (400 * 300 - 4 * (kPi * 121 + 30 * 22)) * 20},
        {"chamfered gusset", kGussetPlate,
         [](SteelComponentData& data) {
             auto& gusset = dynamic_cast<GussetPlateSection&>(data);
             gusset.setL1(400);
             gusset.setW1(300);
             // Each of the four corners loses a triangle of 50 * 30 / 2 = 750.
             gusset.setDistanceChamfer1(50);
             gusset.setDistanceChamfer2(30);
         },
         (400 * 300 - 4 * 750) * 20},
        {"end plate", kEndPlate,
         [](SteelComponentData& data) {
             dynamic_cast<BasePlateSection&>(data).setBasePlateWidth(200);
             dynamic_cast<BasePlateSection&>(data).setBasePlateLength(100);
         },
         200 * 100 * 20},
        {"cap plate", kCapPlate,
         [](SteelComponentData& data) {
             dynamic_cast<BasePlateSection&>(data).setBasePlateWidth(150);
             dynamic_cast<BasePlateSection&>(data).setBasePlateLength(150);
         },
         150 * 150 * 20},
    };
    markNew(database_);
    std::vector<AcDbObjectId> saved;
    for (const Case& c : cases) {
        auto member = plateMember(c.type, 20);
        c.shape(*member->get_steel_data_for_write());
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(volumeOf(*member), c.volume, 1e-3);
        // A copy of the member builds the same body.
        const std::unique_ptr<AcRxObject> copy(member->clone());
        auto* copied = VantrelSteelComponent::cast(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_NEAR(volumeOf(*copied), c.volume, 1e-3);
        // The member gives up ownership here, so its own checks and the cloning have to come
        // first.
        saved.push_back(append(member.release()));
    }
    ASSERT_EQ(database_.saveAs(file("plates.vdw").c_str()), Acad::eOk);

    // False leaves out the default drawing, since readDwgFile expects an empty database.
    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(read.readDwgFile(file("plates.vdw").c_str()), Acad::eOk);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        AcDbObjectId id;
        // Object ids hold only within one database, while handles are stored in the file, so the
        // handle finds the same member again.
        ASSERT_EQ(read.getAcDbObjectId(id, false, saved[i].handle()), Acad::eOk);
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        ASSERT_EQ(member.openStatus(), Acad::eOk);
        EXPECT_EQ(member->getSectionType(), cases[i].type);
        EXPECT_NEAR(volumeOf(*member), cases[i].volume, 1e-3);
    }
}

}  // namespace
