#include <cmath>

#include "SectionDataShared.h"
#include "SectionPlates.h"
#include "SectionSolidRegions.h"
#include "assemblies/access/StairTreadPlate.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateKeys.h"

namespace key = sectionkey;

namespace {

constexpr double kPi = 3.14159265358979323846;

const CString& kBasePlateOffsetX = platekey::kOffsetX;
const CString& kBasePlateOffsetY = platekey::kOffsetY;

enum CenterLineRow : int { kRowTop = 0, kRowBase = 1, kRowBottom = 2 };

/// The footings and the pile cap.
bool isFooting(int type) {
    return (type >= kGrout && type <= kFootingSlab) || type == kPileCap;
}
bool hasBasePlateOffsets(int type) {
    return type == kBasePlate || type == kEndPlate;
}

/// The extent along x (`alongX`) or y of the first region laid into the XY plane; 0 without a region.
double plateRegionExtent(SteelComponentData& data, bool alongX) {
    section::Regions regions;
    if (!section::takeRegions(data, regions) || regions.empty() || !regions.front()) return 0.0;
    DbxUtils::TranFormRegionToXoYPlane(regions.front().get());
    AcDbExtents box;
    if (regions.front()->getGeomExtents(box) != Acad::eOk) return 0.0;
    const AcGeVector3d size = box.maxPoint() - box.minPoint();
    return alongX ? size.x : size.y;
}

AcGePoint3d startOf(const AcDbCurve& curve) {
    AcGePoint3d point;
    curve.getStartPoint(point);
    return point;
}

AcGePoint3d endOf(const AcDbCurve& curve) {
    AcGePoint3d point;
    curve.getEndPoint(point);
    return point;
}

/// The point half-way along the curve; the origin when the host cannot say.
AcGePoint3d middleOf(const AcDbCurve& curve) {
    if (const AcDbLine* line = AcDbLine::cast(&curve)) {
        const AcGeVector3d chord = line->endPoint() - line->startPoint();
        return line->startPoint() + chord.normal() * (chord.length() / 2.0);
    }
    AcGePoint3d middle;
    if (const AcDbArc* arc = AcDbArc::cast(&curve)) {
        curve.getPointAtDist(arc->radius() * arc->totalAngle() / 2.0, middle);
        return middle;
    }
    // The distance at the end parameter, not at the end point: a closed path ends where it starts.
    double endParam = 0.0, length = 0.0;
    if (curve.getEndParam(endParam) == Acad::eOk && curve.getDistAtParam(endParam, length) == Acad::eOk) {
        curve.getPointAtDist(length / 2.0, middle);
    }
    return middle;
}

}  // namespace

AcGeMatrix3d SteelComponentData::calculateTransform() const {
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    AcGeVector3d dz = -z.perpVector();
    if (is_mirror) dz = -dz;
    dz.rotateBy(rotate_angle, z);
    dz.normalize();
    AcGeVector3d vz = dz.crossProduct(z);
    if (is_mirror) vz = -vz;
    vz.normalize();
    AcGeMatrix3d matrix;
    matrix.setToAlignCoordSys(insertion_point, direction, vertical, normal, AcGePoint3d::kOrigin, dz, vz, z);
    return matrix;
}

AcGePoint3d SteelComponentData::calculateBaseDrawPtFromCenterLinePoint(AcGePoint3d& point) {
    AcGeVector3d d = -normal.perpVector();
    d.rotateBy(rotate_angle, normal);
    const AcGeVector3d v = d.crossProduct(normal);
    const double depth = getDepthSteel(), ybar = getYbarSteel();
    const double halfThickness = GetDoubleValueAtField(key::kThickness) / 2.0;
    const bool zShape = section_type == kZShape;
    if (center_line_pos == kRowTop) {
        AcGePoint3d base = point - v * (depth - ybar);
        if (zShape) base -= d * halfThickness;
        return base;
    }
    if (center_line_pos == kRowBottom) {
        if (zShape) return point + d * halfThickness + v * (depth - ybar);
        return point + v * ybar;
    }
    return point;
}

void SteelComponentData::calculateCenterLinePointFromBaseDrawPoint(AcGePoint3d& start, AcGePoint3d& end,
                                                                   AcGePoint3d& mid, const bool& byConnection) {
    if (section_type == kSphere) {
        start = end = mid = getBasePointToDrawFromInsertPoint();
        return;
    }
    if (path_extrude == nullptr) return;
    if (DbxUtils::IsGroupPlate(section_type)) {
        const std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude);
        if (!copy) return;
        if (section_type == kPlate && section::plateCreateType(*this) == kPlateThicknessByDepth) {
            AcGePoint3d half;
            if (copy->getPointAtDist(DbxUtils::GetLengthOfCurve(copy.get()) / 2, half) == Acad::eOk) mid = half;
            return;
        }
        if (hasBasePlateOffsets(section_type)) {
            const double ox = GetDoubleValueAtField(kBasePlateOffsetX), oy = GetDoubleValueAtField(kBasePlateOffsetY);
            AcGeMatrix3d move;
            if (ox > 0) copy->transformBy(move.setToTranslation(AcGeVector3d::kXAxis * ox));
            if (oy > 0) copy->transformBy(move.setToTranslation(AcGeVector3d::kYAxis * oy));
        }
        start = startOf(*copy);
        end = endOf(*copy);
        mid = DbxUtils::GetMiddlePoint(start, end);
        return;
    }
    if (isFooting(section_type)) {
        start = startOf(*path_extrude);
        end = endOf(*path_extrude);
        mid = DbxUtils::GetMiddlePoint(start, end);
        return;
    }
    // TODO(#8): a deck (190) and data of type 0 follow the slab or decking of their assembly entity; until those
    // classes exist no assembly answers with their frame, and nothing is set.
    if (section_type == kDeck || section_type == 0) return;
    if (byConnection) {
        start = insertion_point;
        end = getConnectionPoint(2);
        mid = getMiddlePoint();
        return;
    }
    const AcGeVector3d k = direction.crossProduct(normal);
    const double sign = is_mirror ? -1.0 : 1.0;
    const double depth = getDepthSteel(), ybar = getYbarSteel();
    const double halfThickness = GetDoubleValueAtField(key::kThickness) / 2.0;
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    AcGePoint3d line = base;
    if (center_line_pos == kRowTop) {
        line = section_type == kZShape ? base + k * (depth - ybar) + direction * halfThickness
                                       : base + k * (sign * (depth - ybar));
    } else if (center_line_pos == kRowBottom) {
        line = section_type == kZShape ? base - k * ybar - direction * halfThickness : base - k * (sign * ybar);
    }
    start = line;
    end = endOf(*path_extrude) + (line - insertion_point);
    mid = AcDbLine::cast(path_extrude) != nullptr ? DbxUtils::GetMiddlePoint(start, end) : middleOf(*path_extrude);
}

void SteelComponentData::GetCenterLinePoint(AcGePoint3d& start, AcGePoint3d& end, const int& row) {
    const int kept = center_line_pos;
    center_line_pos = row;
    AcGePoint3d mid;
    calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    center_line_pos = kept;
}

void SteelComponentData::GetCenterLineBottomPoint(AcGePoint3d& start, AcGePoint3d& end) {
    GetCenterLinePoint(start, end, kRowBottom);
}

AcGePoint3dArray SteelComponentData::GetStartEndBaseDrawPt() {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    return {base, base + (GetEndPoint() - insertion_point)};
}

AcGePoint3d SteelComponentData::GetEndPoint() {
    return path_extrude != nullptr ? endOf(*path_extrude) : AcGePoint3d::kOrigin;
}

AcGePoint3d SteelComponentData::getConnectionPoint(const int& which) {
    if (path_extrude == nullptr) return AcGePoint3d::kOrigin;
    switch (which) {
        case 0: return insertion_point;
        case 1: return getMiddlePoint();
        case 2: {
            const AcGePoint3d end = endOf(*path_extrude);
            return end.isEqualTo(insertion_point) ? startOf(*path_extrude) : end;
        }
        default: return AcGePoint3d::kOrigin;
    }
}

AcGePoint3d SteelComponentData::getMiddlePoint() {
    return path_extrude != nullptr ? middleOf(*path_extrude) : AcGePoint3d::kOrigin;
}

double SteelComponentData::getLength() {
    if (section_type == kSphere || (section_type >= kBasePlate && section_type <= kEndPlate) ||
        isFooting(section_type)) {
        return getDepthSteel();
    }
    if (section_type == kPlate) {
        if (section::plateCreateType(*this) == kPlateThicknessByDepth) return DbxUtils::GetLengthOfCurve(path_extrude);
        if (const auto tread = stair::cylinderTreadPlate(assembly_id)) return tread->length;
        return plateRegionExtent(*this, false);
    }
    if (path_extrude == nullptr) return 0.0;
    if (const AcDbCircle* circle = AcDbCircle::cast(path_extrude)) return 2.0 * kPi * circle->radius();
    double length = 0.0;
    if (path_extrude->isClosed()) {
        double endParam = 0.0;
        if (path_extrude->getEndParam(endParam) == Acad::eOk) path_extrude->getDistAtParam(endParam, length);
        return length;
    }
    path_extrude->getDistAtPoint(endOf(*path_extrude), length);
    return length;
}

double SteelComponentData::getWidth() {
    if (section_type == kPlate) {
        if (section::plateCreateType(*this) == kPlateThicknessByDepth) return GetDoubleValueAtField(key::kDepth);
        if (const auto tread = stair::cylinderTreadPlate(assembly_id)) return tread->width;
        return plateRegionExtent(*this, true);
    }
    return getWidthSteel();
}

void SteelComponentData::getBoundingProfile(AcGePoint3d& lower, AcGePoint3d& upper) {
    if (path_extrude == nullptr) return;
    const bool halves = DbxUtils::IsGroupPlate(section_type) && section_type != kPlate;
    const bool footing = section_type >= kGrout && section_type <= kFootingSlab;
    const double depth = getDepthSteel(), width = getWidthSteel();
    const double yb = halves || footing ? depth / 2.0 : getYbarSteel();
    const double xb = halves || footing ? width / 2.0 : getXbarSteel();
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGePoint3d bottom = base - vertical * yb, top = base + vertical * (depth - yb);
    lower = bottom - direction * xb;
    upper = top + direction * (width - xb);
    if (hasBasePlateOffsets(section_type)) {
        const AcGeVector3d shift =
            direction * GetDoubleValueAtField(kBasePlateOffsetX) - vertical * GetDoubleValueAtField(kBasePlateOffsetY);
        lower -= shift;
        upper -= shift;
    }
}

void SteelComponentData::UpdateStartPointOfExtrudePath(const AcGePoint3d& point) {
    if (AcDbLine* line = AcDbLine::cast(path_extrude)) line->setStartPoint(point);
}

void SteelComponentData::UpdateEndPointOfExtrudePath(const AcGePoint3d& point) {
    if (AcDbLine* line = AcDbLine::cast(path_extrude)) line->setEndPoint(point);
}
