#pragma once

// Random members and the end cuts the application makes on them, judged by the kernel and by closed forms.

#include <memory>
#include <string>

#include "CopeFixture.h"
#include "host/geometry/AcGePlane.h"
#include "trials/Trials.h"

namespace endcut {

/// A section of one of the everyday types, with keys in the proportions of rolled and welded shapes.
struct Section {
    int type = -1;
    Keys keys;
    double area = 0;  // worked out from the keys by hand
    std::string name;
};

/// The section's keys as " KEY=value" each, every digit of the value kept, for a trial's inputs.
std::string keysOf(const Section& section);

Section randomSection(trials::Random& random);
Section randomSection(trials::Random& random, int type);

/// A tapered or haunched wide flange or round section for a member `length` long, in rolled proportions.
Section randomTapered(trials::Random& random, double length);

/// A tapered or haunched round member, narrowing or widening toward either end, perhaps hollow, on a run of the length.
Section randomStationedSection(trials::Random& random, double length);

/// A member of the section along the line, turned about its axis and perhaps mirrored. The caller owns it; its
/// body is built.
std::unique_ptr<VantrelSteelComponent> memberOf(const Section& section, const AcGePoint3d& start,
                                                const AcGePoint3d& end, double rotation, bool mirrored);

/// The same along the path, inserted at its start square to it; null without a tangent there.
std::unique_ptr<VantrelSteelComponent> memberOn(const Section& section, std::unique_ptr<AcDbCurve> path,
                                                double rotation, bool mirrored);

/// The steel that `coped`, cut from a by a cope into b, has lost beyond the reach of its cuts, the least over the ways
/// the cope may be cut; 0 where one way takes it all, or where b is not straight and of one section (a curved, tapered
/// or haunched cutter), but for a wall on a rising or falling line the steel taken past the upright end faces of its
/// copy alone; -1 where the modeler could not tell. The cuts follow b's
/// outline on the side of b that a lies on (seen in b's section from its base point toward a's middle, either side
/// where a lies all but square to that axis) and close across b away from a. So the side cut alone takes nothing past
/// b's face on a's side along b's direction, nor three times a's size past its faces along b's vertical; the face cut
/// alone nothing past its face on a's side along the vertical, nor three times a's size past b's sides; the side cut
/// with the face cut on b's far face nothing twice a's size past the face on a's side, nor three times it past the face
/// on a's side along the vertical; and where that far face is flat (its cut is the face's line run on past b's sides),
/// nothing past the face on a's side but beyond the far face. None takes anything along b's path past the ends of b's
/// copy, which runs on past b's ends by a's size, but with a setback into a wide flange, a channel, an angle, a tee or
/// a double angle, where a cut fitted to a's flanges runs across a along the face it is fitted to. Each reach grows by
/// the setback, twice the gap (a setback form moved by it, the cope solid grown by it), a margin for a round cutter's
/// polygon, and a's size times the slope of the bound to b's path, along which b's copy runs on past its ends; a tee
/// wall's side cut runs three times a's size along its stem's side, which leans, and beside its stem its cut stays
/// three times a's size under its top.
double takenBeyondReach(VantrelSteelComponent& a, const AcDb3dSolid& coped, VantrelSteelComponent& b, double gap,
                        double setback, double tolerance);

/// Copes a against b as the application does (every cope solid taken out of a's body) and judges the result: one
/// valid solid clear of b, and of b grown by the clearance less a margin, changed only on the near side of `farHalf`
/// (whose normal points to a's far end), cut no farther than the reach of its cuts (`takenBeyondReach`), untouched
/// where a comes nowhere within b grown by the gap (or the setback, where b's cuts take one and it is the larger) and
/// a margin (b counted as its copy run on past its ends by a's size, where the cope cuts with one), and reported as
/// coped at `joinedEnd`; or no cope solid at all. The clearance is the gap, or the setback where that is smaller: a
/// setback holds a's end that far off the faces of b that the cut follows, in place of the gap; round cutters and those
/// whose section changes along them (tapered, haunched, tee walls) have no setback. Without `judgeClearance` the
/// clearance is not judged: the modeler cannot grow a tapered or haunched member on a curve in time, and grinds for
/// seconds on it.
trials::Verdict judgeCope(trials::Trial& trial, VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                          const AcGePlane& farHalf, int joinedEnd, double setback = 0, bool judgeClearance = true);

/// Judges the cope of a, joined at `joined` and running `length` along `away`. A cope cuts the end of a toward which
/// b's base point lies from a's middle, seen in b's cross-section: the joined end, unless a is so short, and its
/// joined end so far past b's axis, that its middle lies past b's base point too. Then its far end is the one coped,
/// and its joined half must be left whole.
trials::Verdict judgeApproach(trials::Trial& trial, VantrelSteelComponent& a, VantrelSteelComponent& b, double gap,
                              double setback, const AcGePoint3d& joined, const AcGeVector3d& away, double length,
                              bool joinedAtStart);

/// A cope of a random member into another meeting it at a random angle and offset, as the application makes it.
trials::Verdict copeTrial(trials::Trial& trial);

/// The same with a setback of 1 to 20 as well.
trials::Verdict setbackCopeTrial(trials::Trial& trial);

/// Two equal straight members of a random section meeting at a random angle, each mitered on the plane that halves
/// the corner: one valid solid each, the two apart, each as long as its path to the joint where the section's
/// centre of area lies on the path.
trials::Verdict miterTrial(trials::Trial& trial);

/// A random member lengthened at one end or both: its body is its area times the new length.
trials::Verdict extendTrial(trials::Trial& trial);

/// A random member cut square near one end: the member and the offcut are their area times their lengths.
trials::Verdict sliceTrial(trials::Trial& trial);

}  // namespace endcut
