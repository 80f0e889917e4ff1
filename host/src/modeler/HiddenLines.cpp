/*
 * Works out which edges of a set of solids and face shells are seen in a parallel view, and gives
 * them as flat polylines. Each body and shell first becomes one kernel shape, and all of them go
 * into a single hidden-line run so that they can hide one another. The visible edges are then
 * asked for shape by shape and flattened into points. The position in the shape list ties input to
 * answer throughout, so a null shape keeps its place rather than being dropped.
 */
#include "modeler/HiddenLines.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>

#include "modeler/Shape.h"

namespace modeler {

namespace {

/// How far a drawn curve may stray from the true one, as a share of the picture's size.
constexpr double kRelativeDeflection = 1e-3;

/// A face through the outline, or a null shape when the outline is not flat or too short.
TopoDS_Shape faceThrough(const std::vector<AcGePoint3d>& outline) {
    if (outline.size() < 3) return {};
    BRepBuilderAPI_MakePolygon polygon;
    for (const AcGePoint3d& point : outline) polygon.Add(toPnt(point));
    polygon.Close();
    if (!polygon.IsDone()) return {};
    // The flag asks for a plane only, so an outline that is not flat fails here instead of getting
    // a curved surface.
    BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
    return face.IsDone() ? face.Shape() : TopoDS_Shape();
}

/// The faces sewn together, so that an edge two faces share is seen once.
TopoDS_Shape shellShape(const ShellFaces& shell) {
    BRepBuilderAPI_Sewing sewing;
    bool any = false;
    for (const std::vector<AcGePoint3d>& outline : shell) {
        const TopoDS_Shape face = faceThrough(outline);
        // One bad outline costs only its own face; the rest of the shell is still sewn.
        if (face.IsNull()) continue;
        sewing.Add(face);
        any = true;
    }
    if (!any) return {};
    sewing.Perform();
    return sewing.SewedShape();
}

/// The edges of a result compound as picture polylines; the result lies in the view's own plane.
void appendEdges(const TopoDS_Shape& edges, double deflection, PictureLines& lines) {
    if (edges.IsNull()) return;
    for (TopExp_Explorer explorer(edges, TopAbs_EDGE); explorer.More(); explorer.Next()) {
        BRepAdaptor_Curve curve(TopoDS::Edge(explorer.Current()));
        std::vector<AcGePoint2d> polyline;
        if (curve.GetType() == GeomAbs_Line) {
            const gp_Pnt start = curve.Value(curve.FirstParameter()), end = curve.Value(curve.LastParameter());
            polyline = {{start.X(), start.Y()}, {end.X(), end.Y()}};
        } else {
            GCPnts_QuasiUniformDeflection points(curve, deflection);
            if (!points.IsDone()) continue;
            // The kernel numbers these points from 1, up to and including the count.
            for (int i = 1; i <= points.NbPoints(); ++i)
                polyline.emplace_back(points.Value(i).X(), points.Value(i).Y());
        }
        if (polyline.size() >= 2) lines.push_back(std::move(polyline));
    }
}

// The diagonal of the box round all the shapes. It is 1 when there is nothing to measure and at
// least 1e-6, so the deflection derived from it stays above zero.
double sizeOf(const std::vector<TopoDS_Shape>& shapes) {
    Bnd_Box box;
    for (const TopoDS_Shape& shape : shapes) {
        if (!shape.IsNull()) BRepBndLib::Add(shape, box);
    }
    if (box.IsVoid()) return 1;
    return std::max(std::sqrt(box.SquareExtent()), 1e-6);
}

}  // namespace

bool visibleLines(const std::vector<ModelerBody>& bodies, const std::vector<ShellFaces>& shells,
                  const ParallelView& view, std::vector<PictureLines>& lines) {
    std::vector<TopoDS_Shape> shapes;
    for (const ModelerBody& body : bodies) shapes.push_back(body.isNull() ? TopoDS_Shape() : shapeOf(body));
    for (const ShellFaces& shell : shells) shapes.push_back(shellShape(shell));
    try {
        Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo();
        for (const TopoDS_Shape& shape : shapes) {
            if (!shape.IsNull()) algorithm->Add(shape);
        }
        // The frame's main axis points at the viewer and its X axis to the right: (0,0,1) and
        // (1,0,0) put up at (0,1,0).
        algorithm->Projector(HLRAlgo_Projector(gp_Ax2(gp::Origin(), toVec(view.towardViewer), toVec(view.right))));
        // Update projects the shapes, and Hide needs that projection to sort visible from hidden.
        algorithm->Update();
        algorithm->Hide();
        HLRBRep_HLRToShape result(algorithm);
        // A scene with a diagonal of 200 lets curves stray by 0.2.
        const double deflection = kRelativeDeflection * sizeOf(shapes);
        // Filled apart from the caller's list, which a kernel failure midway therefore leaves
        // untouched.
        std::vector<PictureLines> seen(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i].IsNull()) continue;
            // Sharp edges, then smooth joins between faces, then silhouettes; the kernel keeps
            // these kinds in separate compounds.
            appendEdges(result.VCompound(shapes[i]), deflection, seen[i]);
            appendEdges(result.Rg1LineVCompound(shapes[i]), deflection, seen[i]);
            appendEdges(result.OutLineVCompound(shapes[i]), deflection, seen[i]);
        }
        lines = std::move(seen);
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace modeler
