#include <memory>

#include "SectionClassKeys.h"
#include "SectionDataShared.h"
#include "SectionPlates.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace key = sectionkey;

namespace {

/// The edge middles and the outer handles of a rectangular plate about its centre.
struct PlateEdges {
    AcGePoint3d vPlus, vMinus, dPlus, dMinus;
    AcGePoint3d outerVPlus, outerVMinus, outerDPlus, outerDMinus;
};

/// Edges at half the size along v and d, outer handles at 0.55 of it.
PlateEdges edgesAbout(const AcGePoint3d& centre, const AcGeVector3d& d, const AcGeVector3d& v, double alongD,
                      double alongV) {
    return {centre + v * (alongV / 2),    centre - v * (alongV / 2),    centre + d * (alongD / 2),
            centre - d * (alongD / 2),    centre + v * (0.55 * alongV), centre - v * (0.55 * alongV),
            centre + d * (0.55 * alongD), centre - d * (0.55 * alongD)};
}

struct Corner {
    int a;
    int b;
};

}  // namespace

void SteelComponentData::addPlateEdgeGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                           const AcGeVector3d& viewDirection, const PlateEdgePoints& shifted,
                                           const PlateEdgePoints& unshifted) {
    const AcGePoint3d* at = shifted.points;
    const AcGePoint3d* ref = unshifted.points;
    const int edgeCodes[4] = {kGripEdgePlusV, kGripEdgeMinusV, kGripEdgePlusD, kGripEdgeMinusD};
    const int outerCodes[4] = {kGripOuterPlusV, kGripOuterMinusV, kGripOuterPlusD, kGripOuterMinusD};
    for (int i = 0; i < 4; ++i) addGripPoint(entity, grips, at[i], viewDirection, edgeCodes[i], ref[i], true, 0);
    for (int i = 0; i < 4; ++i) {
        addGripPoint(entity, grips, at[4 + i], viewDirection, outerCodes[i], ref[i], true, 0);
    }
}

void SteelComponentData::addGussetGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                        const AcGeVector3d& viewDirection) {
    const double thickness = GetDoubleValueAtField(key::kThickness);
    const double length = GetDoubleValueAtField(key::kGussetLength);
    const double width = GetDoubleValueAtField(key::kGussetWidth);
    const double chamfer1 = GetDoubleValueAtField(key::kGussetChamfer1);
    const double chamfer2 = GetDoubleValueAtField(key::kGussetChamfer2);
    const int type = GetIntegerValueAtField(key::kGussetChamferType);
    const AcGePoint3d origin = GetPoint3dAtField(key::kGussetOrigin);
    const AcGeVector3d d = direction, v = vertical, n = normal;

    const AcGePoint3d centre = getBasePointToDrawFromInsertPoint() + n * (thickness / 2);
    const PlateEdges edges = edgesAbout(centre, d, v, length, width);
    PlateEdges at = edges;
    const AcGePoint3d onPlane = insertion_point.orthoProject(AcGePlane(origin, n));
    const AcGeVector3d s = (onPlane - origin).normal();
    const bool acrossD = s.isPerpendicularTo(d, DbxUtils::m_tol);

    if (chamfer1 * chamfer2 > 0) {
        std::vector<Corner> corners;
        if (type == 1) {
            corners = {{1, 1}};
        } else if (type == 2 || type == 4) {
            corners = acrossD ? std::vector<Corner>{{-1, 1}, {1, 1}} : std::vector<Corner>{{1, -1}, {1, 1}};
        } else {
            corners = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        }
        for (const Corner& corner : corners) {
            const AcGePoint3d first =
                (corner.b > 0 ? edges.vPlus : edges.vMinus) + d * (corner.a * (length / 2 - chamfer1));
            const AcGePoint3d second =
                (corner.a > 0 ? edges.dPlus : edges.dMinus) + v * (corner.b * (width / 2 - chamfer2));
            addGripPoint(entity, grips, first, viewDirection, kGripChamferAlongD, first, true, 0);
            addGripPoint(entity, grips, second, viewDirection, kGripChamferAlongV, second, true, 0);
            const AcGePoint3d middle = DbxUtils::GetMiddlePoint(first, second);
            addGripPoint(entity, grips, middle, viewDirection, kGripChamferMiddle, middle, true, 0);
        }
        const AcGeVector3d alongD = d * (chamfer1 / 2), alongV = v * (chamfer2 / 2);
        if (type == 1) {
            at.vPlus -= alongD;
            at.outerVPlus -= alongD;
            at.dPlus -= alongV;
            at.outerDPlus -= alongV;
        } else if ((type == 2 || type == 4) && acrossD) {
            for (AcGePoint3d* p : {&at.dPlus, &at.dMinus, &at.outerDPlus, &at.outerDMinus}) *p -= alongV;
        } else if (type == 2 || type == 4) {
            for (AcGePoint3d* p : {&at.vPlus, &at.vMinus, &at.outerVPlus, &at.outerVMinus}) *p -= alongD;
        }
    }
    addPlateEdgeGrips(
        entity, grips, viewDirection,
        {{at.vPlus, at.vMinus, at.dPlus, at.dMinus, at.outerVPlus, at.outerVMinus, at.outerDPlus, at.outerDMinus}},
        {{edges.vPlus, edges.vMinus, edges.dPlus, edges.dMinus}});
}

void SteelComponentData::addBasePlateGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                           const AcGeVector3d& viewDirection) {
    AcGeVector3d n = normal, d = direction, v = vertical;
    if (!n.isCodirectionalTo(AcGeVector3d::kZAxis, DbxUtils::m_tol)) {
        // The plate's frame taken again from the normal turned to face up.
        n = -n;
        d = -n.perpVector();
        if (is_mirror) d = -d;
        d.rotateBy(rotate_angle, n);
        v = d.crossProduct(n);
        if (is_mirror) v = -v;
    }
    const double offsetX = GetDoubleValueAtField(key::kBasePlateOffsetX);
    const double offsetY = GetDoubleValueAtField(key::kBasePlateOffsetY);
    const double thickness = GetDoubleValueAtField(key::kThickness);
    const double length = GetDoubleValueAtField(key::kDepth);
    const double width = GetDoubleValueAtField(key::kWidth);

    AcGePoint3d centre = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d p = n.perpVector().normal();
    const AcGeVector3d q = n.crossProduct(p).normal();
    if (offsetX != 0.0) centre += p * offsetX;
    if (offsetY != 0.0) centre += q * offsetY;
    centre += normal * (thickness / 2);
    const PlateEdges e = edgesAbout(centre, d, v, width, length);
    addPlateEdgeGrips(
        entity, grips, viewDirection,
        {{e.vPlus, e.vMinus, e.dPlus, e.dMinus, e.outerVPlus, e.outerVMinus, e.outerDPlus, e.outerDMinus}},
        {{e.vPlus, e.vMinus, e.dPlus, e.dMinus}});
}

namespace {

/// The middles of the edges of a plate outline of points or curves, in outline order.
AcGePoint3dArray edgeMiddles(const SteelComponentData& data, int createType) {
    AcGePoint3dArray middles;
    if (createType == kPlateFromPoints) {
        const AcGePoint3dArray points = section::platePoints(data);
        for (int i = 0; i < points.length(); ++i) {
            const AcGePoint3d& next = points[(i + 1) % points.length()];
            if (!points[i].isEqualTo(next, DbxUtils::m_tol)) middles.append(DbxUtils::GetMiddlePoint(points[i], next));
        }
        return middles;
    }
    for (const AcDbCurve* curve : section::plateCurves(data)) {
        std::unique_ptr<AcDbCurve> copy = section::copyOf(curve);
        if (!copy) continue;
        if (AcDbPolyline::cast(copy.get()) == nullptr && AcDb3dPolyline::cast(copy.get()) == nullptr) {
            middles.append(DbxUtils::GetMiddlePointFromCurve(copy.get()));
            continue;
        }
        for (AcDbCurve* piece : DbxUtils::ExplodeEntitiesFromCurve(copy.get())) {
            const std::unique_ptr<AcDbCurve> owned(piece == copy.get() ? nullptr : piece);
            middles.append(DbxUtils::GetMiddlePointFromCurve(piece));
        }
    }
    return middles;
}

}  // namespace

void section::addPlateGrips(SteelComponentData& data, const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                            const AcGeVector3d& viewDirection) {
    const int createType = plateCreateType(data);
    if (createType == kPlateFromPoints || createType == kPlateFromCurves) {
        for (const AcGePoint3d& middle : edgeMiddles(data, createType)) {
            data.addGripPoint(entity, grips, middle, viewDirection, kGripPlateEdge, middle, true, 0);
        }
        return;
    }
    const double height = data.GetDoubleValueAtField(key::kDepth);
    const AcGePoint3d centre = data.getMiddlePoint();
    const AcGeVector3d v = data.getVertical();
    data.addGripPoint(entity, grips, centre + v * (1.2 * height), viewDirection, kGripOuterPlusV, centre + v * height,
                      true, 0);
    data.addGripPoint(entity, grips, centre - v * (0.2 * height), viewDirection, kGripOuterMinusV, centre, true, 0);
    data.addGripPoint(entity, grips, centre + v * height, viewDirection, kGripEdgePlusV, centre + v * height, true, 0);
    data.addGripPoint(entity, grips, centre, viewDirection, kGripEdgeMinusV, centre, true, 0);
}
