/*
 * Walks a body's faces to answer questions about its surfaces, and builds one surface out of
 * selected faces of a solid. The two surface queries share a single face traversal and differ in
 * what their visitor keeps and when it stops. The solid path turns the body into a surface,
 * explodes it, filters the pieces by direction and edge, then unites the survivors one after
 * another. Ownership moves along that path from the exploded list to the chosen faces and finally
 * to the caller.
 */
#include <memory>

#include "geometry/CurveSupport.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::fixedTolerance;
using geometry_support::OwnedEntities;

namespace {

/// Calls `visit` with the geometric surface of each face, in the body's order, until it answers true; a face
/// without one is passed as null. The surfaces stay the visitor's to keep or delete.
template <class Visit>
bool forEachFaceSurface(const AcDbEntity& entity, Visit visit) {
    AcBrBrep brep;
    if (brep.set(entity) != AcBr::eOk) return false;
    AcBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != AcBr::eOk) return false;
    for (; !faces.done(); faces.next()) {
        AcBrFace face;
        AcGeSurface* surface = nullptr;
        if (faces.getFace(face) != AcBr::eOk || face.getSurface(surface) != AcBr::eOk) surface = nullptr;
        if (visit(surface)) return true;
    }
    // True also when no visitor stopped the walk; false means only that the body could not be
    // opened for traversal.
    return true;
}

/// The faces of the solid that pass the tests, each as a surface of its own, in the body's order.
struct ChosenFaces {
    AcArray<AcDbSurface*> surfaces;
    // Entries may be null: a surface handed on is replaced by null so that it is not deleted here.
    ~ChosenFaces() {
        for (AcDbSurface* surface : surfaces) delete surface;
    }
};

bool regionFaceChosen(AcDbRegion& region, const AcGePoint3dArray& points, const AcGeVector3d& axisA,
                      const AcGeVector3d& axisB, bool any) {
    AcGeVector3d normal;
    if (region.getNormal(normal) != Acad::eOk) return false;
    const AcGeTol tol = fixedTolerance(0.01);
    // Applies even when `any` is set, which waives only the edge test below.
    if (normal.isParallelTo(axisA, tol) || normal.isParallelTo(axisB, tol)) return false;
    return any || DbxUtils::CheckRegionHasEdgeContainTwoPoints(&region, points);
}

void chooseFaces(OwnedEntities& pieces, const AcGePoint3dArray& points, const AcGeVector3d& axisA,
                 const AcGeVector3d& axisB, bool any, ChosenFaces& chosen) {
    for (int i = 0; i < pieces.length(); ++i) {
        if (AcDbRegion* region = AcDbRegion::cast(pieces.at(i))) {
            if (!regionFaceChosen(*region, points, axisA, axisB, any)) continue;
            AcDbSurface* surface = nullptr;
            // The region stays with `pieces`; the surface made from it is a new object that
            // `chosen` must delete.
            if (AcDbSurface::createFrom(region, surface) == Acad::eOk && surface != nullptr) {
                chosen.surfaces.append(surface);
            }
        } else if (AcDbSurface* surface = AcDbSurface::cast(pieces.at(i))) {
            const std::unique_ptr<AcDbSurface> copy = copyOf(surface);
            if (any || (copy != nullptr && DbxUtils::CheckSurfaceHasEdgeContainTwoPoints(copy.get(), points))) {
                // Released from `pieces` so that just one owner deletes it. No axis test is made
                // for these pieces.
                chosen.surfaces.append(AcDbSurface::cast(pieces.release(i)));
            }
        }
    }
}

}  // namespace

AcGeSurface* DbxUtils::CreateGeSurface(AcDbSurface* surface) {
    if (surface == nullptr) return nullptr;
    std::unique_ptr<AcGeSurface> last;
    forEachFaceSurface(*surface, [&](AcGeSurface* face) {
        // Deletes the previous face's surface, so the last face decides the result, null if it has
        // none.
        last.reset(face);
        return false;
    });
    return last.release();
}

bool DbxUtils::IsPointOnSurface(AcDbSurface* surface, const AcGePoint3d& p) {
    if (surface == nullptr) return false;
    AcGeTol tol;
    tol.setEqualPoint(0.01);
    bool on = false;
    forEachFaceSurface(*surface, [&](AcGeSurface* face) {
        const std::unique_ptr<AcGeSurface> owned(face);
        on = owned != nullptr && owned->isOn(p, tol);
        // Ends the walk at the first face that holds the point.
        return on;
    });
    return on;
}

AcDbSurface* DbxUtils::GetSurfaceFromSolid(const AcDb3dSolid* solid, AcGePoint3dArray points, AcGeVector3d axisA,
                                           AcGeVector3d axisB, bool any) {
    if (solid == nullptr) return nullptr;
    AcBrBrep brep;
    AcDbSurface* made = nullptr;
    if (brep.set(*solid) != AcBr::eOk || AcDbSurface::createFrom(solid, made) != Acad::eOk || made == nullptr) {
        return nullptr;
    }
    const std::unique_ptr<AcDbSurface> whole(made);
    OwnedEntities pieces;
    whole->explode(pieces.list());
    ChosenFaces chosen;
    chooseFaces(pieces, points, axisA, axisB, any, chosen);
    if (chosen.surfaces.isEmpty()) return nullptr;
    std::unique_ptr<AcDbSurface> answer(chosen.surfaces.first());
    chosen.surfaces.first() = nullptr;
    for (int i = 1; i < chosen.surfaces.length(); ++i) {
        AcDbSurface* united = nullptr;
        if (answer->booleanUnion(chosen.surfaces[i], united) != Acad::eOk || united == nullptr) return nullptr;
        // The union may hand back the same object; resetting to it would delete the surface still
        // in use.
        if (united != answer.get()) answer.reset(united);
    }
    return answer.release();
}
