/*
 * Composes a rigid placement from the trial's generator, drawing axis, shift, angle and mirror
 * flag in that order and noting them first.
 */
#pragma once

#include <numbers>

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "trials/Trials.h"

/// A random rigid motion, mirrored one time in five, noted among the trial's inputs.
inline AcGeMatrix3d randomRigidMotion(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const AcGeVector3d axis = random.direction(), shift = random.point(500).asVector();
    const double angle = random.uniform(0, 2 * std::numbers::pi);
    const bool mirrored = random.chance(0.2);
    // Seventeen significant digits give each double back exactly.
    trial.note("moved: turned %.17g about (%.17g, %.17g, %.17g), shifted (%.17g, %.17g, %.17g)%s", angle, axis.x,
               axis.y, axis.z, shift.x, shift.y, shift.z, mirrored ? ", mirrored in x = 0" : "");
    AcGeMatrix3d motion = AcGeMatrix3d::translation(shift) * AcGeMatrix3d::rotation(angle, axis, {0, 0, 0});
    // Multiplied on the right, the mirroring acts first, then the turn, then the shift.
    if (mirrored) motion = motion * AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {1, 0, 0}));
    return motion;
}
