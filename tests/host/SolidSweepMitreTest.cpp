#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// A polyline in the XY plane through the vertices, each with the bulge of the segment that leaves it.
std::unique_ptr<AcDbPolyline> polyline(const std::vector<std::array<double, 3>>& vertices) {
    auto made = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y, bulge] : vertices) made->addVertexAt(made->numVerts(), {x, y}, bulge);
    return made;
}

}  // namespace

// Round an arc of radius 100 from (100, 0) anticlockwise through the sweep, then a straight leg of 50 turned by the
// corner angle away from the arc's centre. A square of side 10 stands square to the arc at its start. For corners
// this near tangent the run-on to the mitre plane is far below the tolerance, so the volume is the area times the
// length.
TEST(SolidSweepMitre, ATrimBesideAnArcKeepsItsFarSide) {
    const struct {
        double sweep, corner;
    } cases[] = {{kPi * 181 / 180, 1e-6}, {kPi * 270 / 180, 1e-6}, {kPi * 270 / 180, 1e-3}, {kPi * 300 / 180, 1e-6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << " " << c.corner);
        const double heading = c.sweep + kPi / 2 - c.corner;
        const double endX = 100 * std::cos(c.sweep), endY = 100 * std::sin(c.sweep);
        auto path = polyline({{100, 0, std::tan(c.sweep / 4)},
                              {endX, endY, 0},
                              {endX + 50 * std::cos(heading), endY + 50 * std::sin(heading), 0}});
        const trials::Frame frame{{100, 0, 0}, {1, 0, 0}, {0, 0, 1}};
        auto profile = trials::makeRegion(trials::rectangle(10, 10).centred(), frame);
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), path.get()), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_NEAR(volumeOf(solid), 100 * (100 * c.sweep + 50), 1e-7 * 100 * (100 * c.sweep + 50));
    }
}
