#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "trials/Trials.h"

// Copes at the approaches and ends that the general cope trials reach seldom: square along the cutter's vertical or
// across its direction, members whose end lies inside, at or past the cutter's face, short members, setbacks.

namespace {

constexpr double kPi = 3.14159265358979323846;
// The corners of the polygon about its circle by which the cope judges a round member, the first on its own
// direction.
constexpr int kCornersAboutACircle = 48;

class CopeApproachTrials : public MemberTest {};

enum class Approach { kAlongVertical, kAlongDirection, kSquare, kOblique };

const char* nameOf(Approach approach) {
    switch (approach) {
        case Approach::kAlongVertical: return "along V";
        case Approach::kAlongDirection: return "along D";
        case Approach::kSquare: return "square";
        default: return "oblique";
    }
}

struct Placing {
    endcut::Section section;
    double rotation = 0;
    bool mirrored = false;
};

Placing randomPlacing(trials::Random& r) {
    Placing p;
    p.section = endcut::randomSection(r);
    const int turn = r.integer(0, 2);
    if (turn == 1) p.rotation = kPi / 2 * r.integer(1, 3);
    if (turn == 2) p.rotation = r.uniform(0, 2 * kPi);
    p.mirrored = r.chance(0.3);
    return p;
}

trials::Verdict approachCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const Placing cutter = randomPlacing(r);
    const Placing coped = randomPlacing(r);
    const AcGeVector3d along = r.direction();
    const double cutterLength = r.uniform(2000, 4000);
    const AcGePoint3d cutterStart = AcGePoint3d::kOrigin;
    const AcGePoint3d cutterEnd = cutterStart + along * cutterLength;
    auto b = endcut::memberOf(cutter.section, cutterStart, cutterEnd, cutter.rotation, cutter.mirrored);
    const double depthB = b->GetDepthSteel(), widthB = b->GetWidthSteel();
    const double reachB = std::max(depthB, widthB) / 2;
    const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();

    const auto approach = static_cast<Approach>(r.integer(0, 3));
    AcGeVector3d away;
    double face = reachB;  // how far b's outline reaches from its axis toward a
    switch (approach) {
        case Approach::kAlongVertical: {
            const bool up = r.chance(0.5);
            away = vertical * (up ? 1 : -1);
            face = depthB / 2;
            break;
        }
        case Approach::kAlongDirection: {
            const bool plus = r.chance(0.5);
            away = direction * (plus ? 1 : -1);
            face = widthB / 2;
            break;
        }
        case Approach::kSquare: away = r.squareTo(along); break;
        default: {
            const double angle = r.uniform(10, 170) * kPi / 180;
            const AcGeVector3d side = r.squareTo(along);
            away = along * std::cos(angle) + side * std::sin(angle);
            break;
        }
    }
    const double sine = std::sqrt(std::max(0.0, 1 - std::pow(away.dotProduct(along), 2)));
    const int where = r.integer(0, 3);  // inside, at the face, just clear of it, past b's axis
    double endAt = 0;
    if (where == 0) endAt = r.uniform(0, 0.9) * face;
    if (where == 1) endAt = face;
    if (where == 2) endAt = face + r.uniform(0, 5);
    if (where == 3) endAt = -r.uniform(0, 0.9) * face;
    const double shift = approach == Approach::kOblique ? 0 : r.uniform(-0.5, 0.5) * reachB;
    const AcGeVector3d aside = r.squareTo(away);
    const AcGePoint3d joint = cutterStart + along * (cutterLength * r.uniform(0.3, 0.7));
    const AcGePoint3d joined = joint + aside * shift + away * endAt;
    const bool shortMember = r.chance(0.3);
    const double length = shortMember ? r.uniform(1.5, 4) * reachB / std::max(sine, 0.2)
                                      : 2 * (3 * reachB + 900) / std::max(sine, 0.2) + r.uniform(500, 1500);
    const AcGePoint3d far = joined + away * length;
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    const double setback = r.chance(0.5) ? 0.0 : r.uniform(1, 20);
    auto a = joinedAtStart ? endcut::memberOf(coped.section, joined, far, coped.rotation, coped.mirrored)
                           : endcut::memberOf(coped.section, far, joined, coped.rotation, coped.mirrored);
    trial.note("cutter keys%s; coped keys%s", endcut::keysOf(cutter.section).c_str(),
               endcut::keysOf(coped.section).c_str());
    trial.note("cutter %s (%d) rotation %.17g mirrored %d along (%.17g, %.17g, %.17g) length %.17g",
               cutter.section.name.c_str(), cutter.section.type, cutter.rotation, cutter.mirrored ? 1 : 0, along.x,
               along.y, along.z, cutterLength);
    trial.note("coped %s (%d) rotation %.17g mirrored %d, %s, end at %.17g of face %.17g, shift %.17g, length %.17g",
               coped.section.name.c_str(), coped.section.type, coped.rotation, coped.mirrored ? 1 : 0, nameOf(approach),
               endAt, face, shift, length);
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g, setback %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap, setback);
    return endcut::judgeApproach(trial, *a, *b, gap, setback, joined, away, length, joinedAtStart);
}

/// A member coming along the cutter's vertical or its direction up to 6 degrees off, with a setback, where the cuts
/// fitted to its flanges are made. A third of the cutters stand as columns.
trials::Verdict tiltedCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const Placing cutter = randomPlacing(r);
    const Placing coped = randomPlacing(r);
    const bool column = r.chance(1.0 / 3);
    const AcGeVector3d along = column ? AcGeVector3d::kZAxis : r.direction();
    const double cutterLength = r.uniform(2000, 4000);
    const AcGePoint3d cutterStart = AcGePoint3d::kOrigin;
    const AcGePoint3d cutterEnd = cutterStart + along * cutterLength;
    auto b = endcut::memberOf(cutter.section, cutterStart, cutterEnd, cutter.rotation, cutter.mirrored);
    const double depthB = b->GetDepthSteel(), widthB = b->GetWidthSteel();
    const double reachB = std::max(depthB, widthB) / 2;
    const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();
    const bool alongVertical = r.chance(0.5), positive = r.chance(0.5);
    const AcGeVector3d square = (alongVertical ? vertical : direction) * (positive ? 1 : -1);
    const double face = alongVertical ? depthB / 2 : widthB / 2;
    const double tilt = r.uniform(0, 6) * kPi / 180;
    const AcGeVector3d away = square * std::cos(tilt) + r.squareTo(square) * std::sin(tilt);
    const int where = r.integer(0, 3);  // inside, at the face, just clear of it, past b's axis
    double endAt = 0;
    if (where == 0) endAt = r.uniform(0, 0.9) * face;
    if (where == 1) endAt = face;
    if (where == 2) endAt = face + r.uniform(0, 5);
    if (where == 3) endAt = -r.uniform(0, 0.9) * face;
    const double shift = r.uniform(-0.5, 0.5) * reachB;
    const AcGeVector3d aside = r.squareTo(square);
    const AcGePoint3d joint = cutterStart + along * (cutterLength * r.uniform(0.3, 0.7));
    const AcGePoint3d joined = joint + aside * shift + square * endAt;
    const bool shortMember = r.chance(0.3);
    const double length = shortMember ? r.uniform(1.5, 4) * reachB : 2 * (3 * reachB + 900) + r.uniform(500, 1500);
    const AcGePoint3d far = joined + away * length;
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    const double setback = r.uniform(1, 20);
    auto a = joinedAtStart ? endcut::memberOf(coped.section, joined, far, coped.rotation, coped.mirrored)
                           : endcut::memberOf(coped.section, far, joined, coped.rotation, coped.mirrored);
    trial.note("cutter keys%s; coped keys%s", endcut::keysOf(cutter.section).c_str(),
               endcut::keysOf(coped.section).c_str());
    trial.note("cutter %s (%d) rotation %.17g mirrored %d along (%.17g, %.17g, %.17g) length %.17g",
               cutter.section.name.c_str(), cutter.section.type, cutter.rotation, cutter.mirrored ? 1 : 0, along.x,
               along.y, along.z, cutterLength);
    trial.note(
        "coped %s (%d) rotation %.17g mirrored %d, along %s %s, %.17g degrees off, end at %.17g of face %.17g, "
        "shift %.17g, length %.17g",
        coped.section.name.c_str(), coped.section.type, coped.rotation, coped.mirrored ? 1 : 0, positive ? "+" : "-",
        alongVertical ? "V" : "D", tilt * 180 / kPi, endAt, face, shift, length);
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g, setback %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap, setback);
    return endcut::judgeApproach(trial, *a, *b, gap, setback, joined, away, length, joinedAtStart);
}

/// A tapered or haunched round member coming along the cutter's vertical, along its direction or obliquely, the edge
/// of its joined end within a few millimetres of a corner of the cutter's outline, so that its slanted sides pass
/// the cutter's thin plates (a stem, a leg, a web, a toe) close by.
trials::Verdict stationedCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    static const std::vector<int> kCutters = {kTee, kAngle, kFlatBar, kChannel, kWideFlange};
    Placing cutter;
    cutter.section = endcut::randomSection(r, r.pick(kCutters));
    const int turn = r.integer(0, 2);
    if (turn == 1) cutter.rotation = kPi / 2 * r.integer(1, 3);
    if (turn == 2) cutter.rotation = r.uniform(0, 2 * kPi);
    cutter.mirrored = r.chance(0.3);
    const AcGeVector3d along = r.direction();
    const double cutterLength = r.uniform(2000, 4000);
    const AcGePoint3d cutterStart = AcGePoint3d::kOrigin;
    auto b = endcut::memberOf(cutter.section, cutterStart, cutterStart + along * cutterLength, cutter.rotation,
                              cutter.mirrored);
    const double depthB = b->GetDepthSteel(), widthB = b->GetWidthSteel();
    const double reachB = std::max(depthB, widthB) / 2;
    const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();
    AcGePoint3dArray outline;
    b->get_steel_data_for_read()->getCollectionMeshAt(0, outline);
    if (outline.isEmpty()) return trials::Verdict::wrong("the cutter has no outline");
    const AcGePoint3d corner = outline[r.integer(0, outline.length() - 1)];

    const int approachDrawn = r.integer(0, 2);
    const Approach approach = approachDrawn == 2 ? Approach::kOblique : static_cast<Approach>(approachDrawn);
    AcGeVector3d away, aside;
    double face = reachB;
    if (approach == Approach::kAlongVertical) {
        away = vertical * (r.chance(0.5) ? 1 : -1);
        aside = direction;
        face = depthB / 2;
    } else if (approach == Approach::kAlongDirection) {
        away = direction * (r.chance(0.5) ? 1 : -1);
        aside = vertical;
        face = widthB / 2;
    } else {
        const double angle = r.uniform(10, 170) * kPi / 180;
        const AcGeVector3d side = r.squareTo(along);
        away = along * std::cos(angle) + side * std::sin(angle);
        aside = along.crossProduct(side).normal();
    }
    const double sine = std::sqrt(std::max(0.0, 1 - std::pow(away.dotProduct(along), 2)));
    const int where = r.integer(0, 3);  // inside, at the face, just clear of it, past b's axis
    double endAt = 0;
    if (where == 0) endAt = r.uniform(0, 0.9) * face;
    if (where == 1) endAt = face;
    if (where == 2) endAt = face + r.uniform(0, 5);
    if (where == 3) endAt = -r.uniform(0, 0.9) * face;
    const bool shortMember = r.chance(0.3);
    const double length = shortMember ? r.uniform(1.5, 4) * reachB / std::max(sine, 0.2)
                                      : 2 * (3 * reachB + 900) / std::max(sine, 0.2) + r.uniform(500, 1500);
    const endcut::Section coped = endcut::randomStationedSection(r, length);
    const bool joinedAtStart = r.chance(0.5);
    const double joinedDiameter = coped.type == kTaperedCircular ? coped.keys[joinedAtStart ? 0 : 1].second
                                                                 : coped.keys[joinedAtStart ? 0 : 2].second;
    // The edge of the joined end, on the side the draw picks, a few millimetres off the corner.
    const double edgeSide = r.chance(0.5) ? 1 : -1;
    const double offCorner = r.uniform(-5, 5);
    const double shift = (corner - cutterStart).dotProduct(aside) + edgeSide * joinedDiameter / 2 + offCorner;
    const double rotation = r.uniform(0, 2 * kPi);
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    const double setback = r.chance(0.5) ? 0.0 : r.uniform(1, 20);
    const AcGePoint3d joint = cutterStart + along * (cutterLength * r.uniform(0.3, 0.7));
    const AcGePoint3d joined = joint + aside * shift + away * endAt;
    const AcGePoint3d far = joined + away * length;
    auto a = joinedAtStart ? endcut::memberOf(coped, joined, far, rotation, false)
                           : endcut::memberOf(coped, far, joined, rotation, false);
    trial.note("cutter keys%s; coped keys%s", endcut::keysOf(cutter.section).c_str(), endcut::keysOf(coped).c_str());
    trial.note("cutter %s (%d) rotation %.17g mirrored %d along (%.17g, %.17g, %.17g) length %.17g",
               cutter.section.name.c_str(), cutter.section.type, cutter.rotation, cutter.mirrored ? 1 : 0, along.x,
               along.y, along.z, cutterLength);
    trial.note("coped %s (%d) rotation %.17g, %s, end at %.17g of face %.17g, shift %.17g, length %.17g",
               coped.name.c_str(), coped.type, rotation, nameOf(approach), endAt, face, shift, length);
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g, setback %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap, setback);
    return endcut::judgeApproach(trial, *a, *b, gap, setback, joined, away, length, joinedAtStart);
}

/// A pipe, or a tapered or haunched tube, about as wide as a channel is deep, coming at 15 to 35 degrees to the
/// channel's axis, mostly along its vertical, the middle of its joined end just short of or a little past the toes of
/// its flanges, with a gap: a cut that reaches under a flange can leave a strip of the wall there apart.
trials::Verdict hollowCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const endcut::Section channel = endcut::randomSection(r, kChannel);
    const double cutterRotation = kPi / 2 * r.integer(0, 3);
    const bool mirrored = r.chance(0.5);
    const AcGeVector3d along = r.direction();
    auto b =
        endcut::memberOf(channel, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 3200, cutterRotation, mirrored);
    const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();
    const double depthB = b->GetDepthSteel(), widthB = b->GetWidthSteel();
    // The toes lie on the side of the base point that the outline reaches farther along D.
    AcGePoint3dArray outline;
    b->get_steel_data_for_read()->getCollectionMeshAt(0, outline);
    double nearest = 0, farthest = 0;
    for (const AcGePoint3d& point : outline) {
        const double d = (point - b->GetBasePointToDrawFromInsertPoint()).dotProduct(direction);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    const double toes = farthest + nearest > 0 ? 1 : -1;
    const double diameter = r.uniform(0.9, 1.1) * depthB;
    const double wall = r.uniform(2, 15);
    const double narrowTo = r.uniform(0.4, 1.0) * diameter;
    const int kind = r.integer(0, 2);
    endcut::Section coped;
    if (kind == 0) coped = {kStructuralPipe, {{L"DEPTH", diameter}, {L"TDES", wall}}};
    if (kind == 1) coped = {kTaperedCircular, {{L"DIAS", diameter}, {L"DIAE", narrowTo}, {L"THK_CONE", wall}}};
    if (kind == 2) {
        const double startCone = r.uniform(50, 1500);
        coped = {kHaunchCircular,
                 {{L"DIA_START", diameter},
                  {L"DIA_MIDDLE", narrowTo},
                  {L"DIA_END", diameter},
                  {L"CONE_LENGTH_START", startCone},
                  {L"CONE_LENGTH_END", 1000},
                  {L"THK", wall}}};
    }
    const double angle = r.uniform(15, 35) * kPi / 180;
    const double side = r.chance(0.5) ? 1 : -1;
    const double turn = side * r.uniform(60, 85) * kPi / 180;
    const double across = r.uniform(0.6, 1.0) * widthB;
    const double up = r.uniform(-0.2, 0.2) * depthB;
    const double gap = r.uniform(6, 15);
    const double rotation = r.uniform(0, 2 * kPi);
    const double length = 4500;
    const AcGeVector3d away =
        -along * std::cos(angle) + (direction * (toes * std::cos(turn)) + vertical * std::sin(turn)) * std::sin(angle);
    const AcGePoint3d joined =
        b->GetBasePointToDrawFromInsertPoint() + along * 2000 + direction * (toes * across) + vertical * up;
    auto a = endcut::memberOf(coped, joined, joined + away * length, rotation, false);
    trial.note("cutter keys%s; coped keys%s", endcut::keysOf(channel).c_str(), endcut::keysOf(coped).c_str());
    trial.note("cutter rotation %.17g mirrored %d along (%.17g, %.17g, %.17g)", cutterRotation, mirrored ? 1 : 0,
               along.x, along.y, along.z);
    trial.note("coped rotation %.17g from (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g), gap %.17g", rotation,
               joined.x, joined.y, joined.z, away.x, away.y, away.z, gap);
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), 0);
}

TEST_F(CopeApproachTrials, CopesAtEveryApproachLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally = trials::run("cope-approach", 300, 30.0, approachCope);
    EXPECT_EQ(tally.wrong, 0);
}

TEST_F(CopeApproachTrials, CopesALittleOffSquareLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally = trials::run("cope-tilted", 200, 30.0, tiltedCope);
    EXPECT_EQ(tally.wrong, 0);
}

TEST_F(CopeApproachTrials, CopesOfTaperedAndHaunchedRoundMembersLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally = trials::run("cope-stationed", 60, 30.0, stationedCope);
    EXPECT_EQ(tally.wrong, 0);
}

TEST_F(CopeApproachTrials, HollowMembersCopedPastAChannelsToesKeepTheirWallInOnePiece) {
    const trials::Tally tally = trials::run("cope-hollow", 40, 30.0, hollowCope);
    EXPECT_EQ(tally.wrong, 0);
}

}  // namespace

namespace {

// Random copes that went wrong: a tee coming down on another tee's top 4 degrees off square, turned so that its
// vertical leans along the lower tee, whose cut at the top, fitted to its flanges, reached along that vertical into the
// lower tee (6789); a tee coming obliquely onto a round bar (69c0), and channels meeting the underside of a wide
// flange square and obliquely (62e6, 655e), each with a setback; a flat bar meeting a girder 11 degrees off its line
// and running on past its end, not coped (eecc).
TEST_F(CopeApproachTrials, RandomCopesThatWentWrong) {
    trials::expectFound("cope-approach",
                        {{0xf79b2776cff7d19full, trials::Verdict::Kind::refused},
                         {0x901ef5a3828ceeccull, trials::Verdict::Kind::right},
                         {0xd8b9b6b9b9e46789ull, trials::Verdict::Kind::right},
                         {0xd8b9b6b9b9e469c0ull, trials::Verdict::Kind::right},
                         {0x72023da6c19c62e6ull, trials::Verdict::Kind::right},
                         {0x72023da6c19c655eull, trials::Verdict::Kind::right}},
                        approachCope);
}

// Random copes whose cuts, reaching past the cutter's edges, took steel of a member that comes nowhere within the gap
// of the cutter, and that are not made: a flat bar and a wide flange coming square to a flat bar, their ends beside its
// thin faces (d17e, d1d8), a round bar square to an angle (d12c), a wide flange a few degrees off a channel's direction
// with a setback (4a49), and a cone coming obliquely past a flat bar (7e0e).
TEST_F(CopeApproachTrials, RandomCopesOfMembersClearOfTheCutterAreNotMade) {
    trials::expectFound("cope-approach",
                        {{0xf79b2776cff7d17eull, trials::Verdict::Kind::refused},
                         {0xf79b2776cff7d1d8ull, trials::Verdict::Kind::refused},
                         {0xf79b2776cff7d12cull, trials::Verdict::Kind::refused}},
                        approachCope);
    trials::expectFound("cope-tilted", {{0xc1a62d89de414a49ull, trials::Verdict::Kind::refused}}, tiltedCope);
    trials::expectFound("cope-stationed", {{0xa67be771b0587e0eull, trials::Verdict::Kind::refused}}, stationedCope);
}

// A tee coming square to a flat bar with a setback of 8.9 larger than its gap, its stem 8.98 off the bar, within the
// setback and the tenth of a millimetre that the modeler's noise on the cuts is granted: it comes within the cutter's
// reach and takes the cut (79f3).
TEST_F(CopeApproachTrials, ARandomCopeWithinTheSetbackAndATenthTakesTheCut) {
    trials::expectFound("cope-approach", {{0xb898940a040079f3ull, trials::Verdict::Kind::right}}, approachCope);
}

/// What of the convex polygon lies where (p - origin) . normal <= 0.
std::vector<AcGePoint3d> clipped(const std::vector<AcGePoint3d>& polygon, const AcGePoint3d& origin,
                                 const AcGeVector3d& normal) {
    std::vector<AcGePoint3d> kept;
    const auto side = [&](const AcGePoint3d& p) { return (p - origin).dotProduct(normal); };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const AcGePoint3d &here = polygon[i], &next = polygon[(i + 1) % polygon.size()];
        const double from = side(here), to = side(next);
        if (from <= 0) kept.push_back(here);
        if ((from < 0) != (to < 0) && from != to) kept.push_back(here + (next - here) * (from / (from - to)));
    }
    return kept;
}

double areaOf(const std::vector<AcGePoint3d>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const AcGePoint3d &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// A flat bar 100 wide, standing on edge, 20 thick, its joined end on the axis of a box tube 300 square running 2000
// along X, 1000 along it, lying along the tube a few degrees off its line toward +Y or -Y and running on past its end
// or, turned back, past its start. The cut takes the bar up to the side face that it leaves by grown by the gap,
// |y| = 150 + g, and no farther along X than the cutter's copy, lengthened by the bar's size past the tube's ends and
// grown by the gap: x = 2100 + g, or -100 - g. The cuts were judged in the tube's section as if it ran on without end,
// where the bar's far edge stays inside up to (150 + g + 10 cos) / sin along it, 3,057 at 3 degrees, past its middle
// 2000 along; such copes were not made. A bar 2000 long is cut past its middle, 1000 along, by the copy itself, and
// keeps its body.
TEST_F(CopeApproachTrials, AFlatBarAlongACutterPastItsEndIsCutUpToTheCopysEnd) {
    const struct {
        double degrees, length;
        bool forward;  // running on past the tube's end, else past its start
        bool made;
    } cases[] = {{3, 4000, true, true}, {-2, 4000, true, true},  {4, 4000, false, true}, {-3, 4000, false, true},
                 {8, 4000, true, true}, {-8, 4000, false, true}, {3, 2000, true, false}, {-3, 2000, false, false}};
    auto b = endcut::memberOf(endcut::Section{kStructuralTubing, {{L"DEPTH", 300}, {L"WIDTH", 300}, {L"TDES", 10}}},
                              AcGePoint3d::kOrigin, AcGePoint3d(2000, 0, 0), 0, false);
    ASSERT_NE(b, nullptr);
    for (const auto& c : cases) {
        const double angle = c.degrees * kPi / 180, ahead = c.forward ? 1 : -1, aside = c.degrees > 0 ? 1 : -1;
        const AcGeVector3d along(ahead * std::cos(angle), std::sin(angle), 0), across(-along.y, along.x, 0);
        const AcGePoint3d joined(1000, 0, 0);
        auto a = endcut::memberOf(endcut::Section{kFlatBar, {{L"WIDTH", 100}, {L"TDES", 20}}}, joined,
                                  joined + along * c.length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + (c.forward ? "forward" : "back") + ", length " +
                         std::to_string(c.length) + ", gap " + std::to_string(gap));
            const CopeResult result = cope(*a, *b, gap, 0);
            if (!c.made) {
                EXPECT_TRUE(result.solids.empty());
                continue;
            }
            EXPECT_FALSE(result.solids.empty());
            if (result.solids.empty()) continue;
            EXPECT_EQ(result.end, 0);
            const auto coped = copedBody(*a, result);
            ASSERT_TRUE(coped);
            // The bar's footprint, 20 across, cut to the face and to the copy's end grown by the gap.
            std::vector<AcGePoint3d> cut{joined - across * 10, joined - across * 10 + along * c.length,
                                         joined + across * 10 + along * c.length, joined + across * 10};
            cut = clipped(cut, AcGePoint3d(0, aside * (150 + gap), 0), AcGeVector3d(0, aside, 0));
            cut = clipped(cut, AcGePoint3d(c.forward ? 2100 + gap : -100 - gap, 0, 0), AcGeVector3d(ahead, 0, 0));
            EXPECT_NEAR(massOf(*coped).volume, 100 * 20 * c.length - 100 * areaOf(cut), 1e-3);
            trials::Trial trial("cope-approach", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + along * (c.length / 2), along), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

// A pipe coped obliquely into a wider pipe, its end at the cutter's face, rising slowly off the cutter's axis: the face
// cut beyond the cutter, grown by the gap, runs under the pipe's lowest line up to about its middle. The pipe's
// outline is a polygon inside its circle, and judged by that polygon the cut fell a few millimetres short of the
// middle while the round body was cut about 9 mm3 past it.
TEST_F(CopeApproachTrials, APipeCopedObliquelyIntoAWiderPipeKeepsItsFarHalf) {
    trials::Trial trial("cope-approach", 0x8242663d38fdd209ull);
    const trials::Verdict verdict = approachCope(trial);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

/// A member coped with a gap of 5 into a pipe 320 across that runs along X, coming along (25, 10, 2) / 27 from
/// (1300, 60, z), 1400 long; with the count of solids it is left in, or -1 where only the verdict is known.
struct IntoPipe {
    endcut::Section member;
    double z;
    int solids;
};

/// Expects each such cope right, in as many solids as given.
void expectRightIntoPipe(const std::vector<IntoPipe>& cases) {
    const endcut::Section cutter{kStructuralPipe, {{L"DEPTH", 320}, {L"TDES", 18}}};
    const AcGeVector3d away = AcGeVector3d(25, 10, 2) / 27;
    const double length = 1400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member.name + " z " + std::to_string(c.z));
        auto b = endcut::memberOf(cutter, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGePoint3d joined(1300, 60, c.z);
        auto a = endcut::memberOf(c.member, joined, joined + away * length, 0, false);
        trials::Trial trial("cope", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 5, AcGePlane(joined + away * (length / 2), away), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        if (c.solids >= 0) {
            EXPECT_EQ(static_cast<int>(cope(*a, *b, 5, 0).solids.size()), c.solids);
        }
    }
}

// The same, reduced. A pipe 126 across comes along (25, 10, 2) / 27 out of a pipe 320 across that runs along X, from
// (1300, 60, z), 1400 long, with a gap of 5. The face cut beyond the cutter takes everything below z = 5 within its
// reach along Y, so it cuts the pipe's lowest line, which rises 2/27 per length from z - 63 * sqrt(1 - (2/27)^2), as
// far as s = (5 + 62.827 - z) * 27/2 along it. At z = 15.75 that is 703.0, past the middle at 700: the side cut goes
// alone. At z = 16.5 it is 692.9, short of the middle by more than the outline's bulge: the side and face cuts stand.
TEST_F(CopeApproachTrials, AFaceCutBeyondTheCutterStopsShortOfARoundMembersMiddle) {
    const endcut::Section pipe{kStructuralPipe, {{L"DEPTH", 126}, {L"TDES", 8}}};
    expectRightIntoPipe({{pipe, 15.75, 1}, {pipe, 16.5, 2}});
}

// The same with round members whose loops are stations along them, of one diameter throughout: their bodies are the
// cylinder of the pipe, so they are cut alike. Their two or four station circles, taken for a ring and its bore,
// cancelled out, and the face cut beyond the cutter took from their far half at z = 15.75. A cone narrowing from 126
// to 100 along its run lies within that cylinder, and keeps its far half too.
TEST_F(CopeApproachTrials, ARoundMemberWithStationsIsJudgedByTheirCirclesTogether) {
    const std::vector<IntoPipe> cases{
        {{kTaperedCircular, {{L"DIAS", 126}, {L"DIAE", 126}}, 0, "cone of one diameter"}, 15.75, 1},
        {{kTaperedCircular, {{L"DIAS", 126}, {L"DIAE", 126}}, 0, "cone of one diameter"}, 16.5, 2},
        {{kHaunchCircular,
          {{L"DIA_START", 126},
           {L"DIA_MIDDLE", 126},
           {L"DIA_END", 126},
           {L"CONE_LENGTH_START", 200},
           {L"CONE_LENGTH_END", 300}},
          0,
          "haunched of one diameter"},
         15.75,
         1},
        {{kTaperedCircular, {{L"DIAS", 126}, {L"DIAE", 100}, {L"THK_CONE", 8}}, 0, "narrowing cone"}, 15.75, -1},
    };
    expectRightIntoPipe(cases);
}

// Random copes of tapered and haunched round members that went wrong. Haunched members coming obliquely into an angle
// (b624) and into a flat bar (53eb), each of whose cuts was judged on the prism of the hull of its station circles,
// which reached past the pieces that the cut left apart of its narrowing cones. A haunched member coming down onto a
// tee (b676) and a short cone coming along a channel's vertical (b69b), each joined at its wide end with a setback,
// whose chains fitted to the member's start depth left the cutter inside its wider end. A haunched member coming
// along a channel's direction into the room between its flanges (5499), which fitted between them by its outline and
// not by its circles, and was cut to fit there within the gap of a flange. A hollow cone coming obliquely into a
// channel with a gap (36bb), judged as if solid, whose cut left a strip of its wall apart. A short cone widening from
// 75 to 263 coming along an angle's direction (9a), whose cut left two chunks of its wall apart, each some 3,000 mm3.
TEST_F(CopeApproachTrials, RandomStationedCopesThatWentWrong) {
    trials::expectFound("cope-stationed",
                        {{0x7562f32192f0b624ull, trials::Verdict::Kind::right},
                         {0x7db68426f00453ebull, trials::Verdict::Kind::right},
                         {0x7562f32192f0b676ull, trials::Verdict::Kind::refused},
                         {0x7562f32192f0b69bull, trials::Verdict::Kind::refused},
                         {0x7db68426f0045499ull, trials::Verdict::Kind::right},
                         {0xeaf4f4e837f136bbull, trials::Verdict::Kind::right},
                         {0x3c71a0000000009aull, trials::Verdict::Kind::refused}},
                        stationedCope);
}

// The same with wide flanges 126 deep and 100 wide, their webs upright: the bottom face of the lower flange runs level
// across the member, 63 * 0.99726 = 62.827 below its axis as the pipe's lowest line does, so a rolled I is cut as the
// pipe is, side cut alone at z = 15.75 and with the face cut at 16.5. A tapered or haunched I of that one depth has
// its two or six equal stations as loops, which taken even-odd cancel out: the face cut took from its far half at
// 15.75. An I growing to 200 deep at its far end has its lowest line at 62.827 + 0.99726 * 37 s / 1400 below the axis,
// rising (2/27 - 0.026356) per length: at z = 25 the face cut reaches it as far as s = 42.83 / 0.047718 = 897.5, past
// the middle. A haunch deepened from 126 to 300 between 1000 and 1200 along it has its lowest line 236.35 below its
// axis from there on, below z = 5 all the way to its far end: its stations, taken even-odd, cancelled there too, and
// the face cut took that deep part of its far half.
TEST_F(CopeApproachTrials, AWideFlangeWithStationsIsJudgedByWhatItsBodySweepsOver) {
    const auto tapered = [](double start, double end, const char* name) {
        return endcut::Section{kTaperedWideFlange,
                               {{L"DEPTHST", start},
                                {L"DEPTHEND", end},
                                {L"BF_TOP", 100},
                                {L"TF_TOP", 8},
                                {L"BF_BOTTOM", 100},
                                {L"TF_BOTOM", 8},
                                {L"TW", 6}},
                               0,
                               name};
    };
    const auto haunched = [](double end, const char* name) {
        return endcut::Section{kHaunchWideFlange,
                               {{L"DS", 126},
                                {L"DH", 126},
                                {L"DE", end},
                                {L"LS", 100},
                                {L"GRADST", 200},
                                {L"LE", 200},
                                {L"GRADED", 200},
                                {L"BF_TOP", 100},
                                {L"TF_TOP", 8},
                                {L"BF_BOT", 100},
                                {L"TF_BOT", 8},
                                {L"TW", 6}},
                               0,
                               name};
    };
    const std::vector<IntoPipe> cases{
        {{kWideFlange, {{L"DEPTH", 126}, {L"WIDTH", 100}, {L"TF", 8}, {L"TW", 6}}, 0, "rolled"}, 15.75, 1},
        {{kWideFlange, {{L"DEPTH", 126}, {L"WIDTH", 100}, {L"TF", 8}, {L"TW", 6}}, 0, "rolled"}, 16.5, 2},
        {tapered(126, 126, "tapered of one depth"), 15.75, 1},
        {tapered(126, 126, "tapered of one depth"), 16.5, 2},
        {haunched(126, "haunched of one depth"), 15.75, 1},
        {haunched(126, "haunched of one depth"), 16.5, 2},
        {tapered(126, 200, "tapered deepening"), 25, 1},
        {haunched(300, "haunched deepening at its far end"), 16.5, -1},
    };
    expectRightIntoPipe(cases);
}

// A cone coped at its wide end, 96 across there and 50 at its far end 3400 away, coming straight up into a tee's stem
// (8 thick, its tip 250 below the tee's axis) with its axis 42 off the stem's middle: it reaches 6 past the stem's
// middle at the joint, 2 past the stem's far face, and its radius 48 - 23 u / 3400 falls to the 46 that reaches that
// face at u = 295.7, short of the stem's tip at u = 314. A slot around the stem would leave that 2 mm sliver beyond it
// standing apart (judged as a prism of its widest circle, the sliver ran on past the stem's tip and held). Cut on the
// +D side of the stem, where its axis lies, and trimmed at the tee's top face, the cone keeps one body.
TEST_F(CopeApproachTrials, AConeWhoseTaperWouldLeaveASliverBesideAStemIsCutFromTheStemsSide) {
    const endcut::Section tee{kTee, {{L"DEPTH", 340}, {L"WIDTH", 190}, {L"TF", 15}, {L"TW", 8}, {L"YBAR ", 90}}};
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 50}, {L"DIAE", 96}}};
    auto b = endcut::memberOf(tee, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0), 0, false);
    const AcGePoint3d joined(1500, 42, 64);
    const AcGeVector3d away(0, 0, -1);
    const double length = 3400;
    auto a = endcut::memberOf(cone, joined + away * length, joined, 0, false);
    trials::Trial trial("cope", 0);
    const trials::Verdict verdict =
        endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + away * (length / 2), away), 1);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.dirs.length(), 2);
    EXPECT_TRUE(result.dirs[0].isEqualTo(AcGeVector3d::kYAxis)) << result.dirs[0].y;
    EXPECT_EQ(result.solids.size(), 2u);
}

// The cone and tee above, moved far from the origin and scaled by a tenth and by ten: the same shapes, so the same
// cut keeps one body. A haunched member whose radius falls from 48 to 25 within 300 of its joined end, short of the
// stem's tip at 314, solid and with a wall of 4, would leave the same sliver apart: it is cut so that it does not, or
// keeps its body.
TEST_F(CopeApproachTrials, AMemberNarrowingBesideAStemKeepsOneBodyAtAnyPlaceAndScale) {
    const struct {
        endcut::Section coped;
        double scale;
        AcGeVector3d shift;
        bool sameAsTheCone;  // else any sound cut, or none
    } cases[] = {
        {{kTaperedCircular, {{L"DIAS", 50}, {L"DIAE", 96}}}, 1, {1e6, -2e6, 5e5}, true},
        {{kTaperedCircular, {{L"DIAS", 5}, {L"DIAE", 9.6}}}, 0.1, {}, true},
        {{kTaperedCircular, {{L"DIAS", 500}, {L"DIAE", 960}}}, 10, {}, true},
        {{kHaunchCircular,
          {{L"DIA_START", 50},
           {L"DIA_MIDDLE", 50},
           {L"DIA_END", 96},
           {L"CONE_LENGTH_START", 0},
           {L"CONE_LENGTH_END", 300},
           {L"THK", 0}}},
         1,
         {},
         false},
        {{kHaunchCircular,
          {{L"DIA_START", 50},
           {L"DIA_MIDDLE", 50},
           {L"DIA_END", 96},
           {L"CONE_LENGTH_START", 0},
           {L"CONE_LENGTH_END", 300},
           {L"THK", 4}}},
         1,
         {},
         false},
    };
    for (const auto& c : cases) {
        const double k = c.scale;
        const endcut::Section tee{
            kTee, {{L"DEPTH", 340 * k}, {L"WIDTH", 190 * k}, {L"TF", 15 * k}, {L"TW", 8 * k}, {L"YBAR ", 90 * k}}};
        const AcGePoint3d origin = AcGePoint3d::kOrigin + c.shift;
        auto b = endcut::memberOf(tee, origin, origin + AcGeVector3d(3000 * k, 0, 0), 0, false);
        const AcGePoint3d joined = origin + AcGeVector3d(1500, 42, 64) * k;
        const AcGeVector3d away(0, 0, -1);
        const double length = 3400 * k;
        auto a = endcut::memberOf(c.coped, joined + away * length, joined, 0, false);
        trials::Trial trial("cope", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + away * (length / 2), away), 1);
        if (c.sameAsTheCone) {
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << "scale " << k << ": " << verdict.why;
        } else {
            EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << c.coped.type << ": " << verdict.why;
        }
    }
}

// A cone 30 across at its start and 200 at its end, coming straight down onto a tee's flange, joined at its wide end 10
// deep in the flange. With a setback its end is cut by the chain fitted to a member's flanges, which spans the
// member's depth at its start grown by twice its size, 30 / 2 + 2 * 30 = 75 either side of its axis, while the cone's
// end reaches 100 from it: the flange would be left inside the cone beyond 75, so that cut is not made. Without a
// setback the cut follows the flange and is made.
TEST_F(CopeApproachTrials, AChainFittedToAConesNarrowEndIsNotMadeAtItsWideEnd) {
    const endcut::Section tee{kTee, {{L"DEPTH", 340}, {L"WIDTH", 190}, {L"TF", 15}, {L"TW", 8}, {L"YBAR ", 90}}};
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 30}, {L"DIAE", 200}}};
    const struct {
        double setback;
        trials::Verdict::Kind kind;
    } cases[] = {{10, trials::Verdict::Kind::refused}, {0, trials::Verdict::Kind::right}};
    for (const auto& c : cases) {
        auto b = endcut::memberOf(tee, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0), 0, false);
        const AcGePoint3d joined(1500, 0, 80);
        const AcGeVector3d away(0, 0, 1);
        const double length = 3400;
        auto a = endcut::memberOf(cone, joined + away * length, joined, 0, false);
        trials::Trial trial("cope", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + away * (length / 2), away), 1, c.setback);
        EXPECT_EQ(verdict.kind, c.kind) << "setback " << c.setback << ": " << verdict.why;
    }
}

// A round bar 150 across coming along a channel's direction into the room between its flanges (174 between their
// inner faces), its axis 8.4 above the room's middle, with a gap of 5 and a setback of 10. Its outline is a polygon of
// 15 sides inside its circle, turned so that an edge's middle is its top: 75 cos 12 = 73.36 up, which leaves
// 87 - 81.76 = 5.24 to the upper flange, room for the gap. Its round body reaches 83.4, within 3.6 of the flange: it
// does not fit between the flanges with the gap, so its end is not cut to fit between them, and it keeps the gap.
TEST_F(CopeApproachTrials, ARoundBarTooWideForTheRoomWithItsGapIsNotFittedBetweenFlanges) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 190}, {L"BF", 70}, {L"TF", 8}, {L"TW", 6}, {L"XBAR", 20}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 150}}};
    auto b = endcut::memberOf(channel, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0), 0, false);
    const AcGePoint3d joined(1500, -40, 8.4);
    const AcGeVector3d away(0, -1, 0);
    const double length = 3000;
    auto a = endcut::memberOf(bar, joined, joined + away * length, kPi / 10, false);
    trials::Trial trial("cope", 0);
    const trials::Verdict verdict =
        endcut::judgeCope(trial, *a, *b, 5, AcGePlane(joined + away * (length / 2), away), 0, 10);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// A tee standing on a channel's back, its end inside the channel below the channel's axis, so short that b grown by
// the gap reaches past its middle: no cut can leave its far half whole, with or without a setback.
TEST_F(CopeApproachTrials, AMemberWhoseMiddleLiesWithinTheGapIsNotCoped) {
    const endcut::Section channel{kChannel,
                                  {{L"DEPTH", 345}, {L"BF", 124}, {L"TF", 18.4}, {L"TW", 12.5}, {L"XBAR", 30}}};
    const endcut::Section tee{kTee, {{L"DEPTH", 332}, {L"WIDTH", 333}, {L"TF", 31.5}, {L"TW", 21.7}, {L"YBAR ", 111}}};
    const struct {
        double rotation, gap, setback;
    } cases[] = {{0, 12, 0}, {0, 12, 3.5}, {kPi, 12, 3.5}, {kPi / 2, 12, 3.5}, {0, 0, 3.5}};
    for (const auto& c : cases) {
        auto b = endcut::memberOf(channel, AcGePoint3d(0, 0, 0), AcGePoint3d(2500, 0, 0), 0, false);
        const AcGePoint3d joined(1200, 0, -75), far(1200, 0, 278);
        auto a = endcut::memberOf(tee, joined, far, c.rotation, false);
        trials::Trial trial("cope", 0);
        const trials::Verdict verdict = endcut::judgeCope(
            trial, *a, *b, c.gap, AcGePlane(AcGePoint3d(1200, 0, 101.5), AcGeVector3d::kZAxis), 0, c.setback);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused)
            << "rotation " << c.rotation << " gap " << c.gap << " setback " << c.setback << ": " << verdict.why;
    }
}

// A flat bar 190 wide and 29 long standing through an angle along its vertical, its end 3.6 below the angle's bottom
// and its middle just below the angle's axis, with a setback. Seen from its middle the bar lies below the angle, so
// its cut is fitted at the angle's bottom face, the setback below it, and closed up through the angle: toward the
// bar's far end, all of which it took. The bar's far half crosses the angle's upright leg, so no cut can leave it
// whole.
TEST_F(CopeApproachTrials, AMemberReachingBackAcrossTheCutterIsNotCutToItsFarEnd) {
    const endcut::Section angle{kAngle, {{L"DEPTH", 36}, {L"WIDTH", 24}, {L"TF", 2.5}, {L"XBAR", 6.6}, {L"YBAR ", 11}}};
    const endcut::Section bar{kFlatBar, {{L"WIDTH", 190}, {L"TDES", 19}}};
    for (const double rotation : {0.0, 0.67, kPi / 2, 2.4}) {
        for (const double setback : {11.0, 3.0}) {
            auto b = endcut::memberOf(angle, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
            const AcGePoint3d joined(1200, 1, -14.6), far(1200, 2, 14.54);
            auto a = endcut::memberOf(bar, far, joined, rotation, false);
            trials::Trial trial("cope-tilted", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, 0, AcGePlane(AcGePoint3d(1200, 1.5, -0.03), (far - joined).normal()), 1, setback);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused)
                << "rotation " << rotation << " setback " << setback << ": " << verdict.why;
        }
    }
}

}  // namespace

namespace {

// Random copes a little off square that went wrong, each fitted to the member's flanges or held the setback off the
// cutter's face. A pipe 570 across and 159 long coming into an angle's back had its cut run along its width no
// farther than its length, which left its sides inside the angle (efdd). A flat bar coming into a column's web a
// little off square, cut by the plain cut held the setback off the web, had its web points moved by the setback twice
// and came nearer the web than the setback (eeaf). A channel coming into a column's web 5 degrees off square, level
// with its middle, had its fitted cut laid on a plane tilted as its approach was, through the web's corner, which left
// its end inside the web (efa9). A channel coming 3 degrees off square into an angle's back, whose cut steps at its
// lower flange's inner face: a step laid along the cutter's direction and run square to the cutter crosses that face
// and leaves a sliver of the flange's toe apart (ed41).
TEST_F(CopeApproachTrials, RandomTiltedCopesThatWentWrong) {
    for (const uint64_t seed :
         {0x454cf21d9802efddull, 0x454cf21d9802ed41ull, 0x454cf21d9802eeafull, 0x454cf21d9802efa9ull}) {
        trials::Trial trial("cope-tilted", seed);
        const trials::Verdict verdict = tiltedCope(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// A pipe 403 across coming a hair off square onto a girder's flange toes, its end at the toes, cut around the top
// flange: the modeler split the pipe and the cutting body where they cross, kept every piece of the pipe and none of
// the cutter, and the pipe kept its end inside the clearance (0f16).
TEST_F(CopeApproachTrials, APipeOnAGirdersFlangeToesIsCutAroundTheFlange) {
    trials::Trial trial("cope-tilted", 0xb3d1e4fba56a0f16ull);
    const trials::Verdict verdict = tiltedCope(trial);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

/// The point of b's section at (across, up) from its base point, along D and V, `along` down b's path.
AcGePoint3d inSectionOf(const VantrelSteelComponent& b, double across, double up, double along) {
    return b.GetBasePointToDrawFromInsertPoint() + b.getDirection().normal() * across + b.getVVertical().normal() * up +
           b.getNormal().normal() * along;
}

/// The least or greatest level along V, or place along D, of b's outline from its base point.
double outlineExtreme(const VantrelSteelComponent& b, bool alongV, bool greatest) {
    AcGePoint3dArray outline;
    b.get_steel_data_for_read()->getCollectionMeshAt(0, outline);
    const AcGeVector3d axis = (alongV ? b.getVVertical() : b.getDirection()).normal();
    double extreme = greatest ? -1e300 : 1e300;
    for (const AcGePoint3d& point : outline) {
        const double at = (point - b.GetBasePointToDrawFromInsertPoint()).dotProduct(axis);
        extreme = greatest ? std::max(extreme, at) : std::min(extreme, at);
    }
    return extreme;
}

// A pipe 82 across and 390 long coming along the vertical of a girder 473 deep, beside its web and between its
// flanges, touching neither, its joined end 197 past the girder's axis (810e): its middle lies 2 past the axis
// too, so the girder lies toward its far end, which is the end coped. The trial took the joined end for it. Reduced: a
// pipe 82 across, 78 off the web of a girder 472 deep along X, coming up along its vertical from its joined end 197
// below its axis: 390 long its middle lies 2 below the axis and its far end is coped, 400 long 3 above and its joined
// end is. Either way nothing is cut.
TEST_F(CopeApproachTrials, AShortMemberWhoseMiddleLiesPastTheCuttersAxisIsCopedAtItsFarEnd) {
    trials::Trial found("cope-approach", 0x6f326cbea612810eull);
    const trials::Verdict verdict = approachCope(found);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << found.inputs();

    const endcut::Section girder{kWideFlange, {{L"DEPTH", 472}, {L"WIDTH", 194}, {L"TF", 14}, {L"TW", 10}}};
    const endcut::Section pipe{kStructuralPipe, {{L"DEPTH", 82}, {L"TDES", 5.6}}};
    const struct {
        double length;
        int coped;
    } cases[] = {{390, 1}, {400, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        auto b = endcut::memberOf(girder, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGeVector3d up = b->getVVertical().normal();
        const AcGePoint3d joined = inSectionOf(*b, 78, -197, 1200), far = joined + up * c.length;
        auto a = endcut::memberOf(pipe, joined, far, 0, false);
        const AcGePlane otherHalf(joined + up * (c.length / 2), c.coped == 0 ? up : -up);
        trials::Trial trial("cope-approach", 0);
        const trials::Verdict judged = endcut::judgeCope(trial, *a, *b, 0, otherHalf, c.coped);
        EXPECT_EQ(judged.kind, trials::Verdict::Kind::right) << judged.why;
        const double whole = massOf(*a).volume;
        EXPECT_NEAR(massOf(*copedBody(*a, cope(*a, *b, 0, 0))).volume, whole, 1e-9 * whole);
    }
}

// A solid haunch 30, 268 and 284 across, 332 long, joined at its wide end, coming along a channel's vertical with a
// gap of 6.65 and a setback of 10.4, its end 4.8 off the channel's face (bb12): its cut, fitted to its depth at its
// start, 30, took it back only within 75 of its axis along its vertical, and left the rest of its end in the gap.
// Reduced: a solid cone widening from 30 to 280 over 330 hangs below a channel along X, its wide end 4 below the
// channel's bottom face and centred under its flanges, with a gap of 6 and a setback of 10. Its cut reaches
// 30 / 2 + 2 * 30 + 6 = 81 from its axis along its vertical, and runs on square to it. Its vertical along the
// channel's direction, the cut spans the channel's flanges, 60 wide, grown by the gap, and the cone is coped. Its
// vertical along the channel's axis, its end reaches on to 140 along the channel, 4 below the face, 2 inside the gap:
// no cope is made.
TEST_F(CopeApproachTrials, AConeWiderAtItsJoinedEndIsNotCutByItsStartDepthIntoTheGap) {
    trials::Trial found("cope-stationed", 0x1ada4a5bc769bb12ull);
    const trials::Verdict verdict = stationedCope(found);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused) << verdict.why << "\n" << found.inputs();

    const endcut::Section channel{kChannel, {{L"DEPTH", 200}, {L"BF", 60}, {L"TF", 8}, {L"TW", 5}, {L"XBAR", 14}}};
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 30}, {L"DIAE", 280}, {L"THK_CONE", 0}}};
    const struct {
        double rotation;
        bool verticalAlongDirection;
        trials::Verdict::Kind kind;
    } cases[] = {{0, true, trials::Verdict::Kind::right}, {kPi / 2, false, trials::Verdict::Kind::refused}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        auto b = endcut::memberOf(channel, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const double bottom = outlineExtreme(*b, true, false);
        const double middle = (outlineExtreme(*b, false, false) + outlineExtreme(*b, false, true)) / 2;
        const AcGeVector3d up = b->getVVertical().normal();
        const AcGePoint3d joined = inSectionOf(*b, middle, bottom - 4, 1200), far = joined - up * 330;
        auto a = endcut::memberOf(cone, far, joined, c.rotation, false);
        const AcGeVector3d alongVertical = c.verticalAlongDirection ? b->getDirection() : b->getNormal();
        ASSERT_TRUE(a->getVVertical().isParallelTo(alongVertical));
        trials::Trial trial("cope-stationed", 0);
        const trials::Verdict judged = endcut::judgeCope(trial, *a, *b, 6, AcGePlane(joined - up * 165, -up), 1, 10);
        EXPECT_EQ(judged.kind, c.kind) << judged.why;
    }
}

/// The inner face of an angle's upright leg, from its base point: where it lies along D, the level of the leg's top
/// along V, and the sense along D from the face toward the leg's heel. The face runs from the outline's corner 2, at
/// the leg's top, to corner 3, at the lower leg.
struct LegFace {
    double face, top, towardHeel;
};

LegFace uprightLegFace(const VantrelSteelComponent& angle) {
    AcGePoint3dArray outline;
    angle.get_steel_data_for_read()->getCollectionMeshAt(0, outline);
    EXPECT_EQ(outline.length(), 6);
    if (outline.length() != 6) return {0, 0, 1};
    const AcGeVector3d across = angle.getDirection().normal(), up = angle.getVVertical().normal();
    const AcGePoint3d base = angle.GetBasePointToDrawFromInsertPoint();
    const double face = (outline[2] - base).dotProduct(across);
    EXPECT_NEAR((outline[3] - base).dotProduct(across), face, 1e-9);
    const double heel = (outline[0] - base).dotProduct(across);
    return {face, (outline[2] - base).dotProduct(up), heel < face ? -1.0 : 1.0};
}

// A solid cone narrowing from 253 to 162 over 2613, coming along the vertical of an angle 51 by 39 with no gap, its
// end 9.7 above the angle's base point and its rim 0.29 past the inner face of the angle's upright leg
// (75f1): the cut takes it back to the leg's top, 26.6 above its end, where it lies over the leg, and leaves
// it whole past the face, over the lower leg. The cone narrows inside that face 0.29 / 0.01732 = 16.8 above its end,
// below the leg's top: the sliver past the face (24 mm^3) is left apart. The polygon about its circles, 0.27 wider
// than the cone, passed the face there all the way up past the leg's top. Reduced: a cone narrowing from 252 to 162
// over 2600, 90 / 5200 = 0.0173 per length, coming up through an angle 50 by 40 along its vertical, its end 26 below
// the top of the upright leg and its rim d past the leg's inner face: it narrows inside the face d / 0.0173 above its
// end, short of the top for d = 0.3, where no cope is made, and above it for d = 0.8. A rim that falls 0.5 short of
// the face lies over the leg alone, and its end is cut back to the top.
TEST_F(CopeApproachTrials, AConeThatPassesAFaceOfTheCutterByAHairIsNotLeftInPieces) {
    trials::Trial found("cope-stationed", 0x054699dae9f575f1ull);
    const trials::Verdict verdict = stationedCope(found);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused) << verdict.why << "\n" << found.inputs();

    const endcut::Section angle{kAngle, {{L"DEPTH", 50}, {L"WIDTH", 40}, {L"TF", 5}, {L"XBAR", 9}, {L"YBAR ", 15}}};
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 252}, {L"DIAE", 162}, {L"THK_CONE", 0}}};
    using Kind = trials::Verdict::Kind;
    const struct {
        double past, rotation;
        Kind kind;
    } cases[] = {{0.3, 0, Kind::refused}, {0.3, kPi / 96, Kind::refused}, {0.3, 1.18, Kind::refused},
                 {0.8, 0, Kind::right},   {0.8, kPi / 96, Kind::right},   {-0.5, 0, Kind::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE("past " + std::to_string(c.past) + " rotation " + std::to_string(c.rotation));
        auto b = endcut::memberOf(angle, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGeVector3d up = b->getVVertical().normal();
        // The cone lies on the upright leg's side of its inner face.
        const LegFace leg = uprightLegFace(*b);
        const AcGePoint3d joined = inSectionOf(*b, leg.face + leg.towardHeel * (126 - c.past), leg.top - 26, 1200);
        auto a = endcut::memberOf(cone, joined, joined + up * 2600, c.rotation, false);
        trials::Trial trial("cope-stationed", 0);
        const trials::Verdict judged = endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + up * 1300, up), 0);
        EXPECT_EQ(judged.kind, c.kind) << judged.why;
    }
}

// A pipe or round bar 252 across, leaning across the upright leg of an angle 50 by 40 a little off its vertical, its
// rim at its end `past` beyond the leg's inner face and its end 26 below the leg's top. The cut takes it back to the
// top where it lies over the leg. Its rim goes back inside the face tan(lean) per length, past / tan(lean) above its
// end: below the top (0.3 at 1 degree: 17.2; 0.2 at 0.5 degree: 22.9; 0.8 at 2 degrees: 22.9) the sliver beyond the
// face hangs on nothing, and no cope may be handed out; above it (0.8 at 1 degree: 45.8; 0.45 at 0.5 degree: 51.6)
// the sliver hangs on to the rest over the leg's top and the cope is sound.
TEST_F(CopeApproachTrials, ARoundMemberLeaningBackInsideAFaceOfTheCutterIsNotLeftInPieces) {
    const endcut::Section angle{kAngle, {{L"DEPTH", 50}, {L"WIDTH", 40}, {L"TF", 5}, {L"XBAR", 9}, {L"YBAR ", 15}}};
    const endcut::Section pipe{kStructuralPipe, {{L"DEPTH", 252}, {L"TDES", 8}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 252}}};
    using Kind = trials::Verdict::Kind;
    const struct {
        const endcut::Section* section;
        double past, lean;
        bool sliver;
    } cases[] = {{&pipe, 0.3, 1, true},  {&pipe, 0.2, 0.5, true},  {&bar, 0.3, 1, true},     {&bar, 0.8, 2, true},
                 {&pipe, 0.8, 1, false}, {&bar, 0.45, 0.5, false}, {&pipe, 0.45, 0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section == &pipe ? "pipe" : "bar") + " past " + std::to_string(c.past) + " lean " +
                     std::to_string(c.lean));
        auto b = endcut::memberOf(angle, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGeVector3d across = b->getDirection().normal(), up = b->getVVertical().normal();
        const LegFace leg = uprightLegFace(*b);
        const AcGePoint3d joined = inSectionOf(*b, leg.face + leg.towardHeel * (126 - c.past), leg.top - 26, 1200);
        const double lean = c.lean * kPi / 180;
        const AcGeVector3d axis = up * std::cos(lean) + across * (leg.towardHeel * std::sin(lean));
        auto a = endcut::memberOf(*c.section, joined, joined + axis * 2600, 0, false);
        trials::Trial trial("cope-approach", 0);
        const trials::Verdict judged = endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + axis * 1300, axis), 0);
        if (c.sliver) {
            EXPECT_NE(judged.kind, Kind::wrong) << judged.why;
        } else {
            EXPECT_EQ(judged.kind, Kind::right) << judged.why;
        }
    }
}

// A flat bar 29 long coming 1.3 degrees off the vertical of an angle, its end below the angle, its middle level with
// the angle's axis, its far half crossing the angle's upright leg: its cut, fitted at the angle's bottom face, took the
// whole bar (87f2). A channel 32 long coming up 3 degrees off square under an angle, its flanges' toes tilted up
// toward the angle, with a gap of 12 and a setback of 10: its cut fitted at the angle's bottom face, grown by the gap,
// reached 12 along its axis and 16 along its toes, into its far half (7518). A round bar 11 across coming down 5
// degrees off square through a girder's top flange, its end 140 below the girder's axis: its cut, fitted at the top
// face, reaches out to the bar's sides only as far as two bar sizes past them, and the bar, drifting sideways on its
// way down, ran out of it and kept its end apart (a5a0).
TEST_F(CopeApproachTrials, RandomTiltedCopesThatAreNotMade) {
    for (const uint64_t seed : {0x16e4fde9a57c87f2ull, 0x23d1a7583c1e7518ull, 0x47353fc749e7a5a0ull}) {
        trials::Trial trial("cope-tilted", seed);
        const trials::Verdict verdict = tiltedCope(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused) << verdict.why << "\n" << trial.inputs();
    }
}

// The same, reduced. A channel 300 deep, its flanges 100 x 10, its web 8 thick and its back 20 behind its axis, hangs
// from (1200, 0, -13) along (0, sin 3, -cos 3) degrees, 2 below the bottom face of an angle running along X, its
// vertical along X. The cut fitted at that face with a setback of 8, grown by a gap of 6, takes all of the channel
// above z = -25 where it lies more than 128 below its axis along its vertical: its lower flange, whose toes lie 80
// out along its width. Turned so that its width rises toward the angle, a toe's fibre is cut as far as
// (12 + 80 sin 3) / cos 3 = 16.21 along it, past the middle of a channel 30 or 32 long, short of that of one 33 long;
// its axis only as far as 12.02. Turned the other way, its back, 20 out, rises most: (12 + 20 sin 3) / cos 3 = 13.06.
TEST_F(CopeApproachTrials, AFittedCutOfAMemberALittleOffSquareStopsShortOfTheMiddleAlongItsSides) {
    const endcut::Section angle{kAngle, {{L"DEPTH", 36}, {L"WIDTH", 24}, {L"TF", 2.5}, {L"XBAR", 6.6}, {L"YBAR ", 11}}};
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 100}, {L"TF", 10}, {L"TW", 8}, {L"XBAR", 20}}};
    const double tilt = 3 * kPi / 180;
    const AcGeVector3d away(0, std::sin(tilt), -std::cos(tilt));
    using Kind = trials::Verdict::Kind;
    const struct {
        double rotation, length;
        Kind kind;
    } cases[] = {{3 * kPi / 2, 30, Kind::refused},
                 {3 * kPi / 2, 32, Kind::refused},
                 {3 * kPi / 2, 33, Kind::right},
                 {kPi / 2, 30, Kind::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " length " + std::to_string(c.length));
        auto b = endcut::memberOf(angle, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGePoint3d joined(1200, 0, -13);
        auto a = endcut::memberOf(channel, joined, joined + away * c.length, c.rotation, false);
        trials::Trial trial("cope-tilted", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 6, AcGePlane(joined + away * (c.length / 2), away), 0, 8);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why;
    }
}

// The second, reduced. A round bar 6 across comes down through the top flange of a beam 300 deep running along X, 40
// off its web, leaning 5 degrees along the beam: from the top face at z = 150 its axis runs (sin 5, 0, -cos 5) down to
// its end, h below. Its cut, fitted at the top face with a setback of 5 and grown by a gap of 2, takes all of it below
// the face out to 3 / cos 5 + 2 * 6 + 2 = 17.01 from the axis there, along X, less 5 tan 5 = 0.44 where the cut's side
// rises to the setback along the bar's leaning side: 16.57. The bar's end reaches h tan 5 + 3 cos 5 along X, which
// passes that at h = 155.28: at h = 150 and 154 the bar is cut through, at 156.5 and 250 its end would stand apart.
TEST_F(CopeApproachTrials, AFittedCutOfAMemberALittleOffSquareLeavesNoPieceOfItDeepInTheCutter) {
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 6}}};
    const double tilt = 5 * kPi / 180, length = 2000;
    const AcGeVector3d down(std::sin(tilt), 0, -std::cos(tilt));
    using Kind = trials::Verdict::Kind;
    const struct {
        double depth;
        Kind kind;
    } cases[] = {{150, Kind::right}, {154, Kind::right}, {156.5, Kind::refused}, {250, Kind::refused}};
    for (const auto& c : cases) {
        SCOPED_TRACE("end " + std::to_string(c.depth) + " below the top face");
        auto b = endcut::memberOf(beam, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGePoint3d joined = AcGePoint3d(1200, 40, 150) + down * (c.depth / std::cos(tilt));
        auto a = endcut::memberOf(bar, joined, joined - down * length, 0, false);
        trials::Trial trial("cope-tilted", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 2, AcGePlane(joined - down * (length / 2), -down), 0, 5);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why;
    }
}

}  // namespace

namespace {

// A wide flange 200 deep and 200 wide comes down onto the top of a girder 300 deep along X, 5 degrees off its vertical
// toward X, its end centred on the girder's top face (z = 150), with a setback of 10: its cut, fitted to its flanges,
// takes it below z = 160 along its whole width. Turned a quarter, its width runs along X, and its fibres at the far
// side of its width start 100 sin 5 = 8.716 lower, so they are cut as far as (10 + 8.716) / cos 5 = 18.787 along them:
// past the middle of a member 36 long, short of that of one 38 long. Unturned, its depth runs along X, its fibres at
// its lower flange's face start as much lower, and are cut as far. The cut was judged by its outline's farthest point
// along the axis, square to it, some 10 along: the member 36 long was cut into its far half. The unturned one's
// outline runs on along its leaning depth, 112 + 2 * 200 from its axis, outside the member: judged by that point it was
// not coped shorter than 2 * (512 sin 5 + 10 cos 5) = 109.2.
TEST_F(CopeApproachTrials, ACutFittedToAMemberALittleOffSquareReachesAsFarAsItsWidthLeansIn) {
    const endcut::Section girder{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 12}, {L"TW", 8}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 200}, {L"TF", 12}, {L"TW", 8}}};
    const double tilt = 5 * kPi / 180;
    const AcGeVector3d away(std::sin(tilt), 0, std::cos(tilt));
    const struct {
        double rotation, length;
        trials::Verdict::Kind kind;
    } cases[] = {
        {kPi / 2, 36, trials::Verdict::Kind::refused}, {kPi / 2, 38, trials::Verdict::Kind::right},
        {0, 36, trials::Verdict::Kind::refused},       {0, 38, trials::Verdict::Kind::right},
        {0, 300, trials::Verdict::Kind::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " length " + std::to_string(c.length));
        auto b = endcut::memberOf(girder, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGePoint3d joined(1200, 0, 150);
        auto a = endcut::memberOf(beam, joined, joined + away * c.length, c.rotation, false);
        trials::Trial trial("cope-tilted", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joined + away * (c.length / 2), away), 0, 10);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why;
    }
}

/// The cope solids made and the verdict on the cope of a member 4500 long, turned by `rotation` about its axis, into
/// a channel 280 deep and 110 wide past its toes, at cos = 8/9 to its axis, with a gap of 10.
std::pair<int, trials::Verdict> copedPastAChannelsToes(const endcut::Section& coped, double rotation) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 280}, {L"BF", 110}, {L"TF", 12}, {L"TW", 7}, {L"XBAR", 25}}};
    const AcGePoint3d from(2000, -90, 0), to(-2000, -590, -2000);
    const AcGeVector3d away = (to - from) / 4500;
    auto b = endcut::memberOf(channel, AcGePoint3d::kOrigin, AcGePoint3d(3200, 0, 0), 0, false);
    auto a = endcut::memberOf(coped, from, to, rotation, false);
    const int solids = static_cast<int>(cope(*a, *b, 10, 0).solids.size());
    trials::Trial trial("cope-stationed", 0);
    return {solids, endcut::judgeCope(trial, *a, *b, 10, AcGePlane(from + away * 2250, away), 0)};
}

endcut::Section hollowHaunch(double startCone, double wall) {
    return endcut::Section{kHaunchCircular,
                           {{L"DIA_START", 280},
                            {L"DIA_MIDDLE", 200},
                            {L"DIA_END", 280},
                            {L"CONE_LENGTH_START", startCone},
                            {L"CONE_LENGTH_END", 1000},
                            {L"THK", wall}}};
}

// A pipe 280 across with a wall of 8 comes into a channel 280 deep past its toes. The side cut with the face cut
// beyond the channel, and the side cut alone, would leave a strip of its wall under the channel's lower flange apart
// from the rest (19,558 mm^3 of it), which a solid bar holds on to through its bore: a hollow member's wall is judged
// as a ring, and the face cut alone is made. Tubes of the pipe's start diameter and wall, a cone narrowing to 140 and
// a haunch to 200 over cones of 1000, go the same way. Solid, they keep both cuts; so does a tube narrowing within 200
// of its joined end, whose wall holds together from one station to the next. The seed that found it: a cone 282/144
// with a wall of 7.35 into a channel 282 deep with a gap of 13.16 (cope-stationed 0xeaf4f4e837f136bb).
TEST_F(CopeApproachTrials, AHollowMemberCopedObliquelyIntoAChannelWithAGapKeepsOneBody) {
    struct Case {
        endcut::Section coped;
        int solids;  // the cope solids made
    };
    const Case cases[] = {
        {{kStructuralPipe, {{L"DEPTH", 280}, {L"TDES", 8}}}, 1},
        {{kRoundBar, {{L"DEPTH", 280}}}, 2},
        {{kTaperedCircular, {{L"DIAS", 280}, {L"DIAE", 140}, {L"THK_CONE", 8}}}, 1},
        {{kTaperedCircular, {{L"DIAS", 280}, {L"DIAE", 140}}}, 2},
        {hollowHaunch(1000, 8), 1},
        {hollowHaunch(1000, 0), 2},
        {hollowHaunch(200, 8), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(endcut::keysOf(c.coped));
        const auto [solids, verdict] = copedPastAChannelsToes(c.coped, 0);
        EXPECT_EQ(solids, c.solids);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

// The same tubes turned half a corner of their outline about their axis (3.75 degrees, and that and a quarter turn
// more) were cut by both cuts and left in two pieces: the polygon judged for the bore, its corners on the bore's
// circle, cuts across the circle by 132 (1 - cos 3.75 degrees) = 0.28 at the middle of each edge, and that steel,
// which is not there, held the strip under the flange on to the rest.
TEST_F(CopeApproachTrials, AHollowMembersWallIsNotHeldTogetherBySteelInItsBore) {
    const endcut::Section hollow[] = {{kStructuralPipe, {{L"DEPTH", 280}, {L"TDES", 8}}},
                                      {kTaperedCircular, {{L"DIAS", 280}, {L"DIAE", 140}, {L"THK_CONE", 8}}},
                                      hollowHaunch(1000, 8)};
    for (const endcut::Section& coped : hollow) {
        for (const double rotation : {kPi / 48, kPi / 48 + kPi / 2}) {
            SCOPED_TRACE(endcut::keysOf(coped) + " turned " + std::to_string(rotation));
            const auto [solids, verdict] = copedPastAChannelsToes(coped, rotation);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << solids << " solids: " << verdict.why;
        }
    }
}

}  // namespace

namespace {

// The polygon judged for a tube's bore lies about the bore's circle, so that no steel is judged where there is none;
// between its corners and the circle lies a sliver of the wall, up to r (1 / cos 3.75 degrees - 1) thick, that the
// ring judged leaves out. Where a corner of the cut, the inner corner of the side cut's notch between the channel's
// web and its flange, lies in that sliver at the joined end, the side cut with the face cut beyond the channel left a
// splinter of the wall there apart (up to a few thousandths of a cubic millimetre), unseen. A pipe 300 across with a
// wall of 10 and a cone 300/150 with the same wall, into a channel 280 deep with a gap of 10, their joined ends placed
// so that the corner lies 0.15 outside the bore (the sliver is 0.30 thick at a corner of its polygon), at corner 8 of
// the polygon, where the corner runs on into the bore, and at corner 1, where it runs out into the wall and the
// splinter holds on; and 0.15 inside the bore, where there is no steel at the corner at all.
TEST_F(CopeApproachTrials, ACornerOfTheCutInTheSliverOfWallAboutATubesBoreLeavesNoSplinterApart) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 280}, {L"BF", 110}, {L"TF", 12}, {L"TW", 7}, {L"XBAR", 25}}};
    auto b = endcut::memberOf(channel, AcGePoint3d::kOrigin, AcGePoint3d(3200, 0, 0), 0, false);
    // b runs along x with its direction along -y and its vertical along z: the web's inner face lies at y = 18, the
    // upper flange's at z = 128, and the notch's corner, the gap inside both, at y = 8, z = 118.
    const AcGePoint3d corner(2000, 8, 118);
    const AcGeVector3d axis = AcGeVector3d(-0.87, -0.22, 0.44).normal();
    const double gap = 10, bore = 140;
    const endcut::Section tubes[] = {
        {kStructuralPipe, {{L"DEPTH", 300}, {L"TDES", 10}}},
        {kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 150}, {L"THK_CONE", 10}}},
    };
    const struct {
        int polygonCorner;
        double outside;  // how far the cut's corner lies outside the bore's circle
        int solids;
    } cases[] = {{8, 0.15, 1}, {8, -0.15, 2}, {1, 0.15, 2}};
    for (const endcut::Section& tube : tubes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(endcut::keysOf(tube) + " at polygon corner " + std::to_string(c.polygonCorner) + ", " +
                         std::to_string(c.outside) + " outside the bore");
            // The member's own axes do not depend on where it lies: find them, then put the joined end so that the
            // point of its end face at the corner's angle and distance lies at the notch's corner.
            auto probe = endcut::memberOf(tube, corner, corner + axis * 4500, 0, false);
            const AcGeVector3d across = probe->getDirection().normal(), up = probe->getVVertical().normal();
            const double angle = 2 * kPi * c.polygonCorner / kCornersAboutACircle;
            const AcGeVector3d spoke = (across * std::cos(angle) + up * std::sin(angle)) * (bore + c.outside);
            const AcGePoint3d joined(corner.x, corner.y - spoke.y, corner.z - spoke.z);
            auto a = endcut::memberOf(tube, joined, joined + axis * 4500, 0, false);
            EXPECT_EQ(static_cast<int>(cope(*a, *b, gap, 0).solids.size()), c.solids);
            trials::Trial trial("cope-hollow", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + axis * 2250, axis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

// The polygon judged for a round member's outside lies about its circle, so that between its corners and the circle
// lies a sliver of steel that is not there. Where a corner of a cut, the toe of the channel's upper flange grown by
// the gap at (d, v) = (95, 118) of the side cut, lies in that sliver at the joined end and the cut runs on clear of
// the circle, the steel judged round the corner holds together the parts on either side of the cut, which the body
// does not: a pipe 300 across with a wall of 10 and a round bar 300 across, as in the notch fixture above, their
// joined ends placed so that the toe lies 0.15 outside the circle (0.32 inside the polygon) at corners 28 and 30 of
// the polygon, were left in two pieces with success (139,282 and 67,355 mm3 of pipe, 394,071 and 135,253 of bar
// apart). Placed 0.15 inside the circle they are cut whole.
TEST_F(CopeApproachTrials, ACutWhoseCornerPassesJustOutsideARoundMembersCircleLeavesItInOnePiece) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 280}, {L"BF", 110}, {L"TF", 12}, {L"TW", 7}, {L"XBAR", 25}}};
    auto b = endcut::memberOf(channel, AcGePoint3d::kOrigin, AcGePoint3d(3200, 0, 0), 0, false);
    const AcGePoint3d toe(2000, -95, 118);
    const AcGeVector3d axis = AcGeVector3d(-0.87, -0.22, 0.44).normal();
    const double gap = 10, radius = 150;
    const endcut::Section rounds[] = {
        {kStructuralPipe, {{L"DEPTH", 300}, {L"TDES", 10}}},
        {kRoundBar, {{L"DEPTH", 300}}},
    };
    for (const endcut::Section& round : rounds) {
        for (const int polygonCorner : {28, 30}) {
            for (const double outside : {0.15, -0.15}) {
                SCOPED_TRACE(endcut::keysOf(round) + " at polygon corner " + std::to_string(polygonCorner) + ", " +
                             std::to_string(outside) + " outside the circle");
                auto probe = endcut::memberOf(round, toe, toe + axis * 4500, 0, false);
                const AcGeVector3d across = probe->getDirection().normal(), up = probe->getVVertical().normal();
                const double angle = 2 * kPi * polygonCorner / kCornersAboutACircle;
                const AcGeVector3d spoke = (across * std::cos(angle) + up * std::sin(angle)) * (radius + outside);
                const AcGePoint3d joined(toe.x, toe.y - spoke.y, toe.z - spoke.z);
                auto a = endcut::memberOf(round, joined, joined + axis * 4500, 0, false);
                trials::Trial trial("cope-hollow", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + axis * 2250, axis), 0);
                EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why;
                if (outside < 0) {
                    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
                }
            }
        }
    }
}

// Random hollow copes past a channel's toes found by soaks, each left with such a splinter (0.0029, 1e-15, 1.1e-5 and
// 4.1e-6 cubic millimetres for the first four) at the inner corner of the notch of the side cut: three tapered tubes
// (173.7 to 150.6 with a wall of 8.2 into a channel 189 deep; 153.1 to 70.6, wall 12.0, channel 165; 149.9 to 76.5,
// wall 15.0, channel 157) and pipes 373 across with a wall of 13.8 into a channel 345 deep and 91.7 across with a wall
// of 3.8 into a channel 87 deep. Each is now cut by the face cut alone.
TEST_F(CopeApproachTrials, RandomHollowCopesPastAChannelsToesLeaveNoSplinterOfTheirWallApart) {
    for (const uint64_t seed : {0x8da7b31a3c5db301ull, 0xb0190136cae04ed6ull, 0xb0190136cae04edbull,
                                0x7b8cc9cee62ef191ull, 0xa001192d871f4f14ull}) {
        trials::Trial trial("cope-hollow", seed);
        const trials::Verdict verdict = hollowCope(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

}  // namespace

namespace {

// A round bar 32 across comes along the direction of a tube 200 deep and 100 wide that runs along X, its end d = 3.4
// off the tube's side face, and is cut square to its axis where the cut holds its end: the setback off that face
// where a setback is given, else the gap. It loses pi 16^2 (clearance - d) where that is positive, and nothing where
// its end lies clear already: held off by a setback of 3, it lies within a gap of 11 but keeps its body, and the
// cope, which takes nothing from it, is made.
TEST_F(CopeApproachTrials, ARoundBarHeldOffTheCuttersFaceByTheSetbackIsJudgedByTheSetback) {
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 8}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 32}}};
    const double radius = 16, off = 3.4, length = 600;
    const struct {
        double gap, setback, removed;
    } cases[] = {
        {11, 3, 0},
        {11, 5, kPi * radius * radius * (5 - off)},
        {11, 0, kPi * radius * radius * (11 - off)},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + " setback " + std::to_string(c.setback));
        auto b = endcut::memberOf(tube, AcGePoint3d(0, 0, 0), AcGePoint3d(2400, 0, 0), 0, false);
        const AcGeVector3d side = b->getDirection().normal();
        const AcGePoint3d joined = AcGePoint3d(1200, 0, 0) + side * (50 + off);
        auto a = endcut::memberOf(bar, joined, joined + side * length, 0, false);
        const CopeResult result = cope(*a, *b, c.gap, c.setback);
        ASSERT_FALSE(result.solids.empty());
        const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_NEAR(massOf(*a).volume - massOf(*coped).volume, c.removed, 1e-6 * massOf(*a).volume);
        trials::Trial trial("cope-approach", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, c.gap, AcGePlane(joined + side * (length / 2), side), 0, c.setback);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

}  // namespace

namespace {

// Refused copes found on fresh seeds. Round bars held off a tube's face (ed87) and a flat bar's side (edf6) by a
// setback of 2.2 and 2.8, their ends a little farther off than that but within gaps of 5.8 and 11.3: their cuts,
// which take nothing, were refused as if the gap were the clearance. The others stay refused, as no cope can be right
// or every case cuts past the middle: a round bar 24 across and 302 long, coming along a girder's vertical with its
// end 105 past the girder's axis and its edge over the flanges, whose far half crosses the top flange (ec6c); a tee
// 128 deep and 110 wide, 209 long, coming obliquely onto an angle 63 by 45, which every case takes from end to end,
// its cuts reaching two and three times the tee's size past the angle (ed4c); an angle 449 long coming up 1.5 degrees
// off a channel's vertical, its end 46 past the channel's axis, which a setback of 10.3 off the face 172 from that axis
// would cut 228 along, past its middle at 224 (24d7).
TEST_F(CopeApproachTrials, RandomCopesHeldOffByTheSetbackAndCopesThatCannotBeMade) {
    trials::expectFound("cope-approach",
                        {{0x901ef5a3828ced87ull, trials::Verdict::Kind::right},
                         {0x901ef5a3828cedf6ull, trials::Verdict::Kind::right},
                         {0x901ef5a3828cec6cull, trials::Verdict::Kind::refused},
                         {0x901ef5a3828ced4cull, trials::Verdict::Kind::refused}},
                        approachCope);
    trials::expectFound("cope-tilted", {{0xadca3aca1fae24d7ull, trials::Verdict::Kind::refused}}, tiltedCope);
}

}  // namespace

namespace {

// A round bar 16 across comes square onto one face of a cutter 2400 long, its end d = 5.4 off that face, with a gap
// of 11. Where the cut holds its end the setback t off the face (a tube's face, the web of a beam, the top of a beam
// and the web of a column, cut fitted to the bar there, and the web of a lipped channel reached between its lips,
// whose setback form keeps only the faces with chain points), the bar loses pi 8^2 (t - d) where t > d and nothing
// where its end lies past the setback: such a cope is made, taking nothing. A beam's flange tip keeps the gap, and the
// bar loses pi 8^2 (11 - d) there whatever the setback.
TEST_F(CopeApproachTrials, ARoundBarIsHeldOffEachFaceByTheSetbackOrTheGapThatItsCutKeeps) {
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 8}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 200}, {L"TF", 30}, {L"TW", 12}}};
    const endcut::Section lipped{kChannelLip, {{L"DEPTH", 200}, {L"WIDTH", 80}, {L"TF", 4}, {L"LIP1", 25}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 16}}};
    const double radius = 8, off = 5.4, gap = 11, length = 600, area = kPi * radius * radius;
    enum class Axis { kVertical, kDirection };
    const struct {
        const char* face;
        const endcut::Section* cutter;
        bool column;
        Axis toward;
        double faceAt;  // how far the face lies from the cutter's axis along `toward`
        double level;   // where the bar's axis lies along the cutter's other axis of its section
        bool gapHeld;   // the cut keeps the gap off this face
    } cases[] = {
        {"tube's top face", &tube, false, Axis::kVertical, 100, 0, false},
        {"beam's web", &beam, false, Axis::kDirection, 6, 0, false},
        {"beam's flange tip", &beam, false, Axis::kDirection, 100, 135, true},
        {"beam's top face", &beam, false, Axis::kVertical, 150, 0, false},
        {"column's web", &beam, true, Axis::kDirection, 6, 0, false},
        {"lipped channel's web, between its lips", &lipped, false, Axis::kDirection, -36, 0, false},
    };
    for (const auto& c : cases) {
        for (const double setback : {3.0, 7.0}) {
            SCOPED_TRACE(std::string(c.face) + ", setback " + std::to_string(setback));
            const AcGePoint3d cutterEnd = c.column ? AcGePoint3d(0, 0, 2400) : AcGePoint3d(2400, 0, 0);
            auto b = endcut::memberOf(*c.cutter, AcGePoint3d::kOrigin, cutterEnd, 0, false);
            const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();
            const AcGeVector3d toward = c.toward == Axis::kVertical ? vertical : direction;
            const AcGeVector3d other = c.toward == Axis::kVertical ? direction : vertical;
            const AcGePoint3d joined = AcGePoint3d::kOrigin + (cutterEnd - AcGePoint3d::kOrigin) * 0.5 +
                                       other * c.level + toward * (c.faceAt + off);
            auto a = endcut::memberOf(bar, joined, joined + toward * length, 0, false);
            const double removed = area * (c.gapHeld ? gap - off : std::max(0.0, setback - off));
            const CopeResult result = cope(*a, *b, gap, setback);
            ASSERT_FALSE(result.solids.empty());
            const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
            ASSERT_TRUE(coped);
            EXPECT_NEAR(massOf(*a).volume - massOf(*coped).volume, removed, 1e-6 * massOf(*a).volume);
        }
    }
}

}  // namespace
