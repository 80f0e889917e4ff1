#include <gtest/gtest.h>

#include <memory>

#include "JoiningFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/entities/StructureFeature.h"

namespace {

class StretchFeatures : public MemberTest {
protected:
    /// A feature of the open mode, cutting along the projection or, without one, across the path at x.
    AcDbObjectId feature(int mode, const AcGeVector3d& projection, double x) {
        auto* made = new StructureFeature();
        made->SetOpenMode(mode);
        if (!projection.isZeroLength()) made->SetRegionProject(projection);
        AcGePoint3dArray corners;
        for (const auto& [y, z] : {std::pair{-100, -200}, {100, -200}, {100, 200}, {-100, 200}})
            corners.append({x, double(y), double(z)});
        made->AddCurveFeature(new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, true));
        return append(made);
    }

    static bool erased(const AcDbObjectId& id) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return false;
        const bool gone = object->isErased();
        object->close();
        return gone;
    }
};

TEST_F(StretchFeatures, TheStretchedEndLosesItsOpeningsAndCuts) {
    const AcDbObjectId member = append(flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0})).release());
    const AcDbObjectId towardStart = feature(2, {1, 0, 0}, 0), nearStart = feature(2, {}, 200),
                       nearEnd = feature(2, {}, 800), halfway = feature(2, {}, 500), byHand = feature(1, {1, 0, 0}, 0),
                       towardEnd = feature(2, {-1, 0.5, 0}, 0);
    {
        AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
        ASSERT_TRUE(open);
        for (const AcDbObjectId& id : {towardStart, nearStart, nearEnd, halfway, byHand, towardEnd})
            open->addFeatureId(id);
        // Stretching the start (index 0) moves the path's start 100 back.
        SteelComponentData* data = open->get_steel_data_for_write();
        ASSERT_EQ(data->moveStretchPointsAt(open.get(), AcArray<int>{0}, AcGeVector3d(-100, 0, 0)), Acad::eOk);
        const AcArray<AcDbObjectId> left = open->getFeatureIds();
        EXPECT_EQ(left.length(), 4);
        EXPECT_FALSE(left.contains(towardStart));
        EXPECT_FALSE(left.contains(nearStart));
    }
    EXPECT_TRUE(erased(towardStart));
    EXPECT_TRUE(erased(nearStart));
    EXPECT_FALSE(erased(nearEnd));
    EXPECT_FALSE(erased(halfway));
    EXPECT_FALSE(erased(byHand));

    // The end side (any index but 0 and 3), judged with the path as it now runs from -100 to 1000: the plane at 800
    // is nearer the end, the one at 500 too now, and the projection back along the path points to the end side.
    AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
    ASSERT_TRUE(open);
    DbxUtils::RemoveFeatureWhenStretchMember(open.get(), {-100, 0, 0}, {1000, 0, 0}, {1, 0, 0}, 1);
    const AcArray<AcDbObjectId> left = open->getFeatureIds();
    ASSERT_EQ(left.length(), 1);
    EXPECT_EQ(left.first(), byHand);
    EXPECT_TRUE(erased(nearEnd));
    EXPECT_TRUE(erased(halfway));
    EXPECT_TRUE(erased(towardEnd));
}

TEST_F(StretchFeatures, AStretchThatIsNotMadeKeepsThem) {
    const AcDbObjectId member = append(flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0})).release());
    const AcDbObjectId nearStart = feature(2, {}, 200);
    {
        AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
        ASSERT_TRUE(open);
        open->addFeatureId(nearStart);
        // The start dragged onto the end leaves no path to build a body along.
        SteelComponentData* data = open->get_steel_data_for_write();
        EXPECT_EQ(data->moveStretchPointsAt(open.get(), AcArray<int>{0}, AcGeVector3d(1000, 0, 0)),
                  Acad::eGeneralModelingFailure);
        EXPECT_EQ(open->getStartPoint(), AcGePoint3d(0, 0, 0));
        EXPECT_EQ(open->getFeatureIds(), AcArray<AcDbObjectId>{nearStart});
    }
    EXPECT_FALSE(erased(nearStart));
}

TEST_F(StretchFeatures, AFeatureHalfwayStays) {
    const AcDbObjectId member = append(flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0})).release());
    const AcDbObjectId halfway = feature(2, {}, 500);
    AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
    ASSERT_TRUE(open);
    open->addFeatureId(halfway);
    for (const int index : {0, 1, 3})
        DbxUtils::RemoveFeatureWhenStretchMember(open.get(), {0, 0, 0}, {1000, 0, 0}, {1, 0, 0}, index);
    EXPECT_EQ(open->getFeatureIds().length(), 1);
    EXPECT_FALSE(erased(halfway));
}

}  // namespace
