// On which face of a member a plane lies.

#include <cmath>
#include <initializer_list>

#include "host/geometry/AcGePlane.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

/// The section values that the distance tests use.
struct FaceMeasures {
    // Values other than depth and width stay 0 when the member has no section data. That is
    // harmless for the types let through without data, because their table row tests no distance.
    double depth = 0.0, width = 0.0, flange = 0.0, web = 0.0, xbar = 0.0, ybar = 0.0, thickness = 0.0;
};

// Apart from kAny, which leaves the distance unchecked, each value names a length that valueOf
// works out from the measures.
enum class Distance {
    kAny,
    kHalfDepth,
    kHalfDepthLessFlange,
    kHalfWeb,
    kHalfWidth,
    kHalfWidthLessWeb,
    kHalfWidthLessFlange,
    kYbar,
    kYbarLessFlange,
    kXbar,
    kXbarLessFlange,
    kXbarLessThickness,
};

// The "less" forms give the inner side of a flange, web or leg: depth 12 and flange 0.5 make 6 for
// kHalfDepth and 5.5 for kHalfDepthLessFlange. The 0.0 for kAny is not compared with anything, as
// faceOf accepts kAny first.
double valueOf(const FaceMeasures& m, Distance distance) {
    switch (distance) {
        case Distance::kHalfDepth: return m.depth / 2;
        case Distance::kHalfDepthLessFlange: return m.depth / 2 - m.flange;
        case Distance::kHalfWeb: return m.web / 2;
        case Distance::kHalfWidth: return m.width / 2;
        case Distance::kHalfWidthLessWeb: return m.width / 2 - m.web;
        case Distance::kHalfWidthLessFlange: return m.width / 2 - m.flange;
        case Distance::kYbar: return m.ybar;
        case Distance::kYbarLessFlange: return m.ybar - m.flange;
        case Distance::kXbar: return m.xbar;
        case Distance::kXbarLessFlange: return m.xbar - m.flange;
        case Distance::kXbarLessThickness: return m.xbar - m.thickness;
        case Distance::kAny: break;
    }
    return 0.0;
}

/// A face recognised at a distance from the base point.
struct FaceTest {
    Distance distance;
    int face;
};

/// The tests of one direction from the base point, in order; none recognises no face.
struct Cell {
    std::initializer_list<FaceTest> tests;
};

// One row can serve several section types. The cell is picked by the direction w from the member's
// base point to the plane.
struct FaceRow {
    std::initializer_list<int> types;
    Cell up, down, plus, minus;  // w along V, -V, D, -D
};

constexpr int kNone = kFaceNone;
// These cells must outlive kFaceRows and stand before it: copying an initializer_list copies only
// a reference to its elements, not the elements.
const Cell kNoFace{{}};
const Cell kTop{{{Distance::kAny, kFaceTop}}};
const Cell kBottom{{{Distance::kAny, kFaceBottom}}};
const Cell kSide{{{Distance::kAny, kFaceSide}}};
const Cell kOtherSide{{{Distance::kAny, kFaceOtherSide}}};

// A type without a row gets kFaceNone, so a new section type needs an entry here or a branch of
// its own, as the tapered wide flange has. For a channel of width 4 and web 0.25, a plane towards
// -D at distance 2 is kFaceSide, at 1.75 kFaceOtherSide, and at 1 no face.
const FaceRow kFaceRows[] = {
    {{kWideFlange},
     {{{Distance::kHalfDepth, kFaceTop}, {Distance::kHalfDepthLessFlange, kFaceTop}}},
     {{{Distance::kHalfDepth, kFaceBottom}, {Distance::kHalfDepthLessFlange, kFaceBottom}}},
     {{{Distance::kHalfWeb, kFaceSide}}},
     {{{Distance::kHalfWeb, kFaceOtherSide}}}},
    {{kChannel},
     kTop,
     kBottom,
     kNoFace,
     {{{Distance::kHalfWidth, kFaceSide}, {Distance::kHalfWidthLessWeb, kFaceOtherSide}}}},
    {{kChannelLip},
     kTop,
     kBottom,
     kNoFace,
     {{{Distance::kHalfWidth, kFaceSide}, {Distance::kHalfWidthLessFlange, kFaceOtherSide}}}},
    {{kAngle},
     kNoFace,
     {{{Distance::kYbar, kFaceBottom}, {Distance::kYbarLessFlange, kFaceBottom}}},
     kNoFace,
     {{{Distance::kXbar, kFaceOtherSide}, {Distance::kXbarLessFlange, kFaceSide}}}},
    {{kAngleLip},
     kTop,
     kNoFace,
     kNoFace,
     {{{Distance::kXbar, kFaceSide}, {Distance::kXbarLessThickness, kFaceOtherSide}}}},
    {{kDoubleAngle}, kNoFace, kBottom, kOtherSide, kSide},
    {{kTee}, kTop, kNoFace, kSide, kOtherSide},
    {{kStructuralTubing, kFlatBar, kZShape, kHaunchWideFlange}, kTop, kBottom, kSide, kOtherSide},
};

// The first matching test wins, so order matters where two distances coincide: a channel with web
// 0 gives kFaceSide. The tolerance is an absolute 0.001 in the units of the measures.
int faceOf(const Cell& cell, const FaceMeasures& measures, double d) {
    for (const FaceTest& test : cell.tests) {
        if (test.distance == Distance::kAny || std::abs(d - valueOf(measures, test.distance)) < 0.001) {
            return test.face;
        }
    }
    return kNone;
}

// Depth and width come from the member itself, the rest from its section data.
FaceMeasures measuresOf(const VantrelSteelComponent& member, const SteelComponentData* data) {
    FaceMeasures m;
    m.depth = member.GetDepthSteel();
    m.width = member.GetWidthSteel();
    if (data == nullptr) return m;
    m.flange = data->GetDoubleValueAtField(profilekey::kFlangeThickness);
    m.web = data->GetDoubleValueAtField(profilekey::kWebThickness);
    m.thickness = data->GetDoubleValueAtField(profilekey::kThickness);
    m.xbar = data->getXbarSteel();
    m.ybar = data->getYbarSteel();
    return m;
}

/// The tapered wide flange's flanges slope, so a plane off the vertical axis lies on the flange it leans to.
int taperedFace(const AcGeVector3d& w, const AcGeVector3d& v, const AcGeVector3d& d) {
    // The exact axes are tested first. A direction straight down falls through to the sign of the
    // dot product and gives kFaceBottom; one square to v but not along d, such as the member's own
    // axis, gives no face.
    if (w.isCodirectionalTo(v)) return kFaceTop;
    if (w.isCodirectionalTo(d)) return kFaceSide;
    if (w.isCodirectionalTo(-d)) return kFaceOtherSide;
    if (!w.isPerpendicularTo(v)) return w.dotProduct(v) > 0 ? kFaceTop : kFaceBottom;
    return kNone;
}

}  // namespace

// Drops a perpendicular from the member's base point to the plane. Its direction w selects the
// cell and its length d is checked against that cell's tests, so the way the plane's own normal
// points does not matter.
int DbxUtils::GetFacePostion(VantrelSteelComponent* member, const AcGePlane& plane) {
    if (member == nullptr) return kNone;
    const int type = member->getSectionType();
    const SteelComponentData* data = member->get_steel_data_for_read();
    // The rows of these three types accept any distance, so they can do without section data.
    const bool needsData = type != kStructuralTubing && type != kFlatBar && type != kZShape;
    if (needsData && data == nullptr) return kNone;
    const AcGePoint3d base = member->GetBasePointToDrawFromInsertPoint();
    const AcGePoint3d closest = plane.closestPointTo(base);
    const double d = closest.distanceTo(base);
    const AcGeVector3d w = (closest - base).normal();
    const AcGeVector3d v = member->getVVertical(), dir = member->getDirection();
    if (type == kTaperedWideFlange) return taperedFace(w, v, dir);
    for (const FaceRow& row : kFaceRows) {
        // The first row that lists the type settles the answer; a w along none of the four axes
        // ends in kNone there, without trying later rows.
        bool listed = false;
        for (const int t : row.types) listed = listed || t == type;
        if (!listed) continue;
        const FaceMeasures measures = measuresOf(*member, data);
        if (w.isCodirectionalTo(v)) return faceOf(row.up, measures, d);
        if (w.isCodirectionalTo(-v)) return faceOf(row.down, measures, d);
        if (w.isCodirectionalTo(dir)) return faceOf(row.plus, measures, d);
        if (w.isCodirectionalTo(-dir)) return faceOf(row.minus, measures, d);
        return kNone;
    }
    return kNone;
}
