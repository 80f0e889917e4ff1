// What happens at a member end outside the joints themselves: features dropped before a stretch, and a straight
// path brought to the extent of its body.

#include <memory>

#include "PathEnds.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// Features cut by opening (and not by hand) have this open mode.
constexpr int kFeatureOpenMode = 2;

/// Whether the feature's cutting curves lie on the stretched side: their plane meets the path's line nearer the
/// stretched end. Equal distances keep the feature.
bool curvesOnSide(const StructureFeature& feature, const AcGePoint3d& start, const AcGePoint3d& end, bool startSide) {
    const AcArray<AcDbCurve*> curves = feature.GetListCurFeature();
    if (curves.isEmpty()) return false;
    AcArray<void*> regions;
    if (!DbxUtils::CreateRegionsFormListCurves(curves, &regions)) {
        DbxUtils::FreeEntitiesList(regions);
        return false;
    }
    bool onSide = false;
    AcGePlane plane;
    const auto* region = AcDbRegion::cast(static_cast<AcRxObject*>(regions.first()));
    AcGePoint3d meet;
    if (region != nullptr && region->getPlane(plane) == Acad::eOk &&
        plane.intersectWith(AcGeLine3d(start, end), meet, DbxUtils::m_tol)) {
        const double toStart = meet.distanceTo(start), toEnd = meet.distanceTo(end);
        onSide = startSide ? toEnd > toStart : toStart > toEnd;
    }
    DbxUtils::FreeEntitiesList(regions);
    return onSide;
}

}  // namespace

void DbxUtils::RemoveFeatureWhenStretchMember(VantrelSteelComponent* member, const AcGePoint3d& start,
                                              const AcGePoint3d& end, const AcGeVector3d& dir, const int& index) {
    if (member == nullptr) return;
    const bool startSide = index == 0 || index == 3;
    const AcGeVector3d side = startSide ? dir : -dir;
    for (const AcDbObjectId& id : member->getFeatureIds()) {
        if (!id.isValid()) continue;
        AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
        if (!feature || feature->get_steel_feature_data_for_read() == nullptr) continue;
        if (feature->GetOpenMode() != kFeatureOpenMode) continue;
        const AcGeVector3d projection = feature->GetRegionProject();
        bool remove = false;
        if (!projection.isZeroLength()) {
            const AcGeVector3d along = ProjectVectorToVector(side, projection);
            remove = !along.isZeroLength() && along.isCodirectionalTo(side, m_tol);
        } else {
            remove = curvesOnSide(*feature, start, end, startSide);
        }
        if (!remove) continue;
        member->removeFeatureId(id);
        feature->erase();
    }
}

void DbxUtils::UpdateExtrudePathForSteelBySolid(VantrelSteelComponent* member, const int& end) {
    AcDbCurve* path = member == nullptr ? nullptr : member->GetPathExtrude();
    if (path == nullptr) return;
    const AcGeVector3d normal = member->getNormal().normal();
    // Only members along a world axis are brought to their body; the extremes of any other lie on its path.
    if (normal != AcGeVector3d::kXAxis && normal != AcGeVector3d::kYAxis && normal != AcGeVector3d::kZAxis) return;
    AcDbExtents extents;
    if (member->getGeomExtents(extents) != Acad::eOk) return;
    AcGePoint3d lowest, highest;
    if (path->getClosestPointTo(extents.minPoint(), lowest, true) != Acad::eOk ||
        path->getClosestPointTo(extents.maxPoint(), highest, true) != Acad::eOk)
        return;
    auto* line = AcDbLine::cast(path);
    if (line == nullptr) return;
    const AcGePoint3d start = line->startPoint(), finish = line->endPoint();
    const double toLowest = lowest.distanceTo(start), toHighest = highest.distanceTo(start);
    const AcGeLineSeg3d segment(start, finish);
    const AcGeTol joint = joining::jointTolerance();
    if (end == kMemberStart) {
        const bool highestNearer = toLowest > toHighest;
        const AcGePoint3d target = highestNearer ? highest : lowest;
        if (segment.isOn(target, highestNearer ? joint : AcGeContext::gTol)) return;
        if (line->extend(true, target) == Acad::eOk) member->setInsertionPoint(target);
    } else if (end == kMemberEnd) {
        const AcGePoint3d target = toHighest > toLowest ? highest : lowest;
        if (!segment.isOn(target, joint)) line->extend(false, target);
    }
}
