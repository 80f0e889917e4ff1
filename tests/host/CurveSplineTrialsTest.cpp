#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST(CurveSplineTrials, AFitPassesThroughItsPointsAndKeepsALineStraight) {
    const trials::Tally tally = trials::run("spline-fit", 300, 20.0, [](trials::Trial& trial) {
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
            if (spline.getPointAtParam(params[k], point) != Acad::eOk)
                return trials::Verdict::wrong("no point at %d", k);
            worst = std::max(worst, point.distanceTo(points[k]) / reach);
        }
        if (!(worst < 1e-9)) return trials::Verdict::wrong("a fit point is missed by %.3g of the reach", worst);
        // Between the fit points rounding grows with the system's condition, which grows with the degree.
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
    });
    EXPECT_EQ(tally.refused, 0);
}

}  // namespace
