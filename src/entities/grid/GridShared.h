#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"

// What the grid system and the floor boundary share: their record lists, their outline curve and the
// operations on their axes.
namespace vantrel::grid {

/// The longest text that the grid records hold.
constexpr int kMaxTextLength = 255;

/// Writes at most the first 255 characters.
void writeText(AcDbDwgFiler* filer, const CString& text);
/// The text read; empty when the read fails.
CString readText(AcDbDwgFiler* filer);

/// The integer read; -1 when the read fails.
int readInteger(AcDbDwgFiler* filer);

void writePoints(AcDbDwgFiler* filer, const AcArray<AcGePoint3d>& points);
/// Replaces the list; reading ends at the first filer error.
void readPoints(AcDbDwgFiler* filer, AcArray<AcGePoint3d>& points);
void writeSoftIds(AcDbDwgFiler* filer, const AcArray<AcDbObjectId>& ids);
void readSoftIds(AcDbDwgFiler* filer, AcArray<AcDbObjectId>& ids);
void writeTexts(AcDbDwgFiler* filer, const CStringArray& texts);
void readTexts(AcDbDwgFiler* filer, CStringArray& texts);

/// Its class name (empty without a curve), then its own fields. The id-translation filer gets the name only,
/// as its reader creates no curve.
void writeOutline(AcDbDwgFiler* filer, const AcDbCurve* outline);
/// Reads what `writeOutline` wrote. An empty name leaves no curve; an unknown or non-curve class sets
/// `eMakeMeProxy` on the filer and keeps the old curve. The id-translation filer keeps the old curve.
void readOutline(AcDbDwgFiler* filer, std::unique_ptr<AcDbCurve>& outline);

/// A copy of the curve when its class can be made by name; null otherwise.
std::unique_ptr<AcDbCurve> copyOutline(const AcDbCurve* curve);

/// The outline's extents enlarged by the margin, as four corners; empty when there are no extents.
AcArray<AcGePoint3d> axesOutline(const AcDbCurve* outline, double margin);

/// The end, middle, perpendicular and nearest points of the open chain through the points.
void chainSnapPoints(const AcArray<AcGePoint3d>& chain, AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform, AcArray<AcGePoint3d>& snapPoints);

/// The corner of the extents of a flat polyline through the points at the given elevation.
AcGePoint3d flatExtentsCorner(const AcArray<AcGePoint3d>& points, double elevation, bool maximum);

/// Moves the curve and both lists.
void transformOutline(AcDbCurve* outline, AcArray<AcGePoint3d>& outlinePoints, AcArray<AcGePoint3d>& axesOutlinePoints,
                      const AcGeMatrix3d& transform);

struct AxisSettings {
    double elevation;
    int bubbleType;
    int labelPosition;
    double circleSize;
    double extensionLength;
};
/// Sets each axis that opens for write; the others are skipped.
void updateAxes(const AcArray<AcDbObjectId>& ids, const AxisSettings& settings);
void setAxesVisible(const AcArray<AcDbObjectId>& ids, bool visible);
/// Opens each axis for read and closes it again; adds nothing.
bool readAxesIntersections(const AcArray<AcDbObjectId>& ids, const AcArray<AcGePoint3d>& points);

}  // namespace vantrel::grid
