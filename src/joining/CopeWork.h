#pragma once

// The working values of `DbxUtils::GetSurfaceBySectionToCope` and the stages that fill them. The driver runs the
// stages in order over one `CopeWork`; each cutter family has its own outline stage.

#include <memory>
#include <optional>
#include <vector>

#include "host/AcArray.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/entities/VantrelSteelComponent.h"

class AcDbCurve;

namespace cope {

/// Which sides of the cutting member the coped member reaches, and how the chains were made.
struct CopeFlags {
    bool sideCut = true;        // outlines on the D sides of b may be built
    bool faceCut = true;        // outlines on the V sides of b may be built
    bool minusSide = false;     // a lies on the -D side of b
    bool plusSide = false;      // a lies on the +D side of b
    bool firstFace = false;     // the first face outline is chosen
    bool secondFace = false;    // the second face outline is chosen
    bool fitted = false;        // a chain was fitted to a's flanges: extrude along a's width line, keep all faces
    bool setbackMoved = false;  // the setback moved points of a profile chain: keep all faces
    // Points of a chain were moved by the gap less the setback, so that its cut holds a's end the setback off those
    // faces of b in place of the gap; set by every such setback form, whether it keeps all faces or not.
    bool setbackHeld = false;
};

/// How a meets b, seen in b's cross-section, as the approach analysis found it.
enum class Meeting {
    kHinted,     // the hint chose the side
    kAlongAxis,  // a runs along b's axis
    kAlongV,     // a runs along b's vertical: a face cut only
    kAlongD,     // a runs along b's direction: a side cut only
    kOblique,    // a side cut with a face cut, or the face cut alone
};

struct CopeWork {
    // The arguments. a and b are only read.
    VantrelSteelComponent* coped = nullptr;   // a
    VantrelSteelComponent* cutter = nullptr;  // b
    double gap = 0.0;
    double setback = 0.0;
    AcGeVector3d hint;
    // A curved b is judged in its section nearest a's middle rather than where a meets it.
    bool judgedAtMiddle = false;
    // b is a tee wall whose face cut over its top left a inside the wall or within its gap, or in pieces: a lies
    // beside the top, over a leaning stem side or a flange, and the side cut on a's side of the stem is taken instead.
    bool besideStem = false;

    // Measures of a and b, taken once. On a curved cutter a's points are carried from the cutter's section where a
    // meets it onto its start section, where the approach is judged.
    AcGePoint3d startA, endA, baseA, baseB;
    AcGePoint3d meetA;  // the point of a's axis nearest b's path, where a meets b; or a's middle
    double size = 0.0;  // a's depth when it exceeds its width, else its width
    double depthB = 0.0, widthB = 0.0;
    AcGeVector3d normal, vertical, direction;  // b's N, V and D
    AcGeTol coarse;                            // 0.1 for points and vectors

    // The approach: w1 along b's vertical, w2 along b's direction, once worked out.
    AcGeVector3d approachVertical = AcGeVector3d::kZAxis;
    AcGeVector3d approachSide = AcGeVector3d::kYAxis;
    CopeFlags flags;
    Meeting meeting = Meeting::kHinted;
    int end = 0;         // the coped end of a that the analysis found: 0 its start, 1 its end
    bool above = false;  // a's middle lies on the +V side of b

    // The cutter copy: b's clone, extended past a, and the path the cutting bodies run along. The path belongs
    // to the copy once the copy has taken it, else to `pathCopy`.
    int sectionType = -1;
    std::unique_ptr<VantrelSteelComponent> cutterCopy;
    std::unique_ptr<AcDbCurve> pathCopy;
    AcDbCurve* cutterPath = nullptr;
    // Carries the copy's start section, where the chains are drawn, to its section nearest a.
    AcGeMatrix3d startToStation = AcGeMatrix3d::kIdentity;

    // Loop 0 of the copy's section data, and the open chains built from it: at most one side and one face chain.
    AcGePoint3dArray outline;
    // Where the outline chains reach past the outline along b's vertical and direction, and where their setback forms
    // move points along them, they go along these instead; zero where b's own axes serve. A rectangular wall on a line
    // that rises or falls draws its outline in an upright plane, square to its level direction and turned about that;
    // b's axes stand square to the path, turned about it.
    AcGeVector3d reachVertical, reachDirection;
    AcGePoint3dArray minusSideOutline, plusSideOutline, firstFaceOutline, secondFaceOutline;
    // Whether the side chain and the face chain were fitted to a's flanges: only a fitted chain runs along a's
    // width line. A chain that follows b's outline runs along b, whatever the other chain was.
    bool sideFitted = false, faceFitted = false;
    // The way the prism of a fitted chain runs: across a, along its flange faces and the plane the chain lies on.
    AcGeVector3d sideFittedRun, faceFittedRun;
    // Station chains of the lofted cutters, one per station along b.
    AcArray<AcGePoint3dArray> sideLists, faceLists;
    // Where a wall's chains were laid from its upright end outlines into sections square to its rising or falling
    // path, the planes of the copy's end outlines, their normals into the wall: the lofts reach past them, and each
    // cope solid, grown by the gap, is cut back to them moved out by the gap.
    std::vector<AcGePlane> endPlanes;
    AcGeVector3d cutDirection;
    // Where b is a rectangular wall whose top stays level on a rising or falling line, the elevation of that top: the
    // prisms, which the path carries up and down, are raised at and above the top of the start outline and cut level
    // at this elevation plus their height above that top, so that across the wall they stand as on a level wall; for a
    // member seen end on, which lies along them, at this elevation itself.
    std::optional<double> levelTop;
    // The cuts stand to be judged on a's body: they were not found sound in b's section, which took them to reach
    // farther along a than they do, or a is seen end on there, lying along b's axis or all but.
    bool judgedOnBody = false;
    // a is seen end on in b's section: its cuts were chosen without regard to where it lies there.
    bool seenEndOn = false;
    // b is a rectangular or tee wall whose top stays level on a rising or falling line, and a leaves it through that
    // top from its lower end within the wall: it is cut by the face cut over the top alone, judged on its body, as b's
    // section along the path does not show that top.
    bool leavesThroughTop = false;

    // What the caller gets: surface i goes with direction i. Solids may outnumber surfaces.
    std::vector<std::unique_ptr<AcDbSurface>> surfaces;
    std::vector<AcGeVector3d> directions;
    std::vector<std::unique_ptr<AcDb3dSolid>> copeSolids;
    // A cope solid could not be grown by the gap: the cope hands out nothing rather than cut into the clearance.
    bool clearanceLost = false;
    // A chain built gave no cope solid: the others alone would leave b inside a, so the cope hands out nothing.
    bool chainLost = false;
    // A cope solid could not be cut back to a wall's end planes, or a level-top wall's chains closed within its
    // upright end outlines: it would cut a past the wall or leave a inside it, so the cope hands out nothing.
    bool endsLost = false;
    // A stretch of a lofted chain between two stations gave no cope solid: the others stand only where they leave a
    // clear of b, which that stretch may not reach.
    bool stretchLost = false;
    // With a stretch lost, or on a tee wall, the cope solids leave part of a inside b or within the gap of it: the
    // cope hands out nothing.
    bool cutterLeft = false;
    // The cope solids, taken out of a's body, leave it in pieces: the cope hands out nothing.
    bool piecesLeft = false;
    // The cope solids, taken out of a's body, take steel from its half away from the coped end: the cope hands out
    // nothing.
    bool farHalfCut = false;
    // The cope solids take nothing from a's body though it overlaps b or lies within the gap of it (the setback, where
    // a chain holds a's end that far off b in place of the gap and it is the smaller): the cope hands out nothing.
    bool nothingTaken = false;
    // The side cut taken beside a tee wall's stem takes steel of a above the wall's top grown by the gap, or cannot be
    // told not to: it would cut a member that reaches over the top short, and the cope hands out nothing.
    bool takenAboveTop = false;
    // The cope solids take steel of a, which comes nowhere within the gap of b (the setback, where a chain holds a's
    // end that far off b and it is the larger): the chains, which reach past b's edges and run on past its ends, would
    // cut short a member that lies beside b, and the cope hands out nothing.
    bool takenClear = false;
    // Seen end on, a lies clear of the box of b's copy grown by the gap, and the cope solids take steel from it all the
    // same: the cope hands out nothing.
    bool clearCut = false;

    /// Grows a cope solid by the gap and keeps it; a refused growth loses the clearance.
    void addCopeSolid(std::unique_ptr<AcDb3dSolid> solid);

    /// Puts the surface at index 0 (side and plate surfaces) or after the others, with its cut direction.
    void addSurface(std::unique_ptr<AcDbSurface> surface, const AcGeVector3d& cutDirection, bool first);
};

/// Where b is a rectangular wall whose top stays level on a line, and it stores a top elevation
/// above the level at which its body is cut (its path's start plus its depth), a copy of b storing that level: its
/// body is b's, and its outlines, which b draws up to the elevation it stores, stand no higher than that body. Where
/// the stored top lies at or below zero, b's body reaches below its path, and the copy's path runs along that foot.
/// Where b runs level, standing upright or turned by half a turn, and stores a top below its path's start, its start
/// outline stands upside down along its up; the copy's path runs along the side of the body's section from which that
/// up rises, and its outline, drawn from there, is the body's section. Where b runs level turned about its path by any
/// other angle, and its start outline reaches above its body or stands upside down, the copy's outline spans the body's
/// section from its lowest to its highest point along b's up, drawn from there. Null for any other b, or where the copy
/// cannot be built. The caller owns it.
std::unique_ptr<VantrelSteelComponent> levelledCutter(VantrelSteelComponent& b);

/// The elevation at which b's body is cut level, where b is a rectangular wall with a level top on a line that does
/// not run level, standing upright on it, and its body's top is level along its whole run: the path's start plus the
/// wall's depth, no higher than the level top. None for any other cutter.
std::optional<double> levelTopOnSlope(const VantrelSteelComponent& b);

// Stages of the driver, in the order it runs them.

/// Measures, approach analysis and end choice. False when a or b is missing or b has no path.
bool takeMeasures(CopeWork& work);
void analyseApproach(CopeWork& work, int& end);
/// Makes the cutter copy and the cutter path; false when either is missing or the copy has no section data.
bool prepareCutter(CopeWork& work);
/// The outline chains (or station lists, or plate surface) of the flags' cases for b's section type.
void buildOutlines(CopeWork& work);
/// Whether b's chains go to the prism tail: the rolled, rectangular and round sections.
bool usesPrismTail(int sectionType);
/// Chooses the cases from a's body and builds their chains. The approach analysis's own choice stands where it takes
/// all of b out of a and leaves a in one piece, cut from its joined end only; else, of the face cut alone, the side
/// cut with the face cut beyond b and the side cut alone, the one that does so and cuts least far along a. Its own
/// choice stands too where a's body cannot be judged in b's cross-section (a along b's axis or all but, which is then
/// judged on its body, a hint, a chain fitted to a's flanges) and where no case is sound but its own keeps a whole;
/// where its own leaves a piece of a apart or cuts a past its middle (a fitted chain included), no chain is built,
/// unless the section overstates how far its cuts reach along a (a past the ends of a straight cutter's copy, or a
/// level-top wall on a slope) and its own takes all of b out of a and leaves no piece apart there: it is then built,
/// and judged on a's body. A tapered or haunched round a is judged on its stations, a chain fitted to its flanges too.
void chooseCuts(CopeWork& work);
/// Outline chains of the rolled and cold-formed sections 130 to 133 and 138 to 141.
void buildRolledOutlines(CopeWork& work);
/// Outline chains of the rectangle rule: 134, 136, 304 and 321.
void buildRectangleOutlines(CopeWork& work);
/// Turns the side chain and the face chain into prisms, cope solids and surfaces.
void runPrismTail(CopeWork& work);
/// On a cutter whose path is not a line, on a tapered or haunched b, for a round a, on a rectangular wall whose top
/// stays level on a slope, whose section, the start outline carried along the path, is not its body, or where the cuts
/// are to be judged on a's body, takes the cope solids out of a copy of a's body and marks the pieces left where it
/// falls apart, the far half cut where it loses steel beyond a's middle, on the side away from the coped end (with a
/// hint, from the end nearer b's path), nothing taken where it loses no steel though a's body overlaps b's or comes
/// within the gap of it, and, with a stretch lost or on a tee wall, b left where what is left of a still does. The cuts
/// are chosen in one section of b, as if b ran straight on from there: a member that meets a curved b obliquely, along
/// a stretch of it, is cut away from that section otherwise than it shows. A round a is judged by the polygons about
/// its circles, which stand up to about a five-hundredth of its radius off its body: a corner of a cut that passes its
/// circle by less than that, inside the polygon, is taken to leave steel round it that holds the pieces on either side
/// together, and a sliver of it that passes a face of b by about that much, and goes back inside the face before the
/// cut beside it ends, as a cone narrowing or a member leaning a little off square does, is taken to hang on to the
/// rest. The lofted cuts of a tapered or haunched b are not chosen from a's body at all, and reach only a few times a's
/// size past b, on a line as on an arc: a member passing through b with its joined end beyond that reach is cut apart.
void checkPieces(CopeWork& work);
/// Marks cope solids that take steel of a member that comes nowhere within the gap of b, or the setback where a chain
/// holds a's end that far off b and it is the larger. A member comes within it where its box, in a frame of its own,
/// comes within that of b or of b's copy, which runs on past b's ends: b in a channel's pocket or a tube's bore lies
/// within a, and a in a straight rolled or hollow b's pocket or bore within b.
void checkClearOfCutter(CopeWork& work);
/// Whether a cope into a tee wall cut with the face cut over its top alone, the approach's own, left a inside the wall
/// or within its gap, in pieces, cut past its middle or untouched though it overlaps the wall, or took steel of a
/// member clear of the wall: then a lies beside the top, over a stem side or a flange, and the side cut on its side of
/// the stem is tried in its place.
bool triesBesideStem(const CopeWork& work);
/// Turns the approach's face cut over a tee wall's top into the side cut on the side of the stem where a's middle lies.
void turnToStemSide(CopeWork& work);
/// Marks a side cut beside a tee wall's stem that takes steel of a above the wall's top grown by the gap. The top is
/// the plane through the tops of the stem at the copy's stations; where they lie in no one plane (a wall turned about
/// a curved path), or where b's top stays level, its body cut below those tops, the cut is marked too.
void checkAboveTop(CopeWork& work);
/// Whether a cope into a cutter whose path is not a line, judged where a meets it, made nothing, or nothing that
/// leaves a whole, and is judged again in b's section nearest a's middle, which sees a as a whole member crossing b.
/// A lofted cope is judged again only where it leaves a in pieces, cuts its far half, takes nothing from it or leaves
/// b inside it.
bool triesAgainAtMiddle(const CopeWork& work);
/// The cut direction of the side chain built, and of the face chain built: the side of b that a lies on, or for a
/// face chain beside a side chain the face beyond b.
AcGeVector3d sideCutDirection(const CopeWork& work);
AcGeVector3d faceCutDirection(const CopeWork& work);
/// The outline of a chain's prism: the chain closed across b and past a's end, away from the cut direction. The cut
/// direction is taken in b's start section, where an outline chain is drawn; a chain `fitted` to a's flanges is drawn
/// where a meets b, and closes along the cut direction carried there, which lies in its plane.
AcGePoint3dArray closedChain(const CopeWork& work, const AcGePoint3dArray& chain, const AcGeVector3d& cutDirection,
                             bool fitted);

// Stages of the round, tapered, haunched, wall and plate cutters.

/// Outline chains of the circle rule: 135, 137 and 320.
void buildCircleOutlines(CopeWork& work);
/// Side and face station lists of the tapered and haunched members 300 to 303 and the tee walls 305 and 306.
void buildStationLists(CopeWork& work);
/// Lofted cutters through the station lists, with their cope solids and surfaces.
void runLoftedTail(CopeWork& work);
/// The surface on the face of a plate (143) toward a; no solid.
void buildPlateSurface(CopeWork& work);
/// The surface on the face of a base plate (170) or an end plate (172) toward a; no solid.
void buildBaseOrEndPlateSurface(CopeWork& work);

}  // namespace cope
