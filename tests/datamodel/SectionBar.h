#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"

/// A rectangular bar for the tests: "WIDTH" along the section's direction, "DEPTH" along its vertical, the draw
/// base point at the middle of the rectangle and the insertion point at the pick location of the 3 x 3 grid.
class TestBar : public SteelComponentData {
public:
    TestBar(double width, double depth) {
        SetDoubleValueAtField(L"WIDTH", width);
        SetDoubleValueAtField(L"DEPTH", depth);
        set_version_comp(1);
        set_section_type(kFlatBar);
    }

    double getDepthSteel() const override { return GetDoubleValueAtField(L"DEPTH"); }
    double getWidthSteel() const override { return GetDoubleValueAtField(L"WIDTH"); }
    double getYbarSteel() const override { return getDepthSteel() / 2; }
    double getXbarSteel() const override { return getWidthSteel() / 2; }
    /// Picks 0 to 2 put the centre line at the bottom, 3 to 5 through the base point, 6 to 8 at the top.
    void set_pick_location(const int& location) override {
        SteelComponentData::set_pick_location(location);
        set_center_line_pos(location < 3 ? 2 : location < 6 ? 1 : 0);
    }
    int get_version_comp() const override { return GetIntegerValueAtField(L"VER_STEEL_COMP"); }
    int get_current_version_comp() const override { return 1; }
    int getProgramCode() override { return 507; }
    int getNumberCollectionMesh() override { return 1; }

    /// From the insertion point to the base point, in the section plane.
    AcGeVector3d toBase() const {
        const int column = get_pick_location() % 3, row = get_pick_location() / 3;
        return getDirection() * ((1 - column) * getWidthSteel() / 2) +
               getVertical() * ((1 - row) * getDepthSteel() / 2);
    }
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point() + toBase(); }
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& base) override { return base - toBase(); }

    AcGePoint3dArray corners() {
        const AcGePoint3d b = getBasePointToDrawFromInsertPoint();
        const AcGeVector3d x = getDirection() * (getWidthSteel() / 2), y = getVertical() * (getDepthSteel() / 2);
        return {b - x - y, b + x - y, b + x + y, b - x + y};
    }
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override {
        if (index != 0) return -1;
        points = corners();
        return 1;
    }
    bool createRegions(AcArray<void*>* regions) override {
        transformDataWhileBuilding = getTransformData();
        if (failRegions) return false;
        const AcGePoint3dArray c = corners();
        AcDbLine edges[4] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
        AcArray<void*> curves;
        for (AcDbLine& edge : edges) curves.append(&edge);
        return AcDbRegion::createFromCurves(curves, *regions) == Acad::eOk && !regions->isEmpty();
    }
    SteelComponentData* clone() override {
        auto* copy = new TestBar(0, 0);
        copyCloneData(*copy);
        return copy;
    }

    bool failRegions = false;
    bool transformDataWhileBuilding = true;
};

struct Mass {
    double volume = 0;
    AcGePoint3d centroid;
    AcDbExtents extents;
    double moments[3] = {}, products[3] = {};
};

inline Mass massOf(const AcDb3dSolid& solid) {
    Mass mass;
    double principal[3], radii[3];
    AcGeVector3d axes[3];
    solid.getMassProp(mass.volume, mass.centroid, mass.moments, mass.products, principal, axes, radii, mass.extents);
    return mass;
}

inline void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A bar whose section changes along a straight path: one rectangle per station, at the distance along the normal
/// from the insertion point, scaled about the station's centre. A station with scale 0 gives an empty entry.
/// `inner` stations follow the outer ones, as the hollow sections give them.
class TestStations : public TestBar {
public:
    struct Station {
        double distance;
        double scale;
    };

    TestStations(int type, double width, double depth, std::vector<Station> outer, std::vector<Station> inner = {})
        : TestBar(width, depth), outer_(std::move(outer)), inner_(std::move(inner)) {
        set_section_type(type);
    }

    int getNumberCollectionMesh() override { return static_cast<int>(outer_.size()); }
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override {
        if (index < 0 || index >= static_cast<int>(outer_.size()) || outer_[index].scale == 0) return -1;
        points = rectangle(outer_[index]);
        return 1;
    }
    bool createRegions(AcArray<void*>* regions) override {
        if (failRegions) return false;
        for (const std::vector<Station>* chain : {&outer_, &inner_}) {
            for (const Station& station : *chain) {
                if (station.scale == 0) {
                    regions->append(nullptr);
                    continue;
                }
                const AcGePoint3dArray c = rectangle(station);
                AcDbLine edges[4] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}};
                AcArray<void*> curves;
                for (AcDbLine& edge : edges) curves.append(&edge);
                if (AcDbRegion::createFromCurves(curves, *regions) != Acad::eOk) return false;
            }
        }
        return true;
    }

    AcGePoint3dArray rectangle(const Station& station) {
        const AcGePoint3d b = getBasePointToDrawFromInsertPoint() + get_normal() * station.distance;
        const AcGeVector3d x = getDirection() * (station.scale * getWidthSteel() / 2);
        const AcGeVector3d y = getVertical() * (station.scale * getDepthSteel() / 2);
        return {b - x - y, b + x - y, b + x + y, b - x + y};
    }

private:
    std::vector<Station> outer_, inner_;
};

/// A section that also hands out a line among its regions, at `index` of the list.
template <class Section>
class WithStrayLine : public Section {
public:
    template <class... Args>
    explicit WithStrayLine(int index, Args&&... args) : Section(std::forward<Args>(args)...), index_(index) {}

    bool createRegions(AcArray<void*>* regions) override {
        if (!Section::createRegions(regions)) return false;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        regions->insertAt(index_, static_cast<AcDbEntity*>(line));
        return true;
    }

private:
    int index_;
};

/// A member holding the test's section data (which it adopts), whose grip move keeps the hand-off record and the
/// data's answer for the test instead of calling the application.
class GripHost : public VantrelSteelComponent {
public:
    explicit GripHost(SteelComponentData* data) : VantrelSteelComponent(data) { VantrelSteelComponent::rxInit(); }

    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int flags) override {
        info = COMP_GRIP_INFOR();
        answer = static_cast<int>(get_steel_data_for_write()->moveGripPointsAt(this, appData, offset, flags, info));
        return Acad::eOk;
    }

    COMP_GRIP_INFOR info;
    int answer = 0;
};

/// A member and its test bar of 100 by 200.
struct BarMember {
    explicit BarMember(double width = 100, double depth = 200)
        : host(new TestBar(width, depth)), bar(static_cast<TestBar&>(*host.get_steel_data_for_write())) {}
    GripHost host;
    TestBar& bar;
};

/// Frees the grip records before and after each test, so that no test sees another's grips.
struct GripRecords {
    GripRecords() { reset(); }
    ~GripRecords() { reset(); }
    static void reset() { SteelComponentData::msAppData.setLogicalLength(0); }
};
