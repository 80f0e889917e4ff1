#include <memory>

#include "SectionDataShared.h"
#include "SectionHandrailGrips.h"
#include "SectionPlates.h"
#include "datamodel/SectionConnections.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbEntity.h"
#include "host/graphics/AcDbGripData.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CWallSection.h"

AcArray<grip_data> SteelComponentData::msAppData;

namespace {

constexpr int kInitialRecords = 4;

constexpr int kWallOnLeftFace = 0;
constexpr int kWallOnCentreLine = 1;
constexpr int kWallLevelTop = 0;

/// A wall's ends; a "Custom" wall adds its top and the faces it does not stand on, any other wall a lateral
/// handle at half its height.
void addWallGrips(CWallSection& wall, const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                  const AcGeVector3d& viewDirection) {
    const AcDbCurve* path = wall.GetOffsetPath();
    if (path == nullptr) return;
    const int position = wall.getPosInsertion();
    // As the body has it: any position but the left face and the centre line, an absent one too, is the right face.
    const bool onLeftFace = position == kWallOnLeftFace;
    const bool onRightFace = !onLeftFace && position != kWallOnCentreLine;
    const double halfWidth = wall.getWidthSteel() / 2;
    const AcGeVector3d across = wall.getDirection();
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    AcGePoint3d middle = start + (end - start) / 2;
    if (onLeftFace) middle += across * halfWidth;
    if (onRightFace) middle -= across * halfWidth;
    wall.addGripPoint(entity, grips, start, viewDirection, kGripStart, start, true, 0);
    wall.addGripPoint(entity, grips, end, viewDirection, kGripEnd, end, true, 0);
    const VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member->getMemberSize() == L"Custom") {
        const double top =
            wall.getTopOfWall() == kWallLevelTop ? wall.getWallTopElevation() : wall.getDepthSteel() + middle.z;
        const AcGePoint3d topPoint(middle.x, middle.y, top);
        wall.addGripPoint(entity, grips, topPoint, viewDirection, kGripEdgePlusV, topPoint, true, 0);
        if (!onLeftFace) {
            const AcGePoint3d face = middle - across * halfWidth;
            wall.addGripPoint(entity, grips, face, viewDirection, kGripEdgePlusD, face, true, 0);
        }
        if (!onRightFace) {
            const AcGePoint3d face = middle + across * halfWidth;
            wall.addGripPoint(entity, grips, face, viewDirection, kGripEdgeMinusD, face, true, 0);
        }
        return;
    }
    const AcGePoint3d lateral = middle + wall.getVertical() * (member->GetDepthSteel() / 2);
    wall.addGripPoint(entity, grips, lateral, viewDirection, kGripLateral, lateral, true, 0);
}

bool isFree(const grip_data& record) {
    return record.gripCode == -1 && record.objectId.isNull();
}

/// The number of records in use: those before the first free one.
int recordsInUse() {
    int count = 0;
    while (count < SteelComponentData::msAppData.length() && !isFree(SteelComponentData::msAppData[count])) ++count;
    return count;
}

}  // namespace

grip_data* SteelComponentData::putAppData() {
    if (msAppData.isEmpty()) {
        for (int i = 0; i < kInitialRecords; ++i) msAppData.append(grip_data());
    }
    return msAppData.asArrayPtr();
}

grip_data* SteelComponentData::currentAppData() {
    const int used = recordsInUse();
    return used < msAppData.length() ? &msAppData[used] : nullptr;
}

void SteelComponentData::deleteAppData() {
    if (msAppData.isEmpty()) return;
    if (msAppData.length() > kInitialRecords) msAppData.removeAt(kInitialRecords);
    for (grip_data& record : msAppData) {
        const bool hot = record.isHot;
        record = grip_data();
        record.isHot = hot;
    }
}

void SteelComponentData::getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record) {
    record = nullptr;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        if (msAppData[i].gripPoint.isEqualTo(point, DbxUtils::m_tol)) {
            record = &msAppData[i];
            return;
        }
    }
}

void SteelComponentData::addGripPoint(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGePoint3d& point,
                                      const AcGeVector3d& vector, const int& code, const AcGePoint3d& reference,
                                      const bool& drawMarker, int /*tag*/) {
    if (VantrelSteelComponent::cast(entity) == nullptr || section_type == kSphere) return;
    grip_data* record = currentAppData();
    if (record == nullptr) {
        msAppData.append(grip_data());
        record = &msAppData.last();
    }
    record->objectId = entity->objectId();
    record->gripCode = code;
    record->viewDirection = vector;
    record->referencePoint = reference;
    record->gripPoint = point;
    auto* grip = new AcDbGripData(point, nullptr, &SteelComponentData::hotGripfunc,
                                  drawMarker ? &SteelComponentData::gripWorldDraw : nullptr);
    grips.append(grip);
}

void SteelComponentData::addGripPoint(AcGePoint3dArray& points) {
    const int used = recordsInUse();
    while (points.length() > used) points.removeLast();
    for (int i = 0; i < used; ++i) {
        if (i < points.length()) {
            points[i] = msAppData[i].gripPoint;
        } else {
            points.append(msAppData[i].gripPoint);
        }
    }
}

Acad::ErrorStatus SteelComponentData::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                    double /*viewUnitSize*/, int /*gripSize*/,
                                                    const AcGeVector3d& viewDirection, int /*flags*/) {
    if (!assembly_id.isNull()) {
        section::addHandrailGrips(*this, entity, grips, viewDirection);
        return Acad::eOk;
    }
    if (VantrelSteelComponent::cast(entity) == nullptr || path_extrude == nullptr) return Acad::eOk;
    switch (section_type) {
        case kCapPlate:
        case kPanTread: return Acad::eOk;
        case kWallRectangle:
        case kWallTee:
        case kWallTaperedTee:
            if (auto* wall = dynamic_cast<CWallSection*>(this)) addWallGrips(*wall, entity, grips, viewDirection);
            return Acad::eOk;
        case kBasePlate:
        case kEndPlate: addBasePlateGrips(entity, grips, viewDirection); return Acad::eOk;
        case kGussetPlate: addGussetGrips(entity, grips, viewDirection); return Acad::eOk;
        case kPlate: section::addPlateGrips(*this, entity, grips, viewDirection); return Acad::eOk;
        default: addPathGrips(entity, grips, viewDirection); return Acad::eOk;
    }
}

void SteelComponentData::addPathGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                      const AcGeVector3d& viewDirection) {
    const JoinedEnds joined = joinedEnds(connection_ids, entity->objectId());
    const bool startJoined = joined.start, endJoined = joined.end;
    const double width = VantrelSteelComponent::cast(entity)->GetWidthSteel();
    AcGePoint3d start, end;
    path_extrude->getStartPoint(start);
    path_extrude->getEndPoint(end);

    const AcGePoint3d p0 = insertion_point.isEqualTo(end) ? start : insertion_point;
    addGripPoint(entity, grips, p0, viewDirection, kGripStart, p0, true, 0);
    if (!startJoined) {
        addGripPoint(entity, grips, p0 - normal * (0.2 * width), viewDirection, kGripStartExtension, p0, true, 0);
    }
    const AcGePoint3d middle = getMiddlePoint();
    addGripPoint(entity, grips, middle, viewDirection, kGripMiddle, middle, false, 0);

    const bool line = AcDbLine::cast(path_extrude) != nullptr;
    AcGePoint3d lateral = middle + direction * (0.5 * width);
    if (!line) {
        double distance = 0;
        path_extrude->getDistAtPoint(middle, distance);
        AcGePoint3d behind;
        path_extrude->getPointAtDist(distance - 0.1, behind);
        const AcGeVector3d tangent = (behind - middle).normal();
        lateral = middle + tangent.perpVector().normal() * (0.5 * width);
    }
    addGripPoint(entity, grips, lateral, viewDirection, kGripLateral, middle, true, 0);
    addGripPoint(entity, grips, end, viewDirection, kGripEnd, end, true, 0);
    if (!endJoined) {
        const AcGeVector3d outward = line ? normal : DbxUtils::getExtendVectoratEnd(path_extrude);
        addGripPoint(entity, grips, end + outward * (0.2 * width), viewDirection, kGripEndExtension, end, true, 0);
    }
}
