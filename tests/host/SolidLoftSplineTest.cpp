#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbSpline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Lofts along splines judged by closed forms. Circles square to a circle of radius R, each at its distance along
// it, ruled from one to the next with the radius linear in the distance: by Pappus on each slice the volume is that
// of a frustum as long as the stretch. The circle is made exactly as a rational spline, whose parameter does not
// run with the length. Along a spline that turns a corner, a round section of one size is mitred there, and the
// mitre adds outside what it takes inside: the volume is the area times the length.

namespace {

constexpr double kPi = 3.14159265358979323846;

double frustum(double height, double r0, double r1) {
    return kPi * height * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}

/// The circle of radius R about the origin in the XY plane from its start on X, as a rational quadratic spline of
/// `quarters` quarters, closed when there are four.
AcDbSpline circleSpline(double radius, int quarters) {
    AcGePoint3dArray poles;
    AcGeDoubleArray knots, weights;
    const double half = std::sqrt(0.5);
    for (int q = 0; q < quarters; ++q) {
        const double a = q * kPi / 2;
        const AcGeVector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
        if (q == 0) {
            poles.append(AcGePoint3d::kOrigin + u * radius);
            weights.append(1);
        }
        poles.append(AcGePoint3d::kOrigin + (u + v) * radius);
        weights.append(half);
        poles.append(AcGePoint3d::kOrigin + v * radius);
        weights.append(1);
    }
    for (int i = 0; i < 3; ++i) knots.append(0);
    for (int q = 1; q < quarters; ++q) {
        knots.append(q);
        knots.append(q);
    }
    for (int i = 0; i < 3; ++i) knots.append(quarters);
    return AcDbSpline(2, true, quarters == 4, false, poles, knots, weights);
}

struct Station {
    double distance, radius;
};

/// Circles square to the circle of radius R at the stations, lofted along the path into a unit box.
void loftOnCircle(const std::string& name, AcDbEntity* path, double bend, const std::vector<Station>& stations,
                  double expected) {
    SCOPED_TRACE(name);
    std::vector<std::unique_ptr<AcDbCircle>> circles;
    AcArray<AcDbEntity*> sections, guides;
    for (const Station& s : stations) {
        const double a = s.distance / bend;
        circles.push_back(std::make_unique<AcDbCircle>(AcGePoint3d(bend * std::cos(a), bend * std::sin(a), 0),
                                                       AcGeVector3d(-std::sin(a), std::cos(a), 0), s.radius));
        sections.append(circles.back().get());
    }
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    const Acad::ErrorStatus status = solid.createLoftedSolid(sections, guides, path, options);
    ASSERT_EQ(status, Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
}

TEST(SolidLoftSpline, AlongARationalSplineTheSectionsRunWithTheDistance) {
    const double R = 2000;
    AcDbSpline quarter = circleSpline(R, 1), three = circleSpline(R, 3), whole = circleSpline(R, 4);
    const double q = kPi / 2 * R;
    // Whole, part, through three sections, from near its ends, across its knots, and round most of the closed circle.
    loftOnCircle("quarter whole 2", &quarter, R, {{0, 100}, {q, 60}}, frustum(q, 100, 60));
    loftOnCircle("quarter part 2", &quarter, R, {{300, 100}, {2500, 60}}, frustum(2200, 100, 60));
    loftOnCircle("quarter three", &quarter, R, {{0, 100}, {1000, 60}, {q, 80}},
                 frustum(1000, 100, 60) + frustum(q - 1000, 60, 80));
    loftOnCircle("quarter near ends", &quarter, R, {{2e-6, 100}, {q - 2e-6, 60}}, frustum(q - 4e-6, 100, 60));
    loftOnCircle("quarter near ends 1e-3", &quarter, R, {{1e-3, 100}, {q - 1e-3, 60}}, frustum(q - 2e-3, 100, 60));
    loftOnCircle("three quarters across knots", &three, R, {{500, 100}, {3 * q - 500, 60}},
                 frustum(3 * q - 1000, 100, 60));
    loftOnCircle("three quarters three", &three, R, {{500, 100}, {q, 60}, {2 * q + 300, 90}},
                 frustum(q - 500, 100, 60) + frustum(q + 300, 60, 90));
    loftOnCircle("closed 350 deg", &whole, R, {{0, 100}, {350.0 / 360 * 4 * q, 60}},
                 frustum(350.0 / 360 * 4 * q, 100, 60));
    loftOnCircle("closed part", &whole, R, {{100, 100}, {4 * q - 100, 60}}, frustum(4 * q - 200, 100, 60));
    loftOnCircle("closed whole const", &whole, R, {{0, 60}, {4 * q - 1e-3, 60}}, frustum(4 * q - 1e-3, 60, 60));
}

/// A tapered tube of wall t, its outer radius from a to b, along a spline fitted through points of an arc of radius
/// R every 1.64 degrees, which strays from the arc by 2e-8 of its radius: by Pappus on each slice, V = pi L (t (a + b)
/// - t^2) with the arc's length L. The wall is thin, so faces that stray show.
TEST(SolidLoftSpline, AThinTaperedTubeAlongASplineFittedToAnArcHasTheArcsVolume) {
    const double R = 3453.5, sweep = 1.884, L = R * sweep, a = 575.6, b = 251.2, t = 5;
    AcGePoint3dArray fit;
    for (int i = 0; i <= 66; ++i)
        fit.append(AcGePoint3d(R * std::cos(sweep * i / 66), R * std::sin(sweep * i / 66), 0));
    AcDbSpline path(fit);
    std::vector<std::unique_ptr<AcDbRegion>> rings;
    AcArray<AcDbEntity*> sections, guides;
    for (const double angle : {0.0, sweep}) {
        const double outer = angle == 0 ? a : b;
        const trials::Frame frame{AcGePoint3d(R * std::cos(angle), R * std::sin(angle), 0),
                                  AcGeVector3d(std::cos(angle), std::sin(angle), 0), AcGeVector3d::kZAxis};
        rings.push_back(trials::makeRegion(trials::ring(outer, outer - t), frame));
        ASSERT_NE(rings.back(), nullptr);
        sections.append(rings.back().get());
    }
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    ASSERT_EQ(solid.createLoftedSolid(sections, guides, &path, options), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    const double expected = kPi * L * (t * (a + b) - t * t);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 5e-8 * expected);
}

/// A spline of degree 1: an L, from the origin along X to (1000, 0) and up to (1000, 1000).
TEST(SolidLoftSpline, ASplineThatTurnsACornerIsMitredThere) {
    AcGePoint3dArray poles;
    poles.append({0, 0, 0});
    poles.append({1000, 0, 0});
    poles.append({1000, 1000, 0});
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 1.0, 2.0, 2.0}) knots.append(k);
    AcDbSpline kink(1, false, false, false, poles, knots, weights);
    AcDbCircle a(AcGePoint3d(200, 0, 0), AcGeVector3d::kXAxis, 50),
        b(AcGePoint3d(1000, 800, 0), AcGeVector3d::kYAxis, 50);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&a);
    sections.append(&b);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    const Acad::ErrorStatus status = solid.createLoftedSolid(sections, guides, &kink, options);
    ASSERT_EQ(status, Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    const double expected = kPi * 50 * 50 * 1600;
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
}

/// Two curved spans of degree 2 that meet at (1000, 0) at a corner: a body handed out is one sound solid, and a
/// refusal leaves the old body.
TEST(SolidLoftSpline, ASplineThatTurnsACornerBetweenCurvedSpansGivesASoundBodyOrNone) {
    AcGePoint3dArray poles;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 50, 0), AcGePoint3d(1000, 0, 0),
                                 AcGePoint3d(1050, 500, 0), AcGePoint3d(1000, 1000, 0)})
        poles.append(p);
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 2.0}) knots.append(k);
    AcDbSpline kink(2, false, false, false, poles, knots, weights);
    double length = 0;
    ASSERT_EQ(kink.getDistAtParam(2, length), Acad::eOk);
    for (const double at : {0.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << "sections " << at << " from the ends");
        std::vector<std::unique_ptr<AcDbCircle>> circles;
        AcArray<AcDbEntity*> sections, guides;
        for (const double distance : {at, length - at}) {
            double param = 0;
            AcGePoint3d point;
            AcGeVector3d tangent;
            ASSERT_EQ(kink.getParamAtDist(distance, param), Acad::eOk);
            ASSERT_EQ(kink.getPointAtParam(param, point), Acad::eOk);
            ASSERT_EQ(kink.getFirstDeriv(param, tangent), Acad::eOk);
            circles.push_back(std::make_unique<AcDbCircle>(point, tangent.normal(), 20));
            sections.append(circles.back().get());
        }
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
        AcDbLoftOptions options;
        if (solid.createLoftedSolid(sections, guides, &kink, options) != Acad::eOk) {
            EXPECT_NEAR(trials::kernelVolume(solid.body()), 1, 1e-12);
            continue;
        }
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    }
}

}  // namespace
