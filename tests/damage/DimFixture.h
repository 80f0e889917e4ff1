#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/modeler/AcBr.h"
#include "trials/Trials.h"
#include "vantrel/entities/VantrelSteelComponent.h"

/// What a member's body is, as far as a failed rebuild must leave it unchanged.
struct BodyState {
    bool null = true;
    double volume = 0;
    AcDbExtents extents;
    int faces = 0;
};

inline int faceCount(const AcDb3dSolid& solid) {
    AcBrBrep brep;
    if (brep.set(solid) != AcBr::eOk) return 0;
    AcBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != AcBr::eOk) return 0;
    int count = 0;
    for (; !faces.done(); faces.next()) ++count;
    return count;
}

inline BodyState bodyOf(const AcDb3dSolid& solid) {
    BodyState state;
    state.null = solid.isNull();
    if (state.null) return state;
    const Mass mass = massOf(solid);
    state.volume = mass.volume;
    state.extents = mass.extents;
    state.faces = faceCount(solid);
    return state;
}

inline bool isFinite(const AcGePoint3d& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

/// A body that an engineer could take quantities from: it exists, it has faces, a finite positive volume and a
/// finite box.
inline bool isSound(const BodyState& body) {
    return !body.null && body.faces > 0 && std::isfinite(body.volume) && body.volume > 0 &&
           isFinite(body.extents.minPoint()) && isFinite(body.extents.maxPoint());
}

inline void expectSameBody(const BodyState& actual, const BodyState& expected) {
    EXPECT_EQ(actual.null, expected.null);
    EXPECT_EQ(actual.faces, expected.faces);
    EXPECT_DOUBLE_EQ(actual.volume, expected.volume);
    expectNear(actual.extents.minPoint(), expected.extents.minPoint(), 1e-9);
    expectNear(actual.extents.maxPoint(), expected.extents.maxPoint(), 1e-9);
}

using Milliseconds = std::chrono::duration<double, std::milli>;

/// The longest a rebuild from bad values may take before it counts as hanging: three seconds, or three times what
/// the member's sound body took where that is longer. Measured on a busy machine, the slowest refusals (stations
/// lofted round a closed path, a bolt bent the wrong way) take up to about two and a half seconds, and the sound
/// haunched circular member itself about three; a hang runs for minutes.
inline Milliseconds rebuildLimit(Milliseconds sound) {
    return std::max(Milliseconds(3000), sound * 3);
}

/// Rebuilds the body and answers what `updateSolid` answered; `took` is the time it took.
inline bool timedRebuild(VantrelSteelComponent& member, Milliseconds& took) {
    const double start = trials::threadSeconds();
    const bool built = member.updateSolid();
    took = Milliseconds((trials::threadSeconds() - start) * 1e3);
    return built;
}

/// Draws the member as the display does, then as its jig preview does; neither may fail the process.
inline void drawBothWays(VantrelSteelComponent& member) {
    AcGiRecordingViewportDraw shown;
    shown.display(&member);
    member.set_jig_mode(true);
    AcGiRecordingViewportDraw jigged;
    jigged.setDragging(true);
    jigged.display(&member);
    member.set_jig_mode(false);
}

/// After a rebuild that answered `built`: a refused rebuild left the body as it was, an accepted one left a sound
/// body; either within the time limit.
inline void expectFalseOrSound(bool built, const VantrelSteelComponent& member, const BodyState& before,
                               Milliseconds took, Milliseconds limit) {
    EXPECT_LT(took.count(), limit.count());
    const BodyState after = bodyOf(member);
    if (built) {
        EXPECT_TRUE(isSound(after)) << "volume " << after.volume << ", faces " << after.faces;
    } else {
        expectSameBody(after, before);
    }
}
