#pragma once

#include <TopoDS_Shape.hxx>

#include <optional>

#include "host/AcArray.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/ModelerBody.h"
#include "modeler/Kernel.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcGiWorldDraw;

namespace modeler {

struct Shape {
    TopoDS_Shape value;
    /// Where the body's faces are faces of one solid, or a copy of such faces made together: those faces as they
    /// stand in that solid. Null for any other body: a body made or moved afresh has no such origin.
    FacesOfSolid origin;
};

inline ModelerBody bodyOf(const TopoDS_Shape& shape, const FacesOfSolid& origin = {}) {
    return ModelerBody(Shape{shape, origin});
}
inline const TopoDS_Shape& shapeOf(const ModelerBody& body) {
    return body.shape().value;
}

inline gp_Pnt toPnt(const AcGePoint3d& p) {
    return {p.x, p.y, p.z};
}
inline gp_Vec toVec(const AcGeVector3d& v) {
    return {v.x, v.y, v.z};
}
inline AcGePoint3d toPoint(const gp_Pnt& p) {
    return {p.X(), p.Y(), p.Z()};
}
inline AcGeVector3d toVector(const gp_Vec& v) {
    return {v.X(), v.Y(), v.Z()};
}
/// The kernel plane with the same origin, axes and normal; empty for a degenerate plane.
std::optional<gp_Pln> toPln(const AcGePlane& plane);
/// The motion of a rigid, mirroring or uniformly scaling matrix; empty for any other.
std::optional<gp_Trsf> toTrsf(const AcGeMatrix3d& matrix);

/// The pieces of a curve entity (line, arc, circle, ellipse, polyline, spline) head to tail, and, for a circle,
/// ellipse or lightweight polyline, its own normal.
Acad::ErrorStatus curvePieces(const AcDbEntity* curve, std::vector<Segment>& pieces, std::optional<gp_Dir>* normal);
/// One region or closed planar curve as a face.
Acad::ErrorStatus profileFace(const AcDbEntity* entity, TopoDS_Face& face);
/// A curve as a path.
Acad::ErrorStatus curvePath(const AcDbEntity* curve, Path& path);

/// The entities of a face's loops: lines, arcs, circles, ellipses or splines, owned by the caller.
void appendEdgeEntities(const TopoDS_Face& face, const AcDbEntity& like, AcDbVoidPtrArray& entities);
/// Each face as a region (planar) or a surface (curved), owned by the caller. Faces of a solid of the body, or of
/// the solid that the body's faces stand in, keep that origin.
void appendFaceEntities(const ModelerBody& body, const AcDbEntity& like, AcDbVoidPtrArray& entities);

/// Draws the body's edges; true when the picture is complete.
bool drawBody(const ModelerBody& body, AcGiWorldDraw* mode);

Acad::ErrorStatus writeBody(AcDbDwgFiler* filer, const ModelerBody& body);
Acad::ErrorStatus readBody(AcDbDwgFiler* filer, ModelerBody& body);

Acad::ErrorStatus transformBody(const ModelerBody& body, const AcGeMatrix3d& matrix, ModelerBody& result);
Acad::ErrorStatus bodyExtents(const ModelerBody& body, AcDbExtents& extents);

}  // namespace modeler
