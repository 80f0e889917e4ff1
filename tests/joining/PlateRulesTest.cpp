#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "entities/MemberFixture.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/GussetPlateSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(BoltPattern, RowsAlongYColumnsAlongXAboutTheCentre) {
    AcGePoint3dArray points{{9, 9, 9}};
    EXPECT_EQ(DbxUtils::CalculateBoltPatternPointPositions({10, 20, 5}, points, 0, 3, 100, 2, 50), 5100);
    EXPECT_EQ(points,
              (AcGePoint3dArray{{-15, -80, 5}, {35, -80, 5}, {-15, 20, 5}, {35, 20, 5}, {-15, 120, 5}, {35, 120, 5}}));
    EXPECT_EQ(DbxUtils::CalculateBoltPatternPointPositions({10, 20, 5}, points, 0, 3, 100, 0, 50), -5001);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(DbxUtils::CalculateBoltPatternPointPositions({0, 0, 0}, points, 0, 1, -1, 1, 0), -5001);
    // A coordinate that rounds to almost nothing is stored as 0.
    EXPECT_EQ(DbxUtils::CalculateBoltPatternPointPositions({0.000001, 0, 0}, points, 0, 1, 0, 1, 0), 5100);
    EXPECT_EQ(points, AcGePoint3dArray{AcGePoint3d::kOrigin});
}

struct Validation {
    const char* what;
    double depth, width;
    int rows;
    double rowSpacing;
    int columns;
    double columnSpacing, diameter, slot, plateRotation, holeRotation, x, y, holeX, holeY;
    bool valid;
};

TEST(ValidateBasePlate, AcceptsOnlyPatternsThatFitThePlate) {
    const Validation cases[] = {
        {"no pattern, hole above the depth", 40, 100, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, true},
        {"no pattern, hole as wide as the plate", 40, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, false},
        {"one column inside, far from the origin", 400, 200, 3, 100, 1, 0, 20, 0, 0, 0, 1000, -500, 0, 0, true},
        {"circles that just touch", 100, 200, 1, 0, 2, 20, 20, 0, 0, 0, 0, 0, 0, 0, false},
        {"circles just apart", 100, 200, 1, 0, 2, 21, 20, 0, 0, 0, 0, 0, 0, 0, true},
        {"a centre on the edge", 200, 200, 1, 100, 1, 100, 20, 0, 0, 0, 0, 0, 100, 0, false},
        {"a hole across the edge", 200, 200, 1, 100, 1, 100, 20, 0, 0, 0, 0, 0, 95, 0, false},
        {"hole as deep as the plate", 20, 200, 1, 100, 1, 100, 20, 0, 0, 0, 0, 0, 0, 0, false},
        {"slots 30 apart, holes of 20", 100, 400, 1, 0, 2, 60, 20, 30, 0, 0, 0, 0, 0, 0, true},
        {"slots 20 apart, holes of 20", 100, 400, 1, 0, 2, 50, 20, 30, 0, 0, 0, 0, 0, 0, false},
        // Only the facing ends of neighbouring slots are compared: slots that overlap deeply pass.
        {"slots longer than their spacing", 100, 400, 1, 0, 2, 50, 20, 200, 0, 0, 0, 0, 0, 0, true},
        {"a column turned with the plate", 400, 100, 3, 150, 1, 0, 20, 0, kPi / 2, 0, 0, 0, 0, 0, true},
        {"then half a turn further", 400, 100, 3, 150, 1, 0, 20, 0, kPi / 2, kPi, 0, 0, 0, 0, true},
        {"a column turned across the plate", 400, 100, 3, 150, 1, 0, 20, 0, 0, kPi / 2, 0, 0, 0, 0, false},
        {"a full turn is not applied", 400, 100, 3, 150, 1, 0, 20, 0, 2 * kPi, 0, 0, 0, 0, 0, true},
        {"rows with no columns", 400, 400, 2, 100, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, false},
        // The first hole of the second row is checked against the first: rows 20 apart touch, 21 apart clear.
        {"rows that just touch", 200, 300, 2, 20, 2, 100, 20, 0, 0, 0, 0, 0, 0, 0, false},
        {"rows just apart", 200, 300, 2, 21, 2, 100, 20, 0, 0, 0, 0, 0, 0, 0, true},
        // Slots stacked in one column overlap when the rows are closer than the hole diameter.
        {"stacked slots 15 apart", 200, 300, 2, 15, 1, 0, 20, 30, 0, 0, 0, 0, 0, 0, false},
        {"three stacked slots 15 apart", 200, 300, 3, 15, 1, 0, 20, 30, 0, 0, 0, 0, 0, 0, false},
        {"stacked slots 25 apart", 200, 300, 3, 25, 1, 0, 20, 30, 0, 0, 0, 0, 0, 0, true},
        // One hole needs no spacing, yet it is a hole: it must lie inside the plate.
        {"one hole inside", 200, 200, 1, 0, 1, 0, 20, 0, 0, 0, 0, 0, 50, 0, true},
        {"one hole beyond the edge", 200, 200, 1, 0, 1, 0, 20, 0, 0, 0, 0, 0, 150, 0, false},
        {"one hole as deep as the plate", 20, 200, 1, 0, 1, 0, 20, 0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Validation& c : cases) {
        EXPECT_EQ(
            DbxUtils::ValidateBasePlate(c.depth, c.width, c.rows, c.rowSpacing, c.columns, c.columnSpacing, c.diameter,
                                        c.slot, c.plateRotation, c.holeRotation, c.x, c.y, c.holeX, c.holeY),
            c.valid)
            << c.what;
    }
}

class PlateWeight : public MemberTest {};

TEST_F(PlateWeight, BasePlatesLoseTheirHoles) {
    VantrelSteelComponent member(kBasePlate, AcArray<DataField*>());
    auto& plate = dynamic_cast<BasePlateSection&>(*member.get_steel_data_for_write());
    // Inches: 2 ft x 1 ft at 10 a square foot.
    plate.set_data_unit(1);
    plate.setBasePlateLength(24);
    plate.setBasePlateWidth(12);
    plate.SetDoubleValueAtField(platekey::kUnitWeight, 10);
    plate.setNumberRowBasePlate(0);
    plate.setNumberColumnBasePlate(3);
    plate.setDiameterHoleBasePlate(1);
    DbxUtils::CalculatateWeightForBasePlate(&member);
    EXPECT_NEAR(plate.getBasePlateWeight(), 20, 1e-12);

    // Millimetres: 0.4 x 0.3 x 0.02 m at 7850, less four slots of 0.022 by 0.03 with round ends.
    plate.set_data_unit(2);
    plate.setBasePlateLength(300);
    plate.setBasePlateWidth(400);
    plate.setBasePlateThickness(20);
    plate.SetDoubleValueAtField(platekey::kUnitWeight, 0);
    plate.SetDoubleValueAtField(platekey::kDensity, 7850);
    plate.setNumberRowBasePlate(2);
    plate.setNumberColumnBasePlate(2);
    plate.setDiameterHoleBasePlate(22);
    plate.setBasePlateSlottedLength(30);
    DbxUtils::CalculatateWeightForBasePlate(&member);
    const double hole = 0.03 * 0.022 + kPi * 0.011 * 0.011;
    EXPECT_NEAR(plate.getBasePlateWeight(), 7850 * (0.4 * 0.3 * 0.02 - 4 * hole * 0.02), 1e-9);

    // Counts never set read -1: no holes, not one.
    plate.RemoveFieldItem(platekey::kRows);
    plate.RemoveFieldItem(platekey::kColumns);
    DbxUtils::CalculatateWeightForBasePlate(&member);
    EXPECT_NEAR(plate.getBasePlateWeight(), 7850 * 0.4 * 0.3 * 0.02, 1e-9);

    DbxUtils::CalculatateWeightForBasePlate(nullptr);
    VantrelSteelComponent empty;
    DbxUtils::CalculatateWeightForBasePlate(&empty);
    DbxUtils::CalculatateWeightForGussetPlate(&empty);
}

TEST_F(PlateWeight, GussetsLoseTheirChamferTriangles) {
    VantrelSteelComponent member(kGussetPlate, AcArray<DataField*>());
    auto& gusset = dynamic_cast<GussetPlateSection&>(*member.get_steel_data_for_write());
    const auto weight = [&] {
        DbxUtils::CalculatateWeightForGussetPlate(&member);
        return gusset.GetDoubleValueAtField(platekey::kGussetWeight);
    };
    // Inches: 2 ft x 1 ft at 10 a square foot, chamfers of 0.5 ft by 0.5 ft, 1.25 each.
    gusset.set_data_unit(1);
    gusset.setL1(24);
    gusset.setW1(12);
    gusset.setDistanceChamfer1(6);
    gusset.setDistanceChamfer2(6);
    gusset.SetDoubleValueAtField(platekey::kUnitWeight, 10);
    const struct {
        int type;
        double chamfers;
    } types[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {7, 1}};
    for (const auto& t : types) {
        gusset.SetTypeChamferGusset(t.type);
        EXPECT_NEAR(weight(), 20 - t.chamfers * 1.25, 1e-12) << t.type;
    }
    // Millimetres by density: 0.4 x 0.3 x 0.012 m at 7850 less four triangles of 0.05 x 0.03 / 2.
    gusset.set_data_unit(2);
    gusset.setL1(400);
    gusset.setW1(300);
    gusset.SetDoubleValueAtField(platekey::kThickness, 12);
    gusset.setDistanceChamfer1(50);
    gusset.setDistanceChamfer2(30);
    gusset.SetDoubleValueAtField(platekey::kUnitWeight, 0);
    gusset.SetDoubleValueAtField(platekey::kDensity, 7850);
    gusset.SetTypeChamferGusset(3);
    EXPECT_NEAR(weight(), 7850 * 0.012 * (0.4 * 0.3 - 4 * 0.05 * 0.03 / 2), 1e-9);
    // Long chamfers cut triangles, not strips of the plate's width: the weight stays that of the steel left.
    gusset.setDistanceChamfer1(390);
    EXPECT_NEAR(weight(), 7850 * 0.012 * (0.4 * 0.3 - 4 * 0.39 * 0.03 / 2), 1e-9);
    // A chamfer type never set reads -1 and deducts one triangle.
    gusset.RemoveFieldItem(platekey::kGussetChamferType);
    EXPECT_NEAR(weight(), 7850 * 0.012 * (0.4 * 0.3 - 0.39 * 0.03 / 2), 1e-9);
}

}  // namespace
