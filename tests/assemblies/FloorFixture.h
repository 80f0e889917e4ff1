#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "AssemblyFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"

namespace floortest {

/// A closed lightweight polyline through the plan points, at z = 0.
inline std::unique_ptr<AcDbPolyline> outline(std::initializer_list<AcGePoint2d> points, bool closed = true) {
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int i = 0;
    for (const AcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    return polyline;
}

/// The vertices of a lightweight or 3-D polyline in world coordinates.
inline AcGePoint3dArray verticesOf(const AcDbCurve* curve) {
    AcGePoint3dArray points;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d p;
            polyline->getPointAt(i, p);
            points.append(p);
        }
    } else if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(curve)) {
        points = polyline3d->vertexPoints();
    }
    return points;
}

inline AcGePoint3dArray transformed(AcGePoint3dArray points, const AcGeMatrix3d& m) {
    for (AcGePoint3d& p : points) p.transformBy(m);
    return points;
}

inline void expectPointNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-7) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectPointsNear(const AcGePoint3dArray& actual, const AcGePoint3dArray& expected, double tol = 1e-7) {
    ASSERT_EQ(actual.length(), expected.length());
    for (int i = 0; i < actual.length(); ++i) expectPointNear(actual[i], expected[i], tol);
}

/// A tilt by the angle about the horizontal axis through the point that points to the azimuth (radians from X).
inline AcGeMatrix3d tilt(double angle, double azimuth, const AcGePoint3d& through = AcGePoint3d::kOrigin) {
    return AcGeMatrix3d::rotation(angle, AcGeVector3d(std::cos(azimuth), std::sin(azimuth), 0), through);
}

/// A fall of one in a hundred.
inline const double kOnePercent = std::atan(0.01);

}  // namespace floortest

/// A drawing with an assembly entity of the type, held open for write, whose grips the areas record.
class FloorTest : public AssemblyTest {
protected:
    void makeEntity(long type) {
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
        auto* made = new ProxyAssemblyComponent();
        made->InitAssemblyByType(type);
        entityId_ = append(made);
        AcDbObject* opened = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(opened, entityId_, AcDb::kForWrite), Acad::eOk);
        entity_ = static_cast<ProxyAssemblyComponent*>(opened);
    }
    ~FloorTest() override {
        if (entity_ != nullptr) entity_->close();
        for (AcDbGripData* grip : grips_) delete grip;
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
    }

    template <class Data>
    Data& data() {
        return *dynamic_cast<Data*>(entity_->get_steel_data_for_write(true));
    }

    /// The recorded grips: code, point and element index, in order.
    struct Grip {
        int code;
        AcGePoint3d point;
        int element;
    };
    std::vector<Grip> recorded() const {
        std::vector<Grip> grips;
        for (const grip_data& record : SteelAssemblyComponentData::asm_ms_app_data_) {
            if (record.gripCode == -1 && record.objectId.isNull()) break;
            grips.push_back({record.gripCode, record.gripPoint, record.unusedIndex});
        }
        return grips;
    }

    /// The hand-off of a drag of recorded grip `index`: the result and the filled record.
    GripMoveResult drag(SteelAssemblyComponentData& owner, int index, COMP_GRIP_INFOR& info) {
        AcArray<void*> appData;
        appData.append(&SteelAssemblyComponentData::asm_ms_app_data_[index]);
        return owner.moveGripPointsAt(entity_, appData, AcGeVector3d(1, 0, 0), 0, info);
    }

    AcDbObjectId entityId_;
    ProxyAssemblyComponent* entity_ = nullptr;
    AcArray<AcDbGripData*> grips_;
};
