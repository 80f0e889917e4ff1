#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"
#include "vantrel/sections/CWallSection.h"

// Copes into straight cutters whose section changes along them or that are not steel: tapered and haunched wide
// flanges and round members, rectangular, tee and tapered tee walls, round and rectangular concrete. The coped members
// are of every everyday section and tapered or haunched round ones, approached square, obliquely, along the cutter's
// vertical and along its direction, their joined ends inside the cutter, at its face, just clear of it or past its
// axis.

namespace {

constexpr double kPi = 3.14159265358979323846;

class CopeLoftedLineTrials : public MemberTest {};

/// A wall: rectangular, or standing on a flange with a straight or a leaning stem, as tall as a storey.
endcut::Section randomWall(trials::Random& r) {
    const int kind = r.integer(0, 2);
    const double depth = r.uniform(800, 3200);
    if (kind == 0) {
        const double width = r.uniform(150, 400);
        return {kWallRectangle, {{L"DEPTH", depth}, {L"WIDTH", width}}, 0, "rectangular wall"};
    }
    const double width = r.uniform(400, 1200), flange = r.uniform(100, 300);
    const double left = width * r.uniform(0.1, 0.35), right = width * r.uniform(0.1, 0.35);
    endcut::Section s{kWallTee,
                      {{L"DEPTH", depth},
                       {L"WIDTH", width},
                       {L"TF", flange},
                       {L"FLANGELEFTWIDTH", left},
                       {L"FLANGERIGHTWIDTH", right}},
                      0,
                      "tee wall"};
    if (kind == 2) {
        // Each side leans in by at most 0.4 of the stem's foot over the stem's height.
        const double most = std::atan(0.4 * (width - left - right) / (depth - flange)) * 180 / kPi;
        const double leftAngle = r.uniform(0, most), rightAngle = r.uniform(0, most);
        s.type = kWallTaperedTee;
        s.keys.push_back({L"LEFTANGLE", leftAngle});
        s.keys.push_back({L"RIGHTANGLE", rightAngle});
        s.name = "tapered tee wall";
    }
    return s;
}

endcut::Section randomConcrete(trials::Random& r) {
    if (r.chance(0.5)) {
        const double diameter = r.uniform(200, 1000);
        return {kConcreteCircular, {{L"DEPTH", diameter}}, 0, "concrete circle"};
    }
    const double depth = r.uniform(200, 1000), width = r.uniform(200, 1000);
    return {kConcreteRectangular, {{L"DEPTH", depth}, {L"WIDTH", width}}, 0, "concrete rectangle"};
}

bool isWall(int type) {
    return type == kWallRectangle || type == kWallTee || type == kWallTaperedTee;
}

/// How far the cutter's outline reaches along V and along D from its path, `at` along it: between the outlines of
/// the stations on either side, point by point, where it has several, as its ruled body runs.
struct Reach {
    double vLow = 0, vHigh = 0, dLow = 0, dHigh = 0;
};

Reach reachAt(VantrelSteelComponent& b, const AcGePoint3d& start, const AcGeVector3d& along, double at) {
    const AcGeVector3d v = b.getVVertical().normal(), d = b.getDirection().normal();
    struct Station {
        double at;
        Reach reach;
    };
    std::vector<Station> stations;
    SteelComponentData* data = b.get_steel_data_for_read();
    for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.isEmpty()) continue;
        AcGeVector3d sum;
        for (const AcGePoint3d& point : points) sum += point - start;
        const double station = (sum / points.length()).dotProduct(along);
        Reach reach{1e300, -1e300, 1e300, -1e300};
        for (const AcGePoint3d& point : points) {
            const AcGeVector3d offset = point - start;
            reach.vLow = std::min(reach.vLow, offset.dotProduct(v));
            reach.vHigh = std::max(reach.vHigh, offset.dotProduct(v));
            reach.dLow = std::min(reach.dLow, offset.dotProduct(d));
            reach.dHigh = std::max(reach.dHigh, offset.dotProduct(d));
        }
        stations.push_back({station, reach});
    }
    if (stations.empty()) return {};
    std::sort(stations.begin(), stations.end(), [](const Station& s1, const Station& s2) { return s1.at < s2.at; });
    if (stations.size() == 1 || at <= stations.front().at) return stations.front().reach;
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station &low = stations[i], &high = stations[i + 1];
        if (at > high.at || high.at - low.at <= 1e-9) continue;
        const double t = (at - low.at) / (high.at - low.at);
        const auto mix = [t](double first, double second) { return first + (second - first) * t; };
        return {mix(low.reach.vLow, high.reach.vLow), mix(low.reach.vHigh, high.reach.vHigh),
                mix(low.reach.dLow, high.reach.dLow), mix(low.reach.dHigh, high.reach.dHigh)};
    }
    return stations.back().reach;
}

enum class Approach { kAlongVertical, kAlongDirection, kSquare, kOblique };

const char* nameOf(Approach approach) {
    switch (approach) {
        case Approach::kAlongVertical: return "along V";
        case Approach::kAlongDirection: return "along D";
        case Approach::kSquare: return "square";
        default: return "oblique";
    }
}

/// A random member and the straight cutter it is coped into, with the cope's measures; null members where the host
/// made none.
struct Drawn {
    std::unique_ptr<VantrelSteelComponent> a, b;
    double gap = 0, setback = 0, length = 0;
    AcGePoint3d joined;
    AcGeVector3d away;
    bool joinedAtStart = true;
};

Drawn drawCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    Drawn drawn;
    const double cutterLength = r.uniform(2000, 4000);
    const int family = r.integer(0, 5);
    const endcut::Section cutter = family < 4    ? endcut::randomTapered(r, cutterLength)
                                   : family == 4 ? randomWall(r)
                                                 : randomConcrete(r);
    const bool wall = isWall(cutter.type);
    double cutterRotation = 0;
    if (!wall && r.chance(0.5)) cutterRotation = kPi / 2 * r.integer(1, 3);
    if (!wall && r.chance(0.2)) cutterRotation = r.uniform(0, 2 * kPi);
    const bool cutterMirrored = r.chance(0.3);
    AcGeVector3d along = r.direction();
    // A wall stands upright on its path whatever the path's slope; it runs level or rises gently.
    if (wall) {
        const double heading = r.uniform(0, 2 * kPi);
        const double slope = r.chance(0.6) ? 0.0 : r.uniform(-30, 30) * kPi / 180;
        along = AcGeVector3d(std::cos(heading) * std::cos(slope), std::sin(heading) * std::cos(slope), std::sin(slope));
    }
    const int position = r.integer(0, 2);
    const AcGePoint3d cutterStart = r.point(2000);
    const AcGePoint3d cutterEnd = cutterStart + along * cutterLength;
    auto b = endcut::memberOf(cutter, cutterStart, cutterEnd, cutterRotation, cutterMirrored);
    if (!b) return drawn;
    if (auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write())) {
        data->setTopOfWall(1);
        data->setPosInsertion(position);
        b->updateSolid();
    }
    trial.note("cutter %s (%d)%s rotation %.17g mirrored %d%s", cutter.name.c_str(), cutter.type,
               endcut::keysOf(cutter).c_str(), cutterRotation, cutterMirrored ? 1 : 0,
               wall ? (" position " + std::to_string(position)).c_str() : "");
    trial.note("cutter from (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g) length %.17g", cutterStart.x,
               cutterStart.y, cutterStart.z, along.x, along.y, along.z, cutterLength);

    const AcGeVector3d vertical = b->getVVertical().normal(), direction = b->getDirection().normal();
    const double at = cutterLength * r.uniform(0.3, 0.7);
    const Reach reach = reachAt(*b, cutterStart, along, at);
    const double halfDepth = (reach.vHigh - reach.vLow) / 2, halfWidth = (reach.dHigh - reach.dLow) / 2;
    const double reachB = std::max(halfDepth, halfWidth);
    if (!(reachB > 0)) {
        drawn.b = std::move(b);
        return drawn;
    }
    const AcGePoint3d centre = cutterStart + along * at + vertical * ((reach.vLow + reach.vHigh) / 2) +
                               direction * ((reach.dLow + reach.dHigh) / 2);

    const auto approach = static_cast<Approach>(r.integer(0, 3));
    AcGeVector3d away;
    double face = reachB;  // how far the cutter's outline reaches from its middle toward a
    switch (approach) {
        case Approach::kAlongVertical: {
            const bool up = r.chance(0.5);
            away = vertical * (up ? 1 : -1);
            face = halfDepth;
            break;
        }
        case Approach::kAlongDirection: {
            const bool plus = r.chance(0.5);
            away = direction * (plus ? 1 : -1);
            face = halfWidth;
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
    const int where = r.integer(0, 3);  // inside, at the face, just clear of it, past the cutter's axis
    double endAt = 0;
    if (where == 0) endAt = r.uniform(0, 0.9) * face;
    if (where == 1) endAt = face;
    if (where == 2) endAt = face + r.uniform(0, 5);
    if (where == 3) endAt = -r.uniform(0, 0.9) * face;
    const double shift = approach == Approach::kOblique ? 0 : r.uniform(-0.5, 0.5) * reachB;
    const AcGeVector3d aside = r.squareTo(away);
    const AcGePoint3d joined = centre + aside * shift + away * endAt;
    const bool shortMember = r.chance(0.25);
    const double length = shortMember ? r.uniform(1.5, 4) * reachB / std::max(sine, 0.2)
                                      : 2 * (3 * reachB + 900) / std::max(sine, 0.2) + r.uniform(500, 1500);
    const bool stationed = r.chance(0.25);
    const endcut::Section coped = stationed ? endcut::randomStationedSection(r, length) : endcut::randomSection(r);
    double copedRotation = 0;
    if (r.chance(0.5)) copedRotation = r.chance(0.4) ? kPi / 2 * r.integer(1, 3) : r.uniform(0, 2 * kPi);
    const bool copedMirrored = !stationed && r.chance(0.3);
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    const double setback = r.chance(0.5) ? 0.0 : r.uniform(1, 20);
    const AcGePoint3d far = joined + away * length;
    auto a = joinedAtStart ? endcut::memberOf(coped, joined, far, copedRotation, copedMirrored)
                           : endcut::memberOf(coped, far, joined, copedRotation, copedMirrored);
    if (!a) return drawn;
    trial.note(
        "coped %s (%d)%s rotation %.17g mirrored %d, %s %.17g along the cutter, end at %.17g of face %.17g, "
        "shift %.17g, length %.17g",
        coped.name.c_str(), coped.type, endcut::keysOf(coped).c_str(), copedRotation, copedMirrored ? 1 : 0,
        nameOf(approach), at, endAt, face, shift, length);
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g, setback %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap, setback);
    drawn.a = std::move(a);
    drawn.b = std::move(b);
    drawn.gap = gap;
    drawn.setback = setback;
    drawn.length = length;
    drawn.joined = joined;
    drawn.away = away;
    drawn.joinedAtStart = joinedAtStart;
    return drawn;
}

/// A random member coped into a random tapered, haunched, wall or concrete cutter on a line.
trials::Verdict loftedLineCope(trials::Trial& trial) {
    Drawn d = drawCope(trial);
    if (!d.b) return trials::Verdict::wrong("no cutter");
    if (!d.a) return trials::Verdict::wrong("no coped member, or the cutter has no outline");
    return endcut::judgeApproach(trial, *d.a, *d.b, d.gap, d.setback, d.joined, d.away, d.length, d.joinedAtStart);
}

TEST_F(CopeLoftedLineTrials, CopesIntoStraightTaperedWallAndConcreteCuttersLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally = trials::run("cope-lofted-line", 50, 30.0, loftedLineCope);
    EXPECT_EQ(tally.wrong, 0);
}

// A tapered wide flange 3000 long along X, 100 deep at one end and 700 at the other, its flanges 200 by 15 and centred
// on its path, is 340 deep 1200 from its shallow end: its flanges lie 155 to 170 from its axis, their tips 100 out
// along D. A wide flange 600 deep comes along D with its web across the flanges, its end 50 inside their tips, or at
// them with a gap of 5. The cutter's copy, lengthened by the beam's depth at its shallow end, would be -20 deep there:
// it was lengthened all the same with its shallow end kept 100 deep, 400 deep at the beam, and its cut, between
// flange faces 185 from the axis, left 15,000 mm3 of the web inside the flanges, or in the gap. The copy is now
// lengthened only half way to where its slopes come to nothing (250, where it is 50 deep): the cut follows the flanges.
// Found as cope-lofted-line 0x48cd40b0be6620a2: a beam 619 deep at the tips of a tapered flange 122 to 886 deep.
// A pipe 502 across coming along a rectangular wall's vertical beside it, its end level with the wall's face and 465
// to its side, clear of the wall, whose cut took 737 cm3 of it (42f7): the cope is not made.
TEST_F(CopeLoftedLineTrials, ARandomCopeOfAMemberClearOfTheCutterIsNotMade) {
    trials::expectFound("cope-lofted-line", {{0x30bfb5a9c47f42f7ull, trials::Verdict::Kind::refused}}, loftedLineCope);
}

// A wide flange 862 deep and 797 wide lying 16 degrees off the line of a level rectangular wall 2929 deep and 251
// wide, its joined end 82 before the wall's start along that line and running away from it, farther than the gap of 14
// from the wall itself: the wall's copy runs on past the wall's start by the member's size, 862, and the member's end
// lies in that run, where its section crosses the wall's outline. It is cut there as if it met the wall, by about
// 165 of its length (5da9).
TEST_F(CopeLoftedLineTrials, AMemberLyingPastAWallsStartWithinItsCopysRunOnIsCut) {
    trials::expectFound("cope-lofted-line", {{0xe454e4b750bf5da9ull, trials::Verdict::Kind::right}}, loftedLineCope);
}

TEST_F(CopeLoftedLineTrials, ACutterLengthenedPastWhereItsTaperComesToNothingStillCutsAlongItsFlanges) {
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 600}, {L"WIDTH", 200}, {L"TF", 15}, {L"TW", 10}}};
    const struct {
        bool shallowAtStart;
        double inside, gap;
    } cases[] = {{true, 50, 0}, {true, 0, 5}, {false, 50, 0}, {false, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shallowAtStart ? "shallow start" : "shallow end") + ", " + std::to_string(c.inside) +
                     " inside, gap " + std::to_string(c.gap));
        const endcut::Section cutter{kTaperedWideFlange,
                                     {{L"DEPTHST", c.shallowAtStart ? 100.0 : 700.0},
                                      {L"DEPTHEND", c.shallowAtStart ? 700.0 : 100.0},
                                      {L"BF_TOP", 200},
                                      {L"TF_TOP", 15},
                                      {L"BF_BOTTOM", 200},
                                      {L"TF_BOTOM", 15},
                                      {L"TW", 10}}};
        auto b = endcut::memberOf(cutter, AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
        const AcGeVector3d d = b->getDirection().normal();
        ASSERT_TRUE(d.isEqualTo(-AcGeVector3d::kYAxis));
        const double at = c.shallowAtStart ? 1200 : 1800;
        const AcGePoint3d joined = AcGePoint3d(at, 0, 0) + d * (100 - c.inside);
        auto a = endcut::memberOf(beam, joined, joined + d * 1500, 0, false);
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, c.gap, AcGePlane(joined + d * 750, d), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

// A tapered wide flange 2000 long along X, 90 or 130 deep at its start and 900 at its end, its flanges 300 by 40:
// its web is 10 or 50 high at its start and comes to nothing 2000 * 10 / 810 = 24.7 or 2000 * 50 / 770 = 129.9
// before it. A wide flange 400 deep comes along D with its end 50 inside the flanges' tips, 100 or 600 from the start.
// Lengthened at its start half way to where its depth would come to nothing, 45 or 65 deep, the copy's flanges crossed
// there and the cope was refused; lengthened half way to where its web would, its cut follows the flanges.
TEST_F(CopeLoftedLineTrials, ACutterWhoseWebNarrowsToNothingBeforeItsEndIsLengthenedWithAWebStill) {
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 400}, {L"WIDTH", 200}, {L"TF", 15}, {L"TW", 10}}};
    for (const double shallow : {90.0, 130.0}) {
        const endcut::Section cutter{kTaperedWideFlange,
                                     {{L"DEPTHST", shallow},
                                      {L"DEPTHEND", 900},
                                      {L"BF_TOP", 300},
                                      {L"TF_TOP", 40},
                                      {L"BF_BOTTOM", 300},
                                      {L"TF_BOTOM", 40},
                                      {L"TW", 20}}};
        auto b = endcut::memberOf(cutter, AcGePoint3d::kOrigin, AcGePoint3d(2000, 0, 0), 0, false);
        const AcGeVector3d d = b->getDirection().normal();
        for (const double at : {100.0, 600.0}) {
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE(std::to_string(shallow) + " deep, " + std::to_string(at) + " along, gap " +
                             std::to_string(gap));
                const AcGePoint3d joined = AcGePoint3d(at, 0, 0) + d * 100;
                auto a = endcut::memberOf(beam, joined, joined + d * 1500, 0, false);
                trials::Trial trial("cope-lofted-line", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + d * 750, d), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
            }
        }
    }
}

}  // namespace

namespace {

// A wide flange 100 deep and 50 wide, 200 long, stands along the vertical of a tapered wide flange 400 to 500 deep
// along X, centred on its axis 1500 along it, where the cutter is 450 deep and 200 wide: the beam lies wholly within
// the cutter's outline, and the face cut from its top face takes all of it. Its cope solids were handed out with
// success, and the member coped by them had no body left; such a cope is not made, and the member keeps its body. Found
// as cope-lofted-line 0x30bfb5a9c47f42f6: a beam 199 deep, 1050 long, along the vertical of a haunched wide flange, its
// joined end below the axis, whose cut from the face beyond took the part outside the cutter as well.
TEST_F(CopeLoftedLineTrials, ACopeThatWouldTakeTheWholeMemberIsNotMade) {
    const endcut::Section cutter{kTaperedWideFlange,
                                 {{L"DEPTHST", 400},
                                  {L"DEPTHEND", 500},
                                  {L"BF_TOP", 200},
                                  {L"TF_TOP", 15},
                                  {L"BF_BOTTOM", 200},
                                  {L"TF_BOTOM", 15},
                                  {L"TW", 10}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 100}, {L"WIDTH", 50}, {L"TF", 6}, {L"TW", 4}}};
    auto b = endcut::memberOf(cutter, AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
    const AcGePoint3d joined(1500, 0, -100), far(1500, 0, 100);
    auto a = endcut::memberOf(beam, joined, far, 0, false);
    trials::Trial trial("cope-lofted-line", 0);
    const trials::Verdict verdict =
        endcut::judgeCope(trial, *a, *b, 0, AcGePlane(AcGePoint3d(1500, 0, 0), AcGeVector3d::kZAxis), 0);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused) << verdict.why;

    trials::Trial found("cope-lofted-line", 0x30bfb5a9c47f42f6ull);
    const trials::Verdict again = loftedLineCope(found);
    EXPECT_EQ(again.kind, trials::Verdict::Kind::refused) << again.why << "\n" << found.inputs();
}

}  // namespace

namespace {

// A tee wall 2000 high on a flange 400 wide and 100 thick, its stem 200 thick centred on its path, rises at 30 degrees
// along X from the origin, 3000 long. Its outlines stand upright at its ends and its body runs on from the first along
// the path: it reaches along the path from 0 to 3000 + 2000 sin 30 = 4000. A round bar 100 across comes down along the
// member's vertical (-sin 30, 0, cos 30), square to the path. 800 along it, its end 200 along its axis above the path
// lies inside the stem, which it leaves through the wall's start face 800 / tan 30 = 1386 above the path; 3500 along,
// past the path's end, its end 1200 above the path lies inside the top of the stem, which reaches back there past
// the end face from 500 / tan 30 = 866 to 2000 cos 30 = 1732 above the path. The lofts of the face cut ran between
// chains drawn in the upright outlines and closed square to the path: from the section square to the path through the
// top of the start outline, 1000 along it less the 100 by which the cutter's copy is lengthened there, and both bars
// were left inside the wall (the first found as cope-lofted-line 0x44272b8853ed6c36, a round bar 96 across coming
// down into a tee wall 2773 high rising at 27 degrees, 1,824,937 mm3 of it left inside). Laid into the sections square
// to the path through the path's ends, the lofts still stopped 100 past the path's end and missed the second. Laid
// into those through the lowest point of the start outline and the highest of the end outline, they take in the body
// (0xc3961d4d81399740, a tube coped obliquely into a tee wall rising at 24 degrees, and 0xb9e9e489ab4771c1, a cone
// into one falling at 29 degrees, left 1,249,360 and 1,855,417 mm3 inside).
TEST_F(CopeLoftedLineTrials, ACopeIntoARisingWallFollowsTheWallsBody) {
    const endcut::Section wall{
        kWallTee,
        {{L"DEPTH", 2000}, {L"WIDTH", 400}, {L"TF", 100}, {L"FLANGELEFTWIDTH", 100}, {L"FLANGERIGHTWIDTH", 100}}};
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 100}}};
    const double slope = kPi / 6;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), up(-std::sin(slope), 0, std::cos(slope));
    const struct { double at, above, gap; } cases[] = {{800, 200, 0}, {800, 200, 5}, {3500, 1200, 0}, {3500, 1200, 5}};
    for (const auto& c : cases) {
        const double gap = c.gap;
        SCOPED_TRACE(std::to_string(c.at) + " along, gap " + std::to_string(gap));
        auto b = endcut::memberOf(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 3000, 0, false);
        auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(1);
        data->setPosInsertion(1);
        b->updateSolid();
        ASSERT_TRUE(b->getVVertical().normal().isEqualTo(up, AcGeTol()));
        const AcGePoint3d joined = AcGePoint3d::kOrigin + along * c.at + up * c.above;
        auto a = endcut::memberOf(bar, joined, joined + up * 4000, 0, false);
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + up * 2000, up), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
    for (const uint64_t seed : {0x44272b8853ed6c36ull, 0xc3961d4d81399740ull, 0xb9e9e489ab4771c1ull}) {
        trials::Trial found("cope-lofted-line", seed);
        const trials::Verdict again = loftedLineCope(found);
        EXPECT_EQ(again.kind, trials::Verdict::Kind::right) << again.why << "\n" << found.inputs();
    }
}

}  // namespace

namespace {

/// The coped member's volume once every cope solid is taken out of it, as the application applies a cope; -1 without
/// a cope solid or where a subtraction fails.
double copedVolume(VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                   const AcGeVector3d& hint = AcGeVector3d(), double setback = 0) {
    AcArray<AcGeVector3d> dirs;
    AcArray<AcDb3dSolid*> made;
    int end = -1;
    const AcArray<AcDbSurface*> surfaces =
        DbxUtils::GetSurfaceBySectionToCope(&a, &b, dirs, end, gap, hint, made, setback);
    for (AcDbSurface* surface : surfaces) delete surface;
    std::vector<std::unique_ptr<AcDb3dSolid>> solids(made.begin(), made.end());
    if (solids.empty()) return -1;
    AcDb3dSolid coped(a);
    for (const auto& solid : solids) {
        AcDb3dSolid cutter(*solid);
        if (coped.booleanOper(AcDb::kBoolSubtract, &cutter) != Acad::eOk) return -1;
    }
    return coped.isNull() ? 0 : trials::kernelVolume(coped.body());
}

std::unique_ptr<VantrelSteelComponent> risingTeeWall(double slope, int topMode, double length = 3000) {
    const endcut::Section wall{
        kWallTee,
        {{L"DEPTH", 2000}, {L"WIDTH", 400}, {L"TF", 100}, {L"FLANGELEFTWIDTH", 100}, {L"FLANGERIGHTWIDTH", 100}}};
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    auto b = endcut::memberOf(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * length, 0, false);
    auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
    if (data == nullptr) return nullptr;
    data->setTopOfWall(topMode);
    data->setWallTopElevation(2000);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

// A tee wall 3000 long with its top level at 2000, its stem 200 thick centred on its path, rises along X from the
// origin at 10 to 30 degrees; the body is its upright start outline run along the path and cut level at 2000. A round
// bar 100 across comes straight down into the stem 1000, 1500 and 2000 along the path, its end at 1700: the cope takes
// all of it below the top, grown by the gap, and leaves 3000 - 300 - gap of it. Laid into sections square to the path
// through the foot of its start outline, the lofts' top ran from the top of that outline down to the end's, below the
// level top, and left up to 1,951,595 mm3 of the bar inside the wall, with success.
TEST_F(CopeLoftedLineTrials, ACopeIntoALevelTopWallOnARisingPathTakesTheBarDownFromItsTop) {
    const double radius = 50;
    for (const double degrees : {10.0, 20.0, 30.0}) {
        auto b = risingTeeWall(degrees * kPi / 180, 0);
        ASSERT_NE(b, nullptr);
        for (const double at : {1000.0, 1500.0, 2000.0}) {
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE(std::to_string(degrees) + " degrees, " + std::to_string(at) + " along, gap " +
                             std::to_string(gap));
                const AcGePoint3d end(at * std::cos(degrees * kPi / 180), 0, 1700);
                auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                          end + AcGeVector3d::kZAxis * 3000, 0, false);
                trials::Trial trial("cope-lofted-line", 0);
                const trials::Verdict verdict = endcut::judgeCope(
                    trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kZAxis * 1500, AcGeVector3d::kZAxis), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
                EXPECT_NEAR(copedVolume(*a, *b, gap), kPi * radius * radius * (2700 - gap), 1e-3);
            }
        }
    }
}

// The tee wall above, its top level at 2000, rising from the origin to 1880 at its end, 120 below the top: taller there
// than its flange, 100 thick, and built. A round bar 40 across coming down or up 2800 along the path, its end inside
// the stem: the cutter's copy, lengthened by the bar's size at the end nearer the bar, ends 95 below the top, within
// its flange's thickness, and has no end outline and no body. The cope is not made, and the bar keeps its body.
TEST_F(CopeLoftedLineTrials, ACopeIntoALevelTopTeeWallWhoseLengthenedEndComesWithinItsFlangeOfTheTopIsNotMade) {
    const double slope = std::asin(1880.0 / 3000);
    auto b = risingTeeWall(slope, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->updateSolid());
    const double foot = 2800 * std::sin(slope);
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "from above" : "from below");
        const AcGePoint3d end(2800 * std::cos(slope), 0, (foot + 2000) / 2);
        const AcGeVector3d away = down ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 40}}}, end, end + away * 3000, 0, false);
        ASSERT_NE(a, nullptr);
        const double whole = trials::kernelVolume(a->body());
        EXPECT_EQ(copedVolume(*a, *b, 5), -1);
        EXPECT_EQ(trials::kernelVolume(a->body()), whole);
    }
}

// The wall of the case above, its top 2000 above its path, rising or falling at 30 degrees, and a round bar 100 across
// along its vertical, square to the path, that leaves the wall through one of its upright end faces. The cutter's
// copy is lengthened by the bar's size, 100, at the end nearer the bar, and the cut runs on to that copy's upright end
// face grown by the gap, as on a level wall: a plane 100 along the path past the wall's own, which the bar's axis
// crosses |d + 100| / tan 30 from the path, d being how far along the path the axis lies inside the wall's end at the
// path (less than 0 past it); the gap moves that crossing 2 gap along the bar. The lofts laid into sections square to
// the path from the foot of the start outline and the head of the end outline reached on past those faces, to where
// the section through that foot or head meets the stem's top or foot carried on: the bar 800 along the rising path,
// coming down to 200 from the path, was cut to the top of the stem, 2000 cos 30 = 1732.05 from the path, losing the
// 1732.05 - 900 / tan 30 = 173.2 of it that lies beyond the copy's face (346.41 beyond the wall's own) with success.
TEST_F(CopeLoftedLineTrials, ACopeBesideARisingOrFallingWallsUprightEndFaceStopsAtThatFace) {
    const double radius = 50, run = 100, tangent = std::tan(kPi / 6);
    const struct {
        const char* name;
        double degrees, at, end;  // the bar's axis at `at` along the path, its end `end` from the path
        bool down;                // coming down from above the path, else up from below it
        double inside;            // how far along the path the bar lies inside the face that it leaves by, at the path
    } cases[] = {{"rising, start face", 30, 800, 200, true, 800},
                 {"rising, end face", 30, 3500, 1200, false, 3000 - 3500},
                 {"falling, start face", -30, -500, 1200, false, -500},
                 {"falling, end face", -30, 2200, 200, true, 3000 - 2200}};
    for (const auto& c : cases) {
        const double slope = c.degrees * kPi / 180;
        auto b = risingTeeWall(slope, 1);
        ASSERT_NE(b, nullptr);
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), up(-std::sin(slope), 0, std::cos(slope));
        const AcGeVector3d away = c.down ? up : -up;
        const AcGePoint3d joined = AcGePoint3d::kOrigin + along * c.at + up * c.end;
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined, joined + away * 4000, 0,
                                  false);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::string(c.name) + ", gap " + std::to_string(gap));
            // Where the bar's axis leaves the copy's face grown by the gap, from the path.
            const double leaves = std::abs(c.inside + run) / tangent + (c.down ? 2 : -2) * gap;
            const double cut = std::abs(leaves - c.end);
            EXPECT_NEAR(copedVolume(*a, *b, gap), kPi * radius * radius * (4000 - cut), 1e-3);
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * 2000, away), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

/// A round bar square to the path of a tee wall that rises or falls at 15 to 30 degrees, its top its height above the
/// path or, on a rising path, level at its height above the end, joined inside the wall beside one of its upright end
/// faces and leaving the wall through that face. Inside the wall near either face a level top lies no nearer the path
/// than a top at that face's height above it would, and the bar keeps below it. The cope
/// takes the bar from its end to where its axis crosses the plane of the cutter copy's end outline grown by the gap:
/// the wall's own end face, moved along the path by the bar's size at the end of the wall nearer the bar, where the
/// copy is lengthened. The face crosses the bar within r / tan slope of its axis's crossing, which lies that far and
/// more from the bar's end and from the wall's top and foot. The closed form is the bar's volume less that stretch.
trials::Verdict wallEndCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const double height = r.uniform(1800, 3200), length = r.uniform(2000, 4000), flangeWidth = r.uniform(400, 800);
    const double flange = flangeWidth * r.uniform(0.1, 0.35), stem = flangeWidth - 2 * flange;
    const double slope = r.uniform(15, 30) * kPi / 180 * (r.chance(0.5) ? 1 : -1), heading = r.uniform(0, 2 * kPi);
    const double radius = r.uniform(15, std::min(0.4 * stem, 60.0)), gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    const bool atStart = r.chance(0.5);
    // Along the bar (+1 along the wall's vertical) its axis leaves the wall through the face.
    const double outward = (atStart ? 1 : -1) * (slope > 0 ? 1 : -1);
    const double sine = std::abs(std::sin(slope)), top = height * std::cos(slope), size = 2 * radius;
    const double spread = radius * std::cos(slope) / sine, farthest = (size * std::cos(slope) + gap) / sine;
    // Where the axis crosses the wall's own face, from the path, and the bar's end.
    const double room = top - 2 * spread - farthest - 40;
    const double crossing = outward > 0 ? r.uniform(spread + 30, spread + 30 + room)
                                        : r.uniform(farthest + spread + 10, farthest + spread + 10 + room);
    const double end =
        outward > 0 ? r.uniform(20, crossing - spread - 10) : r.uniform(crossing + spread + 10, top - 20);
    const double at = (atStart ? 0 : length) + crossing * std::tan(slope);
    const double shift = r.uniform(-1, 1) * (stem / 2 - radius - 5);
    const AcGePoint3d start = r.point(2000);
    const bool levelTop = slope > 0 && r.chance(0.5);

    const AcGeVector3d level(std::cos(heading), std::sin(heading), 0);
    const AcGeVector3d along = level * std::cos(slope) + AcGeVector3d::kZAxis * std::sin(slope);
    const AcGeVector3d up = -level * std::sin(slope) + AcGeVector3d::kZAxis * std::cos(slope);
    // A level top lies the wall's height above the path's end, and higher above its start.
    const double depth = levelTop ? height + length * sine : height;
    const endcut::Section wall{kWallTee,
                               {{L"DEPTH", depth},
                                {L"WIDTH", flangeWidth},
                                {L"TF", 100},
                                {L"FLANGELEFTWIDTH", flange},
                                {L"FLANGERIGHTWIDTH", flange}}};
    auto b = endcut::memberOf(wall, start, start + along * length, 0, false);
    if (!b) return trials::Verdict::wrong("no wall");
    auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
    if (data == nullptr) return trials::Verdict::wrong("no wall data");
    data->setTopOfWall(levelTop ? 0 : 1);
    data->setWallTopElevation(levelTop ? start.z + depth : height);
    data->setPosInsertion(1);
    b->updateSolid();
    if (!b->getVVertical().normal().isEqualTo(up, AcGeTol())) return trials::Verdict::wrong("the wall's vertical");
    const AcGeVector3d aside = up.crossProduct(along).normal(), away = up * outward;
    const AcGePoint3d joined = start + along * at + up * end + aside * shift;
    // The copy is lengthened at the end of the wall nearer to where the bar's axis meets the path's line.
    const bool lengthened = (at < length / 2) == atStart;
    const double leaves = crossing + outward * ((lengthened ? size : 0.0) * std::cos(slope) + gap) / sine;
    // Long enough that its far half lies clear of the cut, and its middle past the wall's top or foot, so that the
    // joined end is the one coped.
    const double cut = outward * (leaves - end);
    const double barLength = 2 * std::max(cut + spread, outward > 0 ? top - end : end) + 1000;
    trial.note(
        "tee wall %.17g high, flange %.17g wide, flanges %.17g, from (%.17g, %.17g, %.17g), slope %.17g, heading "
        "%.17g, length %.17g, %s top",
        height, flangeWidth, flange, start.x, start.y, start.z, slope, heading, length, levelTop ? "level" : "sloping");
    trial.note("round bar %.17g across %.17g along, end %.17g from the path, %s, shift %.17g, gap %.17g: cut %.17g",
               size, at, end, outward > 0 ? "up" : "down", shift, gap, cut);
    auto a =
        endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", size}}}, joined, joined + away * barLength, 0, false);
    if (!a) return trials::Verdict::wrong("no bar");
    const double expected = kPi * radius * radius * (barLength - cut);
    const double left = copedVolume(*a, *b, gap);
    if (left < 0) return trials::Verdict::refused("no cope");
    if (trials::relative(left, expected) > 1e-7)
        return trials::Verdict::wrong("%.17g left of the bar, expected %.17g", left, expected);
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (barLength / 2), away), 0);
}

TEST_F(CopeLoftedLineTrials, CopesBesideARisingOrFallingWallsUprightEndFacesStopAtThoseFaces) {
    const trials::Tally tally = trials::run("cope-wall-ends", 20, 30.0, wallEndCope);
    EXPECT_EQ(tally.wrong, 0);
}

// A tee wall 3000 long, its top 2000 above its level path along X, and a round bar 100 across coming down at 30 degrees
// to the vertical in the plane of the path, its end 300 along and 200 up inside the stem, leaving the wall through its
// start face. The cutter's copy is lengthened by the bar's size, 100, at the start, and the cope takes the bar up to
// where its axis crosses that copy's start face grown by the gap, x = -100 - gap: (300 + 100 + gap) / sin 30 of it. A
// setback plays no part in a cope into a tee wall.
TEST_F(CopeLoftedLineTrials, ACopeBesideALevelWallsEndFaceStopsAtItsCopysFace) {
    const double radius = 50, tilt = kPi / 6;
    auto b = risingTeeWall(0, 1);
    ASSERT_NE(b, nullptr);
    const AcGeVector3d away(-std::sin(tilt), 0, std::cos(tilt));
    const AcGePoint3d joined(300, 0, 200);
    auto a =
        endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined, joined + away * 4000, 0, false);
    for (const double gap : {0.0, 5.0}) {
        for (const double setback : {0.0, 40.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap) + ", setback " + std::to_string(setback));
            const double cut = (300 + 100 + gap) / std::sin(tilt);
            EXPECT_NEAR(copedVolume(*a, *b, gap, AcGeVector3d(), setback), kPi * radius * radius * (4000 - cut), 1e-3);
        }
    }
}

// A tee wall 1500 long, its top 2000 above its path rising at 30 degrees along X, and a round bar 100 across lying
// along Y with its axis in the wall's upright start face x = 0, 1700 up, its end 50 inside the stem (200 thick about
// the path) and coming in from the +Y side, coped with a hint toward that side. The bar's line meets the path 850 along
// it, nearer its end, where the copy is lengthened: at the start the cut stops at the wall's own face grown by the gap.
// The side cut takes the bar from its end to the stem's face grown by the gap, 150 + gap of it, but only the part of
// its disc inside x = -gap: a circular segment of area r^2 (pi - acos(gap / r)) + gap sqrt(r^2 - gap^2).
TEST_F(CopeLoftedLineTrials, AHintedSideCutBesideARisingWallsStartFaceTakesOnlyWhatLiesInsideIt) {
    const double radius = 50;
    auto b = risingTeeWall(kPi / 6, 1, 1500);
    ASSERT_NE(b, nullptr);
    const AcGePoint3d joined(0, -50, 1700);
    auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                              joined + AcGeVector3d::kYAxis * 3000, 0, false);
    for (const double gap : {0.0, 5.0}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        const double segment =
            radius * radius * (kPi - std::acos(gap / radius)) + gap * std::sqrt(radius * radius - gap * gap);
        EXPECT_NEAR(copedVolume(*a, *b, gap, AcGeVector3d::kYAxis),
                    kPi * radius * radius * 3000 - segment * (150 + gap), 1e-3);
    }
}

// The wall of the level-top case above, rising at 30 degrees, 3000 long, and a round bar 100 across coming straight
// down to 1700 beside one of its upright end faces, its axis 40 outside the wall: x from -90 to 10 at the start face
// x = 0, its last 10 inside the stem, which stands there up to the level top at 2000. The cutter's copy is lengthened
// by the bar's size, 100 along the path, at that end, and the cope takes the bar from its end up to the top grown by
// the gap, 300 + gap of it, but only the part of its disc inside the copy's face grown by the gap, a chord
// c = 100 cos 30 + gap - 40 from its axis: all but a circular segment of area r^2 acos(c / r) - c sqrt(r^2 - c^2).
// The lofts between a level-top wall's upright chains were closed along the wall's vertical, square to the path, so
// that the start cap leaned from the top of the copy's start outline into the wall by (2000 - z) tan 30 and the end
// cap out past the end: beside the start the stretch of the bar inside the stem below z = 1850 (a segment of
// r^2 acos 0.8 - 40 x 30 = 408.7 mm2 over some 140 of height, about 58,000 mm3) stayed inside the wall, handed out
// with success, and beside the end the cope took the bar's whole disc past the copy's face.
TEST_F(CopeLoftedLineTrials, ACopeBesideALevelTopRisingWallsEndFaceStopsAtItsCopysFace) {
    const double radius = 50, length = 3000, reach = 100 * std::cos(kPi / 6);
    for (const bool atStart : {true, false}) {
        auto b = risingTeeWall(kPi / 6, 0, length);
        ASSERT_NE(b, nullptr);
        const double face = atStart ? 0 : length * std::cos(kPi / 6);
        const AcGePoint3d end(atStart ? face - 40 : face + 40, 0, 1700);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end + AcGeVector3d::kZAxis * 3000, 0, false);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::string(atStart ? "start" : "end") + " face, gap " + std::to_string(gap));
            const double chord = reach + gap - 40;
            const double segment = chord < radius ? radius * radius * std::acos(chord / radius) -
                                                        chord * std::sqrt(radius * radius - chord * chord)
                                                  : 0.0;
            EXPECT_NEAR(copedVolume(*a, *b, gap),
                        kPi * radius * radius * 3000 - (kPi * radius * radius - segment) * (300 + gap), 1e-3);
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kZAxis * 1500, AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

// The same wall and bar, the bar coming straight up from below to 300 above the start or to 1800, 300 above the end,
// into the stem through the wall's foot, which runs up the path, z = s tan 30 at s along it, its axis 40 outside the
// face. The cope takes the bar from its end down to that foot grown by the gap, z = s tan 30 - gap / cos 30, but only
// the part of its disc inside the copy's face grown by the gap, d = 100 cos 30 + gap - 40 from its axis: with u
// measured from the axis toward the wall, of area A = pi r^2 less the segment beyond d, and first moment
// M = 2/3 (r^2 - d^2)^1.5 about the axis, the volume (z_end + gap / cos 30 - s_axis tan 30) A -+ tan 30 M. Closed along
// the wall's vertical, the start cap leaned out past the copy's face and cut 28,729 mm3 too much at no gap, and the end
// cap leaned into the wall and left 38,018 mm3 of the bar inside it, with success.
TEST_F(CopeLoftedLineTrials, ACopeFromBelowBesideALevelTopRisingWallsEndFaceStopsAtItsCopysFace) {
    const double radius = 50, length = 3000, slope = kPi / 6, tangent = std::tan(slope);
    const double reach = 100 * std::cos(slope);
    auto b = risingTeeWall(slope, 0, length);
    ASSERT_NE(b, nullptr);
    for (const bool atStart : {true, false}) {
        const double face = atStart ? 0 : length * std::cos(slope), axis = atStart ? face - 40 : face + 40;
        const double top = (atStart ? 0 : length * std::sin(slope)) + 300;
        const AcGePoint3d end(axis, 0, top);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end - AcGeVector3d::kZAxis * 3000, 0, false);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::string(atStart ? "start" : "end") + " face, gap " + std::to_string(gap));
            const double d = reach + gap - 40;
            const double segment =
                d < radius ? radius * radius * std::acos(d / radius) - d * std::sqrt(radius * radius - d * d) : 0.0;
            const double area = kPi * radius * radius - segment;
            const double moment = d < radius ? 2.0 / 3 * std::pow(radius * radius - d * d, 1.5) : 0.0;
            const double cut =
                (top + gap / std::cos(slope) - axis * tangent) * area - (atStart ? 1 : -1) * tangent * moment;
            EXPECT_NEAR(copedVolume(*a, *b, gap), kPi * radius * radius * 3000 - cut, 1e-3);
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(end - AcGeVector3d::kZAxis * 1500, -AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

/// A wall 2000 long from the origin along X, rising or falling at `degrees`, its top level at 2000, "DEPTH" 2000 (its
/// height at the start), centred on its path: rectangular and 200 thick, or a tee 400 wide on a flange 100 thick with
/// a stem 200 thick.
std::unique_ptr<VantrelSteelComponent> levelTopWall(int type, double degrees) {
    const double slope = degrees * kPi / 180;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const endcut::Section rectangle{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}};
    const endcut::Section tee{
        kWallTee,
        {{L"DEPTH", 2000}, {L"WIDTH", 400}, {L"TF", 100}, {L"FLANGELEFTWIDTH", 100}, {L"FLANGERIGHTWIDTH", 100}}};
    auto b = endcut::memberOf(type == kWallTee ? tee : rectangle, AcGePoint3d::kOrigin,
                              AcGePoint3d::kOrigin + along * 2000, 0, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return nullptr;
    data->setTopOfWall(0);
    data->setWallTopElevation(2000);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

// The tee wall above, level or rising or falling at 20 degrees, but "DEPTH" 1500 while its top elevation stays at 2000:
// its upright outlines stand up to 2000 and its body is cut level at 1500. A round bar 100 across coming straight down
// 1000 along over the stem, its end at 1400, loses its stretch up to the body's top grown by the gap, 100 + gap. The
// face cut over the top stood on the outlines' tops and took the bar up to 2000 + gap, with success.
TEST_F(CopeLoftedLineTrials, AFaceCutOverALevelTopTeeWallStandsAtItsBodysTop) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    for (const double degrees : {-20.0, 0.0, 20.0}) {
        const double slope = degrees * kPi / 180;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
        auto b = endcut::memberOf(endcut::Section{kWallTee,
                                                  {{L"DEPTH", 1500},
                                                   {L"WIDTH", 400},
                                                   {L"TF", 100},
                                                   {L"FLANGELEFTWIDTH", 100},
                                                   {L"FLANGERIGHTWIDTH", 100}}},
                                  AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 2000, 0, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(0);
        data->setWallTopElevation(2000);
        data->setPosInsertion(1);
        b->updateSolid();
        const AcGePoint3d joined(1000, 0, 1400);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                                  joined + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees, gap " + std::to_string(gap));
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - 100 - gap), 1e-9 * disc * length);
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    }
}

// A round bar 100 across or a rectangular tube 100 by 80, 6 thick, coming straight down or up at s along the wall's
// path, where its foot lies at z = s sin, well inside the wall's thickness. From above, ending below the level top,
// the cope takes it from its end up to the top grown by the gap; ending above the top by more than the gap, nothing.
// From below, ending inside the wall or above its top, it takes it from its end down to the foot grown by the gap,
// z = s sin - gap / cos, which the foot's plane meets on the member's axis: the section is symmetric about it, so
// the stretch cut holds the section's area times the length along the axis. The rectangular wall's cut prisms ran
// from the start outline of its copy along the path, their top parallel to it and level with the top only at the
// copy's start, 100 before the path's: rising at 30 degrees they took the bar 500 along down from 1700 up to 2300,
// and falling their top lay below the level top; such copes were not made. A falling wall's body stood only up to its
// lower end plus "DEPTH", 2000 - 2000 sin below the top that its outlines, and a cope into a tee, follow.
TEST_F(CopeLoftedLineTrials, ACopeIntoALevelTopWallOnASlopeTakesTheMemberToItsTopOrFoot) {
    const double radius = 50, length = 8000;
    const double tubeArea = 100 * 80 - 88 * 68;
    const struct {
        const char* name;
        endcut::Section section;
        double area;
    } members[] = {{"bar", {kRoundBar, {{L"DEPTH", 2 * radius}}}, kPi * radius * radius},
                   {"tube", {kStructuralTubing, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TDES", 6}}}, tubeArea}};
    const struct {
        double share;  // of the path's length, where the member comes
        double end;    // its end's height, from the foot where `fromFoot`
        bool down, fromFoot;
    } approaches[] = {
        {0.25, 1700, true, false}, {0.5, 2100, true, false}, {0.5, 300, false, true}, {0.5, 2200, false, false}};
    for (const int type : {kWallRectangle, kWallTee}) {
        for (const double degrees : {-45.0, -20.0, 20.0, 45.0}) {
            const auto b = levelTopWall(type, degrees);
            ASSERT_NE(b, nullptr);
            const double slope = degrees * kPi / 180;
            for (const auto& m : members) {
                for (const auto& c : approaches) {
                    const double s = 2000 * c.share, foot = s * std::sin(slope);
                    const double endZ = c.fromFoot ? foot + c.end : c.end;
                    const AcGePoint3d end(s * std::cos(slope), 0, endZ);
                    const AcGeVector3d away = c.down ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
                    auto a = endcut::memberOf(m.section, end, end + away * length, 0, false);
                    ASSERT_NE(a, nullptr);
                    for (const double gap : {0.0, 5.0}) {
                        SCOPED_TRACE(std::to_string(type) + ", " + std::to_string(degrees) + " degrees, " + m.name +
                                     " " + std::to_string(s) + " along, end at " + std::to_string(endZ) + ", gap " +
                                     std::to_string(gap));
                        const double cut =
                            c.down ? std::max(0.0, 2000 + gap - endZ) : endZ - (foot - gap / std::cos(slope));
                        const double whole = m.area * length;
                        EXPECT_NEAR(copedVolume(*a, *b, gap), whole - m.area * cut, 1e-9 * whole);
                        if (cut > 0 && gap > 0 && m.section.type == kRoundBar) {
                            trials::Trial trial("cope-lofted-line", 0);
                            const trials::Verdict verdict =
                                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(end + away * (length / 2), away), 0);
                            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
                        }
                    }
                }
            }
        }
    }
}

// The tee wall above, rising or falling at 20 or 45 degrees, and round bars 40 across coming square into its stem from
// either side, level, 1000 along the path and 800 above its foot, their ends 50 from the path, inside the stem 200
// thick: each loses its stretch inside the stem's side grown by the gap, 50 + gap of it. The side chains reached past
// the wall's top and foot along its vertical, square to the path, out of the upright planes of its end outlines in
// which they stand: they closed on no plane, no loft was made, and no such cope.
TEST_F(CopeLoftedLineTrials, ACopeIntoTheSideOfALevelTopTeeWallOnASlopeTakesTheMemberToTheStemsFace) {
    const double radius = 20, length = 3000, disc = kPi * radius * radius;
    for (const double degrees : {-45.0, -20.0, 20.0, 45.0}) {
        const auto b = levelTopWall(kWallTee, degrees);
        ASSERT_NE(b, nullptr);
        const double slope = degrees * kPi / 180;
        for (const double side : {-1.0, 1.0}) {
            const AcGePoint3d joined(1000 * std::cos(slope), 50 * side, 1000 * std::sin(slope) + 800);
            const AcGeVector3d away = AcGeVector3d::kYAxis * side;
            auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                                      joined + away * length, 0, false);
            ASSERT_NE(a, nullptr);
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE(std::to_string(degrees) + " degrees, side " + std::to_string(side) + ", gap " +
                             std::to_string(gap));
                EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - 50 - gap), 1e-9 * disc * length);
                trials::Trial trial("cope-lofted-line", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
            }
        }
    }
}

/// A member of an everyday section coming straight down or up into a wall whose top stays level on a path that rises
/// or falls at 10 to 45 degrees: rectangular, a tee or a tee with a leaning stem, at least 800 tall at its higher end.
/// The member comes 0.2 to 0.8 along the path, its end inside the wall, or from above just clear of the top by more
/// than the gap, or from below past the top, and is long enough that its middle lies clear of what a cut beside the
/// wall takes up to three times its size above the top. Judged as every cope is, and by the closed form where it holds:
/// from above, a member whose footprint lies inside the top of the wall loses the stretch from its end up to the top
/// grown by the gap, and one clear of the top nothing; from below, a round bar or pipe whose footprint lies inside the
/// foot loses the stretch from its end down to the foot grown by the gap, which the foot's plane crosses on its axis.
/// A rectangular wall may store a top above the level at which its body is cut: at or below zero, its start outline
/// is centred half its "DEPTH" above the path, and its foot lies half the height by which that top passes the level
/// below the path.
trials::Verdict levelTopCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const int kind = r.integer(0, 2);
    const double slope = r.uniform(10, 45) * kPi / 180 * (r.chance(0.5) ? 1 : -1), heading = r.uniform(0, 2 * kPi);
    const double length = r.uniform(2000, 4000), sine = std::sin(slope), cosine = std::cos(slope);
    // "DEPTH" is the height at the start: a rising wall is that much less tall at its end.
    const double least = r.uniform(800, 3200), depth = least + (slope > 0 ? length * sine : 0.0);
    const AcGePoint3d start = r.point(2000);
    endcut::Section wall{kWallRectangle, {{L"DEPTH", depth}}, 0, "rectangular wall"};
    double foot = 0, top = 0;  // the widths across the wall at its foot and at its top at the start
    double narrowing = 0;      // how much narrower a leaning stem is for each unit of height
    // The middle of the stem's top, to the left of the path, at its foot and for each unit of height: a tee's stem
    // stands off the middle of its flange, which is centred on the path, where its flange's projections differ, and
    // a leaning stem's middle moves toward the side that leans less.
    double offset = 0, drift = 0, flangeThickness = 0;
    if (kind == 0) {
        foot = top = r.uniform(150, 400);
        wall.keys.push_back({L"WIDTH", foot});
    } else {
        const double width = r.uniform(400, 1200), flange = r.uniform(100, 300);
        const double left = width * r.uniform(0.1, 0.35), right = width * r.uniform(0.1, 0.35);
        wall = {kWallTee,
                {{L"DEPTH", depth},
                 {L"WIDTH", width},
                 {L"TF", flange},
                 {L"FLANGELEFTWIDTH", left},
                 {L"FLANGERIGHTWIDTH", right}},
                0,
                "tee wall"};
        foot = width;
        top = width - left - right;
        offset = (right - left) / 2;
        flangeThickness = flange;
        if (kind == 2) {
            // Each side leans in by at most 0.4 of the stem's foot over the stem's height at the start.
            const double most = std::atan(0.4 * top / (depth - flange)) * 180 / kPi;
            const double leftAngle = r.uniform(0, most), rightAngle = r.uniform(0, most);
            wall.type = kWallTaperedTee;
            wall.keys.push_back({L"LEFTANGLE", leftAngle});
            wall.keys.push_back({L"RIGHTANGLE", rightAngle});
            wall.name = "tapered tee wall";
            narrowing = std::tan(leftAngle * kPi / 180) + std::tan(rightAngle * kPi / 180);
            drift = (std::tan(rightAngle * kPi / 180) - std::tan(leftAngle * kPi / 180)) / 2;
            top -= (depth - flange) * narrowing;
        }
    }
    const AcGeVector3d level(std::cos(heading), std::sin(heading), 0);
    const AcGeVector3d along = level * cosine + AcGeVector3d::kZAxis * sine;
    auto b = endcut::memberOf(wall, start, start + along * length, 0, false);
    if (!b) return trials::Verdict::wrong("no wall");
    auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
    if (data == nullptr) return trials::Verdict::wrong("no wall data");
    const double topZ = start.z + depth;
    data->setTopOfWall(0);
    data->setWallTopElevation(topZ);
    data->setPosInsertion(1);
    b->updateSolid();
    trial.note("%s (%d)%s from (%.17g, %.17g, %.17g), slope %.17g, heading %.17g, length %.17g, top at %.17g",
               wall.name.c_str(), wall.type, endcut::keysOf(wall).c_str(), start.x, start.y, start.z, slope, heading,
               length, topZ);

    const endcut::Section coped = endcut::randomSection(r);
    const double rotation = r.uniform(0, 2 * kPi), at = length * r.uniform(0.2, 0.8);
    const AcGeVector3d aside = AcGeVector3d::kZAxis.crossProduct(level);
    const double shift = r.uniform(-0.4, 0.4) * top;
    const AcGePoint3d axis = start + along * at + aside * shift;  // on the foot
    const double height = topZ - axis.z;
    const bool down = r.chance(0.5);
    const int where = r.integer(0, 3);  // 0 and 1 inside, 2 just clear of the top from above, 3 past it from below
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    double endZ = axis.z + r.uniform(0.1, 0.9) * height;
    if (where == 2 && down) endZ = topZ + gap + r.uniform(2, 100);
    if (where == 3 && !down) endZ = topZ + r.uniform(0, 300);
    const AcGeVector3d away = down ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
    const double cut = down ? std::max(0.0, topZ + gap - endZ) : endZ - (axis.z - gap / cosine);
    // Long enough that its middle lies past what a cut beside the wall takes, up to three times its size past the top.
    double size = 0;
    for (const auto& [key, value] : coped.keys) {
        const std::wstring name = key;
        if (name == L"DEPTH" || name == L"WIDTH" || name == L"BF") size = std::max(size, value);
    }
    const double memberLength = 2 * (std::max(cut, 0.0) + 3 * size + 1000);
    const AcGePoint3d joined(axis.x, axis.y, endZ);
    auto a = endcut::memberOf(coped, joined, joined + away * memberLength, rotation, false);
    if (!a) return trials::Verdict::wrong("no member");
    trial.note("%s (%d)%s rotation %.17g, %.17g along, shift %.17g, end at %.17g, %s, length %.17g, gap %.17g",
               coped.name.c_str(), coped.type, endcut::keysOf(coped).c_str(), rotation, at, shift, endZ,
               down ? "from above" : "from below", memberLength, gap);
    const bool storesHigher = kind == 0 && r.chance(0.3);
    const double stored = storesHigher ? topZ + r.uniform(1, 2000) : topZ;
    const double sunk = storesHigher && stored <= 0 ? (stored - topZ) / 2 : 0.0;
    const double taken = down ? cut : cut + sunk;
    if (storesHigher) {
        data->setWallTopElevation(stored);
        if (!b->updateSolid()) return trials::Verdict::wrong("no wall storing its top at %.17g", stored);
        trial.note("the wall storing its top at %.17g", stored);
    }

    // The footprint of the member's body, across the wall and along it, about its axis: from the path, and from the
    // middle of the stem's top where it comes.
    AcDbExtents box;
    if (a->getGeomExtents(box) != Acad::eOk) return trials::Verdict::wrong("no extents");
    const double topMiddle = offset + drift * (topZ - axis.z - flangeThickness);
    double acrossMost = 0, acrossTop = 0, alongMost = 0;
    for (const double x : {box.minPoint().x, box.maxPoint().x}) {
        for (const double y : {box.minPoint().y, box.maxPoint().y}) {
            const AcGeVector3d corner(x - axis.x, y - axis.y, 0);
            acrossMost = std::max(acrossMost, std::abs(shift + corner.dotProduct(aside)));
            acrossTop = std::max(acrossTop, std::abs(shift + corner.dotProduct(aside) - topMiddle));
            alongMost = std::max(alongMost, std::abs(corner.dotProduct(level)));
        }
    }
    const bool round = coped.type == kRoundBar || coped.type == kStructuralPipe;
    // On a falling path the body's top stands higher above the path along it, where a leaning stem is narrower; over
    // the footprint's run along the path the stem's height changes, and with it its top's width and middle.
    const double topThere = top - (slope < 0 ? -sine * at : 0.0) * narrowing;
    const double heightChange = alongMost * std::abs(sine) / cosine;
    const double topRoom = topThere / 2 - 1 - (std::abs(drift) + narrowing / 2) * heightChange;
    const bool fits = down ? acrossTop < topRoom : round && acrossMost < foot / 2 - 1;
    // Along the path the cut stays clear of the wall's ends, which its foot and top reach at most tan slope apart.
    const double room =
        std::min(at, length - at) * cosine - alongMost - (height + sunk + gap) * std::abs(sine) / cosine;
    if (fits && room > 1) {
        const double whole = coped.area * memberLength;
        const double left = copedVolume(*a, *b, gap);
        if (left < 0 && taken > 0) return trials::Verdict::refused("no cope");
        const double expected = whole - coped.area * taken;
        if (left >= 0 && std::abs(left - expected) > 1e-7 * whole)
            return trials::Verdict::wrong("%.17g left of the member, expected %.17g", left, expected);
    }
    if (taken <= 0) return trials::Verdict::right();
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (memberLength / 2), away), 0);
}

TEST_F(CopeLoftedLineTrials, CopesIntoLevelTopWallsOnASlopeLeaveOneBodyClearOfTheWall) {
    const trials::Tally tally = trials::run("cope-level-top", 40, 30.0, levelTopCope);
    EXPECT_EQ(tally.wrong, 0);
}

// Found as cope-level-top 0xef16ae7281e29ee4, a round bar 118 across coming up into a rectangular wall falling at 18
// degrees with its top level at -193, and 0xef16ae7281e29f7d, a wide flange 725 deep coming down into one falling at
// 21 degrees with its top at -108. The wall's copy, lengthened at its start, kept the wall's height; with its top at or
// below zero its start outline, as tall as from its new start up to the top, was centred half the wall's height above
// the path and stood off it by half the height its lengthening rose: the bar lost 230 of its length more than its
// stretch inside the wall grown by the gap, and the wide flange was left in two pieces, with success both.
// 0x107c2f1aef2839fc and 0x107c2f1aef283a2a, round bars 56 and 84 across coming down into rectangular walls rising at
// 45 and 39 degrees with their tops level, were not coped: seen along the path, the cut was taken past their middle.
TEST_F(CopeLoftedLineTrials, RandomLevelTopCopesThatWentWrong) {
    for (const uint64_t seed :
         {0xef16ae7281e29ee4ull, 0xef16ae7281e29f7dull, 0x107c2f1aef2839fcull, 0x107c2f1aef283a2aull}) {
        trials::Trial found("cope-level-top", seed);
        const trials::Verdict again = levelTopCope(found);
        EXPECT_EQ(again.kind, trials::Verdict::Kind::right) << again.why << "\n" << found.inputs();
    }
}

// Found by a soak. 0x4a1688fab133bc11: a round bar 34 across coming down 816 along into a tapered tee wall rising at a
// slope of 0.74, its top level 3617 above its start, its end at 2112: the stem's top lay 97 from the path there and the
// bar 119 to 153 from it, over the leaning side, which it entered 1,378 of its length inside the wall. The face cut
// over the top took a sliver of it, and it came back as one solid still overlapping the wall by 1,227,141 mm3, with
// success; it is now refused. 0x4a1688fab133b677: a round bar 20 across coming up into a tee wall falling at a slope of
// 0.31 with its top level, far from the origin: the cut's foot, whose corners the wall's end frames left 1.1e-8 off one
// plane, was ruled, met the bar in fitted edges, and the bar kept 1,127,443.93 mm3 against the 1,127,444.72 of the
// closed form. 0xc6c7f86f829089ce: a round bar 32 across coming down 1751 along into a tapered tee wall falling at a
// slope of 0.62, its top level, over the stem's leaning side: the side cut beside the stem, lofted between the wall's
// end outlines, leaves part of it inside the wall, and it keeps its body.
TEST_F(CopeLoftedLineTrials, RandomLevelTopCopesIntoTeeWallsThatWentWrong) {
    for (const uint64_t seed : {0x4a1688fab133bc11ull, 0x4a1688fab133b677ull, 0xc6c7f86f829089ceull}) {
        trials::Trial found("cope-level-top", seed);
        const trials::Verdict again = levelTopCope(found);
        EXPECT_NE(again.kind, trials::Verdict::Kind::wrong) << again.why << "\n" << found.inputs();
    }
}

// Found on fresh seeds: round bars 35 and 57 across and an angle 75 deep coming down 2432, 2403 and 1656 along into
// tapered tee walls falling at slopes of 0.31, 0.29 and 0.48, within the top of the stem at the start. Along a falling
// path the body's top, cut level, stands higher above the path, where the leaning stem is narrower: there it comes to a
// ridge below the top or is narrower than the member, which overhangs its leaning side, and the member's stretch up to
// the top grown by the gap is not what the cut takes. Judged on its body, each cope is sound.
TEST_F(CopeLoftedLineTrials, RandomCopesOverTheNarrowingTopOfFallingLevelTopTaperedTees) {
    trials::expectFound("cope-level-top",
                        {{0xf4be1516be51d564ull, trials::Verdict::Kind::right},
                         {0x8a2c30ff6127e20dull, trials::Verdict::Kind::right},
                         {0x8a2c30ff6127e216ull, trials::Verdict::Kind::right}},
                        levelTopCope);
}

// Found on a fresh seed: 0xb0331f9a16d01200, a channel 80 deep coming down 1596 along into a tapered tee wall falling
// at a slope of 0.46, its flange's projections 207 and 163 and its stem's sides leaning at 8.7 and 2.8 degrees, 12
// beside the path. The stem stands off the middle of the flange, and as it rises its middle moves toward the side that
// leans less: 132 beside the path, where the body's top is 112 wide, it lies clear of the channel, which came down
// beside it and was judged by the stretch up to the top grown by the gap. Judged on its body, the cope is sound.
TEST_F(CopeLoftedLineTrials, ARandomCopeBesideTheTopOfALeaningStemStandingOffThePathIsJudgedOnItsBody) {
    trials::expectFound("cope-level-top", {{0xb0331f9a16d01200ull, trials::Verdict::Kind::right}}, levelTopCope);
}

// Found on a fresh seed: 0xf4be1516be51d52d, a round bar 87 across coming up into a rectangular wall falling at a
// slope of 0.75, its body cut level at -431.9, storing its top at -157.2. A wall storing a top at or below zero centres
// its start outline half its depth above the path, so that its body reaches 137 below the path, and the bar, cut as if
// the wall stood on its path, was left overlapping it by 818,084 mm3.
TEST_F(CopeLoftedLineTrials, ABarComingUpIntoALevelTopWallStoringATopBelowZeroIsCutClearOfIt) {
    trials::expectFound("cope-level-top", {{0xf4be1516be51d52dull, trials::Verdict::Kind::right}}, levelTopCope);
}

// A rectangular wall 200 thick centred on a line 2000 long, level or rising or falling at 20 or 45 degrees, "DEPTH"
// 2000, its top level at its start plus 2000 and storing a top 1000 higher. Storing -2000, its start outline, 3000
// tall from the path up to the stored top, is centred 1000 above the path: its body stands on a foot 500 below the
// path; storing 2500, on the path. Cut level at the start plus 2000, it holds 200 x 2000 cos (2000 + foot depth -
// 1000 sin) mm3. A round bar 100 across, 3000 long, 1000 along the path: coming up, its end 300 above the foot, it
// loses 300 + gap / cos down to the foot grown by the gap; coming down, its end 300 below the top, 300 + gap. Cut as if
// the wall stood on its path, the bar coming up kept 500 of its length inside the wall; on a level path, cut up to the
// stored top, the bar coming down lost 500 of its length above the wall.
TEST_F(CopeLoftedLineTrials, ACopeIntoALevelTopWallStoringAHigherTopFollowsItsBody) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    const struct {
        double degrees, start, stored, sunk;  // the path's start, the stored top, the foot below the path
    } walls[] = {{-45, -5000, -2000, 500}, {-20, -5000, -2000, 500}, {0, -5000, -2000, 500}, {20, -5000, -2000, 500},
                 {45, -5000, -2000, 500},  {0, 0, 2500, 0},          {20, 0, 2500, 0}};
    for (const auto& w : walls) {
        const double slope = w.degrees * kPi / 180, top = w.start + 2000;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
        const AcGePoint3d from(0, 0, w.start);
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}}, from,
                                  from + along * 2000, 0, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(0);
        data->setPosInsertion(1);
        data->setWallTopElevation(w.stored);
        ASSERT_TRUE(b->updateSolid());
        SCOPED_TRACE(std::to_string(w.degrees) + " degrees, storing " + std::to_string(w.stored));
        const double run = 2000 * std::cos(slope), bodyVolume = trials::kernelVolume(b->body());
        EXPECT_NEAR(bodyVolume, 200 * run * (2000 + w.sunk - 1000 * std::sin(slope)), 1e-6 * 200 * run);
        const double foot = w.start - w.sunk + 1000 * std::sin(slope);
        for (const bool down : {false, true}) {
            const double endZ = down ? top - 300 : foot + 300;
            const AcGePoint3d end(1000 * std::cos(slope), 0, endZ);
            const AcGeVector3d away = down ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
            auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end, end + away * length, 0,
                                      false);
            ASSERT_NE(a, nullptr);
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE(std::string(down ? "from above" : "from below") + ", gap " + std::to_string(gap));
                const double cut = 300 + (down ? gap : gap / std::cos(slope));
                EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - cut), 1e-9 * disc * length);
                trials::Trial trial("cope-level-top", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, gap, AcGePlane(end + away * (length / 2), away), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
            }
        }
        EXPECT_EQ(data->getWallTopElevation(), w.stored);
        EXPECT_EQ(data->getWallDepth(), 2000);
        EXPECT_EQ(trials::kernelVolume(b->body()), bodyVolume);
    }
}

// A rectangular wall 200 thick centred on a line 2000 long from (0, 0, -5000), rising or falling at 20 degrees,
// "DEPTH" 2000, storing a top level at -3500, below its start plus "DEPTH". Its start outline, 1500 tall up to that
// top, is centred half "DEPTH" above the path: its body stands on a foot 250 above the path. A round bar 100 across,
// 3000 long, coming up 1000 along the path, its end 300 above that foot, loses 300 + gap / cos down to the foot grown
// by the gap. The wall's copy, lengthened at its start, kept "DEPTH", and its foot stood off the path by 250 less
// half the height that the lengthening rose or fell: the bar lost 17.1 of its length more than that on the rising
// wall, and on the falling one was left overlapping the wall by 134,311 mm3.
TEST_F(CopeLoftedLineTrials, ACopeIntoAWallStoringATopBelowZeroUnderItsDepthFollowsItsRaisedFoot) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    for (const double degrees : {-20.0, 20.0}) {
        const double slope = degrees * kPi / 180;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
        const AcGePoint3d from(0, 0, -5000);
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}}, from,
                                  from + along * 2000, 0, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(0);
        data->setPosInsertion(1);
        data->setWallTopElevation(-3500);
        ASSERT_TRUE(b->updateSolid());
        const double foot = -5000 + 250 + 1000 * std::sin(slope);
        const AcGePoint3d end(1000 * std::cos(slope), 0, foot + 300);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end - AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees, gap " + std::to_string(gap));
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - 300 - gap / std::cos(slope)), 1e-9 * disc * length);
            trials::Trial trial("cope-level-top", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(end - AcGeVector3d::kZAxis * (length / 2), -AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    }
}

/// A rectangular wall 200 thick, "DEPTH" 2000, centred on a level line 2000 long along X at z = `path`, turned by
/// `rotation` about it and storing a level top at `stored`, whose body stands between `foot` and `top`.
struct StoredTopWall {
    double path, stored, rotation, foot, top;
};

/// The wall built; null, with a failure, where it gets no body or its body does not stand between its foot and top.
std::unique_ptr<VantrelSteelComponent> storedTopWall(const StoredTopWall& w) {
    auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}},
                              AcGePoint3d(0, 0, w.path), AcGePoint3d(2000, 0, w.path), w.rotation, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) {
        ADD_FAILURE() << "no wall";
        return nullptr;
    }
    data->setTopOfWall(0);
    data->setPosInsertion(1);
    data->setWallTopElevation(w.stored);
    AcDbExtents box;
    if (!b->updateSolid() || b->getGeomExtents(box) != Acad::eOk) {
        ADD_FAILURE() << "no body";
        return nullptr;
    }
    EXPECT_NEAR(box.minPoint().z, w.foot, 1e-6);
    EXPECT_NEAR(box.maxPoint().z, w.top, 1e-6);
    return b;
}

// Rectangular walls 200 thick centred on a level line 2000 long along X, "DEPTH" 2000, storing a level top below their
// path, so that their start outline stands upside down: drawn from the stored top to the path where that top lies above
// zero, else centred 1000 from the path, as tall as the path lies above the top, along the wall's up (world Z, or -Z
// for a wall turned by half a turn about its path), and cut 2000 above the path. A round bar 100 across along Y, its
// end on the path's vertical 1000 along it, in the middle of the body's height, loses 100 + gap up to the wall's face.
// The wall's chains were pushed along its vertical into its outline rather than past it: with no gap the cut closed on
// the bar's own height, and the cope took the face cut instead, 300 of the bar; turned, the cope left the bar inside.
TEST_F(CopeLoftedLineTrials, ACopeSquareIntoAWallStoringATopBelowItsPathStopsAtItsFace) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    const StoredTopWall walls[] = {
        {0, -500, 0, 750, 1250},          // centred 1000 above the path, 500 tall
        {1000, 500, 0, 500, 1000},        // from the top up to the path
        {0, -3000, 0, -500, 2000},        // centred 1000 above the path, 3000 tall, cut 2000 above the path
        {-400, -900, 0, 350, 850},        // centred 1000 above the path, its top above zero
        {-3000, -3500, 0, -2250, -1750},  // the same, its top below zero
        {0, -500, kPi, -1250, -750},      // turned: centred 1000 below the path
        {1000, 500, kPi, 1000, 1500},     // turned: from the path up as high as the top lies below it
    };
    for (const auto& w : walls) {
        SCOPED_TRACE("path at " + std::to_string(w.path) + ", storing " + std::to_string(w.stored) + ", turned by " +
                     std::to_string(w.rotation));
        const auto b = storedTopWall(w);
        ASSERT_NE(b, nullptr);
        const auto* data = dynamic_cast<const CWallSection*>(b->get_steel_data_for_read());
        const double bodyVolume = trials::kernelVolume(b->body());
        ASSERT_NEAR(bodyVolume, 200 * (w.top - w.foot) * 2000, 1e-6 * 200 * 500 * 2000);
        const AcGePoint3d end(1000, 0, (w.foot + w.top) / 2);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end + AcGeVector3d::kYAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap));
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - 100 - gap), 1e-9 * disc * length);
            trials::Trial trial("cope-level-top", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kYAxis * (length / 2), AcGeVector3d::kYAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
        // A bar coming up from under the body through its whole height is cut at its top grown by the gap, as an
        // ordinary wall of that body cuts it, where that top lies below the level at which the body is cut (the one
        // body cut there is too tall for this bar).
        if (w.top < w.path + 2000) {
            const AcGePoint3d under(1000, 0, w.foot - 600);
            const double reach = length;
            auto through = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, under,
                                            under + AcGeVector3d::kZAxis * reach, 0, false);
            ASSERT_NE(through, nullptr);
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE("from under the body, gap " + std::to_string(gap));
                EXPECT_NEAR(copedVolume(*through, *b, gap), disc * (reach - 600 - (w.top - w.foot) - gap),
                            1e-9 * disc * reach);
            }
        }
        EXPECT_EQ(data->getWallTopElevation(), w.stored);
        EXPECT_EQ(data->getWallDepth(), 2000);
        EXPECT_EQ(trials::kernelVolume(b->body()), bodyVolume);
    }
}

// A rectangular wall 200 thick and 2000 deep centred on a line 2000 long rising at 20 degrees from the origin along X,
// turned by 0.15 about its path, its top 2000 above the path or level at 2000 or 2500. Its start outline stands in the
// plane x = 0, turned by 0.15 about X: its face toward +y is swept along the path from the corner (0, 100 cos 0.15,
// 100 sin 0.15) along (0, -sin 0.15, cos 0.15). A round bar 100 across along Y, 3000 long from (940, -150, z), near
// the wall's foot (as high above the path where it falls at 20 degrees), passes through the wall and is cut back to
// that face grown by the gap: as a plane meets the bar
// along its whole disc, it keeps the disc times its length beyond the plane at its axis. The chains were pushed past
// the outline along the wall's vertical, square to the path and turned about it, which runs off the face of a wall
// turned about its level direction: the cut leaned into the wall toward its foot, and with a gap of 5 left the bar
// within the gap by up to 2,681 mm3; with no gap the face cut was taken instead, 200 past the wall's face.
TEST_F(CopeLoftedLineTrials, ACopeSquareIntoATurnedWallOnARisingLineKeepsTheBarOutOfItsGap) {
    const double rise = 20 * kPi / 180, turn = 0.15, radius = 50, disc = kPi * radius * radius;
    const AcGeVector3d up(0, -std::sin(turn), std::cos(turn));
    const AcGePoint3d corner(0, 100 * std::cos(turn), 100 * std::sin(turn));
    const struct {
        double slope;
        int topMode;
        double top;
    } walls[] = {{rise, 1, 0}, {rise, 0, 2000}, {rise, 0, 2500}, {-rise, 1, 0}};
    for (const auto& t : walls) {
        const AcGeVector3d along(std::cos(t.slope), 0, std::sin(t.slope));
        const AcGeVector3d face = up.crossProduct(along).normal();
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}},
                                  AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 2000, turn, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(t.topMode);
        data->setPosInsertion(1);
        if (t.topMode == 0) data->setWallTopElevation(t.top);
        ASSERT_TRUE(b->updateSolid());
        for (const double z : {500.0, 528.0, 600.0}) {
            // As high above the path on a falling line.
            const AcGePoint3d end(940, -150, z + 940 * (std::tan(t.slope) - std::tan(rise)));
            auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                      end + AcGeVector3d::kYAxis * 3000, 0, false);
            ASSERT_NE(a, nullptr);
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE("slope " + std::to_string(t.slope) + ", top mode " + std::to_string(t.topMode) + " at " +
                             std::to_string(t.top) + ", end at z = " + std::to_string(z) + ", gap " +
                             std::to_string(gap));
                // Where the bar's axis meets the face moved out by the gap.
                const double y = corner.y + (gap - face.x * (end.x - corner.x) - face.z * (end.z - corner.z)) / face.y;
                EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (end.y + 3000 - y), 1e-9 * disc * 3000);
                trials::Trial trial("cope-level-top", 0);
                const trials::Verdict verdict = endcut::judgeCope(
                    trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kYAxis * 1500, AcGeVector3d::kYAxis), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
            }
        }
    }
}

/// A cope found in random copes into rectangular walls with a level top: the wall, storing `stored`, and the member.
struct FoundWallCope {
    AcGePoint3d start;
    AcGeVector3d along;
    double length, depth, width;
    int position;
    double stored, rotation;
    bool mirrored;
    endcut::Section section;
    AcGePoint3d joined;
    AcGeVector3d away;
    double memberLength, gap, memberRotation;
};

trials::Verdict judgeFoundWallCope(const FoundWallCope& c) {
    auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", c.depth}, {L"WIDTH", c.width}}}, c.start,
                              c.start + c.along * c.length, c.rotation, c.mirrored);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return trials::Verdict::wrong("no wall");
    data->setPosInsertion(c.position);
    data->setTopOfWall(0);
    data->setWallTopElevation(c.stored);
    if (!b->updateSolid()) return trials::Verdict::wrong("no wall body");
    auto a = endcut::memberOf(c.section, c.joined, c.joined + c.away * c.memberLength, c.memberRotation, false);
    if (a == nullptr) return trials::Verdict::wrong("no member");
    trials::Trial trial("cope-lofted-line", 0);
    trials::Verdict verdict = endcut::judgeApproach(trial, *a, *b, c.gap, 0, c.joined, c.away, c.memberLength, true);
    verdict.why += trial.inputs();
    return verdict;
}

// Found in random copes into rectangular walls turned about a level line by other than a half turn: a channel coming
// down obliquely into a wall turned by 0.296 and mirrored, storing a top below its path, lost steel beyond the reach of
// the cuts on its side (6,329 mm3); a wide flange coming down square into a wall turned by -0.08, storing a top above
// the level at which its body is cut, lost 7,822,893 mm3 so. The cope copied such a wall upright or levelled only where
// it stands upright on its path or is turned by half a turn about it, and drew the chains of the others on an outline
// that the body does not fill: upside down, or reaching above the body's top.
TEST_F(CopeLoftedLineTrials, RandomCopesIntoTurnedLevelTopWallsStayWithinTheirCuts) {
    const FoundWallCope cases[] = {
        {{-735.59596927782468, 1481.7285461079523, -763.05951808558393},
         {-0.16850911802598934, -0.98570009492852495, 0},
         3264.6730806145188,
         1372.8818368399791,
         178.68889942134138,
         0,
         -1326.1645813444291,
         0.2964414275510025,
         true,
         {kChannel,
          {{L"DEPTH", 362.5931340191068},
           {L"BF", 105.69197924691774},
           {L"TF", 12.326648431839867},
           {L"TW", 6.477798413987033},
           {L"XBAR", 21.453435938927438}}},
         {-1188.8344150793484, -799.89792353075131, -153.54385778602173},
         {-0.65696766824792074, -0.21617474573895668, -0.72226169923483241},
         1301.3915771396921,
         8.5245925504632609,
         1.6437988299935073},
        {{-1071.9898462750803, 36.043383548510974, -1282.9760452152282},
         {0.99061622945098782, 0.1366729159281668, 0},
         3289.8413132607634,
         2532.441420186266,
         179.42627224114111,
         0,
         1894.8249135092012,
         -0.080068204658931968,
         false,
         {kWideFlange,
          {{L"DEPTH", 411.72297883334448},
           {L"WIDTH", 292.12937604034602},
           {L"TF", 27.771492105124455},
           {L"TW", 15.809364912241678}}},
         {1059.3052068907136, 429.74532798134277, 1068.9593554738917},
         {-0.01093146614084946, 0.079232141183780178, 0.99679625342967915},
         2416.2840735475374,
         0,
         6.0703312224010322},
    };
    for (const FoundWallCope& c : cases) {
        const trials::Verdict verdict = judgeFoundWallCope(c);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

// Rectangular walls 200 thick centred on a level line 2000 long along X at z = `path`, "DEPTH" 2000, turned about it
// by `turn`: their up is (0, -sin turn, cos turn), their across (0, -cos turn, -sin turn), their start outline spans
// -100 to 100 across and `from` to `to` along their up from the path, and their body is cut level 2000 above the path.
// Storing a top above that level, the outline runs from the path up to that top, and the body's section is highest
// along the up at the top corner that the turn lifts, 100 along the across where the turn is positive and -100 where
// not, (2000 + 100 |sin turn|) / cos turn along the up from the path. Storing a top below the path, the outline stands
// upside down, from the path down to that top along the up, or, that top at or below zero, centred 1000 up from the
// path, as tall as the top lies below it; the body's section is highest at the outline's top. A round bar 100 across
// coming straight down along Z, its end at `end` on the path's vertical 1000 along it, is cut back to the plane square
// to the up through that highest point, moved out by the gap: as the plane meets the bar along its whole disc, it
// keeps the disc times its length above the plane at its axis. Upside down, a bar along Y from the middle of the body,
// on the path's vertical, is cut back to the face toward +y, 100 along -across from the path, moved out by the gap.
// The cope drew the face cut on the outline's top, which the body does not reach, or pushed the cuts into the
// upside-down outline rather than past it.
TEST_F(CopeLoftedLineTrials, ACopeIntoATurnedLevelTopWallStopsAtItsBody) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    const struct {
        double turn, path, stored, from, to, end;
    } walls[] = {{0.05, 1000, 4000, 0, 3000, 2900},      {-0.05, 1000, 4000, 0, 3000, 2900},
                 {0.03, 1000, 500, -500, 0, 800},        {-0.04, 1000, 500, -500, 0, 800},
                 {0.03, -3000, -3500, 750, 1250, -1850}, {-0.06, -3000, -3400, 800, 1200, -1850}};
    for (const auto& w : walls) {
        const AcGeVector3d up(0, -std::sin(w.turn), std::cos(w.turn)), across(0, -std::cos(w.turn), -std::sin(w.turn));
        const AcGePoint3d onPath(1000, 0, w.path);
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 200}}},
                                  AcGePoint3d(0, 0, w.path), AcGePoint3d(2000, 0, w.path), w.turn, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(0);
        data->setPosInsertion(1);
        data->setWallTopElevation(w.stored);
        ASSERT_TRUE(b->updateSolid());
        ASSERT_TRUE(b->getVVertical().normal().isEqualTo(up, AcGeTol()));
        const bool aboveCut = w.stored > w.path + 2000;
        // The top corner whose side the turn lifts: 100 along across where the turn is positive, -100 where not.
        const double side = w.turn > 0 ? 100 : -100;
        const AcGePoint3d corner =
            aboveCut ? onPath + up * ((2000 + side * std::sin(w.turn)) / std::cos(w.turn)) + across * side
                     : onPath + up * w.to;
        const AcGePoint3d end(1000, 0, w.end);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("turned by " + std::to_string(w.turn) + ", storing " + std::to_string(w.stored) + ", gap " +
                         std::to_string(gap));
            // Where the bar's axis meets the plane (p - corner) . up = gap.
            const double z = corner.z + (gap - (end.y - corner.y) * up.y) / up.z;
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (end.z + length - z), 1e-9 * disc * length);
            trials::Trial trial("cope-level-top", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
        if (aboveCut) continue;
        const AcGePoint3d middle = onPath + up * ((w.from + w.to) / 2);
        auto square = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, middle,
                                       middle + AcGeVector3d::kYAxis * length, 0, false);
        ASSERT_NE(square, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("turned by " + std::to_string(w.turn) + ", storing " + std::to_string(w.stored) +
                         ", from the side, gap " + std::to_string(gap));
            // Where the bar's axis meets the plane (p - onPath) . -across = 100 + gap.
            const double y = (100 + gap + (middle.z - w.path) * across.z) / -across.y;
            EXPECT_NEAR(copedVolume(*square, *b, gap), disc * (middle.y + length - y), 1e-9 * disc * length);
            trials::Trial trial("cope-level-top", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *square, *b, gap,
                                  AcGePlane(middle + AcGeVector3d::kYAxis * (length / 2), AcGeVector3d::kYAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    }
}

// Rectangular walls 200 thick centred on a level line 2000 long along X at z = `path`, "DEPTH" 2000, turned about it
// by `turn` and storing a level top at `stored`, whose start outline reaches above the level 2000 above the path at
// which their body is cut, and whose body's top so lies below zero. The body's section is the outline clipped at that
// level, highest along the wall's up (0, -sin turn, cos turn) at the top corner that the turn lifts,
// (2000 + 100 |sin turn|) / cos turn along the up from the path and 100 along the across on the lifted side, as in
// ACopeIntoATurnedLevelTopWallStopsAtItsBody, which is the same body 3,000 or more higher. A round bar 100 across
// coming straight down, its end on the wall's middle line 1900 above the path, is cut back to the plane square to the
// up through that corner, moved out by the gap; it keeps the disc times its length above that plane at its axis.
namespace {

/// Copes such a bar into each wall and checks the length it keeps.
void expectCutBelowZeroStopsAtItsBody(std::initializer_list<StoredTopWall> walls) {
    const double radius = 50, length = 3000, disc = kPi * radius * radius;
    for (const auto& w : walls) {
        SCOPED_TRACE("turned by " + std::to_string(w.rotation) + ", path at " + std::to_string(w.path) + ", storing " +
                     std::to_string(w.stored));
        const double turn = w.rotation, side = turn > 0 ? 100 : -100;
        const AcGeVector3d up(0, -std::sin(turn), std::cos(turn)), across(0, -std::cos(turn), -std::sin(turn));
        const auto b = storedTopWall(w);
        ASSERT_NE(b, nullptr);
        const AcGePoint3d corner =
            AcGePoint3d(1000, 0, w.path) + up * ((2000 + side * std::sin(turn)) / std::cos(turn)) + across * side;
        const AcGePoint3d end(1000, -std::tan(turn) * 1900, w.path + 1900);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                  end + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap));
            // Where the bar's axis meets the plane (p - corner) . up = gap.
            const double z = corner.z + (gap - (end.y - corner.y) * up.y) / up.z;
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (end.z + length - z), 1e-9 * disc * length);
        }
    }
}

}  // namespace

// The cope cuts by a copy whose outline spans the body's section along the up; its top at or below zero, the copy is
// centred half its "DEPTH" from its path, and its end outline, placed by its height alone, stands off its start outline
// by half the difference. Judged against that end outline too, the face cut over the top seemed to leave the wall in
// the bar, and the side cut with the far face cut took about 200 more of the bar (a wall on a path at -2200, -2500 or
// -3000), with success. On a path at -2015 at a turn of 0.05, or -2120 at 0.2, the centred copy's top lies just below
// zero: 0.005 and 0.48 under it, from the copy's "DEPTH" worked out by hand.
TEST_F(CopeLoftedLineTrials, ACopeIntoATurnedLevelTopWallCutBelowZeroStopsAtItsBody) {
    expectCutBelowZeroStopsAtItsBody({{-2015, 1000, 0.05, -2015 - 100 * std::sin(0.05), -15},
                                      {-2120, 1000, 0.2, -2120 - 100 * std::sin(0.2), -120},
                                      {-2200, 1000, 0.05, -2200 - 100 * std::sin(0.05), -200},
                                      {-2500, 1000, 0.2, -2500 - 100 * std::sin(0.2), -500},
                                      {-3000, 1000, 0.05, -3000 - 100 * std::sin(0.05), -1000}});
}

// Found and not yet mended: where the copy drawn up from its foot would store a top at or below zero and the centred
// copy one above it, neither fits the wall's own rules, no copy is made and the cope draws its cut on the outline's
// top, which the body does not reach. That is a path between -2007.51 and -2014.99 at a turn of 0.05, and between
// -2060.95 and -2119.52 at 0.2, worked out by hand from the two copies' tops (right just outside, at -2007.5, -2015,
// -2060.9 and -2119.6; wrong at each end inside). The bar loses about 1,000 more at a turn of 0.05 (490 where the
// wall stores -5000), 380 to 400 at 0.2.
TEST_F(CopeLoftedLineTrials, DISABLED_ACopeIntoATurnedLevelTopWallCutJustBelowZeroStopsAtItsBody) {
    // The feet: the lowest corner, 100 |sin turn| under the outline's foot, which lies on the path or, the outline
    // centred 1000 up and 2990 tall, 495 along the up under it.
    expectCutBelowZeroStopsAtItsBody({{-2010, 1000, 0.05, -2010 - 100 * std::sin(0.05), -10},
                                      {-2010, 1000, -0.05, -2010 - 100 * std::sin(0.05), -10},
                                      {-2010, -5000, 0.05, -2010 - 495 * std::cos(0.05) - 100 * std::sin(0.05), -10},
                                      {-2100, 1000, 0.2, -2100 - 100 * std::sin(0.2), -100},
                                      {-2007.51, 1000, 0.05, -2007.51 - 100 * std::sin(0.05), -7.51},
                                      {-2014.99, 1000, 0.05, -2014.99 - 100 * std::sin(0.05), -14.99},
                                      {-2061, 1000, 0.2, -2061 - 100 * std::sin(0.2), -61},
                                      {-2119.4, 1000, 0.2, -2119.4 - 100 * std::sin(0.2), -119.4}});
}

// Found in random copes into rectangular walls: a tee joined inside an upright wall with a level top on a line falling
// at 0.50 rad, 85 above its path and 90 in from the face its path runs on, coming out obliquely through the other
// face. The cope takes what lies inside the wall from its joined end, as seen from the middle of the wall's section
// along the path; the judge, which saw the approach from the wall's base point, half the outline's height up its
// vertical, took the far end to be coped, the member's middle lying 9 past that point, and found the cut in its far
// half.
TEST_F(CopeLoftedLineTrials, ARandomCopeIntoAFallingLevelTopWallStaysWithinItsCuts) {
    const FoundWallCope c = {{-301.78933598742128, -1083.0158238849021, -1073.1382285164714},
                             {-0.79303950937549805, -0.3745169942386094, -0.48044287651701817},
                             1718.1411671065648,
                             1319.1781906135448,
                             305.6575525649331,
                             0,
                             246.03996209707338,
                             0,
                             false,
                             {kTee,
                              {{L"DEPTH", 104.39107974869222},
                               {L"WIDTH", 122.68632693204168},
                               {L"TF", 13.931760033791882},
                               {L"TW", 10.901343246352397},
                               {L"YBAR ", 26.322202180480954}}},
                             {-849.03742728169811, -1241.7841428732017, -1270.2216227842141},
                             {-0.73866163966949361, 0.47177698905775522, 0.48146178942505302},
                             827.70227117801778,
                             0,
                             3.0940311375809402};
    const trials::Verdict verdict = judgeFoundWallCope(c);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// Random copes into tapered tee walls whose top stays level on a falling path. A pipe 364 across coming down into one
// falling at 36 degrees, whose face cut over the top stood on the wall's upright end outlines, was cut though it stands
// clear of the body's narrower top there, with success (39f4). A round bar 36 across coming down deep into one falling
// at 45 degrees: the face cut over the top, moved onto the body's top at the copy's stations, must run on level where
// the copy runs past the wall's lower end; dropped there with the path, it left the bar inside the wall (39c5).
TEST_F(CopeLoftedLineTrials, RandomCopesOverTheTopOfFallingLevelTopTaperedTees) {
    trials::expectFound(
        "cope-level-top",
        {{0x107c2f1aef2839f4ull, trials::Verdict::Kind::right}, {0x107c2f1aef2839c5ull, trials::Verdict::Kind::right}},
        levelTopCope);
}

/// A tapered tee wall along X from the origin, 3000 long, 2000 tall on a flange `width` wide and 200 thick with
/// projections of 200, its stem's +y side leaning in by `lean` over the stem's 1800, its -y side upright.
std::unique_ptr<VantrelSteelComponent> leaningTeeWall(double width, double lean) {
    auto b = endcut::memberOf(endcut::Section{kWallTaperedTee,
                                              {{L"DEPTH", 2000},
                                               {L"WIDTH", width},
                                               {L"TF", 200},
                                               {L"FLANGELEFTWIDTH", 200},
                                               {L"FLANGERIGHTWIDTH", 200},
                                               {L"LEFTANGLE", std::atan(lean / 1800) * 180 / kPi},
                                               {L"RIGHTANGLE", 0}}},
                              AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return nullptr;
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

// The wall 800 wide, its stem 400 wide at its foot, from y = -200 to 200, its +y side leaning in by 200, so that its
// top runs from y = -200 to 0 and that side lies on the plane 9 y + z = 2000. Round bars 40 across come straight down
// 1000 along, their ends inside the wall. At y = -100 a bar lies under the top and loses the stretch from its end up to
// the top grown by the gap. At y = 90 it lies beside the top, over the leaning side, which it leaves between z = 1010
// and 1370; at y = 300 and -300 it comes down onto a flange, its end 100 above the flange's foot. The face cut over the
// top reaches 80 past the top's edges: it took only a sliver of the bar beside the top, which came back still inside
// the stem, and nothing of those on the flanges, and such copes were not made. Beside the top the cut follows the
// stem's side: the bar loses its stretch below that side grown by the gap, 9 y + z = 2000 + gap sqrt 82, which its
// axis crosses at z = 1190 + gap sqrt 82, the side's slope across the bar taking as much above that as below; on a
// flange it loses its stretch below the flange's top grown by the gap, z = 200 + gap.
TEST_F(CopeLoftedLineTrials, ABarComingDownBesideALeaningStemsTopIsCutAlongTheStemsSide) {
    auto b = leaningTeeWall(800, 200);
    ASSERT_NE(b, nullptr);
    const double radius = 20, length = 3000, disc = kPi * radius * radius;
    const struct {
        double y, end;
        double cut0, perGap;  // where the cut crosses the bar's axis: cut0 + perGap * gap
    } cases[] = {{-100, 700, 2000, 1}, {90, 700, 1190, std::sqrt(82.0)}, {300, 100, 200, 1}, {-300, 100, 200, 1}};
    for (const auto& c : cases) {
        const AcGePoint3d joined(1000, c.y, c.end);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                                  joined + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("y " + std::to_string(c.y) + ", gap " + std::to_string(gap));
            const double cut = c.cut0 + c.perGap * gap - c.end;
            EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - cut), 1e-9 * disc * length);
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    }
}

// The wall above, and round bars 40 across coming straight down 1000 along beside its upright -y side (y = -200),
// clear of it by 10 and 30, their ends 300 below the top. The face cut over the top reaches 80 past the top's edges,
// and took each bar from its end up to the top, 300 of it, though it does not reach the wall, with success. A bar that
// comes nowhere within the gap of the wall keeps its whole body.
TEST_F(CopeLoftedLineTrials, ABarComingDownBesideATeeWallsTopClearOfItKeepsItsBody) {
    auto b = leaningTeeWall(800, 200);
    ASSERT_NE(b, nullptr);
    const double radius = 20, length = 3000, disc = kPi * radius * radius;
    for (const double y : {-230.0, -250.0}) {
        const AcGePoint3d joined(1000, y, 1700);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                                  joined + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("y " + std::to_string(y) + ", gap " + std::to_string(gap));
            const double left = copedVolume(*a, *b, gap);
            if (left >= 0) {
                EXPECT_NEAR(left, disc * length, 1e-9 * disc * length);
            }
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
            EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << trial.inputs();
        }
    }
}

// A wall 1600 wide, its stem 1200 wide at its foot, from y = -600 to 600, its +y side leaning in by 500, on the plane
// y + k z = 600 + 200 k with k = 5 / 18. A wide flange 100 deep and 60 wide, its flanges 8 and its web 5 thick, its
// depth across the wall, comes straight down at y = 420, well clear of the face cut's reach past the top's edge at
// y = 100, its end at z = 500 inside the stem. It loses its stretch below the side grown by the gap, which its axis
// crosses at z = (180 + 200 k + gap sqrt(1 + k^2)) / k; the section is symmetric about its axis across the wall.
TEST_F(CopeLoftedLineTrials, AWideFlangeComingDownOverALeaningStemsSideIsCutAlongThatSide) {
    auto b = leaningTeeWall(1600, 500);
    ASSERT_NE(b, nullptr);
    const double k = 5.0 / 18, length = 4000, area = 2 * 60 * 8 + 84 * 5, end = 500;
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TF", 8}, {L"TW", 5}}};
    const AcGePoint3d joined(1500, 420, end);
    auto a = endcut::memberOf(flange, joined, joined + AcGeVector3d::kZAxis * length, 0, false);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->getVVertical().normal().isParallelTo(AcGeVector3d::kYAxis));
    for (const double gap : {0.0, 5.0}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        const double cut = (180 + 200 * k + gap * std::sqrt(1 + k * k)) / k - end;
        EXPECT_NEAR(copedVolume(*a, *b, gap), area * (length - cut), 1e-9 * area * length);
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict = endcut::judgeCope(
            trial, *a, *b, gap, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
    }
}

// A rectangular wall 200 thick, centred on a path 2000 long along X rising or falling at 45 or 20 degrees, and a round
// bar 100 across coming straight down or up x along, well inside the wall's thickness and clear of its end faces. Its
// top runs "DEPTH" 2000 above the path, or stays level at "DEPTH" 1500 above the start while "W_TOP_ELV" lies higher,
// at 2000. The top, moved out by the gap, crosses the bar's axis gap / cos above it; from below, the foot does so at
// x tan - gap / cos. The cut prisms ran on from the copy's ends capped square to the path: near a rising wall's upper
// end their cap, x + z = 2969.85 at 45 degrees, ran below its top, leaving a bar coming down 1100 along to 1600 cut
// only up to 1869.85, inside the wall, with success.
TEST_F(CopeLoftedLineTrials, ACopeIntoARectangularWallOnASlopeReachesItsTopUpToItsEndFaces) {
    const double radius = 50, length = 6000, disc = kPi * radius * radius, whole = disc * length;
    const struct {
        int top;
        double degrees, depth, x, end;
        bool down;
    } cases[] = {
        {1, 45, 2000, 700, 1200, true},   {1, 45, 2000, 1100, 1600, true},   {1, 45, 2000, 1314, 1814, true},
        {1, -45, 2000, 100, 400, true},   {1, -45, 2000, 700, -200, true},   {0, -45, 1500, 300, 1200, true},
        {0, -45, 1500, 1000, 1200, true}, {0, 20, 1500, 1000, 1200, true},   {0, -45, 1500, 1000, 1700, true},
        {0, 20, 1500, 1000, 1700, true},  {0, -20, 1500, 1000, 1200, false}, {0, -20, 1500, 1000, 1800, false},
    };
    for (const auto& c : cases) {
        const double slope = c.degrees * kPi / 180, tangent = std::tan(slope), cosine = std::cos(slope);
        const AcGeVector3d along(cosine, 0, std::sin(slope));
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", c.depth}, {L"WIDTH", 200}}},
                                  AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 2000, 0, false);
        ASSERT_NE(b, nullptr);
        auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(c.top);
        data->setWallTopElevation(2000);
        data->setPosInsertion(1);
        b->updateSolid();
        const AcGePoint3d end(c.x, 0, c.end);
        const AcGeVector3d away = c.down ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
        auto a =
            endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end, end + away * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE(std::to_string(c.top) + " top, " + std::to_string(c.degrees) + " degrees, " +
                         std::to_string(c.x) + " along, end at " + std::to_string(c.end) + ", gap " +
                         std::to_string(gap));
            const double top = c.top == 0 ? c.depth : c.x * tangent + c.depth;
            const double cut = c.down ? std::max(0.0, top + gap / (c.top == 0 ? 1.0 : cosine) - c.end)
                                      : c.end - (c.x * tangent - gap / cosine);
            EXPECT_NEAR(copedVolume(*a, *b, gap), whole - disc * cut, 1e-9 * whole);
            if (cut > 0) {
                trials::Trial trial("cope-lofted-line", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, gap, AcGePlane(end + away * (length / 2), away), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
            }
        }
    }
}

// Rectangular walls 200 thick rising at 45 to 70 degrees on a path 2000 long along X, "DEPTH" 5000: their top that high
// above the path, or level at 5000. A round bar 100 across comes straight down halfway along, inside the
// wall's thickness, its end 0.3 or 0.7 of the way from the foot to the top, and runs on far enough that its middle lies
// clear of the cut: the cope takes it up to the top moved out by the gap, which crosses its axis gap / cos above a
// sloping top and gap above a level one. The approach was judged from the wall's base point, half its height along its
// vertical, square to the path, which from 60 degrees lies near the top of the wall's section seen along the path or
// above it: the bar was taken to come from below and cut from the foot up. And seen along the path the prisms of a
// level top run on above the top, as far as the path rises, which took the cut past the bar's middle: neither was made.
TEST_F(CopeLoftedLineTrials, ACopeIntoASteepRectangularWallReachesItsTop) {
    const double radius = 50, disc = kPi * radius * radius;
    for (const int top : {0, 1}) {
        for (const double degrees : {45.0, 60.0, 70.0}) {
            const double slope = degrees * kPi / 180, cosine = std::cos(slope);
            const double depth = 5000;
            const AcGeVector3d along(cosine, 0, std::sin(slope));
            auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", depth}, {L"WIDTH", 200}}},
                                      AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 2000, 0, false);
            ASSERT_NE(b, nullptr);
            auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
            ASSERT_NE(data, nullptr);
            data->setTopOfWall(top);
            data->setWallTopElevation(depth);
            data->setPosInsertion(1);
            b->updateSolid();
            const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 1000;
            const double topZ = top == 0 ? depth : foot.z + depth;
            for (const double share : {0.3, 0.7}) {
                for (const double gap : {0.0, 5.0}) {
                    SCOPED_TRACE(std::to_string(top) + " top, " + std::to_string(degrees) + " degrees, end at " +
                                 std::to_string(share) + ", gap " + std::to_string(gap));
                    const AcGePoint3d end(foot.x, 0, foot.z + share * (topZ - foot.z));
                    const double cut = topZ + gap / (top == 0 ? 1.0 : cosine) - end.z, length = 2 * (cut + 1000);
                    auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, end,
                                              end + AcGeVector3d::kZAxis * length, 0, false);
                    ASSERT_NE(a, nullptr);
                    EXPECT_NEAR(copedVolume(*a, *b, gap), disc * (length - cut), 1e-9 * disc * length);
                    trials::Trial trial("cope-lofted-line", 0);
                    const trials::Verdict verdict = endcut::judgeCope(
                        trial, *a, *b, gap, AcGePlane(end + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis),
                        0);
                    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
                }
            }
        }
    }
}

}  // namespace

namespace {

// A rectangular wall 400 thick on a path 4000 long falling at 70 degrees from the origin along X, its top level at
// 5000, and a wide flange whose joined end lies 3400 along, halfway up from the foot to the top, running back up the
// path 8 degrees steeper than it, 78 degrees, inside the wall until it crosses the top. In the wall's section, its
// start outline, where it is least tall, carried down the path, the wall runs on below its level top, and the cut
// was judged to stop short of where it does: the member was cut past its middle, with success. From its end at 902.5 up
// to the top grown by the gap the member runs (5000 + gap - 902.5) / sin 78: 4,189 with no gap. A member 7000 long is
// cut past its middle there and keeps its body; one 10000 long is cut up to the top.
TEST_F(CopeLoftedLineTrials, AMemberRunningUpAFallingLevelTopWallPastItsMiddleIsNotCoped) {
    const double slope = -70 * kPi / 180, steeper = 8 * kPi / 180, topZ = 5000;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), v(-along.z, 0, along.x);
    auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", topZ}, {L"WIDTH", 400}}},
                              AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, false);
    ASSERT_NE(b, nullptr);
    auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(0);
    data->setWallTopElevation(topZ);
    data->setPosInsertion(1);
    b->updateSolid();
    const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 3400;
    const AcGePoint3d end(foot.x, 0, (foot.z + topZ) / 2);
    const AcGeVector3d away = -along * std::cos(steeper) + v * std::sin(steeper);
    const double area = 2 * 150 * 12 + 176 * 8;
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 150}, {L"TF", 12}, {L"TW", 8}}};
    for (const double length : {7000.0, 10000.0}) {
        auto a = endcut::memberOf(flange, end, end + away * length, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("length " + std::to_string(length) + ", gap " + std::to_string(gap));
            const double inside = (topZ + gap - end.z) / away.z;
            const double left = copedVolume(*a, *b, gap);
            if (inside >= length / 2) {
                EXPECT_LT(left, 0);
            } else {
                EXPECT_NEAR(left, area * (length - inside), 1e-7 * area * length);
            }
            trials::Trial trial("cope-lofted-line", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(end + away * (length / 2), away), 0);
            EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << trial.inputs();
        }
    }
}

}  // namespace

namespace {

/// A wall 4000 long from the origin along X, rising or falling at `degrees`, centred on its path, its top "DEPTH" 5000
/// above the path (top mode 1) or level at 5000 (0): rectangular and 400 thick, or a tee 800 wide on a flange 200
/// thick with a stem 400 thick.
std::unique_ptr<VantrelSteelComponent> steepWall(double degrees, int top, bool tee) {
    const double slope = degrees * kPi / 180;
    const endcut::Section rectangle{kWallRectangle, {{L"DEPTH", 5000}, {L"WIDTH", 400}}};
    const endcut::Section teeWall{
        kWallTee,
        {{L"DEPTH", 5000}, {L"WIDTH", 800}, {L"TF", 200}, {L"FLANGELEFTWIDTH", 200}, {L"FLANGERIGHTWIDTH", 200}}};
    auto b =
        endcut::memberOf(tee ? teeWall : rectangle, AcGePoint3d::kOrigin,
                         AcGePoint3d::kOrigin + AcGeVector3d(std::cos(slope), 0, std::sin(slope)) * 4000, 0, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return nullptr;
    data->setTopOfWall(top);
    data->setWallTopElevation(5000);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

// A member lying exactly along the path of a steep wall, its joined end `at` along the path and halfway up the wall
// there, running 7000 back down or up the path and out through the wall's upright start face, or on along it and out
// through the end face. Seen end on in the wall's section, the member is cut wherever it lies in the wall's copy: up to
// that copy's upright face grown by the gap, along the member (at or 4000 - at) + past + gap / cos slope. A rectangular
// wall's copy runs on past both its ends by the member's size, the larger of its depth and width; a tee wall's is
// lengthened only at the end nearer where the member's line meets the path's, which one along it never does. A member
// whose section's centre lies on its axis loses its area times that; one that would be cut past its middle keeps its
// body. The coped end was judged from the wall's base point, square to the path from its start, which a member's end at
// mid height passes far along the path: a flat bar 150 by 20 on a rectangular wall rising at 50 degrees, joined 2000
// along, came back clear of the wall but reported as coped at its far end; joined 3400 along, it lost its far half with
// success; on a tee wall it was not coped.
TEST_F(CopeLoftedLineTrials, AMemberLyingAlongASteepWallsPathPastItsStartIsCopedAtItsJoinedEnd) {
    const endcut::Section flat{kFlatBar, {{L"WIDTH", 150}, {L"TDES", 20}}}, round{kRoundBar, {{L"DEPTH", 100}}};
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 150}, {L"TF", 12}, {L"TW", 8}}};
    const double gap = 5, length = 7000, flangeArea = 2 * 150 * 12 + 176 * 8;
    const struct {
        double degrees;
        int top;
        bool tee;
        const endcut::Section* section;
        double area, past, rotation, at;
        bool outAtStart;
    } cases[] = {
        {50, 1, false, &flat, 3000, 150, 0, 2000, true},
        {50, 1, false, &flat, 3000, 150, 0, 3400, true},
        {50, 0, false, &flat, 3000, 150, 0, 2000, true},
        {50, 0, false, &flat, 3000, 150, 0, 3400, true},
        {80, 1, false, &round, kPi * 2500, 100, 0, 1500, true},
        {-65, 1, false, &flange, flangeArea, 200, 0.5, 2500, true},
        {-65, 0, false, &flat, 3000, 150, 0.5, 2000, true},
        {30, 1, false, &flange, flangeArea, 200, 0, 2500, false},
        {-50, 0, false, &round, kPi * 2500, 100, 0, 2000, false},
        {65, 1, false, &flat, 3000, 150, 0, 500, false},
        {50, 1, true, &flat, 3000, 0, 0, 2000, true},
        {30, 1, true, &round, kPi * 2500, 0, 0, 3400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tee ? "tee" : "rectangular") + " wall, " + std::to_string(c.degrees) +
                     " degrees, top mode " + std::to_string(c.top) + ", section " + std::to_string(c.section->type) +
                     ", " + std::to_string(c.at) + " along, out at the " + (c.outAtStart ? "start" : "end"));
        auto b = steepWall(c.degrees, c.top, c.tee);
        ASSERT_NE(b, nullptr);
        const double slope = c.degrees * kPi / 180;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), away = c.outAtStart ? -along : along;
        const AcGePoint3d foot = AcGePoint3d::kOrigin + along * c.at;
        const double topZ = c.top == 0 ? 5000 : foot.z + 5000;
        const AcGePoint3d end(foot.x, 0, (foot.z + topZ) / 2);
        auto a = endcut::memberOf(*c.section, end, end + away * length, c.rotation, false);
        ASSERT_NE(a, nullptr);
        const double cut = (c.outAtStart ? c.at : 4000 - c.at) + c.past + gap / std::cos(slope);
        const double left = copedVolume(*a, *b, gap);
        if (cut < length / 2) {
            EXPECT_NEAR(left, c.area * (length - cut), 1e-9 * c.area * length);
        } else {
            EXPECT_LT(left, 0);
        }
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, gap, AcGePlane(end + away * (length / 2), away), 0);
        EXPECT_EQ(verdict.kind, cut < length / 2 ? trials::Verdict::Kind::right : trials::Verdict::Kind::refused)
            << verdict.why << trial.inputs();
    }
}

}  // namespace

// A member lying along a level cutter's axis, clear of it by far more than the gap, its joined end 3000 along the
// cutter 4000 long and running 6000 out past its end, needs no cut: the cope takes nothing from it, or is not made.
// The cuts chosen for a member seen end on above or beside the cutter reached out to it and cut it back to the
// cutter's end and on by its size and the gap: a flat bar 100 by 10 lying 200 above a wide flange lost 1105.
TEST_F(CopeLoftedLineTrials, AMemberLyingAlongALevelCutterClearOfItKeepsItsBody) {
    const endcut::Section flat{kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}};
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 8}, {L"TW", 6}}};
    const endcut::Section wideFlange{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}};
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}}};
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 150}, {L"TDES", 8}}};
    const double flangeArea = 2 * 100 * 8 + 184 * 6;
    const struct {
        const char* name;
        const endcut::Section* cutter;
        const endcut::Section* member;
        double area, y, z;
    } cases[] = {
        // The cutter's top at 150, the bar's underside at 350.
        {"flat bar over a wide flange", &wideFlange, &flat, 1000, 0, 400},
        {"wide flange over a wide flange", &wideFlange, &flange, flangeArea, 0, 400},
        {"flat bar over a channel", &channel, &flat, 1000, 0, 400},
        // The tube's side at 75, the member's at 350.
        {"wide flange beside a tube", &tube, &flange, flangeArea, 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = endcut::memberOf(*c.cutter, AcGePoint3d::kOrigin, AcGePoint3d(4000, 0, 0), 0, false);
        ASSERT_NE(b, nullptr);
        for (const bool outward : {true, false}) {
            SCOPED_TRACE(outward ? "drawn outward" : "drawn inward");
            const AcGePoint3d joined(3000, c.y, c.z), far(9000, c.y, c.z);
            auto a = outward ? endcut::memberOf(*c.member, joined, far, 0, false)
                             : endcut::memberOf(*c.member, far, joined, 0, false);
            ASSERT_NE(a, nullptr);
            const double left = copedVolume(*a, *b, 5);
            if (left >= 0) {
                EXPECT_NEAR(left, c.area * 6000, 1e-9 * c.area * 6000);
            }
        }
    }
    // The cuts take the channel's pocket with its steel: a flat bar lying in it along the channel's axis, 7 off its
    // web, from the channel's end out 3000, is cut back by the bar's size and the gap as one touching that end.
    auto b = endcut::memberOf(channel, AcGePoint3d::kOrigin, AcGePoint3d(4000, 0, 0), 0, false);
    auto a = endcut::memberOf(flat, AcGePoint3d(4000, 0, 0), AcGePoint3d(7000, 0, 0), 0, false);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(copedVolume(*a, *b, 5), 1000 * (3000 - 100 - 5), 1e-3);
}

// Bars of several sizes coming straight down beside the top of the wall above, its +y side leaning in by `lean`, on
// the plane 1800 y + lean z = 1800 * 200 + 200 lean. Each lies beside the top, over the leaning side, within the face
// cut's reach past the top's edge or beyond it, where that cut takes nothing: the side cut takes its stretch below the
// side grown by the gap, which its axis crosses at z = (1800 * 200 + 200 lean + gap sqrt(1800^2 + lean^2) - 1800 y) /
// lean, the side's slope across the bar taking as much above that as below.
TEST_F(CopeLoftedLineTrials, BarsOfEverySizeBesideALeaningStemsTopAreCutAlongItsSide) {
    const double length = 3000;
    const struct {
        double lean, radius, gap, y, end;
    } cases[] = {{234, 21, 5.6, 73, 1040}, {381, 40, 2.6, 133, 320}, {269, 37, 0.03, 64, 800},
                 {163, 18, 0, 102, 1030},  {291, 9, 7.8, 90, 820},   {128, 37, 7.5, 156, 385}};
    for (const auto& c : cases) {
        SCOPED_TRACE("lean " + std::to_string(c.lean) + ", radius " + std::to_string(c.radius) + ", y " +
                     std::to_string(c.y));
        auto b = leaningTeeWall(800, c.lean);
        ASSERT_NE(b, nullptr);
        const double k = 1800 / c.lean;
        const double crossing = (1800 * 200 + 200 * c.lean + c.gap * std::hypot(1800.0, c.lean) - 1800 * c.y) / c.lean;
        // The bar meets the side wholly below the top and above the flange, clear of the top's edge grown by the gap,
        // its end inside the stem.
        ASSERT_LT(crossing + c.radius * k, 1950);
        ASSERT_LT(c.end, crossing - c.radius * k);
        ASSERT_GT(c.end, 200 + c.gap);
        ASSERT_GT(c.y - c.radius, 200 - c.lean + c.gap);
        const AcGePoint3d joined(1500, c.y, c.end);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * c.radius}}}, joined,
                                  joined + AcGeVector3d::kZAxis * length, 0, false);
        ASSERT_NE(a, nullptr);
        const double disc = kPi * c.radius * c.radius;
        EXPECT_NEAR(copedVolume(*a, *b, c.gap), disc * (length - (crossing - c.end)), 1e-9 * disc * length);
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict = endcut::judgeCope(
            trial, *a, *b, c.gap, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
    }
}

// The level-top tee wall above, rising or falling at 10 or 33 degrees, and round bars 40 across or rectangular tubes
// 100 by 80, 6 thick, coming square into its stem, level, 1000 along and halfway up between the path and the top, their
// ends 50 from the path, inside the stem 200 thick: each loses its stretch inside the stem's side grown by the gap,
// 50 + gap of it.
TEST_F(CopeLoftedLineTrials, ACopeIntoTheSideOfALevelTopTeeWallAtGentleAndSteepSlopesTakesTheMemberToTheStemsFace) {
    const double length = 3000;
    const struct {
        endcut::Section section;
        double area;
    } members[] = {{{kRoundBar, {{L"DEPTH", 40}}}, kPi * 400},
                   {{kStructuralTubing, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TDES", 6}}}, 100 * 80 - 88 * 68}};
    for (const double degrees : {-33.0, -10.0, 10.0, 33.0}) {
        const auto b = levelTopWall(kWallTee, degrees);
        ASSERT_NE(b, nullptr);
        const double foot = 1000 * std::tan(degrees * kPi / 180);
        for (const auto& m : members) {
            for (const double side : {-1.0, 1.0}) {
                const AcGePoint3d joined(1000, 50 * side, (foot + 2000) / 2);
                const AcGeVector3d away = AcGeVector3d::kYAxis * side;
                auto a = endcut::memberOf(m.section, joined, joined + away * length, 0, false);
                ASSERT_NE(a, nullptr);
                for (const double gap : {0.0, 3.0}) {
                    SCOPED_TRACE(std::to_string(degrees) + " degrees, area " + std::to_string(m.area) + ", side " +
                                 std::to_string(side) + ", gap " + std::to_string(gap));
                    EXPECT_NEAR(copedVolume(*a, *b, gap), m.area * (length - 50 - gap), 1e-9 * m.area * length);
                    trials::Trial trial("cope-lofted-line", 0);
                    const trials::Verdict verdict =
                        endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), 0);
                    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
                }
            }
        }
    }
}

/// A tapered tee wall 2000 long from the origin, falling at `degrees`, its top level at 2000, on a flange 800 wide and
/// 200 thick, its stem 400 wide at its foot, its +y side leaning in by 200 over the stem's 1800.
std::unique_ptr<VantrelSteelComponent> fallingLevelTopTaperedTee(double degrees) {
    const double slope = degrees * kPi / 180;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    auto b = endcut::memberOf(endcut::Section{kWallTaperedTee,
                                              {{L"DEPTH", 2000},
                                               {L"WIDTH", 800},
                                               {L"TF", 200},
                                               {L"FLANGELEFTWIDTH", 200},
                                               {L"FLANGERIGHTWIDTH", 200},
                                               {L"LEFTANGLE", std::atan(200.0 / 1800) * 180 / kPi},
                                               {L"RIGHTANGLE", 0}}},
                              AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 2000, 0, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return nullptr;
    data->setTopOfWall(0);
    data->setWallTopElevation(2000);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

/// A round bar 30 across and 3000 long coming straight down to the wall above falling at `degrees`, its end `end` high
/// at `y`, `share` of the way along the path seen from above. With no gap, its cope takes at most the stretch that it
/// shares with the wall, measured on the wall's own body, and is not judged wrong.
void expectTakesNoMoreThanItShares(double degrees, double share, double y, double end) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees, " + std::to_string(share) + " along, y " + std::to_string(y));
    const double length = 3000, radius = 15, disc = kPi * radius * radius;
    auto b = fallingLevelTopTaperedTee(degrees);
    ASSERT_NE(b, nullptr);
    const AcGePoint3d joined(2000 * std::cos(degrees * kPi / 180) * share, y, end);
    auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, joined,
                              joined + AcGeVector3d::kZAxis * length, 0, false);
    ASSERT_NE(a, nullptr);
    AcDb3dSolid shared(*a), wall(*b);
    ASSERT_EQ(shared.booleanOper(AcDb::kBoolIntersect, &wall), Acad::eOk);
    const double inside = shared.isNull() ? 0 : trials::kernelVolume(shared.body());
    const double left = copedVolume(*a, *b, 0);
    if (left >= 0) {
        EXPECT_LE(disc * length - left, inside + 1e-9 * disc * length);
    }
    trials::Trial trial("cope-lofted-line", 0);
    const trials::Verdict verdict = endcut::judgeCope(
        trial, *a, *b, 0, AcGePlane(joined + AcGeVector3d::kZAxis * (length / 2), AcGeVector3d::kZAxis), 0);
    EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << trial.inputs();
}

// Round bars come straight down beside the top of the wall above, over the leaning side. The face cut over the top,
// beside it, leaves them inside the wall; the side cut along the stem's side, lofted between the wall's end outlines,
// reaches above the body's level top, which on a falling path lies below the tops of those outlines, and took up to
// 110 mm more of a bar than lies inside the wall.
TEST_F(CopeLoftedLineTrials, ACopeBesideTheTopOfAFallingLevelTopTaperedTeeTakesNothingAboveItsTop) {
    const struct {
        double degrees, share, y, end;
    } cases[] = {{-40, 0.5, 115.7, 412.3},
                 {-20, 0.3, 60.8, 1177.3},
                 {-20, 0.3, 113.6, 671.6},
                 {-20, 0.5, 107.9, 589.5},
                 {-20, 0.7, 102.2, 507.4}};
    for (const auto& c : cases) expectTakesNoMoreThanItShares(c.degrees, c.share, c.y, c.end);
}

// Bars coming straight down nearer the top's edge, where the face cut over the top is taken. Its chains stood on the
// wall's upright end outlines, whose leaning side, drawn to the height at each end, meets the top elsewhere than the
// body's: the cut reached past the body's top, over the leaning side, and cut the bars far below what they share
// with the wall, by up to 970 mm of a bar that does not reach the wall at all, with success.
TEST_F(CopeLoftedLineTrials, ACopeOverTheTopOfAFallingLevelTopTaperedTeeTakesNoMoreThanLiesInsideIt) {
    const struct {
        double degrees, share, y, end;
    } cases[] = {{-40, 0.5, 64.5, 1014.1}, {-40, 0.7, 49.2, 936.9}, {-20, 0.5, 50.8, 1136.3}, {-20, 0.7, 40.8, 1095.2}};
    for (const auto& c : cases) expectTakesNoMoreThanItShares(c.degrees, c.share, c.y, c.end);
}

// A round bar 100 across, 3000 long, coming up along Z from 600 under the foot of a body 500 tall, passes through it
// and keeps 1900 less the gap past its top. The bodies: rectangular walls 200 thick centred on a level line 2000 long
// along X, "DEPTH" 2000, storing a level top below their path and at or below zero (upright on a path at z = -3000
// storing -3500, between -2250 and -1750; turned by half a turn about a path at z = 0 storing -500, between -1250 and
// -750), ordinary walls 500 deep whose top is their depth above the path or level at that top or above it, and a
// rectangular concrete beam 500 deep. The face cut over the top, closed across the body by twice its depth, stopped 100
// short of the bar's lower end, which it would have left apart; the side cut taken instead reached twice the bar's size
// past the top, and took 200 more of the bar.
TEST_F(CopeLoftedLineTrials, ACopeUpThroughAShallowBodyStopsAtItsTop) {
    const double radius = 50, disc = kPi * radius * radius, reach = 3000;
    const auto expectStopsAtTop = [&](VantrelSteelComponent& b, double foot) {
        const AcGePoint3d under(1000, 0, foot - 600);
        auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * radius}}}, under,
                                  under + AcGeVector3d::kZAxis * reach, 0, false);
        ASSERT_NE(a, nullptr);
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap));
            EXPECT_NEAR(copedVolume(*a, b, gap), disc * (1900 - gap), 1e-9 * disc * reach);
            trials::Trial trial("cope-level-top", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, b, gap, AcGePlane(under + AcGeVector3d::kZAxis * (reach / 2), AcGeVector3d::kZAxis), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    };
    const StoredTopWall walls[] = {{-3000, -3500, 0, -2250, -1750}, {0, -500, kPi, -1250, -750}};
    for (const auto& w : walls) {
        SCOPED_TRACE("path at " + std::to_string(w.path) + ", turned by " + std::to_string(w.rotation));
        const auto b = storedTopWall(w);
        ASSERT_NE(b, nullptr);
        expectStopsAtTop(*b, w.foot);
    }
    const struct {
        int topMode;
        double path, stored;
    } ordinary[] = {{1, 500, 0}, {1, -2250, 0}, {0, 500, 1000}, {0, 500, 1200}, {0, -2250, -1750}};
    for (const auto& w : ordinary) {
        SCOPED_TRACE("wall on " + std::to_string(w.path) + ", top mode " + std::to_string(w.topMode) + " at " +
                     std::to_string(w.stored));
        auto b = endcut::memberOf(endcut::Section{kWallRectangle, {{L"DEPTH", 500}, {L"WIDTH", 200}}},
                                  AcGePoint3d(0, 0, w.path), AcGePoint3d(2000, 0, w.path), 0, false);
        auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(w.topMode);
        data->setPosInsertion(1);
        data->setWallTopElevation(w.stored);
        ASSERT_TRUE(b->updateSolid());
        expectStopsAtTop(*b, w.path);
    }
    SCOPED_TRACE("concrete");
    auto beam = endcut::memberOf(endcut::Section{kConcreteRectangular, {{L"DEPTH", 500}, {L"WIDTH", 200}}},
                                 AcGePoint3d(0, 0, 250), AcGePoint3d(2000, 0, 250), 0, false);
    ASSERT_NE(beam, nullptr);
    AcDbExtents box;
    ASSERT_EQ(beam->getGeomExtents(box), Acad::eOk);
    ASSERT_NEAR(box.maxPoint().z - box.minPoint().z, 500, 1e-6);
    expectStopsAtTop(*beam, box.minPoint().z);
}
