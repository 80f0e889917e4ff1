#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeFix_Face.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

bool positive(double value) {
    return std::isfinite(value) && value > kPointTolerance && value < kModelReach;
}

bool checkedVolume(const TopoDS_Shape& shape) {
    if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass() > 0;
}

/// A round frustum of base radius `radius` at the frame's origin and top radius `top`, `height` along its axis; null
/// when it cannot be made. The kernel's cone refuses radii closer than its confusion; there the ruled loft between
/// the two circles keeps the conical side however small its slope.
TopoDS_Shape roundFrustum(const gp_Ax2& base, double radius, double top, double height) {
    if (top == radius) return BRepPrimAPI_MakeCylinder(base, radius, height).Shape();
    if (std::abs(top - radius) >= Precision::Confusion())
        return BRepPrimAPI_MakeCone(base, radius, top, height).Shape();
    const auto circle = [&](double rise, double circleRadius) {
        const gp_Pnt centre = base.Location().Translated(gp_Vec(base.Direction()) * rise);
        const gp_Pnt start = centre.Translated(gp_Vec(base.XDirection()) * circleRadius);
        return LoftSection{Path{{Segment::arc(centre, base.Direction(), start, 2 * M_PI)}, true}};
    };
    TopoDS_Shape made;
    return loft({circle(0, radius), circle(height, top)}, made) == Acad::eOk ? made : TopoDS_Shape();
}

}  // namespace

Acad::ErrorStatus makeBox(double x, double y, double z, TopoDS_Shape& solid) {
    if (!positive(x) || !positive(y) || !positive(z)) return Acad::eInvalidInput;
    return guarded([&] {
        solid = BRepPrimAPI_MakeBox(gp_Pnt(-x / 2, -y / 2, -z / 2), x, y, z).Shape();
        return Acad::eOk;
    });
}

Acad::ErrorStatus makeSphere(double radius, TopoDS_Shape& solid) {
    if (!positive(radius)) return Acad::eInvalidInput;
    return guarded([&] {
        solid = BRepPrimAPI_MakeSphere(radius).Shape();
        return Acad::eOk;
    });
}

Acad::ErrorStatus makeFrustum(double height, double xRadius, double yRadius, double topXRadius, TopoDS_Shape& solid) {
    if (!positive(height) || !positive(xRadius) || !positive(yRadius) || !std::isfinite(topXRadius) || topXRadius < 0)
        return Acad::eInvalidInput;
    return guarded([&] {
        const gp_Ax2 base(gp_Pnt(0, 0, -height / 2), gp_Dir(0, 0, 1));
        // Only equal radii make a round body: one of radius x on radii a millionth apart is a millionth too large.
        if (xRadius == yRadius) {
            const TopoDS_Shape made = roundFrustum(base, xRadius, topXRadius, height);
            if (made.IsNull()) return Acad::eGeneralModelingFailure;
            solid = made;
            return Acad::eOk;
        }
        // An elliptic frustum: a ruled loft between similar ellipses whose seams lie on the x axis.
        const auto ellipse = [](double z, double xr, double yr) {
            const bool major = xr >= yr;
            const gp_Ax2 frame(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1), major ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0));
            const gp_Elips shape(frame, std::max(xr, yr), std::min(xr, yr));
            const double seam = major ? 0.0 : 3 * M_PI / 2;
            return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(shape, seam, seam + 2 * M_PI).Edge()).Wire();
        };
        BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
        loft.AddWire(ellipse(-height / 2, xRadius, yRadius));
        if (topXRadius <= kPointTolerance)
            loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, height / 2)).Vertex());
        else
            loft.AddWire(ellipse(height / 2, topXRadius, topXRadius * yRadius / xRadius));
        loft.Build();
        if (!loft.IsDone()) return Acad::eGeneralModelingFailure;
        restoreEllipsesInPlanes(loft.Shape());
        if (!checkedVolume(loft.Shape())) return Acad::eGeneralModelingFailure;
        solid = loft.Shape();
        return Acad::eOk;
    });
}

Handle(Geom_BSplineCurve)
    hermiteSpline(const std::function<gp_Vec(double, int)>& derivative, double first, double last, int spans) {
    std::vector<double> breaks;
    for (int span = 0; span < spans; ++span) breaks.push_back(first + (last - first) / spans * span);
    breaks.push_back(last);
    return hermiteSpline(derivative, breaks);
}

Handle(Geom2d_BSplineCurve) curveInParameters(const Geom_BSplineCurve& spline) {
    TColgp_Array1OfPnt2d poles(1, spline.NbPoles());
    for (int i = 1; i <= spline.NbPoles(); ++i) poles(i) = gp_Pnt2d(spline.Pole(i).X(), spline.Pole(i).Y());
    TColStd_Array1OfReal knots(1, spline.NbKnots());
    TColStd_Array1OfInteger multiplicities(1, spline.NbKnots());
    spline.Knots(knots);
    spline.Multiplicities(multiplicities);
    return new Geom2d_BSplineCurve(poles, knots, multiplicities, spline.Degree());
}

Handle(Geom_BSplineCurve)
    hermiteSpline(const std::function<gp_Vec(double, int)>& derivative, const std::vector<double>& breaks) {
    constexpr int kDegree = 7;
    const int spans = static_cast<int>(breaks.size()) - 1;
    TColgp_Array1OfPnt poles(1, kDegree * spans + 1);
    TColStd_Array1OfReal knots(1, spans + 1);
    TColStd_Array1OfInteger multiplicities(1, spans + 1);
    for (int span = 0; span <= spans; ++span) {
        knots(span + 1) = breaks[span];
        multiplicities(span + 1) = span == 0 || span == spans ? kDegree + 1 : kDegree;
    }
    // The Bezier poles of each span from the derivatives at its ends: B^(k)(0) = 7! / (7 - k)! / h^k times the k-th
    // forward difference of the first poles, and likewise backwards from its end.
    for (int span = 0; span < spans; ++span) {
        const double t0 = knots(span + 1), t1 = knots(span + 2), h = t1 - t0;
        const gp_Vec f0 = derivative(t0, 0), d0 = derivative(t0, 1), e0 = derivative(t0, 2), g0 = derivative(t0, 3);
        const gp_Vec f1 = derivative(t1, 0), d1 = derivative(t1, 1), e1 = derivative(t1, 2), g1 = derivative(t1, 3);
        const gp_Vec rows[kDegree + 1] = {f0,
                                          f0 + d0 * (h / 7),
                                          f0 + d0 * (2 * h / 7) + e0 * (h * h / 42),
                                          f0 + d0 * (3 * h / 7) + e0 * (h * h / 14) + g0 * (h * h * h / 210),
                                          f1 - d1 * (3 * h / 7) + e1 * (h * h / 14) - g1 * (h * h * h / 210),
                                          f1 - d1 * (2 * h / 7) + e1 * (h * h / 42),
                                          f1 - d1 * (h / 7),
                                          f1};
        for (int k = 0; k <= kDegree; ++k) poles(kDegree * span + 1 + k) = gp_Pnt(rows[k].XYZ());
    }
    return new Geom_BSplineCurve(poles, knots, multiplicities, kDegree);
}

namespace {

/// The side of a loop of a tapered extrusion, and the edges that bound it at its foot and at its top.
struct TaperedSide {
    TopoDS_Face side;
    TopoDS_Edge foot, top;
};

/// The side of a whole ellipse drawn in by `shrink` (out where it is negative) as it rises by the direction: at
/// height w of the rise its section is the parallel curve at distance w shrink, ruled along each normal of the
/// ellipse, e(t) + w (direction - shrink n(t)), with n the outward unit normal. Its foot is the ellipse itself; none
/// unless the loop is one whole ellipse drawn in less than its least radius of curvature, where the parallel curve
/// would turn back on itself.
std::optional<TaperedSide> taperedEllipse(const TopoDS_Wire& loop, const gp_Vec& direction, double shrink) {
    TopoDS_Iterator edges(loop);
    if (!edges.More()) return {};
    const TopoDS_Edge edge = TopoDS::Edge(edges.Value());
    edges.Next();
    if (edges.More()) return {};
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    const auto ellipse = Handle(Geom_Ellipse)::DownCast(curve);
    if (ellipse.IsNull() || std::abs(last - first - 2 * M_PI) > 1e-9) return {};
    const gp_Elips shape = ellipse->Elips();
    const double a = shape.MajorRadius(), b = shape.MinorRadius();
    if (!(b > kPointTolerance) || shrink >= b * b / a * (1 - 1e-3)) return {};
    const gp_Vec x(shape.XAxis().Direction()), y(shape.YAxis().Direction()), centre(shape.Location().XYZ());
    // n = f / |f| with f = b cos t x + a sin t y, and 1 / |f| = g^(-1/2), g = |f|^2 = p + q cos 2t.
    const double p = (a * a + b * b) / 2, q = (b * b - a * a) / 2;
    const auto normalDerivative = [&](double t, int k) {
        const auto f = [&](int j) {
            const double turn = j * M_PI / 2;
            return x * (b * std::cos(t + turn)) + y * (a * std::sin(t + turn));
        };
        const double g = p + q * std::cos(2 * t), g1 = -2 * q * std::sin(2 * t), g2 = -4 * q * std::cos(2 * t),
                     g3 = 8 * q * std::sin(2 * t);
        const double h[4] = {std::pow(g, -0.5), -0.5 * std::pow(g, -1.5) * g1,
                             0.75 * std::pow(g, -2.5) * g1 * g1 - 0.5 * std::pow(g, -1.5) * g2,
                             -1.875 * std::pow(g, -3.5) * g1 * g1 * g1 + 2.25 * std::pow(g, -2.5) * g1 * g2 -
                                 0.5 * std::pow(g, -1.5) * g3};
        static constexpr int kBinomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
        gp_Vec sum;
        for (int j = 0; j <= k; ++j) sum += f(j) * (kBinomial[k][j] * h[k - j]);
        return sum;
    };
    const auto onEllipse = [&](double t, int k) -> gp_Vec {
        const double turn = k * M_PI / 2;
        return (k == 0 ? centre : gp_Vec()) + x * (a * std::cos(t + turn)) + y * (b * std::sin(t + turn));
    };
    const auto onTop = [&](double t, int k) -> gp_Vec {
        return onEllipse(t, k) - normalDerivative(t, k) * shrink + (k == 0 ? direction : gp_Vec());
    };
    // As few spans as follow both curves to 1e-10 of the body's size: each more span slows every Boolean with the
    // body. Where even many do not, the drawn-in outline is left to the kernel's fit.
    const double size = a + direction.Magnitude();
    const auto follows = [&](const Handle(Geom_BSplineCurve) & spline, const std::function<gp_Vec(double, int)>& exact,
                             int spans) {
        for (int i = 0; i < 4 * spans; ++i) {
            const double t = first + (last - first) * (i + 0.5) / (4 * spans);
            if (spline->Value(t).Distance(gp_Pnt(exact(t, 0).XYZ())) > 1e-10 * size) return false;
        }
        return true;
    };
    Handle(Geom_BSplineCurve) foot, top;
    for (int spans = 8; spans <= 256; spans *= 2) {
        foot = hermiteSpline(onEllipse, first, last, spans);
        top = hermiteSpline(onTop, first, last, spans);
        if (follows(foot, onEllipse, spans) && follows(top, onTop, spans)) break;
        if (spans == 256) return {};
    }
    TColgp_Array2OfPnt poles(1, foot->NbPoles(), 1, 2);
    for (int i = 1; i <= foot->NbPoles(); ++i) poles(i, 1) = foot->Pole(i), poles(i, 2) = top->Pole(i);
    TColStd_Array1OfReal uKnots(1, foot->NbKnots()), vKnots(1, 2);
    TColStd_Array1OfInteger uMultiplicities(1, foot->NbKnots()), vMultiplicities(1, 2);
    foot->Knots(uKnots);
    foot->Multiplicities(uMultiplicities);
    vKnots(1) = 0, vKnots(2) = 1;
    vMultiplicities(1) = vMultiplicities(2) = 2;
    const Handle(Geom_BSplineSurface) surface =
        new Geom_BSplineSurface(poles, uKnots, vKnots, uMultiplicities, vMultiplicities, foot->Degree(), 1);
    const TopoDS_Face side = BRepBuilderAPI_MakeFace(surface, first, last, 0, 1, 1e-7).Face();
    // The foot runs with the ellipse's own parameter, as the side's first row does: it is bounded by the ellipse.
    BRep_Builder builder;
    TopoDS_Edge footEdge, topEdge;
    for (TopExp_Explorer it(side, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge sideEdge = TopoDS::Edge(it.Current());
        double from = 0, to = 0;
        const Handle(Geom2d_Curve) inSide = BRep_Tool::CurveOnSurface(sideEdge, side, from, to);
        if (inSide.IsNull()) continue;
        const gp_Pnt2d start = inSide->Value(from), end = inSide->Value(to);
        if (std::abs(start.Y() - end.Y()) > 1e-12) continue;
        (start.Y() < 0.5 ? footEdge : topEdge) = sideEdge;
    }
    if (footEdge.IsNull() || topEdge.IsNull()) return {};
    builder.UpdateEdge(footEdge, new Geom_Ellipse(shape), TopLoc_Location(), 1e-7);
    return TaperedSide{side, footEdge, topEdge};
}

/// The planar face bounded by the loops, the outer one first.
TopoDS_Face capOf(const gp_Pln& plane, const std::vector<TopoDS_Edge>& loops) {
    BRepBuilderAPI_MakeFace maker(plane, BRepBuilderAPI_MakeWire(loops.front()).Wire(), Standard_True);
    if (!maker.IsDone()) return {};
    for (size_t l = 1; l < loops.size(); ++l) maker.Add(BRepBuilderAPI_MakeWire(loops[l]).Wire());
    ShapeFix_Face fix(maker.Face());
    fix.FixOrientation();
    const TopoDS_Face face = fix.Face();
    restoreEllipsesInPlanes(face);
    return face;
}

/// The tapered extrusion of a face bounded by whole ellipses, each drawn as `taperedEllipse` draws it, its holes
/// widening as its outline narrows; null unless every loop can be so drawn.
TopoDS_Shape taperedEllipses(const TopoDS_Face& profile, const gp_Vec& direction, double shrink) {
    gp_Pln plane;
    if (!facePlane(profile, plane)) return {};
    const TopoDS_Wire outer = BRepTools::OuterWire(profile);
    std::vector<TopoDS_Face> faces;
    std::vector<TopoDS_Edge> feet, tops;
    for (TopoDS_Iterator it(profile); it.More(); it.Next()) {
        const bool outline = it.Value().IsSame(outer);
        const std::optional<TaperedSide> side =
            taperedEllipse(TopoDS::Wire(it.Value()), direction, outline ? shrink : -shrink);
        if (!side) return {};
        faces.push_back(side->side);
        feet.insert(outline ? feet.begin() : feet.end(), side->foot);
        tops.insert(outline ? tops.begin() : tops.end(), side->top);
    }
    if (feet.empty()) return {};
    faces.push_back(capOf(plane, feet));
    faces.push_back(capOf(plane.Translated(direction), tops));
    if (std::any_of(faces.begin(), faces.end(), [](const TopoDS_Face& face) { return face.IsNull(); })) return {};
    return closeFaces(faces);
}

/// A ruled solid between a face and its outline offset inward by `shrink`, raised by the direction.
TopoDS_Shape taperedPrism(const TopoDS_Face& profile, const gp_Vec& direction, double shrink) {
    if (const TopoDS_Shape drawn = taperedEllipses(profile, direction, shrink); !drawn.IsNull()) return drawn;
    const TopoDS_Face face = splitClosedEdges(profile);
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    // Only the outline is drawn in here; with its holes in the face the kernel answers nothing.
    const TopoDS_Face outline = BRepBuilderAPI_MakeFace(outer).Face();
    restoreEllipsesInPlanes(outline);
    BRepOffsetAPI_MakeOffset offsetter(outline, GeomAbs_Intersection);
    offsetter.Perform(-shrink);
    if (!offsetter.IsDone()) throw Standard_Failure("taper offset failed");
    gp_Trsf lift;
    lift.SetTranslation(direction);
    const TopoDS_Wire top = TopoDS::Wire(BRepTools::OuterWire(
        BRepBuilderAPI_MakeFace(TopoDS::Wire(TopExp_Explorer(offsetter.Shape(), TopAbs_WIRE).Current())).Face()));
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(outer);
    loft.AddWire(TopoDS::Wire(top.Moved(TopLoc_Location(lift))));
    loft.Build();
    if (!loft.IsDone()) throw Standard_Failure("taper loft failed");
    restoreEllipsesInPlanes(loft.Shape());
    TopoDS_Shape result = loft.Shape();
    for (TopoDS_Iterator it(face); it.More(); it.Next()) {
        if (it.Value().IsSame(outer)) continue;
        // Holes widen as the outline narrows.
        const TopoDS_Face hole = BRepBuilderAPI_MakeFace(TopoDS::Wire(it.Value().Reversed())).Face();
        restoreEllipsesInPlanes(hole);
        result = BRepAlgoAPI_Cut(result, taperedPrism(hole, direction, -shrink)).Shape();
    }
    return result;
}

}  // namespace

Acad::ErrorStatus extrude(const TopoDS_Shape& profile, const gp_Vec& direction, double taper, TopoDS_Shape& solid) {
    if (profile.IsNull() || !isFinite(direction) || direction.Magnitude() <= kPointTolerance || !std::isfinite(taper) ||
        std::abs(taper) >= M_PI / 2)
        return Acad::eInvalidInput;
    return guarded([&] {
        TopoDS_Shape made;
        if (std::abs(taper) < 1e-12) {
            made = BRepPrimAPI_MakePrism(profile, direction).Shape();
        } else {
            TopExp_Explorer faces(profile, TopAbs_FACE);
            if (!faces.More()) return Acad::eInvalidInput;
            made = taperedPrism(TopoDS::Face(faces.Current()), direction, direction.Magnitude() * std::tan(taper));
            if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        }
        if (made.IsNull()) return Acad::eGeneralModelingFailure;
        solid = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus revolve(const TopoDS_Shape& profile, const gp_Ax1& axis, double angle, TopoDS_Shape& solid) {
    if (profile.IsNull() || !isFinite(axis.Location()) || !std::isfinite(angle) || std::abs(angle) <= 1e-9)
        return Acad::eInvalidInput;
    return guarded([&] {
        if (reachesAcross(profile, axis)) return Acad::eInvalidInput;
        const double turn = std::clamp(angle, -2 * M_PI, 2 * M_PI);
        TopoDS_Shape made = revolution(splitOnAxis(profile, axis), axis, turn);
        // Turning a section that meets the axis, the kernel can make the solid inside out.
        if (!made.IsNull()) {
            GProp_GProps properties;
            BRepGProp::VolumeProperties(made, properties);
            if (properties.Mass() < 0) made.Reverse();
        }
        if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        solid = made;
        return Acad::eOk;
    });
}

}  // namespace modeler
