// The face of a member that a line meets, and its distance from a point.

#include <cmath>
#include <memory>
#include <optional>

#include "PathEnds.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcBr.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Finds the plane of the face of a member that a line through a given point meets. The work is
// done in facePlane, which builds a copy of the member, walks the faces of its solid, drops some
// through skipFace and lets collectHits weigh the rest. The two optional hits, ahead and behind,
// are carried from face to face, so the choice is made over the whole body. The public functions
// differ in the HitChoice they pass, and the distance function builds on one of them.
enum class HitChoice { kFarthestAheadElseNearestBehind, kNearestAhead };

struct FaceHit {
    AcGePoint3d point;
    AcGeVector3d normal;
    double distance = 0;
};

/// A copy of the member rebuilt from its data and, unless it is a plate, lengthened at both ends.
std::unique_ptr<VantrelSteelComponent> searchCopy(const VantrelSteelComponent& member, double ext) {
    // The cast is tested before release(), so a clone of the wrong kind is still freed by object.
    std::unique_ptr<AcRxObject> object(member.clone());
    if (VantrelSteelComponent::cast(object.get()) == nullptr) return nullptr;
    std::unique_ptr<VantrelSteelComponent> copy(VantrelSteelComponent::cast(object.release()));
    const int type = copy->getSectionType();
    const bool plate = type == kPlate || type == kBasePlate || type == kGussetPlate || type == kEndPlate;
    if (!plate && !DbxUtils::ExtendSteelComponent(copy.get(), kMemberBothEnds, ext)) return nullptr;
    return copy;
}

/// Whether the face is left out: the point lies on it and its normal there is square to the line or along the
/// member.
bool skipFace(const AcGeFaceSurface& surface, const AcGePoint3d& point, const AcGeVector3d& dir,
              const AcGeVector3d& memberNormal) {
    // A point off the face keeps the face in the search, whatever its normal.
    if (!surface.closestPointTo(point).isEqualTo(point)) return false;
    const AcGeVector3d normal = surface.normalAt(point);
    return normal.isPerpendicularTo(dir) || normal.isParallelTo(memberNormal, joining::jointTolerance());
}

/// The hits of one face, sorted into the farthest ahead and the nearest behind (or only the nearest ahead).
void collectHits(const AcBrFace& face, const AcGeFaceSurface& surface, const AcGePoint3d& point,
                 const AcGeVector3d& dir, HitChoice choice, std::optional<FaceHit>& ahead,
                 std::optional<FaceHit>& behind) {
    const AcGeTol tol = joining::jointTolerance();
    Adesk::UInt32 found = 0;
    AcBrHit* hits = nullptr;
    face.getLineContainment(AcGeLine3d(point, dir), 0, found, hits);
    // The modeler hands over the hit array, so it is freed here on every way out of the loop.
    const std::unique_ptr<AcBrHit[]> owned(hits);
    for (Adesk::UInt32 i = 0; hits != nullptr && i < found; ++i) {
        FaceHit hit;
        if (hits[i].getPoint(hit.point) != AcBr::eOk || !surface.isOn(hit.point, tol)) continue;
        hit.normal = surface.normalAt(hit.point);
        hit.distance = hit.point.distanceTo(point);
        if (choice == HitChoice::kNearestAhead) {
            if (!(hit.point - point).normal().isCodirectionalTo(dir)) continue;
            if (!ahead || hit.distance < ahead->distance) ahead = hit;
            continue;
        }
        // A hit at the point itself has no direction, so it borrows dir and counts as behind at
        // distance 0. With the point at x = 0, dir +X and hits at -2, 0, 5 and 9, ahead ends as 9
        // and behind as 0; kNearestAhead would keep 5.
        const AcGeVector3d back = hit.point.isEqualTo(point, tol) ? dir : (point - hit.point).normal();
        if (back.isCodirectionalTo(dir, tol)) {
            if (!behind || hit.distance < behind->distance) behind = hit;
        } else if (!ahead || hit.distance > ahead->distance) {
            ahead = hit;
        }
    }
}

bool facePlane(VantrelSteelComponent* member, const AcGePoint3d& point, const AcGeVector3d& dir, double ext,
               HitChoice choice, AcGePlane& plane) {
    if (member == nullptr) return false;
    const AcGeVector3d memberNormal = member->getNormal();
    const std::unique_ptr<VantrelSteelComponent> copy = searchCopy(*member, ext);
    AcBrBrep brep;
    if (!copy || brep.set(*copy) != AcBr::eOk) return false;
    AcBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != AcBr::eOk) return false;
    std::optional<FaceHit> ahead, behind;
    for (; !faces.done(); faces.next()) {
        AcBrFace face;
        AcGeSurface* surface = nullptr;
        // A face that cannot be read is passed over and does not fail the search.
        if (faces.getFace(face) != AcBr::eOk || face.getSurface(surface) != AcBr::eOk || surface == nullptr) continue;
        const std::unique_ptr<AcGeSurface> owned(surface);
        const auto* trimmed = dynamic_cast<const AcGeFaceSurface*>(surface);
        if (trimmed == nullptr || skipFace(*trimmed, point, dir, memberNormal)) continue;
        collectHits(face, *trimmed, point, dir, choice, ahead, behind);
    }
    // Under kNearestAhead behind is never filled, so a line with nothing ahead gives false. The
    // caller's plane is written only on success.
    const std::optional<FaceHit>& chosen = ahead ? ahead : behind;
    if (!chosen) return false;
    plane.set(chosen->point, chosen->normal);
    return true;
}

}  // namespace

bool DbxUtils::GetNearestPlaneWithPoint(VantrelSteelComponent* member, const AcGePoint3d& point,
                                        const AcGeVector3d& dir, const double& ext, AcGePlane& plane) {
    return facePlane(member, point, dir, ext, HitChoice::kFarthestAheadElseNearestBehind, plane);
}

bool DbxUtils::GetNearestPlaneWithPointForValidateAngle(VantrelSteelComponent* member, const AcGePoint3d& point,
                                                        const AcGeVector3d& dir, const double& ext, AcGePlane& plane) {
    return facePlane(member, point, dir, ext, HitChoice::kNearestAhead, plane);
}

// The result is measured square to the plane, not along dir: a line at 45 degrees that meets the
// face after 14.14 gives 10. It is -1.0 when the member cannot be opened or no face lies ahead, so
// callers must test for a negative value before using it.
double DbxUtils::GetDistanPointNearestPlane(AcDbObjectId& id, AcGePoint3d& point, AcGeVector3d& dir) {
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
    if (!member) return -1.0;
    AcGePlane plane;
    if (!GetNearestPlaneWithPointForValidateAngle(member.get(), point, dir, 0.0, plane)) return -1.0;
    return std::abs(plane.signedDistanceTo(point));
}
