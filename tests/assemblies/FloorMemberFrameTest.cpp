#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "FloorFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/ConcreteSlabComponnent.h"
#include "vantrel/assemblies/SteelDeckingComponnent.h"

namespace {

using namespace floortest;

const double kTurn = std::numbers::pi / 6;

/// A point turned by 30 degrees about the x axis through the origin: the frame of the areas below.
AcGePoint3d lifted(double x, double y, double z) {
    return {x, y * std::cos(kTurn) - z * std::sin(kTurn), y * std::sin(kTurn) + z * std::cos(kTurn)};
}

/// The centre line of a deck member of the area whose plan is 200 x 100 (centre (100, 50)), tilted by the frame.
class FloorMemberFrame : public FloorTest {
protected:
    void makeArea(long type, int drawMode) {
        makeEntity(type);
        plan_ = outline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
        if (type == kAssemblyConcreteSlab) {
            auto& slab = data<ConcreteSlabComponnent>();
            slab.setConcreteSlabPath(plan_.get());
            slab.SetRotateAngleForSlab(kTurn);
        } else {
            auto& decking = data<SteelDeckingComponnent>();
            decking.setDeckingBoundaryPath(plan_.get());
            decking.SetRotateAngleForDecking(kTurn);
            decking.SetIntegerValueAtField(L"DRAWMODEDECKING", drawMode);
        }
        entity_->close();
        entity_ = nullptr;
    }

    /// Start, end and middle of a deck member along (0,0,z) to (10,0,z), inserted at (2,3,0).
    void centreLine(const AcDbObjectId& assembly, double z, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid) {
        std::unique_ptr<SteelComponentData> deck(SteelComponentData::CreateDataFromType(kDeck));
        deck->set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, z), AcGePoint3d(10, 0, z)));
        deck->set_insertion_point({2, 3, 0});
        deck->set_assembly_id(assembly);
        deck->calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    }

    std::unique_ptr<AcDbPolyline> plan_;
};

TEST_F(FloorMemberFrame, ADeckMemberOfASlabIsCentredOnTheBoundaryAndTilted) {
    makeArea(kAssemblyConcreteSlab, 0);
    AcGePoint3d start, end, mid;
    centreLine(entityId_, 0, start, end, mid);
    expectPointNear(start, lifted(95, 50, 0));
    expectPointNear(end, lifted(105, 50, 0));
    expectPointNear(mid, lifted(100, 50, 0));
}

TEST_F(FloorMemberFrame, ADeckMemberOfADeckingFollowsItsDrawMode) {
    makeArea(kAssemblyDecking, 0);
    AcGePoint3d start, end, mid;
    // Boundary mode: the path moves by the centre less the insertion point (98, 47, 0).
    centreLine(entityId_, 5, start, end, mid);
    expectPointNear(start, lifted(98, 47, 5));
    expectPointNear(end, lifted(108, 47, 5));
    expectPointNear(mid, lifted(103, 47, 5));
}

TEST_F(FloorMemberFrame, InRibModeTheDeckIsCentredAndLaidAtZeroHeight) {
    makeArea(kAssemblyDecking, 1);
    AcGePoint3d start, end, mid;
    centreLine(entityId_, 5, start, end, mid);
    expectPointNear(start, lifted(95, 50, 0));
    expectPointNear(end, lifted(105, 50, 0));
    expectPointNear(mid, lifted(100, 50, 0));

    // A member whose assembly does not open keeps what it was given.
    AcGePoint3d kept(7, 7, 7), keptEnd(8, 8, 8), keptMid(9, 9, 9);
    centreLine(AcDbObjectId(), 5, kept, keptEnd, keptMid);
    EXPECT_EQ(kept, AcGePoint3d(7, 7, 7));
    EXPECT_EQ(keptMid, AcGePoint3d(9, 9, 9));
}

}  // namespace
