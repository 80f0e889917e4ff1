#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Box2d.hxx>
#include <ElCLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeBuild_Edge.hxx>
#include <ShapeFix_Edge.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>

#include "modeler/Deadline.h"
#include "modeler/Kernel.h"

namespace modeler {

namespace {

constexpr double kTangentAngle = 1e-9;

bool isIdentity(const gp_Trsf& motion) {
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 4; ++column) {
            if (motion.Value(row, column) != (row == column ? 1.0 : 0.0)) return false;
        }
    }
    return true;
}

/// The shape moved by the rigid motion, its location kept as a single item: every walk over a shape composes the
/// items of its locations, so a chain of them makes all later work on the body slower. A motion that moves
/// nothing leaves the shape as it is.
TopoDS_Shape movedBy(const TopoDS_Shape& shape, const gp_Trsf& motion) {
    if (isIdentity(motion)) return shape;
    return shape.Located(TopLoc_Location(motion * shape.Location().Transformation()));
}

double turningAngle(const gp_Vec& from, const gp_Vec& to) {
    return std::atan2(from.Crossed(to).Magnitude(), from.Dot(to));
}

/// The turn about the point from one unit direction onto the other, however slight: a section carried unturned
/// across a corner of 1e-12 rad stands that far off square to the leg after it, and a round one is swept along that
/// leg into a surface of extrusion, which the kernel integrates far less closely than a cylinder.
gp_Trsf turnOnto(const gp_Vec& from, const gp_Vec& to, const gp_Pnt& about) {
    gp_Trsf turn;
    const gp_Vec normal = from.Crossed(to);
    if (normal.Magnitude() > gp::Resolution()) turn.SetRotation(gp_Ax1(about, gp_Dir(normal)), turningAngle(from, to));
    return turn;
}

/// The motion along part of a segment, from its start to the distance.
gp_Trsf partialTransport(const Segment& segment, double distance) {
    gp_Trsf motion;
    const double length = segment.length();
    const double fraction = length > 0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;
    if (segment.kind == Segment::Kind::arc) {
        motion.SetRotation(gp_Ax1(segment.centre, segment.axis), segment.sweep * fraction);
    } else {
        motion.SetTranslation(segment.start, segment.pointAt(distance));
    }
    return motion;
}

/// The motion from the path's start to the start of each segment, corners turned without twist.
std::vector<gp_Trsf> segmentStarts(const Path& path) {
    std::vector<gp_Trsf> starts;
    gp_Trsf motion;
    for (size_t i = 0; i < path.segments.size(); ++i) {
        if (i > 0) {
            const Segment& before = path.segments[i - 1];
            const Segment& here = path.segments[i];
            motion = turnOnto(before.endTangent(), here.startTangent(), here.start) * before.transport() * motion;
        }
        starts.push_back(motion);
    }
    return starts;
}

/// Whether the path bends in one plane only: its bends all turn about parallel axes.
bool bendsInOnePlane(const Path& path) {
    std::optional<gp_Dir> axis;
    const auto agrees = [&axis](const gp_Vec& turn) {
        if (turn.Magnitude() <= 1e-9) return true;
        if (!axis) axis = gp_Dir(turn);
        return axis->IsParallel(gp_Dir(turn), 1e-9);
    };
    for (size_t i = 0; i < path.segments.size(); ++i) {
        const Segment& here = path.segments[i];
        if (here.kind == Segment::Kind::other) return false;
        if (here.kind == Segment::Kind::arc && !agrees(gp_Vec(here.axis))) return false;
        if (i > 0 && !agrees(path.segments[i - 1].endTangent().Crossed(here.startTangent()))) return false;
    }
    return true;
}

struct Place {
    size_t segment = 0;
    double distance = 0;
};

gp_Vec tangentAt(const Segment& segment, double distance) {
    if (segment.kind != Segment::Kind::arc) return distance <= 0 ? segment.startTangent() : segment.endTangent();
    const gp_Vec start = segment.startTangent();
    const double length = segment.length();
    return start.Rotated(gp_Ax1(segment.centre, segment.axis), length > 0 ? segment.sweep * distance / length : 0);
}

double signedDistance(const gp_Pln& plane, const gp_Pnt& point) {
    return gp_Vec(plane.Location(), point).Dot(gp_Vec(plane.Axis().Direction()));
}

/// Where the path meets the profile's plane nearest the profile's centre, else where it comes nearest. A point of the
/// path within the point tolerance of the plane meets it there, so that a profile standing at the path's start
/// starts there, however the rounding falls. Where the path passes through the profile's plane more than once
/// within `extent` of its centre, as both legs of a sharp bend can pass through the bore of a ring set off the
/// path, the profile stands where the path is squarest to it, and of places as square, the nearest: a section
/// drawn square to one leg would else be swept tilted from the other, into a body of another volume.
Place locate(const Path& path, const gp_Pln& plane, const gp_Pnt& centre, double extent) {
    Place best;
    double bestGap = INFINITY;
    Place nearest;
    double nearestGap = INFINITY;
    double bestSquareness = 0, bestTilt = INFINITY;
    // At a corner the profile stands on the leg that it is squarer to. Of places as near, the tilt decides: at a
    // corner a hair off tangent the cosines of the two legs' tilts are one double, and a profile square to the leg
    // after it, taken as standing on the leg before, would be swept tilted by the hair.
    const auto meets = [&](size_t segment, double at) {
        const double gap = path.segments[segment].pointAt(at).Distance(centre);
        const gp_Vec tangent = tangentAt(path.segments[segment], at), normal(plane.Axis().Direction());
        const double squareness = std::abs(tangent.Dot(normal));
        const double tilt = std::atan2(tangent.Crossed(normal).Magnitude(), squareness);
        const auto take = [&] { best = {segment, at}, bestSquareness = squareness, bestTilt = tilt; };
        if (gap <= extent && bestGap <= extent && std::abs(squareness - bestSquareness) > 1e-9) {
            if (squareness > bestSquareness) bestGap = gap, take();
            return;
        }
        const bool tied = std::abs(gap - bestGap) <= kPointTolerance;
        if (tied ? tilt < bestTilt : gap < bestGap) bestGap = std::min(gap, bestGap), take();
    };
    const auto side = [](double distance) {
        return distance > kPointTolerance ? 1 : distance < -kPointTolerance ? -1 : 0;
    };
    for (size_t i = 0; i < path.segments.size(); ++i) {
        const Segment& segment = path.segments[i];
        const double length = segment.length();
        const int steps = segment.kind == Segment::Kind::line ? 1 : 64;
        for (int step = 0; step <= steps; ++step) {
            const double at = length * step / steps;
            const double gap = segment.pointAt(at).Distance(centre);
            if (gap < nearestGap) nearestGap = gap, nearest = {i, at};
            const double fAt = signedDistance(plane, segment.pointAt(at));
            if (side(fAt) == 0) meets(i, at);
            if (step == steps) break;
            double low = at, high = length * (step + 1) / steps;
            double fLow = fAt;
            const double fHigh = signedDistance(plane, segment.pointAt(high));
            if (side(fLow) * side(fHigh) >= 0) continue;
            if (segment.kind == Segment::Kind::line) {
                meets(i, length * fLow / (fLow - fHigh));
                continue;
            }
            for (int iteration = 0; iteration < 80 && high - low > 1e-13 * std::max(1.0, length); ++iteration) {
                const double middle = (low + high) / 2;
                const double fMiddle = signedDistance(plane, segment.pointAt(middle));
                if ((fMiddle > 0) == (fLow > 0))
                    low = middle, fLow = fMiddle;
                else
                    high = middle;
            }
            meets(i, (low + high) / 2);
        }
    }
    return std::isfinite(bestGap) ? best : nearest;
}

double reach(const TopoDS_Shape& profile, const gp_Pnt& from) {
    Bnd_Box box;
    BRepBndLib::Add(profile, box);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    double far = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const gp_Pnt point(corner & 1 ? xMax : xMin, corner & 2 ? yMax : yMin, corner & 4 ? zMax : zMin);
        far = std::max(far, point.Distance(from));
    }
    return far;
}

/// Whether the profile, standing at the start of the arc, stays clear of the arc's axis: one that reaches the axis
/// would turn into a body that passes through itself. A profile wholly beyond the axis, as a section set off past the
/// centre of its bend, turns into a sound body on the far side.
bool clearOfAxis(const TopoDS_Shape& profile, const Segment& arc) {
    const gp_Vec along(arc.axis), fromCentre(arc.centre, arc.start);
    const gp_Vec outward = fromCentre - along * fromCentre.Dot(along);
    if (outward.Magnitude() <= kPointTolerance) return false;
    gp_Trsf toArc;
    toArc.SetTransformation(gp_Ax3(arc.centre, arc.axis, gp_Dir(outward)));
    Bnd_Box box;
    BRepBndLib::Add(profile.Moved(TopLoc_Location(toArc)), box);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    return xMin > kPointTolerance || xMax < -kPointTolerance;
}

/// Cuts away what lies beyond the plane through the point, on the side the direction points to, within `reach`
/// of the point; the rest of the body stays, so an arc that comes back round past the plane keeps its far side.
TopoDS_Shape trimBeyond(const TopoDS_Shape& body, const gp_Pnt& at, const gp_Dir& beyond, double reach) {
    const gp_Ax2 frame(at, beyond);
    const gp_Pnt corner = at.Translated(-gp_Vec(frame.XDirection()) * reach - gp_Vec(frame.YDirection()) * reach);
    const TopoDS_Shape cutter =
        BRepPrimAPI_MakeBox(gp_Ax2(corner, beyond, frame.XDirection()), 2 * reach, 2 * reach, reach).Shape();
    BRepAlgoAPI_Cut cut(body, cutter);
    if (!cut.IsDone() || cut.Shape().IsNull()) throw Standard_Failure("mitre cut failed");
    return cut.Shape();
}

/// Whether no vertex of the trimmed body lies beyond the plane through the point and well within `reach` of it, as
/// none does once `trimBeyond` has taken away a piece's end, which runs on past the plane inside that reach. An arc
/// that comes back round can keep a vertex on the bound of what is cut.
bool trimmedAway(const TopoDS_Shape& body, const gp_Pnt& at, const gp_Dir& beyond, double reach) {
    const double within = reach * (1 - 1e-3);
    for (TopExp_Explorer vertices(body, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
        const gp_Vec from(at, BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())));
        const double ahead = from.Dot(gp_Vec(beyond));
        if (ahead > kPointTolerance && ahead < within && (from - gp_Vec(beyond) * ahead).Magnitude() < within)
            return false;
    }
    return true;
}

/// The body scaled by the factor about the point, its geometry kept exact: a uniform scale maps lines, planes,
/// circles, ellipses and cylinders onto their own kinds, and the edges' tolerances with them.
TopoDS_Shape scaledAbout(const TopoDS_Shape& body, const gp_Pnt& about, double factor) {
    gp_Trsf scale;
    scale.SetScale(about, factor);
    return transformedCopy(body, scale);
}

/// How far from the origin a piece may be enlarged to: doubles there are spaced at a seventh of the kernel's
/// tolerance. Enlarged past a thousand million, a turned piece 1e7 across was cut into a valid body with no vertex
/// beyond the plane that kept most of its run past it.
constexpr double kEnlargedReach = 67108864.0;

/// The largest power of two up to `wanted` by which the body, enlarged about the point, stays within
/// `kEnlargedReach` of the origin, or, where it lies farther out already, within twice its own reach, so that the
/// doubles on it are spaced at most twice as wide as they were; 1 where no enlargement does.
double enlargementWithin(const TopoDS_Shape& body, const gp_Pnt& at, double wanted) {
    const double from = gp_Pnt(0, 0, 0).Distance(at), extent = reach(body, at);
    const double limit = std::max(kEnlargedReach, 2 * (from + extent));
    double enlargement = wanted;
    while (enlargement > 1 && from + enlargement * extent > limit) enlargement /= 2;
    return enlargement;
}

/// A piece trimmed as `trimBeyond` does, the cut made with the piece enlarged 128 times. The kernel takes a plane a
/// hair off square to a prism's side faces as square to those whose radius times the tilt lies within its tolerance,
/// and ends them in circles off the plane; it ends a turned piece's faces in curves that stray from the plane by up
/// to five times its tolerance. The piece then no longer closes up, and its volume is out by that gap times its
/// distance from the point its volume is worked out about. Enlarged, the tilt is seen and the curves are fitted
/// closer; scaled back, the edges lie in the plane to a hundredth of that tolerance. Enlarged a thousand times, the
/// kernel handed pieces back uncut, or cut short by parts in a million; where a cut leaves the end, it is made
/// again enlarged less, and failing that the sweep fails. A piece that would be enlarged past `kEnlargedReach` is
/// enlarged less, or not at all: the kernel's cut out there cannot be trusted.
TopoDS_Shape trimEnlargedBeyond(const TopoDS_Shape& body, const gp_Pnt& at, const gp_Dir& beyond, double reach) {
    double tried = 0;
    for (const double wanted : {128.0, 16.0}) {
        const double enlargement = enlargementWithin(body, at, wanted);
        if (enlargement == tried) continue;
        tried = enlargement;
        const TopoDS_Shape trimmed = scaledAbout(
            trimBeyond(scaledAbout(body, at, enlargement), at, beyond, enlargement * reach), at, 1 / enlargement);
        if (trimmedAway(trimmed, at, beyond, reach)) return trimmed;
    }
    throw Standard_Failure("mitre cut failed");
}

struct Corner {
    bool mitred = false;
    double angle = 0;
    gp_Vec turnAxis;
    gp_Dir bisector;  ///< points along the path
    double extension = 0;
    /// Whether both pieces end in the mitre in the same outline, so that they are sewn along it with their edges as
    /// they stand.
    bool sewn = false;
};

Corner cornerBetween(const Segment& before, const Segment& after, double size) {
    Corner corner;
    const gp_Vec in = before.endTangent(), out = after.startTangent();
    const double angle = turningAngle(in, out);
    if (angle <= kTangentAngle) return corner;
    corner.mitred = true;
    corner.angle = angle;
    corner.turnAxis = in.Crossed(out);
    corner.bisector = gp_Dir(in + out);
    // The outer side of a leg runs on past the corner by the size times the tangent of half the angle, however sharp
    // the hairpin; a path that turns back on itself is refused before this.
    corner.extension = size * (1.5 * std::tan(angle / 2) + 0.1);
    return corner;
}

/// How far from the corner the mitre between the line and the other leg reaches along the line: the line's piece
/// starts or ends on the bisector plane, which meets the profile's points on the inside of the turn, those off the
/// path toward the other leg, that far from the corner, the farthest of them by the tangent of half the turn.
double mitreReach(const TopoDS_Shape& profile, const Segment& line, const gp_Vec& towardOther, const Corner& corner) {
    if (!corner.mitred) return 0;
    const gp_Dir along(line.startTangent());
    const gp_Vec inside = towardOther - gp_Vec(along) * towardOther.Dot(gp_Vec(along));
    if (inside.Magnitude() <= 1e-12) return 0;
    gp_Trsf toLine;
    toLine.SetTransformation(gp_Ax3(line.start, along, gp_Dir(inside)));
    Bnd_Box box;
    BRepBndLib::AddOptimal(profile.Moved(TopLoc_Location(toLine)), box, Standard_False, Standard_False);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    return std::max(0.0, xMax) * std::tan(corner.angle / 2);
}

/// Whether the mitres at the line's ends leave every point of its profile a piece of its own: a leg shorter than its
/// mitres reach along it, as a sharp bend into a leg shorter than the section's half, would make a body whose pieces
/// run back past each other or past the path's end.
bool mitresFit(const TopoDS_Shape& profile, const Segment& line, const Segment* before, const Corner& head,
               const Segment* after, const Corner& tail) {
    const double fromHead = before == nullptr ? 0 : mitreReach(profile, line, -before->endTangent(), head);
    const double fromTail = after == nullptr ? 0 : mitreReach(profile, line, after->startTangent(), tail);
    return fromHead + fromTail <= line.length() + kPointTolerance;
}

/// Whether every point of the profile, turning about the arc's axis, meets the mitre planes at the arc's ends. A
/// mitre turning about the arc's own axis by twice b misses the circles nearer the axis than the path's radius times
/// sin b, and there is no mitre to build.
bool meetsMitres(const TopoDS_Shape& profile, const Segment& arc, const Corner& head, const Corner& tail) {
    const gp_Vec along(arc.axis), fromCentre(arc.centre, arc.start);
    const gp_Vec outward = fromCentre - along * fromCentre.Dot(along);
    gp_Trsf toArc;
    toArc.SetTransformation(gp_Ax3(arc.centre, arc.axis, gp_Dir(outward)));
    Bnd_Box box;
    BRepBndLib::AddOptimal(profile.Moved(TopLoc_Location(toArc)), box, Standard_False, Standard_False);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    if (xMax < 0) return true;
    for (const Corner* corner : {&head, &tail}) {
        if (!corner->mitred || corner->turnAxis.Magnitude() <= 0) continue;
        if (!gp_Dir(corner->turnAxis).IsParallel(arc.axis, 1e-9)) continue;
        if (xMin <= outward.Magnitude() * std::sin(corner->angle / 2)) return false;
    }
    return true;
}

TopoDS_Shape lineInLengths(const Segment& line, const TopoDS_Shape& profile, double size, const Corner& head,
                           const Corner& tail);

/// Whether the turned body's sides all lie on surfaces that a plane meets in curves the kernel can only fit, as tori
/// or other surfaces of revolution, and its only planar faces are its two ends, as a round bar's or a ring's: a plane
/// meets planes, cylinders, cones and spheres in lines and conics. A body with sides of both kinds is cut at full
/// scale: trimmed enlarged, a holed section's body joined open at its corner, so that cleaning changed its volume.
bool meetsPlaneInFittedCurves(const TopoDS_Shape& body) {
    int planes = 0, fitted = 0;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        switch (BRepAdaptor_Surface(TopoDS::Face(faces.Current()), Standard_False).GetType()) {
            case GeomAbs_Plane: ++planes; break;
            case GeomAbs_Cylinder:
            case GeomAbs_Cone:
            case GeomAbs_Sphere: return false;
            default: ++fitted; break;
        }
    }
    return fitted > 0 && planes <= 2;
}

/// The segment's piece, trimmed at its mitres. `enlargeFitted` says whether a turned piece whose faces the mitre
/// plane meets in fitted curves is trimmed enlarged where its outlines differ from its neighbour's; `enlarged`, where
/// given, is set when one was.
TopoDS_Shape piece(const Segment& segment, const TopoDS_Shape& profile, double size, const Corner& head,
                   const Corner& tail, bool enlargeFitted = true, bool* enlarged = nullptr) {
    TopoDS_Shape built;
    if (segment.kind == Segment::Kind::line) {
        const gp_Vec direction = segment.startTangent();
        gp_Trsf back;
        back.SetTranslation(-direction * head.extension);
        const double length = segment.length() + head.extension + tail.extension;
        built = BRepPrimAPI_MakePrism(movedBy(profile, back), direction * length).Shape();
    } else if (segment.kind == Segment::Kind::arc) {
        const double radius = gp_Lin(segment.centre, segment.axis).Distance(segment.start);
        const double room = std::max(0.0, 2 * M_PI - std::abs(segment.sweep) - 1e-3) / 2;
        const double before = std::min(room, head.extension / std::max(radius, 1e-9));
        const double after = std::min(room, tail.extension / std::max(radius, 1e-9));
        const double sign = segment.sweep < 0 ? -1 : 1;
        gp_Trsf back;
        back.SetRotation(gp_Ax1(segment.centre, segment.axis), -sign * before);
        const gp_Ax1 axis(segment.centre, segment.axis);
        built = revolution(movedBy(profile, back), axis, segment.sweep + sign * (before + after));
    } else {
        const TopoDS_Wire spine = BRepBuilderAPI_MakeWire(segment.edge).Wire();
        built = BRepOffsetAPI_MakePipe(spine, profile).Shape();
    }
    // Every point that a mitre trims lies within the profile's size of the path, and within the extension along it.
    // A turned piece is trimmed enlarged where it is sewn, and where a face of it meets the plane in a curve that
    // the kernel fits; where the outlines differ and every face meets the plane in lines and conics, the cut is exact
    // as it stands, and the piece is trimmed at full scale.
    const bool fitted = enlargeFitted && segment.kind == Segment::Kind::arc && meetsPlaneInFittedCurves(built);
    const auto trim = [&](const TopoDS_Shape& body, const Corner& corner, const gp_Pnt& at, const gp_Dir& beyond) {
        const double reach = corner.extension + size;
        if (segment.kind == Segment::Kind::line || corner.sewn) return trimEnlargedBeyond(body, at, beyond, reach);
        if (!fitted) return trimBeyond(body, at, beyond, reach);
        try {
            const TopoDS_Shape trimmed = trimEnlargedBeyond(body, at, beyond, reach);
            if (enlarged != nullptr) *enlarged = true;
            return trimmed;
        } catch (const Standard_Failure&) {
            return trimBeyond(body, at, beyond, reach);
        }
    };
    try {
        if (head.mitred && segment.kind != Segment::Kind::other)
            built = trim(built, head, segment.start, head.bisector.Reversed());
        if (tail.mitred && segment.kind != Segment::Kind::other) built = trim(built, tail, segment.end, tail.bisector);
    } catch (const Standard_Failure&) {
        if (segment.kind != Segment::Kind::line) throw;
        return lineInLengths(segment, profile, size, head, tail);
    }
    return built;
}

/// The pieces united. Where two of them meet in outlines that cross at a tangent the kernel can grind for minutes;
/// past a few seconds the union is given up and the sweep fails.
TopoDS_Shape fuseAll(const std::vector<TopoDS_Shape>& pieces) {
    if (pieces.size() == 1) return pieces.front();
    TopTools_ListOfShape first, rest;
    first.Append(pieces.front());
    for (size_t i = 1; i < pieces.size(); ++i) rest.Append(pieces[i]);
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(first);
    fuse.SetTools(rest);
    const Handle(Deadline) deadline = new Deadline(5 * kSlowdown);
    fuse.Build(deadline->Start());
    if (!fuse.IsDone() || fuse.HasErrors() || fuse.Shape().IsNull())
        throw Standard_Failure("joining the pieces failed");
    return fuse.Shape();
}

double preciseVolume(const TopoDS_Shape& body) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(body, properties, 1e-10);
    return properties.Mass();
}

int solidCount(const TopoDS_Shape& body) {
    int count = 0;
    for (TopExp_Explorer solids(body, TopAbs_SOLID); solids.More(); solids.Next()) ++count;
    return count;
}

/// How far, relative to the summed volume of the pieces, a body that a union made of them may stray where they do not
/// all end in the mitre planes in planar faces of their own.
constexpr double kUnitedVolume = 5e-8;

/// Whether the body has the summed volume of the pieces it was joined from, to the relative `within`: they only
/// touch, so a sound join keeps it to the precision of the integration.
bool keepsVolume(const TopoDS_Shape& body, double sum, double within = kUnitedVolume) {
    return std::abs(preciseVolume(body) - sum) <= within * sum;
}

/// The runs united. Runs that meet in different outlines share a plane where the two outlines cross at a tangent,
/// and the kernel's Boolean can leave slivers there or fail to join them; runs of a sound sweep only touch, so the
/// union is right only when it is one solid of their summed volume, to the relative `within`, and else the sweep
/// fails. A sweep that crosses itself fails here too.
TopoDS_Shape uniteRuns(const std::vector<TopoDS_Shape>& runs, double sum, double within) {
    const TopoDS_Shape united = runs.size() == 1 ? runs.front() : fuseAll(runs);
    if (solidCount(united) != 1 || !keepsVolume(united, sum, within)) throw Standard_Failure("the pieces do not join");
    return united;
}

/// How far apart, relative to the profile's size, two outlines may lie and still be sewn as one. The sewn edges
/// carry that tolerance; the faces, and so the volume, stay as the pieces made them.
constexpr double kSewingReach = 1e-5;

/// The plane in which two neighbouring pieces end, and whether both end there in the same outline: then they are
/// sewn along it rather than united. A Boolean of two pieces that meet at a corner a hair off tangent sees their
/// side faces as crossing at that hair's angle, and leaves slivers.
struct Joint {
    gp_Pnt at;
    gp_Dir normal;
    bool sameOutline = false;
    /// Whether the outlines differ and both pieces are lines or arcs, so that each ends in the joint in planar
    /// faces of its own.
    bool stepped = false;
    /// How far the outlines may part, within which they are sewn as one.
    double parting = 0;
    /// How far from the corner the pieces' ends in the joint reach: the profile's size, stretched by the mitre.
    double spread = 0;
};

/// Whether the face is planar, lies in the joint's plane and stands at its corner.
bool inJoint(const TopoDS_Face& face, const Joint& joint) {
    BRepAdaptor_Surface surface(face, Standard_False);
    if (surface.GetType() != GeomAbs_Plane) return false;
    const gp_Pln plane = surface.Plane();
    if (!plane.Axis().Direction().IsParallel(joint.normal, 1e-8)) return false;
    for (TopExp_Explorer vertices(face, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
        const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
        if (std::abs(gp_Vec(joint.at, point).Dot(gp_Vec(joint.normal))) > kPointTolerance) return false;
        if (point.Distance(joint.at) > joint.spread) return false;
    }
    return true;
}

/// The closed shells made one solid: the shell that holds all the others, and those others as voids inside it, apart
/// from each other, as a section with holes swept along a closed path gives them. Null when they do not lie so.
TopoDS_Shape solidOfShells(const TopoDS_Shape& sewn) {
    struct Part {
        TopoDS_Shell shell;  ///< facing out of the material it encloses
        TopoDS_Solid solid;
        double volume;
    };
    std::vector<Part> parts;
    for (TopExp_Explorer shells(sewn, TopAbs_SHELL); shells.More(); shells.Next()) {
        BRepBuilderAPI_MakeSolid maker(TopoDS::Shell(shells.Current()));
        if (!maker.IsDone()) return {};
        TopoDS_Solid solid = maker.Solid();
        if (!BRepLib::OrientClosedSolid(solid)) return {};
        TopoDS_Shell shell = TopoDS::Shell(TopoDS_Iterator(solid).Value());
        GProp_GProps properties;
        BRepGProp::VolumeProperties(solid, properties);
        double volume = properties.Mass();
        // Far from the origin the kernel's classifier can take the outside for the inside and turn the shell to
        // face into its material, which the sign of the volume it encloses shows.
        if (volume < 0) {
            shell.Reverse();
            BRep_Builder builder;
            builder.MakeSolid(solid);
            builder.Add(solid, shell);
            volume = -volume;
        }
        parts.push_back({shell, solid, volume});
    }
    if (parts.empty()) return {};
    if (parts.size() == 1) return parts.front().solid;
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.volume > b.volume; });
    const auto inside = [](const Part& part, const Part& within) {
        const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(TopExp_Explorer(part.shell, TopAbs_VERTEX).Current()));
        BRepClass3d_SolidClassifier where(within.solid, point, kPointTolerance);
        return where.State() == TopAbs_IN;
    };
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, parts.front().shell);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!inside(parts[i], parts.front())) return {};
        for (size_t j = 1; j < i; ++j) {
            if (inside(parts[i], parts[j]) || inside(parts[j], parts[i])) return {};
        }
        builder.Add(solid, parts[i].shell.Reversed());
    }
    return solid;
}

/// Whether the kernel can bound the pcurve over the range, either way along it, as it must to integrate over its face.
bool boundable(const Handle(Geom2d_Curve) & pcurve, double first, double last) {
    try {
        Bnd_Box2d box;
        BndLib_Add2dCurve::Add(Geom2dAdaptor_Curve(pcurve, first, last), 1e-7, box);
        const Handle(Geom2d_Curve) reversed = pcurve->Reversed();
        BndLib_Add2dCurve::Add(
            Geom2dAdaptor_Curve(reversed, reversed->ReversedParameter(last), reversed->ReversedParameter(first)), 1e-7,
            box);
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

/// Gives each edge shorter than `shortest` on a curved face of the body whose pcurve there the kernel cannot bound
/// the straight pcurve between the same ends, over the same parameters. Sewing cuts an edge a hair from its end into
/// a piece whose pcurve is a spline trimmed to a range too short for the kernel; along so short a piece the straight
/// pcurve lies on the old one to far below the tolerance.
void straightenShortPcurves(const TopoDS_Shape& body, double shortest) {
    BRep_Builder builder;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face face = TopoDS::Face(faces.Current());
        if (BRepAdaptor_Surface(face, Standard_False).GetType() == GeomAbs_Plane) continue;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
            if (BRep_Tool::IsClosed(edge, face)) continue;
            const TopoDS_Vertex start = TopExp::FirstVertex(edge), end = TopExp::LastVertex(edge);
            if (start.IsNull() || end.IsNull() || BRep_Tool::Pnt(start).Distance(BRep_Tool::Pnt(end)) >= shortest)
                continue;
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, first, last);
            if (pcurve.IsNull() || !(last > first) || boundable(pcurve, first, last)) continue;
            TColgp_Array1OfPnt2d poles(1, 2);
            poles(1) = pcurve->Value(first);
            poles(2) = pcurve->Value(last);
            TColStd_Array1OfReal knots(1, 2);
            knots(1) = first;
            knots(2) = last;
            TColStd_Array1OfInteger multiplicities(1, 2);
            multiplicities.Init(2);
            builder.UpdateEdge(edge, new Geom2d_BSplineCurve(poles, knots, multiplicities, 1), face,
                               BRep_Tool::Tolerance(edge));
            builder.Range(edge, face, first, last);
        }
    }
}

/// How far, at one parameter, a face's pcurve of an edge may stray from the edge's own curve before it is projected
/// afresh from that curve.
constexpr double kPcurveStray = 1e-10;

/// How far apart the outlines of two pieces may lie in a joint for the faces of one to be bounded by the edges of the
/// other where they are sewn.
constexpr double kFollowedParting = 1e-9;

/// How far, at the parameters sampled, the face's pcurve of the edge strays from the edge's own curve; 0 where either
/// is missing.
double strayOf(const TopoDS_Edge& edge, const TopoDS_Face& face) {
    TopLoc_Location curveAt, surfaceAt;
    double first = 0, last = 0, from = 0, to = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, curveAt, first, last);
    const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, from, to);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, surfaceAt);
    if (curve.IsNull() || pcurve.IsNull() || surface.IsNull()) return 0;
    constexpr int kSamples = 16;
    double stray = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const double t = first + (last - first) * k / kSamples;
        const gp_Pnt2d uv = pcurve->Value(t);
        const gp_Pnt onFace = surface->Value(uv.X(), uv.Y()).Transformed(surfaceAt.Transformation());
        stray = std::max(stray, onFace.Distance(curve->Value(t).Transformed(curveAt.Transformation())));
    }
    return stray;
}

/// Moves the face's pcurve of the edge by whole periods of its surface so that it starts where `start` lies, as the
/// pcurves of the edges beside it in its loop do.
void shiftedToStart(const TopoDS_Edge& edge, const TopoDS_Face& face, const gp_Pnt2d& start) {
    double from = 0, to = 0;
    const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, from, to);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (pcurve.IsNull() || surface.IsNull()) return;
    const gp_Pnt2d at = pcurve->Value(from);
    const double uPeriod = surface->IsUPeriodic() ? surface->UPeriod() : 0;
    const double vPeriod = surface->IsVPeriodic() ? surface->VPeriod() : 0;
    const auto periods = [](double period, double apart) {
        return period > 0 ? std::round(apart / period) * period : 0.0;
    };
    const gp_Vec2d shift(periods(uPeriod, start.X() - at.X()), periods(vPeriod, start.Y() - at.Y()));
    if (shift.Magnitude() == 0) return;
    BRep_Builder().UpdateEdge(edge, Handle(Geom2d_Curve)::DownCast(pcurve->Translated(shift)), face,
                              BRep_Tool::Tolerance(edge));
    BRep_Builder().Range(edge, face, from, to);
}

/// Gives each curved face of the sewn shape whose pcurve of an edge in one of the joints strays from the edge's own
/// curve a pcurve projected from that curve, seams apart, where the projection follows the curve closer; else the face
/// keeps its own. A flat face keeps its own too: bounded by the projection of a neighbour's edge a hair off its plane,
/// the flat sides of an I at a corner taken as tangent opened a body that had closed up to a part in a thousand million
/// to seventy times that. Sewing merges the edges of neighbouring faces into one and keeps or refits each face's
/// pcurve, which can then bound the face along its own outline rather than the shared edge: a turned piece's end, sewn
/// to the exact ellipse of a straight piece's, was bounded by a refit up to two millionths off it, and of two straight
/// pieces mitred a hair off square each kept the circle in which the kernel had ended it, so that the body did not
/// close up there.
void followSewnEdges(const TopoDS_Shape& shape, const std::vector<Joint>& joints) {
    const auto inAJoint = [&joints](const TopoDS_Edge& edge) {
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull()) return false;
        const gp_Pnt points[] = {curve->Value(first), curve->Value((first + last) / 2), curve->Value(last)};
        return std::any_of(joints.begin(), joints.end(), [&points](const Joint& joint) {
            return std::all_of(std::begin(points), std::end(points), [&joint](const gp_Pnt& point) {
                return std::abs(signedDistance(gp_Pln(joint.at, joint.normal), point)) <= kPointTolerance &&
                       point.Distance(joint.at) <= joint.spread;
            });
        });
    };
    BRep_Builder builder;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face face = TopoDS::Face(faces.Current());
        if (BRepAdaptor_Surface(face, Standard_False).GetType() == GeomAbs_Plane) continue;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
            if (BRep_Tool::IsClosed(edge, face) || !inAJoint(edge)) continue;
            const double stray = strayOf(edge, face);
            if (stray <= kPcurveStray) continue;
            double from = 0, to = 0;
            const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, from, to);
            const double tolerance = BRep_Tool::Tolerance(edge);
            try {
                builder.UpdateEdge(edge, Handle(Geom2d_Curve)(), face, tolerance);
                ShapeFix_Edge().FixAddPCurve(edge, face, Standard_False, kPcurveStray);
                double first = 0, last = 0;
                if (!BRep_Tool::CurveOnSurface(edge, face, first, last).IsNull() && strayOf(edge, face) < stray) {
                    shiftedToStart(edge, face, old->Value(from));
                    continue;
                }
            } catch (const Standard_Failure&) {
            }
            builder.UpdateEdge(edge, old, face, tolerance);
            builder.Range(edge, face, from, to);
        }
    }
}

/// Whether some edge of the shape is marked degenerate where its face's surface is regular, not at a pole or an
/// apex. Sewing leaves such an edge, unshared, where it merges the vertices at its ends into one, as a joint's lenses
/// a hair across between where the outlines touch and where the kernel finds them cross: the edge has no curve of
/// its own, and where cleaning merges its face with a neighbour on another plane, the kernel cannot bound the merged
/// face and throws.
bool collapsedOnRegularSurface(const TopoDS_Shape& shape) {
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face face = TopoDS::Face(faces.Current());
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
            if (!BRep_Tool::Degenerated(edge)) continue;
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, first, last);
            const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
            if (pcurve.IsNull() || surface.IsNull()) continue;
            const gp_Pnt2d middle = pcurve->Value((first + last) / 2);
            gp_Pnt point;
            gp_Vec alongU, alongV;
            surface->D1(middle.X(), middle.Y(), point, alongU, alongV);
            if (alongU.Crossed(alongV).Magnitude() > Precision::Confusion()) return true;
        }
    }
    return false;
}

/// The faces sewn into shells; null where some edge stays free or is shared by more than two faces.
TopoDS_Shape sewnShells(const std::vector<TopoDS_Face>& faces, double tolerance) {
    BRepBuilderAPI_Sewing sewing(tolerance);
    for (const TopoDS_Face& face : faces) sewing.Add(face);
    sewing.Perform();
    if (sewing.NbFreeEdges() > 0 || sewing.NbMultipleEdges() > 0) return {};
    return sewing.SewedShape();
}

/// The faces sewn into one solid; null when they do not close up into one. Where `follow` is given, the faces whose
/// pcurves stray from the edges they were sewn along in those joints are bounded by those edges. Where sewing merges
/// vertices a hair apart and leaves the edge between them degenerate on a regular surface, the faces are sewn again
/// finer, so that those vertices stay apart.
TopoDS_Shape sewnFaces(const std::vector<TopoDS_Face>& faces, double tolerance,
                       const std::vector<Joint>* follow = nullptr) {
    TopoDS_Shape shells = sewnShells(faces, tolerance);
    if (shells.IsNull()) return {};
    for (const double finer : {tolerance / 10, tolerance / 100}) {
        if (!collapsedOnRegularSurface(shells)) break;
        const TopoDS_Shape kept = sewnShells(faces, finer);
        if (!kept.IsNull() && !collapsedOnRegularSurface(kept)) shells = kept;
    }
    if (follow != nullptr) followSewnEdges(shells, *follow);
    straightenShortPcurves(shells, 1e-3);
    return solidOfShells(shells);
}

/// Appends the faces of the pieces that do not lie in any of the joints.
void appendFacesOutside(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints,
                        std::vector<TopoDS_Face>& faces) {
    for (const TopoDS_Shape& piece : pieces) {
        for (TopExp_Explorer explorer(piece, TopAbs_FACE); explorer.More(); explorer.Next()) {
            const TopoDS_Face face = TopoDS::Face(explorer.Current());
            const bool inner =
                std::any_of(joints.begin(), joints.end(), [&](const Joint& joint) { return inJoint(face, joint); });
            if (!inner) faces.push_back(face);
        }
    }
}

/// A straight piece built as `piece` builds it, in lengths: at each mitred end a length that runs past its corner by
/// the trim's reach, trimmed there, and the run between them untrimmed. The kernel can hand a long piece back
/// uncut where its mitre plane crosses a round face's seam, as a tube 1.3e6 across at the end of a leg of 6e7
/// mitred a thousandth of a radian off square, and enlarging the whole piece for the cut would take its far end
/// out where doubles are spaced wider than the kernel's tolerance; a short length is cut within its own reach of
/// the corner. Each length starts on the face on which the one before it ends, so that their faces sew into one
/// body along the outlines they share; the faces that the lengths split are merged again where that keeps the
/// body sound. Throws where the leg is too short to be built so, or the lengths do not make up one body of their
/// summed volume.
TopoDS_Shape lineInLengths(const Segment& line, const TopoDS_Shape& profile, double size, const Corner& head,
                           const Corner& tail) {
    const gp_Vec direction = line.startTangent();
    const double length = line.length() + head.extension + tail.extension;
    // A mitre plane meets the profile's points less than the extension from its corner along the line; each end's
    // length runs on past its corner by the trim's reach.
    const double headLength = head.mitred ? 2 * head.extension + size : 0;
    const double tailLength = tail.mitred ? 2 * tail.extension + size : 0;
    gp_Pln plane;
    if (headLength + tailLength >= length ||
        !facePlane(TopoDS::Face(TopExp_Explorer(profile, TopAbs_FACE).Current()), plane))
        throw Standard_Failure("mitre cut failed");
    std::vector<double> stations{0};
    if (head.mitred) stations.push_back(headLength);
    if (tail.mitred) stations.push_back(length - tailLength);
    stations.push_back(length);
    gp_Trsf back;
    back.SetTranslation(-direction * head.extension);
    TopoDS_Shape end = movedBy(profile, back);
    std::vector<TopoDS_Shape> lengths;
    std::vector<Joint> splits;
    for (size_t k = 1; k < stations.size(); ++k) {
        BRepPrimAPI_MakePrism prism(end, direction * (stations[k] - stations[k - 1]));
        lengths.push_back(prism.Shape());
        end = prism.LastShape();
        if (k + 1 == stations.size()) break;
        Joint split;
        split.at = line.start.Translated(direction * (stations[k] - head.extension));
        split.normal = plane.Axis().Direction();
        split.spread = 2 * size;
        splits.push_back(split);
    }
    if (head.mitred)
        lengths.front() =
            trimEnlargedBeyond(lengths.front(), line.start, head.bisector.Reversed(), head.extension + size);
    if (tail.mitred)
        lengths.back() = trimEnlargedBeyond(lengths.back(), line.end, tail.bisector, tail.extension + size);
    std::vector<TopoDS_Face> faces;
    appendFacesOutside(lengths, splits, faces);
    double sum = 0;
    for (const TopoDS_Shape& part : lengths) sum += preciseVolume(part);
    const TopoDS_Shape sewnLengths = sewnFaces(faces, kPointTolerance);
    if (sewnLengths.IsNull() || !keepsVolume(sewnLengths, sum)) throw Standard_Failure("mitre cut failed");
    const TopoDS_Shape unified = unifyFaces(sewnLengths);
    if (keepsVolume(unified, sum) && BRepCheck_Analyzer(unified).IsValid()) return unified;
    if (!BRepCheck_Analyzer(sewnLengths).IsValid()) throw Standard_Failure("mitre cut failed");
    return sewnLengths;
}

/// The tolerance within which the outlines that meet at the joints are sewn as one.
double sewingTolerance(const std::vector<Joint>& joints) {
    double tolerance = kPointTolerance;
    for (const Joint& joint : joints) {
        if (joint.sameOutline) tolerance = std::max(tolerance, 2 * joint.parting);
    }
    return tolerance;
}

/// The pieces sewn into one solid along the joints between them, the faces that lie in those joints left out;
/// null when they do not close up into one solid.
TopoDS_Shape sewn(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints) {
    std::vector<TopoDS_Face> faces;
    appendFacesOutside(pieces, joints, faces);
    const double tolerance = sewingTolerance(joints);
    // Where the outlines themselves part by more than `kFollowedParting`, a face that followed its neighbour's edge
    // would lose or gain the sliver between them; such joints are sewn as they stand.
    std::vector<Joint> matched;
    std::copy_if(joints.begin(), joints.end(), std::back_inserter(matched),
                 [](const Joint& joint) { return joint.parting <= kFollowedParting; });
    if (!matched.empty()) {
        const TopoDS_Shape made = sewnFaces(faces, tolerance, &matched);
        if (!made.IsNull() && BRepCheck_Analyzer(made).IsValid()) return made;
    }
    return sewnFaces(faces, tolerance);
}

/// The faces of the piece that lie in the joint.
TopTools_ListOfShape facesInJoint(const TopoDS_Shape& piece, const Joint& joint) {
    TopTools_ListOfShape found;
    for (TopExp_Explorer faces(piece, TopAbs_FACE); faces.More(); faces.Next()) {
        if (inJoint(TopoDS::Face(faces.Current()), joint)) found.Append(faces.Current());
    }
    return found;
}

/// The face rebuilt on its own surface, each edge of its boundary replaced by the edges, running its way, that
/// `replace` makes of it.
TopoDS_Face withEdgesReplaced(const TopoDS_Face& face,
                              const std::function<std::vector<TopoDS_Edge>(const TopoDS_Edge&)>& replace) {
    BRep_Builder builder;
    TopoDS_Face made;
    builder.MakeFace(made, BRep_Tool::Surface(face), BRep_Tool::Tolerance(face));
    for (TopoDS_Iterator wires(face, Standard_False, Standard_True); wires.More(); wires.Next()) {
        if (wires.Value().ShapeType() != TopAbs_WIRE) continue;
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        for (TopoDS_Iterator edges(wires.Value(), Standard_False, Standard_True); edges.More(); edges.Next()) {
            if (edges.Value().ShapeType() != TopAbs_EDGE) continue;
            for (const TopoDS_Edge& part : replace(TopoDS::Edge(edges.Value()))) builder.Add(wire, part);
        }
        wire.Closed(Standard_True);
        wire.Orientation(wires.Value().Orientation());
        builder.Add(made, wire);
    }
    made.Orientation(face.Orientation());
    return made;
}

/// The edge with a parameter that runs with the length along it, where it is not a line; its geometry stays
/// exactly as it was.
TopoDS_Edge withLengthParameter(const TopoDS_Edge& edge) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull() || GeomAdaptor_Curve(curve).GetType() == GeomAbs_Line) return edge;
    const Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    const double length = GCPnts_AbscissaPoint::Length(GeomAdaptor_Curve(spline));
    TColStd_Array1OfReal knots(1, spline->NbKnots());
    spline->Knots(knots);
    BSplCLib::Reparametrize(0, length, knots);
    spline->SetKnots(knots);
    TopoDS_Edge forward = edge;
    forward.Orientation(TopAbs_FORWARD);
    TopoDS_Edge rebuilt =
        BRepBuilderAPI_MakeEdge(spline, TopExp::FirstVertex(forward), TopExp::LastVertex(forward), 0, length).Edge();
    rebuilt.Orientation(edge.Orientation());
    return rebuilt;
}

/// A copy of the face, each edge of its boundary that is not a line given a parameter that runs with the length
/// along it; its geometry stays exactly as it was.
TopoDS_Face withLengthParameters(const TopoDS_Face& original) {
    return withEdgesReplaced(TopoDS::Face(BRepBuilderAPI_Copy(original).Shape()), [](const TopoDS_Edge& edge) {
        return std::vector<TopoDS_Edge>{withLengthParameter(edge)};
    });
}

TopTools_ListOfShape withLengthParameters(const TopTools_ListOfShape& faces) {
    TopTools_ListOfShape made;
    for (const TopoDS_Shape& face : faces) made.Append(withLengthParameters(TopoDS::Face(face)));
    return made;
}

/// Appends the parts of the plane that the faces of one end alone cover, features of the two ends nearer than
/// `closeness` taken as one; false when the kernel cannot split them.
bool splitEnds(const std::array<TopTools_ListOfShape, 2>& ends, double closeness, std::vector<TopoDS_Face>& faces) {
    TopTools_ListOfShape arguments;
    for (const TopTools_ListOfShape& end : ends) {
        for (const TopoDS_Shape& face : end) arguments.Append(face);
    }
    BRepAlgoAPI_BuilderAlgo split;
    split.SetArguments(arguments);
    split.SetRunParallel(Standard_False);
    if (closeness > 0) split.SetFuzzyValue(closeness);
    split.Build();
    if (!split.IsDone() || split.HasErrors()) return false;
    TopTools_MapOfShape covered[2];
    for (int side = 0; side < 2; ++side) {
        for (const TopoDS_Shape& end : ends[side]) {
            const TopTools_ListOfShape& images = split.Modified(end);
            if (images.IsEmpty()) {
                covered[side].Add(end);
            } else {
                for (const TopoDS_Shape& image : images) covered[side].Add(image);
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        for (TopTools_MapOfShape::Iterator it(covered[side]); it.More(); it.Next()) {
            if (!covered[1 - side].Contains(it.Key())) faces.push_back(TopoDS::Face(it.Key()));
        }
    }
    return true;
}

/// An edge of an end face's loop, with the parameters at which the loop enters and leaves it and the vertices there.
struct LoopEdge {
    Handle(Geom_Curve) curve;
    double from = 0, to = 0;
    TopoDS_Vertex start, end;
};

using Loop = std::vector<LoopEdge>;

/// The loops of the faces, each edge running the way its loop runs; false where an edge has no curve.
bool loopsOf(const TopTools_ListOfShape& faces, std::vector<Loop>& loops) {
    for (const TopoDS_Shape& shape : faces) {
        const TopoDS_Face face = TopoDS::Face(shape);
        for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
            Loop loop;
            for (BRepTools_WireExplorer edges(TopoDS::Wire(wires.Current()), face); edges.More(); edges.Next()) {
                const TopoDS_Edge& edge = edges.Current();
                LoopEdge part;
                double first = 0, last = 0;
                part.curve = BRep_Tool::Curve(edge, first, last);
                if (part.curve.IsNull()) return false;
                const bool forward = edge.Orientation() != TopAbs_REVERSED;
                part.from = forward ? first : last;
                part.to = forward ? last : first;
                part.start = TopExp::FirstVertex(edge, Standard_True);
                part.end = TopExp::LastVertex(edge, Standard_True);
                loop.push_back(part);
            }
            if (loop.empty()) return false;
            loops.push_back(loop);
        }
    }
    return true;
}

/// The loop run the other way.
Loop reversedLoop(const Loop& loop) {
    Loop reversed(loop.rbegin(), loop.rend());
    for (LoopEdge& part : reversed) std::swap(part.from, part.to), std::swap(part.start, part.end);
    return reversed;
}

/// A place on a loop: an edge and a parameter on its curve.
struct Station {
    size_t edge = 0;
    double parameter = 0;
};

/// How far along the loop the station lies, in edges.
double along(const Loop& loop, const Station& station) {
    const LoopEdge& part = loop[station.edge];
    return station.edge + (part.to == part.from ? 0 : (station.parameter - part.from) / (part.to - part.from));
}

/// A point where the outlines of two ends meet, as a vertex of both, and where it lies on each.
struct Crossing {
    TopoDS_Vertex vertex;
    Station first, second;
};

/// Signed twice the area of the loop about the plane's normal, from points along its edges.
double loopArea(const Loop& loop, const gp_Ax3& frame) {
    std::vector<gp_Pnt> points;
    for (const LoopEdge& part : loop) {
        for (int step = 0; step < 16; ++step)
            points.push_back(part.curve->Value(part.from + (part.to - part.from) * step / 16));
    }
    double twice = 0;
    const gp_Vec normal(frame.Direction());
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_Vec a(frame.Location(), points[i]), b(frame.Location(), points[(i + 1) % points.size()]);
        twice += a.Crossed(b).Dot(normal);
    }
    return twice;
}

TopoDS_Vertex vertexAt(const gp_Pnt& point, double tolerance) {
    TopoDS_Vertex vertex;
    BRep_Builder().MakeVertex(vertex, point, tolerance);
    return vertex;
}

/// Where the outlines of the two loops meet: at vertices of both within the point tolerance, where they touch, and
/// where an edge of one crosses an edge of the other away from those. False where the kernel finds them running
/// together away from where they touch, or a crossing it finds lies off either curve.
bool crossingsOf(const Loop& first, const Loop& second, const gp_Pln& plane, double clearance,
                 std::vector<Crossing>& crossings) {
    for (size_t i = 0; i < first.size(); ++i) {
        const gp_Pnt a = BRep_Tool::Pnt(first[i].start);
        for (size_t j = 0; j < second.size(); ++j) {
            const double apart = a.Distance(BRep_Tool::Pnt(second[j].start));
            if (apart > kPointTolerance) continue;
            crossings.push_back({vertexAt(a, std::max(2 * apart, 1e-7)), {i, first[i].from}, {j, second[j].from}});
        }
    }
    const size_t touching = crossings.size();
    const auto nearKnown = [&](const gp_Pnt& point, size_t upTo, double within) {
        for (size_t k = 0; k < upTo; ++k) {
            if (BRep_Tool::Pnt(crossings[k].vertex).Distance(point) <= within) return true;
        }
        return false;
    };
    for (size_t i = 0; i < first.size(); ++i) {
        const LoopEdge& p = first[i];
        const Handle(Geom2d_Curve) a =
            GeomAPI::To2d(new Geom_TrimmedCurve(p.curve, std::min(p.from, p.to), std::max(p.from, p.to)), plane);
        for (size_t j = 0; j < second.size(); ++j) {
            const LoopEdge& q = second[j];
            const Handle(Geom2d_Curve) b =
                GeomAPI::To2d(new Geom_TrimmedCurve(q.curve, std::min(q.from, q.to), std::max(q.from, q.to)), plane);
            Geom2dAPI_InterCurveCurve meeting(a, b, 1e-9);
            for (int k = 1; k <= meeting.NbSegments(); ++k) {
                // Where the outlines touch the kernel may find them running together for a hair on either side, and
                // along an edge that leaves the touching line at a slant, within its tolerance, for hundredths of
                // its length: such a run starts or ends where they touch, and bounds no lens wider than that.
                const IntRes2d_IntersectionSegment& together = meeting.Intersector().Segment(k);
                if (!together.HasFirstPoint() || !together.HasLastPoint()) return false;
                if (!nearKnown(p.curve->Value(together.FirstPoint().ParamOnFirst()), touching, clearance) &&
                    !nearKnown(p.curve->Value(together.LastPoint().ParamOnFirst()), touching, clearance))
                    return false;
            }
            for (int k = 1; k <= meeting.NbPoints(); ++k) {
                const IntRes2d_IntersectionPoint& found = meeting.Intersector().Point(k);
                const double u = found.ParamOnFirst(), v = found.ParamOnSecond();
                const gp_Pnt onFirst = p.curve->Value(u), onSecond = q.curve->Value(v);
                if (onFirst.Distance(onSecond) > 1e-7) return false;
                if (nearKnown(onFirst, touching, clearance) || nearKnown(onFirst, crossings.size(), 1e-7)) continue;
                crossings.push_back({vertexAt(onFirst, 1e-7), {i, u}, {j, v}});
            }
        }
    }
    return true;
}

/// The edge along the curve between the parameters, from one vertex to the other.
TopoDS_Edge edgeBetween(const Handle(Geom_Curve) & curve, double from, double to, const TopoDS_Vertex& start,
                        const TopoDS_Vertex& end) {
    BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge, curve, 1e-7);
    const bool forward = from <= to;
    builder.Add(edge, (forward ? start : end).Oriented(TopAbs_FORWARD));
    builder.Add(edge, (forward ? end : start).Oriented(TopAbs_REVERSED));
    builder.Range(edge, std::min(from, to), std::max(from, to));
    for (const auto& [vertex, at] : {std::pair{start, from}, std::pair{end, to}})
        builder.UpdateVertex(
            vertex, std::max(BRep_Tool::Tolerance(vertex), 2 * BRep_Tool::Pnt(vertex).Distance(curve->Value(at))));
    if (!forward) edge.Reverse();
    return edge;
}

/// The station moved onto the next edge where it lies at the end of its own, or onto the one before where it lies
/// at the start of its own, so that a run that starts or ends there has no piece of no length.
Station onNext(const Loop& loop, Station station) {
    const LoopEdge& part = loop[station.edge];
    if (station.parameter != part.to) return station;
    station.edge = (station.edge + 1) % loop.size();
    station.parameter = loop[station.edge].from;
    return station;
}

Station onPrevious(const Loop& loop, Station station) {
    if (station.parameter != loop[station.edge].from) return station;
    station.edge = (station.edge + loop.size() - 1) % loop.size();
    station.parameter = loop[station.edge].to;
    return station;
}

/// The edges of the loop from one crossing on to the next, running its way; `first` says which station of theirs
/// lies on this loop.
void appendRun(const Loop& loop, const Crossing& from, const Crossing& to, bool first, std::vector<TopoDS_Edge>& run) {
    const Station begin = onNext(loop, first ? from.first : from.second);
    const Station end = onPrevious(loop, first ? to.first : to.second);
    TopoDS_Vertex at = from.vertex;
    size_t edge = begin.edge;
    double parameter = begin.parameter;
    const bool aheadOnOneEdge = begin.edge == end.edge && along(loop, end) > along(loop, begin);
    for (size_t steps = 0; steps <= loop.size(); ++steps) {
        const LoopEdge& part = loop[edge];
        const bool last = edge == end.edge && (steps > 0 || aheadOnOneEdge);
        const double stop = last ? end.parameter : part.to;
        const TopoDS_Vertex next = last ? to.vertex : part.end;
        run.push_back(edgeBetween(part.curve, parameter, stop, at, next));
        at = next;
        if (last) return;
        edge = (edge + 1) % loop.size();
        parameter = loop[edge].from;
    }
}

/// The faces between two ends at a joint that only one of them covers, found from the ends' own curves: each pair
/// of loops that the two ends make of one loop of the profile meets at crossings, in the same order along both, and
/// between each crossing and the next the two runs of outline bound a lens that one end covers and the other does
/// not. Runs that lie together within the tolerance bound no lens. False where the loops do not lie so.
bool lensesBetween(const std::array<TopTools_ListOfShape, 2>& ends, const Joint& joint, double tolerance,
                   std::vector<TopoDS_Face>& faces) {
    std::array<std::vector<Loop>, 2> loops;
    for (int side = 0; side < 2; ++side) {
        if (!loopsOf(ends[side], loops[side])) return false;
    }
    if (loops[0].size() != loops[1].size()) return false;
    const gp_Pln plane(joint.at, joint.normal);
    std::vector<bool> paired(loops[1].size(), false);
    for (const Loop& first : loops[0]) {
        bool found = false;
        for (size_t k = 0; k < loops[1].size() && !found; ++k) {
            std::vector<Crossing> crossings;
            Loop second = loops[1][k];
            if (loopArea(first, plane.Position()) * loopArea(second, plane.Position()) < 0)
                second = reversedLoop(second);
            if (!crossingsOf(first, second, plane, 1e-4 * joint.spread, crossings)) return false;
            if (crossings.empty()) continue;
            if (paired[k]) return false;
            paired[k] = found = true;
            std::sort(crossings.begin(), crossings.end(), [&](const Crossing& a, const Crossing& b) {
                return along(first, a.first) < along(first, b.first);
            });
            // Along the other loop the crossings must come in the same order, once round.
            int descents = 0;
            for (size_t c = 0; c < crossings.size(); ++c) {
                if (along(second, crossings[(c + 1) % crossings.size()].second) < along(second, crossings[c].second))
                    ++descents;
            }
            if (descents != 1 && crossings.size() > 1) return false;
            for (size_t c = 0; c < crossings.size(); ++c) {
                const Crossing& from = crossings[c];
                const Crossing& to = crossings[(c + 1) % crossings.size()];
                std::vector<TopoDS_Edge> there, back;
                appendRun(first, from, to, true, there);
                appendRun(second, from, to, false, back);
                double length = 0;
                for (const TopoDS_Edge& edge : there) length += GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge));
                BRep_Builder builder;
                TopoDS_Wire wire;
                builder.MakeWire(wire);
                for (const TopoDS_Edge& edge : there) builder.Add(wire, edge);
                for (auto edge = back.rbegin(); edge != back.rend(); ++edge) builder.Add(wire, edge->Reversed());
                wire.Closed(Standard_True);
                // Oriented by its own area: the kernel's choice of inside misjudges a lens a hair across.
                BRepBuilderAPI_MakeFace lens(plane, wire, Standard_False);
                if (!lens.IsDone()) return false;
                GProp_GProps properties;
                BRepGProp::SurfaceProperties(lens.Face(), properties);
                if (std::abs(properties.Mass()) <= tolerance * length / 4) continue;
                if (properties.Mass() > 0) {
                    faces.push_back(lens.Face());
                    continue;
                }
                BRepBuilderAPI_MakeFace turned(plane, TopoDS::Wire(wire.Reversed()), Standard_False);
                if (!turned.IsDone()) return false;
                faces.push_back(turned.Face());
            }
        }
        if (!found) return false;
    }
    return true;
}

/// Whether the body encloses the same volume about a point far from it as about its own points, as a closed
/// boundary does: one whose sewn edges bridge gaps between faces loses or gains their flux, which grows with the
/// distance of the point the volume is worked out about. The kernel works it out about the mean of the shape's
/// vertices, so the body is measured together with a small cube far off along each axis in turn, by ten times
/// the body's size and its distance from the origin, and the cube's own volume taken away.
bool closesUp(const TopoDS_Shape& body, double sum) {
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    double xMin, yMin, zMin, xMax, yMax, zMax;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    const gp_Pnt low(xMin, yMin, zMin), high(xMax, yMax, zMax);
    const gp_Pnt middle = low.Translated(gp_Vec(low, high) / 2);
    const double size = low.Distance(high), shift = 10 * (size + gp_Pnt(0, 0, 0).Distance(middle));
    const double side = size / 10;
    for (const gp_Vec& along : {gp_Vec(shift, 0, 0), gp_Vec(0, shift, 0), gp_Vec(0, 0, shift)}) {
        TopoDS_Compound both;
        BRep_Builder builder;
        builder.MakeCompound(both);
        builder.Add(both, body);
        builder.Add(both, BRepPrimAPI_MakeBox(middle.Translated(along), side, side, side).Shape());
        if (!keepsVolume(both, sum + side * side * side)) return false;
    }
    return true;
}

/// How the plane of a joint is split into the parts that one end alone covers: by the kernel, or into the lenses
/// between the crossings of the two ends' outlines, sewn within the tolerance of the joints or, finely, within a
/// tenth of it. Sewn within the point tolerance, a lens a few tenths of a millionth across is left out and its sides
/// sewn as one, which loses its volume's flux: a flat bar whose long sides leave the touching line at a slant came
/// out 7.5e-8 short.
enum class Split { kernel, lenses, fineLenses };

/// For each joint, the faces of the piece before it and of the piece after it that lie in it.
using JointEnds = std::vector<std::array<TopTools_ListOfShape, 2>>;

/// The ends of the pieces at the joints where they end in different outlines; empty lists at the other joints.
JointEnds endsInJoints(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints) {
    JointEnds ends(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].sameOutline) continue;
        ends[i] = {facesInJoint(pieces[i], joints[i]), facesInJoint(pieces[(i + 1) % pieces.size()], joints[i])};
    }
    return ends;
}

/// How far, relative to the summed volume of the pieces, a body joined from pieces that all end in the mitre planes in
/// planar faces of their own may stray. Sewn exactly with its steps, such a body keeps it to parts in a hundred
/// thousand million; one whose split of a joint lost a sliver, whose outlines' nearest features were taken as one, or
/// whose ends a union left short of closing, is off by parts in a hundred million, and is not the body.
constexpr double kSteppedVolume = 1e-8;

/// The planar faces of the body that the analyzer takes for bounded the wrong way round, where nothing else about
/// the body is unsound; false where something else is.
bool misjudgedFlatFaces(const TopoDS_Shape& body, const BRepCheck_Analyzer& analyzer,
                        std::vector<TopoDS_Face>& misjudged) {
    const auto sound = [](const Handle(BRepCheck_Result) & result, bool flatFace) {
        if (result.IsNull()) return true;
        for (const BRepCheck_Status status : result->Status()) {
            if (status != BRepCheck_NoError && !(flatFace && status == BRepCheck_BadOrientationOfSubshape))
                return false;
        }
        for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext()) {
            for (const BRepCheck_Status status : result->StatusOnShape()) {
                if (status != BRepCheck_NoError) return false;
            }
        }
        return true;
    };
    for (const TopAbs_ShapeEnum kind :
         {TopAbs_VERTEX, TopAbs_EDGE, TopAbs_WIRE, TopAbs_FACE, TopAbs_SHELL, TopAbs_SOLID}) {
        TopTools_IndexedMapOfShape shapes;
        TopExp::MapShapes(body, kind, shapes);
        for (int i = 1; i <= shapes.Extent(); ++i) {
            const Handle(BRepCheck_Result)& result = analyzer.Result(shapes(i));
            const bool flatFace =
                kind == TopAbs_FACE &&
                BRepAdaptor_Surface(TopoDS::Face(shapes(i)), Standard_False).GetType() == GeomAbs_Plane;
            if (!sound(result, flatFace)) return false;
            if (!flatFace || result.IsNull()) continue;
            for (const BRepCheck_Status status : result->Status()) {
                if (status == BRepCheck_BadOrientationOfSubshape) misjudged.push_back(TopoDS::Face(shapes(i)));
            }
        }
    }
    return !misjudged.empty();
}

/// The edge's two halves, each a copy of it over half its range between the vertices, as a wire running its way.
TopoDS_Wire halves(const TopoDS_Edge& edge) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const double middle = (first + last) / 2;
    BRep_Builder builder;
    TopoDS_Vertex between;
    builder.MakeVertex(between, curve->Value(middle), BRep_Tool::Tolerance(edge));
    ShapeBuild_Edge copier;
    TopoDS_Edge before = copier.CopyReplaceVertices(edge, TopExp::FirstVertex(edge), between);
    TopoDS_Edge after = copier.CopyReplaceVertices(edge, between, TopExp::LastVertex(edge));
    builder.Range(before, first, middle);
    builder.Range(after, middle, last);
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, before);
    builder.Add(wire, after);
    return wire;
}

/// The body with the long edges of each flat face that the analyzer takes for bounded the wrong way round halved,
/// in every face that holds them, until it finds the body sound; null where something else about the body is
/// unsound, or a few halvings do not do. A step between two outlines that part by a few millionths over an edge
/// hundreds long is a sliver that far: the analyzer walks each edge of a face at a few points, and round so thin a
/// face it can find the boundary running the other way. Halved, its edges are walked finely enough. The geometry
/// stays exactly as it was.
TopoDS_Shape withMisjudgedSliversHalved(TopoDS_Shape body) {
    for (int round = 0; round < 4; ++round) {
        std::vector<TopoDS_Face> misjudged;
        if (!misjudgedFlatFaces(body, BRepCheck_Analyzer(body), misjudged)) return {};
        const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
        TopTools_MapOfShape halved;
        for (const TopoDS_Face& face : misjudged) {
            std::vector<std::pair<TopoDS_Edge, double>> edges;
            double longest = 0;
            for (TopExp_Explorer explorer(face, TopAbs_EDGE); explorer.More(); explorer.Next()) {
                TopoDS_Edge edge = TopoDS::Edge(explorer.Current());
                edge.Orientation(TopAbs_FORWARD);
                double first = 0, last = 0;
                if (BRep_Tool::Degenerated(edge) || BRep_Tool::Curve(edge, first, last).IsNull()) continue;
                const double length = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge));
                edges.emplace_back(edge, length);
                longest = std::max(longest, length);
            }
            for (const auto& [edge, length] : edges) {
                if (length >= longest / 100 && halved.Add(edge)) reshape->Replace(edge, halves(edge));
            }
        }
        if (halved.IsEmpty()) return {};
        body = reshape->Apply(body);
        if (BRepCheck_Analyzer(body).IsValid()) return body;
    }
    return {};
}

/// The pieces sewn into one solid: where two end in the same outline their ends are left out, and where they end in
/// different outlines the ends are replaced by the parts of the plane that one outline alone covers. Those faces
/// are found in the plane alone, where the outlines cross, so that the kernel never has to intersect the side
/// faces of two pieces that touch only along their ends. The pieces lie on either side of each joint and only
/// touch, so the body is right only when it is valid and its volume is their summed volume. Features of the two
/// outlines nearer than `closeness` times the joint's spread are taken as one; such a body is right only when it
/// keeps that volume wherever it is moved and once its faces are merged. Null otherwise.
TopoDS_Shape sewnWithSteps(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints,
                           const JointEnds& ends, double closeness, Split split) {
    std::vector<TopoDS_Face> faces;
    double tolerance = sewingTolerance(joints) / (split == Split::fineLenses ? 10 : 1);
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].sameOutline) continue;
        if (split != Split::kernel) {
            if (ends[i][0].IsEmpty() || ends[i][1].IsEmpty() || !lensesBetween(ends[i], joints[i], tolerance, faces))
                return {};
            continue;
        }
        const double within = closeness * joints[i].spread;
        if (ends[i][0].IsEmpty() || ends[i][1].IsEmpty() || !splitEnds(ends[i], within, faces)) return {};
        tolerance = std::max(tolerance, 2 * within);
    }
    appendFacesOutside(pieces, joints, faces);
    TopoDS_Shape made = sewnFaces(faces, tolerance);
    if (made.IsNull()) return {};
    double sum = 0;
    for (const TopoDS_Shape& piece : pieces) sum += preciseVolume(piece);
    if (!keepsVolume(made, sum, kSteppedVolume)) return {};
    if (!BRepCheck_Analyzer(made).IsValid()) {
        made = withMisjudgedSliversHalved(made);
        if (made.IsNull() || !keepsVolume(made, sum, kSteppedVolume)) return {};
    }
    if (split != Split::kernel) return closesUp(made, sum) ? made : TopoDS_Shape();
    if (closeness == 0) return made;
    // Merging the faces of such a body rebuilds boundaries on edges that bridge the features taken as one, and
    // callers clean their bodies: the body is the merged one, and right only when that closes up too.
    const TopoDS_Shape unified = unifyFaces(made);
    if (!closesUp(unified, sum) || !keepsVolume(unified, sum, kSteppedVolume) || !BRepCheck_Analyzer(unified).IsValid())
        return {};
    return unified;
}

/// How near, relative to a joint's spread, features of two outlines that part in its plane are taken as one, in
/// the order tried: where the outlines touch along a line their edges part from it by a hair that grows with the
/// square of the distance, and where that hair is near the kernel's own tolerance it cannot tell on which side of
/// an edge the other lies, and splits the plane into faces that do not close up.
constexpr double kCloseness[] = {1e-8, 1e-7, 1e-6, 1e-5};

/// The ends of the pieces at the joints, copied with parameters that run with the length along their curved edges.
///
/// The kernel's split takes a crossing within a small step of parameter from an edge's end for that end. Far out
/// on the branch of a hyperbola, as where a revolved piece ends in a mitre plane, a unit of parameter spans
/// thousands of millimetres, and a crossing tenths of a millimetre from a vertex is merged into it, so that a
/// sliver of the step is lost and the faces do not close up. Split with parameters that run with the length, the
/// crossing stays apart. The copies are made before any split, as a split grows the tolerances of the faces it is
/// given, in their pieces.
JointEnds withLengthParameters(const JointEnds& ends) {
    JointEnds remade(ends.size());
    for (size_t i = 0; i < ends.size(); ++i) {
        for (int side = 0; side < 2; ++side) remade[i][side] = withLengthParameters(ends[i][side]);
    }
    return remade;
}

/// How far, relative to the summed volume of its pieces, a sewn run's volume may stray where its pieces end in one
/// outline: by rounding, which far from the origin reaches parts in ten million. The bound is the part in ten million
/// that a sweep's volume is held to.
constexpr double kSewnVolume = 1e-7;

/// How far it may stray where the outlines of some joint part, beside an arc: its faces end in their own outlines,
/// and its volume is out by their flux through the gaps between them, which grows with the run's reach. The bound is
/// the part in a hundred million that mass properties are held to: a pipe on arcs of radius 420 to 2,150 times its
/// own, meeting at corners of a few thousandths of a radian, came out sewn 4.1e-8 of its volume heavy.
constexpr double kPartedSewnVolume = 1e-8;

/// Whether the outlines in which the pieces end at some of the joints that sew them part.
bool outlinesPart(const std::vector<Joint>& joints) {
    return std::any_of(joints.begin(), joints.end(),
                       [](const Joint& joint) { return joint.sameOutline && joint.parting > 0; });
}

/// The pieces, each joined to the next by the joint of the same index (the last joint closing a closed path), made
/// one body: runs of pieces whose joints match are sewn, and the runs united. A sewn run that does not keep the
/// summed volume of its pieces is united instead. Only a body that a Boolean made is unified: the faces of a sewn
/// run end in their own outlines, which may part within the sewing tolerance, and merging such faces rebuilds their
/// boundaries on the neighbours' edges, so that the body no longer closes up and its volume is out by that parting
/// times its distance from the origin. A union is right only where it keeps the pieces' summed volume to the
/// relative `within`, and, where `closing`, encloses that volume about points far from it too.
TopoDS_Shape joinRuns(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints, bool closed,
                      double within, bool closing = false) {
    const size_t count = pieces.size();
    const bool allSame =
        closed && std::all_of(joints.begin(), joints.end(), [](const Joint& joint) { return joint.sameOutline; });
    // On a closed path the runs start after a joint that is united, so that no run wraps past one.
    size_t first = 0;
    for (size_t i = 0; closed && !allSame && i < count; ++i) {
        if (!joints[i].sameOutline) first = (i + 1) % count;
    }
    std::vector<double> volumes;
    for (const TopoDS_Shape& piece : pieces) volumes.push_back(preciseVolume(piece));
    std::vector<TopoDS_Shape> runs, run{pieces[first]};
    double runVolume = volumes[first];
    std::vector<Joint> inside;
    bool united = false;
    const auto finish = [&] {
        TopoDS_Shape made = inside.empty() ? TopoDS_Shape() : sewn(run, inside);
        const double bound = outlinesPart(inside) ? kPartedSewnVolume : kSewnVolume;
        if (!made.IsNull() && std::abs(preciseVolume(made) - runVolume) > bound * runVolume) made.Nullify();
        if (made.IsNull()) {
            made = fuseAll(run);
            united = united || run.size() > 1;
        }
        runs.push_back(made);
        run.clear();
        runVolume = 0;
        inside.clear();
    };
    for (size_t k = 1; k < count; ++k) {
        const size_t i = (first + k) % count;
        const Joint& joint = joints[(i + count - 1) % count];
        if (joint.sameOutline)
            inside.push_back(joint);
        else
            finish();
        run.push_back(pieces[i]);
        runVolume += volumes[i];
    }
    if (allSame) inside.push_back(joints[count - 1]);
    finish();
    if (runs.size() == 1 && !united) return loneSolid(runs.front());
    double sum = 0;
    for (const double volume : volumes) sum += volume;
    const TopoDS_Shape joined = uniteRuns(runs, sum, within);
    // Merging the faces of a union can rebuild a boundary on a neighbour's edge that parts from it by a hair, and
    // the body no longer closes up: then it stays as the union made it. A union of pieces that only touch can come
    // out invalid though its volume adds up.
    const TopoDS_Shape unified = unifyFaces(joined);
    TopoDS_Shape body = joined;
    if (keepsVolume(unified, sum, within) && BRepCheck_Analyzer(unified).IsValid())
        body = unified;
    else if (!BRepCheck_Analyzer(joined).IsValid())
        throw Standard_Failure("the pieces do not join");
    if (closing && !closesUp(body, sum)) throw Standard_Failure("the pieces do not join");
    return body;
}

/// The body that one way of joining the pieces makes; null where the kernel fails in it, so that the next way is
/// tried.
TopoDS_Shape attempted(const std::function<TopoDS_Shape()>& join) {
    try {
        return join();
    } catch (const Standard_Failure&) {
        return {};
    }
}

/// The pieces made one body. Where every joint is stepped or matched, the ends are sewn with their steps exactly;
/// else, or where that fails, the runs are sewn and united; and where that fails too, the steps are sewn again
/// with the outlines' nearest features taken as one, nearer first, then exactly from copies of the ends whose
/// parameters run with the length, and last from the lenses between the crossings of the outlines, sewn as the
/// joints are and then finely. Where every
/// joint is stepped or matched, each of those bodies is taken only where it keeps the pieces' summed volume to
/// `kSteppedVolume`: a union of pieces that end in different outlines can leave their ends short of closing by the
/// kernel's tolerance, bridged by edges that span the gap, and strays by parts in a hundred million, by other parts
/// where the path moves by a rounding, so that such a body is left for the later, exact joins; and so is a union
/// that does not close up, as one of a concrete rectangle's pieces that kept their summed volume to 6.3e-9 and came
/// out 1.1e-8 over the body's.
TopoDS_Shape joinAll(const std::vector<TopoDS_Shape>& pieces, const std::vector<Joint>& joints, bool closed) {
    if (pieces.size() == 1) return pieces.front();
    const auto stepped = [](const Joint& joint) { return joint.stepped; };
    const auto joinable = [](const Joint& joint) { return joint.stepped || joint.sameOutline; };
    const bool steps =
        std::any_of(joints.begin(), joints.end(), stepped) && std::all_of(joints.begin(), joints.end(), joinable);
    // Pieces that all end in planar faces of their own, some in outlines that part, are held as tightly as steps.
    const bool parted = outlinesPart(joints) && std::all_of(joints.begin(), joints.end(), joinable);
    JointEnds remade;
    // The kernel's splits grow the tolerances of the edges and vertices they are given, in the pieces themselves:
    // the lenses are found on copies made before any split.
    std::vector<TopoDS_Shape> pristine;
    if (steps) {
        for (const TopoDS_Shape& piece : pieces) pristine.push_back(BRepBuilderAPI_Copy(piece).Shape());
        const JointEnds ends = endsInJoints(pieces, joints);
        remade = withLengthParameters(ends);
        const TopoDS_Shape made = attempted([&] { return sewnWithSteps(pieces, joints, ends, 0, Split::kernel); });
        if (!made.IsNull()) return made;
    }
    try {
        return joinRuns(pieces, joints, closed, steps || parted ? kSteppedVolume : kUnitedVolume, steps);
    } catch (const Standard_Failure&) {
        if (!steps) throw;
        for (const double closeness : kCloseness) {
            const TopoDS_Shape made = attempted(
                [&] { return sewnWithSteps(pieces, joints, endsInJoints(pieces, joints), closeness, Split::kernel); });
            if (!made.IsNull()) return made;
        }
        const TopoDS_Shape made = attempted([&] { return sewnWithSteps(pieces, joints, remade, 0, Split::kernel); });
        if (!made.IsNull()) return made;
        std::vector<TopoDS_Shape> untouched;
        for (const TopoDS_Shape& piece : pristine) untouched.push_back(BRepBuilderAPI_Copy(piece).Shape());
        const TopoDS_Shape lenses = attempted(
            [&] { return sewnWithSteps(pristine, joints, endsInJoints(pristine, joints), 0, Split::lenses); });
        if (!lenses.IsNull()) return lenses;
        const TopoDS_Shape fine = attempted(
            [&] { return sewnWithSteps(untouched, joints, endsInJoints(untouched, joints), 0, Split::fineLenses); });
        if (!fine.IsNull()) return fine;
        throw;
    }
}

/// The line where two planes meet; false when they are parallel.
bool planesMeet(const gp_Pln& first, const gp_Pln& second, gp_Lin& line) {
    const gp_Vec n1(first.Axis().Direction()), n2(second.Axis().Direction());
    const gp_Vec along = n1.Crossed(n2);
    if (along.Magnitude() <= 1e-9) return false;
    const double d1 = n1.Dot(gp_Vec(first.Location().XYZ())), d2 = n2.Dot(gp_Vec(second.Location().XYZ()));
    const double cosine = n1.Dot(n2), det = 1 - cosine * cosine;
    const gp_Vec point = n1 * ((d1 - d2 * cosine) / det) + n2 * ((d2 - d1 * cosine) / det);
    line = gp_Lin(gp_Pnt(point.XYZ()), gp_Dir(along));
    return true;
}

/// The edge cut where it crosses the planes, as edges running its way; the edge itself where it crosses none. Where
/// `seamless`, as at a joint beside an arc, a whole closed curve, such as a round section's circle, is cut at the
/// crossings alone, its own seam left out: the seam would stand as a vertex of both pieces' outlines beside the
/// vertex where they touch, and there, where the outlines part by less than a millionth, the kernel's split of the
/// mitre plane takes the two short edges up to the seam for one, and loses the sliver between them, so that the body
/// no longer closes up and its volume hangs on where it is worked out about.
std::vector<TopoDS_Edge> cutEdge(const TopoDS_Edge& edge, const std::vector<gp_Pln>& cuts, bool seamless) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return {edge};
    TopoDS_Edge forward = edge;
    forward.Orientation(TopAbs_FORWARD);
    const bool whole = seamless && curve->IsPeriodic() &&
                       TopExp::FirstVertex(forward).IsSame(TopExp::LastVertex(forward)) &&
                       std::abs(last - first - curve->Period()) <= Precision::PConfusion();
    std::vector<double> at;
    for (const gp_Pln& cut : cuts) {
        GeomAPI_IntCS crossing(curve, new Geom_Plane(cut));
        if (!crossing.IsDone()) continue;
        for (int i = 1; i <= crossing.NbPoints(); ++i) {
            double u = 0, v = 0, w = 0;
            crossing.Parameters(i, u, v, w);
            if (whole) {
                w = ElCLib::InPeriod(w, first, last);
                if (curve->Value(w).Distance(curve->Value(first)) <= kPointTolerance) w = first;
                at.push_back(w);
                continue;
            }
            const gp_Pnt point = curve->Value(w);
            if (w > first && w < last && point.Distance(curve->Value(first)) > kPointTolerance &&
                point.Distance(curve->Value(last)) > kPointTolerance)
                at.push_back(w);
        }
    }
    if (at.empty()) return {edge};
    std::sort(at.begin(), at.end());
    std::vector<TopoDS_Edge> parts;
    if (whole) {
        std::vector<double> kept;
        for (const double w : at) {
            if (kept.empty() || curve->Value(w).Distance(curve->Value(kept.back())) > kPointTolerance)
                kept.push_back(w);
        }
        if (kept.size() > 1 && curve->Value(kept.back()).Distance(curve->Value(kept.front())) <= kPointTolerance)
            kept.pop_back();
        if (kept.size() == 1 && kept.front() == first) return {edge};
        std::vector<TopoDS_Vertex> ends;
        for (const double w : kept) ends.push_back(BRepBuilderAPI_MakeVertex(curve->Value(w)).Vertex());
        for (size_t k = 0; k < kept.size(); ++k) {
            const bool closing = k + 1 == kept.size();
            const double to = closing ? kept.front() + curve->Period() : kept[k + 1];
            parts.push_back(BRepBuilderAPI_MakeEdge(curve, ends[k], ends[closing ? 0 : k + 1], kept[k], to).Edge());
        }
    } else {
        double from = first;
        TopoDS_Vertex start = TopExp::FirstVertex(forward);
        for (const double to : at) {
            if (curve->Value(to).Distance(curve->Value(from)) <= kPointTolerance) continue;
            const TopoDS_Vertex end = BRepBuilderAPI_MakeVertex(curve->Value(to)).Vertex();
            parts.push_back(BRepBuilderAPI_MakeEdge(curve, start, end, from, to).Edge());
            from = to, start = end;
        }
        parts.push_back(BRepBuilderAPI_MakeEdge(curve, start, TopExp::LastVertex(forward), from, last).Edge());
    }
    if (edge.Orientation() == TopAbs_REVERSED) {
        std::reverse(parts.begin(), parts.end());
        for (TopoDS_Edge& part : parts) part.Reverse();
    }
    return parts;
}

/// The profile with its edges cut where they cross the planes, closed curves without their seams where `seamless`;
/// its faces cover what they covered.
TopoDS_Shape cutProfile(const TopoDS_Shape& profile, const std::vector<gp_Pln>& cuts, bool seamless) {
    if (cuts.empty()) return profile;
    BRep_Builder builder;
    TopoDS_Compound result;
    builder.MakeCompound(result);
    std::vector<TopoDS_Face> made;
    for (TopExp_Explorer explorer(profile, TopAbs_FACE); explorer.More(); explorer.Next()) {
        const TopoDS_Face cut = withEdgesReplaced(
            TopoDS::Face(explorer.Current()), [&](const TopoDS_Edge& edge) { return cutEdge(edge, cuts, seamless); });
        made.push_back(cut);
        builder.Add(result, cut);
    }
    if (made.size() == 1 && profile.ShapeType() == TopAbs_FACE) return made.front();
    return result;
}

/// Where an arc meets a corner, the two pieces' outlines in the mitre plane part by an amount that grows with the
/// square of the distance from the line where the profile's plane, standing at the corner, meets the mitre plane,
/// and they touch on that line. Each piece's edges are cut there, as the planes through those lines square to the
/// profile, so that the outlines touch at vertices of both: the kernel, splitting the mitre plane, would otherwise
/// have to find where two curves meet tangentially. The planes are those of the profile at the path's start.
std::vector<gp_Pln> touchingLines(const TopoDS_Shape& profile, const Path& path, const std::vector<gp_Trsf>& starts,
                                  const std::vector<Joint>& joints) {
    std::vector<gp_Pln> cuts;
    gp_Pln plane;
    if (!facePlane(TopoDS::Face(TopExp_Explorer(profile, TopAbs_FACE).Current()), plane)) return cuts;
    for (size_t i = 0; i < joints.size(); ++i) {
        if (!joints[i].stepped) continue;
        const gp_Trsf toCorner = path.segments[i].transport() * starts[i];
        gp_Lin line;
        if (!planesMeet(plane.Transformed(toCorner), gp_Pln(joints[i].at, joints[i].normal), line)) continue;
        line.Transform(toCorner.Inverted());
        const gp_Vec across = gp_Vec(plane.Axis().Direction()).Crossed(gp_Vec(line.Direction()));
        if (across.Magnitude() <= 1e-9) continue;
        const gp_Pln cut(line.Location(), gp_Dir(across));
        const bool known = std::any_of(cuts.begin(), cuts.end(), [&](const gp_Pln& other) {
            return other.Axis().Direction().IsParallel(cut.Axis().Direction(), 1e-12) &&
                   other.Distance(cut.Location()) <= kPointTolerance / 10;
        });
        if (!known) cuts.push_back(cut);
    }
    return cuts;
}

/// Whether the motion brings the profile back onto itself.
bool bringsBack(const gp_Trsf& motion, const gp_Pnt& at, double size) {
    for (const gp_Vec& offset : {gp_Vec(0, 0, 0), gp_Vec(size, 0, 0), gp_Vec(0, size, 0), gp_Vec(0, 0, size)}) {
        const gp_Pnt point = at.Translated(offset);
        if (point.Transformed(motion).Distance(point) > kPointTolerance / 10) return false;
    }
    return true;
}

/// The joints between neighbouring pieces. Two straight pieces mitred at a corner end in the same outline in its
/// plane, as do any two that meet tangent; beside an arc the outlines part by about size² tan²(half the angle) over
/// the arc's radius, which is below the sewing tolerance only for corners a hair off tangent. A closed path whose
/// run brings the profile back turned meets itself in another outline.
std::vector<Joint> joints(const Path& path, const std::vector<gp_Trsf>& starts, double size) {
    const size_t count = path.segments.size();
    std::vector<Joint> found;
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 == count && !path.closed) break;
        const Segment& before = path.segments[i];
        const Segment& after = path.segments[(i + 1) % count];
        const gp_Vec in = before.endTangent(), out = after.startTangent();
        const double angle = turningAngle(in, out);
        Joint joint;
        joint.at = before.end;
        joint.normal = angle <= kTangentAngle ? gp_Dir(in) : gp_Dir(in + out);
        joint.spread = 2 * size / std::cos(angle / 2);
        if (before.kind == Segment::Kind::other || after.kind == Segment::Kind::other) {
            joint.sameOutline = false;
        } else if (angle <= kTangentAngle) {
            joint.sameOutline = true;
        } else {
            double parting = 0;
            for (const Segment* side : {&before, &after}) {
                if (side->kind != Segment::Kind::arc) continue;
                const double inner = gp_Lin(side->centre, side->axis).Distance(joint.at) - size;
                parting += inner > 0 ? size * size * std::pow(std::tan(angle / 2), 2) / inner : INFINITY;
            }
            joint.parting = parting;
            joint.sameOutline = parting <= kSewingReach * std::max(1.0, size);
        }
        if (i + 1 == count && joint.sameOutline)
            joint.sameOutline =
                bringsBack(turnOnto(in, out, joint.at) * before.transport() * starts[i], path.start(), size);
        joint.stepped = !joint.sameOutline && before.kind != Segment::Kind::other && after.kind != Segment::Kind::other;
        found.push_back(joint);
    }
    return found;
}

bool hasFace(const TopoDS_Shape& profile) {
    return TopExp_Explorer(profile, TopAbs_FACE).More();
}

/// Whether the face's plane runs along the arc's axis and the face, bounded by straight edges, lies strictly to one
/// side of the axis: then each point of the face turns on a circle of its own, and the revolution cannot cross
/// itself.
bool revolvesClear(const TopoDS_Face& face, const gp_Pln& plane, const Segment& arc) {
    const gp_Vec normal(plane.Axis().Direction()), axis(arc.axis);
    if (std::abs(normal.Dot(axis)) > 1e-9) return false;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (BRepAdaptor_Curve(TopoDS::Edge(edges.Current())).GetType() != GeomAbs_Line) return false;
    }
    const gp_Vec across = normal.Crossed(axis).Normalized();
    int side = 0;
    for (TopExp_Explorer vertices(face, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
        const double offset = gp_Vec(arc.centre, BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()))).Dot(across);
        const int here = offset > kPointTolerance ? 1 : offset < -kPointTolerance ? -1 : 0;
        if (here == 0 || (side != 0 && here != side)) return false;
        side = here;
    }
    return side != 0;
}

/// The corners of a face bounded by one loop of straight edges, in order; empty for any other face.
std::vector<gp_Pnt> cornersOf(const TopoDS_Face& face) {
    TopExp_Explorer wires(face, TopAbs_WIRE);
    if (!wires.More()) return {};
    const TopoDS_Wire outer = TopoDS::Wire(wires.Current());
    wires.Next();
    if (wires.More()) return {};
    std::vector<gp_Pnt> corners;
    // One loop of lines is walked by its vertices alone: with the face, the walk would first work out the edges'
    // curves on the surface, which is far dearer than the prism that follows.
    for (BRepTools_WireExplorer edges(outer); edges.More(); edges.Next()) {
        if (BRepAdaptor_Curve(edges.Current()).GetType() != GeomAbs_Line) return {};
        corners.push_back(BRep_Tool::Pnt(TopExp::FirstVertex(edges.Current(), Standard_True)));
    }
    return corners;
}

/// Twice the area of the polygon, signed about the normal, and its centroid.
double polygonArea(const std::vector<gp_Pnt>& corners, const gp_Dir& normal, gp_Pnt& centroid) {
    double twice = 0;
    gp_XYZ moment(0, 0, 0);
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const double triangle = gp_Vec(corners[0], corners[i]).Crossed(gp_Vec(corners[0], corners[i + 1])).Dot(normal);
        twice += triangle;
        moment += (corners[0].XYZ() + corners[i].XYZ() + corners[i + 1].XYZ()) * (triangle / 3);
    }
    if (twice != 0) centroid = gp_Pnt(moment / twice);
    return twice;
}

/// The centre of the profile's area: worked out from the corners of a single polygon, else by integration.
gp_Pnt profileCentre(const TopoDS_Shape& profile, const TopoDS_Face& face, const gp_Pln& plane) {
    TopExp_Explorer faces(profile, TopAbs_FACE);
    faces.Next();
    gp_Pnt centroid;
    if (!faces.More() && std::abs(polygonArea(cornersOf(face), plane.Axis().Direction(), centroid)) > 0)
        return centroid;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(profile, properties);
    return properties.CentreOfMass();
}

/// Whether the face, bounded by one loop of straight edges, encloses an area.
bool enclosesArea(const TopoDS_Face& face, const gp_Pln& plane) {
    gp_Pnt centroid;
    return std::abs(polygonArea(cornersOf(face), plane.Axis().Direction(), centroid)) >
           kPointTolerance * kPointTolerance;
}

/// Whether sweeping the profile along the one open segment certainly gives a valid body of positive volume, so
/// that neither a check of the body nor its volume need be worked out: a single planar face of positive area,
/// along a line that does not lie in its plane, or about an arc that it clears.
bool certainlySound(const TopoDS_Shape& profile, const Segment& segment) {
    TopExp_Explorer faces(profile, TopAbs_FACE);
    const TopoDS_Face face = TopoDS::Face(faces.Current());
    faces.Next();
    gp_Pln plane;
    if (faces.More() || !facePlane(face, plane)) return false;
    if (!enclosesArea(face, plane)) return false;
    switch (segment.kind) {
        case Segment::Kind::line:
            return std::abs(segment.startTangent().Normalized().Dot(gp_Vec(plane.Axis().Direction()))) > 1e-9;
        case Segment::Kind::arc: return revolvesClear(face, plane, segment);
        default: return false;
    }
}

/// Whether the path turns back on itself at a corner, to within the angle below which a corner counts as tangent:
/// the legs run back along each other, and no mitre plane lies between them.
bool turnsBack(const Path& path) {
    const size_t count = path.segments.size();
    const size_t corners = path.closed ? count : count - 1;
    for (size_t i = 0; i < corners; ++i) {
        const gp_Vec in = path.segments[i].endTangent(), out = path.segments[(i + 1) % count].startTangent();
        if (turningAngle(in, out) >= M_PI - kTangentAngle) return true;
    }
    return false;
}

bool pathWithinReach(const Path& path) {
    for (const Segment& segment : path.segments) {
        if (!withinReach(segment.start) || !withinReach(segment.end)) return false;
        if (segment.kind == Segment::Kind::arc && !withinReach(segment.centre)) return false;
    }
    return true;
}

}  // namespace

Acad::ErrorStatus sweepFromStart(const TopoDS_Shape& profile, const Path& path, TopoDS_Shape& solid, SweepFlags flags) {
    if (profile.IsNull() || !hasFace(profile) || path.segments.empty()) return Acad::eInvalidInput;
    if (!withinReach(profile) || !pathWithinReach(path)) return Acad::eInvalidInput;
    return guarded([&] {
        // On a path in one plane banking changes nothing; a twist along a path out of plane is not built.
        if (flags.bank && !bendsInOnePlane(path)) return Acad::eNotApplicable;
        if (turnsBack(path)) return Acad::eInvalidInput;
        const std::vector<gp_Trsf> starts = segmentStarts(path);
        const double size = reach(profile, path.start());
        const size_t count = path.segments.size();
        const std::vector<Joint> found = joints(path, starts, size);
        // Round sections lose their seams only where the outlines touch beside an arc.
        bool besideArc = false;
        for (size_t i = 0; i < found.size(); ++i) {
            const bool arc = path.segments[i].kind == Segment::Kind::arc ||
                             path.segments[(i + 1) % count].kind == Segment::Kind::arc;
            besideArc = besideArc || (found[i].stepped && arc);
        }
        const TopoDS_Shape cut = cutProfile(profile, touchingLines(profile, path, starts, found), besideArc);
        std::vector<TopoDS_Shape> pieces, placings;
        std::vector<std::array<Corner, 2>> corners;
        std::vector<bool> enlarged(count, false);
        for (size_t i = 0; i < count; ++i) {
            const bool hasBefore = i > 0 || path.closed, hasAfter = i + 1 < count || path.closed;
            const Segment& segment = path.segments[i];
            const TopoDS_Shape placed = movedBy(cut, starts[i]);
            if (segment.kind == Segment::Kind::arc && !clearOfAxis(placed, segment)) return Acad::eInvalidInput;
            Corner head = hasBefore ? cornerBetween(path.segments[(i + count - 1) % count], segment, size) : Corner{};
            Corner tail = hasAfter ? cornerBetween(segment, path.segments[(i + 1) % count], size) : Corner{};
            head.sewn = hasBefore && found[(i + count - 1) % count].sameOutline;
            tail.sewn = hasAfter && found[i].sameOutline;
            if (segment.kind == Segment::Kind::arc && !meetsMitres(placed, segment, head, tail))
                return Acad::eInvalidInput;
            if (segment.kind == Segment::Kind::line &&
                !mitresFit(placed, segment, hasBefore ? &path.segments[(i + count - 1) % count] : nullptr, head,
                           hasAfter ? &path.segments[(i + 1) % count] : nullptr, tail))
                return Acad::eInvalidInput;
            bool trimmedEnlarged = false;
            pieces.push_back(piece(segment, placed, size, head, tail, true, &trimmedEnlarged));
            enlarged[i] = trimmedEnlarged;
            placings.push_back(placed);
            corners.push_back({head, tail});
        }
        // Where no join holds the pieces of a turned piece trimmed enlarged, the join is tried again with those
        // pieces trimmed at full scale, as the kernel may join those where it cannot join the others. Every piece is
        // built afresh for it: a join that fails can widen the tolerances of the pieces it was given.
        const bool anyEnlarged = std::find(enlarged.begin(), enlarged.end(), true) != enlarged.end();
        TopoDS_Shape joined;
        try {
            joined = joinAll(pieces, found, path.closed);
        } catch (const Standard_Failure&) {
            if (!anyEnlarged) throw;
        }
        if (joined.IsNull() && anyEnlarged) {
            for (size_t i = 0; i < count; ++i)
                pieces[i] = piece(path.segments[i], placings[i], size, corners[i][0], corners[i][1], false);
            joined = joinAll(pieces, found, path.closed);
        }
        if (joined.IsNull()) return Acad::eGeneralModelingFailure;
        if (count > 1 || path.closed || !certainlySound(profile, path.segments.front())) {
            // A single prism of a valid face is valid; a revolution can cross its axis, and joined or piped
            // bodies can cross themselves.
            const bool simple = count == 1 && path.segments.front().kind == Segment::Kind::line;
            if (flags.check && !simple && !BRepCheck_Analyzer(joined).IsValid()) return Acad::eGeneralModelingFailure;
            GProp_GProps properties;
            BRepGProp::VolumeProperties(joined, properties);
            if (!(std::abs(properties.Mass()) > 0)) return Acad::eGeneralModelingFailure;
        }
        solid = joined;
        return Acad::eOk;
    });
}

Acad::ErrorStatus sweep(const TopoDS_Shape& profile, const Path& path, TopoDS_Shape& solid, SweepFlags flags) {
    if (profile.IsNull() || !hasFace(profile) || path.segments.empty()) return Acad::eInvalidInput;
    if (!withinReach(profile) || !pathWithinReach(path)) return Acad::eInvalidInput;
    TopoDS_Shape atStart;
    const Acad::ErrorStatus located = guarded([&] {
        const TopoDS_Face face = TopoDS::Face(TopExp_Explorer(profile, TopAbs_FACE).Current());
        gp_Pln plane;
        if (!facePlane(face, plane)) return Acad::eNonPlanarEntity;
        const gp_Pnt centre = profileCentre(profile, face, plane);
        const Place place = locate(path, plane, centre, reach(profile, centre));
        const gp_Trsf there =
            partialTransport(path.segments[place.segment], place.distance) * segmentStarts(path)[place.segment];
        atStart = movedBy(profile, there.Inverted());
        return Acad::eOk;
    });
    if (located != Acad::eOk) return located;
    return sweepFromStart(atStart, path, solid, flags);
}

}  // namespace modeler
