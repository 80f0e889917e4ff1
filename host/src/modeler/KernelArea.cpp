#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <math.hxx>
#include <math_Vector.hxx>

#include <cmath>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// The relative precision to which the kernel integrates a flat face whose edges are not integrated exactly here.
constexpr double kAdaptivePrecision = 1e-10;
/// Points of a face this far apart, relative to their distance from the origin, differ only by rounding.
constexpr double kRounding = 1e-12;

double cross(const gp_XY& a, const gp_XY& b) {
    return a.X() * b.Y() - a.Y() * b.X();
}

/// The integral of (p - o) x p' over the parameters, where `points` and `weights` are a Gauss rule on [-1, 1].
double gaussSpan(const Geom2dAdaptor_Curve& curve, const gp_XY& o, double from, double to, const math_Vector& points,
                 const math_Vector& weights) {
    const double middle = (from + to) / 2, half = (to - from) / 2;
    double sum = 0;
    for (int i = points.Lower(); i <= points.Upper(); ++i) {
        gp_Pnt2d p;
        gp_Vec2d d;
        curve.D1(middle + half * points(i), p, d);
        sum += weights(i) * cross(p.XY() - o, d.XY());
    }
    return sum * half;
}

/// The integral of (p - o) x p' along a polynomial curve of the degree, a Gauss rule of degree + 1 points on each
/// span between the breaks, which is exact there.
bool polynomialSweep(const Geom2dAdaptor_Curve& curve, const gp_XY& o, int degree, const std::vector<double>& breaks,
                     double& twice) {
    const int count = degree + 1;
    if (count > math::GaussPointsMax()) return false;
    math_Vector points(1, count), weights(1, count);
    math::GaussPoints(count, points);
    math::GaussWeights(count, weights);
    twice = 0;
    for (size_t k = 0; k + 1 < breaks.size(); ++k)
        twice += gaussSpan(curve, o, breaks[k], breaks[k + 1], points, weights);
    return true;
}

/// Twice the signed area that the curve sweeps about o between its parameters: the integral of (p - o) x p'. False
/// for a curve that is not a line, a circle, an ellipse or a polynomial spline.
bool sweptAbout(const Geom2dAdaptor_Curve& curve, const gp_XY& o, double& twice) {
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const gp_XY start = curve.Value(first).XY(), end = curve.Value(last).XY();
    switch (curve.GetType()) {
        case GeomAbs_Line: twice = cross(start - o, end - start); return true;
        case GeomAbs_Circle: {
            // About the centre c the integrand is the constant r^2, turned by the sense of the circle's frame.
            const gp_Circ2d circle = curve.Circle();
            const double sense = circle.IsDirect() ? 1 : -1;
            twice = cross(circle.Location().XY() - o, end - start) +
                    sense * circle.Radius() * circle.Radius() * (last - first);
            return true;
        }
        case GeomAbs_Ellipse: {
            const gp_Elips2d ellipse = curve.Ellipse();
            const double sense = ellipse.IsDirect() ? 1 : -1;
            twice = cross(ellipse.Location().XY() - o, end - start) +
                    sense * ellipse.MajorRadius() * ellipse.MinorRadius() * (last - first);
            return true;
        }
        case GeomAbs_BezierCurve: {
            const Handle(Geom2d_BezierCurve) bezier = curve.Bezier();
            if (bezier->IsRational()) return false;
            return polynomialSweep(curve, o, bezier->Degree(), {first, last}, twice);
        }
        case GeomAbs_BSplineCurve: {
            const Handle(Geom2d_BSplineCurve) spline = curve.BSpline();
            if (spline->IsRational() || spline->IsPeriodic()) return false;
            std::vector<double> breaks{first};
            for (int k = 1; k <= spline->NbKnots(); ++k) {
                if (spline->Knot(k) > first && spline->Knot(k) < last) breaks.push_back(spline->Knot(k));
            }
            breaks.push_back(last);
            return polynomialSweep(curve, o, spline->Degree(), breaks, twice);
        }
        default: return false;
    }
}

/// The plane that the face lies on, with the scale of its placement; null for a face on any other surface.
Handle(Geom_Plane) planeOf(const TopoDS_Face& face, double& scale) {
    TopLoc_Location location;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face, location);
    if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface); !trimmed.IsNull())
        surface = trimmed->BasisSurface();
    scale = location.Transformation().ScaleFactor();
    return Handle(Geom_Plane)::DownCast(surface);
}

/// The area of a flat face from its boundary (Green's theorem in the plane's own coordinates, in which a plane's
/// parameters are lengths), each edge integrated exactly; false where an edge is of no kind integrated so. The kernel's
/// edges may end off their vertices within the tolerance, past a corner along themselves: each vertex stands at the
/// first edge end found there, and another end there steps to it straight, so that an overshoot along an edge adds
/// nothing. A step within the rounding of the face's coordinates is left out.
bool flatArea(const TopoDS_Face& face, double& area) {
    double scale = 1;
    const Handle(Geom_Plane) plane = planeOf(face, scale);
    if (plane.IsNull()) return false;
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    TopLoc_Location location;
    BRep_Tool::Surface(forward, location);
    const double reach = plane->Location().Transformed(location.Transformation()).XYZ().Modulus();
    NCollection_DataMap<TopoDS_Shape, gp_XY, TopTools_ShapeMapHasher> corners;
    const auto corner = [&](const TopoDS_Vertex& vertex, const gp_XY& end) {
        if (!corners.IsBound(vertex)) corners.Bind(vertex, end);
        return corners.Find(vertex);
    };
    double twice = 0;
    bool started = false;
    gp_XY o;
    const auto step = [&](const gp_XY& here, const gp_XY& there) {
        const double rounding = kRounding * (reach + here.Modulus());
        return (there - here).Modulus() > rounding ? cross(here - o, there - here) : 0.0;
    };
    for (TopExp_Explorer it(forward, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) inPlane = BRep_Tool::CurveOnSurface(edge, forward, first, last);
        if (inPlane.IsNull() || !(last > first)) return false;
        TopoDS_Vertex from, to;
        TopExp::Vertices(edge, from, to, Standard_True);
        if (from.IsNull() || to.IsNull()) return false;
        const Geom2dAdaptor_Curve curve(inPlane, first, last);
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        const gp_XY leaves = curve.Value(reversed ? last : first).XY();
        const gp_XY arrives = curve.Value(reversed ? first : last).XY();
        // About a point of the face itself, so that the area keeps its digits far from the plane's origin.
        if (!started) o = leaves, started = true;
        double swept = 0;
        if (!sweptAbout(curve, o, swept)) return false;
        const gp_XY start = corner(from, leaves), end = corner(to, arrives);
        twice += (reversed ? -swept : swept) + step(start, leaves) + step(arrives, end);
    }
    area = std::abs(twice) / 2 * scale * scale;
    return true;
}

}  // namespace

Acad::ErrorStatus area(const TopoDS_Shape& body, double& result) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        // The kernel's fixed rule is off by parts in 10^5 over its own fitted curves, so a flat face is integrated
        // exactly over lines, arcs, ellipses and polynomial fits, and to a set precision over any other curve. Curved
        // faces take the fixed rule.
        double total = 0;
        BRep_Builder builder;
        TopoDS_Compound curved;
        builder.MakeCompound(curved);
        bool anyCurved = false;
        for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
            const TopoDS_Face& face = TopoDS::Face(it.Current());
            double flat = 0, scale = 1;
            if (flatArea(face, flat)) {
                total += flat;
            } else if (!planeOf(face, scale).IsNull()) {
                GProp_GProps properties;
                BRepGProp::SurfaceProperties(face, properties, kAdaptivePrecision);
                total += std::abs(properties.Mass());
            } else {
                builder.Add(curved, face);
                anyCurved = true;
            }
        }
        if (anyCurved) {
            GProp_GProps properties;
            BRepGProp::SurfaceProperties(curved, properties);
            total += std::abs(properties.Mass());
        }
        result = total;
        return Acad::eOk;
    });
}

}  // namespace modeler
