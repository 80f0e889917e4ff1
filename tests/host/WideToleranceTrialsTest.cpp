#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include <sys/resource.h>

#include "BodyTrials.h"
#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Further work on bodies swept along a line and an arc that meet at a sharp corner. There the two pieces end in
// different outlines in the mitre plane, and the body is sewn from the parts of the plane that one outline alone
// covers; where those outlines come within a hair of each other the sewing takes nearby features as one, and the
// body's edges carry tolerances far above the kernel's default. Such bodies are sliced, cut by boxes and cylinders,
// offset and cleaned, and judged by closed forms that hold because the section's centre of area runs on the path:
// away from the corner the body along the line is the section's area times the length, and the line's piece ends
// in the mitre plane, so all that lies on its side of that plane is the area times the line's length.
//
// Sixteen consecutive trials share one sweep: a trial's sweep is drawn from its seed with the four lowest bits
// cleared, its operation from its own seed.

namespace {

constexpr double kPi = std::numbers::pi;
using Point = AcGePoint3d;
using Vector = AcGeVector3d;

Vector unit(const Vector& v) {
    return v / v.length();
}

Point arcPoint(const bodytrials::SweptLeg& arc, double fraction) {
    return arc.centre + turned(arc.start - arc.centre, arc.axis, arc.sweep * fraction);
}

Vector arcTangent(const bodytrials::SweptLeg& arc, double fraction) {
    return unit(arc.axis.crossProduct(arcPoint(arc, fraction) - arc.centre));
}

/// The corner between the line and the arc, seen from the line.
struct Corner {
    const bodytrials::SweptLeg* line = nullptr;
    const bodytrials::SweptLeg* arc = nullptr;
    Point at;           ///< where the legs meet
    Point free;         ///< the line's other end
    Vector away;        ///< along the line from the corner to its free end
    double length = 0;  ///< of the line
    Vector toArc;       ///< the mitre plane's normal, toward the arc's side
    double angle = 0;   ///< between the legs' tangents
    double reach = 0;   ///< the section's
    Vector x, y;        ///< the section's frame along the line, square to it

    /// How far from the corner along the line a cut must stand to lie wholly on the line's side of the mitre plane,
    /// by half the section's reach: a point off the path by w meets the plane w tan(half the angle) along, and a
    /// tool round the line reaches at most 1.6 √2 times the reach off it.
    double clear() const { return 2.3 * reach * std::tan(angle / 2) + reach / 2; }
};

Corner cornerOf(const bodytrials::Swept& swept) {
    Corner corner;
    const bool lineFirst = !swept.legs[0].arc;
    corner.line = &swept.legs[lineFirst ? 0 : 1];
    corner.arc = &swept.legs[lineFirst ? 1 : 0];
    corner.at = lineFirst ? corner.line->end : corner.line->start;
    corner.free = lineFirst ? corner.line->start : corner.line->end;
    corner.away = unit(corner.free - corner.at);
    corner.length = (corner.free - corner.at).length();
    const Vector in = lineFirst ? -corner.away : arcTangent(*corner.arc, 1);
    const Vector out = lineFirst ? arcTangent(*corner.arc, 0) : corner.away;
    corner.angle = in.angleTo(out);
    corner.toArc = unit(in + out) * (lineFirst ? 1 : -1);
    corner.reach = swept.outline.reach();
    corner.x = corner.line->frame.x;
    corner.y = corner.line->frame.y;
    return corner;
}

/// Whether the arc's tube of the section's reach stays on its side of the mitre plane, clear of it once past the
/// run-on: then the line's piece is all that lies on the other side.
bool arcStaysOnItsSide(const bodytrials::Swept& swept) {
    const Corner corner = cornerOf(swept);
    const double radius = (corner.arc->start - corner.arc->centre).length();
    const double runOn = corner.reach * (1.5 * std::tan(corner.angle / 2) + 0.1) + corner.reach;
    const int steps = std::max(16, static_cast<int>(radius * corner.arc->sweep / (corner.reach / 4)));
    for (int i = 0; i <= steps; ++i) {
        const double fraction = double(i) / steps;
        const double along = radius * corner.arc->sweep * (corner.arc == &swept.legs[0] ? 1 - fraction : fraction);
        const double apart = (arcPoint(*corner.arc, fraction) - corner.at).dotProduct(corner.toArc);
        if (apart < (along >= runOn ? 1.3 * corner.reach : 0)) return false;
    }
    return true;
}

/// Whether the arc's tube lies wholly on the corner's side of the plane square to the line at `from` along it.
bool arcShortOf(const Corner& corner, double from) {
    const double radius = (corner.arc->start - corner.arc->centre).length();
    const int steps = std::max(16, static_cast<int>(radius * corner.arc->sweep / (corner.reach / 4)));
    for (int i = 0; i <= steps; ++i) {
        const Point point = arcPoint(*corner.arc, double(i) / steps);
        if ((point - corner.at).dotProduct(corner.away) > from - 1.3 * corner.reach) return false;
    }
    return true;
}

/// The area of the polygon offset by the distance (outward for a positive one) with mitred corners: each side moved
/// along its outward normal, neighbouring sides met again.
double offsetArea(const trials::Loop& loop, double distance) {
    if (loop.isCircle()) return kPi * std::pow(loop.radius + distance, 2);
    std::vector<trials::Point2> corners = loop.corners;
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const trials::Point2 a = corners[i], b = corners[(i + 1) % corners.size()];
        twice += a.u * b.v - a.v * b.u;
    }
    if (twice < 0) std::reverse(corners.begin(), corners.end());
    const size_t count = corners.size();
    std::vector<trials::Point2> moved;
    for (size_t i = 0; i < count; ++i) {
        const trials::Point2 before = corners[(i + count - 1) % count], here = corners[i],
                             after = corners[(i + 1) % count];
        const auto normal = [](const trials::Point2& from, const trials::Point2& to) {
            const double du = to.u - from.u, dv = to.v - from.v, length = std::hypot(du, dv);
            return trials::Point2{dv / length, -du / length};
        };
        const trials::Point2 n1 = normal(before, here), n2 = normal(here, after);
        // The corner moves to where both moved sides meet: p·n1 = here·n1 + d and p·n2 = here·n2 + d.
        const double c1 = here.u * n1.u + here.v * n1.v + distance, c2 = here.u * n2.u + here.v * n2.v + distance;
        const double det = n1.u * n2.v - n1.v * n2.u;
        moved.push_back({(c1 * n2.v - c2 * n1.v) / det, (n1.u * c2 - n2.u * c1) / det});
    }
    double area = 0;
    for (size_t i = 0; i < count; ++i) {
        const trials::Point2 a = moved[i], b = moved[(i + 1) % count];
        area += (a.u * b.v - a.v * b.u) / 2;
    }
    return area;
}

double offsetArea(const trials::Outline& outline, double distance) {
    double area = offsetArea(outline.outer, distance);
    for (const trials::Loop& hole : outline.holes) area -= offsetArea(hole, -distance);
    return area;
}

/// A tool placed in the frame: a box of the sizes, or a cylinder along z of the radius (x) and height (z), its
/// centre at the frame's origin.
struct Tool {
    bool cylinder = false;
    double x = 0, y = 0, z = 0;
    Point centre;
    Vector xAxis, yAxis, zAxis;

    double volume() const { return cylinder ? kPi * x * x * z : x * y * z; }
};

Tool toolAlong(const Corner& corner, bool cylinder, double from, double to, double half) {
    Tool tool;
    tool.cylinder = cylinder;
    tool.x = cylinder ? half : 2 * half, tool.y = 2 * half, tool.z = to - from;
    tool.centre = corner.at + corner.away * ((from + to) / 2);
    tool.xAxis = corner.x, tool.yAxis = corner.y, tool.zAxis = corner.away;
    return tool;
}

std::optional<AcDb3dSolid> made(trials::Trial& trial, const Tool& tool) {
    trial.note("%s %.17g x %.17g x %.17g at (%.17g, %.17g, %.17g), z (%.17g, %.17g, %.17g), x (%.17g, %.17g, %.17g)",
               tool.cylinder ? "cylinder" : "box", tool.x, tool.y, tool.z, tool.centre.x, tool.centre.y, tool.centre.z,
               tool.zAxis.x, tool.zAxis.y, tool.zAxis.z, tool.xAxis.x, tool.xAxis.y, tool.xAxis.z);
    std::optional<AcDb3dSolid> solid(std::in_place);
    const Acad::ErrorStatus status =
        tool.cylinder ? solid->createFrustum(tool.z, tool.x, tool.x, tool.x) : solid->createBox(tool.x, tool.y, tool.z);
    if (status != Acad::eOk) return std::nullopt;
    const AcGeMatrix3d placed =
        AcGeMatrix3d::alignCoordSys(Point(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), tool.centre,
                                    tool.xAxis, tool.yAxis, tool.zAxis);
    if (solid->transformBy(placed) != Acad::eOk) return std::nullopt;
    return solid;
}

/// The body's kernel checks: sound, of the number of solids, and of the volume to within `slack`.
trials::Verdict judged(const char* what, const AcDb3dSolid& solid, double volume, double slack, int solids) {
    if (!trials::kernelValid(solid.body())) return trials::Verdict::wrong("the kernel finds the %s invalid", what);
    if (solids >= 0 && trials::kernelSolids(solid.body()) != solids)
        return trials::Verdict::wrong("the %s is %d solids, expected %d", what, trials::kernelSolids(solid.body()),
                                      solids);
    const double measured = trials::kernelVolume(solid.body());
    if (std::abs(measured - volume) > slack)
        return trials::Verdict::wrong("the %s's volume is %.17g, expected %.17g (off by %.3g)", what, measured, volume,
                                      measured - volume);
    return trials::Verdict::right();
}

/// What an operation works on: the body, its volume and the corner.
struct Work {
    trials::Trial& trial;
    AcDb3dSolid& solid;
    const bodytrials::Swept& swept;
    Corner corner;
    double volume;         ///< by the closed form
    double slack;          ///< to which volumes must come out
    double measured;       ///< the body's own, which a refusal must leave
    double tolerance = 0;  ///< the largest of its edges and vertices, which a refusal must leave too
    int faces = 0;         ///< its number of faces, likewise

    /// Takes the body as it now is for what a refusal must leave.
    void remember() {
        measured = trials::kernelVolume(solid.body());
        tolerance = trials::kernelLargestTolerance(solid.body());
        faces = trials::kernelFaces(solid.body());
    }
};

/// A refusal, right only when it left the body as the work remembers it: of its volume, sound, of its faces, and with
/// its edges and vertices no wider, which the kernel's Booleans widen in place where they meet the other body.
trials::Verdict refusal(const char* what, Acad::ErrorStatus status, const AcDb3dSolid& solid, const Work& work) {
    const double now = trials::kernelVolume(solid.body());
    if (trials::relative(now, work.measured) > 1e-9)
        return trials::Verdict::wrong("%s refused (%d) and the body became %.17g from %.17g", what, status, now,
                                      work.measured);
    if (!trials::kernelValid(solid.body()))
        return trials::Verdict::wrong("%s refused (%d) and the kernel finds the body left invalid", what, status);
    const double tolerance = trials::kernelLargestTolerance(solid.body());
    const int faces = trials::kernelFaces(solid.body());
    if (tolerance != work.tolerance || faces != work.faces)
        return trials::Verdict::wrong(
            "%s refused (%d) and the body has %d faces and the largest tolerance %.17g, from "
            "%d and %.17g",
            what, status, faces, tolerance, work.faces, work.tolerance);
    return trials::Verdict::refused("%s refused (%d)", what, status);
}

/// Slices by the plane, keeping the side its normal points to; the other side is handed out too where asked.
/// Expected: the kept volume, its number of solids; the other half's volume is the rest.
trials::Verdict sliced(Work& work, const Point& at, const Vector& normal, double kept, int solids) {
    trials::Random& r = work.trial.random;
    const bool both = r.chance(0.5);
    work.trial.note("slice at (%.17g, %.17g, %.17g) normal (%.17g, %.17g, %.17g)%s; keeps %.17g", at.x, at.y, at.z,
                    normal.x, normal.y, normal.z, both ? ", both halves" : "", kept);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = work.solid.getSlice(AcGePlane(at, normal), both, rest);
    std::unique_ptr<AcDb3dSolid> other(rest);
    if (status != Acad::eOk) return refusal("the slice", status, work.solid, work);
    if (const auto verdict = judged("kept side", work.solid, kept, work.slack, solids);
        verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    if (!both) return trials::Verdict::right();
    if (other == nullptr) return trials::Verdict::wrong("the slice handed out no other half");
    return judged("other half", *other, work.volume - kept, work.slack, -1);
}

/// The tool subtracted from the body or intersected with it; `common` is the volume they share.
trials::Verdict cut(Work& work, const Tool& tool, bool subtract, double common, int solids) {
    std::optional<AcDb3dSolid> cutter = made(work.trial, tool);
    if (!cutter) return trials::Verdict::wrong("no tool");
    work.trial.note("%s; shared %.17g", subtract ? "subtracted" : "intersected", common);
    const Acad::ErrorStatus status =
        work.solid.booleanOper(subtract ? AcDb::kBoolSubtract : AcDb::kBoolIntersect, &*cutter);
    if (status != Acad::eOk) {
        if (trials::relative(volumeOf(*cutter), tool.volume()) > 1e-9)
            return trials::Verdict::wrong("the Boolean refused (%d) and the tool changed", status);
        return refusal("the Boolean", status, work.solid, work);
    }
    return judged("cut body", work.solid, subtract ? work.volume - common : common, work.slack, solids);
}

/// A plane square to the line, far enough from the corner and from the free end, at the distance from the corner.
double alongLine(trials::Random& r, const Corner& corner) {
    return r.uniform(corner.clear(), corner.length - 0.3 * corner.reach);
}

trials::Verdict sliceSquareToLine(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    const double at = alongLine(r, c);
    const double area = work.swept.outline.area();
    const bool towardEnd = r.chance(0.5);
    if (!arcShortOf(c, at)) {
        work.trial.note("the arc comes round past %.17g; sliced in the mitre plane instead", at);
        return sliced(work, c.at, towardEnd ? -c.toArc : c.toArc,
                      towardEnd ? area * c.length : work.volume - area * c.length, 1);
    }
    const double beyond = area * (c.length - at);
    return sliced(work, c.at + c.away * at, towardEnd ? c.away : -c.away, towardEnd ? beyond : work.volume - beyond, 1);
}

trials::Verdict sliceInMitre(Work& work) {
    const Corner& c = work.corner;
    const double line = work.swept.outline.area() * c.length;
    return work.trial.random.chance(0.5) ? sliced(work, c.at, -c.toArc, line, 1)
                                         : sliced(work, c.at, c.toArc, work.volume - line, 1);
}

/// Through a point near the corner in any direction: the two halves make up the body.
trials::Verdict sliceAcrossCorner(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    const Point at = c.at + r.direction() * (c.reach * r.uniform(0, 0.5));
    const Vector normal = r.direction();
    work.trial.note("slice across the corner at (%.17g, %.17g, %.17g) normal (%.17g, %.17g, %.17g)", at.x, at.y, at.z,
                    normal.x, normal.y, normal.z);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = work.solid.getSlice(AcGePlane(at, normal), true, rest);
    std::unique_ptr<AcDb3dSolid> other(rest);
    if (status != Acad::eOk) return refusal("the slice", status, work.solid, work);
    if (other == nullptr) return trials::Verdict::wrong("a slice near the corner handed out no other half");
    for (const AcDb3dSolid* half : {&work.solid, other.get()}) {
        if (!trials::kernelValid(half->body())) return trials::Verdict::wrong("the kernel finds a half invalid");
    }
    const double kept = trials::kernelVolume(work.solid.body()), away = trials::kernelVolume(other->body());
    if (!(kept > 0) || !(away > 0) || std::abs(kept + away - work.volume) > work.slack)
        return trials::Verdict::wrong("the halves are %.17g and %.17g, together not %.17g", kept, away, work.volume);
    return trials::Verdict::right();
}

/// A box or cylinder round the line, away from the corner; it may run past the free end.
trials::Verdict toolOnLine(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    const double from = alongLine(r, c);
    const bool pastEnd = r.chance(0.3) || c.length - from < c.reach;
    const double to = pastEnd ? c.length + c.reach * r.uniform(0.3, 2) : r.uniform(from, c.length - 0.3 * c.reach);
    const bool cylinder = r.chance(0.5), subtract = r.chance(0.5);
    const double half = c.reach * r.uniform(1.05, 1.6);
    const double common = work.swept.outline.area() * (std::min(to, c.length) - from);
    return cut(work, toolAlong(c, cylinder, from, to, half), subtract, common, subtract && !pastEnd ? 2 : 1);
}

/// A large box holding all the body on the corner's side of a plane square to the line.
trials::Verdict toolHoldingCorner(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    double at = alongLine(r, c);
    if (!arcShortOf(c, at)) {
        work.trial.note("the arc comes round past %.17g; a tool on the line instead", at);
        return toolOnLine(work);
    }
    const double radius = (c.arc->start - c.arc->centre).length();
    const double big = 4 * (c.length + 2 * radius + 2 * c.reach);
    const bool subtract = r.chance(0.5);
    const double beyond = work.swept.outline.area() * (c.length - at);
    return cut(work, toolAlong(c, false, at - big, at, big / 2), subtract, work.volume - beyond, 1);
}

/// A box or cylinder of random size turned at random and centred near the corner, subtracted from one copy and
/// intersected with another: the two results make up the body.
trials::Verdict toolAcrossCorner(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    Tool tool;
    tool.cylinder = r.chance(0.5);
    tool.x = c.reach * r.uniform(0.3, 2);
    tool.y = c.reach * r.uniform(0.3, 2);
    tool.z = c.reach * r.uniform(0.3, 3);
    tool.centre = c.at + r.direction() * (c.reach * r.uniform(0, 0.7));
    tool.zAxis = r.direction();
    tool.xAxis = r.squareTo(tool.zAxis);
    tool.yAxis = tool.zAxis.crossProduct(tool.xAxis);
    AcDb3dSolid common(work.solid);
    std::optional<AcDb3dSolid> first = made(work.trial, tool), second = made(work.trial, tool);
    if (!first || !second) return trials::Verdict::wrong("no tool");
    const Acad::ErrorStatus cutStatus = work.solid.booleanOper(AcDb::kBoolSubtract, &*first);
    if (cutStatus != Acad::eOk) return refusal("the subtraction", cutStatus, work.solid, work);
    const Acad::ErrorStatus commonStatus = common.booleanOper(AcDb::kBoolIntersect, &*second);
    if (commonStatus != Acad::eOk) return refusal("the intersection", commonStatus, common, work);
    for (const AcDb3dSolid* part : {&work.solid, &common}) {
        if (!part->isNull() && !trials::kernelValid(part->body()))
            return trials::Verdict::wrong("the kernel finds a cut part invalid");
    }
    const double left = work.solid.isNull() ? 0 : trials::kernelVolume(work.solid.body());
    const double shared = common.isNull() ? 0 : trials::kernelVolume(common.body());
    if (std::abs(left + shared - work.volume) > work.slack || shared > tool.volume() * (1 + 1e-9))
        return trials::Verdict::wrong("the parts are %.17g and %.17g, together not %.17g", left, shared, work.volume);
    return trials::Verdict::right();
}

/// Offset by a small distance: the body grows or shrinks, and along the line away from the corner and the free
/// end it is the prism of the offset section.
trials::Verdict offset(Work& work) {
    trials::Random& r = work.trial.random;
    const Corner& c = work.corner;
    double distance = c.reach * r.uniform(1e-3, 5e-3);
    distance *= r.chance(0.5) ? 1 : -1;
    work.trial.note("offset by %.17g", distance);
    const Acad::ErrorStatus status = work.solid.offsetBody(distance);
    if (status != Acad::eOk) return refusal("the offset", status, work.solid, work);
    if (trials::kernelSolids(work.solid.body()) != 1 || !trials::kernelValid(work.solid.body()))
        return trials::Verdict::wrong("the kernel finds the offset body invalid or not one solid");
    const double grown = trials::kernelVolume(work.solid.body());
    if ((grown - work.volume) * distance <= 0)
        return trials::Verdict::wrong("offset by %.17g, the volume went from %.17g to %.17g", distance, work.volume,
                                      grown);
    const double from = c.clear() + c.reach, to = c.length - c.reach;
    if (to - from < c.reach / 4) return trials::Verdict::right();
    const double area = offsetArea(work.swept.outline, distance);
    work.volume = grown;
    work.remember();
    return cut(work, toolAlong(c, false, from, to, 1.6 * c.reach), false, area * (to - from), 1);
}

using Operation = trials::Verdict (*)(Work&);

/// Cleans the body, which must keep it as it was, then works on it.
trials::Verdict cleanedThen(Work& work, Operation then) {
    work.trial.note("cleaned");
    if (work.solid.cleanBody() != Acad::eOk) return trials::Verdict::wrong("cleaning the body failed");
    if (const auto verdict = judged("cleaned body", work.solid, work.volume, work.slack, 1);
        verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    // Cleaning may move the volume within the slack; a refusal after it must leave the cleaned body.
    work.remember();
    return then(work);
}

/// The sweep of the trial's group, built once: its verdict, and where right its body and what was drawn.
struct Built {
    uint64_t seed = 0;
    trials::Verdict verdict;
    std::string inputs;
    std::optional<AcDb3dSolid> solid;
    bodytrials::Swept swept;
    bool wide = false;
};

/// A sweep that the host refuses is drawn again from another seed, up to three times: refusals are the sweep
/// family's to judge.
const Built& builtFor(uint64_t seed) {
    static std::optional<Built> last;
    if (last && last->seed == seed) return *last;
    last.emplace();
    last->seed = seed;
    for (uint64_t attempt = 0; attempt < 3; ++attempt) {
        trials::Trial sweep("wide-tolerance sweep", seed ^ (attempt << 56));
        last->verdict = bodytrials::cornerSweepTrial(
            sweep,
            [](AcDb3dSolid& solid, const bodytrials::Swept& swept) {
                last->solid.emplace(solid);
                last->swept = swept;
                // The kernel's default tolerance is a ten-millionth; the sewn and split edges of these bodies
                // carry more.
                last->wide = trials::kernelLargestTolerance(solid.body()) > 1e-6;
                return trials::Verdict::right();
            },
            arcStaysOnItsSide);
        last->inputs += sweep.inputs();
        if (last->verdict.kind != trials::Verdict::Kind::refused) break;
        last->inputs += "  (refused: " + last->verdict.why + ", drawn again)\n";
    }
    return *last;
}

struct Counts {
    int worked = 0;
    int wide = 0;
};

/// One of the operations, on a copy of the body of the sweep of the seed, cleaned first at times.
trials::Verdict furtherWork(trials::Trial& trial, Counts& counts, const std::vector<Operation>& operations,
                            uint64_t sweepSeed) {
    const Built& built = builtFor(sweepSeed);
    trial.note("sweep of seed 0x%016llx:\n%s", static_cast<unsigned long long>(built.seed), built.inputs.c_str());
    if (built.verdict.kind != trials::Verdict::Kind::right || !built.solid) return built.verdict;
    AcDb3dSolid solid(*built.solid);
    Work work{trial, solid, built.swept, cornerOf(built.swept), built.swept.volume, 1e-6 * built.swept.volume, 0};
    work.remember();
    ++counts.worked;
    if (built.wide) ++counts.wide;
    const bool clean = trial.random.chance(0.25);
    const Operation operation = trial.random.pick(operations);
    return clean ? cleanedThen(work, operation) : operation(work);
}

const std::vector<Operation> kCuts = {sliceSquareToLine, sliceInMitre,      sliceAcrossCorner,
                                      toolOnLine,        toolHoldingCorner, toolAcrossCorner};

}  // namespace

TEST(WideToleranceTrials, SlicesAndBooleansOfBodiesSewnAtACorner) {
    Counts counts;
    const trials::Tally tally = trials::run("wide-tolerance-cut", 200, 30.0, [&counts](trials::Trial& trial) {
        return furtherWork(trial, counts, kCuts, trial.seed() & ~uint64_t(15));
    });
    std::printf("%d of %d bodies worked on carry edge tolerances above the default\n", counts.wide, counts.worked);
    EXPECT_GE(counts.wide, counts.worked / 2);
    // Refusals come in clusters, since the sixteen trials of a group share one body: on fresh seeds about one trial
    // in thirty is refused, in one sweep of five, and up to five of one sweep's sixteen.
    EXPECT_LE(tally.refused, tally.total() / 20 + 8);
}

// The kernel's offset of such a body grinds on past the modeler's bound, or answers a fragment of the body, and is
// refused with the body kept: all of the first 160 seeds are. Each refusal spends the whole bound, so the family runs
// few trials, each given time for that bound on a loaded machine; a wrong body or a hang fails it.
TEST(WideToleranceTrials, OffsetsOfBodiesSewnAtACornerAreRightOrRefused) {
    Counts counts;
    trials::run("wide-tolerance-offset", 6, 60.0, [&counts](trials::Trial& trial) {
        return furtherWork(trial, counts, {offset}, trial.seed() & ~uint64_t(15));
    });
}

/// A sweep's seed, a trial's seed and the operations it chose from.
struct Found {
    uint64_t sweep;
    uint64_t trial;
    std::vector<Operation> operations;
};

/// Each case right.
void expectRight(const std::vector<Found>& cases) {
    for (const Found& found : cases) {
        trials::Trial trial("wide-tolerance", found.trial);
        Counts counts;
        const trials::Verdict verdict = furtherWork(trial, counts, found.operations, found.sweep);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

/// Each case right, or refused with the body as it was.
void expectNotWrong(const std::vector<Found>& cases) {
    for (const Found& found : cases) {
        trials::Trial trial("wide-tolerance", found.trial);
        Counts counts;
        const trials::Verdict verdict = furtherWork(trial, counts, found.operations, found.sweep);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    }
}

// Inputs the trials found faults with: a thin cross swept along a line into an arc, its body cleaned and offset.
// Inward, the kernel's join answered a fragment of two faces, each bounded by one short edge, of a billionth of the
// body's volume, which the kernel's checker passes, and a box across the line's far part then left an invalid body;
// the fragment is refused. Outward, the kernel ground on for minutes inside one intersection of two moved faces; it
// is given up past its bound. Either way the body stays as it was.
TEST(WideToleranceTrials, FoundInwardOffsetRefusesTheKernelsFragment) {
    expectNotWrong({{0x113386a3afd1ef28ull, 0x113386a3afd1ef2aull, {offset}}});
}

// Left to break itself off, the kernel's join of this body spends more than five times its ten-second bound; the
// processor time of this process and its children together must stay within twice the bound.
TEST(WideToleranceTrials, FoundOutwardOffsetIsGivenUpPastItsBound) {
    const auto processorSeconds = [] {
        double seconds = 0;
        for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage usage{};
            getrusage(who, &usage);
            seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        }
        return seconds;
    };
    const double before = processorSeconds();
    expectNotWrong({{0x113386a3afd1ef28ull, 0x113386a3afd1ef2full, {offset}}});
    EXPECT_LT(processorSeconds() - before, 2 * 10 * (trials::sanitized() ? 2 : 1));
}

// Inputs the trials found refused: a thin cross swept along a line into an arc and sliced in the mitre plane, where
// both sides come out a few parts in a million short of the body and the slice is refused, the body kept.
TEST(WideToleranceTrials, FoundCasesRefusedRatherThanWrong) {
    expectNotWrong({{0x3b3a169af6457150ull, 0x3b3a169af645715dull, kCuts}});
}

// Inputs the trials found refused, on two bodies: a section with a rectangular and a round hole, and a thin plus,
// each swept along a line into an arc. Sliced in the mitre plane, where its sewn edges carry tolerances of a fifth
// of a unit, the holed body comes apart into nothing on either side, however the cut is made. The plus sliced in the
// mitre plane, and the holed body sliced across the corner, come apart into sound parts that add up to the body
// when measured about a point of the cut, but that the kernel's own volume integration makes a part or a few in a
// million more or less than the body, and so would every caller's mass properties. Each slice is refused and leaves
// the body as it was, and with it the solid it was copied from, which the kernel's Booleans had spoiled in place.
TEST(WideToleranceTrials, FoundSlicesRefusedLeaveTheBodySound) {
    for (const uint64_t seed :
         {0x41b2a8c29367c5b1ull, 0x41b2a8c29367c5b7ull, 0x41b2a8c29367c5b9ull, 0x41b2a8c29367c5bfull,
          0x41b2a8c29367c5d2ull, 0x41b2a8c29367c5d3ull, 0x41b2a8c29367c5daull}) {
        trials::Trial trial("wide-tolerance", seed);
        Counts counts;
        const trials::Verdict verdict = furtherWork(trial, counts, kCuts, seed & ~uint64_t(15));
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
        const Built& built = builtFor(seed & ~uint64_t(15));
        ASSERT_TRUE(built.solid);
        EXPECT_TRUE(trials::kernelValid(built.solid->body())) << "the sweep's body, after\n" << trial.inputs();
    }
}

// Thin pluses sliced across the corner, which come apart right only where the kernel cuts a copy of the body's own
// edges and vertices: its mode that copies whatever it widens hands back the whole body on one side.
TEST(WideToleranceTrials, FoundSlicesAcrossTheCorner) {
    expectRight(
        {{0x3b3a169af6457210ull, 0x3b3a169af6457213ull, kCuts}, {0x3b3a169af6457360ull, 0x3b3a169af645736full, kCuts}});
}

// A box or cylinder across the corner subtracted from one copy of the body and intersected with another, where the
// kernel's Boolean answered success with parts that came out a few parts in ten thousand over the body, or with an
// empty part where the other part was far from the whole body: the two parts are worked out together and must make
// up the body, or the Boolean is refused and the body kept.
TEST(WideToleranceTrials, FoundCutCasesRefusedRatherThanWrong) {
    for (const uint64_t seed :
         {0x31f920e4acfa3641ull, 0x31f920e4acfa375cull, 0x31f920e4acfa39cbull, 0x3c833f1047831809ull,
          0x3c833f10478318d7ull, 0x3c833f1047831a37ull, 0xba774c140a867035ull}) {
        trials::Trial trial("wide-tolerance", seed);
        Counts counts;
        const trials::Verdict verdict = furtherWork(trial, counts, kCuts, seed & ~uint64_t(15));
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    }
}
