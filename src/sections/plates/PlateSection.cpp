/*
 * Keeps a plate's outline and turns it into regions. The create type decides which form counts: a
 * list of points, a list of curves, or a rectangle worked out from thickness and depth. The curves
 * belong to the plate, so copying clones them, while assignment, replacement and destruction
 * delete the ones held before. Regions are made from temporary lines for the first and last form
 * and directly from the held curves for the other.
 */
#include "vantrel/sections/PlateSection.h"

#include <memory>

#include "host/curves/AcDbCurve.h"
#include "sections/plates/PlateOutline.h"
#include "vantrel/geometry/DbxUtils.h"

PlateSection::PlateSection() {
    set_section_type(kPlate);
}

PlateSection::PlateSection(const PlateSection& other) : SteelComponentData(other) {
    copyPlate(other);
}

PlateSection& PlateSection::operator=(const PlateSection& other) {
    // Without this check a self-assignment would delete the curves before they could be cloned.
    if (this == &other) return *this;
    SteelComponentData::operator=(other);
    // copyPlate appends to the curve list, so the old curves must be gone first.
    deleteCurves();
    copyPlate(other);
    return *this;
}

PlateSection::~PlateSection() {
    deleteCurves();
}

void PlateSection::copyPlate(const PlateSection& other) {
    create_type = other.create_type;
    point_list = other.point_list;
    for (const AcDbCurve* curve : other.curve_list) {
        std::unique_ptr<AcRxObject> copy(curve == nullptr ? nullptr : curve->clone());
        // Released only once the cast has succeeded; a copy that is no curve is freed by its
        // pointer.
        if (AcDbCurve::cast(copy.get()) != nullptr) curve_list.append(AcDbCurve::cast(copy.release()));
    }
}

void PlateSection::deleteCurves() {
    for (AcDbCurve* curve : curve_list) delete curve;
    curve_list.removeAll();
}

void PlateSection::setPlatePointList(const AcGePoint3dArray& points) {
    // Fewer than three points enclose no area; such a list is ignored and the former outline
    // stays.
    if (points.length() > 2) point_list = points;
}

// The plate takes over the curves and deletes them later, so the caller must not free them. An
// empty array changes nothing.
void PlateSection::setPlateCurve(AcArray<AcDbCurve*> curves) {
    if (curves.isEmpty()) return;
    // Callers may hand back curves that the plate already holds: only those it no longer holds go.
    for (AcDbCurve* held : curve_list) {
        if (held != nullptr && !curves.contains(held)) delete held;
    }
    curve_list = curves;
}

void PlateSection::setPlatePathDirectiom(const int& /*direction*/) {}

AcGePoint3dArray PlateSection::getArrayPoint() {
    AcGePoint3dArray points;
    if (create_type != kPlateThicknessByDepth) return points;
    const double thickness = getPlateThickness(), height = GetDoubleValueAtField(platekey::kDepth);
    const AcGeVector3d d = getDirection(), v = getVertical();
    // The insertion point is a corner here, not the centre. Thickness 10 and depth 300 give (0,0),
    // (10,0), (10,300) and (0,300) along d and v.
    const AcGePoint3d p0 = get_insertion_point(), p1 = p0 + d * thickness, p2 = p1 + v * height,
                      p3 = p2 - d * thickness;
    points.append(p0);
    points.append(p1);
    points.append(p2);
    points.append(p3);
    return points;
}

// Only stored geometry is transformed. The thickness-by-depth rectangle is worked out from the
// insertion point and axes on each call and has nothing to move here.
void PlateSection::createTransform(AcGeMatrix3d transform) {
    if (create_type == kPlateFromPoints) {
        for (AcGePoint3d& point : point_list) point.transformBy(transform);
    } else if (create_type == kPlateFromCurves) {
        for (AcDbCurve* curve : curve_list) {
            if (curve != nullptr) curve->transformBy(transform);
        }
    }
}

AcArray<double> PlateSection::CalculateHalfFlg() {
    return {};
}

bool PlateSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    // Owns the temporary lines; the array below holds bare pointers to them, so they must live
    // until the regions are made.
    plate::Curves lines;
    AcArray<void*> curves;
    if (create_type == kPlateFromPoints) {
        lines = plate::linesAround(point_list);
    } else if (create_type == kPlateThicknessByDepth) {
        lines = plate::linesAround(getArrayPoint());
    } else if (create_type == kPlateFromCurves) {
        for (AcDbCurve* curve : curve_list) {
            if (curve != nullptr) curves.append(curve);
        }
    }
    for (const auto& line : lines) curves.append(line.get());
    if (curves.isEmpty()) return false;
    return createRegionFromEntities(&curves, regions);
}

int PlateSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    points.append(getArrayPoint());
    return 1;
}

AcGePoint3d PlateSection::getBasePointToDrawFromInsertPoint() {
    const AcGePoint3dArray corners = getArrayPoint();
    // Other create types have no corners here and get the world origin. Otherwise corners 0 and 2
    // are opposite, and their middle is the rectangle's centre.
    if (corners.length() != 4) return AcGePoint3d::kOrigin;
    return DbxUtils::GetMiddlePoint(corners[0], corners[2]);
}

AcGePoint3d PlateSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}
