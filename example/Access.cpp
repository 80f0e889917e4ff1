// The ways up to the platform: a stair and a ladder, each an assembly that holds the members it is made of.

#include "Access.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Members.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/assemblies/HandrailElementType.h"
#include "vantrel/assemblies/HandrailKeys.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/assemblies/SteelLadderComponnent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CFlatBarSection.h"
#include "vantrel/profiles/CRoundBarSection.h"
#include "vantrel/profiles/CStructuralPipeSection.h"
#include "vantrel/profiles/ProfileKeys.h"
#include "vantrel/sections/GratingSection.h"

namespace {

/// The member template slots of a stair and of a ladder, under which the assembly lists its members.
constexpr long kStairTread = 0, kStairStringer = 1;
constexpr long kLadderSideBar = 0, kLadderRung = 3;
constexpr long kGratingPanel = 1, kGratingBanding = 2;
/// A panel of load bars 3 thick at 30 centres weighs a tenth of solid steel; its cross bars are not counted.
constexpr double kGratingDensity = kSteelDensity * 3 / 30;
constexpr int kAppended = 5100;

/// Appends the assembly entity to model space; its id, or the null id when that fails.
AcDbObjectId addAssembly(SteelAssemblyComponentData* data) {
    auto assembly = std::make_unique<ProxyAssemblyComponent>(data);
    AcDbObjectId id;
    if (DbxUtils::appendEnt(assembly.get(), id) != kAppended) return AcDbObjectId();
    assembly.release()->close();
    return id;
}

/// Builds the member, marks it as a part of the assembly under the slot and appends it to model space.
bool addPart(const AcDbObjectId& assemblyId, long slot, Member part) {
    if (!part) return false;
    part->get_steel_data_for_write()->set_assembly_id(assemblyId);
    AcDbObjectId id;
    if (!addToDrawing(std::move(part), &id)) return false;
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForWrite);
    SteelAssemblyComponentData* data = assembly ? assembly->get_steel_data_for_write(true) : nullptr;
    return data != nullptr && data->AppendElement(id, slot);
}

Member flatBar(const AcGePoint3d& start, const AcGePoint3d& end, const std::wstring& mark, double height,
               double thickness) {
    Member bar = memberBetween(
        kFlatBar, start, end, mark,
        L"FL " + std::to_wstring(static_cast<int>(height)) + L"x" + std::to_wstring(static_cast<int>(thickness)));
    auto* section = bar ? dynamic_cast<CFlatBarSection*>(bar->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return nullptr;
    section->setDepth(height);
    section->getWallThickness(thickness);
    return bar;
}

Member pipe(const AcGePoint3d& start, const AcGePoint3d& end, const std::wstring& mark) {
    Member tube = memberBetween(kStructuralPipe, start, end, mark, L"CHS 48.3x3.2");
    auto* section = tube ? dynamic_cast<CStructuralPipeSection*>(tube->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return nullptr;
    section->setDiameter(48.3);
    section->setWallThick(3.2);
    return tube;
}

/// A closed rectangle of the width and depth, its first corner at the origin of the plane it lies in.
AcDbPolyline* rectangle(double width, double depth, double elevation = 0) {
    auto* outline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{0, 0}, {width, 0}, {width, depth}, {0, depth}};
    for (unsigned int i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    outline->setElevation(elevation);
    return outline;
}

}  // namespace

bool addGrating(const AcGePoint3d& corner, double width, double depth, double height) {
    auto* grating = new GratingComponent();
    AcDbPolyline* boundary = rectangle(width, depth, corner.z);
    boundary->transformBy(AcGeMatrix3d::translation(AcGeVector3d(corner.x, corner.y, 0)));
    grating->set_grating_boundary_path(boundary);
    grating->SetGratingHeight(height);
    grating->SetBoundaryBanding(true);
    const AcDbObjectId id = addAssembly(grating);
    if (id.isNull()) return false;

    // The panel: the boundary laid at the panel's underside, raised by its height.
    const AcGePoint3d underside = corner - AcGeVector3d::kZAxis * height;
    Member panel = memberBetween(kGrating, underside, corner, L"GR1", L"GRATING 30x3/30", kGratingDensity);
    auto* section = panel ? dynamic_cast<GratingSection*>(panel->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return false;
    AcDbPolyline* outline = rectangle(width, depth, underside.z);
    outline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(corner.x, corner.y, 0)));
    section->SetGratingBoundary(outline);
    bool added = addPart(id, kGratingPanel, std::move(panel));

    // A banding bar round the edge.
    const AcGePoint3d corners[] = {corner, corner + AcGeVector3d(width, 0, 0), corner + AcGeVector3d(width, depth, 0),
                                   corner + AcGeVector3d(0, depth, 0)};
    for (int i = 0; i < 4; ++i) {
        const AcGeVector3d down = AcGeVector3d::kZAxis * (-height / 2);
        added &=
            addPart(id, kGratingBanding,
                    flatBar(corners[i] + down, corners[(i + 1) % 4] + down, L"GB" + std::to_wstring(i + 1), height, 3));
    }
    return added;
}

bool addHandrail(const AcGePoint3d& start, const AcGePoint3d& end) {
    constexpr double kHeight = 1100, kKneeHeight = 550, kMaxPostSpacing = 1800;
    auto* handrail = new SteelHandRailComponent();
    handrail->set_start_point(start);
    handrail->set_end_point(end);
    AcDbLine path(start, end);
    handrail->set_hand_rail_p_curve(&path);
    handrail->SetDoubleValueAtField(handrailkey::kHeight, kHeight);
    const AcDbObjectId id = addAssembly(handrail);
    if (id.isNull()) return false;

    // Posts at both ends and evenly between them, a top rail and a knee rail.
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const int spaces = std::max(1, static_cast<int>(std::ceil(start.distanceTo(end) / kMaxPostSpacing)));
    bool added = addPart(id, kHandrailTopRail, pipe(start + up * kHeight, end + up * kHeight, L"HR1")) &&
                 addPart(id, kHandrailRail, pipe(start + up * kKneeHeight, end + up * kKneeHeight, L"HR2"));
    for (int i = 0; i <= spaces; ++i) {
        const AcGePoint3d foot = start + (end - start) * (static_cast<double>(i) / spaces);
        added &= addPart(id, kHandrailPost, pipe(foot, foot + up * (kHeight + 24), L"HP" + std::to_wstring(i + 1)));
    }
    return added;
}

bool addStair(const AcGePoint3d& top, const AcGeVector3d& down, double rise) {
    auto* stair = new SteelStairComponnent();
    stair->set_stair_type(kStairStraight);
    stair->SetDoubleValueAtField(stairkey::kWidth, 900);
    stair->SetDoubleValueAtField(stairkey::kRise, 175);
    stair->SetDoubleValueAtField(stairkey::kRun, 250);
    stair->SetDoubleValueAtField(stairkey::kTotalRise, rise);
    const int risers = stair->getRiserCount();
    const AcGeVector3d along = down.normal(), across = AcGeVector3d::kZAxis.crossProduct(along);
    const AcGePoint3d foot = top + along * stair->getTotalRun() - AcGeVector3d::kZAxis * rise;
    stair->set_start_point(foot);
    stair->set_end_point(top);
    stair->set_v_direct(-along);
    const AcDbObjectId id = addAssembly(stair);
    if (id.isNull() || risers < 2) return false;

    // Two channel stringers along the flight, 125 above the nosing line, and a tread at each riser but the top one.
    bool added = true;
    const AcGeVector3d up = AcGeVector3d::kZAxis * 125;
    for (const int side : {-1, 1}) {
        Member stringer = memberBetween(kChannel, foot + across * (side * 500.0) + up,
                                        top + across * (side * 500.0) + up, side < 0 ? L"S1" : L"S2", L"UPN 260");
        if (!stringer) return false;
        setChannel(*stringer, 260, 90, 14, 10);
        stringer->get_steel_data_for_write()->set_rotate_angle(side < 0 ? 0 : std::numbers::pi);
        added &= addPart(id, kStairStringer, std::move(stringer));
    }
    const AcGeVector3d step = (top - foot) / risers;
    for (int i = 1; i < risers; ++i) {
        const AcGePoint3d nosing = foot + step * i - along * 125;
        added &= addPart(id, kStairTread,
                         flatBar(nosing - across * 440, nosing + across * 440, L"T" + std::to_wstring(i), 30, 250));
    }
    return added;
}

bool addLadder(const AcGePoint3d& foot, double height, const AcGeVector3d& across) {
    auto* ladder = new SteelLadderComponnent();
    ladder->set_start_point(foot);
    ladder->set_end_point(foot + AcGeVector3d::kZAxis * height);
    const AcDbObjectId id = addAssembly(ladder);
    if (id.isNull()) return false;

    // Two side bars 450 apart rising 1100 above the platform, and a rung every 300.
    bool added = true;
    const AcGeVector3d side = across.normal() * 225, rise = AcGeVector3d::kZAxis * (height + 1100);
    int number = 0;
    for (const double sign : {-1.0, 1.0}) {
        const AcGePoint3d base = foot + side * sign;
        added &= addPart(id, kLadderSideBar, flatBar(base, base + rise, L"L" + std::to_wstring(++number), 60, 12));
    }
    for (double level = 300; level < height + 1; level += 300) {
        const AcGePoint3d middle = foot + AcGeVector3d::kZAxis * level;
        Member rung =
            memberBetween(kRoundBar, middle - side, middle + side, L"LR" + std::to_wstring(++number - 2), L"RD 20");
        auto* bar = rung ? dynamic_cast<CRoundBarSection*>(rung->get_steel_data_for_write()) : nullptr;
        if (bar == nullptr) return false;
        bar->setDiameter(20);
        added &= addPart(id, kLadderRung, std::move(rung));
    }
    return added;
}
