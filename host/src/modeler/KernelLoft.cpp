#include <Approx_CurvilinearParameter.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFill.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <ShapeFix_Face.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>

#include "modeler/Kernel.h"

// A loft is ruled: the point at one parameter of a section's piece runs straight to the point at the same parameter
// of the next section's piece. Along a path the sections are carried without twist: in the frame that travels
// along the path, each point's coordinates change linearly with the distance from one section to the next. On a
// straight leg that is a ruled face; on an arc or a curve each face is interpolated closely along it. At a corner both
// legs end in the mitre plane, in the outline that the section there casts onto it along each leg.

namespace modeler {

namespace {

/// Faces along an arc or a curve are interpolated at least this often in the angle it turns through. A column of poles
/// interpolated between points 2 degrees apart strays from its arc by parts in 10^8, which moves a loft's volume as
/// much.
constexpr double kArcStep = M_PI / 360;
/// How far the fourth corner of a side may lie off the plane of the other three for the side to be made flat: the
/// kernel's edge tolerance, within which the plane fitted to all four holds its edges.
constexpr double kFlatCorner = 1e-7;
/// On a small side, no farther than this share of its shortest edge, and never less than a hundredth of the point
/// tolerance.
constexpr double kFlatCornerShare = 1e-9;

// ---- sections as rational pieces ----

/// A circular arc turning anticlockwise about its axis from its start.
struct Arc {
    gp_Pnt centre;
    gp_Dir axis;
    gp_Pnt start;
    double sweep = 0;
};

/// A stretch of an ellipse from one of its parameters to a greater one.
struct EllipticArc {
    gp_Elips ellipse;
    double first = 0;
    double last = 0;
};

/// One piece of a section's loop as a B-spline: a line of degree 1, an arc of a circle of degree 2 in quarter spans,
/// rational, an arc of an ellipse of degree 7 in spans of a sixteenth of a turn, polynomial, that runs with the
/// ellipse's own parameter. An arc that has not been blended keeps its circle or ellipse too, so that faces between
/// coaxial circles are cones and a section left as it is stays bounded by its own curve: an elliptic end bounded by
/// an ellipse whose parameter is not its side's meets the side only to a few millionths.
struct Piece {
    int degree = 1;
    std::vector<gp_Pnt> poles;
    std::vector<double> weights;
    std::optional<Arc> arc;
    std::optional<EllipticArc> ellipse;
    /// The parameter at the piece's start and the length of each span in it: an elliptic arc's is the ellipse's own.
    double knotStart = 0;
    double knotStep = 1;

    int spans() const { return degree == 1 ? 1 : static_cast<int>(poles.size() - 1) / degree; }
};

using Loop = std::vector<Piece>;
/// The outer loop first, then the holes.
using Outline = std::vector<Loop>;

Piece linePiece(const gp_Pnt& start, const gp_Pnt& end) {
    return {1, {start, end}, {1.0, 1.0}};
}

gp_Pnt axisFoot(const gp_Pnt& centre, const gp_Dir& axis, const gp_Pnt& at) {
    const gp_Vec along(axis);
    return centre.Translated(along * gp_Vec(centre, at).Dot(along));
}

/// An arc in spans of at most a quarter turn divided by `split`.
Piece arcPiece(const gp_Pnt& centre, const gp_Dir& axis, const gp_Pnt& start, double sweep, int split) {
    const int spans = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2 / split) - 1e-9)));
    const double step = sweep / spans;
    const gp_Ax1 turnAxis(axisFoot(centre, axis, start), axis);
    const auto turned = [&](const gp_Pnt& point, double angle) {
        gp_Trsf turn;
        turn.SetRotation(turnAxis, angle);
        return point.Transformed(turn);
    };
    const gp_Pnt foot = turnAxis.Location();
    Piece piece{2, {start}, {1.0}, Arc{foot, sweep >= 0 ? axis : axis.Reversed(), start, std::abs(sweep)}};
    for (int span = 0; span < spans; ++span) {
        const gp_Pnt middle = turned(start, (span + 0.5) * step);
        piece.poles.push_back(foot.Translated(gp_Vec(foot, middle) / std::cos(step / 2)));
        piece.weights.push_back(std::cos(step / 2));
        piece.poles.push_back(turned(start, (span + 1) * step));
        piece.weights.push_back(1.0);
    }
    return piece;
}

bool isFullCircle(const Path& loop) {
    return loop.segments.size() == 1 && loop.segments.front().kind == Segment::Kind::arc &&
           std::abs(std::abs(loop.segments.front().sweep) - 2 * M_PI) < 1e-9;
}

/// A circle as two half turns from the seam, turning about the axis.
Loop circleLoop(const gp_Pnt& centre, const gp_Dir& axis, double radius, const gp_Dir& seam, int split) {
    const gp_Pnt start = centre.Translated(gp_Vec(seam) * radius);
    gp_Trsf half;
    half.SetRotation(gp_Ax1(centre, axis), M_PI);
    return {arcPiece(centre, axis, start, M_PI, split), arcPiece(centre, axis, start.Transformed(half), M_PI, split)};
}

/// The stretch of an ellipse that the edge runs along, its ellipse turned so that it runs the edge's way; none for
/// edges on other curves.
std::optional<EllipticArc> ellipticArcOf(const TopoDS_Edge& edge) {
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    const auto ellipse = Handle(Geom_Ellipse)::DownCast(curve);
    if (ellipse.IsNull() || !(last > first)) return std::nullopt;
    EllipticArc arc{ellipse->Elips(), first, last};
    if (edge.Orientation() == TopAbs_REVERSED) {
        // Turned over about its major axis, the ellipse runs the other way: parameter t becomes -t.
        const gp_Ax2 frame = arc.ellipse.Position();
        arc.ellipse.SetPosition(gp_Ax2(frame.Location(), frame.Direction().Reversed(), frame.XDirection()));
        arc = {arc.ellipse, -last, -first};
    }
    return arc;
}

/// An elliptic arc in spans of at most a sixteenth of a turn divided by `split`, which follow it to 1e-10 of its
/// size. Its spans depend on its sweep alone, so that two ellipses of one sweep rule parameter by parameter.
Piece ellipsePiece(const EllipticArc& arc, int split) {
    const double sweep = arc.last - arc.first;
    const int spans = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 8 / split) - 1e-9)));
    const gp_Ax2& frame = arc.ellipse.Position();
    const gp_Vec x = gp_Vec(frame.XDirection()) * arc.ellipse.MajorRadius();
    const gp_Vec y = gp_Vec(frame.YDirection()) * arc.ellipse.MinorRadius();
    const gp_Vec centre(frame.Location().XYZ());
    const Handle(Geom_BSplineCurve) curve = hermiteSpline(
        [&](double t, int k) {
            const double turn = k * M_PI / 2;
            return (k == 0 ? centre : gp_Vec()) + x * std::cos(t + turn) + y * std::sin(t + turn);
        },
        arc.first, arc.last, spans);
    Piece piece{curve->Degree(), {}, {}, std::nullopt, arc, arc.first, sweep / spans};
    for (int i = 1; i <= curve->NbPoles(); ++i) piece.poles.push_back(curve->Pole(i)), piece.weights.push_back(1.0);
    // The spline's ends are the ellipse's own.
    piece.poles.front() = ElCLib::Value(arc.first, arc.ellipse);
    piece.poles.back() = ElCLib::Value(arc.last, arc.ellipse);
    return piece;
}

bool isWhole(const EllipticArc& arc) {
    return arc.last - arc.first >= 2 * M_PI - 1e-9;
}

/// A whole ellipse as two halves from its start, as a circle is.
Loop wholeEllipseLoop(const EllipticArc& arc, int split) {
    const double half = (arc.first + arc.last) / 2;
    return {ellipsePiece({arc.ellipse, arc.first, half}, split), ellipsePiece({arc.ellipse, half, arc.last}, split)};
}

/// The whole ellipse that the loop is, running its way; none for any other loop.
std::optional<EllipticArc> wholeEllipseOf(const Path& loop) {
    if (loop.segments.size() != 1 || loop.segments.front().kind != Segment::Kind::other) return std::nullopt;
    std::optional<EllipticArc> arc = ellipticArcOf(loop.segments.front().edge);
    if (!arc || !isWhole(*arc)) return std::nullopt;
    return arc;
}

/// The whole ellipse turned over, where it must, to run the way the reference runs, as `alignedTo` turns a circle;
/// its start stays where it was.
EllipticArc alignedTo(EllipticArc arc, const gp_Dir& reference, const gp_Vec& along) {
    const gp_Dir axis = arc.ellipse.Axis().Direction();
    const bool apart = along.Magnitude() > kPointTolerance
                           ? (gp_Vec(axis).Dot(along) >= 0) != (gp_Vec(reference).Dot(along) >= 0)
                           : gp_Vec(axis).Dot(gp_Vec(reference)) < 0;
    if (!apart) return arc;
    const gp_Ax2 frame = arc.ellipse.Position();
    arc.ellipse.SetPosition(gp_Ax2(frame.Location(), frame.Direction().Reversed(), frame.XDirection()));
    return {arc.ellipse, -arc.last, -arc.first};
}

/// The loop's pieces; false for curves that are neither lines, arcs nor elliptic arcs.
bool loopPieces(const Path& loop, int split, Loop& pieces) {
    for (const Segment& segment : loop.segments) {
        if (segment.kind == Segment::Kind::other) {
            const std::optional<EllipticArc> arc = ellipticArcOf(segment.edge);
            if (!arc) return false;
            if (!isWhole(*arc)) {
                pieces.push_back(ellipsePiece(*arc, split));
                continue;
            }
            for (const Piece& piece : wholeEllipseLoop(*arc, split)) pieces.push_back(piece);
            continue;
        }
        pieces.push_back(segment.kind == Segment::Kind::line
                             ? linePiece(segment.start, segment.end)
                             : arcPiece(segment.centre, segment.axis, segment.start, segment.sweep, split));
    }
    return !pieces.empty();
}

/// The distance from the point to the segment.
double distanceTo(const Segment& segment, const gp_Pnt& point) {
    if (segment.kind == Segment::Kind::line) {
        const gp_Vec run(segment.start, segment.end), to(segment.start, point);
        const double length = run.SquareMagnitude();
        const double t = length > 0 ? std::clamp(to.Dot(run) / length, 0.0, 1.0) : 0.0;
        return point.Distance(segment.start.Translated(run * t));
    }
    if (segment.kind == Segment::Kind::other) {
        const BRepAdaptor_Curve curve(segment.edge);
        gp_Pnt nearest;
        double parameter = 0;
        return ShapeAnalysis_Curve().Project(curve, point, Precision::Confusion(), nearest, parameter);
    }
    const gp_Vec axis(segment.axis);
    const gp_Pnt foot = axisFoot(segment.centre, segment.axis, segment.start);
    const gp_Vec from(foot, point);
    const double height = from.Dot(axis);
    const gp_Vec radial = from - axis * height;
    const gp_Vec x(foot, segment.start);
    const double radius = x.Magnitude();
    if (radial.Magnitude() <= kPointTolerance || radius <= kPointTolerance) return std::hypot(height, radius);
    double angle = x.AngleWithRef(radial, axis * (segment.sweep < 0 ? -1.0 : 1.0));
    if (angle < 0) angle += 2 * M_PI;
    if (angle <= std::abs(segment.sweep)) return std::hypot(height, radial.Magnitude() - radius);
    return std::min(point.Distance(segment.start), point.Distance(segment.end));
}

/// How many times finer than a quarter turn the sections' arcs are spanned. The kernel's curve intersector samples
/// each span at a few points, and two loops of a section that come closer than the sag of that polygon cross for it:
/// its checker rejects the cap between them (a ring whose wall was 3.7e-4 of its diameter, in quarter spans). The sag
/// falls with the square of the span, so each arc is spanned finely enough that it stays well below the arc's least
/// clearance from the section's other loops, relative to its radius.
int spanSplit(const std::vector<LoftSection>& sections) {
    constexpr double kSagShare = 4e-3;  // clearance / radius times split squared: five times the most that failed
    constexpr int kMostSplit = 64;
    constexpr int kSamplesPerTurn = 720;
    int split = 1;
    for (const LoftSection& section : sections) {
        for (size_t l = 0; section.size() > 1 && l < section.size(); ++l) {
            for (const Segment& arc : section[l].segments) {
                // An ellipse's spans sag as a circle's do whose radius is its major radius cubed over its minor
                // radius squared: its spans are as long as the major radius's and bend as its least radius of
                // curvature.
                double radius = 0, sweep = 0;
                std::function<gp_Pnt(double)> pointAt;
                const std::optional<EllipticArc> elliptic =
                    arc.kind == Segment::Kind::other ? ellipticArcOf(arc.edge) : std::nullopt;
                if (arc.kind == Segment::Kind::arc) {
                    radius = axisFoot(arc.centre, arc.axis, arc.start).Distance(arc.start);
                    sweep = arc.sweep;
                    pointAt = [&](double fraction) { return arc.pointAt(arc.length() * fraction); };
                } else if (elliptic) {
                    const double major = elliptic->ellipse.MajorRadius(), minor = elliptic->ellipse.MinorRadius();
                    radius = major * major * major / (minor * minor);
                    sweep = elliptic->last - elliptic->first;
                    pointAt = [&](double fraction) {
                        return ElCLib::Value(elliptic->first + sweep * fraction, elliptic->ellipse);
                    };
                } else {
                    continue;
                }
                const int samples =
                    std::max(8, static_cast<int>(std::ceil(std::abs(sweep) / (2 * M_PI) * kSamplesPerTurn)));
                double clearance = INFINITY;
                for (int k = 0; k <= samples; ++k) {
                    const gp_Pnt point = pointAt(static_cast<double>(k) / samples);
                    for (size_t other = 0; other < section.size(); ++other) {
                        if (other == l) continue;
                        for (const Segment& segment : section[other].segments)
                            clearance = std::min(clearance, distanceTo(segment, point));
                    }
                }
                if (!(radius > 0) || !(clearance < INFINITY)) continue;
                const double ratio = clearance / radius;
                const int wanted = ratio > 0 ? static_cast<int>(std::ceil(std::sqrt(kSagShare / ratio))) : kMostSplit;
                split = std::max(split, std::min(wanted, kMostSplit));
            }
        }
    }
    return split;
}

struct Circle {
    gp_Pnt centre;
    gp_Dir axis;  // the circle turns anticlockwise about it
    double radius = 0;
    gp_Dir seam;
};

Circle circleOf(const Segment& segment) {
    Circle circle;
    circle.axis = segment.sweep >= 0 ? segment.axis : segment.axis.Reversed();
    circle.centre = axisFoot(segment.centre, segment.axis, segment.start);
    circle.radius = circle.centre.Distance(segment.start);
    circle.seam = gp_Dir(gp_Vec(circle.centre, segment.start));
    return circle;
}

/// The minimal rotation that turns one direction onto another, about the origin.
gp_Trsf turnOnto(const gp_Dir& from, const gp_Dir& to) {
    gp_Trsf turn;
    const gp_Vec normal = gp_Vec(from).Crossed(gp_Vec(to));
    const double angle = std::atan2(normal.Magnitude(), gp_Vec(from).Dot(gp_Vec(to)));
    if (normal.Magnitude() > 1e-12) turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(normal)), angle);
    return turn;
}

/// The circle turned to run the way the reference runs and started where the reference's seam, turned without
/// twist into the circle's plane, points. `along`, when not zero, is the way from the reference to the circle:
/// both then turn the same way about it. Without it the axes must not point apart.
Circle alignedTo(Circle circle, const Circle& reference, const gp_Vec& along) {
    const bool apart = along.Magnitude() > kPointTolerance
                           ? (gp_Vec(circle.axis).Dot(along) >= 0) != (gp_Vec(reference.axis).Dot(along) >= 0)
                           : gp_Vec(circle.axis).Dot(gp_Vec(reference.axis)) < 0;
    if (apart) circle.axis.Reverse();
    gp_Vec seam = gp_Vec(reference.seam).Transformed(turnOnto(reference.axis, circle.axis));
    seam -= gp_Vec(circle.axis) * seam.Dot(gp_Vec(circle.axis));
    if (seam.Magnitude() > 1e-9) circle.seam = gp_Dir(seam);
    return circle;
}

/// Whether two pieces can be ruled parameter by parameter: the same degree, spans and weights.
bool matches(const Piece& a, const Piece& b) {
    if (a.degree != b.degree || a.poles.size() != b.poles.size()) return false;
    for (size_t i = 0; i < a.weights.size(); ++i) {
        if (std::abs(a.weights[i] - b.weights[i]) > 1e-9) return false;
    }
    return true;
}

bool matches(const Outline& a, const Outline& b) {
    if (a.size() != b.size()) return false;
    for (size_t l = 0; l < a.size(); ++l) {
        if (a[l].size() != b[l].size()) return false;
        for (size_t p = 0; p < a[l].size(); ++p) {
            if (!matches(a[l][p], b[l][p])) return false;
        }
    }
    return true;
}

/// A loop's centre and mean reach from it, to compare loops of sections of different sizes.
struct Spread {
    gp_Pnt centre;
    double size = 1;
};

Spread spreadOf(const Path& loop) {
    if (isFullCircle(loop)) {
        const Circle circle = circleOf(loop.segments.front());
        return {circle.centre, circle.radius};
    }
    gp_XYZ sum(0, 0, 0);
    for (const Segment& segment : loop.segments) sum += segment.start.XYZ();
    const gp_Pnt centre(sum / static_cast<double>(loop.segments.size()));
    double reach = 0;
    for (const Segment& segment : loop.segments) reach += centre.Distance(segment.start);
    return {centre, std::max(reach / static_cast<double>(loop.segments.size()), kPointTolerance)};
}

gp_Vec scaledOffset(const gp_Pnt& point, const Spread& from) {
    return gp_Vec(from.centre, point) / from.size;
}

/// Each section's holes in the order of the previous section's, each started where the previous one starts. A face
/// made by a Boolean lists its holes, and starts each, where the kernel chose; the outer loop keeps its own start.
std::vector<LoftSection> matchedHoles(std::vector<LoftSection> sections) {
    for (size_t s = 1; s < sections.size(); ++s) {
        const LoftSection& before = sections[s - 1];
        LoftSection& here = sections[s];
        const Spread outerBefore = spreadOf(before.front()), outerHere = spreadOf(here.front());
        for (size_t h = 1; h < before.size(); ++h) {
            const gp_Vec wanted = scaledOffset(spreadOf(before[h]).centre, outerBefore);
            size_t best = h;
            double bestGap = INFINITY;
            for (size_t c = h; c < here.size(); ++c) {
                if (here[c].segments.size() != before[h].segments.size()) continue;
                const double gap = (scaledOffset(spreadOf(here[c]).centre, outerHere) - wanted).Magnitude();
                if (gap < bestGap) bestGap = gap, best = c;
            }
            std::swap(here[h], here[best]);
            Path& loop = here[h];
            const size_t count = loop.segments.size();
            if (count != before[h].segments.size() || isFullCircle(loop)) continue;
            const Spread from = spreadOf(before[h]), to = spreadOf(loop);
            size_t shift = 0;
            double least = INFINITY;
            for (size_t k = 0; k < count; ++k) {
                double sum = 0;
                for (size_t i = 0; i < count; ++i) {
                    sum += (scaledOffset(loop.segments[(i + k) % count].start, to) -
                            scaledOffset(before[h].segments[i].start, from))
                               .SquareMagnitude();
                }
                if (sum < least) least = sum, shift = k;
            }
            std::rotate(loop.segments.begin(), loop.segments.begin() + static_cast<std::ptrdiff_t>(shift),
                        loop.segments.end());
        }
    }
    return sections;
}

/// The sections as rational outlines, consecutive circles aligned by `along` (the way from one section to the
/// next, or nothing to align by the axes alone). False when a section has a piece that is neither line nor arc.
bool outlinesOf(const std::vector<LoftSection>& given, const std::function<gp_Vec(size_t)>& along,
                std::vector<Outline>& outlines) {
    const std::vector<LoftSection> sections = matchedHoles(given);
    const int split = spanSplit(sections);
    std::vector<std::vector<std::optional<Circle>>> circles(sections.size());
    std::vector<std::vector<std::optional<gp_Dir>>> ellipseAxes(sections.size());
    for (size_t s = 0; s < sections.size(); ++s) {
        Outline outline;
        for (size_t l = 0; l < sections[s].size(); ++l) {
            const Path& loop = sections[s][l];
            std::optional<Circle> circle;
            std::optional<gp_Dir> ellipseAxis;
            if (isFullCircle(loop)) {
                circle = circleOf(loop.segments.front());
                if (s > 0 && l < circles[s - 1].size() && circles[s - 1][l])
                    circle = alignedTo(*circle, *circles[s - 1][l], along(s));
                outline.push_back(circleLoop(circle->centre, circle->axis, circle->radius, circle->seam, split));
            } else if (std::optional<EllipticArc> ellipse = wholeEllipseOf(loop)) {
                // Ellipses of opposite senses, ruled parameter by parameter, would fold the loft flat.
                if (s > 0 && l < ellipseAxes[s - 1].size() && ellipseAxes[s - 1][l])
                    ellipse = alignedTo(*ellipse, *ellipseAxes[s - 1][l], along(s));
                ellipseAxis = ellipse->ellipse.Axis().Direction();
                outline.push_back(wholeEllipseLoop(*ellipse, split));
            } else {
                Loop pieces;
                if (!loopPieces(loop, split, pieces)) return false;
                outline.push_back(pieces);
            }
            circles[s].push_back(circle);
            ellipseAxes[s].push_back(ellipseAxis);
        }
        outlines.push_back(outline);
    }
    return true;
}

Outline transformed(Outline outline, const gp_Trsf& motion) {
    for (Loop& loop : outline) {
        for (Piece& piece : loop) {
            for (gp_Pnt& pole : piece.poles) pole.Transform(motion);
            if (piece.arc) {
                piece.arc->centre.Transform(motion), piece.arc->start.Transform(motion);
                piece.arc->axis.Transform(motion);
            }
            if (piece.ellipse) piece.ellipse->ellipse.Transform(motion);
        }
    }
    return outline;
}

Outline blended(Outline from, const Outline& to, double fraction) {
    if (fraction <= 0) return from;
    if (fraction >= 1) return to;
    for (size_t l = 0; l < from.size(); ++l) {
        for (size_t p = 0; p < from[l].size(); ++p) {
            from[l][p].arc.reset();
            from[l][p].ellipse.reset();
            for (size_t k = 0; k < from[l][p].poles.size(); ++k) {
                gp_Pnt& pole = from[l][p].poles[k];
                pole = gp_Pnt(pole.XYZ() * (1 - fraction) + to[l][p].poles[k].XYZ() * fraction);
            }
        }
    }
    return from;
}

// ---- faces ----

/// How far the fourth of the corners may lie off the plane of the other three for their side to be made flat.
double flatCornerReach(const std::vector<gp_Pnt>& corners) {
    double shortest = corners.back().Distance(corners.front());
    for (size_t i = 0; i + 1 < corners.size(); ++i) shortest = std::min(shortest, corners[i].Distance(corners[i + 1]));
    return std::max(kPointTolerance * 1e-2, std::min(kFlatCorner, kFlatCornerShare * shortest));
}

/// A flat face through three or four points, or a ruled one when they are not in one plane. Four corners that lie
/// within the kernel's edge tolerance of one plane make a flat face: sections placed far from the origin, in frames
/// worked out from points a hundredth apart, leave a flat side's corners that far off its plane; ruled, such a side
/// meets a round body in fitted edges, and a Boolean with it comes out parts in a million off, or fails. A side a few
/// tenths of a unit across stays ruled with its corner that far off: made flat, it left the parts of the body on
/// either side of a cut across it parts in a hundred million off.
TopoDS_Face sideFace(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, const gp_Pnt& d) {
    std::vector<gp_Pnt> corners{a, b};
    for (const gp_Pnt& point : {c, d}) {
        if (point.Distance(corners.back()) > kPointTolerance && point.Distance(corners.front()) > kPointTolerance)
            corners.push_back(point);
    }
    const gp_Vec normal = gp_Vec(a, b).Crossed(gp_Vec(a, corners.back()));
    const bool flat =
        corners.size() == 3 || (normal.Magnitude() > 0 &&
                                std::abs(gp_Vec(a, corners[2]).Dot(normal.Normalized())) <= flatCornerReach(corners));
    if (flat) {
        BRepBuilderAPI_MakePolygon polygon;
        for (const gp_Pnt& point : corners) polygon.Add(point);
        polygon.Close();
        BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
        if (face.IsDone()) return face.Face();
    }
    return BRepFill::Face(BRepBuilderAPI_MakeEdge(a, b).Edge(), BRepBuilderAPI_MakeEdge(d, c).Edge());
}

void knotsOf(const Piece& piece, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& multiplicities) {
    const int spans = piece.spans();
    knots.Resize(1, spans + 1, false);
    multiplicities.Resize(1, spans + 1, false);
    for (int k = 0; k <= spans; ++k) {
        knots(k + 1) = piece.knotStart + piece.knotStep * k;
        multiplicities(k + 1) = (k == 0 || k == spans) ? piece.degree + 1 : piece.degree;
    }
}

TopoDS_Edge arcEdge(const Arc& arc) {
    const gp_Circ circle(gp_Ax2(arc.centre, arc.axis, gp_Dir(gp_Vec(arc.centre, arc.start))),
                         arc.centre.Distance(arc.start));
    return BRepBuilderAPI_MakeEdge(circle, 0.0, arc.sweep).Edge();
}

TopoDS_Edge pieceEdge(const Piece& piece) {
    if (piece.degree == 1) return BRepBuilderAPI_MakeEdge(piece.poles.front(), piece.poles.back()).Edge();
    if (piece.arc) return arcEdge(*piece.arc);
    if (piece.ellipse)
        return BRepBuilderAPI_MakeEdge(piece.ellipse->ellipse, piece.ellipse->first, piece.ellipse->last).Edge();
    TColgp_Array1OfPnt poles(1, static_cast<int>(piece.poles.size()));
    TColStd_Array1OfReal weights(1, static_cast<int>(piece.poles.size()));
    for (size_t k = 0; k < piece.poles.size(); ++k) poles(k + 1) = piece.poles[k], weights(k + 1) = piece.weights[k];
    TColStd_Array1OfReal knots(1, 1);
    TColStd_Array1OfInteger multiplicities(1, 1);
    knotsOf(piece, knots, multiplicities);
    return BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(poles, weights, knots, multiplicities, piece.degree)).Edge();
}

/// The face whose rows of poles run across the pieces and whose columns are the given curves, one per pole,
/// all of one degree and knots. The pieces' weights hold along every column.
TopoDS_Face gridFace(const Piece& piece, const std::vector<Handle(Geom_BSplineCurve)>& columns) {
    const Handle(Geom_BSplineCurve)& first = columns.front();
    const int across = static_cast<int>(piece.poles.size()), along = first->NbPoles();
    TColgp_Array2OfPnt poles(1, across, 1, along);
    TColStd_Array2OfReal weights(1, across, 1, along);
    for (int i = 1; i <= across; ++i) {
        for (int j = 1; j <= along; ++j) {
            poles(i, j) = columns[i - 1]->Pole(j);
            weights(i, j) = piece.weights[i - 1];
        }
    }
    TColStd_Array1OfReal uKnots(1, 1);
    TColStd_Array1OfInteger uMultiplicities(1, 1);
    knotsOf(piece, uKnots, uMultiplicities);
    TColStd_Array1OfReal vKnots(1, first->NbKnots());
    TColStd_Array1OfInteger vMultiplicities(1, first->NbKnots());
    first->Knots(vKnots);
    first->Multiplicities(vMultiplicities);
    const Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, weights, uKnots, vKnots, uMultiplicities,
                                                                        vMultiplicities, piece.degree, first->Degree());
    return BRepBuilderAPI_MakeFace(surface, 1e-7).Face();
}

/// The face of the cone or cylinder ruled between two arcs on one axis, turned alike; null for any other arcs.
TopoDS_Face coneFace(const Arc& lower, const Arc& upper) {
    const gp_Vec axis(lower.axis);
    const gp_Vec rise(lower.centre, upper.centre);
    const double height = rise.Dot(axis);
    const gp_Dir seam(gp_Vec(lower.centre, lower.start));
    const gp_Vec upperSeam(upper.centre, upper.start);
    const double lowerRadius = lower.centre.Distance(lower.start), upperRadius = upperSeam.Magnitude();
    const double scale = std::max({lowerRadius, upperRadius, std::abs(height)});
    if (!lower.axis.IsParallel(upper.axis, 1e-12) || axis.Dot(gp_Vec(upper.axis)) < 0 ||
        (rise - axis * height).Magnitude() > 1e-12 * scale || std::abs(height) <= kPointTolerance ||
        std::abs(lower.sweep - upper.sweep) > 1e-12 || !seam.IsParallel(gp_Dir(upperSeam), 1e-12) ||
        gp_Vec(seam).Dot(upperSeam) < 0)
        return {};
    const gp_Ax3 frame(lower.centre, lower.axis, seam);
    if (std::abs(upperRadius - lowerRadius) <= 1e-12 * scale) {
        const double low = std::min(0.0, height), high = std::max(0.0, height);
        return BRepBuilderAPI_MakeFace(gp_Cylinder(frame, lowerRadius), 0, lower.sweep, low, high).Face();
    }
    const double angle = std::atan((upperRadius - lowerRadius) / height);
    const double slant = height / std::cos(angle);
    return BRepBuilderAPI_MakeFace(gp_Cone(frame, angle, lowerRadius), 0, lower.sweep, std::min(0.0, slant),
                                   std::max(0.0, slant))
        .Face();
}

/// The straight column from one pole to another.
Handle(Geom_BSplineCurve) straightColumn(const gp_Pnt& from, const gp_Pnt& to) {
    TColgp_Array1OfPnt poles(1, 2);
    poles(1) = from, poles(2) = to;
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0, knots(2) = 1;
    TColStd_Array1OfInteger multiplicities(1, 2);
    multiplicities(1) = multiplicities(2) = 2;
    return new Geom_BSplineCurve(poles, knots, multiplicities, 1);
}

/// The side faces ruled between two placed outlines of one structure.
void ruledFaces(const Outline& lower, const Outline& upper, std::vector<TopoDS_Face>& faces) {
    for (size_t l = 0; l < lower.size(); ++l) {
        for (size_t p = 0; p < lower[l].size(); ++p) {
            const Piece& a = lower[l][p];
            const Piece& b = upper[l][p];
            if (a.degree == 1) {
                faces.push_back(sideFace(a.poles.front(), a.poles.back(), b.poles.back(), b.poles.front()));
                continue;
            }
            if (a.arc && b.arc) {
                const TopoDS_Face cone = coneFace(*a.arc, *b.arc);
                if (!cone.IsNull()) {
                    faces.push_back(cone);
                    continue;
                }
            }
            std::vector<Handle(Geom_BSplineCurve)> columns;
            for (size_t k = 0; k < a.poles.size(); ++k) columns.push_back(straightColumn(a.poles[k], b.poles[k]));
            faces.push_back(gridFace(a, columns));
        }
    }
}

/// A turn about an arc's axis: the outline at the start of the turn and, turned back to that start, the outline
/// at its end. The point between runs from the one to the other as it turns.
struct Turn {
    gp_Ax1 axis;
    double angle = 0;
};

gp_Pnt turnedBy(const gp_Pnt& point, const gp_Ax1& axis, double angle) {
    gp_Trsf turn;
    turn.SetRotation(axis, angle);
    return point.Transformed(turn);
}

/// The column of one pole along a turn, interpolated with its exact tangents.
Handle(Geom_BSplineCurve) turningColumn(const gp_Pnt& from, const gp_Pnt& to, const Turn& turn, int steps) {
    const gp_Vec axis(turn.axis.Direction());
    const gp_Vec change(from, to);
    const auto at = [&](double fraction) {
        return turnedBy(gp_Pnt(from.XYZ() + change.XYZ() * fraction), turn.axis, turn.angle * fraction);
    };
    const auto tangent = [&](double fraction) {
        const gp_Pnt point = at(fraction);
        gp_Trsf rotation;
        rotation.SetRotation(turn.axis, turn.angle * fraction);
        return axis.Crossed(gp_Vec(turn.axis.Location(), point)) * turn.angle + change.Transformed(rotation);
    };
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, steps + 1);
    Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double fraction = static_cast<double>(i) / steps;
        points->SetValue(i + 1, at(fraction));
        parameters->SetValue(i + 1, fraction);
    }
    GeomAPI_Interpolate interpolation(points, parameters, Standard_False, 1e-12);
    interpolation.Load(tangent(0), tangent(1), Standard_False);
    interpolation.Perform();
    if (!interpolation.IsDone()) throw Standard_Failure("loft column failed");
    return interpolation.Curve();
}

/// Whether a line piece, at the start of the turn and turned back from its end, lies in one plane square to the
/// turn's axis, within the reach by which a side's fourth corner may lie off the plane of the other three: it then
/// turns within that plane.
bool squareToAxis(const Piece& lower, const Piece& upperBack, const Turn& turn) {
    if (lower.degree != 1) return false;
    const std::vector<gp_Pnt> corners{lower.poles.front(), lower.poles.back(), upperBack.poles.back(),
                                      upperBack.poles.front()};
    // A section lofted to itself turns back onto the start piece: its reach is the piece's own, not that of the
    // sides of no length between the coinciding corners.
    std::vector<gp_Pnt> distinct{corners[0], corners[1]};
    for (const gp_Pnt& corner : {corners[2], corners[3]}) {
        if (corner.Distance(distinct.back()) > kPointTolerance && corner.Distance(distinct.front()) > kPointTolerance)
            distinct.push_back(corner);
    }
    const gp_Vec axis(turn.axis.Direction());
    const double level = gp_Vec(turn.axis.Location(), corners.front()).Dot(axis);
    const double reach = flatCornerReach(distinct);
    return std::all_of(corners.begin(), corners.end(), [&](const gp_Pnt& corner) {
        return std::abs(gp_Vec(turn.axis.Location(), corner).Dot(axis) - level) <= reach;
    });
}

/// The flat face that a line piece square to the turn's axis sweeps over, bounded by the piece at either end of the
/// turn and the columns of its ends, which its neighbours share. Made as a plane, it meets another body as a plane
/// does: as a surface fitted through the columns it met a round bar in a fitted edge, and left the bar a few parts in
/// 10^8 light. Null where it cannot be made.
TopoDS_Face flatTurningFace(const Handle(Geom_BSplineCurve) & first, const Handle(Geom_BSplineCurve) & last,
                            const Turn& turn) {
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(first->StartPoint(), last->StartPoint()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(last).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(last->EndPoint(), first->EndPoint()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(first).Edge());
    if (!wire.IsDone()) return {};
    BRepBuilderAPI_MakeFace maker(gp_Pln(first->StartPoint(), turn.axis.Direction()), wire.Wire(), Standard_True);
    if (!maker.IsDone()) return {};
    ShapeFix_Face fix(maker.Face());
    fix.FixOrientation();
    return fix.Face();
}

/// A line piece that turns unchanged, the section lofted to itself, in a plane through the turn's axis and clear of
/// it: every point of it runs round a circle about the axis. The axis is turned so that the piece turns anticlockwise
/// about it by `sweep`.
struct TurnedLine {
    gp_Pnt start, end;
    gp_Dir axis, seam;
    gp_Pnt startFoot, endFoot;
    double startRadius = 0, rise = 0, spread = 0, sweep = 0, reach = 0;
};

/// The line piece as it turns unchanged; none for one that changes along the turn by more than the reach of a flat
/// side's corner, lies off a plane through the axis or touches the axis.
std::optional<TurnedLine> turnedLine(const Piece& lower, const Piece& upperBack, const Turn& turn) {
    if (lower.degree != 1) return std::nullopt;
    TurnedLine line{lower.poles.front(), lower.poles.back()};
    line.reach = flatCornerReach({line.start, line.end});
    if (line.start.Distance(upperBack.poles.front()) > line.reach ||
        line.end.Distance(upperBack.poles.back()) > line.reach)
        return std::nullopt;
    line.axis = turn.angle >= 0 ? turn.axis.Direction() : turn.axis.Direction().Reversed();
    line.sweep = std::abs(turn.angle);
    line.startFoot = axisFoot(turn.axis.Location(), line.axis, line.start);
    line.endFoot = axisFoot(turn.axis.Location(), line.axis, line.end);
    const gp_Vec outStart(line.startFoot, line.start), outEnd(line.endFoot, line.end);
    line.startRadius = outStart.Magnitude();
    if (line.startRadius <= kPointTolerance || outEnd.Magnitude() <= kPointTolerance) return std::nullopt;
    line.seam = gp_Dir(outStart);
    if (outEnd.Dot(gp_Vec(line.seam)) <= 0 ||
        std::abs(outEnd.Dot(gp_Vec(line.axis).Crossed(gp_Vec(line.seam)))) > line.reach)
        return std::nullopt;
    line.rise = gp_Vec(line.startFoot, line.endFoot).Dot(gp_Vec(line.axis));
    line.spread = outEnd.Magnitude() - line.startRadius;
    return line;
}

/// The face that the line sweeps, on its own surface: a plane where it stands square to the axis within its reach,
/// bounded by the arcs of its ends; a cylinder where it runs along the axis; else a cone. Null where it cannot be made.
TopoDS_Face revolvedFace(const TurnedLine& line) {
    if (std::abs(line.rise) <= line.reach) {
        const TopoDS_Edge startArc = arcEdge({line.startFoot, line.axis, line.start, line.sweep});
        const TopoDS_Edge endArc = arcEdge({line.endFoot, line.axis, line.end, line.sweep});
        BRepBuilderAPI_MakeWire wire;
        wire.Add(BRepBuilderAPI_MakeEdge(line.start, line.end).Edge());
        wire.Add(endArc);
        wire.Add(BRepBuilderAPI_MakeEdge(BRep_Tool::Pnt(TopExp::LastVertex(endArc)),
                                         BRep_Tool::Pnt(TopExp::LastVertex(startArc)))
                     .Edge());
        wire.Add(startArc);
        if (!wire.IsDone()) return {};
        BRepBuilderAPI_MakeFace maker(gp_Pln(line.start, line.axis), wire.Wire(), Standard_True);
        if (!maker.IsDone()) return {};
        ShapeFix_Face fix(maker.Face());
        fix.FixOrientation();
        return fix.Face();
    }
    const gp_Ax3 frame(line.startFoot, line.axis, line.seam);
    const double low = std::min(0.0, line.rise), high = std::max(0.0, line.rise);
    if (std::abs(line.spread) <= line.reach)
        return BRepBuilderAPI_MakeFace(gp_Cylinder(frame, line.startRadius), 0, line.sweep, low, high).Face();
    // The slant is worked out from the larger of the angle's sine and cosine, so that a cone nearly flat or nearly
    // upright ends on the piece's far end as the kernel evaluates it.
    const double angle = std::atan(line.spread / line.rise);
    if (std::abs(angle) >= M_PI / 2 - 1e-15) return {};
    const double slant = std::abs(std::sin(angle)) > std::abs(std::cos(angle)) ? line.spread / std::sin(angle)
                                                                               : line.rise / std::cos(angle);
    return BRepBuilderAPI_MakeFace(gp_Cone(frame, angle, line.startRadius), 0, line.sweep, std::min(0.0, slant),
                                   std::max(0.0, slant))
        .Face();
}

/// The faces of a loop of lines that turns unchanged, each on its own surface and each bounded by the arcs of its
/// ends, which its neighbours share: fitted through the columns, a foot nearly square to the axis met a round bar in
/// an edge fitted to 7e-5 and left the bar parts in 10^8 light. A loop with any other piece keeps its columns: the
/// interpolated columns need not meet the exact arcs within the tolerance at which the faces are sewn, and a cut's
/// loft round an arc of radius about 7,700 that mixed the two did not close. None where a face cannot be made.
std::optional<std::vector<TopoDS_Face>> revolvedLoop(const Loop& lower, const Loop& upperBack, const Turn& turn) {
    std::vector<TopoDS_Face> faces;
    for (size_t p = 0; p < lower.size(); ++p) {
        const std::optional<TurnedLine> line = turnedLine(lower[p], upperBack[p], turn);
        if (!line) return std::nullopt;
        faces.push_back(revolvedFace(*line));
        if (faces.back().IsNull()) return std::nullopt;
    }
    return faces;
}

void turningFaces(const Outline& lower, const Outline& upperBack, const Turn& turn, std::vector<TopoDS_Face>& faces) {
    const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(turn.angle) / kArcStep)));
    for (size_t l = 0; l < lower.size(); ++l) {
        if (const auto revolved = revolvedLoop(lower[l], upperBack[l], turn)) {
            faces.insert(faces.end(), revolved->begin(), revolved->end());
            continue;
        }
        for (size_t p = 0; p < lower[l].size(); ++p) {
            const Piece& a = lower[l][p];
            const Piece& b = upperBack[l][p];
            std::vector<Handle(Geom_BSplineCurve)> columns;
            for (size_t k = 0; k < a.poles.size(); ++k)
                columns.push_back(turningColumn(a.poles[k], b.poles[k], turn, steps));
            if (squareToAxis(a, b, turn)) {
                const TopoDS_Face flat = flatTurningFace(columns.front(), columns.back(), turn);
                if (!flat.IsNull()) {
                    faces.push_back(flat);
                    continue;
                }
            }
            faces.push_back(gridFace(a, columns));
        }
    }
}

/// A cap's outline bounded as the sides beside it end. An arc stays a circle where the side along it is a cone, whose
/// end runs with the angle as the circle does; beside a fitted side it becomes the rational spline that the side ends
/// in, the same circle run by the side's parameter. The sewing re-fits a circle to a fitted side's parameter, or that
/// spline to the circle's, only to about 1e-6, and the kernel measures both faces within the bounds so fitted: a thin
/// tube along an arc came out parts in 10^7 over. `ruledTo` is the outline that a straight stretch rules the cap to,
/// the cap being its first end where `capFirst` is set; null where the sides are fitted along a turn or a curve.
Outline boundedAsItsSides(Outline cap, const Outline* ruledTo, bool capFirst) {
    for (size_t l = 0; l < cap.size(); ++l) {
        for (size_t p = 0; p < cap[l].size(); ++p) {
            Piece& piece = cap[l][p];
            if (!piece.arc) continue;
            const Piece* other = ruledTo != nullptr ? &(*ruledTo)[l][p] : nullptr;
            const bool cone =
                other != nullptr && other->arc &&
                !(capFirst ? coneFace(*piece.arc, *other->arc) : coneFace(*other->arc, *piece.arc)).IsNull();
            if (!cone) piece.arc.reset();
        }
    }
    return cap;
}

/// The planar face of a placed outline, holes included; null when it cannot be made.
TopoDS_Face capFace(const Outline& outline) {
    std::vector<TopoDS_Wire> wires;
    for (const Loop& loop : outline) {
        BRepBuilderAPI_MakeWire wire;
        for (const Piece& piece : loop) wire.Add(pieceEdge(piece));
        if (!wire.IsDone()) return {};
        wires.push_back(wire.Wire());
    }
    BRepBuilderAPI_MakeFace maker(wires.front(), Standard_True);
    if (!maker.IsDone()) return {};
    for (size_t w = 1; w < wires.size(); ++w) maker.Add(wires[w]);
    ShapeFix_Face fix(maker.Face());
    fix.FixOrientation();
    restoreEllipsesInPlanes(fix.Face());
    return fix.Face();
}

bool checkedVolume(const TopoDS_Shape& shape) {
    if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass() > 0;
}

}  // namespace

TopoDS_Shape closeFaces(const std::vector<TopoDS_Face>& faces) {
    BRepBuilderAPI_Sewing sewing(1e-7);
    for (const TopoDS_Face& face : faces) {
        if (face.IsNull()) return {};
        sewing.Add(face);
    }
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    TopExp_Explorer shells(sewn, TopAbs_SHELL);
    if (!shells.More()) return {};
    const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
    shells.Next();
    if (shells.More() || TopExp_Explorer(sewn, TopAbs_FACE, TopAbs_SHELL).More()) return {};
    BRepBuilderAPI_MakeSolid maker(shell);
    if (!maker.IsDone()) return {};
    TopoDS_Solid made = maker.Solid();
    BRepLib::OrientClosedSolid(made);
    return made;
}

namespace {

// ---- lofts without a path ----

bool isPolygon(const Path& loop) {
    return std::all_of(loop.segments.begin(), loop.segments.end(),
                       [](const Segment& segment) { return segment.kind == Segment::Kind::line; });
}

bool allCoplanar(const std::vector<LoftSection>& sections) {
    TopoDS_Face face;
    if (makeFace(sections.front().front(), std::nullopt, face) != Acad::eOk) return false;
    gp_Pln plane;
    if (!facePlane(face, plane)) return false;
    for (const LoftSection& section : sections) {
        for (const Segment& segment : section.front().segments) {
            if (plane.Distance(segment.start) > kPointTolerance ||
                plane.Distance(segment.pointAt(segment.length() / 2)) > kPointTolerance)
                return false;
        }
    }
    return true;
}

/// The loft of closed polygons of one vertex count without holes, its flat sides planes.
TopoDS_Shape polygonLoft(const std::vector<LoftSection>& sections) {
    std::vector<TopoDS_Face> faces;
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        const std::vector<Segment>& lower = sections[s].front().segments;
        const std::vector<Segment>& upper = sections[s + 1].front().segments;
        for (size_t i = 0; i < lower.size(); ++i)
            faces.push_back(sideFace(lower[i].start, lower[i].end, upper[i].end, upper[i].start));
    }
    for (const LoftSection* cap : {&sections.front(), &sections.back()}) {
        TopoDS_Face face;
        if (makeFace(cap->front(), std::nullopt, face) != Acad::eOk) return {};
        faces.push_back(face);
    }
    return closeFaces(faces);
}

/// The kernel's ruled loft through one loop of each section, for loops that cannot be ruled piece by piece.
TopoDS_Shape thruSections(const std::vector<LoftSection>& sections, size_t loop) {
    BRepOffsetAPI_ThruSections thru(Standard_True, Standard_True);
    thru.CheckCompatibility(Standard_False);
    for (const LoftSection& section : sections) thru.AddWire(section[loop].toWire());
    thru.Build();
    if (!thru.IsDone()) return {};
    restoreEllipsesInPlanes(thru.Shape());
    return thru.Shape();
}

TopoDS_Shape looseLoft(const std::vector<LoftSection>& sections) {
    TopoDS_Shape made = thruSections(sections, 0);
    for (size_t hole = 1; !made.IsNull() && hole < sections.front().size(); ++hole) {
        const TopoDS_Shape bore = thruSections(sections, hole);
        if (bore.IsNull() || !checkedVolume(bore)) return {};
        BRepAlgoAPI_Cut cut(made, bore);
        made = cut.IsDone() ? cut.Shape() : TopoDS_Shape();
    }
    return made;
}

TopoDS_Shape ruledLoft(const std::vector<Outline>& outlines) {
    std::vector<TopoDS_Face> faces;
    for (size_t s = 0; s + 1 < outlines.size(); ++s) ruledFaces(outlines[s], outlines[s + 1], faces);
    faces.push_back(capFace(boundedAsItsSides(outlines.front(), &outlines[1], true)));
    faces.push_back(capFace(boundedAsItsSides(outlines.back(), &outlines[outlines.size() - 2], false)));
    return closeFaces(faces);
}

bool alongOtherCurves(const std::vector<LoftSection>& sections) {
    return std::any_of(sections.begin(), sections.end(), [](const LoftSection& section) {
        return std::any_of(section.begin(), section.end(), [](const Path& loop) {
            return std::any_of(loop.segments.begin(), loop.segments.end(),
                               [](const Segment& segment) { return segment.kind == Segment::Kind::other; });
        });
    });
}

bool sameStructure(const std::vector<Outline>& outlines) {
    return std::all_of(outlines.begin(), outlines.end(),
                       [&](const Outline& outline) { return matches(outline, outlines.front()); });
}

bool validSections(const std::vector<LoftSection>& sections) {
    if (sections.size() < 2) return false;
    for (const LoftSection& section : sections) {
        if (section.empty() || section.size() != sections.front().size()) return false;
        for (const Path& loop : section) {
            if (loop.segments.empty() || !loop.closed) return false;
        }
    }
    return true;
}

// ---- lofts along a path ----

struct Station {
    size_t segment = 0;
    double distance = 0;  // along the segment
    double along = 0;     // along the path
};

gp_Vec tangentAt(const Segment& segment, const gp_Pnt& point) {
    if (segment.kind == Segment::Kind::line) return segment.startTangent();
    gp_Vec tangent = gp_Vec(segment.axis).Crossed(gp_Vec(axisFoot(segment.centre, segment.axis, point), point));
    if (segment.sweep < 0) tangent.Reverse();
    return tangent.Magnitude() > 0 ? tangent.Normalized() : tangent;
}

/// The path's length up to the start of each segment, and the total last.
std::vector<double> segmentOffsets(const Path& path) {
    std::vector<double> offsets{0};
    for (const Segment& segment : path.segments) offsets.push_back(offsets.back() + segment.length());
    return offsets;
}

/// The point at the distance along the segment run on past its ends: a line along its direction, an arc round its
/// circle; negative distances lie before its start.
gp_Pnt pointOnContinued(const Segment& segment, double distance) {
    if (segment.kind == Segment::Kind::line) return segment.start.Translated(segment.startTangent() * distance);
    const double length = segment.length();
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(segment.centre, segment.axis), length > 0 ? segment.sweep * distance / length : 0);
    return segment.start.Transformed(turn);
}

/// Where the path crosses the section's plane nearest its centre; at a joint, on the leg the section stands
/// most squarely on. False when the path does not cross the plane. Where `runOnLimit` is positive, only the crossings
/// of an open path's end pieces run on past its ends by up to that far are taken, a line along its direction and an
/// arc round its circle: the station's distance then lies before the start of the first piece or past the end of
/// the last. Where both ends reach one place, as round an arc whose ends nearly meet, it lies past the end, or before
/// the start where `firstSection` is set: the first section stands at the start, the others after it.
bool locate(const Path& path, const gp_Pln& plane, const gp_Pnt& centre, Station& station, double runOnLimit = 0,
            bool firstSection = false) {
    const bool continued = runOnLimit > 0;
    const std::vector<double> offsets = segmentOffsets(path);
    const gp_Vec normal(plane.Axis().Direction());
    const auto height = [&](const gp_Pnt& point) { return gp_Vec(plane.Location(), point).Dot(normal); };
    double bestGap = INFINITY, bestSquare = -1, bestRunOn = INFINITY;
    bool found = false, bestPreferred = false;
    const size_t last = path.segments.size() - 1;
    const auto consider = [&](size_t index, double distance) {
        const Segment& segment = path.segments[index];
        const double length = segment.length();
        const bool before = distance < -kPointTolerance;
        const bool past = distance > length + kPointTolerance;
        if (continued ? path.closed || !((before && index == 0) || (past && index == last)) : before || past) return;
        if (!continued) distance = std::clamp(distance, 0.0, length);
        const gp_Pnt point = continued ? pointOnContinued(segment, distance) : segment.pointAt(distance);
        const double gap = point.Distance(centre);
        const double square = std::abs(tangentAt(segment, point).Dot(normal));
        // Of places as near, the one the end the section belongs to reaches, then the one the shorter run-on
        // reaches: round a circle both ends reach every point.
        const double runOn = !continued ? 0 : before ? -distance : distance - length;
        if (runOn > runOnLimit) return;
        const bool preferred = continued && (firstSection ? before : past);
        const bool better = preferred != bestPreferred ? preferred : runOn < bestRunOn - kPointTolerance;
        const bool alike = preferred == bestPreferred && runOn <= bestRunOn + kPointTolerance;
        if (gap < bestGap - kPointTolerance ||
            (gap <= bestGap + kPointTolerance && (better || (alike && square > bestSquare)))) {
            bestGap = std::min(gap, bestGap), bestSquare = square, bestRunOn = runOn, bestPreferred = preferred;
            station = {index, distance, offsets[index] + distance};
            found = true;
        }
    };
    for (size_t i = 0; i < path.segments.size(); ++i) {
        const Segment& segment = path.segments[i];
        const double length = segment.length();
        if (segment.kind == Segment::Kind::line) {
            const double rise = height(segment.end) - height(segment.start);
            if (std::abs(rise) > 1e-14 * length) consider(i, -height(segment.start) / rise * length);
            continue;
        }
        // On the arc: h(phi) = c + a cos(phi) + b sin(phi), phi turned from the start the way the arc turns.
        const gp_Pnt foot = axisFoot(segment.centre, segment.axis, segment.start);
        const double radius = foot.Distance(segment.start);
        const gp_Vec x(foot, segment.start);
        const gp_Vec y = gp_Vec(segment.axis).Crossed(x) * (segment.sweep < 0 ? -1.0 : 1.0);
        const double c = height(foot), a = x.Dot(normal), b = y.Dot(normal);
        const double reach = std::hypot(a, b);
        if (reach <= 1e-14 * radius || std::abs(c) > reach * (1 + 1e-12)) continue;
        const double base = std::atan2(b, a), spread = std::acos(std::clamp(-c / reach, -1.0, 1.0));
        for (const double phi : {base + spread, base - spread}) {
            double turn = std::remainder(phi, 2 * M_PI);
            if (turn < -1e-9) turn += 2 * M_PI;
            consider(i, turn * radius);
            if (turn < 1e-9) consider(i, (turn + 2 * M_PI) * radius);
            // Round the circle the crossing lies as far before the arc's start as past its end.
            if (continued) consider(i, (turn - 2 * M_PI) * radius);
        }
    }
    return found;
}

Path reversed(const Path& path) {
    Path back;
    back.closed = path.closed;
    for (auto it = path.segments.rbegin(); it != path.segments.rend(); ++it) {
        back.segments.push_back(it->kind == Segment::Kind::line
                                    ? Segment::line(it->end, it->start)
                                    : Segment::arc(it->centre, it->axis, it->end, -it->sweep));
    }
    return back;
}

/// The motions that carry the path's start frame along it, without twist.
struct Travel {
    std::vector<gp_Trsf> starts;  // to the start of each segment, past the corner before it
    std::vector<gp_Trsf> ends;    // to the end of each segment, before the corner after it
};

Travel travelOf(const Path& path) {
    Travel travel;
    gp_Trsf motion;
    for (size_t i = 0; i < path.segments.size(); ++i) {
        const Segment& here = path.segments[i];
        if (i > 0) {
            gp_Trsf turn = turnOnto(gp_Dir(path.segments[i - 1].endTangent()), gp_Dir(here.startTangent()));
            gp_Trsf toOrigin, back;
            toOrigin.SetTranslation(gp_Vec(here.start, gp_Pnt(0, 0, 0)));
            back.SetTranslation(gp_Vec(gp_Pnt(0, 0, 0), here.start));
            motion = back * turn * toOrigin * motion;
        }
        travel.starts.push_back(motion);
        motion = here.transport() * motion;
        travel.ends.push_back(motion);
    }
    return travel;
}

gp_Trsf motionAt(const Path& path, const Travel& travel, size_t segment, double distance) {
    const Segment& here = path.segments[segment];
    gp_Trsf part;
    if (here.kind == Segment::Kind::arc) {
        part.SetRotation(gp_Ax1(here.centre, here.axis), here.sweep * distance / here.length());
    } else {
        part.SetTranslation(here.start, here.pointAt(distance));
    }
    return part * travel.starts[segment];
}

/// The outline carried to the end of the segment and cast along its end tangent onto the mitre plane of the
/// corner after it.
Outline mitred(const Outline& local, const Path& path, const Travel& travel, size_t segment) {
    const Segment& before = path.segments[segment];
    const Segment& after = path.segments[segment + 1];
    const gp_Vec in = before.endTangent(), out = after.startTangent();
    const gp_Vec bisector = in + out;
    Outline placed = transformed(local, travel.ends[segment]);
    for (Loop& loop : placed) {
        for (Piece& piece : loop) {
            piece.arc.reset();  // a circle cast on the mitre plane is an ellipse
            piece.ellipse.reset();
            for (gp_Pnt& pole : piece.poles)
                pole.Translate(in * (gp_Vec(pole, after.start).Dot(bisector) / in.Dot(bisector)));
        }
    }
    return placed;
}

bool isCorner(const Path& path, size_t segment) {
    if (segment + 1 >= path.segments.size()) return false;
    return path.segments[segment].endTangent().Crossed(path.segments[segment + 1].startTangent()).Magnitude() > 0 ||
           path.segments[segment].endTangent().Dot(path.segments[segment + 1].startTangent()) < 0;
}

/// Points of the piece at even parameters: the ends of a line, or 16 points on each span of an arc. Two pieces of one
/// structure give their points at the same parameters, which a ruled face joins by straight lines.
std::vector<gp_Pnt> piecePoints(const Piece& piece) {
    if (piece.degree == 1) return piece.poles;
    constexpr int kSteps = 16;
    std::vector<gp_Pnt> points{piece.poles.front()};
    if (piece.degree > 2) {
        // Polynomial spans, each the Bezier curve of its poles.
        const int degree = piece.degree;
        for (int span = 0; span < piece.spans(); ++span) {
            for (int step = 1; step <= kSteps; ++step) {
                const double t = static_cast<double>(step) / kSteps;
                std::vector<gp_XYZ> row;
                for (int k = 0; k <= degree; ++k) row.push_back(piece.poles[degree * span + k].XYZ());
                for (int level = degree; level > 0; --level) {
                    for (int k = 0; k < level; ++k) row[k] = row[k] * (1 - t) + row[k + 1] * t;
                }
                points.emplace_back(row.front());
            }
        }
        return points;
    }
    for (int span = 0; span < piece.spans(); ++span) {
        const gp_XYZ p0 = piece.poles[2 * span].XYZ(), p1 = piece.poles[2 * span + 1].XYZ();
        const gp_XYZ p2 = piece.poles[2 * span + 2].XYZ();
        const double w = piece.weights[2 * span + 1];
        for (int step = 1; step <= kSteps; ++step) {
            const double t = static_cast<double>(step) / kSteps, a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * w;
            const double c = t * t;
            points.emplace_back((p0 * a + p1 * b + p2 * c) / (a + b + c));
        }
    }
    return points;
}

/// Calls the test with each pair of points of two outlines of one structure at the same parameter, while it holds.
bool everyPair(const Outline& lower, const Outline& upper,
               const std::function<bool(const gp_Pnt&, const gp_Pnt&)>& test) {
    for (size_t l = 0; l < lower.size(); ++l) {
        for (size_t p = 0; p < lower[l].size(); ++p) {
            const std::vector<gp_Pnt> from = piecePoints(lower[l][p]), to = piecePoints(upper[l][p]);
            for (size_t k = 0; k < from.size(); ++k) {
                if (!test(from[k], to[k])) return false;
            }
        }
    }
    return true;
}

/// Every point of the outline moves forward along a straight piece, so that its faces do not fold back.
bool runsForward(const Outline& lower, const Outline& upper, const gp_Vec& direction) {
    return everyPair(lower, upper, [&](const gp_Pnt& from, const gp_Pnt& to) {
        return gp_Vec(from, to).Dot(direction) > kPointTolerance;
    });
}

/// Every point of the outline stays clear of the arc's axis and turns forward about it.
bool turnsClear(const Outline& lower, const Outline& upperBack, const Turn& turn, const gp_Pnt& pathPoint) {
    const gp_Vec axis(turn.axis.Direction());
    const gp_Vec radial =
        gp_Vec(turn.axis.Location(), pathPoint) - axis * gp_Vec(turn.axis.Location(), pathPoint).Dot(axis);
    if (radial.Magnitude() <= kPointTolerance) return false;
    const gp_Vec out = radial.Normalized(), ahead = axis.Crossed(out) * (turn.angle < 0 ? -1.0 : 1.0);
    const auto angleOf = [&](const gp_Pnt& point, double& angle) {
        const gp_Vec from(turn.axis.Location(), point);
        const double x = from.Dot(out), y = from.Dot(ahead);
        angle = std::atan2(y, x);
        return x > kPointTolerance;
    };
    return everyPair(lower, upperBack, [&](const gp_Pnt& from, const gp_Pnt& to) {
        double start = 0, end = 0;
        return angleOf(from, start) && angleOf(to, end) && std::abs(turn.angle) + end - start > 1e-9;
    });
}

struct PathLoft {
    Path path;
    Travel travel;
    std::vector<Station> stations;
    std::vector<Outline> world;  // the sections as given
    std::vector<Outline> local;  // the sections carried back to the path's start
};

/// The outline at a point of the path between the first and last station, placed on the segment; at a corner
/// cast onto the mitre plane. Stations themselves keep the outline they were given, except at an inner corner.
Outline outlineAt(const PathLoft& loft, size_t segment, double distance, bool atStart) {
    const std::vector<double> offsets = segmentOffsets(loft.path);
    const double along = offsets[segment] + distance;
    size_t next = 1;
    while (next + 1 < loft.stations.size() && loft.stations[next].along < along) ++next;
    const Station& low = loft.stations[next - 1];
    const Station& high = loft.stations[next];
    const double fraction = std::clamp((along - low.along) / (high.along - low.along), 0.0, 1.0);
    const Outline local = blended(loft.local[next - 1], loft.local[next], fraction);
    const bool endOfBody =
        std::abs(along - loft.stations.front().along) <= 1e-12 || std::abs(along - loft.stations.back().along) <= 1e-12;
    const size_t last = loft.path.segments.size() - 1;
    const double length = loft.path.segments[segment].length();
    if (!endOfBody && atStart && distance <= 1e-12 && segment > 0 && isCorner(loft.path, segment - 1))
        return mitred(local, loft.path, loft.travel, segment - 1);
    if (!endOfBody && !atStart && distance >= length - 1e-12 && segment < last && isCorner(loft.path, segment))
        return mitred(local, loft.path, loft.travel, segment);
    if (endOfBody) {
        const size_t index = std::abs(along - loft.stations.front().along) <= 1e-12 ? 0 : loft.stations.size() - 1;
        return loft.world[index];
    }
    return transformed(local, motionAt(loft.path, loft.travel, segment, distance));
}

Acad::ErrorStatus buildAlongPath(const PathLoft& loft, TopoDS_Shape& result) {
    const std::vector<double> offsets = segmentOffsets(loft.path);
    const double from = loft.stations.front().along, to = loft.stations.back().along;
    // Where the path turns straight back between the stations there is no mitre plane.
    for (size_t i = 0; i + 1 < loft.path.segments.size(); ++i) {
        if (offsets[i + 1] > from && offsets[i + 1] < to &&
            (loft.path.segments[i].endTangent() + loft.path.segments[i + 1].startTangent()).Magnitude() <= 1e-6)
            return Acad::eInvalidInput;
    }
    std::vector<TopoDS_Face> faces;
    // The outlines that straight stretches rule the ends to; along a turn the sides beside an end are fitted.
    std::optional<Outline> afterStart, beforeEnd;
    bool started = false;
    for (size_t i = 0; i < loft.path.segments.size(); ++i) {
        const Segment& segment = loft.path.segments[i];
        const double start = std::max(from, offsets[i]), end = std::min(to, offsets[i + 1]);
        if (end - start <= kPointTolerance) continue;
        // The segment is cut at every station on it.
        std::vector<double> cuts{start - offsets[i]};
        for (const Station& station : loft.stations) {
            if (station.along > start + kPointTolerance && station.along < end - kPointTolerance)
                cuts.push_back(station.along - offsets[i]);
        }
        cuts.push_back(end - offsets[i]);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const Outline lower = outlineAt(loft, i, cuts[c], true);
            const Outline upper = outlineAt(loft, i, cuts[c + 1], false);
            const bool straight = segment.kind == Segment::Kind::line;
            if (!started) afterStart = straight ? std::optional<Outline>(upper) : std::nullopt;
            started = true;
            beforeEnd = straight ? std::optional<Outline>(lower) : std::nullopt;
            if (straight) {
                if (!runsForward(lower, upper, segment.startTangent())) return Acad::eGeneralModelingFailure;
                ruledFaces(lower, upper, faces);
                continue;
            }
            const double angle = segment.sweep * (cuts[c + 1] - cuts[c]) / segment.length();
            const Turn turn{gp_Ax1(axisFoot(segment.centre, segment.axis, segment.start), segment.axis), angle};
            const Outline upperBack = transformed(upper, [&] {
                gp_Trsf back;
                back.SetRotation(turn.axis, -angle);
                return back;
            }());
            if (!turnsClear(lower, upperBack, turn, segment.pointAt(cuts[c]))) return Acad::eGeneralModelingFailure;
            turningFaces(lower, upperBack, turn, faces);
        }
    }
    faces.push_back(capFace(boundedAsItsSides(loft.world.front(), afterStart ? &*afterStart : nullptr, true)));
    faces.push_back(capFace(boundedAsItsSides(loft.world.back(), beforeEnd ? &*beforeEnd : nullptr, false)));
    const TopoDS_Shape made = closeFaces(faces);
    if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
    result = made;
    return Acad::eOk;
}

/// Which way the stations run along the path: each past the one before it, each before it, or turning back
/// somewhere. A loft through stations that turn back folds back on itself.
enum class Course { onward, backward, turning };

Course courseOf(const std::vector<double>& along) {
    bool rising = true, falling = true;
    for (size_t i = 1; i < along.size(); ++i) {
        const double step = along[i] - along[i - 1];
        rising = rising && step > kPointTolerance;
        falling = falling && step < -kPointTolerance;
    }
    return rising ? Course::onward : falling ? Course::backward : Course::turning;
}

/// The plane and the centre of area of the section's outer loop.
bool planeAndCentre(const LoftSection& section, gp_Pln& plane, gp_Pnt& centre) {
    TopoDS_Face face;
    if (makeFace(section.front(), std::nullopt, face) != Acad::eOk || !facePlane(face, plane)) return false;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    centre = properties.CentreOfMass();
    return true;
}

/// Whether the sections run one way along the straight spine's line: each where the line crosses its plane, or, for a
/// plane along the line, at its centre of area.
bool runOneWayAlongLine(const std::vector<LoftSection>& sections, const Path& spine) {
    const gp_Vec direction = spine.segments.front().startTangent();
    std::vector<double> along;
    for (const LoftSection& section : sections) {
        gp_Pln plane;
        gp_Pnt centre;
        if (!planeAndCentre(section, plane, centre)) return false;
        const gp_Vec normal(plane.Axis().Direction());
        const double rise = direction.Dot(normal);
        along.push_back(std::abs(rise) > 1e-14 ? gp_Vec(spine.start(), plane.Location()).Dot(normal) / rise
                                               : gp_Vec(spine.start(), centre).Dot(direction));
    }
    return courseOf(along) != Course::turning;
}

/// The distance along the spine to its point nearest the point.
double distanceAlong(const Path& spine, const gp_Pnt& point) {
    double best = INFINITY, distance = 0, before = 0;
    for (const Segment& segment : spine.segments) {
        const TopoDS_Edge edge = segment.toEdge();
        const BRepAdaptor_Curve curve(edge);
        gp_Pnt nearest;
        double parameter = 0;
        const double gap = ShapeAnalysis_Curve().Project(curve, point, kPointTolerance, nearest, parameter);
        if (gap < best) {
            best = gap;
            const double run = GCPnts_AbscissaPoint::Length(curve, curve.FirstParameter(), parameter);
            distance = before + (edge.Orientation() == TopAbs_REVERSED ? segment.length() - run : run);
        }
        before += segment.length();
    }
    return distance;
}

gp_Pnt pointAlong(const Path& path, double distance);

/// The distance along the spine to where it crosses the section's plane, of its crossings no more than twice as far
/// from the section's centre of area as the spine's point nearest that centre, the one nearest along the spine to that
/// point; with none, the nearest point itself. The kernel's pipe places each section where its spine crosses the
/// section's plane; a stretch of the spine that ends elsewhere, even a few parts in 10^9 of its length along it, turns
/// the section about the spine there, and a section whose centre lies off the spine is then moved past the sewing
/// tolerance. Another pass of the spine may cross a leaning section's plane nearer its centre than the pass beside it.
double crossingAlong(const Path& spine, const gp_Pln& plane, const gp_Pnt& centre) {
    const double nearest = distanceAlong(spine, centre);
    const double nearestGap = pointAlong(spine, nearest).Distance(centre);
    double best = INFINITY, distance = nearest, before = 0;
    const Handle(Geom_Plane) surface = new Geom_Plane(plane);
    for (const Segment& segment : spine.segments) {
        const TopoDS_Edge edge = segment.toEdge();
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        std::vector<double> parameters;
        for (const double end : {first, last})
            if (plane.Distance(curve->Value(end)) <= kPointTolerance * 1e-3) parameters.push_back(end);
        GeomAPI_IntCS crossings(new Geom_TrimmedCurve(curve, first, last), surface);
        if (crossings.IsDone()) {
            for (int i = 1; i <= crossings.NbPoints(); ++i) {
                double u = 0, v = 0, parameter = 0;
                crossings.Parameters(i, u, v, parameter);
                parameters.push_back(std::clamp(parameter, first, last));
            }
        }
        for (const double parameter : parameters) {
            if (curve->Value(parameter).Distance(centre) > 2 * nearestGap + kPointTolerance) continue;
            const double run = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge), first, parameter);
            const double at = before + (edge.Orientation() == TopAbs_REVERSED ? segment.length() - run : run);
            if (std::abs(at - nearest) >= best) continue;
            best = std::abs(at - nearest);
            distance = at;
        }
        before += segment.length();
    }
    return distance;
}

/// Where the sections lie along the spine, each where the spine beside it crosses its plane: false when they do not
/// run one way along it.
bool runOneWayAlongCurve(const std::vector<LoftSection>& sections, const Path& spine, std::vector<double>& along) {
    for (const LoftSection& section : sections) {
        gp_Pln plane;
        gp_Pnt centre;
        if (!planeAndCentre(section, plane, centre)) return false;
        along.push_back(crossingAlong(spine, plane, centre));
    }
    return courseOf(along) != Course::turning;
}

/// The piece of the edge from `from` to `to` along it, both measured the way the edge runs.
TopoDS_Edge edgeBetween(const TopoDS_Edge& edge, double length, double from, double to) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const BRepAdaptor_Curve adaptor(edge);
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    const auto parameterAt = [&](double distance) {
        const double run = reversed ? length - distance : distance;
        if (run <= 0) return first;
        if (run >= length) return last;
        return GCPnts_AbscissaPoint(1e-10, adaptor, run, first).Parameter();
    };
    const double one = parameterAt(from), other = parameterAt(to);
    TopoDS_Edge piece = BRepBuilderAPI_MakeEdge(curve, std::min(one, other), std::max(one, other)).Edge();
    piece.Orientation(edge.Orientation());
    return piece;
}

/// The spine from `from` to `to` along it. A pipe spans its whole spine, wherever along it its sections lie.
Path spineBetween(const Path& spine, double from, double to) {
    Path part;
    double before = 0;
    for (const Segment& segment : spine.segments) {
        const double length = segment.length();
        const double start = std::max(from, before), end = std::min(to, before + length);
        if (end - start > kPointTolerance) {
            if (start - before <= kPointTolerance && before + length - end <= kPointTolerance)
                part.segments.push_back(segment);
            else
                part.segments.push_back(
                    Segment::curve(edgeBetween(segment.toEdge(), length, start - before, end - before)));
        }
        before += length;
    }
    return part;
}

/// The open path with its first piece run on back by `before` and its last run on by `past`, as `pointOnContinued`
/// runs them on; null where an arc would come round to a whole turn.
std::optional<Path> continued(const Path& path, double before, double past) {
    Path longer = path;
    const auto runOn = [](Segment& segment, double distance, bool atStart) {
        if (segment.kind == Segment::Kind::line) {
            const gp_Vec step = segment.startTangent() * distance;
            (atStart ? segment.start : segment.end).Translate(atStart ? -step : step);
            return true;
        }
        const double radius = gp_Lin(segment.centre, segment.axis).Distance(segment.start);
        const double turn = (segment.sweep < 0 ? -1.0 : 1.0) * distance / radius;
        if (std::abs(segment.sweep + turn) >= 2 * M_PI - 1e-9) return false;
        const gp_Pnt end = segment.end;
        segment = Segment::arc(segment.centre, segment.axis,
                               atStart ? pointOnContinued(segment, -distance) : segment.start, segment.sweep + turn);
        if (atStart) segment.end = end;
        return true;
    };
    if (before > 0 && !runOn(longer.segments.front(), before, true)) return std::nullopt;
    if (past > 0 && !runOn(longer.segments.back(), past, false)) return std::nullopt;
    return longer;
}

/// How far past an end of the path, relative to its size, a section may lie and still stand there, the path's end
/// piece run on to it. The face-cut sections that a cope lofts along its cutter's arc lie up to a few millionths of
/// their size past its ends; a section farther out lies off the path.
constexpr double kRunOn = 1e-4;

/// The sections placed on the path in order; the path is turned round when they run against it. A section a hair
/// past an end of the path, within `kRunOn` of its size, stands where the path's end piece run on crosses its plane,
/// where that lies nearer its centre than every crossing of the path itself, and the path is run on to it.
Acad::ErrorStatus placeOnPath(const std::vector<LoftSection>& sections, const Path& spine, PathLoft& loft) {
    struct Placed {
        gp_Pln plane;
        gp_Pnt centre;
        double size;
    };
    std::vector<Placed> placed;
    for (const LoftSection& section : sections) {
        TopoDS_Face face;
        if (makeFace(section.front(), std::nullopt, face) != Acad::eOk) return Acad::eInvalidInput;
        gp_Pln plane;
        if (!facePlane(face, plane)) return Acad::eInvalidInput;
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(face, properties);
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        placed.push_back({plane, properties.CentreOfMass(), std::sqrt(box.SquareExtent())});
    }
    // The stations on the path, and how far its ends must run on to reach those that lie past them.
    const auto locateAll = [&](const Path& path, bool runOn, double& before, double& past) {
        loft.stations.clear();
        before = 0, past = 0;
        for (size_t s = 0; s < placed.size(); ++s) {
            const auto& [plane, centre, size] = placed[s];
            Station station, onward;
            const bool on = locate(path, plane, centre, station);
            const gp_Pnt& middle = centre;
            const auto gap = [&](const Station& at) {
                return pointOnContinued(path.segments[at.segment], at.distance).Distance(middle);
            };
            if (runOn && locate(path, plane, centre, onward, std::max(kRunOn * size, kPointTolerance), s == 0) &&
                (!on || gap(onward) < gap(station) - kPointTolerance))
                station = onward;
            else if (!on)
                return false;
            before = std::max(before, -station.distance);
            if (station.segment + 1 == path.segments.size())
                past = std::max(past, station.distance - path.segments.back().length());
            loft.stations.push_back(station);
        }
        return true;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        loft.path = attempt == 0 ? spine : reversed(spine);
        double before = 0, past = 0, from = 0, to = INFINITY;
        if (!locateAll(loft.path, true, before, past)) return Acad::eInvalidInput;
        if (before > 0 || past > 0) {
            // The path itself, on the path run on.
            from = before, to = before + segmentOffsets(loft.path).back();
            const std::optional<Path> longer = continued(loft.path, before, past);
            if (!longer || !locateAll(*longer, false, before, past)) return Acad::eInvalidInput;
            loft.path = *longer;
        }
        std::vector<double> along;
        for (const Station& station : loft.stations) along.push_back(station.along);
        Course course = courseOf(along);
        // Sections that lie only where the path is run on, such as a hair either side of where the ends of an arc
        // nearly meet, are not lofted along that hair: the loft runs along the path.
        if (course == Course::onward && std::min(along.back(), to) - std::max(along.front(), from) <= kPointTolerance)
            course = Course::backward;
        if (course == Course::onward) return Acad::eOk;
        if (course == Course::turning || attempt > 0) return Acad::eInvalidInput;
    }
    return Acad::eInvalidInput;
}

/// How closely the kernel's pipe between two sections approximates its faces, as the spine is remade by its length.
constexpr double kPipeTolerance = 1e-7;

/// The kernel's pipe along the stretch from one section to the next, without its caps.
bool pipeFaces(const Path& stretch, const TopoDS_Wire& first, const TopoDS_Wire& second,
               std::vector<TopoDS_Face>& faces) {
    BRepOffsetAPI_MakePipeShell pipe(stretch.toWire());
    pipe.SetDiscreteMode();
    // At the kernel's own 1e-4 the faces of a thin wall along a spline stray by a few parts in 10^7 of its volume.
    pipe.SetTolerance(kPipeTolerance, kPipeTolerance);
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    pipe.Add(first, Standard_False, Standard_False);
    pipe.Add(second, Standard_False, Standard_False);
    pipe.Build();
    if (!pipe.IsDone()) return false;
    for (TopExp_Explorer face(pipe.Shape(), TopAbs_FACE); face.More(); face.Next())
        faces.push_back(TopoDS::Face(face.Current()));
    return true;
}

/// The path with its other curves remade to run with their length. The kernel's pipe blends its two sections by the
/// spine's parameter, and a ruled loft's section runs with the distance along the spine: along a rational spline, or
/// one whose knots do not follow its length, the sections would grow at the pace of the parameter instead.
Path byLength(const Path& path) {
    Path remade = path;
    for (Segment& segment : remade.segments) {
        if (segment.kind != Segment::Kind::other) continue;
        const Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(segment.edge);
        const Approx_CurvilinearParameter approximation(curve, 1e-7, GeomAbs_C2, 14, 1000);
        if (!approximation.IsDone() || !approximation.HasResult())
            throw Standard_Failure("a curve of the path cannot be made to run with its length");
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(approximation.Curve3d()).Edge();
        edge.Orientation(segment.edge.Orientation());
        segment = Segment::curve(edge);
    }
    return remade;
}

/// The point at a distance along the path, clamped to it.
gp_Pnt pointAlong(const Path& path, double distance) {
    double before = 0;
    for (size_t i = 0; i < path.segments.size(); ++i) {
        const double length = path.segments[i].length();
        if (distance <= before + length || i + 1 == path.segments.size())
            return path.segments[i].pointAt(distance - before);
        before += length;
    }
    return path.end();
}

/// The direction carried without twist along the path, from the section square to the path at `from` with the normal
/// `fromNormal` to the one at `to` with `toNormal`: turned at each of many short chords by the least rotation that
/// takes the chord before onto the chord after.
gp_Vec carriedAlong(const Path& path, double from, double to, const gp_Dir& fromNormal, const gp_Dir& toNormal,
                    gp_Vec direction) {
    constexpr int kSteps = 256;
    gp_Dir heading = fromNormal;
    gp_Pnt point = pointAlong(path, from);
    for (int k = 1; k <= kSteps; ++k) {
        const gp_Pnt next = pointAlong(path, from + (to - from) * k / kSteps);
        const gp_Vec chord(point, next);
        if (chord.Magnitude() <= kPointTolerance * 1e-3) continue;
        const gp_Dir ahead(to >= from ? chord : chord.Reversed());
        direction.Transform(turnOnto(heading, ahead));
        heading = ahead, point = next;
    }
    direction.Transform(turnOnto(heading, toNormal));
    return direction;
}

/// The sections' circles started where the circle before them starts, carried along the spine without twist, and
/// turned the same way about it: the kernel's pipe joins the two circles point by point from their starts, and
/// circles started a quarter turn apart lose about a third of the volume between them.
std::vector<LoftSection> seamsAlong(std::vector<LoftSection> sections, const std::vector<double>& along,
                                    const Path& spine) {
    for (size_t s = 1; s < sections.size(); ++s) {
        for (size_t l = 0; l < sections[s].size() && l < sections[s - 1].size(); ++l) {
            const Path& before = sections[s - 1][l];
            Path& here = sections[s][l];
            if (!isFullCircle(before) || !isFullCircle(here)) continue;
            const Circle previous = circleOf(before.segments.front());
            Circle circle = circleOf(here.segments.front());
            gp_Pln planeBefore, planeHere;
            gp_Pnt centreBefore, centreHere;
            if (!planeAndCentre(sections[s - 1], planeBefore, centreBefore) ||
                !planeAndCentre(sections[s], planeHere, centreHere))
                continue;
            gp_Dir normalBefore = planeBefore.Axis().Direction(), normalHere = planeHere.Axis().Direction();
            const double step = along[s] - along[s - 1];
            const gp_Vec onward(pointAlong(spine, along[s - 1]), pointAlong(spine, along[s - 1] + 1e-3 * step));
            const gp_Vec arriving(pointAlong(spine, along[s] - 1e-3 * step), pointAlong(spine, along[s]));
            if (gp_Vec(normalBefore).Dot(onward) * (step >= 0 ? 1 : -1) < 0) normalBefore.Reverse();
            if (gp_Vec(normalHere).Dot(arriving) * (step >= 0 ? 1 : -1) < 0) normalHere.Reverse();
            const gp_Vec seam =
                carriedAlong(spine, along[s - 1], along[s], normalBefore, normalHere, gp_Vec(previous.seam));
            const gp_Vec turning =
                carriedAlong(spine, along[s - 1], along[s], normalBefore, normalHere, gp_Vec(previous.axis));
            if (turning.Dot(gp_Vec(circle.axis)) < 0) circle.axis.Reverse();
            const gp_Vec inPlane = seam - gp_Vec(circle.axis) * seam.Dot(gp_Vec(circle.axis));
            if (inPlane.Magnitude() <= 1e-9) continue;
            const gp_Pnt start = circle.centre.Translated(inPlane.Normalized() * circle.radius);
            here.segments.front() = Segment::arc(circle.centre, circle.axis, start, 2 * M_PI);
        }
    }
    return sections;
}

/// The flat face of a section's wires, the outer one first, the holes after it; null when it cannot be made.
TopoDS_Face capOfWires(const std::vector<TopoDS_Wire>& wires) {
    BRepBuilderAPI_MakeFace maker(wires.front(), Standard_True);
    if (!maker.IsDone()) return {};
    for (size_t w = 1; w < wires.size(); ++w) maker.Add(wires[w]);
    if (wires.size() == 1) return maker.Face();
    ShapeFix_Face fix(maker.Face());
    fix.FixOrientation();
    return fix.Face();
}

// ---- lofts along curves, ruled in the frame carried along them ----

/// A point of a spine: its place, its unit tangent and the tangent's change along the length.
struct SpinePoint {
    gp_Pnt point;
    gp_Vec tangent;
    gp_Vec bend;
};

/// Points of a spine at distances along it. Each curve's parameter is found from the last one asked on it, so that
/// a walk along the spine measures each stretch of it once.
class SpineWalk {
public:
    explicit SpineWalk(const Path& spine) : spine_(spine), offsets_(segmentOffsets(spine)) {}

    SpinePoint at(double distance) {
        size_t i = 0;
        while (i + 1 < spine_.segments.size() && distance > offsets_[i + 1]) ++i;
        const Segment& segment = spine_.segments[i];
        const double along = std::clamp(distance - offsets_[i], 0.0, offsets_[i + 1] - offsets_[i]);
        if (segment.kind == Segment::Kind::line) return {segment.pointAt(along), segment.startTangent(), gp_Vec()};
        if (segment.kind == Segment::Kind::arc) {
            const gp_Pnt point = pointOnContinued(segment, along);
            const gp_Vec inward(point, axisFoot(segment.centre, segment.axis, point));
            return {point, tangentAt(segment, point), inward / inward.SquareMagnitude()};
        }
        const BRepAdaptor_Curve curve(segment.edge);
        const bool reversed = segment.edge.Orientation() == TopAbs_REVERSED;
        if (i != segment_ || along < along_) {
            segment_ = i, along_ = 0;
            parameter_ = reversed ? curve.LastParameter() : curve.FirstParameter();
        }
        const double step = along - along_;
        if (step > 0) {
            const GCPnts_AbscissaPoint ahead(1e-12, curve, reversed ? -step : step, parameter_);
            if (!ahead.IsDone()) throw Standard_Failure("no point at that length along the spine");
            parameter_ = ahead.Parameter(), along_ = along;
        }
        gp_Pnt point;
        gp_Vec first, second;
        curve.D2(parameter_, point, first, second);
        if (reversed) first.Reverse();
        const double speed = first.Magnitude();
        if (speed <= 0) throw Standard_Failure("the spine stops");
        const gp_Vec tangent = first / speed;
        return {point, tangent, (second - tangent * second.Dot(tangent)) / (speed * speed)};
    }

private:
    const Path& spine_;
    std::vector<double> offsets_;
    size_t segment_ = SIZE_MAX;
    double along_ = 0, parameter_ = 0;
};

/// The frame at one distance along the spine, carried there without twist: its point and tangent, and the motion
/// that carries the frame at the first station onto it.
struct CarriedFrame {
    double distance = 0;
    SpinePoint spine;
    gp_Trsf motion;
};

/// Samples of the spine at the stations and between them, at least every `kArcStep` that the spine turns, each carrying
/// the frame on from the one before by two reflections: the first in the plane square to the chord, the second
/// turning the reflected tangent onto the tangent there. The frame then turns about the spine within the fourth
/// power of the step.
std::vector<CarriedFrame> carriedFrames(const Path& spine, const std::vector<double>& stations,
                                        std::vector<size_t>& stationSamples) {
    constexpr int kLeast = 16, kMost = 4096, kSurvey = 64;
    SpineWalk survey(spine), walk(spine);
    std::vector<double> distances{stations.front()};
    stationSamples = {0};
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        const double from = stations[i], to = stations[i + 1];
        double turn = 0;
        gp_Vec before = survey.at(from).tangent;
        for (int k = 1; k <= kSurvey; ++k) {
            const gp_Vec here = survey.at(from + (to - from) * k / kSurvey).tangent;
            turn += before.Angle(here);
            before = here;
        }
        const int steps = std::clamp(static_cast<int>(std::ceil(turn / kArcStep)), kLeast, kMost);
        for (int k = 1; k <= steps; ++k) distances.push_back(k == steps ? to : from + (to - from) * k / steps);
        stationSamples.push_back(distances.size() - 1);
    }
    std::vector<CarriedFrame> frames;
    gp_Vec across;
    gp_Ax3 start;
    for (const double distance : distances) {
        const SpinePoint here = walk.at(distance);
        if (frames.empty()) {
            const gp_Dir tangent(here.tangent);
            const gp_Dir square = std::abs(tangent.X()) < 0.9 ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0);
            across = gp_Vec(tangent.Crossed(square).Crossed(tangent));
            start = gp_Ax3(here.point, tangent, gp_Dir(across));
        } else {
            const SpinePoint& last = frames.back().spine;
            const gp_Vec chord(last.point, here.point);
            const double chordSquare = chord.SquareMagnitude();
            gp_Vec reflected = last.tangent, turned = across;
            if (chordSquare > 0) {
                reflected -= chord * (2 * chord.Dot(last.tangent) / chordSquare);
                turned -= chord * (2 * chord.Dot(across) / chordSquare);
            }
            const gp_Vec second = here.tangent - reflected;
            const double secondSquare = second.SquareMagnitude();
            if (secondSquare > 0) turned -= second * (2 * second.Dot(turned) / secondSquare);
            across = (turned - here.tangent * turned.Dot(here.tangent)).Normalized();
        }
        gp_Trsf motion;
        motion.SetDisplacement(start, gp_Ax3(here.point, gp_Dir(here.tangent), gp_Dir(across)));
        frames.push_back({distance, here, motion});
    }
    return frames;
}

/// The kernel integrates over a face along the spine at points that do not follow its spans: five turns of a helix in
/// one face of 3,600 spans came out 3e-7 of their volume off, and as far again about another point. Faces along the
/// spine are kept to at most this many of the frame's samples, half a turn at the finest, over which its adaptive
/// measure holds to 1e-9.
constexpr size_t kMostFaceSpans = 360;

/// The samples at which the faces from the station at sample `first` to the next, at `last`, end and begin.
std::vector<size_t> faceBreaks(size_t first, size_t last) {
    const size_t spans = last - first, faces = std::max<size_t>(1, (spans + kMostFaceSpans - 1) / kMostFaceSpans);
    std::vector<size_t> breaks;
    for (size_t i = 0; i <= faces; ++i) breaks.push_back(first + spans * i / faces);
    return breaks;
}

/// The column of one pole from `from` (at the station at sample `first`) to `to` (at the station at sample `last`),
/// both in the frame at the first station, over the samples from `begin` to `end` between them: the pole moves
/// linearly in the carried frame with the distance, interpolated with its exact tangents.
Handle(Geom_BSplineCurve) carriedColumn(const gp_Pnt& from, const gp_Pnt& to, const std::vector<CarriedFrame>& frames,
                                        size_t first, size_t last, size_t begin, size_t end) {
    const double start = frames[first].distance, span = frames[last].distance - start;
    const gp_Vec change(from, to);
    const int count = static_cast<int>(end - begin) + 1;
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, count);
    Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, count);
    const auto placed = [&](size_t j, double fraction) {
        return gp_Pnt(from.XYZ() + change.XYZ() * fraction).Transformed(frames[j].motion);
    };
    const auto fractionAt = [&](size_t j) {
        return j == last ? 1.0 : j == first ? 0.0 : (frames[j].distance - start) / span;
    };
    for (size_t j = begin; j <= end; ++j) {
        points->SetValue(static_cast<int>(j - begin) + 1, placed(j, fractionAt(j)));
        parameters->SetValue(static_cast<int>(j - begin) + 1, fractionAt(j));
    }
    // Along the length the point moves with the spine, turns with the frame's turn, tangent times bend, about it,
    // and moves across it as the pole changes.
    const auto tangent = [&](size_t j, double fraction) {
        const SpinePoint& at = frames[j].spine;
        const gp_Vec offset(at.point, placed(j, fraction));
        return (at.tangent + at.tangent.Crossed(at.bend).Crossed(offset) +
                change.Transformed(frames[j].motion) / span) *
               span;
    };
    GeomAPI_Interpolate interpolation(points, parameters, Standard_False, 1e-12);
    interpolation.Load(tangent(begin, fractionAt(begin)), tangent(end, fractionAt(end)), Standard_False);
    interpolation.Perform();
    if (!interpolation.IsDone()) throw Standard_Failure("loft column failed");
    return interpolation.Curve();
}

/// Whether every point of the outline, blended from one station to the next, moves forward along the spine at every
/// sample, so that the faces do not fold back where the spine bends toward them.
bool carriedForward(const Outline& lower, const Outline& upper, const std::vector<CarriedFrame>& frames, size_t first,
                    size_t last) {
    const double start = frames[first].distance, span = frames[last].distance - start;
    return everyPair(lower, upper, [&](const gp_Pnt& from, const gp_Pnt& to) {
        const gp_Vec change(from, to);
        for (size_t j = first; j <= last; ++j) {
            const SpinePoint& at = frames[j].spine;
            const double fraction = (frames[j].distance - start) / span;
            const gp_Vec offset(at.point, gp_Pnt(from.XYZ() + change.XYZ() * fraction).Transformed(frames[j].motion));
            const gp_Vec speed =
                at.tangent + at.tangent.Crossed(at.bend).Crossed(offset) + change.Transformed(frames[j].motion) / span;
            if (speed.Dot(at.tangent) <= 1e-6) return false;
        }
        return true;
    });
}

/// Whether the spine's segments between the distances meet tangent to each other.
bool smoothBetween(const Path& spine, double from, double to) {
    const std::vector<double> offsets = segmentOffsets(spine);
    for (size_t i = 0; i + 1 < spine.segments.size(); ++i) {
        if (offsets[i + 1] <= from || offsets[i + 1] >= to) continue;
        if (spine.segments[i].endTangent().Angle(spine.segments[i + 1].startTangent()) > 1e-9) return false;
    }
    return true;
}

/// The ruled loft through the sections at the distances along a spine without corners, each section's outline carried
/// to the first station without twist and blended there with the distance; its faces are interpolated closely along
/// the spine, as those along an arc are. `eNotApplicable` for sections that cannot be ruled piece by piece.
Acad::ErrorStatus carriedLoft(const std::vector<LoftSection>& given, std::vector<double> along, const Path& spine,
                              TopoDS_Shape& result) {
    std::vector<LoftSection> sections = given;
    if (along.front() > along.back()) {
        std::reverse(sections.begin(), sections.end());
        std::reverse(along.begin(), along.end());
    }
    if (!smoothBetween(spine, along.front(), along.back())) return Acad::eNotApplicable;
    std::vector<size_t> at;
    const std::vector<CarriedFrame> frames = carriedFrames(spine, along, at);
    std::vector<LoftSection> carried = sections;
    for (size_t s = 0; s < carried.size(); ++s) {
        const gp_Trsf back = frames[at[s]].motion.Inverted();
        for (Path& loop : carried[s]) {
            for (Segment& segment : loop.segments) {
                segment.start.Transform(back), segment.end.Transform(back);
                segment.centre.Transform(back), segment.axis.Transform(back);
            }
        }
    }
    const gp_Vec onward = frames.front().spine.tangent;
    std::vector<Outline> local;
    if (!outlinesOf(
            carried, [&](size_t) { return onward; }, local) ||
        !sameStructure(local))
        return Acad::eNotApplicable;
    std::vector<TopoDS_Face> faces;
    for (size_t s = 0; s + 1 < local.size(); ++s) {
        if (!carriedForward(local[s], local[s + 1], frames, at[s], at[s + 1])) return Acad::eGeneralModelingFailure;
        const std::vector<size_t> breaks = faceBreaks(at[s], at[s + 1]);
        for (size_t l = 0; l < local[s].size(); ++l) {
            for (size_t p = 0; p < local[s][l].size(); ++p) {
                const Piece& a = local[s][l][p];
                const Piece& b = local[s + 1][l][p];
                for (size_t f = 0; f + 1 < breaks.size(); ++f) {
                    std::vector<Handle(Geom_BSplineCurve)> columns;
                    for (size_t k = 0; k < a.poles.size(); ++k) {
                        columns.push_back(
                            carriedColumn(a.poles[k], b.poles[k], frames, at[s], at[s + 1], breaks[f], breaks[f + 1]));
                    }
                    faces.push_back(gridFace(a, columns));
                }
            }
        }
    }
    faces.push_back(capFace(boundedAsItsSides(transformed(local.front(), frames[at.front()].motion), nullptr, true)));
    faces.push_back(capFace(boundedAsItsSides(transformed(local.back(), frames[at.back()].motion), nullptr, false)));
    const TopoDS_Shape made = closeFaces(faces);
    if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
    result = made;
    return Acad::eOk;
}

/// A loft along a path of other curves, ruled in the frame carried along it where the sections match piece by piece
/// and the path has no corner between them. Otherwise the kernel carries each loop of the sections along it, in its
/// discrete frame, which turns as little about the spine as the sections placed along it without twist; in its
/// corrected Frenet frame an outline that is not round loses volume where the spine twists out of a plane. Two sections
/// without holes make one pipe along the stretch between them. Through more, the kernel's pipe would blend them
/// smoothly, so each pair makes a pipe of its own and the pipes are sewn at the sections between them, as a ruled loft
/// is. A section's holes are piped as its outer loop is and sewn to the same caps, so that the bore needs no cut: a cut
/// between the pipes of a thin wall takes seconds. Along a long stretch the kernel's pipe makes faces that meet only
/// within a few 1e-4, which moves the volume by up to 1.4e-7.
Acad::ErrorStatus pipeAlong(const std::vector<LoftSection>& given, const Path& path, TopoDS_Shape& result) {
    // The carried loft measures its distances along the curves themselves. Remade to run with their length, they
    // stray by up to the remaking's tolerance, and the loft's length, and its volume, with them.
    std::vector<double> along;
    if (!runOneWayAlongCurve(given, path, along)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus carried = carriedLoft(given, along, path, result); carried != Acad::eNotApplicable)
        return carried;
    const Path spine = byLength(path);
    if (!runOneWayAlongCurve(given, spine, along)) return Acad::eInvalidInput;
    const std::vector<LoftSection> sections = seamsAlong(matchedHoles(given), along, spine);
    const auto [from, to] = std::minmax_element(along.begin(), along.end());
    const double start = *from, end = *to;
    const bool whole = start <= kPointTolerance && end >= spine.length() - kPointTolerance;
    // The kernel's pipe takes its sections in the order they stand along the spine.
    std::vector<std::vector<TopoDS_Wire>> wires;
    for (const LoftSection& section : sections) {
        wires.emplace_back();
        for (const Path& loop : section) wires.back().push_back(loop.toWire());
    }
    if (along.front() > along.back()) {
        std::reverse(wires.begin(), wires.end());
        std::reverse(along.begin(), along.end());
    }
    const size_t loops = wires.front().size();
    TopoDS_Shape made;
    if (whole && wires.size() == 2 && loops == 1) {
        BRepOffsetAPI_MakePipeShell pipe(spine.toWire());
        pipe.SetDiscreteMode();
        pipe.SetTolerance(kPipeTolerance, kPipeTolerance);
        pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
        for (const std::vector<TopoDS_Wire>& section : wires) pipe.Add(section.front(), Standard_False, Standard_False);
        pipe.Build();
        if (!pipe.IsDone() || !pipe.MakeSolid()) return Acad::eGeneralModelingFailure;
        made = pipe.Shape();
    } else {
        std::vector<TopoDS_Face> faces;
        for (size_t i = 0; i + 1 < wires.size(); ++i) {
            const Path stretch = spineBetween(spine, along[i], along[i + 1]);
            if (stretch.segments.empty()) return Acad::eInvalidInput;
            for (size_t l = 0; l < loops; ++l) {
                if (!pipeFaces(stretch, wires[i][l], wires[i + 1][l], faces)) return Acad::eGeneralModelingFailure;
            }
        }
        for (const std::vector<TopoDS_Wire>* cap : {&wires.front(), &wires.back()}) {
            const TopoDS_Face face = capOfWires(*cap);
            if (face.IsNull()) return Acad::eGeneralModelingFailure;
            faces.push_back(face);
        }
        made = closeFaces(faces);
    }
    if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
    result = made;
    return Acad::eOk;
}

/// Whether the curve runs along the line from `from` to `to`. The kernel's pipe along a stretch of a straight spline
/// turns its sections about the spine, which loses volume; such a spine is lofted as a line is.
bool runsStraight(const Segment& segment, const gp_Pnt& from, const gp_Pnt& to) {
    if (from.Distance(to) <= kPointTolerance) return false;
    const gp_Lin line(from, gp_Dir(gp_Vec(from, to)));
    const BRepAdaptor_Curve curve(segment.edge);
    constexpr int kSamples = 32;
    for (int i = 0; i <= kSamples; ++i) {
        const double parameter =
            curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / kSamples;
        if (line.Distance(curve.Value(parameter)) > kPointTolerance) return false;
    }
    return true;
}

}  // namespace

Acad::ErrorStatus loft(const std::vector<LoftSection>& sections, TopoDS_Shape& result) {
    if (!validSections(sections)) return Acad::eInvalidInput;
    return guarded([&] {
        if (allCoplanar(sections)) return Acad::eInvalidInput;
        const bool polygons = std::all_of(sections.begin(), sections.end(), [&](const LoftSection& section) {
            return section.size() == 1 && isPolygon(section.front()) &&
                   section.front().segments.size() == sections.front().front().segments.size();
        });
        TopoDS_Shape made;
        if (polygons) {
            made = polygonLoft(sections);
        } else {
            std::vector<gp_Pnt> centres;
            for (const LoftSection& section : sections) {
                TopoDS_Face face;
                GProp_GProps properties;
                if (makeFace(section.front(), std::nullopt, face) == Acad::eOk)
                    BRepGProp::SurfaceProperties(face, properties);
                centres.push_back(properties.CentreOfMass());
            }
            const auto along = [&](size_t s) { return gp_Vec(centres[s - 1], centres[s]); };
            // Loops along other curves, elliptic arcs among them, are ruled as the kernel rules them.
            std::vector<Outline> outlines;
            if (!alongOtherCurves(sections) && outlinesOf(sections, along, outlines) && sameStructure(outlines))
                made = ruledLoft(outlines);
            else
                made = looseLoft(sections);
        }
        if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        result = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus loftAlongPath(const std::vector<LoftSection>& sections, const Path& spine, TopoDS_Shape& result) {
    if (spine.segments.empty()) return Acad::eInvalidInput;
    bool straight = false;
    const Acad::ErrorStatus judged = guarded([&] {
        straight = std::all_of(spine.segments.begin(), spine.segments.end(), [&](const Segment& segment) {
            if (segment.kind == Segment::Kind::other) return runsStraight(segment, spine.start(), spine.end());
            return segment.kind == Segment::Kind::line &&
                   gp_Vec(spine.start(), spine.end()).Crossed(gp_Vec(segment.start, segment.end)).Magnitude() <=
                       kPointTolerance * segment.length();
        });
        return Acad::eOk;
    });
    if (judged != Acad::eOk) return judged;
    if (!validSections(sections)) return Acad::eInvalidInput;
    if (straight) {
        const Acad::ErrorStatus placed =
            guarded([&] { return runOneWayAlongLine(sections, spine) ? Acad::eOk : Acad::eInvalidInput; });
        return placed == Acad::eOk ? loft(sections, result) : placed;
    }
    const bool curves = std::any_of(spine.segments.begin(), spine.segments.end(),
                                    [](const Segment& segment) { return segment.kind == Segment::Kind::other; });
    return guarded([&] {
        if (curves) return pipeAlong(sections, spine, result);
        PathLoft loft;
        if (const Acad::ErrorStatus placed = placeOnPath(sections, spine, loft); placed != Acad::eOk) return placed;
        loft.travel = travelOf(loft.path);
        std::vector<gp_Trsf> back;
        for (const Station& station : loft.stations)
            back.push_back(motionAt(loft.path, loft.travel, station.segment, station.distance).Inverted());
        // Circles are aligned in the frame that travels along the path, where square sections share one normal.
        std::vector<LoftSection> carried = sections;
        for (size_t s = 0; s < carried.size(); ++s) {
            for (Path& loop : carried[s]) {
                for (Segment& segment : loop.segments) {
                    segment.start.Transform(back[s]), segment.end.Transform(back[s]);
                    segment.centre.Transform(back[s]), segment.axis.Transform(back[s]);
                    if (!segment.edge.IsNull()) segment.edge.Move(TopLoc_Location(back[s]));
                }
            }
        }
        const auto along = [&](size_t) { return loft.path.segments.front().startTangent(); };
        if (!outlinesOf(carried, along, loft.local) || !sameStructure(loft.local)) return Acad::eNotApplicable;
        for (size_t s = 0; s < carried.size(); ++s) {
            loft.world.push_back(transformed(
                loft.local[s], motionAt(loft.path, loft.travel, loft.stations[s].segment, loft.stations[s].distance)));
        }
        return buildAlongPath(loft, result);
    });
}

}  // namespace modeler
