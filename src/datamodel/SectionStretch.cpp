#include <memory>

#include "SectionClassKeys.h"
#include "SectionDataShared.h"
#include "datamodel/StretchRollback.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CWallSection.h"

namespace {

/// The host's grip index of the curve's grip at the point; -1 when it has none there.
int hostGripAt(const AcDbCurve& curve, const AcGePoint3d& point, bool fromBack) {
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    if (curve.getGripPoints(points, modes, ids) != Acad::eOk) return -1;
    for (int k = 0; k < points.length(); ++k) {
        const int i = fromBack ? points.length() - 1 - k : k;
        if (points[i].isEqualTo(point)) return i;
    }
    return -1;
}

/// Moves the path's start (member index 0) and end (1), whatever kind of curve the path is.
void moveEnds(AcDbCurve& curve, const AcArray<int>& indices, const AcGeVector3d& offset) {
    AcGePoint3d start, end;
    curve.getStartPoint(start);
    curve.getEndPoint(end);
    if (AcDbLine* line = AcDbLine::cast(&curve)) {
        for (int index : indices) {
            if (index == 0) line->setStartPoint(start + offset);
            if (index == 1) line->setEndPoint(end + offset);
        }
        return;
    }
    AcDbIntArray hostIndices;
    for (int index : indices) {
        const int hostIndex = index == 0   ? hostGripAt(curve, start, false)
                              : index == 1 ? hostGripAt(curve, end, true)
                                           : -1;
        if (hostIndex >= 0 && !hostIndices.contains(hostIndex)) hostIndices.append(hostIndex);
    }
    if (!hostIndices.isEmpty()) curve.moveGripPointsAt(hostIndices, offset);
}

/// A wall's first origin curve is replaced by a copy moved as the path is.
void moveWallCurve(VantrelSteelComponent& member, const AcArray<int>& indices, const AcGeVector3d& offset) {
    const int type = member.getSectionType();
    if (type < kWallRectangle || type > kWallTaperedTee) return;
    auto* wall = dynamic_cast<CWallSection*>(member.get_steel_data_for_write());
    if (wall == nullptr) return;
    const AcArray<AcDbCurve*> curves = wall->getListCurvesOrigin();
    if (curves.isEmpty() || curves.first() == nullptr) return;
    std::unique_ptr<AcDbCurve> moved = section::copyOf(curves.first());
    if (!moved) return;
    moveEnds(*moved, indices, offset);
    wall->replaceCurve(curves.first(), moved.release());
}

}  // namespace

Acad::ErrorStatus SteelComponentData::moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                          const AcGeVector3d& offset) {
    VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr || indices.isEmpty() || member->getExtrudePath() == nullptr) return Acad::eOk;
    // The openings and cuts at the stretched end are judged by the path as it is before the stretch, and go only
    // once the stretch is made.
    AcGePoint3d oldStart, oldEnd;
    member->getExtrudePath()->getStartPoint(oldStart);
    member->getExtrudePath()->getEndPoint(oldEnd);
    const AcGeVector3d oldNormal = member->getNormal();
    StretchRollback rollback(*member);

    moveWallCurve(*member, indices, offset);
    std::unique_ptr<AcDbCurve> path = section::copyOf(member->getExtrudePath());
    if (!path) return rollback.restore();
    moveEnds(*path, indices, offset);
    // The member deletes the old path.
    member->setExtrudePath(path.release());

    AcGePoint3d start, end;
    AcDbCurve* moved = member->getExtrudePath();
    moved->getStartPoint(start);
    moved->getEndPoint(end);
    // The chord is the axis of a line only; a curved or closed path stands on its start direction. A zero
    // direction keeps the normal.
    const AcGeVector3d axis =
        AcDbLine::cast(moved) != nullptr ? end - start : DbxUtils::getDirVectorAtStartCurve(moved);
    if (!axis.isZeroLength()) member->setNormal(axis.normal());
    member->setInsertionPoint(start);

    SteelComponentData* data = member->get_steel_data_for_write();
    const int type = member->getSectionType();
    if (data != nullptr && DbxUtils::IsGroupWall(type) && type >= kWallRectangle && type <= kWallTaperedTee) {
        const double depth = data->GetDoubleValueAtField(sectionkey::kDepth);
        data->SetDoubleValueAtField(
            sectionkey::kWallTopElevation,
            data->GetIntegerValueAtField(sectionkey::kWallTopMode) == 0 ? depth + start.z : 0.0);
    }
    if (type == kCustomSection) DbxUtils::TransFormCustomSection(member);
    if (!member->updateSolid()) return rollback.restore();
    DbxUtils::RemoveFeatureWhenStretchMember(member, oldStart, oldEnd, oldNormal, indices.first());
    return Acad::eOk;
}
