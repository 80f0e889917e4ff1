#pragma once

#include "ProfilePattern.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/datamodel/SteelComponentData.h"

/// What the tapered and haunched profiles do alike: they outline their section at stations along the path, each
/// with its own centre and frame.
namespace station {

/// The section plane's axes at a station.
struct Frame {
    AcGeVector3d x;
    AcGeVector3d y;
};

/// The frame about a unit axis by the rule that gives the section's direction and vertical from its normal.
Frame frameAbout(const SteelComponentData& data, const AcGeVector3d& axis);
/// The section's own direction and vertical.
Frame sectionFrame(const SteelComponentData& data);
/// The frame of a station `distance` along the path, square to its unit axis: the section's own frame carried along
/// the path without twist, as a swept section is, then turned onto the axis by the least turn. Where the rule of
/// `frameAbout` gives that frame, on lines and on paths in a level plane, it is that rule's frame as it stands.
Frame frameAt(const SteelComponentData& data, double distance, const AcGeVector3d& axis);

/// From the insertion point to the centre of a section `width` by `depth`, for the data's pick location (outside
/// 0 to 8 as 0).
AcGeVector3d pickOffset(const SteelComponentData& data, const Frame& frame, double width, double depth);

/// The path's end point, or its start when the end is the insertion point; false without a path.
bool farEnd(const SteelComponentData& data, AcGePoint3d& point);
/// The distance along the path to the far end; false without a path or when it is not positive.
bool runLength(const SteelComponentData& data, double& length);
/// The path point at `distance`; false outside 0 to `length` or when the path gives none.
bool pointAt(const SteelComponentData& data, double distance, double length, AcGePoint3d& point);

/// The unit path direction at `distance` as a 0.01 chord, ahead of it or behind it. A chord that would leave the
/// path is taken the other way; false when neither fits or the chord is zero.
bool chordAt(const SteelComponentData& data, double distance, double length, bool ahead, AcGeVector3d& axis);
/// The chord from the path point 0.01 before the far end to the far end.
bool chordToFarEnd(const SteelComponentData& data, double length, AcGeVector3d& axis);

/// Station 1 of a tapered member: the path point at the run length, the chord that ends there and its frame.
struct FarStation {
    AcGePoint3d point;
    Frame frame;
    AcGeVector3d axis;
};
bool farStation(const SteelComponentData& data, FarStation& far);

/// The twelve corners of an I: flanges `topWidth` by `topThick` and `bottomWidth` by `bottomThick`, web `web`
/// thick, `depth` deep about the centre, clockwise from the top left.
struct ISize {
    double topWidth, topThick, bottomWidth, bottomThick, web;
};
AcGePoint3dArray iOutline(const AcGePoint3d& centre, const Frame& frame, const ISize& size, double depth);

/// Sixteen points from centre + start * radius, turning about the axis by 24 degrees a step.
AcGePoint3dArray circlePolygon(const AcGePoint3d& centre, AcGeVector3d start, const AcGeVector3d& axis, double radius);

/// The regions of a circle, owned by `regions`; false when none is made or the radius is not positive.
bool circleRegions(SteelComponentData& data, const AcGePoint3d& centre, const AcGeVector3d& axis, double radius,
                   profile::OwnedRegions& regions);

/// Hands the first region of each list to the caller, in order; the rest are deleted with their lists.
void handFirst(profile::OwnedRegions* lists, int count, AcArray<void*>* regions);

/// Replaces the points by the outline and answers 1, or -1 when they are empty afterwards.
int replaceLoop(const AcGePoint3dArray& outline, AcGePoint3dArray& points);

}  // namespace station
