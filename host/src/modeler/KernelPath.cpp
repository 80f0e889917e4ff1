/*
 * Builds sweep paths from lines, arcs and arbitrary edges, and answers geometric questions about
 * each piece. The factories fill in start and end whatever the kind, so joining code can compare
 * ends without knowing the geometry, while length, tangents, transport and edge building switch on
 * kind. makePath checks and chains the pieces into a Path, whose toWire then turns each segment
 * into an edge in order. Direction matters throughout: an arc carries it in the sign of its sweep,
 * an arbitrary edge in its orientation flag.
 */
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>

#include <algorithm>

#include <cmath>
#include <exception>

#include "modeler/Kernel.h"

namespace modeler {

// Runs work and turns modelling or standard library exceptions into an error status, so they don't
// escape to the caller. Exceptions of other types still pass through.
Acad::ErrorStatus guarded(const std::function<Acad::ErrorStatus()>& work) {
    try {
        return work();
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    } catch (const std::exception&) {
        return Acad::eGeneralModelingFailure;
    }
}

bool isFinite(const gp_Pnt& point) {
    return std::isfinite(point.X()) && std::isfinite(point.Y()) && std::isfinite(point.Z());
}

bool isFinite(const gp_Vec& vector) {
    return std::isfinite(vector.X()) && std::isfinite(vector.Y()) && std::isfinite(vector.Z());
}

// The limit is exclusive and applies to each coordinate separately. A NaN coordinate fails the
// comparison, so it counts as out of reach.
bool withinReach(const gp_Pnt& point) {
    return std::abs(point.X()) < kModelReach && std::abs(point.Y()) < kModelReach && std::abs(point.Z()) < kModelReach;
}

// Tests vertices only, stopping at the first one out of reach. A shape without vertices passes.
bool withinReach(const TopoDS_Shape& shape) {
    for (TopExp_Explorer vertex(shape, TopAbs_VERTEX); vertex.More(); vertex.Next()) {
        if (!withinReach(BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())))) return false;
    }
    return true;
}

Segment Segment::line(const gp_Pnt& start, const gp_Pnt& end) {
    Segment segment;
    segment.kind = Kind::line;
    segment.start = start;
    segment.end = end;
    return segment;
}

Segment Segment::arc(const gp_Pnt& centre, const gp_Dir& axis, const gp_Pnt& start, double sweep) {
    Segment segment;
    segment.kind = Kind::arc;
    segment.centre = centre;
    segment.axis = axis;
    segment.start = start;
    segment.sweep = sweep;
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(centre, axis), sweep);
    // The end is derived by rotating the start, so it agrees with the sweep; after a full turn it
    // matches the start only up to rounding.
    segment.end = start.Transformed(turn);
    return segment;
}

Segment Segment::curve(const TopoDS_Edge& edge) {
    Segment segment;
    segment.kind = Kind::other;
    segment.edge = edge;
    TopoDS_Vertex first, last;
    // The last argument makes the vertices follow the edge's orientation, so a reversed edge
    // starts where its underlying curve ends.
    TopExp::Vertices(edge, first, last, Standard_True);
    segment.start = BRep_Tool::Pnt(first);
    segment.end = BRep_Tool::Pnt(last);
    return segment;
}

double Segment::length() const {
    switch (kind) {
        case Kind::line: return start.Distance(end);
        // The radius is the distance from the start to the axis line, not to centre, which may lie
        // anywhere along the axis. Radius 2 with a sweep of -pi/2 gives length pi.
        case Kind::arc: return gp_Lin(centre, axis).Distance(start) * std::abs(sweep);
        case Kind::other: {
            BRepAdaptor_Curve curve(edge);
            return GCPnts_AbscissaPoint::Length(curve);
        }
    }
    return 0;
}

namespace {

/// The point of the arc's axis nearest the point.
gp_Pnt axisFoot(const Segment& arc, const gp_Pnt& at) {
    const gp_Vec axis(arc.axis);
    return arc.centre.Translated(axis * gp_Vec(arc.centre, at).Dot(axis));
}

// Axis cross radius gives the direction of positive rotation, flipped for a negative sweep. About
// +Z at (1,0,0) that is +Y, or -Y when sweeping backwards. A point on the axis yields a zero
// vector, which is returned unnormalised.
gp_Vec arcTangent(const Segment& arc, const gp_Pnt& at) {
    const gp_Vec radial(axisFoot(arc, at), at);
    gp_Vec tangent = gp_Vec(arc.axis).Crossed(radial);
    if (arc.sweep < 0) tangent.Reverse();
    return tangent.Magnitude() > 0 ? tangent.Normalized() : tangent;
}

gp_Vec edgeTangent(const TopoDS_Edge& edge, bool atStart) {
    BRepAdaptor_Curve curve(edge);
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    // A reversed edge is travelled from its last parameter to its first, so its start lies at
    // LastParameter. D1 still points towards increasing parameter, hence the reversal below.
    const double parameter = (atStart != reversed) ? curve.FirstParameter() : curve.LastParameter();
    gp_Pnt point;
    gp_Vec tangent;
    curve.D1(parameter, point, tangent);
    if (reversed) tangent.Reverse();
    return tangent.Magnitude() > 0 ? tangent.Normalized() : tangent;
}

/// The rotation that turns one unit vector onto another about their common normal.
gp_Trsf turnOnto(const gp_Vec& from, const gp_Vec& to, const gp_Pnt& about) {
    gp_Trsf turn;
    const gp_Vec normal = from.Crossed(to);
    // The cross product's length is the sine and the dot product the cosine, so atan2 stays
    // accurate near 0 and pi. From X to Y gives atan2(1, 0), a quarter turn. Vectors already
    // aligned leave the identity.
    const double angle = std::atan2(normal.Magnitude(), from.Dot(to));
    if (normal.Magnitude() > 1e-12) {
        turn.SetRotation(gp_Ax1(about, gp_Dir(normal)), angle);
    } else if (from.Dot(to) < 0) {
        // Opposite directions: any perpendicular axis will do.
        gp_Vec side = from.Crossed(gp_Vec(0, 0, 1));
        // A vector along Z has no cross product with Z, so X supplies the perpendicular instead.
        if (side.Magnitude() < 1e-6) side = from.Crossed(gp_Vec(1, 0, 0));
        turn.SetRotation(gp_Ax1(about, gp_Dir(side)), M_PI);
    }
    return turn;
}

}  // namespace

gp_Vec Segment::startTangent() const {
    switch (kind) {
        case Kind::line: return gp_Vec(start, end).Normalized();
        case Kind::arc: return arcTangent(*this, start);
        case Kind::other: return edgeTangent(edge, true);
    }
    return {};
}

gp_Vec Segment::endTangent() const {
    switch (kind) {
        case Kind::line: return gp_Vec(start, end).Normalized();
        case Kind::arc: return arcTangent(*this, end);
        case Kind::other: return edgeTangent(edge, false);
    }
    return {};
}

// The rigid motion that carries a profile from the start of the segment to its end.
gp_Trsf Segment::transport() const {
    gp_Trsf motion;
    switch (kind) {
        case Kind::line: motion.SetTranslation(start, end); break;
        case Kind::arc: motion.SetRotation(gp_Ax1(centre, axis), sweep); break;
        case Kind::other: {
            gp_Trsf move;
            move.SetTranslation(start, end);
            // The right-hand factor acts first: the turn about start leaves that point fixed, then
            // the translation takes it to end. Swapping them would rotate the already moved
            // profile about the wrong point.
            motion = move * turnOnto(startTangent(), endTangent(), start);
            break;
        }
    }
    return motion;
}

gp_Pnt Segment::pointAt(double distance) const {
    const double total = length();
    // Distances outside the segment are clamped to its ends: 15 along a line of length 10 gives
    // fraction 1, the end point. Zero length gives the start.
    const double fraction = total > 0 ? std::clamp(distance / total, 0.0, 1.0) : 0.0;
    switch (kind) {
        case Kind::line: return start.XYZ() + (end.XYZ() - start.XYZ()) * fraction;
        case Kind::arc: {
            gp_Trsf turn;
            turn.SetRotation(gp_Ax1(centre, axis), sweep * fraction);
            return start.Transformed(turn);
        }
        case Kind::other: {
            BRepAdaptor_Curve curve(edge);
            const bool reversed = edge.Orientation() == TopAbs_REVERSED;
            const double from = reversed ? curve.LastParameter() : curve.FirstParameter();
            // Arc length is measured from the travel start, so on a reversed edge it is negative
            // and walks back from the last parameter. Equal distances thus give equal spacing even
            // where the parametrisation is uneven.
            GCPnts_AbscissaPoint at(curve, reversed ? -fraction * total : fraction * total, from);
            return at.IsDone() ? curve.Value(at.Parameter()) : start;
        }
    }
    return start;
}

TopoDS_Edge Segment::toEdge() const {
    switch (kind) {
        case Kind::line: return BRepBuilderAPI_MakeEdge(start, end).Edge();
        case Kind::arc: {
            const gp_Pnt foot = axisFoot(*this, start);
            const double radius = foot.Distance(start);
            const gp_Dir xAxis(gp_Vec(foot, start));
            // The circle's X axis points at start, so parameter 0 is the start, and parameters
            // grow counterclockwise about zAxis. A sweep of -pi/2 about +Z therefore becomes 0 to
            // pi/2 about -Z.
            const gp_Dir zAxis = sweep >= 0 ? axis : axis.Reversed();
            const gp_Circ circle(gp_Ax2(foot, zAxis, xAxis), radius);
            const double angle = std::abs(sweep);
            // A full turn or more becomes one closed circle.
            if (angle >= 2 * M_PI - 1e-12) return BRepBuilderAPI_MakeEdge(circle).Edge();
            return BRepBuilderAPI_MakeEdge(circle, 0.0, angle).Edge();
        }
        case Kind::other: return edge;
    }
    return {};
}

double Path::length() const {
    double total = 0;
    for (const Segment& segment : segments) total += segment.length();
    return total;
}

TopoDS_Wire Path::toWire() const {
    BRepBuilderAPI_MakeWire wire;
    for (const Segment& segment : segments) wire.Add(segment.toEdge());
    return wire.Wire();
}

// Pieces must come in travel order. path is assigned only on success, so any failure leaves the
// caller's value untouched.
Acad::ErrorStatus makePath(const std::vector<Segment>& pieces, Path& path) {
    return guarded([&] {
        Path joined;
        for (const Segment& piece : pieces) {
            if (!isFinite(piece.start) || !isFinite(piece.end)) return Acad::eInvalidInput;
            if (piece.kind == Segment::Kind::arc && !std::isfinite(piece.sweep)) return Acad::eInvalidInput;
            // Negligible pieces are dropped before the gap check, so the next piece is compared
            // with the end of the last one kept.
            if (piece.length() <= kPointTolerance) continue;
            if (!joined.segments.empty() && joined.end().Distance(piece.start) > kPointTolerance)
                return Acad::eInvalidInput;
            joined.segments.push_back(piece);
            // Lines meet exactly; an arc keeps its own ends.
            Segment& added = joined.segments.back();
            // Moves the line's start onto the previous end, closing a gap of at most
            // kPointTolerance. Its end stays put, so such gaps do not accumulate along a run of
            // lines.
            if (joined.segments.size() > 1 && added.kind == Segment::Kind::line)
                added.start = joined.segments[joined.segments.size() - 2].end;
        }
        if (joined.segments.empty()) return Acad::eDegenerateGeometry;
        // Measured on the joined pieces, so a single full circle also counts as closed.
        joined.closed = joined.start().Distance(joined.end()) <= kPointTolerance;
        path = joined;
        return Acad::eOk;
    });
}

}  // namespace modeler
