#include <Adaptor3d_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

// Far looser than the unifier's own tolerances, so that a pair it could merge is never ruled out here.
constexpr double kAngle = 1e-6;
constexpr double kLength = 1e-4;

bool parallel(const gp_Dir& a, const gp_Dir& b) {
    return gp_Vec(a).Crossed(gp_Vec(b)).Magnitude() < kAngle;
}

bool sameLine(const gp_Ax1& a, const gp_Ax1& b) {
    return parallel(a.Direction(), b.Direction()) && gp_Lin(a).Distance(b.Location()) < kLength;
}

/// What a face's surface is, as far as it matters here: a plane (by its normal), a cylinder or cone (by its axis),
/// or something not compared, which may lie on any surface. A surface of revolution of a line is the plane,
/// cylinder or cone that it traces.
struct Domain {
    GeomAbs_SurfaceType type = GeomAbs_OtherSurface;
    gp_Ax1 axis;
    bool compared = false;
    bool revolved = false;  // a surface of revolution, its generating line in `line`
    gp_Lin line;
};

Domain domainOf(const BRepAdaptor_Surface& surface) {
    Domain domain;
    domain.type = surface.GetType();
    switch (domain.type) {
        case GeomAbs_Plane: domain.axis = surface.Plane().Axis(); break;
        case GeomAbs_Cylinder: domain.axis = surface.Cylinder().Axis(); break;
        case GeomAbs_Cone: domain.axis = surface.Cone().Axis(); break;
        case GeomAbs_SurfaceOfRevolution: {
            const Handle(Adaptor3d_Curve) basis = surface.BasisCurve();
            if (basis->GetType() != GeomAbs_Line) return domain;
            domain.axis = surface.AxeOfRevolution();
            domain.revolved = true;
            domain.line = basis->Line();
            const double along = std::abs(gp_Vec(domain.line.Direction()).Dot(gp_Vec(domain.axis.Direction())));
            domain.type = parallel(domain.line.Direction(), domain.axis.Direction()) ? GeomAbs_Cylinder
                          : along < kAngle                                           ? GeomAbs_Plane
                                                                                     : GeomAbs_Cone;
            break;
        }
        default: return domain;
    }
    domain.compared = true;
    return domain;
}

/// False only when the two faces certainly lie on different surfaces.
bool maySameDomain(const BRepAdaptor_Surface& a, const BRepAdaptor_Surface& b) {
    const Domain first = domainOf(a), second = domainOf(b);
    if (!first.compared || !second.compared) return true;
    if (first.type != second.type) return false;
    if (first.type == GeomAbs_Plane) return parallel(first.axis.Direction(), second.axis.Direction());
    if (!sameLine(first.axis, second.axis)) return false;
    if (first.revolved && second.revolved) return parallel(first.line.Direction(), second.line.Direction());
    if (first.revolved || second.revolved) return true;
    if (first.type == GeomAbs_Cylinder) return std::abs(a.Cylinder().Radius() - b.Cylinder().Radius()) < kLength;
    const double sineA = std::abs(std::sin(a.Cone().SemiAngle())), sineB = std::abs(std::sin(b.Cone().SemiAngle()));
    return std::abs(sineA - sineB) < kAngle;
}

/// Whether the face has no edges at all: a whole closed surface, which the unifier leaves when it merges the
/// pieces of one, such as the two halves of a torus.
bool edgeless(const TopoDS_Face& face) {
    return !TopExp_Explorer(face, TopAbs_EDGE).More();
}

/// The edgeless face bounded again by its surface's own bounds, with the seams and degenerate edges that close it,
/// facing the same way; null when the surface is not bounded.
TopoDS_Face withSeams(const TopoDS_Face& face) {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull()) return {};
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    surface->Bounds(u0, u1, v0, v1);
    if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1)) return {};
    BRepBuilderAPI_MakeFace maker(surface, u0, u1, v0, v1, kPointTolerance);
    if (!maker.IsDone()) return {};
    TopoDS_Face bounded = maker.Face();
    bounded.Orientation(face.Orientation());
    return bounded;
}

/// Whether the face closes on itself on a surface that is closed both ways, such as a torus: some edge of it is a
/// seam, on both sides of which the face lies.
bool closesOnTorus(const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, Standard_False);
    if (!surface.IsUPeriodic() || !surface.IsVPeriodic()) return false;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (BRep_Tool::IsClosed(TopoDS::Edge(edges.Current()), face)) return true;
    }
    return false;
}

/// Whether both faces lie on cones that certainly differ. The kernel's unifier, asking whether two such faces lie on
/// one surface, intersects their cones, and for some pairs, such as two cones a hair short of flat on parallel axes
/// apart, that intersection overruns a buffer on the stack and ends the program.
bool differentCones(const TopoDS_Face& first, const TopoDS_Face& second) {
    const BRepAdaptor_Surface one(first, Standard_False), two(second, Standard_False);
    return one.GetType() == GeomAbs_Cone && two.GetType() == GeomAbs_Cone && !maySameDomain(one, two);
}

/// The edges that the unifier must not merge faces across: those beside a face that closes on itself on a surface
/// closed both ways, as the kernel's unifier, merging such a face with another, loses the points of vertices it has
/// taken away and throws (two halves of a torus's tube stay two faces); and those between faces on cones that
/// certainly differ, which it must not compare.
TopTools_MapOfShape keptEdges(const TopoDS_Shape& body) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    TopTools_MapOfShape kept;
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopTools_ListOfShape& faces = facesAtEdge(i);
        if (faces.Extent() < 2) continue;
        if (faces.Extent() == 2 && differentCones(TopoDS::Face(faces.First()), TopoDS::Face(faces.Last()))) {
            kept.Add(facesAtEdge.FindKey(i));
            continue;
        }
        for (const TopoDS_Shape& face : faces) {
            if (closesOnTorus(TopoDS::Face(face))) {
                kept.Add(facesAtEdge.FindKey(i));
                break;
            }
        }
    }
    return kept;
}

/// The unifier's result on a copy of the body, the edges of `kept` held as they are; false where the kernel fails in
/// it. The unifier can rebuild the edges it keeps on the shape it is given, in place, so that this shape no longer
/// closes up, and with it every other holder of those edges: a copy of the solid, or an operand of the Boolean that
/// made it. It works on a copy of its own.
bool unifiedKeeping(const TopoDS_Shape& body, const TopTools_MapOfShape& kept, TopoDS_Shape& unified) {
    try {
        BRepBuilderAPI_Copy copy(body, Standard_False);
        TopTools_MapOfShape keptInCopy;
        for (TopTools_MapOfShape::Iterator it(kept); it.More(); it.Next())
            keptInCopy.Add(copy.ModifiedShape(it.Value()));
        ShapeUpgrade_UnifySameDomain unify(copy.Shape(), Standard_True, Standard_True, Standard_False);
        unify.KeepShapes(keptInCopy);
        unify.Build();
        unified = unify.Shape();
    } catch (const Standard_Failure&) {
        return false;
    }
    return !unified.IsNull();
}

/// A set of faces that the unifier may merge into one, and the edges inside it.
struct FaceSet {
    std::vector<TopoDS_Shape> faces;
    std::vector<TopoDS_Shape> inside;
};

/// The body's sets of faces that the unifier may merge: faces joined, through edges that two faces alone share and
/// that are not kept, to faces that may lie on their surface.
std::vector<FaceSet> faceSets(const TopoDS_Shape& body, const TopTools_MapOfShape& kept) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    std::vector<int> group(static_cast<size_t>(faces.Extent()) + 1);
    for (size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int>(i);
    const auto root = [&group](int face) {
        while (group[static_cast<size_t>(face)] != face) face = group[static_cast<size_t>(face)];
        return face;
    };
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    std::vector<std::pair<TopoDS_Shape, int>> joining;
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopTools_ListOfShape& around = facesAtEdge(i);
        if (around.Extent() != 2 || kept.Contains(facesAtEdge.FindKey(i))) continue;
        const TopoDS_Face first = TopoDS::Face(around.First()), second = TopoDS::Face(around.Last());
        if (first.IsSame(second) ||
            !maySameDomain(BRepAdaptor_Surface(first, Standard_False), BRepAdaptor_Surface(second, Standard_False)))
            continue;
        const int one = root(faces.FindIndex(first)), two = root(faces.FindIndex(second));
        group[static_cast<size_t>(std::max(one, two))] = std::min(one, two);
        joining.emplace_back(facesAtEdge.FindKey(i), faces.FindIndex(first));
    }
    std::vector<FaceSet> sets;
    std::vector<int> slot(group.size(), -1);
    for (const auto& [edge, face] : joining) {
        int& at = slot[static_cast<size_t>(root(face))];
        if (at < 0) {
            at = static_cast<int>(sets.size());
            sets.emplace_back();
        }
        sets[static_cast<size_t>(at)].inside.push_back(edge);
    }
    for (int face = 1; face <= faces.Extent(); ++face) {
        const int at = slot[static_cast<size_t>(root(face))];
        if (at >= 0) sets[static_cast<size_t>(at)].faces.push_back(faces(face));
    }
    return sets;
}

/// Whether the unifier merges the set of faces. It is tried on the set and the faces that meet it at a vertex alone,
/// all their edges but those inside the set kept: about each vertex of the set lie the edges and faces that lie
/// there in the body, and the trial costs what the set does, not what the body does.
bool mergesAlone(const FaceSet& set, const TopTools_IndexedDataMapOfShapeListOfShape& facesAtVertex) {
    TopTools_IndexedMapOfShape near;
    for (const TopoDS_Shape& face : set.faces) {
        for (TopExp_Explorer vertices(face, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
            for (const TopoDS_Shape& other : facesAtVertex.FindFromKey(vertices.Current())) near.Add(other);
        }
    }
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (int i = 1; i <= near.Extent(); ++i) builder.Add(shell, near(i));
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shell, TopAbs_EDGE, edges);
    TopTools_MapOfShape alone;
    for (int i = 1; i <= edges.Extent(); ++i) alone.Add(edges(i));
    for (const TopoDS_Shape& edge : set.inside) alone.Remove(edge);
    TopoDS_Shape merged;
    return unifiedKeeping(shell, alone, merged);
}

/// The unified body with each edgeless face, a whole closed surface that the unifier leaves when it merges the pieces
/// of one, bounded again with its seams; the body as it was where one cannot be.
TopoDS_Shape withSeamsOnEdgeless(const TopoDS_Shape& body, const TopoDS_Shape& unified) {
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    bool mended = false;
    for (TopExp_Explorer it(unified, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        if (!edgeless(face)) continue;
        const TopoDS_Face bounded = withSeams(face);
        if (bounded.IsNull()) return loneSolid(body);
        reshape->Replace(face, bounded);
        mended = true;
    }
    return loneSolid(mended ? reshape->Apply(unified) : unified);
}

}  // namespace

/// The one solid of a compound that holds nothing else, as a solid: the kernel's Booleans can take a void of a
/// solid handed to them inside a compound for material.
TopoDS_Shape loneSolid(const TopoDS_Shape& body) {
    if (body.ShapeType() != TopAbs_COMPOUND) return body;
    TopoDS_Iterator parts(body);
    if (!parts.More() || parts.Value().ShapeType() != TopAbs_SOLID) return body;
    const TopoDS_Shape solid = parts.Value();
    parts.Next();
    return parts.More() ? body : solid;
}

TopoDS_Shape unifyFaces(const TopoDS_Shape& body) {
    const TopTools_MapOfShape kept = keptEdges(body);
    TopoDS_Shape unified;
    if (unifiedKeeping(body, kept, unified)) return withSeamsOnEdgeless(body, unified);
    // The kernel's unifier gives up on the whole body where it cannot rebuild the boundary of one set of faces, such
    // as the seam of a tube's band merged from its pieces round a mitre split at other points: those faces stay as
    // they are, and the others are merged.
    TopTools_IndexedDataMapOfShapeListOfShape facesAtVertex;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_VERTEX, TopAbs_FACE, facesAtVertex);
    TopTools_MapOfShape held = kept;
    for (const FaceSet& set : faceSets(body, kept)) {
        if (mergesAlone(set, facesAtVertex)) continue;
        for (const TopoDS_Shape& edge : set.inside) held.Add(edge);
    }
    if (held.Extent() == kept.Extent() || !unifiedKeeping(body, held, unified)) return loneSolid(body);
    return withSeamsOnEdgeless(body, unified);
}

bool nothingToUnify(const TopoDS_Shape& body) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAtEdge;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesAtEdge);
    // Edges are merged only through a vertex that two edges alone share.
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> edgesAtVertex;
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        TopoDS_Vertex first, last;
        TopExp::Vertices(TopoDS::Edge(facesAtEdge.FindKey(i)), first, last);
        // A closed edge counts once at its vertex.
        const TopoDS_Vertex ends[2] = {first, last.IsSame(first) ? TopoDS_Vertex() : last};
        for (const TopoDS_Vertex& vertex : ends) {
            if (vertex.IsNull()) continue;
            if (int* count = edgesAtVertex.ChangeSeek(vertex)) {
                ++*count;
            } else {
                edgesAtVertex.Bind(vertex, 1);
            }
        }
    }
    for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator it(edgesAtVertex); it.More();
         it.Next()) {
        if (it.Value() <= 2) return false;
    }
    // Faces are merged only across an edge that they share, and only when they lie on one surface.
    TopTools_IndexedMapOfShape faces;
    std::vector<Handle(BRepAdaptor_Surface)> surfaces;
    const auto surfaceOf = [&](const TopoDS_Shape& face) -> const BRepAdaptor_Surface& {
        const int index = faces.Add(face);
        if (static_cast<size_t>(index) > surfaces.size()) surfaces.resize(static_cast<size_t>(index));
        Handle(BRepAdaptor_Surface)& surface = surfaces[static_cast<size_t>(index - 1)];
        if (surface.IsNull()) surface = new BRepAdaptor_Surface(TopoDS::Face(face), Standard_False);
        return *surface;
    };
    for (int i = 1; i <= facesAtEdge.Extent(); ++i) {
        const TopTools_ListOfShape& around = facesAtEdge(i);
        for (auto first = around.cbegin(); first != around.cend(); ++first) {
            auto second = first;
            for (++second; second != around.cend(); ++second) {
                if (!first->IsSame(*second) && maySameDomain(surfaceOf(*first), surfaceOf(*second))) return false;
            }
        }
    }
    return true;
}

}  // namespace modeler
