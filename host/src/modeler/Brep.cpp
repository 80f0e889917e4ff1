/*
 * Answers boundary questions about modelled bodies through kernel shapes: where a line meets them,
 * which faces they have, and how a point lies to a face. A brep takes its body from an entity, and
 * a traverser then lists the faces of that brep once and steps through the list by index. Faces
 * and hits carry bodies themselves, so a surface made from a face is asked without going back to
 * the brep.
 */
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <vector>

#include "host/geometry/AcGeLinearEnt3d.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbBody.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "modeler/Shape.h"

using namespace modeler;

struct AcBrBrepFaceTraverser::Faces {
    std::vector<TopoDS_Face> faces;
};

AcBrEntity::~AcBrEntity() = default;

AcBr::ErrorStatus AcBrEntity::getLineContainment(const AcGeLinearEnt3d& line, const Adesk::UInt32& numHitsWanted,
                                                 Adesk::UInt32& numHitsFound, AcBrHit*& hits) const {
    numHitsFound = 0;
    hits = nullptr;
    if (body_.isNull()) return AcBr::eNotInitialized;
    const AcGeVector3d direction = line.direction();
    // Checked before `gp_Dir` is built below, which throws on a vector of no length.
    if (direction.isZeroLength()) return AcBr::eInvalidInput;
    // The line's own parameters: the bounds of a segment or ray are found by asking it about points beyond them.
    const double scale = line.length(0, 1);
    AcGePoint3d first;
    // Unbounded ends keep these huge limits. Bounds are distances along the unit direction, so
    // parameters are scaled: where parameters 0 and 1 lie 5 apart, an end at parameter 1 gives an
    // upper bound of 5.
    double lower = -1e100, upper = 1e100;
    if (line.hasStartPoint(first)) lower = line.paramOf(first) * scale;
    AcGePoint3d last;
    if (line.hasEndPoint(last)) upper = line.paramOf(last) * scale;
    if (lower > upper) std::swap(lower, upper);
    std::vector<LineHit> found;
    // The range is widened by the tolerance at both ends, so that a face touched just at the end
    // of a segment still counts.
    const Acad::ErrorStatus status = lineHits(shapeOf(body_), toPnt(line.pointOnLine()), gp_Dir(toVec(direction)),
                                              lower - kPointTolerance, upper + kPointTolerance, found);
    if (status != Acad::eOk) return AcBr::eGeneralFailure;
    // Zero hits wanted means no limit; with 5 found, asking for 2 gives 2 and asking for 0 gives
    // 5.
    const size_t count = numHitsWanted == 0 ? found.size() : std::min<size_t>(found.size(), numHitsWanted);
    // A line that misses is a success with a null array, so callers must look at the count and not
    // just the status.
    if (count == 0) return AcBr::eOk;
    // The array passes to the caller, who must free it with `delete[]`.
    hits = new AcBrHit[count];
    for (size_t i = 0; i < count; ++i) {
        hits[i].point_ = toPoint(found[i].point);
        hits[i].face_.body_ = bodyOf(found[i].face);
    }
    numHitsFound = static_cast<Adesk::UInt32>(count);
    return AcBr::eOk;
}

AcBr::ErrorStatus AcBrBrep::set(const AcDbEntity& entity) {
    const ModelerBody* body = nullptr;
    if (const AcDb3dSolid* solid = AcDb3dSolid::cast(&entity))
        body = &solid->body();
    else if (const AcDbRegion* region = AcDbRegion::cast(&entity))
        body = &region->body();
    else if (const AcDbSurface* surface = AcDbSurface::cast(&entity))
        body = &surface->body();
    else if (const AcDbBody* held = AcDbBody::cast(&entity))
        body = &held->body();
    // Tested before the assignment, so a failed call keeps the body that was set earlier.
    if (body == nullptr || body->isNull()) return AcBr::eInvalidInput;
    body_ = *body;
    return AcBr::eOk;
}

AcBr::ErrorStatus AcBrFace::getSurface(AcGeSurface*& surface) const {
    if (body_.isNull()) return AcBr::eMissingGeometry;
    // The caller owns the new surface; on failure the pointer is left as it was passed in.
    surface = new AcGeFaceSurface(body_);
    return AcBr::eOk;
}

// The list exists from construction on, so the methods below use `faces_` without a null check,
// even before `setBrep`.
AcBrBrepFaceTraverser::AcBrBrepFaceTraverser() : faces_(std::make_unique<Faces>()) {}
AcBrBrepFaceTraverser::~AcBrBrepFaceTraverser() = default;

AcBr::ErrorStatus AcBrBrepFaceTraverser::setBrep(const AcBrBrep& brep) {
    // The old list goes first, so after a null brep the traverser is empty and `done()` holds at
    // once.
    faces_->faces.clear();
    index_ = 0;
    if (brep.isNull()) return AcBr::eNotInitialized;
    for (TopExp_Explorer it(shapeOf(brep.body_), TopAbs_FACE); it.More(); it.Next())
        faces_->faces.push_back(TopoDS::Face(it.Current()));
    return AcBr::eOk;
}

bool AcBrBrepFaceTraverser::done() const {
    return index_ >= static_cast<int>(faces_->faces.size());
}

AcBr::ErrorStatus AcBrBrepFaceTraverser::next() {
    if (done()) return AcBr::eNotInitialized;
    // Stepping off the last face succeeds; `done()` then holds, and a further call fails.
    ++index_;
    return AcBr::eOk;
}

AcBr::ErrorStatus AcBrBrepFaceTraverser::restart() {
    index_ = 0;
    return faces_->faces.empty() ? AcBr::eNotInitialized : AcBr::eOk;
}

AcBr::ErrorStatus AcBrBrepFaceTraverser::getFace(AcBrFace& face) const {
    if (done()) return AcBr::eNotInitialized;
    face.body_ = bodyOf(faces_->faces[index_]);
    return AcBr::eOk;
}

AcBr::ErrorStatus AcBrHit::getPoint(AcGePoint3d& point) const {
    point = point_;
    return AcBr::eOk;
}

AcBr::ErrorStatus AcBrHit::getEntityHit(AcBrFace& face) const {
    if (face_.isNull()) return AcBr::eMissingGeometry;
    face = face_;
    return AcBr::eOk;
}

AcGeFaceSurface::AcGeFaceSurface(const ModelerBody& face) : face_(face) {}

bool AcGeFaceSurface::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    const TopoDS_Shape& shape = shapeOf(face_);
    // Just a body that is itself a single face can answer; a shell or solid gives false.
    if (shape.IsNull() || shape.ShapeType() != TopAbs_FACE) return false;
    return isOnFace(TopoDS::Face(shape), toPnt(point), tol.equalPoint());
}

AcGeFaceSurface& AcGeFaceSurface::transformBy(const AcGeMatrix3d& matrix) {
    ModelerBody moved;
    // The result goes to a separate body, so a failed transform leaves the surface where it was,
    // without telling the caller.
    if (transformBody(face_, matrix, moved) == Acad::eOk) face_ = moved;
    return *this;
}

AcGePoint3d AcGeFaceSurface::closestPointTo(const AcGePoint3d& point, const AcGeTol&) const {
    try {
        BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(toPnt(point)).Vertex(), shapeOf(face_));
        // The vertex is the first shape, so the second shape's point is the one on the face. Where
        // no solution is found, the given point comes back, which looks the same as a point
        // already on the face.
        if (nearest.IsDone() && nearest.NbSolution() > 0) return toPoint(nearest.PointOnShape2(1));
    } catch (const Standard_Failure&) {
        return point;
    }
    return point;
}

AcGeVector3d AcGeFaceSurface::normalAt(const AcGePoint3d& point) const {
    const TopoDS_Shape& shape = shapeOf(face_);
    if (shape.IsNull() || shape.ShapeType() != TopAbs_FACE) return {};
    gp_Vec normal;
    if (faceNormal(TopoDS::Face(shape), toPnt(point), normal) != Acad::eOk) return {};
    return toVector(normal);
}
