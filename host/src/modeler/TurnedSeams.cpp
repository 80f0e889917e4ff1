#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// A surface turned from a whole circle in a plane through its axis, as the circle that it turns at u = 0, whose own
/// angle is the surface's v, and the axis that it turns about anticlockwise as u grows.
struct TurnedSurface {
    gp_Circ meridian;
    gp_Ax1 axis;
};

std::optional<TurnedSurface> turnedSurface(Handle(Geom_Surface) surface) {
    if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
        surface = trimmed->BasisSurface();
    if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
        // A torus's point at (u, v) is its centre + (R + r cos v) (cos u X + sin u Y) + r sin v Z; its meridian is
        // taken to run from X towards the axis it turns about, which is Z where its frame is right-handed.
        const gp_Ax3& frame = torus->Position();
        const gp_Dir x = frame.XDirection();
        const gp_Pnt centre = frame.Location().Translated(gp_Vec(x) * torus->MajorRadius());
        const gp_Dir axis = x.Crossed(frame.YDirection());
        return TurnedSurface{gp_Circ(gp_Ax2(centre, x.Crossed(axis), x), torus->MinorRadius()),
                             gp_Ax1(frame.Location(), axis)};
    }
    const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface);
    if (revolution.IsNull()) return std::nullopt;
    Handle(Geom_Curve) basis = revolution->BasisCurve();
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
    const auto circle = Handle(Geom_Circle)::DownCast(basis);
    if (circle.IsNull()) return std::nullopt;
    // The circle must lie in a plane through the axis, clear of it.
    const gp_Ax1 axis = revolution->Axis();
    const gp_Circ meridian = circle->Circ();
    const gp_Vec along(axis.Direction()), normal(meridian.Axis().Direction());
    if (std::abs(normal.Dot(along)) > 1e-12 ||
        std::abs(normal.Dot(gp_Vec(axis.Location(), meridian.Location()))) > 1e-12 * (1 + meridian.Radius()) ||
        gp_Lin(axis).Distance(meridian.Location()) <= meridian.Radius())
        return std::nullopt;
    return TurnedSurface{meridian, axis};
}

/// How far the circle that the point turns about the axis lies from the plane at its nearest: less than nought where
/// the plane crosses it.
double clearance(const gp_Ax1& axis, const gp_Pnt& point, const gp_Pln& plane) {
    const gp_Vec a(axis.Direction()), n(plane.Axis().Direction());
    const gp_Vec fromAxis(axis.Location(), point);
    const double height = fromAxis.Dot(a);
    const double radius = (fromAxis - a * height).Magnitude();
    const double lean = std::sqrt(std::max(0.0, 1 - n.Dot(a) * n.Dot(a)));
    const gp_Pnt middle = axis.Location().Translated(a * height);
    return std::abs(gp_Vec(plane.Location(), middle).Dot(n)) - radius * lean;
}

/// Whether the two turn one circle about one axis, within rounding of their size.
bool sameTurn(const TurnedSurface& one, const TurnedSurface& two) {
    const gp_Vec a(one.axis.Direction());
    const double size = gp::Origin().Distance(one.meridian.Location()) + one.meridian.Radius() + 1;
    const auto placed = [&](const TurnedSurface& turned) {
        const gp_Vec out(one.axis.Location(), turned.meridian.Location());
        return std::pair{out.Dot(a), (out - a * out.Dot(a)).Magnitude()};
    };
    const auto [height, reach] = placed(one);
    const auto [otherHeight, otherReach] = placed(two);
    return one.axis.Direction().IsParallel(two.axis.Direction(), 1e-12) &&
           gp_Lin(one.axis).Distance(two.axis.Location()) <= 1e-12 * size &&
           std::abs(one.meridian.Radius() - two.meridian.Radius()) <= 1e-12 * size &&
           std::abs(height - otherHeight) <= 1e-12 * size && std::abs(reach - otherReach) <= 1e-12 * size;
}

/// Which way the face's normal points from the circle that its tube is turned round: 1 away from it, -1 towards it.
double outwardness(const TopoDS_Face& face, const gp_Ax1& axis, double tubeReach, double tubeHeight) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    gp_Pnt point;
    gp_Vec alongU, alongV;
    surface->D1((u0 + u1) / 2, (v0 + v1) / 2, point, alongU, alongV);
    const gp_Vec a(axis.Direction()), fromAxis(axis.Location(), point);
    const gp_Vec radial = fromAxis - a * fromAxis.Dot(a);
    const gp_Pnt core = axis.Location().Translated(a * tubeHeight + radial.Normalized() * tubeReach);
    const double sense = alongU.Crossed(alongV).Dot(gp_Vec(core, point)) > 0 ? 1 : -1;
    return face.Orientation() == TopAbs_REVERSED ? -sense : sense;
}

/// The face of a surface turned from a whole circle between u = `from` and u = `to`, bounded by its seam at v = 0 and
/// by the circles that it turns at those ends: one edge that is its seam both ways where it goes round the whole axis.
/// `ends` takes those circles' edges, at `from` and at `to`.
TopoDS_Face bandFace(const Handle(Geom_Surface) & surface, double from, double to, double tolerance,
                     std::array<TopoDS_Edge, 2>& ends) {
    constexpr double kTurn = 2 * M_PI;
    const bool round = std::abs(to - from - kTurn) <= 1e-9;
    BRep_Builder builder;
    TopoDS_Face face;
    builder.MakeFace(face, surface, tolerance);
    TopoDS_Vertex start, end;
    builder.MakeVertex(start, surface->Value(from, 0), tolerance);
    end = start;
    if (!round) builder.MakeVertex(end, surface->Value(to, 0), tolerance);
    const auto basisOf = [](Handle(Geom_Curve) curve) {
        if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
        return curve;
    };
    // The seam round the axis, at v = 0 forward and at v = 2 pi backward.
    TopoDS_Edge seam;
    builder.MakeEdge(seam, basisOf(surface->VIso(0)), tolerance);
    builder.Add(seam, start.Oriented(TopAbs_FORWARD));
    builder.Add(seam, end.Oriented(TopAbs_REVERSED));
    builder.Range(seam, from, to);
    builder.UpdateEdge(seam, new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)),
                       new Geom2d_Line(gp_Pnt2d(0, kTurn), gp_Dir2d(1, 0)), face, tolerance);
    builder.Range(seam, face, from, to);
    const auto circleAt = [&](double u, const TopoDS_Vertex& vertex) {
        TopoDS_Edge edge;
        builder.MakeEdge(edge, basisOf(surface->UIso(u)), tolerance);
        builder.Add(edge, vertex.Oriented(TopAbs_FORWARD));
        builder.Add(edge, vertex.Oriented(TopAbs_REVERSED));
        builder.Range(edge, 0, kTurn);
        return edge;
    };
    ends[0] = circleAt(from, start);
    if (round) {
        ends[1] = ends[0];
        builder.UpdateEdge(ends[0], new Geom2d_Line(gp_Pnt2d(to, 0), gp_Dir2d(0, 1)),
                           new Geom2d_Line(gp_Pnt2d(from, 0), gp_Dir2d(0, 1)), face, tolerance);
    } else {
        ends[1] = circleAt(to, end);
        builder.UpdateEdge(ends[0], new Geom2d_Line(gp_Pnt2d(from, 0), gp_Dir2d(0, 1)), face, tolerance);
        builder.UpdateEdge(ends[1], new Geom2d_Line(gp_Pnt2d(to, 0), gp_Dir2d(0, 1)), face, tolerance);
    }
    for (const TopoDS_Edge& edge : ends) builder.Range(edge, face, 0, kTurn);
    // Round the parameters' rectangle anticlockwise: along the seam, up the far end, back along the seam, down the
    // near end.
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, seam.Oriented(TopAbs_FORWARD));
    builder.Add(wire, ends[1].Oriented(TopAbs_FORWARD));
    builder.Add(wire, seam.Oriented(TopAbs_REVERSED));
    builder.Add(wire, ends[0].Oriented(TopAbs_REVERSED));
    builder.Add(face, wire);
    return face;
}

/// The circle that bounds an end of a part of a round tube: the one edge of the face, a plane's disc.
std::optional<gp_Circ> endCircle(const TopoDS_Face& face) {
    if (BRepAdaptor_Surface(face, Standard_False).GetType() != GeomAbs_Plane) return std::nullopt;
    int wires = 0, edges = 0;
    TopoDS_Edge edge;
    for (TopExp_Explorer it(face, TopAbs_WIRE); it.More(); it.Next()) ++wires;
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next(), ++edges) edge = TopoDS::Edge(it.Current());
    if (wires != 1 || edges != 1 || !BRep_Tool::IsClosed(edge)) return std::nullopt;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Circle || std::abs(curve.LastParameter() - curve.FirstParameter() - 2 * M_PI) > 1e-9)
        return std::nullopt;
    return curve.Circle();
}

/// The disc in the circle's plane bounded by the edge, its normal pointing as `outward` does.
TopoDS_Face endDisc(const TopoDS_Edge& circle, const gp_Dir& outward) {
    const BRepAdaptor_Curve curve(circle);
    const gp_Ax2 frame = curve.Circle().Position();
    const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(circle).Wire();
    TopoDS_Face disc = BRepBuilderAPI_MakeFace(gp_Pln(gp_Ax3(frame)), wire, Standard_True).Face();
    if (frame.Direction().Dot(outward) < 0) disc.Reverse();
    return disc;
}

/// The outward normal of a plane's face.
gp_Dir outwardOfPlane(const TopoDS_Face& face) {
    const gp_Dir normal = BRepAdaptor_Surface(face).Plane().Axis().Direction();
    return face.Orientation() == TopAbs_REVERSED ? normal.Reversed() : normal;
}

/// The angle about the axis from the reference point to the point, anticlockwise, in [0, 2 pi).
double angleAbout(const gp_Ax1& axis, const gp_Pnt& reference, const gp_Pnt& point) {
    const gp_Vec a(axis.Direction());
    const auto radial = [&](const gp_Pnt& p) {
        const gp_Vec out(axis.Location(), p);
        return out - a * out.Dot(a);
    };
    const gp_Vec x = radial(reference).Normalized(), y = a.Crossed(x), to = radial(point);
    const double angle = std::atan2(to.Dot(y), to.Dot(x));
    return angle < 0 ? angle + 2 * M_PI : angle;
}

/// Gives the faces on the surfaces turned away back on the tori they were turned from, each curve in such a face
/// moved along v by the turn: the two are the same surface, with v on the torus the turned surface's v plus the turn.
class BackOnTori : public BRepTools_Modification {
public:
    explicit BackOnTori(const std::vector<TurnedSeam>& seams) : seams_(seams) {}

    Standard_Boolean NewSurface(const TopoDS_Face& face, Handle(Geom_Surface) & surface, TopLoc_Location& location,
                                Standard_Real& tolerance, Standard_Boolean& reverseWires,
                                Standard_Boolean& reverseFace) override {
        const TurnedSeam* seam = seamOf(face);
        if (seam == nullptr) return Standard_False;
        BRep_Tool::Surface(face, location);
        surface = seam->original;
        tolerance = BRep_Tool::Tolerance(face);
        reverseWires = reverseFace = Standard_False;
        return Standard_True;
    }
    Standard_Boolean NewCurve(const TopoDS_Edge&, Handle(Geom_Curve) &, TopLoc_Location&, Standard_Real&) override {
        return Standard_False;
    }
    Standard_Boolean NewPoint(const TopoDS_Vertex&, gp_Pnt&, Standard_Real&) override { return Standard_False; }
    Standard_Boolean NewCurve2d(const TopoDS_Edge& edge, const TopoDS_Face& face, const TopoDS_Edge&,
                                const TopoDS_Face&, Handle(Geom2d_Curve) & curve, Standard_Real& tolerance) override {
        const TurnedSeam* seam = seamOf(face);
        if (seam == nullptr) return Standard_False;
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (old.IsNull()) return Standard_False;
        curve = Handle(Geom2d_Curve)::DownCast(old->Translated(gp_Vec2d(0, seam->turn)));
        tolerance = BRep_Tool::Tolerance(edge);
        return Standard_True;
    }
    Standard_Boolean NewParameter(const TopoDS_Vertex&, const TopoDS_Edge&, Standard_Real&, Standard_Real&) override {
        return Standard_False;
    }
    GeomAbs_Shape Continuity(const TopoDS_Edge& edge, const TopoDS_Face& one, const TopoDS_Face& two,
                             const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
        return BRep_Tool::Continuity(edge, one, two);
    }

private:
    const TurnedSeam* seamOf(const TopoDS_Face& face) const {
        TopLoc_Location location;
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, location);
        for (const TurnedSeam& seam : seams_) {
            if (seam.turned == surface) return &seam;
        }
        return nullptr;
    }

    const std::vector<TurnedSeam>& seams_;
};

/// Where a part of a tube turned through `turned` starts about the axis, reckoned from its circle: at the first of its
/// two discs, which are put in order, start first; false where the discs do not lie `turned` apart.
bool partStart(const TurnedSurface& turn, double turned, std::vector<TopoDS_Face>& discs, double& from) {
    const gp_Pnt reference = turn.meridian.Location();
    const double first = angleAbout(turn.axis, reference, endCircle(discs[0])->Location());
    const double second = angleAbout(turn.axis, reference, endCircle(discs[1])->Location());
    const auto apart = [&](double a, double b) { return std::remainder(b - a - turned, 2 * M_PI); };
    if (std::abs(apart(first, second)) <= 1e-9) {
        from = first;
        return true;
    }
    if (std::abs(apart(second, first)) <= 1e-9) {
        from = second, std::swap(discs[0], discs[1]);
        return true;
    }
    return false;
}

/// The angle along the turned circle, of 64 about it, whose circle round the axis passes farthest from the plane, and
/// in `clearest` by how much.
double clearestOfPlane(const TurnedSurface& turn, const gp_Pln& plane, double& clearest) {
    constexpr int kSamples = 64;
    double best = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double v = 2 * M_PI * i / kSamples;
        const double c = clearance(turn.axis, ElCLib::Value(v, turn.meridian), plane);
        if (c > clearest) best = v, clearest = c;
    }
    return best;
}

}  // namespace

TurnedSeams withSeamsTurnedAway(const TopoDS_Shape& body, const gp_Pln& plane) {
    TurnedSeams seams{body, {}};
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    for (TopExp_Explorer shells(body, TopAbs_SHELL); shells.More(); shells.Next()) {
        const TopoDS_Shape shell = shells.Current().Oriented(TopAbs_FORWARD);
        // A shell of faces that all turn one circle, each round the whole circle, side by side: the whole of one
        // torus, or a part of one closed by two discs at its ends.
        std::optional<TurnedSurface> turn;
        bool tori = true, sound = true;
        double turned = 0, nearest = INFINITY, tolerance = Precision::Confusion();
        std::vector<TopoDS_Face> bands, discs;
        for (TopExp_Explorer it(shell, TopAbs_FACE); it.More() && sound; it.Next()) {
            const TopoDS_Face face = TopoDS::Face(it.Current());
            tolerance = std::max(tolerance, BRep_Tool::Tolerance(face));
            for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next())
                tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Edge(edges.Current())));
            TopLoc_Location location;
            Handle(Geom_Surface) surface = BRep_Tool::Surface(face, location);
            if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
                surface = trimmed->BasisSurface();
            std::optional<TurnedSurface> own = turnedSurface(surface);
            if (!own) {
                sound = endCircle(face).has_value();
                discs.push_back(face);
                continue;
            }
            double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            BRepTools::UVBounds(face, u0, u1, v0, v1);
            sound = std::abs(v1 - v0 - 2 * M_PI) <= 1e-9;
            if (!sound) break;
            own->meridian.Transform(location.Transformation());
            own->axis.Transform(location.Transformation());
            if (!turn) turn = own;
            sound = sameTurn(*turn, *own);
            tori = tori && !Handle(Geom_ToroidalSurface)::DownCast(surface).IsNull();
            turned += u1 - u0;
            nearest =
                std::min(nearest, clearance(turn->axis, BRep_Tool::Surface(face)->Value((u0 + u1) / 2, v0), plane));
            bands.push_back(face);
        }
        const bool round = std::abs(turned - 2 * M_PI) <= 1e-9;
        if (!sound || bands.empty() || !(round ? discs.empty() : discs.size() == 2 && turned < 2 * M_PI)) continue;
        // Where the part starts and ends about the axis, reckoned from the first face's circle; its discs are bounded
        // by the circle turned there.
        double from = 0;
        const double reach = gp_Lin(turn->axis).Distance(turn->meridian.Location());
        const auto endsTheTube = [&](const TopoDS_Face& disc) {
            const gp_Circ circle = *endCircle(disc);
            const double size = gp::Origin().Distance(circle.Location()) + reach + circle.Radius();
            return std::abs(circle.Radius() - turn->meridian.Radius()) <= 1e-12 * size &&
                   std::abs(gp_Lin(turn->axis).Distance(circle.Location()) - reach) <= 1e-12 * size;
        };
        if (!round && !std::all_of(discs.begin(), discs.end(), endsTheTube)) continue;
        if (!round && !partStart(*turn, turned, discs, from)) continue;
        double bestClearance = -INFINITY;
        const double best = clearestOfPlane(*turn, plane, bestClearance);
        // Only a seam that the plane crosses or passes near is turned, to where the plane passes clear of it.
        if (!(bestClearance > 0) || nearest > bestClearance / 2) continue;
        gp_Circ meridian = turn->meridian;
        meridian.Rotate(meridian.Axis(), best);
        const Handle(Geom_Surface) away = new Geom_SurfaceOfRevolution(new Geom_Circle(meridian), turn->axis);
        std::array<TopoDS_Edge, 2> ends;
        TopoDS_Face made = bandFace(away, from, from + turned, tolerance, ends);
        const gp_Vec out(turn->axis.Location(), turn->meridian.Location());
        const double height = out.Dot(gp_Vec(turn->axis.Direction()));
        if (outwardness(made, turn->axis, reach, height) != outwardness(bands.front(), turn->axis, reach, height))
            made.Reverse();
        BRep_Builder builder;
        TopoDS_Shell one;
        builder.MakeShell(one);
        builder.Add(one, made);
        for (int end = 0; end < static_cast<int>(discs.size()); ++end)
            builder.Add(one, endDisc(ends[end], outwardOfPlane(discs[end])));
        one.Closed(Standard_True);
        reshape->Replace(shell, one);
        if (tori) {
            const gp_Ax3 frame(turn->axis.Location().Translated(gp_Vec(turn->axis.Direction()) * height),
                               turn->axis.Direction(), gp_Dir(out - gp_Vec(turn->axis.Direction()) * height));
            seams.seams.push_back({away, new Geom_ToroidalSurface(frame, reach, meridian.Radius()), best});
        }
        seams.turned = true;
        constexpr double kNearlySquare = 1e-2;
        const double lean = gp_Vec(plane.Axis().Direction()).Crossed(gp_Vec(turn->axis.Direction())).Magnitude();
        seams.glancing = seams.glancing || (nearest < 0 && lean > 0 && lean <= kNearlySquare);
    }
    if (seams.turned) seams.body = reshape->Apply(body);
    return seams;
}

TopoDS_Shape withSeamsTurnedBack(const TopoDS_Shape& side, const TurnedSeams& seams) {
    if (side.IsNull() || seams.seams.empty()) return side;
    const Handle(BRepTools_Modification) back = new BackOnTori(seams.seams);
    BRepTools_Modifier modifier(side, back);
    if (!modifier.IsDone()) return TopoDS_Shape();
    return modifier.ModifiedShape(side);
}

}  // namespace modeler
