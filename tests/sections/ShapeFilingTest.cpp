/*
 * Checks that a section's data alone is enough to rebuild its solid, using volumes worked out by
 * hand as the measure. Two tables pair a component type and its setup with an expected volume, and
 * the test joins them into one list. Every case is built fresh, then rebuilt from cloned data,
 * then appended to the fixture's database. Once all are in, the database is saved to a temporary
 * folder and read into a second one, where each member is found by its handle and built again. The
 * list order links a case to its saved id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SectionFixture.h"
#include "ShapeRegions.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDatabase.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CSlabSection.h"
#include "vantrel/sections/CUserShapeSection.h"
#include "vantrel/sections/CustomSectionData.h"
#include "vantrel/sections/GratingSection.h"
#include "vantrel/sections/GroutComponentData.h"
#include "vantrel/sections/PanSection.h"
#include "vantrel/sections/PierDataComponent.h"
#include "vantrel/sections/PileCapComponentData.h"
#include "vantrel/sections/SlabComponentData.h"
#include "vantrel/sections/SphereSection.h"

namespace {

namespace fs = std::filesystem;

const AcGePoint3d kBottom(0, 0, 0), kTop(0, 0, 10);  // every body but the sphere and the grout runs 10 up

// Casting to a reference makes a mismatch between a case's type and its setup throw std::bad_cast
// instead of yielding a null pointer to write through.
template <class T>
T& as(SteelComponentData& data) {
    return dynamic_cast<T&>(data);
}

// The setup runs before the path is set, so it should touch only the section's own keys.
struct BodyCase {
    const char* name;
    int type;
    Setup setup;
    // Must be positive, since the test scales its tolerance by it: a volume of 50 allows an error
    // of 0.00005.
    double volume;
};

/// The footing parts, each with a volume worked out by hand.
std::vector<BodyCase> footingCases() {
    // Six equilateral triangles of side 1, each sqrt(3)/4 in area, give about 2.598, so the pier
    // holds about 25.98.
    const double hexagon = 3 * std::sqrt(3.0) / 2;  // inscribed in 1
    const double octagon = 8 * std::tan(kPi / 8);   // circumscribed about 1
    return {
        {"pier", kPier,
         [](SteelComponentData& d) {
             as<PierDataComponent>(d).setPierShapeType(0);
             as<PierDataComponent>(d).setPierWidth(4);
             as<PierDataComponent>(d).setPierLength(2);
         },
         80},
        {"hexagonal pier", kPier,
         [](SteelComponentData& d) {
             auto& pier = as<PierDataComponent>(d);
             int edges = 6;
             double radius = 1;
             bool inscribed = true;
             pier.setPierShapeType(2);
             pier.setPierNumberOfEdges(edges);
             pier.setPierRadius(radius);
             pier.setPierInscribed(inscribed);
         },
         hexagon * 10},
        {"pile cap", kPileCap,
         [](SteelComponentData& d) {
             // Only shape and radius are set, so the expected octagon, about 3.314 in area, rests
             // on the data's initial edge count and circumscribed setting.
             as<PileCapComponentData>(d).setPileCapShapeType(2);
             as<PileCapComponentData>(d).setPileCapRadius(1);
         },
         octagon * 10},
        {"round pile cap", kPileCap,
         [](SteelComponentData& d) {
             as<PileCapComponentData>(d).setPileCapShapeType(1);
             as<PileCapComponentData>(d).setPileCapRadius(2);
         },
         kPi * 4 * 10},
        {"footing slab", kFootingSlab,
         [](SteelComponentData& d) {
             as<SlabComponentData>(d).setSlabShapeType(0);
             as<SlabComponentData>(d).setSlabWidth(3);
             as<SlabComponentData>(d).setSlabLength(5);
         },
         150},
        {"grout pad", kGrout,
         [](SteelComponentData& d) {
             // The height of 3 replaces the path length here: 3/3 * (16 + 4 + 8) = 28.
             auto& grout = as<GroutComponentData>(d);
             grout.setGroutShapeType(0);
             grout.setGroutBigWidth(4);
             grout.setGroutBigLength(4);
             grout.setGroutWidth(2);
             grout.setGroutLength(2);
             grout.setGroutHeight(3);
         },
         3.0 / 3 * (16 + 4 + 8)},  // a frustum: h/3 (A + a + sqrt(A a))
    };
}

/// The floor sections and the shapes, each with a volume worked out by hand.
std::vector<BodyCase> floorAndShapeCases() {
    // Strips of the tread from y = -10 up: the bottom (19.5), the face, sqrt 2 - 1 across for 8 (its outer line
    // leaves the pan's corner), and the lip, from 2 + sqrt 2 to 1 + sqrt 2 across.
    const double pan = 19.5 + 8 * (std::sqrt(2.0) - 1) + 1.5 + std::sqrt(2.0);
    return {
        {"deck", kDeck,
         [](SteelComponentData& d) {
             auto& deck = as<CDeckSection>(d);
             // A total width of 8 at a step of 4 makes two repeats, hence the leading 2 in the
             // volume of 19.6.
             deck.setTotalWidthDeck(8);
             deck.SetDeckStepWidth(4);
             deck.SetDeckBelowWidth(2);
             deck.SetDeckAboveWidth(2);
             deck.setDeckHeight(3);
             deck.setDeckThickness(0.1);
         },
         2 * 0.98 * 10},  // square webs: 0.1 along 9.8 of outer line, twice
        {"deck on its boundary", kDeck,
         [](SteelComponentData& d) {
             auto& deck = as<CDeckSection>(d);
             // No deck dimensions are set in this mode; the 3 by 2 outline alone gives 6 * 10 =
             // 60.
             deck.SetDrawDeckingMode(kDeckDrawBoundary);
             deck.AdoptDeckingBoundary(rectangleOutline(0, 0, 3, 2));
         },
         60},
        {"grating", kGrating,
         [](SteelComponentData& d) { as<GratingSection>(d).SetGratingBoundary(rectangleOutline(-1, -1, 1, 2)); }, 60},
        {"slab", kSlab,
         [](SteelComponentData& d) {
             as<CSlabSection>(d).setTotalWidthSlab(10);
             as<CSlabSection>(d).setSlabThk(0.5);
         },
         50},
        {"pan tread", kPanTread,
         [](SteelComponentData& d) {
             auto& tread = as<PanSection>(d);
             // The strips sum to about 25.73, so the body holds about 257.3.
             tread.setDepth(10);
             tread.setWidth(20);
             tread.setThickness(1);
             tread.setAngle(kPi / 4);
             tread.setNosing(2);
         },
         pan * 10},
        {"sphere", kSphere, [](SteelComponentData& d) { as<SphereSection>(d).setDiameter(4); }, 4.0 / 3 * kPi * 8},
        {"user shape", kUserShape,
         [](SteelComponentData& d) { as<CUserShapeSection>(d).setRegionSection(hollowRegion().release()); }, 70},
        {"hollow custom section", kCustomSection,
         [](SteelComponentData& d) { as<CustomSectionData>(d).setRegionSection(hollowRegion().release()); }, 70},
    };
}

// The process id in the folder name keeps test processes running at the same time from overwriting
// each other's drawing.
class ShapeFiling : public MemberTest {
protected:
    ShapeFiling() {
        folder_ = fs::temp_directory_path() / ("shape-filing-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    // Runs after the test body's locals are gone, so the database read from the folder is
    // destroyed before its file is removed.
    ~ShapeFiling() override { fs::remove_all(folder_); }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }

    fs::path folder_;
};

TEST_F(ShapeFiling, EachSectionBuildsItsBodyAfterSavingOpeningAndCloning) {
    markNew(database_);
    std::vector<BodyCase> cases = footingCases();
    for (BodyCase& c : floorAndShapeCases()) cases.push_back(std::move(c));
    // Filled in step with the cases, so the same index serves both after reopening.
    std::vector<AcDbObjectId> saved;
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = memberOf(c.type, c.setup, kBottom, kTop);
        ASSERT_TRUE(member->updateSolid());
        EXPECT_NEAR(massOf(*member).volume, c.volume, 1e-6 * c.volume);

        // The copy is taken before the member is handed to the database, because release() below
        // leaves the pointer empty.
        std::unique_ptr<SteelComponentData> copy(member->get_steel_data_for_read()->clone());
        ASSERT_NE(copy, nullptr);
        VantrelSteelComponent cloned(copy.release());
        ASSERT_TRUE(cloned.updateSolid());
        EXPECT_NEAR(massOf(cloned).volume, c.volume, 1e-6 * c.volume);
        saved.push_back(append(member.release()));
    }
    ASSERT_EQ(database_.saveAs(file("shapes.vdw").c_str()), Acad::eOk);

    // False skips the default drawing contents, as a database about to be filled by readDwgFile
    // requires.
    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(read.readDwgFile(file("shapes.vdw").c_str()), Acad::eOk);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        AcDbObjectId id;
        // Object ids belong to one session's database, while handles are stored in the drawing, so
        // the handle finds the counterpart. False means a missing handle fails instead of creating
        // an entry.
        ASSERT_EQ(read.getAcDbObjectId(id, false, saved[i].handle()), Acad::eOk);
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        ASSERT_EQ(member.openStatus(), Acad::eOk);
        EXPECT_EQ(member->get_steel_data_for_read()->get_section_type(), cases[i].type);
        // Building again from the data read back is what ties the volume to the saved keys, and it
        // needs the member open for write.
        ASSERT_TRUE(member->updateSolid());
        EXPECT_NEAR(massOf(*member).volume, cases[i].volume, 1e-6 * cases[i].volume);
    }
}

}  // namespace
