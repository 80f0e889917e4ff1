#pragma once

// The boundary, openings and rotation frame that slab, decking and grating areas share: their curve bodies,
// record tails, transforms and edge grips.

#include <memory>
#include <vector>

#include "host/AcArray.h"
#include "host/ErrorStatus.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"

class AcDb3dPolyline;
class AcDbCircle;
class AcDbCurve;
class AcDbDwgFiler;
class AcDbPolyline;
class SteelAssemblyComponentData;

namespace floorarea {

/// The distance of a decking or grating edge from its boundary, handed to the closed-curve offset.
inline const CString kBoundaryOffset(L"BOUND_OFF");

/// Curves made by a reader, kept alive jointly by an area and its copies and freed with the last of them.
using KeptCurves = std::vector<std::shared_ptr<AcDbCurve>>;

/// The fields of a slab or decking area, by reference.
struct Area {
    AcDbCurve*& boundary;
    double& angle;
    AcGeVector3d& axis;
    AcGePoint3d& point;
    AcArray<AcDbCurve*>& openings;
    KeptCurves& kept;
};

/// The same fields, for writing.
struct AreaView {
    AcDbCurve* boundary;
    double angle;
    AcGeVector3d axis;
    AcGePoint3d point;
    const AcArray<AcDbCurve*>& openings;
};

// Bodies: circle (centre, radius, normal); 3-D polyline (count, positions); short lightweight polyline (count, bulge
// and point per vertex, normal, elevation, no closed flag). Readers hand out new curves, null when the filer failed.

void writeCircle(const AcDbCircle* circle, AcDbDwgFiler* filer);
AcDbCircle* readCircle(AcDbDwgFiler* filer);
void writePolyline3d(const AcDb3dPolyline* polyline, AcDbDwgFiler* filer);
AcDb3dPolyline* readPolyline3d(AcDbDwgFiler* filer);
void writeShortPolyline(const AcDbPolyline* polyline, AcDbDwgFiler* filer);
AcDbPolyline* readShortPolyline(AcDbDwgFiler* filer);
/// A full ellipse of the shared curve filing; null when the filer failed.
AcDbCurve* readEllipse(AcDbDwgFiler* filer);

/// Writes an opening's kind and body: 6, 7, 2, 3, or 8 for a null entry or another class.
void writeOpening(AcDbCurve* curve, AcDbDwgFiler* filer);
/// Reads an opening's kind and body; null for kind 8, an unknown kind or a failed body.
AcDbCurve* readOpening(AcDbDwgFiler* filer);
/// Writes the opening count and the openings.
void writeOpenings(const AcArray<AcDbCurve*>& openings, AcDbDwgFiler* filer);
/// Empties the list, then reads the count and appends every opening that results; made curves go to `kept`.
void readOpenings(AcArray<AcDbCurve*>& openings, KeptCurves& kept, AcDbDwgFiler* filer);

/// The tail of a slab or decking record after the base record; the filer's status.
Acad::ErrorStatus writeAreaTail(const AreaView& area, AcDbDwgFiler* filer);
Acad::ErrorStatus readAreaTail(Area& area, AcDbDwgFiler* filer);

/// The rotation by the angle about the axis through the point.
AcGeMatrix3d frameRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& point);
/// The transform of a slab or decking area; nothing without a boundary. eOk.
Acad::ErrorStatus transformArea(SteelAssemblyComponentData& data, Area& area, const AcGeMatrix3d& transform);

/// The boundary offset by d and turned into its true position by the frame; null when the offset fails.
std::unique_ptr<AcDbCurve> trueOffsetOutline(AcDbCurve* boundary, double d, double angle, const AcGeVector3d& axis,
                                             const AcGePoint3d& point);
/// The middle of every piece longer than 0.01 of an exploded lightweight or 3-D polyline, in piece order; the
/// middle of the curve itself for another class.
AcGePoint3dArray edgeMiddles(AcDbCurve* outline);
/// The middle of the curve's extents; the origin without extents.
AcGePoint3d extentsMiddle(const AcDbCurve* curve);

}  // namespace floorarea
