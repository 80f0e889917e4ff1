/*
 * Checks the function that reports a grating's texts, net area, weight and extents for an entity
 * id. The fixture builds a grating with one opening, and a test changes it while it is open, then
 * calls release so that the function can open it by id. Texts and figures start with marker
 * values, which shows what a call leaves untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>

#include "FloorFixture.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/assemblies/PlainFunctions.h"

namespace {

using namespace floortest;

/// A grating of 2000 x 1000 mm with a 500 x 500 opening: 1.75 square metres net.
class GratingInformation : public FloorTest {
protected:
    GratingInformation() {
        makeEntity(kAssemblyGrating);
        GratingComponent& grating = data<GratingComponent>();
        grating.SetLongAnnotation(L"Walkway");
        grating.SetShortAnnotation(L"GR1");
        grating.SetPartNumber(L"P-7");
        grating.SetTagField(L"T");
        grating.SetDoubleValueAtField(L"GRATING_UNIT_WEIGHT", 40);
        grating.set_v_normal(AcGeVector3d::kZAxis);
        // The boundary is handed over to the grating, while the opening is lent and stays with the
        // fixture, which must outlive its use.
        grating.set_grating_boundary_path(outline({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}).release());
        opening_ = outline({{500, 250}, {1000, 250}, {1000, 750}, {500, 750}});
        grating.AddOpeningGrating(opening_.get());
    }

    /// Closes the entity, so that the function can open it.
    void release() {
        entity_->close();
        entity_ = nullptr;
    }

    std::unique_ptr<AcDbPolyline> opening_;
    wchar_t text_[4][16] = {L"x", L"x", L"x", L"x"};
    double out_[4] = {9, 9, 9, 9};
};

TEST_F(GratingInformation, TextsNetAreaWeightAndExtentsOfALevelGrating) {
    release();
    ASSERT_TRUE(GetGratingInformation(entityId_, 1, text_[0], text_[1], text_[2], text_[3], out_));
    EXPECT_EQ(std::wcscmp(text_[0], L"Walkway"), 0);
    EXPECT_EQ(std::wcscmp(text_[1], L"GR1"), 0);
    EXPECT_EQ(std::wcscmp(text_[2], L"P-7"), 0);
    EXPECT_EQ(std::wcscmp(text_[3], L"T"), 0);
    // 2000 x 1000 less 500 x 500 leaves 1,750,000 square millimetres, or 1.75 square metres; times
    // the unit weight of 40 that makes 70.
    EXPECT_NEAR(out_[0], 1.75, 1e-9);
    EXPECT_NEAR(out_[1], 70.0, 1e-7);
    EXPECT_NEAR(out_[2], 1000.0, 1e-9);
    EXPECT_NEAR(out_[3], 2000.0, 1e-9);

    // Not metric: square inches to square feet.
    ASSERT_TRUE(GetGratingInformation(entityId_, 0, text_[0], text_[1], text_[2], text_[3], out_));
    EXPECT_NEAR(out_[0], 1750000.0 / 144.0, 1e-6);
    EXPECT_NEAR(out_[1], 1750000.0 / 144.0 * 40.0, 1e-4);
}

// Measured in plan, the tilted opening would shrink to 250,000 x cos 30 degrees, about 216,506,
// and the net area would come out near 1.783 instead of 1.75.
TEST_F(GratingInformation, ATiltedGratingSubtractsItsOpeningInItsTruePlane) {
    // Tilted 30 degrees about the x axis: the opening turns with it, the stored boundary stays flat.
    ASSERT_EQ(data<GratingComponent>().transformBy(tilt(std::numbers::pi / 6, 0)), Acad::eOk);
    release();
    ASSERT_TRUE(GetGratingInformation(entityId_, 1, text_[0], text_[1], text_[2], text_[3], out_));
    EXPECT_NEAR(out_[0], 1.75, 1e-7);
    EXPECT_NEAR(out_[1], 70.0, 1e-5);
    EXPECT_NEAR(out_[2], 1000.0, 1e-7);
    EXPECT_NEAR(out_[3], 2000.0, 1e-7);
}

TEST_F(GratingInformation, WithoutBoundaryTheTextsComeButNoFigures) {
    // The test frees the old curve itself and then clears the pointer, so the grating is not left
    // holding a deleted boundary.
    delete data<GratingComponent>().get_grating_boundary_path();
    data<GratingComponent>().set_grating_boundary_path(nullptr);
    release();
    ASSERT_TRUE(GetGratingInformation(entityId_, 1, text_[0], text_[1], text_[2], text_[3], out_));
    EXPECT_EQ(std::wcscmp(text_[0], L"Walkway"), 0);
    for (const double value : out_) EXPECT_EQ(value, 9);
}

TEST_F(GratingInformation, AnotherAssemblyIsNoGrating) {
    // Data of another class under the grating's code, and an assembly of another code.
    entity_->setAssemblyType(kAssemblySplice);
    release();
    EXPECT_FALSE(GetGratingInformation(entityId_, 1, text_[0], text_[1], text_[2], text_[3], out_));
    auto* slab = new ProxyAssemblyComponent();
    slab->InitAssemblyByType(kAssemblyConcreteSlab);
    const AcDbObjectId slabId = append(slab);
    EXPECT_FALSE(GetGratingInformation(slabId, 1, text_[0], text_[1], text_[2], text_[3], out_));
    EXPECT_EQ(std::wcscmp(text_[0], L"x"), 0);
    EXPECT_EQ(out_[0], 9);
}

}  // namespace
