#include <gtest/gtest.h>

#include <memory>

#include "SolidMeasures.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"

namespace {

std::unique_ptr<AcDb3dSolid> box(double x, double y, double z, const AcGeVector3d& at) {
    auto solid = std::make_unique<AcDb3dSolid>();
    solid->createBox(x, y, z);
    AcGeMatrix3d move;
    move.setToTranslation(at);
    solid->transformBy(move);
    return solid;
}

/// The top face of the block as a surface, its normal up.
std::unique_ptr<AcDbSurface> topOf(AcDb3dSolid& block) {
    AcDbVoidPtrArray faces;
    block.explode(faces);
    std::unique_ptr<AcDbSurface> top;
    for (void* item : faces) {
        std::unique_ptr<AcDbEntity> face(static_cast<AcDbEntity*>(item));
        AcGePlane plane;
        auto* region = AcDbRegion::cast(face.get());
        if (region == nullptr || region->getPlane(plane) != Acad::eOk || plane.normal().z < 0.5) continue;
        AcDbSurface* made = nullptr;
        if (AcDbSurface::createFrom(region, made) == Acad::eOk) top.reset(made);
    }
    return top;
}

TEST(SolidSurfaceSlice, ASurfaceThatCutsNothingOffLeavesTheBodyWhole) {
    // A cube of 4, and a sheet 2 x 2 at half height reaching in from one side only: it separates nothing, whichever
    // way it faces.
    auto cube = box(4, 4, 4, {2, 2, 2});
    auto block = box(2, 2, 1, {1, 2, 1.5});
    std::unique_ptr<AcDbSurface> sheet = topOf(*block);
    ASSERT_NE(sheet, nullptr);
    AcDb3dSolid* rest = nullptr;
    ASSERT_EQ(cube->getSlice(sheet.get(), true, rest), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(rest);
    EXPECT_NEAR(volumeOf(*cube), 64, 1e-9);
    EXPECT_EQ(rest, nullptr);
}

}  // namespace
