/*
 * Runs a grip editing session on one entity: offer collects its grips, drawGrip and drag work on
 * them by index, and done tells the entity that the session is over. Indexes refer to the latest
 * offer, which replaces the earlier grips. The driver owns the grip data and deletes it, but not
 * the entity, which must stay alive until done has run or the driver is destroyed.
 */
#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbGripData.h"

AcDbGripDriver::AcDbGripDriver(AcDbEntity* entity, const AcGeVector3d& viewDirection, int gripSize, double viewUnitSize)
    : entity_(entity), viewDirection_(viewDirection), gripSize_(gripSize), viewUnitSize_(viewUnitSize) {}

AcDbGripDriver::~AcDbGripDriver() {
    if (running_) done();
    deleteGrips();
}

Acad::ErrorStatus AcDbGripDriver::offer(int flags) {
    if (entity_ == nullptr) return Acad::eNullEntityPointer;
    deleteGrips();
    // Set before the grips are requested, so that done still notifies the entity if the request
    // fails.
    running_ = true;
    return entity_->getGripPoints(grips_, viewUnitSize_, gripSize_, viewDirection_, flags);
}

bool AcDbGripDriver::drawGrip(int index, AcGiWorldDraw* worldDraw, AcDbGripOperations::DrawType type) {
    if (!grips_.isValid(index) || grips_[index] == nullptr) return false;
    AcDbGripData* grip = grips_[index];
    if (grip->worldDraw() == nullptr) return false;
    // A copy, so the callback can alter the point without moving the grip.
    AcGePoint3d imagePoint = grip->gripPoint();
    // The size passed on is the product of the two factors: 5 and 0.2 give 1.0. The entity cannot
    // be null here, since offer fills the grips only for a real one.
    return grip->worldDraw()(grip, worldDraw, entity_->objectId(), type, &imagePoint, gripSize_ * viewUnitSize_);
}

Acad::ErrorStatus AcDbGripDriver::drag(int index, const AcGeVector3d& offset, int flags) {
    if (entity_ == nullptr) return Acad::eNullEntityPointer;
    if (!grips_.isValid(index) || grips_[index] == nullptr) return Acad::eInvalidIndex;
    AcDbGripData* grip = grips_[index];
    // The hot grip callback runs before the move, and its result does not stop the drag.
    if (grip->hotGripFunc() != nullptr) grip->hotGripFunc()(grip, entity_->objectId(), 0);
    AcDbVoidPtrArray dragged;
    // The entity recognises the grip by its app data, not by its index.
    dragged.append(grip->appData());
    return entity_->moveGripPointsAt(dragged, offset, flags);
}

void AcDbGripDriver::done() {
    if (entity_ != nullptr && running_) entity_->gripStatus(AcDb::kGripsDone);
    // Clearing the flag keeps a second call, or the destructor, from notifying the entity again.
    running_ = false;
    deleteGrips();
}

void AcDbGripDriver::deleteGrips() {
    for (AcDbGripData* grip : grips_) delete grip;
    grips_.removeAll();
}

Acad::ErrorStatus acdbSnapPoints(const AcDbEntity* entity, AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                                 const AcGePoint3d& lastPoint, AcGePoint3dArray& snapPoints,
                                 AcGeIntArray& geometryIds) {
    if (entity == nullptr) return Acad::eNullEntityPointer;
    return entity->getOsnapPoints(mode, Adesk::GsMarker{0}, pickPoint, lastPoint, AcGeMatrix3d::kIdentity, snapPoints,
                                  geometryIds);
}
