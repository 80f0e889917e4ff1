/*
 * Draws random plate and bolt sizes and sends each trial down one of two branches by an even
 * chance. The fitting branch picks counts that the part has room for and compares the kernel's
 * volume with a formula. The other branch first builds a body with counts of one and records its
 * state, then raises a count on that same member and rebuilds, because a refusal can be judged
 * only against an earlier body. Plates and bolts share that last check, and each trial ends in a
 * verdict that the tests tally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "DimFixture.h"
#include "host/curves/AcDbLine.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/CBoltSection.h"

// Base plates and bolts with random sizes and counts. A pattern of holes inside the plate, or a stack of nuts and
// washers on the bolt, is built whole to its closed-form volume; a count past what the part holds (more rows or
// columns than fit across the plate's diagonal a hole apart, more than 256 holes, more nuts or washers than stack
// on the bolt's length or than 32) refuses the body at once and keeps the old one.

namespace {

constexpr double kPi = 3.14159265358979323846;

// The test draws the four sizes; the spacings and the counts stay zero until a branch sets them,
// which must happen before plateMember is called.
struct PlateInputs {
    double width, depth, thickness, diameter, rowSpacing, columnSpacing;
    int rows, columns;
};

// Fills in the section data only. The body does not exist until the caller runs updateSolid, and
// null comes back when the member's data is not a base plate section.
std::unique_ptr<VantrelSteelComponent> plateMember(const PlateInputs& p) {
    auto member = std::make_unique<VantrelSteelComponent>(kBasePlate, AcArray<DataField*>());
    auto* plate = dynamic_cast<BasePlateSection*>(member->get_steel_data_for_write());
    if (plate == nullptr) return nullptr;
    plate->set_normal(AcGeVector3d::kZAxis);
    plate->set_insertion_point(AcGePoint3d::kOrigin);
    plate->set_pick_location(4);
    plate->setBasePlateWidth(p.width);
    plate->setBasePlateLength(p.depth);
    plate->setBasePlateThickness(p.thickness);
    plate->setBasePlateHasHole(true);
    plate->setNumberRowBasePlate(p.rows);
    plate->setNumberColumnBasePlate(p.columns);
    plate->setBasePlateRowSpacing(p.rowSpacing);
    plate->setBasePlateColumnSpacing(p.columnSpacing);
    plate->setDiameterHoleBasePlate(p.diameter);
    // No slot, so the holes stay round, as the circle areas in holesInside assume.
    plate->setBasePlateSlottedLength(0);
    // The path runs along the normal for exactly the plate's thickness, in step with the thickness
    // set above.
    plate->set_path_extrude(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, p.thickness)));
    return member;
}

/// The most of a pattern's rows that lie inside a span, holes of the diameter at the spacing, centred.
int rowsInside(double span, double diameter, double spacing) {
    // A row of n holes takes (n - 1) * spacing + diameter. With a span of 290, holes of 20 and a
    // spacing of 50, 270 / 50 floors to 5 and the answer is 6, which takes 270. The span must be
    // at least the diameter.
    return static_cast<int>(std::floor((span - diameter) / spacing)) + 1;
}

/// The fewest rows past the plate's bound: its diagonal at one diameter apart, and 256 holes in all.
int rowsBeyond(const PlateInputs& p, int columns) {
    // A 300 by 400 plate has a diagonal of 500. Holes of 20 set 20 apart put 26 centres on it, so
    // 500 / 20 + 2 = 27 is the first count past it.
    const int acrossDiagonal = static_cast<int>(std::floor(std::hypot(p.width, p.depth) / p.diameter)) + 2;
    // With 16 columns, 16 rows make exactly 256 holes, so 17 is the first count too many. The
    // smaller of the two bounds is the one crossed first.
    return std::min(acrossDiagonal, 256 / columns + 1);
}

// Overwrites the spacings and counts in its own copy of the inputs, then checks that the body
// exists, that it is sound and that its volume is right, in that order.
trials::Verdict holesInside(trials::Trial& trial, PlateInputs p) {
    trials::Random& r = trial.random;
    // The shorter side serves both directions, so it does not matter which way the rows run. A
    // centred pattern keeps at least 5 to each edge.
    const double span = std::min(p.width, p.depth) - 10;
    // At least 2 of plate is left between neighbouring holes. Overlapping holes would be
    // subtracted twice by the formula below.
    p.rowSpacing = r.uniform(p.diameter + 2, p.diameter + 60);
    p.columnSpacing = r.uniform(p.diameter + 2, p.diameter + 60);
    // The cap of 6 each way gives at most 36 holes, well under the limit of 256.
    p.rows = r.integer(1, std::min(rowsInside(span, p.diameter, p.rowSpacing), 6));
    p.columns = r.integer(1, std::min(rowsInside(span, p.diameter, p.columnSpacing), 6));
    trial.note("inside: %d rows %.17g apart, %d columns %.17g apart", p.rows, p.rowSpacing, p.columns, p.columnSpacing);
    const auto member = plateMember(p);
    if (!member->updateSolid()) return trials::Verdict::wrong("a pattern inside the plate gives no body");
    const double holes = p.rows * p.columns * kPi * p.diameter * p.diameter / 4;
    const double expected = (p.width * p.depth - holes) * p.thickness;
    if (!trials::kernelValid(member->body())) return trials::Verdict::wrong("the kernel finds the body unsound");
    const double volume = trials::kernelVolume(member->body());
    if (trials::relative(volume, expected) > 1e-7) {
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    }
    return trials::Verdict::right();
}

/// A rebuild past a count's bound must answer false within half a second and leave the body as it was.
trials::Verdict refusedAtOnce(VantrelSteelComponent& member, const BodyState& before) {
    // Only the rebuild is timed; measuring the body afterwards stays outside the half second.
    const double start = trials::threadSeconds();
    const bool built = member.updateSolid();
    const double seconds = trials::threadSeconds() - start;
    if (built) return trials::Verdict::wrong("a count past the bound gives a body");
    if (seconds > 0.5) return trials::Verdict::wrong("the refusal took %.3f s", seconds);
    const BodyState after = bodyOf(member);
    // The comparison is exact, with no tolerance: a body left alone must measure the very same.
    if (after.volume != before.volume || after.faces != before.faces) {
        return trials::Verdict::wrong("the refusal changed the body: volume %.17g, was %.17g", after.volume,
                                      before.volume);
    }
    return trials::Verdict::right();
}

// The spacings may be anything from 0 to 200, even less than a hole's diameter, because the
// refusal has to come from the count alone. With one hole they separate nothing, so the first
// build must still succeed.
trials::Verdict countBeyond(trials::Trial& trial, PlateInputs p) {
    trials::Random& r = trial.random;
    p.rowSpacing = r.uniform(0, 200);
    p.columnSpacing = r.uniform(0, 200);
    p.rows = p.columns = 1;
    const auto member = plateMember(p);
    if (!member->updateSolid()) return trials::Verdict::wrong("the plate with one hole gives no body");
    const BodyState before = bodyOf(*member);
    const int columns = r.integer(1, 16);
    const int beyond = rowsBeyond(p, columns);
    // Tries the first count past the bound, a random larger one, a million and the largest int.
    // Multiplied by two or more columns in int arithmetic, that last one would overflow.
    const int rows =
        r.pick(std::vector<int>{beyond, r.integer(beyond, 100000), 1000000, std::numeric_limits<int>::max()});
    // The bound uses the diagonal and the product of the counts, so it holds equally with rows and
    // columns exchanged.
    const bool swap = r.chance(0.5);
    trial.note("beyond: %d rows %.17g apart, %d columns %.17g apart", swap ? columns : rows, p.rowSpacing,
               swap ? rows : columns, p.columnSpacing);
    // Changes the member that already has a body, which is the one the refusal must preserve.
    auto* plate = dynamic_cast<BasePlateSection*>(member->get_steel_data_for_write());
    plate->setNumberRowBasePlate(swap ? columns : rows);
    plate->setNumberColumnBasePlate(swap ? rows : columns);
    return refusedAtOnce(*member, before);
}

class CountTrials : public MemberTest {
protected:
    CountTrials() { markNew(database_); }
};

TEST_F(CountTrials, PlateHolePatterns) {
    const trials::Tally t = trials::run("plate-hole-counts", 200, 20.0, [](trials::Trial& trial) {
        trials::Random& r = trial.random;
        PlateInputs p{};
        // Even the tightest draw leaves room for a hole: a side of 200 gives a span of 190, and
        // holes of 40 set 100 apart still fit twice.
        p.width = r.uniform(200, 800);
        p.depth = r.uniform(200, 800);
        p.thickness = r.uniform(10, 40);
        p.diameter = r.uniform(10, 40);
        trial.note("plate %.17g by %.17g, %.17g thick, holes %.17g across", p.width, p.depth, p.thickness, p.diameter);
        return r.chance(0.5) ? holesInside(trial, p) : countBeyond(trial, p);
    });
    EXPECT_EQ(t.refused, 0);
    EXPECT_EQ(t.wrong, 0);
}

struct BoltInputs {
    AcGePoint3d insertion;
    AcGeVector3d normal;
    double diameter, length, extension, nutDiameter, nutHeight, washerDiameter, washerThickness;
    int nuts, washers;
};

// Like plateMember, this only fills in data; updateSolid makes the body.
std::unique_ptr<VantrelSteelComponent> boltMember(const BoltInputs& b) {
    auto member = std::make_unique<VantrelSteelComponent>(kStubBolt, AcArray<DataField*>());
    auto* bolt = dynamic_cast<CBoltSection*>(member->get_steel_data_for_write());
    if (bolt == nullptr) return nullptr;
    bolt->set_normal(b.normal);
    bolt->set_insertion_point(b.insertion);
    bolt->set_pick_location(4);
    bolt->SetDoubleValueAtField(boltkey::kDiameter, b.diameter);
    bolt->SetDoubleValueAtField(boltkey::kLength, b.length);
    bolt->SetDoubleValueAtField(boltkey::kExtension, b.extension);
    bolt->SetDoubleValueAtField(boltkey::kNutDiameter, b.nutDiameter);
    bolt->SetDoubleValueAtField(boltkey::kNutThickness, b.nutHeight);
    bolt->SetDoubleValueAtField(boltkey::kWasherDiameter, b.washerDiameter);
    bolt->SetDoubleValueAtField(boltkey::kWasherThickness, b.washerThickness);
    bolt->SetIntegerValueAtField(boltkey::kNutCount, b.nuts);
    bolt->SetIntegerValueAtField(boltkey::kWasherCount, b.washers);
    // The normal must have unit length, or the path would not be as long as the length field says.
    bolt->set_path_extrude(new AcDbLine(b.insertion, b.insertion + b.normal * b.length));
    return member;
}

/// The shank, a hexagon of circumradius NUTDIA / 2 less the shank's section for each nut (all but the last stand
/// 0.0001 short of their height), and a ring for each washer: the pieces of a stub bolt whose stack leaves room for
/// its far nut do not overlap.
double boltVolume(const BoltInputs& b) {
    const double shank = kPi * b.diameter * b.diameter / 4;
    // The area of a regular hexagon from its circumradius: a nut 40 across corners has a radius of
    // 20 and an area of about 1039.
    const double hexagon = 3 * std::sqrt(3.0) / 2 * (b.nutDiameter / 2) * (b.nutDiameter / 2);
    // Three nuts of 10 come to 30 - 2 * 0.0001 = 29.9998. Without the case for zero nuts the
    // formula would give 0.0001 instead of nothing.
    const double nutHeights = b.nuts == 0 ? 0.0 : b.nuts * b.nutHeight - (b.nuts - 1) * 0.0001;
    const double ring = kPi * b.washerDiameter * b.washerDiameter / 4 - shank;
    // The shank is counted over its whole length, so nuts and washers add only what lies outside
    // it.
    return shank * b.length + (hexagon - shank) * nutHeights + ring * b.washerThickness * b.washers;
}

trials::Verdict stackOnTheBolt(trials::Trial& trial, BoltInputs b) {
    trials::Random& r = trial.random;
    // The near nuts and the washers after them end at or before the far nut, which ends BOLTEXT from the end.
    const double room = b.length - 2 * b.extension - b.nutHeight;
    b.nuts = r.integer(0, std::min(4, static_cast<int>(room / b.nutHeight)));
    // From two nuts on, the last is the far one, whose height is already taken out of the room.
    // With 3 nuts of 20 in a room of 60, the 2 near ones leave 20, enough for 2 washers of 8.
    const int near = b.nuts > 1 ? b.nuts - 1 : b.nuts;
    b.washers =
        r.integer(0, std::max(0, std::min(4, static_cast<int>((room - near * b.nutHeight) / b.washerThickness))));
    trial.note("on the bolt: %d nuts, %d washers", b.nuts, b.washers);
    const auto member = boltMember(b);
    if (!member->updateSolid()) return trials::Verdict::wrong("a stack that fits gives no body");
    if (!trials::kernelValid(member->body())) return trials::Verdict::wrong("the kernel finds the body unsound");
    const double volume = trials::kernelVolume(member->body()), expected = boltVolume(b);
    if (trials::relative(volume, expected) > 1e-7) {
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    }
    return trials::Verdict::right();
}

trials::Verdict partsBeyond(trials::Trial& trial, BoltInputs b) {
    trials::Random& r = trial.random;
    b.nuts = 1;
    b.washers = 1;
    const auto member = boltMember(b);
    if (!member->updateSolid()) return trials::Verdict::wrong("the bolt with one nut gives no body");
    const BodyState before = bodyOf(*member);
    const bool nuts = r.chance(0.5);
    const double size = nuts ? b.nutHeight : b.washerThickness;
    // On a length of 100, 12 washers of 8 fit and 13 already reach 104; the result is 14, one more
    // for margin. The cap of 33 is the first count over the limit of 32.
    const int beyond = std::min(33, static_cast<int>(std::floor(b.length / size)) + 2);
    const int count =
        r.pick(std::vector<int>{beyond, r.integer(beyond, 100000), 1000000, std::numeric_limits<int>::max()});
    trial.note("beyond: %d %s", count, nuts ? "nuts" : "washers");
    // Only the chosen count changes; the other stays at one, so a refusal can be traced to a
    // single field.
    member->get_steel_data_for_write()->SetIntegerValueAtField(nuts ? boltkey::kNutCount : boltkey::kWasherCount,
                                                               count);
    return refusedAtOnce(*member, before);
}

TEST_F(CountTrials, BoltNutsAndWashers) {
    const trials::Tally t = trials::run("bolt-part-counts", 120, 20.0, [](trials::Trial& trial) {
        trials::Random& r = trial.random;
        BoltInputs b{};
        b.insertion = r.point(1000);
        b.normal = r.direction();
        b.diameter = r.uniform(10, 30);
        b.length = r.uniform(100, 400);
        b.extension = r.uniform(0, 30);
        // The flats of a hexagon lie at 0.866 of its circumradius, and 1.4 * 0.866 is about 1.21,
        // so the thinnest nut still encloses the shank as boltVolume requires.
        b.nutDiameter = b.diameter * r.uniform(1.4, 2.0);
        b.nutHeight = r.uniform(5, 25);
        b.washerDiameter = b.diameter * r.uniform(1.5, 2.5);
        b.washerThickness = r.uniform(2, 8);
        trial.note("bolt at (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g)", b.insertion.x, b.insertion.y,
                   b.insertion.z, b.normal.x, b.normal.y, b.normal.z);
        trial.note(
            "%.17g across, %.17g long, %.17g extension; nuts %.17g across, %.17g high; washers %.17g across, "
            "%.17g thick",
            b.diameter, b.length, b.extension, b.nutDiameter, b.nutHeight, b.washerDiameter, b.washerThickness);
        return r.chance(0.5) ? stackOnTheBolt(trial, b) : partsBeyond(trial, b);
    });
    // The trials above answer only right or wrong, so a refused one is not expected either.
    EXPECT_EQ(t.refused, 0);
    EXPECT_EQ(t.wrong, 0);
}

}  // namespace
