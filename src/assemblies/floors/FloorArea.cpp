/*
 * Files, reads, moves and outlines the area that a floor assembly covers: one boundary, its
 * openings, and the rotation that takes the flat boundary to its true place. A curve is filed as a
 * kind code followed by the fields of that kind, so a writer and its reader must keep the same
 * order. Curves made while reading an area go into its kept list, and the boundary and openings
 * point at them. A transform lifts the boundary, moves it, and lays it flat again under a new
 * rotation. The outline and middle-point functions supply positions for grips.
 */
#include "assemblies/floors/FloorArea.h"

#include "datamodel/Filing.h"
#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace floorarea {

namespace {

// Passed as start and end width; -1 is also AutoCAD's own default for these arguments of
// addVertexAt.
constexpr double kDefaultWidth = -1.0;
// Pieces of this length or shorter get no middle point, so a sliver between two edges does not
// produce a grip of its own.
constexpr double kShortestEdge = 0.01;

// The enum's number goes into the drawing, so renumbering CurveFilingKind would make existing
// records read as the wrong curve.
Adesk::Int32 kindOf(CurveFilingKind kind) {
    return static_cast<Adesk::Int32>(kind);
}

/// The kind of an area's boundary: 3-D polyline, lightweight polyline, circle, ellipse, else none.
CurveFilingKind boundaryKind(const AcDbCurve* curve) {
    if (curve == nullptr) return CurveFilingKind::kNone;
    if (AcDb3dPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline3d;
    if (AcDbPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline;
    if (AcDbCircle::cast(curve) != nullptr) return CurveFilingKind::kCircle;
    if (AcDbEllipse::cast(curve) != nullptr) return CurveFilingKind::kEllipse;
    return CurveFilingKind::kNone;
}

// Recognises the same classes as boundaryKind. They are siblings under AcDbCurve, so the different
// order of the tests does not change the result. A curve of another class gives kNone and is filed
// without geometry.
CurveFilingKind openingKind(const AcDbCurve* curve) {
    if (curve == nullptr) return CurveFilingKind::kNone;
    if (AcDbPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline;
    if (AcDb3dPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline3d;
    if (AcDbCircle::cast(curve) != nullptr) return CurveFilingKind::kCircle;
    if (AcDbEllipse::cast(curve) != nullptr) return CurveFilingKind::kEllipse;
    return CurveFilingKind::kNone;
}

/// A curve read from a failed filer is dropped.
template <class T>
T* unlessFailed(T* curve, AcDbDwgFiler* filer) {
    if (filing::good(filer)) return curve;
    delete curve;
    return nullptr;
}

// Must mirror the switch in writeAreaTail. An unknown kind reads no fields and gives null.
AcDbCurve* readBoundary(Adesk::Int32 kind, AcDbDwgFiler* filer) {
    switch (static_cast<CurveFilingKind>(kind)) {
        case CurveFilingKind::kPolyline3d: return readPolyline3d(filer);
        // A boundary polyline uses the DbxUtils layout, while an opening uses the short one of
        // readShortPolyline; the two readers can't be exchanged.
        case CurveFilingKind::kPolyline: {
            AcDbCurve* curve = nullptr;
            DbxUtils::ReadPolyline(filer, curve);
            return unlessFailed(curve, filer);
        }
        case CurveFilingKind::kCircle: return readCircle(filer);
        case CurveFilingKind::kEllipse: return readEllipse(filer);
        default: return nullptr;
    }
}

}  // namespace

AcDbCurve* readEllipse(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadEllipse(filer, curve);
    // The helper returns a general curve, so anything that is not an ellipse, null included, ends
    // here and is freed.
    if (AcDbEllipse::cast(curve) == nullptr) {
        delete curve;
        return nullptr;
    }
    return unlessFailed(curve, filer);
}

// A null circle writes nothing at all, not even a placeholder, so callers must have filed a kind
// that tells the reader to expect no circle.
void writeCircle(const AcDbCircle* circle, AcDbDwgFiler* filer) {
    if (circle == nullptr || filer == nullptr) return;
    filer->writePoint3d(circle->center());
    filer->writeDouble(circle->radius());
    filer->writeVector3d(circle->normal());
}

// The order is centre, radius, normal, as written, although the constructor takes the normal
// before the radius. The filer is tested once after the three reads and before anything is
// allocated.
AcDbCircle* readCircle(AcDbDwgFiler* filer) {
    AcGePoint3d centre;
    double radius = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    filer->readPoint3d(&centre);
    filer->readDouble(&radius);
    filer->readVector3d(&normal);
    if (!filing::good(filer)) return nullptr;
    return new AcDbCircle(centre, normal, radius);
}

void writePolyline3d(const AcDb3dPolyline* polyline, AcDbDwgFiler* filer) {
    if (filer == nullptr) return;
    // A null polyline is filed as a count of 0, which keeps the reader in step. A triangle is
    // filed as 3 followed by its three points.
    const AcGePoint3dArray points = polyline == nullptr ? AcGePoint3dArray() : polyline->vertexPoints();
    filer->writeInt32(points.length());
    for (const AcGePoint3d& point : points) filer->writePoint3d(point);
}

AcDb3dPolyline* readPolyline3d(AcDbDwgFiler* filer) {
    AcGePoint3dArray points;
    filing::readEach(filer, filing::readCount(filer), [&] {
        AcGePoint3d point;
        if (filer->readPoint3d(&point) != Acad::eOk) return false;
        points.append(point);
        return true;
    });
    if (!filing::good(filer)) return nullptr;
    // The closed state is not part of the record; the curve is made closed because it outlines an
    // area.
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true);
}

void writeShortPolyline(const AcDbPolyline* polyline, AcDbDwgFiler* filer) {
    if (polyline == nullptr || filer == nullptr) return;
    geometry_support::writePolylineFields(*polyline, filer);
}

// Reads a count, then a bulge and a point for each vertex, then the normal and elevation. The
// bulge comes before its point: 0 means a straight edge to the next vertex and 1 a half circle.
// The unique_ptr frees the unfinished polyline if the filer has failed.
AcDbPolyline* readShortPolyline(AcDbDwgFiler* filer) {
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int index = 0;
    filing::readEach(filer, filing::readCount(filer), [&] {
        double bulge = 0.0;
        AcGePoint2d vertex;
        if (filer->readDouble(&bulge) != Acad::eOk || filer->readPoint2d(&vertex) != Acad::eOk) return false;
        polyline->addVertexAt(index++, vertex, bulge, kDefaultWidth, kDefaultWidth);
        return true;
    });
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double elevation = 0.0;
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    if (!filing::good(filer)) return nullptr;
    polyline->setClosed(true);
    polyline->setNormal(normal);
    polyline->setElevation(elevation);
    return polyline.release();
}

// The kind is written even for a null or unsupported curve, so the reader always finds a code and
// knows how many fields follow.
void writeOpening(AcDbCurve* curve, AcDbDwgFiler* filer) {
    const CurveFilingKind kind = openingKind(curve);
    filer->writeInt32(kindOf(kind));
    AcDbDwgFiler* out = filer;
    switch (kind) {
        case CurveFilingKind::kPolyline: writeShortPolyline(AcDbPolyline::cast(curve), filer); break;
        case CurveFilingKind::kPolyline3d: writePolyline3d(AcDb3dPolyline::cast(curve), filer); break;
        case CurveFilingKind::kCircle: writeCircle(AcDbCircle::cast(curve), filer); break;
        case CurveFilingKind::kEllipse: DbxUtils::WriteEllipse(out, curve); break;
        default: break;
    }
}

// Null stands for a failed read, a filed kNone or an unknown code alike; readOpenings treats them
// the same way.
AcDbCurve* readOpening(AcDbDwgFiler* filer) {
    Adesk::Int32 kind = kindOf(CurveFilingKind::kNone);
    if (filer->readInt32(&kind) != Acad::eOk) return nullptr;
    switch (static_cast<CurveFilingKind>(kind)) {
        case CurveFilingKind::kPolyline: return readShortPolyline(filer);
        case CurveFilingKind::kPolyline3d: return readPolyline3d(filer);
        case CurveFilingKind::kCircle: return readCircle(filer);
        case CurveFilingKind::kEllipse: return readEllipse(filer);
        default: return nullptr;
    }
}

void writeOpenings(const AcArray<AcDbCurve*>& openings, AcDbDwgFiler* filer) {
    // The count includes null entries, each filed as a bare kNone. Three openings with one null
    // are filed as 3 records, of which the reader consumes all and adds two curves.
    filer->writeInt32(openings.length());
    for (AcDbCurve* curve : openings) writeOpening(curve, filer);
}

void readOpenings(AcArray<AcDbCurve*>& openings, KeptCurves& kept, AcDbDwgFiler* filer) {
    // Drops the old pointers without deleting the curves, since those may belong to the kept list
    // or to someone else.
    openings.setLogicalLength(0);
    filing::readEach(filer, filing::readCount(filer), [&] {
        AcDbCurve* curve = readOpening(filer);
        if (curve != nullptr) {
            kept.emplace_back(curve);
            openings.append(curve);
        }
        // A null opening is not a reason to stop, because the records after it still have to be
        // read.
        return true;
    });
}

// Writes the boundary, the openings, then angle, axis and point, which is the order readAreaTail
// expects. Single writes are not checked; the filer's status at the end reports a failure among
// them.
Acad::ErrorStatus writeAreaTail(const AreaView& area, AcDbDwgFiler* filer) {
    const CurveFilingKind kind = boundaryKind(area.boundary);
    filer->writeInt32(kindOf(kind));
    AcDbDwgFiler* out = filer;
    switch (kind) {
        case CurveFilingKind::kPolyline3d: writePolyline3d(AcDb3dPolyline::cast(area.boundary), filer); break;
        case CurveFilingKind::kPolyline: DbxUtils::WritePolyline(out, area.boundary); break;
        case CurveFilingKind::kCircle: writeCircle(AcDbCircle::cast(area.boundary), filer); break;
        case CurveFilingKind::kEllipse: DbxUtils::WriteEllipse(out, area.boundary); break;
        default: break;
    }
    writeOpenings(area.openings, filer);
    filer->writeDouble(area.angle);
    filer->writeVector3d(area.axis);
    filer->writePoint3d(area.point);
    return filer->filerStatus();
}

// Only a filed kNone clears the boundary. If the kind is unknown or its curve can't be read, the
// earlier boundary pointer stays. Each later part is read only while the filer is still good, so a
// failure leaves the remaining values as they were.
Acad::ErrorStatus readAreaTail(Area& area, AcDbDwgFiler* filer) {
    Adesk::Int32 kind = 0;
    if (filer->readInt32(&kind) == Acad::eOk) {
        if (kind == kindOf(CurveFilingKind::kNone)) {
            area.boundary = nullptr;
        } else if (AcDbCurve* curve = readBoundary(kind, filer)) {
            area.kept.emplace_back(curve);
            area.boundary = curve;
        }
    }
    if (filing::good(filer)) readOpenings(area.openings, area.kept, filer);
    if (filing::good(filer)) {
        filer->readDouble(&area.angle);
        filer->readVector3d(&area.axis);
        filer->readPoint3d(&area.point);
    }
    return filer->filerStatus();
}

// The angle is in radians. A positive stored angle lifts the flat boundary to its true place, and
// the same angle negated lays it flat.
AcGeMatrix3d frameRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& point) {
    return AcGeMatrix3d::rotation(angle, axis, point);
}

// Applies a transform to an area whose boundary is stored flat but whose openings are stored in
// place. The boundary is therefore lifted, transformed and flattened again, while the openings
// take the transform alone. Without a boundary nothing changes, not even the base data.
Acad::ErrorStatus transformArea(SteelAssemblyComponentData& data, Area& area, const AcGeMatrix3d& transform) {
    if (area.boundary == nullptr) return Acad::eOk;
    // Must be built before the new rotation overwrites angle, axis and point below, or the
    // boundary would be lifted by the wrong one.
    const AcGeMatrix3d lift = frameRotation(area.angle, area.axis, area.point);
    // The class name is needed: the slab's override calls this function, so a virtual call would
    // recurse without end.
    data.SteelAssemblyComponentData::transformBy(transform);
    area.boundary->transformBy(lift);
    area.boundary->transformBy(transform);
    for (AcDbCurve* opening : area.openings) {
        if (opening != nullptr) opening->transformBy(transform);
    }
    // Derives the new axis, point and angle from the boundary in its true place, so it has to come
    // after both transforms and before the flattening.
    DbxUtils::GetInforTransFormForGratingAndDecking(area.boundary, area.axis, area.point, area.angle);
    const AcGeMatrix3d flatten = frameRotation(-area.angle, area.axis, area.point);
    area.boundary->transformBy(flatten);
    AcGeVector3d normal = DbxUtils::ProjectVectorToVector(AcGeVector3d::kZAxis, data.get_v_normal()).normal();
    // The projection has no length when the assembly normal is perpendicular to Z, and a zero
    // vector could not serve as the reference for the angle below.
    if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
    data.set_v_normal(normal);
    AcGeVector3d direction = data.get_v_direct();
    direction.transformBy(flatten);
    // The direction has been flattened like the boundary, so its angle is measured from X about
    // the normal: with normal Z, a direction along Y gives a quarter turn.
    data.set_rotate_angle(AcGeVector3d::kXAxis.angleTo(direction, normal));
    return Acad::eOk;
}

// Offsets the boundary while it is flat, then lifts only the new curve, so the stored boundary is
// untouched. The result is null if the offset fails or gives no curve.
std::unique_ptr<AcDbCurve> trueOffsetOutline(AcDbCurve* boundary, double d, double angle, const AcGeVector3d& axis,
                                             const AcGePoint3d& point) {
    AcDbCurve* offset = nullptr;
    if (!DbxUtils::GetOffsetCurveFromClosedCurve(boundary, d, offset) || offset == nullptr) {
        delete offset;
        return nullptr;
    }
    std::unique_ptr<AcDbCurve> outline(offset);
    outline->transformBy(frameRotation(angle, axis, point));
    return outline;
}

// A rectangle gives four points, one for each side. A curve that is not a polyline, such as a
// circle, has no separate edges and gives a single point.
AcGePoint3dArray edgeMiddles(AcDbCurve* outline) {
    AcGePoint3dArray points;
    if (outline == nullptr) return points;
    if (AcDbPolyline::cast(outline) == nullptr && AcDb3dPolyline::cast(outline) == nullptr) {
        points.append(DbxUtils::GetMiddlePointFromCurve(outline));
        return points;
    }
    // explode creates new entities that belong to the caller, so they are collected in a holder
    // instead of a plain array.
    geometry_support::OwnedEntities pieces;
    outline->explode(pieces.list());
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbCurve* piece = AcDbCurve::cast(pieces.at(i));
        if (piece != nullptr && DbxUtils::GetLengthOfAcdbCurve(piece) > kShortestEdge) {
            points.append(DbxUtils::GetMiddlePointFromCurve(piece));
        }
    }
    return points;
}

// This is the middle of the bounding box, which for an L-shaped outline may lie outside the area.
// A null curve or failed extents give the origin, which callers can't tell from a real middle
// there.
AcGePoint3d extentsMiddle(const AcDbCurve* curve) {
    AcDbExtents extents;
    if (curve == nullptr || curve->getGeomExtents(extents) != Acad::eOk) return AcGePoint3d::kOrigin;
    return DbxUtils::GetMiddlePoint(extents.maxPoint(), extents.minPoint());
}

}  // namespace floorarea
