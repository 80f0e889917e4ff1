#include "vantrel/sections/SlabComponentData.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDbRegion.h"
#include "profiles/ProfilePattern.h"
#include "sections/foundations/FoundationOutline.h"
#include "vantrel/geometry/DbxUtils.h"

using namespace foundation;

namespace {

using Curves = std::vector<std::unique_ptr<AcDbCurve>>;

/// The offset curves of the polyline, owned here; empty when the host makes none.
Curves offsetsOf(const AcDbPolyline& polyline, double distance) {
    AcDbVoidPtrArray made;
    const Acad::ErrorStatus status = polyline.getOffsetCurves(distance, made);
    Curves curves;
    for (void* entry : made) {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(entry));
        if (AcDbCurve::cast(entity.get()) != nullptr) curves.emplace_back(AcDbCurve::cast(entity.release()));
    }
    if (status != Acad::eOk) curves.clear();
    return curves;
}

/// The vertices of the first offset curve at `distance`, in order or reversed, appended to `points`.
void appendOffsetVertices(const AcDbPolyline& polyline, double distance, bool reversed, AcGePoint3dArray& points) {
    const Curves curves = offsetsOf(polyline, distance);
    const AcDbPolyline* offset = curves.empty() ? nullptr : AcDbPolyline::cast(curves.front().get());
    if (offset == nullptr) return;
    const unsigned int count = offset->numVerts();
    for (unsigned int k = 0; k < count; ++k) {
        AcGePoint3d vertex;
        if (offset->getPointAt(reversed ? count - 1 - k : k, vertex) == Acad::eOk) points.append(vertex);
    }
}

/// The first region of the offset curves at `distance`; null when none is made.
std::unique_ptr<AcDbRegion> offsetRegion(const AcDbPolyline& polyline, double distance) {
    Curves curves = offsetsOf(polyline, distance);
    AcArray<void*> list;
    for (const auto& curve : curves) list.append(curve.get());
    return std::unique_ptr<AcDbRegion>(DbxUtils::GetFirstRegionFromEntities(&list));
}

double areaOf(const AcDbRegion& region) {
    double area = 0.0;
    return region.getArea(area) == Acad::eOk ? area : 0.0;
}

bool isClosedRoute(const AcGePoint3dArray& points) {
    return points.length() >= 2 && points.first().isEqualTo(points.last());
}

}  // namespace

SlabComponentData::SlabComponentData() {
    set_section_type(kFootingSlab);
    SteelComponentData::set_pick_location(4);
}

double SlabComponentData::getDepthSteel() const {
    return getSlabLength();
}
double SlabComponentData::getWidthSteel() const {
    return getSlabWidth();
}

namespace {

/// The strip along the route: the +half-width offset forward, then the -half-width offset backward.
AcGePoint3dArray routeOutline(const AcGePoint3dArray& input, double width, double length) {
    AcGePoint3dArray outline;
    const int count = input.length();
    if (count < 2) return outline;
    const AcGeVector3d start = (input[1] - input[0]).normal();
    const AcGeVector3d end = (input[count - 2] - input[count - 1]).normal();
    const double reach = std::sqrt(width * width + length * length) / 2;
    const AcGePoint3d first = input[0] - start * reach;
    const AcGePoint3d last = input[count - 1] - end * reach;
    AcDbPolyline polyline;
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d point = i == 0 ? first : i == count - 1 ? last : input[i];
        polyline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(point.x, point.y));
    }
    polyline.setElevation(last.z);
    const bool alongY = DbxUtils::getDirVectorAtStartCurve(&polyline).isParallelTo(AcGeVector3d::kYAxis);
    const double half = (alongY ? width : length) / 2;
    appendOffsetVertices(polyline, half, false, outline);
    appendOffsetVertices(polyline, -half, true, outline);
    return outline;
}

/// The centre of the points' box, the origin for none; `size` becomes the box's x and y extents.
AcGePoint3d boxCentre(const AcGePoint3dArray& points, AcGeVector3d& size) {
    if (points.isEmpty()) {
        size = AcGeVector3d::kIdentity;
        return AcGePoint3d::kOrigin;
    }
    AcGePoint3d low = points[0], high = points[0];
    for (const AcGePoint3d& point : points) {
        low.set(std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z));
        high.set(std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z));
    }
    size = high - low;
    return low + size / 2;
}

}  // namespace

AcGePoint3dArray SlabComponentData::GetArrayPoint() {
    double width = getSlabWidth(), length = getSlabLength();
    AcGePoint3dArray outline;
    if (getRoute()) {
        outline = routeOutline(getInputPoints(), width, length);
    } else {
        AcGePoint3d centre =
            getBasePointToDrawFromInsertPoint() + getDirection() * getOffsetX() + getVertical() * getOffsetY();
        if (getCombined()) {
            AcGeVector3d size;
            centre = boxCentre(getInputPoints(), size);
            width += size.x;
            length += size.y;
        }
        if (getSlabShapeType() == kRectangle) {
            outline = rectangle(*this, centre, width, length);
        } else if (getSlabShapeType() == kPolygon) {
            outline = polygon(*this, centre, getSlabNumberOfEdges(), getSlabRadius(), getSlabInscribed());
        }
    }
    DbxUtils::RemovePointOnMiddleTwoPoint(outline);
    return outline;
}

bool SlabComponentData::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    if (!getRoute() && getSlabShapeType() == kCircle) {
        const AcGePoint3d centre =
            getBasePointToDrawFromInsertPoint() + getDirection() * getOffsetX() + getVertical() * getOffsetY();
        return circleRegion(*this, centre, getSlabRadius(), regions);
    }
    const AcGePoint3dArray boundary = getSlabPointListBoundary();
    if (getCombined() && !boundary.isEmpty()) {
        AcDbRegion* region = nullptr;
        if (!DbxUtils::createRegionFromPointList(boundary, region)) return false;
        regions->append(region);
        return true;
    }
    const AcGePoint3dArray input = getInputPoints();
    if (getRoute() && isClosedRoute(input)) {
        AcDbPolyline polyline;
        // The repeated last point closes the ring; the polyline's closing segment does that.
        for (int i = 0; i + 1 < input.length(); ++i) {
            polyline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(input[i].x, input[i].y));
        }
        polyline.setClosed(true);
        std::unique_ptr<AcDbRegion> outer = offsetRegion(polyline, getSlabWidth() / 2);
        std::unique_ptr<AcDbRegion> inner = offsetRegion(polyline, -getSlabWidth() / 2);
        if (outer == nullptr || inner == nullptr) return false;
        // Which side a positive offset lies on depends on the route's winding: the smaller region is the hole.
        if (areaOf(*outer) < areaOf(*inner)) std::swap(outer, inner);
        if (outer->booleanOper(AcDb::kBoolSubtract, inner.get()) != Acad::eOk || !(areaOf(*outer) > 0)) return false;
        outer->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, input.last().z)));
        regions->append(outer.release());
        return true;
    }
    return outlineRegion(*this, GetArrayPoint(), regions);
}

int SlabComponentData::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d SlabComponentData::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}

int SlabComponentData::getProgramCode() {
    return 607;
}
