/*
 * Lays out a rectangular landing from a start point, a direction and the plate width, length and
 * insertion position, and fits the frame members to its four edges. skeletonStart settles the
 * middle of the start edge, cornersFrom turns it into corners, and the skeleton methods return new
 * lines that the caller must delete. CreateElements hands the side lines one at a time to
 * UpdateForSideFrame, where layMember gives each member a copy of its own. The index of an edge
 * doubles as its element type, so the order of the side lines ties these methods together.
 */
#include "vantrel/assemblies/SteelLandingComponnent.h"

#include <cmath>
#include <memory>

#include "assemblies/AssemblyKeys.h"
#include "geometry/CurveSupport.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"
#include "sections/Counts.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

constexpr int kGripStartEdge = 30;
constexpr int kGripPlusSide = 31;
constexpr int kGripFar = 32;
constexpr int kGripMinusSide = 33;
constexpr int kHandrailSide = 2;
constexpr double kSmallCoordinate = 1e-5;

/// The four corners of the rectangle from the top point: A (+P, start), B (+P, far), C (-P, far), E (-P, start).
struct Corners {
    AcGePoint3d a, b, c, e;
};

// Walks round the rectangle from the middle of the start edge. With top at the origin, along X,
// across Y, width 4 and length 10, the corners are a (0, 2), b (10, 2), c (10, -2) and e (0, -2).
// Both directions must have unit length for the sizes to hold.
Corners cornersFrom(const AcGePoint3d& top, const AcGeVector3d& across, const AcGeVector3d& along, double width,
                    double length) {
    Corners corners;
    corners.a = top + across * (width / 2.0);
    corners.b = corners.a + along * length;
    corners.c = corners.b - across * width;
    corners.e = corners.c - along * length;
    return corners;
}

/// Lays the member along the curve; false, with the copy freed, when the member does not open.
bool layMember(const AcDbObjectId& id, const AcDbCurve& curve) {
    // The member gets a copy because the caller deletes its own line afterwards.
    std::unique_ptr<AcDbCurve> copy = geometry_support::copyOf(&curve);
    if (copy == nullptr) return false;
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    if (!member) return false;
    AcGePoint3d start, end;
    copy->getStartPoint(start);
    copy->getEndPoint(end);
    member->setInsertionPoint(start);
    member->setNormal((end - start).normal());
    // Ownership is given up only here, once the member is open, so the earlier returns free the
    // copy. The path must be set before updateSolid, which comes last.
    member->setExtrudePath(copy.release());
    member->updateSolid();
    return true;
}

}  // namespace

SteelLandingComponnent::SteelLandingComponnent() {
    assembly_type = kAssemblyLanding;
}

Acad::ErrorStatus SteelLandingComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    // An error from the base wins; otherwise the state of the filer decides.
    return status != Acad::eOk ? status : filer->filerStatus();
}

Acad::ErrorStatus SteelLandingComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}

int SteelLandingComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int SteelLandingComponnent::get_current_assembly_comp_version() const {
    return 1;
}

// Depends on v_direct alone, so turning v_normal does not move the sides. Grips, frame, joists and
// columns share this direction and therefore agree on which side is plus.
AcGeVector3d SteelLandingComponnent::across() const {
    return v_direct.perpVector();
}

// Returns the middle of the start edge, whichever part of that edge start_point marks. At position
// 0 start_point lies on the plus side: with width 4 the middle is 2 back from it, and corner a
// falls on start_point again. At position 2 it lies on the minus side, and any other value means
// it is already the middle.
AcGePoint3d SteelLandingComponnent::skeletonStart() const {
    const AcGeVector3d half = across() * (GetPlateWidth() / 2.0);
    switch (GetInsertionPosition()) {
        case 0: return start_point - half;
        case 2: return start_point + half;
        default: return start_point;
    }
}

// Puts one grip at the middle of each edge of the rectangle. The points are measured from
// skeletonStart, not start_point, so they follow the insertion position just as the frame does.
Acad::ErrorStatus SteelLandingComponnent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                        double /*viewUnitSize*/, int /*gripSize*/,
                                                        const AcGeVector3d& viewDirection, int /*flags*/) {
    const AcGePoint3d start = skeletonStart();
    const AcGeVector3d halfAcross = across() * (GetPlateWidth() / 2.0);
    const AcGeVector3d halfAlong = v_direct * (GetPlateLength() / 2.0);
    const struct {
        int code;
        AcGePoint3d point;
    } grips_[] = {
        {kGripStartEdge, start},
        {kGripPlusSide, start + halfAcross + halfAlong},
        {kGripFar, start + v_direct * GetPlateLength()},
        {kGripMinusSide, start - halfAcross + halfAlong},
    };
    for (const auto& grip : grips_) {
        addGripPoint(entity, grips, grip.point, viewDirection, grip.code, grip.point, true, -1);
    }
    return Acad::eOk;
}

// Returns true when at least one side member was laid; the results of the later update calls do
// not count.
bool SteelLandingComponnent::CreateElements(ProxyAssemblyComponent* assembly) {
    const AcGePoint3d top = skeletonStart();
    const AcGePoint3d bottom = top - AcGeVector3d::kZAxis * GetColumnHeight();
    AcArray<AcDbCurve*> frame = CreateSkeletonSideFrame(top, bottom);
    bool updated = false;
    // Each edge goes in as a list of one line, so each edge index is an element type with one
    // member.
    for (int edge = 0; edge < frame.length(); ++edge) {
        if (UpdateForSideFrame(assembly, AcArray<AcDbCurve*>{frame[edge]}, edge)) updated = true;
    }
    // The lists hold bare pointers, so the lines are freed here, after the last edge has been laid
    // from them.
    for (AcDbCurve* line : frame) delete line;
    // Joists and columns are laid out, but no members are made of them yet.
    for (AcDbCurve* line : CreateSkeletonInterior(top, bottom)) delete line;
    for (AcDbCurve* line : CreateSkeletonColumn(top, bottom)) delete line;
    UpdateForColumn(assembly);
    UpdatePlatForm(assembly);
    UpdateStairApply(assembly);
    return updated;
}

Acad::ErrorStatus SteelLandingComponnent::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* SteelLandingComponnent::duplicate() const {
    return new SteelLandingComponnent(*this);
}

// The order gives the element types: 0 is the start edge, 1 the minus side, 2 the far edge and 3
// the plus side. Each line begins where the one before ended, so the loop runs a-e-c-b-a.
// Reordering them would attach existing members to other edges.
AcArray<AcDbCurve*> SteelLandingComponnent::CreateSkeletonSideFrame(const AcGePoint3d& top,
                                                                    const AcGePoint3d& /*bottom*/) const {
    const Corners k = cornersFrom(top, across(), v_direct, GetPlateWidth(), GetPlateLength());
    return {new AcDbLine(k.a, k.e), new AcDbLine(k.e, k.c), new AcDbLine(k.c, k.b), new AcDbLine(k.b, k.a)};
}

AcArray<AcDbCurve*> SteelLandingComponnent::CreateSkeletonInterior(const AcGePoint3d& top,
                                                                   const AcGePoint3d& /*bottom*/) const {
    const int count = GetInteriorNumber();
    AcArray<AcDbCurve*> joists;
    // A count below 1 or above the limit gives no joists at all; it is not cut down to the limit.
    if (count < 1 || count > counts::kMostJoists) return joists;
    // Dividing by count + 1 keeps joists off the start and far edges. For length 12 and 3 joists
    // the step is 3, and they stand at 3, 6 and 9.
    const double step = GetPlateLength() / (count + 1);
    const AcGeVector3d halfAcross = across() * (GetPlateWidth() / 2.0);
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d middle = top + v_direct * (i * step + step);
        joists.append(new AcDbLine(middle + halfAcross, middle - halfAcross));
    }
    return joists;
}

// Columns drop along the world Z axis, whatever v_normal is, one from each corner in the order a,
// b, c, e.
AcArray<AcDbCurve*> SteelLandingComponnent::CreateSkeletonColumn(const AcGePoint3d& top,
                                                                 const AcGePoint3d& /*bottom*/) const {
    const Corners k = cornersFrom(top, across(), v_direct, GetPlateWidth(), GetPlateLength());
    const AcGeVector3d down = AcGeVector3d::kZAxis * GetColumnHeight();
    AcArray<AcDbCurve*> columns;
    for (const AcGePoint3d& corner : {k.a, k.b, k.c, k.e}) columns.append(new AcDbLine(corner, corner - down));
    return columns;
}

bool SteelLandingComponnent::UpdateForSideFrame(ProxyAssemblyComponent* assembly, const AcArray<AcDbCurve*>& curves,
                                                const int& type) {
    SteelComponentData* frame = GetSideFrameMember();
    if (curves.isEmpty() || frame == nullptr || assembly == nullptr) return false;
    // The member count is brought in line with the curves first, and the ids are read only
    // afterwards, so that they reflect the change.
    assembly->UpdateNumberMember(frame, type, curves.length());
    const AcArray<AcDbObjectId> ids = assembly->elementIds(type);
    bool updated = false;
    // Bounded by both lists, so a shortfall of ids leaves the remaining curves without a member
    // instead of reading past the end.
    for (int i = 0; i < curves.length() && i < ids.length(); ++i) {
        if (curves[i] != nullptr && layMember(ids[i], *curves[i])) updated = true;
    }
    return updated;
}

bool SteelLandingComponnent::UpdateForColumn(ProxyAssemblyComponent* /*assembly*/) {
    return false;
}

bool SteelLandingComponnent::UpdatePlatForm(ProxyAssemblyComponent* /*assembly*/) {
    return false;
}

bool SteelLandingComponnent::UpdateForSecondJoist(ProxyAssemblyComponent* /*assembly*/) {
    return false;
}

void SteelLandingComponnent::UpdateStairApply(ProxyAssemblyComponent* /*assembly*/) {}

void SteelLandingComponnent::UpdateHandrailApplyIntoLanding(ProxyAssemblyComponent* assembly) {
    if (assembly == nullptr) return;
    for (const AcDbObjectId& id : assembly->elementIds(kHandrailSide)) {
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (member) static_cast<void>(member->getInsertionPoint());
    }
}

// Starts from start_point itself, without the insertion position shift, and takes its side from
// v_direct and v_normal instead of across(). With direction X, normal Z, length 10, width 4 and
// height 3, side is -Y and the result is start_point + (5, 2, 3).
AcGePoint3d SteelLandingComponnent::GetLeftPoint() const {
    const AcGeVector3d side = v_direct.crossProduct(v_normal);
    return start_point + v_direct * (GetPlateLength() / 2.0) - side * (GetPlateWidth() / 2.0) +
           v_normal * GetColumnHeight();
}

// Reads the width by key and does not check the kind of assembly. An id that does not open and an
// assembly without data both give 0.
double SteelLandingComponnent::get_width_stair_on_landing(const AcDbObjectId& stair) const {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(stair, AcDb::kForWrite);
    if (!assembly) return 0.0;
    const SteelAssemblyComponentData* data = assembly->get_steel_data_for_read();
    return data == nullptr ? 0.0 : data->GetDoubleValueAtField(stairkey::kWidth);
}

// Section types without a case give -1, which no listed type returns, so a caller can tell them
// from a real location.
int SteelLandingComponnent::getDefaulInsertLocationForMainJoist(const int& sectionType) const {
    switch (sectionType) {
        case kWideFlange:
        case kChannel: return 8;
        case kAngle:
        case kFlatBar: return 6;
        case kTee: return 5;
        case kStructuralPipe: return 1;
        case kStructuralTubing:
        case kRoundBar:
        case kZShape:
        case kDoubleAngle:
        case kChannelLip:
        case kAngleLip: return 0;
        default: return -1;
    }
}

void SteelLandingComponnent::process_point_for_tolerance(AcGePoint3d& point) {
    // One NaN coordinate discards the whole point, since the other two no longer describe a usable
    // position.
    if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
        point = AcGePoint3d::kOrigin;
        return;
    }
    // Each coordinate is judged by itself: (0.000004, 5, -0.000002) becomes (0, 5, 0). A value of
    // exactly the limit is kept.
    for (double* coordinate : {&point.x, &point.y, &point.z}) {
        if (std::fabs(*coordinate) < kSmallCoordinate) *coordinate = 0.0;
    }
}
