#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Line.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// How far, relative to its size, a spline may stray from a line and still be taken as one: rounding.
constexpr double kLineReach = 1e-9;
/// The sine of the angle to the plane beyond which a flat face within the tolerance of it is taken to lie aslant.
constexpr double kAslant = 1e-6;

/// The lowest and highest signed distances of the shape's points from the plane; false for nothing to bound.
bool spanFrom(const TopoDS_Shape& shape, const gp_Pln& plane, double& lowest, double& highest) {
    gp_Trsf toPlane;
    toPlane.SetTransformation(plane.Position());
    gp_Pnt low, high;
    if (!tightBounds(shape.Moved(TopLoc_Location(toPlane)), low, high)) return false;
    lowest = low.Z(), highest = high.Z();
    return true;
}

/// Points of the curve at the ends of its spans and between them, in order along it.
std::vector<gp_Pnt> curvePoints(const BRepAdaptor_Curve& curve) {
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    std::vector<double> breaks{first, last};
    if (curve.GetType() == GeomAbs_BSplineCurve) {
        const Handle(Geom_BSplineCurve) spline = curve.BSpline();
        for (int k = 1; k <= spline->NbKnots(); ++k) {
            if (spline->Knot(k) > first && spline->Knot(k) < last) breaks.push_back(spline->Knot(k));
        }
        std::sort(breaks.begin(), breaks.end());
    }
    constexpr int kSteps = 6;
    std::vector<gp_Pnt> points;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        for (int step = 0; step < kSteps; ++step)
            points.push_back(curve.Value(breaks[k] + (breaks[k + 1] - breaks[k]) * step / kSteps));
    }
    points.push_back(curve.Value(last));
    return points;
}

double spreadOf(const std::vector<gp_Pnt>& points) {
    double spread = 0;
    for (const gp_Pnt& point : points) spread = std::max(spread, point.Distance(points.front()));
    return spread;
}

/// The line from the first point to the last, where every point lies on it within the reach.
Handle(Geom_Curve) lineThrough(const std::vector<gp_Pnt>& points, double reach) {
    const gp_Pnt& start = points.front();
    const gp_Vec along(start, points.back());
    if (along.Magnitude() <= reach) return nullptr;
    const gp_Lin line(start, gp_Dir(along));
    double previous = -reach;
    for (const gp_Pnt& point : points) {
        const double at = ElCLib::Parameter(line, point);
        if (line.Distance(point) > reach || at < previous - reach) return nullptr;
        previous = at;
    }
    return new Geom_Line(line);
}

/// The line or circle that the edge's spline runs along to rounding; null for an edge on any other curve, and for one
/// that lies on a line or circle already.
Handle(Geom_Curve) exactCurveOf(const TopoDS_Edge& edge) {
    if (BRep_Tool::Degenerated(edge)) return nullptr;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_BSplineCurve && curve.GetType() != GeomAbs_BezierCurve) return nullptr;
    gp_Circ circle;
    double sweep = 0;
    if (splineArc(curve, circle, sweep)) return new Geom_Circle(circle);
    const std::vector<gp_Pnt> points = curvePoints(curve);
    const double spread = spreadOf(points);
    if (!(spread > 0)) return nullptr;
    return lineThrough(points, kLineReach * spread);
}

double parameterOn(const Handle(Geom_Curve) & curve, const gp_Pnt& point) {
    if (const auto line = Handle(Geom_Line)::DownCast(curve)) return ElCLib::Parameter(line->Lin(), point);
    return ElCLib::Parameter(Handle(Geom_Circle)::DownCast(curve)->Circ(), point);
}

/// The circle turned over, where it must, to run the edge's way at the edge's start; a line as it is.
void runningWith(const Handle(Geom_Curve) & exact, const BRepAdaptor_Curve& curve) {
    const auto turning = Handle(Geom_Conic)::DownCast(exact);
    if (turning.IsNull()) return;
    gp_Pnt start, on;
    gp_Vec tangent, exactTangent;
    curve.D1(curve.FirstParameter(), start, tangent);
    exact->D1(parameterOn(exact, start), on, exactTangent);
    if (tangent.Dot(exactTangent) >= 0) return;
    const gp_Ax2 frame = turning->Position();
    turning->SetPosition(gp_Ax2(frame.Location(), frame.Direction().Reversed(), frame.XDirection()));
}

/// The edge given as a stretch of the exact curve, between its own vertices and running its way; null where the stretch
/// cannot be told.
TopoDS_Edge onExactCurve(const TopoDS_Edge& edge, const Handle(Geom_Curve) & exact) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)));
    runningWith(exact, curve);
    TopoDS_Vertex from, to;
    TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), from, to);
    if (from.IsNull() || to.IsNull()) return {};
    const double begin = parameterOn(exact, BRep_Tool::Pnt(from));
    double end = parameterOn(exact, BRep_Tool::Pnt(to));
    if (exact->IsPeriodic()) {
        const double period = exact->Period();
        if (from.IsSame(to) || end <= begin + 1e-12) end += period;
        // The stretch must run where the edge runs, not round the rest of the circle.
        const double middle =
            ElCLib::InPeriod(parameterOn(exact, curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2)),
                             begin, begin + period);
        if (!(middle > begin && middle < end)) return {};
    } else if (!(end > begin)) {
        return {};
    }
    return edgeOnStretch(exact, BRep_Tool::Tolerance(edge), from, begin, to, end);
}

/// The circle turned about the axis so that its centre lies on the side of `side` in the plane through the axis
/// square to `normal`; none where it cannot lie in that plane.
std::optional<gp_Circ> turnedInto(const gp_Circ& circle, const gp_Ax1& axis, const gp_Dir& normal, const gp_Dir& side) {
    const gp_Lin line(axis);
    const gp_Vec along(axis.Direction());
    const gp_Vec radial(ElCLib::Value(ElCLib::Parameter(line, circle.Location()), line), circle.Location());
    double angle = 0;
    if (radial.Magnitude() > Precision::Confusion()) {
        angle = gp_Vec(radial).AngleWithRef(gp_Vec(side), along);
    } else {
        // A circle about a centre on the axis turns into the plane by its own normal.
        angle = gp_Vec(circle.Axis().Direction()).AngleWithRef(gp_Vec(normal), along);
    }
    const gp_Circ turned = circle.Rotated(axis, angle);
    if (!turned.Axis().Direction().IsParallel(normal, 1e-12)) return std::nullopt;
    return turned;
}

/// The circles in which the plane cuts the body's faces turned from a circle about an axis that lies in it, tori
/// among them: the circle turned to either side of the axis.
std::vector<gp_Circ> meridians(const TopoDS_Shape& body, const gp_Pln& plane) {
    std::vector<gp_Circ> circles;
    const gp_Dir normal = plane.Axis().Direction();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        TopLoc_Location location;
        Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(faces(i)), location);
        if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface); !trimmed.IsNull())
            surface = trimmed->BasisSurface();
        gp_Ax1 axis;
        gp_Circ circle;
        if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface); !torus.IsNull()) {
            const gp_Ax3 frame = torus->Position();
            axis = frame.Axis();
            circle = gp_Circ(gp_Ax2(frame.Location().Translated(gp_Vec(frame.XDirection()) * torus->MajorRadius()),
                                    frame.YDirection().Reversed(), frame.XDirection()),
                             torus->MinorRadius());
        } else if (const auto turned = Handle(Geom_SurfaceOfRevolution)::DownCast(surface); !turned.IsNull()) {
            Handle(Geom_Curve) basis = turned->BasisCurve();
            while (const auto piece = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = piece->BasisCurve();
            const auto round = Handle(Geom_Circle)::DownCast(basis);
            if (round.IsNull()) continue;
            axis = turned->Axis();
            circle = round->Circ();
        } else {
            continue;
        }
        axis.Transform(location.Transformation());
        circle.Transform(location.Transformation());
        if (std::abs(gp_Vec(axis.Direction()).Dot(gp_Vec(normal))) > 1e-12 ||
            plane.Distance(axis.Location()) > Precision::Confusion())
            continue;
        const gp_Dir out = axis.Direction().Crossed(normal);
        for (const gp_Dir& side : {out, out.Reversed()}) {
            if (const std::optional<gp_Circ> meridian = turnedInto(circle, axis, normal, side))
                circles.push_back(*meridian);
        }
    }
    return circles;
}

/// Whether the edge's curve lies on the circle within the edge's own tolerance.
bool liesOn(const BRepAdaptor_Curve& curve, const gp_Circ& circle, double tolerance) {
    for (const gp_Pnt& point : curvePoints(curve)) {
        if (point.Distance(ElCLib::Value(ElCLib::Parameter(circle, point), circle)) > tolerance) return false;
    }
    return true;
}

/// The faces with each edge (taken forward) replaced by what `replacement` makes of it, where that is not null.
TopoDS_Shape withEdgesReplaced(const TopoDS_Shape& faces,
                               const std::function<TopoDS_Edge(const TopoDS_Edge&)>& replacement) {
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces, TopAbs_EDGE, edges);
    bool changed = false;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i).Oriented(TopAbs_FORWARD));
        const TopoDS_Edge replaced = replacement(edge);
        if (replaced.IsNull()) continue;
        reshape->Replace(edge, replaced);
        changed = true;
    }
    return changed ? reshape->Apply(faces) : faces;
}

}  // namespace

TopoDS_Shape withExactMeridians(const TopoDS_Shape& faces, const TopoDS_Shape& body, const gp_Pln& plane) {
    if (faces.IsNull()) return faces;
    const std::vector<gp_Circ> circles = meridians(body, plane);
    if (circles.empty()) return faces;
    return withEdgesReplaced(faces, [&](const TopoDS_Edge& edge) {
        if (BRep_Tool::Degenerated(edge)) return TopoDS_Edge();
        const BRepAdaptor_Curve curve(edge);
        if (curve.GetType() != GeomAbs_BSplineCurve && curve.GetType() != GeomAbs_BezierCurve) return TopoDS_Edge();
        const double tolerance = std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
        for (const gp_Circ& circle : circles) {
            if (liesOn(curve, circle, tolerance)) return onExactCurve(edge, new Geom_Circle(circle));
        }
        return TopoDS_Edge();
    });
}

std::vector<TopoDS_Face> facesInPlane(const TopoDS_Shape& body, const gp_Pln& plane, double tolerance, bool& curved) {
    std::vector<TopoDS_Face> held;
    curved = false;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face face = TopoDS::Face(faces(i));
        const BRepAdaptor_Surface surface(face);
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        // Most faces are told apart from the plane by a single point.
        if (plane.Distance(surface.Value((u0 + u1) / 2, (v0 + v1) / 2)) > tolerance) continue;
        double lowest = 0, highest = 0;
        if (!spanFrom(face, plane, lowest, highest) || lowest < -tolerance || highest > tolerance) continue;
        // A flat face aslant to the plane, a sliver beside a step within the tolerance, is no part of a flat section.
        if (surface.GetType() == GeomAbs_Plane &&
            gp_Vec(surface.Plane().Axis().Direction()).Crossed(gp_Vec(plane.Axis().Direction())).Magnitude() <= kAslant)
            held.push_back(face);
        else
            curved = true;
    }
    return held;
}

TopoDS_Shape withExactCurves(const TopoDS_Shape& faces, const std::function<bool(const TopoDS_Edge&)>& chosen) {
    if (faces.IsNull()) return faces;
    return withEdgesReplaced(faces, [&](const TopoDS_Edge& edge) {
        if (chosen && !chosen(edge)) return TopoDS_Edge();
        const Handle(Geom_Curve) curve = exactCurveOf(edge);
        return curve.IsNull() ? TopoDS_Edge() : onExactCurve(edge, curve);
    });
}

std::function<bool(const TopoDS_Edge&)> onEdgesOf(const std::vector<TopoDS_Face>& faces) {
    std::vector<Handle(Geom_Curve)> curves;
    for (const TopoDS_Face& face : faces) {
        for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
            TopLoc_Location location;
            double first = 0, last = 0;
            curves.push_back(BRep_Tool::Curve(TopoDS::Edge(it.Current()), location, first, last));
        }
    }
    return [curves](const TopoDS_Edge& edge) {
        TopLoc_Location location;
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, location, first, last);
        return !curve.IsNull() && std::find(curves.begin(), curves.end(), curve) != curves.end();
    };
}

double heldOffset(const std::vector<TopoDS_Face>& held, const gp_Pln& plane) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Face& face : held) builder.Add(compound, face);
    double lowest = 0, highest = 0;
    return spanFrom(compound, plane, lowest, highest) ? (lowest + highest) / 2 : 0;
}

std::optional<gp_Dir> heldOutward(const std::vector<TopoDS_Face>& held, const gp_Pln& plane) {
    const gp_Dir normal = plane.Axis().Direction();
    std::optional<gp_Dir> outward;
    for (const TopoDS_Face& face : held) {
        const BRepAdaptor_Surface surface(face);
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        BRepLProp_SLProps properties(surface, (u0 + u1) / 2, (v0 + v1) / 2, 1, Precision::Confusion());
        if (!properties.IsNormalDefined()) return std::nullopt;
        gp_Dir own = properties.Normal();
        if (face.Orientation() == TopAbs_REVERSED) own.Reverse();
        const gp_Dir side = own.Dot(normal) > 0 ? normal : normal.Reversed();
        if (outward && !outward->IsEqual(side, 1e-9)) return std::nullopt;
        outward = side;
    }
    return outward;
}

namespace {

double closeArea(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return 0;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shape, properties, 1e-9);
    return std::abs(properties.Mass());
}

double lengthOf(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return 0;
    GProp_GProps properties;
    BRepGProp::LinearProperties(shape, properties);
    return properties.Mass();
}

}  // namespace

bool cutsAlike(const TopoDS_Shape& section, const TopoDS_Shape& near, double apart) {
    const double area = closeArea(near);
    // A side of the body that meets the plane at a slant moves by a few times the distance between the planes.
    const double slack = 1e-6 * area + 100 * apart * lengthOf(near);
    return std::abs(closeArea(section) - area) <= slack;
}

TopoDS_Shape heldSection(const std::vector<TopoDS_Face>& held, const gp_Pln& plane) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Face& face : held) builder.Add(compound, face);
    // A copy, so that the section shares no edge or vertex with the body, whose tolerances the merging may widen.
    TopoDS_Shape faces = withExactCurves(BRepBuilderAPI_Copy(compound, Standard_False).Shape(), {});
    if (const double offset = heldOffset(held, plane); offset != 0) {
        gp_Trsf ontoPlane;
        ontoPlane.SetTranslation(gp_Vec(plane.Axis().Direction()) * -offset);
        faces = faces.Moved(TopLoc_Location(ontoPlane));
    }
    if (held.size() == 1) return facesOf(faces);
    ShapeUpgrade_UnifySameDomain unify(faces, Standard_True, Standard_True, Standard_False);
    unify.Build();
    return facesOf(unify.Shape());
}

}  // namespace modeler
