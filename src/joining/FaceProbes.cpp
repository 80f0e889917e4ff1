// The face of one member that another meets along its axis.

#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Tells, as a flag, which face of member b is met by member a. Both public functions open the two
// members for reading, take a face plane of b from GetNearestPlaneWithPoint, name it with
// GetFacePostion and turn the name into a flag here. One tries up to three probe points along a's
// normal; the other uses a single line and also hands back a point.
int flagOf(int face) {
    switch (face) {
        case kFaceTop: return kFaceFlagTop;
        case kFaceBottom: return kFaceFlagBottom;
        case kFaceSide: return kFaceFlagSide;
        case kFaceOtherSide: return kFaceFlagOtherSide;
        default: break;
    }
    return kFaceFlagNone;
}

}  // namespace

int DbxUtils::GetFacePosition(const AcDbObjectId& a, const AcDbObjectId& b) {
    const AcDbObjectPointer<VantrelSteelComponent> from(a, AcDb::kForRead);
    const AcDbObjectPointer<VantrelSteelComponent> to(b, AcDb::kForRead);
    if (!from || !to) return kFaceFlagNone;
    const AcGePoint3d base = from->GetBasePointToDrawFromInsertPoint();
    const AcGeVector3d half = from->getDirection() * (from->GetWidthSteel() / 2);
    const AcGeVector3d along = from->getNormal();
    // The middle is tried first; the probes half a width to either side count only if it finds no
    // recognised face. A width of 8 puts them at +4 and -4.
    for (const AcGePoint3d& probe : {base, base + half, base - half}) {
        AcGePlane plane;
        if (!GetNearestPlaneWithPoint(to.get(), probe, along, 0.0, plane)) continue;
        const int flag = flagOf(GetFacePostion(to.get(), plane));
        if (flag != kFaceFlagNone) return flag;
    }
    return kFaceFlagNone;
}

int DbxUtils::GetPointFacePosition(const AcDbObjectId& a, const AcDbObjectId& b, AcGePoint3d& point) {
    const AcDbObjectPointer<VantrelSteelComponent> from(a, AcDb::kForRead);
    const AcDbObjectPointer<VantrelSteelComponent> to(b, AcDb::kForRead);
    if (!from || !to) return kFaceFlagNone;
    const AcGePoint3d start = from->getStartPoint(), end = from->getEndPoint();
    const AcGePlane atB(to->getStartPoint(), from->getNormal());
    const AcGePoint3d foot = start.orthoProject(atB);
    // The line points from a's end nearer to foot towards the farther one. With a from x = 0 to 10
    // and foot at 12, it runs along -X, so b lies behind and its nearest hit is used if none lies
    // ahead.
    const AcGeVector3d probe = foot.distanceTo(end) > foot.distanceTo(start) ? end - start : start - end;
    AcGePlane plane;
    if (!GetNearestPlaneWithPoint(to.get(), from->GetBasePointToDrawFromInsertPoint(), probe, 0.0, plane)) {
        return kFaceFlagNone;
    }
    // The point is set as soon as a plane is found, even if its face is then not recognised.
    point = plane.pointOnPlane();
    return flagOf(GetFacePostion(to.get(), plane));
}
