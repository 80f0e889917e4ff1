// The edge stretch of a gusset plate.

#include "datamodel/StretchRollback.h"
#include "host/geometry/AcGePlane.h"
#include "sections/plates/PlateCorners.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/GussetPlateSection.h"

namespace {

void moveBy(AcDbEntity& entity, const AcGeVector3d& offset) {
    AcGeMatrix3d move;
    entity.transformBy(move.setToTranslation(offset));
}

}  // namespace

Acad::ErrorStatus GussetPlateSection::moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                          const AcGeVector3d& offset) {
    VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr) return Acad::eOk;
    const AcGeVector3d n = member->getNormal();
    // Four indices stand for all corners, so the plate is shifted and keeps its size.
    if (indices.length() == 4) {
        StretchRollback rollback(*member);
        AcGeMatrix3d move;
        transformBy(move.setToTranslation(offset));
        return member->updateSolid() ? Acad::eOk : rollback.restore();
    }
    // Only an edge can be stretched: corners 0 and 3 share one, 0 and 2 do not. The check also
    // keeps both indices within the four corners read below.
    if (indices.length() != 2 || !plate::areNeighbourCorners(indices[0], indices[1])) return Acad::eOk;

    const AcGePoint3dArray corners = GetPlateProfilePoints();
    const AcGePoint3d a = corners[indices[0]], b = corners[indices[1]];
    const AcGePoint3d ip0 = get_insertion_point(), origin = GetOriginPointGusset();
    const AcGeVector3d edge = (a - b).normal();
    const AcGeVector3d out = (DbxUtils::MidPt(a, b) - ip0).normal();
    const AcGeVector3d s = DbxUtils::ProjectVectorToVector(out, offset) * offset.length();
    const int chamferType = GetTypeChamferGusset();
    double length = getL1(), width = getW1();

    // An edge along the vertical closes an end of the plate, so moving it changes the length; the
    // other edges change the width.
    const bool endEdge = edge.isParallelTo(getVertical());
    double& size = endEdge ? length : width;
    if (s.isCodirectionalTo(out)) {
        size += s.length();
    } else {
        size -= s.length();
        // Leaves before anything is set, so a plate that would become narrower than its thickness
        // stays as it was.
        if (GetThickNess() > size) return Acad::eOk;
    }
    StretchRollback rollback(*member);
    setL1(length);
    setW1(width);
    // Half the stretch keeps the opposite edge in place: a length of 200 stretched by 20 runs from
    // -100 to 120, so its centre moves by 10.
    moveBy(*member, s / 2);

    const AcGePlane plane(origin, n);
    const AcGePoint3d ip1 = get_insertion_point().orthoProject(plane);
    // Taken from the insertion point and origin read before the move, since it tells on which side
    // of the plate the origin lay.
    const AcGeVector3d u = (ip0.orthoProject(plane) - origin).normal();
    const AcGeVector3d d = getDirection(), v = getVertical();
    // For a chamfer type that matches none of the cases below, the origin stays where it was.
    AcGePoint3d placed = origin;
    if (chamferType == kGussetOriginAtCorner) {
        placed = ip1 - v * (width / 2) - d * (length / 2);
    } else if (chamferType == kGussetOriginAtEdgeMiddle) {
        // When u is square to d, the origin goes to the middle of the -v edge, otherwise to the
        // middle of the -d end.
        placed = u.isPerpendicularTo(d, DbxUtils::m_tol) ? ip1 - v * (width / 2) : ip1 - d * (length / 2);
    } else if (chamferType == kGussetOriginAtInsertion) {
        placed = ip1;
    }
    SetOriginPointGusset(placed);
    if (!member->updateSolid()) return rollback.restore();
    DbxUtils::CalculatateWeightForGussetPlate(member);
    return Acad::eOk;
}
