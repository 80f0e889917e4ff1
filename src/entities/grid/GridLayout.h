#pragma once

#include "host/AcArray.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePoint3d.h"

// How a grid lays its axes out over its outline.
namespace vantrel::grid {

/// Each axis that opens for read, lengthened by a tenth of its length at both ends.
AcArray<AcGeLineSeg3d> lengthenedAxes(const AcArray<AcDbObjectId>& axisIds);

/// Each segment cut to its first and last crossing of the closed outline through the points, each edge taken as a
/// vertical panel two units high around the segment; a segment that crosses fewer than twice is dropped.
AcArray<AcGeLineSeg3d> clippedAxes(const AcArray<AcGeLineSeg3d>& segments, const AcArray<AcGePoint3d>& outline);

/// True when the midpoint of a-b lies on one of the segments.
bool liesOnAny(const AcArray<AcGeLineSeg3d>& segments, const AcGePoint3d& a, const AcGePoint3d& b);

/// Vertex 0 of a lightweight polyline; the start point of another curve.
AcGePoint3d firstVertex(const AcDbCurve& curve);

}  // namespace vantrel::grid
