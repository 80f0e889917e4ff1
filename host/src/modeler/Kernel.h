#pragma once

// The modeler's own interface to the solid kernel. Every function here catches the kernel's exceptions and
// answers a status; none of them changes its inputs.

#include <BRepAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Circ.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/ErrorStatus.h"

namespace modeler {

/// Points closer than this are one point; lengths and areas below it are degenerate.
constexpr double kPointTolerance = 1e-6;

/// Runs a kernel call, turning any exception into a modelling failure.
Acad::ErrorStatus guarded(const std::function<Acad::ErrorStatus()>& work);

bool isFinite(const gp_Pnt& point);
bool isFinite(const gp_Vec& vector);

/// From 2^33 away from the origin on, doubles are spaced wider than the point tolerance: the kernel cannot tell a
/// shape's points apart there, and can spin for minutes on one. Such input is refused before any kernel call.
constexpr double kModelReach = 8589934592.0;
/// Finite and nearer the origin than the model's reach on every axis.
bool withinReach(const gp_Pnt& point);
/// Every vertex of the shape is within reach.
bool withinReach(const TopoDS_Shape& shape);

/// One piece of a sweep path or of a planar outline: a straight line, a circular arc, or any other curve
/// held as a kernel edge.
struct Segment {
    enum class Kind { line, arc, other };
    Kind kind = Kind::line;
    gp_Pnt start;
    gp_Pnt end;
    /// Arcs: the centre, the axis about which the arc turns anticlockwise from start to end, and the sweep.
    gp_Pnt centre;
    gp_Dir axis;
    double sweep = 0;
    /// Arcs taken from a drawn arc or circle: its radius as drawn, which far from the origin the start point carries
    /// only to its rounding; 0 where the start's distance from the axis is the radius. Faces are built with it.
    double radius = 0;
    /// Other curves.
    TopoDS_Edge edge;

    static Segment line(const gp_Pnt& start, const gp_Pnt& end);
    static Segment arc(const gp_Pnt& centre, const gp_Dir& axis, const gp_Pnt& start, double sweep);
    static Segment curve(const TopoDS_Edge& edge);

    double length() const;
    gp_Vec startTangent() const;
    gp_Vec endTangent() const;
    /// The rigid motion that carries a section at the start of the piece to its end, without twist.
    gp_Trsf transport() const;
    /// The point at a distance along the piece, clamped to it.
    gp_Pnt pointAt(double distance) const;
    TopoDS_Edge toEdge() const;
};

/// A chain of segments, head to tail. A closed path ends where it starts.
struct Path {
    std::vector<Segment> segments;
    bool closed = false;

    double length() const;
    gp_Pnt start() const { return segments.front().start; }
    gp_Pnt end() const { return segments.back().end; }
    TopoDS_Wire toWire() const;
};

/// Joins the segments head to tail, dropping zero-length ones; fails for gaps.
Acad::ErrorStatus makePath(const std::vector<Segment>& pieces, Path& path);

// ---- faces ----

/// A planar face bounded by the closed chain, with the given normal (or, when none, the normal whose first
/// non-zero component among z, y, x is positive). Refuses open, non-planar, self-crossing or zero-area loops.
/// The face keeps the chain's edge order and start.
Acad::ErrorStatus makeFace(const Path& loop, const std::optional<gp_Dir>& normal, TopoDS_Face& face);

/// One face per closed loop found among the pieces, taken in any order and sense. A network with shared
/// pieces and dangling ends gives its enclosed faces. Nested loops do not become holes.
Acad::ErrorStatus facesFromPieces(const std::vector<Segment>& pieces, const std::optional<gp_Dir>& normal,
                                  std::vector<TopoDS_Face>& faces);

/// The face with each edge that closes on itself cut in two. The kernel's outline offset crashes when it draws in
/// a loop of one edge, such as a circle.
TopoDS_Face splitClosedEdges(const TopoDS_Face& face);

/// The plane of a planar face, its normal taking the face's orientation into account.
bool facePlane(const TopoDS_Face& face, gp_Pln& plane);

/// The outer loop of a face as segments head to tail, then the inner loops.
std::vector<std::vector<Segment>> faceLoops(const TopoDS_Face& face);

// ---- solids ----

Acad::ErrorStatus makeBox(double x, double y, double z, TopoDS_Shape& solid);
Acad::ErrorStatus makeSphere(double radius, TopoDS_Shape& solid);
/// A frustum about Z centred on the origin; elliptic when the radii differ.
Acad::ErrorStatus makeFrustum(double height, double xRadius, double yRadius, double topXRadius, TopoDS_Shape& solid);

/// The polynomial B-spline of degree 7 over [first, last] in `spans` equal spans that takes the values and first three
/// derivatives of a smooth curve at the ends of each span, `derivative(t, k)` being the k-th derivative at t (the
/// point itself, as a vector from the origin, for k = 0). It keeps the curve's parameter, and its error falls with
/// the eighth power of the span: a sum of sines of unit frequency is followed to rounding in 64 spans a turn.
Handle(Geom_BSplineCurve)
    hermiteSpline(const std::function<gp_Vec(double, int)>& derivative, double first, double last, int spans);
/// The same over spans between the given rising parameters, at least two.
Handle(Geom_BSplineCurve)
    hermiteSpline(const std::function<gp_Vec(double, int)>& derivative, const std::vector<double>& breaks);
/// A spline whose points are (u, v, 0), such as `hermiteSpline` makes of a curve's parameters (u, v) in a face, as
/// that curve in the face's parameters: the same poles, knots and degree.
Handle(Geom2d_BSplineCurve) curveInParameters(const Geom_BSplineCurve& spline);

/// The greatest distance between the edge's points and the points of the face's surface at its curve in the face,
/// sampled at `samples` equal steps of the edge's range; infinite where the edge has no curve in the face.
double curveOnFaceGap(const TopoDS_Edge& edge, const TopoDS_Face& face, int samples = 200);

/// A new edge of the exact curve from `begin` at `from` to `end` at `to`, of the given tolerance; each vertex is
/// widened where the curve's end lies farther from it than its tolerance.
TopoDS_Edge edgeOnStretch(const Handle(Geom_Curve) & exact, double tolerance, const TopoDS_Vertex& from, double begin,
                          const TopoDS_Vertex& to, double end);

/// The side of a cut of a body by the plane with every edge that the kernel fitted to where the plane crosses a face
/// turned from a circle, such as a torus, given as a curve that follows that crossing to 1e-12 of the circle's radius,
/// on the cut face and on the turned one, where the crossing runs one way along either of the face's parameters all
/// along the edge, or the plane runs parallel to a ring torus's axis (in loops round the tube, in loops that cross
/// where the plane touches the bore, or in an oval that turns back in both parameters), and the edges that meet it
/// ending where it does; other edges stay as they are. The side is null where an edge of such a torus's cut by a
/// plane parallel to its axis cannot be followed so, and the cut is then no answer. The kernel fits such
/// a crossing to about a ten-millionth, or takes a plane within about a ten-millionth of a radian of square to the
/// face's axis for a square one, and the cut face and the turned face then part by that much: on a thin tube that is
/// parts in a million of its volume, or a hundredth. Where the plane cuts a ball, each edge of the cut is given as
/// the exact circle, its curve in the ball's face following it to rounding; the side is null where such an edge lies
/// off that circle and cannot be rebuilt, and the cut is then no answer.
TopoDS_Shape withExactTurnedCuts(const TopoDS_Shape& side, const gp_Pln& plane);

/// The faces of a torus drawn anew as one with its seam elsewhere: the surface it is drawn on, the torus they lay on,
/// and the angle along the circle from the torus's seam to the new one.
struct TurnedSeam {
    Handle(Geom_Surface) turned, original;
    double turn = 0;
};
struct TurnedSeams {
    TopoDS_Shape body;
    /// The faces drawn anew that lay on tori, to be put back on them.
    std::vector<TurnedSeam> seams;
    bool turned = false;
    /// Whether the plane crosses a seam turned away at a glancing angle, within a hundredth of a radian of square to
    /// its axis.
    bool glancing = false;
};

/// The body with each shell that is a whole torus, or a part of one closed by two discs, its faces turned from one
/// circle on tori or general surfaces of revolution, and whose seam round the axis the plane crosses or passes near,
/// drawn anew as one face on a surface of revolution of the same circle started where the plane passes farthest from
/// it, with its discs. The kernel cuts a torus by a plane that runs along that seam, within a thousandth of a radian
/// of square to its axis, into pieces that need not make it up. The body is the same solid; `turned` is false where
/// no shell was drawn anew.
TurnedSeams withSeamsTurnedAway(const TopoDS_Shape& body, const gp_Pln& plane);

/// The side of a cut of the body that `withSeamsTurnedAway` gave, with its faces on the surfaces drawn for tori put
/// back on those tori; null where the kernel cannot rebuild it.
TopoDS_Shape withSeamsTurnedBack(const TopoDS_Shape& side, const TurnedSeams& seams);

/// Moves each vertex of the exact crossings (the second of each pair, made for the first) onto the crossing's end,
/// with the ends of the other edges there, where each of those runs through that point: a face's boundary then closes
/// in its parameters as it does in space, and its area and volume are integrated over the face that it bounds. Where
/// they do not, the vertex is widened to reach the crossing's end instead. The edges are changed in place.
void meetExactEnds(const TopoDS_Shape& side, const std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>>& replacements);

/// Whether the edge is a circle that the kernel put in place of a crossing with a plane nearly square to a turned
/// face's or a cylinder's axis: within the edge's tolerance of the plane, but off it by more than rounding. The kernel
/// takes such a plane for a square one, and its circle then parts from the plane by the tilt over the circle's radius:
/// a torus of radius 3 halved through its centre by a plane tilted 1e-7 lost 1.1e-2 of its half on a tube of 0.003.
bool circleOffPlane(const TopoDS_Edge& edge, const gp_Pln& plane);

/// The side of a cut of a body by the plane with each line that the kernel laid along a cylinder, in place of the
/// crossing of a plane within its tolerance of the cylinder's axis's direction, given as the chord between the
/// crossing's own ends on the circles that the line meets, its ends and theirs moved there; other edges stay as
/// they are. The kernel's line parts from the plane by the lean over its length: a bar of radius 1.9 cut 1e-8 off
/// its axis came out 2.4e-9 of its side light. Null where such a crossing cannot be given.
TopoDS_Shape withChordsAlongCylinders(const TopoDS_Shape& side, const gp_Pln& plane);

/// The body with each whole ball in it (a shell of one face on a sphere, bounded by its seam and poles alone) turned
/// about its centre so that its axis lies along the plane's normal, where the plane passes near one of its poles or
/// lies nearly square to its axis: the kernel then cuts it along a circle of latitude, exactly. The same body where
/// there is no such ball.
TopoDS_Shape withBallsSquareTo(const TopoDS_Shape& body, const gp_Pln& plane);

/// The signed volume of the cone from the apex over a face turned from a circle, such as a torus, as the kernel
/// counts a face's part of a body's volume, integrated along the face's boundary in its parameters; empty for a face
/// on any other surface, or whose boundary does not yield to the integration.
std::optional<double> turnedFaceCone(const TopoDS_Face& face, const gp_Pnt& apex);

/// The parameters of the point of the whole surface that a face turned from a circle about an axis clear of it, such
/// as a ring torus, lies on that lies farthest along the direction; empty for any other face. The point need not lie
/// within the face.
std::optional<gp_Pnt2d> turnedFaceFarthest(const TopoDS_Face& face, const gp_Dir& direction);

/// The profile (a face or faces) moved along the direction; a taper in radians draws the profile in. A profile bounded
/// by a whole ellipse is drawn in to the ellipse's parallel curves, the ruled face between it and the parallel curve at
/// the top following each normal of the ellipse, as long as the draw stays below its least radius of curvature.
Acad::ErrorStatus extrude(const TopoDS_Shape& profile, const gp_Vec& direction, double taper, TopoDS_Shape& solid);
/// The profile turned about the axis by the angle in radians. A profile that reaches across the axis is refused with
/// `eInvalidInput`: turned, it would pass through itself. One that meets the axis along a side, or only at points,
/// turns into a solid without a bore, its faces narrowing to the axis there.
Acad::ErrorStatus revolve(const TopoDS_Shape& profile, const gp_Ax1& axis, double angle, TopoDS_Shape& solid);

/// Whether some planar face reaches across the axis about which it is to turn: holds points on either side of the
/// line of its plane nearest the axis, which turn on the same circles, or, square to the axis, holds the point that
/// the axis pierces.
bool reachesAcross(const TopoDS_Shape& faces, const gp_Ax1& axis);
/// The faces with every straight edge that crosses the axis between its ends split where it crosses: the kernel
/// turns a line through the axis into no sound surface, but the two lines that end there into cones.
TopoDS_Shape splitOnAxis(const TopoDS_Shape& faces, const gp_Ax1& axis);
/// The faces turned about the axis by the angle in radians, every face that a line turns into true to that line. The
/// kernel turns a line within a hair of the axis's direction, or of square to it, into a cylinder or a plane through
/// one end of the line, off the other end; such lines are turned as splines, which it turns exactly. Throws as the
/// kernel does.
TopoDS_Shape revolution(const TopoDS_Shape& faces, const gp_Ax1& axis, double angle);

struct SweepFlags {
    /// The profile would also turn about a path that bends out of its plane. That twist is not built: such a
    /// sweep fails with `eNotApplicable`; on a path in one plane banking changes nothing.
    bool bank = false;
    /// The whole body is checked, so that a sweep that crosses itself fails.
    bool check = true;
};

/// The profile swept along the whole path, wherever along it the profile lies. The profile keeps its
/// orientation, tilt and sideways offset; corners are mitred; nothing twists.
Acad::ErrorStatus sweep(const TopoDS_Shape& profile, const Path& path, TopoDS_Shape& solid, SweepFlags flags = {});

/// The profile swept along the path from the path's start, as the profile stands there.
Acad::ErrorStatus sweepFromStart(const TopoDS_Shape& profile, const Path& path, TopoDS_Shape& solid,
                                 SweepFlags flags = {});

/// A section of a loft: its outer loop, then its holes, each a closed chain.
using LoftSection = std::vector<Path>;

/// A ruled loft through the sections, piece i of a loop to piece i of the next section's loop, holes to holes.
/// Circles are started where the previous circle's seam points and turned the same way along the loft.
Acad::ErrorStatus loft(const std::vector<LoftSection>& sections, TopoDS_Shape& result);

/// A loft through the sections along the spine, from the first section to the last, each where the spine crosses
/// its plane. Along a straight spine it is the ruled loft; along any other the sections are carried along the
/// spine without twist and blended from one to the next, leg by leg, mitred at the corners.
Acad::ErrorStatus loftAlongPath(const std::vector<LoftSection>& sections, const Path& spine, TopoDS_Shape& result);

// ---- operations on bodies ----

enum class BoolOp { unite = 0, intersect = 1, subtract = 2 };
Acad::ErrorStatus boolean(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                          TopoDS_Shape& result);

/// Kept is the side the plane's normal points to; `other` the rest (null when empty, and when not wanted, which
/// saves working it out).
Acad::ErrorStatus slice(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& kept, TopoDS_Shape& other,
                        bool wantOther = true);
/// Slicing by a bounded surface: it cuts only where it reaches through the body.
Acad::ErrorStatus sliceBySurface(const TopoDS_Shape& body, const TopoDS_Shape& surface, TopoDS_Shape& kept,
                                 TopoDS_Shape& other);
/// The faces where the plane meets the body, adjoining pieces merged; null when it misses.
Acad::ErrorStatus section(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& faces);
/// The planar faces of the body all of whose points lie within the tolerance of the plane, square to its normal.
/// `curved` tells whether a face of any other surface, or a flat one aslant, lies so too.
std::vector<TopoDS_Face> facesInPlane(const TopoDS_Shape& body, const gp_Pln& plane, double tolerance, bool& curved);
/// The faces with each edge that `chosen` takes (every edge without it) whose spline runs along a line or a circle to
/// rounding given as that curve, between the edge's own vertices. A loft's ends are bounded by such
/// splines beside the faces fitted along it.
TopoDS_Shape withExactCurves(const TopoDS_Shape& faces, const std::function<bool(const TopoDS_Edge&)>& chosen);
/// The section's faces with every edge that the kernel fitted to a cut through a face of the body turned from a
/// circle, a torus among them, about an axis that lies in the plane, given as that face's meridian circle.
TopoDS_Shape withExactMeridians(const TopoDS_Shape& faces, const TopoDS_Shape& body, const gp_Pln& plane);
/// Whether an edge runs along the curve of an edge of the faces: one of those edges, or a piece that the kernel split
/// off one.
std::function<bool(const TopoDS_Edge&)> onEdgesOf(const std::vector<TopoDS_Face>& faces);
/// How far the faces lie from the plane, along its normal, midway between their farthest points either way.
double heldOffset(const std::vector<TopoDS_Face>& held, const gp_Pln& plane);
/// How far inside the faces that a plane holds a section checks the kernel's cut in it: twice the point tolerance.
constexpr double kInsideHeld = 2 * kPointTolerance;
/// The plane's normal or its reverse, whichever every one of the faces has outward; none where they differ or for none.
std::optional<gp_Dir> heldOutward(const std::vector<TopoDS_Face>& held, const gp_Pln& plane);
/// Whether a section has the area of `near`, a section a distance `apart` from it, to within what that distance can
/// make of the boundary of `near`.
bool cutsAlike(const TopoDS_Shape& section, const TopoDS_Shape& near, double apart);
/// The section in the plane of a body that lies on one side of it: the body's faces that lie in it, as copies with
/// their edges exact and moved square onto the plane, adjoining ones merged. Each keeps its own outward side.
TopoDS_Shape heldSection(const std::vector<TopoDS_Face>& held, const gp_Pln& plane);
/// Every face moved by the distance, corners sharp. A result whose faces do not all lie at the distance fails.
Acad::ErrorStatus offset(const TopoDS_Shape& body, double distance, TopoDS_Shape& result);
/// Coplanar faces merged; never empties a body.
Acad::ErrorStatus clean(const TopoDS_Shape& body, TopoDS_Shape& result);
/// The body with the faces that share an edge and lie on one surface merged, and edges likewise, but for any set
/// that the kernel cannot merge; a face merged into a whole closed surface, such as a torus, keeps its seams.
TopoDS_Shape unifyFaces(const TopoDS_Shape& body);
/// The body with the curves of each face's loops, in the face's parameters, meeting end to end: the kernel's
/// Booleans end a curve that they fitted to a crossing a hair short of the next curve of the loop, within the
/// tolerance of the vertex there, and the face's volume, integrated over its loop, then comes out off by as much as
/// the gap times the volume that the integration sweeps per unit of the face's parameters: a ring cut by a cylinder
/// came out 1.35e-7 of its volume over. Each fitted curve that no other face shares has its ends moved to meet the
/// next curve, and a line that no other face shares is bent to meet a fitted curve that another face on its surface
/// shares; where both are fitted, at the point of the face where their vertex lies, so that each still follows
/// its edge, or, where that leaves the body unsound, halfway, its edge's tolerance widened a little past what it then
/// strays from the edge. The body itself, as the kernel made it, where no curve can move or every closed copy would be
/// unsound, else a copy; none where, with every curve that can move closed up, a loop stays open by enough to move
/// the volume by a thousand-millionth of it. Faces that the body took over unchanged from `from`, the bodies it was
/// made from, are left as they are and not judged: their loops were those bodies' own, and closing them would move
/// the volume of what the Boolean left alone, such as a body intersected with a box round it all.
std::optional<TopoDS_Shape> withClosedLoops(const TopoDS_Shape& body, const TopoDS_Shape& from);
/// The body with each crossing that the kernel fitted between two faces on planes, cylinders, cones, spheres or tori
/// refitted through points on both surfaces, where the kernel's curve or its traces on the faces stray from them by
/// more than ten times the kernel's least tolerance: a Boolean of a U swept round a circle and a cylinder gave the
/// crossing of a cone and the cylinder as a chord 3.2e-4 off the cylinder, and the cut and the common part came out
/// 1.4e-7 of the U over it. Each refitted edge keeps its range and its ends, in space and on both faces, so the
/// faces' loops stay as they were, and takes a tolerance a little above what it still strays; an edge that the refit
/// does not bring ten times closer is kept, and so is every edge taken over from `from`, the bodies the body was
/// made from. The body itself where no edge is refitted or the refitted copy would be unsound, else a copy; with it
/// `from` and the copies of the faces that the body took over from it, so that `withClosedLoops` still leaves those
/// faces as they were.
struct Refitted {
    TopoDS_Shape body, from;
};
Refitted withRefittedCrossings(const TopoDS_Shape& body, const TopoDS_Shape& from);
/// The one solid of a compound that holds nothing else, as a solid; any other shape as it is.
TopoDS_Shape loneSolid(const TopoDS_Shape& body);
/// One closed solid from faces that meet edge to edge, oriented outward; null when they do not close, or when a
/// face is null.
TopoDS_Shape closeFaces(const std::vector<TopoDS_Face>& faces);
/// True when the body has certainly nothing that `clean` would merge: no two faces that share an edge lie on
/// one surface, and no vertex joins just two edges. False means that there may be.
bool nothingToUnify(const TopoDS_Shape& body);

struct MassProperties {
    double volume = 0;
    gp_Pnt centroid;
    double moments[3] = {0, 0, 0};
    double products[3] = {0, 0, 0};
    double principalMoments[3] = {0, 0, 0};
    gp_Vec principalAxes[3];
    double radiiOfGyration[3] = {0, 0, 0};
    gp_Pnt low, high;
};
Acad::ErrorStatus massProperties(const TopoDS_Shape& body, MassProperties& properties);
/// Surface area of the body's faces: a flat face's exact over lines, arcs, ellipses and polynomial splines, and to
/// 1e-10 of itself over other curves.
Acad::ErrorStatus area(const TopoDS_Shape& body, double& result);
Acad::ErrorStatus bounds(const TopoDS_Shape& body, gp_Pnt& low, gp_Pnt& high);
bool isValid(const TopoDS_Shape& body);

/// Rigid motions move by location; mirrors copy the body with its orientation put right; uniform scaling copies.
Acad::ErrorStatus transform(const TopoDS_Shape& body, const gp_Trsf& motion, TopoDS_Shape& result);
/// A copy of the body moved by the motion, which may scale or mirror it; throws where the kernel fails. Its planar
/// faces are bounded by their edges' own ellipses, as `restoreEllipsesInPlanes` gives them.
TopoDS_Shape transformedCopy(const TopoDS_Shape& body, const gp_Trsf& motion);
/// Gives each edge of a planar face of the body whose curve is an ellipse, and whose curve in the face is a circle,
/// the ellipse's own curve in the face's plane, over the same parameters. The kernel makes such circles of the
/// larger radius where an ellipse's radii part by less than its tolerance, in a face it builds on a plane as in a
/// scaled copy. Changes the body's edges in place.
void restoreEllipsesInPlanes(const TopoDS_Shape& body);
/// The circle that a rational quadratic spline runs along, turning anticlockwise about its axis from the curve's
/// first point, and how far it turns, up to a whole turn; false for any other curve. A loft's ends are bounded so
/// beside the faces fitted along it.
bool splineArc(const BRepAdaptor_Curve& curve, gp_Circ& circle, double& sweep);

/// The body as bytes and back. An empty body is an empty string.
std::string toBytes(const TopoDS_Shape& body);
Acad::ErrorStatus fromBytes(const std::string& bytes, TopoDS_Shape& body);

/// Snap points of a body: vertices (mode 1), edge middles (2), centres of circular edges (3); none for others.
Acad::ErrorStatus bodySnapPoints(const TopoDS_Shape& body, int mode, std::vector<gp_Pnt>& points);

/// Each edge of the body as points along it, close enough to draw: ends of lines, arcs and curves within a small
/// angle between points.
Acad::ErrorStatus edgePolylines(const TopoDS_Shape& body, std::vector<std::vector<gp_Pnt>>& polylines);

/// The box of the body square to the axes of its own placement, each side touching it: faces trimmed out of a
/// surface curved both ways, and faces of spheres, tori and other turned surfaces, are bounded by their edges and
/// the points inside them where their surface turns back, not by the patch that their parameters span nor by the
/// kernel's search of it. False for a body with nothing to bound; throws where the kernel fails.
bool tightBounds(const TopoDS_Shape& body, gp_Pnt& low, gp_Pnt& high);

/// The faces of the body as one shape: a face, a compound of faces, or null.
TopoDS_Shape facesOf(const TopoDS_Shape& body);

/// Faces of one solid, as a solid's faces taken apart hold them: the solid, and those faces as they stand in it.
struct FacesOfSolid {
    TopoDS_Shape solid;
    TopoDS_Shape faces;
};

/// Faces of a solid united: a copy of them made together, which shares what they share, and the solid's own faces.
struct UnitedFaces {
    TopoDS_Shape copy;
    FacesOfSolid origin;
};

/// The union of two sets of faces of the same solid: the faces of both, each once, as `facesOf` gives them. Faces of
/// one solid meet only along the edges and vertices that they share in it, so the union splits none of them. The
/// copy keeps what the kernel later widens in place out of the solid, as a Boolean's answer does. None where the two
/// name different solids, or where some face of either is not a face of one solid of theirs.
std::optional<UnitedFaces> unitedFacesOfSolid(const FacesOfSolid& one, const FacesOfSolid& two);

int countSolids(const TopoDS_Shape& body);
int countFaces(const TopoDS_Shape& body);

/// Hits of an infinite line (or a ray or segment when bounded) with the faces, in order along the line, one
/// hit for a point on a shared edge. `parameters` are distances along the unit direction.
struct LineHit {
    gp_Pnt point;
    double parameter;
    TopoDS_Face face;
};
Acad::ErrorStatus lineHits(const TopoDS_Shape& body, const gp_Pnt& origin, const gp_Dir& direction, double lower,
                           double upper, std::vector<LineHit>& hits);

/// The face's unit normal, its orientation counted, at the face's point nearest the given one.
Acad::ErrorStatus faceNormal(const TopoDS_Face& face, const gp_Pnt& near, gp_Vec& normal);

/// Whether the point lies on the (trimmed) face within the tolerance.
bool isOnFace(const TopoDS_Face& face, const gp_Pnt& point, double tolerance);

}  // namespace modeler
