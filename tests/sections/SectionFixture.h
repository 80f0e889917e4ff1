#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

constexpr double kPi = 3.14159265358979323846;

/// Sets the keys of a section.
using Setup = std::function<void(SteelComponentData&)>;

/// A member of the type along the path, its section plane normal to the path and inserted at the start.
inline std::unique_ptr<VantrelSteelComponent> memberOf(int type, const Setup& setup, const AcGePoint3d& start,
                                                       const AcGePoint3d& end) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return member;
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    setup(*data);
    data->set_path_extrude(new AcDbLine(start, end));
    return member;
}

/// Data of the type from the factory, in the flat frame: direction +X, vertical +Y, normal +Z, at the origin.
template <class T>
std::unique_ptr<T> flatData(int type) {
    std::unique_ptr<T> data(dynamic_cast<T*>(SteelComponentData::CreateDataFromType(type)));
    if (data) {
        data->setDirection({1, 0, 0});
        data->setVertical({0, 1, 0});
        data->set_insertion_point({0, 0, 0});
    }
    return data;
}

/// Owns the regions of a list.
struct RegionList {
    AcArray<void*> items;
    RegionList() = default;
    RegionList(const RegionList&) = delete;
    RegionList& operator=(const RegionList&) = delete;
    ~RegionList() {
        for (void* region : items) delete static_cast<AcDbRegion*>(region);
    }
    double area(int i) const {
        double value = 0;
        static_cast<AcDbRegion*>(items[i])->getArea(value);
        return value;
    }
};

/// The points match, in order, to the tolerance.
inline void expectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected,
                         double tolerance = 1e-9) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i) {
        SCOPED_TRACE(i);
        expectNear(actual[i], expected[static_cast<size_t>(i)], tolerance);
    }
}

/// The area of a plane polygon in XY by the shoelace rule.
inline double shoelace(const std::vector<AcGePoint3d>& points) {
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}
