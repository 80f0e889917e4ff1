#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_TShape.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// A fitted crossing that strays from either of its faces by less than this, ten times the kernel's least
/// tolerance, is left as the kernel made it.
constexpr double kLooseCrossing = 1e-6;
/// How closely a point is taken onto both surfaces, as a share of the crossing's length.
constexpr double kOnBoth = 1e-14;
/// The spans a refitted crossing starts with, and the most it may take.
constexpr int kFirstSpans = 16, kMostSpans = 1024;
/// How much wider than what it strays from its faces the tolerance of a refitted crossing is made.
constexpr double kStrayMargin = 1.05;

/// One face that a crossing bounds, on a plane, a cylinder, a cone, a sphere or a torus.
struct Side {
    TopoDS_Face face;
    BRepAdaptor_Surface surface;
    Handle(Geom2d_Curve) trace;
};

bool elementary(GeomAbs_SurfaceType type) {
    return type == GeomAbs_Plane || type == GeomAbs_Cylinder || type == GeomAbs_Cone || type == GeomAbs_Sphere ||
           type == GeomAbs_Torus;
}

/// The parameters of the point of the surface nearest `point`, exact for these surfaces off their axes.
gp_Pnt2d parametersOf(const BRepAdaptor_Surface& surface, const gp_Pnt& point) {
    double u = 0, v = 0;
    switch (surface.GetType()) {
        case GeomAbs_Plane: ElSLib::Parameters(surface.Plane(), point, u, v); break;
        case GeomAbs_Cylinder: ElSLib::Parameters(surface.Cylinder(), point, u, v); break;
        case GeomAbs_Cone: ElSLib::Parameters(surface.Cone(), point, u, v); break;
        case GeomAbs_Sphere: ElSLib::Parameters(surface.Sphere(), point, u, v); break;
        default: ElSLib::Parameters(surface.Torus(), point, u, v); break;
    }
    return {u, v};
}

/// The foot of `point` on the surface and the unit normal there; none where the normal vanishes.
std::optional<std::pair<gp_Pnt, gp_Dir>> footOf(const BRepAdaptor_Surface& surface, const gp_Pnt& point) {
    const gp_Pnt2d uv = parametersOf(surface, point);
    gp_Pnt foot;
    gp_Vec alongU, alongV;
    surface.D1(uv.X(), uv.Y(), foot, alongU, alongV);
    const gp_Vec normal = alongU.Crossed(alongV);
    if (normal.Magnitude() <= gp::Resolution()) return std::nullopt;
    return std::make_pair(foot, gp_Dir(normal));
}

/// The point on both surfaces nearest `start`, by Newton's steps onto the two tangent planes; none where the
/// surfaces meet too nearly tangent there or the steps do not settle within `reach` of the start.
std::optional<gp_Pnt> onBoth(const Side& one, const Side& two, const gp_Pnt& start, double reach, double closely) {
    constexpr int kSteps = 24;
    gp_Pnt point = start;
    for (int step = 0; step < kSteps; ++step) {
        const auto first = footOf(one.surface, point), second = footOf(two.surface, point);
        if (!first || !second) return std::nullopt;
        const gp_Vec n1(first->second), n2(second->second);
        const double cross = n1.Dot(n2), determinant = 1 - cross * cross;
        if (!(determinant > 1e-6)) return std::nullopt;
        const double d1 = n1.Dot(gp_Vec(point, first->first)), d2 = n2.Dot(gp_Vec(point, second->first));
        const double a = (d1 - cross * d2) / determinant, b = (d2 - cross * d1) / determinant;
        const gp_Vec move = n1 * a + n2 * b;
        point.Translate(move);
        if (move.Magnitude() <= closely) break;
    }
    const auto first = footOf(one.surface, point), second = footOf(two.surface, point);
    if (!first || !second || first->first.Distance(point) > 4 * closely ||
        second->first.Distance(point) > 4 * closely || point.Distance(start) > reach)
        return std::nullopt;
    return point;
}

/// The parameters of the point on the side's surface, on the sheet of a periodic one nearest `near`.
gp_Pnt2d unwrapped(const Side& side, const gp_Pnt& point, const gp_Pnt2d& near) {
    gp_Pnt2d uv = parametersOf(side.surface, point);
    const auto nearest = [](double value, double target, double period) {
        return value + period * std::round((target - value) / period);
    };
    if (side.surface.IsUPeriodic()) uv.SetX(nearest(uv.X(), near.X(), side.surface.UPeriod()));
    if (side.surface.IsVPeriodic()) uv.SetY(nearest(uv.Y(), near.Y(), side.surface.VPeriod()));
    return uv;
}

/// How far a point lies from the surface.
double offSurface(const BRepAdaptor_Surface& surface, const gp_Pnt& point) {
    const gp_Pnt2d uv = parametersOf(surface, point);
    return surface.Value(uv.X(), uv.Y()).Distance(point);
}

/// How far the edge's curve, and its trace on each side, stray from the sides' surfaces, at `count` points along it.
double strayOf(const Adaptor3d_Curve& curve, const Side sides[2], const Handle(Geom2d_Curve) traces[2], double first,
               double last, int count) {
    double farthest = 0;
    for (int k = 0; k <= count; ++k) {
        const double t = first + (last - first) * k / count;
        const gp_Pnt point = curve.Value(t);
        for (int i = 0; i < 2; ++i) {
            const gp_Pnt2d uv = traces[i]->Value(t);
            farthest = std::max({farthest, offSurface(sides[i].surface, point),
                                 sides[i].surface.Value(uv.X(), uv.Y()).Distance(point)});
        }
    }
    return farthest;
}

/// A crossing refitted through points on both surfaces: its curve in space and its traces on the two faces, over
/// the edge's own range, and how far they stray from the surfaces.
struct Refit {
    Handle(Geom_BSplineCurve) curve;
    Handle(Geom2d_BSplineCurve) traces[2];
    double stray = 0;
};

/// The crossing through `spans` + 1 points on both surfaces at even steps of the edge's parameter, its ends kept
/// where the kernel put them so that the loops of both faces stay as they are; none where a point cannot be found.
std::optional<Refit> refitted(const BRepAdaptor_Curve& old, const Side sides[2], double first, double last, int spans,
                              double reach, double closely) {
    const Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, spans + 1);
    const Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, spans + 1);
    Handle(TColgp_HArray1OfPnt2d)
        traces[2] = {new TColgp_HArray1OfPnt2d(1, spans + 1), new TColgp_HArray1OfPnt2d(1, spans + 1)};
    for (int k = 0; k <= spans; ++k) {
        const double t = k == spans ? last : first + (last - first) * k / spans;
        parameters->SetValue(k + 1, t);
        gp_Pnt point = old.Value(t);
        const bool end = k == 0 || k == spans;
        if (!end) {
            const std::optional<gp_Pnt> on = onBoth(sides[0], sides[1], point, reach, closely);
            if (!on) return std::nullopt;
            point = *on;
        }
        points->SetValue(k + 1, point);
        for (int i = 0; i < 2; ++i) {
            const gp_Pnt2d was = sides[i].trace->Value(t);
            traces[i]->SetValue(k + 1, end ? was : unwrapped(sides[i], point, was));
        }
    }
    Refit refit;
    GeomAPI_Interpolate inSpace(points, parameters, Standard_False, Precision::Confusion());
    inSpace.Perform();
    if (!inSpace.IsDone()) return std::nullopt;
    refit.curve = inSpace.Curve();
    for (int i = 0; i < 2; ++i) {
        Geom2dAPI_Interpolate onFace(traces[i], parameters, Standard_False, Precision::PConfusion());
        onFace.Perform();
        if (!onFace.IsDone()) return std::nullopt;
        refit.traces[i] = onFace.Curve();
    }
    const GeomAdaptor_Curve curve(refit.curve);
    const Handle(Geom2d_Curve) fitted[2] = {refit.traces[0], refit.traces[1]};
    refit.stray = strayOf(curve, sides, fitted, first, last, 4 * spans);
    return refit;
}

/// The edge's two faces, where it bounds just two, both on those surfaces and not both planes, and crosses each
/// once; none otherwise.
std::optional<std::vector<Side>> sidesOf(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
    if (faces.Extent() != 2) return std::nullopt;
    std::vector<Side> sides;
    for (const TopoDS_Shape& shape : faces) {
        const TopoDS_Face face = TopoDS::Face(shape);
        if (BRep_Tool::IsClosed(edge, face)) return std::nullopt;
        Side side{face, BRepAdaptor_Surface(face, Standard_False), {}};
        if (!elementary(side.surface.GetType())) return std::nullopt;
        double first = 0, last = 0;
        side.trace = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (side.trace.IsNull()) return std::nullopt;
        sides.push_back(side);
    }
    if (sides[0].face.IsSame(sides[1].face)) return std::nullopt;
    if (sides[0].surface.GetType() == GeomAbs_Plane && sides[1].surface.GetType() == GeomAbs_Plane) return std::nullopt;
    return sides;
}

/// Refits the edge where the kernel fitted it loosely, in place; true where it did.
bool refitEdge(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
    if (BRep_Tool::Degenerated(edge)) return false;
    const BRepAdaptor_Curve old(edge);
    if (old.GetType() != GeomAbs_BSplineCurve && old.GetType() != GeomAbs_BezierCurve) return false;
    const std::optional<std::vector<Side>> found = sidesOf(edge, faces);
    if (!found) return false;
    const Side sides[2] = {(*found)[0], (*found)[1]};
    const double first = old.FirstParameter(), last = old.LastParameter();
    if (!(last > first)) return false;
    const Handle(Geom2d_Curve) traces[2] = {sides[0].trace, sides[1].trace};
    const double stray = strayOf(old, sides, traces, first, last, 4 * kFirstSpans);
    if (!(stray > kLooseCrossing)) return false;
    const double length = old.Value(first).Distance(old.Value((first + last) / 2)) +
                          old.Value((first + last) / 2).Distance(old.Value(last));
    const gp_Pnt middle = old.Value((first + last) / 2);
    const double magnitude = std::max({std::abs(middle.X()), std::abs(middle.Y()), std::abs(middle.Z()), 1.0});
    const double closely = std::max(kOnBoth * length, 32 * std::numeric_limits<double>::epsilon() * magnitude);
    const double reach = 4 * std::max(stray, BRep_Tool::Tolerance(edge));
    std::optional<Refit> best;
    for (int spans = kFirstSpans; spans <= kMostSpans; spans *= 2) {
        std::optional<Refit> refit = refitted(old, sides, first, last, spans, reach, closely);
        if (!refit) break;
        if (!best || refit->stray < best->stray) best = refit;
        if (best->stray <= Precision::Confusion() / 10) break;
    }
    // A refit that does not clearly come closer than the kernel's leaves the edge as it was.
    if (!best || !(best->stray < stray / 10)) return false;
    const double tolerance = std::max(Precision::Confusion(), kStrayMargin * best->stray);
    BRep_Builder builder;
    builder.UpdateEdge(edge, best->curve, TopLoc_Location(), tolerance);
    builder.Range(edge, first, last);
    for (int i = 0; i < 2; ++i) {
        builder.UpdateEdge(edge, best->traces[i], sides[i].face, tolerance);
        builder.Range(edge, sides[i].face, first, last);
    }
    builder.SameParameter(edge, Standard_True);
    builder.SameRange(edge, Standard_True);
    // The builder only ever widens a tolerance; the refitted crossing holds to its own.
    Handle(BRep_TEdge)::DownCast(edge.TShape())->Tolerance(tolerance);
    return true;
}

/// The edges of the body that may need a refit, with the faces they bound.
TopTools_IndexedDataMapOfShapeListOfShape edgeFaces(const TopoDS_Shape& body) {
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(body, TopAbs_EDGE, TopAbs_FACE, faces);
    return faces;
}

/// The edges of the body, not taken over from the bodies it was made from, that are crossings fitted loosely enough
/// to refit.
std::vector<TopoDS_Edge> looseEdges(const TopTools_IndexedDataMapOfShapeListOfShape& faces,
                                    const std::set<const TopoDS_TShape*>& given) {
    std::vector<TopoDS_Edge> loose;
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(faces.FindKey(i));
        if (given.count(edge.TShape().get()) != 0 || BRep_Tool::Degenerated(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        if (curve.GetType() != GeomAbs_BSplineCurve && curve.GetType() != GeomAbs_BezierCurve) continue;
        const std::optional<std::vector<Side>> sides = sidesOf(edge, faces(i));
        if (!sides) continue;
        const Side both[2] = {(*sides)[0], (*sides)[1]};
        const Handle(Geom2d_Curve) traces[2] = {both[0].trace, both[1].trace};
        if (strayOf(curve, both, traces, curve.FirstParameter(), curve.LastParameter(), 4 * kFirstSpans) >
            kLooseCrossing)
            loose.push_back(edge);
    }
    return loose;
}

/// `from` with the copies of the faces of the body that it holds, the body having been copied by `copier`.
TopoDS_Shape withTakenOverCopies(const TopoDS_Shape& body, const TopoDS_Shape& from,
                                 const BRepBuilderAPI_Copy& copier) {
    std::set<const TopoDS_TShape*> given;
    for (TopExp_Explorer it(from, TopAbs_FACE); it.More(); it.Next()) given.insert(it.Current().TShape().get());
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    builder.Add(both, from);
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        if (given.count(it.Current().TShape().get()) != 0) builder.Add(both, copier.ModifiedShape(it.Current()));
    }
    return both;
}

}  // namespace

Refitted withRefittedCrossings(const TopoDS_Shape& body, const TopoDS_Shape& from) {
    const Refitted unchanged{body, from};
    if (body.IsNull()) return unchanged;
    try {
        std::set<const TopoDS_TShape*> given;
        for (TopExp_Explorer it(from, TopAbs_EDGE); it.More(); it.Next()) given.insert(it.Current().TShape().get());
        const std::vector<TopoDS_Edge> loose = looseEdges(edgeFaces(body), given);
        if (loose.empty()) return unchanged;
        // The body's edges may be shared with the bodies it was made from, so a copy of them is refitted.
        BRepBuilderAPI_Copy copier(body, Standard_False);
        const TopoDS_Shape copy = copier.Shape();
        const TopTools_IndexedDataMapOfShapeListOfShape faces = edgeFaces(copy);
        bool any = false;
        for (const TopoDS_Edge& edge : loose) {
            const TopoDS_Shape& copied = copier.ModifiedShape(edge);
            const TopTools_ListOfShape* holders = faces.Seek(copied);
            if (holders != nullptr) any = refitEdge(TopoDS::Edge(copied), *holders) || any;
        }
        if (!any || !BRepCheck_Analyzer(copy).IsValid()) return unchanged;
        return {copy, withTakenOverCopies(body, from, copier)};
    } catch (const Standard_Failure&) {
        return unchanged;
    }
}

}  // namespace modeler
