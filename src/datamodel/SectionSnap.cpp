#include <memory>

#include "SectionDataShared.h"
#include "host/curves/AcDbCurve.h"
#include "host/graphics/AcDbGripData.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

enum class Marker { kNone, kSquare, kPlus };

Marker markerOf(Adesk::Int32 code) {
    switch (code) {
        case kGripStart:
        case kGripEnd:
        case kGripMiddle:
        case kGripChamferAlongD:
        case kGripChamferAlongV:
        case kGripEdgePlusV:
        case kGripEdgeMinusV:
        case kGripEdgePlusD:
        case kGripEdgeMinusD:
        case kGripHandrail:
        case kGripHandrailPostSide: return Marker::kSquare;
        case kGripStartExtension:
        case kGripEndExtension:
        case kGripLateral:
        case kGripOuterPlusV:
        case kGripOuterMinusV:
        case kGripOuterPlusD:
        case kGripOuterMinusD:
        case kGripPlateEdge:
        case kGripChamferMiddle:
        case kGripHandrailEndPost:
        case kGripHandrailEndPostPlain: return Marker::kPlus;
        default: return Marker::kNone;
    }
}

}  // namespace

bool SteelComponentData::gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& /*entityId*/,
                                       AcDbGripOperations::DrawType /*type*/, AcGePoint3d* /*imageGripPoint*/,
                                       double gripSize) {
    if (grip == nullptr) return true;
    const AcGePoint3d point = grip->gripPoint();
    grip_data* record = nullptr;
    getGripAppDataForGripWorldDraw(point, record);
    if (record == nullptr) return true;
    const AcGeVector3d v = record->viewDirection;
    const AcGeVector3d w = v.perpVector();
    switch (markerOf(record->gripCode)) {
        case Marker::kSquare: DbxUtils::CreateSquareAtPoint(point, w, v, gripSize, draw); break;
        case Marker::kPlus: DbxUtils::CreatePlusAtPoint(point, w, v, gripSize, draw); break;
        case Marker::kNone: break;
    }
    return true;
}

AcDbGripOperations::ReturnValue SteelComponentData::hotGripfunc(AcDbGripData* grip, const AcDbObjectId& /*entityId*/,
                                                                int /*contextFlags*/) {
    if (grip == nullptr) return AcDbGripOperations::eOk;
    for (grip_data& record : msAppData) {
        if (record.gripCode == -1 && record.objectId.isNull()) break;
        record.isHot = record.gripPoint.isEqualTo(grip->gripPoint(), DbxUtils::m_tol);
    }
    return AcDbGripOperations::eOk;
}

Acad::ErrorStatus SteelComponentData::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsMarker,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                                     AcArray<int>& geometryIds, const AcGeMatrix3d& insertionTransform,
                                                     AcGePoint3dArray& /*extra*/) {
    // 10 tells the member to add the snap points of its own body as well.
    constexpr auto kAlsoBody = static_cast<Acad::ErrorStatus>(10);
    if (path_extrude == nullptr) return kAlsoBody;
    if (sOsnapToggle) {
        return path_extrude->getOsnapPoints(mode, gsMarker, pickPoint, lastPoint, viewTransform, snapPoints,
                                            geometryIds, insertionTransform);
    }
    if (std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude)) {
        AcDbCurve* centre = DbxUtils::createCenterLineFromPathExtrude(copy.get(), direction, vertical, insertion_point,
                                                                      getBasePointToDrawFromInsertPoint(),
                                                                      getDepthSteel(), center_line_pos);
        if (centre != nullptr) {
            centre->getOsnapPoints(mode, gsMarker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds,
                                   insertionTransform);
        }
        if (centre != nullptr && centre != copy.get()) delete centre;
    }
    path_extrude->getOsnapPoints(mode, gsMarker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds,
                                 insertionTransform);
    return kAlsoBody;
}
