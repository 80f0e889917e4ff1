// The grips of the members of a handrail assembly.

#include "datamodel/SectionHandrailGrips.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kSmall = 0.0001;
constexpr double kRunToRadius = 5.0;

/// What the grips of a member ask of its handrail, read while the assembly is open.
struct HandrailState {
    AcArray<AcDbObjectId> posts;
    bool onCylinderStair = false;
    bool closedWithoutOffsets = false;
    double startEndOffset = 0.0;
    int transition = -1;
    double transitionRadius = 0.0;
};

/// False when the assembly does not open or is no handrail.
bool readHandrail(const AcDbObjectId& assemblyId, HandrailState& state) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForRead);
    if (!assembly || assembly->getAssemblyType() != kAssemblyHandRail) return false;
    state.posts = assembly->elementIds(kHandrailPost);
    const auto* rail = dynamic_cast<const SteelHandRailComponent*>(assembly->get_steel_data_for_read());
    if (rail == nullptr) return true;
    int stairType = -1;
    state.onCylinderStair = rail->CheckIsHandrailOnCylinderStair(stairType);
    state.startEndOffset = rail->get_start_end_offset();
    state.transition = rail->GetIntegerValueAtField(handrailkey::kTransition);
    state.transitionRadius = rail->get_radius_curve_transition();
    if (const AcDbCurve* path = rail->get_hand_rail_p_curve()) {
        AcGePoint3d start, end;
        path->getStartPoint(start);
        path->getEndPoint(end);
        state.closedWithoutOffsets =
            start.isEqualTo(end) && rail->get_offset_start() <= kSmall && rail->get_offset_end() <= kSmall;
    }
    return true;
}

bool hasNoGrips(int elementType) {
    switch (elementType) {
        case kHandrailEndFormLeft:
        case kHandrailEndFormRight:
        case kHandrailPostBasePlate:
        case kHandrailSphereMid:
        case kHandrailGrabSupport:
        case kHandrailSideMount:
        case kHandrailAngleConnection:
        case kHandrailPieceConnector: return true;
        default: return false;
    }
}

bool isRun(int elementType) {
    return elementType == kHandrailTopRail || elementType == kHandrailRail || elementType == kHandrailGrabBar ||
           elementType == kHandrailToePlate;
}

void addPostGrips(SteelComponentData& data, const HandrailState& state, const VantrelSteelComponent& member,
                  const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& view) {
    if (state.onCylinderStair) return;
    const AcGePoint3d middle = data.getMiddlePoint();
    if (state.closedWithoutOffsets) {
        data.addGripPoint(entity, grips, middle, view, kGripHandrailPostSide, middle, true, 0);
        return;
    }
    const AcDbObjectId id = member.objectId();
    const bool endPost = id == state.posts.first() || id == state.posts.last();
    if (!endPost) {
        data.addGripPoint(entity, grips, middle, view, kGripHandrail, middle, true, 0);
    } else if (state.startEndOffset > kSmall) {
        data.addGripPoint(entity, grips, middle, view, kGripHandrailEndPost, middle, true, 0);
        const AcGePoint3d side = middle - data.get_normal() * member.GetWidthSteel();
        data.addGripPoint(entity, grips, side, view, kGripHandrailPostSide, middle, true, 0);
    } else {
        data.addGripPoint(entity, grips, middle, view, kGripHandrailEndPostPlain, middle, true, 0);
    }
}

/// One grip at the middle of each run of the member's path longer than a fifth of the bend radius; a grab bar's
/// runs must also be longer than its handrail's grab-bar value, which must be set.
void addRunGrips(SteelComponentData& data, const HandrailState& state, int elementType, const AcDbObjectId& assemblyId,
                 const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& view) {
    const double grabBarValue = elementType == kHandrailGrabBar ? DbxUtils::GetOffsetCurveGrabBarValue(assemblyId) : 0;
    AcArray<AcDbCurve*> pieces = DbxUtils::GetCurveListFromCurve(data.get_path_extrude());
    for (AcDbCurve* piece : pieces) {
        AcGePoint3d start, end;
        piece->getStartPoint(start);
        piece->getEndPoint(end);
        bool wanted = start.distanceTo(end) > state.transitionRadius / kRunToRadius;
        if (elementType == kHandrailGrabBar) {
            wanted = wanted && grabBarValue > kSmall && DbxUtils::GetLengthOfCurve(piece) > grabBarValue;
        }
        if (wanted) {
            const AcGePoint3d middle = DbxUtils::GetMiddlePointFromCurve(piece);
            data.addGripPoint(entity, grips, middle, view, kGripHandrail, middle, true, 0);
        }
        delete piece;
    }
}

}  // namespace

void section::addHandrailGrips(SteelComponentData& data, const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                               const AcGeVector3d& viewDirection) {
    const AcDbObjectId assemblyId = data.get_assembly_id();
    HandrailState state;
    if (!readHandrail(assemblyId, state)) return;
    const VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr) return;
    const int elementType = DbxUtils::FindTypeElementHandrail(const_cast<VantrelSteelComponent*>(member));
    if (hasNoGrips(elementType)) return;
    if (elementType == kHandrailPost && !state.posts.isEmpty()) {
        addPostGrips(data, state, *member, entity, grips, viewDirection);
        return;
    }
    if (state.transition == kTransitionBent && isRun(elementType)) {
        addRunGrips(data, state, elementType, assemblyId, entity, grips, viewDirection);
        return;
    }
    const AcGePoint3d middle = data.getMiddlePoint();
    data.addGripPoint(entity, grips, middle, viewDirection, kGripHandrail, middle, true, 0);
}
