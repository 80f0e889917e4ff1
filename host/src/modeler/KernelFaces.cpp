#include <BOPAlgo_Tools.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Circle.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeUpgrade_ShapeDivideClosedEdges.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Circ.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// Points along a segment from its start, its end left out.
void sample(const Segment& segment, int count, std::vector<gp_Pnt>& points) {
    if (segment.kind == Segment::Kind::line) {
        points.push_back(segment.start);
        return;
    }
    const double length = segment.length();
    for (int i = 0; i < count; ++i) points.push_back(segment.pointAt(length * i / count));
}

std::vector<gp_Pnt> samplePolygon(const Path& loop, int perCurve) {
    std::vector<gp_Pnt> points;
    for (const Segment& segment : loop.segments) sample(segment, perCurve, points);
    return points;
}

gp_Vec newellNormal(const std::vector<gp_Pnt>& points) {
    gp_XYZ sum(0, 0, 0);
    const gp_XYZ origin = points.front().XYZ();
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_XYZ a = points[i].XYZ() - origin;
        const gp_XYZ b = points[(i + 1) % points.size()].XYZ() - origin;
        sum += a.Crossed(b);
    }
    return gp_Vec(sum * 0.5);
}

/// The normal whose first non-zero component among z, y, x is positive.
gp_Dir canonical(const gp_Dir& normal) {
    constexpr double zero = 1e-10;
    const double lead = std::abs(normal.Z()) > zero   ? normal.Z()
                        : std::abs(normal.Y()) > zero ? normal.Y()
                                                      : normal.X();
    return lead < 0 ? normal.Reversed() : normal;
}

struct Flat {
    double u, v;
};

std::vector<Flat> flatten(const std::vector<gp_Pnt>& points, const gp_Ax3& frame) {
    std::vector<Flat> flat;
    for (const gp_Pnt& point : points) {
        const gp_Vec offset(frame.Location(), point);
        flat.push_back({offset.Dot(gp_Vec(frame.XDirection())), offset.Dot(gp_Vec(frame.YDirection()))});
    }
    return flat;
}

double cross(const Flat& o, const Flat& a, const Flat& b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

bool segmentsCross(const Flat& a, const Flat& b, const Flat& c, const Flat& d, double tolerance) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    const double lab = std::hypot(b.u - a.u, b.v - a.v), lcd = std::hypot(d.u - c.u, d.v - c.v);
    const double t1 = tolerance * lcd, t2 = tolerance * lab;
    const bool proper =
        ((d1 > t1 && d2 < -t1) || (d1 < -t1 && d2 > t1)) && ((d3 > t2 && d4 < -t2) || (d3 < -t2 && d4 > t2));
    if (proper) return true;
    // Touching or overlapping: a point of one lies on the other.
    const auto onSegment = [tolerance](const Flat& p, const Flat& s, const Flat& e, double side) {
        if (std::abs(side) > tolerance * std::hypot(e.u - s.u, e.v - s.v)) return false;
        return std::min(s.u, e.u) - tolerance <= p.u && p.u <= std::max(s.u, e.u) + tolerance &&
               std::min(s.v, e.v) - tolerance <= p.v && p.v <= std::max(s.v, e.v) + tolerance;
    };
    return onSegment(a, c, d, d1) || onSegment(b, c, d, d2) || onSegment(c, a, b, d3) || onSegment(d, a, b, d4);
}

bool selfCrossing(const std::vector<Flat>& polygon, double tolerance) {
    const size_t count = polygon.size();
    if (count < 4) return false;
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) continue;  // neighbours across the closing vertex
            if (segmentsCross(polygon[i], polygon[(i + 1) % count], polygon[j], polygon[(j + 1) % count], tolerance))
                return true;
        }
    }
    return false;
}

double signedArea(const std::vector<Flat>& polygon) {
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Flat& a = polygon[i];
        const Flat& b = polygon[(i + 1) % polygon.size()];
        sum += a.u * b.v - b.u * a.v;
    }
    return sum / 2;
}

/// How near its face a corner must lie to stay as drawn: a tenth of the tolerance to which the kernel holds an edge to
/// its face.
double nearEnoughToFace() {
    return Precision::Confusion() / 10;
}

/// How far the arc strays from the plane at its farthest point.
double arcOffPlane(const Segment& arc, const gp_Ax3& plane) {
    const gp_Vec normal(plane.Direction()), axis(arc.axis);
    const gp_Vec fromCentre(arc.centre, arc.start);
    const gp_Pnt foot = arc.centre.Translated(axis * fromCentre.Dot(axis));
    const gp_Vec radial(foot, arc.start), across = axis.Crossed(radial);
    // At the turn t from its start the arc lies base + a cos t + b sin t off the plane: farthest at an end, or where
    // tan t = b / a.
    const double base = gp_Vec(plane.Location(), foot).Dot(normal), a = radial.Dot(normal), b = across.Dot(normal);
    const auto off = [&](double t) { return std::abs(base + a * std::cos(t) + b * std::sin(t)); };
    double farthest = std::max(off(0), off(arc.sweep));
    const double low = std::min(0.0, arc.sweep), high = std::max(0.0, arc.sweep);
    for (int half = -3; half <= 3; ++half) {
        const double t = std::atan2(b, a) + half * M_PI;
        if (low < t && t < high) farthest = std::max(farthest, off(t));
    }
    return farthest;
}

/// Whether each arc of the loop lies within half the tolerance to which the kernel holds an edge to its face: the
/// face's arcs are its edges as they are, and one farther off leaves the face, or a body made from it, unsound.
bool arcsOnPlane(const Path& loop, const gp_Ax3& plane) {
    return std::none_of(loop.segments.begin(), loop.segments.end(), [&](const Segment& segment) {
        return segment.kind == Segment::Kind::arc && arcOffPlane(segment, plane) > Precision::Confusion() / 2;
    });
}

Acad::ErrorStatus loopPlane(const Path& loop, const std::optional<gp_Dir>& wanted, gp_Ax3& frame) {
    const std::vector<gp_Pnt> points = samplePolygon(loop, 16);
    if (points.size() < 2 && loop.segments.front().kind == Segment::Kind::line) return Acad::eDegenerateGeometry;
    const gp_Vec fitted = newellNormal(points);
    double size = 0;
    for (const gp_Pnt& point : points) size = std::max(size, point.Distance(points.front()));
    if (fitted.Magnitude() <= 1e-10 * std::max(1.0, size * size)) return Acad::eDegenerateGeometry;
    const gp_Dir normal(fitted);
    for (const gp_Pnt& point : points) {
        if (std::abs(gp_Vec(points.front(), point).Dot(gp_Vec(normal))) > kPointTolerance * std::max(1.0, size))
            return Acad::eNonPlanarEntity;
    }
    // The fitted normal is only as good as the points it is fitted to: far from the origin their rounding, a few
    // units in the last place of their coordinates, turns it by up to that times the loop's perimeter over its area
    // (over its width, for a long narrow loop), which an arc's own axis is allowed, as far as the arc then stays
    // within the point tolerance of the plane.
    double reach = 0, perimeter = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_Pnt& point = points[i];
        reach = std::max({reach, std::abs(point.X()), std::abs(point.Y()), std::abs(point.Z())});
        perimeter += point.Distance(points[(i + 1) % points.size()]);
    }
    const double rounding = 2 * std::numeric_limits<double>::epsilon() * reach * perimeter / fitted.Magnitude();
    const double turn = 1e-9 + std::min(rounding, kPointTolerance * std::max(1.0, size) / size);
    const bool arcsAlongNormal = std::all_of(loop.segments.begin(), loop.segments.end(), [&](const Segment& segment) {
        return segment.kind != Segment::Kind::arc || segment.axis.IsParallel(normal, turn);
    });
    gp_Dir chosen = canonical(normal);
    if (wanted) {
        if (!wanted->IsParallel(normal, 1e-6)) return Acad::eNonPlanarEntity;
        chosen = *wanted;
    }
    frame = gp_Ax3(points.front(), chosen);
    // A loop of lines whose corners stray from the plane through its start is moved onto its plane corner by corner:
    // the plane then runs midway between the corners farthest to either side of it, so that none moves farther than
    // it must. A curve is kept as drawn, and the plane runs through the start of the loop.
    const bool lines = std::all_of(loop.segments.begin(), loop.segments.end(),
                                   [](const Segment& segment) { return segment.kind == Segment::Kind::line; });
    if (lines) {
        double low = 0, high = 0;
        for (const gp_Pnt& point : points) {
            const double off = gp_Vec(points.front(), point).Dot(gp_Vec(chosen));
            low = std::min(low, off), high = std::max(high, off);
        }
        if (std::max(-low, high) > nearEnoughToFace())
            frame.SetLocation(points.front().Translated(gp_Vec(chosen) * ((low + high) / 2)));
    }
    if (arcsAlongNormal && arcsOnPlane(loop, frame)) return Acad::eOk;
    // A corner between two lines a little off the plane of the loop's arcs turns the fitted normal away from them. A
    // loop of lines and arcs then lies on the plane of its first arc, where all its points lie within the point
    // tolerance of it. A loop with other curves, kept as drawn, is refused.
    const bool linesAndArcs = std::none_of(loop.segments.begin(), loop.segments.end(),
                                           [](const Segment& segment) { return segment.kind == Segment::Kind::other; });
    if (wanted || !linesAndArcs) return Acad::eNonPlanarEntity;
    const auto arc = std::find_if(loop.segments.begin(), loop.segments.end(),
                                  [](const Segment& segment) { return segment.kind == Segment::Kind::arc; });
    if (arc == loop.segments.end()) return Acad::eNonPlanarEntity;
    const gp_Dir along = arc->axis.Dot(chosen) < 0 ? arc->axis.Reversed() : arc->axis;
    const gp_Vec axis(along);
    const gp_Pnt onArc = arc->centre.Translated(axis * gp_Vec(arc->centre, arc->start).Dot(axis));
    const gp_Ax3 own(points.front().Translated(axis * -gp_Vec(onArc, points.front()).Dot(axis)), along);
    for (const gp_Pnt& point : points) {
        if (std::abs(gp_Vec(own.Location(), point).Dot(axis)) > kPointTolerance * std::max(1.0, size))
            return Acad::eNonPlanarEntity;
    }
    if (!arcsOnPlane(loop, own)) return Acad::eNonPlanarEntity;
    frame = own;
    return Acad::eOk;
}

/// The loop with its corners where two lines meet moved square onto the plane of its face, and the ends of its lines
/// that meet an arc or another curve moved onto that curve's end. A loop counts as planar while its points lie within
/// the point tolerance of its plane, but the kernel holds an edge to its face to a ten-millionth: lines drawn through a
/// corner farther off would leave the face, or a body made from it, unsound. A curve keeps its own ends, which lie
/// near enough the plane, or the loop is refused. A corner near enough its face stays as drawn, to the last place.
Path ontoPlane(const Path& loop, const gp_Ax3& frame) {
    const double nearEnough = nearEnoughToFace();
    const gp_Vec normal(frame.Direction());
    const auto off = [&](const gp_Pnt& point) { return gp_Vec(frame.Location(), point).Dot(normal); };
    Path flat = loop;
    std::vector<Segment>& segments = flat.segments;
    const size_t count = segments.size();
    for (size_t i = 0; i < count; ++i) {
        Segment& before = segments[(i + count - 1) % count];
        Segment& after = segments[i];
        const bool lineBefore = before.kind == Segment::Kind::line, lineAfter = after.kind == Segment::Kind::line;
        if (!lineBefore && !lineAfter) continue;
        const bool strays = (lineAfter && std::abs(off(after.start)) > nearEnough) ||
                            (lineBefore && std::abs(off(before.end)) > nearEnough);
        if (!strays) continue;
        const gp_Pnt corner = !lineBefore  ? before.end
                              : !lineAfter ? after.start
                                           : after.start.Translated(normal * -off(after.start));
        if (lineBefore) before.end = corner;
        if (lineAfter) after.start = corner;
    }
    return flat;
}

/// The segment's edge; an arc drawn with a radius is built with that radius, where the start agrees with it.
TopoDS_Edge faceEdge(const Segment& segment) {
    if (segment.kind != Segment::Kind::arc || !(segment.radius > 0)) return segment.toEdge();
    const gp_Vec axis(segment.axis);
    const gp_Pnt foot = segment.centre.Translated(axis * gp_Vec(segment.centre, segment.start).Dot(axis));
    if (std::abs(foot.Distance(segment.start) - segment.radius) > kPointTolerance) return segment.toEdge();
    const gp_Dir zAxis = segment.sweep >= 0 ? segment.axis : segment.axis.Reversed();
    const gp_Circ circle(gp_Ax2(foot, zAxis, gp_Dir(gp_Vec(foot, segment.start))), segment.radius);
    const double angle = std::abs(segment.sweep);
    if (angle >= 2 * M_PI - 1e-12) return BRepBuilderAPI_MakeEdge(circle).Edge();
    return BRepBuilderAPI_MakeEdge(circle, 0.0, angle).Edge();
}

/// Gives each circular edge of the planar face the circle in the plane's parameters that its own circle projects to,
/// of its own radius. The kernel works that circle out from points of the edge, and far from the origin their rounding
/// changes its radius: a circle of radius 4.5 58 km out bounded a face whose area was 1.5e-9 of itself off.
void holdCirclesToTheirRadius(const TopoDS_Face& face) {
    const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
    if (plane.IsNull()) return;
    const gp_Ax3 frame = plane->Position();
    const gp_Vec planeX(frame.XDirection()), planeY(frame.YDirection());
    BRep_Builder builder;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
        double first = 0, last = 0;
        Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve); !trimmed.IsNull())
            curve = trimmed->BasisCurve();
        const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(curve);
        if (circle.IsNull() || !circle->Axis().Direction().IsParallel(frame.Direction(), 1e-6)) continue;
        const gp_Ax2 own = circle->Position();
        const gp_Vec toCentre(frame.Location(), own.Location()), x(own.XDirection()), y(own.YDirection());
        const gp_Ax22d inPlane(gp_Pnt2d(toCentre.Dot(planeX), toCentre.Dot(planeY)),
                               gp_Dir2d(x.Dot(planeX), x.Dot(planeY)), gp_Dir2d(y.Dot(planeX), y.Dot(planeY)));
        builder.UpdateEdge(edge, new Geom2d_Circle(gp_Circ2d(inPlane, circle->Radius())), face,
                           BRep_Tool::Tolerance(edge));
    }
}

}  // namespace

Acad::ErrorStatus makeFace(const Path& drawn, const std::optional<gp_Dir>& normal, TopoDS_Face& face) {
    if (drawn.segments.empty() || !drawn.closed) return Acad::eInvalidInput;
    return guarded([&] {
        gp_Ax3 frame;
        if (const Acad::ErrorStatus status = loopPlane(drawn, normal, frame); status != Acad::eOk) return status;
        const Path loop = ontoPlane(drawn, frame);
        const std::vector<Flat> polygon = flatten(samplePolygon(loop, 32), frame);
        const double area = signedArea(polygon);
        if (std::abs(area) <= 1e-10) return Acad::eDegenerateGeometry;
        if (selfCrossing(polygon, 1e-9)) return Acad::eInvalidInput;
        BRepBuilderAPI_MakeWire wire;
        for (const Segment& segment : loop.segments) wire.Add(faceEdge(segment));
        if (!wire.IsDone()) return Acad::eInvalidInput;
        // The plane is turned so that the loop runs anticlockwise on it; the face is then turned back, so
        // the loop keeps its order and start whichever way it winds.
        const gp_Ax3 support =
            area < 0 ? gp_Ax3(frame.Location(), frame.Direction().Reversed(), frame.XDirection()) : frame;
        BRepBuilderAPI_MakeFace made(gp_Pln(support), wire.Wire(), Standard_True);
        if (!made.IsDone()) return Acad::eInvalidInput;
        TopoDS_Face result = made.Face();
        holdCirclesToTheirRadius(result);
        restoreEllipsesInPlanes(result);
        if (area < 0) result.Reverse();
        face = result;
        return Acad::eOk;
    });
}

namespace {

Segment fromEdge(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve curve(edge);
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const gp_Pnt head = curve.Value(reversed ? last : first), tail = curve.Value(reversed ? first : last);
    if (curve.GetType() == GeomAbs_Line) return Segment::line(head, tail);
    if (curve.GetType() == GeomAbs_Circle) {
        const gp_Circ circle = curve.Circle();
        const double sweep = (last - first) * (reversed ? -1 : 1);
        return Segment::arc(circle.Location(), circle.Axis().Direction(), head, sweep);
    }
    Segment other = Segment::curve(edge);
    return other;
}

std::vector<Segment> wireSegments(const TopoDS_Shape& wire) {
    std::vector<Segment> segments;
    for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
        if (it.Value().ShapeType() == TopAbs_EDGE && !BRep_Tool::Degenerated(TopoDS::Edge(it.Value())))
            segments.push_back(fromEdge(TopoDS::Edge(it.Value())));
    }
    return segments;
}

/// The piece run the other way; an arc keeps its radius as drawn.
Segment reversed(const Segment& piece) {
    Segment back = fromEdge(TopoDS::Edge(piece.toEdge().Reversed()));
    if (piece.kind == Segment::Kind::arc && back.kind == Segment::Kind::arc) back.radius = piece.radius;
    return back;
}

/// Loops of pieces whose ends all meet in pairs, in input order, each started by its first unused piece.
bool chainLoops(const std::vector<Segment>& pieces, std::vector<Path>& loops, bool& allClosed) {
    const size_t count = pieces.size();
    std::vector<bool> used(count, false);
    const auto degree = [&](const gp_Pnt& at) {
        int found = 0;
        for (const Segment& piece : pieces) {
            found += piece.start.Distance(at) <= kPointTolerance;
            found += piece.end.Distance(at) <= kPointTolerance;
        }
        return found;
    };
    for (const Segment& piece : pieces) {
        if (degree(piece.start) != 2 || degree(piece.end) != 2) return false;
    }
    allClosed = true;
    for (size_t first = 0; first < count; ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::vector<Segment> chain{pieces[first]};
        while (chain.front().start.Distance(chain.back().end) > kPointTolerance) {
            bool extended = false;
            for (size_t i = 0; i < count && !extended; ++i) {
                if (used[i]) continue;
                if (pieces[i].start.Distance(chain.back().end) <= kPointTolerance) {
                    chain.push_back(pieces[i]);
                    extended = used[i] = true;
                } else if (pieces[i].end.Distance(chain.back().end) <= kPointTolerance) {
                    chain.push_back(reversed(pieces[i]));
                    extended = used[i] = true;
                }
            }
            if (!extended) break;
        }
        Path loop;
        if (makePath(chain, loop) != Acad::eOk || !loop.closed) {
            allClosed = false;
            continue;
        }
        loops.push_back(loop);
    }
    return true;
}

Acad::ErrorStatus networkFaces(const std::vector<Segment>& pieces, const std::optional<gp_Dir>& normal,
                               std::vector<TopoDS_Face>& faces) {
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    for (const Segment& piece : pieces) builder.Add(edges, piece.toEdge());
    TopoDS_Shape wires, built;
    if (BOPAlgo_Tools::EdgesToWires(edges, wires, Standard_False) != 0) return Acad::eInvalidInput;
    if (!BOPAlgo_Tools::WiresToFaces(wires, built)) return Acad::eInvalidInput;
    Acad::ErrorStatus status = Acad::eInvalidInput;
    for (TopExp_Explorer it(built, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face builtFace = TopoDS::Face(it.Current());
        const TopoDS_Wire outer = BRepTools::OuterWire(builtFace);
        if (outer.IsNull()) continue;
        // The builder's wires are not stored head to tail; walk them in order.
        std::vector<Segment> ordered;
        for (BRepTools_WireExplorer edge(outer, builtFace); edge.More(); edge.Next())
            ordered.push_back(fromEdge(edge.Current()));
        Path loop;
        if (makePath(ordered, loop) != Acad::eOk) continue;
        TopoDS_Face face;
        status = makeFace(loop, normal, face);
        if (status == Acad::eOk) faces.push_back(face);
    }
    return faces.empty() ? status : Acad::eOk;
}

}  // namespace

Acad::ErrorStatus facesFromPieces(const std::vector<Segment>& input, const std::optional<gp_Dir>& normal,
                                  std::vector<TopoDS_Face>& faces) {
    return guarded([&] {
        std::vector<Segment> pieces;
        for (const Segment& piece : input) {
            if (!withinReach(piece.start) || !withinReach(piece.end) || !std::isfinite(piece.sweep))
                return Acad::eInvalidInput;
            if (piece.kind == Segment::Kind::arc && !withinReach(piece.centre)) return Acad::eInvalidInput;
            if (piece.length() > kPointTolerance) pieces.push_back(piece);
        }
        if (pieces.empty()) return Acad::eDegenerateGeometry;
        std::vector<Path> loops;
        bool allClosed = false;
        if (!chainLoops(pieces, loops, allClosed)) return networkFaces(pieces, normal, faces);
        Acad::ErrorStatus status = allClosed ? Acad::eOk : Acad::eInvalidInput;
        std::vector<TopoDS_Face> made;
        for (const Path& loop : loops) {
            TopoDS_Face face;
            const Acad::ErrorStatus result = makeFace(loop, normal, face);
            if (result == Acad::eOk)
                made.push_back(face);
            else
                status = result;
        }
        if (made.empty()) return status == Acad::eOk ? Acad::eInvalidInput : status;
        faces.insert(faces.end(), made.begin(), made.end());
        return Acad::eOk;
    });
}

TopoDS_Face splitClosedEdges(const TopoDS_Face& face) {
    ShapeUpgrade_ShapeDivideClosedEdges divide(face);
    divide.SetNbSplitPoints(1);
    divide.Perform();
    const TopoDS_Shape split = divide.Result();
    return split.IsNull() || split.ShapeType() != TopAbs_FACE ? face : TopoDS::Face(split);
}

bool facePlane(const TopoDS_Face& face, gp_Pln& plane) {
    try {
        const GeomAdaptor_Surface surface(BRep_Tool::Surface(face));
        if (surface.GetType() != GeomAbs_Plane) return false;
        // The face's normal is that of the surface's parameters, whichever way the plane's own frame turns.
        const gp_Ax3 position = surface.Plane().Position();
        gp_Dir normal = position.XDirection().Crossed(position.YDirection());
        if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
        plane = gp_Pln(gp_Ax3(position.Location(), normal, position.XDirection()));
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

std::vector<std::vector<Segment>> faceLoops(const TopoDS_Face& face) {
    std::vector<std::vector<Segment>> loops;
    try {
        // The face's own orientation is left out so that a loop keeps the order and start it was made with.
        TopoDS_Face forward = face;
        forward.Orientation(TopAbs_FORWARD);
        const TopoDS_Wire outer = BRepTools::OuterWire(forward);
        if (!outer.IsNull()) loops.push_back(wireSegments(outer));
        for (TopoDS_Iterator it(forward); it.More(); it.Next()) {
            if (it.Value().ShapeType() == TopAbs_WIRE && !it.Value().IsSame(outer))
                loops.push_back(wireSegments(it.Value()));
        }
    } catch (const Standard_Failure&) {
        loops.clear();
    }
    return loops;
}

}  // namespace modeler
