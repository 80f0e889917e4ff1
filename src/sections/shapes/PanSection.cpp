/*
 * Builds the outline of a bent sheet from depth, width, thickness, angle and nosing, and turns it
 * into regions or mesh points. Both uses start from GetArrayPoint, whose empty result means that
 * the dimensions give no usable outline; createRegions then fails. The centre line row stays at 1
 * whatever location is picked.
 */
#include "vantrel/sections/PanSection.h"

#include <cmath>
#include <initializer_list>

#include "profiles/ProfilePattern.h"
#include "sections/floors/RibUnits.h"

PanSection::PanSection() {
    set_section_type(kPanTread);
    set_center_line_pos(1);
}

AcGePoint3dArray PanSection::GetArrayPoint() {
    const double depth = getDepth(), width = getWidth(), sheet = getThickness(), angle = getAngle();
    const double sine = std::sin(angle);
    // A zero sine would divide by zero here and again through the tangent below.
    if (sine == 0) return {};
    const double slant = sheet / sine;
    const AcGeVector3d x = -getDirection(), y = getVertical();
    const AcGePoint3d p0 = getBasePointToDrawFromInsertPoint();
    // With depth 10, sheet 1 and an angle of 45 degrees, p1 lies 9 below p0 and 9 along x.
    const AcGePoint3d p1 = p0 - y * (depth - sheet) + x * ((depth - sheet) / std::tan(angle));
    const AcGePoint3d p2 = p1 - x * (width - slant);
    const AcGePoint3d p3 = p2 - y * sheet;
    const AcGePoint3d p4 = p3 + x * width;
    const AcGePoint3d p5 = p0 + x * (getNosing() + slant);
    const AcGePoint3d p6 = p5 - y * sheet;
    const AcGePoint3d p7 = p6 - x * getNosing();
    AcGePoint3dArray outline;
    // p7 follows p4 because those two end the second slanted side.
    for (const AcGePoint3d& point : {p0, p1, p2, p3, p4, p7, p6, p5}) outline.append(point);
    if (!ribs::allFinite(outline)) return {};
    return outline;
}

void PanSection::GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                                       AcArray<AcGePlane>& /*planes*/) {}

void PanSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(1);
}

bool PanSection::createRegions(AcArray<void*>* regions) {
    const AcGePoint3dArray outline = GetArrayPoint();
    if (outline.isEmpty() || regions == nullptr) return false;
    return profile::regionsFromOutline(*this, outline, regions);
}

int PanSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    points.append(GetArrayPoint());
    return 1;
}
