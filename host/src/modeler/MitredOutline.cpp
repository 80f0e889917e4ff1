#include "modeler/MitredOutline.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// A point or a direction in the plane's own axes.
struct Flat {
    double u = 0;
    double v = 0;
};

Flat minus(const Flat& a, const Flat& b) {
    return {a.u - b.u, a.v - b.v};
}

double cross(const Flat& a, const Flat& b) {
    return a.u * b.v - a.v * b.u;
}

double dot(const Flat& a, const Flat& b) {
    return a.u * b.u + a.v * b.v;
}

double length(const Flat& a) {
    return std::hypot(a.u, a.v);
}

double signedArea(const std::vector<Flat>& corners) {
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) twice += cross(corners[i], corners[(i + 1) % corners.size()]);
    return twice / 2;
}

/// The corners of the face's one loop in the face's oriented plane, head to tail; empty where the face has holes or
/// an edge that is not straight.
std::vector<Flat> straightLoop(const TopoDS_Face& face, const gp_Pln& plane) {
    int wires = 0;
    for (TopExp_Explorer it(face, TopAbs_WIRE); it.More(); it.Next()) ++wires;
    if (wires != 1) return {};
    const TopoDS_Wire wire = BRepTools::OuterWire(face);
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(wire, TopAbs_EDGE, edges);
    std::vector<Flat> corners;
    int walked = 0;
    for (BRepTools_WireExplorer it(wire, face); it.More(); it.Next(), ++walked) {
        if (BRepAdaptor_Curve(it.Current()).GetType() != GeomAbs_Line) return {};
        Flat corner;
        ElSLib::Parameters(plane, BRep_Tool::Pnt(it.CurrentVertex()), corner.u, corner.v);
        corners.push_back(corner);
    }
    if (walked != edges.Extent()) return {};
    return corners;
}

/// How far, as a part of the two edges' length, a corner may stand off the line through its neighbours and still
/// count as running straight on: rounding, no more. A corner a hair off that line, even within the point
/// tolerance, is a corner like any other, and the sliver it bounds is part of the face.
constexpr double kStraightOn = 1e-12;

/// The loop without repeated corners and without corners where it runs straight on; empty where it doubles back on
/// itself or has fewer than three corners left.
std::vector<Flat> withoutStraightCorners(std::vector<Flat> corners) {
    bool changed = true;
    while (changed && corners.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < corners.size() && corners.size() >= 3; ++i) {
            const size_t n = corners.size();
            const Flat& before = corners[(i + n - 1) % n];
            const Flat& here = corners[i];
            const Flat& after = corners[(i + 1) % n];
            const Flat in = minus(here, before), out = minus(after, here);
            if (length(in) <= kPointTolerance) {
                corners.erase(corners.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
            // The corner stands sideways of the line through its neighbours by about the cross product over the
            // two edges' length.
            const double sideways = std::abs(cross(in, out)), reach = length(in) + length(out);
            if (dot(in, out) <= 0 && sideways <= kPointTolerance * reach) return {};
            if (dot(in, out) > 0 && sideways <= kStraightOn * reach * reach) {
                corners.erase(corners.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return corners.size() >= 3 ? corners : std::vector<Flat>();
}

/// The least distance between the segments ab and cd; zero where they cross.
double segmentsApart(const Flat& a, const Flat& b, const Flat& c, const Flat& d) {
    const double d1 = cross(minus(b, a), minus(c, a)), d2 = cross(minus(b, a), minus(d, a));
    const double d3 = cross(minus(d, c), minus(a, c)), d4 = cross(minus(d, c), minus(b, c));
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
    const auto toSegment = [](const Flat& p, const Flat& from, const Flat& to) {
        const Flat along = minus(to, from), off = minus(p, from);
        const double span = dot(along, along);
        const double t = span > 0 ? std::clamp(dot(off, along) / span, 0.0, 1.0) : 0.0;
        return length({off.u - t * along.u, off.v - t * along.v});
    };
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

/// The loop, anticlockwise, with each edge moved outward by the distance to where the moved lines of its neighbours
/// cross it; empty where an edge would vanish or turn round, or the moved loop would touch itself.
std::vector<Flat> mitredLoop(const std::vector<Flat>& corners, double distance) {
    const size_t n = corners.size();
    // With the loop anticlockwise, outward is to the right of travel.
    const auto outward = [&](size_t i) {
        const Flat along = minus(corners[(i + 1) % n], corners[i]);
        const double size = length(along);
        return Flat{along.v / size, -along.u / size};
    };
    std::vector<Flat> moved(n);
    for (size_t i = 0; i < n; ++i) {
        const Flat a = outward((i + n - 1) % n), b = outward(i);
        // An edge that turns straight back has no mitre.
        if (dot(a, b) < 0 && std::abs(cross(a, b)) < 1e-12) return {};
        // Where both moved edges pass, (p - c) . a = d and (p - c) . b = d: with the turn w = b - a, p = c + d (w.v,
        // -w.u) / (a x w), and a x w is a x b. Found from w, which is as small as the turn, both stay exact at a
        // corner nearly straight, and the point meets both moved lines to rounding at one that nearly turns back,
        // where a form that takes a and b to be of unit length, such as d (a + b) / (1 + a . b), is out by the
        // rounding of their length over 1 + a . b.
        const Flat& c = corners[i];
        const Flat turn = minus(b, a);
        const double scale = distance / cross(a, turn);
        moved[i] = {c.u + scale * turn.v, c.v - scale * turn.u};
        if (!std::isfinite(moved[i].u) || !std::isfinite(moved[i].v)) return {};
    }
    for (size_t i = 0; i < n; ++i) {
        const Flat was = minus(corners[(i + 1) % n], corners[i]), now = minus(moved[(i + 1) % n], moved[i]);
        if (dot(was, now) <= 0 || length(now) <= kPointTolerance) return {};
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (segmentsApart(moved[i], moved[(i + 1) % n], moved[j], moved[(j + 1) % n]) <= kPointTolerance) return {};
        }
    }
    if (!(signedArea(moved) > 0)) return {};
    return moved;
}

}  // namespace

TopoDS_Shape mitredOutline(const TopoDS_Face& face, double distance) {
    try {
        gp_Pln plane;
        if (!facePlane(face, plane)) return {};
        std::vector<Flat> corners = withoutStraightCorners(straightLoop(face, plane));
        if (corners.empty()) return {};
        if (signedArea(corners) < 0) std::reverse(corners.begin(), corners.end());
        const std::vector<Flat> moved = mitredLoop(corners, distance);
        if (moved.empty()) return {};
        BRepBuilderAPI_MakePolygon polygon;
        for (const Flat& corner : moved) polygon.Add(ElSLib::Value(corner.u, corner.v, plane));
        polygon.Close();
        if (!polygon.IsDone()) return {};
        const BRepBuilderAPI_MakeFace made(plane, polygon.Wire(), Standard_True);
        return made.IsDone() ? TopoDS_Shape(made.Face()) : TopoDS_Shape();
    } catch (const Standard_Failure&) {
        return {};
    }
}

}  // namespace modeler
