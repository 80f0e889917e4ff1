#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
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

#include <algorithm>
#include <cmath>
#include <vector>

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

/// Where a face in a plane along the axis meets it, when it does: along straight edges lying on the axis alone, or
/// also elsewhere.
AxisContact touching(const TopoDS_Face& face, const gp_Ax1& axis) {
    const gp_Lin line(axis);
    const auto onAxis = [&line](const gp_Pnt& point) { return line.Distance(point) <= kPointTolerance; };
    std::vector<gp_Pnt> ends;
    std::vector<TopoDS_Edge> others;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        const gp_Pnt first = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), last = BRep_Tool::Pnt(TopExp::LastVertex(edge));
        if (BRepAdaptor_Curve(edge).GetType() == GeomAbs_Line && onAxis(first) && onAxis(last)) {
            ends.push_back(first);
            ends.push_back(last);
        } else {
            others.push_back(edge);
        }
    }
    const TopoDS_Edge axisLine = axisNear(face, axis);
    for (const TopoDS_Edge& edge : others) {
        BRepExtrema_DistShapeShape gap(edge, axisLine);
        if (!gap.IsDone()) return AxisContact::pinched;
        if (gap.Value() > kPointTolerance) continue;
        for (int i = 1; i <= gap.NbSolution(); ++i) {
            const gp_Pnt at = gap.PointOnShape1(i);
            const bool atEnd = std::any_of(ends.begin(), ends.end(),
                                           [&](const gp_Pnt& end) { return end.Distance(at) <= kPointTolerance; });
            if (!atEnd) return AxisContact::pinched;
        }
    }
    return ends.empty() ? AxisContact::pinched : AxisContact::alongEdges;
}

AxisContact faceContact(const TopoDS_Face& face, const gp_Ax1& axis) {
    gp_Pln plane;
    if (!facePlane(face, plane)) return AxisContact::clear;
    const gp_Vec along(axis.Direction()), normal(plane.Axis().Direction());
    if (std::abs(normal.Dot(along)) > 1e-9) {
        BRepExtrema_DistShapeShape gap(face, axisNear(face, axis));
        return gap.IsDone() && gap.Value() > kPointTolerance ? AxisContact::clear : AxisContact::across;
    }
    // Across the axis within the plane: points on either side of its foot turn on the same circles.
    const gp_Vec across = normal.Crossed(along);
    gp_Trsf toAxis;
    toAxis.SetTransformation(gp_Ax3(axis.Location(), axis.Direction(), gp_Dir(across)));
    Bnd_Box box;
    BRepBndLib::AddOptimal(face.Moved(TopLoc_Location(toAxis)), box, Standard_False, Standard_False);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    if (xMin > kPointTolerance || xMax < -kPointTolerance) return AxisContact::clear;
    if (xMin < -kPointTolerance && xMax > kPointTolerance) return AxisContact::across;
    // Touching the foot of the axis in a plane that stands off it turns on a circle of its own.
    if (std::abs(gp_Vec(axis.Location(), plane.Location()).Dot(normal)) > kPointTolerance) return AxisContact::clear;
    return touching(face, axis);
}

}  // namespace

AxisContact axisContact(const TopoDS_Shape& faces, const gp_Ax1& axis) {
    AxisContact worst = AxisContact::clear;
    for (TopExp_Explorer it(faces, TopAbs_FACE); it.More(); it.Next())
        worst = std::max(worst, faceContact(TopoDS::Face(it.Current()), axis));
    return worst;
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
