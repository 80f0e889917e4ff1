#include "host/database/AcDbEntity.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

struct GripMode {
    Adesk::Int32 code;
    Adesk::Int32 mode;
    Adesk::Int32 subMode;
};

// The pairs that the application's grip commands take for each grip code; codes not listed move the whole member.
constexpr GripMode kGripModes[] = {
    {kGripStart, 0, 0},
    {kGripEnd, 2, 0},
    {kGripMiddle, 1, 1},
    {kGripStartExtension, 3, 0},
    {kGripEndExtension, 4, 0},
    {kGripLateral, 1, 2},
    {kGripOuterPlusV, 5, 0},
    {kGripOuterMinusV, 6, 0},
    {kGripOuterPlusD, 7, 0},
    {kGripOuterMinusD, 8, 0},
    {kGripPlateEdge, 9, 0},
    {kGripChamferMiddle, 12, 0},
    {kGripChamferAlongD, 10, 0},
    {kGripChamferAlongV, 11, 0},
    {kGripEdgePlusV, 13, 0},
    {kGripEdgeMinusV, 14, 0},
    {kGripEdgePlusD, 15, 0},
    {kGripEdgeMinusD, 16, 0},
    {kGripHandrail, 1, 5},
    {kGripHandrailEndPost, 17, 5},
    {kGripHandrailPostSide, 1, 5},
    {kGripHandrailEndPostPlain, 1, 5},
};

}  // namespace

void SteelComponentData::getGripAppDataForMoving(const AcArray<void*>& appData, grip_data*& record) {
    if (!appData.isEmpty() && appData.first() != nullptr) {
        record = static_cast<grip_data*>(appData.first());
        return;
    }
    record = nullptr;
    for (grip_data& candidate : msAppData) {
        if (candidate.gripCode == -1 && candidate.objectId.isNull()) return;
        if (candidate.isHot) {
            record = &candidate;
            return;
        }
    }
}

Acad::ErrorStatus SteelComponentData::moveGripPointsAt(AcDbObject* entity, const AcArray<void*>& appData,
                                                       const AcGeVector3d& /*offset*/, int /*flags*/,
                                                       COMP_GRIP_INFOR& info) {
    grip_data* record = nullptr;
    getGripAppDataForMoving(appData, record);
    if (record == nullptr) return static_cast<Acad::ErrorStatus>(kGripMoveWhole);
    const VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr) return static_cast<Acad::ErrorStatus>(kGripMoveWhole);
    info.firstId = record->objectId;
    info.sectionType = member->getSectionType();
    info.point = record->referencePoint;
    for (const GripMode& entry : kGripModes) {
        if (entry.code != record->gripCode) continue;
        info.mode = entry.mode;
        info.subMode = entry.subMode;
        return static_cast<Acad::ErrorStatus>(kGripMoveByCommand);
    }
    return static_cast<Acad::ErrorStatus>(kGripMoveWhole);
}
