/*
 * Measures a modelled body directly with the Open CASCADE kernel: its validity, counts, volumes,
 * area, reach along directions, tolerances, placements and stored mesh. The functions share no
 * state and can be called in any order; each takes the kernel shape through modeler::shapeOf after
 * dealing with a null body. What can't be measured comes back as a marker value: false, 0, -1 or
 * NaN. The validity check, the volumes, the area and the meshed reach also turn a Standard_Failure
 * into that marker, while the counting and vertex-based functions let one through.
 */
#include "trials/KernelCheck.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

#include "modeler/Shape.h"

namespace trials {

bool kernelValid(const ModelerBody& body) {
    if (body.isNull()) return false;
    try {
        return BRepCheck_Analyzer(modeler::shapeOf(body)).IsValid();
    } catch (const Standard_Failure&) {
        return false;
    }
}

// The explorer does not merge repeats, so a solid placed twice in a compound counts twice.
int kernelSolids(const ModelerBody& body) {
    if (body.isNull()) return 0;
    int count = 0;
    for (TopExp_Explorer solids(modeler::shapeOf(body), TopAbs_SOLID); solids.More(); solids.Next()) ++count;
    return count;
}

// A face shared by two solids is met once under each and counts twice.
int kernelFaces(const ModelerBody& body) {
    if (body.isNull()) return 0;
    int count = 0;
    for (TopExp_Explorer faces(modeler::shapeOf(body), TopAbs_FACE); faces.More(); faces.Next()) ++count;
    return count;
}

// The last argument selects adaptive integration to that relative error. The result is signed by
// the orientation of the faces, so an inside-out solid measures negative.
double kernelVolume(const ModelerBody& body) {
    if (body.isNull()) return -1;
    try {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(modeler::shapeOf(body), properties, 1e-10);
        return properties.Mass();
    } catch (const Standard_Failure&) {
        return -1;
    }
}

double kernelArea(const ModelerBody& body) {
    if (body.isNull()) return -1;
    try {
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(modeler::shapeOf(body), properties, 1e-12);
        return properties.Mass();
    } catch (const Standard_Failure&) {
        return -1;
    }
}

// Gives, per direction, the largest dot product of that direction with a mesh node relative to
// `from`. Directions are not normalised: a node 5 above `from` reaches 10 along (0, 0, 2). Nodes
// lie on the surface, so between them a curved face can bulge slightly beyond the result.
std::vector<double> kernelReaches(const ModelerBody& body, const AcGePoint3d& from,
                                  const std::vector<AcGeVector3d>& directions, double deflection) {
    const std::vector<double> none(directions.size(), std::numeric_limits<double>::quiet_NaN());
    if (body.isNull()) return none;
    try {
        // A mesh of a copy, so that the body keeps no triangulation of the judge's.
        const TopoDS_Shape shape = BRepBuilderAPI_Copy(modeler::shapeOf(body)).Shape();
        // The constructor meshes at once. Standard_False makes the deflection an absolute distance
        // rather than a fraction of edge size; 0.2 is the angular limit in radians.
        BRepMesh_IncrementalMesh mesh(shape, deflection, Standard_False, 0.2);
        const gp_XYZ origin(from.x, from.y, from.z);
        std::vector<double> farthest(directions.size(), -std::numeric_limits<double>::infinity());
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
            TopLoc_Location location;
            const Handle(Poly_Triangulation) triangles =
                BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
            // One face without triangles voids the whole answer, since the farthest point might
            // lie on it.
            if (triangles.IsNull()) return none;
            // Poly_Triangulation numbers its nodes from 1.
            for (int i = 1; i <= triangles->NbNodes(); ++i) {
                // Nodes are stored in the face's own frame; the location moves them into the
                // body's before `from` is subtracted.
                const gp_XYZ node = triangles->Node(i).Transformed(location.Transformation()).XYZ() - origin;
                for (size_t k = 0; k < directions.size(); ++k) {
                    const AcGeVector3d& d = directions[k];
                    farthest[k] = std::max(farthest[k], node.X() * d.x + node.Y() * d.y + node.Z() * d.z);
                }
            }
        }
        return farthest;
    } catch (const Standard_Failure&) {
        return none;
    }
}

// Integrates twice, with fixed points and adaptively, and keeps the fixed result only if the two
// agree to 1e-9 of the adaptive one. For an adaptive 1e9 the margin is 1: a fixed result 0.5 off
// is returned, one 2 off gives way to the adaptive.
double kernelVolumeClosely(const ModelerBody& body) {
    if (body.isNull()) return -1;
    try {
        const TopoDS_Shape& shape = modeler::shapeOf(body);
        GProp_GProps fixed, adaptive;
        BRepGProp::VolumeProperties(shape, fixed);
        BRepGProp::VolumeProperties(shape, adaptive, 1e-12);
        return std::abs(fixed.Mass() - adaptive.Mass()) <= 1e-9 * std::abs(adaptive.Mass()) ? fixed.Mass()
                                                                                            : adaptive.Mass();
    } catch (const Standard_Failure&) {
        return -1;
    }
}

double kernelVolumeAbout(const ModelerBody& body, double x, double y, double z) {
    if (body.isNull()) return -1;
    try {
        // The kernel works a volume out about the mean of the shape's vertices: one more vertex, that moves the
        // mean to the point, and adds no volume.
        const TopoDS_Shape shape = modeler::shapeOf(body);
        gp_XYZ sum(0, 0, 0);
        int count = 0;
        for (TopExp_Explorer vertices(shape, TopAbs_VERTEX); vertices.More(); vertices.Next(), ++count)
            sum += BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).XYZ();
        // Solves (sum + extra) / (count + 1) = target. With vertices at x = 0 and 10 and a target
        // of 20, extra is 20 * 3 - 10 = 50, and (0 + 10 + 50) / 3 = 20. A vertex visited
        // repeatedly enters sum and count each time.
        const gp_XYZ extra = gp_XYZ(x, y, z) * (count + 1) - sum;
        BRep_Builder builder;
        TopoDS_Compound measured;
        builder.MakeCompound(measured);
        builder.Add(measured, shape);
        TopoDS_Vertex vertex;
        builder.MakeVertex(vertex, gp_Pnt(extra), 1e-7);
        builder.Add(measured, vertex);
        GProp_GProps fixed, adaptive;
        BRepGProp::VolumeProperties(measured, fixed);
        BRepGProp::VolumeProperties(measured, adaptive, 1e-12);
        return std::abs(fixed.Mass() - adaptive.Mass()) <= 1e-9 * std::abs(adaptive.Mass()) ? fixed.Mass()
                                                                                            : adaptive.Mass();
    } catch (const Standard_Failure&) {
        return -1;
    }
}

// Faces are not read: in a well-formed shape an edge's tolerance is no smaller than its faces',
// and a vertex's no smaller than its edges'.
double kernelLargestTolerance(const ModelerBody& body) {
    if (body.isNull()) return 0;
    double largest = 0;
    const TopoDS_Shape& shape = modeler::shapeOf(body);
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next())
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(edges.Current())));
    for (TopExp_Explorer vertices(shape, TopAbs_VERTEX); vertices.More(); vertices.Next())
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(vertices.Current())));
    return largest;
}

// Looks at vertices alone, without meshing, so it is exact for flat-faced bodies but misses a
// curved face or edge that bulges past its vertices. As in kernelReaches, the result scales with
// the direction's length; a shape without vertices gives minus infinity.
double kernelVertexReach(const ModelerBody& body, const AcGePoint3d& from, const AcGeVector3d& direction) {
    if (body.isNull()) return std::numeric_limits<double>::quiet_NaN();
    double farthest = -std::numeric_limits<double>::infinity();
    for (TopExp_Explorer vertices(modeler::shapeOf(body), TopAbs_VERTEX); vertices.More(); vertices.Next()) {
        const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
        farthest = std::max(farthest, (point.X() - from.x) * direction.x + (point.Y() - from.y) * direction.y +
                                          (point.Z() - from.z) * direction.z);
    }
    return farthest;
}

int kernelLongestPlacement(const ModelerBody& body) {
    if (body.isNull()) return 0;
    int longest = 0;
    for (TopExp_Explorer faces(modeler::shapeOf(body), TopAbs_FACE); faces.More(); faces.Next()) {
        int motions = 0;
        // A location is a chain of elementary motions, and NextLocation drops the first until the
        // identity is left. The explorer compounds the placements of the enclosing shapes into
        // each face's, so nested moves lengthen the chain.
        for (TopLoc_Location at = faces.Current().Location(); !at.IsIdentity(); at = at.NextLocation()) ++motions;
        longest = std::max(longest, motions);
    }
    return longest;
}

// One triangulated face is enough for true. kernelReaches meshes a copy, so calling it first does
// not change this answer.
bool kernelMeshed(const ModelerBody& body) {
    if (body.isNull()) return false;
    for (TopExp_Explorer faces(modeler::shapeOf(body), TopAbs_FACE); faces.More(); faces.Next()) {
        TopLoc_Location location;
        if (!BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location).IsNull()) return true;
    }
    return false;
}

}  // namespace trials
