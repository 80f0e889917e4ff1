#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

using Keys = std::vector<std::pair<const wchar_t*, double>>;

constexpr double kPi = 3.14159265358979323846;

/// A profile of the type, made by the section factory, with the keys set.
inline std::unique_ptr<SteelComponentData> profileOf(int type, const Keys& keys) {
    std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(type));
    if (data)
        for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
    return data;
}

/// A frame that is only the construction default: X = (1,0,0), Y = (0,1,0), N = (0,0,1), P at the origin.
inline void placeFlat(SteelComponentData& data, int pick) {
    data.setDirection({1, 0, 0});
    data.setVertical({0, 1, 0});
    data.set_insertion_point({0, 0, 0});
    data.set_pick_location(pick);
}

struct Mass {
    double volume = 0;
    AcGePoint3d centroid;
    AcDbExtents extents;
    double products[3] = {};
};

inline Mass massOf(const AcDb3dSolid& solid) {
    Mass mass;
    double moments[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    solid.getMassProp(mass.volume, mass.centroid, moments, mass.products, principal, axes, radii, mass.extents);
    return mass;
}

inline void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The points in section-plane coordinates about the origin, for a flat frame.
inline void expectOutline(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.length(); ++i) {
        SCOPED_TRACE(i);
        expectNear(actual[i], expected[static_cast<size_t>(i)], 1e-9);
    }
}

/// Owns the regions of a list.
struct RegionList {
    AcArray<void*> items;
    ~RegionList() {
        for (void* region : items) delete static_cast<AcDbRegion*>(region);
    }
    double area(int i) const {
        double value = 0;
        static_cast<AcDbRegion*>(items[i])->getArea(value);
        return value;
    }
};
