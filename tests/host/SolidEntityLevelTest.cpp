/*
 * Runs one cube through the AcDbEntity and AcDb3dSolid versions of the same calls and compares
 * what each does to the body. The steps share the cube, so their order matters: the snap check
 * relies on the solid-level move before it.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"

// Classes derived from a solid call the entity level by its qualified name to leave the body alone.

namespace {

// Middle of the extents box. If the extents fail, the far point returned matches no expected
// centre, so the comparison fails.
AcGePoint3d centreOf(const AcDb3dSolid& solid) {
    AcDbExtents extents;
    if (solid.getGeomExtents(extents) != Acad::eOk) return {1e9, 1e9, 1e9};
    return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
}

// A byte item among those filed is taken as the sign that the body was written.
bool holdsBytes(const AcDbRecordingFiler& filer) {
    return std::any_of(filer.items().begin(), filer.items().end(),
                       [](const AcDbFilerItem& item) { return item.kind == AcDbFilerItem::kBytes; });
}

}  // namespace

TEST(SolidEntityLevel, EntityLevelLeavesTheBodyAndSolidLevelCoversIt) {
    // A 2 x 2 x 2 cube about the origin.
    AcDb3dSolid cube;
    ASSERT_EQ(cube.createBox(2, 2, 2), Acad::eOk);
    const AcGeMatrix3d move = AcGeMatrix3d().setToTranslation({5, 0, 0});

    // The qualified name picks the base version even where the function is virtual.
    EXPECT_EQ(cube.AcDbEntity::subTransformBy(move), Acad::eOk);
    EXPECT_TRUE(centreOf(cube).isEqualTo({0, 0, 0}));
    EXPECT_EQ(cube.AcDb3dSolid::subTransformBy(move), Acad::eOk);
    EXPECT_TRUE(centreOf(cube).isEqualTo({5, 0, 0}));

    AcDbRecordingFiler common, whole;
    ASSERT_EQ(cube.AcDbEntity::dwgOutFields(&common), Acad::eOk);
    ASSERT_EQ(cube.AcDb3dSolid::dwgOutFields(&whole), Acad::eOk);
    EXPECT_FALSE(holdsBytes(common));
    EXPECT_TRUE(holdsBytes(whole));
    EXPECT_LT(common.items().size(), whole.items().size());

    // The snap of the entity level still offers the held body's eight corners.
    AcGePoint3dArray corners;
    AcDbIntArray ids;
    ASSERT_EQ(cube.AcDbEntity::subGetOsnapPoints(AcDb::kOsModeEnd, Adesk::GsMarker{}, {5, 0, 0}, {5, 0, 0},
                                                 AcGeMatrix3d(), corners, ids),
              Acad::eOk);
    ASSERT_EQ(corners.length(), 8);
    for (const AcGePoint3d& corner : corners) {
        // After the move the cube spans x from 4 to 6, so |4 - 5| = |6 - 5| = 1.
        EXPECT_NEAR(std::abs(corner.x - 5), 1, 1e-12);
        EXPECT_NEAR(std::abs(corner.y), 1, 1e-12);
        EXPECT_NEAR(std::abs(corner.z), 1, 1e-12);
    }

    AcDbVoidPtrArray pieces;
    EXPECT_NE(cube.AcDbEntity::subExplode(pieces), Acad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
}
