/*
 * Tests the helpers that leave visible markers in a drawing: numbered points, coloured copies of
 * entities and lines for vectors. The fixture supplies a working database, the helpers append to
 * its model space, and the tests list that space and open what they find. Entities are identified
 * by their place in the list, so the order in which the helpers append them is part of what is
 * tested.
 */
#include <gmock/gmock.h>

#include <numbers>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/graphics/AcDbText.h"
#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// A working drawing whose model space the markers land in.
class Markers : public testing::Test {
protected:
    Markers() { acdbHostApplicationServices()->setWorkingDatabase(&database_); }
    // Withdraws the database before the member itself is destroyed.
    ~Markers() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    /// The ids of model space, in order.
    std::vector<AcDbObjectId> modelSpace() {
        std::vector<AcDbObjectId> ids;
        AcDbBlockTable* blocks = nullptr;
        database_.getBlockTable(blocks, AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
        // The table can be closed as soon as the record is open, since each object is opened
        // separately.
        blocks->close();
        AcDbBlockTableRecordIterator* iterator = nullptr;
        space->newIterator(iterator);
        for (; !iterator->done(); iterator->step()) {
            AcDbObjectId id;
            iterator->getEntityId(id);
            ids.push_back(id);
        }
        // The caller owns the iterator that newIterator hands out.
        delete iterator;
        // Model space must be closed again before a helper can open it for writing.
        space->close();
        return ids;
    }

    AcDbDatabase database_;
};

// A solid does not say that it is a sphere, so its volume and centroid are compared instead. A
// failed ASSERT leaves only this function, and the calling test goes on.
void expectSphere(AcDbObjectId id, const AcGePoint3d& centre, int colour) {
    AcDbObjectPointer<AcDb3dSolid> sphere(id);
    ASSERT_TRUE(sphere);
    double volume = 0;
    AcGePoint3d centroid;
    double inertia[3], products[3], moments[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents box;
    ASSERT_EQ(sphere->getMassProp(volume, centroid, inertia, products, moments, axes, radii, box), Acad::eOk);
    // A radius of 25.4 gives a volume of about 68642; the allowance is one millionth of the
    // measured volume.
    EXPECT_NEAR(volume, 4.0 / 3.0 * std::numbers::pi * 25.4 * 25.4 * 25.4, 1e-6 * volume);
    EXPECT_LT(centroid.distanceTo(centre), 1e-6);
    EXPECT_EQ(sphere->colorIndex(), colour);
}

TEST_F(Markers, PointsGetTheirIndexAndASphere) {
    DbxUtils::DevShowPoints(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}}, 3);
    const std::vector<AcDbObjectId> ids = modelSpace();
    // Two points give four entities, a label and then a sphere for each, so point i has its label
    // at 2 * i and its sphere at 2 * i + 1.
    ASSERT_EQ(ids.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        AcDbObjectPointer<AcDbText> label(ids[2 * i]);
        ASSERT_TRUE(label);
        EXPECT_EQ(std::wstring(label->textString()), std::to_wstring(i));
        EXPECT_EQ(label->height(), 1.0);
        EXPECT_EQ(label->colorIndex(), 3);
        expectSphere(ids[2 * i + 1], {10.0 * i, 0, 0}, 3);
    }
    // An empty array must add nothing, so the count stays at 4.
    DbxUtils::DevShowPoints(AcGePoint3dArray(), 3);
    EXPECT_EQ(modelSpace().size(), 4u);
}

TEST_F(Markers, EntitiesAreCopiedAndVectorsDrawnAsLines) {
    // The line lives on the stack and is not in the database, so the helper has to append a copy.
    AcDbLine line({0, 0, 0}, {1, 2, 3});
    line.setColorIndex(1);
    DbxUtils::DevShowEntity(&line, 5);
    // A null entity must be ignored; the count of 2 below would show anything added for it.
    DbxUtils::DevShowEntity(nullptr, 5);
    DbxUtils::ShowVectorFromPoint({1, 1, 1}, {0, 0, 2}, 6, 3.0);
    const std::vector<AcDbObjectId> ids = modelSpace();
    ASSERT_EQ(ids.size(), 2u);
    AcDbObjectPointer<AcDbLine> copy(ids[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->endPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy->colorIndex(), 5);
    // The colour is set on the copy only, and the source keeps its own.
    EXPECT_EQ(line.colorIndex(), 1);
    AcDbObjectPointer<AcDbLine> vector(ids[1]);
    ASSERT_TRUE(vector);
    EXPECT_EQ(vector->startPoint(), AcGePoint3d(1, 1, 1));
    // The vector is scaled, not brought to unit length first: 1 + 3 * 2 = 7, where a unit vector
    // would end at 4.
    EXPECT_EQ(vector->endPoint(), AcGePoint3d(1, 1, 7));
    EXPECT_EQ(vector->colorIndex(), 6);
}

}  // namespace
