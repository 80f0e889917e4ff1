// How the member answers the host's editing: transforms, stretch points and the hand-off of grip moves.

#include "entities/member/SiblingCommands.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr int kNoElementIndex = -1;

}  // namespace

void VantrelSteelComponent::InvokeMemberGripCommand(const COMP_GRIP_INFOR& info) {
    const AcDbObjectId id = info.object_id;
    const int type = info.section_type, mode = info.mode, subMode = info.sub_mode, flag = info.flag;
    const AcGePoint3d point = info.grip_point;
    const char* wrapperExport = nullptr;
    if (mode == 1 && subMode == 2) wrapperExport = "GripPlusPointCompInVoke";
    if (mode == 1 && subMode == 5) wrapperExport = "GripPlusPointElementAsmInvoke";
    if (wrapperExport != nullptr) {
        vantrel::callSiblingExport(vantrel::kWrapperLibrary, wrapperExport, [&](FARPROC function) {
            reinterpret_cast<vantrel::GripPlusPointCommand>(function)(id, type, mode, subMode, point, flag);
        });
        return;
    }
    vantrel::callSiblingExport(vantrel::kStructureLibrary, "MoveGripPointCMD", [&](FARPROC function) {
        reinterpret_cast<vantrel::MoveGripPointCommand>(function)(id, type, mode, subMode, point, flag,
                                                                  kNoElementIndex);
    });
}

void VantrelSteelComponent::updateConnectionStartPoints() {
    // TODO(#7): each connection of the member that opens for write takes the point of its joints' secondary
    // members as its start point.
}

Acad::ErrorStatus VantrelSteelComponent::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (data_ != nullptr && data_->getTransformData()) {
        data_->set_modified_time(DbxUtils::GenerateGUID());
        data_->transformBy(transform);
        if (objectId().isValid()) updateConnectionStartPoints();
    }
    // The body stays where it is: it follows the data when `updateSolid` rebuilds it.
    return AcDbEntity::subTransformBy(transform);
}

Acad::ErrorStatus VantrelSteelComponent::subGetStretchPoints(AcArray<AcGePoint3d>& points) const {
    assertReadEnabled();
    points.removeAll();
    if (data_ == nullptr) return Acad::eOk;
    switch (data_->get_section_type()) {
        case kPlate:
        case kBasePlate:
        case kEndPlate:
        case kGussetPlate:
            // TODO(#6): the corners of plates, base, end and gusset plates.
            return Acad::eOk;
        default:
            points.append(data_->getConnectionPoint(0));
            points.append(data_->getConnectionPoint(2));
            return Acad::eOk;
    }
}

void VantrelSteelComponent::updateExtrudePathWhenJig(const AcGePoint3d& start, const AcGePoint3d& end) {
    assertWriteEnabled();
    auto* line = data_ == nullptr ? nullptr : AcDbLine::cast(data_->get_path_extrude());
    if (line == nullptr) return;
    line->setStartPoint(start);
    line->setEndPoint(end);
}

void VantrelSteelComponent::updateExtrudePathWhenMove(const AcGeVector3d& offset) {
    assertWriteEnabled();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return;
    AcGeMatrix3d move;
    move.setToTranslation(offset);
    path->transformBy(move);
    data_->set_insertion_point(data_->get_insertion_point() + offset);
    // TODO(#5): the member's features move with it.
}
