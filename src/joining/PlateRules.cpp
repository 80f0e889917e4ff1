// The connection plates' rules: bolt grids, whether a hole pattern fits a base plate, and plate weights.

#include <cmath>
#include <vector>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "sections/Counts.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateKeys.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kFullTurn = 6.283185307179586;
// Spacings and hole diameters up to this size count as absent, and two hole centres this close
// count as one.
constexpr double kSmallest = 1e-4;
constexpr double kNearZero = 1e-5;
constexpr double kInchesPerFoot = 12.0;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr int kInches = 1;

/// "GUSSET_CHAMFER_TYPE": which corners of a gusset plate are chamfered.
enum ChamferedCorners : int { kNoCorner = 0, kOneCorner = 1, kTwoCorners = 2, kFourCorners = 3 };

/// How many chamfer triangles a gusset of the chamfer type loses; an unknown type loses one.
double chamferCount(int type) {
    // The stored type is not itself the count: type 3 stands for four corners and takes off four
    // triangles.
    switch (type) {
        case kNoCorner: return 0.0;
        case kTwoCorners: return 2.0;
        case kFourCorners: return 4.0;
        case kOneCorner:
        default: return 1.0;
    }
}

/// A vector of the plate's plane turned by the angle, unless it is exactly 0 or a full turn.
AcGeVector3d turned(const AcGeVector3d& vector, double angle) {
    AcGeVector3d result = vector;
    // Skipping the turn at exactly 0 or a full turn keeps the coordinates of an unturned plate
    // free of rounding from sine and cosine.
    if (angle != 0.0 && angle != kFullTurn) result.rotateBy(angle, AcGeVector3d::kZAxis);
    return result;
}

// The turn is about the origin, so callers must give points measured from the plate's centre.
AcGePoint3d turned(const AcGePoint3d& point, double angle) {
    return AcGePoint3d::kOrigin + turned(point.asVector(), angle);
}

double cleaned(double value) {
    return std::fabs(value) < kNearZero ? 0.0 : value;
}

// Only contact within both curves counts. A circle wholly inside the outline and one wholly
// outside it both give false, which is why the centres need their own inside test.
bool meets(const AcDbCurve& a, const AcDbCurve& b) {
    AcGePoint3dArray points;
    return a.intersectWith(&b, AcDb::kOnBothOperands, points) == Acad::eOk && !points.isEmpty();
}

/// The outline's four sides, centred on `centre` and turned by the plate rotation.
std::vector<AcDbLine> sidesOf(double width, double depth, const AcGePoint3d& centre, double rotation) {
    // x and y are half the plate's extent along its turned axes. The corners run counter-clockwise
    // from the lower left, and the modulus joins the last one back to the first.
    const AcGeVector3d x = turned(AcGeVector3d::kXAxis, rotation) * (width / 2);
    const AcGeVector3d y = turned(AcGeVector3d::kYAxis, rotation) * (depth / 2);
    const AcGePoint3d corners[4] = {centre - x - y, centre + x - y, centre + x + y, centre - x + y};
    std::vector<AcDbLine> sides;
    for (int i = 0; i < 4; ++i) sides.emplace_back(corners[i], corners[(i + 1) % 4]);
    return sides;
}

// rowSpacing is the step between rows, along y, and columnSpacing the step between columns, along
// x.
struct Grid {
    int rows, columns;
    double rowSpacing, columnSpacing;
};

/// Step 3: no hole, and no line between the first and last holes of a row or column, touches the outline.
bool holesClearOfOutline(const Grid& grid, double width, double depth, double radius, double halfSlot,
                         double plateRotation, double total, const AcGePoint3d& plateCentre, double holeX,
                         double holeY) {
    // The hole pattern turns by the plate and hole rotations together, while the outline turns by
    // the plate rotation alone. The hole offset is measured along the pattern's turned axes, not
    // along the plate's.
    const AcGeVector3d x = turned(AcGeVector3d::kXAxis, total), y = turned(AcGeVector3d::kYAxis, total);
    const AcGePoint3d pattern = plateCentre + x * holeX + y * holeY;
    // This is the upper left hole: with 3 columns at 100 and 2 rows at 80 it lies 100 left of the
    // pattern centre and 40 above it. Rows then step downwards, unlike in
    // CalculateBoltPatternPointPositions, but the grid is symmetric about its centre, so both give
    // the same holes.
    const AcGePoint3d first =
        pattern - x * ((grid.columns - 1) * grid.columnSpacing / 2) + y * ((grid.rows - 1) * grid.rowSpacing / 2);
    const auto centreAt = [&](int row, int column) {
        return first + x * (column * grid.columnSpacing) - y * (row * grid.rowSpacing);
    };
    std::vector<AcDbCircle> circles;
    std::vector<AcDbLine> lines;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const AcGePoint3d c = centreAt(row, column);
            // A round hole is one circle. A slot is a circle at each end, halfSlot from the
            // centre, joined by two straight sides one radius off its axis, so slotLength is
            // measured between the end centres and leaves out the rounded ends.
            if (halfSlot == 0.0) {
                circles.emplace_back(c, AcGeVector3d::kZAxis, radius);
                continue;
            }
            circles.emplace_back(c + x * halfSlot, AcGeVector3d::kZAxis, radius);
            circles.emplace_back(c - x * halfSlot, AcGeVector3d::kZAxis, radius);
            lines.emplace_back(c + x * halfSlot + y * radius, c - x * halfSlot + y * radius);
            lines.emplace_back(c - x * halfSlot - y * radius, c + x * halfSlot - y * radius);
        }
        const AcGePoint3d start = centreAt(row, 0), end = centreAt(row, grid.columns - 1);
        // Columns with no spacing put both ends of the row on one point, which would give a line
        // of no length.
        if (grid.columns >= 2 && !start.isEqualTo(end, DbxUtils::m_tol)) lines.emplace_back(start, end);
    }
    if (grid.rows >= 2) {
        for (int column = 0; column < grid.columns; ++column) {
            lines.emplace_back(centreAt(0, column), centreAt(grid.rows - 1, column));
        }
    }
    for (const AcDbLine& side : sidesOf(width, depth, plateCentre, plateRotation)) {
        for (const AcDbCircle& circle : circles) {
            if (meets(side, circle)) return false;
        }
        for (const AcDbLine& line : lines) {
            if (meets(side, line)) return false;
        }
    }
    return true;
}

/// Steps 4 and 5: every hole centre lies strictly inside the outline, and neighbouring holes stay apart.
bool centresInsideAndApart(const Grid& grid, double width, double depth, double radius, double halfSlot,
                           double plateRotation, double total, double holeX, double holeY) {
    // The plate offset is left out here because it moves outline and holes alike and cannot change
    // whether a centre lies inside.
    AcGePoint3dArray points;
    if (DbxUtils::CalculateBoltPatternPointPositions(AcGePoint3d::kOrigin, points, 0.0, grid.rows, grid.rowSpacing,
                                                     grid.columns, grid.columnSpacing) != DbxUtils::kSuccess) {
        return false;
    }
    const AcGePoint3d outline[4] = {turned(AcGePoint3d(-width / 2, -depth / 2, 0), plateRotation),
                                    turned(AcGePoint3d(width / 2, -depth / 2, 0), plateRotation),
                                    turned(AcGePoint3d(width / 2, depth / 2, 0), plateRotation),
                                    turned(AcGePoint3d(-width / 2, depth / 2, 0), plateRotation)};
    for (AcGePoint3d& point : points) {
        point = turned(point + AcGeVector3d(holeX, holeY, 0), total);
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& s = outline[i];
            const AcGePoint3d& e = outline[(i + 1) % 4];
            // The corners run counter-clockwise, so the cross product is positive only to the left
            // of a side, which is the inner side. On a plate 200 wide and 100 deep, the lower side
            // gives 200 * 50 = 10000 for the centre, and 200 * -10 = -2000 for a point at y = -60.
            // A centre on the side gives 0 and fails, and so does a NaN.
            if (!((e.x - s.x) * (point.y - s.y) - (e.y - s.y) * (point.x - s.x) > 0)) return false;
        }
        // The points are turned back so that the spacing checks below can move along plain x and
        // y. The hole offset stays in them, which does not matter there, as only distances between
        // holes are compared.
        point = turned(point, -total);
    }
    if (points.length() == 1) return true;
    // The spacing is the same throughout the grid, so the first hole stands for all the others and
    // is compared only with its next neighbours.
    const AcDbCircle first(AcGePoint3d(points[0].x + halfSlot, points[0].y, 0), AcGeVector3d::kZAxis, radius);
    std::vector<AcDbCircle> others;
    // Points are filled row by row, so the second point is in the next row only when there is a
    // single column. Neighbours in one row are compared at their facing slot ends: at a spacing of
    // 100 and a slot length of 40, the two circles are 80 apart. Neighbours in different rows are
    // compared at the same end.
    const bool inRows = points.length() == 2 ? grid.rows == 2 : grid.columns == 1;
    others.emplace_back(AcGePoint3d(points[1].x + (inRows ? halfSlot : -halfSlot), points[1].y, 0),
                        AcGeVector3d::kZAxis, radius);
    if (points.length() > 2 && grid.columns > 1 && grid.rows >= 2) {
        // With more than one column, the index that equals the column count is the first hole of
        // the second row.
        const AcGePoint3d& below = points[grid.columns];
        others.emplace_back(AcGePoint3d(below.x + halfSlot, below.y, 0), AcGeVector3d::kZAxis, radius);
    }
    for (const AcDbCircle& other : others) {
        // Circles of equal radius that share a centre need not report any crossing points, so
        // coinciding holes are caught by distance first.
        if (other.center().distanceTo(first.center()) <= kSmallest || meets(first, other)) return false;
    }
    return true;
}

/// A length of the plate in feet (inch data) or metres.
double converted(const SteelComponentData& data, double length) {
    // Any data unit other than inches is taken as millimetres: 500 becomes 0.5, and 12 inches
    // become 1 foot.
    return length / (data.get_data_unit() == kInches ? kInchesPerFoot : kMillimetresPerMetre);
}

}  // namespace

// Lays the grid centred on the given point, from the lowest row up and from left to right within
// each row; centresInsideAndApart relies on that order. Three columns at 100 about x = 50 give
// -50, 50 and 150. The list is emptied first, so counts below 1, negative spacings or too many
// holes leave it empty and return kFailure.
int DbxUtils::CalculateBoltPatternPointPositions(const AcGePoint3d& centre, AcGePoint3dArray& points,
                                                 const double& /*unused*/, const long& rows, const double& rowSpacing,
                                                 const long& columns, const double& columnSpacing) {
    points.removeAll();
    if (rows < 1 || rowSpacing < 0 || columns < 1 || columnSpacing < 0) return kFailure;
    // The product is taken in double so that large counts cannot overflow long before they are
    // compared with the limit.
    if (static_cast<double>(rows) * static_cast<double>(columns) > counts::kMostHoles) return kFailure;
    const double x0 = centre.x - static_cast<double>(columns - 1) * columnSpacing / 2;
    const double y0 = centre.y - static_cast<double>(rows - 1) * rowSpacing / 2;
    for (long i = 0; i < rows; ++i) {
        for (long j = 0; j < columns; ++j) {
            const AcGePoint3d point(cleaned(x0 + static_cast<double>(j) * columnSpacing),
                                    cleaned(y0 + static_cast<double>(i) * rowSpacing), cleaned(centre.z));
            // A hole with a NaN coordinate is put at the origin rather than dropped, so the number
            // of points still matches rows times columns.
            const bool number = !std::isnan(point.x) && !std::isnan(point.y) && !std::isnan(point.z);
            points.append(number ? point : AcGePoint3d::kOrigin);
        }
    }
    return static_cast<long>(points.length()) == rows * columns ? kSuccess : kFailure;
}

// Checks sizes and counts first, then contact with the outline, then hole centres and neighbours,
// and stops at the first failure. Rotations are in radians. A plate without holes passes once its
// width exceeds the hole diameter.
bool DbxUtils::ValidateBasePlate(double depth, double width, int rows, double rowSpacing, int columns,
                                 double columnSpacing, double holeDiameter, double slotLength, double plateRotation,
                                 double holeRotation, double offsetX, double offsetY, double holeOffsetX,
                                 double holeOffsetY) {
    // A pattern of at least one row and one column lays holes whatever its spacings: a single hole has none.
    const bool spaced = (rows > 0 && rowSpacing > kSmallest) || (columns > 0 && columnSpacing > kSmallest);
    // Spacing in one direction is enough to count as holes. Two rows at 100 with no columns
    // therefore go on to the later checks and fail, because the positions need at least one row
    // and one column.
    const bool hasHoles = (spaced || (rows > 0 && columns > 0)) && holeDiameter > kSmallest;
    if (holeDiameter >= width || (hasHoles && holeDiameter >= depth)) return false;
    if (!hasHoles) return true;
    if (!counts::holePatternFits(rows, columns, width, depth, holeDiameter, slotLength)) return false;
    const double radius = holeDiameter / 2, halfSlot = slotLength / 2, total = plateRotation + holeRotation;
    const Grid grid{rows, columns, rowSpacing, columnSpacing};
    if (!holesClearOfOutline(grid, width, depth, radius, halfSlot, plateRotation, total,
                             AcGePoint3d(offsetX, offsetY, 0), holeOffsetX, holeOffsetY)) {
        return false;
    }
    // The outline check also passes a pattern that lies wholly outside the plate, so this check
    // must follow it.
    return centresInsideAndApart(grid, width, depth, radius, halfSlot, plateRotation, total, holeOffsetX, holeOffsetY);
}

// Stores the net weight in the member's data, and does nothing without a member or data. For a
// plate of 500 by 400 by 20 mm with four round holes of 22 and a density of 7850, the net area is
// about 0.1985 and the weight about 31.16.
void DbxUtils::CalculatateWeightForBasePlate(VantrelSteelComponent* member) {
    SteelComponentData* data = member == nullptr ? nullptr : member->get_steel_data_for_write();
    if (data == nullptr) return;
    const double length = converted(*data, data->GetDoubleValueAtField(platekey::kDepth));
    const double width = converted(*data, data->GetDoubleValueAtField(platekey::kWidth));
    const double thickness = converted(*data, data->GetDoubleValueAtField(platekey::kThickness));
    const double diameter = converted(*data, data->GetDoubleValueAtField(platekey::kHoleDiameter));
    const double slot = converted(*data, data->GetDoubleValueAtField(platekey::kSlotLength));
    const int rows = data->GetIntegerValueAtField(platekey::kRows);
    const int columns = data->GetIntegerValueAtField(platekey::kColumns);
    // An absent count reads -1: a count below 1 lays no holes.
    const double holes = rows < 1 || columns < 1 ? 0.0 : static_cast<double>(rows) * static_cast<double>(columns);
    // A slot is a rectangle between its end centres plus two half circles that make one whole;
    // with a slot length of 0 only the circle remains.
    const double holeArea = slot * diameter + kPi * (diameter / 2) * (diameter / 2);
    const double unitWeight = data->GetDoubleValueAtField(platekey::kUnitWeight);
    // A positive unit weight takes precedence and is applied to the area alone, so thickness plays
    // no part. Otherwise the weight is density times net volume.
    const double weight = unitWeight > 0 ? (width * length - holes * holeArea) * unitWeight
                                         : data->GetDoubleValueAtField(platekey::kDensity) *
                                               (width * length * thickness - holes * holeArea * thickness);
    data->SetDoubleValueAtField(platekey::kBasePlateWeight, weight);
}

// Works like the base plate weight, but takes off chamfered corners instead of holes. A plate of
// 300 by 300 by 10 mm with two chamfers of 50 by 50 has a net area of 0.09 - 2 * 0.00125 = 0.0875,
// which at a density of 7850 weighs about 6.87.
void DbxUtils::CalculatateWeightForGussetPlate(VantrelSteelComponent* member) {
    SteelComponentData* data = member == nullptr ? nullptr : member->get_steel_data_for_write();
    if (data == nullptr) return;
    const double length = converted(*data, data->GetDoubleValueAtField(platekey::kGussetLength));
    const double width = converted(*data, data->GetDoubleValueAtField(platekey::kGussetWidth));
    const double thickness = converted(*data, data->GetDoubleValueAtField(platekey::kThickness));
    const double chamfer1 = converted(*data, data->GetDoubleValueAtField(platekey::kGussetChamfer1));
    const double chamfer2 = converted(*data, data->GetDoubleValueAtField(platekey::kGussetChamfer2));
    const double chamfers = chamferCount(data->GetIntegerValueAtField(platekey::kGussetChamferType));
    // The two chamfer lengths are the legs of the right triangle cut from one corner, so if either
    // is 0 nothing is taken off.
    const double triangle = chamfer1 * chamfer2 * 0.5;
    const double unitWeight = data->GetDoubleValueAtField(platekey::kUnitWeight);
    const double weight = unitWeight > 0 ? (width * length - chamfers * triangle) * unitWeight
                                         : data->GetDoubleValueAtField(platekey::kDensity) * thickness *
                                               (length * width - chamfers * triangle);
    data->SetDoubleValueAtField(platekey::kGussetWeight, weight);
}
