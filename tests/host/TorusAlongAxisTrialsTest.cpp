#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "TorusMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

// Tori sliced by planes parallel to their axis: shaving a cap off the outer side of the tube, through its middle, into
// the side of its bore, touching the bore, and across it. Each side is judged by the turns of the tube that lie
// beyond the plane, integrated apart from the code.

namespace {

constexpr double kPi = std::numbers::pi;

/// A torus about the z axis and a plane through the point at `distance` from that axis at `facing` about it from x,
/// its normal pointing away from the axis or, when `inward`, toward it, and leaning from the axis's square by `lean`
/// toward the axis's direction: parallel to the axis where `lean` is 0.
struct AlongAxisCut {
    double bigR = 0, r = 0, distance = 0, facing = 0, lean = 0;
    bool swept = false, inward = false;
    double whole() const { return 2 * kPi * kPi * bigR * r * r; }
};

AlongAxisCut randomCut(trials::Trial& trial) {
    trials::Random& random = trial.random;
    AlongAxisCut cut;
    cut.bigR = random.uniform(0.5, 50);
    const double ratio = random.pick(std::vector<double>{1e-3, 1e-2, 0.1, 0.5});
    const double shrink = random.uniform(0.5, 1);
    cut.r = cut.bigR * ratio * shrink;
    cut.swept = random.chance(0.5);
    cut.facing = random.uniform(0, 2 * kPi);
    cut.inward = random.chance(0.3);
    const double bore = cut.bigR - cut.r;
    const double hair = random.pick(std::vector<double>{1e-2, 1e-3, 1e-4});
    const double anywhere = random.uniform(0, 1);
    switch (random.integer(0, 4)) {
        case 0:  // a cap off the outer side, now and then a hair deep, but no lower than the point tolerance
            cut.distance =
                cut.bigR + cut.r - (random.chance(0.3) ? std::max(cut.r * hair, 1e-5) : cut.r * (1 - anywhere));
            trial.note("a cap off the outer side");
            break;
        case 1:
            cut.distance = cut.bigR;
            trial.note("through the middle of the tube");
            break;
        case 2:  // into the side of the bore, now and then a hair past touching it
            cut.distance = bore + cut.r * (random.chance(0.5) ? hair : anywhere);
            trial.note("into the side of the bore");
            break;
        case 3:
            cut.distance = bore;
            trial.note("touching the bore");
            break;
        default:  // across the bore, now and then a hair from touching it
            cut.distance = random.chance(0.5) ? bore - cut.r * hair : bore * anywhere;
            trial.note("across the bore");
    }
    trial.note("torus of radius %.17g, tube %.17g, %s; plane at %.17g, facing %.17g%s", cut.bigR, cut.r,
               cut.swept ? "swept" : "turned", cut.distance, cut.facing, cut.inward ? ", normal inward" : "");
    return cut;
}

Acad::ErrorStatus buildTorus(const AlongAxisCut& cut, AcDb3dSolid& torus) {
    AcDbCircle tube({cut.bigR, 0, 0}, {0, 1, 0}, cut.r);
    AcDbVoidPtrArray curves, made;
    curves.append(&tube);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return Acad::eInvalidInput;
    const std::unique_ptr<AcDbRegion> section(static_cast<AcDbRegion*>(made[0]));
    if (!cut.swept) return torus.revolve(section.get(), AcGePoint3d::kOrigin, {0, 0, 1}, 2 * kPi);
    AcDbCircle path({0, 0, 0}, {0, 0, 1}, cut.bigR);
    return torus.extrudeAlongPath(section.get(), &path);
}

/// A lean of a plane from a torus's axis: a hair, a little or much, up to 1.5 radians.
double randomLean(trials::Trial& trial) {
    const double lean = std::pow(10.0, trial.random.uniform(-12, trial.random.chance(0.3) ? std::log10(1.5) : -4));
    const double drawn = trial.random.chance(0.5) ? -lean : lean;
    trial.note("the plane leaning %.17g from the axis", drawn);
    return drawn;
}

/// A torus sliced by a plane along its axis or leaning from it: each side sound and right by the host's measure to a
/// part in a billion, or, leaning, to a part in ten billion of the slices' integral (and the rounding of where the
/// plane lies), to 1e-7 by the kernel's own, and, where `centred`, its centre on the plane's normal to 1e-8 of the
/// tube's radius; or the slice refused with the torus as it was.
trials::Verdict alongAxisTrial(trials::Trial& trial, bool centred, bool leaning = false) {
    AlongAxisCut cut = randomCut(trial);
    if (leaning) cut.lean = randomLean(trial);
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = buildTorus(cut, solid); made != Acad::eOk)
        return trials::Verdict::wrong("the torus answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the torus did not move");
    const AcGeVector3d outward(std::cos(cut.facing), std::sin(cut.facing), 0);
    const AcGeVector3d leaned = outward * std::cos(cut.lean) + AcGeVector3d(0, 0, std::sin(cut.lean));
    AcGePoint3d through = AcGePoint3d::kOrigin + outward * cut.distance, centre = AcGePoint3d::kOrigin;
    AcGeVector3d normal = cut.inward ? -leaned : leaned, across = outward;
    through.transformBy(motion);
    centre.transformBy(motion);
    normal.transformBy(motion);
    across.transformBy(motion);
    const double whole = cut.whole(), before = volumeOf(solid);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(through, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    if (status != Acad::eOk) {
        if (rest != nullptr || volumeOf(solid) != before)
            return trials::Verdict::wrong("refused with %d but the torus changed", static_cast<int>(status));
        return trials::Verdict::refused("the slice answered %d", static_cast<int>(status));
    }
    // The side away from the axis, and its moment about the plane through the axis; the other side's is its opposite,
    // the torus being centred on its axis.
    const TorusBeyond beyond = leaning ? TorusBeyond{torusBeyondLeaning(cut.bigR, cut.r, cut.distance, cut.lean), 0}
                                       : torusBeyond(cut.bigR, cut.r, cut.distance);
    // The motion rounds where the plane and the torus lie by parts in 1e16 of how far out they lie, which moves what
    // lies beyond by the cut's area times that: on a cap a thousandth of a thin tube's radius deep, parts in 1e8.
    const double step = 1e-6 * cut.r;
    const double area = (torusBeyond(cut.bigR, cut.r, cut.distance - step).volume -
                         torusBeyond(cut.bigR, cut.r, cut.distance + step).volume) /
                        (2 * step);
    const double placement = area * 1e-15 * (through.asVector().length() + cut.bigR + cut.r);
    struct Side {
        const char* what;
        const AcDb3dSolid* solid;
        double volume, moment;
    };
    const Side away{"away from the axis", cut.inward ? rest : &solid, beyond.volume, beyond.moment};
    const Side near{"holding the axis", cut.inward ? &solid : rest, whole - beyond.volume, -beyond.moment};
    for (const Side& side : {away, near}) {
        if (side.solid == nullptr || !trials::kernelValid(side.solid->body()))
            return trials::Verdict::wrong("%s: no valid side, expected volume %.17g", side.what, side.volume);
        const double host = volumeOf(*side.solid), kernel = trials::kernelVolumeClosely(side.solid->body());
        if (std::abs(host - side.volume) > (leaning ? 1e-10 : 1e-9) * side.volume + placement ||
            trials::relative(kernel, side.volume) > 1e-7)
            return trials::Verdict::wrong("%s: the host measures %.17g, the kernel %.17g, expected %.17g", side.what,
                                          host, kernel, side.volume);
        if (!centred) continue;
        const double along = (centroidOf(*side.solid) - centre).dotProduct(across);
        if (std::abs(along - side.moment / side.volume) > 1e-8 * cut.r)
            return trials::Verdict::wrong("%s: centre %.17g along the normal from the axis, expected %.17g", side.what,
                                          along, side.moment / side.volume);
    }
    return trials::Verdict::right();
}

}  // namespace

// Refusals are counted, not failed: the kernel cuts nothing, or sides that do not make up the torus, by planes within
// about a hundred-thousandth of the tube's radius of touching its bore but not touching it, and by some that touch it,
// and the slice is refused.
TEST(TorusAlongAxisTrials, SlicesAlongTheAxisAreRightOrRefused) {
    trials::run("torus-along-axis", 30, 30, [](trials::Trial& trial) { return alongAxisTrial(trial, false); });
}

// The same cuts by planes leaning from the axis by 1e-12 to 1.5 radians. Refusals are counted, not failed: the
// kernel cuts nothing, or sides that are not sound, by planes within rounding of touching the bore where it runs
// along the seam of the torus's turns.
TEST(TorusAlongAxisTrials, SlicesLeaningFromTheAxisAreRightOrRefused) {
    trials::run("torus-leaning", 30, 30, [](trials::Trial& trial) { return alongAxisTrial(trial, false, true); });
}

// Inputs the trials found: a tube of radius 0.0236 round a circle of radius 7.9 cut through its middle, and one of
// 0.0034 round 25.1 cut where it touches its bore. The side away from the axis has its centre right, but the side
// holding it, which weighs right, has its centre 5.4e-5 and 7.4e-6 of the tube's radius off its moment over its volume.
TEST(TorusAlongAxisTrials, DISABLED_FoundSidesHoldingTheAxisHaveTheirCentreOnTheirMoment) {
    trials::expectFound(
        "torus-along-axis",
        {{0xa752b36295faa43eull, trials::Verdict::Kind::right}, {0xa752b36295faa429ull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return alongAxisTrial(trial, true); });
}

// Inputs the trials found: a tube of radius 0.0068 round a circle of radius 8.58 cut a ten-thousandth of its radius
// past touching its bore. The kernel left the whole torus behind the plane, and the slice kept it whole, with success,
// where the cap beyond the plane held 1.2% of it: the slice is refused.
TEST(TorusAlongAxisTrials, FoundCapsBetweenTheTurnsThatAreLookedAtAreRefused) {
    trials::expectFound("torus-along-axis", {{0xa752b36295faa434ull, trials::Verdict::Kind::refused}},
                        [](trials::Trial& trial) { return alongAxisTrial(trial, false); });
}

namespace {

/// A torus about the z axis and a plane through (distance, 0, 0), its normal leaning from x toward the axis by `lean`.
struct LeaningCut {
    double bigR, r, distance, lean;
};

/// Each side weighs what the integral of its slices across the axis gives, to a part in ten billion, or, unless the
/// slice `mustCut`, the slice is refused with the torus as it was.
void expectLeaningCutsWeighTheirSlices(const std::vector<LeaningCut>& cuts, bool mustCut) {
    for (const LeaningCut& leaning : cuts) {
        SCOPED_TRACE(testing::Message() << "torus " << leaning.bigR << ", tube " << leaning.r << ", plane at "
                                        << leaning.distance << " leaning " << leaning.lean);
        AlongAxisCut cut;
        cut.bigR = leaning.bigR, cut.r = leaning.r, cut.distance = leaning.distance;
        AcDb3dSolid solid;
        ASSERT_EQ(buildTorus(cut, solid), Acad::eOk);
        const double before = volumeOf(solid);
        AcDb3dSolid* rest = nullptr;
        const AcGePlane plane({leaning.distance, 0, 0}, {std::cos(leaning.lean), 0, std::sin(leaning.lean)});
        const Acad::ErrorStatus status = solid.getSlice(plane, true, rest);
        const std::unique_ptr<AcDb3dSolid> owned(rest);
        if (status != Acad::eOk && !mustCut) {
            EXPECT_EQ(rest, nullptr);
            EXPECT_EQ(volumeOf(solid), before);
            continue;
        }
        ASSERT_EQ(status, Acad::eOk);
        ASSERT_NE(rest, nullptr);
        const double beyond = torusBeyondLeaning(leaning.bigR, leaning.r, leaning.distance, leaning.lean);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_TRUE(trials::kernelValid(rest->body()));
        EXPECT_NEAR(volumeOf(solid), beyond, 1e-10 * beyond);
        EXPECT_NEAR(volumeOf(*rest), cut.whole() - beyond, 1e-10 * (cut.whole() - beyond));
    }
}

/// Tori of radius 3 and 8 cut halfway out across the tube, touching the bore, across it and a hair into its side,
/// and one of radius 3 shaved of a cap a thirtieth of its tube deep.
const LeaningCut kTori[] = {{3, 0.3, 3.15, 0}, {3, 0.03, 2.97, 0},   {3, 0.3, 2.7, 0},
                            {3, 0.3, 2.5, 0},  {8, 0.05, 7.9501, 0}, {3, 0.3, 3.29, 0}};

std::vector<LeaningCut> leaning(std::initializer_list<LeaningCut> tori, std::initializer_list<double> leans) {
    std::vector<LeaningCut> cuts;
    for (LeaningCut torus : tori) {
        for (const double lean : leans) torus.lean = lean, cuts.push_back(torus);
    }
    return cuts;
}

}  // namespace

// Inputs the trials found: tubes of radius 0.0059 round a circle of radius 9.99 and of 0.0276 round 48.9, moved some
// 230 and 500 out, cut through their middle by planes leaning 2.5e-7 and 1.7e-6 from the axis. The cut is traced to
// 2e-13 of the tube, and unmoved both sides weigh right to 3e-11, but moved, the side holding the axis weighs 3.3e-9
// and 4.1e-10 of itself heavy by the host's measure, the first by the kernel's too.
TEST(TorusAlongAxisTrials, DISABLED_FoundSidesHoldingTheAxisOfFarTubesCutLeaningWeighTheirSlices) {
    trials::expectFound(
        "torus-leaning",
        {{0x1cdc26f9338d131eull, trials::Verdict::Kind::right}, {0x1cdc26f9338d12fbull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return alongAxisTrial(trial, false, true); });
}

// Found by soaks: planes touching the bore, parallel to the axis or leaning up to 2.3e-6 from it, of tori of radius
// 10.8 to 27.2 with tubes of 0.02 to 1.17, moved far out, were refused though their cut was traced: the trace was
// compared with the kernel's edge by projecting onto it, which finds only the feet of perpendiculars, and the trace's
// end, on the edge's own end, was measured 1.6 off it.
TEST(TorusAlongAxisTrials, FoundPlanesTouchingTheBoreAreCutWhereTheirTraceEndsOnTheKernelsEdge) {
    trials::expectFound(
        "torus-leaning",
        {{0x2cc1e06ec4396e9bull, trials::Verdict::Kind::right}, {0x2cc1e06ec4396f21ull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return alongAxisTrial(trial, false, true); });
    trials::expectFound(
        "torus-along-axis",
        {{0xa752b36295faa438ull, trials::Verdict::Kind::right}, {0xa752b36295faa481ull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return alongAxisTrial(trial, false); });
}

// A plane leaning 0.2 from the axis of a torus of radius 50 with a tube of 0.04, through the tube a tube's radius in
// from its middle, is refused, and so are others of such planes leaning 0.2 and 0.5 across tubes of 0.0024 to 4 round
// 3 to 5000, unmoved or turned aslant (6 of 24 such cuts), though the cut is traced: the kernel's own figures for the
// side holding the axis part from the torus's less the side beyond, by 1.9e-7 of it on a tube of 4 round 5000, where
// the sides must add up to 1e-8.
TEST(TorusAlongAxisTrials, DISABLED_PlanesLeaningAcrossTheTubeAreNotRefusedForTheKernelsFigures) {
    expectLeaningCutsWeighTheirSlices({{50, 0.04, 49.96, 0.2}}, true);
}

// The judge of the leaning cuts against two others worked out apart: parallel to the axis it is the integral over the
// tube's turns, and a plane through the torus's centre halves it at any lean, the torus being symmetric through it.
TEST(TorusAlongAxisTrials, TheSlicesIntegralAgreesWithTheTurnsAndHalvesThroughTheCentre) {
    for (const LeaningCut& torus : kTori) {
        const double turns = torusBeyond(torus.bigR, torus.r, torus.distance).volume;
        EXPECT_NEAR(torusBeyondLeaning(torus.bigR, torus.r, torus.distance, 0), turns, 1e-13 * turns);
        const double half = kPi * kPi * torus.bigR * torus.r * torus.r;
        for (const double lean : {1e-6, 0.3, 1.2, 1.56})
            EXPECT_NEAR(torusBeyondLeaning(torus.bigR, torus.r, 0, lean), half, 1e-13 * half) << lean;
    }
}

TEST(TorusAlongAxisTrials, PlanesLeaningWithinRoundingFromTheAxisWeighTheirSlices) {
    expectLeaningCutsWeighTheirSlices(leaning({kTori[0], kTori[1], kTori[2], kTori[3], kTori[4]}, {0.0, 1e-12}), false);
    expectLeaningCutsWeighTheirSlices(leaning({kTori[1], kTori[3], kTori[4]}, {1e-11, 1e-8, 1e-6}), false);
}

// A plane leaning from the axis by more than rounding crossed the tube where the kernel fitted the cut, ~1e-7 off the
// surface: on a tube of 0.3 round a circle of radius 3, cut halfway out across the tube or where it touches the bore,
// at leans of 3e-12 to 1e-6, the side beyond came out 4.7e-9 and 1.1e-9 of itself light, with success; a cap 0.01
// deep, 6.2e-8 light at any lean up to half a radian. Where the plane touches the bore along the seam of the torus's
// turns and leans by 1e-6, the kernel cuts nothing and the slice is refused.
TEST(TorusAlongAxisTrials, PlanesLeaningAHairFromTheAxisWeighTheirSlices) {
    expectLeaningCutsWeighTheirSlices(leaning({kTori[0], kTori[4], kTori[5]}, {3e-12, 1e-10, 1e-6}), true);
    expectLeaningCutsWeighTheirSlices(leaning({kTori[2]}, {3e-12, 1e-10}), true);
    expectLeaningCutsWeighTheirSlices(leaning({kTori[2]}, {1e-6}), false);
}

// The kernel's fit of these caps left the side beyond 2e-9 to 6e-8 of itself light, or 1e-9 heavy, at leans of half a
// radian to 1.4 radians.
TEST(TorusAlongAxisTrials, PlanesLeaningFarFromTheAxisCutCapsTrue) {
    expectLeaningCutsWeighTheirSlices(leaning({kTori[0], kTori[4], kTori[5]}, {-1e-4, 1e-2, 0.5, 1.2, 1.56}), true);
}
