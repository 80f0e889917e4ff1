#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_TShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// How far, as a share of its volume, a body handed out may be open.
constexpr double kTightVolume = 1e-9;
/// How far, as a share of its volume, a closed copy may move with the point that its volume is worked out about
/// where the body as the kernel made it moves less: the integration over faces trimmed by moved curves, about a
/// point as far off as the body is large, comes out a few hundred-millionths of the body apart.
constexpr double kLooseOpenness = 1e-7;
/// How much wider than its curve on a face strays from it an edge's tolerance is made: the kernel's checker samples
/// the curves where it will, and rounds them off anew once the body is moved, so that a tolerance just met where the
/// body was made came out exceeded by 1.5e-5 of it where it was moved to.
constexpr double kStrayMargin = 1.05;
/// The share of a line of a face's own that bends where an end of it is moved to meet a fitted curve. Turned as a
/// whole about its other end, a line as long as the face is wide sweeps an area of the face that moves the volume by
/// the gap times that width: two lofts of an I united at a station came out 3.2e-8 of their volume over.
constexpr double kBentSpan = 1e-3;

double boxSize(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    return box.IsVoid() ? 0 : std::sqrt(box.SquareExtent());
}

double volumeOf(const TopoDS_Shape& body) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(body, properties, 1e-10);
    return properties.Mass();
}

/// How far the body's volume, as the kernel works it out about the mean of its vertices, moves when it is worked out
/// about a point as far off the body as it is large: nothing for a body that closes up. The kernel takes the mean
/// over the vertices as it meets them, so one more vertex, that adds no volume, moves that mean to the point.
double openness(const TopoDS_Shape& body, double volume) {
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    if (box.IsVoid()) return 0;
    const double size = std::sqrt(box.SquareExtent());
    gp_XYZ sum(0, 0, 0);
    int count = 0;
    for (TopExp_Explorer vertices(body, TopAbs_VERTEX); vertices.More(); vertices.Next(), ++count)
        sum += BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).XYZ();
    const gp_XYZ far = box.CornerMin().XYZ() - gp_XYZ(size, size, size);
    BRep_Builder builder;
    TopoDS_Compound moved;
    builder.MakeCompound(moved);
    builder.Add(moved, body);
    TopoDS_Vertex extra;
    builder.MakeVertex(extra, gp_Pnt(far * (count + 1) - sum), Precision::Confusion());
    builder.Add(moved, extra);
    return std::abs(volume - volumeOf(moved));
}

/// The faces of the bodies that an answer was made from, by what they are wherever they lie.
using Given = std::set<const TopoDS_TShape*>;

/// Whether the face came through unchanged from a body the answer was made from: its loops stay as they were there,
/// and the body it came from was judged with them.
bool untouched(const TopoDS_Face& face, const Given& given) {
    return given.count(face.TShape().get()) != 0;
}

/// Where two curves of a loop are held to meet: a point of the face's parameters.
using Meeting = std::optional<gp_Pnt2d>;

/// One edge of a face's loop, in the order the loop runs, with its curve in the face's parameters.
struct LoopEdge {
    TopoDS_Edge edge;
    Handle(Geom2d_Curve) curve;
    double first = 0, last = 0;
    bool reversed = false;
    /// A fitted curve of its own, whose ends may move: a B-spline clamped at both ends that no other face shares.
    bool movable = false;
    /// A line of the face that no other face shares, which can be bent by its ends to meet a fitted curve that
    /// cannot move.
    bool straight = false;
    /// Where its start and end, in the loop's direction, are to lie.
    Meeting start, end;

    gp_Pnt2d startPoint() const { return curve->Value(reversed ? last : first); }
    gp_Pnt2d endPoint() const { return curve->Value(reversed ? first : last); }
};

/// The B-spline that a curve of a face is, through a trim; null for any other curve.
Handle(Geom2d_BSplineCurve) splineOf(Handle(Geom2d_Curve) curve) {
    while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    return Handle(Geom2d_BSplineCurve)::DownCast(curve);
}

/// Whether a curve of a face is a line, through a trim.
bool isLine(Handle(Geom2d_Curve) curve) {
    while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    return !Handle(Geom2d_Line)::DownCast(curve).IsNull();
}

/// Whether the edge's curve on the face is one that only this face uses: not a seam, and no other face of the body
/// lies on the same surface, where the two would share it.
bool ownCurve(const TopoDS_Edge& edge, const TopoDS_Face& face,
              const TopTools_IndexedDataMapOfShapeListOfShape& faces) {
    if (BRep_Tool::IsClosed(edge, face)) return false;
    TopLoc_Location location;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
    const TopTools_ListOfShape* holders = faces.Seek(edge);
    if (holders == nullptr) return true;
    for (const TopoDS_Shape& other : *holders) {
        if (other.IsSame(face)) continue;
        TopLoc_Location otherLocation;
        if (BRep_Tool::Surface(TopoDS::Face(other), otherLocation) == surface && otherLocation == location)
            return false;
    }
    return true;
}

/// The loop's edges in order; empty where the kernel cannot run along all of it or an edge has no curve on the face.
std::vector<LoopEdge> loopEdges(const TopoDS_Wire& wire, const TopoDS_Face& face,
                                const TopTools_IndexedDataMapOfShapeListOfShape& faces) {
    std::vector<LoopEdge> edges;
    for (BRepTools_WireExplorer it(wire, face); it.More(); it.Next()) {
        LoopEdge loopEdge;
        loopEdge.edge = it.Current();
        loopEdge.curve = BRep_Tool::CurveOnSurface(loopEdge.edge, face, loopEdge.first, loopEdge.last);
        if (loopEdge.curve.IsNull() || !(loopEdge.last > loopEdge.first)) return {};
        loopEdge.reversed = loopEdge.edge.Orientation() == TopAbs_REVERSED;
        const Handle(Geom2d_BSplineCurve) spline = splineOf(loopEdge.curve);
        loopEdge.movable = !spline.IsNull() && !spline->IsPeriodic() && ownCurve(loopEdge.edge, face, faces);
        loopEdge.straight = isLine(loopEdge.curve) && ownCurve(loopEdge.edge, face, faces);
        edges.push_back(loopEdge);
    }
    int held = 0;
    for (TopoDS_Iterator it(wire); it.More(); it.Next()) ++held;
    if (static_cast<int>(edges.size()) != held) return {};
    return edges;
}

/// Whether the ends of two curves of a face a gap apart in its parameters are one point of it as the kernel holds
/// them, within twice the tolerance of the vertex where they meet: along each parameter and in space. A point where
/// the surface narrows to nothing, such as a pole, is not one.
bool oneCorner(const BRepAdaptor_Surface& surface, const gp_Pnt2d& end, const gp_Pnt2d& start, double tolerance) {
    gp_Pnt at;
    gp_Vec alongU, alongV;
    surface.D1(end.X(), end.Y(), at, alongU, alongV);
    if (alongU.Magnitude() <= gp::Resolution() || alongV.Magnitude() <= gp::Resolution()) return false;
    const double reach = 2 * tolerance;
    return std::abs(start.X() - end.X()) * alongU.Magnitude() <= reach &&
           std::abs(start.Y() - end.Y()) * alongV.Magnitude() <= reach &&
           at.Distance(surface.Value(start.X(), start.Y())) <= reach;
}

/// The point of the surface's parameters nearest `from` whose point in space is the given one, found by Newton's
/// steps from `from`, so that it stays on the same sheet of a periodic surface; none where the steps do not settle
/// on a point within `reach` of it in space.
Meeting footOn(const BRepAdaptor_Surface& surface, const gp_Pnt& point, const gp_Pnt2d& from, double reach) {
    constexpr int kSteps = 8;
    gp_Pnt2d uv = from;
    for (int step = 0; step < kSteps; ++step) {
        gp_Pnt at;
        gp_Vec alongU, alongV;
        surface.D1(uv.X(), uv.Y(), at, alongU, alongV);
        const gp_Vec off(at, point);
        const double uu = alongU.Dot(alongU), uv2 = alongU.Dot(alongV), vv = alongV.Dot(alongV);
        const double determinant = uu * vv - uv2 * uv2;
        if (!(determinant > gp::Resolution() * (uu * vv))) return std::nullopt;
        const double ou = off.Dot(alongU), ov = off.Dot(alongV);
        uv.SetCoord(uv.X() + (ou * vv - ov * uv2) / determinant, uv.Y() + (ov * uu - ou * uv2) / determinant);
    }
    if (!(surface.Value(uv.X(), uv.Y()).Distance(point) <= reach)) return std::nullopt;
    return uv;
}

/// Where two movable curves of a loop meet: at the point of the face where the vertex lies, at which both edges'
/// curves in space end, so that neither curve on the face strays from its edge for the move; or halfway.
enum class Meet { atVertex, halfway };

/// Sets where each movable curve of the loop is to end so that it meets the next one: at the end of a curve that
/// cannot move, else as `meet` says, halfway where the vertex is off the face. True where some curve is to move.
bool planMeetings(std::vector<LoopEdge>& edges, const BRepAdaptor_Surface& surface, Meet meet) {
    bool any = false;
    for (size_t k = 0; k < edges.size(); ++k) {
        LoopEdge& before = edges[k];
        LoopEdge& after = edges[(k + 1) % edges.size()];
        // A fitted curve that another face on its surface shares cannot move: a line of the face's own beside it
        // is bent to meet it instead.
        const bool fixedFit = !before.movable && !after.movable;
        const bool moveBefore = before.movable || (fixedFit && before.straight && !splineOf(after.curve).IsNull());
        const bool moveAfter = after.movable || (fixedFit && after.straight && !splineOf(before.curve).IsNull());
        if (!moveBefore && !moveAfter) continue;
        const gp_Pnt2d end = before.endPoint(), start = after.startPoint();
        if (end.Distance(start) == 0) continue;
        const TopoDS_Vertex corner = TopExp::LastVertex(before.edge, Standard_True);
        if (corner.IsNull() || !oneCorner(surface, end, start, BRep_Tool::Tolerance(corner))) continue;
        gp_Pnt2d meeting = !moveBefore ? end : !moveAfter ? start : gp_Pnt2d((end.XY() + start.XY()) / 2);
        if (moveBefore && moveAfter && meet == Meet::atVertex) {
            const double tolerance = BRep_Tool::Tolerance(corner);
            const Meeting foot = footOn(surface, BRep_Tool::Pnt(corner), meeting, tolerance);
            if (foot && oneCorner(surface, end, *foot, tolerance) && oneCorner(surface, *foot, start, tolerance))
                meeting = *foot;
        }
        if (moveBefore) before.end = meeting;
        if (moveAfter) after.start = meeting;
        any = true;
    }
    return any;
}

/// The curve of the loop's edge on the face over the edge's own range, its ends moved where they are to meet the
/// next curves by its end poles alone, which only its end spans follow. The kernel cuts a spline to a range with
/// ends a hair off its knots at those knots, so each end is moved where the edge's range ends. A line is first made
/// the B-spline of its two ends, over the same parameters, with a knot a short span in from each end that moves, so
/// that only that span bends.
Handle(Geom2d_BSplineCurve) movedCurve(const LoopEdge& loopEdge) {
    const Handle(Geom2d_BSplineCurve) fitted = splineOf(loopEdge.curve);
    const Handle(Geom2d_BSplineCurve) spline =
        fitted.IsNull()
            ? Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(loopEdge.curve, loopEdge.first, loopEdge.last))
            : Handle(Geom2d_BSplineCurve)::DownCast(fitted->Copy());
    if (loopEdge.first != spline->FirstParameter() || loopEdge.last != spline->LastParameter())
        spline->Segment(loopEdge.first, loopEdge.last);
    const Meeting& atFirst = loopEdge.reversed ? loopEdge.end : loopEdge.start;
    const Meeting& atLast = loopEdge.reversed ? loopEdge.start : loopEdge.end;
    if (fitted.IsNull()) {
        const double span = kBentSpan * (loopEdge.last - loopEdge.first);
        if (atFirst) spline->InsertKnot(loopEdge.first + span);
        if (atLast) spline->InsertKnot(loopEdge.last - span);
    }
    int firstMoved = 0, lastMoved = 0;
    if (atFirst) spline->MovePoint(loopEdge.first, *atFirst, 1, 1, firstMoved, lastMoved);
    if (atLast) spline->MovePoint(loopEdge.last, *atLast, spline->NbPoles(), spline->NbPoles(), firstMoved, lastMoved);
    return spline;
}

/// How far the curve on the surface strays from the edge's curve in space at the same parameters: at the points
/// where the kernel's checker asks it, and closely along its first and last spans, the only ones that a moved end
/// changes.
double strayFrom(const TopoDS_Edge& edge, const Geom2d_BSplineCurve& curve, const BRepAdaptor_Surface& surface) {
    constexpr int kChecked = 23, kAlongEnd = 32;
    const BRepAdaptor_Curve inSpace(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    std::vector<double> at;
    for (int k = 0; k < kChecked; ++k) at.push_back(first + (last - first) * k / (kChecked - 1));
    const double firstSpan = curve.Knot(2), lastSpan = curve.Knot(curve.NbKnots() - 1);
    for (int k = 1; k < kAlongEnd; ++k) {
        at.push_back(first + (firstSpan - first) * k / kAlongEnd);
        at.push_back(lastSpan + (last - lastSpan) * k / kAlongEnd);
    }
    double farthest = 0;
    for (const double t : at) {
        const gp_Pnt2d uv = curve.Value(t);
        farthest = std::max(farthest, inSpace.Value(t).Distance(surface.Value(uv.X(), uv.Y())));
    }
    return farthest;
}

/// How far the volume of the body can stand off for the corners of its faces' loops where a fitted curve still
/// stops short of the next: at each, the gap in space times the face's size and the body's, which bound how much of
/// the face's volume the integration over its parameters sweeps per unit of them. 0 where every such loop closes.
double openReach(const TopoDS_Shape& body, const TopTools_IndexedDataMapOfShapeListOfShape& faces, const Given& given) {
    double reach = 0, size = -1;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        if (untouched(face, given)) continue;
        const BRepAdaptor_Surface surface(face, Standard_False);
        double faceSize = -1;
        for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
            const std::vector<LoopEdge> edges = loopEdges(TopoDS::Wire(wires.Current()), face, faces);
            for (size_t k = 0; k < edges.size(); ++k) {
                const LoopEdge &before = edges[k], &after = edges[(k + 1) % edges.size()];
                if (splineOf(before.curve).IsNull() && splineOf(after.curve).IsNull()) continue;
                const gp_Pnt2d end = before.endPoint(), start = after.startPoint();
                if (end.Distance(start) == 0) continue;
                const double gap = surface.Value(end.X(), end.Y()).Distance(surface.Value(start.X(), start.Y()));
                if (faceSize < 0) faceSize = boxSize(face);
                if (size < 0) size = boxSize(body);
                reach += gap * faceSize * size;
            }
        }
    }
    return reach;
}

/// Whether the loops of the faces of the body are open where a fitted curve stops short of the next.
bool hasOpenLoops(const TopoDS_Shape& body, const TopTools_IndexedDataMapOfShapeListOfShape& faces,
                  const Given& given) {
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        if (untouched(face, given)) continue;
        const BRepAdaptor_Surface surface(face, Standard_False);
        for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
            std::vector<LoopEdge> edges = loopEdges(TopoDS::Wire(wires.Current()), face, faces);
            if (planMeetings(edges, surface, Meet::halfway)) return true;
        }
    }
    return false;
}

/// Closes the loops of the faces of the body in place.
void closeLoops(const TopoDS_Shape& body, const TopTools_IndexedDataMapOfShapeListOfShape& faces, Meet meet,
                const Given& given) {
    BRep_Builder builder;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        if (untouched(face, given)) continue;
        const BRepAdaptor_Surface surface(face, Standard_False);
        for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
            std::vector<LoopEdge> edges = loopEdges(TopoDS::Wire(wires.Current()), face, faces);
            if (!planMeetings(edges, surface, meet)) continue;
            for (const LoopEdge& loopEdge : edges) {
                if (!loopEdge.start && !loopEdge.end) continue;
                const Handle(Geom2d_BSplineCurve) moved = movedCurve(loopEdge);
                const double tolerance = std::max(BRep_Tool::Tolerance(loopEdge.edge),
                                                  kStrayMargin * strayFrom(loopEdge.edge, *moved, surface));
                builder.UpdateEdge(loopEdge.edge, moved, face, tolerance);
                builder.Range(loopEdge.edge, face, loopEdge.first, loopEdge.last);
                for (TopoDS_Iterator vertices(loopEdge.edge); vertices.More(); vertices.Next())
                    builder.UpdateVertex(TopoDS::Vertex(vertices.Value()), tolerance);
            }
        }
    }
}

}  // namespace

std::optional<TopoDS_Shape> withClosedLoops(const TopoDS_Shape& body, const TopoDS_Shape& from) {
    if (body.IsNull()) return body;
    Given given;
    for (TopExp_Explorer it(from, TopAbs_FACE); it.More(); it.Next()) given.insert(it.Current().TShape().get());
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(body, TopAbs_EDGE, TopAbs_FACE, faces);
    TopoDS_Shape closed = body;
    Given closedGiven = given;
    std::optional<double> kernelVolume, kernelOpenness;
    // Curves that meet where their vertex lies keep to their edges, so no tolerance grows, and a copy of the body
    // moved elsewhere stays sound; where the kernel's checker finds the copy so closed unsound they meet halfway.
    // Where neither is sound the body is handed out as the kernel made it.
    if (hasOpenLoops(body, faces, given)) {
        for (const Meet meet : {Meet::atVertex, Meet::halfway}) {
            // The body's edges may be shared with the bodies it was made from, so a copy of them is closed.
            BRepBuilderAPI_Copy copier(body, Standard_False);
            TopoDS_Shape copy = copier.Shape();
            Given copyGiven;
            for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
                if (untouched(TopoDS::Face(it.Current()), given))
                    copyGiven.insert(copier.ModifiedShape(it.Current()).TShape().get());
            }
            TopTools_IndexedDataMapOfShapeListOfShape copyFaces;
            TopExp::MapShapesAndAncestors(copy, TopAbs_EDGE, TopAbs_FACE, copyFaces);
            closeLoops(copy, copyFaces, meet, copyGiven);
            // A vertex that the kernel gave a wide tolerance lets a curve move far, and a copy so closed can come
            // out sound to the checker yet open by much more than the body: a cut of two runs of an I lofted along
            // an arc of radius 8276, with vertices held to 10, lost 0.8% of its volume.
            if (!kernelOpenness) {
                kernelVolume = volumeOf(body);
                kernelOpenness = openness(body, *kernelVolume);
            }
            if (BRepCheck_Analyzer(copy).IsValid() &&
                openness(copy, volumeOf(copy)) <= std::max(*kernelOpenness, kLooseOpenness * std::abs(*kernelVolume))) {
                closed = copy;
                faces = copyFaces;
                closedGiven = copyGiven;
                break;
            }
            if (meet == Meet::halfway) return body;
        }
    }
    const double reach = openReach(closed, faces, closedGiven);
    if (reach == 0) return closed;
    if (reach > kTightVolume * std::abs(volumeOf(closed))) return std::nullopt;
    return closed;
}

}  // namespace modeler
