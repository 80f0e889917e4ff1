#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>

#include <cmath>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// How far a turned face may stand off the line it was turned from.
constexpr double kTurnedReach = kPointTolerance / 10;

/// Whether the face lies on the line's points: the kernel builds a cylinder or a plane for a line within a hair of
/// the axis's direction, or square to it, through one end of the line only.
bool holdsLine(const TopoDS_Face& face, const TopoDS_Edge& edge) {
    BRepAdaptor_Surface surface(face, Standard_False);
    const BRepAdaptor_Curve line(edge);
    const double first = line.FirstParameter(), last = line.LastParameter();
    for (const double at : {first, (first + last) / 2, last}) {
        const gp_Pnt point = line.Value(at);
        double off = 0;
        switch (surface.GetType()) {
            case GeomAbs_Cylinder: {
                const gp_Cylinder cylinder = surface.Cylinder();
                off = std::abs(gp_Lin(cylinder.Axis()).Distance(point) - cylinder.Radius());
                break;
            }
            case GeomAbs_Plane: off = surface.Plane().Distance(point); break;
            default: return true;
        }
        if (off > kTurnedReach) return false;
    }
    return true;
}

/// The line as a spline of degree one between the same vertices, which the kernel turns exactly.
TopoDS_Edge asSpline(const TopoDS_Edge& edge) {
    const TopoDS_Vertex start = TopExp::FirstVertex(edge), end = TopExp::LastVertex(edge);
    TColgp_Array1OfPnt poles(1, 2);
    poles(1) = BRep_Tool::Pnt(start);
    poles(2) = BRep_Tool::Pnt(end);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger multiplicities(1, 2);
    multiplicities(1) = 2;
    multiplicities(2) = 2;
    const Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, knots, multiplicities, 1);
    TopoDS_Edge made = BRepBuilderAPI_MakeEdge(curve, start, end).Edge();
    made.Orientation(edge.Orientation());
    return made;
}

/// A stretch of the axis that reaches well past the shape.
TopoDS_Edge axisNear(const TopoDS_Shape& shape, const gp_Ax1& axis) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    const double reach = axis.Location().Distance(gp_Pnt(xMin, yMin, zMin)) +
                         gp_Pnt(xMin, yMin, zMin).Distance(gp_Pnt(xMax, yMax, zMax)) + 1;
    return BRepBuilderAPI_MakeEdge(gp_Lin(axis), -reach, reach).Edge();
}

bool faceReachesAcross(const TopoDS_Face& face, const gp_Ax1& axis) {
    gp_Pln plane;
    if (!facePlane(face, plane)) return false;
    const gp_Vec along(axis.Direction()), normal(plane.Axis().Direction());
    const gp_Vec level = normal.Crossed(along);
    if (level.Magnitude() <= 1e-9) {
        // Square to the axis: it turns within its own plane, and across the axis where it holds the point pierced.
        BRepExtrema_DistShapeShape gap(face, axisNear(face, axis));
        return !gap.IsDone() || gap.Value() <= kPointTolerance;
    }
    // Along each line of the plane square to the axis the distance from the axis is least at one point, and these
    // points lie on one line of the plane: points of the face on either side of it turn on the same circles.
    gp_Trsf toAxis;
    toAxis.SetTransformation(gp_Ax3(axis.Location(), axis.Direction(), gp_Dir(level)));
    Bnd_Box box;
    BRepBndLib::AddOptimal(face.Moved(TopLoc_Location(toAxis)), box, Standard_False, Standard_False);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    return xMin < -kPointTolerance && xMax > kPointTolerance;
}

/// Where the straight edge crosses the axis strictly between its ends: false when it runs along the axis or parallel
/// to it, misses it, or meets it at an end or beyond.
bool crossesAxis(const TopoDS_Edge& edge, const gp_Ax1& axis, gp_Pnt& crossing) {
    if (BRep_Tool::Degenerated(edge)) return false;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Line) return false;
    const gp_Lin side = curve.Line();
    const gp_Vec along(side.Direction()), axisAlong(axis.Direction());
    const gp_Vec square = along.Crossed(axisAlong);
    if (square.Magnitude() <= 1e-9) return false;
    const gp_Vec between(side.Location(), axis.Location());
    if (std::abs(between.Dot(square) / square.Magnitude()) > kPointTolerance) return false;
    // side(t) = axis point + s * axis direction; crossing both sides with the axis direction leaves t.
    const double at = between.Crossed(axisAlong).Dot(square) / square.SquareMagnitude();
    if (at - curve.FirstParameter() <= kPointTolerance || curve.LastParameter() - at <= kPointTolerance) return false;
    crossing = ElCLib::Value(at, side);
    return true;
}

}  // namespace

TopoDS_Shape splitOnAxis(const TopoDS_Shape& faces, const gp_Ax1& axis) {
    TopTools_ListOfShape points;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        gp_Pnt crossing;
        if (crossesAxis(TopoDS::Edge(edges(i)), axis, crossing))
            points.Append(BRepBuilderAPI_MakeVertex(crossing).Vertex());
    }
    if (points.IsEmpty()) return faces;
    TopTools_ListOfShape objects;
    objects.Append(faces);
    BRepAlgoAPI_Splitter splitter;
    splitter.SetArguments(objects);
    splitter.SetTools(points);
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors()) return faces;
    if (faces.ShapeType() != TopAbs_FACE) return splitter.Shape();
    TopExp_Explorer split(splitter.Shape(), TopAbs_FACE);
    return split.More() ? split.Current() : faces;
}

bool reachesAcross(const TopoDS_Shape& faces, const gp_Ax1& axis) {
    for (TopExp_Explorer it(faces, TopAbs_FACE); it.More(); it.Next())
        if (faceReachesAcross(TopoDS::Face(it.Current()), axis)) return true;
    return false;
}

TopoDS_Shape revolution(const TopoDS_Shape& section, const gp_Ax1& axis, double angle) {
    // The kernel widens the tolerances of the vertices it turns in place, so it turns a copy.
    const TopoDS_Shape faces = BRepBuilderAPI_Copy(section, Standard_False).Shape();
    BRepPrimAPI_MakeRevol turned(faces, axis, angle);
    const TopoDS_Shape made = turned.Shape();
    BRepTools_ReShape reshape;
    reshape.ModeConsiderLocation() = Standard_True;
    bool reshaped = false;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::Degenerated(edge) || BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) continue;
        const TopTools_ListOfShape& generated = turned.Generated(edge);
        for (TopTools_ListOfShape::Iterator it(generated); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_FACE || holdsLine(TopoDS::Face(it.Value()), edge)) continue;
            const TopoDS_Edge forward = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
            reshape.Replace(forward, asSpline(forward));
            reshaped = true;
            break;
        }
    }
    if (!reshaped) return made;
    return BRepPrimAPI_MakeRevol(reshape.Apply(faces), axis, angle).Shape();
}

}  // namespace modeler
