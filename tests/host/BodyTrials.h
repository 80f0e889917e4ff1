#pragma once

// The trial families of swept, lofted, offset and turned bodies, open to other families: each trial draws its inputs,
// builds its body and judges it by its closed form as its own family does, and a body found right is handed on to a
// further judge, so that another family can put the same bodies through an operation of its own.

#include <functional>
#include <vector>

#include "host/modeler/AcDb3dSolid.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

namespace bodytrials {

/// Judges a body that its family found right, its volume `expected` by the family's closed form to the relative
/// `tolerance`. None: the family's own verdict stands.
using Further = std::function<trials::Verdict(AcDb3dSolid& solid, double expected, double tolerance)>;

/// A section swept along a random line, arc, circle or polyline.
trials::Verdict sweepTrial(trials::Trial& trial, const Further& further = {});

/// A leg of a swept body's path: a line, or an arc turning anticlockwise about `axis` through `sweep` (positive),
/// with the section's frame where the leg starts, its x and y square to the path there.
struct SweptLeg {
    bool arc = false;
    AcGePoint3d start, end, centre;
    AcGeVector3d axis;
    double sweep = 0;
    trials::Frame frame;
    /// The volume of the leg's piece between the planes in which it ends, and what an arc's piece gains by running
    /// on to the mitre plane at its start and at its end.
    double volume = 0, headRunOn = 0, tailRunOn = 0;
};

/// A swept body as its family drew it: the section, its centre of area on the path, the path's legs, and the
/// volume by the family's closed form.
struct Swept {
    trials::Outline outline;
    std::vector<SweptLeg> legs;
    bool closed = false;
    double volume = 0;
};

/// Judges a swept body that its family found right.
using SweptFurther = std::function<trials::Verdict(AcDb3dSolid& solid, const Swept& swept)>;

/// A sweep of `sweepTrial`, its section's centre of area on the path, handed on with its legs.
trials::Verdict sweptLegsTrial(trials::Trial& trial, const SweptFurther& further);

/// A section swept along a plane path of a line and an arc that meet at a sharp corner, in either order, where the
/// two pieces end in different outlines. A path is drawn again until `fits` (where given) takes it; the frames are
/// not yet filled in when it is asked.
trials::Verdict cornerSweepTrial(trials::Trial& trial, const SweptFurther& further,
                                 const std::function<bool(const Swept&)>& fits = {});

/// Similar sections lofted along a line, along an arc, along a plane polyline and along a 3-D polyline.
trials::Verdict loftLineTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict loftArcTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict loftPolylineTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict loftSpacePolylineTrial(trials::Trial& trial, const Further& further = {});

/// A prism offset; a round bar or a pipe along a line or an arc offset.
trials::Verdict offsetPrismTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict offsetRoundTrial(trials::Trial& trial, bool bored, const Further& further = {});

/// A body turned about an axis, or swept round a whole circle: sliced, cut by a Boolean, or offset. The body as built
/// is handed on too, before it is cut.
trials::Verdict revolvedSliceTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict revolvedBooleanTrial(trials::Trial& trial, const Further& further = {});
trials::Verdict revolvedOffsetTrial(trials::Trial& trial, const Further& further = {});

}  // namespace bodytrials
