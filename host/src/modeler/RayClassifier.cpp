#include "modeler/RayClassifier.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// Lines through the point run along these in turn, none of them along an axis or a diagonal, so that a line meets
/// the edges and corners of boxes and prisms set square to the axes only at points made for it.
const gp_Dir kDirections[] = {gp_Dir(0.5747, 0.3452, 0.7420), gp_Dir(-0.3169, 0.8713, 0.3748),
                              gp_Dir(0.7901, -0.5113, 0.3380)};

/// A crossing meets its face more squarely than this cosine: nearer the face's plane, rounding can move it along
/// the line far beyond the tolerance, or lose a crossing that only touches.
constexpr double kLeastSlant = 1e-2;

/// The nearest crossing on one side of the point, and how far on the next lies.
struct Nearest {
    double distance = Precision::Infinite();
    double next = Precision::Infinite();
    bool clear = false;    // crosses the inside of its face squarely
    bool leaving = false;  // runs out of the solid there, away from the point

    void add(double at, bool clean, bool out) {
        if (at < distance) {
            next = distance;
            distance = at;
            clear = clean;
            leaving = out;
        } else {
            next = std::min(next, at);
        }
    }

    /// IN where the line leaves the solid at the nearest crossing, OUT where it enters or meets none; none where
    /// the nearest crossing is not clear or lies within the tolerance of the next.
    std::optional<TopAbs_State> state(double tolerance) const {
        if (distance == Precision::Infinite()) return TopAbs_OUT;
        if (!clear || next - distance <= tolerance) return std::nullopt;
        return leaving ? TopAbs_IN : TopAbs_OUT;
    }
};

}  // namespace

struct RayClassifier::Face {
    TopoDS_Face face;
    Bnd_Box box;
    /// Whether the face lies within its box: the boxes of faces on planes, quadrics and B-spline and Bezier
    /// surfaces are worked out from their geometry, those of others from samples of them.
    bool bounded = false;
    std::unique_ptr<IntCurvesFace_Intersector> intersector;
    std::unique_ptr<BRepAdaptor_Surface> surface;
};

struct RayClassifier::Solid {
    Bnd_Box box;
    bool bounded = true;
    std::vector<Face> faces;
};

namespace {

bool boxBoundsSurface(GeomAbs_SurfaceType type) {
    switch (type) {
        case GeomAbs_Plane:
        case GeomAbs_Cylinder:
        case GeomAbs_Cone:
        case GeomAbs_Sphere:
        case GeomAbs_Torus:
        case GeomAbs_BezierSurface:
        case GeomAbs_BSplineSurface: return true;
        default: return false;
    }
}

}  // namespace

RayClassifier::RayClassifier(const TopoDS_Shape& body) {
    for (TopExp_Explorer solids(body, TopAbs_SOLID); solids.More(); solids.Next()) {
        Solid solid;
        for (TopExp_Explorer faces(solids.Current(), TopAbs_FACE); faces.More(); faces.Next()) {
            Face face;
            face.face = TopoDS::Face(faces.Current());
            BRepBndLib::Add(face.face, face.box, Standard_False);
            face.bounded = !face.box.IsVoid() && !face.box.IsOpen() &&
                           boxBoundsSurface(BRepAdaptor_Surface(face.face, Standard_False).GetType());
            solid.bounded = solid.bounded && face.bounded;
            solid.box.Add(face.box);
            solid.faces.push_back(std::move(face));
        }
        solids_.push_back(std::move(solid));
    }
}

RayClassifier::~RayClassifier() = default;
RayClassifier::RayClassifier(RayClassifier&&) noexcept = default;
RayClassifier& RayClassifier::operator=(RayClassifier&&) noexcept = default;

std::optional<TopAbs_State> RayClassifier::state(const gp_Pnt& point, double tolerance) {
    bool on = false, open = false;
    for (Solid& solid : solids_) {
        const std::optional<TopAbs_State> state = solidState(solid, point, tolerance);
        if (state == TopAbs_IN) return TopAbs_IN;
        open = open || !state;
        on = on || state == TopAbs_ON;
    }
    if (open) return std::nullopt;
    return on ? TopAbs_ON : TopAbs_OUT;
}

std::optional<TopAbs_State> RayClassifier::solidState(Solid& solid, const gp_Pnt& point, double tolerance) {
    if (solid.bounded) {
        Bnd_Box reach = solid.box;
        reach.Enlarge(tolerance);
        if (reach.IsOut(point)) return TopAbs_OUT;
    }
    for (int direction = 0; direction < static_cast<int>(std::size(kDirections)); ++direction) {
        if (const std::optional<TopAbs_State> state = alongLine(solid, point, direction, tolerance)) return state;
    }
    return std::nullopt;
}

/// Where the line crosses the faces of the solid whose boxes it meets, on either side of its origin; none where the
/// kernel cannot tell, or where the line lies along a face.
std::optional<std::vector<RayClassifier::Crossing>> RayClassifier::crossings(Solid& solid, const gp_Lin& line,
                                                                             double tolerance) {
    std::vector<Crossing> found;
    try {
        for (Face& face : solid.faces) {
            if (face.bounded) {
                Bnd_Box reach = face.box;
                reach.Enlarge(tolerance);
                if (reach.IsOut(line)) continue;
            }
            if (face.intersector == nullptr) {
                face.intersector = std::make_unique<IntCurvesFace_Intersector>(face.face, kPointTolerance);
                face.surface = std::make_unique<BRepAdaptor_Surface>(face.face);
            }
            IntCurvesFace_Intersector& hits = *face.intersector;
            hits.Perform(line, -Precision::Infinite(), Precision::Infinite());
            if (!hits.IsDone() || hits.IsParallel()) return std::nullopt;
            const TopAbs_Orientation orientation = face.face.Orientation();
            for (int k = 1; k <= hits.NbPnt(); ++k) {
                gp_Pnt on;
                gp_Vec du, dv;
                face.surface->D1(hits.UParameter(k), hits.VParameter(k), on, du, dv);
                gp_Vec normal = du.Crossed(dv);
                if (orientation == TopAbs_REVERSED) normal.Reverse();
                const double length = normal.Magnitude();
                const double slant = length > gp::Resolution() ? gp_Vec(line.Direction()).Dot(normal) / length : 0;
                const bool clear = hits.State(k) == TopAbs_IN && std::abs(slant) > kLeastSlant &&
                                   (orientation == TopAbs_FORWARD || orientation == TopAbs_REVERSED);
                found.push_back({hits.WParameter(k), clear, slant > 0, hits.State(k) == TopAbs_IN});
            }
        }
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
    return found;
}

/// A crossing within the tolerance of the point puts it ON the boundary; else the nearest crossings ahead and behind
/// must agree.
std::optional<TopAbs_State> RayClassifier::alongLine(Solid& solid, const gp_Pnt& point, int direction,
                                                     double tolerance) {
    const std::optional<std::vector<Crossing>> found =
        crossings(solid, gp_Lin(point, kDirections[direction]), tolerance);
    if (!found) return std::nullopt;
    Nearest ahead, behind;
    for (const Crossing& crossing : *found) {
        // A crossing on a face's boundary may lie as far off the face as its edge's tolerance: it proves nothing.
        if (std::abs(crossing.at) <= tolerance)
            return crossing.inside ? std::optional<TopAbs_State>(TopAbs_ON) : std::nullopt;
        if (crossing.at > 0)
            ahead.add(crossing.at, crossing.clear, crossing.outward);
        else
            behind.add(-crossing.at, crossing.clear, !crossing.outward);
    }
    const std::optional<TopAbs_State> forward = ahead.state(tolerance), backward = behind.state(tolerance);
    if (!forward || !backward || *forward != *backward) return std::nullopt;
    return forward;
}

bool RayClassifier::touches(const gp_Pnt& point, double tolerance) {
    for (Solid& solid : solids_) {
        if (solid.bounded) {
            Bnd_Box reach = solid.box;
            reach.Enlarge(tolerance);
            if (reach.IsOut(point)) continue;
        }
        for (const gp_Dir& direction : kDirections) {
            const std::optional<std::vector<Crossing>> found = crossings(solid, gp_Lin(point, direction), tolerance);
            if (!found) continue;
            for (const Crossing& crossing : *found) {
                if (crossing.inside && std::abs(crossing.at) <= tolerance) return true;
            }
        }
    }
    return false;
}

}  // namespace modeler
