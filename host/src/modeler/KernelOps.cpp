#include <BOPAlgo_Tools.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Lin.hxx>

#include <cmath>
#include <sstream>

#include "modeler/Kernel.h"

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

bool hasSolid(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SOLID).More();
}

bool tightBounds(const TopoDS_Shape& body, gp_Pnt& low, gp_Pnt& high) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(body, box, Standard_False, Standard_False);
    if (box.IsVoid()) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    low.SetCoord(x0, y0, z0);
    high.SetCoord(x1, y1, z1);
    return true;
}

/// The signed distances of the body's box corners from the plane: lowest and highest.
void planeSpan(const TopoDS_Shape& body, const gp_Pln& plane, double& lowest, double& highest) {
    gp_Pnt low, high;
    lowest = highest = 0;
    if (!tightBounds(body, low, high)) return;
    lowest = INFINITY, highest = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        const gp_Pnt point(corner & 1 ? high.X() : low.X(), corner & 2 ? high.Y() : low.Y(),
                           corner & 4 ? high.Z() : low.Z());
        const double distance = gp_Vec(plane.Location(), point).Dot(gp_Vec(plane.Axis().Direction()));
        lowest = std::min(lowest, distance), highest = std::max(highest, distance);
    }
}

TopoDS_Shape halfSpace(const gp_Pln& plane, bool positiveSide) {
    const gp_Dir normal = plane.Axis().Direction();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane).Face();
    const gp_Pnt inside = plane.Location().Translated(gp_Vec(normal) * (positiveSide ? 1.0 : -1.0));
    return BRepPrimAPI_MakeHalfSpace(face, inside).Solid();
}

}  // namespace

Acad::ErrorStatus boolean(BoolOp operation, const TopoDS_Shape& first, const TopoDS_Shape& second,
                          TopoDS_Shape& result) {
    if (first.IsNull() || second.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        TopoDS_Shape made;
        bool failed = true;
        // The kernel's two-shape constructors perform the operation themselves; building it again would only
        // repeat the whole work.
        const auto run = [&](BRepAlgoAPI_BooleanOperation&& algorithm) {
            failed = !algorithm.IsDone() || algorithm.HasErrors();
            if (!failed) made = algorithm.Shape();
        };
        switch (operation) {
            case BoolOp::unite: run(BRepAlgoAPI_Fuse(first, second)); break;
            case BoolOp::intersect: run(BRepAlgoAPI_Common(first, second)); break;
            case BoolOp::subtract: run(BRepAlgoAPI_Cut(first, second)); break;
        }
        if (failed) return Acad::eGeneralModelingFailure;
        const bool solids = hasSolid(first) || hasSolid(second);
        result = solids ? solidsOf(made) : facesOf(made);
        return Acad::eOk;
    });
}

Acad::ErrorStatus slice(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& kept, TopoDS_Shape& other,
                        bool wantOther) {
    if (body.IsNull() || !isFinite(plane.Location())) return Acad::eInvalidInput;
    return guarded([&] {
        double lowest, highest;
        planeSpan(body, plane, lowest, highest);
        // A plane that misses the body, or only touches it, cuts nothing off: the body stays whole on either side.
        if (lowest >= -kPointTolerance || highest <= kPointTolerance) {
            kept = body, other = TopoDS_Shape();
            return Acad::eOk;
        }
        BRepAlgoAPI_Common above(body, halfSpace(plane, true));
        if (!above.IsDone() || above.HasErrors()) return Acad::eGeneralModelingFailure;
        TopoDS_Shape rest;
        if (wantOther) {
            BRepAlgoAPI_Common below(body, halfSpace(plane, false));
            if (!below.IsDone() || below.HasErrors()) return Acad::eGeneralModelingFailure;
            rest = solidsOf(below.Shape());
        }
        kept = solidsOf(above.Shape());
        other = rest;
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
    objects.Append(body);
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

Acad::ErrorStatus section(const TopoDS_Shape& body, const gp_Pln& plane, TopoDS_Shape& faces) {
    if (body.IsNull() || !isFinite(plane.Location())) return Acad::eInvalidInput;
    return guarded([&] {
        double lowest, highest;
        planeSpan(body, plane, lowest, highest);
        faces = TopoDS_Shape();
        if (lowest > kPointTolerance || highest < -kPointTolerance) return Acad::eOk;
        gp_Pnt low, high;
        tightBounds(body, low, high);
        const double size = low.Distance(high) + 1;
        // A sheet of the plane centred under the body's box, large enough to cover it.
        const gp_Vec normal(plane.Axis().Direction());
        const gp_Vec toMiddle(plane.Location(), gp_Pnt((low.XYZ() + high.XYZ()) * 0.5));
        const gp_Pnt foot = plane.Location().Translated(toMiddle - normal * toMiddle.Dot(normal));
        const gp_Pln placed(gp_Ax3(foot, plane.Axis().Direction(), plane.Position().XDirection()));
        const double reachOut = size * 2 + plane.Location().Distance(foot);
        const TopoDS_Face sheet = BRepBuilderAPI_MakeFace(placed, -reachOut, reachOut, -reachOut, reachOut).Face();
        BRepAlgoAPI_Common common(sheet, body);
        if (!common.IsDone() || common.HasErrors()) return Acad::eGeneralModelingFailure;
        const TopoDS_Shape cut = facesOf(common.Shape());
        if (cut.IsNull()) return Acad::eOk;
        ShapeUpgrade_UnifySameDomain unify(cut, Standard_True, Standard_True, Standard_False);
        unify.Build();
        faces = facesOf(unify.Shape());
        return Acad::eOk;
    });
}

namespace {

/// A point of the face's own area, not merely of its surface; false when none is found.
bool pointOnFace(const TopoDS_Face& face, gp_Pnt& point) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    BRepAdaptor_Surface surface(face);
    constexpr int kSteps = 8;
    for (int step = 0; step < kSteps * kSteps; ++step) {
        // The middle first, then a grid.
        const int column = step % kSteps, row = step / kSteps;
        const double fu = step == 0 ? 0.5 : (column + 0.5) / kSteps;
        const double fv = step == 0 ? 0.5 : (row + 0.5) / kSteps;
        const gp_Pnt2d uv(u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv);
        if (BRepClass_FaceClassifier(face, uv, 1e-9).State() == TopAbs_IN) {
            point = surface.Value(uv.X(), uv.Y());
            return true;
        }
    }
    return false;
}

/// Every face of an offset body lies at the offset distance from the original's faces. The kernel can answer a
/// valid body that keeps a face that should have vanished; such a face lies nearer.
bool facesAtDistance(const TopoDS_Shape& offsetBody, const TopoDS_Shape& original, double distance) {
    const TopoDS_Shape boundary = facesOf(original);
    const double tolerance = 1e-6 * std::max(1.0, distance);
    for (TopExp_Explorer it(offsetBody, TopAbs_FACE); it.More(); it.Next()) {
        gp_Pnt point;
        if (!pointOnFace(TopoDS::Face(it.Current()), point)) return false;
        BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(point).Vertex(), boundary);
        if (!nearest.IsDone() || std::abs(nearest.Value() - distance) > tolerance) return false;
    }
    return true;
}

/// A body that is one planar face moved along a straight line, as that face and that move; false otherwise.
bool asPrism(const TopoDS_Shape& body, TopoDS_Face& base, gp_Vec& along) {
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

/// A prism's outline offset in its plane, extruded again over its length grown at both ends.
TopoDS_Shape offsetPrism(const TopoDS_Face& base, const gp_Vec& along, double distance) {
    BRepOffsetAPI_MakeOffset offsetter(splitClosedEdges(base), GeomAbs_Intersection);
    offsetter.Perform(distance);
    if (!offsetter.IsDone() || offsetter.Shape().IsNull()) return {};
    // Nested outlines become holes of the face they lie in.
    TopoDS_Shape faces;
    if (!BOPAlgo_Tools::WiresToFaces(offsetter.Shape(), faces)) return {};
    const gp_Vec unit = along.Normalized();
    gp_Trsf back;
    back.SetTranslation(-unit * distance);
    const double length = along.Magnitude() + 2 * distance;
    if (length <= kPointTolerance) return {};
    return BRepPrimAPI_MakePrism(faces.Moved(TopLoc_Location(back)), unit * length).Shape();
}

double volumeOf(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

}  // namespace

Acad::ErrorStatus offset(const TopoDS_Shape& body, double distance, TopoDS_Shape& result) {
    if (body.IsNull() || !std::isfinite(distance)) return Acad::eInvalidInput;
    if (std::abs(distance) < 1e-12) {
        result = body;
        return Acad::eOk;
    }
    return guarded([&] {
        const double before = volumeOf(body);
        const auto rightBody = [&](const TopoDS_Shape& shape) {
            if (shape.IsNull() || !hasSolid(shape) || !BRepCheck_Analyzer(shape).IsValid()) return false;
            const double after = volumeOf(shape);
            const bool grew = distance > 0 ? after > before : (after < before && after > 0);
            return grew && facesAtDistance(shape, body, std::abs(distance));
        };
        // A prism is rebuilt from its outline offset in its plane: exact, and it survives faces that vanish,
        // where the kernel's offset can answer a wrong body without an error.
        TopoDS_Face base;
        gp_Vec along;
        TopoDS_Shape made = asPrism(body, base, along) ? offsetPrism(base, along, distance) : TopoDS_Shape();
        if (!rightBody(made)) {
            made.Nullify();
            try {
                BRepOffsetAPI_MakeOffsetShape offsetter;
                offsetter.PerformByJoin(body, distance, 1e-7, BRepOffset_Skin, Standard_False, Standard_False,
                                        GeomAbs_Intersection);
                if (offsetter.IsDone()) made = solidsOf(offsetter.Shape());
            } catch (const Standard_Failure&) {
                made.Nullify();
            }
            if (!rightBody(made)) return Acad::eGeneralModelingFailure;
        }
        result = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus clean(const TopoDS_Shape& body, TopoDS_Shape& result) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        // Looking is far cheaper than unifying, and most bodies that were not made by a Boolean are clean already.
        if (nothingToUnify(body)) {
            result = body;
            return Acad::eOk;
        }
        ShapeUpgrade_UnifySameDomain unify(body, Standard_True, Standard_True, Standard_False);
        unify.Build();
        const TopoDS_Shape unified = unify.Shape();
        const bool keepsKind = hasSolid(body) ? hasSolid(unified) : TopExp_Explorer(unified, TopAbs_FACE).More();
        result = unified.IsNull() || !keepsKind ? body : unified;
        return Acad::eOk;
    });
}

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
        // fixed rule's figures are taken whenever its volume agrees with the adaptive one to 1e-9.
        GProp_GProps volume;
        BRepGProp::VolumeProperties(body, volume);
        if (!straightAndFlat()) {
            GProp_GProps adaptive;
            BRepGProp::VolumeProperties(body, adaptive, 1e-12);
            if (!(std::abs(volume.Mass() - adaptive.Mass()) <= 1e-9 * std::abs(adaptive.Mass()))) volume = adaptive;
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

Acad::ErrorStatus area(const TopoDS_Shape& body, double& result) {
    if (body.IsNull()) return Acad::eInvalidInput;
    return guarded([&] {
        GProp_GProps surface;
        BRepGProp::SurfaceProperties(body, surface);
        result = std::abs(surface.Mass());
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
        result =
            rigid ? body.Moved(TopLoc_Location(motion)) : BRepBuilderAPI_Transform(body, motion, Standard_True).Shape();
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
        for (int i = 1; i <= edges.Extent(); ++i) {
            const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
            if (BRep_Tool::Degenerated(edge)) continue;
            BRepAdaptor_Curve curve(edge);
            if (mode == kMiddle)
                points.push_back(curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2));
            else if (curve.GetType() == GeomAbs_Circle)
                points.push_back(curve.Circle().Location());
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
