// The bodies that carry a tapered, haunched or wall member on beyond one of its ends, for fillers at miters.

#include <memory>

#include "PathEnds.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CWallSection.h"

AcDb3dSolid* DbxUtils::GetExtendSolidForTaperedHaunchMember(VantrelSteelComponent* scratch, double length, int end) {
    AcDbCurve* path = scratch == nullptr ? nullptr : scratch->GetPathExtrude();
    if (path == nullptr || (end != kMemberStart && end != kMemberEnd)) return nullptr;
    AcGePoint3d s0, e0;
    path->getStartPoint(s0);
    path->getEndPoint(e0);
    double oldLength = 0;
    path->getDistAtPoint(e0, oldLength);
    const AcGeVector3d intoStart = getDirVectorAtStartCurve(path), intoEnd = getDirVectorAtEndCurve(path);
    if (intoStart.isZeroLength() || intoEnd.isZeroLength()) return nullptr;
    if (!ExtendTaperedHaunchComponent(scratch, length, end, false)) return nullptr;
    const AcGePlane plane = end == kMemberStart ? AcGePlane(s0, intoStart) : AcGePlane(e0, intoEnd);
    AcDb3dSolid* beyond = nullptr;
    if (scratch->getSlice(plane, true, beyond) != Acad::eOk || beyond == nullptr) return nullptr;
    std::unique_ptr<AcDb3dSolid> cut(beyond);
    AcGePoint3d centroid, onPath;
    getCentroidOfSolid(cut.get(), centroid);
    double along = 0;
    AcDbCurve* longer = scratch->GetPathExtrude();
    if (longer->getClosestPointTo(centroid, onPath, true) == Acad::eOk) longer->getDistAtPoint(onPath, along);
    const bool cutIsBeyond = end == kMemberStart ? length > along : along > oldLength;
    if (cutIsBeyond) return cut.release();
    // The plane kept the prolongation on the member's side: the member itself is what lies beyond.
    std::unique_ptr<AcRxObject> copy(scratch->CloneSolid());
    if (AcDb3dSolid::cast(copy.get()) == nullptr) return nullptr;
    return AcDb3dSolid::cast(copy.release());
}

AcDb3dSolid* DbxUtils::GetExtendSolidForWallMember(VantrelSteelComponent* scratch, double length, int end) {
    AcDbCurve* path = scratch == nullptr ? nullptr : scratch->GetPathExtrude();
    if (path == nullptr || (end != kMemberStart && end != kMemberEnd)) return nullptr;
    AcGePoint3d s0, e0;
    path->getStartPoint(s0);
    path->getEndPoint(e0);
    std::unique_ptr<AcDbCurve> longer = joining::copyCurve(path);
    if (!longer || !joining::extendByLength(longer.get(), length, end == kMemberStart, end == kMemberEnd))
        return nullptr;
    AcGePoint3dArray at;
    at.append(end == kMemberStart ? s0 : e0);
    AcDbVoidPtrArray pieces;
    longer->getSplitCurves(at, pieces);
    const auto atOldEnd = [&](const AcGePoint3d& p) { return p.isEqualTo(s0, m_tol) || p.isEqualTo(e0, m_tol); };
    std::unique_ptr<AcDbCurve> taken;
    for (void* item : pieces) {
        std::unique_ptr<AcRxObject> owned(static_cast<AcRxObject*>(item));
        AcDbCurve* curve = AcDbCurve::cast(owned.get());
        if (taken || curve == nullptr) continue;
        AcGePoint3d start, finish;
        curve->getStartPoint(start);
        curve->getEndPoint(finish);
        if (atOldEnd(start) && atOldEnd(finish)) continue;
        const bool reverse = atOldEnd(start) ? end == kMemberStart : end == kMemberEnd;
        if (reverse) curve->reverseCurve();
        taken.reset(AcDbCurve::cast(owned.release()));
    }
    SteelComponentData* data = scratch->get_steel_data_for_write();
    if (!taken || data == nullptr) return nullptr;
    AcGePoint3d start;
    taken->getStartPoint(start);
    if (auto* wall = dynamic_cast<CWallSection*>(data); wall != nullptr && IsGroupWall(data->get_section_type())) {
        if (wall->getTopOfWall() == 0) wall->setWallDepth(wall->getWallTopElevation() - start.z);
        wall->setHorizontalOffset(0.0);
        wall->removeListCurvesOrigin();
    }
    const AcGeVector3d level = projectVectorToPlane(getDirVectorAtStartCurve(taken.get()), AcGePlane::kXYPlane);
    data->set_path_extrude(taken.release(), true);
    data->set_insertion_point(start);
    data->set_normal(level);
    auto solid = std::make_unique<AcDb3dSolid>();
    if (!data->create3DSolid(solid.get())) return nullptr;
    return solid.release();
}
