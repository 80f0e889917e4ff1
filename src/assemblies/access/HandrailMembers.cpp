// The handrail's member id lists, its checks over supporting members and stairs, and the two handrail helpers of
// DbxUtils.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/AssemblyConnectionKind.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Tolerance for elevations and offsets alike: a value up to and including 0.0001 counts as zero.
constexpr double kSmall = 0.0001;

/// The post connection ("POST_CONNECTION") under which a post on a stair may stand off its corner.
constexpr int kStairCornerConnection = 3;
/// The post connections under which a post off a stair may stand off its corner, given a long enough offset path.
constexpr int kCornerConnections[] = {4, 5, 6};

/// The element types in the order of the id lists that the handrail keeps.
constexpr HandrailElementType kListOrder[] = {
    kHandrailTopRail,      kHandrailRail,        kHandrailPost,      kHandrailGrabBar,         kHandrailEndFormLeft,
    kHandrailEndFormRight, kHandrailFillerRod,   kHandrailToePlate,  kHandrailPostBasePlate,   kHandrailSphereTop,
    kHandrailSphereMid,    kHandrailGrabSupport, kHandrailSideMount, kHandrailAngleConnection, kHandrailPieceConnector,
};

/// The order in which a member's element type is looked up: a member listed under two types answers the earlier.
constexpr HandrailElementType kLookupOrder[] = {
    kHandrailTopRail,         kHandrailRail,          kHandrailToePlate,     kHandrailPost,
    kHandrailGrabBar,         kHandrailGrabSupport,   kHandrailFillerRod,    kHandrailPieceConnector,
    kHandrailAngleConnection, kHandrailEndFormLeft,   kHandrailEndFormRight, kHandrailSphereTop,
    kHandrailSphereMid,       kHandrailPostBasePlate, kHandrailSideMount,
};

/// Freed only while the handrail is not bent.
constexpr HandrailElementType kStraightOnlyLists[] = {
    kHandrailRail, kHandrailToePlate, kHandrailTopRail, kHandrailGrabBar, kHandrailFillerRod, kHandrailGrabSupport,
};

/// Freed in every case.
constexpr HandrailElementType kAlwaysFreedLists[] = {
    kHandrailPost,      kHandrailEndFormLeft, kHandrailEndFormRight, kHandrailPieceConnector,  kHandrailPostBasePlate,
    kHandrailSphereMid, kHandrailSphereTop,   kHandrailSideMount,    kHandrailAngleConnection,
};

/// The assembly id of the member; null when it does not open.
AcDbObjectId assemblyOfMember(const AcDbObjectId& memberId) {
    AcDbObjectPointer<VantrelSteelComponent> member(memberId, AcDb::kForRead);
    return member ? member->get_assembly_id() : AcDbObjectId();
}

/// The stair type of the assembly: false, `stairType` untouched, when the assembly does not open or holds no stair.
bool stairTypeOf(const AcDbObjectId& assemblyId, int& stairType) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForRead);
    if (!assembly || assembly->getAssemblyType() != kAssemblyStair) return false;
    // `stair` points into the data of the open assembly, so the type is copied out while
    // `assembly` still holds it open.
    const auto* stair = dynamic_cast<const SteelStairComponnent*>(assembly->get_steel_data_for_read());
    if (stair == nullptr) return false;
    stairType = stair->get_stair_type();
    return true;
}

bool isCylinderStair(int stairType) {
    return stairType == kStairCylinder || stairType == kStairByPoints;
}

bool isAngle(const SteelComponentData* data) {
    return data != nullptr && data->get_section_type() == kAngle;
}

}  // namespace

// Position i in kListOrder names the type kept in idLists_[i]; kHandrailPost stands third, so its
// ids are in idLists_[2]. Reordering the table without the lists would hand out ids under the
// wrong type. A type missing from the table gives null.
AcArray<AcDbObjectId>* SteelHandRailComponent::listOf(int type) {
    for (int i = 0; i < kIdListCount; ++i) {
        if (kListOrder[i] == type) return &idLists_[i];
    }
    return nullptr;
}

// The const_cast only lets this reader share the lookup of listOf; nothing is changed, and the
// caller gets a copy. The result is dereferenced unchecked, so the type has to be one in
// kListOrder.
AcArray<AcDbObjectId> SteelHandRailComponent::idsOf(HandrailElementType type) const {
    return *const_cast<SteelHandRailComponent*>(this)->listOf(type);
}

// Replaces the whole list rather than adding to it. As in idsOf, the type has to be one in
// kListOrder.
void SteelHandRailComponent::setIdsOf(HandrailElementType type, const AcArray<AcDbObjectId>& ids) {
    *listOf(type) = ids;
}

// Overwrites each list with what the assembly holds for that type, so ids set earlier through
// setIdsOf are lost. A null assembly leaves the lists as they were.
void SteelHandRailComponent::GetAllIdsForAllComponent(ProxyAssemblyComponent* assembly) {
    if (assembly == nullptr) return;
    for (int i = 0; i < kIdListCount; ++i) idLists_[i] = assembly->elementIds(kListOrder[i]);
}

// Takes each member out of the handrail before its entity is deleted, then empties the list
// itself, which is passed by reference. A second call on the same list therefore finds nothing to
// do.
void SteelHandRailComponent::FreeRemainId(AcArray<AcDbObjectId>& ids) {
    for (AcDbObjectId& id : ids) {
        RemoveElement(id);
        DbxUtils::deleteEnt(id, true);
    }
    ids.removeAll();
}

// The two tables together cover the fifteen types of kListOrder, six and nine, without overlap. A
// type added to kListOrder has to join one of them, or its members are never freed here. For a
// bent handrail the first six lists keep both their ids and their entities.
void SteelHandRailComponent::FreeAllIdsComponent() {
    if (GetIntegerValueAtField(handrailkey::kTransition) != kTransitionBent) {
        for (HandrailElementType type : kStraightOnlyLists) FreeRemainId(*listOf(type));
    }
    for (HandrailElementType type : kAlwaysFreedLists) FreeRemainId(*listOf(type));
}

bool SteelHandRailComponent::HasSupportMember() const {
    return !GetConnectionAt(kConnectionSupportMember).isEmpty();
}

// The first support whose member belongs to a valid assembly decides, and later ones are not
// looked at. If that assembly is no stair, the answer is false and `stairType` keeps its value; if
// it is a straight stair, the answer is also false but `stairType` is written.
bool SteelHandRailComponent::CheckIsHandrailOnCylinderStair(int& stairType) const {
    for (const AssemblyConnection& support : GetConnectionAt(kConnectionSupportMember)) {
        const AcDbObjectId assemblyId = assemblyOfMember(support.get_object_id());
        if (!assemblyId.isValid()) continue;
        int type = -1;
        if (!stairTypeOf(assemblyId, type)) return false;
        stairType = type;
        return isCylinderStair(type);
    }
    return false;
}

// Gathers the supporting members, notes whether they belong to a straight stair, and puts the
// level ones before the sloped ones. New ids are appended to what `supports` already holds, and
// the later steps work on the combined list.
bool SteelHandRailComponent::CheckConditionPostTrim(ProxyAssemblyComponent* assembly, AcArray<AcDbObjectId>& supports,
                                                    bool& onStraightStair) const {
    if (assembly != nullptr) {
        for (const AssemblyConnection& support : assembly->GetConnectionAt(kConnectionSupportMember)) {
            if (support.get_object_id().isValid()) supports.append(support.get_object_id());
        }
    }
    // Taken before the sorting below, which can drop members. The result can thus be true while
    // `supports` comes back empty.
    const bool found = !supports.isEmpty();
    for (const AcDbObjectId& id : supports) {
        int stairType = -1;
        // Written only for a member of a stair, so with no such member the caller's value stays;
        // with several, the last one decides.
        if (stairTypeOf(assemblyOfMember(id), stairType)) onStraightStair = stairType == kStairStraight;
    }
    AcArray<AcDbObjectId> level, sloped;
    for (const AcDbObjectId& id : supports) {
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
        AcDbCurve* path = member ? member->GetPathExtrude() : nullptr;
        // A member that does not open or has no path falls into neither group and so leaves the
        // list.
        if (path == nullptr) continue;
        AcGePoint3d start, end;
        // Only the elevations of the two ends count: ends at 0 and 0.00005 make a member level,
        // ends at 0 and 3 make it sloped. Within each group the original order is kept.
        path->getStartPoint(start);
        path->getEndPoint(end);
        (std::fabs(start.z - end.z) <= kSmall ? level : sloped).append(id);
    }
    supports = level;
    supports.append(sloped);
    return found;
}

// Refuses unless the corners are mitred, or bent with no corner offset; after that the post
// connection decides, and off a stair also the path lengths and the segment index.
bool SteelHandRailComponent::IsAllowOffsetPostAtCorner(int index) const {
    if (path_ == nullptr || pathOffset_ == nullptr) return false;
    const int transition = get_type_transition();
    const double startOffset = get_offset_start(), endOffset = get_offset_end();
    // An offset at either end keeps a closed path from counting as closed here.
    const bool closed = path_->isClosed() && startOffset <= kSmall && endOffset <= kSmall;
    const bool mitred = transition == kTransitionMitred;
    const bool bentSharp =
        transition == kTransitionBent && !segments_.isEmpty() && get_CornerParameter_offset() <= kSmall;
    if (!mitred && !bentSharp) return false;

    const int segmentCount = segments_.length();
    const int connection = get_type_connection();
    const double length = DbxUtils::GetLengthOfCurve(path_);
    const double offsetLength = DbxUtils::GetLengthOfCurve(pathOffset_);
    // On a stair the connection alone decides; neither the lengths nor the index matter.
    if (GetHandRailIsOnStair()) return connection == kStairCornerConnection;
    const bool sideMounted = std::find(std::begin(kCornerConnections), std::end(kCornerConnections), connection) !=
                             std::end(kCornerConnections);
    // The end offsets are added back before the comparison. With a path of 100 and an offset path
    // of 95, end offsets of 4 and 4 give 103 and pass, while 2 and 2 give 99 and are refused.
    if (!sideMounted || offsetLength + startOffset + endOffset <= length) return false;
    // With four segments, indexes 0 to 2 are allowed, but index 3 only when the path counts as
    // closed.
    return index == segmentCount - 1 ? closed : true;
}

bool SteelHandRailComponent::IsAngleSectionForTopPost() const {
    return isAngle(get_top_rail_data()) && isAngle(get_post_data());
}

bool SteelHandRailComponent::IsAngleSectionForRailPost() const {
    return isAngle(get_intermediate_rail_data()) && isAngle(get_post_data());
}

bool SteelHandRailComponent::Is_angle_for_post_and_mid_rail() const {
    return IsAngleSectionForRailPost();
}

bool SteelHandRailComponent::IsCreatePieConnector() const {
    return get_start_end_offset() > kSmall && !continous_extension();
}

// Moves the member entities only; the handrail's own data is left alone. Members that do not open
// for writing are skipped.
void SteelHandRailComponent::TransfromComponent(ProxyAssemblyComponent* assembly, const AcGeMatrix3d& transform) const {
    if (assembly == nullptr) return;
    for (const AcDbObjectId& id : assembly->allElementIds()) {
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (member) member->transformBy(transform);
    }
}

int DbxUtils::FindTypeElementHandrail(VantrelSteelComponent* member) {
    if (member == nullptr) return -1;
    const AcDbObjectId assemblyId = member->get_assembly_id();
    if (!assemblyId.isValid()) return -1;
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForRead);
    if (!assembly || assembly->getAssemblyType() != kAssemblyHandRail) return -1;
    // Asks the assembly for its lists instead of using idLists_, so no earlier
    // GetAllIdsForAllComponent is needed. The answer -1 covers a member in none of the lists as
    // well as the early exits above.
    for (HandrailElementType type : kLookupOrder) {
        if (assembly->elementIds(type).contains(member->objectId())) return type;
    }
    return -1;
}

// The value is the handrail's transition radius. A result of 0.0 can mean a radius of zero or an
// assembly that gave no data.
double DbxUtils::GetOffsetCurveGrabBarValue(const AcDbObjectId& assemblyId) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForRead);
    const SteelAssemblyComponentData* data = assembly ? assembly->get_steel_data_for_read() : nullptr;
    return data == nullptr ? 0.0 : data->GetDoubleValueAtField(handrailkey::kTransitionRadius);
}
