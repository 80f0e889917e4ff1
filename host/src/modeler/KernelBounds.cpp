#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <IntTools_FClass2d.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// Whether the surface is straight along one of its parameters: then along each such line through a face the face
/// reaches farthest at its ends, so that its edges bound it.
bool straightOneWay(const Adaptor3d_Surface& surface) {
    switch (surface.GetType()) {
        case GeomAbs_Plane:
        case GeomAbs_Cylinder:
        case GeomAbs_Cone:
        case GeomAbs_SurfaceOfExtrusion: return true;
        case GeomAbs_SurfaceOfRevolution: return surface.BasisCurve()->GetType() == GeomAbs_Line;
        case GeomAbs_OffsetSurface: return straightOneWay(*surface.BasisSurface());
        case GeomAbs_BSplineSurface: {
            const Handle(Geom_BSplineSurface) patch = surface.BSpline();
            return (patch->UDegree() == 1 && patch->NbUKnots() == 2) ||
                   (patch->VDegree() == 1 && patch->NbVKnots() == 2);
        }
        case GeomAbs_BezierSurface: {
            const Handle(Geom_BezierSurface) patch = surface.Bezier();
            return patch->UDegree() == 1 || patch->VDegree() == 1;
        }
        default: return false;
    }
}

struct Rectangle {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

/// Whether the edge's curve on the face runs along a side of the rectangle of its parameters.
bool onSide(const TopoDS_Edge& edge, const TopoDS_Face& face, const Rectangle& uv) {
    double first = 0, last = 0;
    Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (curve.IsNull()) return false;
    while (curve->IsKind(STANDARD_TYPE(Geom2d_TrimmedCurve)))
        curve = Handle(Geom2d_TrimmedCurve)::DownCast(curve)->BasisCurve();
    const Handle(Geom2d_Line) line = Handle(Geom2d_Line)::DownCast(curve);
    if (line.IsNull()) return false;
    const gp_Pnt2d at = line->Location();
    const gp_Dir2d along = line->Direction();
    const double uTolerance = 1e-9 * std::max(1.0, uv.u1 - uv.u0), vTolerance = 1e-9 * std::max(1.0, uv.v1 - uv.v0);
    if (std::abs(along.Y()) <= 1e-12)
        return std::abs(at.Y() - uv.v0) <= vTolerance || std::abs(at.Y() - uv.v1) <= vTolerance;
    if (std::abs(along.X()) <= 1e-12)
        return std::abs(at.X() - uv.u0) <= uTolerance || std::abs(at.X() - uv.u1) <= uTolerance;
    return false;
}

/// Whether the face is its surface's whole rectangle of parameters: every edge runs along a side of it.
bool wholeRectangle(const TopoDS_Face& face, const Rectangle& uv) {
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (!onSide(TopoDS::Edge(edges.Current()), face, uv)) return false;
    }
    return true;
}

/// Whether the surface is turned about an axis along a curve other than a line: a sphere, a torus or another
/// surface of revolution.
bool turnedRound(const Adaptor3d_Surface& surface) {
    switch (surface.GetType()) {
        case GeomAbs_Sphere:
        case GeomAbs_Torus: return true;
        case GeomAbs_SurfaceOfRevolution: return surface.BasisCurve()->GetType() != GeomAbs_Line;
        default: return false;
    }
}

/// Whether the face is bounded by its edges and the points inside it where its surface turns back. So is a face
/// trimmed out of a surface curved both ways, whose box over the face's parameters can stand far off the face, and
/// every face of a turned surface, whose extremes the kernel searches for and can miss, giving a box that the face
/// passes through.
bool boundedBySearch(const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, Standard_False);
    if (turnedRound(surface)) return true;
    if (straightOneWay(surface)) return false;
    Rectangle uv;
    BRepTools::UVBounds(face, uv.u0, uv.u1, uv.v0, uv.v1);
    return !wholeRectangle(face, uv);
}

/// The parameters at which a direction of the surface is sampled: a few in each span of a spline, else enough to
/// follow a turn in steps of 15 degrees. At most about a thousand, and never fewer than two to a span.
std::vector<double> samplesAlong(const BRepAdaptor_Surface& surface, bool alongU, double from, double to) {
    std::vector<double> breaks{from};
    int perSpan = 8;
    const GeomAbs_SurfaceType type = surface.GetType();
    if (type == GeomAbs_BSplineSurface) {
        const Handle(Geom_BSplineSurface) patch = surface.BSpline();
        const int count = alongU ? patch->NbUKnots() : patch->NbVKnots();
        for (int i = 1; i <= count; ++i) {
            const double knot = alongU ? patch->UKnot(i) : patch->VKnot(i);
            if (knot > from && knot < to) breaks.push_back(knot);
        }
        perSpan = (alongU ? patch->UDegree() : patch->VDegree()) + 2;
    } else if (type == GeomAbs_BezierSurface) {
        perSpan = (alongU ? surface.UDegree() : surface.VDegree()) + 2;
    } else if (type == GeomAbs_SurfaceOfRevolution && !alongU &&
               surface.BasisCurve()->GetType() == GeomAbs_BSplineCurve) {
        // Along its profile a turned surface follows the profile's own spans.
        const Handle(Geom_BSplineCurve) profile = surface.BasisCurve()->BSpline();
        for (int i = 1; i <= profile->NbKnots(); ++i) {
            const double knot = profile->Knot(i);
            if (knot > from && knot < to) breaks.push_back(knot);
        }
        perSpan = profile->Degree() + 2;
    } else if (type == GeomAbs_SurfaceOfRevolution && !alongU &&
               surface.BasisCurve()->GetType() == GeomAbs_BezierCurve) {
        perSpan = surface.BasisCurve()->Degree() + 2;
    } else if (alongU ? surface.IsUPeriodic() : surface.IsVPeriodic()) {
        perSpan = std::max(perSpan, static_cast<int>(std::ceil((to - from) / (M_PI / 12))));
    }
    breaks.push_back(to);
    const size_t spans = breaks.size() - 1;
    perSpan = std::max(2, std::min(perSpan, static_cast<int>(1000 / spans)));
    std::vector<double> samples;
    for (size_t i = 0; i < spans; ++i) {
        for (int j = 0; j < perSpan; ++j) samples.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * j / perSpan);
    }
    samples.push_back(to);
    return samples;
}

/// Where the coordinate `axis` of the surface, run from (u, v) by Newton's steps, stops changing: a point where the
/// surface turns back along that axis, or where the steps leave the rectangle, across a side that is no seam, or stall.
gp_Pnt2d turningPoint(const BRepAdaptor_Surface& surface, int axis, gp_Pnt2d at, const Rectangle& uv) {
    for (int step = 0; step < 16; ++step) {
        gp_Pnt point;
        gp_Vec du, dv, duu, dvv, duv;
        surface.D2(at.X(), at.Y(), point, du, dv, duu, dvv, duv);
        const double gu = du.Coord(axis), gv = dv.Coord(axis);
        const double huu = duu.Coord(axis), hvv = dvv.Coord(axis), huv = duv.Coord(axis);
        const double determinant = huu * hvv - huv * huv;
        if (!(std::abs(determinant) > 0)) break;
        const double stepU = -(hvv * gu - huv * gv) / determinant, stepV = -(huu * gv - huv * gu) / determinant;
        const gp_Pnt2d next(at.X() + stepU, at.Y() + stepV);
        // Round a closed direction the steps may pass the seam.
        const bool outsideU = !surface.IsUPeriodic() && (next.X() < uv.u0 || next.X() > uv.u1);
        const bool outsideV = !surface.IsVPeriodic() && (next.Y() < uv.v0 || next.Y() > uv.v1);
        if (!std::isfinite(next.X()) || !std::isfinite(next.Y()) || outsideU || outsideV ||
            std::abs(stepU) > uv.u1 - uv.u0 || std::abs(stepV) > uv.v1 - uv.v0)
            break;
        at = next;
        if (std::abs(stepU) <= 1e-15 * (uv.u1 - uv.u0) && std::abs(stepV) <= 1e-15 * (uv.v1 - uv.v0)) break;
    }
    return at;
}

/// Adds to the box the edges of the face and the points inside it where its surface turns back along an axis.
void addTrimmedFace(const TopoDS_Face& face, Bnd_Box& box) {
    Bnd_Box bounds;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge)) continue;
        BndLib_Add3dCurve::AddOptimal(BRepAdaptor_Curve(edge), 0, bounds);
    }
    const BRepAdaptor_Surface surface(face);
    Rectangle uv;
    BRepTools::UVBounds(face, uv.u0, uv.u1, uv.v0, uv.v1);
    if (!(uv.u1 > uv.u0) || !(uv.v1 > uv.v0)) {
        box.Add(bounds);
        return;
    }
    const std::vector<double> us = samplesAlong(surface, true, uv.u0, uv.u1);
    const std::vector<double> vs = samplesAlong(surface, false, uv.v0, uv.v1);
    const size_t rows = us.size(), columns = vs.size();
    std::vector<gp_Pnt> grid(rows * columns);
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < columns; ++j) grid[i * columns + j] = surface.Value(us[i], vs[j]);
    }
    const double tolerance = BRep_Tool::Tolerance(face);
    IntTools_FClass2d inside(face, tolerance);
    const auto withinFace = [&](const gp_Pnt2d& at) {
        const TopAbs_State state = inside.Perform(at, Standard_True);
        return state == TopAbs_IN || state == TopAbs_ON;
    };
    struct Candidate {
        double value;
        size_t i, j;
    };
    for (int axis = 1; axis <= 3; ++axis) {
        for (const double sense : {1.0, -1.0}) {
            // The nodes that reach at least as far as their neighbours, farthest first.
            std::vector<Candidate> candidates;
            for (size_t i = 0; i < rows; ++i) {
                for (size_t j = 0; j < columns; ++j) {
                    const double value = sense * grid[i * columns + j].Coord(axis);
                    bool peak = true;
                    for (size_t a = i > 0 ? i - 1 : 0; a <= std::min(i + 1, rows - 1) && peak; ++a) {
                        for (size_t b = j > 0 ? j - 1 : 0; b <= std::min(j + 1, columns - 1) && peak; ++b)
                            peak = sense * grid[a * columns + b].Coord(axis) <= value;
                    }
                    if (peak) candidates.push_back({value, i, j});
                }
            }
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
            for (const Candidate& candidate : candidates) {
                const auto reach = [&] {
                    if (bounds.IsVoid()) return -HUGE_VAL;
                    double x0, y0, z0, x1, y1, z1;
                    bounds.Get(x0, y0, z0, x1, y1, z1);
                    const std::array<double, 3> low{x0, y0, z0}, high{x1, y1, z1};
                    return sense > 0 ? high[axis - 1] : -low[axis - 1];
                };
                const gp_Pnt2d node(us[candidate.i], vs[candidate.j]);
                const gp_Pnt2d turned = turningPoint(surface, axis, node, uv);
                const gp_Pnt atTurn = surface.Value(turned.X(), turned.Y());
                if (sense * atTurn.Coord(axis) > reach() && withinFace(turned)) bounds.Add(atTurn);
                if (candidate.value > reach() && withinFace(node))
                    bounds.Add(grid[candidate.i * columns + candidate.j]);
            }
        }
    }
    // Near its poles a ball's steps leave the rectangle of its parameters before they reach the point that lies
    // farthest along an axis; that point is known: the centre and the radius along the axis, where the face holds it.
    if (surface.GetType() == GeomAbs_Sphere) {
        const gp_Sphere ball = surface.Sphere();
        for (int axis = 1; axis <= 3; ++axis) {
            for (const double sense : {1.0, -1.0}) {
                gp_XYZ offset(0, 0, 0);
                offset.SetCoord(axis, sense * ball.Radius());
                const gp_Pnt farthest(ball.Location().XYZ() + offset);
                double u = 0, v = 0;
                ElSLib::Parameters(ball, farthest, u, v);
                while (u > uv.u0 + 2 * M_PI) u -= 2 * M_PI;
                while (u < uv.u0) u += 2 * M_PI;
                if (withinFace(gp_Pnt2d(u, v))) bounds.Add(farthest);
            }
        }
    }
    box.Add(bounds);
}

}  // namespace

bool tightBounds(const TopoDS_Shape& body, gp_Pnt& low, gp_Pnt& high) {
    std::vector<bool> trimmed;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next())
        trimmed.push_back(boundedBySearch(TopoDS::Face(faces.Current())));
    Bnd_Box box;
    if (std::none_of(trimmed.begin(), trimmed.end(), [](bool t) { return t; })) {
        BRepBndLib::AddOptimal(body, box, Standard_False, Standard_False);
    } else {
        BRep_Builder builder;
        TopoDS_Compound rest;
        builder.MakeCompound(rest);
        size_t index = 0;
        for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next(), ++index) {
            const TopoDS_Face& face = TopoDS::Face(faces.Current());
            if (trimmed[index])
                addTrimmedFace(face, box);
            else
                builder.Add(rest, face);
        }
        for (TopExp_Explorer edges(body, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next())
            builder.Add(rest, edges.Current());
        for (TopExp_Explorer vertices(body, TopAbs_VERTEX, TopAbs_EDGE); vertices.More(); vertices.Next())
            builder.Add(rest, vertices.Current());
        BRepBndLib::AddOptimal(rest, box, Standard_False, Standard_False);
    }
    if (box.IsVoid()) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    low.SetCoord(x0, y0, z0);
    high.SetCoord(x1, y1, z1);
    return true;
}

}  // namespace modeler
