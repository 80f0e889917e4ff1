#include "host/database/AcDbObject.h"
#include "host/graphics/AcDbGripData.h"
#include "host/runtime/AcRxClass.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

AcArray<grip_data> SteelAssemblyComponentData::asm_ms_app_data_;

namespace {

bool isFree(const grip_data& record) {
    return record.gripCode == -1 && record.objectId.isNull();
}

int recordsInUse() {
    const AcArray<grip_data>& records = SteelAssemblyComponentData::asm_ms_app_data_;
    int count = 0;
    while (count < records.length() && !isFree(records[count])) ++count;
    return count;
}

/// The assembly entity is looked up by its class name, since this layer sits below the entity.
bool isAssemblyEntity(const AcDbObject* entity) {
    const AcRxClass* assemblyClass = acrxFindClass(L"ProxyAssemblyComponent");
    return entity != nullptr && assemblyClass != nullptr && entity->isKindOf(assemblyClass);
}

enum class Glyph { kNone, kArrow, kSquare, kPlus };

Glyph glyphOf(Adesk::Int32 assemblyType, Adesk::Int32 gripCode) {
    switch (assemblyType) {
        case kAssemblyLadder: return Glyph::kArrow;
        case kAssemblyHandRail: return gripCode == 10 || gripCode == 11 ? Glyph::kSquare : Glyph::kNone;
        case kAssemblyStair:
        case kAssemblyGrating:
        case kAssemblyDecking:
        case kAssemblyConcreteSlab:
        case kAssemblyFooting: return Glyph::kSquare;
        case kAssemblyLanding: return gripCode >= 30 && gripCode <= 33 ? Glyph::kPlus : Glyph::kNone;
        case kAssemblyAnchorBolt: return gripCode >= 7 && gripCode <= 10 ? Glyph::kPlus : Glyph::kSquare;
        default: return Glyph::kNone;
    }
}

struct GripMode {
    Adesk::Int32 assemblyType;
    Adesk::Int32 firstCode;
    Adesk::Int32 lastCode;
    Adesk::Int32 subMode;
    /// The mode is the grip code plus this.
    Adesk::Int32 modeShift;
};

// The grips whose edits the application's grip command performs, by assembly type and grip code range.
constexpr GripMode kGripModes[] = {
    {kAssemblyConcreteSlab, 300, 300, 4, 0}, {kAssemblyConcreteSlab, 301, 304, 1000, 0},
    {kAssemblyFooting, 0, 0, 2000, 0},       {kAssemblyFooting, 1, 1, 2001, 0},
    {kAssemblyFooting, 2, 3, 2003, 0},       {kAssemblyFooting, 4, 4, 2002, 0},
    {kAssemblyFooting, 5, 6, 2004, 0},       {kAssemblyDecking, 700, 700, 7000, 0},
    {kAssemblyGrating, 900, 900, 9000, 0},   {kAssemblyStair, 2001, 2002, 500, 0},
    {kAssemblyAnchorBolt, 7, 10, 3000, -2},  {kAssemblyAnchorBolt, 15, 18, 3000, -2},
};

}  // namespace

int SteelAssemblyComponentData::AsmCurrentAppData() {
    return recordsInUse();
}

void SteelAssemblyComponentData::addGripPoint(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                              const AcGePoint3d& point, const AcGeVector3d& direction,
                                              const int& gripCode, const AcGePoint3d& basePoint, const bool& drawGrip,
                                              int elementIndex) const {
    if (!isAssemblyEntity(entity)) return;
    const int position = AsmCurrentAppData();
    if (position == asm_ms_app_data_.length()) asm_ms_app_data_.append(grip_data());
    grip_data& record = asm_ms_app_data_[position];
    record.gripCode = gripCode;
    record.objectId = entity->objectId();
    record.viewDirection = direction;
    record.referencePoint = basePoint;
    record.gripPoint = point;
    record.unusedIndex = elementIndex;
    // The data of an assembly entity is the one that offers the entity's grips, so its type is the entity's.
    record.unusedTail = assembly_type;
    grips.append(new AcDbGripData(point, nullptr, &SteelAssemblyComponentData::AsmHotGripfunc,
                                  drawGrip ? &SteelAssemblyComponentData::gripWorldDraw : nullptr));
}

AcDbGripOperations::ReturnValue SteelAssemblyComponentData::AsmHotGripfunc(AcDbGripData* grip,
                                                                           const AcDbObjectId& /*entityId*/,
                                                                           int /*contextFlags*/) {
    if (grip == nullptr) return AcDbGripOperations::eOk;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        grip_data& record = asm_ms_app_data_[i];
        record.isHot = record.gripPoint.isEqualTo(grip->gripPoint(), DbxUtils::m_tol);
    }
    return AcDbGripOperations::eOk;
}

void SteelAssemblyComponentData::getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record) {
    record = nullptr;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        if (asm_ms_app_data_[i].gripPoint.isEqualTo(point, DbxUtils::m_tol)) {
            record = &asm_ms_app_data_[i];
            return;
        }
    }
}

bool SteelAssemblyComponentData::gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw,
                                               const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                               AcGePoint3d* /*imageGripPoint*/, double gripSize) {
    if (grip == nullptr) return true;
    const AcGePoint3d point = grip->gripPoint();
    grip_data* record = nullptr;
    getGripAppDataForGripWorldDraw(point, record);
    if (record == nullptr) return true;
    const AcGeVector3d v = record->viewDirection;
    const AcGeVector3d u = v.perpVector();
    switch (glyphOf(record->unusedTail, record->gripCode)) {
        case Glyph::kArrow: DbxUtils::createArrowAtPoint(point, u, v, gripSize, draw); break;
        case Glyph::kSquare: DbxUtils::CreateSquareAtPoint(point, u, v, gripSize, draw); break;
        case Glyph::kPlus: DbxUtils::CreatePlusAtPoint(point, u, v, gripSize, draw); break;
        case Glyph::kNone: break;
    }
    return true;
}

void SteelAssemblyComponentData::getGripAppDataForMoving(const AcArray<void*>& appData, grip_data*& record) {
    if (!appData.isEmpty() && appData.first() != nullptr) {
        record = static_cast<grip_data*>(appData.first());
        return;
    }
    record = nullptr;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        if (asm_ms_app_data_[i].isHot) {
            record = &asm_ms_app_data_[i];
            return;
        }
    }
}

GripMoveResult SteelAssemblyComponentData::moveGripPointsAt(AcDbObject* entity, const AcArray<void*>& appData,
                                                            const AcGeVector3d& /*offset*/, int /*flags*/,
                                                            COMP_GRIP_INFOR& info) {
    grip_data* record = nullptr;
    getGripAppDataForMoving(appData, record);
    if (record == nullptr || !isAssemblyEntity(entity)) return kGripMoveWhole;
    info.firstId = record->objectId;
    info.tail = record->unusedIndex;
    info.point = record->referencePoint;
    info.mode = record->gripCode;
    for (const GripMode& entry : kGripModes) {
        if (entry.assemblyType != assembly_type || record->gripCode < entry.firstCode ||
            record->gripCode > entry.lastCode) {
            continue;
        }
        info.subMode = entry.subMode;
        info.mode = record->gripCode + entry.modeShift;
        return kGripMoveByCommand;
    }
    return kGripMoveWhole;
}

void SteelAssemblyComponentData::deleteAppData() {
    constexpr int kDroppedPosition = 3;
    if (asm_ms_app_data_.length() > kDroppedPosition) asm_ms_app_data_.removeAt(kDroppedPosition);
    for (grip_data& record : asm_ms_app_data_) {
        record.gripCode = -1;
        record.objectId.setNull();
        record.viewDirection = AcGeVector3d(0, 0, 0);
        record.referencePoint = AcGePoint3d::kOrigin;
        record.gripPoint = AcGePoint3d::kOrigin;
        record.unusedIndex = -1;
        record.unusedTail = -1;
    }
}
