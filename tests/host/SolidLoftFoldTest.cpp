#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "trials/KernelCheck.h"

// A haunched round member whose two slopes overlap: a slope from radius 100 at 0 down to 60 at 900, and one from 60
// at 500 up to 100 at 1300. Its stations run 0, 900, 500, 1300 along the path, back from 900 to 500. Lofted through
// in that order the body folds back on itself; the member is the union of the two slopes.

namespace {

constexpr double kPi = 3.14159265358979323846;

/// A frustum of a cone, by the frustum rule.
double frustum(double height, double r0, double r1) {
    return kPi * height * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}

/// The union of the slopes: each slope's radius is linear in the distance, and they cross where
/// 100 - 40 z / 900 = 60 + 40 (z - 500) / 800.
double unionOfSlopes() {
    const double crossing = 65 / (40.0 / 900 + 40.0 / 800);
    const double radius = 100 - 40 * crossing / 900;
    return frustum(crossing, 100, radius) + frustum(1300 - crossing, radius, 100);
}

/// Where the path runs: the point and the unit tangent at a distance along it.
struct Place {
    AcGePoint3d point;
    AcGeVector3d tangent;
};
using Placing = std::function<Place(double)>;

const AcGePoint3d kOrigin(100, -200, 0);
const AcGeVector3d kAlong(0.6, 0.8, 0);

Place onLine(double distance) {
    return {kOrigin + kAlong * distance, kAlong};
}

struct Lofted {
    Acad::ErrorStatus status = Acad::eOk;
    AcDb3dSolid solid;
};

/// Circles square to the path at the stations, lofted through in order along the path into a unit box.
void loftCircles(Lofted& lofted, const std::vector<double>& stations, const std::vector<double>& radii,
                 const Placing& place, AcDbEntity* path) {
    std::vector<std::unique_ptr<AcDbCircle>> circles;
    AcArray<AcDbEntity*> sections, guides;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Place at = place(stations[i]);
        circles.push_back(std::make_unique<AcDbCircle>(at.point, at.tangent, radii[i]));
        sections.append(circles.back().get());
    }
    ASSERT_EQ(lofted.solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    lofted.status = lofted.solid.createLoftedSolid(sections, guides, path, options);
}

AcDbPolyline lightweight(const std::vector<AcGePoint2d>& vertices) {
    AcDbPolyline polyline;
    for (size_t i = 0; i < vertices.size(); ++i) polyline.addVertexAt(static_cast<unsigned>(i), vertices[i]);
    return polyline;
}

AcGePoint2d flat(const AcGePoint3d& point) {
    return {point.x, point.y};
}

AcGePoint3dArray pointsAlong(const std::vector<double>& distances, double bow) {
    AcGePoint3dArray points;
    for (const double distance : distances)
        points.append(onLine(distance).point + AcGeVector3d::kZAxis * bow * distance * (1300 - distance) / 1300 / 1300);
    return points;
}

}  // namespace

TEST(SolidLoftFold, StationsThatRunBackAreRefusedOnEveryKindOfPath) {
    AcDbLine line(onLine(0).point, onLine(1300).point);
    AcDbPolyline straight = lightweight({flat(onLine(0).point), flat(onLine(700).point), flat(onLine(1300).point)});
    AcDb3dPolyline space(AcDb::k3dSimplePoly, pointsAlong({0, 400, 1300}, 0));
    // A corner past the last station, square to the first leg.
    const AcGePoint3d corner = onLine(1400).point;
    AcDbPolyline cornered = lightweight({flat(onLine(0).point), flat(corner), {corner.x - 480, corner.y + 360}});
    AcDbSpline straightSpline(pointsAlong({0, 325, 650, 975, 1300}, 0));
    AcDbSpline bowedSpline(pointsAlong({0, 325, 650, 975, 1300}, 20));
    // An arc of radius 2000 about the z axis through the origin.
    const double radius = 2000;
    AcDbArc arc(kOrigin, AcGeVector3d::kZAxis, radius, 0, 1300 / radius);
    const Placing onArc = [&](double distance) {
        const double angle = distance / radius;
        return Place{kOrigin + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * radius,
                     AcGeVector3d(-std::sin(angle), std::cos(angle), 0)};
    };
    struct Case {
        const char* name;
        AcDbEntity* path;
        Placing place;
    };
    const Case cases[] = {
        {"line", &line, onLine},
        {"straight polyline", &straight, onLine},
        {"straight 3-D polyline", &space, onLine},
        {"polyline with a corner", &cornered, onLine},
        {"straight spline", &straightSpline, onLine},
        {"bowed spline", &bowedSpline, onLine},
        {"arc", &arc, onArc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lofted lofted;
        loftCircles(lofted, {0, 900, 500, 1300}, {100, 60, 60, 100}, c.place, c.path);
        if (lofted.status == Acad::eOk) {
            ADD_FAILURE() << "lofted a body of volume " << trials::kernelVolume(lofted.solid.body())
                          << " where the member is the union of its slopes, " << unionOfSlopes();
            continue;
        }
        EXPECT_NEAR(trials::kernelVolume(lofted.solid.body()), 1, 1e-12) << "the old body changed";
    }
}

TEST(SolidLoftFold, SlopesLoftedApartAndUnitedGiveTheMember) {
    Lofted first, second;
    AcDbLine line(onLine(0).point, onLine(1300).point);
    loftCircles(first, {0, 900}, {100, 60}, onLine, &line);
    loftCircles(second, {500, 1300}, {60, 100}, onLine, &line);
    ASSERT_EQ(first.status, Acad::eOk);
    ASSERT_EQ(second.status, Acad::eOk);
    ASSERT_EQ(first.solid.booleanOper(AcDb::kBoolUnite, &second.solid), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(first.solid.body()));
    EXPECT_EQ(trials::kernelSolids(first.solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(first.solid.body()), unionOfSlopes(), 1e-9 * unionOfSlopes());
}

TEST(SolidLoftFold, StationsThatRunOneWayAlongAStraightPathStillLoft) {
    // Down from 100 to 60 over 500, 60 for 400, up to 100 over 400; forwards or backwards along the path.
    const double expected = frustum(500, 100, 60) + frustum(400, 60, 60) + frustum(400, 60, 100);
    AcDbLine line(onLine(0).point, onLine(1300).point);
    AcDbPolyline straight = lightweight({flat(onLine(0).point), flat(onLine(700).point), flat(onLine(1300).point)});
    AcDb3dPolyline space(AcDb::k3dSimplePoly, pointsAlong({0, 400, 1300}, 0));
    const std::pair<const char*, AcDbEntity*> paths[] = {
        {"line", &line}, {"straight polyline", &straight}, {"straight 3-D polyline", &space}};
    for (const auto& [name, path] : paths) {
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(name);
            std::vector<double> stations{0, 500, 900, 1300}, radii{100, 60, 60, 100};
            if (backwards) stations = {1300, 900, 500, 0};
            Lofted lofted;
            loftCircles(lofted, stations, radii, onLine, path);
            ASSERT_EQ(lofted.status, Acad::eOk) << (backwards ? "backwards" : "forwards");
            EXPECT_TRUE(trials::kernelValid(lofted.solid.body()));
            EXPECT_NEAR(trials::kernelVolume(lofted.solid.body()), expected, 1e-9 * expected);
        }
    }
}

TEST(SolidLoftFold, ALoftAlongASplineRunsFromItsFirstSectionToItsLastAndIsRuled) {
    // Circles square to a spline through 17 points of an arc of radius 2000, each lofted only between its first and
    // last section, and ruled, its radius linear in the distance between sections: by Pappus on each slice, a
    // frustum on the arc's length. The spline runs within a few parts in 10^8 of the arc.
    const double radius = 2000;
    AcGePoint3dArray fit;
    for (int i = 0; i <= 16; ++i) {
        const double angle = 1300 / radius * i / 16;
        fit.append(kOrigin + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * radius);
    }
    AcDbSpline spline(fit);
    const Placing onArc = [&](double distance) {
        const double angle = distance / radius;
        return Place{kOrigin + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * radius,
                     AcGeVector3d(-std::sin(angle), std::cos(angle), 0)};
    };
    struct Case {
        std::vector<double> stations, radii;
        double expected;
    };
    const Case cases[] = {
        {{0, 1300}, {100, 60}, frustum(1300, 100, 60)},
        {{0, 900}, {100, 60}, frustum(900, 100, 60)},
        {{500, 1300}, {60, 100}, frustum(800, 60, 100)},
        {{900, 500}, {60, 70}, frustum(400, 60, 70)},
        {{200, 650, 1100}, {60, 100, 80}, frustum(450, 60, 100) + frustum(450, 100, 80)},
        {{1300, 850, 600, 100, 0},
         {100, 100, 60, 60, 100},
         frustum(450, 100, 100) + frustum(250, 100, 60) + frustum(500, 60, 60) + frustum(100, 60, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.stations.front() << " to " << c.stations.back());
        Lofted lofted;
        loftCircles(lofted, c.stations, c.radii, onArc, &spline);
        ASSERT_EQ(lofted.status, Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(lofted.solid.body()));
        EXPECT_EQ(trials::kernelSolids(lofted.solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(lofted.solid.body()), c.expected, 1e-6 * c.expected);
    }
}

TEST(SolidLoftFold, ALoftAlongAStraightSplineIsRuledAsAlongALine) {
    AcDbSpline spline(pointsAlong({0, 325, 650, 975, 1300}, 0));
    struct Case {
        std::vector<double> stations, radii;
        double expected;
    };
    const Case cases[] = {
        {{0, 1300}, {100, 60}, frustum(1300, 100, 60)},
        {{500, 900}, {60, 70}, frustum(400, 60, 70)},
        {{900, 500}, {60, 60}, frustum(400, 60, 60)},
        {{200, 650, 1100}, {60, 100, 80}, frustum(450, 60, 100) + frustum(450, 100, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.stations.front() << " to " << c.stations.back());
        Lofted lofted;
        loftCircles(lofted, c.stations, c.radii, onLine, &spline);
        ASSERT_EQ(lofted.status, Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(lofted.solid.body()));
        EXPECT_NEAR(trials::kernelVolume(lofted.solid.body()), c.expected, 1e-9 * c.expected);
    }
}
