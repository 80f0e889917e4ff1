#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "MemberFixture.h"
#include "MemberTrials.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"
#include "vantrel/sections/BoltKeys.h"
#include "vantrel/sections/CBoltSection.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/PlateSection.h"

namespace {

using namespace membertrials;

constexpr double kPi = 3.14159265358979323846;

using MemberTrials = MemberTest;

constexpr const char* kNoBodyReadBack = "the member read back has no body";

/// The member's record read into a new member, which must build a body that passes the checks the first passed, to
/// the same relative `tolerance`, in the same place. Its path differs from the first by rounding: the body read back
/// is judged against the expected volume, as the first was, so that the two agree to twice the tolerance.
trials::Verdict readsBackTheSame(const VantrelSteelComponent& member, int pieces, double expected, double tolerance) {
    AcDbRecordingFiler filer(AcDb::kFileFiler);
    if (member.dwgOutFields(&filer) != Acad::eOk) return trials::Verdict::wrong("the record was not written");
    filer.rewind();
    VantrelSteelComponent read;
    if (read.dwgInFields(&filer) != Acad::eOk) return trials::Verdict::wrong("the record was not read back");
    if (const std::string apart = recordsApart(filer, read); !apart.empty())
        return trials::Verdict::wrong("read back, %s", apart.c_str());
    if (!read.updateSolid()) return trials::Verdict::wrong("%s", kNoBodyReadBack);
    if (const trials::Verdict judged = judgeBody(read, pieces, expected, tolerance);
        judged.kind != trials::Verdict::Kind::right)
        return trials::Verdict::wrong("read back, %s", judged.why.c_str());
    const Mass before = massOf(member), after = massOf(read);
    const double size = before.extents.minPoint().distanceTo(before.extents.maxPoint());
    if (after.extents.minPoint().distanceTo(before.extents.minPoint()) > 1e-9 * size ||
        after.extents.maxPoint().distanceTo(before.extents.maxPoint()) > 1e-9 * size)
        return trials::Verdict::wrong("read back, the extents moved");
    return trials::Verdict::right();
}

/// The body's checks, then for some trials, or for all where `always`, the record's.
trials::Verdict judgeAndReadBack(trials::Random& r, const VantrelSteelComponent& member, int pieces, double expected,
                                 double tolerance = 1e-7, bool always = false) {
    trials::Verdict verdict = judgeBody(member, pieces, expected, tolerance);
    if (verdict.kind != trials::Verdict::Kind::right) return verdict;
    const bool drawn = r.chance(0.25);
    if (!drawn && !always) return verdict;
    return readsBackTheSame(member, pieces, expected, tolerance);
}

/// One member trial: a random section of the family on a random path, at a random pick location, turned and
/// perhaps mirrored. Its body must be one valid solid whose volume is the area times the centroid's path.
trials::Verdict memberTrial(trials::Trial& trial, const std::vector<Maker>& makers) {
    trials::Random& r = trial.random;
    const Section section = r.pick(makers)(r);
    trial.note("%s", describe(section).c_str());
    Trip trip;
    Path path = randomPath(r, section.size, trip);
    if (r.chance(0.3)) placeAway(r, path, trip, section.size);
    trial.note("%s", path.text.c_str());
    const double rotation =
        r.chance(0.3) ? r.pick(std::vector<double>{0, kPi / 2, kPi, 1.5 * kPi}) : r.uniform(0, 2 * kPi);
    const bool mirror = r.chance(0.5);
    // Now and then a pick location outside the grid, which stands for one of its points.
    const int pick = r.chance(0.05) ? r.pick(std::vector<int>{-1, 9, 100}) : r.integer(0, 8);
    trial.note("rotation %.17g, mirror %d, pick %d", rotation, mirror ? 1 : 0, pick);

    auto member = memberAlong(section, path, rotation, mirror, pick);
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return trials::Verdict::wrong("no section data");

    // Some trials rebuild over a sound body built first on a short straight stub.
    const bool over = r.chance(0.25);
    Mass old;
    if (over) {
        data->set_path_extrude(
            new AcDbLine(path.sectionPoint(), path.sectionPoint() + path.sectionNormal() * section.size));
        if (!member->updateSolid()) return trials::Verdict::wrong("no body on the stub");
        old = massOf(*member);
        data->set_path_extrude(static_cast<AcDbCurve*>(path.curve->clone()));
    }

    const Placed placed = placedCentroid(*data);
    if (!placed.ok) return trials::Verdict::wrong("the section has no outline");
    if (std::fabs((placed.centroid - path.sectionPoint()).dotProduct(path.sectionNormal())) > 1e-9 * section.size)
        return trials::Verdict::wrong("the outline lies off the section plane");
    const bool polygon =
        section.type != kStructuralPipe && section.type != kRoundBar && section.type != kConcreteCircular;
    if (polygon && trials::relative(std::fabs(placed.polygonArea), section.area) > 1e-9)
        return trials::Verdict::wrong("outline area %.17g, expected %.17g", placed.polygonArea, section.area);

    if (!member->updateSolid()) {
        if (over) {
            const Mass now = massOf(*member);
            if (trials::relative(now.volume, old.volume) > 1e-12 || !sameExtents(now.extents, old.extents))
                return trials::Verdict::wrong("a refused rebuild changed the old body");
        }
        return trials::Verdict::refused("no body");
    }
    double centreLine = centroidLength(trip, path, placed.centroid);
    int cuts = 1;
    if (trip.kind == PathKind::line && r.chance(0.3)) {
        // End trims along the member's axis, and now and then a gap cut across it, which leaves two pieces.
        const double trimStart = r.chance(0.5) ? r.uniform(1, 0.3 * trip.length) : 0;
        const double trimEnd = r.chance(0.5) ? r.uniform(1, 0.3 * trip.length) : 0;
        data->set_trim_start(trimStart);
        data->set_trim_end(trimEnd);
        centreLine -= trimStart + trimEnd;
        trial.note("trimmed by %.17g at the start and %.17g at the end", trimStart, trimEnd);
        if (r.chance(0.4)) {
            const double gap = r.uniform(1, 0.2 * centreLine);
            const double middle = trimStart + gap / 2 + r.uniform(0.05, 0.95) * (centreLine - gap);
            data->set_trim_middle(gap);
            data->set_trim_middle_pt(path.start + path.tangent * middle);
            centreLine -= gap;
            cuts = 2;
            trial.note("a gap of %.17g centred %.17g along", gap, middle);
        }
        if (!member->updateSolid()) return trials::Verdict::refused("no trimmed body");
    }
    const double expected = section.area * centreLine;
    // The two angles of a double angle stand apart across their gap, or back to back as one without one.
    const bool apart = section.type == kDoubleAngle && data->GetDoubleValueAtField(L"S") > 0;
    return judgeAndReadBack(r, *member, (apart ? 2 : 1) * cuts, expected);
}

TEST_F(MemberTrials, RolledShapesOnRandomPaths) {
    const std::vector<Maker> makers = {wideFlange, channel, angle, tee, zShape, lippedChannel, lippedAngle};
    const trials::Tally tally =
        trials::run("member-rolled", 500, 20.0, [&](trials::Trial& trial) { return memberTrial(trial, makers); });
    EXPECT_EQ(tally.refused, 0);
}

TEST_F(MemberTrials, DoubleAnglesOnRandomPaths) {
    const std::vector<Maker> makers = {doubleAngle};
    const trials::Tally tally =
        trials::run("member-double-angle", 80, 20.0, [&](trials::Trial& trial) { return memberTrial(trial, makers); });
    EXPECT_EQ(tally.refused, 0);
}

TEST_F(MemberTrials, HollowAndSolidBarsOnRandomPaths) {
    const std::vector<Maker> makers = {tube, pipe, roundBar, flatBar};
    const trials::Tally tally =
        trials::run("member-bar", 320, 20.0, [&](trials::Trial& trial) { return memberTrial(trial, makers); });
    EXPECT_EQ(tally.refused, 0);
}

TEST_F(MemberTrials, ConcreteSectionsOnRandomPaths) {
    const std::vector<Maker> makers = {concreteRectangle, concreteCircle};
    const trials::Tally tally =
        trials::run("member-concrete", 200, 20.0, [&](trials::Trial& trial) { return memberTrial(trial, makers); });
    EXPECT_EQ(tally.refused, 0);
}

/// The integral over the section of a function of its offset u to the left of travel, from the section's loops as
/// the member places them at the path's start: each edge adds the integral of the function times its height above
/// the offset axis, by Gauss-Legendre over the edge. Outer loops add and holes subtract, whatever their winding.
double overSection(SteelComponentData& data, const AcGePoint3d& start, const AcGeVector3d& left, const AcGeVector3d& up,
                   const std::function<double(double)>& f) {
    static const double nodes[] = {0.0765265211334973, 0.2277858511416451, 0.3737060887154195, 0.5108670019508271,
                                   0.6360536807265150, 0.7463319064601508, 0.8391169718222188, 0.9122344282513259,
                                   0.9639719272779138, 0.9931285991850949};
    static const double weights[] = {0.1527533871307258, 0.1491729864726037, 0.1420961093183820, 0.1316886384491766,
                                     0.1181945319615184, 0.1019301198172404, 0.0832767415767048, 0.0626720483341091,
                                     0.0406014298003869, 0.0176140071391521};
    const auto alongEdges = [&](const AcGePoint3dArray& points, const std::function<double(double)>& g) {
        double sum = 0;
        for (int k = 0; k < points.length(); ++k) {
            const AcGeVector3d a = points[k] - start, b = points[(k + 1) % points.length()] - start;
            const double ua = a.dotProduct(left), ub = b.dotProduct(left), ha = a.dotProduct(up), hb = b.dotProduct(up);
            const double half = (ub - ua) / 2, middle = (ua + ub) / 2;
            for (int i = 0; i < 10; ++i) {
                for (const double side : {-1.0, 1.0}) {
                    const double t = side * nodes[i], u = middle + half * t;
                    sum += weights[i] * half * g(u) * (ha + (hb - ha) * (t + 1) / 2);
                }
            }
        }
        return -sum;
    };
    double total = 0;
    const int loops = data.getNumberCollectionMesh();
    for (int i = 0; i < loops; ++i) {
        AcGePoint3dArray points;
        if (data.getCollectionMeshAt(i, points) < 0 || points.length() < 3) return NAN;
        const double area = alongEdges(points, [](double) { return 1.0; });
        const double sign = (i == 0 || data.get_section_type() == kDoubleAngle) == (area > 0) ? 1 : -1;
        total += sign * alongEdges(points, f);
    }
    return total;
}

/// How far beyond an arc's end, in angle about its axis, the circle at `rho` from the axis runs to the mitre plane
/// through the arc's end point P at radius R: with x outward through P, y the way the arc runs on and the plane's
/// normal taken along y, the circle meets it where rho cos(psi - beta) = R cos(beta), beta the normal's angle from x.
double runOn(double rho, double radius, const AcGeVector3d& outward, const AcGeVector3d& onward,
             const AcGeVector3d& planeNormal) {
    const double beta = std::atan2(onward.dotProduct(planeNormal), outward.dotProduct(planeNormal));
    return beta - std::acos(std::clamp(radius * std::cos(beta) / rho, -1.0, 1.0));
}

/// A random rolled, hollow, bar or concrete section of corners on a level-or-tilted lightweight polyline of a line,
/// an arc and a line that meet at corners of 10 to 60 degrees. Each line's piece is its section's area times the
/// centroid's run between the mitre planes; the arc's piece is, by Pappus fibre by fibre, the integral over the
/// section of the fibre's radius times the angle it turns between the mitre planes, which meet the fibres nearer or
/// further from the arc's axis at angles of their own. The body, and the body of the member read back from its
/// record (every time where `alwaysReadBack`, else now and then), must have that volume to a part in 1e8. Where
/// given, `built` is shown the body once it is judged right.
trials::Verdict arcCornerTrial(trials::Trial& trial, bool strict, bool alwaysReadBack = false,
                               const std::function<void(const ModelerBody&)>& built = {}) {
    static const std::vector<Maker> makers = {wideFlange,    channel,     angle, tee,     zShape,
                                              lippedChannel, lippedAngle, tube,  flatBar, concreteRectangle};
    {
        trials::Random& r = trial.random;
        const Section section = r.pick(makers)(r);
        trial.note("%s", describe(section).c_str());
        const double size = section.size;
        const double firstAngle = r.uniform(10, 60) * kPi / 180, first = firstAngle * (r.chance(0.5) ? 1 : -1);
        const double secondAngle = r.uniform(10, 60) * kPi / 180, second = secondAngle * (r.chance(0.5) ? 1 : -1);
        const double radius = size * r.uniform(3, 20);
        const double sweepAngle = r.uniform(0.5, 2.5), sweep = sweepAngle * (r.chance(0.5) ? 1 : -1);
        const double before = size * r.uniform(2, 10), after = size * r.uniform(2, 10);
        const Plane plane = randomPlane(r);
        // Laid out in the plane, turns to the left positive.
        const auto turned = [](const AcGeVector3d& v, double angle) {
            return AcGeVector3d(v).rotateBy(angle, AcGeVector3d::kZAxis);
        };
        const AcGeVector3d d0 = AcGeVector3d::kXAxis, ta = turned(d0, first);
        const AcGePoint3d p1 = AcGePoint3d::kOrigin + d0 * before;
        const AcGePoint3d centre = p1 + turned(ta, sweep > 0 ? kPi / 2 : -kPi / 2) * radius;
        const AcGePoint3d p2 = AcGePoint3d(p1).rotateBy(sweep, AcGeVector3d::kZAxis, centre);
        const AcGeVector3d tb = turned(ta, sweep), d2 = turned(tb, second);
        const AcGePoint3d p3 = p2 + d2 * after;
        auto polyline = std::make_unique<AcDbPolyline>();
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {p1.x, p1.y}, std::tan(sweep / 4));
        polyline->addVertexAt(2, {p2.x, p2.y});
        polyline->addVertexAt(3, {p3.x, p3.y});
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 plane.origin, plane.x, plane.y, plane.normal());
        polyline->transformBy(place);
        trial.note(
            "line of %.17g, turn %.17g, arc of radius %.17g by %.17g, turn %.17g, line of %.17g, in the plane at "
            "%.17g %.17g %.17g, x %.17g %.17g %.17g, y %.17g %.17g %.17g",
            before, first, radius, sweep, second, after, plane.origin.x, plane.origin.y, plane.origin.z, plane.x.x,
            plane.x.y, plane.x.z, plane.y.x, plane.y.y, plane.y.z);
        Path path;
        path.start = plane.origin;
        path.tangent = plane.x;
        path.curve = std::move(polyline);
        const double rotation = r.uniform(0, 2 * kPi);
        const bool mirror = r.chance(0.5);
        const int pick = r.integer(0, 8);
        trial.note("rotation %.17g, mirror %d, pick %d", rotation, mirror ? 1 : 0, pick);
        auto member = memberAlong(section, path, rotation, mirror, pick);
        SteelComponentData* data = member->get_steel_data_for_write();
        if (data == nullptr) return trials::Verdict::wrong("no section data");
        if (!member->updateSolid()) return trials::Verdict::refused("no body");

        // In the plane's own terms from here on.
        const AcGeVector3d n = plane.normal(), left = n.crossProduct(plane.x).normal();
        const auto world = [&](const AcGeVector3d& v) { return plane.x * v.x + plane.y * v.y + n * v.z; };
        const Placed placed = placedCentroid(*data);
        if (!placed.ok) return trials::Verdict::wrong("the section has no outline");
        const double area = std::fabs(placed.polygonArea), offset = (placed.centroid - path.start).dotProduct(left);
        const double lines = area * (before - offset * std::tan(first / 2) + after - offset * std::tan(second / 2));
        const AcGeVector3d outStart = world(p1 - centre).normal(), outEnd = world(p2 - centre).normal();
        const AcGeVector3d normalStart = -world(d0 + ta).normal(), normalEnd = world(tb + d2).normal();
        const double side = sweep > 0 ? 1 : -1;
        const double arc = overSection(*data, path.start, left, n, [&](double u) {
            const double rho = radius - side * u;
            return rho * (std::fabs(sweep) + runOn(rho, radius, outStart, -world(ta), normalStart) +
                          runOn(rho, radius, outEnd, world(tb), normalEnd));
        });
        const trials::Verdict verdict = judgeAndReadBack(r, *member, 1, lines + arc, 1e-8, alwaysReadBack);
        if (built && verdict.kind == trials::Verdict::Kind::right) built(member->body());
        // The same sweep refused for the path as it reads back from the record.
        if (!strict && verdict.kind == trials::Verdict::Kind::wrong && verdict.why == kNoBodyReadBack)
            return trials::Verdict::refused("no body when read back");
        return verdict;
    }
}

// The modeler's sweep still refuses about one in a hundred of these paths; every body is valid and its volume agrees
// with the closed form to a part in 1e8. The refusals are counted here, and those found are kept as cases below.
TEST_F(MemberTrials, PolylinesWhoseArcsMeetTheirLinesAtCorners) {
    const trials::Tally tally =
        trials::run("member-arc-corners", 60, 20.0, [&](trials::Trial& trial) { return arcCornerTrial(trial, false); });
    EXPECT_GE(tally.right, tally.total() * 3 / 5);
}

// Arcs that meet their lines at corners, which the modeler's sweep refused (ceb6, and ceb3, where the kernel's split
// of the mitre plane merged a crossing of the two outlines into a vertex near it), swept into an invalid body (ceb1,
// ceb4; cfb5, whose sound body the member's cleaning of its faces spoilt), or refused once the member was
// read back from its record (cee6). The rest it refused where the outlines of the arc's and the line's ends in the
// mitre plane came within a hair of each other, as a flat bar with a corner on the path whose short side runs
// nearly along the line where the outlines touch (cfa3). The rest it refused where the kernel's split of the mitre
// plane took a line of one outline and the curve of the other, which part from a shared vertex by a few thousandths
// over tens of millimetres, for one edge and lost the sliver between them (ceb8, ced5); where its earlier splits had
// grown the tolerances of the pieces' own edges and vertices (cee8); and where sewing the lenses between the
// outlines cut an edge a hair from its end into a piece the kernel could not bound (ceda, 66ad).
TEST_F(MemberTrials, ArcCornersFound) {
    for (const uint64_t seed :
         {0x8d20c7b5919eceb6ull, 0x8d20c7b5919eceb1ull, 0x8d20c7b5919eceb4ull, 0x8d20c7b5919ecee6ull,
          0x8d20c7b5919eceb3ull, 0x8d20c7b5919ecfb5ull, 0x8d20c7b5919ecebaull, 0x8d20c7b5919eced1ull,
          0x8d20c7b5919eceebull, 0x8d20c7b5919eceefull, 0x8d20c7b5919ecf0bull, 0x8d20c7b5919ecf38ull,
          0x8d20c7b5919ecf50ull, 0x8d20c7b5919ecf91ull, 0x8d20c7b5919ecfa3ull, 0x8d20c7b5919ecfd7ull,
          0x8d20c7b5919eceb8ull, 0x8d20c7b5919eced5ull, 0x18c00fb970bc6912ull, 0x1db20ef71426b4e7ull,
          0x18c00fb970bc674eull, 0x1db20ef71426b2b0ull, 0x8d20c7b5919ecee8ull, 0x8d20c7b5919ecedaull,
          0x18c00fb970bc66adull, 0x18c00fb970bc68d1ull, 0x18c00fb970bc66e9ull, 0x1db20ef71426b2b6ull}) {
        trials::Trial trial("member-arc-corners", seed);
        const trials::Verdict verdict = arcCornerTrial(trial, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// Arcs meeting their lines at corners which the modeler can join only with the two outlines' nearest features taken
// as one: where the body it makes does not quite close up, as one whose sound body the member's cleaning of its faces
// spoilt (cf03), or comes out 2e-8 or 3.1e-8 over its volume, as a Z on an arc of radius 7,884 (ced8) and another
// section (cf7e), it is refused, and keeps the old body.
TEST_F(MemberTrials, ArcCornersRefusedRatherThanWrong) {
    for (const uint64_t seed : {0x8d20c7b5919ecf03ull, 0x8d20c7b5919eced8ull, 0x8d20c7b5919ecf7eull}) {
        trials::Trial trial("member-arc-corners", seed);
        const trials::Verdict verdict = arcCornerTrial(trial, true);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    }
}

// Sections on arcs between two lines whose pieces the modeler joined by a union where its split of the mitre plane
// left edges free: a tube (66fc), a Z on an arc of radius 815 (dcdc), and others (880127, 880149, 88018a, 18451c).
// The union left the pieces' ends short of closing by thousandths of a square millimetre, bridged by edges whose
// tolerance reached 3 microns, so that the body's volume came out 1.5e-8 to 3.9e-8 over the closed form, and apart
// by as much from the body of the member read back from its record, whose path differs by rounding. Where the
// outlines' nearest features were taken as one (880134, 880155, 184578), the body came out 2.6e-8 to 4.3e-8 over.
// Such bodies are no longer taken: the pieces are joined another way, and the body and the one read back both have
// the closed form's volume to a part in 1e8.
TEST_F(MemberTrials, ArcCornersJoinedExactlyAndReadBackTheSame) {
    for (const uint64_t seed : {0x66fca60b66f8ea24ull, 0xdcdc258725232775ull, 0xe3ec9ac54d880127ull,
                                0xe3ec9ac54d880149ull, 0xe3ec9ac54d88018aull, 0x63738a94fe18451cull,
                                0xe3ec9ac54d880134ull, 0xe3ec9ac54d880155ull, 0x63738a94fe184578ull}) {
        trials::Trial trial("member-arc-corners", seed);
        const trials::Verdict verdict = arcCornerTrial(trial, true, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// Sections on arcs between two lines whose pieces the modeler joined exactly, to a part in 1e11 of their volume, into
// bodies that the kernel's checker took for unsound: a flat bar 270 by 4.9 (a27c), Zs (a287, a2e8) and channels
// (a334, a34a). Where a side of the section leaves the line where the pieces' ends touch at a slant, the step between
// their outlines is a sliver a few millionths across over tens or hundreds of millimetres, and the checker, walking
// so long an edge at a few points, took its boundary to run the other way. The sweep was refused; a channel's pieces
// (a34a) join only from the lenses between their outlines, which run within a thousand-millionth of each other for
// a stretch from where they touch, and the join took them for outlines running together anywhere. A concrete rectangle
// on an arc of radius 8,982 (ca91) was joined by a union that kept the pieces' volume to 6.3e-9 but did not close up,
// and came out 1.1e-8 over. Each is valid with the closed form's volume to a part in 1e8.
TEST_F(MemberTrials, ArcCornersJoinedWhereTheirStepsAreSlivers) {
    for (const uint64_t seed : {0x80f048aec8ada27cull, 0x80f048aec8ada287ull, 0x80f048aec8ada2e8ull,
                                0x80f048aec8ada334ull, 0x80f048aec8ada34aull, 0xbbb686ae1fbeca91ull}) {
        trials::Trial trial("member-arc-corners", seed);
        const trials::Verdict verdict = arcCornerTrial(trial, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

/// The member of the trial's seed, its body handed to `use` once it is judged right.
void withArcCornerBody(uint64_t seed, const std::function<void(const ModelerBody&, double)>& use) {
    trials::Trial trial("member-arc-corners", seed);
    bool seen = false;
    const trials::Verdict verdict = arcCornerTrial(trial, true, false, [&](const ModelerBody& body) {
        seen = true;
        use(body, trials::kernelVolume(body));
    });
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    EXPECT_TRUE(seen);
}

/// The box round the body: its lowest corner and its diagonal.
std::pair<AcGePoint3d, AcGeVector3d> boxRound(const ModelerBody& body) {
    AcDb3dSolid solid;
    AcDbExtents box;
    if (solid.setBody(body) != Acad::eOk || solid.getGeomExtents(box) != Acad::eOk) return {};
    return {box.minPoint(), box.maxPoint() - box.minPoint()};
}

constexpr uint64_t kSliverSeeds[] = {0x80f048aec8ada27cull, 0x80f048aec8ada287ull, 0x80f048aec8ada2e8ull,
                                     0x80f048aec8ada334ull};

// The bodies of those whose steps are slivers stay sound through what callers do next: cleaning keeps the volume,
// uniting a box apart adds the box, a box round the whole leaves the body as it is when intersected, and a slice
// refused leaves the body.
TEST_F(MemberTrials, ArcCornerSliverStepsStaySoundWhenCleanedAndUnited) {
    for (const uint64_t seed : kSliverSeeds) {
        SCOPED_TRACE(seed);
        withArcCornerBody(seed, [](const ModelerBody& body, double volume) {
            const auto [low, span] = boxRound(body);
            const double side = span.length();
            ASSERT_GT(side, 0);

            AcDb3dSolid cleaned;
            ASSERT_EQ(cleaned.setBody(body), Acad::eOk);
            EXPECT_EQ(cleaned.cleanBody(), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(cleaned.body())) << "cleaned";
            EXPECT_LE(trials::relative(trials::kernelVolume(cleaned.body()), volume), 1e-8) << "cleaned";

            AcDb3dSolid united, apart;
            ASSERT_EQ(united.setBody(body), Acad::eOk);
            ASSERT_EQ(apart.createBox(side, side, side), Acad::eOk);
            AcGeMatrix3d away;
            away.setToTranslation(low + span - AcGePoint3d::kOrigin + AcGeVector3d(side, side, side));
            ASSERT_EQ(apart.transformBy(away), Acad::eOk);
            EXPECT_EQ(united.booleanOper(AcDb::kBoolUnite, &apart), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(united.body())) << "united";
            EXPECT_LE(trials::relative(trials::kernelVolume(united.body()), volume + side * side * side), 1e-8);

            AcDb3dSolid within, round;
            ASSERT_EQ(within.setBody(body), Acad::eOk);
            ASSERT_EQ(round.createBox(2 * side, 2 * side, 2 * side), Acad::eOk);
            AcGeMatrix3d centred;
            centred.setToTranslation(low + span / 2 - AcGePoint3d::kOrigin);
            ASSERT_EQ(round.transformBy(centred), Acad::eOk);
            EXPECT_EQ(within.booleanOper(AcDb::kBoolIntersect, &round), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(within.body())) << "intersected";
            EXPECT_LE(trials::relative(trials::kernelVolume(within.body()), volume), 1e-8) << "intersected";

            AcDb3dSolid kept;
            ASSERT_EQ(kept.setBody(body), Acad::eOk);
            AcDb3dSolid* other = nullptr;
            if (kept.getSlice(AcGePlane(low + span / 2, AcGeVector3d::kXAxis), Adesk::kTrue, other) != Acad::eOk) {
                EXPECT_LE(trials::relative(trials::kernelVolume(kept.body()), volume), 1e-12) << "refused, body lost";
            }
            delete other;
        });
    }
}

// Sliced square to each axis through the middle of their box, those bodies are refused 11 times out of 12, with
// eGeneralModelingFailure, where the bodies of six members on other seeds of the family (a001 to a006), joined
// without halving, were refused 3 times out of 18. The parts must be sound and make up the body.
TEST_F(MemberTrials, DISABLED_ArcCornerSliverStepsSliced) {
    for (const uint64_t seed : kSliverSeeds) {
        SCOPED_TRACE(seed);
        withArcCornerBody(seed, [](const ModelerBody& body, double volume) {
            const auto [low, span] = boxRound(body);
            for (const AcGeVector3d& normal : {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis}) {
                SCOPED_TRACE(normal.x + 2 * normal.y + 3 * normal.z);
                AcDb3dSolid kept;
                ASSERT_EQ(kept.setBody(body), Acad::eOk);
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(kept.getSlice(AcGePlane(low + span / 2, normal), Adesk::kTrue, other), Acad::eOk);
                const std::unique_ptr<AcDb3dSolid> rest(other);
                ASSERT_NE(other, nullptr);
                EXPECT_TRUE(trials::kernelValid(kept.body()) && trials::kernelValid(other->body()));
                EXPECT_LE(
                    trials::relative(trials::kernelVolume(kept.body()) + trials::kernelVolume(other->body()), volume),
                    1e-8);
            }
        });
    }
}

// Lipped channels on arcs of radius 3,382 (bf40) and 1,996 (bfe3) between two lines, still refused: the kernel's
// splits of the mitre planes leave edges free, or, taken with the outlines' nearest features as one, stray from the
// pieces' volume by 3e-7 to 8e-7 and do not close up; the lenses between the outlines leave edges free when sewn
// (bf40), or their crossings come in different orders along the two outlines (bfe3).
TEST_F(MemberTrials, DISABLED_ArcCornersStillRefused) {
    for (const uint64_t seed : {0x9dc4f0e60b78bf40ull, 0x9dc4f0e60b78bfe3ull}) {
        trials::Trial trial("member-arc-corners", seed);
        const trials::Verdict verdict = arcCornerTrial(trial, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

TEST_F(MemberTrials, TaperedAndHaunchedOnRandomLines) {
    const trials::Tally tally = trials::run("member-lofted", 30, 20.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const double length = r.uniform(1000, 12000);
        trials::Random later = laterDraws(trial);
        const Lofted lofted = randomLofted(r, &later, length);
        trial.note("%s", describe(lofted.section).c_str());
        const Plane plane = randomPlane(r);
        Path path;
        path.start = plane.origin;
        path.tangent = plane.x;
        path.curve = std::make_unique<AcDbLine>(path.start, path.start + plane.x * length);
        const double rotation = r.uniform(0, 2 * kPi);
        const bool mirror = r.chance(0.5);
        const int pick = r.integer(0, 8);
        trial.note(
            "line from %.17g %.17g %.17g along %.17g %.17g %.17g, %.17g long, rotation %.17g, mirror %d, "
            "pick %d",
            path.start.x, path.start.y, path.start.z, plane.x.x, plane.x.y, plane.x.z, length, rotation, mirror ? 1 : 0,
            pick);
        auto member = memberAlong(lofted.section, path, rotation, mirror, pick);
        if (!member->updateSolid()) return trials::Verdict::refused("no body");
        return judgeAndReadBack(r, *member, 1, lofted.volume);
    });
    EXPECT_EQ(tally.refused, 0);
}

/// The distances along the member at which a lofted section has its stations.
std::vector<double> stationDistances(const Section& section, double length) {
    std::vector<double> at = {0, length};
    double ls = 0, gs = 0, le = 0, ge = 0;
    for (const Key& key : section.keys) {
        const std::wstring name = key.name;
        if (name == L"LS") ls = key.value;
        if (name == L"GRADST") gs = key.value;
        if (name == L"LE") le = key.value;
        if (name == L"GRADED") ge = key.value;
    }
    if (section.type == kHaunchWideFlange) {
        for (const double d : {ls, ls + gs, length - le - ge, length - le}) at.push_back(d);
    }
    return at;
}

/// A lightweight polyline in the plane, `length` long from the plane's origin along its x axis, turning left or
/// right at one or two corners that lie clear of every station by more than a corner's mitre reaches along a leg
/// for a section `width` wide in the plane: at such corners every strip of the width is ruled along its own
/// length, and the mitre adds outside what it takes inside. Empty when no corner fits.
Path polylineClearOf(trials::Random& r, const Plane& plane, double length, double width,
                     const std::vector<double>& stations) {
    struct Corner {
        double at, turn, reach;
    };
    std::vector<Corner> corners;
    const int wanted = r.integer(1, 2);
    for (int attempt = 0; attempt < 40 && static_cast<int>(corners.size()) < wanted; ++attempt) {
        const double angle = r.uniform(10, 90) * kPi / 180, turn = angle * (r.chance(0.5) ? 1 : -1);
        const double reach = width / 2 * std::tan(std::fabs(turn) / 2) + 10;
        const double at = r.uniform(0, length);
        bool clear = at > reach + 50 && at < length - reach - 50;
        for (const double station : stations) clear = clear && std::fabs(at - station) > reach;
        // Two corners' mitres must not meet on the leg between them.
        for (const Corner& other : corners) clear = clear && std::fabs(at - other.at) > reach + other.reach + 50;
        if (clear) corners.push_back({at, turn, reach});
    }
    Path path;
    if (corners.empty()) return path;
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.at < b.at; });
    std::vector<AcGePoint2d> points = {{0, 0}};
    double heading = 0, done = 0;
    path.text = "lightweight polyline:";
    for (const Corner& corner : corners) {
        const double leg = corner.at - done;
        points.push_back({points.back().x + leg * std::cos(heading), points.back().y + leg * std::sin(heading)});
        heading += corner.turn;
        done = corner.at;
    }
    points.push_back(
        {points.back().x + (length - done) * std::cos(heading), points.back().y + (length - done) * std::sin(heading)});
    auto polyline = std::make_unique<AcDbPolyline>();
    char buffer[96];
    for (const AcGePoint2d& point : points) {
        polyline->addVertexAt(polyline->numVerts(), point);
        std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g)", point.x, point.y);
        path.text += buffer;
    }
    AcGeMatrix3d place;
    place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                             plane.origin, plane.x, plane.y, plane.normal());
    polyline->transformBy(place);
    std::snprintf(buffer, sizeof buffer, " in the plane at %.17g %.17g %.17g", plane.origin.x, plane.origin.y,
                  plane.origin.z);
    path.text += buffer;
    path.start = plane.origin;
    path.tangent = plane.x;
    path.curve = std::move(polyline);
    return path;
}

/// The arc's path replaced by a spline fitted through points of it every 1.875 degrees, which strays from the arc by
/// parts in 10^9 of its radius: the arc's closed forms hold for it.
bool alongSplineOfArc(Path& path, const Trip& trip) {
    const int points = 8 + static_cast<int>(std::ceil(trip.sweep / (kPi / 96)));
    AcGePoint3dArray fit;
    for (int i = 0; i <= points; ++i)
        fit.append(AcGePoint3d(path.start).rotateBy(trip.sweep * i / points, trip.arcNormal, trip.centre));
    path.curve = std::make_unique<AcDbSpline>(fit);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, ", as a spline through %d of its points", points + 1);
    path.text += buffer;
    return true;
}

/// A periodic cubic spline, closed and smooth all round, about the plane's origin in the plane, near a circle of the
/// radius. The caller owns it.
std::unique_ptr<AcDbSpline> periodicSpline(const Plane& plane, double radius) {
    constexpr int kCorners = 12, kDegree = 3;
    AcGePoint3dArray controls;
    for (int i = 0; i < kCorners + kDegree; ++i) {
        const double angle = 2 * kPi * (i % kCorners) / kCorners;
        controls.append(plane.origin + (plane.x * std::cos(angle) + plane.y * std::sin(angle)) * radius);
    }
    AcGeDoubleArray knots;
    for (int i = 0; i < controls.length() + kDegree + 1; ++i) knots.append(i);
    return std::make_unique<AcDbSpline>(kDegree, false, true, true, controls, knots, AcGeDoubleArray());
}

/// A random tapered or haunched member on a random arc, or a wide flange on a random polyline with corners clear of
/// its stations, in a level plane or a tilted one. Every station stands square to the path with its width in the path's
/// plane and its depth across it, centred on the path or straight above it: on an arc each slice then has its centre of
/// area at the arc's radius, so by Pappus the volume is the integral of the area along the path, as it is on the
/// polyline.
/// `asFound` replays a seed kept as a fixed case with only the inputs drawn when it was found.
trials::Verdict loftedCurvedTrial(trials::Trial& trial, bool asFound = false) {
    trials::Random& r = trial.random;
    bool onSpline = false;
    const double length = r.uniform(1000, 8000);
    trials::Random later = laterDraws(trial);
    trials::Random* const drawLater = asFound ? nullptr : &later;
    const Lofted lofted = randomLofted(r, drawLater, length);
    trial.note("%s", describe(lofted.section).c_str());
    const bool wideFlange = lofted.section.type == kTaperedWideFlange || lofted.section.type == kHaunchWideFlange;
    double width = 0;
    for (const Key& key : lofted.section.keys) {
        const std::wstring name = key.name;
        if (name == L"BF_TOP" || name == L"BF_BOTTOM" || name == L"BF_BOT") width = std::max(width, key.value);
    }
    // A level plane, or one tilted any way.
    Plane plane = randomPlane(r);
    if (r.chance(0.5)) {
        const AcGeVector3d up = r.chance(0.5) ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
        const double heading = r.uniform(0, 2 * kPi);
        const AcGeVector3d across(std::cos(heading), std::sin(heading), 0);
        plane = {r.point(3000), across, up.crossProduct(across).normal()};
    }
    trial.note("plane normal %.17g %.17g %.17g", plane.normal().x, plane.normal().y, plane.normal().z);
    Trip trip;
    Path path;
    if (wideFlange && r.chance(0.5))
        path = polylineClearOf(r, plane, length, width, stationDistances(lofted.section, length));
    if (!path.curve) {
        const double radius = std::max(3 * lofted.section.size, length / r.uniform(0.3, 4.0));
        path = arcPath(plane.origin, plane.normal(), radius, r.uniform(0, 2 * kPi), length / radius, trip);
        // A haunch on a spline is piped in three stretches, each several times a tapered member's time.
        const double splines = lofted.section.type == kTaperedCircular  ? 0.25
                               : lofted.section.type == kHaunchCircular ? 0.1
                                                                        : 0;
        if (drawLater != nullptr && later.chance(splines)) onSpline = alongSplineOfArc(path, trip);
    }
    const bool mirror = r.chance(0.5);
    const int pick = r.pick(std::vector<int>{1, 4, 7});
    auto member = memberAlong(lofted.section, path, 0, mirror, pick);
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return trials::Verdict::wrong("no section data");
    // The width square to the path in its plane.
    const AcGeVector3d inPlane = plane.normal().crossProduct(path.tangent).normal();
    const double rotation = data->getDirection().angleTo(inPlane, path.tangent);
    data->set_rotate_angle(rotation);
    if (!data->getDirection().isParallelTo(inPlane)) data->set_rotate_angle(-rotation);
    if (!data->getDirection().isParallelTo(inPlane)) return trials::Verdict::wrong("the width leaves the plane");
    trial.note("%s, mirror %d, pick %d, rotation %.17g", path.text.c_str(), mirror ? 1 : 0, pick,
               data->get_rotate_angle());
    if (!member->updateSolid()) return trials::Verdict::refused("no body");
    // A member's record files no spline path (see the disabled case below), so one on a spline is not read back. The
    // kernel's pipe along a spline places its faces within the sewing tolerance of 1e-7, which on both faces of a
    // wall w is 2e-7 / w of its volume.
    double wall = 0;
    for (const Key& key : lofted.section.keys) {
        if (std::wstring(key.name) == L"THK_CONE" || std::wstring(key.name) == L"THK") wall = key.value;
    }
    const double tolerance = wall > 0 ? 1e-7 + 2e-7 / wall : 1e-7;
    const trials::Verdict verdict =
        onSpline ? judgeBody(*member, 1, lofted.volume, tolerance) : judgeAndReadBack(r, *member, 1, lofted.volume);
    if (verdict.kind != trials::Verdict::Kind::right || drawLater == nullptr || !later.chance(0.15)) return verdict;
    // Stations laid out from a closed path's start stand on one another at its end: a rebuild on a periodic spline
    // is refused, and the member keeps its body.
    const Mass before = massOf(*member);
    data->set_path_extrude(periodicSpline(plane, trip.radius > 0 ? trip.radius : length / (2 * kPi)).release());
    trial.note("rebuilt on a periodic spline");
    if (member->updateSolid()) return trials::Verdict::wrong("a lofted member on a closed spline was built");
    const Mass after = massOf(*member);
    if (trials::relative(after.volume, before.volume) > 1e-12 || !sameExtents(after.extents, before.extents))
        return trials::Verdict::wrong("a refused rebuild changed the old body");
    return verdict;
}

TEST_F(MemberTrials, TaperedAndHaunchedOnArcsAndPolylines) {
    const trials::Tally tally =
        trials::run("member-lofted-curved", 20, 30.0, [](trials::Trial& trial) { return loftedCurvedTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// Tilted planes, where a frame taken from each station's own axis would turn the station about the path.
TEST_F(MemberTrials, TaperedAndHaunchedInTiltedPlanes) {
    for (const uint64_t seed : {0xf600f646de6d0718ull, 0xf600f646de6d071bull, 0xf600f646de6d071cull,
                                0xf600f646de6d071eull, 0xf600f646de6d071full}) {
        trials::Trial trial("member-lofted-curved", seed);
        const trials::Verdict verdict = loftedCurvedTrial(trial, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// Round sections on splines fitted to arcs, their circles started apart: the kernel's pipe joined them from their
// starts and twisted, 1.7e-5 (solid haunch), 0.36% and 1.2% (hollow haunches) and 3.6% (a thin tapered ring) short;
// a tapered tube with a wall of 48.5 came out 1.8e-7 short, its faces piped to the kernel's own 1e-4 (0787).
TEST_F(MemberTrials, RoundSectionsOnSplinesKeepTheirVolume) {
    for (const uint64_t seed : {0xf600f646de6d0713ull, 0xfe17a016d0ea7474ull, 0xf600f646de6d0787ull}) {
        trials::Trial trial("member-lofted-curved", seed);
        const trials::Verdict verdict = loftedCurvedTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// A seed a soak found: a tapered round bar 735 to 295 across, its wall 0.066, on an arc of radius 2,205 turning 1.02
// radian in a tilted plane, mirrored, came out 1.0e-7 of its volume over (241,075.911 against 241,075.887): the
// circles of its ends were sewn to the faces fitted along the arc in curves re-fitted only to about 1e-6.
TEST_F(MemberTrials, ATaperedRoundBarOnAnArcKeepsItsVolume) {
    trials::Trial trial("member-lofted-curved", 0x3c1683dd62ab5e70ull);
    const trials::Verdict verdict = loftedCurvedTrial(trial);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

/// A U bolt of real proportions along the U-shaped path it is given: two legs and a half turn between them, in a
/// random plane, its nuts and washers stacked from the start of the first leg. Its volume is the shank along the
/// path's length and the nuts and washers as for the other bolts.
TEST_F(MemberTrials, UBoltsOnRandomPaths) {
    const trials::Tally tally = trials::run("member-ubolt", 40, 20.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const double d = r.uniform(10, 40), nutCorners = d * r.uniform(1.7, 1.9), nutHeight = d * r.uniform(0.8, 1.0);
        const double washerDiameter = d * r.uniform(2.0, 2.3), washerThickness = d * r.uniform(0.1, 0.2);
        const double extension = d * r.uniform(0.1, 1.0);
        const int nuts = r.integer(0, 2), washers = r.integer(0, 2);
        const double stack = extension + nuts * nutHeight + washers * washerThickness;
        const double first = stack + d * r.uniform(1, 10), beyond = d * r.uniform(2, 12);
        const double second = beyond + (r.chance(0.5) ? 0 : first);
        const double bend = d * r.uniform(1, 4);
        const Plane plane = randomPlane(r);
        trial.note("diameter %.17g, %d nuts %.17g x %.17g, %d washers %.17g x %.17g, extension %.17g", d, nuts,
                   nutCorners, nutHeight, washers, washerDiameter, washerThickness, extension);
        trial.note("legs %.17g and %.17g round a bend of %.17g, from %.17g %.17g %.17g along %.17g %.17g %.17g", first,
                   second, bend, plane.origin.x, plane.origin.y, plane.origin.z, plane.x.x, plane.x.y, plane.x.z);
        auto polyline = std::make_unique<AcDbPolyline>();
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {first, 0}, 1);
        polyline->addVertexAt(2, {first, 2 * bend});
        polyline->addVertexAt(3, {first - second, 2 * bend});
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 plane.origin, plane.x, plane.y, plane.normal());
        polyline->transformBy(place);

        auto member = std::make_unique<VantrelSteelComponent>(kUBolt, AcArray<DataField*>());
        auto* data = dynamic_cast<CBoltSection*>(member->get_steel_data_for_write());
        if (data == nullptr) return trials::Verdict::wrong("no bolt data");
        data->set_normal(plane.x);
        data->set_rotate_angle(r.uniform(0, 2 * kPi));
        data->set_insertion_point(plane.origin);
        data->set_path_extrude(polyline.release());
        data->setBoltDiameter(d);
        data->setBoltLength(first);
        data->setExtension(extension);
        data->setNutCount(nuts);
        data->setNutDiameter(nutCorners);
        data->setNutThickness(nutHeight);
        data->setWasherCount(washers);
        data->setWasherDiameter(washerDiameter);
        data->setWasherThickness(washerThickness);
        if (!member->updateSolid()) return trials::Verdict::refused("no body");

        const double shank = kPi * d * d / 4, hexagon = 1.5 * std::sqrt(3.0) * nutCorners * nutCorners / 4;
        double volume = shank * (first + second + kPi * bend);
        if (nuts > 0) volume += (hexagon - shank) * (nuts * nutHeight - (nuts - 1) * 0.0001);
        volume += washers * kPi * (washerDiameter * washerDiameter - d * d) / 4 * washerThickness;
        return judgeAndReadBack(r, *member, 1, volume);
    });
    EXPECT_EQ(tally.refused, 0);
}

/// A random stub, machine, L or J bolt of real proportions along a random direction, and its volume: the shank
/// along its centre line, each nut's six-sided face less the shank's hole over its height (all but the last nut
/// 0.0001 short of it), the washers' rings and the machine bolt's head.
TEST_F(MemberTrials, BoltsAlongRandomDirections) {
    const std::vector<int> types = {kStubBolt, kMachineBolt, kLBolt, kJBolt};
    const trials::Tally tally = trials::run("member-bolt", 120, 20.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const int type = r.pick(types);
        const double d = r.uniform(10, 40), nutCorners = d * r.uniform(1.7, 1.9), nutHeight = d * r.uniform(0.8, 1.0);
        const double washerDiameter = d * r.uniform(2.0, 2.3), washerThickness = d * r.uniform(0.1, 0.2);
        const double extension = d * r.uniform(0.1, 1.0);
        const int nuts = r.integer(0, 3), washers = r.integer(0, 2);
        // Long enough for the stack at one end and a nut at the other, with room between.
        const double stack = extension * 2 + (nuts + 1) * nutHeight + washers * washerThickness;
        const double length = stack + d * r.uniform(1, 15);
        const AcGeVector3d normal = r.chance(0.1)
                                        ? r.pick(std::vector<AcGeVector3d>{AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis})
                                        : r.direction();
        const AcGePoint3d at = r.point(3000);
        const double bend = d * r.uniform(1, 3), leg = r.chance(0.2) ? 0 : d * r.uniform(2, 10);
        const double upturn = d * r.uniform(1, 6);
        const double headCorners = d * r.uniform(1.7, 1.9), headHeight = d * r.uniform(0.6, 0.7);
        const double groupDistance = r.uniform(50, 500);
        const AcGePoint3d groupCentre = at - r.squareTo(normal) * groupDistance;
        const int direction = r.integer(0, 1);
        const double rotation = r.uniform(0, 2 * kPi), groupRotation = r.chance(0.5) ? 0 : r.uniform(0, 2 * kPi);
        trial.note("type %d at %.17g %.17g %.17g along %.17g %.17g %.17g, rotation %.17g", type, at.x, at.y, at.z,
                   normal.x, normal.y, normal.z, rotation);
        trial.note("diameter %.17g, length %.17g, extension %.17g, %d nuts %.17g x %.17g, %d washers %.17g x %.17g", d,
                   length, extension, nuts, nutCorners, nutHeight, washers, washerDiameter, washerThickness);
        trial.note(
            "head %.17g x %.17g, bend %.17g, leg %.17g, upturn %.17g, group at %.17g %.17g %.17g turned "
            "%.17g, direction %d",
            headCorners, headHeight, bend, leg, upturn, groupCentre.x, groupCentre.y, groupCentre.z, groupRotation,
            direction);

        auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
        auto* data = dynamic_cast<CBoltSection*>(member->get_steel_data_for_write());
        if (data == nullptr) return trials::Verdict::wrong("no bolt data");
        data->set_normal(normal);
        data->set_rotate_angle(rotation);
        data->set_insertion_point(at);
        data->setBoltDiameter(d);
        data->setBoltLength(length);
        data->setExtension(extension);
        data->setNutCount(nuts);
        data->setNutDiameter(nutCorners);
        data->setNutThickness(nutHeight);
        data->setWasherCount(washers);
        data->setWasherDiameter(washerDiameter);
        data->setWasherThickness(washerThickness);
        data->setBoltDirection(direction);
        data->setPtCenterHoles(groupCentre);
        data->setAngleRotateBoltsGroup(groupRotation);
        data->SetDoubleValueAtField(boltkey::kBendRadius, bend);
        data->SetDoubleValueAtField(boltkey::kLegLength, leg);
        data->SetDoubleValueAtField(boltkey::kUpturnLength, upturn);
        data->SetDoubleValueAtField(boltkey::kHeadDiameter, headCorners);
        data->SetDoubleValueAtField(boltkey::kHeadThickness, headHeight);
        data->SetIntegerValueAtField(boltkey::kHeadType, 0);
        if (!member->updateSolid()) return trials::Verdict::refused("no body");

        const double hexagon = 1.5 * std::sqrt(3.0) * nutCorners * nutCorners / 4;
        const double shank = kPi * d * d / 4;
        double centreLine = length;
        if (type == kLBolt) centreLine += kPi * bend / 2 + leg;
        if (type == kJBolt) centreLine += (leg < 0.0001 ? kPi * bend : kPi * bend + leg) + upturn;
        double volume = shank * centreLine;
        if (nuts > 0) volume += (hexagon - shank) * (nuts * nutHeight - (nuts - 1) * 0.0001);
        volume += washers * kPi * (washerDiameter * washerDiameter - d * d) / 4 * washerThickness;
        if (type == kMachineBolt) volume += 1.5 * std::sqrt(3.0) * headCorners * headCorners / 4 * headHeight;
        return judgeAndReadBack(r, *member, 1, volume);
    });
    EXPECT_EQ(tally.refused, 0);
}

/// A sound member is built, then given an input no body can be built from and rebuilt: the rebuild must answer
/// false and leave the old body as it was.
TEST_F(MemberTrials, RebuildsThatCannotBeBuiltKeepTheOldBody) {
    const std::vector<Maker> makers = {wideFlange,  channel, angle, tee,      zShape,  lippedChannel,
                                       lippedAngle, tube,    pipe,  roundBar, flatBar, concreteRectangle};
    const trials::Tally tally = trials::run("member-refusal", 200, 20.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const Section section = r.pick(makers)(r);
        trial.note("%s", describe(section).c_str());
        Trip trip;
        const Path path = randomPath(r, section.size, trip);
        trial.note("%s", path.text.c_str());
        const double rotation = r.uniform(0, 2 * kPi);
        const bool mirror = r.chance(0.5);
        const int pick = r.integer(0, 8);
        trial.note("rotation %.17g, mirror %d, pick %d", rotation, mirror ? 1 : 0, pick);
        auto member = memberAlong(section, path, rotation, mirror, pick);
        if (!member->updateSolid()) return trials::Verdict::wrong("no body for the sound member");
        const Mass old = massOf(*member);
        SteelComponentData* data = member->get_steel_data_for_write();

        const int change = r.integer(0, section.type == kWideFlange ? 2 : 1);
        if (change == 0) {
            trial.note("rebuilt on a line of no length");
            data->set_path_extrude(new AcDbLine(path.start, path.start));
        } else if (change == 1) {
            const wchar_t* key = section.type == kFlatBar ? L"TDES" : L"DEPTH";
            trial.note("%ls set to 0", key);
            data->SetDoubleValueAtField(key, 0);
        } else {
            const double depth = data->GetDoubleValueAtField(L"DEPTH"), flange = depth * r.uniform(0.55, 1.5);
            trial.note("flanges %.17g thick", flange);
            data->SetDoubleValueAtField(L"TF", flange);
        }
        const bool built = member->updateSolid();
        const Mass now = massOf(*member);
        if (built) return trials::Verdict::wrong("a body of volume %.17g was built", now.volume);
        if (trials::relative(now.volume, old.volume) > 1e-12 || !sameExtents(now.extents, old.extents))
            return trials::Verdict::wrong("the old body changed: volume %.17g, was %.17g", now.volume, old.volume);
        return trials::Verdict::right();
    });
    EXPECT_EQ(tally.refused, 0);
}

/// A plate from a random outline of corners in a random plane, its thickness along the plane's normal, and a deck
/// of random ribs along a random line. A deck's rib is its sheet folded over a trapezoid: a band of the sheet's
/// thickness along the outer line, mitred at its corners, whose two left and two right turns cancel, so its area
/// is the thickness times the outer line's length; the ribs fill the width in whole pitches.
TEST_F(MemberTrials, PlatesAndDecks) {
    const trials::Tally tally = trials::run("member-plate-deck", 200, 20.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const Plane plane = randomPlane(r);
        if (r.chance(0.5)) {
            const trials::Outline outline = trials::randomPolygon(r, r.uniform(100, 1500));
            const double thickness = r.uniform(5, 60);
            trial.note(
                "plate %s, %.17g thick, in the plane at %.17g %.17g %.17g, x %.17g %.17g %.17g, y %.17g "
                "%.17g %.17g",
                trials::describe(outline).c_str(), thickness, plane.origin.x, plane.origin.y, plane.origin.z, plane.x.x,
                plane.x.y, plane.x.z, plane.y.x, plane.y.y, plane.y.z);
            AcGePoint3dArray corners;
            for (const trials::Point2& corner : outline.outer.corners)
                corners.append(plane.origin + plane.x * corner.u + plane.y * corner.v);
            auto member = std::make_unique<VantrelSteelComponent>(kPlate, AcArray<DataField*>());
            auto* plate = dynamic_cast<PlateSection*>(member->get_steel_data_for_write());
            if (plate == nullptr) return trials::Verdict::wrong("no plate data");
            plate->set_normal(plane.normal());
            plate->set_insertion_point(plane.origin);
            plate->set_path_extrude(new AcDbLine(plane.origin, plane.origin + plane.normal() * thickness));
            plate->setTypeCreatePlate(kPlateFromPoints);
            plate->setPlatePointList(corners);
            if (!member->updateSolid()) return trials::Verdict::refused("no body");
            return judgeAndReadBack(r, *member, 1, outline.area() * thickness);
        }
        const double step = r.uniform(150, 305), sheet = r.uniform(0.7, 1.6), height = r.uniform(38, 80);
        const double above = r.uniform(30, 0.4 * step), below = r.uniform(30, step - above - 20);
        const int units = r.integer(1, 5);
        const double total = step * (units - 1) + r.uniform(0.05, 0.95) * step;
        const double length = r.uniform(500, 9000);
        trial.note(
            "deck %.17g wide in pitches of %.17g, %.17g above, %.17g below, %.17g high, sheet %.17g, along "
            "%.17g %.17g %.17g from %.17g %.17g %.17g for %.17g",
            total, step, above, below, height, sheet, plane.x.x, plane.x.y, plane.x.z, plane.origin.x, plane.origin.y,
            plane.origin.z, length);
        auto member = std::make_unique<VantrelSteelComponent>(kDeck, AcArray<DataField*>());
        auto* deck = dynamic_cast<CDeckSection*>(member->get_steel_data_for_write());
        if (deck == nullptr) return trials::Verdict::wrong("no deck data");
        deck->set_normal(plane.x);
        deck->set_rotate_angle(r.uniform(0, 2 * kPi));
        deck->set_is_mirror(r.chance(0.5));
        deck->set_insertion_point(plane.origin);
        deck->setTotalWidthDeck(total);
        deck->SetDeckStepWidth(step);
        deck->SetDeckBelowWidth(below);
        deck->SetDeckAboveWidth(above);
        deck->setDeckHeight(height);
        deck->setDeckThickness(sheet);
        deck->set_path_extrude(new AcDbLine(plane.origin, plane.origin + plane.x * length));
        if (!member->updateSolid()) return trials::Verdict::refused("no body");
        const double run = (step - below - above) / 2, rise = height - sheet;
        const double outerLine = below + above + 2 * std::sqrt(run * run + rise * rise);
        return judgeAndReadBack(r, *member, 1, units * sheet * outerLine * length);
    });
    EXPECT_EQ(tally.refused, 0);
}

using MemberBodies = MemberTest;

/// A pipe 200 across with a wall of 10, its centre on a closed path: the body is the ring, 1900 pi of area, along
/// the path's length.
TEST_F(MemberBodies, APipeOnAClosedPathKeepsItsBore) {
    const auto square = [] {
        auto* polyline = new AcDbPolyline();
        const AcGePoint2d corners[] = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
        for (unsigned int i = 0; i < 4; ++i) polyline->addVertexAt(i, corners[i]);
        polyline->setClosed(true);
        return static_cast<AcDbCurve*>(polyline);
    };
    const auto triangle = [] {
        return static_cast<AcDbCurve*>(
            new AcDb3dPolyline(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {3000, 0, 0}, {0, 4000, 0}}, true));
    };
    const auto circle = [] { return static_cast<AcDbCurve*>(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 2000)); };
    const struct {
        const char* name;
        AcDbCurve* (*path)();
        AcGePoint3d start;
        AcGeVector3d tangent;
        double length;
    } cases[] = {
        {"square, found by seed 0xf056abef65e2bbe0", square, {0, 0, 0}, {1, 0, 0}, 16000},
        {"3-D triangle", triangle, {0, 0, 0}, {1, 0, 0}, 12000},
        {"circle", circle, {2000, 0, 0}, {0, 1, 0}, 2 * kPi * 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = std::make_unique<VantrelSteelComponent>(kStructuralPipe, AcArray<DataField*>());
        SteelComponentData* data = member->get_steel_data_for_write();
        ASSERT_NE(data, nullptr);
        data->SetDoubleValueAtField(L"DEPTH", 200);
        data->SetDoubleValueAtField(L"TDES", 10);
        data->set_normal(c.tangent);
        data->set_insertion_point(c.start);
        data->set_pick_location(4);
        data->set_path_extrude(c.path());
        ASSERT_TRUE(member->updateSolid());
        EXPECT_NEAR(massOf(*member).volume, 1900 * kPi * c.length, 1e-7 * 1900 * kPi * c.length);
        EXPECT_TRUE(trials::kernelValid(member->body()));
        EXPECT_EQ(trials::kernelSolids(member->body()), 1);
    }
}

/// A lipped angle 144.9 deep and 1.75 thick on an arc of radius 4200, turned so that the ends of its lips, or its
/// legs, run a hair off the arc's axis or off square to it: the body is the area times the centroid's path.
TEST_F(MemberBodies, FoundByTrials) {
    const Section lippedAngle = {"lipped angle",
                                 kAngleLip,
                                 {{L"DEPTH", 144.89742614910315},
                                  {L"WIDTH", 104.9437553807921},
                                  {L"TDES", 1.7494825024680214},
                                  {L"LIP1", 44.308797719341506},
                                  {L"XBAR", 34.981251793597366},
                                  {L"YBAR ", 48.299142049701054}},
                                 1.7494825024680214 * (144.89742614910315 + 104.9437553807921 - 1.7494825024680214 +
                                                       2 * (44.308797719341506 - 1.7494825024680214)),
                                 144.89742614910315};
    const struct {
        const char* name;
        double rotation;
    } cases[] = {
        {"seed 0x8027418860ba857c, legs along the axis", 1.83e-4},
        {"seed 0x8027418860ba857c, legs square to the axis", kPi / 2 + 1.83e-4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trip trip;
        const Path path = arcPath({0, 0, 0}, {0, 0, 1}, 4200, 0.3, 1.1525429641351348, trip);
        auto member = memberAlong(lippedAngle, path, c.rotation, false, 4);
        const Placed placed = placedCentroid(*member->get_steel_data_for_write());
        ASSERT_TRUE(placed.ok);
        EXPECT_NEAR(placed.polygonArea, lippedAngle.area, 1e-9 * lippedAngle.area);
        ASSERT_TRUE(member->updateSolid());
        const trials::Verdict verdict =
            judgeBody(*member, 1, lippedAngle.area * centroidLength(trip, path, placed.centroid));
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

/// A flat bar 100 x 10 on a line 1000 long, its section standing 600 along it, trimmed by 100 and 50 at the ends
/// with a gap of 40 centred 300 along: two pieces, 810 of the length left.
TEST_F(MemberBodies, TrimsAndAGapWhereverTheSectionStands) {
    const Section bar = {"flat bar", kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}, 1000, 100};
    for (const double at : {0.0, 600.0, 1000.0}) {
        SCOPED_TRACE(testing::Message() << "seed 0xc43a900728a93b2c, section " << at << " along");
        Path path;
        path.start = {0, 0, 0};
        path.tangent = {1, 0, 0};
        path.curve = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
        path.away = true;
        path.at = {at, 0, 0};
        path.along = {1, 0, 0};
        auto member = memberAlong(bar, path, 0, false, 4);
        SteelComponentData* data = member->get_steel_data_for_write();
        data->set_trim_start(100);
        data->set_trim_end(50);
        data->set_trim_middle(40);
        data->set_trim_middle_pt({300, 0, 0});
        ASSERT_TRUE(member->updateSolid());
        const trials::Verdict verdict = judgeBody(*member, 2, 1000 * 810);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        const Mass mass = massOf(*member);
        EXPECT_NEAR(mass.extents.minPoint().x, 100, 1e-9);
        EXPECT_NEAR(mass.extents.maxPoint().x, 950, 1e-9);
    }
}

}  // namespace
