#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/modeler/AcDbSurface.h"

using Keys = std::vector<std::pair<const wchar_t*, double>>;

/// A member of the section type along the line, inserted at the start on the section's centre (pick 4), its
/// normal the line's direction. The caller owns it; its body is built.
inline std::unique_ptr<VantrelSteelComponent> memberOf(int type, const Keys& keys, const AcGePoint3d& start,
                                                       const AcGePoint3d& end, int pick = 4) {
    std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(type));
    if (!data) return nullptr;
    for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(pick);
    data->set_path_extrude(new AcDbLine(start, end));
    auto member = std::make_unique<VantrelSteelComponent>(data.release());
    member->updateSolid();
    return member;
}

/// What a cope hands out, owned.
struct CopeResult {
    std::vector<std::unique_ptr<AcDbSurface>> surfaces;
    std::vector<std::unique_ptr<AcDb3dSolid>> solids;
    AcArray<AcGeVector3d> dirs;
    int end = -7;
};

inline CopeResult cope(VantrelSteelComponent& a, VantrelSteelComponent& b, double gap, double setback,
                       const AcGeVector3d& hint = AcGeVector3d()) {
    CopeResult result;
    AcArray<AcDb3dSolid*> solids;
    AcArray<AcDbSurface*> surfaces =
        DbxUtils::GetSurfaceBySectionToCope(&a, &b, result.dirs, result.end, gap, hint, solids, setback);
    for (AcDbSurface* surface : surfaces) result.surfaces.emplace_back(surface);
    for (AcDb3dSolid* solid : solids) result.solids.emplace_back(solid);
    return result;
}

/// The volume that the two solids share; 0 when they do not meet.
inline double sharedVolume(const AcDb3dSolid& first, const AcDb3dSolid& second) {
    AcDb3dSolid left(first), right(second);
    if (left.booleanOper(AcDb::kBoolIntersect, &right) != Acad::eOk) return -1;
    return massOf(left).volume;
}

/// The member's body with every cope solid taken out of it.
inline std::unique_ptr<AcDb3dSolid> copedBody(const AcDb3dSolid& body, const CopeResult& result) {
    auto coped = std::make_unique<AcDb3dSolid>(body);
    for (const auto& solid : result.solids) {
        AcDb3dSolid cutter(*solid);
        if (coped->booleanOper(AcDb::kBoolSubtract, &cutter) != Acad::eOk) return nullptr;
    }
    return coped;
}
