#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

// Round bars through round bars swept round arcs of radius 100 m to 100 km, at random angles and offsets: the kernel
// meets such a wide ring's face by its equation, which can lose the crossing, and a Boolean must then be refused
// rather than answered as if the bodies did not cross.

namespace {

constexpr double kPi = std::numbers::pi;

/// The crossing of a bar of radius r with a round bar of radius h whose axis it passes at the distance `offset`, at
/// the angle `lean` off square to it: over the bar's section, a distance b across its axis towards the other's gives
/// the bar's chord 2 sqrt(r^2 - b^2) and the other's section, met at the height offset + b, the length
/// 2 sqrt(h^2 - (offset + b)^2) along the bar over cos lean. The product is integrated by Simpson's rule over where
/// both roots are real, in t with b = c + w sin t about the middle c of that stretch and its half w, which leaves
/// the integrand smooth at both ends.
double crossingOf(double r, double h, double offset, double lean) {
    const double low = std::max(-r, -h - offset), high = std::min(r, h - offset);
    if (high <= low) return 0;
    const double c = (low + high) / 2, w = (high - low) / 2;
    const auto f = [&](double t) {
        const double b = c + w * std::sin(t);
        const double across = std::max(0.0, r * r - b * b), along = std::max(0.0, h * h - (offset + b) * (offset + b));
        return 4 * std::sqrt(across) * std::sqrt(along) * w * std::cos(t);
    };
    const int steps = 4000;
    double sum = f(-kPi / 2) + f(kPi / 2);
    for (int i = 1; i < steps; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(-kPi / 2 + kPi * i / steps);
    return sum * kPi / steps / 3 / std::cos(lean);
}

std::unique_ptr<AcDbRegion> discRegion(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius) {
    AcDbCircle circle(centre, normal, radius);
    AcDbVoidPtrArray pieces, made;
    pieces.append(&circle);
    if (AcDbRegion::createFromCurves(pieces, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

/// A bar through a round bar on an arc about the origin in the xy plane from the angle 0 to 0.01: the bar crosses the
/// arc at the angle `at`, leaning off the arc's radius in its plane, and passes the round bar's axis above or below it.
trials::Verdict barThroughArcTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double exponent = random.uniform(5, 8);
    const double radius = std::pow(10, exponent);
    const double h = random.uniform(20, 60);
    const double share = random.uniform(0.2, 1.5);
    const double r = share * h;
    const double reach = random.uniform(-0.9, 0.9);
    const double offset = reach * (h + r);
    const double lean = random.uniform(-40, 40) * kPi / 180;
    const double at = random.uniform(0.003, 0.007);
    const int kind = random.integer(0, 2);
    const char* names[] = {"the bar cut by the round bar", "the bar and the round bar in common",
                           "the round bar and the bar in common"};
    trial.note("arc of radius %.17g, round bar %.17g, bar %.17g, offset %.17g, lean %.17g, at %.17g: %s", radius, h, r,
               offset, lean, at, names[kind]);
    const AcGeVector3d out(std::cos(at), std::sin(at), 0);
    AcGeVector3d along = out;
    along.rotateBy(lean, AcGeVector3d::kZAxis);
    const double half = (h + r * std::abs(std::sin(lean))) / std::cos(lean) + 30;
    const AcGePoint3d middle = AcGePoint3d::kOrigin + out * radius + AcGeVector3d::kZAxis * offset;
    auto face = discRegion(middle - along * half, along, r);
    auto round = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, h);
    if (!face || !round) return trials::Verdict::wrong("no section");
    AcDb3dSolid bar, ring;
    AcDbSweepOptions options;
    if (bar.createExtrudedSolid(face.get(), along * (2 * half), options) != Acad::eOk)
        return trials::Verdict::wrong("no bar");
    const AcDbArc path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, 0.01);
    if (ring.extrudeAlongPath(round.get(), &path) != Acad::eOk) return trials::Verdict::wrong("no round bar");
    const double barVolume = kPi * r * r * 2 * half, crossing = crossingOf(r, h, offset, lean);
    const double expected = kind == 0 ? barVolume - crossing : crossing;
    AcDb3dSolid& worked = kind == 2 ? ring : bar;
    AcDb3dSolid& other = kind == 2 ? bar : ring;
    const double before = volumeOf(worked);
    if (const Acad::ErrorStatus status =
            worked.booleanOper(kind == 0 ? AcDb::kBoolSubtract : AcDb::kBoolIntersect, &other);
        status != Acad::eOk) {
        const double now = volumeOf(worked);
        if (std::abs(now - before) > 1e-9 * before)
            return trials::Verdict::wrong("refused (%d) with the volume %.17g, %.17g before", static_cast<int>(status),
                                          now, before);
        return trials::Verdict::refused("refused (%d)", static_cast<int>(status));
    }
    if (expected > 0 && !trials::kernelValid(worked.body()))
        return trials::Verdict::wrong("not a valid body, volume %.17g, expected %.17g", volumeOf(worked), expected);
    // The ring's bend moves the crossing by parts in ten million at most, at a radius of 100 m. Where the kernel
    // answers, the crossing it traces between the ring's face and the bar's is off by up to 2.6 parts in 100,000
    // of the crossing, measured over 1,567 trials on arcs of radius 100 m to 100 km: a bar 17.7 across through a
    // round bar 76 across, which it passes 27 above the axis, on an arc of radius 278 m, came out 0.34 small of
    // 12,997.55, itself worked out apart by integrating along lines of the bar through the ring.
    const double volume = volumeOf(worked);
    if (std::abs(volume - expected) > 5e-5 * crossing + 0.02)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    return trials::Verdict::right();
}

}  // namespace

TEST(BooleanArcTrials, BarsThroughRoundBarsOnWideArcsAreRightOrRefused) {
    const trials::Tally tally = trials::run("bar-through-arc", 30, 60, barThroughArcTrial);
    EXPECT_EQ(tally.wrong, 0);
}

// Inputs the trials found, each now refused. A bar 34 across dipping into a round bar 70 across on an arc of radius
// 4.4 km, their common part asked of the round bar: the kernel split no face and gave as the one image of the bar's
// side a stretch of it 54 long of 152 that lies outside the round bar, and the common part came out empty. A bar 10
// across through a round bar on an arc of radius 240 m: the kernel split the bar's side in two, neither piece
// reaching inside, and the cut took nothing. A bar 79 across through a round bar 60 across on an arc of radius 81 km:
// the kernel split the bar's side in three, two of which have no point that its own search can find inside them, and
// the common part came out empty.
TEST(BooleanArcTrials, FoundCasesRefusedRatherThanWrong) {
    trials::expectFound("bar-through-arc",
                        {{0x1337df13e403197dull, trials::Verdict::Kind::refused},
                         {0x1337df13e40319f4ull, trials::Verdict::Kind::refused},
                         {0x1337df13e4031937ull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}

// Found by a soak, and still wrong: a bar 81 across leaning 0.38 rad through a round bar 67 across on an arc of
// radius 97 km, their common part asked of the round bar. The kernel loses the crossing and the common part comes
// out empty, with success: the round bar's faces run 970 m along the arc, and none of the points the check asks of
// either body's faces falls where the bar passes through the round bar.
TEST(BooleanArcTrials, DISABLED_ABarThroughARoundBarOnAnArcOfRadius97KmIsNotAnsweredEmpty) {
    trials::expectFound("bar-through-arc", {{0x5f8a2edb8af644bbull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}
