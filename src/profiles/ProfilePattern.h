#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

/// What all rolled profiles do alike. A profile states its box; these place its points and build its regions.
namespace profile {

/// The section's extents and where the draw base point B lies in them: `left` is B's distance from the left
/// edge, `bottom` from the bottom edge. `outsidePick` is the pick location that values outside 0 to 8 act as.
struct Box {
    double width = 0;
    double depth = 0;
    double left = 0;
    double bottom = 0;
    int outsidePick = 0;
};

/// True for the neutral-axis flags that place a section about the middle of its bounding box.
bool placesAboutMiddle(int neutralAxisFlag);

/// From the insertion point to B for the data's pick location.
AcGeVector3d insertToBase(const SteelComponentData& data, const Box& box);
AcGePoint3d basePoint(const SteelComponentData& data, const Box& box);
/// The insertion point whose draw base point is `base`: the exact inverse of `basePoint`.
AcGePoint3d insertPoint(const SteelComponentData& data, const Box& box, const AcGePoint3d& base);

/// Section coordinates (x from the left edge, y from the bottom edge) placed about B.
AcGePoint3dArray placeOutline(const SteelComponentData& data, const AcGePoint3d& base, const Box& box,
                              std::initializer_list<AcGePoint2d> points);

/// One region from the closed outline, appended to `regions` (the caller owns it); false when none is made.
bool regionsFromOutline(SteelComponentData& data, const AcGePoint3dArray& outline, AcArray<void*>* regions);

using OwnedRegions = std::vector<std::unique_ptr<AcDbRegion>>;

/// The regions of the curves' closed loops, owned here whatever the answer; false when none is made.
bool ownedRegions(SteelComponentData& data, AcArray<void*>& curves, OwnedRegions& regions);
/// The regions of the closed outline, owned here; false when none is made.
bool ownedOutlineRegions(SteelComponentData& data, const AcGePoint3dArray& outline, OwnedRegions& regions);

/// Sixteen points round B, from B + X * radius, turning about N by 24 degrees a step; the last one is a full
/// turn from the first.
AcGePoint3dArray circlePolygon(const SteelComponentData& data, const AcGePoint3d& base, double radius);

/// Appends the outline for index 0 and answers 1; any other index, or an empty outline, answers -1.
int appendLoop(const AcGePoint3dArray& outline, int index, AcGePoint3dArray& points);

/// The centre-line row on which the insertion point lies (2 bottom, 1 middle, 0 top); `otherwise` for a pick
/// location outside 0 to 8.
int centreLineRow(int location, int otherwise);

AcArray<double> halves(double left, double right);

/// Where the web plane lies, and the points of the faces that a flange cut passes through.
struct CopeReference {
    AcGePoint3d origin;
    AcGePoint3d top;
    AcGePoint3d bottom;
};

/// The web plane through `origin`, and the face points half the depth above and below it.
CopeReference webAt(const SteelComponentData& data, const AcGePoint3d& origin, double depth);

/// A face plane, by a point and its outward normal.
struct Face {
    AcGePoint3d point;
    AcGeVector3d normal;
};

/// Top, bottom and the two sides of a rectangle `halfWidth` by `halfDepth` either side of `base`, in that order.
void boxFaces(const SteelComponentData& data, const AcGePoint3d& base, double halfWidth, double halfDepth,
              Face (&faces)[4]);

/// Appends the web cut and the flange cut that the line p1-p2 crosses; sets `nearFirst` when a crossing lies no
/// farther from p1 than from p2, and never clears it. Two equal points make no line: nothing is appended.
void planeCutWhenCoping(const SteelComponentData& data, const CopeReference& reference, const AcGePoint3d& p1,
                        const AcGePoint3d& p2, bool& nearFirst, AcArray<AcGePlane>& planes);

/// The face, of the four in order, that the line p1-p2 meets first on real steel; on equal distances the first
/// listed wins. False leaves `plane` and `hit` untouched; two equal points make no line and answer false.
bool planeIntersectWithLine(SteelComponentData& data, const Face (&faces)[4], const AcGePoint3d& p1,
                            const AcGePoint3d& p2, AcGePlane& plane, AcGePoint3d& hit);

}  // namespace profile
