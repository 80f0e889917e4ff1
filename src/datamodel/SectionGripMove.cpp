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
    {0, 0, 0},   {1, 2, 0},   {2, 1, 1},    {4, 3, 0},     {5, 4, 0},    {6, 1, 2},    {7, 5, 0},   {8, 6, 0},
    {9, 7, 0},   {10, 8, 0},  {11, 9, 0},   {12, 12, 0},   {13, 10, 0},  {14, 11, 0},  {15, 13, 0}, {16, 14, 0},
    {17, 15, 0}, {18, 16, 0}, {1000, 1, 5}, {1001, 17, 5}, {1002, 1, 5}, {1003, 1, 5},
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
