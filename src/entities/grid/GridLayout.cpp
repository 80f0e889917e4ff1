/*
 * Works out where axis lines run over a grid outline. lengthenedAxes turns axis entities into
 * plain segments, clippedAxes cuts such segments to the outline with the crossings helper, and
 * liesOnAny tells whether an edge's midpoint falls on one of them. Results pass through return
 * values, so no state is kept here.
 */
#include "entities/grid/GridLayout.h"

#include <cmath>

#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeBoundedPlane.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/utility/zorvUtils.h"

namespace vantrel::grid {

namespace {

constexpr double kLengthening = 0.1;
constexpr double kPanelHalfHeight = 1.0;

/// Where the segment meets the upright panels over the outline's sides.
AcGePoint3dArray crossings(const AcGeLineSeg3d& segment, const AcArray<AcGePoint3d>& outline) {
    AcGePoint3dArray found;
    const double startZ = segment.startPoint().z, endZ = segment.endPoint().z;
    // The modulo joins the last point back to the first: with four points, edge 3 runs from
    // outline[3] to outline[0]. An empty outline never enters the loop.
    for (int i = 0; i < outline.length(); ++i) {
        const AcGePoint3d& a = outline[i];
        const AcGePoint3d& b = outline[(i + 1) % outline.length()];
        // Heights come from the segment, not from the outline points: a segment at Z 30 gives
        // corners at 29 and 31, whatever Z the outline is stored at.
        const AcGePoint3d p1(a.x, a.y, startZ - kPanelHalfHeight);
        const AcGePoint3d p2(b.x, b.y, endZ - kPanelHalfHeight);
        const AcGePoint3d p3(b.x, b.y, endZ + kPanelHalfHeight);
        AcGePoint3d hit;
        // A segment through a corner can meet two neighbouring panels at one point; contains keeps
        // that from counting as two crossings.
        if (AcGeBoundedPlane(p2, p1, p3).intersectWith(segment, hit) && !found.contains(hit)) found.append(hit);
    }
    return found;
}

}  // namespace

AcArray<AcGeLineSeg3d> lengthenedAxes(const AcArray<AcDbObjectId>& axisIds) {
    AcArray<AcGeLineSeg3d> segments;
    for (const AcDbObjectId& id : axisIds) {
        AcDbObjectPointer<VTLAxisEntity> axis(id, AcDb::kForRead);
        if (!axis) continue;
        AcGePoint3d start = axis->GetStartPoint(), end = axis->GetEndPoint();
        axis.close();
        zorvUtils::ExpandLine(start, end, start.distanceTo(end) * kLengthening);
        segments.append(AcGeLineSeg3d(start, end));
    }
    return segments;
}

AcArray<AcGeLineSeg3d> clippedAxes(const AcArray<AcGeLineSeg3d>& segments, const AcArray<AcGePoint3d>& outline) {
    AcArray<AcGeLineSeg3d> clipped;
    for (const AcGeLineSeg3d& segment : segments) {
        AcGePoint3dArray found = crossings(segment, outline);
        // first() and last() below rely on this order to be the outermost crossings.
        zorvUtils::SortPointsFromReferencePoint(found, segment.startPoint(), 0);
        if (found.length() >= 2) clipped.append(AcGeLineSeg3d(found.first(), found.last()));
    }
    return clipped;
}

bool liesOnAny(const AcArray<AcGeLineSeg3d>& segments, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGePoint3d middle = a + (b - a) * 0.5;
    for (const AcGeLineSeg3d& segment : segments) {
        if (segment.isOn(middle)) return true;
    }
    return false;
}

AcGePoint3d firstVertex(const AcDbCurve& curve) {
    AcGePoint3d vertex;
    if (const auto* polyline = AcDbPolyline::cast(&curve)) {
        polyline->getPointAt(0, vertex);
    } else {
        curve.getStartPoint(vertex);
    }
    return vertex;
}

}  // namespace vantrel::grid
