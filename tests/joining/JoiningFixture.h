#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

using Keys = std::vector<std::pair<const wchar_t*, double>>;

/// A member of the section type along the path (which it takes), its normal the path's start direction, inserted
/// at the path's start with the given pick location.
inline std::unique_ptr<VantrelSteelComponent> memberAlong(int type, const Keys& keys, AcDbCurve* path, int pick = 4) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
    AcGePoint3d start;
    path->getStartPoint(start);
    data->set_normal(DbxUtils::getDirVectorAtStartCurve(path));
    data->set_insertion_point(start);
    data->set_pick_location(pick);
    data->set_path_extrude(path);
    return member;
}

/// The wide flange of `wideFlangeMember` (area `kFlangeArea`), centred on the path.
inline std::unique_ptr<VantrelSteelComponent> flangeAlong(AcDbCurve* path) {
    return memberAlong(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, path);
}

inline double volumeOf(const AcDb3dSolid& solid) {
    return massOf(solid).volume;
}

/// The area of the solid's section by the plane; 0 when there is none.
inline double sectionArea(const AcDb3dSolid& solid, const AcGePlane& plane) {
    AcDbRegion* region = nullptr;
    if (solid.getSection(plane, region) != Acad::eOk || region == nullptr) return 0;
    std::unique_ptr<AcDbRegion> owned(region);
    double area = 0;
    owned->getArea(area);
    return area;
}

/// Volumes of the union and the common part of two solids, from copies.
inline std::pair<double, double> unionAndCommon(const AcDb3dSolid& a, const AcDb3dSolid& b) {
    AcDb3dSolid unite(a), other(b), common(a), other2(b);
    unite.booleanOper(AcDb::kBoolUnite, &other);
    common.booleanOper(AcDb::kBoolIntersect, &other2);
    return {volumeOf(unite), volumeOf(common)};
}
