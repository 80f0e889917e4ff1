#pragma once

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/Export.h"
#include "host/database/AcDb.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcDbEntity;
class AcGiWorldDraw;

namespace AcDbGripOperations {
/// What a grip callback answers.
enum ReturnValue {
    eOk = 0,
    eFailure = 1,
    eNoRedrawGrip = 2,
    eGripHotToWarm = 3,
    eGetNewGripPoints = 4,
};
/// The state of the grip being drawn.
enum DrawType {
    kWarmGrip = 0,
    kHoverGrip = 1,
    kHotGrip = 2,
    kDragImageGrip = 3,
};
}  // namespace AcDbGripOperations

class AcDbGripData;

/// Called when the user picks the grip.
using GripOperationPtr = AcDbGripOperations::ReturnValue (*)(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                             int contextFlags);
/// Draws the grip's own marker; true when it drew the grip, so that the host draws no glyph of its own there.
using GripWorldDrawPtr = bool (*)(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);

/// One grip that an entity offers: its point, the callbacks and an opaque pointer of the entity's own. Once an entity
/// has appended it to the host's array, the host owns it and deletes it when the grip edit ends.
class HOST_API AcDbGripData {
public:
    AcDbGripData() = default;
    AcDbGripData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip = nullptr,
                 GripWorldDrawPtr worldDraw = nullptr)
        : point_(point), appData_(appData), hotGrip_(hotGrip), worldDraw_(worldDraw) {}

    const AcGePoint3d& gripPoint() const { return point_; }
    void setGripPoint(const AcGePoint3d& point) { point_ = point; }
    /// The entity's own pointer, handed back when the grip is moved; the host never reads or frees it.
    void* appData() const { return appData_; }
    void setAppData(void* appData) { appData_ = appData; }
    GripOperationPtr hotGripFunc() const { return hotGrip_; }
    void setHotGripFunc(GripOperationPtr function) { hotGrip_ = function; }
    GripWorldDrawPtr worldDraw() const { return worldDraw_; }
    void setWorldDraw(GripWorldDrawPtr function) { worldDraw_ = function; }

private:
    AcGePoint3d point_;
    void* appData_ = nullptr;
    GripOperationPtr hotGrip_ = nullptr;
    GripWorldDrawPtr worldDraw_ = nullptr;
};

using AcDbGripDataPtrArray = AcArray<AcDbGripData*>;

/// The host's side of one grip edit of an entity, as the display drives it: it asks the entity for its grips, draws
/// them, lets the user pick and drag one, and ends the edit. It owns the grips the entity hands out.
class HOST_API AcDbGripDriver {
public:
    /// The entity must outlive the driver and be open for write while grips are dragged.
    explicit AcDbGripDriver(AcDbEntity* entity, const AcGeVector3d& viewDirection = AcGeVector3d::kZAxis,
                            int gripSize = 5, double viewUnitSize = 1.0);
    /// Ends a grip edit that is still running.
    ~AcDbGripDriver();
    AcDbGripDriver(const AcDbGripDriver&) = delete;
    AcDbGripDriver& operator=(const AcDbGripDriver&) = delete;

    /// Asks the entity for its grips, dropping those of an earlier request; answers the entity's status.
    Acad::ErrorStatus offer(int flags = 0);
    const AcDbGripDataPtrArray& grips() const { return grips_; }

    /// Lets the grip at the index draw its marker into the context: false when the index is out of range or the grip
    /// has no drawing callback (the host draws its own glyph), else the callback's answer.
    bool drawGrip(int index, AcGiWorldDraw* worldDraw,
                  AcDbGripOperations::DrawType type = AcDbGripOperations::kWarmGrip);
    /// Picks the grip at the index (its hot-grip callback runs) and drags it by the offset: the entity is asked to
    /// move its grips with a list of the dragged grips' own pointers. eInvalidIndex for an index out of range,
    /// eNullEntityPointer without an entity, else the entity's status.
    Acad::ErrorStatus drag(int index, const AcGeVector3d& offset, int flags = 0);
    /// Tells the entity that the edit is over and deletes the grips.
    void done();

private:
    void deleteGrips();

    AcDbEntity* entity_;
    AcGeVector3d viewDirection_;
    int gripSize_;
    double viewUnitSize_;
    AcDbGripDataPtrArray grips_;
    bool running_ = false;
};

/// The host's object snap request: the entity appends the points it offers for the mode at the pick point to the
/// snap points (with their geometry ids). Answers the entity's status; eNullEntityPointer without one.
HOST_API Acad::ErrorStatus acdbSnapPoints(const AcDbEntity* entity, AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                                          const AcGePoint3d& lastPoint, AcGePoint3dArray& snapPoints,
                                          AcGeIntArray& geometryIds);
