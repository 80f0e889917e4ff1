/*
 * Gives elliptical edges of planar faces a matching 2D curve where the face holds a circle for
 * them, working in place on the shape handed in; a transformed body gets this repair before it is
 * returned.
 */
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

Handle(Geom_Curve) untrimmed(Handle(Geom_Curve) curve) {
    // Trims can nest, and one left on would hide the circle or ellipse from the type tests; a null
    // curve comes back null.
    while (const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
        curve = trimmed->BasisCurve();
    return curve;
}

Handle(Geom2d_Curve) untrimmed(Handle(Geom2d_Curve) curve) {
    while (const Handle(Geom2d_TrimmedCurve) trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve))
        curve = trimmed->BasisCurve();
    return curve;
}

}  // namespace

// The body is const, yet every shape sharing its edges sees the change.
void restoreEllipsesInPlanes(const TopoDS_Shape& body) {
    BRep_Builder builder;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face face = TopoDS::Face(faces.Current());
        const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
        if (plane.IsNull()) continue;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) inFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
            // A circle in a plane's parameters is a circle in space too, so it cannot follow an
            // ellipse.
            if (inFace.IsNull() || !untrimmed(inFace)->IsKind(STANDARD_TYPE(Geom2d_Circle))) continue;
            const Handle(Geom_Curve) curve = untrimmed(BRep_Tool::Curve(edge, first, last));
            if (curve.IsNull() || !curve->IsKind(STANDARD_TYPE(Geom_Ellipse))) continue;
            // Passing the edge's own tolerance leaves it unchanged.
            builder.UpdateEdge(edge, GeomAPI::To2d(curve, plane->Pln()), face, BRep_Tool::Tolerance(edge));
        }
    }
}

TopoDS_Shape transformedCopy(const TopoDS_Shape& body, const gp_Trsf& motion) {
    // True duplicates the geometry, so the repair below cannot reach the original body.
    const TopoDS_Shape copy = BRepBuilderAPI_Transform(body, motion, Standard_True).Shape();
    restoreEllipsesInPlanes(copy);
    return copy;
}

}  // namespace modeler
