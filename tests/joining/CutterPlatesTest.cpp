/*
 * Copes a wide flange beam against flat plates and checks the surfaces, solids and directions that
 * come back. flatPlate sets the normal, insertion point, path and thickness, and plateOf adds an
 * outline in one of four ways and builds the body, so that each way gives the same 500 x 400 x 20
 * plate. The tests bring a beam in from above and below, run one within the plate's plane, and try
 * plates that yield no cut at all. As a plate yields a face but no cope solid, the first test
 * slices a copy of the beam itself to see what the face leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "CopeFixture.h"
#include "host/database/AcDbExtents.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/PlateSection.h"

namespace {

// Plates lie flat, 20 thick, facing +Z from a point far from the origin.
const AcGePoint3d kCorner(5000, -3000, 700);
constexpr double kThickness = 20;

/// A small wide flange (200 x 100, flanges 10, web 6: 3080 of area) that fits inside every plate outline.
const Keys kBeamKeys = {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}};
constexpr double kBeamArea = 2 * 100 * 10 + 180 * 6;

// The plate has no outline yet: a caller that needs a body must set one and then call updateSolid,
// as plateOf does.
std::unique_ptr<VantrelSteelComponent> flatPlate(int type) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    data->set_normal(AcGeVector3d::kZAxis);
    data->set_insertion_point(kCorner);
    data->set_path_extrude(new AcDbLine(kCorner, kCorner + AcGeVector3d::kZAxis * kThickness));
    data->SetDoubleValueAtField(L"TDES", kThickness);
    return member;
}

// The corners go round the outline in order, since plateOf joins each one to the next for the
// curve plate; they span 500 x 400 centred on kCorner.
AcGePoint3dArray rectangle() {
    AcGePoint3dArray points;
    for (const AcGeVector3d& corner : {AcGeVector3d(-250, -200, 0), AcGeVector3d(250, -200, 0),
                                       AcGeVector3d(250, 200, 0), AcGeVector3d(-250, 200, 0)}) {
        points.append(kCorner + corner);
    }
    return points;
}

std::unique_ptr<VantrelSteelComponent> plateOf(const std::string& kind) {
    if (kind == "base plate" || kind == "end plate") {
        auto member = flatPlate(kind == "base plate" ? kBasePlate : kEndPlate);
        // Casting to a reference throws if the section data is of another class, so a wrong type
        // ends the test here instead of giving a null pointer.
        auto& plate = dynamic_cast<BasePlateSection&>(*member->get_steel_data_for_write());
        plate.setBasePlateWidth(500);
        plate.setBasePlateLength(400);
        plate.setBasePlateThickness(kThickness);
        member->updateSolid();
        return member;
    }
    auto member = flatPlate(kPlate);
    auto& plate = dynamic_cast<PlateSection&>(*member->get_steel_data_for_write());
    const AcGePoint3dArray corners = rectangle();
    if (kind == "point plate") {
        plate.setTypeCreatePlate(kPlateFromPoints);
        plate.setPlatePointList(corners);
    } else {
        plate.setTypeCreatePlate(kPlateFromCurves);
        AcArray<AcDbCurve*> lines;
        // The modulo closes the loop: the fourth line runs from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i) lines.append(new AcDbLine(corners[i], corners[(i + 1) % 4]));
        plate.setPlateCurve(lines);
    }
    member->updateSolid();
    return member;
}

AcGePoint3d middleOf(const AcDbEntity& entity) {
    AcDbExtents box;
    entity.getGeomExtents(box);
    return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
}

class CutterPlates : public MemberTest {};

TEST_F(CutterPlates, APlateGivesItsFaceTowardTheBeamAndNoSolid) {
    for (const char* kind : {"point plate", "curve plate", "base plate", "end plate"}) {
        auto b = plateOf(kind);
        const Mass plate = massOf(*b);
        ASSERT_NEAR(plate.volume, 500 * 400 * kThickness, 1) << kind;
        // Measured from the built body, so the beam is aimed correctly wherever a plate kind
        // places its thickness relative to the insertion point.
        const AcGePoint3d middle =
            plate.extents.minPoint() + (plate.extents.maxPoint() - plate.extents.minPoint()) * 0.5;
        for (const double side : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(kind) + (side > 0 ? ", above" : ", below"));
            // A column from 1000 beyond the plate's face down to its middle.
            const AcGeVector3d out = AcGeVector3d::kZAxis * side;
            auto a = memberOf(kWideFlange, kBeamKeys, middle + out * (kThickness / 2 + 1000), middle);
            const CopeResult result = cope(*a, *b, 5, 0);
            ASSERT_EQ(result.surfaces.size(), 1u);
            EXPECT_TRUE(result.solids.empty());
            ASSERT_EQ(result.dirs.length(), 1);
            EXPECT_TRUE(result.dirs[0].isEqualTo(out));
            // The cope is asked for with a gap of 5, yet the face is expected on the plate itself,
            // not 5 away from it.
            const double face = side > 0 ? plate.extents.maxPoint().z : plate.extents.minPoint().z;
            EXPECT_NEAR(middleOf(*result.surfaces[0]).z, face, 1e-6);
            double area = 0;
            ASSERT_EQ(result.surfaces[0]->getArea(area), Acad::eOk);
            EXPECT_NEAR(area, 500 * 400, 1e-3);

            // Sliced by the face, the part beyond it is the 1000 long column and clears the plate.
            AcDb3dSolid body(*a), *other = nullptr;
            // The slice works on a copy, so the member stays whole; the second half comes back as
            // a new solid that the caller must own.
            ASSERT_EQ(body.getSlice(result.surfaces[0].get(), true, other), Acad::eOk);
            ASSERT_NE(other, nullptr);
            const std::unique_ptr<AcDb3dSolid> otherHalf(other);
            // Either half may stay in body, so the one further out is picked by its middle.
            // Multiplying by side turns the comparison round for a column below the plate, where
            // further out means a lower z.
            const AcDb3dSolid& kept = middleOf(body).z * side > middleOf(*otherHalf).z * side ? body : *otherHalf;
            // The column is 1010 long and ends at mid-thickness, so the face takes off 10 and
            // leaves 1000 x 3080.
            EXPECT_NEAR(massOf(kept).volume, kBeamArea * 1000, 1);
            EXPECT_LT(sharedVolume(kept, *b), 1e-3);
        }
    }
}

TEST_F(CutterPlates, ABeamInThePlatesPlaneGetsTheBaseFaceAndNoSide) {
    auto b = plateOf("base plate");
    const AcGePoint3d base = b->GetBasePointToDrawFromInsertPoint();
    // Along the plate's plane through its base point, beside it.
    auto a = memberOf(kWideFlange, kBeamKeys, base + AcGeVector3d(0, 3000, 0), base + AcGeVector3d(0, 1000, 0));
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.surfaces.size(), 1u);
    ASSERT_EQ(result.dirs.length(), 1);
    // Both ends of the beam are level with the base point, so it lies on neither side of the
    // plate; code that reads dirs must expect a zero vector here.
    EXPECT_TRUE(result.dirs[0].isZeroLength());
    EXPECT_NEAR(middleOf(*result.surfaces[0]).z, base.z, 1e-6);
}

TEST_F(CutterPlates, PlatesWithoutAnOutlineFaceGiveNothing) {
    auto byDepth = flatPlate(kPlate);
    auto& plate = dynamic_cast<PlateSection&>(*byDepth->get_steel_data_for_write());
    plate.setTypeCreatePlate(kPlateThicknessByDepth);
    plate.setPlateHeight(300);
    byDepth->updateSolid();
    // The gusset and cap plates are passed on as flatPlate leaves them, with neither an outline
    // nor a call to updateSolid.
    auto gusset = flatPlate(kGussetPlate);
    auto cap = flatPlate(kCapPlate);
    for (VantrelSteelComponent* b : {byDepth.get(), gusset.get(), cap.get()}) {
        SCOPED_TRACE(b->getSectionType());
        auto a = memberOf(kWideFlange, kBeamKeys, kCorner + AcGeVector3d(0, 0, 1000), kCorner);
        const CopeResult result = cope(*a, *b, 0, 0);
        EXPECT_TRUE(result.surfaces.empty());
        EXPECT_TRUE(result.solids.empty());
        EXPECT_EQ(result.dirs.length(), 0);
    }
}

}  // namespace
