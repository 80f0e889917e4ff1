/*
 * Tests whether a point lies on a line segment and finds where two curves, prolonged if necessary,
 * meet first.
 */
#include <cmath>

#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/geometry/DbxUtils.h"

bool DbxUtils::PointOnMidLine(AcDbLine* line, AcGePoint3d p) {
    if (line == nullptr) return false;
    const AcGePoint3d start = line->startPoint(), end = line->endPoint();
    // On the segment both parts add up to the whole, as 3 + 7 = 10; beside it they exceed it.
    return std::abs(start.distanceTo(end) - (p.distanceTo(start) + p.distanceTo(end))) <= 0.0001;
}

bool DbxUtils::GetPointIntersectBetweenTwoCurve(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3d& out) {
    if (first == nullptr || second == nullptr) return false;
    AcGePoint3dArray hits;
    if (first->intersectWith(second, AcDb::kExtendBoth, hits) != Acad::eOk || hits.isEmpty()) return false;
    out = hits[0];
    return true;
}
