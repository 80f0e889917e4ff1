#pragma once

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"
#include "host/system/Registry.h"
#include "vantrel/Export.h"

class AcCmColor;
class AcDb3dSolid;
class AcDbArc;
class AcDbCurve;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbExtents;
class AcDbEntity;
class AcDbLine;
class AcDbObject;
class AcDbPolyline;
class AcDbRegion;
class AcDbViewTableRecord;
class AcGeCircArc3d;
class AcGeMatrix3d;
class AcGePlane;
class AcGiWorldDraw;

using AcGeLineSeg3dArray = AcArray<AcGeLineSeg3d>;

/// The general utility library: static operations only, no state between calls.
///
/// Conventions: angles are radians; points are equal under the host's global tolerance unless a tolerance is named;
/// integer counts and flags are 64-bit, indices and bit masks 32-bit. Entities, regions and solids handed out belong
/// to the caller. Failure shows in the result and leaves outputs as they were unless an operation says otherwise.
/// Only the operations that say so print on the host's command line.
///
/// The sorts are selection sorts: for each position the element with the strictly smallest key among the rest is
/// exchanged into it, so of equal keys the earliest wins, and the order of ties is that of the exchanges, not the
/// input order. Companion lists (index and segment lists) take the same exchanges; a companion shorter than the
/// sorted list leaves both unchanged.
class VANTREL_API zorvUtils {
public:
    zorvUtils() = default;
    zorvUtils(const zorvUtils&) = default;
    /// Leaves the target unchanged: the class has no state.
    zorvUtils& operator=(const zorvUtils&) { return *this; }

    // Small numeric helpers.

    /// b - tol <= a <= b + tol.
    static bool approx(double& a, double& b, double& tol);
    static double Degrees(double x);
    static double Radians(double x);
    /// atan2(y2, x2) - atan2(y1, x1), folded into [-pi, pi].
    static double Angle2D(double x1, double y1, double x2, double y2);
    /// Closer than 0.01.
    static bool EqualPoints(const AcGePoint3d& a, const AcGePoint3d& b);
    /// When p1 lies above p2 (by z when either z is above 0, else by y), p1 becomes b and p2 becomes a.
    static void CheckOrder(AcGePoint3d& p1, AcGePoint3d& p2, const AcGePoint3d& a, const AcGePoint3d& b);
    /// a is strictly nearer to o than b is.
    static bool ClosestPtToOrigin(AcGePoint3d o, AcGePoint3d a, AcGePoint3d b);

    // Points of a list.

    /// The first of the nearest points; the origin for an empty list.
    static AcGePoint3d ClosestPointTo(const AcGePoint3dArray& points, const AcGePoint3d& p);
    /// The first of the farthest points; the origin for an empty list.
    static AcGePoint3d FurthestPointTo(const AcGePoint3dArray& points, const AcGePoint3d& p);
    /// The mean of the points; false for an empty list, centre untouched.
    static bool GetCenterPoint(const AcGePoint3dArray& points, AcGePoint3d& centre);
    /// The centroid of the member's body, the member opened for read and closed again; the origin when the id does
    /// not open as a member.
    static AcGePoint3d GetCentroid(const AcDbObjectId& id);
    /// The solid's centroid and extents from the host's mass properties.
    static bool GetCentroid(AcDb3dSolid* solid, AcGePoint3d& centroid, AcDbExtents& extents);
    /// The plan extents of the points, z 0 in both; false for an empty list.
    static bool GetExtent(AcGePoint3d& minPoint, AcGePoint3d& maxPoint, const AcGePoint3dArray& points);
    /// Appends p and the other three corners of the w by h rectangle, anticlockwise for positive sizes.
    static void GetRectanglePoints(AcGePoint3dArray& points, const AcGePoint3d& p, double w, double h);
    /// Appends p, then n points of the circle about the origin through p (z 0), the last at p's plan position.
    static bool GetVertices(const Adesk::Int64& n, const AcGePoint3d& p, AcGePoint3dArray& points);
    /// Same count and the same multiset of consecutive edge lengths (0.001); the closing edge is not compared.
    static bool isEqualInShape(const AcGePoint3dArray& first, const AcGePoint3dArray& second);
    /// p lies inside the outline or on one of its edges, seen along Z.
    static bool PointLiesOnBoundedPlane(const AcGePoint3d& p, AcGePoint3dArray outline);

    // Segments.

    /// Moves both ends away from the midpoint by d; a zero-length segment stays.
    static void ExpandLine(AcGePoint3d& a, AcGePoint3d& b, const double& d);
    /// Moves a away from the midpoint by d; b stays.
    static void ExpandLineOneDirection(AcGePoint3d& a, const AcGePoint3d& b, const double& d);
    /// Appends the plan extents (z 0) of the rectangle around the segment grown by d on every side.
    static bool CreateExpandedBoundary(const AcGePoint3d& a, const AcGePoint3d& b, const double& d,
                                       AcGePoint3dArray& points);
    /// Adds (if new) the points at 0, step, ... along the segment, never past its end; nothing for |step| <= 0.01.
    static void DivideLine(double distance, const AcGeLineSeg3d& segment, double step, AcGePoint3dArray& points);
    /// Where the line of s1 meets the level plane through the midpoint of s2, its distance to that midpoint; 0 when
    /// they do not meet.
    static double GetDistanceBetweenTwoLines(const AcGeLineSeg3d& s1, const AcGeLineSeg3d& s2);
    static bool IsLineSegmentOverlap(const AcGeLineSeg3dArray& segments, const AcGeLineSeg3d& s, int& index);
    static bool IsLineSegmentTooClose(const AcGeLineSeg3dArray& segments, const AcGeLineSeg3d& s, double tol);
    static bool LineSegArrayContains(const AcGeLineSeg3d& s, const AcGeLineSeg3dArray& segments);
    static void RemoveItemFromLineSegmentArray(AcGeLineSeg3dArray& segments, int index);
    /// The collinear gap-free chain as one segment between its two extreme points, the one nearer
    /// (-10000, -10000, -10000) first.
    static bool ConvertToSingleLineSeg(AcGeLineSeg3d& result, const AcGeLineSeg3dArray& segments);
    /// The segments chained end to end; closed tells whether the chain closes.
    static AcGePoint3dArray ConvertLineSegArrayToPointArray(const AcGeLineSeg3dArray& segments, bool& closed);
    /// Drops points inside straight runs and repeats; ends with the entry's first point when closeWithFirst is set,
    /// else with its last.
    static void CleanPtArray(AcGePoint3dArray& points, bool closeWithFirst);
    /// a moved by |a - b| perpendicular to a - b in plan, on the side the flag picks.
    static void GetInwardOrOutWardPoint(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& result, bool& flag);

    // Turning of closed outlines and exact offsets.

    /// 1 when the polyline is closed and turns a whole number of times (1e-6); direction is then that number.
    static int PointsAreClockWise(AcDbPolyline* polyline, int& direction);
    /// False only when the closed outline through the points turns clockwise.
    static bool CheckAntiClockWisePoints(const AcGePoint3dArray& points);
    /// Offsets the outline by d towards its inside; for d > 0 the first corner stays open.
    static bool OffsetExactPoints(AcGePoint3dArray& points, double d);

    // Sorting, all in place.

    static bool SortListOfDoubles(AcGeDoubleArray& values);
    static bool SortListOfDoubles(AcGeDoubleArray& values, AcGeIntArray& indices);
    static bool SortListOfPoints(AcGePoint3dArray& points, const AcGePoint3d& reference, AcGeIntArray& indices1,
                                 AcGeIntArray& indices2);
    static void SortLineSegArray(AcGePoint3dArray& points, AcGeLineSeg3dArray& segments, const AcGePoint3d& reference);
    /// Letter case ignored.
    static void SortListOfStrings(CStringArray& strings, AcGeIntArray& indices);
    static void SortPointsFromLowestYCords(AcGePoint3dArray& points);
    static void SortPointsFromLowestZCords(AcGePoint3dArray& points);
    /// Nearest first when farFirst is 0, farthest first otherwise.
    static void SortPointsFromReferencePoint(AcGePoint3dArray& points, AcGePoint3d reference,
                                             const Adesk::Int64& farFirst);
    static void SortPointsFromReferencePoint(AcGePoint3dArray& points, AcGeIntArray& indices, AcGePoint3d reference,
                                             const Adesk::Int64& farFirst);
    /// The first point, then the rest nearest first from the second; false for fewer than 3 points.
    static bool SortPointsOnBoundary(AcGePoint3dArray& points);

    // Curves as points and segments. The caller's curves stay the caller's.

    /// Replaces the list by the outline points of the curve, its first point repeated at the end.
    static bool GetPointsFromCurve(AcGePoint3dArray& points, AcDbCurve* curve);
    /// Adds the vertices and 20 samples of each arc segment, closes the list unless closeFlag is -1, and turns it
    /// anticlockwise; false when no point was taken.
    static bool GetPointsFromPolyLine(AcGePoint3dArray& points, AcDbPolyline*& polyline, int closeFlag);
    /// The same, always closing the list.
    static bool GetPointsFromPolyLine(AcGePoint3dArray& points, AcDbPolyline*& polyline, Adesk::Int64 unused);
    /// Appends the line segments of a lightweight polyline and its arcs as chords, the chords ending on the
    /// vertices; any other curve adds nothing.
    static bool GetPointsFromPolyline(AcDbCurve* curve, AcGeLineSeg3dArray& segments);
    /// Appends the chords through 31 samples of the curve; false with fewer than 3 distinct samples.
    static bool GetCurvePoints(AcDbCurve* curve, AcGeLineSeg3dArray& segments);
    /// 22 points of the circle every twentieth of a turn from the start angle, anticlockwise when direction is 1.
    static AcGePoint3dArray GetCurvePoints(AcGePoint3d centre, double radius, double startAngle,
                                           Adesk::Int64 direction);
    /// Up to n points of the arc of that length from the start angle, anticlockwise when direction is 1.
    static AcGePoint3dArray curvePtArray(Adesk::Int64 n, AcGePoint3d centre, double radius, double length,
                                         double startAngle, Adesk::Int64 direction);
    /// Adds samples every 2.95432 along the arc, z 0.
    static bool GetPointsFromArc(const AcGeCircArc3d& arc, AcGePoint3dArray& points);
    /// The same along the arc entity, then turned anticlockwise.
    static bool GetPointsFromArc(AcDbArc* arc, AcGePoint3dArray& points);
    /// Appends n + 1 points at equal distances along the arc, z 0, then turns them anticlockwise; false for n < 1.
    static bool GetPointsFromArc(AcDbArc* arc, AcGePoint3dArray& points, int n);
    /// The ends of a line, arc or polyline, or the end control points of a spline, the lower first (by z when
    /// either z is above 0, else by y).
    static bool GetCurveEndPoints(AcDbCurve* curve, AcGePoint3d& p1, AcGePoint3d& p2);
    /// The point at half the length; warns on the command line when the start lies at a distance above 0.
    static bool GetCurveMidPoint(AcDbArc*& arc, AcGePoint3d& mid);
    /// Sets the arc entity from the geometric arc, or makes one (the caller's) when the pointer is null.
    static void ConvertToDBArc(const AcGeCircArc3d& arc, AcDbArc*& entity);
    /// Sorts the ends of the consecutive edges into those of edges longer than 2.95432 and the others.
    static bool GetPolylinePoints(const AcGePoint3dArray& points, AcGePoint3dArray& longEdges,
                                  AcGePoint3dArray& shortEdges);
    /// Splits the polyline at its vertices; the pieces are the caller's.
    static bool GetSplittedCurves(AcDbPolyline*& polyline, AcArray<AcDbPolyline*>& polylines, AcArray<AcDbArc*>& arcs);
    /// A new open polyline through the plan positions at the elevation of the first point.
    static bool SetCurveFromPolyline(AcDbPolyline*& polyline, const AcGePoint3dArray& points);
    /// Replaces the pointer by a new arc, the part between p1 and p2; the arc passed in stays the caller's.
    static bool TrimArc(AcDbArc*& arc, AcGePoint3d p1, AcGePoint3d p2);

    // Offsets. Only a single resulting curve counts; it is the caller's.

    static bool GetOffsetedPolyline(AcDbCurve* curve, AcDbCurve*& result, double d);
    static bool GetOffsetedPolyline(AcDbLine* line, AcDbLine*& result, double d);
    static bool OffsetCurve(AcDbCurve*& curve, AcDbCurve*& result, double d);
    /// Offsets the open plan outline by d; the result is closed, anticlockwise and at the first point's z. False,
    /// the list unchanged, when the offset fails.
    static bool OffsetPoints(AcGePoint3dArray& points, double d, bool unused);

    // Transforms and coordinate systems.

    /// Sets the matrix's translation to c - a; its other entries stay.
    static void Align(AcGeMatrix3d& matrix, AcGePoint3d a, AcGePoint3d b, AcGePoint3d c, AcGePoint3d d);
    /// The rotation of the X axis onto a - b, or of its reverse when the solid so turned lies off the segment a-b.
    static void GetAlignMatrix(AcDb3dSolid* solid, AcGeMatrix3d& matrix, const AcGePoint3d& a, const AcGePoint3d& b);
    /// Both ends moved by direction * d when d > 0.
    static AcGeLineSeg3d Move(const AcGeLineSeg3d& segment, double d, const AcGeVector3d& direction);
    static bool Move(AcGePoint3d& point, double d, AcGeVector3d direction);
    /// Pulls the point onto the end plane of the nearer of the two points (seen in plan), then 1.0 inward.
    static bool Move(AcGePoint3d& point, const AcGePoint3dArray& ends);
    static bool Move(AcGePoint3d& point, const AcGeLineSeg3d& segment);
    /// Turns the solid so that its Y axis (or its reverse) follows a-b in plan; lifts it by h when it then lies below
    /// z 0.
    static void Rotate(AcDb3dSolid* solid, AcGePoint3d a, AcGePoint3d b, double h);
    /// The solid's centroid; when it lies off the segment a-b (at b's level), turns the solid's Y axis onto b - a and
    /// sets vector to Y.
    static void ReverseVector(AcGePoint3d& centroid, AcGeVector3d& vector, AcDb3dSolid*& solid, AcGePoint3d a,
                              AcGePoint3d b);
    /// Scales the points by s about their mean.
    static bool ScalePointArray(AcGePoint3dArray& points, double s);
    /// The matrix onto the system at p1 with axes unit(Z x d), d = unit(p2 - p1), d x x; a reflection. For a vertical
    /// p1-p2 the first axis is the perpendicular of d.
    static void Transform(AcGeMatrix3d& matrix, const AcGePoint3d& p1, const AcGePoint3d& p2);
    /// first's translation becomes (0, 0, h); second maps the world onto the system at p with axes Z, unit(Z x v),
    /// unit(v), or is the translation to p when v is vertical.
    static void SetTransformationMatrix(double h, AcGeMatrix3d& first, AcGeMatrix3d& second, const AcGePoint3d& p,
                                        const AcGeVector3d& v);
    /// Converts the point from the current user coordinate system to world coordinates.
    static void TransformToWCS(AcGePoint3d& point);
    static AcGePoint3dArray ConvertToXYPlane(const AcGePoint3dArray& points);

    // Entity creation. Lines go to model space of the working drawing and are closed there.

    /// The new line's id, or null when the block table or model space cannot be opened.
    static void CreateLine(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b);
    static void CreateLineSegment(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b);
    static void DrawLineSeg(const AcGeLineSeg3d& segment);
    /// Appends p, then p turned by k 2pi / n about the axis through the centre, for k = 1 to n.
    static void CreateBoltFace(Adesk::Int64 n, double radius, AcGePoint3d p, AcGePoint3d centre, AcGeVector3d axis,
                               AcGePoint3dArray& points);
    /// Opposite corners of the segment's window grown by w at the ends and to each side.
    static AcGePoint3dArray CreateRecWindow(const AcGeLineSeg3d& segment, double w);
    static AcGePoint3dArray CreateRecWindow(const AcGePoint3dArray& points, double w);
    /// The region inside the closed outline through the points.
    static bool CreateRegion(const AcGePoint3dArray& points, AcDbRegion*& region);
    /// The host's regions from the curves, appended; true when exactly one region results and it is not null.
    static bool CreateRegion(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions);
    /// The single region from the curves; several are discarded.
    static bool CreateRegion(AcDbVoidPtrArray curves, AcDbRegion*& region);
    /// Extrudes into the solid the plan rectangle of the reference's extents, 1.2 times its height.
    static bool CreateRectaubgularSolid(AcDb3dSolid*& solid, AcDb3dSolid* reference);
    /// Extrudes into the solid the rectangle w by h at the origin by d.
    static bool CreateSolidRectaubgular(AcDb3dSolid*& solid, double w, double h, double d);
    /// Empties the solid.
    static bool ResetSolid(AcDb3dSolid*& solid);
    /// Keeps the half the plane's normal points to; true when the other half had an area.
    static bool SliceSolid(const AcGePlane& plane, AcDb3dSolid*& solid);

    // Entities in the database. Everything opened is closed again before an operation returns.

    /// Appends the entity to model space of the working drawing and closes it; the new id, or null when the block
    /// table or model space cannot be opened (the entity then stays the caller's).
    static AcDbObjectId AppendEntityToDB(AcDbEntity* entity);
    /// Appends the entity to paper space of the drawing; it stays open when keepOpen is set or the append failed.
    static AcDbObjectId AddToPaperSpace(AcDbDatabase* database, AcDbEntity* entity, bool keepOpen);
    /// Erases each object that opens for write; always true.
    static bool DeleteEntities(const AcDbObjectIdArray& ids);
    static void DeleteObjects(AcDbObjectIdArray ids);
    static void MoveEntities(const AcDbObjectIdArray& ids, const AcGeVector3d& offset);
    /// Always true.
    static bool ShowHideObjects(const AcDbObjectIdArray& ids, bool show);
    /// True also when the entity cannot be opened.
    static bool ShowHideOneObject(const AcDbObjectId& id, bool show);
    /// Keeps the ids whose class name is className, letter case ignored; true when any is left.
    static bool GetObjectIdsOnlyForThisObject(AcDbObjectIdArray& ids, const CString& className);
    /// The first block reference in paper space to the block of that name, letter case ignored.
    static bool GetBlockReferenceObjectId(AcDbDatabase* database, const CString& blockName, AcDbObjectId& id);

    // Layers, line types and styles of the working drawing.

    static bool GetLayerIdFromName(AcDbObjectId& id, const CString& name);
    static bool GetLayerNameFromId(const AcDbObjectId& id, CString& name);
    static bool GetLayerColor(const CString& name, AcCmColor& colour);
    /// False only when the layer table cannot be opened.
    static bool LockLayer(const CString& name);
    /// False when the id does not open as a layer for write.
    static bool LockLayer(const AcDbObjectId& id, bool lock);
    /// Unlocks and freezes the layer when the drawing has it, then puts the entity on it by name; the host's status
    /// of the first failed step, or of setting the layer.
    static Acad::ErrorStatus FreezeAndMoveToLayer(const CString& layer, const AcDbObjectId& entity);
    /// Null when missing.
    static AcDbObjectId GetLineTypeIdFromName(const CString& name);
    /// Finds erased line types too.
    static bool GetObjectIdOfLineType(const CString& name, AcDbObjectId& id);
    /// Loads the line types "C*", then "D*", from "acad.lin".
    static void createLinetype();
    static AcDbObjectId GetDimStyleIdFromName(const CString& name);
    static AcDbObjectId GetTextStyleIdFromName(const CString& name);
    /// Appends the named styles in table order; the host status of the last step.
    static Acad::ErrorStatus GetDimStyleNamesAndIDs(AcDbObjectIdArray& ids, CStringArray& names);
    static Acad::ErrorStatus GetTextStyleNamesAndIDs(AcDbObjectIdArray& ids, CStringArray& names);

    // Layouts, views and viewports.

    /// The layouts whose name holds "oMBRi_" (letter case as written), in dictionary order.
    static bool GetAllLayouts(CStringArray& names, AcDbObjectIdArray& ids);
    /// Letter case counts.
    static bool LayoutFound(const CString& name);
    /// Adds four tiled viewports named name, one for each quarter of the screen.
    static void CreateViewPorts(AcDbDatabase* database, const CString& name);
    /// Erases every viewport record; prints on the command line what it cannot reach.
    static void DeleteViewPorts(AcDbDatabase* database);
    /// The view "*Active" of the working drawing, open for read; the caller closes it.
    static bool GetCurrentViewPort(AcDbViewTableRecord*& view);

    // Drawing.

    /// Draws the text as a multiline text of style "STANDARD", centred on the position.
    static void DrawAcGiText(AcGiWorldDraw* draw, const AcGePoint3d& position, const CString& text,
                             const AcGeVector3d& normal, const AcGeVector3d& direction);
    /// Draws the bubbles (shape 0 circle, 1 hexagon, 2 square) and labels of a grid axis at the ends that the mode
    /// and flags mark: mode 0 bits 2 and 4, mode 1 bits 1 and 8, mode 2 both ends.
    static void DrawAxisCircle(AcGiWorldDraw* draw, const int& shape, const int& flags, const int& mode,
                               const double& size, const AcGePoint3d& p1, const AcGePoint3d& p2, const CString& text,
                               const AcGeVector3d& direction);
    /// The elevation of the grid axis, opened for read by the object's id; 0.0 when it does not open as an axis.
    static double GetAxisElevation(const AcDbObject* object);

    // Strings, dates and folders.

    static CString AddBackslash(const CString& text);
    /// Only the blanks that pad the text to width.
    static CString AddSpacing(const CString& text, const Adesk::Int64& width);
    static bool StringArrayContainsThis(const CStringArray& strings, const CString& text);
    /// Now, local time to the second, as the halves of a file time.
    static bool CreateTimeStamp(unsigned int& low, unsigned int& high);
    /// The last-write time as "mm/dd/yyyy hh:mm"; empty when the file is missing.
    static CString GetFileDate(const wchar_t* path);
    /// Prints the build line on the command line.
    static bool GetBuildString(CString& text);
    static int ConvertToJulian(const Adesk::Int64& month, const Adesk::Int64& day, const Adesk::Int64& year);
    static CString GetOmbrDir();
    static void GetXMLFolder(CString& folder);
    static void GetDataFolder(CString& folder);
    static void GetTitleBlocksFolder(CString& folder);

    // Registry and sibling modules.

    /// Copies a string value with its terminating zero into buffer, which holds capacity characters; a longer value
    /// is refused and the buffer left as it was. 1 when the copied string is not empty.
    static int read_registry_string(HKEY root, const wchar_t* subKey, const wchar_t* name, wchar_t* buffer,
                                    unsigned int capacity);
    /// Sets a string value, making the key when missing; 1 when written, 0 otherwise.
    static int write_registry_string(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text);
    /// Hands the path to the host's managed loader; prints why when it fails.
    static bool LoadNetApp(CString path);

    // Files and filing.

    /// Appends the trimmed non-empty lines (pieces of at most 355 characters); true when lines is not empty.
    static bool ReadTextData(const CString& path, CStringArray& lines);
    /// Appends one row per line; a number counts only when a blank follows it.
    static bool ReadDataFile(AcArray<AcGeDoubleArray>& rows, const CString& path);
    static void ReadPoints(AcGePoint3dArray& points, AcDbDwgFiler* filer);
    static void WritePoints(const AcGePoint3dArray& points, AcDbDwgFiler* filer);

    // Reinforcing bars and bit tests.

    /// Nominal diameter (in) and weight (lb/ft) of the bar number.
    static bool GetRebarInfo(const Adesk::Int64& bar, double& diameter, double& weight);
    /// Every bit of b is set in a.
    static bool FindPositionLable(int a, int b);

    // Operations that do nothing and answer a fixed result.

    static bool AddNewSteelGroupName();
    static bool AlertAsk(const CString& text);
    static bool AlertAskStop(const CString& text);
    static bool GetAutoCADVersion(CString& version);
    static bool GetAxisId(AcDbObjectId& id);
    static bool GetColumnLowerCenter(AcGePoint3d& point);
    static bool GetComputerNameW(CString& name);
    static bool GetCurrentGroupName(CString& name);
    static bool GetOnScreenPoints(AcGePoint3dArray& points);
    static bool GetSteelDynamicValues();
    static bool GetViewNormal(AcGeVector3d& normal);
    static bool GetViewNormal(AcGeVector3d& normal, AcGePoint3d& target);
    static bool RestorePreviousUCS();
    static bool RestoreUCSAndReturn_FALSE();
    static bool Analyse();
    static bool GetAutoClashDetection();
    static bool GetAutocadNameFromRegistry(CString& name);
    static bool GetComponentByCrossing(AcDbObjectIdArray& ids);
    static bool GetIncludeMemberVisibilty();
    static bool GetSteelGroupNames(CStringArray& names);
    static bool RestoreUCSAndReturn_TRUE();
    static bool SaveCurrentUCS();
    static bool SetUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
    static bool SetUCSToWCS();
    static bool ShowHideLoadRegions(bool show);
    static bool StartDRVInTheForeground();
    static void AddLayout(const CString& name);
    static void AlertError(const CString& text);
    static void AlertExeclamation(const CString& text);
    static void AlertInfo(const CString& text);
    static void AlertStop(const CString& text);
    static void AlertWarn(const CString& text);
    static void DeleteLayout(const CString& name);
    static void GetFrameOSnap();
    static void GetGlassWindow();
    static void GetOpenings();
    /// Formats the point and shows nothing.
    static void PrintPoint(const AcGePoint3d& point);
    static void removeHoles();
    static void SetAutocadNewTitle(const CString& title);
    static void ShowBubbleMessage(const CString& title, const CString& text);
    static void TransformToLocation(AcGePoint3d& point);
    /// 0.
    static int GetNumberOfNodes();
    /// 5100.
    static Adesk::Int64 GetViewportNumbers();
    /// 10.0, 50.0 and 30.0.
    static void GetGeneralSettingFloorSection(double& first, double& second, double& third);
    /// first = 0.
    static void GetGeneralSettings(Adesk::Int64& first);
    /// "oMBRi Layouts".
    static CString GetLayoutName();
    /// "ombri".
    static CString GetDimStyleNameFromId(const AcDbObjectId& id);
    /// "Ombri".
    static CString GetTextStyleNameFromId(const AcDbObjectId& id);
    /// Empty.
    static CString GetNextElementName();
    /// The text unchanged.
    static CString TrimExtraZeroes(const CString& text);
    /// Empty: the analysis program is not looked for.
    static CString GetDRAVTEKFileName();
    /// The zero vector.
    static AcGeVector3d GetNormal();
    /// The world system; true.
    static bool GetUcs(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis);
};
