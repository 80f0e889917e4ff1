// How the member answers the host's editing: transforms, stretch points and the hand-off of grip moves.

#include <memory>

#include "entities/member/MemberConnections.h"
#include "entities/member/SiblingCommands.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "sections/plates/PlateOutline.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/GussetPlateSection.h"
#include "vantrel/sections/PlateSection.h"

namespace {

// MoveGripPointCMD takes this as its last argument, and the wrapper's exports have no such
// parameter.
constexpr int kNoElementIndex = -1;

// Shared by all members: the host runs one grip edit at a time, on its own thread.
bool memberGripsComputed = false;
// moveGrip resets it, the data's moveGripPointsAt receives it to fill in, and
// InvokeMemberGripCommand reads it. Its contents matter for the current move alone.
COMP_GRIP_INFOR memberGripRecord;

/// The stretch points of a closed polyline through the corners.
void cornerStretchPoints(const AcGePoint3dArray& corners, AcArray<AcGePoint3d>& points) {
    const AcDb3dPolyline outline(AcDb::k3dSimplePoly, corners, true);
    outline.getStretchPoints(points);
}

/// A plate's outline vertices in its own plane, or its path's stretch points (create type 2).
void plateStretchPoints(PlateSection& plate, AcArray<AcGePoint3d>& points) {
    if (plate.getTypeCreatePlate() == kPlateThicknessByDepth) {
        // A plate without a path adds no points.
        if (const AcDbCurve* path = plate.get_path_extrude()) path->getStretchPoints(points);
        return;
    }
    plate::Curves curves = plate::outlineCurves(plate);
    // Curves that cannot be joined give no outline, and the list then stays empty.
    if (const std::unique_ptr<AcDbPolyline> outline = plate::joinOutline(curves)) outline->getStretchPoints(points);
}

// Accepts codes 1 to 8 and 10, so 9 and 11 are refused. A refused mode makes subGetOsnapPoints
// answer eOk without adding points.
bool isServedSnap(AcDb::OsnapMode mode) {
    const int code = static_cast<int>(mode);
    return (code >= 1 && code <= 8) || code == 10;
}

/// Moves every feature of the list that opens for write; the others stay where they are.
void moveFeatures(const AcArray<AcDbObjectId>& featureIds, const AcGeVector3d& offset) {
    AcGeMatrix3d move;
    move.setToTranslation(offset);
    for (const AcDbObjectId& id : featureIds) {
        AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForWrite);
        if (feature.openStatus() == Acad::eOk) feature->transformBy(move);
    }
}

/// The grip moves, by mode and sub-mode, that the application's managed wrapper takes; the application's grip
/// command takes every other one.
struct WrapperGrip {
    int mode;
    int subMode;
    const char* exportName;
};
// A row counts when both numbers match: mode 1 with sub-mode 5 finds the second row, while mode 1
// with sub-mode 3 finds none and goes to MoveGripPointCMD. A function added here is called through
// the GripPlusPointCommand signature and must have exactly that one.
constexpr WrapperGrip kWrapperGrips[] = {
    {1, 2, "GripPlusPointCompInVoke"},
    {1, 5, "GripPlusPointElementAsmInvoke"},
};

const char* wrapperExportFor(int mode, int subMode) {
    for (const WrapperGrip& grip : kWrapperGrips) {
        if (grip.mode == mode && grip.subMode == subMode) return grip.exportName;
    }
    return nullptr;
}

}  // namespace

// Hands a grip move to a function exported by another library, chosen by mode and sub-mode.
void VantrelSteelComponent::InvokeMemberGripCommand(const COMP_GRIP_INFOR& info) {
    // The argument is the record shared by all members, and the command may start further edits
    // that overwrite it. The values are therefore copied out before the call.
    const AcDbObjectId id = info.firstId;
    const int type = info.sectionType, mode = info.mode, subMode = info.subMode, flag = info.flag;
    const AcGePoint3d point = info.point;
    if (const char* wrapperExport = wrapperExportFor(mode, subMode)) {
        vantrel::callSiblingExport(vantrel::kWrapperLibrary, wrapperExport, [&](FARPROC function) {
            // The compiler cannot check this cast, so the argument list has to match the exported
            // function exactly. The same holds for the cast below.
            reinterpret_cast<vantrel::GripPlusPointCommand>(function)(id, type, mode, subMode, point, flag);
        });
        return;
    }
    vantrel::callSiblingExport(vantrel::kStructureLibrary, "MoveGripPointCMD", [&](FARPROC function) {
        reinterpret_cast<vantrel::MoveGripPointCommand>(function)(id, type, mode, subMode, point, flag,
                                                                  kNoElementIndex);
    });
}

// Moves the data first and the entity afterwards. The data takes part when its getTransformData
// allows it; the host's own transform runs in either case.
Acad::ErrorStatus VantrelSteelComponent::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (data_ != nullptr && data_->getTransformData()) {
        // A fresh GUID serves as the mark of change, so the value differs after each transform of
        // the data.
        data_->set_modified_time(DbxUtils::GenerateGUID());
        data_->transformBy(transform);
        // Has to follow the data's transform, because the start points are read from the member's
        // new ends. A member that is not in a drawing has no valid id and is left out.
        if (objectId().isValid()) updateConnectionStartPoints(*this);
    }
    // The body stays where it is: it follows the data when `updateSolid` rebuilds it.
    return AcDbEntity::subTransformBy(transform);
}

// Replaces the caller's list. Plates answer with the corners of their outline and other sections
// with their two ends. The casts cover data whose class does not fit its section type, which gives
// an empty list and still eOk.
Acad::ErrorStatus VantrelSteelComponent::subGetStretchPoints(AcArray<AcGePoint3d>& points) const {
    assertReadEnabled();
    points.removeAll();
    if (data_ == nullptr) return Acad::eOk;
    switch (data_->get_section_type()) {
        case kPlate:
            if (auto* plate = dynamic_cast<PlateSection*>(data_)) plateStretchPoints(*plate, points);
            return Acad::eOk;
        case kBasePlate:
        case kEndPlate:
            if (auto* plate = dynamic_cast<BasePlateSection*>(data_))
                cornerStretchPoints(plate->getArrayPoint(), points);
            return Acad::eOk;
        case kGussetPlate:
            if (auto* gusset = dynamic_cast<GussetPlateSection*>(data_)) {
                cornerStretchPoints(gusset->GetPlateProfilePoints(), points);
            }
            return Acad::eOk;
        // Point 0 is the start and point 2 the end, as in endOfMember.
        default:
            points.append(data_->getConnectionPoint(0));
            points.append(data_->getConnectionPoint(2));
            return Acad::eOk;
    }
}

// Works on a straight path; an arc or a missing path is left alone. The body does not follow until
// it is rebuilt.
void VantrelSteelComponent::updateExtrudePathWhenJig(const AcGePoint3d& start, const AcGePoint3d& end) {
    assertWriteEnabled();
    auto* line = data_ == nullptr ? nullptr : AcDbLine::cast(data_->get_path_extrude());
    if (line == nullptr) return;
    line->setStartPoint(start);
    line->setEndPoint(end);
}

// Path, insertion point and features move together by the same offset: with (100, 0, 0) an
// insertion point at (20, 0, 0) goes to (120, 0, 0). Without a path nothing moves, not even the
// features.
void VantrelSteelComponent::updateExtrudePathWhenMove(const AcGeVector3d& offset) {
    assertWriteEnabled();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return;
    AcGeMatrix3d move;
    move.setToTranslation(offset);
    path->transformBy(move);
    data_->set_insertion_point(data_->get_insertion_point() + offset);
    moveFeatures(data_->get_feature_ids(), offset);
}

// Moves the features alone; the path and the insertion point stay, unlike in
// updateExtrudePathWhenMove.
void VantrelSteelComponent::updateShapeCutWhenJig(const AcGeVector3d& offset, int /*unused*/) {
    assertWriteEnabled();
    if (data_ != nullptr) moveFeatures(data_->get_feature_ids(), offset);
}

Acad::ErrorStatus VantrelSteelComponent::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                                const AcGeVector3d& offset) {
    assertWriteEnabled();
    // A member of an assembly is not stretched on its own. It answers eOk without a change, as
    // does a member without data or without an update callback, so the host sees no error.
    if (data_ == nullptr || pFnUpdate == nullptr || data_->get_assembly_id().isValid()) return Acad::eOk;
    // A stretch whose body cannot be rebuilt is not made: the member stays as it was and the application hears
    // of no stretch.
    const Acad::ErrorStatus status = data_->moveStretchPointsAt(this, indices, offset);
    if (status != Acad::eOk) return status;
    // Called after the data has accepted the stretch, so the application sees the member in its
    // new shape.
    pFnUpdate(this, offset);
    return Acad::eOk;
}

// The data is asked first. Its failure leads to the host's general snap, unless sOsnapToggle turns
// that off. What the data writes to the scratch list is discarded.
Acad::ErrorStatus VantrelSteelComponent::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                           const AcGeMatrix3d& viewTransform,
                                                           AcArray<AcGePoint3d>& snapPoints,
                                                           AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    if (!isServedSnap(mode) || data_ == nullptr) return Acad::eOk;
    const AcGeMatrix3d identity;
    AcGePoint3dArray scratch;
    if (data_->getOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds, identity,
                              scratch) == Acad::eOk) {
        return Acad::eOk;
    }
    if (sOsnapToggle) return Acad::eOk;
    return AcDbEntity::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds,
                                         identity);
}

Acad::ErrorStatus VantrelSteelComponent::subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                                          int gripSize, const AcGeVector3d& viewDirection,
                                                          int flags) const {
    assertReadEnabled();
    if (data_ == nullptr) return Acad::eOk;
    // The application data has to be in place before the grips are made. It is dropped again in
    // subGripStatus when the host reports that the grips are done.
    SteelComponentData::putAppData();
    data_->getGripPoints(this, grips, viewUnitSize, gripSize, viewDirection, flags);
    // Opens the gate for subMoveGripPointsAt, which ignores moves until grips have been asked for.
    memberGripsComputed = true;
    return Acad::eOk;
}

Acad::ErrorStatus VantrelSteelComponent::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints,
                                                          AcDbIntArray& /*osnapModes*/,
                                                          AcDbIntArray& /*geometryIds*/) const {
    assertReadEnabled();
    if (data_ == nullptr) return Acad::eOk;
    // A static call that gets nothing of this member but the list. The snap modes and geometry ids
    // are left as the caller passed them.
    SteelComponentData::addGripPoint(gripPoints);
    memberGripsComputed = true;
    return Acad::eOk;
}

// Other states are ignored, so the application data lives on through the whole grip edit.
void VantrelSteelComponent::subGripStatus(AcDb::GripStat status) {
    if (status == AcDb::kGripsDone) SteelComponentData::deleteAppData();
}

// Lets the data decide how a grip move is carried out: by a command, as a move of the whole
// member, or within moveGripPointsAt itself. Both callers have checked data_ and write access.
Acad::ErrorStatus VantrelSteelComponent::moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                  int flags) {
    // The flag is 1 while the data works and is passed on to a command with that value; on the
    // other ways out it goes back to 0. The id is cleared so that one from an earlier move cannot
    // remain.
    memberGripRecord.flag = 1;
    memberGripRecord.firstId = AcDbObjectId();
    const int answer = static_cast<int>(data_->moveGripPointsAt(this, appData, offset, flags, memberGripRecord));
    if (answer == kGripMoveByCommand) {
        // Closed before the command runs, so further moves are ignored until the host asks for the
        // grips again.
        memberGripsComputed = false;
        InvokeMemberGripCommand(memberGripRecord);
        return Acad::eOk;
    }
    memberGripRecord.flag = 0;
    if (answer == kGripMoveWhole) {
        AcGeMatrix3d move;
        move.setToTranslation(offset);
        // Going through subTransformBy also renews the modified mark and the start points of the
        // connections.
        subTransformBy(move);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VantrelSteelComponent::subMoveGripPointsAt(const AcDbVoidPtrArray& appData,
                                                             const AcGeVector3d& offset, int flags) {
    assertWriteEnabled();
    if (!memberGripsComputed || appData.isEmpty() || data_ == nullptr) return Acad::eOk;
    return moveGrip(appData, offset, flags);
}

// The indexed form has no application data, so the first index travels in the place of the flags:
// indices 2 and 5 arrive as flags 2, and the 5 is not used.
Acad::ErrorStatus VantrelSteelComponent::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (!memberGripsComputed || indices.isEmpty() || data_ == nullptr) return Acad::eOk;
    return moveGrip(AcDbVoidPtrArray(), offset, indices.first());
}
