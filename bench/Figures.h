#pragma once

// What the benchmark files share: a working drawing and the members they time.

#include <cmath>
#include <memory>

#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace bench {

/// A rolled wide flange, in millimetres.
struct WideFlangeSize {
    double depth, width, flangeThickness, webThickness;
};

/// Sizes that a benchmark cycles through inside its timed loop, so that no two members in a row are alike.
inline constexpr WideFlangeSize kWideFlangeSizes[] = {
    {300, 150, 10, 6},     {203, 133, 7.8, 5.8},  {457, 191, 16, 9},      {254, 146, 8.6, 6.1},
    {356, 171, 11.5, 7.4}, {406, 178, 10.9, 7.6}, {533, 210, 15.6, 10.1}, {152, 152, 6.8, 5.8},
};
inline constexpr int kSizeCount = sizeof(kWideFlangeSizes) / sizeof(kWideFlangeSizes[0]);

inline const WideFlangeSize& sizeAt(long i) {
    return kWideFlangeSizes[static_cast<std::size_t>(i % kSizeCount)];
}

/// A unit direction for the i-th member: skew to every axis, none the same as the one before.
inline AcGeVector3d skewDirection(long i) {
    const double turn = 0.7 + 0.9 * static_cast<double>(i % 7), rise = 0.15 + 0.1 * static_cast<double>(i % 5);
    return AcGeVector3d(std::cos(turn) * std::cos(rise), std::sin(turn) * std::cos(rise), std::sin(rise)).normal();
}

/// A start point for the i-th member, so that members do not all stand at one place.
inline AcGePoint3d startAt(long i) {
    return AcGePoint3d(1000.0 + 37.0 * static_cast<double>(i % 11), 2000.0 - 53.0 * static_cast<double>(i % 13),
                       300.0 + 11.0 * static_cast<double>(i % 17));
}

/// A wide-flange member along the path, which it takes; its normal the path's start direction, inserted at the
/// path's start on the section's centre. The body is not built. The caller owns the member.
inline std::unique_ptr<VantrelSteelComponent> wideFlangeAlong(const WideFlangeSize& size, AcDbCurve* path) {
    auto member = std::make_unique<VantrelSteelComponent>(kWideFlange, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) {
        delete path;
        return nullptr;
    }
    data->SetDoubleValueAtField(profilekey::kDepth, size.depth);
    data->SetDoubleValueAtField(profilekey::kWidth, size.width);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, size.flangeThickness);
    data->SetDoubleValueAtField(profilekey::kWebThickness, size.webThickness);
    AcGePoint3d start;
    path->getStartPoint(start);
    data->set_normal(DbxUtils::getDirVectorAtStartCurve(path));
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(path);
    return member;
}

/// A straight wide-flange member of the length along the direction; the body is not built.
inline std::unique_ptr<VantrelSteelComponent> wideFlangeMember(const WideFlangeSize& size, const AcGePoint3d& start,
                                                               const AcGeVector3d& direction, double length) {
    return wideFlangeAlong(size, new AcDbLine(start, start + direction * length));
}

/// Makes the drawing the working one for as long as the guard lives.
class WorkingDrawing {
public:
    explicit WorkingDrawing(AcDbDatabase& database) { acdbHostApplicationServices()->setWorkingDatabase(&database); }
    ~WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
    WorkingDrawing(const WorkingDrawing&) = delete;
    WorkingDrawing& operator=(const WorkingDrawing&) = delete;
};

}  // namespace bench
