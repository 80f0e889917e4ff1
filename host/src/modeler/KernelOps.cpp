#include <Adaptor3d_Curve.hxx>
#include <AdvApprox_ApproxAFunction.hxx>
#include <AdvApprox_EvaluatorFunction.hxx>
#include <BOPAlgo_Alerts.hxx>
#include <BOPAlgo_Builder.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BOPAlgo_Tools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRepTools_NurbsConvertModification.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <IntTools_Context.hxx>
#include <IntTools_FClass2d.hxx>
#include <NCollection_DataMap.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "modeler/Deadline.h"
#include "modeler/Kernel.h"
#include "modeler/MitredOutline.h"
#include "modeler/RayClassifier.h"

namespace modeler {

namespace {

TopoDS_Shape solidsOf(const TopoDS_Shape& shape) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    int count = 0;
    for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next(), ++count) builder.Add(compound, it.Current());
    if (count == 0) return {};
    if (count == 1) return TopExp_Explorer(shape, TopAbs_SOLID).Current();
    return compound;
}

/// Whether the solid is inside out: the shell of a void with no material round it, which the kernel's Booleans can
/// leave beside the solid that holds the void, for one closed on itself such as a torus's bore.
bool insideOut(const TopoDS_Shape& solid) {
    Bnd_Box box;
    BRepBndLib::Add(solid, box);
    if (box.IsVoid()) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double away = std::hypot(x1 - x0, y1 - y0, z1 - z0) + 1;
    const BRepClass3d_SolidClassifier outside(solid, gp_Pnt(x0 - away, y0 - away, z0 - away), kPointTolerance);
    return outside.State() == TopAbs_IN;
}

/// The solids, each void that was left as an inside-out solid of its own put back into the solid round it; as they
/// were when one has no solid round it.
TopoDS_Shape withVoidsInside(const TopoDS_Shape& solids) {
    std::vector<TopoDS_Shape> all, material, voids;
    for (TopExp_Explorer it(solids, TopAbs_SOLID); it.More(); it.Next()) all.push_back(it.Current());
    // A lone solid has no solid round it to hold its void.
    if (all.size() < 2) return solids;
    for (const TopoDS_Shape& solid : all) (insideOut(solid) ? voids : material).push_back(solid);
    if (voids.empty()) return solids;
    std::vector<std::vector<TopoDS_Shape>> held(material.size());
    for (const TopoDS_Shape& hollow : voids) {
        TopExp_Explorer vertices(hollow, TopAbs_VERTEX);
        if (!vertices.More()) return solids;
        const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
        size_t holder = material.size();
        for (size_t i = 0; i < material.size() && holder == material.size(); ++i) {
            BRepClass3d_SolidClassifier classifier(material[i], point, kPointTolerance);
            if (classifier.State() == TopAbs_IN) holder = i;
        }
        if (holder == material.size()) return solids;
        held[holder].push_back(hollow);
    }
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (size_t i = 0; i < material.size(); ++i) {
        if (held[i].empty()) {
            builder.Add(compound, material[i]);
            continue;
        }
        TopoDS_Solid whole;
        builder.MakeSolid(whole);
        for (TopExp_Explorer shells(material[i], TopAbs_SHELL); shells.More(); shells.Next())
            builder.Add(whole, shells.Current());
        for (const TopoDS_Shape& hollow : held[i]) {
            for (TopExp_Explorer shells(hollow, TopAbs_SHELL); shells.More(); shells.Next())
                builder.Add(whole, shells.Current());
        }
        builder.Add(compound, whole);
    }
    return compound;
}

bool hasSolid(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SOLID).More();
}

/// Where a body lies from a plane, from its box in the plane's own frame: the corners of a box square to the
/// world's axes stand off a body turned to them, past a plane that misses it.
struct PlaneSpan {
    double lowest = 0, highest = 0;  // the lowest and highest signed distances from the plane
    gp_Pnt foot;                     // the foot of the box's middle on the plane
    double size = 0;                 // the box's diagonal
};

/// A body and a plane moved so that a point of the plane lies at the origin, and the motion that takes them back:
/// the inverse of that very motion, which the kernel cancels against it.
struct NearOrigin {
    TopoDS_Shape body;
    gp_Pln plane;
    TopLoc_Location back;
};

NearOrigin movedNearOrigin(const TopoDS_Shape& body, const gp_Pln& plane, const gp_Pnt& foot) {
    const gp_Vec shift(foot.XYZ());
    gp_Trsf toOrigin;
    toOrigin.SetTranslation(shift.Reversed());
    const TopLoc_Location there(toOrigin);
    return {body.Moved(there), plane.Translated(shift.Reversed()), there.Inverted()};
}

PlaneSpan planeSpan(const TopoDS_Shape& body, const gp_Pln& plane) {
    PlaneSpan span;
    span.foot = plane.Location();
    gp_Trsf toPlane;
    toPlane.SetTransformation(plane.Position());
    gp_Pnt low, high;
    if (!tightBounds(body.Moved(TopLoc_Location(toPlane)), low, high)) return span;
    span.lowest = low.Z(), span.highest = high.Z();
    const gp_Ax3& frame = plane.Position();
    span.foot = plane.Location()
                    .Translated(gp_Vec(frame.XDirection()) * ((low.X() + high.X()) / 2))
                    .Translated(gp_Vec(frame.YDirection()) * ((low.Y() + high.Y()) / 2));
    span.size = low.Distance(high);
    return span;
}

/// Whether the body has a face that can close on an axis: anything but a plane, a cylinder or an extrusion. Cutting
/// through a point where a turned body's surface closes on its axis, or across a joint sewn with a widened
/// tolerance, the kernel can hand out parts that pass through themselves, lack a part, or are empty. A body of
/// planes, cylinders and extrusions alone has no such point, and its parts are not measured, which would double the
/// time of a member's mitre.
bool hasClosingFaces(const TopoDS_Shape& body) {
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const GeomAbs_SurfaceType type = BRepAdaptor_Surface(TopoDS::Face(faces.Current()), Standard_False).GetType();
        if (type != GeomAbs_Plane && type != GeomAbs_Cylinder && type != GeomAbs_SurfaceOfExtrusion) return true;
    }
    return false;
}

/// The volume of the solids of a shape, integrated to a tight precision: the kernel's fixed rule can be off by more
/// than the parts' tolerance over curved faces.
double tightVolume(const TopoDS_Shape& shape) {
    if (!hasSolid(shape)) return 0.0;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties, 1e-10);
    return properties.Mass();
}

/// The volumes of the bodies of one Boolean, each integrated once however often its answers are checked: over
/// B-spline faces one integration can take longer than the Boolean itself.
class KnownVolumes {
public:
    double of(const TopoDS_Shape& body) {
        for (const auto& [known, volume] : known_) {
            if (known.IsEqual(body)) return volume;
        }
        known_.emplace_back(body, tightVolume(body));
        return known_.back().second;
    }

private:
    std::vector<std::pair<TopoDS_Shape, double>> known_;
};

/// Whether two parts that together make up a whole are sound and weigh what the whole weighs; faces turned from
/// leaning lines are fitted, and such parts add up to parts in a million.
bool partsAddUp(double whole, const TopoDS_Shape& first, const TopoDS_Shape& second, KnownVolumes& volumes) {
    for (const TopoDS_Shape* part : {&first, &second}) {
        if (hasSolid(*part) && !BRepCheck_Analyzer(*part).IsValid()) return false;
    }
    return std::abs(volumes.of(first) + volumes.of(second) - whole) <= 1e-6 * std::abs(whole);
}

/// Whether the two sides of a cut are sound and weigh what the body weighs.
bool sidesAddUp(const TopoDS_Shape& body, const TopoDS_Shape& above, const TopoDS_Shape& below) {
    KnownVolumes volumes;
    return !hasClosingFaces(body) || partsAddUp(tightVolume(body), above, below, volumes);
}

/// The point of a circular or elliptic edge farthest along the direction, where it lies within the edge's
/// parameters; none for another curve or where that point lies off the edge.
std::optional<gp_Pnt> conicFarthest(const BRepAdaptor_Curve& curve, const gp_Vec& toward) {
    gp_Ax2 position;
    double major = 0, minor = 0;
    if (curve.GetType() == GeomAbs_Circle) {
        const gp_Circ circle = curve.Circle();
        position = circle.Position(), major = minor = circle.Radius();
    } else if (curve.GetType() == GeomAbs_Ellipse) {
        const gp_Elips ellipse = curve.Ellipse();
        position = ellipse.Position(), major = ellipse.MajorRadius(), minor = ellipse.MinorRadius();
    } else {
        return std::nullopt;
    }
    const double a = major * toward.Dot(gp_Vec(position.XDirection()));
    const double b = minor * toward.Dot(gp_Vec(position.YDirection()));
    if (a == 0 && b == 0) return std::nullopt;
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    double at = std::atan2(b, a);
    at += 2 * M_PI * std::ceil((first - at) / (2 * M_PI));
    if (at > last) return std::nullopt;
    return curve.Value(at);
}

/// Whether some point of the body lies beyond the point tolerance on the given side of the plane: a vertex, a point
/// along an edge, or a point of a face's own area on a grid over its parameters. A point found proves that the body
/// reaches there; none found proves nothing.
bool reachesSide(const TopoDS_Shape& body, const gp_Pln& plane, bool positiveSide) {
    const gp_Vec normal(plane.Axis().Direction());
    const gp_Pnt origin = plane.Location();
    const auto beyond = [&](const gp_Pnt& point) {
        const double distance = gp_Vec(origin, point).Dot(normal);
        return positiveSide ? distance > kPointTolerance : distance < -kPointTolerance;
    };
    constexpr int kSteps = 16;
    for (TopExp_Explorer it(body, TopAbs_VERTEX); it.More(); it.Next()) {
        if (beyond(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())))) return true;
    }
    for (TopExp_Explorer it(body, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(it.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        if (Precision::IsInfinite(first) || Precision::IsInfinite(last)) continue;
        for (int i = 0; i <= kSteps; ++i) {
            if (beyond(curve.Value(first + (last - first) * i / kSteps))) return true;
        }
        // A sliver off a bar's end lies between the steps along its circle: a plane 3e-3 off the axis of a bar of
        // radius 0.011, 0.998 of its radius from it, cut 1.9e-9 off, and the kernel missed it. The point of a circle
        // or an ellipse farthest toward the side is tried too.
        if (const std::optional<gp_Pnt> farthest = conicFarthest(curve, positiveSide ? normal : normal.Reversed());
            farthest && beyond(*farthest))
            return true;
    }
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        double u0, u1, v0, v1;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        if (Precision::IsInfinite(u0) || Precision::IsInfinite(u1) || Precision::IsInfinite(v0) ||
            Precision::IsInfinite(v1))
            continue;
        const BRepAdaptor_Surface surface(face);
        // A low cap of a ball lies between the points of the grid: the ball's point farthest along the side's
        // normal is tried as well.
        if (surface.GetType() == GeomAbs_Sphere) {
            const gp_Sphere ball = surface.Sphere();
            const gp_Pnt farthest =
                ball.Location().Translated(normal * (positiveSide ? ball.Radius() : -ball.Radius()));
            double u = 0, v = 0;
            ElSLib::Parameters(ball, farthest, u, v);
            if (u < u0 - Precision::PConfusion()) u += 2 * M_PI;
            if (u > u1 + Precision::PConfusion()) u -= 2 * M_PI;
            if (beyond(farthest) && BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), 1e-9).State() == TopAbs_IN)
                return true;
        }
        // So does a cap of a torus shaved off by a plane along its axis, between the grid's turns: its point
        // farthest along the normal is tried too.
        if (const std::optional<gp_Pnt2d> farthest = turnedFaceFarthest(
                face, positiveSide ? plane.Axis().Direction() : plane.Axis().Direction().Reversed())) {
            const auto into = [](double at, double low) {
                return at + 2 * M_PI * std::ceil((low - at) / (2 * M_PI) - 1e-12);
            };
            const gp_Pnt2d uv(into(farthest->X(), u0), into(farthest->Y(), v0));
            if (uv.X() <= u1 + Precision::PConfusion() && uv.Y() <= v1 + Precision::PConfusion() &&
                beyond(surface.Value(uv.X(), uv.Y())) && BRepClass_FaceClassifier(face, uv, 1e-9).State() == TopAbs_IN)
                return true;
        }
        for (int i = 1; i < kSteps; ++i) {
            for (int j = 1; j < kSteps; ++j) {
                const gp_Pnt2d uv(u0 + (u1 - u0) * i / kSteps, v0 + (v1 - v0) * j / kSteps);
                if (!beyond(surface.Value(uv.X(), uv.Y()))) continue;
                if (BRepClass_FaceClassifier(face, uv, 1e-9).State() == TopAbs_IN) return true;
            }
        }
    }
    return false;
}

/// Where the frame of a face in the plane that cuts the body should stand: at the centre of a torus of the body
/// whose axis lies in the plane, else at the foot of the body's middle. The kernel meets a plane through a torus's
/// axis in the two exact circles only when it finds the torus's centre on the plane to about 1e-14, reckoned from
/// the plane's own origin, which rounding defeats wherever else that origin stands; otherwise it traces the
/// crossing and fits B-splines within a millionth, which leave the cut face and its neighbours off the true circles
/// and the volume off by parts in a hundred million. A centre within a thousandth of the point tolerance of the
/// plane is taken to lie in it: the face then passes through it exactly.
gp_Pnt cuttingFrameOrigin(const TopoDS_Shape& body, const gp_Pln& plane, const gp_Pnt& foot) {
    constexpr double kCentreOnPlane = 1e-3 * kPointTolerance;
    const gp_Vec normal(plane.Axis().Direction());
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(faces.Current()), Standard_False);
        if (surface.GetType() != GeomAbs_Torus) continue;
        const gp_Torus torus = surface.Torus();
        if (std::abs(gp_Vec(torus.Axis().Direction()).Dot(normal)) <= Precision::Angular() &&
            plane.Distance(torus.Location()) <= kCentreOnPlane)
            return torus.Location();
    }
    return foot;
}

/// A box on one side of the plane that holds all of the body on that side: a square of the plane round the foot of
/// the body's middle, reaching past the body's box, pushed out along the normal as far. The square's plane is the
/// given plane's, with its frame moved to `origin`.
TopoDS_Shape sideBox(const gp_Pln& plane, const PlaneSpan& span, const gp_Pnt& origin, bool positiveSide) {
    const double reach = span.size + 1;
    gp_Ax3 frame = plane.Position();
    frame.SetLocation(origin);
    const gp_Vec toFoot(origin, span.foot);
    const double u = toFoot.Dot(gp_Vec(frame.XDirection())), v = toFoot.Dot(gp_Vec(frame.YDirection()));
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(frame), u - reach, u + reach, v - reach, v + reach).Face();
    return BRepPrimAPI_MakePrism(face, gp_Vec(plane.Axis().Direction()) * (positiveSide ? reach : -reach)).Shape();
}

/// A copy of the body's own edges and vertices for the kernel's Booleans to work on: they change their arguments'
/// edges and vertices in place, widening tolerances, and those are shared with the caller's body, with every copy
/// of it and with the parts of an earlier cut, which the kernel can then find invalid. The kernel's mode that
/// changes copies of its own accord misses crossings that it finds on the body itself.
TopoDS_Shape ownCopy(const TopoDS_Shape& body) {
    return BRepBuilderAPI_Copy(body, Standard_False).Shape();
}

/// Whether a face of the body lies on a surface other than a plane, a cylinder, a cone, a sphere or a torus.
bool hasFreeformFaces(const TopoDS_Shape& body) {
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        switch (BRepAdaptor_Surface(TopoDS::Face(faces.Current()), Standard_False).GetType()) {
            case GeomAbs_Plane:
            case GeomAbs_Cylinder:
            case GeomAbs_Cone:
            case GeomAbs_Sphere:
            case GeomAbs_Torus: break;
            default: return true;
        }
    }
    return false;
}

/// The operation performed by the kernel; with a fuzzy value, one that takes points that close as one. Where neither
/// body holds a solid and either has a free-form face, the kernel passes over the pairs of their parts whose
/// oriented boxes stand apart before it meets them: the box square to the world's axes of a B-spline face along an
/// arc overlaps that of every other face along it, and two such faces that do not touch took the kernel a twentieth
/// of a second to tell apart, so that uniting the lofted faces of a cope's cutter one by one took half a minute. An
/// oriented box holds all of its part and its tolerance, so the pairs passed over are pairs that cannot meet, and the
/// answer is the one the kernel builds without them. Building the boxes made Booleans of lofted solids no faster.
std::unique_ptr<BRepAlgoAPI_BooleanOperation> performed(BoolOp operation, const TopoDS_Shape& first,
                                                        const TopoDS_Shape& second, double fuzzy) {
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm;
    const bool orientedBoxes =
        !hasSolid(first) && !hasSolid(second) && (hasFreeformFaces(first) || hasFreeformFaces(second));
    if (fuzzy == 0 && !orientedBoxes) {
        // The kernel's two-shape constructors perform the operation themselves.
        switch (operation) {
            case BoolOp::unite: return std::make_unique<BRepAlgoAPI_Fuse>(first, second);
            case BoolOp::intersect: return std::make_unique<BRepAlgoAPI_Common>(first, second);
            case BoolOp::subtract: return std::make_unique<BRepAlgoAPI_Cut>(first, second);
        }
    }
    switch (operation) {
        case BoolOp::unite: algorithm = std::make_unique<BRepAlgoAPI_Fuse>(); break;
        case BoolOp::intersect: algorithm = std::make_unique<BRepAlgoAPI_Common>(); break;
        case BoolOp::subtract: algorithm = std::make_unique<BRepAlgoAPI_Cut>(); break;
    }
    TopTools_ListOfShape arguments, tools;
    arguments.Append(first);
    tools.Append(second);
    algorithm->SetArguments(arguments);
    algorithm->SetTools(tools);
    algorithm->SetFuzzyValue(fuzzy);
    algorithm->SetUseOBB(orientedBoxes);
    algorithm->Build();
    return algorithm;
}

/// The operation of the two bodies built on the intersection of them that the kernel has worked out already, for
/// another operation: the bodies are met once, which takes most of a Boolean's time, and the pieces of their faces
/// sorted afresh.
std::unique_ptr<BRepAlgoAPI_BooleanOperation> performedOn(BoolOp operation, const TopoDS_Shape& first,
                                                          const TopoDS_Shape& second,
                                                          const BOPAlgo_PaveFiller& intersection) {
    switch (operation) {
        case BoolOp::unite: return std::make_unique<BRepAlgoAPI_Fuse>(first, second, intersection);
        case BoolOp::intersect: return std::make_unique<BRepAlgoAPI_Common>(first, second, intersection);
        case BoolOp::subtract: return std::make_unique<BRepAlgoAPI_Cut>(first, second, intersection);
    }
    return nullptr;
}

bool done(const BRepAlgoAPI_BooleanOperation& algorithm) {
    return algorithm.IsDone() && !algorithm.HasErrors();
}

/// The kernel's intersection of two bodies, met before a Boolean is built on it, which it outlives.
struct HeldIntersection {
    BOPAlgo_PaveFiller intersection;

    HeldIntersection(const TopoDS_Shape& first, const TopoDS_Shape& second, double fuzzy) {
        TopTools_ListOfShape both;
        both.Append(first);
        both.Append(second);
        intersection.SetArguments(both);
        intersection.SetFuzzyValue(fuzzy);
        intersection.Perform();
    }
};

/// A Boolean of the kernel's with the intersection that it is built on, ready to build.
template <class Operation>
class OnHeldIntersection final : private HeldIntersection, public Operation {
public:
    OnHeldIntersection(const TopoDS_Shape& first, const TopoDS_Shape& second, double fuzzy)
        : HeldIntersection(first, second, fuzzy), Operation(intersection) {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(first);
        tools.Append(second);
        this->SetArguments(arguments);
        this->SetTools(tools);
    }
};

/// Whether the kernel widened an edge or a vertex of either body until it met another part of that same body. The
/// crossing of two faces at an angle t is as uncertain along them as their tolerance over t, and the kernel widens
/// the edges and vertices it makes there by as much: two boxes a few thousandths thin crossing at 4e-5 rad came out
/// of it with vertices 0.067 wide, wider than either box, and every point of their faces lay within that of the
/// other box's boundary, so no point could tell the pieces' side. Their common part came out empty and their
/// difference 2% heavy, with success. The kernel says so as it meets the bodies, before the answer is built.
bool widenedIntoItself(const BRepAlgoAPI_BooleanOperation& algorithm) {
    const Handle(Standard_Type) widened = STANDARD_TYPE(BOPAlgo_AlertAcquiredSelfIntersection);
    return algorithm.HasWarning(widened) ||
           (algorithm.DSFiller() != nullptr && algorithm.DSFiller()->HasWarning(widened));
}

/// Whether both bodies hold solids and neither has a face that can close on an axis: their Boolean has no check
/// but where its pieces lie, which cannot tell a side where the kernel widens one of them into itself.
bool plainSolids(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    return hasSolid(first) && hasSolid(second) && !hasClosingFaces(first) && !hasClosingFaces(second);
}

/// The operation performed by the kernel, as `performed` gives it, but for plain solids that the kernel widens into
/// themselves as it meets them left unbuilt, and so not done: no answer of theirs is taken then, and the kernel's
/// builder sorts their pieces against solids that hold one face twice, for each of which its classifier loses the
/// first of the two face intersectors it makes, with all that they hold. The common part, difference and union of
/// two boxes a few thousandths thin crossing at 4e-5 rad lost 46 kB so.
std::unique_ptr<BRepAlgoAPI_BooleanOperation> performedUnlessWidened(BoolOp operation, const TopoDS_Shape& first,
                                                                     const TopoDS_Shape& second, double fuzzy) {
    if (!plainSolids(first, second)) return performed(operation, first, second, fuzzy);
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm;
    switch (operation) {
        case BoolOp::unite:
            algorithm = std::make_unique<OnHeldIntersection<BRepAlgoAPI_Fuse>>(first, second, fuzzy);
            break;
        case BoolOp::intersect:
            algorithm = std::make_unique<OnHeldIntersection<BRepAlgoAPI_Common>>(first, second, fuzzy);
            break;
        case BoolOp::subtract:
            algorithm = std::make_unique<OnHeldIntersection<BRepAlgoAPI_Cut>>(first, second, fuzzy);
            break;
    }
    if (!algorithm->DSFiller()->HasErrors() && !widenedIntoItself(*algorithm)) algorithm->Build();
    return algorithm;
}

/// Whether `performedUnlessWidened` left the operation unbuilt, the kernel having met the bodies without error and
/// widened one of them into itself.
bool leftUnbuilt(const BRepAlgoAPI_BooleanOperation& algorithm) {
    return !algorithm.IsDone() && !algorithm.HasErrors() && algorithm.DSFiller() != nullptr &&
           !algorithm.DSFiller()->HasErrors() && widenedIntoItself(algorithm);
}

/// Where the point lies from the solids of the body: inside one of them, on the boundary of one, or outside all.
TopAbs_State stateIn(const gp_Pnt& point, const TopoDS_Shape& body, const Handle(IntTools_Context) & context,
                     double tolerance) {
    bool on = false;
    for (TopExp_Explorer it(body, TopAbs_SOLID); it.More(); it.Next()) {
        BRepClass3d_SolidClassifier& classifier = context->SolidClassifier(TopoDS::Solid(it.Current()));
        classifier.Perform(point, tolerance);
        if (classifier.State() == TopAbs_IN) return TopAbs_IN;
        on = on || classifier.State() == TopAbs_ON;
    }
    return on ? TopAbs_ON : TopAbs_OUT;
}

/// Whether the point lies within the tolerance of a face of the body.
bool nearBoundary(const gp_Pnt& point, const TopoDS_Shape& body, double tolerance) {
    BRep_Builder builder;
    TopoDS_Compound shells;
    builder.MakeCompound(shells);
    for (TopExp_Explorer it(body, TopAbs_SHELL); it.More(); it.Next()) builder.Add(shells, it.Current());
    const BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(point).Vertex(), shells);
    return nearest.IsDone() && nearest.Value() <= tolerance;
}

/// Points of a face to classify against another body, each group under the vertex or edge that holds it, or under
/// no shape for the face's own: the face's inner point where one is given, then its vertices, points along its
/// edges and the points of a grid over its parameters that lie on the face. They reach across the whole face, so
/// that a crossing anywhere but between them leaves some of them inside the other body and some outside.
std::vector<std::pair<TopoDS_Shape, std::vector<gp_Pnt>>> facePoints(const TopoDS_Face& face, const gp_Pnt* inner,
                                                                     const Handle(IntTools_Context) & context) {
    constexpr int kSteps = 4;
    std::vector<std::pair<TopoDS_Shape, std::vector<gp_Pnt>>> groups;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(face, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i)
        groups.push_back({vertices(i), {BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)))}});
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(face, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::Degenerated(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        if (Precision::IsInfinite(first) || Precision::IsInfinite(last)) continue;
        std::vector<gp_Pnt> along;
        for (int k = 1; k < kSteps; ++k) along.push_back(curve.Value(first + (last - first) * k / kSteps));
        groups.push_back({edge, along});
    }
    std::vector<gp_Pnt> own;
    if (inner != nullptr) own.push_back(*inner);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!Precision::IsInfinite(u0) && !Precision::IsInfinite(u1) && !Precision::IsInfinite(v0) &&
        !Precision::IsInfinite(v1)) {
        const BRepAdaptor_Surface surface(face);
        IntTools_FClass2d& onFace = context->FClass2d(face);
        for (int i = 1; i < kSteps; ++i) {
            for (int j = 1; j < kSteps; ++j) {
                const gp_Pnt2d uv(u0 + (u1 - u0) * i / kSteps, v0 + (v1 - v0) * j / kSteps);
                if (onFace.Perform(uv) == TopAbs_IN) own.push_back(surface.Value(uv.X(), uv.Y()));
            }
        }
    }
    groups.insert(groups.begin(), {TopoDS_Shape(), own});
    return groups;
}

/// Two bodies as they were given to a Boolean, for its check. The kernel widens its arguments' edges and vertices
/// in place where it meets the other body, even where it then loses the crossing: the seam of a round bar on an arc
/// of radius 97 km, which lay on its face to 1e-8, came out of a lost intersection with a tolerance of 69.5, wider
/// than the bar, and points deep inside a bar that the kernel had met so were found on its boundary.
struct AsGiven {
    /// The tolerance of each edge of either body.
    NCollection_DataMap<TopoDS_Shape, double, TopTools_ShapeMapHasher> tolerances;
    /// Copies of the bodies' own edges and vertices, which the kernel never sees.
    TopoDS_Shape first, second;

    /// Records the bodies where they are new.
    void record(const TopoDS_Shape& one, const TopoDS_Shape& two) {
        for (const TopoDS_Shape* body : {&one, &two}) {
            TopTools_IndexedMapOfShape edges;
            TopExp::MapShapes(*body, TopAbs_EDGE, edges);
            for (int i = 1; i <= edges.Extent(); ++i) {
                if (!tolerances.IsBound(edges(i)))
                    tolerances.Bind(edges(i), BRep_Tool::Tolerance(TopoDS::Edge(edges(i))));
            }
        }
        if (one.IsNull() || !one.IsSame(recordedFirst)) first = ownCopy(one);
        if (two.IsNull() || !two.IsSame(recordedSecond)) second = ownCopy(two);
        recordedFirst = one;
        recordedSecond = two;
    }

private:
    TopoDS_Shape recordedFirst, recordedSecond;
};

/// Where the faces of a body cut the edges of another, each face met only by edges that reach into its box.
class FaceCrossings {
public:
    FaceCrossings(const TopoDS_Shape& body, double tolerance) : tolerance_(tolerance) {
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(body, TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i) {
            Met met{TopoDS::Face(faces(i)), {}, nullptr};
            BRepBndLib::Add(met.face, met.box);
            met.box.Enlarge(tolerance);
            faces_.push_back(std::move(met));
        }
    }

    /// The points midway along the stretches between the crossings of the edge with the faces, where the faces
    /// cross it; none where they do not, or where the kernel cannot tell. Each stretch lies wholly inside the body
    /// or wholly outside it, so that a crossing missed between the points asked of a face shows in them.
    std::vector<gp_Pnt> stretchMiddles(const TopoDS_Edge& edge) {
        if (BRep_Tool::Degenerated(edge)) return {};
        const Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(edge);
        const double first = curve->FirstParameter(), last = curve->LastParameter();
        if (Precision::IsInfinite(first) || Precision::IsInfinite(last) || !(last > first)) return {};
        Bnd_Box extent;
        BRepBndLib::Add(edge, extent);
        std::vector<double> at;
        try {
            for (Met& met : faces_) {
                if (met.box.IsOut(extent)) continue;
                if (met.intersector == nullptr)
                    met.intersector = std::make_unique<IntCurvesFace_Intersector>(met.face, tolerance_);
                met.intersector->Perform(curve, first, last);
                if (!met.intersector->IsDone()) return {};
                for (int k = 1; k <= met.intersector->NbPnt(); ++k)
                    at.push_back(std::clamp(met.intersector->WParameter(k), first, last));
            }
        } catch (const Standard_Failure&) {
            return {};
        }
        if (at.empty()) return {};
        at.push_back(first);
        at.push_back(last);
        std::sort(at.begin(), at.end());
        std::vector<gp_Pnt> middles;
        for (size_t k = 1; k < at.size(); ++k) {
            if (at[k] - at[k - 1] <= Precision::PConfusion()) continue;
            middles.push_back(curve->Value((at[k - 1] + at[k]) / 2));
        }
        return middles;
    }

private:
    struct Met {
        TopoDS_Face face;
        Bnd_Box box;
        std::unique_ptr<IntCurvesFace_Intersector> intersector;
    };
    double tolerance_;
    std::vector<Met> faces_;
};

/// Whether the kernel split some face into more than one piece.
bool splitsAFace(const TopTools_DataMapOfShapeListOfShape& images) {
    for (TopTools_DataMapOfShapeListOfShape::Iterator it(images); it.More(); it.Next()) {
        if (it.Key().ShapeType() == TopAbs_FACE && it.Value().Extent() > 1) return true;
    }
    return false;
}

/// The size of the box of the smaller of two bodies; 0 where neither has a box. A face of a Boolean asked all over
/// can lie along the other body's face as closely as the kernel's fits of B-spline surfaces, within a millionth of
/// that size, stand off the true surfaces: two runs of a member lofted along a spline and united at a station met
/// so, a face of one run 4.5e-4 inside the other near the station. The tolerances of the bodies' edges and vertices
/// are no measure of it: those of a bar and a round bar on an arc of radius 81 km that it passes through
/// reached 23.
double smallerSize(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    double smaller = Precision::Infinite();
    for (const TopoDS_Shape* body : {&first, &second}) {
        Bnd_Box box;
        BRepBndLib::Add(*body, box);
        if (!box.IsVoid()) smaller = std::min(smaller, std::sqrt(box.SquareExtent()));
    }
    return smaller < Precision::Infinite() ? smaller : 0;
}

/// Where a point lies from a body, the tolerance it was asked at, and whether only lines through it said so.
struct Found {
    TopAbs_State state = TopAbs_OUT;
    double tolerance = 0;
    bool alongLines = false;
};

/// Where points lie from one body. The kernel's classifier projects every point it is asked onto the faces afresh,
/// which over B-spline faces of hundreds of spans takes some thirty times as long as reading the point's place off
/// lines through it, so points of a body with such faces are read off lines where those tell. A point that lines
/// put out of place is asked of the classifier too before it counts.
class BodyStates {
public:
    BodyStates(const TopoDS_Shape& body, const Handle(IntTools_Context) & context) : body_(body), context_(context) {}

    Found quick(const gp_Pnt& point, double tolerance) {
        if (!alongLines_) alongLines_ = hasFreeformFaces(body_);
        if (*alongLines_) {
            if (const std::optional<TopAbs_State> state = rays().state(point, tolerance))
                return {*state, tolerance, true};
        }
        return exact(point, tolerance);
    }

    Found exact(const gp_Pnt& point, double tolerance) const {
        return {stateIn(point, body_, context_, tolerance), tolerance, false};
    }

    /// Whether the point lies within the tolerance of a face of the body.
    bool near(const gp_Pnt& point, double tolerance) {
        if (!alongLines_) alongLines_ = hasFreeformFaces(body_);
        return (*alongLines_ && rays().touches(point, tolerance)) || nearBoundary(point, body_, tolerance);
    }

private:
    RayClassifier& rays() {
        if (!rays_) rays_.emplace(body_);
        return *rays_;
    }

    const TopoDS_Shape& body_;
    Handle(IntTools_Context) context_;
    std::optional<bool> alongLines_;
    std::optional<RayClassifier> rays_;
};

/// Where the points of a vertex or an edge lie, for the faces that share it: the points asked of it, then those
/// midway along the stretches between its crossings with the other body.
struct Placed {
    std::vector<gp_Pnt> points;
    std::vector<Found> states;
    /// The body of which each point was asked.
    std::vector<BodyStates*> askedOf;
    size_t asked = 0;

    /// The points, each with where `classified` puts it in the body it was asked of.
    template <typename Classified>
    static Placed askedOfBody(const std::vector<gp_Pnt>& points, BodyStates& body, const Classified& classified) {
        Placed placed;
        placed.points = points;
        placed.asked = points.size();
        for (const gp_Pnt& point : points) {
            placed.states.push_back(classified(point));
            placed.askedOf.push_back(&body);
        }
        return placed;
    }

    /// Whether `pointInPlace` holds of every point: those first asked at the tolerance, the stretches' middles at
    /// the stretch's.
    template <typename PointInPlace>
    bool allInPlace(const PointInPlace& pointInPlace, double tolerance, double stretchTolerance) {
        for (size_t k = 0; k < points.size(); ++k) {
            if (!pointInPlace(points[k], states[k], *askedOf[k], k < asked ? tolerance : stretchTolerance))
                return false;
        }
        return true;
    }

    /// Adds the points midway along the stretches of the edge between its crossings with the body as it was given,
    /// and where each lies in that body.
    void addStretchMiddles(FaceCrossings& crossings, const TopoDS_Edge& edge, BodyStates& body, double tolerance) {
        for (const gp_Pnt& middle : crossings.stretchMiddles(edge)) {
            points.push_back(middle);
            states.push_back(body.quick(middle, tolerance));
            askedOf.push_back(&body);
        }
    }
};

/// The tolerance within which a point of the vertex or edge lies of where it stands, such as one where the kernel
/// met the other body; no less than the face's.
double holderTolerance(const TopoDS_Shape& holder, double faceTolerance) {
    if (holder.IsNull()) return faceTolerance;
    return std::max(faceTolerance, holder.ShapeType() == TopAbs_EDGE ? BRep_Tool::Tolerance(TopoDS::Edge(holder))
                                                                     : BRep_Tool::Tolerance(TopoDS::Vertex(holder)));
}

/// Whether every face of the body lies in place, as `inPlace` asks it: each piece into which the kernel split it,
/// and, where the check is thorough, a face left whole over all of itself, held in the result as its image (the
/// kernel can hand out as the one image of a face only a part of it).
template <typename InPlace>
bool facesInPlace(const TopoDS_Shape& body, const TopTools_DataMapOfShapeListOfShape& images, bool thorough,
                  const InPlace& inPlace) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopTools_ListOfShape* pieces = images.Seek(faces(i));
        if (pieces != nullptr && pieces->Extent() > 1) {
            for (const TopoDS_Shape& piece : *pieces) {
                if (!inPlace(TopoDS::Face(piece), piece, thorough)) return false;
            }
        } else if (thorough) {
            const TopoDS_Shape& image = pieces != nullptr && !pieces->IsEmpty() ? pieces->First() : faces(i);
            if (!inPlace(TopoDS::Face(faces(i)), image, true)) return false;
        }
    }
    return true;
}

/// Whether each piece into which the kernel split a face of either body lies on the side of the other body where
/// the result needs it if the result holds it, and on the other side if not: a piece of the first body is kept
/// inside the second by an intersection and outside it otherwise, a piece of the second is kept inside the first
/// unless the two are united. A piece whose point lies on the other body's boundary, where the two share a face,
/// is left to the kernel. Where the kernel split faces of bodies of planes, cylinders and extrusions alone, only
/// the pieces are asked, each at one point, and a point outside the other body's box is outside it: a Boolean of
/// bodies that cross costs a small share of its time more. Where it split no face of either body, it found no
/// crossing, and each face must then lie wholly on one side of the other body; so must each face and each piece
/// where either body has a face that can close on an axis. Those are asked, where they reach into the other body's
/// box, at their vertices, along their edges and on a grid over their parameters, and every point off the other
/// body's boundary must lie on the side where the face or piece belongs. One point was not enough: a bar through a
/// round bar on an arc of radius 3 km came out of a cut whole and out of an intersection empty, no face of either
/// split, the one point of each face lying outside the other body; on arcs of a few hundred metres the kernel split
/// a bar's side into pieces each reaching from outside the round bar into it.
bool piecesInPlace(BRepAlgoAPI_BooleanOperation& algorithm, BoolOp operation, const TopoDS_Shape& first,
                   const TopoDS_Shape& second, double fuzzy, const AsGiven& given) {
    const BOPAlgo_PBuilder& builder = algorithm.Builder();
    const BOPAlgo_PPaveFiller& filler = algorithm.DSFiller();
    if (builder == nullptr || filler == nullptr) return true;
    const TopTools_DataMapOfShapeListOfShape& images = builder->Images();
    // Where either body has a face that can close on an axis, the kernel can lose a stretch of the crossing and
    // still split faces elsewhere.
    const bool closing = hasClosingFaces(first) || hasClosingFaces(second);
    const bool thorough = !splitsAFace(images) || closing;
    const double sloppiest = thorough ? 1e-6 * smallerSize(first, second) : 0;
    Handle(IntTools_Context) context = filler->Context();
    if (context.IsNull()) context = new IntTools_Context;
    TopTools_IndexedMapOfShape kept;
    TopExp::MapShapes(algorithm.Shape(), TopAbs_FACE, kept);
    for (const bool ofFirst : {true, false}) {
        const TopoDS_Shape& own = ofFirst ? first : second;
        const TopoDS_Shape& other = ofFirst ? second : first;
        const TopoDS_Shape& pristine = ofFirst ? given.second : given.first;
        const bool keptInside = ofFirst ? operation == BoolOp::intersect : operation != BoolOp::unite;
        Bnd_Box box;
        BRepBndLib::Add(other, box);
        NCollection_DataMap<TopoDS_Shape, Placed, TopTools_ShapeMapHasher> placed;
        std::optional<FaceCrossings> crossings;
        BodyStates otherStates(other, context), pristineStates(pristine, context);
        const auto inPlace = [&](const TopoDS_Face& face, const TopoDS_Shape& image, bool whole) {
            gp_Pnt inner;
            gp_Pnt2d parameters;
            const bool found = BOPTools_AlgoTools3D::PointInFace(face, inner, parameters, context) == 0;
            if (!found && !whole) return true;
            const double faceTolerance = std::max({kPointTolerance, 2 * fuzzy, BRep_Tool::Tolerance(face)});
            const bool insideSought = kept.Contains(image) == keptInside;
            const auto classified = [&](const gp_Pnt& point, double tolerance) {
                Bnd_Box reach = box;
                reach.Enlarge(tolerance);
                return reach.IsOut(point) ? Found{TopAbs_OUT, tolerance, false} : otherStates.quick(point, tolerance);
            };
            const auto sought = [&](TopAbs_State state) {
                return state == TopAbs_ON || (state == TopAbs_IN) == insideSought;
            };
            const auto stateInPlace = [&](const gp_Pnt& point, Found& state, BodyStates& askedOf, double tolerance) {
                if (sought(state.state)) return true;
                // The classifier can take a point of a face that lies on the other body's face, such as one cone on
                // another, for a point inside: a piece is out of place only when it stands off the boundary.
                if (state.alongLines) {
                    state = askedOf.exact(point, state.tolerance);
                    if (sought(state.state)) return true;
                }
                return otherStates.near(point, tolerance);
            };
            // A face asked all over may lie along the other body's face within a millionth of the smaller size.
            const auto pointInPlace = [&](const gp_Pnt& point, Found& state, BodyStates& askedOf, double tolerance) {
                return stateInPlace(point, state, askedOf, std::max(tolerance, sloppiest));
            };
            Bnd_Box extent, reach = box;
            BRepBndLib::Add(face, extent);
            reach.Enlarge(faceTolerance);
            if (found && (!whole || reach.IsOut(extent))) {
                Found state = classified(inner, faceTolerance);
                return stateInPlace(inner, state, otherStates, faceTolerance);
            }
            for (const auto& [holder, points] : facePoints(face, found ? &inner : nullptr, context)) {
                const double tolerance = holderTolerance(holder, faceTolerance);
                // Where either body has a face that can close on an axis, an edge of the body as it was given is
                // cut where it crosses the other body, and the stretches between are asked at the tolerance it was
                // given: its curve stands where it stood. Bodies of planes, cylinders and extrusions alone are not
                // cut so: a rolled member's mitre, which unites two bodies of 14 faces, took a fifth longer.
                const double* givenTolerance = holder.IsNull() ? nullptr : given.tolerances.Seek(holder);
                const double stretchTolerance =
                    givenTolerance != nullptr ? std::max(faceTolerance, *givenTolerance) : tolerance;
                Placed* known = holder.IsNull() ? nullptr : placed.ChangeSeek(holder);
                Placed fresh;
                if (known == nullptr) {
                    fresh = Placed::askedOfBody(points, otherStates,
                                                [&](const gp_Pnt& point) { return classified(point, tolerance); });
                    if (closing && givenTolerance != nullptr && holder.ShapeType() == TopAbs_EDGE) {
                        if (!crossings) crossings.emplace(pristine, faceTolerance);
                        fresh.addStretchMiddles(*crossings, TopoDS::Edge(holder), pristineStates, stretchTolerance);
                    }
                    if (!holder.IsNull()) known = placed.Bound(holder, fresh);
                }
                Placed& at = known != nullptr ? *known : fresh;
                if (!at.allInPlace(pointInPlace, tolerance, stretchTolerance)) return false;
            }
            return true;
        };
        if (!facesInPlace(own, images, thorough, inPlace)) return false;
    }
    return true;
}

/// The volume that the faces of the shape bound, reckoned about a point: the cones from it to each face, signed by
/// the face's side. The same about every point where the faces close up.
struct ConeVolume {
    double volume = 0;
    /// The sum of the cones' sizes, which bounds the integration's own error.
    double magnitude = 0;
};

ConeVolume volumeAbout(const TopoDS_Shape& shape, const gp_Pnt& apex) {
    ConeVolume sum;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        if (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED) continue;
        BRepGProp_Face surface(face);
        BRepGProp_Vinert cone;
        cone.SetLocation(apex);
        if (TopoDS_Iterator(face).More()) {
            BRepGProp_Domain domain(face);
            cone.Perform(surface, domain, apex, 1e-10);
        } else {
            cone.Perform(surface, apex, 1e-10);
        }
        sum.volume += cone.Mass();
        sum.magnitude += std::abs(cone.Mass());
    }
    return sum;
}

/// How far the body's volume moves, beyond what the integration itself can tell, as the point it is reckoned about
/// goes from the middle of its box to the farthest corner: nothing where its faces close up, and about the size of
/// the body times the area of a gap between them where they do not.
double closureSpread(const TopoDS_Shape& body) {
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    if (box.IsVoid() || box.IsOpen()) return 0;
    double low[3], high[3];
    box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
    const gp_Pnt middle((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
    const ConeVolume about = volumeAbout(body, middle);
    // The volume is linear in the point, so the corner farthest in volume is found one axis at a time. The cones of
    // a body far wider than its tube, such as a ring round an arc of 1,000 km, are so large that their sum is
    // uncertain by more than a small crossing.
    double spread = 0, noise = about.magnitude;
    for (int axis = 1; axis <= 3; ++axis) {
        gp_Pnt corner = middle;
        corner.SetCoord(axis, high[axis - 1]);
        const ConeVolume there = volumeAbout(body, corner);
        spread += std::abs(there.volume - about.volume);
        noise = std::max(noise, there.magnitude);
    }
    return std::max(0.0, spread - 1e-8 * noise);
}

/// A point well inside the solid: midway between a point of one of its faces and the next face that the line from
/// there into the solid meets; none where the kernel finds none.
std::optional<gp_Pnt> innerPoint(const TopoDS_Shape& solid, const Handle(IntTools_Context) & context) {
    IntCurvesFace_ShapeIntersector hits;
    hits.Load(solid, kPointTolerance);
    for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        gp_Pnt on;
        gp_Pnt2d parameters;
        if (BOPTools_AlgoTools3D::PointInFace(face, on, parameters, context) != 0) continue;
        gp_Pnt at;
        gp_Vec du, dv;
        BRepAdaptor_Surface(face).D1(parameters.X(), parameters.Y(), at, du, dv);
        const gp_Vec normal = du.Crossed(dv);
        if (normal.Magnitude() <= gp::Resolution()) continue;
        for (const double sense : {-1.0, 1.0}) {
            const gp_Dir into = normal.Normalized() * sense;
            hits.Perform(gp_Lin(on, into), 10 * kPointTolerance, Precision::Infinite());
            if (!hits.IsDone() || hits.NbPnt() == 0) continue;
            double nearest = Precision::Infinite();
            for (int k = 1; k <= hits.NbPnt(); ++k) nearest = std::min(nearest, hits.WParameter(k));
            const gp_Pnt middle = on.Translated(gp_Vec(into) * (nearest / 2));
            if (stateIn(middle, solid, context, kPointTolerance) == TopAbs_IN) return middle;
        }
    }
    return std::nullopt;
}

/// Whether two solids of the body overlap, each asked at a point well inside it: the kernel answered the common
/// part of a bar leaning off a round bar on an arc of radius 401 m as two solids, each of them that common part.
bool solidsOverlap(const TopoDS_Shape& body, const Handle(IntTools_Context) & context) {
    std::vector<TopoDS_Shape> solids;
    std::vector<Bnd_Box> boxes;
    for (TopExp_Explorer it(body, TopAbs_SOLID); it.More(); it.Next()) {
        solids.push_back(it.Current());
        boxes.emplace_back();
        BRepBndLib::Add(it.Current(), boxes.back());
    }
    for (size_t i = 0; i < solids.size() && solids.size() > 1; ++i) {
        const std::optional<gp_Pnt> inside = innerPoint(solids[i], context);
        if (!inside) continue;
        for (size_t j = 0; j < solids.size(); ++j) {
            if (j == i || boxes[j].IsOut(*inside)) continue;
            if (stateIn(*inside, solids[j], context, kPointTolerance) == TopAbs_IN) return true;
        }
    }
    return false;
}

/// Whether the answer of a Boolean of bodies with a face that can close on an axis is a body that the kernel really
/// closed: a union is sound by the kernel's checker (what a cut or a common part leaves is checked with its
/// complement), no two of its solids overlap, and its faces meet so closely that its volume, reckoned about any
/// point of its box, stays within a part in 10,000 of the crossing, the volume that the two bodies have in common.
/// The kernel united a pipe notched by a box on an arc of radius 100 km and a round bar filling its bore over part
/// of its turn into two solids of the right volume that its checker finds unsound. It traced the crossing of a bar
/// dipping into a round bar on an arc of a few hundred metres with the boundaries of the two faces that meet there
/// up to a tenth of a millimetre apart, and widened the edge's tolerance over the gap; the common part came out one
/// and two parts in 10,000 off, and its volume moved by up to 2 parts in 1,000 of it about the corners of its box.
bool answerClosesUp(const TopoDS_Shape& answer, BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                    bool traced, const Handle(IntTools_Context) & context, KnownVolumes& volumes) {
    if (!hasSolid(answer)) return true;
    if (operation == BoolOp::unite && !BRepCheck_Analyzer(answer).IsValid()) return false;
    if (solidsOverlap(answer, context)) return false;
    // Where the kernel split no face it traced no crossing, and the answer's faces meet as the bodies' own did.
    if (!traced) return true;
    const double made = volumes.of(answer);
    const double crossing = operation == BoolOp::intersect  ? made
                            : operation == BoolOp::subtract ? volumes.of(first) - made
                                                            : volumes.of(first) + volumes.of(second) - made;
    return closureSpread(answer) <= 1e-4 * std::abs(crossing);
}

/// A fuzzy value for asking a Boolean again: a few times the kernel's own precision, more for large bodies, but
/// far below the smallest gap that must survive.
double retryFuzzy(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    Bnd_Box box;
    BRepBndLib::Add(first, box);
    BRepBndLib::Add(second, box);
    const double size = box.IsVoid() ? 0 : std::sqrt(box.SquareExtent());
    return std::clamp(1e-9 * size, 10 * Precision::Confusion(), 1e-5);
}

/// The size of the body's box, 0 for an empty one.
double boxSize(const TopoDS_Shape& body) {
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    return box.IsVoid() ? 0 : std::sqrt(box.SquareExtent());
}

/// The radius of a face on a cylinder, a sphere, a cone or a torus: a cone's at the middle of the face's
/// parameters, a torus's to the far side of its tube. -1 for a face on any other surface.
double quadricRadius(const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, Standard_False);
    switch (surface.GetType()) {
        case GeomAbs_Cylinder: return surface.Cylinder().Radius();
        case GeomAbs_Sphere: return surface.Sphere().Radius();
        case GeomAbs_Torus: return surface.Torus().MajorRadius() + surface.Torus().MinorRadius();
        case GeomAbs_Cone: {
            double u0, u1, v0, v1;
            BRepTools::UVBounds(face, u0, u1, v0, v1);
            return gp_Lin(surface.Cone().Axis()).Distance(surface.Value((u0 + u1) / 2, (v0 + v1) / 2));
        }
        default: return -1;
    }
}

/// Gives the faces on cylinders, spheres, cones and tori of a radius beyond `reach` as B-spline surfaces, and keeps
/// every other face on its own surface.
class LargeQuadricsAsSplines : public BRepTools_NurbsConvertModification {
public:
    explicit LargeQuadricsAsSplines(double reach) : reach_(reach) {}

    Standard_Boolean NewSurface(const TopoDS_Face& face, Handle(Geom_Surface) & surface, TopLoc_Location& location,
                                Standard_Real& tolerance, Standard_Boolean& reverseWires,
                                Standard_Boolean& reverseFace) override {
        if (quadricRadius(face) <= reach_) return Standard_False;
        return BRepTools_NurbsConvertModification::NewSurface(face, surface, location, tolerance, reverseWires,
                                                              reverseFace);
    }

private:
    double reach_;
};

/// The body with its faces on cylinders, spheres, cones and tori wider than `reach` given as B-spline surfaces of
/// the same shape; the body itself where it has none, or where the copy comes out unsound.
TopoDS_Shape withLargeQuadricsAsSplines(const TopoDS_Shape& body, double reach) {
    bool large = false;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More() && !large; faces.Next())
        large = quadricRadius(TopoDS::Face(faces.Current())) > reach;
    if (!large) return body;
    BRepTools_Modifier modifier(body, new LargeQuadricsAsSplines(reach));
    if (!modifier.IsDone()) return body;
    const TopoDS_Shape& converted = modifier.ModifiedShape(body);
    if (converted.IsNull() || !BRepCheck_Analyzer(converted).IsValid()) return body;
    return converted;
}

/// Whether the kernel's union of two solid bodies came out with no solid: for a round bar on an arc and another
/// made just like it, it answered an empty compound with only a warning.
bool unionLost(BRepAlgoAPI_BooleanOperation& algorithm, BoolOp operation) {
    return operation == BoolOp::unite && !hasSolid(algorithm.Shape());
}

/// Whether two axes lie along one line, either way.
bool alongOneLine(const gp_Ax1& one, const gp_Ax1& two) {
    return one.IsParallel(two, 1e-9) && gp_Lin(one).Distance(two.Location()) <= kPointTolerance;
}

/// The axes of the body's faces turned about one: cylinders, cones, spheres through their poles, tori and surfaces
/// of revolution.
std::vector<gp_Ax1> turningAxes(const TopoDS_Shape& body) {
    std::vector<gp_Ax1> axes;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(it.Current()));
        switch (surface.GetType()) {
            case GeomAbs_Cylinder: axes.push_back(surface.Cylinder().Axis()); break;
            case GeomAbs_Cone: axes.push_back(surface.Cone().Axis()); break;
            case GeomAbs_Sphere: axes.push_back(surface.Sphere().Position().Axis()); break;
            case GeomAbs_Torus: axes.push_back(surface.Torus().Axis()); break;
            case GeomAbs_SurfaceOfRevolution: axes.push_back(surface.AxeOfRevolution()); break;
            default: break;
        }
    }
    return axes;
}

/// Whether a face of each body is turned about one axis.
bool turnedAboutOneAxis(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    const std::vector<gp_Ax1> ours = turningAxes(first), theirs = turningAxes(second);
    for (const gp_Ax1& one : ours) {
        for (const gp_Ax1& two : theirs) {
            if (alongOneLine(one, two)) return true;
        }
    }
    return false;
}

/// A cone whose half-angle's cotangent is below this is nearly flat. The kernel meets a cone and a cylinder or cone
/// as coaxial only where their axes agree to the last digit, and meets any others through their equations, where a
/// nearly flat cone's two crossings on either side of its apex lie 2 r cot(half-angle) apart and are lost to
/// rounding: the sides of a loft round a tilted arc, turned as cones whose cotangents were 5e-10 to 1e-7, whose axis
/// agreed with a round bar's only to rounding, were cut by the bar up to 2.4e-9 of the part off, with success, or
/// the cut was refused. At 1e-6 the cut was 4e-12 off.
constexpr double kNearlyFlatCone = 1e-3;

/// The cone of a face on a nearly flat one, as it lies; none for any other face.
std::optional<gp_Cone> nearlyFlatCone(const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, Standard_False);
    if (surface.GetType() != GeomAbs_Cone) return std::nullopt;
    const gp_Cone cone = surface.Cone();
    if (std::abs(std::tan(cone.SemiAngle())) * kNearlyFlatCone <= 1) return std::nullopt;
    return cone;
}

/// The axes of the body's faces on nearly flat cones, as the kernel sees them.
std::vector<gp_Ax1> flatConeAxes(const TopoDS_Shape& body) {
    std::vector<gp_Ax1> axes;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        if (const std::optional<gp_Cone> cone = nearlyFlatCone(TopoDS::Face(faces.Current())))
            axes.push_back(cone->Axis());
    }
    return axes;
}

/// Whether two axes are the same to the last digit, either way.
bool sameAxis(const gp_Ax1& one, const gp_Ax1& two) {
    const gp_Pnt &from = one.Location(), &to = two.Location();
    const gp_Dir &along = one.Direction(), &other = two.Direction();
    const bool forward = along.X() == other.X() && along.Y() == other.Y() && along.Z() == other.Z();
    const bool backward = along.X() == -other.X() && along.Y() == -other.Y() && along.Z() == -other.Z();
    return from.X() == to.X() && from.Y() == to.Y() && from.Z() == to.Z() && (forward || backward);
}

/// A face's cylinder or cone laid on another axis, and how far along its second parameter its points move.
struct Relaid {
    Handle(Geom_Surface) surface;
    double shift = 0;
};

/// The face's cylinder or cone, not a nearly flat one, laid with its own frame's turn and handedness on the axis,
/// where the rigid motion that carries its axis there moves no point of the face by as much as its tolerance and
/// the axes are not already the same; none otherwise. Every point (u, v) of the old surface lies at (u, v + shift)
/// on the new one, within that motion.
std::optional<Relaid> relaidOn(const TopoDS_Face& face, const gp_Ax1& axis) {
    const BRepAdaptor_Surface adaptor(face, Standard_False);
    const bool cylinder = adaptor.GetType() == GeomAbs_Cylinder;
    if (!cylinder && (adaptor.GetType() != GeomAbs_Cone || nearlyFlatCone(face))) return std::nullopt;
    const gp_Ax3 frame = cylinder ? adaptor.Cylinder().Position() : adaptor.Cone().Position();
    if (sameAxis(frame.Axis(), axis)) return std::nullopt;
    const gp_Dir along = frame.Direction().Dot(axis.Direction()) < 0 ? axis.Direction().Reversed() : axis.Direction();
    const gp_Vec offset(axis.Location(), frame.Location());
    const double shift = offset.Dot(gp_Vec(along));
    // The motion turns the frame about its origin onto the axis's direction and slides that origin to its foot.
    const double slide = (offset - gp_Vec(along) * shift).Magnitude(), turn = frame.Direction().Angle(along);
    Bnd_Box box;
    BRepBndLib::Add(face, box);
    if (box.IsVoid() || box.IsOpen()) return std::nullopt;
    double low[3], high[3];
    box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
    double reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const gp_Pnt point(corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1], corner & 4 ? high[2] : low[2]);
        reach = std::max(reach, point.Distance(frame.Location()));
    }
    if (!(slide + turn * reach < BRep_Tool::Tolerance(face))) return std::nullopt;
    const gp_Vec side = gp_Vec(frame.XDirection()) - gp_Vec(along) * gp_Vec(frame.XDirection()).Dot(gp_Vec(along));
    if (side.Magnitude() < 0.5) return std::nullopt;
    gp_Ax3 laid(axis.Location(), along, gp_Dir(side));
    if (!frame.Direct()) laid.YReverse();
    if (cylinder) return Relaid{new Geom_CylindricalSurface(laid, adaptor.Cylinder().Radius()), shift};
    const gp_Cone cone = adaptor.Cone();
    const double radius = cone.RefRadius() - shift * std::tan(cone.SemiAngle());
    if (!(radius >= 0)) return std::nullopt;
    return Relaid{new Geom_ConicalSurface(laid, cone.SemiAngle(), radius), shift / std::cos(cone.SemiAngle())};
}

/// Lays the face in place on the surface, with no placement of its own, and its edges' curves on it moved along its
/// second parameter by the shift; false, with nothing changed, where an edge has no curve on the face.
bool layFace(const TopoDS_Face& face, const Relaid& relaid) {
    struct Trace {
        TopoDS_Edge edge;
        Handle(Geom2d_Curve) forward, reversed;
        double first = 0, last = 0;
    };
    std::vector<Trace> traces;
    TopTools_IndexedMapOfShape seen;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (seen.Contains(edges.Current())) continue;
        seen.Add(edges.Current());
        Trace trace;
        trace.edge = TopoDS::Edge(edges.Current().Oriented(TopAbs_FORWARD));
        trace.forward = BRep_Tool::CurveOnSurface(trace.edge, face, trace.first, trace.last);
        if (trace.forward.IsNull()) return false;
        if (BRep_Tool::IsClosed(trace.edge, face)) {
            double first = 0, last = 0;
            trace.reversed = BRep_Tool::CurveOnSurface(TopoDS::Edge(trace.edge.Reversed()), face, first, last);
            if (trace.reversed.IsNull()) return false;
        }
        traces.push_back(trace);
    }
    const gp_Vec2d shift(0, relaid.shift);
    const auto moved = [&](const Handle(Geom2d_Curve) & curve) {
        Handle(Geom2d_Curve) copy = Handle(Geom2d_Curve)::DownCast(curve->Copy());
        copy->Translate(shift);
        return copy;
    };
    BRep_Builder builder;
    builder.UpdateFace(face, relaid.surface, TopLoc_Location(), BRep_Tool::Tolerance(face));
    for (const Trace& trace : traces) {
        const double tolerance = BRep_Tool::Tolerance(trace.edge);
        if (trace.reversed.IsNull())
            builder.UpdateEdge(trace.edge, moved(trace.forward), face, tolerance);
        else
            builder.UpdateEdge(trace.edge, moved(trace.forward), moved(trace.reversed), face, tolerance);
        builder.Range(trace.edge, face, trace.first, trace.last);
    }
    return true;
}

/// The body with its faces on cylinders and cones that lie within their tolerance of the axis of a nearly flat cone
/// of the other body laid on that very axis, so that the kernel meets them with the cone as coaxial; the body itself
/// where it has none, or where the copy comes out unsound.
TopoDS_Shape onFlatConeAxes(const TopoDS_Shape& body, const TopoDS_Shape& other) {
    const std::vector<gp_Ax1> axes = flatConeAxes(other);
    if (axes.empty()) return body;
    const auto target = [&](const TopoDS_Face& face) -> std::optional<gp_Ax1> {
        for (const gp_Ax1& axis : axes) {
            if (relaidOn(face, axis)) return axis;
        }
        return std::nullopt;
    };
    bool any = false;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More() && !any; faces.Next())
        any = target(TopoDS::Face(faces.Current())).has_value();
    if (!any) return body;
    const TopoDS_Shape copy = ownCopy(body);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(copy, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& face = TopoDS::Face(faces(i));
        const std::optional<gp_Ax1> axis = target(face);
        if (!axis) continue;
        const std::optional<Relaid> relaid = relaidOn(face, *axis);
        if (!layFace(face, *relaid)) return body;
        const BRepAdaptor_Surface laid(face, Standard_False);
        const gp_Ax1 now = laid.GetType() == GeomAbs_Cylinder ? laid.Cylinder().Axis() : laid.Cone().Axis();
        if (!sameAxis(now, *axis)) return body;
    }
    if (!BRepCheck_Analyzer(copy).IsValid()) return body;
    return copy;
}

/// Whether the body is solids bounded by planes and straight edges alone.
bool isPolyhedron(const TopoDS_Shape& body) {
    if (!hasSolid(body)) return false;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        if (BRepAdaptor_Surface(TopoDS::Face(it.Current()), Standard_False).GetType() != GeomAbs_Plane) return false;
    }
    for (TopExp_Explorer it(body, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
        if (BRep_Tool::Degenerated(edge) || BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) return false;
    }
    return true;
}

/// Whether a Boolean's answer weighs what the bodies allow it: a union within both bodies' weights where they have
/// faces turned about one axis, and a cut or common part that makes up the first body with its complement, which is
/// handed out where it was worked out.
bool answerWeighsRight(BoolOp operation, const TopoDS_Shape& one, const TopoDS_Shape& two, const TopoDS_Shape& answer,
                       const BRepAlgoAPI_BooleanOperation& algorithm, double fuzzy, KnownVolumes& volumes,
                       TopoDS_Shape& complementOut) {
    // A union weighs at least the heavier body and at most both. Where the two have faces turned about one axis,
    // the kernel answered with success the union of a round bar on an arc notched by a box and one made alike and
    // turned on along the arc by half its turn with less than the second alone.
    if (operation == BoolOp::unite && hasSolid(one) && hasSolid(two) && turnedAboutOneAxis(one, two)) {
        const double firstVolume = volumes.of(one), secondVolume = volumes.of(two), united = volumes.of(answer);
        const double slack = 1e-6 * (firstVolume + secondVolume);
        if (united < std::max(firstVolume, secondVolume) - slack || united > firstVolume + secondVolume + slack)
            return false;
    }
    // What a cut takes and what it leaves make up the body. Where either body has a face that can close on an
    // axis, the kernel can answer success with parts that come out over the body or empty, so the other part is
    // worked out too and the two must add up. Bodies with B-spline or other free-form faces, whose intersection
    // can take seconds, have the other part built on the kernel's intersection of the two, which checks the
    // sorting and building of the pieces but not the crossings: the two parts share them.
    if (operation != BoolOp::unite && hasSolid(one) && hasSolid(two) &&
        (hasClosingFaces(one) || hasClosingFaces(two))) {
        const BoolOp complement = operation == BoolOp::subtract ? BoolOp::intersect : BoolOp::subtract;
        const bool shared = algorithm.DSFiller() != nullptr && (hasFreeformFaces(one) || hasFreeformFaces(two));
        const std::unique_ptr<BRepAlgoAPI_BooleanOperation> other =
            shared ? performedOn(complement, one, two, *algorithm.DSFiller()) : performed(complement, one, two, fuzzy);
        if (!done(*other)) return false;
        const TopoDS_Shape rest = solidsOf(withVoidsInside(other->Shape()));
        if (!partsAddUp(volumes.of(one), answer, rest, volumes)) return false;
        complementOut = rest;
    }
    return true;
}

/// How much lighter than the first body its cut by the second may come out while their common part is taken to be
/// empty, as a share of that body: the kernel's figures for such a cut stray by a few parts in a billion where the
/// bodies' faces cross at a hair.
constexpr double kEmptyCommonSlack = 1e-8;

/// Whether an empty common part of bodies with solids is borne out by the cut of the first by the second, which must
/// leave that body whole; true where there is no such cut to ask.
bool emptyCommonBorneOut(const TopoDS_Shape& one, const TopoDS_Shape& cut, KnownVolumes& volumes) {
    if (cut.IsNull()) return true;
    const double whole = volumes.of(one);
    return whole - volumes.of(cut) <= kEmptyCommonSlack * std::abs(whole);
}

/// The common part of the bodies taken from the kernel's split of each by the other, on the intersection that it met
/// them on: the pieces that lie inside both, each asked at a point well inside it. The kernel's own sorting of the
/// pieces is not asked: splitting two runs of an I lofted along an arc that share a thin wedge, it made the wedge a
/// piece and counted it to the second run alone. None where the split fails or no piece lies inside both.
std::optional<TopoDS_Shape> commonOfSplit(const TopoDS_Shape& one, const TopoDS_Shape& two,
                                          BOPAlgo_PaveFiller& intersection) {
    BOPAlgo_Builder split;
    split.AddArgument(one);
    split.AddArgument(two);
    split.PerformWithFiller(intersection);
    if (split.HasErrors()) return std::nullopt;
    const Handle(IntTools_Context) context =
        intersection.Context().IsNull() ? new IntTools_Context : intersection.Context();
    BRep_Builder builder;
    TopoDS_Compound inBoth;
    builder.MakeCompound(inBoth);
    bool any = false;
    for (TopExp_Explorer pieces(split.Shape(), TopAbs_SOLID); pieces.More(); pieces.Next()) {
        const std::optional<gp_Pnt> inside = innerPoint(pieces.Current(), context);
        if (!inside) return std::nullopt;
        if (stateIn(*inside, one, context, kPointTolerance) != TopAbs_IN ||
            stateIn(*inside, two, context, kPointTolerance) != TopAbs_IN)
            continue;
        builder.Add(inBoth, pieces.Current());
        any = true;
    }
    if (!any) return std::nullopt;
    return solidsOf(withVoidsInside(inBoth));
}

/// The common part of the bodies where the kernel answered it empty though their cut takes something from the first:
/// worked out from the split of both, sound, and making up the first body with that cut as closely as the cut
/// showed the common part.
Acad::ErrorStatus commonOutOfCut(const TopoDS_Shape& one, const TopoDS_Shape& two, const TopoDS_Shape& cut,
                                 const BRepAlgoAPI_BooleanOperation& algorithm, KnownVolumes& volumes,
                                 TopoDS_Shape& result) {
    if (algorithm.DSFiller() == nullptr) return Acad::eGeneralModelingFailure;
    const std::optional<TopoDS_Shape> common = commonOfSplit(one, two, *algorithm.DSFiller());
    if (!common || !hasSolid(*common) || !BRepCheck_Analyzer(*common).IsValid()) return Acad::eGeneralModelingFailure;
    const double whole = volumes.of(one);
    if (std::abs(volumes.of(*common) + volumes.of(cut) - whole) > kEmptyCommonSlack * std::abs(whole))
        return Acad::eGeneralModelingFailure;
    result = *common;
    return Acad::eOk;
}

/// The affine map that shortens space along a direction by a factor about a point, or, `everyWay`, scales it alike
/// in every direction: planes stay planes, and the angle between two planes that lean along that direction grows by
/// about the inverse of the factor.
struct Squeeze {
    gp_Dir along;
    double factor = 1;
    gp_Pnt about;
    bool everyWay = false;

    gp_Pnt point(const gp_Pnt& p) const {
        if (everyWay) return about.Translated(gp_Vec(about, p) * factor);
        return p.Translated(gp_Vec(along) * (gp_Vec(about, p).Dot(gp_Vec(along)) * (factor - 1)));
    }
    gp_Vec vector(const gp_Vec& v) const {
        if (everyWay) return v * factor;
        return v + gp_Vec(along) * (v.Dot(gp_Vec(along)) * (factor - 1));
    }
    /// A plane's normal goes by the inverse of the map, which is its own transpose.
    gp_Dir normal(const gp_Dir& n) const {
        if (everyWay) return n;
        return gp_Dir(gp_Vec(n) + gp_Vec(along) * (gp_Vec(n).Dot(gp_Vec(along)) * (1 / factor - 1)));
    }
    Squeeze inverse() const { return {along, 1 / factor, about, everyWay}; }
};

/// The point moved by the least step onto the crossing of the planes, worked out from its signed distances to the
/// three whose normals stand farthest apart; the point itself where no three stand apart. A corner of a polyhedron
/// stands there exactly, where the kernel places one anywhere within its tolerance of each face.
gp_Pnt ontoCrossing(const gp_Pnt& point, const std::vector<gp_Pln>& planes) {
    double largest = 1e-12;
    gp_Pnt best = point;
    for (size_t i = 0; i < planes.size(); ++i) {
        for (size_t j = i + 1; j < planes.size(); ++j) {
            for (size_t k = j + 1; k < planes.size(); ++k) {
                const gp_XYZ a = planes[i].Axis().Direction().XYZ(), b = planes[j].Axis().Direction().XYZ(),
                             c = planes[k].Axis().Direction().XYZ();
                const double det = a.Dot(b.Crossed(c));
                if (!(std::abs(det) > largest)) continue;
                largest = std::abs(det);
                const auto off = [&](const gp_Pln& plane, const gp_XYZ& normal) {
                    return normal.Dot(point.XYZ() - plane.Location().XYZ());
                };
                const gp_XYZ step = (b.Crossed(c) * off(planes[i], a) + c.Crossed(a) * off(planes[j], b) +
                                     a.Crossed(b) * off(planes[k], c)) /
                                    det;
                best = gp_Pnt(point.XYZ() - step);
            }
        }
    }
    return best;
}

/// Where the corners of a polyhedron stand once it is mapped: each face's plane mapped, and each vertex on the
/// crossing of the mapped planes of its faces.
struct Corners {
    NCollection_DataMap<TopoDS_Shape, gp_Ax3, TopTools_ShapeMapHasher> planes;
    NCollection_DataMap<TopoDS_Shape, gp_Pnt, TopTools_ShapeMapHasher> points;
    /// How far the farthest corner stands from where the map takes the vertex as the kernel placed it.
    double farthestMove = 0;
    /// How far the farthest plane passes from a corner of its face: more than the kernel's tolerances where a
    /// vertex stands for several corners that the kernel merged.
    double farthestOff = 0;
    /// The most volume that the vertices standing for several corners can move: for each, the distance of each of
    /// its faces' planes from it times that face's area; 0 where every vertex stands for one corner.
    double mergedVolume = 0;
    /// The most volume that the vertices as the kernel placed them can move: for each, the distance of each of its
    /// faces' planes from it times that face's area.
    double placedVolume = 0;
    /// The farthest that a plane of a weighed vertex's faces passes from its corner or from the vertex as placed,
    /// beyond the rounding of that distance; 0 where none passes beyond it.
    double farthestWeighed = 0;
};

/// A vertex whose faces' planes pass farther than this share of the body's size from it, and farther than the
/// rounding of their distances, stands for several corners.
constexpr double kMergedSpread = 1e-12;
/// The rounding of a plane's distance from a point, as a share of how far both the point and the plane's frame lie.
constexpr double kRoundingReach = 16 * std::numeric_limits<double>::epsilon();

/// The size of the body's box, its longest side; 0 for none.
double boxSpan(const TopoDS_Shape& body) {
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    if (box.IsVoid()) return 0;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return std::max({x1 - x0, y1 - y0, z1 - z0});
}

/// The middle of both bodies' boxes.
gp_Pnt middleOfBoth(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    Bnd_Box both;
    BRepBndLib::Add(first, both);
    BRepBndLib::Add(second, both);
    double x0, y0, z0, x1, y1, z1;
    both.Get(x0, y0, z0, x1, y1, z1);
    return gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
}

double faceArea(const TopoDS_Shape& face) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return std::abs(properties.Mass());
}

/// Whether the planes of a vertex's faces cross at angles wide enough for their crossing to tell where its corner
/// stands: the step from the kernel's point onto the crossing is no more than a thousand times how far the point lies
/// off them. Where they barely cross, along a line, the crossing is a rounding and a vertex's place cannot be weighed.
bool wellCrossed(const gp_Pnt& placed, const gp_Pnt& point, const std::vector<gp_Pln>& planes) {
    constexpr double kWidestStep = 1e3;
    double off = 0;
    for (const gp_Pln& plane : planes) off = std::max(off, plane.Distance(placed));
    return point.Distance(placed) <= kWidestStep * off;
}

/// Adds to the volumes that the corners can move what a vertex of the faces given, placed by the kernel at `placed`
/// and standing on its faces' crossing at `point`, can move; each face's area is worked out once.
void weighCorner(Corners& corners, const TopTools_ListOfShape& faces, const gp_Pnt& point, const gp_Pnt& placed,
                 double merged, NCollection_DataMap<TopoDS_Shape, double, TopTools_ShapeMapHasher>& areas) {
    for (const TopoDS_Shape& face : faces) {
        const gp_Pln plane(corners.planes.Find(face));
        const double off = plane.Distance(point), placedOff = plane.Distance(placed);
        // A plane whose frame lies far off, on a face of a far larger body, passes a rounding of that distance off
        // its corners.
        const double rounding = kRoundingReach * (point.XYZ().Modulus() + plane.Location().Distance(point)) + merged;
        if (off <= rounding && placedOff <= rounding) continue;
        if (!areas.IsBound(face)) areas.Bind(face, faceArea(face));
        if (off > rounding) corners.mergedVolume += off * areas.Find(face);
        if (placedOff > rounding) corners.placedVolume += placedOff * areas.Find(face);
        corners.farthestWeighed = std::max({corners.farthestWeighed, off - rounding, placedOff - rounding});
    }
}

Corners mappedCorners(const TopoDS_Shape& body, const Squeeze& map) {
    Corners corners;
    TopTools_IndexedMapOfShape allFaces;
    TopExp::MapShapes(body, TopAbs_FACE, allFaces);
    for (int i = 1; i <= allFaces.Extent(); ++i) {
        const gp_Ax3 frame = BRepAdaptor_Surface(TopoDS::Face(allFaces(i)), Standard_False).Plane().Position();
        // The surface's own normal, the frame's x by y, whichever way the frame turns.
        const gp_Dir normal = frame.Direct() ? frame.Direction() : frame.Direction().Reversed();
        corners.planes.Bind(allFaces(i), gp_Ax3(map.point(frame.Location()), map.normal(normal),
                                                gp_Dir(map.vector(gp_Vec(frame.XDirection())))));
    }
    TopTools_IndexedDataMapOfShapeListOfShape facesAt;
    TopExp::MapShapesAndAncestors(body, TopAbs_VERTEX, TopAbs_FACE, facesAt);
    // Only a body as the kernel answered it is weighed for merged corners.
    const bool weighMerged = map.factor == 1 && !map.everyWay;
    const double merged = weighMerged ? kMergedSpread * boxSpan(body) : 0;
    NCollection_DataMap<TopoDS_Shape, double, TopTools_ShapeMapHasher> areas;
    for (int i = 1; i <= facesAt.Extent(); ++i) {
        std::vector<gp_Pln> around;
        for (const TopoDS_Shape& face : facesAt(i)) around.emplace_back(corners.planes.Find(face));
        const gp_Pnt mapped = map.point(BRep_Tool::Pnt(TopoDS::Vertex(facesAt.FindKey(i))));
        const gp_Pnt point = ontoCrossing(mapped, around);
        corners.farthestMove = std::max(corners.farthestMove, point.Distance(mapped));
        for (const gp_Pln& plane : around) corners.farthestOff = std::max(corners.farthestOff, plane.Distance(point));
        corners.points.Bind(facesAt.FindKey(i), point);
        if (weighMerged && wellCrossed(mapped, point, around))
            weighCorner(corners, facesAt(i), point, mapped, merged, areas);
    }
    return corners;
}

/// The polyhedron with each vertex, edge, face and shell made afresh on the corners and planes given, its faces'
/// sides and its edges' senses as they were; none where a piece cannot be made or the body comes out unsound.
std::optional<TopoDS_Shape> rebuiltOn(const TopoDS_Shape& body, const Corners& corners) {
    NCollection_DataMap<TopoDS_Shape, TopoDS_Shape, TopTools_ShapeMapHasher> vertices, edges;
    const auto& planes = corners.planes;
    TopTools_IndexedMapOfShape allEdges;
    TopExp::MapShapes(body, TopAbs_EDGE, allEdges);
    for (NCollection_DataMap<TopoDS_Shape, gp_Pnt, TopTools_ShapeMapHasher>::Iterator it(corners.points); it.More();
         it.Next())
        vertices.Bind(it.Key(), BRepBuilderAPI_MakeVertex(it.Value()).Vertex());
    for (int i = 1; i <= allEdges.Extent(); ++i) {
        TopoDS_Vertex first, last;
        TopExp::Vertices(TopoDS::Edge(allEdges(i).Oriented(TopAbs_FORWARD)), first, last);
        if (first.IsNull() || last.IsNull() || first.IsSame(last)) return std::nullopt;
        BRepBuilderAPI_MakeEdge edge(TopoDS::Vertex(vertices.Find(first)), TopoDS::Vertex(vertices.Find(last)));
        if (!edge.IsDone()) return std::nullopt;
        edges.Bind(allEdges(i), edge.Edge());
    }
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    int solids = 0;
    for (TopExp_Explorer solidsOfBody(body, TopAbs_SOLID); solidsOfBody.More(); solidsOfBody.Next(), ++solids) {
        TopoDS_Solid solid;
        builder.MakeSolid(solid);
        for (TopoDS_Iterator shells(solidsOfBody.Current(), Standard_False); shells.More(); shells.Next()) {
            if (shells.Value().ShapeType() != TopAbs_SHELL) return std::nullopt;
            TopoDS_Shell shell;
            builder.MakeShell(shell);
            for (TopoDS_Iterator faces(shells.Value(), Standard_False); faces.More(); faces.Next()) {
                const TopoDS_Face& face = TopoDS::Face(faces.Value());
                TopoDS_Face made;
                builder.MakeFace(made, new Geom_Plane(planes.Find(face)), Precision::Confusion());
                TopTools_ListOfShape faceEdges;
                for (TopoDS_Iterator wires(face, Standard_False); wires.More(); wires.Next()) {
                    TopoDS_Wire wire;
                    builder.MakeWire(wire);
                    for (TopoDS_Iterator wireEdges(wires.Value(), Standard_False); wireEdges.More(); wireEdges.Next()) {
                        const TopoDS_Shape edge =
                            edges.Find(wireEdges.Value()).Oriented(wireEdges.Value().Orientation());
                        builder.Add(wire, edge);
                        faceEdges.Append(edge);
                    }
                    wire.Closed(Standard_True);
                    builder.Add(made, wire.Oriented(wires.Value().Orientation()));
                }
                BRepLib::BuildPCurveForEdgesOnPlane(faceEdges, made);
                builder.Add(shell, made.Oriented(face.Orientation()));
            }
            shell.Closed(Standard_True);
            builder.Add(solid, shell.Oriented(shells.Value().Orientation()));
        }
        builder.Add(all, solid.Oriented(solidsOfBody.Current().Orientation()));
    }
    const TopoDS_Shape made = solidsOf(all);
    if (solids == 0 || made.IsNull() || !BRepCheck_Analyzer(made).IsValid()) return std::nullopt;
    return made;
}

/// Corners farther than this from a plane of their faces are no corners of the polyhedron that the kernel meant.
constexpr double kOffCorner = 1e-6;

/// The polyhedron mapped by the squeeze, each corner on the crossing of its faces' mapped planes; none where a
/// piece cannot be made, a plane passes off a corner of its face, or the body comes out unsound.
std::optional<TopoDS_Shape> squeezed(const TopoDS_Shape& body, const Squeeze& map) {
    const Corners corners = mappedCorners(body, map);
    if (corners.farthestOff > kOffCorner) return std::nullopt;
    return rebuiltOn(body, corners);
}

/// How much of a body's volume a gap or a misplaced corner that the kernel leaves may carry: the precision to which
/// the modeler's bodies must weigh.
constexpr double kGapShare = 1e-9;

/// Moves of a corner this small are roundings of where the kernel worked it out, which a rebuild does not better.
constexpr double kCornerRounding = 1e-9;

/// The volume of a body by the kernel's fixed rule, which is exact over planes bounded by lines, and quicker than an
/// integration to a set precision.
double volumeOf(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

/// Whether a corner that stands off its exact place by `move` can move the body's volume by more than `kGapShare` of
/// it: the body's faces each shifted so far.
bool movesMuch(const TopoDS_Shape& body, double move) {
    GProp_GProps area;
    BRepGProp::SurfaceProperties(body, area);
    return move * area.Mass() > kGapShare * volumeOf(body);
}

/// Puts a Boolean's answer of planes on its exact corners; false, leaving it, where some plane of its faces passes
/// far off a corner, or, `weighed`, where a vertex stands for several corners that can move more than a hair of its
/// volume, or, not `weighed`, where such a vertex or one placed off its planes lies farther from them than the
/// kernel's least tolerance, beyond which bodies can hold the corners apart. The kernel
/// places a corner where sides cross within its precision of each, and where they cross at a small angle that can
/// stand off the crossing along them: the sharp corner of a sliver where thin sides cross at a hundredth of a radian
/// stood 5.6e-7 off it, and the sliver came out 2.5e-6 of itself heavy. Where a corner stands off the crossing of its
/// faces' planes by more than twice the kernel's least tolerance and by no more than a millionth, the answer is made
/// afresh on its exact corners; where one stands farther off, on planes that barely cross, it is left as the kernel
/// placed it, unless its vertices as placed can move more than a hair of its volume. Where thin sides cross at a hair,
/// the kernel can widen the vertex at one crossing until it reaches the other side of the thinner body and merge it
/// with the corner there, 30 along the sides, and say nothing of it: the common part of two such boxes came out 15%
/// light. Where a plane passes within the kernel's tolerance of corners of the other body without holding them, it
/// merges each with the crossing beside it: a box 2 across cut 2e-7 off three of its corners came out 2.5e-8 of itself
/// light.
bool onExactCorners(TopoDS_Shape& answer, bool weighed) {
    const Corners corners = mappedCorners(answer, Squeeze{gp::DZ(), 1, gp::Origin()});
    if (corners.farthestOff > kOffCorner) return false;
    const double hair =
        weighed && (corners.mergedVolume > 0 || corners.placedVolume > 0) ? kGapShare * std::abs(volumeOf(answer)) : 0;
    if (weighed && corners.mergedVolume > hair) return false;
    if (!weighed && corners.farthestWeighed > Precision::Confusion()) return false;
    // The kernel also drops a sliver face between a plane and an edge a hair from it, and leaves the vertices at
    // the edge's ends within its tolerance of that plane: a box 2 across cut 6e-8 from an edge came out 6e-9 of
    // itself light, its vertices 1.3e-7 from their corners.
    const bool placedOff = weighed && corners.placedVolume > hair;
    if (corners.farthestMove <= kCornerRounding) return true;
    if (corners.farthestMove > kOffCorner) return !placedOff;
    if (!placedOff && corners.farthestMove <= 2 * Precision::Confusion() && !movesMuch(answer, corners.farthestMove))
        return true;
    if (const std::optional<TopoDS_Shape> exact = rebuiltOn(answer, corners)) {
        answer = *exact;
        return true;
    }
    return !placedOff;
}

/// The squeeze that opens the smallest angle, under a hundredth of a radian, at which a face of one polyhedron
/// leans from a face of the other where their boxes meet, to about a hundredth; none where no faces lean so.
std::optional<Squeeze> openingSqueeze(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    // Faces made parallel lean from one another by a rounding of their normals, which is no lean to open.
    constexpr double kOpenTo = 1e-2, kMostSqueeze = 1e4, kParallel = 1e-12;
    struct Flat {
        gp_Dir normal;
        Bnd_Box box;
    };
    const auto flats = [](const TopoDS_Shape& body) {
        std::vector<Flat> found;
        for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
            Flat flat{BRepAdaptor_Surface(TopoDS::Face(it.Current()), Standard_False).Plane().Axis().Direction(), {}};
            BRepBndLib::Add(it.Current(), flat.box);
            flat.box.Enlarge(kPointTolerance);
            found.push_back(flat);
        }
        return found;
    };
    const std::vector<Flat> ours = flats(first), theirs = flats(second);
    double smallest = kOpenTo;
    std::optional<gp_Dir> along;
    for (const Flat& one : ours) {
        for (const Flat& two : theirs) {
            if (one.box.IsOut(two.box)) continue;
            const gp_Vec n1(one.normal), n2 = gp_Vec(two.normal) * (one.normal.Dot(two.normal) < 0 ? -1.0 : 1.0);
            const gp_Vec lean = n2 - n1 * n2.Dot(n1);
            const double angle = std::atan2(lean.Magnitude(), n2.Dot(n1));
            if (angle <= kParallel || angle >= smallest || lean.Magnitude() <= gp::Resolution()) continue;
            smallest = angle;
            along = gp_Dir(lean);
        }
    }
    if (!along) return std::nullopt;
    return Squeeze{*along, 1 / std::min(kOpenTo / smallest, kMostSqueeze), middleOfBoth(first, second)};
}

/// The polyhedron mapped by each squeeze in turn; none where one of them fails.
std::optional<TopoDS_Shape> squeezedInTurn(const TopoDS_Shape& body, const std::vector<Squeeze>& maps) {
    std::optional<TopoDS_Shape> mapped = body;
    for (const Squeeze& map : maps) {
        mapped = squeezed(*mapped, map);
        if (!mapped) return std::nullopt;
    }
    return mapped;
}

/// The Boolean of two polyhedra worked on mapped by the squeezes in turn and mapped back. None where the mapped
/// bodies' answer is not sound by the same checks, or where the kernel widens them too, or where it comes out empty
/// and `emptyTrusted` is false.
std::optional<TopoDS_Shape> booleanMapped(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                                          const std::vector<Squeeze>& maps, bool emptyTrusted) {
    const std::optional<TopoDS_Shape> one = squeezedInTurn(first, maps), two = squeezedInTurn(second, maps);
    if (!one || !two) return std::nullopt;
    AsGiven given;
    const std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm = performedUnlessWidened(operation, *one, *two, 0);
    if (!done(*algorithm) || widenedIntoItself(*algorithm) || unionLost(*algorithm, operation) ||
        !piecesInPlace(*algorithm, operation, *one, *two, 0, given))
        return std::nullopt;
    // An empty answer of bodies that the kernel widened into themselves where they cross is not taken on trust.
    const TopoDS_Shape answer = solidsOf(withVoidsInside(algorithm->Shape()));
    if (!hasSolid(answer)) return emptyTrusted ? std::optional<TopoDS_Shape>(answer) : std::nullopt;
    std::vector<Squeeze> inverses;
    double factor = 1;
    for (auto map = maps.rbegin(); map != maps.rend(); ++map) {
        inverses.push_back(map->inverse());
        factor *= std::pow(map->factor, map->everyWay ? 3 : 1);
    }
    const std::optional<TopoDS_Shape> back = squeezedInTurn(answer, inverses);
    if (!back) return std::nullopt;
    // Every volume grows by the inverse of the factors as the body is stretched back, and its corners move onto the
    // crossings of their faces by no more than the kernel's tolerances.
    const double expected = tightVolume(answer) / factor;
    if (std::abs(tightVolume(*back) - expected) > 1e-6 * expected) return std::nullopt;
    return back;
}

/// The Boolean of two polyhedra whose faces lean from one another by a hair, worked on squeezed along the lean so
/// that they lean by about a hundredth, and stretched back: the kernel widens the corners of a crossing at an angle
/// t by its tolerance over t, which for two boxes a few thousandths thin crossing at 4e-5 rad outgrew the boxes.
/// None where no faces lean so, where the squeezed bodies' answer is not sound, or where the kernel widens them too.
std::optional<TopoDS_Shape> booleanSqueezed(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second) {
    const std::optional<Squeeze> squeeze = openingSqueeze(first, second);
    if (!squeeze) return std::nullopt;
    return booleanMapped(operation, first, second, {*squeeze}, false);
}

/// A plane face of a polyhedron: its plane, its sides, and its box widened by the kernel's reach.
struct FlatFace {
    TopoDS_Face face;
    gp_Pln plane;
    std::vector<std::pair<gp_Pnt, gp_Pnt>> sides;
    Bnd_Box box;
};

std::vector<FlatFace> flatFaces(const TopoDS_Shape& body) {
    std::vector<FlatFace> found;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face& face = TopoDS::Face(it.Current());
        FlatFace flat{face, BRepAdaptor_Surface(face, Standard_False).Plane(), {}, {}};
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            TopoDS_Vertex from, to;
            TopExp::Vertices(TopoDS::Edge(edges.Current()), from, to);
            if (from.IsNull() || to.IsNull()) continue;
            flat.sides.emplace_back(BRep_Tool::Pnt(from), BRep_Tool::Pnt(to));
        }
        BRepBndLib::Add(face, flat.box);
        flat.box.Enlarge(kOffCorner);
        found.push_back(flat);
    }
    return found;
}

/// The part of the segment within the box; none where it misses the box.
std::optional<std::pair<gp_Pnt, gp_Pnt>> clippedTo(const std::pair<gp_Pnt, gp_Pnt>& segment, const Bnd_Box& box) {
    double low[3], high[3];
    box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
    const gp_XYZ from = segment.first.XYZ(), step = segment.second.XYZ() - from;
    double enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const double start = from.Coord(axis + 1), run = step.Coord(axis + 1);
        if (run == 0) {
            if (start < low[axis] || start > high[axis]) return std::nullopt;
            continue;
        }
        const double one = (low[axis] - start) / run, two = (high[axis] - start) / run;
        enter = std::max(enter, std::min(one, two));
        leave = std::min(leave, std::max(one, two));
    }
    if (enter > leave) return std::nullopt;
    return std::pair{gp_Pnt(from + step * enter), gp_Pnt(from + step * leave)};
}

/// The stretch square to the closest pair of faces, one of each polyhedron, parallel or leaning from one another by
/// less than a hundredth, where a point of a side of one within the other face's box, a corner or where the side
/// enters or leaves that box, stands off the other's plane by more than rounding and less than the kernel's reach,
/// and that gap times the smaller face weighs more than `kGapShare` of the smaller body: the kernel takes such a
/// corner to lie on the face, or two such faces as one, and the answer then carries the gap. Stretched, the gap opens
/// to about a ten-thousandth. None where no faces stand so.
struct GapStretch {
    Squeeze stretch;
    double gap = 0;
};

std::optional<GapStretch> gapOpeningStretch(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    constexpr double kOpenTo = 1e-4, kMostStretch = 1e4, kLean = 1e-2;
    Bnd_Box both;
    BRepBndLib::Add(first, both);
    BRepBndLib::Add(second, both);
    double x0, y0, z0, x1, y1, z1;
    both.Get(x0, y0, z0, x1, y1, z1);
    // Faces turned and moved stand off where they were meant by a rounding of the farthest coordinate.
    const double reach = std::max({std::abs(x0), std::abs(y0), std::abs(z0), std::abs(x1), std::abs(y1), std::abs(z1)});
    const double rounding = 64 * std::numeric_limits<double>::epsilon() * reach;
    // The smallest gap off the plane of `two` of a point of a side of `one` within `two`'s box: a corner, or where
    // the side enters or leaves the box, as where two strips lie across one another and neither holds a corner of
    // the other. Along a side the gap changes evenly, so its least lies at an end of the part within the box.
    const auto gapOff = [&](const FlatFace& one, const FlatFace& two) {
        std::optional<double> least;
        for (const auto& side : one.sides) {
            const std::optional<std::pair<gp_Pnt, gp_Pnt>> within = clippedTo(side, two.box);
            if (!within) continue;
            for (const gp_Pnt& point : {within->first, within->second}) {
                const double gap = two.plane.Distance(point);
                if (gap > rounding && gap <= kOffCorner && (!least || gap < *least)) least = gap;
            }
        }
        return least;
    };
    const std::vector<FlatFace> ours = flatFaces(first), theirs = flatFaces(second);
    std::optional<double> carried, closest;
    std::optional<gp_Dir> across;
    for (const FlatFace& one : ours) {
        for (const FlatFace& two : theirs) {
            if (one.box.IsOut(two.box)) continue;
            const gp_Dir& n1 = one.plane.Axis().Direction();
            const double angle = n1.Angle(two.plane.Axis().Direction());
            if (std::min(angle, M_PI - angle) > kLean) continue;
            const std::optional<double> ourGap = gapOff(one, two), theirGap = gapOff(two, one);
            const std::optional<double> gap = !ourGap ? theirGap : !theirGap ? ourGap : std::min(*ourGap, *theirGap);
            if (!gap || (closest && *gap >= *closest)) continue;
            if (!carried) carried = kGapShare * std::min(volumeOf(first), volumeOf(second));
            if (*gap * std::min(faceArea(one.face), faceArea(two.face)) <= *carried) continue;
            closest = gap;
            across = n1;
        }
    }
    if (!across) return std::nullopt;
    return GapStretch{Squeeze{*across, std::min(kOpenTo / *closest, kMostStretch),
                              gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)},
                      *closest};
}

/// The stretches that open every gap between the polyhedra that `gapOpeningStretch` finds, each found on the bodies
/// as the ones before left them, so that gaps across different directions, as at a side and at an end, all open;
/// at most one to each direction of space. `widest` is the widest of the gaps opened.
struct GapStretches {
    std::vector<Squeeze> stretches;
    double widest = 0;
};

std::optional<GapStretches> gapOpeningStretches(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    GapStretches found;
    TopoDS_Shape one = first, two = second;
    while (found.stretches.size() < 3) {
        const std::optional<GapStretch> next = gapOpeningStretch(one, two);
        if (!next) break;
        found.stretches.push_back(next->stretch);
        found.widest = std::max(found.widest, next->gap);
        if (found.stretches.size() == 3) break;
        const std::optional<TopoDS_Shape> mappedOne = squeezed(one, next->stretch),
                                          mappedTwo = squeezed(two, next->stretch);
        if (!mappedOne || !mappedTwo) break;
        one = *mappedOne;
        two = *mappedTwo;
    }
    if (found.stretches.empty()) return std::nullopt;
    return found;
}

/// The Boolean of two polyhedra worked on enlarged a thousandfold about their middle, with the kernel's least
/// tolerances, and shrunk back: a plane that passes a hair off corners of the other body then passes well clear of
/// them, and its crossings with their edges stand where they lie instead of merged with the corners. The kernel
/// merges within the sum of the tolerances that the bodies carry, which a scaled body carries scaled: a cube scaled
/// to 80 across carried 4e-6 and lost the corners of a cut 4e-6 from them along its edges. Bodies too large to
/// enlarge so within the doubles' reach are enlarged less, or worked on at their own size with fresh tolerances: that
/// cube cut a hair off an edge by a box 800,000 across, not worked on again, came out 5.2e-8 of itself light. None
/// where the enlarged answer is not sound.
std::optional<TopoDS_Shape> booleanEnlarged(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second) {
    constexpr double kEnlargeBy = 1e3, kWidestEnlarged = 1e6;
    const double span = std::max(boxSpan(first), boxSpan(second));
    if (!(span > 0)) return std::nullopt;
    const double factor = std::max(1.0, std::min(kEnlargeBy, kWidestEnlarged / span));
    std::optional<TopoDS_Shape> back =
        booleanMapped(operation, first, second, {Squeeze{gp::DZ(), factor, middleOfBoth(first, second), true}}, false);
    // The answer shrunk back must itself stand on its corners, each vertex for one.
    if (!back || !onExactCorners(*back, true)) return std::nullopt;
    return back;
}

/// The answer of a Boolean of the bodies on its exact corners, or, for polyhedra whose corners the kernel merged,
/// worked on squeezed along their faces' lean, as those it says it widened are, or else enlarged; for polyhedra with
/// faces or corners closer than the kernel's reach but not on one another, worked on stretched across that gap. None
/// where that fails. The common part of a box 0.437 by 0.0031 and one lying along it, a side of each 2.9e-7 from the
/// other's, came out that gap times the side's area heavy, 1.4e-4 of itself: the kernel had taken the two as one.
std::optional<TopoDS_Shape> onCornersOrSqueezed(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                                                TopoDS_Shape answer) {
    if (!isPolyhedron(first) || !isPolyhedron(second)) return answer;
    // A gap within the kernel's precision that the stretched copies cannot bear out, as where the answer would keep
    // a sliver that thin, which no edge can bound, may close as the kernel closed it; a wider one is no answer.
    if (const std::optional<GapStretches> stretches = gapOpeningStretches(first, second)) {
        if (const std::optional<TopoDS_Shape> stretched =
                booleanMapped(operation, first, second, stretches->stretches, true))
            return stretched;
        if (stretches->widest > Precision::Confusion()) return std::nullopt;
    }
    if (!isPolyhedron(answer) || onExactCorners(answer, true)) return answer;
    if (std::optional<TopoDS_Shape> squeezedAnswer = booleanSqueezed(operation, first, second)) return squeezedAnswer;
    if (std::optional<TopoDS_Shape> enlargedAnswer = booleanEnlarged(operation, first, second)) return enlargedAnswer;
    // Corners that stand closer together than the kernel's least tolerance, such as those of faces a hundred-millionth
    // apart, no body can hold apart: there the kernel's answer, which takes them as one, is the nearest to be had.
    // Farther apart, where the bodies were too large to enlarge, it is no answer: a cube scaled to 80 and cut by a
    // box 800,000 across a hair off an edge came out 5.2e-8 of itself light.
    if (onExactCorners(answer, false)) return answer;
    return std::nullopt;
}

/// The Boolean of bodies that cross near the origin.
Acad::ErrorStatus booleanNear(BoolOp operation, const TopoDS_Shape& givenFirst, const TopoDS_Shape& givenSecond,
                              TopoDS_Shape& result) {
    // A cylinder or cone of either body that lies within its tolerance of the axis of a nearly flat cone of the
    // other is laid on that axis, which the kernel then meets as coaxial with the cone, in circles.
    const TopoDS_Shape second = onFlatConeAxes(givenSecond, givenFirst);
    const TopoDS_Shape first = onFlatConeAxes(givenFirst, second);
    // Only a check of bodies with a face that can close on an axis asks them as they were given.
    AsGiven given;
    if (hasClosingFaces(first) || hasClosingFaces(second)) given.record(first, second);
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm = performedUnlessWidened(operation, first, second, 0);
    // Plain solids that the kernel widens into themselves are left unbuilt, to be worked again below.
    if (!done(*algorithm) && !leftUnbuilt(*algorithm)) return Acad::eGeneralModelingFailure;
    // The kernel can split the faces of both bodies where they cross and then sort some of the pieces to the
    // wrong side: a pipe whose end stands a few millimetres into a block, its end face a few hundredths of a
    // degree off the block's face, came back whole from a cut, its end still inside the block, with success.
    // Pieces out of place are asked again with a fuzzy value, which finds the crossing there. The kernel meets
    // cylinders, spheres, cones and tori by their equations, which lose the crossing to rounding where one is far
    // wider than the other body: the cones of a body swept round an arc of radius 1,000 km crossed a bar 60
    // across, and the cut took nothing from the bar, with a fuzzy value or without. Such faces are given as
    // B-spline surfaces of the same shape for a last answer, whose crossing the kernel traces. An answer still out
    // of place is no answer.
    double fuzzy = 0;
    TopoDS_Shape one = first, two = second;
    const bool solids = hasSolid(first) || hasSolid(second);
    KnownVolumes volumes;
    bool widened = false;
    // The solids of the answer last checked, which are those of the answer handed out where that check holds.
    std::optional<TopoDS_Shape> checkedSolids;
    const auto answered = [&] {
        checkedSolids.reset();
        // Bodies of planes, cylinders and extrusions alone have no other check, and where the kernel widened one of
        // them into itself, no point can tell a piece's side.
        const bool plain = !hasClosingFaces(one) && !hasClosingFaces(two);
        if (plain && (done(*algorithm) || leftUnbuilt(*algorithm)) && widenedIntoItself(*algorithm)) {
            widened = true;
            return false;
        }
        if (!done(*algorithm)) return false;
        if (!piecesInPlace(*algorithm, operation, one, two, fuzzy, given) || unionLost(*algorithm, operation))
            return false;
        if (plain) return true;
        const Handle(IntTools_Context) context =
            algorithm->DSFiller() != nullptr ? algorithm->DSFiller()->Context() : Handle(IntTools_Context)();
        const bool traced = algorithm->Builder() == nullptr || splitsAFace(algorithm->Builder()->Images());
        checkedSolids = solidsOf(withVoidsInside(algorithm->Shape()));
        return answerClosesUp(*checkedSolids, operation, one, two, traced,
                              context.IsNull() ? new IntTools_Context : context, volumes);
    };
    if (hasSolid(first) && hasSolid(second) && !answered()) {
        // A fuzzy value only widens further what the kernel already widened into itself, and its answer is not
        // taken on trust: such polyhedra go straight to their squeezed copies.
        const bool squeezeFirst = widened && isPolyhedron(first) && isPolyhedron(second);
        if (!squeezeFirst) {
            fuzzy = retryFuzzy(first, second);
            algorithm = performedUnlessWidened(operation, one, two, fuzzy);
        }
        if (squeezeFirst || !answered()) {
            // Polyhedra that the kernel widened into themselves are worked on squeezed along their faces' lean.
            if (widened && isPolyhedron(first) && isPolyhedron(second)) {
                const std::optional<TopoDS_Shape> squeezedAnswer = booleanSqueezed(operation, first, second);
                if (!squeezedAnswer) return Acad::eGeneralModelingFailure;
                result = *squeezedAnswer;
                return Acad::eOk;
            }
            one = withLargeQuadricsAsSplines(first, boxSize(second));
            two = withLargeQuadricsAsSplines(second, boxSize(first));
            if (one.IsSame(first) && two.IsSame(second)) return Acad::eGeneralModelingFailure;
            given.record(one, two);
            fuzzy = 0;
            algorithm = performedUnlessWidened(operation, one, two, fuzzy);
            if (!answered()) return Acad::eGeneralModelingFailure;
        }
    }
    const TopoDS_Shape made = algorithm->Shape();
    TopoDS_Shape answer = checkedSolids ? *checkedSolids : solids ? solidsOf(withVoidsInside(made)) : facesOf(made);
    TopoDS_Shape complement;
    if (!answerWeighsRight(operation, one, two, answer, *algorithm, fuzzy, volumes, complement))
        return Acad::eGeneralModelingFailure;
    // The kernel answered with success an empty common part of two runs of an I lofted along an arc and meeting at a
    // station in planes a chord's turn apart, though they share a wedge there that their cut took off, 2.5 cubic
    // units of bodies of 7e6: within the millionth to which the parts must add up, so that only a common part that
    // comes out empty is held to its cut so closely.
    if (operation == BoolOp::intersect && hasSolid(one) && hasSolid(two) && !hasSolid(answer) &&
        !emptyCommonBorneOut(one, complement, volumes))
        return commonOutOfCut(one, two, complement, *algorithm, volumes, result);
    const std::optional<TopoDS_Shape> placed = onCornersOrSqueezed(operation, first, second, answer);
    if (!placed) return Acad::eGeneralModelingFailure;
    result = *placed;
    return Acad::eOk;
}

/// The middle, in whole units, of where the bodies' boxes overlap, or of both boxes where they do not; none for a
/// body without a finite box.
std::optional<gp_Pnt> crossingMiddle(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    Bnd_Box one, two;
    BRepBndLib::Add(first, one);
    BRepBndLib::Add(second, two);
    if (one.IsVoid() || two.IsVoid() || one.IsOpen() || two.IsOpen()) return std::nullopt;
    double low[2][3], high[2][3];
    one.Get(low[0][0], low[0][1], low[0][2], high[0][0], high[0][1], high[0][2]);
    two.Get(low[1][0], low[1][1], low[1][2], high[1][0], high[1][1], high[1][2]);
    const bool apart = one.IsOut(two);
    double middle[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double from = apart ? std::min(low[0][axis], low[1][axis]) : std::max(low[0][axis], low[1][axis]);
        const double to = apart ? std::max(high[0][axis], high[1][axis]) : std::min(high[0][axis], high[1][axis]);
        middle[axis] = std::round((from + to) / 2);
        if (!std::isfinite(middle[axis])) return std::nullopt;
    }
    return gp_Pnt(middle[0], middle[1], middle[2]);
}

/// The farthest that the frame of a face on a cylinder, a sphere, a cone, a torus or a surface of revolution of the
/// body lies from the point; 0 for a body without such faces.
double farthestFrame(const TopoDS_Shape& body, const gp_Pnt& point) {
    double farthest = 0;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(faces.Current()), Standard_False);
        gp_Pnt frame;
        switch (surface.GetType()) {
            case GeomAbs_Cylinder: frame = surface.Cylinder().Location(); break;
            case GeomAbs_Sphere: frame = surface.Sphere().Location(); break;
            case GeomAbs_Cone: frame = surface.Cone().Location(); break;
            case GeomAbs_Torus: frame = surface.Torus().Location(); break;
            case GeomAbs_SurfaceOfRevolution: frame = surface.AxeOfRevolution().Location(); break;
            default: continue;
        }
        farthest = std::max(farthest, frame.Distance(point));
    }
    return farthest;
}

/// The Boolean of the bodies, each worked on where it lies or with the crossing moved near the origin.
Acad::ErrorStatus booleanOfCopies(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                                  TopoDS_Shape& result) {
    // The kernel meets curved faces in frames of their own, and far from the origin the crossing loses digits:
    // a bar 60 across coped square round a bar on an arc 500 m above the origin came back whole from the cut,
    // and one crossing a ring on that arc came out half as large again. Bodies that cross farther out than a
    // few metres, with the frames of their curved faces about the crossing, are worked on with the crossing
    // moved to the origin by whole units, which move every point exactly, and the answer is moved back by the
    // inverse of that very motion, as the sides of a slice are. A frame that lies as far from the crossing as
    // the origin does, such as the centre of a torus a bar's width across and 300 m round, is left where it
    // stands: moved away from the origin, its crossing with a bar was lost.
    constexpr double kNearOrigin = 1e4;
    const std::optional<gp_Pnt> middle = crossingMiddle(first, second);
    const double away = middle ? gp::Origin().Distance(*middle) : 0;
    if (away <= kNearOrigin || std::max(farthestFrame(first, *middle), farthestFrame(second, *middle)) > away / 2)
        return booleanNear(operation, first, second, result);
    const gp_Vec shift(middle->XYZ().Reversed());
    gp_Trsf toOrigin;
    toOrigin.SetTranslation(shift);
    const TopLoc_Location there(toOrigin), back = there.Inverted();
    TopoDS_Shape near;
    const Acad::ErrorStatus status = booleanNear(operation, first.Moved(there), second.Moved(there), near);
    if (status == Acad::eOk) result = near.IsNull() ? near : near.Moved(back);
    return status;
}

/// The widest tolerance of any face, edge or vertex of the body.
double widestTolerance(const TopoDS_Shape& body) {
    double widest = 0;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next())
        widest = std::max(widest, BRep_Tool::Tolerance(TopoDS::Face(it.Current())));
    for (TopExp_Explorer it(body, TopAbs_EDGE); it.More(); it.Next())
        widest = std::max(widest, BRep_Tool::Tolerance(TopoDS::Edge(it.Current())));
    for (TopExp_Explorer it(body, TopAbs_VERTEX); it.More(); it.Next())
        widest = std::max(widest, BRep_Tool::Tolerance(TopoDS::Vertex(it.Current())));
    return widest;
}

/// Points spread over a flat face: four in each triangle of a mesh of a copy of it, so that every part of the face,
/// however thin, holds some; each in the face by its own outline.
std::vector<gp_Pnt> pointsAcross(const TopoDS_Face& face, const Handle(IntTools_Context) & context) {
    Bnd_Box extent;
    BRepBndLib::Add(face, extent);
    const TopoDS_Face copy = TopoDS::Face(ownCopy(face));
    const BRepMesh_IncrementalMesh meshed(copy, 1e-2 * std::sqrt(extent.SquareExtent()), Standard_False, 0.5);
    TopLoc_Location location;
    const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(copy, location);
    if (mesh.IsNull()) return {};
    const BRepAdaptor_Surface surface(face, Standard_False);
    const gp_Pln plane = surface.Plane();
    IntTools_FClass2d& onFace = context->FClass2d(face);
    constexpr double kWeights[4][3] = {{1.0 / 3, 1.0 / 3, 1.0 / 3},
                                       {4.0 / 6, 1.0 / 6, 1.0 / 6},
                                       {1.0 / 6, 4.0 / 6, 1.0 / 6},
                                       {1.0 / 6, 1.0 / 6, 4.0 / 6}};
    std::vector<gp_Pnt> points;
    for (int k = 1; k <= mesh->NbTriangles(); ++k) {
        int corner[3];
        mesh->Triangle(k).Get(corner[0], corner[1], corner[2]);
        for (const auto& weights : kWeights) {
            gp_XYZ at;
            for (int c = 0; c < 3; ++c)
                at += mesh->Node(corner[c]).Transformed(location.Transformation()).XYZ() * weights[c];
            double u = 0, v = 0;
            ElSLib::Parameters(plane, gp_Pnt(at), u, v);
            if (onFace.Perform(gp_Pnt2d(u, v)) == TopAbs_IN) points.push_back(surface.Value(u, v));
        }
    }
    return points;
}

/// Whether a point spread over a flat face of the body lies inside the other body, clear of its boundary by more
/// than the tolerance: the two then share volume about that point. False where none is found, which proves nothing.
/// The classifier's answer inside is not taken as clear of the boundary: it casts a ray that can miss the face
/// nearest the point, and answered so points of a run of an I lofted along an arc, scaled down a thousandfold, that
/// lay 2.8e-8 to 6.5e-8 from the other run's boundary with a tolerance of 1e-6, so the distance is measured too.
bool flatFaceReachesInto(const TopoDS_Shape& body, const TopoDS_Shape& other, double tolerance,
                         const Handle(IntTools_Context) & context) {
    Bnd_Box reach;
    BRepBndLib::Add(other, reach);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    for (int k = 1; k <= faces.Extent(); ++k) {
        const TopoDS_Face& face = TopoDS::Face(faces(k));
        if (BRepAdaptor_Surface(face, Standard_False).GetType() != GeomAbs_Plane) continue;
        Bnd_Box extent;
        BRepBndLib::Add(face, extent);
        if (extent.IsOut(reach)) continue;
        for (const gp_Pnt& point : pointsAcross(face, context)) {
            if (!reach.IsOut(point) && stateIn(point, other, context, tolerance) == TopAbs_IN &&
                !nearBoundary(point, other, tolerance))
                return true;
        }
    }
    return false;
}

/// Whether an empty common part of two bodies with solids is belied by a point of a flat face of either that lies
/// well inside the other. The bodies are asked as the caller gave them, not as the kernel widened them.
bool emptyCommonBelied(const TopoDS_Shape& first, const TopoDS_Shape& second) {
    const double tolerance = std::max(kPointTolerance, 2 * std::max(widestTolerance(first), widestTolerance(second)));
    const Handle(IntTools_Context) context = new IntTools_Context;
    return flatFaceReachesInto(first, second, tolerance, context) ||
           flatFaceReachesInto(second, first, tolerance, context);
}

/// The Boolean of two bodies turned from one section about one axis, built from the turns; false where it is not
/// one.
bool booleanOfTurns(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second, TopoDS_Shape& result);

/// The side of a cut of the body by the plane with every edge that the kernel fitted to a cut across a face extruded
/// from an ellipse given as that ellipse, on the cut face and on the extruded one.
TopoDS_Shape withExactEllipticCuts(const TopoDS_Shape& side, const TopoDS_Shape& body, const gp_Pln& plane);

}  // namespace

Acad::ErrorStatus boolean(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                          TopoDS_Shape& result) {
    if (first.IsNull() || second.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        // The kernel widens its arguments' edges and vertices in place where it meets the other body, and keeps
        // them so where it then loses the crossing and the Boolean is refused: the seam of a round bar on an arc of
        // radius 97 km came out of a refused common part with a tolerance of 69.5 from 1e-7, wider than the bar.
        // Those edges and vertices are the caller's, and every copy's of either body, so the kernel is given copies
        // of them and both bodies stay as they were, whatever the answer.
        // The two are copied together, so that what they share, as a body and its clone do, they still share.
        BRep_Builder builder;
        TopoDS_Compound both;
        builder.MakeCompound(both);
        builder.Add(both, first);
        builder.Add(both, second);
        const TopoDS_Shape copied = ownCopy(both);
        TopoDS_Iterator copies(copied);
        const TopoDS_Shape one = copies.Value();
        copies.Next();
        TopoDS_Shape made;
        const Acad::ErrorStatus status = booleanOfTurns(operation, one, copies.Value(), made)
                                             ? Acad::eOk
                                             : booleanOfCopies(operation, one, copies.Value(), made);
        if (status != Acad::eOk) return status;
        // The kernel answered with success an empty common part of two runs of an I lofted along an arc whose end
        // planes cross at a hair, though they share a wedge there a few billionths of either: its split of the two
        // made no piece of that wedge, and their cut came out whole to within what its figures stray by.
        if (operation == BoolOp::intersect && !hasSolid(made) && hasSolid(first) && hasSolid(second) &&
            emptyCommonBelied(first, second))
            return Acad::eGeneralModelingFailure;
        const Refitted refitted = withRefittedCrossings(made, copied);
        const std::optional<TopoDS_Shape> closed = withClosedLoops(refitted.body, refitted.from);
        if (!closed) return Acad::eGeneralModelingFailure;
        result = *closed;
        return Acad::eOk;
    });
}

namespace {

/// Whether the body drawn anew is sound and weighs what the one it was drawn from weighs, to a part in a million: the
/// kernel integrates a general surface of revolution less closely than a torus, a torus of radius 36 with a tube of
/// 12.8 drawn so 2.8e-9 of itself heavier.
bool sameSolid(const TopoDS_Shape& drawn, const TopoDS_Shape& from) {
    const double volume = tightVolume(from);
    return BRepCheck_Analyzer(drawn).IsValid() && std::abs(tightVolume(drawn) - volume) <= 1e-6 * std::abs(volume);
}

/// Whether the sides of a cut of a body drawn anew weigh what the body it was drawn from weighs, to a part in a hundred
/// million: their faces are back on the surfaces that body was drawn on, or on surfaces the kernel integrates to
/// parts in a billion. A part of a tube round a circle of radius 28, moved aslant and halved a millionth off square,
/// was cut so into a side 3.6e-8 of itself heavy and one right, which the check of the drawn body lets pass.
bool sidesWeighClosely(const TopoDS_Shape& body, const TopoDS_Shape& above, const TopoDS_Shape& below) {
    const double whole = tightVolume(body);
    return std::abs(tightVolume(above) + tightVolume(below) - whole) <= 1e-8 * std::abs(whole);
}

/// Whether the body has a face on a cylinder.
bool hasCylinder(const TopoDS_Shape& body) {
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        if (BRepAdaptor_Surface(TopoDS::Face(faces.Current()), Standard_False).GetType() == GeomAbs_Cylinder)
            return true;
    }
    return false;
}

/// What a cut of a body near the origin gave: its two sides, or the body whole on one side.
struct NearSides {
    Acad::ErrorStatus status = Acad::eOk;
    bool whole = false;
    TopoDS_Shape kept, other;
};

/// The sides of the cut of the body near the origin by the plane, each made sound. `seams` names the faces of
/// `near` drawn anew to turn their seams away, whose sides are put back on their tori before anything else.
NearSides sidesNear(const TopoDS_Shape& body, const TopoDS_Shape& near, const gp_Pln& nearPlane,
                    const PlaneSpan& nearSpan, bool wantOther, const TurnedSeams& seams,
                    const TopoDS_Shape& drawnFrom = TopoDS_Shape()) {
    const auto failed = [] { return NearSides{Acad::eGeneralModelingFailure}; };
    // The kernel can miss where a turned face crosses an unbounded plane altogether, and hand back the whole
    // body on one side and nothing on the other, by how the plane's parameters fall on the body: each side is
    // taken by a box of the plane's bounded square instead.
    const gp_Pnt frameOrigin = cuttingFrameOrigin(near, nearPlane, nearSpan.foot);
    const TopoDS_Shape forAbove = ownCopy(near), forBelow = ownCopy(near);
    BRepAlgoAPI_Common above(forAbove, sideBox(nearPlane, nearSpan, frameOrigin, true));
    if (!above.IsDone() || above.HasErrors()) return failed();
    BRepAlgoAPI_Common below(forBelow, sideBox(nearPlane, nearSpan, frameOrigin, false));
    if (!below.IsDone() || below.HasErrors()) return failed();
    const TopoDS_Shape keptSolids = withSeamsTurnedBack(solidsOf(withVoidsInside(above.Shape())), seams);
    const TopoDS_Shape restSolids = withSeamsTurnedBack(solidsOf(withVoidsInside(below.Shape())), seams);
    const TopoDS_Shape keptSide = withChordsAlongCylinders(withExactTurnedCuts(keptSolids, nearPlane), nearPlane);
    const TopoDS_Shape rest = withChordsAlongCylinders(withExactTurnedCuts(restSolids, nearPlane), nearPlane);
    if (keptSide.IsNull() != keptSolids.IsNull() || rest.IsNull() != restSolids.IsNull()) return failed();
    if (!sidesAddUp(near, keptSide, rest)) return failed();
    if (!drawnFrom.IsNull() && !sidesWeighClosely(drawnFrom, keptSide, rest)) return failed();
    // The box can stand off the body where the plane misses it: then one side holds it all. Where the body
    // still reaches the empty side, the kernel missed the crossing and the whole body is no answer.
    if (!hasSolid(keptSide) || !hasSolid(rest)) {
        const bool lost =
            hasSolid(keptSide) == hasSolid(rest) ? hasSolid(body) : reachesSide(near, nearPlane, !hasSolid(keptSide));
        if (lost) return failed();
        return NearSides{Acad::eOk, true};
    }
    // A body of planes and cylinders is not measured before its cut edges are made exact, and a cut that passes
    // within the kernel's tolerance of an edge can merge the two into a vertex wider than the gap between them: a bar
    // of radius 0.00095 cut 4.3e-6 from an end's circle came out with a vertex of 1.7e-5 there, its kept side 9.3e-5
    // of itself light, and one of radius 0.00057 cut along its axis 1.8e-5 heavy. Where the body has a cylinder,
    // both sides are finished and must weigh the body to a part in ten million: wrong slices of bars 0.0001 to
    // 0.0095 in radius, moved some 400 out, weighed it to 1e-7 to 1e-6, which a part in a million let pass, while
    // right ones of bars 0.0001 to 1e6 in radius, cut near an end's circle or along the axis, weighed it to 1.4e-8,
    // and a bar of radius 1e6 a million out halved by a plane 1e-7 off its axis to 2.8e-8.
    const bool measured = !hasClosingFaces(near) && hasCylinder(near);
    const std::optional<TopoDS_Shape> closedKept =
        withClosedLoops(withExactEllipticCuts(keptSide, near, nearPlane), forAbove);
    const std::optional<TopoDS_Shape> closedRest =
        wantOther || measured ? withClosedLoops(withExactEllipticCuts(rest, near, nearPlane), forBelow)
                              : TopoDS_Shape();
    if (!closedKept || !closedRest) return failed();
    if (measured) {
        const double whole = tightVolume(near);
        if (std::abs(tightVolume(*closedKept) + tightVolume(*closedRest) - whole) > 1e-7 * std::abs(whole))
            return failed();
    }
    return NearSides{Acad::eOk, false, *closedKept, *closedRest};
}

}  // namespace

Acad::ErrorStatus slice(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& kept, TopoDS_Shape& other,
                        bool wantOther) {
    if (body.IsNull() || !isFinite(plane.Location())) return Acad::eInvalidInput;
    return guarded([&] {
        const PlaneSpan span = planeSpan(body, plane);
        // A plane that misses the body, or only touches it, cuts nothing off: the body stays whole on either side.
        if (span.lowest >= -kPointTolerance || span.highest <= kPointTolerance) {
            kept = body, other = TopoDS_Shape();
            return Acad::eOk;
        }
        // Far from the origin the kernel's intersections lose digits: a body a few thousandths across a million out
        // came back whole on one side, split with a face left inside a solid on both of its sides, and the kernel's
        // solid classifier never frees what it builds for such a face. The body is cut with the foot of its middle
        // on the plane moved to the origin, and the sides are moved back by the inverse of that very motion: the
        // kernel cancels a motion against its own inverse, where two motions made apart would pile up in the
        // placement of every face left whole and slow each further cut of the body.
        const NearOrigin moved = movedNearOrigin(body, plane, span.foot);
        PlaneSpan nearSpan = span;
        nearSpan.foot = gp::Origin();
        // Where the plane runs along the seam of a whole turned face, within a thousandth of a radian of square to
        // its axis, the kernel can cut it into pieces that do not make it up: a torus of radius 3 halved through its
        // centre by a plane tilted 1e-6 came back whole on one side and empty on the other. Where the plane crosses
        // such a seam at a glancing angle, even sides that make the body up can be parts in a billion off, as a
        // torus of radius 33 with a tube of 0.33 halved by a plane tilted 1e-6 came out 2.2e-9 light. Such a body
        // is cut first with those seams turned to where the plane passes clear of them, and, where the plane only
        // passes near a seam, cut so where the plain cut fails.
        // A whole ball that the plane passes near a pole of, or lies nearly square to the axis of, is cut turned about
        // the plane's normal, along a circle of latitude.
        const TopoDS_Shape near = withBallsSquareTo(moved.body, moved.plane);
        const TurnedSeams seams = withSeamsTurnedAway(near, moved.plane);
        const auto cutTurned = [&] {
            if (!sameSolid(seams.body, near)) return NearSides{Acad::eGeneralModelingFailure};
            return sidesNear(body, seams.body, moved.plane, nearSpan, wantOther, seams, near);
        };
        const auto cutPlain = [&] {
            return sidesNear(body, near, moved.plane, nearSpan, wantOther, TurnedSeams{near});
        };
        NearSides sides = seams.turned && seams.glancing ? cutTurned() : cutPlain();
        if (sides.status != Acad::eOk && seams.turned) sides = seams.glancing ? cutPlain() : cutTurned();
        if (sides.status != Acad::eOk) return sides.status;
        if (sides.whole) {
            kept = body, other = TopoDS_Shape();
            return Acad::eOk;
        }
        kept = sides.kept.Moved(moved.back);
        other = wantOther ? sides.other.Moved(moved.back) : TopoDS_Shape();
        return Acad::eOk;
    });
}

namespace {

gp_Vec outwardNormal(const TopoDS_Face& face, const gp_Pnt& near, gp_Pnt& foot) {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    GeomAPI_ProjectPointOnSurf projection(near, surface);
    double u = 0, v = 0;
    if (projection.NbPoints() > 0) projection.LowerDistanceParameters(u, v);
    BRepAdaptor_Surface adaptor(face);
    BRepLProp_SLProps properties(adaptor, u, v, 1, 1e-9);
    foot = properties.Value();
    if (!properties.IsNormalDefined()) return {};
    gp_Vec normal(properties.Normal());
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    return normal;
}

gp_Pnt pointInside(const TopoDS_Face& face) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    BRepAdaptor_Surface adaptor(face);
    return adaptor.Value((u0 + u1) / 2, (v0 + v1) / 2);
}

/// True when the piece lies on the side the cutting surface's normal points to.
bool onPositiveSide(const TopoDS_Shape& piece, const TopTools_IndexedMapOfShape& cutFaces,
                    const TopoDS_Shape& surface) {
    for (TopExp_Explorer it(piece, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        if (!cutFaces.Contains(face)) continue;
        gp_Pnt at;
        const gp_Vec outward = outwardNormal(face, pointInside(face), at);
        BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(at).Vertex(), surface);
        for (int i = 1; nearest.IsDone() && i <= nearest.NbSolution(); ++i) {
            if (nearest.SupportTypeShape2(i) != BRepExtrema_IsInFace) continue;
            gp_Pnt foot;
            const gp_Vec cutting = outwardNormal(TopoDS::Face(nearest.SupportOnShape2(i)), at, foot);
            if (cutting.Magnitude() > 0 && outward.Magnitude() > 0) return outward.Dot(cutting) < 0;
        }
    }
    return true;
}

/// Splits the body by the surface into the pieces on either side; the number of pieces is handed out.
bool splitBySurface(const TopoDS_Shape& body, const TopoDS_Shape& surface, TopoDS_Compound& positive,
                    TopoDS_Compound& negative, int& pieces) {
    TopTools_ListOfShape objects, tools;
    objects.Append(ownCopy(body));
    tools.Append(surface);
    BRepAlgoAPI_Splitter splitter;
    splitter.SetArguments(objects);
    splitter.SetTools(tools);
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors()) return false;
    TopTools_IndexedMapOfShape cutFaces;
    for (TopExp_Explorer it(surface, TopAbs_FACE); it.More(); it.Next()) {
        cutFaces.Add(it.Current());
        for (const TopoDS_Shape& piece : splitter.Modified(it.Current())) cutFaces.Add(piece);
    }
    BRep_Builder builder;
    builder.MakeCompound(positive);
    builder.MakeCompound(negative);
    pieces = 0;
    for (TopExp_Explorer it(splitter.Shape(), TopAbs_SOLID); it.More(); it.Next(), ++pieces)
        builder.Add(onPositiveSide(it.Current(), cutFaces, surface) ? positive : negative, it.Current());
    return true;
}

}  // namespace

Acad::ErrorStatus sliceBySurface(const TopoDS_Shape& body, const TopoDS_Shape& surface, TopoDS_Shape& kept,
                                 TopoDS_Shape& other) {
    if (body.IsNull() || surface.IsNull() || !TopExp_Explorer(surface, TopAbs_FACE).More()) return Acad::eInvalidInput;
    return guarded([&] {
        TopoDS_Compound positive, negative;
        int pieces = 0;
        if (!splitBySurface(body, surface, positive, negative, pieces)) return Acad::eGeneralModelingFailure;
        if (pieces <= 1) {
            // Nothing was cut off: the body stays whole, whichever way a face left inside it points.
            kept = body, other = TopoDS_Shape();
            return Acad::eOk;
        }
        kept = solidsOf(positive);
        other = solidsOf(negative);
        return Acad::eOk;
    });
}

namespace {

/// The base ellipse and the unit direction of a face extruded from an ellipse; false for any other face.
bool extrudedEllipse(const TopoDS_Face& face, gp_Elips& base, gp_Vec& along) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
        surface = trimmed->BasisSurface();
    const auto extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface);
    if (extrusion.IsNull()) return false;
    Handle(Geom_Curve) basis = extrusion->BasisCurve();
    while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
    const auto ellipse = Handle(Geom_Ellipse)::DownCast(basis);
    if (ellipse.IsNull()) return false;
    base = ellipse->Elips();
    along = gp_Vec(extrusion->Direction());
    return true;
}

/// The circle of a face on a cylinder where its parameter along the axis is 0, as an ellipse of equal radii whose
/// parameter is the face's own about the axis, and the unit axis; false for any other face. The face is that circle
/// extruded along the axis.
bool cylinderAsExtrusion(const TopoDS_Face& face, gp_Elips& base, gp_Vec& along) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
        surface = trimmed->BasisSurface();
    const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface);
    if (cylinder.IsNull()) return false;
    const gp_Ax3 frame = cylinder->Position();
    // Whichever way the frame turns, the circle's own frame runs from its x direction to its y direction.
    const gp_Dir x = frame.XDirection(), y = frame.YDirection();
    base = gp_Elips(gp_Ax2(frame.Location(), x.Crossed(y), x), cylinder->Radius(), cylinder->Radius());
    along = gp_Vec(frame.Direction());
    return true;
}

/// The ellipses in which the plane cuts the body's faces extruded from an ellipse, and where `withCylinders` says so,
/// its faces on cylinders: such a cut is an ellipse, whose conjugate radii are the extruded ellipse's radii carried
/// along the extrusion onto the plane. Faces whose direction rises out of the plane by less than `leastRise` (the
/// cosine of its angle to the plane's normal) are left out.
std::vector<gp_Elips> ellipticCuts(const TopoDS_Shape& body, const gp_Pln& plane, double leastRise = 1e-9,
                                   bool withCylinders = false) {
    std::vector<gp_Elips> cuts;
    const gp_Vec normal(plane.Axis().Direction());
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        gp_Elips base;
        gp_Vec along;
        const TopoDS_Face& face = TopoDS::Face(it.Current());
        if (!extrudedEllipse(face, base, along) && !(withCylinders && cylinderAsExtrusion(face, base, along))) continue;
        const double rise = normal.Dot(along);
        if (std::abs(rise) < leastRise) continue;
        const gp_Vec x = gp_Vec(base.XAxis().Direction()) * base.MajorRadius();
        const gp_Vec y = gp_Vec(base.YAxis().Direction()) * base.MinorRadius();
        const gp_Vec u = x - along * (normal.Dot(x) / rise), v = y - along * (normal.Dot(y) / rise);
        const gp_Pnt centre =
            base.Location().Translated(along * (normal.Dot(gp_Vec(base.Location(), plane.Location())) / rise));
        const double turn = 0.5 * std::atan2(2 * u.Dot(v), u.SquareMagnitude() - v.SquareMagnitude());
        gp_Vec major = u * std::cos(turn) + v * std::sin(turn), minor = v * std::cos(turn) - u * std::sin(turn);
        // A cut square to a cylinder is a circle, whose radii the turn may leave the wrong way round by rounding.
        if (minor.Magnitude() > major.Magnitude()) {
            const gp_Vec old = major;
            major = minor, minor = old.Reversed();
        }
        if (minor.Magnitude() <= kPointTolerance || major.Crossed(minor).Magnitude() <= 0) continue;
        cuts.emplace_back(gp_Ax2(centre, gp_Dir(major.Crossed(minor)), gp_Dir(major)), major.Magnitude(),
                          minor.Magnitude());
    }
    return cuts;
}

/// The edge as a stretch of the ellipse, running its way between its own vertices, of the given tolerance or, when
/// none is given, the edge's own; null unless the edge lies on the ellipse within the edge's tolerance, or is an
/// ellipse already, unless `evenAnEllipse`.
TopoDS_Edge onEllipse(const TopoDS_Edge& edge, gp_Elips ellipse, double madeTolerance = 0, bool evenAnEllipse = false) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull() || (!evenAnEllipse && curve->IsKind(STANDARD_TYPE(Geom_Ellipse)))) return {};
    const double tolerance = std::max(BRep_Tool::Tolerance(edge), kPointTolerance);
    for (int i = 0; i <= 16; ++i) {
        const gp_Pnt at = curve->Value(first + (last - first) * i / 16);
        if (at.Distance(ElCLib::Value(ElCLib::Parameter(ellipse, at), ellipse)) > tolerance) return {};
    }
    gp_Pnt start;
    gp_Vec tangent;
    curve->D1(first, start, tangent);
    gp_Pnt on;
    gp_Vec ellipseTangent;
    ElCLib::D1(ElCLib::Parameter(ellipse, start), ellipse, on, ellipseTangent);
    if (tangent.Dot(ellipseTangent) < 0) {
        const gp_Ax2 frame = ellipse.Position();
        ellipse.SetPosition(gp_Ax2(frame.Location(), frame.Direction().Reversed(), frame.XDirection()));
    }
    TopoDS_Vertex from, to;
    TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), from, to);
    if (from.IsNull() || to.IsNull()) return {};
    const double begin = ElCLib::Parameter(ellipse, BRep_Tool::Pnt(from));
    double end = ElCLib::Parameter(ellipse, BRep_Tool::Pnt(to));
    if (from.IsSame(to) || end <= begin + 1e-12) end += 2 * M_PI;
    // The stretch must run where the edge runs, not round the rest of the ellipse.
    const double middle =
        ElCLib::InPeriod(ElCLib::Parameter(ellipse, curve->Value((first + last) / 2)), begin, begin + 2 * M_PI);
    if (!(middle > begin && middle < end)) return {};
    const Handle(Geom_Ellipse) exact = new Geom_Ellipse(ellipse);
    return edgeOnStretch(exact, madeTolerance > 0 ? madeTolerance : BRep_Tool::Tolerance(edge), from, begin, to, end);
}

/// Whether the edge is a circle that the kernel put in place of a cut of a cylinder nearly square to its axis, off
/// the plane by more than a part in 1e10 of its radius. Nearer, it leaves the cylinder's part of the volume less
/// than a part in 1e10 off: a bar of radius 0.0009 cut a millionth off square, its circle off the plane by a
/// millionth of its radius, came out 2e-7 of its side heavy.
bool farOffPlane(const TopoDS_Edge& edge, const gp_Pln& plane) {
    if (!circleOffPlane(edge, plane)) return false;
    double from = 0, to = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    const gp_Circ circle = Handle(Geom_Circle)::DownCast(curve)->Circ();
    const double off = std::max(plane.Distance(curve->Value(from)), plane.Distance(curve->Value((from + to) / 2)));
    return off > 1e-10 * circle.Radius();
}

/// The section's faces with every edge that the kernel fitted to a cut across an elliptic face given as that
/// ellipse.
TopoDS_Shape withExactEllipses(const TopoDS_Shape& faces, const TopoDS_Shape& body, const gp_Pln& plane) {
    const std::vector<gp_Elips> cuts = ellipticCuts(body, plane);
    if (cuts.empty() || faces.IsNull()) return faces;
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i).Oriented(TopAbs_FORWARD));
        for (const gp_Elips& cut : cuts) {
            const TopoDS_Edge exact = onEllipse(edge, cut);
            if (exact.IsNull()) continue;
            reshape->Replace(edge, exact);
            break;
        }
    }
    return reshape->Apply(faces);
}

/// The curve in the parameters of a face extruded from the base ellipse along the unit direction that runs along the
/// elliptic edge with its parameter, the first point nearest `near` of the points one period apart; null where the
/// edge does not lie on the face. There the surface is base(u) + v along, and the edge is the base carried along the
/// extrusion: u runs with the edge's parameter, u = sign t + shift, and v = (edge(t) - base(u)) . along is a sum of
/// sines, which `hermiteSpline` follows to rounding in 64 spans a turn.
Handle(Geom2d_Curve)
    curveOnExtrusion(const TopoDS_Edge& edge, const gp_Elips& base, const gp_Vec& along, const gp_Pnt2d& near) {
    double first = 0, last = 0;
    const auto curve = Handle(Geom_Ellipse)::DownCast(BRep_Tool::Curve(edge, first, last));
    if (curve.IsNull() || !(last > first)) return nullptr;
    const gp_Elips cut = curve->Elips();
    const gp_Vec baseNormal(base.Axis().Direction());
    const double rise = along.Dot(baseNormal);
    if (std::abs(rise) < 1e-9) return nullptr;
    const auto baseParameter = [&](double t) {
        const gp_Pnt at = ElCLib::Value(t, cut);
        const gp_Pnt foot = at.Translated(along * (-gp_Vec(base.Location(), at).Dot(baseNormal) / rise));
        return ElCLib::Parameter(base, foot);
    };
    const double step = std::min(0.1, (last - first) / 2);
    double ahead = baseParameter(first + step) - baseParameter(first);
    ahead = std::remainder(ahead, 2 * M_PI);
    const double sign = ahead >= 0 ? 1 : -1;
    double shift = baseParameter(first) - sign * first;
    shift += 2 * M_PI * std::round((near.X() - (sign * first + shift)) / (2 * M_PI));
    // The k-th derivatives of the edge's point and of the base's point along the edge's parameter.
    const gp_Vec cutX = gp_Vec(cut.XAxis().Direction()) * cut.MajorRadius();
    const gp_Vec cutY = gp_Vec(cut.YAxis().Direction()) * cut.MinorRadius();
    const gp_Vec baseX = gp_Vec(base.XAxis().Direction()) * base.MajorRadius();
    const gp_Vec baseY = gp_Vec(base.YAxis().Direction()) * base.MinorRadius();
    const gp_Vec offset(base.Location(), cut.Location());
    const auto derivative = [&](double t, int k) {
        const double u = sign * t + shift, quarter = k * M_PI / 2;
        const gp_Vec onCut = cutX * std::cos(t + quarter) + cutY * std::sin(t + quarter);
        const gp_Vec onBase = (baseX * std::cos(u + quarter) + baseY * std::sin(u + quarter)) * std::pow(sign, k);
        const double v = (onCut - onBase + (k == 0 ? offset : gp_Vec())).Dot(along);
        const double uk = k == 0 ? u : k == 1 ? sign : 0;
        return gp_Vec2d(uk, v);
    };
    const int spans = std::max(1, static_cast<int>(std::ceil((last - first) / (2 * M_PI) * 64)));
    const Handle(Geom_BSplineCurve) spline = hermiteSpline(
        [&](double t, int k) {
            const gp_Vec2d uv = derivative(t, k);
            return gp_Vec(uv.X(), uv.Y(), 0);
        },
        first, last, spans);
    return curveInParameters(*spline);
}

namespace {

/// Gives the exact edge made for the kernel's edge its curve on the face, a plane, a face extruded from an ellipse or
/// one on a cylinder; false where it cannot.
bool withCurveOnFace(const TopoDS_Edge& exact, const TopoDS_Edge& edge, const TopoDS_Face& forward) {
    double from = 0, to = 0;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, forward, from, to);
    if (old.IsNull()) return false;
    BRep_Builder builder;
    if (BRepAdaptor_Surface(forward, Standard_False).GetType() == GeomAbs_Plane) {
        TopLoc_Location location;
        const auto surface = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(forward, location));
        if (surface.IsNull()) return false;
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(exact, first, last);
        const gp_Pln local = surface->Pln().Transformed(location.Transformation());
        builder.UpdateEdge(exact, GeomAPI::To2d(curve, local), forward, Precision::Confusion());
        return true;
    }
    gp_Elips base;
    gp_Vec along;
    if (!extrudedEllipse(forward, base, along) && !cylinderAsExtrusion(forward, base, along)) return false;
    const Handle(Geom2d_Curve) inFace = curveOnExtrusion(exact, base, along, old->Value(from));
    if (inFace.IsNull()) return false;
    builder.UpdateEdge(exact, inFace, forward, Precision::Confusion());
    return true;
}

/// Whether the kernel's cut of a cylinder, kept as the kernel made it, lies in the plane within `near`: an ellipse,
/// which is flat, at its ends, and a fitted curve along its whole length.
bool keptCutInPlane(const Handle(Geom_Curve) & curve, double first, double last, const gp_Pln& plane, double near) {
    if (curve->IsKind(STANDARD_TYPE(Geom_Ellipse)))
        return plane.Distance(curve->Value(first)) <= near && plane.Distance(curve->Value(last)) <= near;
    if (!curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve))) return false;
    constexpr int kSamples = 16;
    for (int i = 0; i <= kSamples; ++i) {
        if (plane.Distance(curve->Value(first + (last - first) * i / kSamples)) > near) return false;
    }
    return true;
}

}  // namespace

TopoDS_Shape withExactEllipticCuts(const TopoDS_Shape& side, const TopoDS_Shape& body, const gp_Pln& plane) {
    if (side.IsNull()) return side;
    // A plane nearly along the extrusion cuts an ellipse stretched to about its base's radius over the rise, whose
    // points lose digits as it grows: at a rise of 1e-7 its edges left the sides 4.8e-7 of themselves apart. There
    // the kernel's own cut, nearly straight, holds to rounding.
    const std::vector<gp_Elips> cuts = ellipticCuts(body, plane, 1e-3, true);
    const auto isCylinder = [](const TopoDS_Face& face) {
        gp_Elips circle;
        gp_Vec axis;
        return cylinderAsExtrusion(face, circle, axis);
    };
    bool anyCylinder = false;
    for (TopExp_Explorer it(side, TopAbs_FACE); it.More() && !anyCylinder; it.Next())
        anyCylinder = isCylinder(TopoDS::Face(it.Current()));
    if (cuts.empty() && !anyCylinder) return side;
    constexpr double kExact = 1e-9;
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
    TopExp::MapShapesAndAncestors(side, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>> ends;
    for (int i = 1; i <= facesOfEdges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesOfEdges.FindKey(i).Oriented(TopAbs_FORWARD));
        std::vector<TopoDS_Face> faces;
        for (const TopoDS_Shape& face : facesOfEdges(i)) {
            if (std::none_of(faces.begin(), faces.end(), [&](const TopoDS_Face& known) { return known.IsSame(face); }))
                faces.push_back(TopoDS::Face(face));
        }
        if (faces.size() != 2) continue;
        // The kernel cuts a cylinder in its exact ellipse, or within its tolerance of square in a circle off the
        // plane, and can fit the ellipse's curve in the cylinder's parameters to no better than a part in a hundred
        // of its radius: a bar of radius 0.0019 cut aslant came out 5.3e-4 of its side light. Where the edge lies in
        // the plane and each of its curves on a face keeps to it, it stays as the kernel made it.
        // Its curves keep to it within a part in 1e11 of how far out the edge lies: a bar of radius 0.0019 whose
        // ellipse's curve in the cylinder strayed 8.5e-10 came out 1.1e-8 of its side heavy.
        const bool onCylinder = std::any_of(faces.begin(), faces.end(), isCylinder);
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        // A curve that the kernel fitted to the cut and laid in the plane stays as it made it where no exact
        // ellipse is drawn for it, but the other edges are ended where it ends: the kernel ended the chords across
        // the ends of a bar cut 1e-5 off its axis 1.5e-8 past the circles, where its fitted cuts of the side met
        // them, and closing the cut face's loops then left the side 4e-8 of itself heavy.
        bool fittedInPlane = false;
        if (onCylinder && !curve.IsNull() && !farOffPlane(edge, plane)) {
            const double near = 1e-11 * (curve->Value(first).XYZ().Modulus() + curve->Value(last).XYZ().Modulus());
            const bool inPlane = keptCutInPlane(curve, first, last, plane, near);
            if (std::all_of(faces.begin(), faces.end(), [&](const TopoDS_Face& face) {
                    return curveOnFaceGap(edge, TopoDS::Face(face.Oriented(TopAbs_FORWARD))) <= near;
                })) {
                if (inPlane) ends.emplace_back(edge, edge);
                continue;
            }
            fittedInPlane = inPlane && curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve));
        }
        bool drawn = false;
        for (const gp_Elips& cut : cuts) {
            const TopoDS_Edge exact = onEllipse(edge, cut, Precision::Confusion(), onCylinder);
            if (exact.IsNull()) continue;
            drawn = true;
            bool sound = true;
            for (const TopoDS_Face& face : faces) {
                const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
                sound = withCurveOnFace(exact, edge, forward) && curveOnFaceGap(exact, forward) <= kExact;
                if (!sound) break;
            }
            if (sound) reshape->Replace(edge, exact);
            if (sound && onCylinder) ends.emplace_back(edge, exact);
            break;
        }
        if (!drawn && fittedInPlane) ends.emplace_back(edge, edge);
    }
    // The kernel ends the other edges at a cylinder's cut where its own crossings of them fall, a hair off the
    // ellipse's end: a chord of a bar's end came out 4.5e-8 short of it, which left the side 2e-6 of itself light.
    if (!ends.empty()) meetExactEnds(side, ends);
    return reshape->Apply(side);
}

// The faces where a sheet of the plane, centred under the body's box (from low to high) and large enough to cover it,
// meets the body; null for none, and false where the kernel fails.
bool sheetCut(const TopoDS_Shape& near, const gp_Pnt& low, const gp_Pnt& high, const gp_Pln& cutPlane,
              TopoDS_Shape& cut) {
    const double size = low.Distance(high) + 1;
    const gp_Vec normal(cutPlane.Axis().Direction());
    const gp_Vec toMiddle(cutPlane.Location(), gp_Pnt((low.XYZ() + high.XYZ()) * 0.5));
    const gp_Pnt foot = cutPlane.Location().Translated(toMiddle - normal * toMiddle.Dot(normal));
    const gp_Pnt origin = cuttingFrameOrigin(near, cutPlane, foot);
    const gp_Ax3 frame(origin, cutPlane.Axis().Direction(), cutPlane.Position().XDirection());
    const gp_Vec toFoot(origin, foot);
    const double u = toFoot.Dot(gp_Vec(frame.XDirection())), v = toFoot.Dot(gp_Vec(frame.YDirection()));
    const double reachOut = size * 2 + cutPlane.Location().Distance(foot);
    const TopoDS_Face sheet =
        BRepBuilderAPI_MakeFace(gp_Pln(frame), u - reachOut, u + reachOut, v - reachOut, v + reachOut).Face();
    // The kernel widens the edges and vertices of the body that it meets, which are the caller's: it works on a copy
    // of them.
    BRepAlgoAPI_Common common(sheet, ownCopy(near));
    if (!common.IsDone() || common.HasErrors()) return false;
    cut = facesOf(common.Shape());
    return true;
}

// The faces of the shape, each moved square by its own distance from the plane: the kernel may give a face of the
// body that lies within its tolerance of the plane inside as that face.
TopoDS_Shape facesMovedOntoPlane(const TopoDS_Shape& shape, const gp_Pln& plane) {
    BRep_Builder builder;
    TopoDS_Compound onPlane;
    builder.MakeCompound(onPlane);
    for (TopExp_Explorer it(facesOf(shape), TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        gp_Trsf square;
        square.SetTranslation(gp_Vec(plane.Axis().Direction()) * -heldOffset({face}, plane));
        builder.Add(onPlane, face.Moved(TopLoc_Location(square)));
    }
    return onPlane;
}

}  // namespace

double curveOnFaceGap(const TopoDS_Edge& edge, const TopoDS_Face& face, int samples) {
    double first = 0, last = 0, from = 0, to = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const Handle(Geom2d_Curve) inFace = BRep_Tool::CurveOnSurface(edge, face, from, to);
    if (curve.IsNull() || inFace.IsNull()) return INFINITY;
    const BRepAdaptor_Surface surface(face, Standard_False);
    double gap = 0;
    for (int i = 0; i <= samples; ++i) {
        const double t = first + (last - first) * i / samples;
        const gp_Pnt2d uv = inFace->Value(t);
        gap = std::max(gap, curve->Value(t).Distance(surface.Value(uv.X(), uv.Y())));
    }
    return gap;
}

TopoDS_Edge edgeOnStretch(const Handle(Geom_Curve) & exact, double tolerance, const TopoDS_Vertex& from, double begin,
                          const TopoDS_Vertex& to, double end) {
    BRep_Builder builder;
    TopoDS_Edge made;
    builder.MakeEdge(made, exact, tolerance);
    builder.Add(made, from.Oriented(TopAbs_FORWARD));
    builder.Add(made, to.Oriented(TopAbs_REVERSED));
    builder.Range(made, begin, end);
    for (const auto& [vertex, parameter] : {std::pair{from, begin}, std::pair{to, end}}) {
        const double gap = BRep_Tool::Pnt(vertex).Distance(exact->Value(parameter));
        if (gap > BRep_Tool::Tolerance(vertex)) builder.UpdateVertex(vertex, gap);
    }
    return made;
}

Acad::ErrorStatus section(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& faces) {
    if (body.IsNull() || !isFinite(plane.Location())) return Acad::eInvalidInput;
    return guarded([&] {
        const PlaneSpan span = planeSpan(body, plane);
        faces = TopoDS_Shape();
        if (span.lowest > kPointTolerance || span.highest < -kPointTolerance) return Acad::eOk;
        // Far from the origin the kernel's intersections lose digits, as they do for a slice: a ring a hundredth
        // across a million out, sectioned through its axis, came out parts in a hundred thousand over its annulus.
        // The body is sectioned as a slice cuts it, with the foot of its middle on the plane moved to the origin,
        // and the faces are moved back by the inverse of that very motion.
        const NearOrigin moved = movedNearOrigin(body, plane, span.foot);
        const TopLoc_Location& back = moved.back;
        const TopoDS_Shape& near = moved.body;
        // Where the plane holds faces of the body, the section is those faces as they are. The kernel gives their
        // edges as the body has them, splines beside the faces of a loft fitted along an arc, which bound a region
        // that cannot be lofted and whose area the kernel integrates parts in 10^4 off; and a plane a hair beyond
        // such a face misses the body for the kernel, or cuts those fitted faces.
        bool curvedInPlane = false;
        const std::vector<TopoDS_Face> held = facesInPlane(near, moved.plane, kPointTolerance, curvedInPlane);
        const bool crosses = span.lowest < -kPointTolerance && span.highest > kPointTolerance;
        if (!held.empty() && !crosses && !curvedInPlane) {
            faces = heldSection(held, moved.plane).Moved(back);
            return Acad::eOk;
        }
        // A body that crosses the plane elsewhere is sectioned in the plane of the faces it holds, and the section
        // is moved square back onto the plane: in a plane a hair beyond the faces the kernel would miss them.
        const gp_Vec onto = gp_Vec(moved.plane.Axis().Direction()) * (held.empty() ? 0 : heldOffset(held, moved.plane));
        const gp_Pln nearPlane = moved.plane.Translated(onto);
        gp_Trsf ontoPlane;
        ontoPlane.SetTranslation(onto.Reversed());
        const TopLoc_Location throughPlane = TopLoc_Location(back.Transformation() * ontoPlane);
        gp_Pnt low, high;
        tightBounds(near, low, high);
        const auto kernelCut = [&](const gp_Pln& cutPlane, TopoDS_Shape& cut) {
            return sheetCut(near, low, high, cutPlane, cut);
        };
        TopoDS_Shape cut;
        if (!kernelCut(nearPlane, cut)) return Acad::eGeneralModelingFailure;
        if (cut.IsNull()) return Acad::eOk;
        // The edges of faces that the plane holds, beside the faces it cuts, are exact as above.
        if (!held.empty()) cut = withExactCurves(cut, onEdgesOf(held));
        ShapeUpgrade_UnifySameDomain unify(cut, Standard_True, Standard_True, Standard_False);
        unify.Build();
        TopoDS_Shape merged =
            withExactMeridians(withExactEllipses(facesOf(unify.Shape()), near, nearPlane), near, nearPlane);
        const TopLoc_Location& placed = onto.Magnitude() > 0 ? throughPlane : back;
        // In the plane of a face the kernel can lose the rest of its cut, or a corner of it, with success: the plane of
        // the start face of a sweep round more than half a turn, which meets the sweep again half a turn on. A hair
        // inside the faces held, the plane meets the body across them and everywhere else, and the two sections must
        // match; where they do not, the section is the one inside, moved square onto the plane.
        const std::optional<gp_Dir> outward = heldOutward(held, nearPlane);
        if (!outward || merged.IsNull()) {
            faces = merged.IsNull() ? merged : merged.Moved(placed);
            return Acad::eOk;
        }
        const gp_Vec inward = gp_Vec(*outward) * -kInsideHeld;
        TopoDS_Shape inside;
        if (!kernelCut(nearPlane.Translated(inward), inside)) return Acad::eGeneralModelingFailure;
        if (inside.IsNull() || cutsAlike(merged, inside, kInsideHeld)) {
            faces = merged.Moved(placed);
            return Acad::eOk;
        }
        // The cut inside is taken where the faces held and the cut as far beyond them make it up too. The kernel can
        // also miss the loop that the plane a hair inside cuts across the faces held, so close to them (a turned body
        // sectioned in the plane of its start face): where the cut inside is the cut beyond, and the faces held with
        // it make up the cut in the plane, three cuts agree on the rest of the body and the faces held are exact, so
        // the cut in the plane stands. Where neither holds, no section is told.
        TopoDS_Shape beyond;
        if (!kernelCut(nearPlane.Translated(inward.Reversed()), beyond)) return Acad::eGeneralModelingFailure;
        BRep_Builder heldBuilder;
        TopoDS_Compound heldAndBeyond;
        heldBuilder.MakeCompound(heldAndBeyond);
        for (const TopoDS_Face& face : held) heldBuilder.Add(heldAndBeyond, face);
        if (!beyond.IsNull()) heldBuilder.Add(heldAndBeyond, beyond);
        if (!cutsAlike(heldAndBeyond, inside, 2 * kInsideHeld)) {
            if (beyond.IsNull() || !cutsAlike(inside, beyond, 2 * kInsideHeld) ||
                !cutsAlike(merged, heldAndBeyond, kInsideHeld))
                return Acad::eGeneralModelingFailure;
            faces = merged.Moved(placed);
            return Acad::eOk;
        }
        ShapeUpgrade_UnifySameDomain unifyInside(inside, Standard_True, Standard_True, Standard_False);
        unifyInside.Build();
        faces = facesMovedOntoPlane(unifyInside.Shape(), moved.plane).Moved(back);
        return Acad::eOk;
    });
}

namespace {

/// A point of a face with its parameters there.
struct FacePoint {
    gp_Pnt point;
    gp_Pnt2d uv;
};

/// Points of the face's own area, not merely of its surface: its middle when that lies inside, and a point just
/// inside the face beside the middle of each edge, so that a thin face is sampled as well as a broad one.
std::vector<FacePoint> pointsOnFace(const TopoDS_Face& face) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const BRepAdaptor_Surface surface(face);
    const double nudge = 1e-4 * std::hypot(u1 - u0, v1 - v0);
    std::vector<FacePoint> points;
    const auto tryAt = [&](const gp_Pnt2d& uv) {
        if (BRepClass_FaceClassifier(face, uv, 1e-9).State() != TopAbs_IN) return false;
        points.push_back({surface.Value(uv.X(), uv.Y()), uv});
        return true;
    };
    tryAt(gp_Pnt2d((u0 + u1) / 2, (v0 + v1) / 2));
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(it.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (curve.IsNull()) continue;
        gp_Pnt2d middle;
        gp_Vec2d tangent;
        curve->D1((first + last) / 2, middle, tangent);
        if (tangent.Magnitude() <= 0) continue;
        const gp_Vec2d aside = gp_Vec2d(-tangent.Y(), tangent.X()).Normalized() * nudge;
        if (!tryAt(middle.Translated(aside))) tryAt(middle.Translated(-aside));
    }
    return points;
}

/// The face's unit normal pointing out of its solid at the parameters; zero where it has none.
gp_Vec outwardNormalAt(const TopoDS_Face& face, const Handle(Geom_Surface) & surface, const gp_Pnt2d& uv) {
    GeomLProp_SLProps properties(surface, uv.X(), uv.Y(), 1, 1e-9);
    if (!properties.IsNormalDefined()) return {};
    gp_Vec normal(properties.Normal());
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    return normal;
}

bool isElementary(const Handle(Geom_Surface) & surface) {
    const GeomAdaptor_Surface adaptor(surface);
    switch (adaptor.GetType()) {
        case GeomAbs_Plane:
        case GeomAbs_Cylinder:
        case GeomAbs_Cone:
        case GeomAbs_Sphere:
        case GeomAbs_Torus: return true;
        default: return false;
    }
}

/// The half of a cone on one side of its apex: the lines from the apex that make it.
struct Nappe {
    gp_Pnt apex;
    gp_Vec into;         // the unit axis, from the apex into this half
    double angle = 0;    // between its lines and the axis, in (0, pi / 2)
    double outward = 1;  // 1 where the face's outward normal leans away from the axis, -1 where it leans towards it
};

/// A face of the original body, as the offset check asks about it: its plane, if it is flat, the half of its cone
/// that holds it, if it lies on one, and its box.
struct OriginalFace {
    TopoDS_Face face;
    Handle(Geom_Surface) surface;
    bool elementary = false;
    bool flat = false;
    gp_Pln plane;  // its normal pointing out of the solid
    std::optional<Nappe> nappe;
    Bnd_Box box;
};

/// The line that the curve runs along: a line, or a B-spline or Bezier curve whose poles all lie on one; false for
/// any other curve.
bool straightCurve(const Adaptor3d_Curve& curve, gp_Lin& line) {
    if (curve.GetType() == GeomAbs_Line) {
        line = curve.Line();
        return true;
    }
    std::vector<gp_Pnt> poles;
    if (curve.GetType() == GeomAbs_BSplineCurve) {
        const Handle(Geom_BSplineCurve) spline = curve.BSpline();
        for (int i = 1; i <= spline->NbPoles(); ++i) poles.push_back(spline->Pole(i));
    } else if (curve.GetType() == GeomAbs_BezierCurve) {
        const Handle(Geom_BezierCurve) bezier = curve.Bezier();
        for (int i = 1; i <= bezier->NbPoles(); ++i) poles.push_back(bezier->Pole(i));
    }
    if (poles.size() < 2) return false;
    const double length = poles.front().Distance(poles.back());
    if (length <= kPointTolerance) return false;
    line = gp_Lin(poles.front(), gp_Dir(gp_Vec(poles.front(), poles.back())));
    return std::all_of(poles.begin(), poles.end(),
                       [&](const gp_Pnt& pole) { return line.Distance(pole) <= 1e-9 * std::max(1.0, length); });
}

/// The apex, the unit axis and the half-angle of a cone, or of a line turned about an axis that it meets aslant;
/// false for any other surface.
bool coneOf(const Handle(Geom_Surface) & surface, gp_Pnt& apex, gp_Vec& axis, double& angle) {
    const GeomAdaptor_Surface adaptor(surface);
    if (adaptor.GetType() == GeomAbs_Cone) {
        const gp_Cone cone = adaptor.Cone();
        apex = cone.Apex();
        axis = gp_Vec(cone.Axis().Direction());
        angle = std::abs(cone.SemiAngle());
        return true;
    }
    gp_Lin line;
    if (adaptor.GetType() != GeomAbs_SurfaceOfRevolution || !straightCurve(*adaptor.BasisCurve(), line)) return false;
    const gp_Ax1 turn = adaptor.AxeOfRevolution();
    axis = gp_Vec(turn.Direction());
    const gp_Vec along(line.Direction());
    const gp_Vec square = along - axis * along.Dot(axis);
    angle = std::atan2(square.Magnitude(), std::abs(along.Dot(axis)));
    if (angle < 1e-9 || angle > M_PI / 2 - 1e-9) return false;
    // A line that passes the axis askew turns into a hyperboloid.
    const gp_Vec between(turn.Location(), line.Location());
    if (std::abs(between.Dot(axis.Crossed(along).Normalized())) > kPointTolerance) return false;
    const gp_Vec offAxis = between - axis * between.Dot(axis);
    apex = line.Location().Translated(along * (-offAxis.Dot(square) / square.SquareMagnitude()));
    return true;
}

/// The normal of the nappe at the point, leaning away from the axis, or turned by the face's `outward`; zero on the
/// axis.
gp_Vec nappeNormal(const Nappe& nappe, const gp_Pnt& point) {
    const gp_Vec from(nappe.apex, point);
    const gp_Vec radial = from - nappe.into * from.Dot(nappe.into);
    if (radial.Magnitude() <= kPointTolerance) return {};
    return (radial.Normalized() * std::cos(nappe.angle) - nappe.into * std::sin(nappe.angle)) * nappe.outward;
}

/// The half of the face's cone on the side of its apex where the face lies; none where the face reaches across the
/// apex or its surface is no cone. Along the lines of a cone, or of a line turned, runs the surface's second
/// parameter.
std::optional<Nappe> nappeOf(const TopoDS_Face& face, const Handle(Geom_Surface) & surface) {
    Nappe nappe;
    gp_Vec axis;
    if (!coneOf(surface, nappe.apex, axis, nappe.angle)) return std::nullopt;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
    const double first = gp_Vec(nappe.apex, surface->Value(u, v0)).Dot(axis);
    const double last = gp_Vec(nappe.apex, surface->Value(u, v1)).Dot(axis);
    if (first * last < 0 || std::abs(first + last) <= kPointTolerance) return std::nullopt;
    nappe.into = first + last > 0 ? axis : -axis;
    const gp_Vec outward = outwardNormalAt(face, surface, gp_Pnt2d(u, v));
    const gp_Vec leaning = nappeNormal(nappe, surface->Value(u, v));
    if (outward.Magnitude() <= 0 || leaning.Magnitude() <= 0) return std::nullopt;
    nappe.outward = outward.Dot(leaning) > 0 ? 1 : -1;
    return nappe;
}

OriginalFace originalFace(const TopoDS_Face& face, const Handle(Geom_Surface) & surface) {
    OriginalFace original{face, surface, isElementary(surface)};
    original.flat = facePlane(face, original.plane);
    if (!original.flat) original.nappe = nappeOf(face, surface);
    BRepBndLib::Add(face, original.box);
    return original;
}

/// The foot of the point on a face's whole surface, untrimmed: the nearest of its projections, on a cone the
/// nearest on the half that holds the face. A cone nearly flat lies close to its other half, and a point moved off
/// the face by more than a little can lie nearer to that.
struct Foot {
    bool found = false;
    double distance = 0;  // from the point, unsigned
    double along = 0;     // of the point from the surface, along the outward normal at the foot
    gp_Vec normal;
};

/// The foot on the nappe, on its line from the apex in the half-plane from the axis through the point, that line
/// running on past the apex: a cone grown with a sharp apex closes on an apex of its own beyond the old one, where
/// its side lies on the moved line past the old apex. None where the point lies on the axis.
Foot footOnNappe(const Nappe& nappe, const gp_Pnt& point) {
    Foot foot;
    const gp_Vec from(nappe.apex, point);
    const gp_Vec radial = from - nappe.into * from.Dot(nappe.into);
    if (radial.Magnitude() <= kPointTolerance) return foot;
    const gp_Vec out = radial.Normalized();
    const gp_Vec line = out * std::sin(nappe.angle) + nappe.into * std::cos(nappe.angle);
    const gp_Pnt nearest = nappe.apex.Translated(line * from.Dot(line));
    foot.normal = (out * std::cos(nappe.angle) - nappe.into * std::sin(nappe.angle)) * nappe.outward;
    foot.found = true;
    foot.distance = nearest.Distance(point);
    foot.along = gp_Vec(nearest, point).Dot(foot.normal);
    return foot;
}

Foot footOn(const OriginalFace& original, const gp_Pnt& point) {
    Foot foot;
    if (original.flat) {
        foot.found = true;
        foot.normal = gp_Vec(original.plane.Axis().Direction());
        foot.along = gp_Vec(original.plane.Location(), point).Dot(foot.normal);
        foot.distance = std::abs(foot.along);
        return foot;
    }
    if (original.nappe) return footOnNappe(*original.nappe, point);
    GeomAPI_ProjectPointOnSurf projection(point, original.surface);
    if (!projection.IsDone() || projection.NbPoints() == 0) return foot;
    double u = 0, v = 0;
    projection.LowerDistanceParameters(u, v);
    foot.normal = outwardNormalAt(original.face, original.surface, gp_Pnt2d(u, v));
    if (foot.normal.Magnitude() <= 0) return foot;
    foot.found = true;
    foot.distance = projection.LowerDistance();
    foot.along = gp_Vec(projection.NearestPoint(), point).Dot(foot.normal);
    return foot;
}

/// The point lies nearer to the original face than the distance. An elementary surface's own distance and the
/// face's box bound the face's distance from below and are cheap; only where both are nearer is the trimmed face
/// measured.
bool nearerThan(const OriginalFace& original, const Foot& foot, const gp_Pnt& point, double distance) {
    if (foot.found && original.elementary && foot.distance >= distance) return false;
    Bnd_Box at;
    at.Add(point);
    if (original.box.Distance(at) >= distance) return false;
    BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(point).Vertex(), original.face);
    return !nearest.IsDone() || nearest.Value() < distance;
}

/// A sharp offset of the original by the signed distance: each face of the body lies on the surface of one face
/// of the original moved by the distance along its outward normal, facing the same way, and no point of it lies
/// nearer to the original's boundary than the distance. A valid body that keeps a face that should have vanished
/// fails the second test: such a face lies nearer.
bool isSharpOffset(const TopoDS_Shape& offsetBody, const TopoDS_Shape& original, double distance) {
    std::vector<OriginalFace> originals;
    for (TopExp_Explorer it(original, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (surface.IsNull()) return false;
        originals.push_back(originalFace(face, surface));
    }
    gp_Pnt low, high;
    if (originals.empty() || !tightBounds(offsetBody, low, high)) return false;
    const double tolerance = 1e-6 * std::max(1.0, std::abs(distance)) + 1e-9 * low.Distance(high);
    const double reach = std::abs(distance) - tolerance;
    for (TopExp_Explorer it(offsetBody, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        const std::vector<FacePoint> points = surface.IsNull() ? std::vector<FacePoint>() : pointsOnFace(face);
        if (points.empty()) return false;
        // The original faces whose moved surface holds every point seen so far.
        std::vector<char> holds(originals.size(), 1);
        bool anyHolds = true;
        for (const FacePoint& at : points) {
            const gp_Vec normal = outwardNormalAt(face, surface, at.uv);
            anyHolds = false;
            for (size_t i = 0; i < originals.size(); ++i) {
                const Foot foot = footOn(originals[i], at.point);
                if (nearerThan(originals[i], foot, at.point, reach)) return false;
                holds[i] = holds[i] && foot.found && std::abs(foot.along - distance) <= tolerance &&
                           std::abs(foot.distance - std::abs(distance)) <= tolerance && normal.Dot(foot.normal) > 0.999;
                anyHolds = anyHolds || holds[i];
            }
            if (!anyHolds) return false;
        }
    }
    return true;
}

/// How far, in offset distances, a point of a moved face must keep from every other face of the original before the
/// offset check asks for it on the result: three clears the mitre of every edge of 39 degrees or more. Sharper
/// edges are taken one by one, by how far their own mitres reach.
constexpr double kMitreReach = 3;
/// An edge sharper than 5 degrees counts as one of 5, so that a knife edge cannot hide the rest of the body from
/// the check: a mitre that the kernel grows further out than that must lie on faces of the result there too.
constexpr double kMostMitreReach = 22.9;

/// An edge of the original whose mitre reaches further than `kMitreReach` distances from it.
struct Mitre {
    TopoDS_Edge edge;
    Bnd_Box box;
    double reach = 0;  // in offset distances
};

/// The edges of the original whose mitres, grown by an offset by the signed distance, reach past `kMitreReach`.
/// Where the outward normals of the two faces at an edge part by t and the edge bends the way the offset moves, out
/// of a convex edge or into a concave one, the moved faces meet 1 / cos(t / 2) distances from it, 1 / sin(a / 2)
/// for faces that meet at a, and the corner where an end square to the edge meets it lies one distance further
/// along. Elsewhere the moved faces part or cross within the distance. An edge is sampled along its length, since a
/// curved face meets its neighbour at an angle that changes along it.
std::vector<Mitre> farMitres(const TopoDS_Shape& original, double distance) {
    constexpr int kSamples = 8;
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndAncestors(original, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    const auto normalAt = [](const TopoDS_Edge& edge, const TopoDS_Face& face, double parameter) -> gp_Vec {
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (curve.IsNull() || surface.IsNull()) return {};
        const gp_Vec normal = outwardNormalAt(face, surface, curve->Value(parameter));
        return normal.Magnitude() > 0 ? normal.Normalized() : normal;
    };
    std::vector<Mitre> mitres;
    for (int index = 1; index <= facesAtEdge.Extent(); ++index) {
        const TopTools_ListOfShape& faces = facesAtEdge(index);
        if (faces.Extent() != 2 || faces.First().IsSame(faces.Last())) continue;
        const TopoDS_Face own = TopoDS::Face(faces.First()), other = TopoDS::Face(faces.Last());
        // The edge as the face holds it: the face lies to the left of its way, seen from outside.
        TopoDS_Edge edge;
        for (TopExp_Explorer it(own, TopAbs_EDGE); it.More() && edge.IsNull(); it.Next())
            if (it.Current().IsSame(facesAtEdge.FindKey(index))) edge = TopoDS::Edge(it.Current());
        if (edge.IsNull() || BRep_Tool::Degenerated(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        double reach = 0;
        for (int k = 0; k <= kSamples; ++k) {
            const double parameter = first + (last - first) * k / kSamples;
            gp_Pnt point;
            gp_Vec tangent;
            curve.D1(parameter, point, tangent);
            const gp_Vec ownNormal = normalAt(edge, own, parameter), otherNormal = normalAt(edge, other, parameter);
            if (tangent.Magnitude() <= 0 || ownNormal.Magnitude() <= 0 || otherNormal.Magnitude() <= 0) continue;
            if (edge.Orientation() == TopAbs_REVERSED) tangent.Reverse();
            const gp_Vec across = ownNormal.Crossed(otherNormal);
            if ((across.Dot(tangent) > 0) != (distance > 0)) continue;
            const double parted = std::atan2(across.Magnitude(), ownNormal.Dot(otherNormal));
            reach = std::max(reach, std::min(kMostMitreReach, 1 / std::max(std::cos(parted / 2), 1e-9)));
        }
        reach = std::hypot(reach, 1.0);
        if (reach <= kMitreReach) continue;
        Mitre mitre{edge, {}, reach};
        BRepBndLib::AddOptimal(edge, mitre.box, Standard_False, Standard_False);
        mitres.push_back(mitre);
    }
    return mitres;
}

/// A face of an offset body, as the offset check finds points on it.
struct ResultFace {
    TopoDS_Face face;
    Handle(Geom_Surface) surface;
    Bnd_Box box;
    gp_Pnt2d middle;  // of its parameters' range
};

/// The parameter moved by whole periods to lie nearest the middle of the face's range: a projection onto a closed
/// surface answers its first period, where the face may lie in another.
double intoPeriod(double parameter, bool periodic, double period, double middle) {
    return periodic ? parameter + period * std::round((middle - parameter) / period) : parameter;
}

/// Whether the point lies on one of the faces, within the tolerance.
bool onSomeFace(const std::vector<ResultFace>& faces, const gp_Pnt& point, double tolerance) {
    Bnd_Box at;
    at.Add(point);
    for (const ResultFace& face : faces) {
        if (face.box.Distance(at) > tolerance) continue;
        GeomAPI_ProjectPointOnSurf projection(point, face.surface);
        if (!projection.IsDone() || projection.NbPoints() == 0 || projection.LowerDistance() > tolerance) continue;
        double u = 0, v = 0;
        projection.LowerDistanceParameters(u, v);
        u = intoPeriod(u, face.surface->IsUPeriodic(), face.surface->IsUPeriodic() ? face.surface->UPeriod() : 0,
                       face.middle.X());
        v = intoPeriod(v, face.surface->IsVPeriodic(), face.surface->IsVPeriodic() ? face.surface->VPeriod() : 0,
                       face.middle.Y());
        if (BRepClass_FaceClassifier(face.face, gp_Pnt2d(u, v), 1e-9).State() != TopAbs_OUT) return true;
    }
    return false;
}

/// Whether the offset body is all of a sharp offset by the signed distance, not a fragment of one: where a point of
/// an original face, moved along its normal by the distance, keeps clear of every other face and of the mitres of
/// the original's edges, it lies on a face of the result. The faces of a fragment lie on moved faces too, and keep
/// clear of the original.
bool holdsEveryFace(const TopoDS_Shape& offsetBody, const TopoDS_Shape& original, double distance) {
    std::vector<OriginalFace> originals;
    for (TopExp_Explorer it(original, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (surface.IsNull()) return false;
        originals.push_back(originalFace(face, surface));
        // The plain box of a patch of a torus can fall short of the patch.
        originals.back().box = Bnd_Box();
        BRepBndLib::AddOptimal(face, originals.back().box, Standard_False, Standard_False);
    }
    std::vector<ResultFace> results;
    for (TopExp_Explorer it(offsetBody, TopAbs_FACE); it.More(); it.Next()) {
        ResultFace result{TopoDS::Face(it.Current()), BRep_Tool::Surface(TopoDS::Face(it.Current())), {}, {}};
        if (result.surface.IsNull()) return false;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(result.face, u0, u1, v0, v1);
        result.middle = gp_Pnt2d((u0 + u1) / 2, (v0 + v1) / 2);
        BRepBndLib::AddOptimal(result.face, result.box, Standard_False, Standard_False);
        results.push_back(result);
    }
    gp_Pnt low, high;
    if (results.empty() || !tightBounds(offsetBody, low, high)) return false;
    const double tolerance = 1e-6 * std::max(1.0, std::abs(distance)) + 1e-9 * low.Distance(high);
    const double clearance = kMitreReach * std::abs(distance);
    const std::vector<Mitre> mitres = farMitres(original, distance);
    for (size_t i = 0; i < originals.size(); ++i) {
        for (const FacePoint& at : pointsOnFace(originals[i].face)) {
            const gp_Vec normal = outwardNormalAt(originals[i].face, originals[i].surface, at.uv);
            if (normal.Magnitude() <= 0) continue;
            const gp_Pnt moved = at.point.Translated(normal * distance);
            Bnd_Box movedBox;
            movedBox.Add(moved);
            bool clear = true;
            // A face that curves back nearer than the distance to the moved point keeps no face there.
            for (size_t j = 0; j < originals.size() && clear; ++j) {
                const double keep = j == i ? std::abs(distance) - tolerance : clearance;
                clear = originals[j].box.Distance(movedBox) >= keep ||
                        !nearerThan(originals[j], footOn(originals[j], moved), moved, keep);
            }
            for (size_t k = 0; k < mitres.size() && clear; ++k) {
                const double keep = mitres[k].reach * std::abs(distance);
                if (mitres[k].box.Distance(movedBox) >= keep) continue;
                BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(moved).Vertex(), mitres[k].edge);
                clear = nearest.IsDone() && nearest.Value() >= keep;
            }
            if (clear && !onSomeFace(results, moved, tolerance)) return false;
        }
    }
    return true;
}

/// A body that is one planar face moved along a straight line, as that face and that move; false otherwise. Where
/// a direction is given, only a move along it counts: a box is a prism three ways.
bool asPrism(const TopoDS_Shape& body, TopoDS_Face& base, gp_Vec& along,
             const std::optional<gp_Dir>& direction = std::nullopt) {
    if (TopExp_Explorer(body, TopAbs_SOLID).More() == false) return false;
    std::vector<TopoDS_Face> planar;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        gp_Pln plane;
        if (facePlane(TopoDS::Face(it.Current()), plane)) planar.push_back(TopoDS::Face(it.Current()));
    }
    for (size_t i = 0; i < planar.size(); ++i) {
        for (size_t j = i + 1; j < planar.size(); ++j) {
            gp_Pln a, b;
            facePlane(planar[i], a);
            facePlane(planar[j], b);
            if (!a.Axis().Direction().IsOpposite(b.Axis().Direction(), 1e-9)) continue;
            if (direction && !a.Axis().Direction().IsParallel(*direction, 1e-9)) continue;
            GProp_GProps pa, pb;
            BRepGProp::SurfaceProperties(planar[i], pa);
            BRepGProp::SurfaceProperties(planar[j], pb);
            if (std::abs(pa.Mass() - pb.Mass()) > 1e-9 * std::max(1.0, pa.Mass())) continue;
            const gp_Vec move(pa.CentreOfMass(), pb.CentreOfMass());
            GProp_GProps whole, rebuilt;
            BRepGProp::VolumeProperties(body, whole);
            BRepGProp::VolumeProperties(BRepPrimAPI_MakePrism(TopoDS::Face(planar[i].Reversed()), move).Shape(),
                                        rebuilt);
            if (std::abs(std::abs(whole.Mass()) - std::abs(rebuilt.Mass())) > 1e-9 * std::abs(whole.Mass())) continue;
            base = TopoDS::Face(planar[i].Reversed());
            along = move;
            return true;
        }
    }
    return false;
}

double areaOf(const TopoDS_Shape& faces) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(faces, properties);
    return properties.Mass();
}

/// A loop that is one whole circle, however many arcs it was split into.
bool asCircle(const TopoDS_Wire& wire, gp_Circ& circle) {
    double turned = 0;
    bool first = true;
    for (TopExp_Explorer it(wire, TopAbs_EDGE); it.More(); it.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
        if (curve.GetType() != GeomAbs_Circle) return false;
        const gp_Circ piece = curve.Circle();
        if (first) {
            circle = piece;
            first = false;
        } else if (piece.Location().Distance(circle.Location()) > kPointTolerance ||
                   std::abs(piece.Radius() - circle.Radius()) > kPointTolerance) {
            return false;
        }
        turned += curve.LastParameter() - curve.FirstParameter();
    }
    return !first && std::abs(turned - 2 * M_PI) < 1e-9;
}

TopoDS_Face discFace(const gp_Pln& plane, const gp_Pnt& centre, double radius) {
    const gp_Circ circle(gp_Ax2(centre, plane.Axis().Direction(), plane.Position().XDirection()), radius);
    const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
    return BRepBuilderAPI_MakeFace(plane, wire).Face();
}

/// The area of the union of the discs, which lie in one plane: by Green's theorem over the arcs of their circles
/// that no other disc covers, each arc from a to b of a circle of radius r about (x, y), in the plane's own axes,
/// adding (r^2 (b - a) + r x (sin b - sin a) - r y (cos b - cos a)) / 2.
double unionArea(const gp_Pln& plane, const std::vector<gp_Circ>& discs) {
    const gp_Dir xAxis = plane.Position().XDirection(), yAxis = plane.Position().YDirection();
    const auto flat = [&](const gp_Pnt& p) {
        const gp_Vec from(plane.Location(), p);
        return gp_XY(from.Dot(gp_Vec(xAxis)), from.Dot(gp_Vec(yAxis)));
    };
    double twice = 0;
    for (size_t i = 0; i < discs.size(); ++i) {
        const gp_XY centre = flat(discs[i].Location());
        const double r = discs[i].Radius();
        // The angles of the circle that other discs cover, as intervals within [0, 2 pi).
        std::vector<std::pair<double, double>> covered;
        bool inside = false;
        for (size_t j = 0; j < discs.size() && !inside; ++j) {
            if (j == i) continue;
            const gp_XY other = flat(discs[j].Location()), toOther = other - centre;
            const double c = toOther.Modulus(), s = discs[j].Radius();
            // The same disc twice counts once, at its first place.
            const bool same = c <= kPointTolerance && std::abs(r - s) <= kPointTolerance;
            if (same ? j < i : c + r <= s) inside = true;
            if (same || c >= r + s || c + s <= r) continue;
            const double towards = std::atan2(toOther.Y(), toOther.X());
            const double half = std::acos(std::clamp((r * r + c * c - s * s) / (2 * r * c), -1.0, 1.0));
            const double from = std::fmod(towards - half + 4 * M_PI, 2 * M_PI);
            const double to = from + 2 * half;
            if (to > 2 * M_PI) {
                covered.emplace_back(0, to - 2 * M_PI);
                covered.emplace_back(from, 2 * M_PI);
            } else {
                covered.emplace_back(from, to);
            }
        }
        if (inside) continue;
        std::sort(covered.begin(), covered.end());
        const auto arc = [&](double a, double b) {
            if (b <= a) return;
            twice += r * r * (b - a) + r * centre.X() * (std::sin(b) - std::sin(a)) -
                     r * centre.Y() * (std::cos(b) - std::cos(a));
        };
        double reached = 0;
        for (const auto& [from, to] : covered) {
            arc(reached, from);
            reached = std::max(reached, to);
        }
        arc(reached, 2 * M_PI);
    }
    return twice / 2;
}

/// A face without holes offset in its plane with sharp corners; null when it cannot be drawn. The kernel's outline
/// offset with sharp corners gives up on some plain polygons that it offsets with round corners, such as I sections
/// drawn in whose flanges are about as thick as they stand out; an outline of straight edges that keeps every edge
/// is then mitred by hand.
TopoDS_Shape offsetPlainFace(const TopoDS_Face& face, double distance) {
    BRepOffsetAPI_MakeOffset offsetter(splitClosedEdges(face), GeomAbs_Intersection);
    offsetter.Perform(distance);
    if (!offsetter.IsDone() || offsetter.Shape().IsNull()) return mitredOutline(face, distance);
    TopoDS_Shape faces;
    if (!BOPAlgo_Tools::WiresToFaces(offsetter.Shape(), faces)) return mitredOutline(face, distance);
    return faces;
}

/// The face's outline offset in its plane with sharp corners, outward by a positive distance, its holes moving the
/// other way; null when it cannot be drawn. The kernel's outline offset runs round holes the wrong way and fails on
/// a lone circle, so whole circles are moved by hand; a hole that closes up is gone, holes that grow into each
/// other become one, and the holes must stay inside the outline, which the area tells. Of a face with other holes
/// the kernel makes the hole's inside a face too, so each such hole is moved as a face of its own and cut out;
/// those must stay apart.
TopoDS_Shape offsetOutline(const TopoDS_Face& base, double distance) {
    gp_Pln plane;
    if (!facePlane(base, plane)) return {};
    const TopoDS_Wire outer = BRepTools::OuterWire(base);
    std::vector<TopoDS_Wire> holes;
    std::vector<gp_Circ> roundHoles;
    for (TopExp_Explorer it(base, TopAbs_WIRE); it.More(); it.Next()) {
        const TopoDS_Wire wire = TopoDS::Wire(it.Current());
        if (wire.IsSame(outer)) continue;
        gp_Circ circle;
        if (asCircle(wire, circle)) {
            roundHoles.push_back(circle);
        } else {
            holes.push_back(wire);
        }
    }
    TopoDS_Shape faces;
    gp_Circ round;
    if (asCircle(outer, round)) {
        if (!holes.empty() || round.Radius() + distance <= kPointTolerance) return {};
        faces = discFace(plane, round.Location(), round.Radius() + distance);
    } else {
        BRepBuilderAPI_MakeFace polygonal(BRep_Tool::Surface(base), outer);
        if (!polygonal.IsDone()) return {};
        faces = offsetPlainFace(polygonal.Face(), distance);
        if (faces.IsNull()) return {};
        if (!holes.empty()) {
            const double outline = areaOf(faces);
            double holesArea = 0;
            TopTools_ListOfShape objects, tools;
            objects.Append(faces);
            for (const TopoDS_Wire& hole : holes) {
                BRepBuilderAPI_MakeFace inside(BRep_Tool::Surface(base), TopoDS::Wire(hole.Reversed()));
                if (!inside.IsDone()) return {};
                const TopoDS_Shape moved = offsetPlainFace(inside.Face(), -distance);
                const double area = moved.IsNull() ? 0 : areaOf(moved);
                if (!(area > 0 && area < outline)) return {};
                holesArea += area;
                tools.Append(moved);
            }
            BRepAlgoAPI_Cut cut;
            cut.SetArguments(objects);
            cut.SetTools(tools);
            cut.Build();
            if (!cut.IsDone() || cut.HasErrors()) return {};
            faces = facesOf(cut.Shape());
            const double expected = outline - holesArea;
            if (faces.IsNull() || std::abs(areaOf(faces) - expected) > 1e-9 * std::abs(expected)) return {};
        }
    }
    if (roundHoles.empty()) return faces;
    std::vector<gp_Circ> moved;
    for (const gp_Circ& hole : roundHoles) {
        const double radius = hole.Radius() - distance;
        if (radius > kPointTolerance) moved.push_back(gp_Circ(hole.Position(), radius));
    }
    if (moved.empty()) return faces;
    const double expected = areaOf(faces) - unionArea(plane, moved);
    TopTools_ListOfShape objects, tools;
    objects.Append(faces);
    for (const gp_Circ& hole : moved) tools.Append(discFace(plane, hole.Location(), hole.Radius()));
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(objects);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return {};
    const TopoDS_Shape holed = facesOf(cut.Shape());
    if (holed.IsNull() || std::abs(areaOf(holed) - expected) > 1e-9 * std::abs(expected)) return {};
    return holed;
}

/// Which ends of a body an offset moves along their normals: a free end moves, and one where the body runs on into
/// the next piece of a chain stays in its plane.
struct MovedEnds {
    bool start = true;
    bool end = true;
};

/// A prism's outline offset in its plane, extruded again over its length grown at its moved ends.
TopoDS_Shape offsetPrism(const TopoDS_Face& base, const gp_Vec& along, double distance, MovedEnds ends = {}) {
    const TopoDS_Shape faces = offsetOutline(base, distance);
    if (faces.IsNull()) return {};
    const gp_Vec unit = along.Normalized();
    gp_Trsf back;
    back.SetTranslation(-unit * (ends.start ? distance : 0));
    const double length = along.Magnitude() + (ends.start ? distance : 0) + (ends.end ? distance : 0);
    if (length <= kPointTolerance) return {};
    return BRepPrimAPI_MakePrism(faces.Moved(TopLoc_Location(back)), unit * length).Shape();
}

/// A body that is one planar face turned about an axis in its plane: the face, the axis turning from it into the
/// body, and the angle.
struct Revolved {
    TopoDS_Face base;
    gp_Ax1 axis;
    double angle = 0;
};

/// The axis of a face turned about one; false for other faces.
bool axisOfTurning(const TopoDS_Face& face, gp_Ax1& axis) {
    const BRepAdaptor_Surface surface(face);
    switch (surface.GetType()) {
        case GeomAbs_Cylinder: axis = surface.Cylinder().Axis(); return true;
        case GeomAbs_Cone: axis = surface.Cone().Axis(); return true;
        case GeomAbs_Torus: axis = surface.Torus().Axis(); return true;
        case GeomAbs_SurfaceOfRevolution: axis = surface.AxeOfRevolution(); return true;
        default: return false;
    }
}

bool asRevolved(const TopoDS_Shape& body, Revolved& revolved) {
    if (!TopExp_Explorer(body, TopAbs_SOLID).More()) return false;
    gp_Ax1 axis;
    bool turned = false;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More() && !turned; it.Next())
        turned = axisOfTurning(TopoDS::Face(it.Current()), axis);
    if (!turned) return false;
    // The two ends lie in planes through the axis.
    std::vector<TopoDS_Face> ends;
    std::vector<gp_Pln> planes;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        gp_Pln plane;
        if (!facePlane(TopoDS::Face(it.Current()), plane)) continue;
        if (std::abs(plane.Axis().Direction().Dot(axis.Direction())) > 1e-9 ||
            plane.Distance(axis.Location()) > kPointTolerance)
            continue;
        ends.push_back(TopoDS::Face(it.Current()));
        planes.push_back(plane);
    }
    if (ends.size() != 2) return false;
    GProp_GProps first, second;
    BRepGProp::SurfaceProperties(ends[0], first);
    BRepGProp::SurfaceProperties(ends[1], second);
    const gp_Vec along(axis.Direction());
    const auto radial = [&](const gp_Pnt& point) {
        const gp_Vec out(axis.Location(), point);
        return out - along * out.Dot(along);
    };
    const gp_Vec from = radial(first.CentreOfMass()), to = radial(second.CentreOfMass());
    if (from.Magnitude() <= kPointTolerance || to.Magnitude() <= kPointTolerance) return false;
    // Turning from the first end goes into the body, against that end's outward normal.
    if (along.Crossed(from).Dot(gp_Vec(planes[0].Axis().Direction())) > 0) axis.Reverse();
    double angle = from.AngleWithRef(to, gp_Vec(axis.Direction()));
    if (angle <= 0) angle += 2 * M_PI;
    const TopoDS_Face base = TopoDS::Face(ends[0].Reversed());
    // The same faces turned the same way integrate alike, so a plain integration tells them apart.
    const double whole = std::abs(volumeOf(body));
    if (std::abs(std::abs(volumeOf(revolution(base, axis, angle))) - whole) > 1e-9 * whole) return false;
    revolved = {base, axis, angle};
    return true;
}

/// The part of space beyond the level along the normal, which is square to the axis, and between the two angles
/// about the axis counted from `zero`: a prism square to the axis, its outline a square of half-size `reach`
/// clipped.
TopoDS_Shape wedgeBeyond(const gp_Ax1& axis, const gp_Dir& zero, double from, double to, const gp_Vec& normal,
                         double level, double reach) {
    const gp_Vec a(axis.Direction()), e1(zero), e2 = a.Crossed(e1);
    struct Flat {
        double x, y;
    };
    // Tangent of turning at an angle: a x u(angle).
    const auto tangent = [](double angle) { return Flat{-std::sin(angle), std::cos(angle)}; };
    std::vector<Flat> outline = {{-reach, -reach}, {reach, -reach}, {reach, reach}, {-reach, reach}};
    // Keeps the part where x·n >= c.
    const auto clip = [&outline](const Flat& n, double c) {
        std::vector<Flat> kept;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Flat p = outline[i], q = outline[(i + 1) % outline.size()];
            const double fp = p.x * n.x + p.y * n.y - c, fq = q.x * n.x + q.y * n.y - c;
            if (fp >= 0) kept.push_back(p);
            if ((fp >= 0) != (fq >= 0)) {
                const double t = fp / (fp - fq);
                kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        outline = kept;
    };
    clip({normal.Dot(e1), normal.Dot(e2)}, level);
    clip(tangent(from), 0);
    const Flat end = tangent(to);
    clip({-end.x, -end.y}, 0);
    if (outline.size() < 3) return {};
    BRepBuilderAPI_MakePolygon polygon;
    for (const Flat& p : outline) polygon.Add(axis.Location().Translated(e1 * p.x + e2 * p.y - a * reach));
    polygon.Close();
    if (!polygon.IsDone()) return {};
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face();
    return BRepPrimAPI_MakePrism(face, a * (2 * reach)).Shape();
}

/// The faces turned about the axis from the angle on by the turn. The kernel's Booleans miss where a plane crosses
/// a general surface of revolution far along it, and a circle turned about an axis in its plane is one, so round
/// outlines are turned as tori.
TopoDS_Shape turnedSolid(const TopoDS_Shape& faces, const gp_Ax1& axis, double from, double turn) {
    std::vector<gp_Circ> circles;
    bool round = true;
    for (TopExp_Explorer it(faces, TopAbs_WIRE); it.More() && round; it.Next()) {
        gp_Circ circle;
        round = asCircle(TopoDS::Wire(it.Current()), circle);
        circles.push_back(circle);
    }
    if (!round || circles.empty()) {
        gp_Trsf back;
        back.SetRotation(axis, from);
        return revolution(faces.Moved(TopLoc_Location(back)), axis, turn);
    }
    const gp_Vec a(axis.Direction());
    const auto torus = [&](const gp_Circ& circle) -> TopoDS_Shape {
        const gp_Vec out(axis.Location(), circle.Location());
        const gp_Vec radial = out - a * out.Dot(a);
        if (radial.Magnitude() <= circle.Radius() + kPointTolerance) return {};
        const gp_Pnt centre = axis.Location().Translated(a * out.Dot(a));
        const gp_Dir start = gp_Dir(radial).Rotated(axis, from);
        return BRepPrimAPI_MakeTorus(gp_Ax2(centre, axis.Direction(), start), radial.Magnitude(), circle.Radius(), turn)
            .Shape();
    };
    // The largest circle is the outline, the others its holes.
    std::sort(circles.begin(), circles.end(),
              [](const gp_Circ& x, const gp_Circ& y) { return x.Radius() > y.Radius(); });
    TopoDS_Shape solid = torus(circles.front());
    if (solid.IsNull() || circles.size() == 1) return solid;
    // Turned a whole turn, a hole clear of the outline and of the other holes lies wholly inside the outline's
    // torus, and its torus is a void there. The kernel's cut of one whole torus by another far from their axis
    // spends a second meeting their seams with the other's face, to find no crossing. A hole that touches the
    // outline or another hole is cut by the kernel, which splits the faces where they touch: a void that touched
    // the outline along a circle left a ring that every later slice through its axis and Boolean with a box
    // refused.
    const auto clear = [&circles] {
        for (size_t i = 1; i < circles.size(); ++i) {
            const gp_Pnt& centre = circles[i].Location();
            if (centre.Distance(circles[0].Location()) + circles[i].Radius() >= circles[0].Radius() - kPointTolerance)
                return false;
            for (size_t j = i + 1; j < circles.size(); ++j) {
                if (centre.Distance(circles[j].Location()) <=
                    circles[i].Radius() + circles[j].Radius() + kPointTolerance)
                    return false;
            }
        }
        return true;
    };
    if (turn >= 2 * M_PI && clear()) {
        BRep_Builder builder;
        TopoDS_Solid holed;
        builder.MakeSolid(holed);
        for (TopExp_Explorer shells(solid, TopAbs_SHELL); shells.More(); shells.Next())
            builder.Add(holed, shells.Current());
        for (size_t i = 1; i < circles.size(); ++i) {
            const TopoDS_Shape hole = torus(circles[i]);
            if (hole.IsNull()) return {};
            for (TopExp_Explorer shells(hole, TopAbs_SHELL); shells.More(); shells.Next())
                builder.Add(holed, shells.Current().Reversed());
        }
        return holed;
    }
    TopTools_ListOfShape objects, tools;
    objects.Append(solid);
    for (size_t i = 1; i < circles.size(); ++i) {
        const TopoDS_Shape hole = torus(circles[i]);
        if (hole.IsNull()) return {};
        tools.Append(hole);
    }
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(objects);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return {};
    return solidsOf(cut.Shape());
}

/// How closely the curves where a plane meets a torus or a cone are fitted anew, as a part of the surface's size.
constexpr double kFitPrecision = 1e-11;

/// A torus or a cone as a meridian turned about its axis: the point at (u, v) lies rho(v) from the axis along
/// cos(u) X + sin(u) Y and height(v) along it. For a torus of radii R and a, rho = R + a cos(v) and height =
/// a sin(v); for a cone of reference radius R and half-angle t, rho = R + v sin(t) and height = v cos(t).
struct TurnedMeridian {
    gp_Ax3 frame;
    bool torus = false;
    double radius = 0;  // R
    double other = 0;   // a for a torus, t for a cone

    explicit TurnedMeridian(const gp_Torus& surface)
        : frame(surface.Position()), torus(true), radius(surface.MajorRadius()), other(surface.MinorRadius()) {}
    explicit TurnedMeridian(const gp_Cone& surface)
        : frame(surface.Position()), radius(surface.RefRadius()), other(surface.SemiAngle()) {}

    double rho(double v) const { return torus ? radius + other * std::cos(v) : radius + v * std::sin(other); }
    double height(double v) const { return torus ? other * std::sin(v) : v * std::cos(other); }
    double rhoRate(double v) const { return torus ? -other * std::sin(v) : std::sin(other); }
    double heightRate(double v) const { return torus ? other * std::cos(v) : std::cos(other); }
};

/// The curve where a plane parallel to the axis of a torus or a cone meets it, on one of its two branches: with
/// the plane n · (x - O) = h for n = cos(phi) X + sin(phi) Y, the point at (u, v) lies in the plane where rho(v)
/// cos(u - phi) = h, so u = phi ± acos(h / rho(v)). Where |h| < R - a each branch of a torus is one loop round the
/// tube, met once at every v. Evaluated along an edge's range [first, last] with v running linearly from `fromV` to
/// `toV`: the point in the surface's parameters, in the plane's, and in space, and their first derivatives.
class PlaneTurnedCurve : public AdvApprox_EvaluatorFunction {
public:
    PlaneTurnedCurve(const TurnedMeridian& surface, const gp_Pln& plane, double branch, double turns, double first,
                     double last, double fromV, double toV)
        : surface_(surface),
          plane_(plane),
          branch_(branch),
          turns_(turns),
          first_(first),
          fromV_(fromV),
          rate_((toV - fromV) / (last - first)) {
        const gp_Ax3& frame = surface.frame;
        const gp_Vec x(frame.XDirection()), y(frame.YDirection()), n(plane.Axis().Direction());
        phi_ = std::atan2(n.Dot(y), n.Dot(x));
        level_ = n.Dot(gp_Vec(frame.Location(), plane.Location()));
    }

    /// u at v, on the branch, or NaN where the plane misses the surface's circle there.
    double u(double v) const {
        const double ratio = level_ / surface_.rho(v);
        return std::abs(ratio) < 1 ? phi_ + branch_ * std::acos(ratio) + 2 * M_PI * turns_ : NAN;
    }

    void Evaluate(Standard_Integer* dimension, Standard_Real /*range*/[2], Standard_Real* parameter,
                  Standard_Integer* derivative, Standard_Real* result, Standard_Integer* error) override {
        *error = 0;
        if (*dimension != 7 || *derivative > 1) {
            *error = 1;
            return;
        }
        const double v = fromV_ + (*parameter - first_) * rate_;
        const double rho = surface_.rho(v);
        const double ratio = level_ / rho;
        if (!(std::abs(ratio) < 1)) {
            *error = 1;
            return;
        }
        const double along = phi_ + branch_ * std::acos(ratio) + 2 * M_PI * turns_;
        const gp_Ax3& frame = surface_.frame;
        const gp_Vec x(frame.XDirection()), y(frame.YDirection()), z(frame.Direction());
        const gp_Vec out = x * std::cos(along) + y * std::sin(along);
        const gp_Pnt point = frame.Location().Translated(out * rho + z * surface_.height(v));
        const gp_Vec fromPlane(plane_.Location(), point);
        const gp_Vec planeX(plane_.XAxis().Direction()), planeY(plane_.YAxis().Direction());
        if (*derivative == 0) {
            const double values[7] = {along,     v,        fromPlane.Dot(planeX), fromPlane.Dot(planeY), point.X(),
                                      point.Y(), point.Z()};
            std::copy(values, values + 7, result);
            return;
        }
        // d/dv of u: -branch / sqrt(1 - ratio^2) times d(ratio)/dv, where d(ratio)/dv = -h rho'(v) / rho^2.
        const double dRatio = -level_ * surface_.rhoRate(v) / (rho * rho);
        const double dU = -branch_ * dRatio / std::sqrt(1 - ratio * ratio);
        const gp_Vec alongU = (y * std::cos(along) - x * std::sin(along)) * rho;
        const gp_Vec alongV = out * surface_.rhoRate(v) + z * surface_.heightRate(v);
        const gp_Vec dPoint = (alongU * dU + alongV) * rate_;
        const double values[7] = {dU * rate_, rate_,      dPoint.Dot(planeX), dPoint.Dot(planeY),
                                  dPoint.X(), dPoint.Y(), dPoint.Z()};
        std::copy(values, values + 7, result);
    }

private:
    TurnedMeridian surface_;
    gp_Pln plane_;
    double branch_, turns_, first_, fromV_, rate_;
    double phi_ = 0, level_ = 0;
};

/// The meridian's v of the point of a cone: its foot on the line of the cone's surface through the point.
double coneV(const TurnedMeridian& cone, const gp_Pnt& point) {
    const gp_Vec from(cone.frame.Location(), point), z(cone.frame.Direction());
    const double height = from.Dot(z), rho = (from - z * height).Magnitude();
    return (rho - cone.radius) * std::sin(cone.other) + height * std::cos(cone.other);
}

/// The edge's curve in space and on its two faces, a plane parallel to the other's axis and that torus or cone,
/// fitted anew over the same range and running the same way; false, the edge as it was, where the old curve is not
/// one of the curves where they meet or the fit falls short. On a torus v runs between the old curve's ends; on a
/// cone between its vertices: the kernel's fit of a plane and a cone nearly a cylinder can stop short of its vertex by
/// the edge's tolerance, and the face it bounds, of a plus grown along an arc, lost a part in 10^7 of it.
bool refitPlaneTurnedEdge(const TopoDS_Edge& edge, const TopoDS_Face& turnedFace, const TopoDS_Face& planeFace) {
    const BRepAdaptor_Surface adaptor(turnedFace);
    const TurnedMeridian surface =
        adaptor.GetType() == GeomAbs_Torus ? TurnedMeridian(adaptor.Torus()) : TurnedMeridian(adaptor.Cone());
    const gp_Pln plane = BRepAdaptor_Surface(planeFace).Plane();
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, turnedFace, first, last);
    if (old.IsNull() || !(last > first)) return false;
    const gp_Pnt2d start = old->Value(first), middle = old->Value((first + last) / 2), end = old->Value(last);
    double fromV = start.Y(), toV = end.Y();
    if (!surface.torus) {
        TopoDS_Vertex one, two;
        TopExp::Vertices(edge, one, two);
        if (one.IsNull() || two.IsNull()) return false;
        const gp_Pnt atStart = BRep_Tool::Pnt(one), atEnd = BRep_Tool::Pnt(two);
        const gp_Pnt oldStart = adaptor.Value(start.X(), start.Y());
        const bool swapped = oldStart.Distance(atEnd) < oldStart.Distance(atStart);
        fromV = coneV(surface, swapped ? atEnd : atStart);
        toV = coneV(surface, swapped ? atStart : atEnd);
    }
    // The branch and the turn that hold the old curve's middle.
    double branch = 0, turns = 0, nearest = INFINITY;
    for (const double side : {1.0, -1.0}) {
        const double u = PlaneTurnedCurve(surface, plane, side, 0, first, last, fromV, toV).u(middle.Y());
        if (std::isnan(u)) return false;
        const double turn = std::round((middle.X() - u) / (2 * M_PI));
        const double off = std::abs(u + 2 * M_PI * turn - middle.X());
        if (off < nearest) nearest = off, branch = side, turns = turn;
    }
    if (nearest > 1e-4) return false;
    PlaneTurnedCurve curve(surface, plane, branch, turns, first, last, fromV, toV);
    // To a part in 1e11 of the surface's size, in space and in the plane; its first parameters are angles.
    const double size = surface.torus ? surface.radius + surface.other : std::max(surface.rho(fromV), surface.rho(toV));
    const Handle(TColStd_HArray1OfReal) none = new TColStd_HArray1OfReal(1, 1, 0);
    const Handle(TColStd_HArray1OfReal) flat = new TColStd_HArray1OfReal(1, 2);
    flat->SetValue(1, kFitPrecision);
    flat->SetValue(2, kFitPrecision * size);
    const Handle(TColStd_HArray1OfReal) space = new TColStd_HArray1OfReal(1, 1, kFitPrecision * size);
    const AdvApprox_ApproxAFunction fit(0, 2, 1, none, flat, space, first, last, GeomAbs_C1, 14, 200, curve);
    if (!fit.IsDone() || !fit.HasResult()) return false;
    const int poles = fit.NbPoles();
    TColgp_Array1OfPnt2d onSurface(1, poles), onPlane(1, poles);
    TColgp_Array1OfPnt inSpace(1, poles);
    fit.Poles2d(1, onSurface);
    fit.Poles2d(2, onPlane);
    fit.Poles(1, inSpace);
    const TColStd_Array1OfReal& knots = fit.Knots()->Array1();
    const TColStd_Array1OfInteger& multiplicities = fit.Multiplicities()->Array1();
    const int degree = fit.Degree();
    const Handle(Geom_BSplineCurve) fitted = new Geom_BSplineCurve(inSpace, knots, multiplicities, degree);
    // The old curve runs along the new one within its tolerance, or v does not run evenly along it.
    const double tolerance = BRep_Tool::Tolerance(edge);
    const BRepAdaptor_Curve was(edge);
    for (int k = 0; k <= 8; ++k) {
        const double at = first + (last - first) * k / 8;
        if (was.Value(at).Distance(fitted->Value(at)) > tolerance) {
            GeomAPI_ProjectPointOnCurve onFitted(was.Value(at), fitted);
            if (onFitted.NbPoints() == 0 || onFitted.LowerDistance() > tolerance) return false;
        }
    }
    BRep_Builder builder;
    builder.UpdateEdge(edge, fitted, tolerance);
    builder.UpdateEdge(edge, new Geom2d_BSplineCurve(onSurface, knots, multiplicities, degree), turnedFace, tolerance);
    builder.UpdateEdge(edge, new Geom2d_BSplineCurve(onPlane, knots, multiplicities, degree), planeFace, tolerance);
    builder.Range(edge, first, last);
    return true;
}

/// The end of an edge of a circle or a line moved to the point, which lies on it: the edge's range changed to meet
/// it.
void rangeTo(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex, const gp_Pnt& point) {
    const BRepAdaptor_Curve curve(edge);
    double at = 0;
    if (curve.GetType() == GeomAbs_Circle) {
        at = ElCLib::Parameter(curve.Circle(), point);
    } else if (curve.GetType() == GeomAbs_Line) {
        at = ElCLib::Parameter(curve.Line(), point);
    } else {
        return;
    }
    TopoDS_Vertex from, to;
    TopExp::Vertices(edge, from, to);
    double first = curve.FirstParameter(), last = curve.LastParameter();
    const auto near = [&](double was) {
        return curve.IsPeriodic() ? at + curve.Period() * std::round((was - at) / curve.Period()) : at;
    };
    if (from.IsSame(vertex)) first = near(first);
    if (to.IsSame(vertex)) last = near(last);
    if (last > first) BRep_Builder().Range(edge, first, last);
}

/// The body with every edge where a plane parallel to the axis of a torus or a cone meets it fitted anew, its
/// vertices moved onto the fitted curves and the circles and lines that also end there ranged to meet them. The
/// kernel's Booleans fit such a curve on a torus only to a few ten-millionths of a unit, which on a round bar a few
/// tenths across, its ends moved along their normals, makes a ten-millionth of its volume. Each curve and vertex
/// moves within its tolerance. The body as it was where any of it fails, but for an edge on a cone that cannot be
/// fitted, which is left as the kernel made it.
TopoDS_Shape withRefittedPlaneTurnedEdges(const TopoDS_Shape& body) {
    BRepBuilderAPI_Copy copier(body);
    if (!copier.IsDone()) return body;
    const TopoDS_Shape copy = copier.Shape();
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge, edgesAtVertex;
    TopExp::MapShapesAndAncestors(copy, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    TopExp::MapShapesAndAncestors(copy, TopAbs_VERTEX, TopAbs_EDGE, edgesAtVertex);
    TopTools_IndexedMapOfShape refitted;
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesAtEdge.FindKey(i));
        const TopTools_ListOfShape& faces = facesAtEdge(i);
        if (faces.Extent() != 2 || BRep_Tool::Degenerated(edge)) continue;
        const GeomAbs_CurveType type = BRepAdaptor_Curve(edge).GetType();
        if (type != GeomAbs_BSplineCurve && type != GeomAbs_BezierCurve && type != GeomAbs_OtherCurve) continue;
        TopoDS_Face turnedFace, planeFace;
        gp_Dir axis;
        bool torus = false;
        for (const TopoDS_Shape& face : faces) {
            const BRepAdaptor_Surface surface(TopoDS::Face(face));
            if (surface.GetType() == GeomAbs_Torus || surface.GetType() == GeomAbs_Cone) {
                turnedFace = TopoDS::Face(face);
                torus = surface.GetType() == GeomAbs_Torus;
                axis = torus ? surface.Torus().Axis().Direction() : surface.Cone().Axis().Direction();
            }
            if (surface.GetType() == GeomAbs_Plane) planeFace = TopoDS::Face(face);
        }
        if (turnedFace.IsNull() || planeFace.IsNull()) continue;
        const gp_Dir normal = BRepAdaptor_Surface(planeFace).Plane().Axis().Direction();
        if (std::abs(normal.Dot(axis)) > 1e-12) continue;
        if (refitPlaneTurnedEdge(edge, turnedFace, planeFace)) {
            refitted.Add(edge);
        } else if (torus) {
            return body;
        }
    }
    if (refitted.IsEmpty()) return body;
    BRep_Builder builder;
    for (int i = 1; i <= refitted.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(refitted(i));
        TopoDS_Vertex from, to;
        TopExp::Vertices(edge, from, to);
        const BRepAdaptor_Curve curve(edge);
        for (const auto& [vertex, point] : {std::pair(from, curve.Value(curve.FirstParameter())),
                                            std::pair(to, curve.Value(curve.LastParameter()))}) {
            if (vertex.IsNull() || point.Distance(BRep_Tool::Pnt(vertex)) > BRep_Tool::Tolerance(vertex)) return body;
            builder.UpdateVertex(vertex, point, BRep_Tool::Tolerance(vertex));
            for (const TopoDS_Shape& other : edgesAtVertex.FindFromKey(vertex))
                if (!refitted.Contains(other)) rangeTo(TopoDS::Edge(other), vertex, point);
        }
    }
    return BRepCheck_Analyzer(copy).IsValid() ? copy : body;
}

/// The faces with every whole circle among their edges that lies in a plane through the axis, clear of it, drawn
/// again to start at its point farthest from the axis. The kernel turns such a circle into a torus only when it
/// starts there, and into a general surface of revolution otherwise, whose curve where a moved end's plane cuts it
/// the kernel fits only to a millionth of a unit or so, and which the refit of such curves does not know: a plate
/// with a round hole grown along an arc of radius 113 kept the hole's face 1.5e-6 from its edge at the moved end.
TopoDS_Shape withCirclesStartingAway(const TopoDS_Shape& faces, const gp_Ax1& axis) {
    const gp_Vec a(axis.Direction());
    BRepTools_ReShape reshape;
    reshape.ModeConsiderLocation() = Standard_True;
    bool redrawn = false;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(faces, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsClosed(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        if (curve.GetType() != GeomAbs_Circle ||
            std::abs(curve.LastParameter() - curve.FirstParameter() - 2 * M_PI) > 1e-9)
            continue;
        const gp_Circ circle = curve.Circle();
        const gp_Vec out(axis.Location(), circle.Location());
        const gp_Vec radial = out - a * out.Dot(a);
        if (std::abs(gp_Vec(circle.Axis().Direction()).Dot(a)) > 1e-12 ||
            std::abs(gp_Vec(circle.Axis().Direction()).Dot(out)) > kPointTolerance ||
            radial.Magnitude() <= circle.Radius() + kPointTolerance)
            continue;
        const gp_Circ away(gp_Ax2(circle.Location(), circle.Axis().Direction(), gp_Dir(radial)), circle.Radius());
        const TopoDS_Edge forward = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
        reshape.Replace(forward, BRepBuilderAPI_MakeEdge(away).Edge());
        redrawn = true;
    }
    return redrawn ? reshape.Apply(faces) : faces;
}

/// A turned body's outline offset in its plane and turned again, its moved ends moved along their normals: outward,
/// the turned faces run on past the old ends until they meet the moved ones; inward, the moved ends cut them short.
/// The cut at each end is kept to a wedge about that end, so that a body of more than half a turn keeps its far
/// side. Null where the outline reaches the axis or the ends would meet.
TopoDS_Shape offsetRevolved(const Revolved& revolved, double distance, MovedEnds ends = {}) {
    const TopoDS_Shape section = offsetOutline(revolved.base, distance);
    if (section.IsNull()) return {};
    const gp_Ax1& axis = revolved.axis;
    gp_Pnt low, high;
    if (!tightBounds(section, low, high)) return {};
    const double reach = 2 * (axis.Location().Distance(low) + low.Distance(high)) + std::abs(distance) + 1;
    const TopoDS_Edge axisLine = BRepBuilderAPI_MakeEdge(gp_Lin(axis), -reach, reach).Edge();
    BRepExtrema_DistShapeShape toAxis(section, axisLine);
    if (!toAxis.IsDone() || toAxis.Value() <= std::abs(distance) * (1 + 1e-6) + kPointTolerance) return {};
    const double nearest = toAxis.Value(), angle = revolved.angle;
    const double runOn = distance > 0 ? std::asin(distance / nearest) : 0;
    const double stopShort = distance < 0 ? std::asin(-distance / nearest) : 0;
    const int moved = (ends.start ? 1 : 0) + (ends.end ? 1 : 0);
    // What is left of the turn between the ends once they have run on.
    const double gap = 2 * M_PI - angle - moved * runOn;
    // What is left of the turn between the ends once they have stopped short.
    const double room = angle - moved * stopShort;
    if (gap <= 0 || room <= 0) return {};
    const double margin = std::min({0.01, room / 4, gap / 8});
    // Outward, the turned outline runs on well past where the moved end will cut it, so that the cut is not a
    // sliver between two planes almost alike, which the kernel's Booleans can miss.
    const double beyond = distance > 0 ? runOn + std::min(0.1, gap / 4) : 0;
    const double beforeStart = ends.start ? beyond : 0, pastEnd = ends.end ? beyond : 0;
    const TopoDS_Shape turned =
        turnedSolid(withCirclesStartingAway(section, axis), axis, -beforeStart, angle + beforeStart + pastEnd);
    if (turned.IsNull()) return {};
    if (moved == 0) return withRefittedPlaneTurnedEdges(solidsOf(turned));
    GProp_GProps centre;
    BRepGProp::SurfaceProperties(revolved.base, centre);
    const gp_Vec a(axis.Direction()), out(axis.Location(), centre.CentreOfMass());
    const gp_Dir zero(out - a * out.Dot(a));
    const gp_Vec startTangent = a.Crossed(gp_Vec(zero));
    const gp_Vec endTangent = startTangent.Rotated(gp_Ax1(gp::Origin(), axis.Direction()), angle);
    TopTools_ListOfShape objects, tools;
    objects.Append(turned);
    const auto cutBy = [&tools](const TopoDS_Shape& tool) {
        if (!tool.IsNull()) tools.Append(tool);
    };
    if (ends.start)
        cutBy(wedgeBeyond(axis, zero, -beyond - margin, stopShort + margin, -startTangent, distance, reach));
    if (ends.end)
        cutBy(
            wedgeBeyond(axis, zero, angle - stopShort - margin, angle + beyond + margin, endTangent, distance, reach));
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(objects);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return {};
    return withRefittedPlaneTurnedEdges(solidsOf(cut.Shape()));
}

/// Where the face, turned a whole turn about the axis, crosses the half-plane from the axis toward `zero`: the
/// face's meridian there, or for a flat face square to the axis the segment between its circles. Null when the face
/// is not such a face.
TopoDS_Shape meridianOf(const TopoDS_Face& face, const gp_Ax1& axis, const gp_Dir& zero) {
    const gp_Vec a(axis.Direction());
    const gp_Lin line(axis);
    const auto inHalfPlane = [&](double height, double radius) {
        return axis.Location().Translated(a * height + gp_Vec(zero) * radius);
    };
    const BRepAdaptor_Surface adaptor(face);
    if (adaptor.GetType() == GeomAbs_Plane) {
        // Bounded by whole circles about the axis: the segment runs from the least radius to the greatest.
        double least = INFINITY, most = 0;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
            if (curve.GetType() != GeomAbs_Circle) return {};
            const gp_Circ circle = curve.Circle();
            if (!circle.Axis().IsParallel(axis, 1e-9) || line.Distance(circle.Location()) > kPointTolerance) return {};
            least = std::min(least, circle.Radius()), most = std::max(most, circle.Radius());
        }
        if (!(most - least > kPointTolerance) || least <= kPointTolerance) return {};
        const double height = gp_Vec(axis.Location(), adaptor.Plane().Location()).Dot(a);
        return BRepBuilderAPI_MakeEdge(inHalfPlane(height, least), inHalfPlane(height, most)).Edge();
    }
    // A surface turned about the axis: its curve of constant turn through the half-plane, over the face's span.
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const gp_Pnt middle = surface->Value((u0 + u1) / 2, (v0 + v1) / 2);
    const gp_Vec out(axis.Location(), middle);
    const gp_Vec radial = out - a * out.Dot(a);
    if (radial.Magnitude() <= kPointTolerance) return {};
    const gp_Pnt there = inHalfPlane(out.Dot(a), radial.Magnitude());
    GeomAPI_ProjectPointOnSurf foot(there, surface);
    if (foot.NbPoints() == 0 || foot.LowerDistance() > kPointTolerance) return {};
    double u = 0, v = 0;
    foot.LowerDistanceParameters(u, v);
    const Handle(Geom_Curve) meridian = surface->UIso(u);
    if (meridian.IsNull()) return {};
    BRepBuilderAPI_MakeEdge edge(meridian, v0, v1);
    return edge.IsDone() ? TopoDS_Shape(edge.Edge()) : TopoDS_Shape();
}

/// Whether the point of the loops' plane lies within an odd number of them, each a face bounded by one loop.
bool withinOddLoops(const std::vector<TopoDS_Face>& loops, const gp_Pnt& point) {
    int within = 0;
    for (const TopoDS_Face& loop : loops) {
        const BRepAdaptor_Surface surface(loop);
        if (surface.GetType() != GeomAbs_Plane) return false;
        double u = 0, v = 0;
        ElSLib::Parameters(surface.Plane(), point, u, v);
        IntTools_FClass2d classifier(loop, Precision::Confusion());
        // A loop that runs the other way bounds all of the plane outside it.
        const bool outside = classifier.PerformInfinitePoint() == TopAbs_IN;
        if ((classifier.Perform(gp_Pnt2d(u, v)) == TopAbs_IN) != outside) ++within;
    }
    return within % 2 == 1;
}

/// The one face that the loops of the edges bound, in their plane; null when they enclose no one face.
TopoDS_Face sectionWithin(const TopoDS_Compound& edges) {
    TopoDS_Shape wires, faces;
    if (BOPAlgo_Tools::EdgesToWires(edges, wires) != 0 || !BOPAlgo_Tools::WiresToFaces(wires, faces)) return {};
    // The loops bound the section's faces and the faces of its holes alike. Each loop parts the body from what lies
    // outside it, and the plane beyond all of them is outside, so the section's faces are those within an odd
    // number of loops. That is asked in the plane: the kernel's solid classifier meets the body's faces by their
    // equations, and a point of the section of a pipe turned round a whole circle of radius 100 m counted as
    // outside it.
    std::vector<TopoDS_Face> loops;
    for (TopExp_Explorer it(wires, TopAbs_WIRE); it.More(); it.Next()) {
        const TopoDS_Wire& wire = TopoDS::Wire(it.Current());
        if (!BRep_Tool::IsClosed(wire)) continue;
        const BRepBuilderAPI_MakeFace loop(wire, Standard_True);
        if (!loop.IsDone()) return {};
        loops.push_back(loop.Face());
    }
    TopoDS_Face section;
    for (TopExp_Explorer found(faces, TopAbs_FACE); found.More(); found.Next()) {
        const TopoDS_Face face = TopoDS::Face(found.Current());
        const std::vector<FacePoint> points = pointsOnFace(face);
        if (points.empty()) return {};
        if (!withinOddLoops(loops, points.front().point)) continue;
        if (!section.IsNull()) return {};
        section = face;
    }
    return section;
}

/// The section of a whole turn in the half-plane from the axis toward `zero`, built from the faces' meridians so
/// that it is as exact as the faces: the kernel finds where a plane meets a moved surface of revolution only by
/// approximation, even where the plane holds the axis. Null when the meridians enclose no one face.
TopoDS_Face wholeTurnSection(const TopoDS_Shape& body, const gp_Ax1& axis, const gp_Dir& zero) {
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Shape meridian = meridianOf(TopoDS::Face(it.Current()), axis, zero);
        if (meridian.IsNull()) return {};
        builder.Add(edges, meridian);
    }
    return sectionWithin(edges);
}

/// A body turned a whole turn about an axis: every face of it is turned about that one axis or flat and square to
/// it, and the body is what its section in a half-plane from the axis traces in a whole turn. That section, one
/// face, is the base.
bool asWholeTurn(const TopoDS_Shape& body, Revolved& revolved) {
    if (!hasSolid(body)) return false;
    gp_Ax1 axis;
    bool turned = false;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More() && !turned; it.Next())
        turned = axisOfTurning(TopoDS::Face(it.Current()), axis);
    if (!turned) return false;
    const gp_Lin line(axis);
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        gp_Ax1 own;
        gp_Pln plane;
        if (axisOfTurning(face, own)) {
            if (!own.IsParallel(axis, 1e-9) || line.Distance(own.Location()) > kPointTolerance) return false;
        } else if (!facePlane(face, plane) || !plane.Axis().IsParallel(axis, 1e-9)) {
            return false;
        }
    }
    // The plane through the axis, its half on the side of `zero` holding the section.
    const gp_Dir normal = gp_Dir(axis.Direction()).IsParallel(gp::DZ(), 1e-3) ? gp::DX() : gp::DZ();
    const gp_Dir across(gp_Vec(axis.Direction()).Crossed(gp_Vec(normal)));
    const gp_Dir zero(gp_Vec(across).Crossed(gp_Vec(axis.Direction())));
    const TopoDS_Face base = wholeTurnSection(body, axis, zero);
    if (base.IsNull()) return false;
    const double whole = std::abs(volumeOf(body));
    if (std::abs(std::abs(volumeOf(revolution(base, axis, 2 * M_PI))) - whole) > 1e-9 * whole) return false;
    revolved = {base, axis, 2 * M_PI};
    return true;
}

/// The axis of the first face of the body turned about one; false where it has none.
bool firstTurningAxis(const TopoDS_Shape& body, gp_Ax1& axis) {
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        if (axisOfTurning(TopoDS::Face(it.Current()), axis)) return true;
    }
    return false;
}

/// Whether every face of the body is turned about the axis, or flat and square to it or through it: the body then
/// keeps one section from one flat face through the axis to the next.
bool onlyTurnedFaces(const TopoDS_Shape& body, const gp_Ax1& axis) {
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        gp_Ax1 own;
        gp_Pln plane;
        if (axisOfTurning(face, own)) {
            if (!alongOneLine(own, axis)) return false;
        } else if (!facePlane(face, plane)) {
            return false;
        } else if (!plane.Axis().IsParallel(axis, 1e-9) &&
                   !(plane.Axis().IsNormal(axis, 1e-9) && plane.Distance(axis.Location()) <= kPointTolerance)) {
            return false;
        }
    }
    return true;
}

gp_Pnt centreOf(const TopoDS_Face& face) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return properties.CentreOfMass();
}

/// The angle about the axis from `zero`, which is square to it, to the point, in [0, 2 pi).
double angleAbout(const gp_Ax1& axis, const gp_Dir& zero, const gp_Pnt& point) {
    const gp_Vec a(axis.Direction()), out(axis.Location(), point);
    const double angle = gp_Vec(zero).AngleWithRef(out - a * out.Dot(a), a);
    return angle < 0 ? angle + 2 * M_PI : angle;
}

/// Whether two flat faces cover one region: they weigh alike about one centre, and every point asked along the
/// edges of each lies on an edge of the other within the tolerance.
bool sameRegion(const TopoDS_Face& one, const TopoDS_Face& two, double tolerance) {
    constexpr int kSteps = 6;
    GProp_GProps first, second;
    BRepGProp::SurfaceProperties(one, first);
    BRepGProp::SurfaceProperties(two, second);
    if (std::abs(first.Mass() - second.Mass()) > 1e-9 * std::abs(first.Mass()) ||
        first.CentreOfMass().Distance(second.CentreOfMass()) > tolerance)
        return false;
    for (const auto& [from, onto] : {std::pair{&one, &two}, std::pair{&two, &one}}) {
        BRep_Builder builder;
        TopoDS_Compound edges;
        builder.MakeCompound(edges);
        for (TopExp_Explorer it(*onto, TopAbs_EDGE); it.More(); it.Next()) builder.Add(edges, it.Current());
        for (TopExp_Explorer it(*from, TopAbs_EDGE); it.More(); it.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
            if (BRep_Tool::Degenerated(edge)) continue;
            const BRepAdaptor_Curve curve(edge);
            for (int k = 0; k <= kSteps; ++k) {
                const gp_Pnt point =
                    curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kSteps);
                const BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(point).Vertex(), edges);
                if (!nearest.IsDone() || nearest.Value() > tolerance) return false;
            }
        }
    }
    return true;
}

/// A stretch of turn about an axis, from one angle to a greater one.
struct Span {
    double from, to;
};

/// A stretch that two turns share, and where the other turn starts, counted the way that holds that stretch.
struct Shared {
    Span span;
    double otherFrom;
};

/// The stretches of the turn [0, turn] that a turn `other` from the angle `start` about the same axis covers too,
/// in order; none shorter than `least`. Neither turn is more than a whole one, `start` lies in [0, 2 pi), and is 0
/// where either is a whole turn.
std::vector<Shared> sharedSpans(double turn, double start, double other, double least) {
    std::vector<Shared> shared;
    for (const double from : {start - 2 * M_PI, start}) {
        const Span span{std::max(0.0, from), std::min(turn, from + other)};
        if (span.to - span.from > least) shared.push_back({span, from});
    }
    return shared;
}

/// The stretches that the Boolean of the turn [0, turn] with a turn `other` covers, given the stretches that the
/// two share; a whole turn from 0 where a union closes the circle.
std::vector<Span> answerSpans(BoolOp operation, double turn, double other, const std::vector<Shared>& shared,
                              double least) {
    switch (operation) {
        case BoolOp::intersect: {
            std::vector<Span> common;
            for (const Shared& each : shared) common.push_back(each.span);
            return common;
        }
        case BoolOp::subtract: {
            std::vector<Span> left;
            double from = 0;
            for (const Shared& each : shared) {
                if (each.span.from - from > least) left.push_back({from, each.span.from});
                from = each.span.to;
            }
            if (turn - from > least) left.push_back({from, turn});
            return left;
        }
        case BoolOp::unite: {
            // Sharing a stretch at each end, the other turn closes the circle.
            if (shared.size() == 2) return {{0, 2 * M_PI}};
            const double from = shared.front().otherFrom;
            const Span both{std::min(0.0, from), std::max(turn, from + other)};
            if (both.to - both.from >= 2 * M_PI - least) return {{0, 2 * M_PI}};
            return {both};
        }
    }
    return {};
}

/// Whether the second axis keeps within the tolerance of the first's line wherever either body reaches: axes a hair
/// out of parallel part by their angle times the distance along them.
bool oneAxisOverBoth(const gp_Ax1& one, const gp_Ax1& two, const TopoDS_Shape& first, const TopoDS_Shape& second) {
    Bnd_Box box;
    BRepBndLib::Add(first, box);
    BRepBndLib::Add(second, box);
    if (box.IsVoid()) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    double farthest = 0;
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            for (const double z : {z0, z1}) farthest = std::max(farthest, one.Location().Distance(gp_Pnt(x, y, z)));
        }
    }
    const double angle = one.Direction().Angle(two.Direction());
    return std::min(angle, M_PI - angle) * farthest <= kPointTolerance;
}

/// Whether the planes are one: parallel, and each through the other's point.
bool samePlane(const gp_Pln& first, const gp_Pln& second) {
    const gp_Vec normal(first.Axis().Direction());
    return std::abs(normal.Dot(gp_Vec(second.Axis().Direction()))) > 1 - 1e-12 &&
           std::abs(normal.Dot(gp_Vec(first.Location(), second.Location()))) <= kPointTolerance;
}

/// The face turned to face the way that turning about the axis carries it.
TopoDS_Face facingTurn(const TopoDS_Face& face, const gp_Ax1& axis) {
    gp_Pln plane;
    if (!facePlane(face, plane)) return face;
    const gp_Vec a(axis.Direction()), out(axis.Location(), centreOf(face));
    const gp_Vec way = a.Crossed(out - a * out.Dot(a));
    return gp_Vec(plane.Axis().Direction()).Dot(way) < 0 ? TopoDS::Face(face.Reversed()) : face;
}

/// The faces of the shape that are wider than the point tolerance, each facing the way of turning about the axis.
std::vector<TopoDS_Face> sectionFaces(const TopoDS_Shape& shape, const gp_Ax1& axis) {
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        if (box.IsVoid() || areaOf(face) <= kPointTolerance * std::sqrt(box.SquareExtent())) continue;
        faces.push_back(facingTurn(face, axis));
    }
    return faces;
}

/// The Boolean of two sections that lie in one plane, faces that meet along an edge merged; false where the kernel
/// cannot work it.
bool sectionBoolean(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second, const gp_Ax1& axis,
                    std::vector<TopoDS_Face>& faces) {
    const std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm = performed(operation, first, second, 0);
    if (!done(*algorithm)) return false;
    const TopoDS_Shape made = algorithm->Shape();
    faces = sectionFaces(TopExp_Explorer(made, TopAbs_FACE).More() ? unifyFaces(made) : made, axis);
    return true;
}

/// Whether two sections are made up of the same regions.
bool sameSection(const std::vector<TopoDS_Face>& one, const std::vector<TopoDS_Face>& two) {
    return one.size() == two.size() && std::all_of(one.begin(), one.end(), [&](const TopoDS_Face& face) {
               return std::any_of(two.begin(), two.end(),
                                  [&](const TopoDS_Face& other) { return sameRegion(face, other, kPointTolerance); });
           });
}

/// Whether some two faces of the section touch. Turned apart, they would make solids that share a face or an edge.
bool facesTouch(const std::vector<TopoDS_Face>& faces) {
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const BRepExtrema_DistShapeShape apart(faces[i], faces[j]);
            if (!apart.IsDone() || apart.Value() <= kPointTolerance) return true;
        }
    }
    return false;
}

/// Whether two faces of one plane share some of their area.
bool overlapIn2d(const TopoDS_Face& one, const TopoDS_Face& two, const gp_Ax1& axis) {
    std::vector<TopoDS_Face> common;
    return sectionBoolean(BoolOp::intersect, one, two, axis, common) && !common.empty();
}

/// Which of two turns hold a stretch of turn about their axis.
enum Holders { kNeither = 0, kFirstOnly = 1, kSecondOnly = 2, kBoth = 3 };

/// A stretch of turn over which one section holds.
struct Run {
    Span span;
    int section;
};

/// The stretches of turn between where the turn [0, turn] and a turn `other` from the angle `start` begin and end,
/// once round from the first of those angles, each with which of the two hold it; one whole turn where both are
/// whole. None is shorter than `least`.
std::vector<Run> heldStretches(double turn, double start, double other, double least) {
    const double whole = 2 * M_PI;
    const auto onCircle = [whole](double angle) {
        const double reduced = std::fmod(angle, whole);
        return reduced < 0 ? reduced + whole : reduced;
    };
    std::vector<double> ends;
    const auto add = [&](double angle) {
        angle = onCircle(angle);
        for (const double end : ends) {
            const double apart = std::abs(end - angle);
            if (std::min(apart, whole - apart) <= least) return;
        }
        ends.push_back(angle);
    };
    if (turn < whole) {
        add(0);
        add(turn);
    }
    if (other < whole) {
        add(start);
        add(start + other);
    }
    if (ends.empty()) return {{{0, whole}, kBoth}};
    std::sort(ends.begin(), ends.end());
    const auto holds = [&](double angle, double from, double length) {
        return length >= whole || onCircle(angle - from) < length;
    };
    std::vector<Run> stretches;
    for (size_t i = 0; i < ends.size(); ++i) {
        const Span span{ends[i], i + 1 < ends.size() ? ends[i + 1] : ends.front() + whole};
        const double middle = (span.from + span.to) / 2;
        stretches.push_back(
            {span, (holds(middle, 0, turn) ? kFirstOnly : 0) | (holds(middle, start, other) ? kSecondOnly : 0)});
    }
    return stretches;
}

/// The stretches merged where they run on with the same section, once round; one whole turn where a single section
/// holds all round.
std::vector<Run> mergedRuns(const std::vector<Run>& stretches, const bool same[4][4]) {
    std::vector<Run> runs;
    for (const Run& stretch : stretches) {
        if (!runs.empty() && same[runs.back().section][stretch.section]) {
            runs.back().span.to = stretch.span.to;
        } else {
            runs.push_back(stretch);
        }
    }
    if (runs.size() > 1 && same[runs.back().section][runs.front().section]) {
        runs.front().span.from = runs.back().span.from - 2 * M_PI;
        runs.pop_back();
    }
    return runs;
}

/// The Boolean of two bodies turned about one axis from different sections that lie in one plane through it, where
/// their turns overlap: over each stretch of turn between the bodies' ends, the section that the answer has there,
/// the Boolean of the two sections where both bodies hold, turned over that stretch, and the pieces of stretches
/// that run on into each other united where their sections meet. The kernel united a pipe swept round an arc of
/// radius 100 km and a round bar filling its bore over a part of its turn into two solids of the right volume that
/// its own checker finds unsound, and refused their cut and their common part. Null where the kernel cannot work
/// the sections or unite the pieces, or where the answer does not weigh what the sections turned over their
/// stretches make up by Pappus.
std::optional<TopoDS_Shape> booleanOfSections(BoolOp operation, const Revolved& one, const Revolved& two,
                                              const TopoDS_Face& secondSection, double start, double least,
                                              double bodies) {
    const gp_Ax1& axis = one.axis;
    const TopoDS_Face firstSection = facingTurn(one.base, axis), turnedBack = facingTurn(secondSection, axis);
    std::vector<TopoDS_Face> sections[4];
    if (!sectionBoolean(operation, firstSection, turnedBack, axis, sections[kBoth]) || facesTouch(sections[kBoth]))
        return std::nullopt;
    if (operation != BoolOp::intersect) sections[kFirstOnly] = {firstSection};
    if (operation == BoolOp::unite) sections[kSecondOnly] = {turnedBack};
    bool same[4][4];
    for (int i = 0; i < 4; ++i) {
        same[i][i] = true;
        for (int j = i + 1; j < 4; ++j) same[i][j] = same[j][i] = sameSection(sections[i], sections[j]);
    }
    const std::vector<Run> stretches = heldStretches(one.angle, start, two.angle, least);
    if (std::none_of(stretches.begin(), stretches.end(), [](const Run& run) { return run.section == kBoth; }))
        return std::nullopt;
    std::vector<Run> runs = mergedRuns(stretches, same);
    std::erase_if(runs, [&](const Run& run) { return sections[run.section].empty(); });
    // Each piece is one face of a run's section turned over the run; pieces of runs that run on into each other
    // whose faces overlap meet over that overlap, and are put in one group.
    struct Piece {
        TopoDS_Shape solid;
        const TopoDS_Face* face;
        size_t run;
        size_t group;
    };
    std::vector<Piece> pieces;
    double expected = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        const Span& span = runs[r].span;
        for (const TopoDS_Face& face : sections[runs[r].section]) {
            const TopoDS_Shape solid = turnedSolid(face, axis, span.from, span.to - span.from);
            if (solid.IsNull() || !BRepCheck_Analyzer(solid).IsValid()) return std::nullopt;
            pieces.push_back({solid, &face, r, pieces.size()});
            expected += areaOf(face) * gp_Lin(axis).Distance(centreOf(face)) * (span.to - span.from);
        }
    }
    const auto runOn = [&](const Span& from, const Span& to) {
        const double gap = std::remainder(to.from - from.to, 2 * M_PI);
        return std::abs(gap) <= least;
    };
    const auto groupOf = [&](size_t i) {
        while (pieces[i].group != i) i = pieces[i].group;
        return i;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = 0; j < pieces.size(); ++j) {
            if (pieces[i].run == pieces[j].run || !runOn(runs[pieces[i].run].span, runs[pieces[j].run].span) ||
                groupOf(i) == groupOf(j) || !overlapIn2d(*pieces[i].face, *pieces[j].face, axis))
                continue;
            pieces[groupOf(j)].group = groupOf(i);
        }
    }
    BRep_Builder builder;
    TopoDS_Compound answer;
    builder.MakeCompound(answer);
    for (size_t g = 0; g < pieces.size(); ++g) {
        if (groupOf(g) != g) continue;
        TopTools_ListOfShape objects, tools;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (groupOf(i) == g) (objects.IsEmpty() ? objects : tools).Append(pieces[i].solid);
        }
        if (tools.IsEmpty()) {
            builder.Add(answer, objects.First());
            continue;
        }
        BRepAlgoAPI_Fuse fuse;
        fuse.SetArguments(objects);
        fuse.SetTools(tools);
        fuse.Build();
        if (!fuse.IsDone() || fuse.HasErrors()) return std::nullopt;
        for (TopExp_Explorer solids(fuse.Shape(), TopAbs_SOLID); solids.More(); solids.Next())
            builder.Add(answer, solids.Current());
    }
    const TopoDS_Shape made = solidsOf(answer);
    if ((hasSolid(made) && !BRepCheck_Analyzer(made).IsValid()) ||
        std::abs(tightVolume(made) - expected) > 1e-8 * bodies)
        return std::nullopt;
    return made;
}

/// The Boolean of two bodies each turned from one section about one axis, by a whole turn or less, where their
/// turns overlap: the section turned over the stretches that the answer covers, or where the sections differ, the
/// answer's section over each stretch between the bodies' ends. Such bodies share their faces over
/// the overlap, which the kernel cannot work: a round bar swept round an arc and one made alike and turned on along
/// the arc by half its turn came out of a cut whole and more and of a common part empty, each with success, and
/// their union with nothing, and so did a round bar united with one made just like it. False where the bodies are
/// not such, where their turns do not overlap, or where the answer does not weigh what the turns make up.
bool booleanOfTurns(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second, TopoDS_Shape& result) {
    gp_Ax1 firstAxis, secondAxis;
    if (!firstTurningAxis(first, firstAxis) || !firstTurningAxis(second, secondAxis) ||
        !alongOneLine(firstAxis, secondAxis))
        return false;
    Revolved one, two;
    const auto asTurn = [](const TopoDS_Shape& body, Revolved& revolved) {
        return asRevolved(body, revolved) || asWholeTurn(body, revolved);
    };
    if (!asTurn(first, one) || !asTurn(second, two) || !alongOneLine(one.axis, two.axis) ||
        !oneAxisOverBoth(one.axis, two.axis, first, second) || !onlyTurnedFaces(first, one.axis) ||
        !onlyTurnedFaces(second, one.axis))
        return false;
    const gp_Ax1& axis = one.axis;
    const gp_Vec a(axis.Direction()), out(axis.Location(), centreOf(one.base));
    const gp_Dir zero(out - a * out.Dot(a));
    // The second body's section, turned back to the first's, lies in the first's plane.
    const double at = angleAbout(axis, zero, centreOf(two.base));
    gp_Trsf back;
    back.SetRotation(axis, -at);
    const TopoDS_Face turnedBack = TopoDS::Face(two.base.Moved(TopLoc_Location(back)));
    // The second turns from its section on, or back to it where its axis runs the other way.
    double start = a.Dot(gp_Vec(two.axis.Direction())) > 0 ? at : at - two.angle;
    if (start < 0) start += 2 * M_PI;
    Bnd_Box box;
    BRepBndLib::Add(one.base, box);
    const double reach = gp_Lin(axis).Distance(centreOf(one.base)) + std::sqrt(box.SquareExtent());
    const double least = kPointTolerance / reach;
    if (!sameRegion(one.base, turnedBack, kPointTolerance)) {
        // Bodies of planes and cylinders alone, such as two straight pipes on one axis, the kernel works.
        gp_Pln firstPlane, secondPlane;
        if ((!hasClosingFaces(first) && !hasClosingFaces(second)) || !facePlane(one.base, firstPlane) ||
            !facePlane(turnedBack, secondPlane) || !samePlane(firstPlane, secondPlane))
            return false;
        const std::optional<TopoDS_Shape> answer =
            booleanOfSections(operation, one, two, turnedBack, start, least, tightVolume(first) + tightVolume(second));
        if (!answer) return false;
        result = *answer;
        return true;
    }
    // A whole turn is counted from where the other starts.
    const bool firstWhole = one.angle >= 2 * M_PI, secondWhole = two.angle >= 2 * M_PI;
    TopoDS_Shape section = one.base;
    if (firstWhole && !secondWhole) {
        gp_Trsf on;
        on.SetRotation(axis, start);
        section = one.base.Moved(TopLoc_Location(on));
    }
    if (firstWhole || secondWhole) start = 0;
    const std::vector<Shared> shared = sharedSpans(one.angle, start, two.angle, least);
    if (shared.empty()) return false;
    const std::vector<Span> spans = answerSpans(operation, one.angle, two.angle, shared, least);
    // By Pappus each body weighs its section's moment about the axis times its turn.
    const double perTurn = tightVolume(first) / one.angle;
    double expected = 0;
    BRep_Builder builder;
    TopoDS_Compound pieces;
    builder.MakeCompound(pieces);
    for (const Span& span : spans) {
        const TopoDS_Shape piece = turnedSolid(section, axis, span.from, span.to - span.from);
        if (piece.IsNull() || !BRepCheck_Analyzer(piece).IsValid()) return false;
        builder.Add(pieces, piece);
        expected += perTurn * (span.to - span.from);
    }
    const TopoDS_Shape answer = solidsOf(pieces);
    if (std::abs(tightVolume(answer) - expected) > 1e-7 * tightVolume(first)) return false;
    result = answer;
    return true;
}

/// A whole turn's section offset in its plane and turned again; null where the outline would reach the axis.
TopoDS_Shape offsetWholeTurn(const Revolved& revolved, double distance) {
    const TopoDS_Shape section = offsetOutline(revolved.base, distance);
    if (section.IsNull()) return {};
    gp_Pnt low, high;
    if (!tightBounds(section, low, high)) return {};
    const double reach = 2 * (revolved.axis.Location().Distance(low) + low.Distance(high)) + 1;
    const TopoDS_Edge axisLine = BRepBuilderAPI_MakeEdge(gp_Lin(revolved.axis), -reach, reach).Edge();
    BRepExtrema_DistShapeShape toAxis(section, axisLine);
    if (!toAxis.IsDone() || toAxis.Value() <= kPointTolerance) return {};
    return turnedSolid(section, revolved.axis, 0, 2 * M_PI);
}

/// Where a disc square to the axis and centred on it crosses the plane through the axis that holds `zero`: its
/// diameter. Null for any other face.
TopoDS_Shape diameterOf(const TopoDS_Face& face, const gp_Ax1& axis, const gp_Dir& zero) {
    std::vector<double> radii;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
        if (curve.GetType() != GeomAbs_Circle) return {};
        const gp_Circ circle = curve.Circle();
        if (!circle.Axis().IsParallel(axis, 1e-9) || gp_Lin(axis).Distance(circle.Location()) > kPointTolerance)
            return {};
        radii.push_back(circle.Radius());
    }
    std::sort(radii.begin(), radii.end());
    if (radii.empty() || radii.back() - radii.front() > kPointTolerance) return {};
    gp_Pln plane;
    if (!facePlane(face, plane)) return {};
    const gp_Vec a(axis.Direction());
    const gp_Pnt centre = axis.Location().Translated(a * gp_Vec(axis.Location(), plane.Location()).Dot(a));
    const double radius = radii.back();
    return BRepBuilderAPI_MakeEdge(centre.Translated(gp_Vec(zero) * -radius), centre.Translated(gp_Vec(zero) * radius))
        .Edge();
}

/// The section of a whole turn that reaches its axis, such as a solid cylinder, cone, frustum or sphere, in the whole
/// plane through the axis that holds `zero`: its two halves, mirror images of each other, as one face built from
/// the faces' meridians on both sides. Null where the body has a face neither turned about the axis nor flat and
/// square to it, or the meridians enclose no one face.
TopoDS_Face axialSection(const TopoDS_Shape& body, const gp_Ax1& axis, const gp_Dir& zero) {
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    const gp_Lin line(axis);
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        gp_Ax1 own;
        if (axisOfTurning(face, own)) {
            if (!own.IsParallel(axis, 1e-9) || line.Distance(own.Location()) > kPointTolerance) return {};
            for (const gp_Dir& side : {zero, zero.Reversed()}) {
                const TopoDS_Shape meridian = meridianOf(face, axis, side);
                if (meridian.IsNull()) return {};
                builder.Add(edges, meridian);
            }
            continue;
        }
        gp_Pln plane;
        if (!facePlane(face, plane) || !plane.Axis().IsParallel(axis, 1e-9)) return {};
        const TopoDS_Shape across = diameterOf(face, axis, zero);
        if (!across.IsNull()) {
            builder.Add(edges, across);
            continue;
        }
        for (const gp_Dir& side : {zero, zero.Reversed()}) {
            const TopoDS_Shape meridian = meridianOf(face, axis, side);
            if (meridian.IsNull()) return {};
            builder.Add(edges, meridian);
        }
    }
    // Most such sections are one loop, which the kernel's classifier can take for a hole round all of the plane.
    TopoDS_Shape wires, faces;
    if (BOPAlgo_Tools::EdgesToWires(edges, wires) != 0 || !BOPAlgo_Tools::WiresToFaces(wires, faces)) return {};
    int loops = 0;
    for (TopExp_Explorer it(wires, TopAbs_WIRE); it.More(); it.Next()) ++loops;
    TopExp_Explorer found(faces, TopAbs_FACE);
    if (loops == 1 && found.More()) {
        const TopoDS_Face face = TopoDS::Face(found.Current());
        found.Next();
        if (!found.More()) return face;
    }
    return sectionWithin(edges);
}

/// The part of the faces on the side of `zero` of the axis, which lies in their plane.
TopoDS_Shape halfOnSide(const TopoDS_Shape& faces, const gp_Ax1& axis, const gp_Dir& zero) {
    gp_Pnt low, high;
    if (!tightBounds(faces, low, high)) return {};
    const double reach = 2 * (axis.Location().Distance(low) + low.Distance(high)) + 1;
    const gp_Ax3 frame(axis.Location(), gp_Vec(zero).Crossed(gp_Vec(axis.Direction())), zero);
    const TopoDS_Face half = BRepBuilderAPI_MakeFace(gp_Pln(frame), 0, reach, -reach, reach).Face();
    BRepAlgoAPI_Common common(faces, half);
    if (!common.IsDone() || common.HasErrors()) return {};
    return facesOf(common.Shape());
}

/// A whole turn whose section reaches its axis, offset as its section through the axis, both halves alike, offset
/// in its plane, cut back to the half on one side and turned again: the faces turned about the axis move along their
/// normals, which lie in that plane, and the ends square to it move along it, while the axis stays the axis. A
/// nearly flat frustum so grows to the frustum of the cone moved out along its normal, where the kernel's join can
/// answer one whose top keeps its old radius. Null where the body is no such turn, or the offset reaches no body.
TopoDS_Shape offsetTurnOnAxis(const TopoDS_Shape& body, double distance) {
    gp_Ax1 axis;
    if (!hasSolid(body) || !firstTurningAxis(body, axis)) return {};
    const gp_Dir normal = gp_Dir(axis.Direction()).IsParallel(gp::DZ(), 1e-3) ? gp::DX() : gp::DZ();
    const gp_Dir across(gp_Vec(axis.Direction()).Crossed(gp_Vec(normal)));
    const gp_Dir zero(gp_Vec(across).Crossed(gp_Vec(axis.Direction())));
    const TopoDS_Face section = axialSection(body, axis, zero);
    if (section.IsNull()) return {};
    const TopoDS_Shape half = halfOnSide(section, axis, zero);
    if (half.IsNull()) return {};
    const double whole = std::abs(volumeOf(body));
    if (std::abs(std::abs(volumeOf(revolution(half, axis, 2 * M_PI))) - whole) > 1e-9 * whole) return {};
    // The kernel's outline offset answers a wrong outline for the sharp corners of a nearly flat frustum's section,
    // without an error: grown by 2, that of one 3 high from radius 60 to 10 lost its foot.
    TopoDS_Shape grown = mitredOutline(section, distance);
    if (grown.IsNull()) grown = offsetOutline(section, distance);
    if (grown.IsNull()) return {};
    const TopoDS_Shape grownHalf = halfOnSide(grown, axis, zero);
    if (grownHalf.IsNull() || !TopExp_Explorer(grownHalf, TopAbs_FACE).More()) return {};
    TopoDS_Shape made = solidsOf(revolution(grownHalf, axis, 2 * M_PI));
    // Turning a section that meets the axis, the kernel can make the solid inside out.
    if (!made.IsNull() && volumeOf(made) < 0) made.Reverse();
    return made;
}

/// How much processor time the kernel's offset may spend on a body, all of its joins together, before it is given
/// up and the offset refused. The slowest sound join in the trials takes half a second.
constexpr double kJoinSeconds = 10;

/// The plane through the axis that holds the edge, and the way from the axis to the edge in it; false where the
/// edge leaves every such plane or lies on the axis.
bool meridianPlaneOf(const TopoDS_Edge& edge, const gp_Ax1& axis, gp_Pln& plane, gp_Vec& outward) {
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const gp_Vec a(axis.Direction());
    const gp_Vec out(axis.Location(), curve.Value((first + last) / 2));
    const gp_Vec radial = out - a * out.Dot(a);
    if (radial.Magnitude() <= kPointTolerance) return false;
    const gp_Vec normal = a.Crossed(radial).Normalized();
    for (int k = 0; k <= 4; ++k) {
        const gp_Pnt point = curve.Value(first + (last - first) * k / 4);
        if (std::abs(normal.Dot(gp_Vec(axis.Location(), point))) > kPointTolerance) return false;
    }
    plane = gp_Pln(axis.Location(), gp_Dir(normal));
    outward = radial.Normalized();
    return true;
}

/// Whether the face is turned about the same line as the axis.
bool turnedAbout(const TopoDS_Face& face, const gp_Ax1& axis) {
    gp_Ax1 own;
    return axisOfTurning(face, own) && own.Direction().IsParallel(axis.Direction(), 1e-9) &&
           gp_Lin(axis).Distance(own.Location()) <= kPointTolerance;
}

/// Where a sweep along lines and arcs that meet tangent runs on from one piece into the next: the half of a plane
/// through a turned face's axis that lies on the side of the joint. The other half can cross a run further on.
struct Joint {
    gp_Pln plane;
    gp_Ax1 axis;
    gp_Vec outward;  // in the plane, square to the axis, towards the joint

    /// Whether the point lies in the joint's half of its plane.
    bool holds(const gp_Pnt& point) const {
        const gp_Vec along(axis.Location(), point);
        return std::abs(along.Dot(gp_Vec(plane.Axis().Direction()))) <= kPointTolerance &&
               along.Dot(outward) > kPointTolerance;
    }
};

/// The joints where a sweep along lines and arcs that meet tangent runs on from one piece into the next: those
/// through the axis of a turned face that hold one of its edges and no planar face of the body, where the face
/// meets one that is not turned about that axis. The turned faces of the pieces join the next piece's faces there
/// in the same outline; a seam, or an edge between two parts of one round face, is no joint.
std::vector<Joint> chainJoints(const TopoDS_Shape& body) {
    std::vector<gp_Pln> faces;
    std::vector<Joint> joints;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        gp_Pln plane;
        if (facePlane(TopoDS::Face(it.Current()), plane)) faces.push_back(plane);
    }
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        gp_Ax1 axis;
        if (!axisOfTurning(face, axis)) continue;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
            gp_Pln plane;
            gp_Vec outward;
            if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face) || !facesAtEdge.Contains(edge) ||
                !meridianPlaneOf(edge, axis, plane, outward))
                continue;
            const TopTools_ListOfShape& beside = facesAtEdge.FindFromKey(edge);
            if (std::any_of(beside.begin(), beside.end(), [&](const TopoDS_Shape& other) {
                    return !other.IsSame(face) && turnedAbout(TopoDS::Face(other), axis);
                }))
                continue;
            const BRepAdaptor_Curve curve(edge);
            const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
            const auto same = [&](const gp_Pln& other) { return samePlane(plane, other); };
            const auto found = [&](const Joint& other) { return samePlane(plane, other.plane) && other.holds(middle); };
            if (std::none_of(faces.begin(), faces.end(), same) && std::none_of(joints.begin(), joints.end(), found))
                joints.push_back({plane, axis, outward});
        }
    }
    return joints;
}

/// Whether a piece's end, the plane through the point square to the direction, is one of the joints.
bool heldAt(const std::vector<Joint>& joints, const gp_Pnt& point, const gp_Vec& direction) {
    return std::any_of(joints.begin(), joints.end(), [&](const Joint& joint) {
        return samePlane(joint.plane, gp_Pln(point, gp_Dir(direction))) && joint.holds(point);
    });
}

/// The joint's half plane as a face reaching past the body by its size, its edge on the axis.
TopoDS_Face halfPlaneOf(const Joint& joint, const TopoDS_Shape& body) {
    gp_Pnt low, high;
    tightBounds(body, low, high);
    const gp_Pnt middle((low.XYZ() + high.XYZ()) * 0.5);
    const gp_Vec a(joint.axis.Direction());
    const gp_Vec toMiddle(joint.axis.Location(), middle);
    const gp_Pnt foot = joint.axis.Location().Translated(a * toMiddle.Dot(a));
    const double reach = 2 * (low.Distance(high) + foot.Distance(middle)) + 1;
    const gp_Ax3 frame(foot, joint.plane.Axis().Direction(), gp_Dir(joint.outward));
    return BRepBuilderAPI_MakeFace(gp_Pln(frame), 0, reach, -reach, reach).Face();
}

/// A chain piece offset as a prism or a turned body, its ends in the joints kept where they are. A straight piece
/// runs square to the joint it ends in.
TopoDS_Shape offsetPiece(const TopoDS_Shape& piece, const std::vector<Joint>& joints, double distance) {
    std::optional<gp_Dir> square;
    for (TopExp_Explorer it(piece, TopAbs_FACE); it.More() && !square; it.Next()) {
        gp_Pln plane;
        if (!facePlane(TopoDS::Face(it.Current()), plane)) continue;
        for (const Joint& joint : joints)
            if (samePlane(plane, joint.plane)) square = joint.plane.Axis().Direction();
    }
    if (!square) return {};
    TopoDS_Face base;
    gp_Vec along;
    if (asPrism(piece, base, along, square)) {
        const gp_Pnt centre = centreOf(base);
        const MovedEnds ends{!heldAt(joints, centre, along), !heldAt(joints, centre.Translated(along), along)};
        return offsetPrism(base, along, distance, ends);
    }
    Revolved revolved;
    if (!asRevolved(piece, revolved)) return {};
    const gp_Pnt start = centreOf(revolved.base), end = start.Rotated(revolved.axis, revolved.angle);
    const gp_Vec a(revolved.axis.Direction());
    const auto tangent = [&](const gp_Pnt& point) { return a.Crossed(gp_Vec(revolved.axis.Location(), point)); };
    const MovedEnds ends{!heldAt(joints, start, tangent(start)), !heldAt(joints, end, tangent(end))};
    return offsetRevolved(revolved, distance, ends);
}

/// A body swept along lines and arcs that meet tangent, cut into its pieces at the joints, each piece's outline
/// offset in its plane and carried along the piece again, the ends in the joints kept where they are and the free
/// ends moved, and the pieces united: they meet in the joints in the same offset outline. The kernel's join can
/// answer no body for faces turned about an axis along none of the world's, as an arc's in a tilted plane, even for
/// a rectangle, and grinds for seconds before it does. Null where the body is no such chain.
TopoDS_Shape offsetChain(const TopoDS_Shape& body, double distance) {
    const std::vector<Joint> joints = chainJoints(body);
    if (joints.empty()) return {};
    std::vector<TopoDS_Shape> pieces{body};
    for (const Joint& joint : joints) {
        const TopoDS_Face half = halfPlaneOf(joint, body);
        std::vector<TopoDS_Shape> split;
        for (const TopoDS_Shape& piece : pieces) {
            TopoDS_Shape kept, other;
            if (sliceBySurface(piece, half, kept, other) != Acad::eOk) return {};
            for (const TopoDS_Shape& side : {kept, other}) {
                for (TopExp_Explorer solids(side, TopAbs_SOLID); solids.More(); solids.Next())
                    split.push_back(solids.Current());
            }
        }
        pieces = split;
    }
    if (pieces.size() < 2) return {};
    TopTools_ListOfShape objects, tools;
    for (const TopoDS_Shape& piece : pieces) {
        const TopoDS_Shape grown = offsetPiece(piece, joints, distance);
        if (grown.IsNull()) return {};
        (objects.IsEmpty() ? objects : tools).Append(grown);
    }
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(objects);
    fuse.SetTools(tools);
    fuse.Build();
    if (!fuse.IsDone() || fuse.HasErrors()) return {};
    const TopoDS_Shape united = solidsOf(fuse.Shape());
    if (united.IsNull()) return {};
    const TopoDS_Shape unified = unifyFaces(united);
    const double volume = volumeOf(united);
    return BRepCheck_Analyzer(unified).IsValid() && std::abs(volumeOf(unified) - volume) <= 1e-9 * std::abs(volume)
               ? unified
               : united;
}

/// The body's volume by the kernel's fixed rule, or integrated to a tight relative precision.
double measuredVolume(const TopoDS_Shape& body, bool tight) {
    GProp_GProps properties;
    if (tight) {
        BRepGProp::VolumeProperties(body, properties, 1e-10);
    } else {
        BRepGProp::VolumeProperties(body, properties);
    }
    return properties.Mass();
}

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
    TopTools_IndexedMapOfShape found;
    TopExp::MapShapes(shape, kind, found);
    return found.Extent();
}

/// Whether the unifier merged any faces or edges; where it merged none the body stays as it is.
bool mergedAny(const TopoDS_Shape& body, const TopoDS_Shape& unified) {
    return unified.IsNull() || countOf(unified, TopAbs_FACE) != countOf(body, TopAbs_FACE) ||
           countOf(unified, TopAbs_EDGE) != countOf(body, TopAbs_EDGE);
}

/// Whether the merged body is the body as it was: of the same kind, sound by the kernel's checker, and for solids
/// as many of the same volume. Where the faces that the unifier merges end in outlines that part by a hair, as a
/// sweep's pieces sewn across a corner a hair off tangent do, it rebuilds their boundaries on the neighbours'
/// edges: the body is out by that hair, or keeps its volume but no longer closes up. The fixed rule is cheap, and
/// integrates faces that the merge left as they were alike: when it finds the same volume the merge kept it; else,
/// since it integrates a merged curved face otherwise than its parts, the volumes are integrated tightly.
bool unifiedAlike(const TopoDS_Shape& body, const TopoDS_Shape& unified) {
    if (unified.IsNull()) return false;
    if (!hasSolid(body)) return TopExp_Explorer(unified, TopAbs_FACE).More();
    if (!hasSolid(unified) || countSolids(unified) != countSolids(body)) return false;
    if (!BRepCheck_Analyzer(unified).IsValid()) return false;
    const auto alike = [](double before, double after) { return std::abs(after - before) <= 5e-9 * std::abs(before); };
    return alike(measuredVolume(body, false), measuredVolume(unified, false)) ||
           alike(measuredVolume(body, true), measuredVolume(unified, true));
}

/// How far a B-spline face may part from a plane, and from its neighbour's plane, to count as lying in it.
constexpr double kFlatSplineLength = 1e-4;
constexpr double kFlatSplineAngle = 1e-6;

/// The body with its faces that lie on one surface merged, as cleaning merges them; null where none merge, or where
/// merging them would change the body.
TopoDS_Shape mergedFaces(const TopoDS_Shape& body) {
    // Looking is far cheaper than unifying, and most bodies that were not made by a Boolean are clean already.
    if (nothingToUnify(body)) return {};
    const TopoDS_Shape unified = unifyFaces(body);
    return mergedAny(body, unified) && unifiedAlike(body, unified) ? unified : TopoDS_Shape();
}

/// The plane of a face on a flat B-spline or Bezier surface; false for a face on any other surface.
bool flatSplinePlane(const TopoDS_Face& face, gp_Pln& plane) {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull()) return false;
    const GeomAbs_SurfaceType type = GeomAdaptor_Surface(surface).GetType();
    if (type != GeomAbs_BSplineSurface && type != GeomAbs_BezierSurface) return false;
    const GeomLib_IsPlanarSurface flat(surface, kFlatSplineLength);
    if (!flat.IsPlanar()) return false;
    plane = flat.Plan();
    return true;
}

/// Whether a face of the body on a flat B-spline or Bezier surface has a neighbour in its plane, flat on a plane or
/// on such a surface. Far looser than the unifier, so that no pair it could merge is missed.
bool flatSplineBesideItsPlane(const TopoDS_Shape& body) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopTools_ListOfShape& faces = facesAtEdge(i);
        if (faces.Extent() != 2) continue;
        const TopoDS_Face first = TopoDS::Face(faces.First()), second = TopoDS::Face(faces.Last());
        gp_Pln one, two;
        const bool firstSpline = flatSplinePlane(first, one), secondSpline = flatSplinePlane(second, two);
        if (!firstSpline && !secondSpline) continue;
        if (!firstSpline && !facePlane(first, one)) continue;
        if (!secondSpline && !facePlane(second, two)) continue;
        const gp_Vec normal(one.Axis().Direction());
        if (normal.Crossed(gp_Vec(two.Axis().Direction())).Magnitude() < kFlatSplineAngle &&
            std::abs(normal.Dot(gp_Vec(one.Location(), two.Location()))) < kFlatSplineLength)
            return true;
    }
    return false;
}

/// How far apart the body's faces lie along their shared edges, at most: the largest gap between an edge and where
/// a face holding it runs along it.
double widestSeam(const TopoDS_Shape& body) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    double widest = 0;
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesAtEdge.FindKey(i));
        if (BRep_Tool::Degenerated(edge)) continue;
        for (const TopoDS_Shape& face : facesAtEdge(i)) {
            double gap = 0;
            ShapeAnalysis_Edge().CheckSameParameter(edge, TopoDS::Face(face), gap);
            widest = std::max(widest, gap);
        }
    }
    return widest;
}

/// Whether the faces of the offset body meet along their edges within the tolerance to which the offset check finds
/// them on their moved surfaces, or as closely as the original's faces meet. The kernel's join can answer a valid
/// body one of whose faces keeps the boundary of its original face while its neighbour has moved, the edge between
/// them widened over the gap: each face lies on its moved surface, and the body is not the offset. The tolerances
/// stored on edges say nothing here: sound offsets hold 1e-3.
bool closesUp(const TopoDS_Shape& offsetBody, double originalSeam, double distance) {
    gp_Pnt low, high;
    if (!tightBounds(offsetBody, low, high)) return false;
    const double tolerance = 1e-6 * std::max(1.0, std::abs(distance)) + 1e-9 * low.Distance(high);
    return widestSeam(offsetBody) <= std::max(tolerance, originalSeam);
}

/// Whether the vertices and the middles of the edges of a body drawn in lie within the original's bounds drawn in by
/// the distance, as all of a sharp offset inward does: each of its points lies that far inside the original, and
/// past the bounds lies none of it. The offset check samples each face at a few points only, and misses a face that
/// runs on through another: a conical pocket drawn in through the body's foot can come back from the kernel as a
/// needle, its cone running on to its own apex below the foot, through a foot left whole.
bool staysWithin(const TopoDS_Shape& offsetBody, const TopoDS_Shape& original, double distance) {
    if (distance >= 0) return true;
    gp_Pnt low, high;
    if (!tightBounds(original, low, high)) return false;
    const double tolerance = 1e-6 * std::max(1.0, std::abs(distance)) + 1e-9 * low.Distance(high);
    const double inset = std::abs(distance) - tolerance;
    const auto within = [&](const gp_Pnt& point) {
        return point.X() >= low.X() + inset && point.Y() >= low.Y() + inset && point.Z() >= low.Z() + inset &&
               point.X() <= high.X() - inset && point.Y() <= high.Y() - inset && point.Z() <= high.Z() - inset;
    };
    TopTools_IndexedMapOfShape vertices, edges;
    TopExp::MapShapes(offsetBody, TopAbs_VERTEX, vertices);
    TopExp::MapShapes(offsetBody, TopAbs_EDGE, edges);
    for (int i = 1; i <= vertices.Extent(); ++i)
        if (!within(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))))) return false;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::Degenerated(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        if (!within(curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2))) return false;
    }
    return true;
}

/// The body offset by the signed distance with sharp corners, checked; null where it cannot be made. The kernel's
/// joins spend at most `seconds` of processor time, which is reduced by what they spent.
TopoDS_Shape sharpOffset(const TopoDS_Shape& body, double distance, double& seconds) {
    const double before = volumeOf(body), seam = widestSeam(body);
    const auto rightBody = [&](const TopoDS_Shape& shape) {
        if (shape.IsNull() || !hasSolid(shape) || !BRepCheck_Analyzer(shape).IsValid()) return false;
        const double after = volumeOf(shape);
        const bool grew = distance > 0 ? after > before : (after < before && after > 0);
        return grew && closesUp(shape, seam, distance) && isSharpOffset(shape, body, distance) &&
               holdsEveryFace(shape, body, distance) && staysWithin(shape, body, distance);
    };
    // A prism or a turned body is rebuilt from its outline offset in its plane: exact, and it survives faces
    // that vanish, where the kernel's offset can answer a wrong body without an error or none at all.
    const auto rebuilt = [&]() -> TopoDS_Shape {
        try {
            TopoDS_Face base;
            gp_Vec along;
            if (asPrism(body, base, along)) return offsetPrism(base, along, distance);
            Revolved revolved;
            if (asRevolved(body, revolved)) return offsetRevolved(revolved, distance);
            if (asWholeTurn(body, revolved)) return offsetWholeTurn(revolved, distance);
        } catch (const Standard_Failure&) {
        }
        return {};
    };
    // The kernel's join runs apart, within what is left of the bound: on a body sewn with a widened tolerance it
    // can grind for minutes inside one intersection of two moved faces, where no break reaches it.
    const auto joined = [&](bool intersect) -> TopoDS_Shape {
        if (seconds <= 0) return {};
        const double bound = seconds;
        double spent = 0;
        const TopoDS_Shape made = madeWithin(
            bound,
            [&]() -> TopoDS_Shape {
                const Handle(Deadline) deadline = new Deadline(bound);
                BRepOffsetAPI_MakeOffsetShape offsetter;
                offsetter.PerformByJoin(body, distance, 1e-7, BRepOffset_Skin, intersect, Standard_False,
                                        GeomAbs_Intersection, Standard_False, deadline->Start());
                if (!offsetter.IsDone() || deadline->expired()) return {};
                return solidsOf(offsetter.Shape());
            },
            spent);
        seconds -= spent;
        return made;
    };
    // The kernel's join answers "done" with no shape for a sweep along a polyline, whose legs meet at mitres,
    // unless it intersects every moved face with every other; it is asked to only where the plain join fails.
    TopoDS_Shape made = rebuilt();
    if (rightBody(made)) return made;
    try {
        made = offsetChain(body, distance);
    } catch (const Standard_Failure&) {
        made = TopoDS_Shape();
    }
    if (rightBody(made) || rightBody(made = joined(false)) || rightBody(made = joined(true))) return made;
    try {
        made = offsetTurnOnAxis(body, distance);
    } catch (const Standard_Failure&) {
        made = TopoDS_Shape();
    }
    return rightBody(made) ? made : TopoDS_Shape();
}

}  // namespace

Acad::ErrorStatus offset(const TopoDS_Shape& body, double distance, TopoDS_Shape& result) {
    if (body.IsNull() || !std::isfinite(distance)) return Acad::eInvalidInput;
    if (std::abs(distance) < 1e-12) {
        result = body;
        return Acad::eOk;
    }
    return guarded([&] {
        // Under the sanitizers a sound join still takes a few seconds at most, while a refusal spends the whole
        // bound: the bound grows by less than the kernel slows.
        double seconds = kJoinSeconds * (kSlowdown > 1 ? 2 : 1);
        TopoDS_Shape made = sharpOffset(body, distance, seconds);
        // The kernel's join answers nothing for a body with two neighbouring faces on flat B-spline surfaces in one
        // plane, as two lofted cuts side by side leave it; with such faces merged it offsets the body. No other
        // body is tried again, where the joins would spend what is left of the bound once more. A body whose joins
        // used up the bound is given up.
        if (made.IsNull() && seconds > 0 && flatSplineBesideItsPlane(body)) {
            const TopoDS_Shape merged = mergedFaces(body);
            if (!merged.IsNull()) made = sharpOffset(merged, distance, seconds);
        }
        if (made.IsNull()) return Acad::eGeneralModelingFailure;
        result = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus clean(const TopoDS_Shape& body, TopoDS_Shape& result) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        const TopoDS_Shape merged = mergedFaces(body);
        result = merged.IsNull() ? body : merged;
        return Acad::eOk;
    });
}

namespace {

/// Whether the fixed rule's volume agrees with the adaptive one to 1e-9 of it.
bool agrees(const GProp_GProps& fixed, const GProp_GProps& adaptive) {
    return std::abs(fixed.Mass() - adaptive.Mass()) <= 1e-9 * std::abs(adaptive.Mass());
}

/// Whether every edge of the face runs along a line of constant u or of constant v of its surface, as on a whole
/// revolution, so that the fixed rule's points span the face's whole domain. Across a trim, such as a ball cut by a
/// plane, the fixed rule is off by parts in ten billion of the face's cone even where it agrees with the adaptive one.
bool boundedByParameterLines(const TopoDS_Face& face) {
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        Standard_Real first = 0, last = 0;
        const Handle(Geom2d_Curve) trace = BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, first, last);
        if (trace.IsNull()) return false;
        const Geom2dAdaptor_Curve curve(trace, first, last);
        if (curve.GetType() != GeomAbs_Line) return false;
        const gp_Dir2d along = curve.Line().Direction();
        if (!(std::abs(along.X()) <= 1e-12 || std::abs(along.Y()) <= 1e-12)) return false;
    }
    return true;
}

/// Whether the face is turned from a circle and trimmed by other curves than its parameter lines, as by a plane that
/// cuts a torus along its axis: there both rules can be off by parts in a billion while agreeing to as much.
bool trimmedTurnedFace(const TopoDS_Face& face) {
    const GeomAbs_SurfaceType type = BRepAdaptor_Surface(face, Standard_False).GetType();
    return (type == GeomAbs_Torus || type == GeomAbs_SurfaceOfRevolution) && !boundedByParameterLines(face);
}

/// How nearly the adaptive rule's cone of a face must agree with the one integrated along its boundary to be taken
/// as it is.
constexpr double kConeRounding = 1e-11;

/// The adaptive rule's figures for the face's cone about the apex at precisions tighter than 1e-12, the first that
/// comes within rounding of the cone integrated along its boundary, else the nearest to it; none where none comes
/// nearer than `was`.
std::optional<BRepGProp_Vinert> closerToCone(const TopoDS_Face& face, const gp_Pnt& apex, double cone, double was) {
    BRepGProp_Face surface(face);
    const bool bounded = TopoDS_Iterator(face).More();
    std::optional<BRepGProp_Vinert> nearest;
    double off = std::abs(was - cone);
    for (const double precision : {1e-13, 1e-14}) {
        BRepGProp_Vinert adaptive;
        adaptive.SetLocation(apex);
        if (bounded) {
            BRepGProp_Domain domain(face);
            adaptive.Perform(surface, domain, apex, precision);
        } else {
            adaptive.Perform(surface, apex, precision);
        }
        if (std::abs(adaptive.Mass() - cone) < off) nearest = adaptive, off = std::abs(adaptive.Mass() - cone);
        if (off <= kConeRounding * std::abs(cone)) break;
    }
    return nearest;
}

/// The volume properties of the body about the mean of its vertices, as the kernel reckons them, taking the cone of
/// each face bounded by its surface's parameter lines by the fixed rule where that agrees with the adaptive one, each
/// face turned from a circle where the rules part or it is trimmed by the figures nearest its cone integrated along its
/// boundary, and every other face's by the adaptive one; where no face is taken by the fixed rule or checked along its
/// boundary, the adaptive figures of the whole, given. The adaptive rule stops where two of its steps happen to agree:
/// over a face turned from a line that leans from the axis, where the fixed rule is exact, it is off by parts in ten
/// billion of the face's cone, and where the cones cancel down to the volume of a thin ring, by parts in ten million of
/// that.
GProp_GProps faceByFaceVolume(const TopoDS_Shape& body, const GProp_GProps& adaptiveWhole) {
    gp_XYZ sum(0, 0, 0);
    int count = 0;
    for (TopExp_Explorer vertices(body, TopAbs_VERTEX); vertices.More(); vertices.Next(), ++count)
        sum += BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).XYZ();
    const gp_Pnt apex(count > 0 ? sum / count : sum);
    GProp_GProps total(apex);
    int fixedFaces = 0, checkedFaces = 0;
    for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        if (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED) continue;
        BRepGProp_Face surface(face);
        const bool bounded = TopoDS_Iterator(face).More();
        BRepGProp_Vinert fixed, adaptive;
        fixed.SetLocation(apex);
        adaptive.SetLocation(apex);
        if (bounded) {
            BRepGProp_Domain domain(face);
            fixed.Perform(surface, domain, apex);
            domain.Init(face);
            adaptive.Perform(surface, domain, apex, 1e-12);
        } else {
            fixed.Perform(surface, apex);
            adaptive.Perform(surface, apex, 1e-12);
        }
        const bool exact = boundedByParameterLines(face) && agrees(fixed, adaptive);
        fixedFaces += exact ? 1 : 0;
        if (exact || (agrees(fixed, adaptive) && !trimmedTurnedFace(face))) {
            total.Add(exact ? fixed : adaptive);
            continue;
        }
        // Where the two rules part over a face turned from a circle, or it is trimmed, its cone is integrated along
        // its boundary too, and the rule whose figures that bears out within rounding is taken; failing both, the
        // adaptive rule runs again at tighter precisions, and the figures nearest the boundary's are taken. Over a
        // torus cut across its bore a hair from touching it, the adaptive rule stopped 1.9e-9 of the face's cone
        // off, where the other two agreed to parts in 1e14; over the rest of a torus of radius 3 cut along its axis
        // into the side of its bore, both rules stopped parts in ten billion to a billion off on tubes of 0.3 to
        // 0.003, and at 1e-14 the adaptive one came within 2e-11.
        const std::optional<double> cone = turnedFaceCone(face, apex);
        if (!cone) {
            total.Add(adaptive);
            continue;
        }
        const auto off = [&cone](const GProp_GProps& figures) { return std::abs(figures.Mass() - *cone); };
        ++checkedFaces;
        if (off(fixed) <= kConeRounding * std::abs(*cone) || off(adaptive) <= kConeRounding * std::abs(*cone)) {
            total.Add(off(fixed) <= off(adaptive) ? fixed : adaptive);
            continue;
        }
        const GProp_GProps& nearer = off(fixed) <= off(adaptive) ? static_cast<const GProp_GProps&>(fixed) : adaptive;
        const std::optional<BRepGProp_Vinert> closer = closerToCone(face, apex, *cone, nearer.Mass());
        if (closer) {
            total.Add(*closer);
        } else {
            total.Add(nearer);
        }
    }
    return fixedFaces > 0 || checkedFaces > 0 ? total : adaptiveWhole;
}

}  // namespace

Acad::ErrorStatus massProperties(const TopoDS_Shape& body, MassProperties& properties) {
    if (body.IsNull() || !hasSolid(body)) return Acad::eInvalidInput;
    return guarded([&] {
        // Over faces that are planes bounded by lines the kernel's fixed rule is exact; over any other face it can
        // be off by parts in ten thousand, so there the integration runs to a set relative precision.
        const auto straightAndFlat = [&body] {
            for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
                if (BRepAdaptor_Surface(TopoDS::Face(faces.Current()), Standard_False).GetType() != GeomAbs_Plane)
                    return false;
            }
            for (TopExp_Explorer edges(body, TopAbs_EDGE); edges.More(); edges.Next()) {
                if (BRepAdaptor_Curve(TopoDS::Edge(edges.Current())).GetType() != GeomAbs_Line) return false;
            }
            return true;
        };
        // The fixed rule is exact for untrimmed curved faces too, such as a whole revolution, where the adaptive
        // integration, which bounds only the volume's error, leaves the moments off by parts in ten thousand: the
        // fixed rule's figures are taken whenever its volume agrees with the adaptive one to 1e-9, for the whole or,
        // failing that, for each face bounded by its surface's parameter lines.
        GProp_GProps volume;
        BRepGProp::VolumeProperties(body, volume);
        if (!straightAndFlat()) {
            GProp_GProps adaptive;
            BRepGProp::VolumeProperties(body, adaptive, 1e-12);
            // Over faces turned from a circle and trimmed, the two rules can agree to 1e-9 and both be off by
            // that much: a tube of 0.03 round a circle of radius 3, cut along its axis into the side of its bore,
            // kept a rest 1e-9 heavy. There they must agree to 1e-11, or each face is weighed on its own.
            const bool trimmedTurned = [&body] {
                for (TopExp_Explorer faces(body, TopAbs_FACE); faces.More(); faces.Next()) {
                    if (trimmedTurnedFace(TopoDS::Face(faces.Current()))) return true;
                }
                return false;
            }();
            if (!agrees(volume, adaptive) ||
                (trimmedTurned && std::abs(volume.Mass() - adaptive.Mass()) > kConeRounding * adaptive.Mass()))
                volume = faceByFaceVolume(body, adaptive);
        }
        MassProperties found;
        found.volume = volume.Mass();
        if (!(found.volume > 0)) return Acad::eGeneralModelingFailure;
        found.centroid = volume.CentreOfMass();
        // The kernel gives inertia about the centroid; callers want it about the origin.
        const gp_Mat central = volume.MatrixOfInertia();
        const gp_XYZ c = found.centroid.XYZ();
        const double m = found.volume;
        found.moments[0] = central(1, 1) + m * (c.Y() * c.Y() + c.Z() * c.Z());
        found.moments[1] = central(2, 2) + m * (c.X() * c.X() + c.Z() * c.Z());
        found.moments[2] = central(3, 3) + m * (c.X() * c.X() + c.Y() * c.Y());
        found.products[0] = -central(1, 2) + m * c.X() * c.Y();
        found.products[1] = -central(2, 3) + m * c.Y() * c.Z();
        found.products[2] = -central(3, 1) + m * c.Z() * c.X();
        const GProp_PrincipalProps principal = volume.PrincipalProperties();
        principal.Moments(found.principalMoments[0], found.principalMoments[1], found.principalMoments[2]);
        found.principalAxes[0] = principal.FirstAxisOfInertia();
        found.principalAxes[1] = principal.SecondAxisOfInertia();
        found.principalAxes[2] = principal.ThirdAxisOfInertia();
        for (int i = 0; i < 3; ++i) found.radiiOfGyration[i] = std::sqrt(std::max(0.0, found.moments[i] / m));
        tightBounds(body, found.low, found.high);
        properties = found;
        return Acad::eOk;
    });
}

Acad::ErrorStatus bounds(const TopoDS_Shape& body, gp_Pnt& low, gp_Pnt& high) {
    if (body.IsNull()) return Acad::eInvalidExtents;
    return guarded([&] { return tightBounds(body, low, high) ? Acad::eOk : Acad::eInvalidExtents; });
}

bool isValid(const TopoDS_Shape& body) {
    try {
        return !body.IsNull() && BRepCheck_Analyzer(body).IsValid();
    } catch (const Standard_Failure&) {
        return false;
    }
}

Acad::ErrorStatus transform(const TopoDS_Shape& body, const gp_Trsf& motion, TopoDS_Shape& result) {
    if (body.IsNull()) {
        result = body;
        return Acad::eOk;
    }
    return guarded([&] {
        const bool rigid = std::abs(motion.ScaleFactor() - 1.0) < 1e-12;
        result = rigid ? body.Moved(TopLoc_Location(motion)) : transformedCopy(body, motion);
        return result.IsNull() ? Acad::eGeneralModelingFailure : Acad::eOk;
    });
}

std::string toBytes(const TopoDS_Shape& body) {
    if (body.IsNull()) return {};
    std::ostringstream stream(std::ios::binary);
    try {
        BinTools::Write(body, stream, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT);
    } catch (const Standard_Failure&) {
        return {};
    }
    return stream.str();
}

Acad::ErrorStatus fromBytes(const std::string& bytes, TopoDS_Shape& body) {
    if (bytes.empty()) {
        body = TopoDS_Shape();
        return Acad::eOk;
    }
    return guarded([&] {
        std::istringstream stream(bytes, std::ios::binary);
        TopoDS_Shape read;
        BinTools::Read(read, stream);
        if (read.IsNull() || stream.bad()) return Acad::eDamagedFile;
        body = read;
        return Acad::eOk;
    });
}

TopoDS_Shape facesOf(const TopoDS_Shape& shape) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    int count = 0;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next(), ++count) builder.Add(compound, it.Current());
    if (count == 0) return {};
    if (count == 1) return TopExp_Explorer(shape, TopAbs_FACE).Current();
    return compound;
}

Acad::ErrorStatus bodySnapPoints(const TopoDS_Shape& body, int mode, std::vector<gp_Pnt>& points) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        constexpr int kEnd = 1, kMiddle = 2, kCentre = 3;
        if (mode == kEnd) {
            TopTools_IndexedMapOfShape vertices;
            TopExp::MapShapes(body, TopAbs_VERTEX, vertices);
            for (int i = 1; i <= vertices.Extent(); ++i) points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))));
            return Acad::eOk;
        }
        if (mode != kMiddle && mode != kCentre) return Acad::eOk;
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(body, TopAbs_EDGE, edges);
        double sweep = 0;
        for (int i = 1; i <= edges.Extent(); ++i) {
            const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
            if (BRep_Tool::Degenerated(edge)) continue;
            BRepAdaptor_Curve curve(edge);
            if (mode == kMiddle)
                points.push_back(curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2));
            else if (curve.GetType() == GeomAbs_Circle)
                points.push_back(curve.Circle().Location());
            else if (gp_Circ circle; splineArc(curve, circle, sweep))
                points.push_back(circle.Location());
        }
        return Acad::eOk;
    });
}

Acad::ErrorStatus edgePolylines(const TopoDS_Shape& body, std::vector<std::vector<gp_Pnt>>& polylines) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(body, TopAbs_EDGE, edges);
        for (int i = 1; i <= edges.Extent(); ++i) {
            const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
            if (BRep_Tool::Degenerated(edge)) continue;
            BRepAdaptor_Curve curve(edge);
            std::vector<gp_Pnt> points;
            if (curve.GetType() == GeomAbs_Line) {
                points = {curve.Value(curve.FirstParameter()), curve.Value(curve.LastParameter())};
            } else {
                constexpr double kAngle = 5.0 * M_PI / 180, kChord = 1e-3;
                GCPnts_TangentialDeflection sampler(curve, kAngle, kChord);
                for (int j = 1; j <= sampler.NbPoints(); ++j) points.push_back(sampler.Value(j));
            }
            if (points.size() >= 2) polylines.push_back(points);
        }
        return Acad::eOk;
    });
}

int countSolids(const TopoDS_Shape& body) {
    int count = 0;
    for (TopExp_Explorer it(body, TopAbs_SOLID); it.More(); it.Next()) ++count;
    return count;
}

int countFaces(const TopoDS_Shape& body) {
    int count = 0;
    for (TopExp_Explorer it(body, TopAbs_FACE); it.More(); it.Next()) ++count;
    return count;
}

Acad::ErrorStatus lineHits(const TopoDS_Shape& body, const gp_Pnt& origin, const gp_Dir& direction, double lower,
                           double upper, std::vector<LineHit>& hits) {
    if (body.IsNull() || !isFinite(origin)) return Acad::eInvalidInput;
    return guarded([&] {
        IntCurvesFace_ShapeIntersector intersector;
        intersector.Load(body, 1e-7);
        intersector.Perform(gp_Lin(origin, direction), lower, upper);
        if (!intersector.IsDone()) return Acad::eGeneralModelingFailure;
        std::vector<LineHit> found;
        for (int i = 1; i <= intersector.NbPnt(); ++i)
            found.push_back({intersector.Pnt(i), intersector.WParameter(i), intersector.Face(i)});
        std::sort(found.begin(), found.end(),
                  [](const LineHit& a, const LineHit& b) { return a.parameter < b.parameter; });
        hits.clear();
        for (const LineHit& hit : found) {
            if (hits.empty() || hit.parameter - hits.back().parameter > kPointTolerance) hits.push_back(hit);
        }
        return Acad::eOk;
    });
}

Acad::ErrorStatus faceNormal(const TopoDS_Face& face, const gp_Pnt& near, gp_Vec& normal) {
    return guarded([&] {
        gp_Pnt foot;
        const gp_Vec found = outwardNormal(face, near, foot);
        if (found.Magnitude() <= 0) return Acad::eDegenerateGeometry;
        normal = found.Normalized();
        return Acad::eOk;
    });
}

bool isOnFace(const TopoDS_Face& face, const gp_Pnt& point, double tolerance) {
    try {
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), face);
        return distance.IsDone() && distance.Value() <= tolerance;
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace modeler
