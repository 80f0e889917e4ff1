#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BodyTrials.h"
#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

// The swept, lofted, offset and turned bodies of their own families, each found right by its closed form, cleaned:
// merging faces must leave the same body, as many valid solids of the same volume, still right by the closed form.

namespace {

trials::Verdict cleansAlike(AcDb3dSolid& solid, double expected, double tolerance) {
    const int solids = trials::kernelSolids(solid.body());
    const double before = trials::kernelVolume(solid.body());
    if (const Acad::ErrorStatus status = solid.cleanBody(); status != Acad::eOk)
        return trials::Verdict::wrong("cleaning answered %d", static_cast<int>(status));
    if (solid.isNull()) return trials::Verdict::wrong("cleaning emptied the body");
    if (!trials::kernelValid(solid.body())) return trials::Verdict::wrong("the cleaned body is not valid");
    if (trials::kernelSolids(solid.body()) != solids)
        return trials::Verdict::wrong("%d solids cleaned into %d", solids, trials::kernelSolids(solid.body()));
    double after = trials::kernelVolume(solid.body());
    if (trials::relative(after, before) > 1e-8)
        return trials::Verdict::wrong("cleaning changed the volume from %.17g to %.17g", before, after);
    // Where the quick integration misses the closed form, a closer one judges.
    if (trials::relative(after, expected) > tolerance) after = trials::kernelVolumeClosely(solid.body());
    if (trials::relative(after, expected) > tolerance)
        return trials::Verdict::wrong("cleaned volume %.17g, expected %.17g", after, expected);
    const double reported = volumeOf(solid);
    if (trials::relative(reported, expected) > tolerance)
        return trials::Verdict::wrong("the host measures the cleaned body %.17g, expected %.17g", reported, expected);
    return trials::Verdict::right();
}

void expectAllClean(const char* family, int count, double limitSeconds,
                    const std::function<trials::Verdict(trials::Trial&, const bodytrials::Further&)>& trial) {
    const trials::Tally tally =
        trials::run(family, count, limitSeconds, [&](trials::Trial& t) { return trial(t, cleansAlike); });
    // Refusals are the building family's to judge; a body that was built is cleaned.
    EXPECT_EQ(tally.wrong, 0);
}

}  // namespace

TEST(SolidCleanTrials, SweptBodiesCleanAlike) {
    expectAllClean("clean-sweep", 150, 20, bodytrials::sweepTrial);
}

TEST(SolidCleanTrials, LoftedBodiesCleanAlike) {
    expectAllClean("clean-loft-line", 60, 20, bodytrials::loftLineTrial);
    expectAllClean("clean-loft-arc", 30, 30, bodytrials::loftArcTrial);
    expectAllClean("clean-loft-polyline", 40, 20, bodytrials::loftPolylineTrial);
    expectAllClean("clean-loft-space-polyline", 40, 20, bodytrials::loftSpacePolylineTrial);
}

TEST(SolidCleanTrials, OffsetBodiesCleanAlike) {
    expectAllClean("clean-offset-prism", 100, 20, bodytrials::offsetPrismTrial);
    expectAllClean("clean-offset-round", 60, 20, [](trials::Trial& trial, const bodytrials::Further& further) {
        return bodytrials::offsetRoundTrial(trial, false, further);
    });
    expectAllClean("clean-offset-pipe", 40, 20, [](trials::Trial& trial, const bodytrials::Further& further) {
        return bodytrials::offsetRoundTrial(trial, true, further);
    });
}

TEST(SolidCleanTrials, TurnedBodiesCleanAlike) {
    expectAllClean("clean-revolved-slice", 40, 20, bodytrials::revolvedSliceTrial);
    expectAllClean("clean-revolved-boolean", 40, 20, bodytrials::revolvedBooleanTrial);
    expectAllClean("clean-revolved-offset", 40, 20, bodytrials::revolvedOffsetTrial);
}

// Inputs the trials found faults with, by family and seed: merging faces across a corner a hair off tangent, which
// moved the body's boundary, or left a body of the same volume that the kernel's checker finds unsound; merging with
// a face that closes on itself, which threw, or spoiled in place the body it was given, and with it the solid that
// body was copied from; merging faces of an offset whole turn into a sound body of another volume; a holed section
// whose arc's piece, trimmed enlarged at a sharp corner, joined into a body that cleaning changed by 1.6e-8.
TEST(SolidCleanTrials, FoundCases) {
    const struct {
        const char* family;
        std::function<trials::Verdict(trials::Trial&, const bodytrials::Further&)> trial;
        std::vector<uint64_t> seeds;
    } families[] = {
        {"clean-sweep",
         bodytrials::sweepTrial,
         {0xc3ad78fc5f9bb38eull, 0xc3ad78fc5f9bb412ull, 0xc4ebaa7ac4bf1883ull, 0x9b04b3feaef410c4ull}},
        {"clean-revolved-slice",
         bodytrials::revolvedSliceTrial,
         {0xf52f2531d4345a05ull, 0xf52f2531d4345a09ull, 0xf52f2531d4345a34ull, 0xf52f2531d4345a96ull,
          0xf52f2531d4345ab1ull}},
        {"clean-revolved-boolean",
         bodytrials::revolvedBooleanTrial,
         {0x4d5423ab154b4349ull, 0x4d5423ab154b4352ull, 0x4d5423ab154b4356ull, 0x4d5423ab154b4363ull,
          0x4d5423ab154b436cull}},
        {"clean-revolved-offset", bodytrials::revolvedOffsetTrial, {0xa4ad1b158486e40full}},
    };
    for (const auto& family : families) {
        for (const uint64_t seed : family.seeds) {
            trials::Trial trial(family.family, seed);
            const trials::Verdict verdict = family.trial(trial, cleansAlike);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right)
                << family.family << " " << std::hex << seed << ": " << verdict.why << "\n"
                << trial.inputs();
        }
    }
}

// A ring 1.55 across with a bore of 0.61, turned 0.7 rad about an axis 10 from its middle, moved some 700 from the
// origin and sliced through the axis: the side kept measured 1.8e-8 of its volume over the closed form, its cut face
// bounded by B-splines fitted within a millionth, up to 2.8e-7 off the ring's circles, where the kernel missed that
// the plane passes through the axis.
TEST(SolidCleanTrials, ACleanedRingSlicedThroughItsAxisFarOutKeepsItsVolume) {
    trials::Trial trial("clean-revolved-slice", 0x927555c5214c7e2cull);
    const trials::Verdict verdict = bodytrials::revolvedSliceTrial(trial, cleansAlike);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// A seed a soak found: a round bar 1.79 across swept along a polyline of an arc of more than a half turn (bulge
// -2.01) and a line, in a tilted plane some 50 from the origin. The circle's own seam lay 0.06 from where the two
// pieces' outlines touch in the mitre plane, and there, where they part by less than a millionth, the split of the
// plane took the two short edges up to the seam for one. The arc's piece, a torus that the mitre plane meets in a
// curve the kernel fits, was cut at full scale, and its end strayed from the plane by up to five times the kernel's
// tolerance. The body did not close up: its volume hung on the point it was worked out about, 4.3e-8 over its closed
// form about the mean of its vertices and 2.5e-8 about a point a thousand off, and cleaning, which takes vertices
// away and so moves that point, changed it by 1.1e-8. Its volume is judged about its middle and about a point a
// thousand off, which agree only where its boundary closes, and once cleaned about a box that far away united
// with it: the box's own volume taken away, the bar's comes out as its closed form only where its boundary closes.
TEST(SolidCleanTrials, ABarSweptRoundMoreThanAHalfTurnIntoALineClosesUpAndCleansAlike) {
    trials::Trial trial("clean-sweep", 0x5cabbb5252039a3aull);
    const trials::Verdict verdict =
        bodytrials::sweepTrial(trial, [](AcDb3dSolid& solid, double expected, double tolerance) {
            AcDbExtents extents;
            if (solid.getGeomExtents(extents) != Acad::eOk) return trials::Verdict::wrong("no extents");
            const AcGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
            const double near = trials::kernelVolumeAbout(solid.body(), middle.x, middle.y, middle.z);
            const double far = trials::kernelVolumeAbout(solid.body(), middle.x + 600, middle.y - 480, middle.z + 640);
            if (std::abs(far - near) > 1e-9 * expected)
                return trials::Verdict::wrong("about its middle %.17g, a thousand off %.17g", near, far);
            const trials::Verdict cleaned = cleansAlike(solid, expected, tolerance);
            if (cleaned.kind != trials::Verdict::Kind::right) return cleaned;
            auto box = std::make_unique<AcDb3dSolid>();
            if (box->createBox(1, 1, 1) != Acad::eOk ||
                box->transformBy(AcGeMatrix3d::translation({1000, -1000, 1000})) != Acad::eOk ||
                solid.booleanOper(AcDb::kBoolUnite, box.get()) != Acad::eOk)
                return trials::Verdict::wrong("no box far off");
            const double bar = volumeOf(solid) - 1;
            if (trials::relative(bar, expected) > 1e-8)
                return trials::Verdict::wrong("about a point far off the bar measures %.17g, expected %.17g", bar,
                                              expected);
            return trials::Verdict::right();
        });
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}
