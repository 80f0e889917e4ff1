#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "RandomMotion.h"
#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

/// The verdict on a slice of a body holding `whole` that answered `status`, `kept` the side the normal points to and
/// `rest` the other: refused with the body whole and no other side, or each side one valid solid holding its volume
/// (`beyond` and `behind`) to a part in a billion, or to `slack` where that is more, by the kernel's close figure and
/// by the host's.
inline trials::Verdict sliceVerdict(Acad::ErrorStatus status, const AcDb3dSolid& kept, const AcDb3dSolid* rest,
                                    double whole, double beyond, double behind, double slack) {
    if (status != Acad::eOk) {
        if (rest != nullptr || trials::relative(trials::kernelVolume(kept.body()), whole) > 1e-9)
            return trials::Verdict::wrong("refused with %d but the body changed", static_cast<int>(status));
        return trials::Verdict::refused("the slice answered %d", static_cast<int>(status));
    }
    for (const auto& [what, side, expected] : {std::tuple{"kept", &kept, beyond}, std::tuple{"other", rest, behind}}) {
        if (side == nullptr || !trials::kernelValid(side->body()))
            return trials::Verdict::wrong("%s: no valid side, expected volume %.17g", what, expected);
        if (trials::kernelSolids(side->body()) != 1)
            return trials::Verdict::wrong("%s: %d solids, expected one", what, trials::kernelSolids(side->body()));
        const double volume = trials::kernelVolumeClosely(side->body()), host = volumeOf(*side);
        const double allowed = std::max(1e-9 * expected, slack);
        if (std::abs(volume - expected) > allowed || std::abs(host - expected) > allowed)
            return trials::Verdict::wrong("%s: volume %.17g, the host measures %.17g, expected %.17g", what, volume,
                                          host, expected);
    }
    return trials::Verdict::right();
}
