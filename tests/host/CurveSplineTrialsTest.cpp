#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "host/curves/AcDbSpline.h"
#include "trials/Trials.h"

// Splines through random fit points, judged by what an interpolation must do whatever its solver: it passes through
// every fit point at the point's chord-length parameter, and points along a line come back as that line, walked at
// constant speed. Degrees stay at 5 or below: above, the system through points spaced this unevenly is so badly
// conditioned that no solver in double precision keeps to them.

namespace {

/// The chord-length parameter of each point: the length of the polyline up to it over the whole length.
std::vector<double> chordParams(const AcGePoint3dArray& points) {
    std::vector<double> params(static_cast<std::size_t>(points.length()), 0);
    for (int k = 1; k < points.length(); ++k) params[k] = params[k - 1] + points[k].distanceTo(points[k - 1]);
    for (double& param : params) param /= params.back();
    return params;
}

/// Whether the fit is worked wider than double: only then do badly conditioned fits keep to a part in a thousand
/// million.
constexpr bool kWideFit = std::numeric_limits<long double>::digits > std::numeric_limits<double>::digits;

/// A fit through random points, on a line or about one, spaced unevenly.
trials::Verdict fitTrial(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const int count = r.chance(0.1) ? r.integer(1000, 20000) : r.integer(2, 60);
    const int degree = r.chance(0.1) ? r.integer(4, 5) : r.integer(1, 3);
    const double size = std::pow(10.0, r.integer(-2, 4));
    const bool straight = r.chance(0.3);
    trial.note("%d points, degree %d, size %g, on a line: %d", count, degree, size, straight);
    AcGePoint3dArray points;
    const double z = r.uniform(-size, size), y = r.uniform(-size, size), x = r.uniform(-size, size);
    const AcGePoint3d origin(x, y, z);
    const AcGeVector3d along = r.direction();
    double distance = 0;
    for (int k = 0; k < count; ++k) {
        // Steps from a thousandth of the size to the size, so that neighbouring spans differ widely.
        const double step = size * std::pow(10.0, r.uniform(-3, 0));
        distance += step;
        if (straight) {
            points.append(origin + along * distance);
            continue;
        }
        const double aside = size * r.uniform(0, 3);
        points.append(origin + r.direction() * aside + along * distance);
    }
    AcDbSpline spline;
    const Acad::ErrorStatus status = spline.setFitData(points, degree, 0);
    if (status != Acad::eOk) return trials::Verdict::refused("status %d", static_cast<int>(status));
    const std::vector<double> params = chordParams(points);
    const double reach = distance + 3 * size + origin.asVector().length();
    double worst = 0;
    for (int k = 0; k < count; k += std::max(1, count / 200)) {
        AcGePoint3d point;
        if (spline.getPointAtParam(params[k], point) != Acad::eOk) return trials::Verdict::wrong("no point at %d", k);
        worst = std::max(worst, point.distanceTo(points[k]) / reach);
    }
    if (!(worst < 1e-9)) return trials::Verdict::wrong("a fit point is missed by %.3g of the reach", worst);
    // Between the fit points the points' own rounding grows with the system's condition, which grows with the degree.
    const double lineTolerance = degree <= 3 ? 1e-9 : 1e-7;
    if (straight) {
        for (double t = 0; t <= 1; t += 1.0 / 37) {
            AcGePoint3d point;
            if (spline.getPointAtParam(t, point) != Acad::eOk) return trials::Verdict::wrong("no point at %g", t);
            const AcGePoint3d expected = points[0] + along * ((distance - points[0].distanceTo(origin)) * t);
            const double off = point.distanceTo(expected) / reach;
            if (!(off < lineTolerance))
                return trials::Verdict::wrong("at %g the line is left by %.3g of the reach", t, off);
        }
    }
    return trials::Verdict::right();
}

TEST(CurveSplineTrials, AFitPassesThroughItsPointsAndKeepsALineStraight) {
    const trials::Tally tally = trials::run("spline-fit", 300, 20.0, fitTrial);
    EXPECT_EQ(tally.refused, 0);
}

// Inputs the trials found: 52 points along a line, degree 5, whose fit left the line between them by a part in ten
// million of its reach.
TEST(CurveSplineTrials, FoundCases) {
    if (!kWideFit)
        GTEST_SKIP() << "long double is no wider than double here: this fit needs more than double precision";
    for (const uint64_t seed : {0x476de56fdd79d7eaull}) {
        trials::Trial trial("spline-fit", seed);
        const trials::Verdict verdict = fitTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << std::hex << seed << ": " << verdict.why << "\n"
                                                              << trial.inputs();
    }
}

}  // namespace

// Points along an axis, so that they lie on the line exactly, their steps from a hundredth to ten: the system through
// them at degree 5 is so badly conditioned that a solve in double rounding walked the line at an uneven speed, up
// to parts in a hundred million of the reach off where it should be.
TEST(CurveSplineTrials, UnevenPointsAlongAnAxisComeBackAsTheAxisWalkedEvenly) {
    if (!kWideFit)
        GTEST_SKIP() << "long double is no wider than double here: this fit needs more than double precision";
    const double steps[] = {10, 0.1, 0.01, 0.01, 0.03, 0.03, 2};
    const double start = -10, length = 12.18;
    AcGePoint3dArray points;
    points.append({start, 0, 0});
    double distance = 0;
    for (const double step : steps) points.append({start + (distance += step), 0, 0});
    AcDbSpline spline;
    ASSERT_EQ(spline.setFitData(points, 5, 0), Acad::eOk);
    const double reach = -start + length;
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        SCOPED_TRACE(t);
        AcGePoint3d point;
        ASSERT_EQ(spline.getPointAtParam(t, point), Acad::eOk);
        EXPECT_EQ(point.y, 0);
        EXPECT_EQ(point.z, 0);
        EXPECT_NEAR(point.x, start + length * t, 1e-9 * reach);
    }
}
