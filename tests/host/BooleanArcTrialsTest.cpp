#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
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

/// What a refused Boolean must leave of each body as it was: its volume, its faces, and the largest tolerance of its
/// edges and vertices, which the kernel widens where it meets the other body.
struct BodyState {
    double volume;
    int faces;
    double tolerance;

    bool sameAs(const BodyState& before) const {
        return std::abs(volume - before.volume) <= 1e-9 * before.volume && faces == before.faces &&
               tolerance == before.tolerance;
    }
};

BodyState stateOf(const AcDb3dSolid& solid) {
    return {volumeOf(solid), trials::kernelFaces(solid.body()), trials::kernelLargestTolerance(solid.body())};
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
    const BodyState workedBefore = stateOf(worked), otherBefore = stateOf(other);
    if (const Acad::ErrorStatus status =
            worked.booleanOper(kind == 0 ? AcDb::kBoolSubtract : AcDb::kBoolIntersect, &other);
        status != Acad::eOk) {
        for (const auto& [name, body, before] :
             {std::tuple{"body worked on", &worked, workedBefore}, std::tuple{"other body", &other, otherBefore}}) {
            const BodyState now = stateOf(*body);
            if (!now.sameAs(before))
                return trials::Verdict::wrong(
                    "refused (%d) and the %s became: volume %.17g, %d faces, largest tolerance %.17g; before: "
                    "%.17g, %d faces, %.17g",
                    static_cast<int>(status), name, now.volume, now.faces, now.tolerance, before.volume, before.faces,
                    before.tolerance);
        }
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

// Found by a soak: a bar 81 across leaning 0.38 rad through a round bar 67 across on an arc of radius 97 km, their
// common part asked of the round bar. The kernel lost the crossing, split no face, and answered the common part
// empty: the round bar's faces run 970 m along the arc, and none of the points asked of either body's faces falls
// where the bar passes through the round bar. The round bar's seam runs through the bar for 87, which shows it.
TEST(BooleanArcTrials, ABarThroughARoundBarOnAnArcOfRadius97KmIsNotAnsweredEmpty) {
    trials::expectFound("bar-through-arc", {{0x5f8a2edb8af644bbull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}

// Found by a soak: a bar 19 across dipping 22 off the axis into a round bar 42 across on an arc of radius 314 m, and a
// bar 68 across 44 off the axis of a round bar 93 across on an arc of radius 122 m, their common parts asked of the
// round bar. The kernel finds the crossing, but traces it with the boundaries of the two faces that meet there up to
// a tenth of a millimetre apart, and the common parts came out 0.67 small of 3,475.57 and 12.7 large of 127,475.69,
// two and one parts in 10,000, where the kernel's answers are otherwise within 2.6 parts in 100,000. So did a bar 41
// across leaning 0.63 rad and dipping 34 off the axis into a round bar 49 across on an arc of radius 423 m: 1.27 small
// of 9,243.34. The volumes of such answers move by parts in 1,000 as the point they are reckoned about goes to the
// corners of their boxes. A bar 109 across dipping 83 off the axis into a round bar 93 across on an arc of radius
// 794 m came out within 0.11 of its 49,006.53, but only about the mean of its vertices: about a point near its middle
// it weighs 7.3 less, and it moves by 16.6 between the middle of its box and a corner.
TEST(BooleanArcTrials, BarsDippingIntoRoundBarsOnArcsOfAFewHundredMetresAreNotAnsweredOffTheirCrossing) {
    trials::expectFound("bar-through-arc",
                        {{0x7d57fa76efbe5170ull, trials::Verdict::Kind::refused},
                         {0x7d57fa76efbe56e0ull, trials::Verdict::Kind::refused},
                         {0xf74ed9a5aa73fb74ull, trials::Verdict::Kind::refused},
                         {0x1337df13e403191cull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}

// Found by a soak: a bar of radius 50 passing 75 below the axis of a round bar of radius 41 on an arc of radius
// 401 m, leaning 0.53 off the arc's radius, their common part asked of the round bar. The kernel answered it as two
// solids, each of them that common part, at 71,458.37, twice the 35,729.64 that it is; the cut and the union of the
// same two bodies imply that crossing too.
TEST(BooleanArcTrials, ABarLeaningOffARoundBarOnAnArcOf401MetresIsNotAnsweredTwiceItsCommonPart) {
    trials::expectFound("bar-through-arc", {{0x669d83b785840970ull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}

// Found at twenty times the trials: a bar 9 across 58 km out, whose disc was refused as not lying in the plane of its
// own points, their rounding that far out turning the plane fitted to them by 1.2e-9 rad. The disc is made now, and
// the common part with a round bar 44 across on that arc is refused, both bodies kept.
TEST(BooleanArcTrials, ABarFiftyEightKilometresOutGetsItsSection) {
    trials::expectFound("bar-through-arc", {{0x1337df13e4031b5dull, trials::Verdict::Kind::refused}},
                        barThroughArcTrial);
}

// A box resting on a round bar swept round a wide arc: its lower edges across the arc touch the round bar's top at
// a point each, where they meet its face at a tangent, and the box passes nowhere through it. The cut takes nothing,
// the two have nothing in common, and the union weighs what both weigh, the round bar pi h^2 times the length of its
// axis by Pappus.
TEST(BooleanArcs, ABoxRestingOnARoundBarOnAWideArcIsTouchedOnly) {
    const double h = 30, side = 40, tall = 20, turn = 0.01;
    for (const double radius : {1e5, 1e7}) {
        for (const AcDb::BoolOperType operation : {AcDb::kBoolSubtract, AcDb::kBoolIntersect, AcDb::kBoolUnite}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " operation " << operation);
            auto round = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, h);
            ASSERT_TRUE(round);
            AcDb3dSolid ring, box;
            const AcDbArc path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, turn);
            ASSERT_EQ(ring.extrudeAlongPath(round.get(), &path), Acad::eOk);
            ASSERT_EQ(box.createBox(side, side, tall), Acad::eOk);
            const AcGeVector3d at(radius * std::cos(turn / 2), radius * std::sin(turn / 2), h + tall / 2);
            AcGeMatrix3d place = AcGeMatrix3d::rotation(turn / 2, AcGeVector3d::kZAxis);
            place.preMultBy(AcGeMatrix3d::translation(at));
            ASSERT_EQ(box.transformBy(place), Acad::eOk);
            const double boxVolume = side * side * tall, ringVolume = kPi * h * h * radius * turn;
            ASSERT_EQ(box.booleanOper(operation, &ring), Acad::eOk);
            const double expected = operation == AcDb::kBoolSubtract ? boxVolume
                                    : operation == AcDb::kBoolUnite  ? boxVolume + ringVolume
                                                                     : 0;
            if (expected == 0)
                EXPECT_TRUE(box.isNull() || volumeOf(box) < 1e-6);
            else
                EXPECT_NEAR(volumeOf(box), expected, 1e-7 * expected);
        }
    }
}

namespace {

/// A round bar of radius h swept round the arc about the origin in the xy plane from the angle 0 to `turn`, its
/// first end the disc about (radius, 0, 0) in the xz plane.
bool makeRing(AcDb3dSolid& ring, double radius, double h, double turn) {
    auto round = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, h);
    const AcDbArc path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, turn);
    return round && ring.extrudeAlongPath(round.get(), &path) == Acad::eOk;
}

/// A box with its edges along the axes, from `low` to `high`.
bool makeBox(AcDb3dSolid& box, const AcGePoint3d& low, const AcGePoint3d& high) {
    if (box.createBox(high.x - low.x, high.y - low.y, high.z - low.z) != Acad::eOk) return false;
    return box.transformBy(AcGeMatrix3d::translation((low.asVector() + high.asVector()) / 2)) == Acad::eOk;
}

struct Volumes {
    double first, second, common;
};

using Maker = std::function<bool(AcDb3dSolid&)>;

/// The given Booleans of the two bodies, each made afresh for each, expected to weigh what the parts make up.
void expectBooleans(const Maker& makeFirst, const Maker& makeSecond, const Volumes& v,
                    std::initializer_list<AcDb::BoolOperType> operations = {AcDb::kBoolSubtract, AcDb::kBoolIntersect,
                                                                            AcDb::kBoolUnite}) {
    const struct {
        AcDb::BoolOperType operation;
        double expected;
    } cases[] = {{AcDb::kBoolSubtract, v.first - v.common},
                 {AcDb::kBoolIntersect, v.common},
                 {AcDb::kBoolUnite, v.first + v.second - v.common}};
    for (const auto& c : cases) {
        if (std::find(operations.begin(), operations.end(), c.operation) == operations.end()) continue;
        SCOPED_TRACE(testing::Message() << "operation " << c.operation);
        AcDb3dSolid worked, other;
        ASSERT_TRUE(makeFirst(worked));
        ASSERT_TRUE(makeSecond(other));
        ASSERT_EQ(worked.booleanOper(c.operation, &other), Acad::eOk);
        if (c.expected == 0)
            EXPECT_TRUE(worked.isNull() || volumeOf(worked) < 1e-6);
        else
            EXPECT_NEAR(volumeOf(worked), c.expected, 1e-7 * c.expected);
    }
}

/// A round bar of radius `across` from the disc about (radius, 0, 0) in the xz plane straight on for 200 along -y.
bool makeLeg(AcDb3dSolid& leg, double radius, double across) {
    auto disc = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, across);
    return disc && leg.extrude(disc.get(), -200) == Acad::eOk;
}

}  // namespace

// Bodies that meet a round bar on a wide arc only on its faces, or share its faces: edges of each lie in a face of
// the other, along an edge of it, or touch it at a tangent, and every stretch between where they meet lies on the
// other body's boundary or off it. Each Boolean is answered, with what the parts make up: the round bar weighs
// pi h^2 times its axis, by Pappus.
TEST(BooleanArcs, BodiesMeetingARoundBarOnAWideArcOnlyOnItsFacesAreAnswered) {
    const double h = 30, turn = 0.01;
    for (const double radius : {1e5, 1e7}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const double ringVolume = kPi * h * h * radius * turn;
        const Maker ring = [&](AcDb3dSolid& solid) { return makeRing(solid, radius, h, turn); };
        {
            SCOPED_TRACE("a straight round bar going on from the first end");
            expectBooleans(ring, [&](AcDb3dSolid& leg) { return makeLeg(leg, radius, h); },
                           {ringVolume, kPi * h * h * 200, 0});
        }
        {
            SCOPED_TRACE("a wider straight round bar going on from the first end");
            expectBooleans(ring, [&](AcDb3dSolid& leg) { return makeLeg(leg, radius, 1.5 * h); },
                           {ringVolume, kPi * 2.25 * h * h * 200, 0});
        }
        {
            SCOPED_TRACE("a box against the first end, over part of it");
            const Maker box = [&](AcDb3dSolid& solid) {
                return makeBox(solid, {radius - h / 2, -50, -h / 2}, {radius + 2 * h, 0, h / 2});
            };
            expectBooleans(ring, box, {ringVolume, 2.5 * h * 50 * h, 0});
        }
        {
            SCOPED_TRACE("one made alike");
            expectBooleans(ring, ring, {ringVolume, ringVolume, ringVolume});
        }
    }
}

// The kernel unites a round bar on an arc with one made just like it into nothing, with only a warning: the union is
// the round bar, never empty.
TEST(BooleanArcs, ARoundBarOnAnArcUnitedWithOneMadeAlikeIsNotAnsweredEmpty) {
    const double h = 30;
    for (const double radius : {1e3, 1e5}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const double turn = 1e3 / radius, ringVolume = kPi * h * h * radius * turn;
        AcDb3dSolid ring, alike;
        ASSERT_TRUE(makeRing(ring, radius, h, turn));
        ASSERT_TRUE(makeRing(alike, radius, h, turn));
        EXPECT_EQ(ring.booleanOper(AcDb::kBoolUnite, &alike), Acad::eOk);
        EXPECT_NEAR(volumeOf(ring), ringVolume, 1e-7 * ringVolume);
    }
}

// A round bar on a wide arc and one made alike and turned on along the arc by half its length share their faces over
// that half, which the kernel alone refused each time. The cut leaves the first half, the common part is the other,
// and the union weighs one and a half.
TEST(BooleanArcs, ARoundBarAndOneTurnedOnAlongItsArcByHalfMeetOverHalf) {
    const double h = 30, turn = 0.01;
    for (const double radius : {1e5, 1e7}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const Maker ring = [&](AcDb3dSolid& solid) { return makeRing(solid, radius, h, turn); };
        const Maker on = [&](AcDb3dSolid& solid) {
            return makeRing(solid, radius, h, turn) &&
                   solid.transformBy(AcGeMatrix3d::rotation(turn / 2, AcGeVector3d::kZAxis)) == Acad::eOk;
        };
        const double whole = kPi * h * h * radius * turn;
        for (const AcDb::BoolOperType operation : {AcDb::kBoolSubtract, AcDb::kBoolIntersect, AcDb::kBoolUnite})
            expectBooleans(ring, on, {whole, whole, whole / 2}, {operation});
    }
}

namespace {

/// A round bar of radius h, or a pipe with a bore of that radius where `bore` is not 0, swept from the disc about
/// (radius, 0, 0) in the xz plane round the arc about the z axis by `turn`, anticlockwise or clockwise seen from
/// above, or round the whole circle where `turn` is a whole turn, then turned about the z axis by `turnedOn`.
bool makeTurnedRing(AcDb3dSolid& ring, double radius, double h, double bore, double turn, bool clockwise,
                    double turnedOn) {
    auto section = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, h);
    if (!section) return false;
    if (bore > 0) {
        auto hole = discRegion({radius, 0, 0}, AcGeVector3d::kYAxis, bore);
        if (!hole || section->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk) return false;
    }
    // Seen from below, the arc's own angles run from the -x axis: pi there is the disc, and pi + turn lies at -turn.
    const AcDbArc arc = clockwise ? AcDbArc(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis, radius, kPi, kPi + turn)
                                  : AcDbArc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, turn);
    const AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius);
    const AcDbCurve* path = turn < 2 * kPi ? static_cast<const AcDbCurve*>(&arc) : &circle;
    return ring.extrudeAlongPath(section.get(), path) == Acad::eOk &&
           ring.transformBy(AcGeMatrix3d::rotation(turnedOn, AcGeVector3d::kZAxis)) == Acad::eOk;
}

}  // namespace

// Round bars and pipes swept round one arc, the second made on the arc the same way or the other and turned on along
// it, so that the two share their faces where their turns overlap. By Pappus each weighs pi (h^2 - bore^2) radius
// per unit of turn, and the parts weigh so by the turns they cover, worked out by hand: the first from 0 to its
// turn, the second over its own turn from where it was turned on to, clockwise back from there.
TEST(BooleanArcs, RoundBarsAndPipesSharingAStretchOfOneArcWeighTheirTurns) {
    const double h = 30;
    const struct {
        const char* name;
        double radius, bore, turn, otherTurn;
        bool clockwise;
        double turnedOn, common, both;
    } cases[] = {
        // From 3.2 to 7.2, the second runs past a whole turn over the first's start to 7.2 - 2 pi, and the two
        // close the circle.
        {"round bars of 4 rad overlapping at both ends", 300, 0, 4, 4, false, 3.2, 0.8 + 7.2 - 2 * kPi, 2 * kPi},
        {"pipes, the second from 0.15 back to 0.05", 1e4, 20, 0.1, 0.1, true, 0.15, 0.05, 0.15},
        {"a short round bar within the first, from 0.04 to 0.06", 1e4, 0, 0.1, 0.02, false, 0.04, 0.02, 0.1},
        {"a long round bar over all of the first, from 0.002 back to -0.001", 1e6, 0, 0.001, 0.003, true, 0.002, 0.001,
         0.003},
        {"a whole ring and a stretch of it from 0.5 to 1.5", 1e3, 0, 2 * kPi, 1, false, 0.5, 1, 2 * kPi},
        {"pipes, a stretch of 1 rad and a whole ring", 1e3, 20, 1, 2 * kPi, false, 0.3, 1, 2 * kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double perTurn = kPi * (h * h - c.bore * c.bore) * c.radius;
        const struct {
            AcDb::BoolOperType operation;
            double turns;
        } operations[] = {
            {AcDb::kBoolUnite, c.both}, {AcDb::kBoolIntersect, c.common}, {AcDb::kBoolSubtract, c.turn - c.common}};
        for (const auto& o : operations) {
            SCOPED_TRACE(testing::Message() << "operation " << o.operation);
            AcDb3dSolid worked, other;
            ASSERT_TRUE(makeTurnedRing(worked, c.radius, h, c.bore, c.turn, false, 0));
            ASSERT_TRUE(makeTurnedRing(other, c.radius, h, c.bore, c.otherTurn, c.clockwise, c.turnedOn));
            ASSERT_EQ(worked.booleanOper(o.operation, &other), Acad::eOk);
            const double expected = perTurn * o.turns;
            if (expected == 0) {
                EXPECT_TRUE(worked.isNull());
                continue;
            }
            EXPECT_TRUE(trials::kernelValid(worked.body()));
            EXPECT_NEAR(volumeOf(worked), expected, 1e-9 * expected);
        }
    }
}

// A round bar on an arc of radius 10,000 km and 0.5 rad, and one made alike, turned on along the arc by 0.25 and then
// turned by 9e-10 rad about the arc's radius there: its axis is off the first's by less than the angle at which two
// axes count as parallel, but 10,000 km out that lifts its far end, 0.5 rad on, by 9e-10 1e7 sin 0.5 = 4.31e-3. Their
// union reaches that high, or is refused with both bodies kept; it is not the first's turn carried on.
TEST(BooleanArcs, ARoundBarOnAnAxisAHairOffTheOthersIsNotUnitedAsIfOnIt) {
    const double h = 30, radius = 1e7, turn = 0.5, tilt = 9e-10;
    AcDb3dSolid ring, tilted;
    ASSERT_TRUE(makeTurnedRing(ring, radius, h, 0, turn, false, 0));
    ASSERT_TRUE(makeTurnedRing(tilted, radius, h, 0, turn, false, turn / 2));
    const AcGeVector3d across(std::cos(turn / 2), std::sin(turn / 2), 0);
    ASSERT_EQ(tilted.transformBy(AcGeMatrix3d::rotation(tilt, across)), Acad::eOk);
    const double ringVolume = volumeOf(ring), tiltedVolume = volumeOf(tilted);
    const double lifted = h + tilt * radius * std::sin(turn / 2 + turn / 2);
    if (ring.booleanOper(AcDb::kBoolUnite, &tilted) == Acad::eOk) {
        AcDbExtents extents;
        ASSERT_EQ(ring.getGeomExtents(extents), Acad::eOk);
        EXPECT_GT(extents.maxPoint().z, lifted - 1e-5);
    } else {
        EXPECT_NEAR(volumeOf(ring), ringVolume, 1e-9 * ringVolume);
        EXPECT_NEAR(volumeOf(tilted), tiltedVolume, 1e-9 * tiltedVolume);
    }
}

// A pipe 60 across with a bore 40 across swept round a whole circle of radius 100 m, and a stretch of it of 0.01 rad
// from 5 rad on. The kernel's solid classifier counted a point of the whole ring's section as outside the ring, so
// that its section was not found, and the kernel, which loses the faces that the two share, refused each Boolean after
// several seconds. By Pappus the pipe weighs pi (30^2 - 20^2) 1e5 per unit of turn: the union is the ring, the common
// part the stretch, the cut the rest.
TEST(BooleanArcs, APipeRoundAWholeCircleOf100MetresAndAStretchOfItWeighTheirTurns) {
    const double h = 30, bore = 20, radius = 1e5, stretch = 0.01;
    const double perTurn = kPi * (h * h - bore * bore) * radius;
    const struct {
        AcDb::BoolOperType operation;
        double turns;
    } cases[] = {
        {AcDb::kBoolUnite, 2 * kPi}, {AcDb::kBoolIntersect, stretch}, {AcDb::kBoolSubtract, 2 * kPi - stretch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation);
        AcDb3dSolid ring, piece;
        ASSERT_TRUE(makeTurnedRing(ring, radius, h, bore, 2 * kPi, false, 0));
        ASSERT_TRUE(makeTurnedRing(piece, radius, h, bore, stretch, false, 5));
        ASSERT_EQ(ring.booleanOper(c.operation, &piece), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(ring.body()));
        EXPECT_NEAR(volumeOf(ring), perTurn * c.turns, 1e-9 * perTurn * c.turns);
    }
}

// Found while the Booleans of round bars turned on along one arc were mended: a round bar on an arc of radius 1 km and
// 1 rad, notched by a box 20 square through its outer side at 0.1 rad, and one made alike, not notched, and turned on
// by 0.5 rad. Their union came out with success and 2,195,643, less than the second alone; it must weigh the notched
// bar, less the half that they share, plus pi 30^2 1000 for the second, or be refused with both bodies kept.
TEST(BooleanArcs, ANotchedRoundBarUnitedWithOneTurnedOnAlongItsArcIsNotAnsweredLight) {
    const double h = 30, radius = 1e3, turn = 1;
    AcDb3dSolid notched, box, on;
    ASSERT_TRUE(makeTurnedRing(notched, radius, h, 0, turn, false, 0));
    ASSERT_EQ(box.createBox(20, 20, 200), Acad::eOk);
    ASSERT_EQ(box.transformBy(AcGeMatrix3d::translation({radius * std::cos(0.1) + h, radius * std::sin(0.1), 0})),
              Acad::eOk);
    ASSERT_EQ(notched.booleanOper(AcDb::kBoolSubtract, &box), Acad::eOk);
    ASSERT_TRUE(makeTurnedRing(on, radius, h, 0, turn, false, turn / 2));
    const double perTurn = kPi * h * h * radius, notchedVolume = volumeOf(notched), onVolume = volumeOf(on);
    ASSERT_LT(notchedVolume, perTurn * turn);
    if (notched.booleanOper(AcDb::kBoolUnite, &on) == Acad::eOk) {
        const double expected = notchedVolume + perTurn * turn / 2;
        EXPECT_NEAR(volumeOf(notched), expected, 1e-7 * expected);
    } else {
        EXPECT_NEAR(volumeOf(notched), notchedVolume, 1e-9 * notchedVolume);
        EXPECT_NEAR(volumeOf(on), onVolume, 1e-9 * onVolume);
    }
}

// A box whose lower edge touches a sphere at its top, and a box lying along a cone, one edge on a line of the cone
// and a face tangent to it there, near the origin and a kilometre out: they touch only.
TEST(BooleanArcs, BoxesTouchingASphereOrLyingAlongAConeAreAnswered) {
    for (const double out : {0.0, 1e6}) {
        SCOPED_TRACE(testing::Message() << "moved out by " << out);
        const AcGeMatrix3d away = AcGeMatrix3d::translation({out, out / 2, -out / 3});
        {
            SCOPED_TRACE("a sphere");
            const double r = 50;
            const Maker sphere = [&](AcDb3dSolid& solid) {
                return solid.createSphere(r) == Acad::eOk && solid.transformBy(away) == Acad::eOk;
            };
            const Maker box = [&](AcDb3dSolid& solid) {
                return makeBox(solid, {0, -20, r}, {40, 20, r + 20}) && solid.transformBy(away) == Acad::eOk;
            };
            expectBooleans(box, sphere, {40 * 40 * 20, 4 * kPi * r * r * r / 3, 0});
        }
        {
            SCOPED_TRACE("a cone");
            // Radius 40 at z = -50 to 20 at z = 50: the line x = 30 - z / 5 of the xz plane lies on it, and the
            // plane through that line square to (1, 0, 1/5) touches it along the line.
            const double height = 100, base = 40, top = 20;
            const Maker cone = [&](AcDb3dSolid& solid) {
                return solid.createFrustum(height, base, base, top) == Acad::eOk &&
                       solid.transformBy(away) == Acad::eOk;
            };
            const double length = 60, wide = 30, thick = 10;
            AcGeMatrix3d place = AcGeMatrix3d::rotation(-std::atan(0.2), AcGeVector3d::kYAxis);
            place.preMultBy(AcGeMatrix3d::translation({30, 0, 0}));
            place.preMultBy(away);
            const Maker box = [&](AcDb3dSolid& solid) {
                return makeBox(solid, {0, 0, -length / 2}, {thick, wide, length / 2}) &&
                       solid.transformBy(place) == Acad::eOk;
            };
            expectBooleans(box, cone,
                           {length * wide * thick, kPi * height * (base * base + base * top + top * top) / 3, 0});
        }
    }
}

// A section of a round bar of radius 30 on an arc, across the arc at a tenth of its turn and at half of it:
// a disc of area pi 30^2 (to 1e-5: 100 km out it comes within 1.6e-6), and the round bar, which a section
// only reads, keeps its volume, faces and tolerances.
TEST(BooleanArcs, ASectionAcrossARoundBarOnAnArcLeavesTheRoundBarAsItWas) {
    const double h = 30, turn = 0.01;
    for (const double radius : {1e4, 1e6, 1e8}) {
        AcDb3dSolid ring;
        ASSERT_TRUE(makeRing(ring, radius, h, turn));
        for (const double at : {turn / 10, turn / 2}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " at " << at);
            const BodyState before = stateOf(ring);
            AcDbRegion* cut = nullptr;
            ASSERT_EQ(
                ring.getSection(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(-std::sin(at), std::cos(at), 0)), cut),
                Acad::eOk);
            const std::unique_ptr<AcDbRegion> section(cut);
            double area = 0;
            ASSERT_TRUE(section);
            ASSERT_EQ(section->getArea(area), Acad::eOk);
            EXPECT_NEAR(area, kPi * h * h, 1e-5 * kPi * h * h);
            const BodyState now = stateOf(ring);
            EXPECT_TRUE(now.sameAs(before)) << now.volume << " " << now.faces << " " << now.tolerance << " from "
                                            << before.volume << " " << before.faces << " " << before.tolerance;
        }
    }
}

// A pipe 60 across with a bore of radius 20 swept round an arc, and a round bar swept round the same arc over all of
// the pipe's turn, a stretch of it, or on past its end, of the bore's radius or a hair narrower or wider, or as wide
// as the pipe. By Pappus a
// section of area A whose centre lies on the arc weighs A radius per unit of turn. Where the bar fills the bore the
// two have nothing in common and the union is the pipe and the bar; a wider bar has the ring between the bore and
// itself, or the pipe's whole section, in common with the pipe where the two overlap; a narrower one leaves a gap all
// round it. The kernel united a
// pipe on an arc of radius 100 km and a bar filling its bore over the first 0.004 of its 0.01 rad into two solids,
// unsound by its own checker, of the right volume, with success, and refused the cut and the common part.
TEST(BooleanArcs, APipeAndARoundBarInItsBoreWeighTheirTurns) {
    const double h = 30, bore = 20, hair = 1e-4;
    const struct {
        const char* name;
        double radius, turn, barRadius, barTurn;
        bool clockwise;
        double barFrom, overlap;
    } cases[] = {
        {"filling the bore over the whole turn, 100 km out", 1e5, 0.01, bore, 0.01, false, 0, 0.01},
        {"filling the bore over the whole turn, 1 km out", 1e3, 0.5, bore, 0.5, false, 0, 0.5},
        {"filling the bore over the whole turn, 10,000 km out", 1e7, 1e-4, bore, 1e-4, false, 0, 1e-4},
        {"filling the bore from 0.003 to 0.007, 100 km out", 1e5, 0.01, bore, 0.004, false, 0.003, 0.004},
        {"filling the bore from the first end, 100 km out", 1e5, 0.01, bore, 0.004, false, 0, 0.004},
        {"made the other way, from 0.007 back to 0.003, 1 km out", 1e3, 0.01, bore, 0.004, true, 0.007, 0.004},
        {"from 0.008 on past the pipe's end to 0.012, 10,000 km out", 1e7, 0.01, bore, 0.004, false, 0.008, 0.002},
        {"in a whole ring of pipe from 0.5 to 1.5, 1 km out", 1e3, 2 * kPi, bore, 1, false, 0.5, 1},
        {"a hair narrower than the bore, 100 km out", 1e5, 0.01, bore - hair, 0.01, false, 0, 0.01},
        {"a hair wider than the bore, 100 km out", 1e5, 0.01, bore + hair, 0.01, false, 0, 0.01},
        {"a hair wider than the bore from 0.003 to 0.007, 100 km out", 1e5, 0.01, bore + hair, 0.004, false, 0.003,
         0.004},
        {"as wide as the pipe, turned on along the arc by half, 100 km out", 1e5, 0.01, h, 0.01, false, 0.005, 0.005},
        {"as wide as the pipe, turned on along the arc by half, 1 km out", 1e3, 0.5, h, 0.5, false, 0.25, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double pipe = kPi * (h * h - bore * bore) * c.radius * c.turn;
        const double bar = kPi * c.barRadius * c.barRadius * c.radius * c.barTurn;
        const double shared = std::min(c.barRadius, h);
        const double common = kPi * std::max(0.0, shared * shared - bore * bore) * c.radius * c.overlap;
        const struct {
            AcDb::BoolOperType operation;
            bool ofPipe;
            double expected;
        } operations[] = {{AcDb::kBoolUnite, true, pipe + bar - common},
                          {AcDb::kBoolIntersect, true, common},
                          {AcDb::kBoolSubtract, true, pipe - common},
                          {AcDb::kBoolSubtract, false, bar - common}};
        for (const auto& o : operations) {
            SCOPED_TRACE(testing::Message()
                         << "operation " << o.operation << (o.ofPipe ? " of the pipe" : " of the bar"));
            AcDb3dSolid pipeBody, barBody;
            ASSERT_TRUE(makeTurnedRing(pipeBody, c.radius, h, bore, c.turn, false, 0));
            ASSERT_TRUE(makeTurnedRing(barBody, c.radius, c.barRadius, 0, c.barTurn, c.clockwise, c.barFrom));
            AcDb3dSolid& worked = o.ofPipe ? pipeBody : barBody;
            AcDb3dSolid& other = o.ofPipe ? barBody : pipeBody;
            ASSERT_EQ(worked.booleanOper(o.operation, &other), Acad::eOk);
            if (o.expected == 0) {
                EXPECT_TRUE(worked.isNull() || volumeOf(worked) < 1e-6);
                continue;
            }
            EXPECT_TRUE(trials::kernelValid(worked.body()));
            EXPECT_NEAR(volumeOf(worked), o.expected, 1e-9 * pipe);
        }
    }
}

// A pipe on an arc of radius 100 km, notched by a box through its outer side near its far end, and a round bar
// filling its bore over the first 0.004 of its 0.01 rad: the notch keeps the Boolean from being built from the turns,
// and the kernel united the two into two solids that its own checker finds unsound. The union weighs the notched pipe
// and the bar, which share no volume, or is refused with both bodies kept.
TEST(BooleanArcs, ANotchedPipeUnitedWithARoundBarInItsBoreIsSoundOrRefused) {
    const double h = 30, bore = 20, radius = 1e5, turn = 0.01, barTurn = 0.004;
    AcDb3dSolid notched, box, bar;
    ASSERT_TRUE(makeTurnedRing(notched, radius, h, bore, turn, false, 0));
    ASSERT_EQ(box.createBox(20, 20, 200), Acad::eOk);
    ASSERT_EQ(
        box.transformBy(AcGeMatrix3d::translation({radius * std::cos(0.008) + h + 5, radius * std::sin(0.008), 0})),
        Acad::eOk);
    ASSERT_EQ(notched.booleanOper(AcDb::kBoolSubtract, &box), Acad::eOk);
    ASSERT_TRUE(makeTurnedRing(bar, radius, bore, 0, barTurn, false, 0));
    const double pipe = kPi * (h * h - bore * bore) * radius * turn, barVolume = kPi * bore * bore * radius * barTurn;
    const BodyState notchedBefore = stateOf(notched), barBefore = stateOf(bar);
    ASSERT_LT(notchedBefore.volume, pipe);
    if (notched.booleanOper(AcDb::kBoolUnite, &bar) == Acad::eOk) {
        EXPECT_TRUE(trials::kernelValid(notched.body()));
        EXPECT_NEAR(volumeOf(notched), notchedBefore.volume + barVolume, 1e-9 * pipe);
    } else {
        EXPECT_TRUE(stateOf(notched).sameAs(notchedBefore));
        EXPECT_TRUE(stateOf(bar).sameAs(barBefore));
    }
}

namespace {

/// A square region about (radius, 0, 0) in the xz plane, `half` from its middle to each side, holed by a square
/// `hole` from its middle where that is not 0.
std::unique_ptr<AcDbRegion> squareRegion(double radius, double half, double hole) {
    const auto square = [radius](double side) -> std::unique_ptr<AcDbRegion> {
        const AcGePoint3d corners[4] = {
            {radius - side, 0, -side}, {radius + side, 0, -side}, {radius + side, 0, side}, {radius - side, 0, side}};
        std::vector<std::unique_ptr<AcDbLine>> lines;
        AcDbVoidPtrArray pieces, made;
        for (int i = 0; i < 4; ++i) {
            lines.push_back(std::make_unique<AcDbLine>(corners[i], corners[(i + 1) % 4]));
            pieces.append(lines.back().get());
        }
        if (AcDbRegion::createFromCurves(pieces, made) != Acad::eOk || made.length() != 1) return nullptr;
        return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
    };
    std::unique_ptr<AcDbRegion> outline = square(half);
    if (!outline || hole == 0) return outline;
    const std::unique_ptr<AcDbRegion> inner = square(hole);
    if (!inner || outline->booleanOper(AcDb::kBoolSubtract, inner.get()) != Acad::eOk) return nullptr;
    return outline;
}

}  // namespace

// A square tube 60 across with a hole 40 across swept round an arc of 0.01 rad, and a square bar filling its hole
// from 0.003 to 0.007, on arcs of radius 1 km and 100 km: their sides are turned from lines, not circles. By Pappus
// the tube weighs 2,000 radius per unit of turn and the bar 1,600: they have nothing in common, the union weighs both
// and the cut leaves the tube.
TEST(BooleanArcs, ASquareTubeAndABarFillingItsHoleOnAnArcWeighTheirTurns) {
    const double turn = 0.01, barTurn = 0.004, barFrom = 0.003;
    for (const double radius : {1e3, 1e5}) {
        const double tube = 2000 * radius * turn, bar = 1600 * radius * barTurn;
        for (const auto& [operation, expected] :
             {std::pair{AcDb::kBoolUnite, tube + bar}, std::pair{AcDb::kBoolIntersect, 0.0},
              std::pair{AcDb::kBoolSubtract, tube}}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " operation " << operation);
            const auto outline = squareRegion(radius, 30, 20), filling = squareRegion(radius, 20, 0);
            ASSERT_TRUE(outline && filling);
            const AcDbArc path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, turn);
            const AcDbArc stretch(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, barTurn);
            AcDb3dSolid worked, other;
            ASSERT_EQ(worked.extrudeAlongPath(outline.get(), &path), Acad::eOk);
            ASSERT_EQ(other.extrudeAlongPath(filling.get(), &stretch), Acad::eOk);
            ASSERT_EQ(other.transformBy(AcGeMatrix3d::rotation(barFrom, AcGeVector3d::kZAxis)), Acad::eOk);
            ASSERT_EQ(worked.booleanOper(operation, &other), Acad::eOk);
            if (expected == 0) {
                EXPECT_TRUE(worked.isNull() || volumeOf(worked) < 1e-6);
                continue;
            }
            EXPECT_TRUE(trials::kernelValid(worked.body()));
            EXPECT_NEAR(volumeOf(worked), expected, 1e-9 * tube);
        }
    }
}

namespace {

/// How much of the turn from 0 by `turn` a turn from `from`, in [0, 2 pi), by `other` covers, neither more than a
/// whole turn.
double overlapOfTurns(double turn, double from, double other) {
    double overlap = 0;
    for (const double shift : {-2 * kPi, 0.0, 2 * kPi})
        overlap += std::max(0.0, std::min(turn, from + shift + other) - std::max(0.0, from + shift));
    return std::min(overlap, std::min(turn, other));
}

/// A pipe and a round bar on one arc of radius 1 km to 10,000 km, the bar as wide as the bore, a hair narrower or
/// wider, as wide as the pipe or anything up to that, each over a stretch of the arc or, up to 100 km out, the whole
/// circle, the bar made either way round and turned on along the arc; the union, the common part or the cut of
/// either. By Pappus the pipe weighs pi (h^2 - bore^2) radius per unit of turn, the bar pi r^2 radius, and their
/// common part the ring of the pipe's section within the bar's over the turn the two share.
trials::Verdict pipeAndBarTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double radius = std::pow(10, random.uniform(3, 7));
    const double h = random.uniform(20, 60), bore = random.uniform(0.3, 0.8) * h, hair = 1e-4;
    const int width = random.integer(0, 4);
    const double r = width == 0   ? bore
                     : width == 1 ? bore - hair
                     : width == 2 ? bore + hair
                     : width == 3 ? h
                                  : random.uniform(0.2, 1) * h;
    const bool whole = radius <= 1e5 && random.integer(0, 3) == 0;
    const double turn = whole ? 2 * kPi : random.uniform(0.1, 1) * std::min(1.0, 2e3 / radius);
    const double barTurn = random.uniform(0.1, 1.2) * std::min(turn, 2e3 / radius);
    const bool clockwise = random.integer(0, 1) == 1;
    const double barFrom = random.uniform(-0.2, 1.2) * turn;
    const int kind = random.integer(0, 3);
    const char* names[] = {"the union", "the common part", "the pipe cut by the bar", "the bar cut by the pipe"};
    trial.note(
        "arc of radius %.17g, pipe %.17g with a bore of %.17g over %.17g, bar %.17g over %.17g %s from %.17g: %s",
        radius, h, bore, turn, r, barTurn, clockwise ? "back" : "on", barFrom, names[kind]);
    AcDb3dSolid pipe, bar;
    if (!makeTurnedRing(pipe, radius, h, bore, turn, false, 0)) return trials::Verdict::wrong("no pipe");
    if (!makeTurnedRing(bar, radius, r, 0, barTurn, clockwise, barFrom)) return trials::Verdict::wrong("no bar");
    // Made clockwise, the bar runs back from where it was turned on to.
    double from = clockwise ? barFrom - barTurn : barFrom;
    from = std::fmod(from, 2 * kPi);
    if (from < 0) from += 2 * kPi;
    const double shared = overlapOfTurns(turn, from, barTurn);
    const double within = std::min(r, h);
    const double pipeVolume = kPi * (h * h - bore * bore) * radius * turn, barVolume = kPi * r * r * radius * barTurn;
    const double common = kPi * std::max(0.0, within * within - bore * bore) * radius * shared;
    const double expected = kind == 0   ? pipeVolume + barVolume - common
                            : kind == 1 ? common
                            : kind == 2 ? pipeVolume - common
                                        : barVolume - common;
    AcDb3dSolid& worked = kind == 3 ? bar : pipe;
    AcDb3dSolid& other = kind == 3 ? pipe : bar;
    const BodyState workedBefore = stateOf(worked), otherBefore = stateOf(other);
    const AcDb::BoolOperType operation = kind == 0   ? AcDb::kBoolUnite
                                         : kind == 1 ? AcDb::kBoolIntersect
                                                     : AcDb::kBoolSubtract;
    if (const Acad::ErrorStatus status = worked.booleanOper(operation, &other); status != Acad::eOk) {
        if (!stateOf(worked).sameAs(workedBefore) || !stateOf(other).sameAs(otherBefore))
            return trials::Verdict::wrong("refused (%d) and a body changed", static_cast<int>(status));
        return trials::Verdict::refused("refused (%d)", static_cast<int>(status));
    }
    const double volume = worked.isNull() ? 0 : volumeOf(worked);
    if (std::abs(volume - expected) > 1e-9 * (pipeVolume + barVolume))
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    if (expected > 1e-6 && !trials::kernelValid(worked.body()))
        return trials::Verdict::wrong("not a valid body, volume %.17g", volume);
    return trials::Verdict::right();
}

}  // namespace

TEST(BooleanArcTrials, PipesAndRoundBarsOnOneArcWeighTheirTurnsOrAreRefused) {
    const trials::Tally tally = trials::run("pipe-and-bar-on-arc", 40, 60, pipeAndBarTrial);
    EXPECT_EQ(tally.wrong, 0);
}

namespace {

/// A round bar, or a pipe where `bore` is not 0, of radius `r` about (radius, 0, z), swept round the arc of that
/// radius about the z axis by the turn, or round the whole circle, and turned on about the axis by `from`.
bool makeBarAbove(AcDb3dSolid& body, double radius, double r, double z, double bore, double from, double turn) {
    auto section = discRegion({radius, 0, z}, AcGeVector3d::kYAxis, r);
    if (!section) return false;
    if (bore > 0) {
        auto hole = discRegion({radius, 0, z}, AcGeVector3d::kYAxis, bore);
        if (!hole || section->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk) return false;
    }
    const AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, turn);
    const AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius);
    const AcDbCurve* path = turn < 2 * kPi ? static_cast<const AcDbCurve*>(&arc) : &circle;
    return body.extrudeAlongPath(section.get(), path) == Acad::eOk &&
           body.transformBy(AcGeMatrix3d::rotation(from, AcGeVector3d::kZAxis)) == Acad::eOk;
}

/// The area that two discs of radii `r1` and `r2` whose centres lie `d` apart have in common.
double lensArea(double r1, double r2, double d) {
    if (d >= r1 + r2) return 0;
    if (d <= std::abs(r1 - r2)) return kPi * std::min(r1, r2) * std::min(r1, r2);
    return r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
           r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
           0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

}  // namespace

// A pipe 60 across with a bore 40 across swept round an arc, and a round bar 40 across on the same arc 15 above it,
// over a stretch of the pipe's turn, on past its end beyond a half turn, or round the whole circle: the two sections
// only partly overlap. The sections' centres lie one above the other, so the lens that they share has its centre on
// the arc too, and by Pappus each part weighs its section's area times the radius per unit of turn.
TEST(BooleanArcs, APipeAndARoundBarWhoseSectionsPartlyOverlapWeighTheirTurns) {
    const double h = 30, bore = 20, r = 20, above = 15;
    const double shared = lensArea(r, h, above) - lensArea(r, bore, above);
    const struct {
        const char* name;
        double radius, turn, from, barTurn, overlap;
    } cases[] = {
        {"over a stretch, 1 km out", 1e3, 0.5, 0.1, 0.3, 0.3},
        {"over a stretch, 100 km out", 1e5, 0.01, 0.003, 0.004, 0.004},
        {"on past the end of a pipe of 4 rad", 1e3, 4, 3, 2, 1},
        {"round a whole ring of pipe past where it closes", 1e3, 2 * kPi, 5, 4, 4},
        {"both round the whole circle", 1e3, 2 * kPi, 0, 2 * kPi, 2 * kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double pipe = kPi * (h * h - bore * bore) * c.radius * c.turn, bar = kPi * r * r * c.radius * c.barTurn;
        const double common = shared * c.radius * c.overlap;
        const struct {
            AcDb::BoolOperType operation;
            bool ofPipe;
            double expected;
        } operations[] = {{AcDb::kBoolUnite, true, pipe + bar - common},
                          {AcDb::kBoolIntersect, true, common},
                          {AcDb::kBoolSubtract, true, pipe - common},
                          {AcDb::kBoolSubtract, false, bar - common}};
        for (const auto& o : operations) {
            SCOPED_TRACE(testing::Message()
                         << "operation " << o.operation << (o.ofPipe ? " of the pipe" : " of the bar"));
            AcDb3dSolid pipeBody, barBody;
            ASSERT_TRUE(makeBarAbove(pipeBody, c.radius, h, 0, bore, 0, c.turn));
            ASSERT_TRUE(makeBarAbove(barBody, c.radius, r, above, 0, c.from, c.barTurn));
            AcDb3dSolid& worked = o.ofPipe ? pipeBody : barBody;
            AcDb3dSolid& other = o.ofPipe ? barBody : pipeBody;
            ASSERT_EQ(worked.booleanOper(o.operation, &other), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(worked.body()));
            EXPECT_NEAR(volumeOf(worked), o.expected, 1e-9 * (pipe + bar));
        }
    }
}

// A round bar 60 across swept round a whole circle of radius 1 km, cut by a round bar 20 across round the same
// circle whose section touches the first's from inside at its top, and cut again a hair lower down: the cut leaves a
// ring of pi (30^2 - 10^2) 2 pi 1e3. Built as a solid with the small ring as a void touching its outer shell along a
// circle, it was refused by every later slice through the axis and every Boolean with a box. A plane through the
// axis halves it, and a box over the half of space beyond the xz plane takes or keeps half of it.
TEST(BooleanArcs, AWholeRingCutByARingTouchingItFromInsideSlicesAndCutsInHalves) {
    const double radius = 1e3, ring = kPi * (900 - 100) * radius * 2 * kPi;
    for (const double above : {20.0, 20 - 1e-5}) {
        SCOPED_TRACE(testing::Message() << "inner ring " << above << " above");
        AcDb3dSolid body, inner;
        ASSERT_TRUE(makeBarAbove(body, radius, 30, 0, 0, 0, 2 * kPi));
        ASSERT_TRUE(makeBarAbove(inner, radius, 10, above, 0, 0, 2 * kPi));
        ASSERT_EQ(body.booleanOper(AcDb::kBoolSubtract, &inner), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(body.body()));
        EXPECT_NEAR(volumeOf(body), ring, 1e-9 * ring);
        {
            AcDb3dSolid half;
            ASSERT_EQ(half.copyFrom(&body), Acad::eOk);
            AcDb3dSolid* other = nullptr;
            ASSERT_EQ(half.getSlice(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis), true, other), Acad::eOk);
            const std::unique_ptr<AcDb3dSolid> owned(other);
            ASSERT_TRUE(owned);
            EXPECT_NEAR(volumeOf(half), ring / 2, 1e-9 * ring);
            EXPECT_NEAR(volumeOf(*owned), ring / 2, 1e-9 * ring);
        }
        for (const auto operation : {AcDb::kBoolSubtract, AcDb::kBoolIntersect}) {
            SCOPED_TRACE(testing::Message() << "operation " << operation);
            AcDb3dSolid half, box;
            ASSERT_EQ(half.copyFrom(&body), Acad::eOk);
            ASSERT_EQ(box.createBox(4 * radius, 2 * radius, 200), Acad::eOk);
            ASSERT_EQ(box.transformBy(AcGeMatrix3d::translation({0, radius, 0})), Acad::eOk);
            ASSERT_EQ(half.booleanOper(operation, &box), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(half.body()));
            EXPECT_NEAR(volumeOf(half), ring / 2, 1e-9 * ring);
        }
    }
}
