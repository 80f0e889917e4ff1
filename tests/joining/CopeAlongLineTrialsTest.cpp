#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"
#include "vantrel/sections/CWallSection.h"

// Copes of members lying along a straight cutter, on its line or a little off it, joined inside the cutter and
// running out past one of its ends: wide flanges, channels, and rectangular and tee walls, level or on a slope.

namespace {

constexpr double kPi = 3.14159265358979323846;

class CopeAlongLineTrials : public MemberTest {};

/// A wall along the line, centred on it, its top `depth` above the path (top mode 1) or level at `elevation` (0).
std::unique_ptr<VantrelSteelComponent> wallAlong(const endcut::Section& section, const AcGePoint3d& start,
                                                 const AcGePoint3d& end, int top, double elevation) {
    auto b = endcut::memberOf(section, start, end, 0, false);
    auto* data = b ? dynamic_cast<CWallSection*>(b->get_steel_data_for_write()) : nullptr;
    if (data == nullptr) return nullptr;
    data->setTopOfWall(top);
    data->setWallTopElevation(elevation);
    data->setPosInsertion(1);
    b->updateSolid();
    return b;
}

/// What is left of a's volume once every cope solid is taken out of it; -1 where no cope is made.
double copedVolume(VantrelSteelComponent& a, VantrelSteelComponent& b, double gap) {
    const CopeResult result = cope(a, b, gap, 0);
    if (result.solids.empty()) return -1;
    const auto coped = copedBody(a, result);
    if (!coped) return -1;
    return coped->isNull() ? 0 : trials::kernelVolume(coped->body());
}

// Members lying along a straight cutter a little off its line, joined inside it and running out past one of its
// ends, tilted so that their far end, seen in the cutter's section, lies nearer the middle of that section than
// their joined end. Seen so, the cutter's middle lies toward the far end from the member's middle, and the far end
// was taken to be coped: the cut, which takes what lies within the cutter's copy, would take the joined half, and the
// member kept its body. They are coped at the joined end, cut back to the copy's end face grown by the gap.
//
// The walls are 4000 along a path rising or falling at `degrees` in the plane y = 0, rectangular, 400 thick and 5000
// deep: their top 5000 above the path, or level at 5000. The member is joined 2000 along the path and a quarter of the
// wall's height there above it, and runs 7000 back down the path or on up it, turned by `tilt` toward the wall's top.
// The copy runs on past the wall's upright end faces by the member's size s along the path: its end face stands at
// x = -s cos(slope) - gap, or at x = (4000 + s) cos(slope) + gap, grown by the gap. The wide flange is 300 by 150 along
// X from the origin to 4000, the flat bar joined 1000 short of its end, its axis 50 below the girder's and 10 beside
// it, running 6000 on past the end, turned up toward the girder's axis; the copy's end face stands at
// x = 4000 + s + gap. The member is a prism whose section's centre of area lies on its axis and whose far end stays
// whole: what is left is its area times the length of its axis from that face to its far end.
TEST_F(CopeAlongLineTrials, AMemberALittleOffACuttersLineIsCopedAtItsJoinedEnd) {
    const endcut::Section flat{kFlatBar, {{L"WIDTH", 150}, {L"TDES", 20}}}, round{kRoundBar, {{L"DEPTH", 100}}};
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 150}, {L"TF", 12}, {L"TW", 8}}};
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 5000}, {L"WIDTH", 400}}};
    const endcut::Section girder{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}};
    const double flangeArea = 2 * 150 * 12 + 176 * 8, gap = 5;
    const struct {
        const char* name;
        bool onWall;
        double degrees;
        int top;
        const endcut::Section* section;
        double area, size, tilt;
        bool outAtStart;
    } cases[] = {
        {"flat bar down a wall rising at 50 degrees", true, 50, 1, &flat, 3000, 150, 1e-4, true},
        {"flat bar down a level-top wall rising at 50 degrees", true, 50, 0, &flat, 3000, 150, 0.03, true},
        {"flat bar up a wall rising at 50 degrees", true, 50, 1, &flat, 3000, 150, 1e-6, false},
        {"round bar down a wall rising at 80 degrees", true, 80, 1, &round, kPi * 2500, 100, 1e-3, true},
        {"round bar up a level-top wall falling at 50 degrees", true, -50, 0, &round, kPi * 2500, 100, 0.03, false},
        {"wide flange up a wall falling at 65 degrees", true, -65, 1, &flange, flangeArea, 200, 0.03, false},
        {"wide flange down a wall rising at 30 degrees", true, 30, 1, &flange, flangeArea, 200, 1e-4, true},
        {"flat bar along a wide flange past its end", false, 0, 0, &flat, 3000, 150, 1e-4, false},
        {"flat bar along a wide flange past its end, turned more", false, 0, 0, &flat, 3000, 150, 0.001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", tilted " + std::to_string(c.tilt));
        const double slope = c.degrees * kPi / 180, length = c.onWall ? 7000 : 6000;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), up(-std::sin(slope), 0, std::cos(slope));
        std::unique_ptr<VantrelSteelComponent> b;
        AcGePoint3d joined;
        AcGeVector3d toward;
        if (c.onWall) {
            b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, c.top, 5000);
            const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 2000;
            const double topZ = c.top == 0 ? 5000 : foot.z + 5000;
            joined = foot + AcGeVector3d(0, 0, (topZ - foot.z) / 4);
            toward = up;
        } else {
            b = endcut::memberOf(girder, AcGePoint3d::kOrigin, AcGePoint3d(4000, 0, 0), 0, false);
            joined = AcGePoint3d(3000, 10, -50);
            toward = AcGeVector3d::kZAxis;
        }
        ASSERT_NE(b, nullptr);
        const AcGeVector3d straight = c.outAtStart ? -along : along;
        const AcGeVector3d away = straight * std::cos(c.tilt) + toward * std::sin(c.tilt);
        auto a = endcut::memberOf(*c.section, joined, joined + away * length, 0, false);
        ASSERT_NE(a, nullptr);
        const double face = c.outAtStart ? -c.size * std::cos(slope) - gap : (4000 + c.size) * std::cos(slope) + gap;
        const double cut = (face - joined.x) / away.x;
        EXPECT_NEAR(copedVolume(*a, *b, gap), c.area * (length - cut), 1e-7 * c.area * length);
        trials::Trial trial("cope-along-line", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
    }
}

const double kTilts[] = {0, 1e-6, 1e-4, 1e-3, 0.03};

/// A cutter along the line: a wide flange or a channel turned and perhaps mirrored, or a rectangular or tee wall
/// centred on it, its top its depth above the path or level. Its member is null where the section cannot be built.
struct Cutter {
    std::unique_ptr<VantrelSteelComponent> member;
    std::string name;
    bool wall = false;
    double depth = 0, width = 0;  // a wall's depth above its path at its start and the thickness of its stem
    int top = 1;
};

Cutter randomCutter(trials::Random& r, bool wall, const AcGePoint3d& start, const AcGePoint3d& end) {
    Cutter cutter;
    const int kind = r.integer(0, 1) + (wall ? 2 : 0);
    if (kind < 2) {
        const endcut::Section section = endcut::randomSection(r, kind == 0 ? kWideFlange : kChannel);
        const double rotation = r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi);
        const bool mirrored = r.chance(0.3);
        cutter.member = endcut::memberOf(section, start, end, rotation, mirrored);
        char placing[64];
        std::snprintf(placing, sizeof placing, " rotation %.17g mirrored %d", rotation, mirrored ? 1 : 0);
        cutter.name = section.name + endcut::keysOf(section) + placing;
        return cutter;
    }
    cutter.wall = true;
    cutter.depth = r.uniform(800, 3200);
    cutter.top = r.integer(0, 1);
    // A level top stands above the path's higher end by at least 0.4 of the depth at the start.
    if (cutter.top == 0) cutter.depth = std::max(cutter.depth, (end.z - start.z) / 0.6);
    endcut::Section section;
    if (kind == 2) {
        cutter.width = r.uniform(150, 400);
        section = {kWallRectangle, {{L"DEPTH", cutter.depth}, {L"WIDTH", cutter.width}}, 0, "rectangular wall"};
    } else {
        const double width = r.uniform(400, 1200), flange = r.uniform(100, 300);
        const double left = width * r.uniform(0.1, 0.35), right = width * r.uniform(0.1, 0.35);
        cutter.width = width - left - right;
        section = {kWallTee,
                   {{L"DEPTH", cutter.depth},
                    {L"WIDTH", width},
                    {L"TF", flange},
                    {L"FLANGELEFTWIDTH", left},
                    {L"FLANGERIGHTWIDTH", right}},
                   0,
                   "tee wall"};
    }
    cutter.member = wallAlong(section, start, end, cutter.top, std::max(start.z, end.z) + cutter.depth);
    cutter.name = section.name + endcut::keysOf(section) + " top mode " + std::to_string(cutter.top);
    return cutter;
}

/// The middle of b's section seen along its path: its base point, but for a rectangular wall on a line that rises or
/// falls the middle of its outline's span along its vertical, which stands upright on the path.
AcGePoint3d sectionMiddle(VantrelSteelComponent& b) {
    const AcGePoint3d base = b.GetBasePointToDrawFromInsertPoint();
    const AcGeVector3d run = b.getEndPoint() - b.getStartPoint();
    SteelComponentData* data = b.get_steel_data_for_read();
    AcGePoint3dArray outline;
    if (b.getSectionType() != kWallRectangle || std::abs(run.z) <= 1e-9 * run.length() || data == nullptr ||
        data->getCollectionMeshAt(0, outline) != 1 || outline.isEmpty())
        return base;
    const AcGeVector3d up = b.getVVertical().normal();
    double low = 1e300, high = -1e300;
    for (const AcGePoint3d& point : outline) {
        low = std::min(low, (point - base).dotProduct(up));
        high = std::max(high, (point - base).dotProduct(up));
    }
    return base + up * ((low + high) / 2);
}

/// Whether the point, seen along b's path, lies within the box about b's outlines along its direction and vertical.
bool withinSectionBox(VantrelSteelComponent& b, const AcGePoint3d& point) {
    SteelComponentData* data = b.get_steel_data_for_read();
    if (data == nullptr) return false;
    const AcGeVector3d axes[] = {b.getDirection().normal(), b.getVVertical().normal()};
    for (const AcGeVector3d& axis : axes) {
        double low = 1e300, high = -1e300;
        for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
            AcGePoint3dArray outline;
            if (data->getCollectionMeshAt(loop, outline) != 1) continue;
            for (const AcGePoint3d& corner : outline) {
                low = std::min(low, corner.asVector().dotProduct(axis));
                high = std::max(high, corner.asVector().dotProduct(axis));
            }
        }
        const double at = point.asVector().dotProduct(axis);
        if (at < low || at > high) return false;
    }
    return true;
}

/// Judges the cope of a, joined at `joined` inside the straight b and running `length` along `away` out past one of
/// its ends. Where both of a's ends, seen in b's section, lie within the box about b's outlines, the coped end is told
/// along b's axis, as for a member on it: the one nearer b's start, the far end where `nearerStart` says that a runs
/// out past the start less far than it lies within b; and so it is wherever a lies on b's axis, seen end on. Where a
/// lies off the axis and either end lies outside that box, it is told as for any approach: the end toward which the
/// middle of b's section lies from a's middle, seen in that section; but one that leaves a wall through its level top,
/// `throughTop` along its axis from its joined end, meets the wall there, and its joined end is coped, or its far end
/// where that stretch passes its middle. The half of a away from the coped end must be left whole.
trials::Verdict judgeAlongLine(trials::Trial& trial, VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                               const AcGePoint3d& joined, const AcGeVector3d& away, double length, bool nearerStart,
                               bool joinedAtStart, std::optional<double> throughTop = std::nullopt) {
    const AcGePoint3d middle = joined + away * (length / 2);
    const AcGeVector3d normal = b.getNormal().normal();
    const AcGeVector3d seen = away - normal * away.dotProduct(normal);
    bool farEnd = nearerStart;
    if (throughTop) {
        farEnd = *throughTop > length / 2;
        trial.note("it leaves the wall through its level top %g along it: the %s end is coped", *throughTop,
                   farEnd ? "far" : "joined");
    } else if (seen.length() > 1e-9 && (!withinSectionBox(b, joined) || !withinSectionBox(b, joined + away * length))) {
        farEnd = (middle - sectionMiddle(b)).dotProduct(seen) < 0;
        trial.note("an end lies outside the box about the cutter's section: the %s end is coped",
                   farEnd ? "far" : "joined");
    } else if (farEnd) {
        trial.note("its middle lies within the cutter: its far end is coped");
    }
    const int joinedEnd = joinedAtStart ? 0 : 1;
    return endcut::judgeCope(trial, a, b, gap, AcGePlane(middle, farEnd ? -away : away),
                             farEnd ? 1 - joinedEnd : joinedEnd);
}

/// A member joined inside a straight cutter and running out past its start or its end along the cutter's line, on it
/// or turned off it by 0, 1e-6, 1e-4, 1e-3 or 0.03 radians toward a random side, drawn outward or inward. Most are long
/// enough that the cut, which takes what lies within the cutter's copy, stops short of their middle; the short ones
/// are cut past it, or their middle lies within the cutter.
trials::Verdict alongLineCope(trials::Trial& trial) {
    trials::Random& r = trial.random;
    const bool wall = r.chance(0.5);
    const double cutterLength = r.uniform(2000, 4000);
    AcGeVector3d along;
    if (wall) {
        const double heading = r.uniform(0, 2 * kPi);
        const double slope = r.chance(0.3) ? 0.0 : r.uniform(-80, 80) * kPi / 180;
        along = AcGeVector3d(std::cos(heading) * std::cos(slope), std::sin(heading) * std::cos(slope), std::sin(slope));
    } else {
        along = r.direction();
    }
    const AcGePoint3d cutterStart = r.point(2000);
    const AcGePoint3d cutterEnd = cutterStart + along * cutterLength;
    const Cutter cutter = randomCutter(r, wall, cutterStart, cutterEnd);
    if (!cutter.member) return trials::Verdict::wrong("no cutter");
    VantrelSteelComponent& b = *cutter.member;
    const double share = r.uniform(0.05, 0.95);
    const bool outAtStart = r.chance(0.5);
    const AcGePoint3d station = cutterStart + along * (share * cutterLength);
    AcGePoint3d joined;
    std::optional<double> levelTop;
    if (cutter.wall) {
        // A level top is the highest point of the wall's body.
        AcDbExtents extents;
        if (b.getGeomExtents(extents) != Acad::eOk) return trials::Verdict::wrong("no extents of the wall");
        if (cutter.top == 0) levelTop = extents.maxPoint().z;
        const double height = cutter.top == 1 ? cutter.depth : *levelTop - station.z;
        const double level = r.uniform(0.1, 0.9) * height;
        const double aside = r.uniform(-0.4, 0.4) * cutter.width;
        const AcGeVector3d across = AcGeVector3d(-along.y, along.x, 0).normal();
        joined = station + AcGeVector3d(0, 0, level) + across * aside;
    } else {
        const double across = r.uniform(-0.4, 0.4) * b.GetWidthSteel();
        const double up = r.uniform(-0.4, 0.4) * b.GetDepthSteel();
        joined = station + b.getDirection().normal() * across + b.getVVertical().normal() * up;
    }
    const endcut::Section section = endcut::randomSection(r);
    const double rotation = r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi);
    const bool mirrored = r.chance(0.3);
    const double tilt = kTilts[r.integer(0, 4)];
    const AcGeVector3d aside = r.squareTo(along);
    const AcGeVector3d straight = outAtStart ? -along : along;
    const AcGeVector3d away = straight * std::cos(tilt) + aside * std::sin(tilt);
    const double inside = (outAtStart ? share : 1 - share) * cutterLength;
    const double length = r.chance(0.15) ? inside * r.uniform(1.2, 1.9) : 2 * (inside + 600) * r.uniform(1.05, 2.0);
    const AcGePoint3d far = joined + away * length;
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.4) ? 0.0 : r.uniform(1, 15);
    auto a = joinedAtStart ? endcut::memberOf(section, joined, far, rotation, mirrored)
                           : endcut::memberOf(section, far, joined, rotation, mirrored);
    if (!a) return trials::Verdict::wrong("no member");
    trial.note("cutter %s from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g)", cutter.name.c_str(), cutterStart.x,
               cutterStart.y, cutterStart.z, cutterEnd.x, cutterEnd.y, cutterEnd.z);
    trial.note("coped %s%s rotation %.17g mirrored %d, tilt %g toward (%.17g, %.17g, %.17g), out at the %s",
               section.name.c_str(), endcut::keysOf(section).c_str(), rotation, mirrored ? 1 : 0, tilt, aside.x,
               aside.y, aside.z, outAtStart ? "start" : "end");
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap);
    // One that rises toward a level top leaves the wall through it where it reaches it short of the end face it runs
    // toward, between the wall's sides.
    std::optional<double> throughTop;
    if (levelTop && away.z > 0) {
        const double up = (*levelTop - joined.z) / away.z;
        const AcGeVector3d across = AcGeVector3d(-along.y, along.x, 0).normal();
        const double aside = (joined + away * up - cutterStart).dotProduct(across);
        // The top spans the highest corners of the wall's outline: a tee's stem, off the path where its flange's
        // outstands differ.
        AcGePoint3dArray outline;
        double fromTop = 1e300, toTop = -1e300;
        if (b.get_steel_data_for_read()->getCollectionMeshAt(0, outline) == 1) {
            double highest = -1e300;
            for (const AcGePoint3d& corner : outline) highest = std::max(highest, corner.z);
            for (const AcGePoint3d& corner : outline) {
                if (corner.z < highest - 1e-6) continue;
                fromTop = std::min(fromTop, (corner - cutterStart).dotProduct(across));
                toTop = std::max(toTop, (corner - cutterStart).dotProduct(across));
            }
        }
        if (up < inside && aside >= fromTop && aside <= toTop) throughTop = up;
    }
    const double within = throughTop ? *throughTop : inside;
    return judgeAlongLine(trial, *a, b, gap, joined, away, length, outAtStart && within > length / 2, joinedAtStart,
                          throughTop);
}

TEST_F(CopeAlongLineTrials, CopesOfMembersALittleOffACuttersLineCutTheirJoinedEnd) {
    const trials::Tally tally = trials::run("cope-along-line", 120, 30.0, alongLineCope);
    EXPECT_EQ(tally.wrong, 0);
}

// An angle 93 by 80 by 11.5 (area 1857.0) turned 0.03 off the line of a rectangular wall 176 thick whose top stays
// level at 5445.2 on a rising line, joined inside it 349.6 below the top, 61 off the wall's middle so that it stands
// out past the wall's side, and running 6794 out through the top and on past the wall's end. Its far end, seen in the
// wall's section, lies outside the box about it, and it was told as for any approach there: its far end, 6794 from the
// wall. It was cut at its joined end by a side cut standing above the top, 620.8 along its axis, where its stretch up
// to the top is (5445.2 - 5095.6) / 0.716 = 488.3. It meets the wall where it leaves it through the top, and is cut
// there at its joined end.
// The plane of the top cuts every fibre of the angle between its joined end face and its far end: it loses its area,
// t (d + w - t), times the stretch of its centroidal axis from that face up to the top, worked out from the centroid of
// its start outline.
TEST_F(CopeAlongLineTrials, RandomCopeOfAnAngleOffALevelTopWallsLineLeavingThroughItsTop) {
    trials::expectFound("cope-along-line", {{0xc6bff9b0666d5d6dull, trials::Verdict::Kind::right}}, alongLineCope);
    const double depth = 4272.449522371483;
    const AcGePoint3d from(767.40862228089827, 416.88307528887799, 1172.7991490122968),
        to(3111.4596753547867, -751.59503996829972, 3736.2688624351863);
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", depth}, {L"WIDTH", 176.06353186381713}}};
    auto b = wallAlong(wall, from, to, 0, to.z + depth);
    const double d = 93.284232646666879, w = 79.76658789238347, t = 11.494146115180358;
    const endcut::Section angle{
        kAngle,
        {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", t}, {L"XBAR", 22.103918316125643}, {L"YBAR ", 28.476529545840958}}};
    const AcGePoint3d joined(2334.5401284129716, -432.09298323857877, 5095.6275333814519),
        far(6521.7619722970794, -2660.4104212637376, 9960.270899985695);
    auto a = endcut::memberOf(angle, joined, far, 1.5712560961132169, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    AcGePoint3dArray outline;
    ASSERT_EQ(a->get_steel_data_for_read()->getCollectionMeshAt(0, outline), 1);
    // The centroid of the outline, by the triangles of a fan from its first corner.
    AcGeVector3d normal, moment;
    for (int i = 1; i + 1 < outline.length(); ++i)
        normal += (outline[i] - outline[0]).crossProduct(outline[i + 1] - outline[0]);
    normal = normal.normal();
    double area = 0;
    for (int i = 1; i + 1 < outline.length(); ++i) {
        const double part = (outline[i] - outline[0]).crossProduct(outline[i + 1] - outline[0]).dotProduct(normal) / 2;
        area += part;
        moment += (outline[0].asVector() + outline[i].asVector() + outline[i + 1].asVector()) * (part / 3);
    }
    const AcGePoint3d centroid = AcGePoint3d::kOrigin + moment / area;
    EXPECT_NEAR(std::abs(area), t * (d + w - t), 1e-6 * t * (d + w - t));
    const AcGeVector3d away = (far - joined).normal();
    const double top = from.z + depth, length = joined.distanceTo(far);
    const double taken = (top - centroid.z) / away.z;
    EXPECT_NEAR(copedVolume(*a, *b, 0), t * (d + w - t) * (length - taken), 1e-7 * t * (d + w - t) * length);
}

// Random copes along a cutter's line that were made at the joined end but reported as made at the far end: an angle
// turned 0.03 off the line of a wide flange 876 deep, and a round bar 29 across a millionth off that of one 459 deep,
// each joined inside it and running out past its start.
TEST_F(CopeAlongLineTrials, RandomCopesAlongACuttersLineThatReportedTheFarEnd) {
    trials::expectFound(
        "cope-along-line",
        {{0x0d293e5eac61294aull, trials::Verdict::Kind::right}, {0x0d293e5eac61296aull, trials::Verdict::Kind::right}},
        alongLineCope);
}

/// A round bar 100 across lying along the line of a rectangular wall 400 thick whose top stays level at 3000 on a path
/// 4000 long falling at 50 degrees from the origin along X, joined 2000 along the path at nine tenths of the height
/// from the path up to the top, and running `length` back up the path, on its line or a ten-thousandth of a radian off
/// it, coped with a gap of 5. Expects what is left and the judge's verdict.
void expectCutBackToTheTop(double length) {
    const double slope = -50 * kPi / 180, gap = 5, area = kPi * 2500;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}};
    auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
    ASSERT_NE(b, nullptr);
    const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 2000;
    const double height = 3000 - foot.z;
    const AcGePoint3d joined = foot + AcGeVector3d::kZAxis * (0.9 * height);
    for (const double tilt : {0.0, 1e-4}) {
        SCOPED_TRACE("length " + std::to_string(length) + ", tilted " + std::to_string(tilt));
        const AcGeVector3d away = (-along + AcGeVector3d::kYAxis * tilt).normal();
        auto a =
            endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 100}}}, joined, joined + away * length, 0, false);
        ASSERT_NE(a, nullptr);
        const double cut = (0.1 * height + gap) / away.z;
        EXPECT_NEAR(copedVolume(*a, *b, gap), area * (length - cut), 1e-7 * area * length);
        trials::Trial trial("cope-along-line", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
    }
}

// The bar's axis, rising by sin 50 along each unit, leaves the wall through the level top, not through an end face.
// From the joined end (1532.089 below the origin plus nine tenths of 4532.089) up to the top grown by the gap it runs
// ((3000 + 1532.089) / 10 + gap) / sin 50, 598.2 with a gap of 5, short of the middle of a bar 5000 long: that stretch
// is taken, at its joined end, and what is left is its area times the rest of its length. Seen end on, it lies along
// the cuts, whose side cut stood 2 * 100 / cos 50 above the top to take a member crossing the wall's side near it: the
// bar was cut back some 1004 along its axis, taking some 406 of it clear of the wall grown by the gap.
TEST_F(CopeAlongLineTrials, AMemberLeavingALevelTopWallThroughItsTopIsCutBackToTheTop) {
    expectCutBackToTheTop(5000);
}

// The same bar 3000 long, whose far end lies 1000 past the wall's start along the path and its joined end 2000 short of
// it, was told along the wall's axis from the plane of its start face, which its far end lies nearer, and kept its
// body, though its stretch within the wall, 598.2 from its joined end, ends short of its middle. It meets the wall
// where it leaves it, through the top, and is cut back to the top at its joined end.
TEST_F(CopeAlongLineTrials, AShortMemberLeavingALevelTopWallThroughItsTopIsCutBackToTheTop) {
    expectCutBackToTheTop(3000);
}

// The same bar 3000 long coming in through the wall's lower end face: its lower end lies 20 past that face, at
// x = 4000 cos 50 + 20, nine tenths of the way up from the path's end, z = -4000 sin 50, to the top, and it runs back
// up the path, out through the top 791.6 along its axis from its lower end, its far end 1031.1 short of the start
// face's plane along the path. Running up a wall rising the other way, in through its start face, it is cut at its
// lower end; here it was told from that plane, as its far end, and kept its body. It loses its stretch up to the top
// grown by the gap, (0.1 (3000 + 4000 sin 50) + gap) / sin 50, at its lower end.
TEST_F(CopeAlongLineTrials, AMemberComingInThroughALevelTopWallsLowerEndFaceAndOutThroughItsTopIsCutThere) {
    const double slope = -50 * kPi / 180, gap = 5, length = 3000, area = kPi * 2500;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}};
    auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
    ASSERT_NE(b, nullptr);
    const double footZ = 4000 * std::sin(slope), height = 3000 - footZ;
    const AcGePoint3d joined(4000 * std::cos(slope) + 20, 0, footZ + 0.9 * height);
    const double rise = 0.1 * height + gap;
    for (const double tilt : {0.0, 1e-4}) {
        for (const bool joinedAtStart : {true, false}) {
            SCOPED_TRACE("tilted " + std::to_string(tilt) + (joinedAtStart ? ", joined at its start" : ", at its end"));
            const AcGeVector3d away = (-along + AcGeVector3d::kYAxis * tilt).normal();
            const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
            const AcGePoint3d far = joined + away * length;
            auto a = joinedAtStart ? endcut::memberOf(round, joined, far, 0, false)
                                   : endcut::memberOf(round, far, joined, 0, false);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(cope(*a, *b, gap, 0).end, joinedAtStart ? 0 : 1);
            EXPECT_NEAR(copedVolume(*a, *b, gap), area * (length - rise / away.z), 1e-7 * area * length);
        }
    }
}

// The same bar along a tee wall on that path, 3000 deep, 800 wide, its flange 200 thick and its stem 400 thick
// between flange outstands of 200, its top level at 3000, joined as above and running back up the path. Its stretch up
// to the top grown by the gap is the same, (0.1 h + gap) / sin 50. The bar 3000 long was told from the plane of the
// start face, as its far end, and kept its body; the bar 5000 long was coped at its joined end by the side cut beside
// the stem standing above the top, and lost some 392 more along its axis. Both are cut by the face cut over the top
// alone, at their joined end.
TEST_F(CopeAlongLineTrials, AMemberLeavingALevelTopTeeWallThroughItsTopLosesOnlyItsStretchUpToIt) {
    const double slope = -50 * kPi / 180, gap = 5, area = kPi * 2500;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const endcut::Section wall{
        kWallTee,
        {{L"DEPTH", 3000}, {L"WIDTH", 800}, {L"TF", 200}, {L"FLANGELEFTWIDTH", 200}, {L"FLANGERIGHTWIDTH", 200}}};
    auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
    ASSERT_NE(b, nullptr);
    const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 2000;
    const double height = 3000 - foot.z;
    const AcGePoint3d joined = foot + AcGeVector3d::kZAxis * (0.9 * height);
    const double cut = (0.1 * height + gap) / std::sin(-slope);
    for (const double length : {3000.0, 5000.0}) {
        SCOPED_TRACE("length " + std::to_string(length));
        auto a =
            endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 100}}}, joined, joined - along * length, 0, false);
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(copedVolume(*a, *b, gap), area * (length - cut), 1e-7 * area * length);
    }
}

// The same bar 3000 long with its lower end on the top, at (2000 cos 50, 0, 3000), running back up the path: its far
// end lies 1000 past the wall's start, its lower end 2000 short of it. It was told along the wall's axis from the plane
// of the start face, as its far end, and kept its body, though a micron lower it was cut at its lower end. Only its
// lower end dips into the wall, and it is cut there by the top grown by the gap. With the axis rising at 50 degrees, a
// point of its section v up from the axis in the upright plane through it lies v cos 50 above the axis: it is taken
// for (gap - v cos 50) / sin 50 along the axis, where that is positive, v < c = gap / cos 50. Over the circle of radius
// r = 50, with the chord 2 sqrt(r^2 - v^2), the stretch taken is (gap S - cos 50 M) / sin 50, where
// S = c sqrt(r^2 - c^2) + r^2 (asin(c / r) + pi / 2) and M = -2/3 (r^2 - c^2)^(3/2).
TEST_F(CopeAlongLineTrials, AMemberWithItsLowerEndOnALevelTopWallsTopIsCutThere) {
    const double slope = -50 * kPi / 180, gap = 5, r = 50, length = 3000, area = kPi * r * r;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}};
    auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
    ASSERT_NE(b, nullptr);
    const double c = gap / std::cos(slope), rest = r * r - c * c;
    const double chords = c * std::sqrt(rest) + r * r * (std::asin(c / r) + kPi / 2);
    const double moment = -2.0 / 3.0 * rest * std::sqrt(rest);
    const double taken = (gap * chords - std::cos(slope) * moment) / std::sin(-slope);
    const AcGePoint3d joined(2000 * std::cos(slope), 0, 3000);
    for (const double tilt : {0.0, 1e-4}) {
        for (const bool joinedAtStart : {true, false}) {
            SCOPED_TRACE("tilted " + std::to_string(tilt) + (joinedAtStart ? ", joined at its start" : ", at its end"));
            const AcGeVector3d away = (-along + AcGeVector3d::kYAxis * tilt).normal();
            const endcut::Section round{kRoundBar, {{L"DEPTH", 2 * r}}};
            const AcGePoint3d far = joined + away * length;
            auto a = joinedAtStart ? endcut::memberOf(round, joined, far, 0, false)
                                   : endcut::memberOf(round, far, joined, 0, false);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(cope(*a, *b, gap, 0).end, joinedAtStart ? 0 : 1);
            EXPECT_NEAR(copedVolume(*a, *b, gap), area * length - taken, 1e-7 * area * length);
            trials::Trial trial("cope-along-line", 0);
            const trials::Verdict verdict = endcut::judgeCope(
                trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), joinedAtStart ? 0 : 1);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << trial.inputs();
        }
    }
}

// Members lying along the line of a rectangular wall 400 thick whose top stays level at 3000 on a path 4000 long from
// the origin along X, rising or falling, joined 2000 along it at nine tenths of the height from the path up to the
// top and running 6000 on up the line, so that they leave the wall through its top: a wide flange 300 by 200 (area
// 2 * 200 * 15 + 270 * 10 = 8700), its web upright or across, and a round bar 300 across. Their end face lies below
// the top, and each loses the stretch up to the top grown by the gap, ((3000 - z) + gap) / sin slope along its axis
// from its joined end at height z, and nothing beside it.
TEST_F(CopeAlongLineTrials, MembersLeavingALevelTopWallThroughItsTopLoseOnlyTheirStretchUpToTheTop) {
    const endcut::Section flange{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 200}, {L"TF", 15}, {L"TW", 10}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 300}}};
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}};
    const struct {
        const endcut::Section* member;
        double area, degrees, rotation, gap;
    } cases[] = {
        {&flange, 8700, -25, 0, 0},         {&flange, 8700, -25, kPi / 2, 120}, {&flange, 8700, -70, 0, 10},
        {&flange, 8700, -70, kPi / 2, 0},   {&flange, 8700, 40, 0, 120},        {&round, kPi * 22500, -50, 0, 0},
        {&round, kPi * 22500, -75, 0, 150}, {&round, kPi * 22500, 30, 0, 20},
    };
    const double length = 6000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.member->type) + " at " + std::to_string(c.degrees) + " degrees, turned " +
                     std::to_string(c.rotation) + ", gap " + std::to_string(c.gap));
        const double slope = c.degrees * kPi / 180;
        const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
        auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
        ASSERT_NE(b, nullptr);
        const AcGePoint3d foot = AcGePoint3d::kOrigin + along * 2000;
        const AcGePoint3d joined = foot + AcGeVector3d::kZAxis * (0.9 * (3000 - foot.z));
        const AcGeVector3d away = c.degrees < 0 ? -along : along;
        auto a = endcut::memberOf(*c.member, joined, joined + away * length, c.rotation, false);
        ASSERT_NE(a, nullptr);
        const double cut = (3000 + c.gap - joined.z) / away.z;
        EXPECT_NEAR(copedVolume(*a, *b, c.gap), c.area * (length - cut), 1e-7 * c.area * length);
    }
}

// Members lying along the line of a wall whose top stays level on a steep rising path, above that top and clear of the
// wall by far more than the gap, were cut all the same: a round bar 90 across lying 0.03 off the line of a wall rising
// at 43 degrees, and a wide flange 264 deep a thousandth off that of one rising at 72 degrees, over 1,100 above its
// top, lost 79,948 and 2,367,346. The walls' stored top elevation stands above the level at which their bodies are
// cut, and the copy lengthened at the start stood up to that elevation, which held them: above the body's top, they
// lie clear of the wall and of its copy by more than the gap, and keep their bodies.
TEST_F(CopeAlongLineTrials, AMemberAlongALevelTopWallsLineAboveItsTopIsNotCut) {
    const struct {
        Keys wall;
        AcGePoint3d from, to;
        endcut::Section member;
        double rotation;
        bool mirrored;
        AcGePoint3d start, end;
        double gap;
    } cases[] = {
        {{{L"DEPTH", 2946.2125081371182}, {L"WIDTH", 203.64229133145668}},
         {651.85897244390753, 1709.0304175948454, 929.07100497338251},
         {-1292.5594698493053, 2634.5449503095865, 2908.7982554280698},
         {kRoundBar, {{L"DEPTH", 89.963953696134837}}},
         0,
         false,
         {-215.41090472143358, 2181.5007256794179, 5086.9196229958106},
         {3241.8870239745092, 685.60138092858142, 1719.0866801411184},
         10.625472764362096},
        {{{L"DEPTH", 3062.6858342198616}, {L"WIDTH", 368.36926990864362}},
         {566.2031060956474, 935.80108517802728, -607.69870027502293},
         {-184.24724693852295, 1420.0110974736867, 2231.8404201696362},
         {kWideFlange,
          {{L"DEPTH", 264.17582403101164},
           {L"WIDTH", 86.541058014133725},
           {L"TF", 4.8238691943516274},
           {L"TW", 3.3504289851434552}}},
         6.028383615995355,
         true,
         {24.301830709671322, 1115.111457114348, 3713.1014285163592},
         {-1262.2473191109743, 1946.5309032795399, 8566.8037633223721},
         2.3590043933999421},
    };
    for (const auto& c : cases) {
        const endcut::Section wall{kWallRectangle, c.wall};
        auto b = wallAlong(wall, c.from, c.to, 0, std::max(c.from.z, c.to.z) + c.wall.front().second);
        auto a = endcut::memberOf(c.member, c.start, c.end, c.rotation, c.mirrored);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(a, nullptr);
        trials::Trial trial("cope-along-line", 0);
        const AcGeVector3d away = (c.end - c.start).normal();
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, c.gap, AcGePlane(c.start + (c.end - c.start) * 0.5, away), 0);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << trial.inputs();
    }
}

}  // namespace

namespace {

// A round bar 50 across joined 2500 along a wide flange 700 deep and 600 wide lying 3000 along X, 200 off its web in
// the pocket on its +Y side, runs 4000 back out past its start turned off the line toward the flange tips: it lies
// within the girder farther than it runs out past the start, 4000 cos(tilt) - 2500 = 1498, so its middle lies within
// it. Turned by 0.03, its far end lies 200 + 4000 sin 0.03 = 320 off the web, past the tips at 300 and outside the box
// about the girder's section: the coped end is the one toward which the section's middle lies from the bar's middle
// (260 off the web), the joined end, and the bar, clear of the girder's steel, loses nothing. Turned by 1e-4, the far
// end lies 200.4 off the web, within the box, and the coped end is told along the axis: the far end, nearer the start.
// A tee 297 deep turned 0.03 off the line of a wide flange 694 deep, its far end past the flange tips, was judged so
// too (f42c).
TEST_F(CopeAlongLineTrials, AMemberAlongACuttersLineWithItsFarEndOutsideTheSectionsBoxIsCopedAtTheEndNearerItsMiddle) {
    const endcut::Section girder{kWideFlange, {{L"DEPTH", 700}, {L"WIDTH", 600}, {L"TF", 50}, {L"TW", 40}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 50}}};
    auto b = endcut::memberOf(girder, AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
    ASSERT_NE(b, nullptr);
    const AcGePoint3d joined(2500, 200, 0);
    const double length = 4000, gap = 5;
    const struct {
        double tilt;
        bool farEnd;
    } cases[] = {{0.03, false}, {1e-4, true}};
    for (const auto& c : cases) {
        for (const bool joinedAtStart : {true, false}) {
            SCOPED_TRACE("tilted " + std::to_string(c.tilt) + (joinedAtStart ? ", joined at its start" : ""));
            const AcGeVector3d away(-std::cos(c.tilt), std::sin(c.tilt), 0);
            const AcGePoint3d far = joined + away * length;
            auto a = joinedAtStart ? endcut::memberOf(round, joined, far, 0, false)
                                   : endcut::memberOf(round, far, joined, 0, false);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(cope(*a, *b, gap, 0).end, (joinedAtStart != c.farEnd) ? 0 : 1);
            trials::Trial trial("cope-along-line", 0);
            const trials::Verdict verdict =
                judgeAlongLine(trial, *a, *b, gap, joined, away, length, true, joinedAtStart);
            EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << trial.inputs();
            const double left = copedVolume(*a, *b, gap);
            if (!c.farEnd && left >= 0) {
                EXPECT_NEAR(left, kPi * 625 * length, 1e-7 * kPi * 625 * length);
            }
        }
    }
}

// Random copes along a cutter's line with an end outside the box about its section: the tee above (f42c), coped at its
// joined end, and a wide flange and a round bar lying on the line of a channel, outside the box about its section,
// which are seen end on and told along the axis (d248, d2cc).
TEST_F(CopeAlongLineTrials, RandomCopesAlongACuttersLineWithAnEndOutsideTheSectionsBox) {
    trials::expectFound("cope-along-line",
                        {{0xf42c88cef21b7f2full, trials::Verdict::Kind::right},
                         {0x139ddcf86e17d248ull, trials::Verdict::Kind::right},
                         {0x139ddcf86e17d2ccull, trials::Verdict::Kind::right}},
                        alongLineCope);
}

// A tee 268 deep coped with no gap at its end against a tee wall 2512 deep whose line it runs 1e-4 of a radian off
// (3887): it touches the wall where it is cut, and their common part, by which the trial measures the overlap, is
// empty. Points of a face of one that the kernel's classifier placed inside the other, though within the tolerance
// of its boundary, had that common part refused.
TEST_F(CopeAlongLineTrials, ATeeCopedWithNoGapAlongATeeWallsLineTouchesItWithoutOverlap) {
    trials::expectFound("cope-along-line", {{0xfafed22242623887ull, trials::Verdict::Kind::right}}, alongLineCope);
}

}  // namespace

namespace {

/// What is left of a round bar 100 across coming straight down from z = 3000 to z = `end` over x = 500 onto a
/// rectangular wall 400 thick and 1000 deep, 4000 along a path from the origin rising or falling at `degrees` in the
/// plane y = 0, its top level at `elevation`, coped with a gap of 5; -1 where no cope is made.
double barDownOntoLevelTop(double degrees, double elevation, double end) {
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 1000}, {L"WIDTH", 400}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
    const double slope = degrees * kPi / 180;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, elevation);
    auto a = endcut::memberOf(round, AcGePoint3d(500, 0, 3000), AcGePoint3d(500, 0, end), 0, false);
    if (!a || !b) return -2;
    return copedVolume(*a, *b, 5);
}

// The wall's body is cut level at z = 1000, its path's start plus its depth, whatever top elevation at or above that
// it stores; over x = 500 the path lies 500 tan 30 = 288.7 above or below the origin. With a gap of 5, a bar whose end
// lies below z = 1005 is cut flat there and keeps pi 50^2 (3000 - 1005); one whose end lies higher keeps its whole
// body, whether or not a cope is made, the cope taking nothing within the tenth of a millimetre past the gap.
TEST_F(CopeAlongLineTrials, ABarComingDownOntoALevelTopWallOnASlopeIsCutAtItsBodysTopGrownByTheGap) {
    const double area = kPi * 2500;
    const struct {
        double degrees, elevation, end;
    } cases[] = {
        {30, 1000, 800},   {30, 1000, 1004},    {30, 1000, 1005.05},  {30, 1000, 1005.5},  {30, 2500, 800},
        {30, 2500, 1004},  {30, 2500, 1005.05}, {30, 2500, 1005.5},   {30, 2500, 1500},    {-30, 1000, 800},
        {-30, 1000, 1004}, {-30, 1000, 1005.5}, {-30, 2500, 1005.05}, {-30, 2500, 1005.5}, {-30, 2500, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slope " + std::to_string(c.degrees) + ", elevation " + std::to_string(c.elevation) + ", end at " +
                     std::to_string(c.end));
        const double left = barDownOntoLevelTop(c.degrees, c.elevation, c.end);
        if (c.end >= 1005 && left == -1) continue;  // not coped: the bar keeps its whole body
        EXPECT_NEAR(left, area * (3000 - std::max(c.end, 1005.0)), 1e-6 * area * 3000);
    }
}

// A wall storing a top elevation above its path's start plus its depth has the same body, cut level at z = 1000, but
// outlines drawn up to that elevation. On a falling path its copy's end outline, 4550 tall, stood over 1800 above the
// cuts in the wall's section, which were taken to leave steel of the wall in the bar: a bar coming down into its top,
// its end 200 inside the wall or within the gap of its top, was left uncoped. It is cut at the top grown by the gap, as
// on a rising path or with the elevation at the start plus the depth.
TEST_F(CopeAlongLineTrials, ABarComingDownOntoALevelTopWallOnAFallingPathStoringAHigherTopIsCut) {
    const double area = kPi * 2500;
    for (const double end : {800.0, 1004.0}) {
        SCOPED_TRACE("end at " + std::to_string(end));
        EXPECT_NEAR(barDownOntoLevelTop(-30, 2500, end), area * (3000 - 1005), 1e-6 * area * 3000);
    }
}

/// The record that the member files.
std::vector<AcDbFilerItem> recordOf(const VantrelSteelComponent& member) {
    AcDbRecordingFiler filer;
    EXPECT_EQ(member.dwgOutFields(&filer), Acad::eOk);
    return filer.items();
}

// Rectangular walls 400 thick and 1000 deep on a path 4000 long from (0, 0, base) rising or falling at 30 degrees,
// storing a top above the level at which their body is cut, base + 1000: 2500 over a path from 0, and 600, above
// zero where that level lies below it, over one from -3000. Over x = 500 the path lies 500 tan 30 = 288.7 above or
// below base, under the body's top. A round bar 100 across coming down at x = 500 to base + 600 is cut flat at
// base + 1005 and keeps pi 50^2 * 2995; the wall keeps the record it files, the top it stores and its body: along a
// rising path a wedge 1000 tall and 1000 / tan 30 long, along a falling one 1000 tall over 4000 cos 30 = 2000 / tan 30
// and a wedge 2000 tall over that run on it, times 400.
TEST_F(CopeAlongLineTrials, ACopeIntoALevelTopWallStoringAHigherTopLeavesTheWallAsItWas) {
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 1000}, {L"WIDTH", 400}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
    const double run = 1000 / std::tan(kPi / 6), area = kPi * 2500;
    const struct { double base, stored; } walls[] = {{0, 2500}, {-3000, 600}};
    for (const auto& w : walls) {
        for (const double degrees : {30.0, -30.0}) {
            SCOPED_TRACE("from " + std::to_string(w.base) + " at " + std::to_string(degrees) + " degrees");
            const double slope = degrees * kPi / 180;
            const AcGePoint3d start(0, 0, w.base);
            auto b =
                wallAlong(wall, start, start + AcGeVector3d(std::cos(slope), 0, std::sin(slope)) * 4000, 0, w.stored);
            auto a = endcut::memberOf(round, AcGePoint3d(500, 0, w.base + 4000), AcGePoint3d(500, 0, w.base + 600), 0,
                                      false);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            const std::vector<AcDbFilerItem> before = recordOf(*b);
            EXPECT_NEAR(copedVolume(*a, *b, 5), area * 2995, 1e-7 * area * 3400);
            EXPECT_EQ(recordOf(*b), before);
            const auto* data = dynamic_cast<const CWallSection*>(b->get_steel_data_for_read());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->getWallTopElevation(), w.stored);
            const double body = degrees > 0 ? 400 * run * 1000 / 2 : 400 * (2 * run * 1000 + 2 * run * 2000 / 2);
            EXPECT_NEAR(trials::kernelVolume(b->body()), body, 1e-7 * body);
        }
    }
}

// A round bar 100 across along the line of a wall like the above, rising at 30 degrees, turned a thousandth of a radian
// up off it, joined 2000 along the path and running 5000 out past the start. Its underside lies 4 above or 20 below
// the level top (z = 1000) where the wall's copy, lengthened past the start by the bar's size, ends, and rises from
// there with the path, 26 or more clear of the wall's body. It comes within the copy only over that lengthening, 100
// along the path, and a cope may take no more than that stretch of it, pi 50^2 * 200 with room to spare. With the top
// stored at 2500, the wall's outline stood up to that elevation, and seen from its middle the bar lay below it: the cut
// under the wall's foot, closed up past that elevation along the wall, took over 12,000,000 of the bar lying above the
// body's top. It loses no more than with the top stored at 1000.
TEST_F(CopeAlongLineTrials, ABarAlongALevelTopWallsLineDippingIntoItsCopyIsCutOnlyWhereItComesNear) {
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 1000}, {L"WIDTH", 400}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
    const double area = kPi * 2500, slope = 30 * kPi / 180, tilt = 0.001, size = 100;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope)), up(-std::sin(slope), 0, std::cos(slope));
    for (const double elevation : {1000.0, 2500.0}) {
        for (const double below : {4.0, -20.0}) {
            SCOPED_TRACE("elevation " + std::to_string(elevation) + ", underside at " + std::to_string(1000 + below));
            auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, elevation);
            // The axis stands off the path so that the underside lies at 1000 + below over the copy's start.
            const double offset = (1000 + below + size * std::sin(slope)) * std::cos(slope) + 50;
            const AcGePoint3d joined = AcGePoint3d::kOrigin + along * 2000 + up * offset;
            const AcGeVector3d away = -along * std::cos(tilt) + up * std::sin(tilt);
            auto a = endcut::memberOf(round, joined, joined + away * 5000, 0, false);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            const double left = copedVolume(*a, *b, 5);
            if (left < 0) continue;  // not coped: the bar keeps its whole body
            EXPECT_GT(left, area * (5000 - 200));
        }
    }
}

}  // namespace

namespace {

/// A section whose centre of area lies on the member's axis, drawn in rolled proportions, that fits within `reach` of
/// the axis; a round bar where none of those drawn does.
endcut::Section sectionWithin(trials::Random& r, double reach, bool small) {
    static const std::vector<int> kinds = {kWideFlange, kStructuralTubing, kStructuralPipe, kRoundBar, kFlatBar};
    for (int tries = 0; tries < 12; ++tries) {
        endcut::Section section =
            endcut::randomSection(r, small ? r.pick(std::vector<int>{kRoundBar, kFlatBar}) : r.pick(kinds));
        auto probe = endcut::memberOf(section, AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0), 0, false);
        if (probe && std::hypot(probe->GetDepthSteel(), probe->GetWidthSteel()) / 2 <= reach) return section;
    }
    const double depth = r.uniform(10, std::max(10.0, std::min(150.0, 2 * reach)));
    return {kRoundBar, {{L"DEPTH", depth}}, kPi * depth * depth / 4, "round bar"};
}

/// A member leaving a rectangular wall whose top stays level on a line rising or falling at 15 to 55 degrees through
/// that top, its joined end inside the wall: along the wall's path, up the slope, on it or turned off it by up to a
/// hundredth of a radian, or across the wall at 20 to 160 degrees to its line in plan, rising at 50 to 85 degrees.
/// The plane of the top grown by the gap cuts it square across within the wall, short of the end faces and sides and
/// clear of the foot, and its joined end face lies below the top: a cope takes the stretch of it up to that plane,
/// (top + gap - z) / sin(rise) along its axis from its joined end at height z, and what is left is its area times the
/// rest of its length; it must be coped. Where that plane cuts it past its middle, it is not coped and keeps its body.
trials::Verdict throughTopCope(trials::Trial& trial, bool outPastItsEnd) {
    trials::Random& r = trial.random;
    const double heading = r.uniform(0, 2 * kPi);
    const bool rising = r.chance(0.5);
    const double slope = (rising ? 1 : -1) * r.uniform(15, 55) * kPi / 180;
    const double wallLength = r.uniform(3000, 5000), thickness = r.uniform(250, 500);
    const AcGeVector3d level(std::cos(heading), std::sin(heading), 0), side(-level.y, level.x, 0);
    const AcGeVector3d along = level * std::cos(slope) + AcGeVector3d::kZAxis * std::sin(slope);
    const AcGePoint3d start = r.point(2000), end = start + along * wallLength;
    const double depth = std::max(r.uniform(800, 3000), std::abs(end.z - start.z) / 0.6);
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", depth}, {L"WIDTH", thickness}}, 0, "rectangular wall"};
    auto b = wallAlong(wall, start, end, 0, std::max(start.z, end.z) + depth);
    AcDbExtents extents;
    if (!b || b->getGeomExtents(extents) != Acad::eOk) return trials::Verdict::wrong("no wall");
    const double top = extents.maxPoint().z, runLength = wallLength * std::cos(slope);
    const auto pathZ = [&](double run) { return start.z + run * std::tan(slope); };
    trial.note("wall%s from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), its top at %.17g",
               endcut::keysOf(wall).c_str(), start.x, start.y, start.z, end.x, end.y, end.z, top);

    const bool across = !outPastItsEnd && r.chance(0.4);
    const double gap = r.chance(0.3) ? 0.0 : r.uniform(1, 15);
    const endcut::Section section = sectionWithin(r, thickness / 4, across);
    auto probe = endcut::memberOf(section, AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0), 0, false);
    if (!probe) return trials::Verdict::wrong("no member");
    const double reach = std::hypot(probe->GetDepthSteel(), probe->GetWidthSteel()) / 2;
    AcGeVector3d away;
    double tilt = 0;
    if (across) {
        const double plan = (r.chance(0.5) ? 1 : -1) * r.uniform(20, 160) * kPi / 180;
        const double rise = r.uniform(50, 85) * kPi / 180;
        away =
            (level * std::cos(plan) + side * std::sin(plan)) * std::cos(rise) + AcGeVector3d::kZAxis * std::sin(rise);
    } else {
        const double tilts[] = {0, 1e-6, 1e-4, 1e-3, 0.01};
        tilt = tilts[r.integer(0, outPastItsEnd ? 3 : 4)];
        const AcGeVector3d up = rising ? along : -along;
        const AcGeVector3d aside = r.squareTo(up);
        away = up * std::cos(tilt) + aside * std::sin(tilt);
    }
    const double sine = away.z, cosine = std::sqrt(std::max(0.0, 1 - sine * sine));
    // Where the plane of the top grown by the gap cuts the member: about its axis, up to `planar` off it in that
    // plane and `axial` along it.
    const double planar = reach / sine, axial = reach * cosine / sine;
    const double least = (gap + 1 + reach * cosine) / sine;
    // In that plane it reaches `planar` off its axis along its heading, `reach` square to it: so far along the wall's
    // run and across it. The crossing and the joined end both lie within the run and between the sides by that much.
    const AcGeVector3d inPlan = AcGeVector3d(away.x, away.y, 0).normal();
    const auto spread = [&](const AcGeVector3d& way) {
        return std::hypot(planar * inPlan.dotProduct(way), reach * inPlan.crossProduct(way).z);
    };
    const double runFrom = spread(level) + gap + 10, runTo = runLength - runFrom;
    const double sideTo = thickness / 2 - spread(side) - 1 - (3000 + axial) * std::sin(tilt);
    const double perRun = std::abs(away.dotProduct(level)), perSide = std::abs(away.dotProduct(side));
    const double most = std::min({least + (across ? 150 : 3000), 0.9 * (runTo - runFrom) / std::max(perRun, 1e-9),
                                  0.9 * 2 * sideTo / std::max(perSide, 1e-9)});
    if (most <= least) return trials::Verdict::refused("no room within the wall");
    const double stretch = r.uniform(least, most);
    const double byRun = stretch * away.dotProduct(level), bySide = stretch * away.dotProduct(side);
    const double crossFrom = runFrom + std::max(0.0, byRun), crossTo = runTo + std::min(0.0, byRun);
    const double asideFrom = -sideTo + std::max(0.0, bySide), asideTo = sideTo + std::min(0.0, bySide);
    const double crossRun = r.uniform(crossFrom, crossTo), crossSide = r.uniform(asideFrom, asideTo);
    const AcGePoint3d crossing = AcGePoint3d(start.x, start.y, top + gap) + level * crossRun + side * crossSide;
    const AcGePoint3d joined = crossing - away * stretch;
    const double joinedRun = crossRun - byRun;
    const double highestFoot = std::max(
        {pathZ(joinedRun - planar), pathZ(joinedRun + planar), pathZ(crossRun - planar), pathZ(crossRun + planar)});
    if (joined.z - reach < highestFoot + 1) return trials::Verdict::refused("no room above the foot");

    // Out past the wall's higher end face, where the top meets it, by twice its reach and a margin.
    const double higherEnd = rising ? runLength : 0.0;
    const double pastItsEnd = outPastItsEnd ? (higherEnd - joinedRun) / away.dotProduct(level) + 2 * reach + 50 : 0.0;
    // Some so short that the plane cuts them past their middle, where they can be.
    const double shortFrom = std::max(pastItsEnd, stretch + axial + 10), shortTo = 2 * (stretch - axial) * 0.95;
    const bool short_ = r.chance(0.2) && shortFrom < shortTo;
    const double longer = std::max(pastItsEnd, 2 * (stretch + axial) * r.uniform(1.1, 3.0));
    const double length = short_ ? r.uniform(shortFrom, shortTo) : longer;
    const double rotation = r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi);
    const bool joinedAtStart = r.chance(0.5);
    const AcGePoint3d far = joined + away * length;
    auto a = joinedAtStart ? endcut::memberOf(section, joined, far, rotation, false)
                           : endcut::memberOf(section, far, joined, rotation, false);
    if (!a) return trials::Verdict::wrong("no member");
    trial.note("%s %s%s rotation %.17g, tilt %g, from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g",
               across ? "across:" : "along:", section.name.c_str(), endcut::keysOf(section).c_str(), rotation, tilt,
               a->getStartPoint().x, a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y,
               a->getEndPoint().z, gap);
    const trials::Verdict verdict =
        endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), joinedAtStart ? 0 : 1);
    if (verdict.kind == trials::Verdict::Kind::wrong) return verdict;
    if (short_) {
        if (verdict.kind == trials::Verdict::Kind::right) return trials::Verdict::wrong("coped past its middle");
        return trials::Verdict::right();
    }
    if (verdict.kind != trials::Verdict::Kind::right)
        return trials::Verdict::wrong("not coped, though cut short of its middle: %s", verdict.why.c_str());
    const double left = copedVolume(*a, *b, gap), expected = section.area * (length - stretch);
    if (std::abs(left - expected) > 1e-6 * section.area * length)
        return trials::Verdict::wrong("%.17g left, %.17g expected", left, expected);
    return trials::Verdict::right();
}

TEST_F(CopeAlongLineTrials, MembersAlongALevelTopWallLeavingThroughItsTopLoseTheirStretchUpToIt) {
    const trials::Tally tally =
        trials::run("cope-through-top", 40, 30.0, [](trials::Trial& trial) { return throughTopCope(trial, true); });
    EXPECT_EQ(tally.wrong, 0);
}

// A round bar 100 across joined inside a rectangular wall 400 thick whose top stays level at 3000 on a path 4000 long
// from the origin along X, rising or falling at 30 degrees, at (2000, 0, 2500), and running 3000 across the wall's line
// in plan, square to it or at 60 degrees to it, rising at 75 degrees: its axis reaches the top 500 / sin 75 = 517.6
// along it, 134 off the wall's middle, within its side by more than the bar's radius, and leaves the wall through the
// top. Seen in the wall's section along the path it crosses the section's side, and it was cut by a side cut standing
// above the top. It loses its stretch up to the top grown by the gap, (500 + gap) / sin 75, and nothing beside it.
TEST_F(CopeAlongLineTrials, AMemberAcrossALevelTopWallLeavingThroughItsTopLosesItsStretchUpToIt) {
    const endcut::Section wall{kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
    const double area = kPi * 2500, length = 3000, rise = 75 * kPi / 180;
    for (const double degrees : {30.0, -30.0}) {
        for (const double plan : {90.0, 60.0}) {
            for (const double gap : {0.0, 5.0}) {
                SCOPED_TRACE("slope " + std::to_string(degrees) + ", plan " + std::to_string(plan) + ", gap " +
                             std::to_string(gap));
                const double slope = degrees * kPi / 180, turn = plan * kPi / 180;
                const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
                auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
                ASSERT_NE(b, nullptr);
                const AcGeVector3d away(std::cos(turn) * std::cos(rise), std::sin(turn) * std::cos(rise),
                                        std::sin(rise));
                const AcGePoint3d joined(2000, 0, 2500);
                auto a = endcut::memberOf(round, joined, joined + away * length, 0, false);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(cope(*a, *b, gap, 0).end, 0);
                EXPECT_NEAR(copedVolume(*a, *b, gap), area * (length - (500 + gap) / std::sin(rise)),
                            1e-7 * area * length);
            }
        }
    }
}

// The same bar with its lower end on the top, at (2000, 0, 3000), running 3000 across the wall's line in plan, square
// to it or at 60 degrees to it, rising at 75 degrees, and the same bar on a tee wall 3000 deep, 800 wide, its flange
// 200 thick and its stem 400 thick between flange outstands of 200: only its lower end dips into the wall. It was cut
// by a side cut standing above the top beside the face cut, and lost some 240 along its axis (some 320 on the tee). It
// is cut by the top grown by the gap: a point of its section v up from the axis in the upright plane through it lies v
// cos 75 above the axis, and it loses (gap S - cos 75 M) / sin 75, with c = gap / cos 75, S = c sqrt(r^2 - c^2) + r^2
// (asin(c / r) + pi / 2) and M = -2/3 (r^2 - c^2)^(3/2), over the circle of radius r = 50.
TEST_F(CopeAlongLineTrials, AMemberAcrossALevelTopWallWithItsLowerEndOnTheTopIsCutThere) {
    const endcut::Section walls[] = {
        {kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 400}}, 0, "rectangular wall"},
        {kWallTee,
         {{L"DEPTH", 3000}, {L"WIDTH", 800}, {L"TF", 200}, {L"FLANGELEFTWIDTH", 200}, {L"FLANGERIGHTWIDTH", 200}},
         0,
         "tee wall"}};
    const endcut::Section round{kRoundBar, {{L"DEPTH", 100}}};
    const double r = 50, gap = 5, length = 3000, area = kPi * r * r, rise = 75 * kPi / 180;
    const double c = gap / std::cos(rise), rest = r * r - c * c;
    const double chords = c * std::sqrt(rest) + r * r * (std::asin(c / r) + kPi / 2);
    const double moment = -2.0 / 3.0 * rest * std::sqrt(rest);
    const double taken = (gap * chords - std::cos(rise) * moment) / std::sin(rise);
    for (const endcut::Section& wall : walls) {
        for (const double degrees : {30.0, -30.0}) {
            for (const bool joinedAtStart : {true, false}) {
                SCOPED_TRACE(wall.name + ", slope " + std::to_string(degrees) +
                             (joinedAtStart ? ", joined at its start" : ", at its end"));
                const double plan = wall.type == kWallTee ? 90.0 : (joinedAtStart ? 90.0 : 60.0);
                const double slope = degrees * kPi / 180, turn = plan * kPi / 180;
                const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
                auto b = wallAlong(wall, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + along * 4000, 0, 3000);
                ASSERT_NE(b, nullptr);
                const AcGeVector3d away(std::cos(turn) * std::cos(rise), std::sin(turn) * std::cos(rise),
                                        std::sin(rise));
                const AcGePoint3d joined(2000, 0, 3000), far = joined + away * length;
                auto a = joinedAtStart ? endcut::memberOf(round, joined, far, 0, false)
                                       : endcut::memberOf(round, far, joined, 0, false);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(cope(*a, *b, gap, 0).end, joinedAtStart ? 0 : 1);
                EXPECT_NEAR(copedVolume(*a, *b, gap), area * length - taken, 1e-7 * area * length);
            }
        }
    }
}

// Members leaving such a wall through its top that do not run out past its end faces, across it or along it a
// hundredth of a radian off its line. Seen in the wall's section along its path they come obliquely and cross its side,
// the top that the path carries up or down not showing there: they were cut by a side cut standing above the top
// beside the face cut, round bars 68 and 21 across along it losing 358 and 82 along their axis more than their
// stretch up to the top grown by the gap, and a round bar 11 across and a flat bar 41 by 15 across it 36 and 112; or
// they were not coped at all and kept their body, 11 of the 60 trials from the fixed seed, among them
// round bars 51 and 58 across and a flat bar 67 by 20 across it. They are cut by the face cut over the top alone, at
// their lower end.
TEST_F(CopeAlongLineTrials, RandomMembersAcrossALevelTopWallLeavingThroughItsTop) {
    trials::expectFound("cope-through-top-across",
                        {{0x804f7b6c070c3352ull, trials::Verdict::Kind::right},
                         {0x804f7b6c070c3360ull, trials::Verdict::Kind::right},
                         {0x804f7b6c070c336cull, trials::Verdict::Kind::right},
                         {0x804f7b6c070c337full, trials::Verdict::Kind::right},
                         {0x804f7b6c070c3347ull, trials::Verdict::Kind::right},
                         {0x804f7b6c070c334aull, trials::Verdict::Kind::right},
                         {0x804f7b6c070c3350ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return throughTopCope(trial, false); });
}

TEST_F(CopeAlongLineTrials, MembersAcrossALevelTopWallLeavingThroughItsTopLoseTheirStretchUpToIt) {
    const trials::Tally tally = trials::run("cope-through-top-across", 60, 30.0,
                                            [](trials::Trial& trial) { return throughTopCope(trial, false); });
    EXPECT_EQ(tally.wrong, 0);
}

}  // namespace
