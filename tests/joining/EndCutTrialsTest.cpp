#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "host/curves/AcDbArc.h"
#include "trials/Trials.h"
#include "vantrel/sections/CWallSection.h"

namespace {

class EndCutTrials : public MemberTest {};

TEST_F(EndCutTrials, CopesLeaveOneBodyClearOfTheCutterAtTheJoinedEnd) {
    const trials::Tally tally =
        trials::run("cope", 300, 20.0, [](trials::Trial& trial) { return endcut::copeTrial(trial); });
    EXPECT_EQ(tally.wrong, 0);
}

TEST_F(EndCutTrials, CopesWithASetbackLeaveOneBodyClearOfTheCutterAtTheJoinedEnd) {
    const trials::Tally tally =
        trials::run("cope-setback", 200, 20.0, [](trials::Trial& trial) { return endcut::setbackCopeTrial(trial); });
    EXPECT_EQ(tally.wrong, 0);
}

// Random copes whose cuts took steel of a member that comes nowhere within the gap of the cutter, and that are not
// made: a flat bar and a channel meeting a flat bar beside its edge (fcbb, fcdb), and a flat bar meeting another with a
// setback (9b0c).
TEST_F(EndCutTrials, RandomCopesOfMembersClearOfTheCutterAreNotMade) {
    trials::expectFound("cope",
                        {{0x23ecf94c3126fcbbull, trials::Verdict::Kind::refused},
                         {0x23ecf94c3126fcdbull, trials::Verdict::Kind::refused}},
                        endcut::copeTrial);
    trials::expectFound("cope-setback", {{0xaedbf5fa74299b0cull, trials::Verdict::Kind::refused}},
                        endcut::setbackCopeTrial);
}

// A flat bar 40 by 10 comes square along the direction of a round bar 100 across to its axis, and is cut short at
// several depths. Toward the bar its cuts reach the cutter's face, 50 off its axis; across it they run three times the
// bar's size past the cutter's edges, and the face cut over the cutter's face could take the bar that far along it. No
// more is allowed but the margin about the cutter's polygon, 0.05 and 50 (1 / cos 6 degrees - 1).
TEST_F(EndCutTrials, SteelTakenBeyondTheReachOfTheCutsIsMeasuredAsTaken) {
    const Keys cutterKeys = {{L"DEPTH", 100}};
    const auto b = memberOf(kRoundBar, cutterKeys, {0, 0, 0}, {2000, 0, 0});
    const AcGeVector3d side = b->getDirection().normal();
    const AcGePoint3d axis(1000, 0, 0);
    const Keys barKeys = {{L"WIDTH", 40}, {L"TDES", 10}};
    const AcGePoint3d far = axis - side * 1000;
    const auto a = memberOf(kFlatBar, barKeys, axis, far);
    const double area = 400, size = 40;
    const double allowed = 50 + 3 * size + 0.05 + 50 * (1 / std::cos(3.14159265358979323846 / 30) - 1);
    const struct {
        double cut;  // off the cutter's axis
        double taken;
    } cases[] = {
        {50, 0}, {50 + 2 * size, 0}, {allowed - 0.01, 0}, {allowed + 10, area * 10}, {600, area * (600 - allowed)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        const auto coped = memberOf(kFlatBar, barKeys, axis - side * c.cut, far);
        EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 0, 0, 1e-3), c.taken, 1e-6 * area * 1000);
    }
    // A gap and a setback widen the reach by twice the gap and the setback.
    const auto coped = memberOf(kFlatBar, barKeys, axis - side * (allowed + 10), far);
    EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 2, 3, 1e-3), area * 3, 1e-6 * area * 1000);
}

// A square bar 300 across comes square to a square bar 100 across, along the cutter's direction or its vertical from
// either side, its end on the cutter's axis, so that it stands 100 past the cutter's faces across its approach, and is
// cut back by hand to 50 and 60 off the axis. Past the flat face it comes to, only a cut on a far face may take it,
// and only beyond that face; so a side cut c deep takes 300 (200 - m) (c - 50 - m) beyond every reach, and a face
// cut 90,000 (c - 50 - m), m = 0.05 being the margin. A bar 100 across coming down onto a tee wall's top at z = 2000
// may be cut three times its size above it, as the side cut runs up the stem's side: past that it takes 10,000 a
// millimetre.
TEST_F(EndCutTrials, ACutGrownPastTheFaceTheMemberComesToIsTakenBeyondTheReach) {
    const double margin = 0.05;
    const auto b = memberOf(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}, {0, 0, 0}, {2000, 0, 0});
    const AcGeVector3d side = b->getDirection().normal(), up = b->getVVertical().normal();
    const AcGePoint3d axis(1000, 0, 0);
    const Keys square = {{L"WIDTH", 300}, {L"TDES", 300}};
    const struct {
        AcGeVector3d from;
        double perDepth;  // taken for each millimetre past the face and its margin
    } approaches[] = {{-side, 300 * (200 - margin)}, {side, 300 * (200 - margin)}, {up, 90000}, {-up, 90000}};
    for (const auto& approach : approaches) {
        const auto a = memberOf(kFlatBar, square, axis, axis + approach.from * 1000);
        for (const double cut : {50.0, 60.0}) {
            SCOPED_TRACE(std::to_string(approach.perDepth) + " cut " + std::to_string(cut));
            const auto coped = memberOf(kFlatBar, square, axis + approach.from * cut, axis + approach.from * 1000);
            const double taken = approach.perDepth * std::max(cut - 50 - margin, 0.0);
            EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 0, 0, 1e-3), taken, 1e-6 * 90000 * 1000);
        }
    }
    // The wall's stem is 400 wide at its foot, y = -200 to 200, its +y side leaning in to y = 0 at its top.
    const auto wall = memberOf(kWallTaperedTee,
                               {{L"DEPTH", 2000},
                                {L"WIDTH", 800},
                                {L"TF", 200},
                                {L"FLANGELEFTWIDTH", 200},
                                {L"FLANGERIGHTWIDTH", 200},
                                {L"LEFTANGLE", std::atan(200.0 / 1800) * 180 / 3.14159265358979323846},
                                {L"RIGHTANGLE", 0}},
                               {0, 0, 0}, {3000, 0, 0});
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    wall->updateSolid();
    const Keys bar = {{L"WIDTH", 100}, {L"TDES", 100}};
    const AcGePoint3d top(1000, -100, 2000), far(1000, -100, 5000);
    const auto a = memberOf(kFlatBar, bar, top - AcGeVector3d::kZAxis * 300, far);
    for (const double above : {290.0, 310.0}) {
        SCOPED_TRACE(above);
        const auto coped = memberOf(kFlatBar, bar, top + AcGeVector3d::kZAxis * above, far);
        EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *wall, 0, 0, 1e-3), 10000 * std::max(above - 300.05, 0.0),
                    1e-6 * 10000 * 3300);
    }
}

// A flat bar 40 by 10 lies on the axis of a square bar 100 across lying 2000 along X, from 1000 along it out past its
// end to x = 4000 or past its start to x = -2000, and is cut back by hand to a point along the axis. The cuts run
// along the cutter's copy, which runs on past its ends by the bar's size, and stop there, grown by the gap: past
// x = 2040 or x = -40 and the margin of 0.05 (and twice a gap of 2, or a setback of 3) they take 400 a millimetre
// beyond the reach: a square bar's cuts follow its outline, setback or not, and a tapered wide flange's are lofted
// between the sections at its copy's ends. Into a channel 200 deep, whose cuts with a setback may be fitted to the
// bar's flanges and run along its path, nothing is bounded there with a setback.
TEST_F(EndCutTrials, ACutRunningOnAlongTheCuttersPathPastItsCopyIsTakenBeyondTheReach) {
    const auto b = memberOf(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}, {0, 0, 0}, {2000, 0, 0});
    const Keys bar = {{L"WIDTH", 40}, {L"TDES", 10}};
    const double area = 400;
    const struct {
        double far, cut, gap, setback, taken;
    } cases[] = {
        {4000, 2040, 0, 0, 0},
        {4000, 2040.04, 0, 0, 0},
        {4000, 2050, 0, 0, area * (2050 - 2040.05)},
        {4000, 3000, 0, 0, area * (3000 - 2040.05)},
        {4000, 2050, 2, 0, area * (2050 - 2044.05)},
        {4000, 3000, 0, 3, area * (3000 - 2043.05)},
        {4000, 2043, 0, 3, 0},
        {-2000, -40, 0, 0, 0},
        {-2000, -500, 0, 0, area * (500 - 40.05)},
    };
    const auto channel = memberOf(kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}},
                                  {0, 0, 0}, {2000, 0, 0});
    const auto tapered = memberOf(kTaperedWideFlange,
                                  {{L"DEPTHST", 200},
                                   {L"DEPTHEND", 150},
                                   {L"BF_TOP", 100},
                                   {L"TF_TOP", 10},
                                   {L"BF_BOTTOM", 100},
                                   {L"TF_BOTOM", 10},
                                   {L"TW", 6}},
                                  {0, 0, 0}, {2000, 0, 0});
    const struct {
        const char* name;
        VantrelSteelComponent* cutter;
    } cutters[] = {{"square bar", b.get()}, {"channel", channel.get()}, {"tapered wide flange", tapered.get()}};
    for (const auto& cutter : cutters) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(cutter.name) + ", cut at " + std::to_string(c.cut) + ", gap " +
                         std::to_string(c.gap) + ", setback " + std::to_string(c.setback));
            const auto a = memberOf(kFlatBar, bar, {1000, 0, 0}, {c.far, 0, 0});
            const auto coped = memberOf(kFlatBar, bar, {c.cut, 0, 0}, {c.far, 0, 0});
            const double taken = cutter.cutter == channel.get() && c.setback > 0 ? 0 : c.taken;
            EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *cutter.cutter, c.gap, c.setback, 1e-3), taken,
                        1e-6 * area * 3000);
        }
    }
}

// A rectangular wall 400 thick and 2000 high stands upright on a path 4000 long rising at 30 degrees along X, its end
// faces upright at x = 0 and x = 4000 cos 30. A flat bar 40 by 10 lies along the path 500 above it, from 2000 along
// it out past its end or back past its start, and is sliced by hand by an upright plane. The wall's copy runs on by
// the bar's size along the path, its upright end faces at x = 4040 cos 30 and x = -40 cos 30, and the cuts stop there,
// grown by the gap: between two parallel planes across it, the bar holds 400 times their distance over cos 30.
TEST_F(EndCutTrials, ACutRunningOnPastAWallsCopyOnASlopeIsTakenBeyondTheReach) {
    const double slope = 30 * 3.14159265358979323846 / 180, area = 400;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const auto wall =
        memberOf(kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 400}}, {0, 0, 0}, AcGePoint3d::kOrigin + along * 4000);
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    wall->updateSolid();
    const Keys bar = {{L"WIDTH", 40}, {L"TDES", 10}};
    const AcGePoint3d joined = AcGePoint3d::kOrigin + along * 2000 + AcGeVector3d(0, 0, 500);
    const double endFace = 4040 * std::cos(slope), startFace = -40 * std::cos(slope);
    const struct {
        double far;  // along the path from the joined end
        double cut;  // x of the slicing plane
        double gap, taken;
    } cases[] = {
        {6000, endFace, 0, 0},
        {6000, endFace + 100, 0, area * (100 - 0.05) / std::cos(slope)},
        {6000, endFace + 100, 2, area * (100 - 4.05) / std::cos(slope)},
        {-6000, startFace, 0, 0},
        {-6000, startFace - 100, 0, area * (100 - 0.05) / std::cos(slope)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sliced at x = " + std::to_string(c.cut) + ", gap " + std::to_string(c.gap));
        const auto a = memberOf(kFlatBar, bar, joined, joined + along * c.far);
        AcDb3dSolid coped(*a);
        AcDb3dSolid* other = nullptr;
        const AcGeVector3d keep = c.far > 0 ? AcGeVector3d::kXAxis : -AcGeVector3d::kXAxis;
        ASSERT_EQ(coped.getSlice(AcGePlane(AcGePoint3d(c.cut, 0, 0), keep), false, other), Acad::eOk);
        delete other;
        EXPECT_NEAR(endcut::takenBeyondReach(*a, coped, *wall, c.gap, 0, 1e-3), c.taken, 1e-6 * area * 6000);
    }
}

// A square bar 100 across and a round cutter tapering from 120 to 80 across lie on a level arc of radius 2000 about
// the origin, from 0 through 1 or 4 radians. A flat bar 40 by 10 lies along the tangent where the cutter's copy ends,
// a's size past the arc's end or start, 40 / 2000 radians round it, from 200 short of the copy's end face out to 3000
// past it, and is cut back by hand to a point along that tangent. The cuts are swept round the arc between the copy's
// end faces, which lie on planes through the arc's axis, and grown by the gap: past the face and the margin of 0.05
// (0.05 + 60 (1 / cos 6 degrees - 1) about the round cutter, and twice a gap of 2 and a setback of 3) they take 400 a
// millimetre beyond the reach. On the arc through 4 radians the plane of the copy's end face runs back across the
// wedge that the copy sweeps: a bar lying square across the arc half a radian from its start, cut there by hand, has
// lost nothing beyond the reach.
TEST_F(EndCutTrials, ACutRunningOnAlongAnArcPastTheCuttersCopyIsTakenBeyondTheReach) {
    const double radius = 2000, size = 40, area = 400;
    const double coneMargin = 60 * (1 / std::cos(3.14159265358979323846 / 30) - 1);
    const struct {
        const char* name;
        endcut::Section section;
        double margin;
    } cutters[] = {
        {"square bar", {kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}}, 0.05},
        {"tapered round cutter",
         {kTaperedCircular, {{L"DIAS", 120}, {L"DIAE", 80}, {L"THK_CONE", 10}}},
         0.05 + coneMargin},
    };
    const struct {
        double sweep;
        bool pastEnd;
        double cut;  // along the tangent past the copy's end face
        double gap, setback;
        double pastReach;  // how far the cut lies past the reach, the margin left out
    } cases[] = {
        {1, true, 0, 0, 0, 0},      {1, true, 10, 0, 0, 10},    {1, true, 500, 0, 0, 500}, {1, true, 500, 2, 3, 493},
        {1, false, 0, 0, 0, 0},     {1, false, 300, 0, 0, 300}, {4, true, 0, 0, 0, 0},     {4, true, 300, 0, 0, 300},
        {4, false, 300, 0, 0, 300}, {4, false, 7, 2, 3, 0},
    };
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    for (const auto& cutter : cutters) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(cutter.name) + ", sweep " + std::to_string(c.sweep) +
                         (c.pastEnd ? ", past its end" : ", past its start") + ", cut at " + std::to_string(c.cut) +
                         ", gap " + std::to_string(c.gap) + ", setback " + std::to_string(c.setback));
            const auto b = endcut::memberOn(
                cutter.section, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, up, radius, 0.0, c.sweep), 0, false);
            ASSERT_TRUE(b);
            const double angle = c.pastEnd ? c.sweep + size / radius : -size / radius;
            const AcGeVector3d out(std::cos(angle), std::sin(angle), 0);
            const AcGeVector3d onward = up.crossProduct(out) * (c.pastEnd ? 1 : -1);
            const AcGePoint3d face = AcGePoint3d::kOrigin + out * radius;
            const endcut::Section bar{kFlatBar, {{L"WIDTH", 40}, {L"TDES", 10}}};
            const auto a = endcut::memberOf(bar, face - onward * 200, face + onward * 3000, 0, false);
            const auto coped = endcut::memberOf(bar, face + onward * c.cut, face + onward * 3000, 0, false);
            const double taken = c.pastReach > 0 ? area * (c.pastReach - cutter.margin) : 0;
            EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, c.gap, c.setback, 1e-3), taken, 1e-6 * area * 3000);
        }
        SCOPED_TRACE(std::string(cutter.name) + ", across the arc through 4 radians");
        const auto b = endcut::memberOn(
            cutter.section, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, up, radius, 0.0, 4.0), 0, false);
        const AcGeVector3d out(std::cos(0.5), std::sin(0.5), 0);
        const endcut::Section bar{kFlatBar, {{L"WIDTH", 40}, {L"TDES", 10}}};
        const auto a =
            endcut::memberOf(bar, AcGePoint3d::kOrigin + out * 1000, AcGePoint3d::kOrigin + out * 3000, 0, false);
        const auto coped =
            endcut::memberOf(bar, AcGePoint3d::kOrigin + out * 1500, AcGePoint3d::kOrigin + out * 3000, 0, false);
        EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 0, 0, 1e-3), 0, 1e-6 * area * 3000);
    }
}

// A square bar 100 across and a round cutter tapering from 120 to 80 across lie on an arc of radius 2000 about the
// origin or about (700, -400, 250), level, its normal up or down, through 1 or 4 radians. A square bar 20 across lies
// parallel to the plane of the end face of the cutter's copy, which runs on the bar's size, 20, along the arc past the
// cutter's end or start, from 1000 to 3000 out from the axis and `off` out of the copy's wedge. A ring 100 high, from
// 1950 to 2050 out, as a cut swept round the whole turn would be, is taken out of it: at q off that plane it takes the
// chord sqrt(2050^2 - q^2) - sqrt(1950^2 - q^2) of the bar, 20 high. All of it lies beyond the reach with the bar
// wholly out of the wedge; with the bar astride the plane, only what lies past the face and the margin (0.05, about the
// round cutter 0.05 + 60 (1 / cos 6 degrees - 1)); with the bar inside the copy, none.
TEST_F(EndCutTrials, ARingCutRoundAnArcPastTheCuttersCopyIsTakenBeyondTheReach) {
    const double pi = 3.14159265358979323846, radius = 2000, runOn = 20;
    const double coneMargin = 0.05 + 60 * (1 / std::cos(pi / 30) - 1);
    // The ring's take from the bar between q0 and q1 off the plane: 20 times the integral of its chord.
    const auto primitive = [](double r, double q) {
        return (q * std::sqrt(r * r - q * q) + r * r * std::asin(q / r)) / 2;
    };
    const auto ringTakes = [&](double q0, double q1) {
        return 20 * ((primitive(2050, q1) - primitive(2050, q0)) - (primitive(1950, q1) - primitive(1950, q0)));
    };
    const struct {
        const char* name;
        endcut::Section section;
        double margin;
    } cutters[] = {
        {"square bar", {kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}}, 0.05},
        {"tapered round cutter", {kTaperedCircular, {{L"DIAS", 120}, {L"DIAE", 80}, {L"THK_CONE", 10}}}, coneMargin},
    };
    const struct {
        double sweep;
        double up;  // the arc's normal along Z
        bool pastEnd;
        double off;  // the bar's axis out of the copy's wedge
    } cases[] = {
        {1, 1, true, 30},  {1, -1, true, 30}, {1, 1, false, 30},  {1, -1, false, 0},
        {1, 1, true, -30}, {4, 1, true, 30},  {4, -1, false, 30}, {4, 1, false, 0},
    };
    const endcut::Section bar{kFlatBar, {{L"WIDTH", 20}, {L"TDES", 20}}};
    for (const AcGePoint3d& centre : {AcGePoint3d::kOrigin, AcGePoint3d(700, -400, 250)}) {
        const auto ring =
            endcut::memberOf({kStructuralPipe, {{L"DEPTH", 4100}, {L"TDES", 100}}}, centre - AcGeVector3d::kZAxis * 50,
                             centre + AcGeVector3d::kZAxis * 50, 0, false);
        for (const auto& cutter : cutters) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(cutter.name) + ", sweep " + std::to_string(c.sweep) + ", normal " +
                             std::to_string(c.up) + (c.pastEnd ? ", past its end" : ", past its start") + ", off " +
                             std::to_string(c.off) + ", centre x " + std::to_string(centre.x));
                const AcGeVector3d normal = AcGeVector3d::kZAxis * c.up;
                auto arc = std::make_unique<AcDbArc>(centre, normal, radius, 0.0, c.sweep);
                AcGePoint3d last;
                ASSERT_EQ(c.pastEnd ? arc->getEndPoint(last) : arc->getStartPoint(last), Acad::eOk);
                const auto b = endcut::memberOn(cutter.section, std::move(arc), 0, false);
                ASSERT_TRUE(b);
                // The copy's end face, turned on from the arc's end round its normal, and the way out of the wedge.
                const double onward = c.pastEnd ? 1 : -1;
                const AcGeVector3d face = (last - centre).normal().rotateBy(onward * runOn / radius, normal);
                const AcGeVector3d out = normal.crossProduct(face) * onward;
                const AcGePoint3d from = centre + out * c.off + face * 1000;
                const auto a = endcut::memberOf(bar, from, from + face * 2000, 0, false);
                AcDb3dSolid coped(*a), cut(*ring);
                ASSERT_EQ(coped.booleanOper(AcDb::kBoolSubtract, &cut), Acad::eOk);
                const double past = std::max(c.off - 10, cutter.margin);
                const double taken = c.off + 10 > cutter.margin ? ringTakes(past, c.off + 10) : 0;
                EXPECT_NEAR(endcut::takenBeyondReach(*a, coped, *b, 0, 0, 1e-3), taken, 1e-6 * 400 * 2000);
            }
        }
    }
}

// A round bar 40 across comes straight down onto the run-on of the copy of a square bar 100 across on a level arc of
// radius 2000 through 1 radian, its axis 30 along the arc past the cutter's end and its end on the cutter's path: it
// stands 10 clear of the cutter, and within the copy, which runs on 40 past the end, for 30 of its width. The cut takes
// the bar up to the cutter's top, 50 above its end, where it lies within the copy: 50 (400 pi - (400 acos 0.5 - 10
// sqrt 300)), to within the lean of the copy's end face across the bar, a ten-thousandth. Such a cut is right; with the
// bar's axis 70 past the end, clear of the copy, nothing is taken.
TEST_F(EndCutTrials, AMemberClearOfACurvedCutterWithinItsCopysRunOnAlongTheArcIsCutThere) {
    const double radius = 2000, sweep = 1, pi = 3.14159265358979323846;
    const double withinCopy = 400 * pi - (400 * std::acos(0.5) - 10 * std::sqrt(300.0));
    const endcut::Section cutter{kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}};
    const auto b = endcut::memberOn(
        cutter, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0.0, sweep), 0, false);
    ASSERT_TRUE(b);
    for (const double past : {30.0, 70.0}) {
        SCOPED_TRACE(past);
        const double angle = sweep + past / radius;
        const AcGePoint3d foot(radius * std::cos(angle), radius * std::sin(angle), 0);
        const auto a =
            endcut::memberOf({kRoundBar, {{L"DEPTH", 40}}}, foot, foot + AcGeVector3d::kZAxis * 3000, 0, false);
        const CopeResult result = cope(*a, *b, 0, 0);
        const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        const double taken = past < 40 ? 50 * withinCopy : 0;
        EXPECT_NEAR(massOf(*a).volume - massOf(*coped).volume, taken, 1e-4 * 50 * 400 * pi);
        trials::Trial trial("cope-curved", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 0, AcGePlane(foot + AcGeVector3d::kZAxis * 1500, AcGeVector3d::kZAxis), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

// A round bar 40 across comes straight down past an end of a cutter 2000 long whose section changes along it, its
// axis 30 past the cutter's end face and its end halfway up the cutter: it stands 10 clear of the cutter, and within
// the copy that the cope lengthens by the bar's size at that end for 30 of its width, and the cope takes it there up to
// the copy's top. Past a round cutter tapering from 120 to 100 across, past its narrow end or its wide start (its slope
// carried on), and past the end of a tee wall 800 high, that cut is right, and not one of a member clear of the
// cutter. So is the cut of a flat bar 500 wide and 20 thick standing 10 to 30 past the shallow end of a wide flange
// tapering from 600 to 150 deep, its flanges 20 thick: its web is gone 2000 (150 - 40) / 450 = 489 past that end,
// short of the bar's size, and the cope's copy runs on half as far, 244, to hold it.
TEST_F(EndCutTrials, AMemberClearOfACutterLengthenedAtOneEndWithinItsCopysRunOnIsCutThere) {
    const auto tapered =
        memberOf(kTaperedCircular, {{L"DIAS", 120}, {L"DIAE", 100}, {L"THK_CONE", 10}}, {0, 0, 0}, {2000, 0, 0});
    const auto flange = memberOf(kTaperedWideFlange,
                                 {{L"DEPTHST", 600},
                                  {L"DEPTHEND", 150},
                                  {L"BF_TOP", 150},
                                  {L"TF_TOP", 20},
                                  {L"BF_BOTTOM", 150},
                                  {L"TF_BOTOM", 20},
                                  {L"TW", 10}},
                                 {0, 0, 0}, {2000, 0, 0});
    const auto wall = memberOf(
        kWallTee,
        {{L"DEPTH", 800}, {L"WIDTH", 600}, {L"TF", 150}, {L"FLANGELEFTWIDTH", 150}, {L"FLANGERIGHTWIDTH", 150}},
        {0, 0, 0}, {2000, 0, 0});
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    ASSERT_TRUE(wall->updateSolid());
    const endcut::Section roundBar{kRoundBar, {{L"DEPTH", 40}}}, plate{kFlatBar, {{L"WIDTH", 500}, {L"TDES", 20}}};
    const struct {
        const char* name;
        VantrelSteelComponent* cutter;
        bool pastEnd;
        const endcut::Section& bar;
        double past;  // the bar's axis past the cutter's end face
    } cases[] = {{"tapered, narrow end", tapered.get(), true, roundBar, 30},
                 {"tapered, wide start", tapered.get(), false, roundBar, 30},
                 {"tee wall, end", wall.get(), true, roundBar, 30},
                 {"tapered wide flange, shallow end", flange.get(), true, plate, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbExtents extents;
        ASSERT_EQ(c.cutter->getGeomExtents(extents), Acad::eOk);
        const AcGePoint3d foot(c.pastEnd ? extents.maxPoint().x + c.past : extents.minPoint().x - c.past,
                               (extents.minPoint().y + extents.maxPoint().y) / 2,
                               (extents.minPoint().z + extents.maxPoint().z) / 2);
        // The flat bar stands with its thickness along the cutter.
        std::unique_ptr<VantrelSteelComponent> a;
        for (const double rotation : {0.0, 3.14159265358979323846 / 2}) {
            a = endcut::memberOf(c.bar, foot, foot + AcGeVector3d::kZAxis * 3000, rotation, false);
            AcDbExtents own;
            ASSERT_EQ(a->getGeomExtents(own), Acad::eOk);
            if (own.maxPoint().x - own.minPoint().x < 2 * c.past) break;
        }
        trials::Trial trial("cope-lofted-line", 0);
        const trials::Verdict verdict = endcut::judgeCope(
            trial, *a, *c.cutter, 0, AcGePlane(foot + AcGeVector3d::kZAxis * 1500, AcGeVector3d::kZAxis), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        const CopeResult result = cope(*a, *c.cutter, 0, 0);
        const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_GT(massOf(*a).volume - massOf(*coped).volume, 1000);
    }
}

// A tube 375 by 211 mitered at 76 degrees, whose cut leaves a vertex where faces meet along one line: their crossing
// tells nothing of where it stands, so it is not weighed by how far the kernel placed it off them, and the miter is
// made.
TEST_F(EndCutTrials, AMiterWithAVertexOnFacesMeetingAlongALineIsMade) {
    trials::expectFound("miter", {{0x3c160495c00cb467ull, trials::Verdict::Kind::right}}, endcut::miterTrial);
}

TEST_F(EndCutTrials, MitersExtensionsAndSquareCutsFollowTheClosedForms) {
    const struct {
        const char* family;
        int count;
        trials::Verdict (*body)(trials::Trial&);
    } families[] = {
        {"miter", 200, endcut::miterTrial},
        {"extend", 200, endcut::extendTrial},
        {"slice", 200, endcut::sliceTrial},
    };
    for (const auto& family : families) {
        const trials::Tally tally = trials::run(family.family, family.count, 20.0, family.body);
        EXPECT_EQ(tally.wrong, 0) << family.family;
    }
}

}  // namespace
