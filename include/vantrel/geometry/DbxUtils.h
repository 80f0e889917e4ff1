#pragma once

#include <ctime>
#include <map>

#include "host/AcArray.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "host/system/Modules.h"
#include "vantrel/Export.h"

class AcDb3dPolyline;
class AcDb3dSolid;
class AcDbArc;
class AcDbCircle;
class AcDbCurve;
class AcDbObject;
class AcDbPolyline;
class AcDbRegion;
class AcDbSurface;
class AcGeCurve3d;
class AcGeLinearEnt3d;
class AcGeSurface;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcDbLine;
class AcGePlane;
class AcGiWorldDraw;
class AssemblyConnection;
class SteelComponentData;
class VantrelSteelComponent;

/// The Int32 tag that an owner files in front of a path curve; the reader is chosen by it.
enum class CurveFilingKind : Adesk::Int32 {
    kLine = 1,
    kCircle = 2,
    kEllipse = 3,
    kArc = 4,
    kPolyline = 6,
    kPolyline3d = 7,
    kNone = 8,
};

/// The face of a member on which a plane lies: top on the side of the section's vertical, bottom opposite it,
/// and the two side faces, whose sense depends on the section.
enum MemberFacePosition : int {
    kFaceNone = -1,
    kFaceTop = 100,
    kFaceBottom = 200,
    kFaceSide = 300,
    kFaceOtherSide = 400,
};

/// `MemberFacePosition` as a bit; exactly one is ever answered.
enum MemberFaceFlag : int {
    kFaceFlagNone = -1,
    kFaceFlagTop = 1,
    kFaceFlagBottom = 2,
    kFaceFlagSide = 4,
    kFaceFlagOtherSide = 8,
};

/// On which side of a cutting member's cross-section a cut outline lies, with D the section's direction and V its
/// vertical.
enum CopeCase : int {
    kCopeMinusSide = 1,   // the -D side
    kCopePlusSide = 2,    // the +D side
    kCopeFirstFace = 3,   // the +V side
    kCopeSecondFace = 4,  // the -V side
};

/// How two member paths meet, as `DbxUtils::CheckCuttingTypeTwoPath` reports it.
enum JointCuttingType : int {
    kJointNoPair = 0,        ///< a path is missing, or both are the same curve
    kJointApart = 1,         ///< they never meet, not even extended, and no ends touch
    kJointBothExtended = 2,  ///< they meet only when both are extended
    kJointOneExtended = 3,   ///< they meet when one of them is extended
    kJointCrossing = 4,      ///< they cross, no end at the crossing
    kJointEndToEnd = 5,      ///< an end of one meets an end of the other
    kJointEndOnPath = 6,     ///< exactly one end lies on the other path
};

/// Which end of a member's path an end operation acts on.
enum MemberEndSelector : int {
    kMemberStart = 0,
    kMemberEnd = 1,
    kMemberBothEnds = 2,
};

/// Which ends of members a and b meet at a miter joint.
enum MiterEndPairing : int {
    kMiterEndEnd = 1,
    kMiterStartStart = 2,
    kMiterEndStart = 3,
    kMiterStartEnd = 4,
};

/// The module's static helpers, grouped by topic. Nothing here keeps state but the statics named below; every
/// operation runs on the host's calling thread.
///
/// Integer results: 5100 success, -5001 failure. Entities handed out belong to the caller.
class VANTREL_API DbxUtils {
public:
    static constexpr int kSuccess = 5100;
    static constexpr int kFailure = -5001;

    /// Sets both tolerances of `m_tol` to 0.0001 and starts the stopwatch. Nothing in the module makes one.
    DbxUtils();
    /// Lets go of the wrapper library when this module holds it.
    ~DbxUtils();
    DbxUtils(const DbxUtils&) = delete;
    DbxUtils& operator=(const DbxUtils&) = delete;

    /// The shared tolerance: the host's default values unless a `DbxUtils` has been constructed.
    static AcGeTol m_tol;

    // Per-drawing version state and database support.

    /// Fingerprint GUID text of a drawing to the version text read from it (possibly empty).
    static std::map<CString, CString> versionMap;
    /// Kept for the application; the module neither reads nor writes it.
    static bool flgOpenOrNewDWGFile;

    /// The drawing was written by a release before 2020. Reads its version record once and caches it by the
    /// drawing's fingerprint GUID; a drawing without a GUID counts as old and is not cached.
    static bool CheckOlder2020Verion(AcDbDatabase* database);
    /// The fourth item of the drawing's version record into `version`, which must be empty on entry; true when the
    /// drawing has the record.
    static bool GetDrawingVersion(AcDbDatabase* database, CString& version);
    static void setDicCompVers(const CString& guid, const CString& version);
    static void removeDocumentMap(const CString& guid);
    /// A new GUID as 36 upper-case characters in groups of 8, 4, 4, 4 and 12, without braces.
    static CString GenerateGUID();
    /// Adds the layer "Defpoints" to the working drawing when it has none.
    static void CreateDefpointsLayer();
    /// True when a new layer was made; for an existing layer only its plottable flag is set, and the answer is false.
    static bool createNewLayer(const CString& name, const bool& locked, const bool& off, const bool& plottable);
    /// Appends the entity to model space of the working drawing and leaves it open for the caller to close.
    static int appendEnt(AcDbEntity* entity, AcDbObjectId& id);
    /// Erases the objects up to the first null id; 5100 when at least one was erased.
    static int deleteEnt(AcArray<AcDbObjectId>& ids, bool nullIds);
    static int deleteEnt(AcDbObjectId& id, bool nullId);

    // Diagnostics and the application's wrapper library.

    /// The wrapper library while this module holds a reference to it.
    static HMODULE wrapper_instance;
    /// The stopwatch start, in seconds; 0 at load.
    static std::time_t stop_watch;

    /// Hands the text to the wrapper's log; nothing while the application has no wrapper loaded.
    static void Log(const CString& text);
    /// The wrapper's text for the key; empty while the application has no wrapper loaded.
    static CString GetResourceKey(const CString& key);
    static CString GetPromptByResourceKey(const CString& key, const CString& prefix, const CString& suffix);
    /// Restarts the stopwatch and answers the local time of day as hh:mm:ss.
    static CString StartTimeCouter();
    /// The time since the stopwatch started as hh:mm:ss; whole days are dropped.
    static CString EndTimeCouter();

    static void DebugOutput(const Adesk::Int32& value);
    static void DebugOutput(const double& value);
    static void DebugOutput(const CString& text);
    static void DebugOutput(const AcGePoint3d& point);
    static void DebugOutput(const AcGeVector3d& vector);
    static void DebugOutput(const AcGePoint3d& point, const wchar_t* label, const wchar_t* file, int line);
    static void DebugOutput(const AcGeVector3d& vector, const wchar_t* label, const wchar_t* file, int line);

    /// Marker entities appended to the working drawing, where they stay.
    static void DevShowEntity(AcDbEntity* entity, const int& colour);
    static void DevShowPoint(const AcGePoint3d& point, const int& colour);
    static void DevShowPoints(const AcArray<AcGePoint3d>& points, const int& colour);
    static void ShowVectorFromPoint(const AcGePoint3d& p, const AcGeVector3d& v, int colour, double length);

    /// Grip glyphs, filled polygons about p in the plane of u and w = unit(u x v), of size d. Each answers 1.
    static int CreatePlusAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                 AcGiWorldDraw* draw);
    static int CreateSquareAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                   AcGiWorldDraw* draw);
    static int createArrowAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                  AcGiWorldDraw* draw);
    static int CreateMinusAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                  AcGiWorldDraw* draw);

    // Path-curve filing. The records carry no kind tag: the owner writes the tag and picks the reader by it.
    // Writers given a null curve or one of another class write nothing. Readers make their curve even when the
    // filer failed, from the values read; the caller owns it.

    static void WriteLine(AcDbDwgFiler*& filer, AcDbLine* line);
    static void WriteCircle(AcDbDwgFiler*& filer, AcDbCurve* curve);
    static void WriteEllipse(AcDbDwgFiler*& filer, AcDbCurve* curve);
    static void WriteArc(AcDbDwgFiler*& filer, AcDbArc* arc);
    static void WritePolyline(AcDbDwgFiler*& filer, AcDbCurve* curve);
    /// A null polyline is written as count 0; a closed one repeats its first point at the end.
    static void writePolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer);
    static void ReadLine(AcDbDwgFiler* filer, AcDbCurve*& curve);
    static void ReadCircle(AcDbDwgFiler* filer, AcDbCurve*& curve);
    /// Always a full ellipse.
    static void ReadEllipse(AcDbDwgFiler* filer, AcDbCurve*& curve);
    static void ReadArc(AcDbDwgFiler* filer, AcDbCurve*& curve);
    static void ReadPolyline(AcDbDwgFiler* filer, AcDbCurve*& curve);
    /// Appends the points read to the given polyline and closes it when the last point lies on the first.
    static void readPolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer);

    // Groups of section type codes.

    /// The rolled, cold-formed and hollow profiles, and the tapered and haunched wide flanges.
    static bool IsGroupSteelMemberStandard(const int& sectionType);
    /// Round bars and pipes.
    static bool IsCircleShapeMember(const Adesk::Int32& sectionType);
    /// Tapered and haunched wide flanges and circular members.
    static bool IsGrouTapeHaunch(const Adesk::Int32& sectionType);
    /// Plates, base, gusset and end plates; not cap plates.
    static bool IsGroupPlate(const Adesk::Int32& sectionType);
    static bool IsGroupWall(const Adesk::Int32& sectionType);
    /// Grout, piers and footing slabs; not pile caps.
    static bool IsGroupFotting(const Adesk::Int32& sectionType);

    // Projections. The unit vector of a vector within the host's default tolerance of zero is that vector.

    /// The foot of the perpendicular from p on the plane through origin spanned by u and v; p when u and v are
    /// parallel.
    static AcGePoint3d ProjectPointToPlane(const AcGePoint3d& p, const AcGePoint3d& origin, const AcGeVector3d& u,
                                           const AcGeVector3d& v);
    /// The foot of the perpendicular from p on the line through base along dir.
    static AcGePoint3d ProjectPointToVector(const AcGePoint3d& p, const AcGePoint3d& base, const AcGeVector3d& dir);
    /// The unit vector along the line direction `line` that points the way of `v` (an almost zero vector when v is
    /// perpendicular to it). The first argument is the line.
    static AcGeVector3d ProjectVectorToVector(const AcGeVector3d& line, const AcGeVector3d& v);
    /// The unit in-plane component of v; the zero vector when v is normal to the plane.
    static AcGeVector3d projectVectorToPlane(const AcGeVector3d& v, const AcGePlane& plane);

    // Midpoints, betweenness and containment.

    static AcGePoint3d MidPt(AcGePoint3d a, AcGePoint3d b);
    static AcGePoint3d GetMiddlePoint(const AcGePoint3d& a, const AcGePoint3d& b);
    /// |a b| >= |a p| + |b p|, compared exactly.
    static bool CheckPoinOnMidTwoPoint(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);
    /// p lies on the line's segment within 0.0001 of the distance sums; false for a null line.
    static bool PointOnMidLine(AcDbLine* line, AcGePoint3d p);
    /// The three points are collinear, one between the other two (0.0001).
    static bool PointsIsSameOnLine(AcGePoint3d a, AcGePoint3d b, AcGePoint3d c);
    /// Some point of the list, other than a and b, lies on the segment a-b (`m_tol`).
    static bool ExistsOnePointInMiddleTwoPoint(const AcGePoint3d& a, const AcGePoint3d& b,
                                               const AcGePoint3dArray& points);
    /// The first pair i < j whose segment holds p and no other point of the list (0.01). Outputs are written only
    /// on success.
    static bool GetTwoPointLinearContainOnePoint(const AcGePoint3dArray& points, const AcGePoint3d& p,
                                                 AcGePoint3d& start, AcGePoint3d& end, int& i, int& j);
    /// out = 1 when p0 lies strictly between p1 and p2 on their line, else 0. Always answers 5100.
    static int point_on_line(double p0[3], double p1[3], double p2[3], double tol, int& out);
    /// p lies in the box, bounds included.
    static bool checkBoundInters(AcDbExtents extents, AcGePoint3d p);

    // Nearest and farthest points. Each search has its own tie rule.

    /// The earlier point on a tie; the origin for an empty list.
    static AcGePoint3d GetPointNearest(AcGePoint3d p, AcGePoint3dArray points);
    /// The later point on a tie; the origin for an empty list.
    static AcGePoint3d GetPointFarthest(AcGePoint3d p, AcGePoint3dArray points);
    /// The nearest of the points at p or ahead of it along dir (0.01); out untouched when there is none.
    static bool GetPointNearestByVector(const AcGePoint3d& p, const AcGePoint3dArray& points, const AcGeVector3d& dir,
                                        AcGePoint3d& out);
    /// The nearest of the points at p or ahead of it along dir (`m_tol`); the later on a tie.
    static bool GetPointNearestAndSameDirection(AcGePoint3d p, AcGeVector3d dir, AcGePoint3dArray points,
                                                AcGePoint3d& out);
    /// The nearest of the points at p or not ahead of it along dir; the later on a tie.
    static bool GetPointNearestAndDifferentDirection(AcGePoint3d p, AcGeVector3d dir, AcGePoint3dArray points,
                                                     AcGePoint3d& out);
    /// The farthest of the points at p or ahead of it along dir (`m_tol`); the later on a tie.
    static bool GetPointFarthestSameDirection(const AcGePoint3d& p, const AcGePoint3dArray& points,
                                              const AcGeVector3d& dir, AcGePoint3d& out);
    /// Walks the points with a bound that starts at limit and shrinks to each accepted distance (0.01 slack);
    /// out is the last accepted point. Points at p and points of `exclude` are skipped.
    static bool GetPointNearestThroughSolid(AcGePoint3d p, double limit, AcGePoint3dArray points, AcGePoint3d& out,
                                            const AcGePoint3dArray& exclude);
    /// The two points farthest apart, with the first indices at which they occur. Fewer than two points: nothing.
    static void GetMaxMinPointOnline(const AcGePoint3dArray& points, AcGePoint3d& a, AcGePoint3d& b, int& ia, int& ib);
    /// The least and greatest values and their first indices. An empty list: nothing.
    static void GetMinMaxOfDis(const AcArray<double>& values, double& min, double& max, double& iMin, double& iMax);
    /// The first point with the lowest z and the first with the highest z. An empty list: nothing.
    static void FindMinMaxZPoint(const AcGePoint3dArray& points, AcGePoint3d& lowest, AcGePoint3d& highest);
    /// The first intersection of the two curves, both extended.
    static bool GetPointIntersectBetweenTwoCurve(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3d& out);

    // Sorting, de-duplication and thinning. The sorts exchange neighbours in a fixed order that decides ties.

    /// By x, then by y where x differ by at most 0.0001; a sorted copy.
    static AcGePoint3dArray SortPoints(AcGePoint3dArray& points);
    /// By z; a sorted copy.
    static AcGePoint3dArray SortPointsByElevation(AcGePoint3dArray& points);
    /// By the angle between v and the direction from c, largest first; a sorted copy.
    static AcGePoint3dArray SortPointArcByVector(const AcGeVector3d& v, const AcGePoint3d& c,
                                                 const AcGePoint3dArray& points);
    static void eliminateDuplicatePointsFromAcGePoint3dArray(AcGePoint3dArray& points, AcGeTol tol);
    /// Removes the points inside straight runs of the closed outline.
    static void RemovePointOnMiddleTwoPoint(AcGePoint3dArray& points);
    /// The same; appends the index of each removed point, highest first.
    static void RemovePointOnMiddleTwoPoint(AcGePoint3dArray& points, AcArray<int>& removed);
    /// Cuts the piece between a and b out of the polyline of the points and appends what is left to the two lists.
    static void SplitPointList(const AcGePoint3dArray& points, const AcGePoint3d& a, const AcGePoint3d& b,
                               AcGePoint3dArray& first, AcGePoint3dArray& second);

    // Angles and offsets.

    /// The angle from a to b about +Z, from 0 to 2 pi; 0 for a zero b. On the right it is angle + pi.
    static double get_offset_side_angle(AcGeVector3d a, AcGeVector3d b);
    /// The angle of v about the frame of the first segment; 0 when it is in neither sense.
    static double get_offset_side_angle(const AcGePoint3dArray& points, const AcGeVector3d& v);
    /// A copy of the points moved off the line: the first point turns by angle about its centre, the interior
    /// points follow it, and the last point turns about its centre by the angle between the two segments at the
    /// last interior point (by angle when there is none). Unchanged for angle 0, fewer than two points or fewer
    /// centres than points (the centres of the first and the last point are read).
    static AcGePoint3dArray OffsetPointListByAngle(AcGePoint3dArray& points, AcGePoint3dArray& centres, double angle);

    // Regions. A region made from curves counts only when the host succeeds and gives more than one region, or
    // exactly one that is not null; the count is that of the whole output list. Regions handed out belong to the
    // caller.

    static bool createRegionFromEntities(AcArray<void*>* curves, AcArray<void*>* regions);
    static bool CreateRegionsFormListCurves(const AcArray<AcDbCurve*>& curves, AcArray<void*>* regions);
    /// Regions from the closed outline of lines through the points.
    static bool createRegions(AcArray<void*>* regions, const AcGePoint3dArray& points);
    /// out = the first region of the closed outline through the points; out untouched on failure.
    static bool createRegionFromPointList(const AcGePoint3dArray& points, AcDbRegion*& out);
    /// out = the first region made from the curve; out untouched when there is none.
    static void CreateRegionsFormCurves(AcDbCurve* curve, AcDbRegion*& out);
    /// The first region made from the curves; null when there is none.
    static AcDbRegion* GetFirstRegionFromEntities(AcArray<void*>* curves);
    static AcDbRegion* GetFirstRegionFromPolyline(AcDb3dPolyline* polyline);
    /// The first region of the circle; null when the host makes none.
    static AcDbRegion* createCircleRegion(AcGePoint3d& centre, double radius, AcGeVector3d& normal);
    /// Deletes every entity of the list and empties it.
    static void FreeEntitiesList(AcArray<void*>& entities);

    // Region and curve queries.

    static bool CheckClosedPathByRegionForCurve(AcDbCurve* curve);
    /// False, area untouched, when no region results or the host cannot measure it.
    static bool GetAreaFromClosedCurve(AcDbCurve* curve, double& area);
    /// The normal of the region of a copy of the closed curve; the zero vector when there is none.
    static AcGeVector3d GetVectorNormalCloseCurve(const AcDbCurve* curve);
    /// The circle about the diagonal of the curve's box, normal +Z; null without extents.
    static AcDbCircle* GetOutreachCircleOfRegion(AcDbCurve* curve);
    /// Some edge of the region has two of the points at its ends (0.01).
    static bool CheckRegionHasEdgeContainTwoPoints(AcDbRegion* region, AcGePoint3dArray points);
    static bool CheckSurfaceHasEdgeContainTwoPoints(AcDbSurface* surface, AcGePoint3dArray points);
    /// The outer loop as one new curve: a circle or an ellipse, or the edges joined into a polyline; null when
    /// they cannot be converted or joined. Round inner loops are passed over.
    static AcDbCurve* getBoundaryFromRegion(AcDbRegion* region);
    /// Turns the region in place about the line where its plane meets the XY plane, until it is level.
    static void TranFormRegionToXoYPlane(AcDbRegion* region);
    /// Carries a cross-section region from its own frame at `base` (Z its normal, X = -perp(Z), Y = X x Z) into
    /// the section frame at the start of the path (Z the start direction, X = -perp(Z) negated when the data is
    /// mirrored and turned by its rotation, Y = X x Z negated when mirrored); mirrored, the matrix is a
    /// reflection. The identity when path, region or data is null, or when the region's normal or the path's
    /// start direction cannot be had.
    static AcGeMatrix3d GetMatrixTransFormRegionToStartCurve(AcGePoint3d base, AcDbCurve* path, AcDbRegion* region,
                                                             SteelComponentData* data);
    /// Places the region of a custom section (section type 323) at the start of the member's path: from the
    /// frame of the region's box, with its origin at the member's pick location over the box, into the section
    /// frame there. Nothing for another section type, a member without path or region, or a box that cannot be
    /// had. The member must be open for write.
    static void TransFormCustomSection(VantrelSteelComponent* member);

    // Surfaces.

    /// The geometric surface of the last face; null when that face has none. The caller owns it.
    static AcGeSurface* CreateGeSurface(AcDbSurface* surface);
    /// Some face of the surface holds p (0.01).
    static bool IsPointOnSurface(AcDbSurface* surface, const AcGePoint3d& p);
    /// The faces whose normal is parallel to neither axis and, unless `any`, that have an edge holding two of the
    /// points, united into one new surface; null when there is none or a union fails.
    static AcDbSurface* GetSurfaceFromSolid(const AcDb3dSolid* solid, AcGePoint3dArray points, AcGeVector3d axisA,
                                            AcGeVector3d axisB, bool any);

    // Solids. Solids handed out belong to the caller.

    /// A cylinder standing on the circle at centre, normal +Z; null when it cannot be made.
    static AcDb3dSolid* CreateCylinderSolid(AcGePoint3d& centre, double& radius, double& height);
    /// The profile swept along the path; null for a null profile or a failed sweep, an empty solid when the
    /// profile encloses no region.
    static AcDb3dSolid* CreateBoundarySolid(AcDbCurve* profile, AcDbLine* path);
    static double GetSolidVolume(AcDb3dSolid* solid);
    /// 5100 when the volume exceeds 0.0001, else -5001; c is written whenever the mass properties succeed.
    static int getCentroidOfSolid(const AcDb3dSolid* solid, AcGePoint3d& c);
    /// The corners of the solid's box in a frame whose Z axis is v, in world coordinates.
    static bool GetPointsOfSolidByVector(AcDb3dSolid* solid, const AcGeVector3d& v, AcGePoint3d& min, AcGePoint3d& max);
    /// Every point where the line meets the solid, in order along the line.
    static AcGePoint3dArray GetPointListIntersectWithSolid(AcDb3dSolid* solid, const AcGeLinearEnt3d& line);

    // Curve queries. Failure shows as 0.0, the zero vector, the origin, an empty list, false or -5001. Lists
    // passed by value are copies; their curves stay the caller's.

    static double GetLengthOfAcdbCurve(AcDbCurve* curve);
    static double GetLengthOfCurve(AcDbCurve* curve);
    /// The status of the open or of the first failing query; length is written only on success.
    static Acad::ErrorStatus GetLengthOfCurve(AcDbObjectId id, double& length);
    static double GetLengthofCurve(AcGeCurve3d* curve);

    static AcGePoint3dArray GetListPointFromLine(AcDbLine* line);
    /// Ends of every curve, points within 0.01 of an earlier one left out.
    static AcGePoint3dArray GetListPointFromListCurves(AcArray<AcDbCurve*> curves);
    static AcGePoint3dArray GetStartPointsListFromListCurve(AcArray<AcDbCurve*> curves);
    /// Vertices of a 3-D polyline, a straight lightweight polyline (in its own plane) or a line; a closed one
    /// repeats its first point.
    static AcGePoint3dArray GetListPointFromPolyLine(AcDbCurve* curve);
    /// The corners of a compound path, from the pieces it explodes into.
    static AcGePoint3dArray getPointListFromCurve(AcDbCurve* curve);
    /// Half-way along an arc, a line or a lightweight or 3-D polyline; the start of any other curve.
    static AcGePoint3d GetMiddlePointFromCurve(AcDbCurve* curve);
    /// The lower-left corner of a lightweight polyline's or a circle's box in a frame turned by angle about Z.
    static bool GetMinPointOfCurve(AcDbCurve* curve, const double& angle, AcGePoint3d& out);
    /// Appends the vertices of a polyline, line, arc or spline; 5100 or -5001.
    static int MakeVertList(AcDbObject* object, AcGePoint3dArray& points);
    /// The same with the polyline's width and closed flag; a closed 3-D polyline gets no repeated point.
    static int make_vert_list_2(AcDbObject* object, AcGePoint3dArray& points, double& width, int& closed);
    /// n + 1 points dividing an arc into n equal angles; empty unless n is at least 1.
    static AcGePoint3dArray splitArcByNumber(const AcDbCurve* curve, int& n);
    /// Appends 11 points dividing an arc into 10 equal angles.
    static void splitCur(const AcDbCurve* curve, AcGePoint3dArray& points);
    /// n + 1 points from the start to 0.01 short of the end; empty unless n is at least 1.
    static AcGePoint3dArray splitCurveByNumber(AcDbCurve* curve, int& n);

    // Directions: chords of 0.01, not tangents; the zero vector on failure.

    static AcGeVector3d getDirVecStartToEnd(AcDbCurve* curve);
    static AcGeVector3d getDirVectorAtStartCurve(AcDbCurve* curve);
    /// Points from the end back into the curve.
    static AcGeVector3d getDirVectorAtEndCurve(AcDbCurve* curve);
    /// Points outward at the end, the way the curve would be extended.
    static AcGeVector3d getExtendVectoratEnd(AcDbCurve* curve);
    /// Forward along the curve at p.
    static AcGeVector3d getDirVectorAtPoint(AcDbCurve* curve, const AcGePoint3d& p);
    /// Left of a line, towards the centre of a bend, 0.5 from the start.
    static bool GetSideVectorAtStartPoint(const AcDbCurve* curve, AcGeVector3d& side);

    // Planes and normals.

    /// +Z for a line or 3-D polyline, the own normal of a lightweight or 2-D polyline or arc, else zero.
    static AcGeVector3d GetCurveVnormal(AcDbCurve* curve);
    static bool GetPlaneFromCurves(AcArray<AcDbCurve*> curves, AcGePlane& plane);
    /// Two points and the normal of an arc, circle or ellipse; the plane through the start with that normal (the
    /// normal passed in for other curves).
    static void GetPlaneOfCur(AcDbCurve* curve, AcGePlane& plane, AcGeVector3d& normal, AcGePoint3d& p1,
                              AcGePoint3d& p2);

    // Tests over curves and lists. Null entries are skipped.

    static bool HasPathNotLine(const AcArray<AcDbCurve*>& curves);
    /// Whether the member's path is other than a line. A straight two-vertex lightweight polyline path is replaced
    /// by a line between its ends on the way (false), so the member must then be open for write.
    static bool HasPathNotLine(VantrelSteelComponent* member);
    /// True at the first member among the ids whose path exists and is not a line; ids that do not open as
    /// members are skipped.
    static bool HasPathNotLine(AcArray<AcDbObjectId> ids);
    /// All ends lie within 0.0001 of the height of the first start.
    static bool IsSameZValue(AcArray<AcDbCurve*> curves);
    /// The first crossing of every pair, both extended.
    static AcGePoint3dArray GetInterSectWithPointFormListCurve(AcArray<AcDbCurve*> curves);
    /// A new line along the first segment whose line holds p; null when none does.
    static AcDbCurve* FindCurveContainPointFromList(const AcGePoint3d& p, AcGePoint3dArray& points);

    // Path offset, extension and narrowing. New curves belong to the caller.

    /// Extends the curve in place by the parameter amount d at the ends asked for; true when one extension held.
    static bool ExtendCurve(AcDbCurve*& curve, double d, const bool& atStart, const bool& atEnd);
    /// p lies nearer to the start than to the end.
    static bool ExtendCurveStart(AcDbCurve* curve, const AcGePoint3d& p);
    /// A new path shortened by d at one end; a tilted polyline keeps its plane. Null for a null curve.
    static AcDbCurve* NarrowPath(const AcDbCurve* curve, const double& d, const bool& atStart);
    /// The first offset curve; null when the host offers none.
    static AcDbCurve* OffsetArc(AcDbCurve* curve, double& d);
    static AcDbCurve* OffsetArc(AcDbCurve* curve, double& d, const AcGeVector3d& normal);
    /// The larger (d > 0) or smaller (d < 0) offset by |d|. False only for a null curve; out may then be null.
    static bool GetOffsetCurveFromClosedCurve(AcDbCurve* curve, const double& d, AcDbCurve*& out);
    /// Offsets the chain to the side that angle selects, keeping the given heights. Needs a working drawing; the
    /// list is unchanged when the offset fails.
    static void offset3dPolyPoints(AcGePoint3dArray& points, const double& angle, const double& d);

    // Joining and splitting curves. Input lists and their curves stay the caller's; new curves belong to the
    // caller.

    /// Joins lines, arcs and lightweight polylines into result (made from the first curve when null). On a bad
    /// entry or a refused join, result is as on entry and the answer false; one curve alone answers false with
    /// result set.
    static bool JointEntitiesToPolyline(AcDbPolyline*& result, AcArray<AcDbCurve*>& curves);
    static bool JointLineIntoPolyLine3d(AcDb3dPolyline*& result, AcArray<AcDbCurve*>& curves);
    /// Joined chains and unjoined polylines of three or more vertices; single segments go to leftover.
    static AcArray<AcDbCurve*> FindJointCurveFromCurveList(AcArray<AcDbCurve*>& curves, AcArray<AcDbCurve*>& leftover);
    static AcArray<AcDbCurve*> FindJoined3dPolylineFromCurveList(AcArray<AcDbCurve*>& curves,
                                                                 AcArray<AcDbCurve*>& leftover);
    /// Appends the closed outlines of the areas the curves enclose; true when out is not empty.
    static bool ProcessEntitiesToPolyline(AcArray<AcDbCurve*>& curves, AcArray<AcDbCurve*>& out);
    /// The piece before (first) or after p; null when there is none.
    static AcDbCurve* SplitCurveByPoint(AcDbCurve* curve, const AcGePoint3d& p, const bool& first);
    /// Appends the two lines left when the stretch between a and b is cut out.
    static void SplitLineByTwoBreakPoint(const AcDbLine* line, const AcGePoint3d& a, const AcGePoint3d& b,
                                         AcArray<AcDbLine*>& out);

    // Curve conversions, corner rounding and curve lists. New curves belong to the caller.

    /// The entity itself when it is an arc or a line, else null.
    static AcDbCurve* ConvertEntityToArcOrLine(AcDbEntity* entity);
    /// Null for an arc that is not level.
    static AcDbPolyline* ConvertArcToPolyLine(AcDbArc* arc);
    /// Null for a line that is not level (0.0001).
    static AcDbPolyline* ConvertLineToPolyLine(AcDbLine* line);
    /// Null for collinear or coinciding points.
    static AcDbArc* CreateArcFrom3Points(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    /// The arc rounding the corner p, tangent to both legs at distance d from it.
    static AcDbArc* CreateArcFromPointAndOffsetVal(const AcGePoint3d& p, const AcGeVector3d& in,
                                                   const AcGeVector3d& out, double d);
    static AcDbPolyline* GetPolyLineBounding(AcDbExtents extents);
    static AcDbCurve* GetProjectedCurveOnPlane(AcDbCurve* curve, const AcGePlane& plane, const AcGeVector3d& dir);
    /// Moves path in place through the reference point and answers path itself.
    static AcDbCurve* createCenterLineFromPathExtrude(AcDbCurve* path, const AcGeVector3d& unused,
                                                      const AcGeVector3d& dir, const AcGePoint3d& p1,
                                                      const AcGePoint3d& p2, const double& d, const int& mode);

    /// Null unless there are exactly three points.
    static AcDbPolyline* CreatePolyLineArcFromThreePoint(const AcGePoint3dArray& points, double d);
    /// Null for fewer than three points or a tangent length list of another count.
    static AcDbPolyline* CreatePolylineArc(const AcGePoint3dArray& points, AcArray<double>& d);
    static AcArray<double> CalculateOffsetArcCurve(const AcGePoint3dArray& points, AcArray<double>& radii);
    /// Appends to centres without clearing it.
    static AcArray<double> CalculateOffsetCurvedBend(const AcGePoint3dArray& points, double r,
                                                     AcGePoint3dArray& centres);

    /// The curve pieces of the host's explode; a circle or ellipse that explodes into nothing is answered itself.
    static AcArray<AcDbCurve*> ExplodeEntitiesFromCurve(AcDbCurve* curve);
    /// The simple pieces of a path as new lines and arcs.
    static AcArray<AcDbCurve*> GetCurveListFromCurve(AcDbCurve* curve);
    static AcArray<AcDbCurve*> GetCurveListFromObjList(const AcArray<AcDbObjectId>& ids);
    /// The caller's own lines and arcs beside new pieces of its polylines.
    static AcArray<AcDbCurve*> GetLineAndArcFromListCurve(AcArray<AcDbCurve*> curves);
    static AcArray<AcDbCurve*> cloneArrayEntities(AcArray<AcDbCurve*> curves);
    /// Deletes the curves; the caller's list still holds the pointers and must be emptied by the caller.
    static void FreeCurveList(AcArray<AcDbCurve*> curves);

    // Plate rules. Lengths of the weights are millimetres, or inches when the data unit is 1; weights come out
    // per cubic metre or cubic foot of "DENSITY_MATERIAL", or per square metre or foot of "UNITWEIGHT".

    /// Appends rows x columns points about the centre, row by row along world y, each row along world x, at the
    /// centre's height; coordinates below 1e-5 in size read 0, a point with a coordinate that is not a number is the
    /// origin. The list is emptied first. -5001, with the list empty, for a count below 1 or a negative spacing.
    static int CalculateBoltPatternPointPositions(const AcGePoint3d& centre, AcGePoint3dArray& points,
                                                  const double& unused, const long& rows, const double& rowSpacing,
                                                  const long& columns, const double& columnSpacing);
    /// Whether the hole pattern fits a plate of "DEPTH" x "WIDTH": no hole crosses or lies outside the outline and
    /// neighbouring holes stay clear of each other. Rotations are radians; a rotation of exactly 0 or a full turn
    /// is not applied. Without holes only a hole diameter below the width is asked.
    static bool ValidateBasePlate(double depth, double width, int rows, double rowSpacing, int columns,
                                  double columnSpacing, double holeDiameter, double slotLength, double plateRotation,
                                  double holeRotation, double offsetX, double offsetY, double holeOffsetX,
                                  double holeOffsetY);
    /// Writes "BASE_PLATE_WEIGHT": the plate less its rows x columns holes (none when either count is below 1).
    /// Nothing for a null member or one without data.
    static void CalculatateWeightForBasePlate(VantrelSteelComponent* member);
    /// Writes "GUSSET_PLATE_WEIGHT": the plate less its chamfer triangles, one for chamfer type 1 or an unknown
    /// type, two for type 2, four for type 3. Nothing for a null member or one without data.
    static void CalculatateWeightForGussetPlate(VantrelSteelComponent* member);

    // Station chains and lofted cutters of members whose section changes along the path. A chain is an open
    // outline at one station, in world coordinates; v and d are the section's vertical and direction, used as
    // given. The case code is a `CopeCase`; s is how far the chains reach past the section.

    /// One chain per station of a tapered or haunched member (300 to 303), in path order: both ends of a tapered
    /// member (empty chains when either end outline is not 12 points), every station of a haunched wide flange
    /// with a 12-point outline, the ends of the straight middle tube of a haunched circular member. Half circles
    /// turn about unit(v x d) in 12-degree steps. Empty for a null member, one without data or another type.
    static AcArray<AcGePoint3dArray> GetListPointAtSectionForTaperedHaunchMember(VantrelSteelComponent* member,
                                                                                 AcGeVector3d v, AcGeVector3d d,
                                                                                 int caseCode, double s);
    /// As for tapered members, for the tee walls 305 (both ends, 8-point outlines) and 306 (every station with
    /// an 8-point outline); a tapered tee's top extension follows its leaning stem. Empty for other types.
    static AcArray<AcGePoint3dArray> GetListPointAtSectionForWallMember(VantrelSteelComponent* member, AcGeVector3d v,
                                                                        AcGeVector3d d, int caseCode, double s);
    /// For each pair of neighbouring chains of one length, a ruled loft between them closed as polylines; hands
    /// out the loft's side faces through chain i less its first and last points as one surface, and appends a
    /// copy of the loft grown by gap to solids. A pair that gives no surface, or whose copy cannot be grown, adds
    /// nothing. Surfaces and solids belong to the caller.
    static AcArray<AcDbSurface*> GetLoftedSurfaceForSteelComponent(AcArray<AcGePoint3dArray> chains, AcDbCurve* path,
                                                                   double gap, AcArray<AcDb3dSolid*>& solids);

    // Connection rules. Members are open for read; the id forms open and close what they need themselves.

    /// False when either member is null or the two already share a connection object.
    static bool CheckAllowConnection(VantrelSteelComponent* a, VantrelSteelComponent* b);
    /// Adds the assembly to each beam's constraints (once); beams that do not open as members are skipped.
    static void AddConstrainsAssemblyWithBeams(AcDbObjectId& assembly, const AcDbObjectId& beam);
    static void AddConstrainsAssemblyWithBeams(AcDbObjectId& assembly, const AcArray<AcDbObjectId>& beams);
    /// The first id that opens as an assembly entity of the given `AssemblyTypeCode`; the null id when none.
    static AcDbObjectId findAsmIdFromList(AcArray<AcDbObjectId>& ids, int assemblyType);
    /// Six planes on which a gusset plate may sit against a bracing member: two outer faces and the middle, in
    /// each of the section's two directions. Empty for a null member or one without data.
    static AcArray<AcGePlane> GetPlaneToPlacementGussetplateForBracing(VantrelSteelComponent* member);
    /// Where a plate goes against the face of m2 that the line through p along v meets, lowered from m1's top by
    /// the plate's y offset and half its length along m1's vertical. Without such a face (or for an end plate m2)
    /// from p itself. The origin when m1, m2 or the plate is null, or when the plate has no data and no face was met.
    static AcGePoint3d GetPointplateInsert(VantrelSteelComponent* m1, VantrelSteelComponent* m2,
                                           VantrelSteelComponent* plate, AcGePoint3d p, AcGeVector3d v);

    // Coping. a is the member whose end is cut, b the member that cuts it. Surfaces, solids and curves handed
    // out belong to the caller; the members are only read unless a function says that it changes one.

    /// Cutting surfaces for coping a against b, with one cut direction appended to dirs for each surface (the
    /// side of b on which a lies: -D, +D, -V, +V of b's section frame, or +N, -N or zero for a plate) and the
    /// cope solids, b's cutting bodies grown by gap, appended to solids. A side surface comes first, a face
    /// surface after it; lofted cutters give one surface for each pair of stations. A solid may come without a
    /// surface, and plates give a surface without a solid. `end` is the coped end of a (0 start, 1 end); it is
    /// written only when the approach is worked out from the geometry, that is when hint is zero or
    /// perpendicular to b's direction. A setback above 0 moves the cut back from b's flanges. On a curved b the
    /// sides are judged at b's section nearest a. Null members or a b without a path give nothing and touch no
    /// argument; where a cutting body cannot be grown by gap, no surface, direction or solid is handed out.
    static AcArray<AcDbSurface*> GetSurfaceBySectionToCope(VantrelSteelComponent* a, VantrelSteelComponent* b,
                                                           AcArray<AcGeVector3d>& dirs, int& end, double gap,
                                                           const AcGeVector3d& hint, AcArray<AcDb3dSolid*>& solids,
                                                           double setback);

    /// Lengthens a's body, never its path, with a piece of its own section up to where its axis leaves b's
    /// bounding profile; 1 when the end was lengthened, 0 the start, -1 when nothing was done. a must be open
    /// for write. The vector is not used.
    static int ExtendPathExtrudeWhenCoping(VantrelSteelComponent*& a, VantrelSteelComponent* b,
                                           const AcGeVector3d& unused);
    /// Re-derives a coped member's path between the two faces of its body that the line p1 p2 meets farthest
    /// apart, with the points brought onto the guide curve; the member is left as it was when any step fails.
    /// The member must be open for write.
    static void ReSetDataForComponentWhenCope(VantrelSteelComponent* member, const AcGePoint3d& p1,
                                              const AcGePoint3d& p2, const AcDbCurve* guide);
    /// The surface swept along the member's path, lengthened by `extension` at both ends, through the member's
    /// vertical cutting line, which reaches 2 * reach beyond the section: through the middle of an angle's
    /// upright leg or a lipped channel's web, along a channel's inner web face, else through the base point.
    /// False, out null, when the type has no such line or no surface results.
    static bool GeVerticalSurfaceByComponent(VantrelSteelComponent* member, AcDbSurface*& out, const double& reach,
                                             const double& extension);
    /// As the vertical surface, through the member's horizontal cutting line. A Z shape needs the other member:
    /// its line runs through the middle of where the other member's axis passes through the Z, and there is none
    /// when that axis misses it.
    static bool GetHorizonSurfaceByComponent(VantrelSteelComponent* member, VantrelSteelComponent* other,
                                             AcDbSurface*& out, const double& reach, const double& extension);
    /// A flat surface one depth under the member's top, the member's whole width plus halfWidth to each side,
    /// lengthened by extension at both ends when that exceeds 0.0001; null when the member does not open.
    static AcDbSurface* CreateBottomSurfaceFromMember(AcDbObjectId& member, double extension, double halfWidth);
    /// The face of the member on which the plane lies, as a `MemberFacePosition` code.
    static int GetFacePostion(VantrelSteelComponent* member, const AcGePlane& plane);
    /// The face of b that a meets along its axis, from a's base point or a half width to either side, as a
    /// `MemberFaceFlag`.
    static int GetFacePosition(const AcDbObjectId& a, const AcDbObjectId& b);
    /// The face of b that a meets from its base point toward b, as a `MemberFaceFlag`, and the point where it
    /// meets it; the point is left as it was when no face is met.
    static int GetPointFacePosition(const AcDbObjectId& a, const AcDbObjectId& b, AcGePoint3d& point);
    /// Cuts the cutter's full outer shape, grown by clearance when that is above 0, out of the target's body; a
    /// pipe or tube cutter cuts as if solid. The target must be open for write and is unchanged on failure.
    static bool offsetBodyAndSubtractSolid(VantrelSteelComponent* cutter, VantrelSteelComponent* target,
                                           const double& clearance);
    static bool offsetBodyAndSubtractSolid(AcDbObjectId cutter, VantrelSteelComponent* target, const double& clearance);

    // Joint classification and member-end extension. A member that changes must be open for write. Distances
    // are lengths along the path, on arcs and polylines too; where a path's start moves, the insertion point moves
    // with it and, on a curved path, the normal becomes the new start tangent.

    /// The `JointCuttingType` of the two paths and the joint point (the origin for 0 and 1).
    static int CheckCuttingTypeTwoPath(AcDbCurve* first, AcDbCurve* second, AcGePoint3d& joint);
    /// 1 when the segment runs the path's way at its point 0.5 from its start, -1 against it. Any line, and a
    /// null curve, answers 1.
    static int CheckInvertedforPathSegment(const AcDbCurve* path, const AcDbCurve* segment);
    /// The end of `member` nearer where the other member's path, projected into the plane of both normals, meets
    /// it: 0 start, 1 end (a tie), -1 when they do not meet.
    static int GetPositionToExtendComponent(VantrelSteelComponent* member, VantrelSteelComponent* other);
    /// Lengthens the path at the `MemberEndSelector` end(s) and rebuilds the body from the data, dropping earlier
    /// cuts; false for another end value or when the path cannot be lengthened.
    static bool ExtendSteelComponent(VantrelSteelComponent* member, const int& end, const double& distance);
    /// Lengthens the path at end 0 or 1 and unites the prolongation into the body, so earlier cuts stay. Nothing
    /// changes when the prolongation cannot be built or united.
    static void ExtendSolidForSteelMember(VantrelSteelComponent* member, const int& end, const double& distance);
    /// Lengthens a tapered or haunched member and carries its varying dimensions on at the same slope; other
    /// types only get the longer path. Both ends (2) are done start first. False, the member unchanged, when a
    /// haunched circular end diameter would not stay positive unless `keepOnBadDiameter`, which then keeps its keys.
    static bool ExtendTaperedHaunchComponent(VantrelSteelComponent* member, double distance, int end,
                                             bool keepOnBadDiameter);
    /// Lengthens a wall; a level-topped wall lengthened at its start keeps its top elevation.
    static bool ExtendWallComponent(VantrelSteelComponent* member, double distance, int end);
    /// The body of the prolongation by `length` beyond end 0 or 1 of a tapered or haunched member; `scratch` is a
    /// copy that this changes. Null on failure. The caller owns the solid.
    static AcDb3dSolid* GetExtendSolidForTaperedHaunchMember(VantrelSteelComponent* scratch, double length, int end);
    /// The same for a wall; the prolongation stands level whatever the path's slope.
    static AcDb3dSolid* GetExtendSolidForWallMember(VantrelSteelComponent* scratch, double length, int end);
    /// The first member of the list whose line or arc path holds the point (`m_tol`); found is untouched otherwise.
    static void GetComponentForSplitComp(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& point,
                                         AcDbObjectId& found);
    /// Before a stretch, erases the cut and opening features (open mode 2) on the side being stretched: stretch
    /// index 0 or 3 is the start side, any other the end side. The features must be in a database.
    static void RemoveFeatureWhenStretchMember(VantrelSteelComponent* member, const AcGePoint3d& start,
                                               const AcGePoint3d& end, const AcGeVector3d& dir, const int& index);
    /// Lengthens the line path of a member whose normal is +X, +Y or +Z to the extent of its body at end 0 or 1;
    /// other members are left as they are. The body is not rebuilt.
    static void UpdateExtrudePathForSteelBySolid(VantrelSteelComponent* member, const int& end);

    // Miter joints. Miters live only in the body: rebuilding the member from its data drops them.

    /// How far the section outline of `a` reaches past the miter plane of the joint, less a's length: usually a
    /// negative number. 0.0 without members or a's section data.
    static double CalculateExtendDistanceMiter(VantrelSteelComponent* a, VantrelSteelComponent* b, AcGePoint3d& joint,
                                               int& pairing, bool unused);
    /// Two new lines, each with its end nearer the crossing moved onto it. Without a crossing the answer holds
    /// the caller's own two lines, not copies.
    static AcArray<AcDbLine*> MiterLinePath(AcDbLine* first, AcDbLine* second, bool extend);
    /// Cuts the member end nearer the cutting plane along it, first lengthening the body with its own section
    /// where the plane lies beyond the end (`addFiller`), and with `adjustPath` brings the path to the joint. A
    /// plane square to the member or a miter line that misses the path answers false; a plane almost along the
    /// member answers true and cuts nothing. False, body and path as they were, when a union or the cut fails.
    static bool MiterSteelMemberByPlane(VantrelSteelComponent* member, const AcGePoint3d& point,
                                        const AcGeVector3d& normal, bool adjustPath, bool addFiller);
    /// The same cut for a 3-D polyline member, always with a filler where needed and never adjusting the path.
    static bool MiterSteelMemberBySurfaceForPolyline3d(VantrelSteelComponent* member, const AcGePoint3d& point,
                                                       const AcGeVector3d& normal);
    /// The tangent plane of the face of the member that the line through point along dir meets: the farthest
    /// hit ahead of the point, else the nearest behind it. Works on a copy rebuilt from the data and lengthened
    /// by `ext` (plates are not lengthened), so earlier cuts are not seen. The plane is untouched on false.
    static bool GetNearestPlaneWithPoint(VantrelSteelComponent* member, const AcGePoint3d& point,
                                         const AcGeVector3d& dir, const double& ext, AcGePlane& plane);
    /// As `GetNearestPlaneWithPoint`, taking the nearest hit ahead of the point only.
    static bool GetNearestPlaneWithPointForValidateAngle(VantrelSteelComponent* member, const AcGePoint3d& point,
                                                         const AcGeVector3d& dir, const double& ext, AcGePlane& plane);
    /// The distance from the point to the face plane ahead of it along dir; -1.0 when the id opens no member or
    /// no face is met.
    static double GetDistanPointNearestPlane(AcDbObjectId& id, AcGePoint3d& point, AcGeVector3d& dir);
    /// The path of a member that runs beside the chain c1, c2 at a horizontal offset, along c1 and in the plane of
    /// the two; null on failure. The caller owns it.
    static AcDbCurve* GetNewExtrudePathFromTwoCurves(AcDbCurve* c1, AcDbCurve* c2, double offset);
    /// The same beside the chain c2, c1, c3, along c1.
    static AcDbCurve* GetNewExtrudePathFromThreeCurves(AcDbCurve* c1, AcDbCurve* c2, AcDbCurve* c3, double offset);

    // Handrails. Curves passed in stay the caller's; new curves and lines belong to the caller. Members are opened
    // for read one at a time and closed again.

    /// The element type (`HandrailElementType`) of the member in its handrail assembly, by the lists of the entity
    /// in a fixed order; -1 for a null member, one outside a handrail or one in none of the lists.
    static int FindTypeElementHandrail(VantrelSteelComponent* member);
    /// "TRANSITION_RADIUS_FILLET" of the assembly entity's data; 0.0 when it does not open or has no data.
    static double GetOffsetCurveGrabBarValue(const AcDbObjectId& assemblyId);
    /// The handrail path over the stair path (a line or a straight polyline) at the height above it: a copy for
    /// modes (0, 0), the slope line between its feet K1 and K2 for (1, 1) and (-1, -1), a 3-D polyline that starts
    /// on the slope at K1 for upper mode 0 and lower mode 1, or one that ends on it at K2 for (1, 0). Null for a path
    /// without a slope, a missing foot or other modes.
    static AcDbCurve* ConvertCurveForHandrailOnStair(AcDbCurve* path, const double& height, int& upperMode,
                                                     int& lowerMode);
    /// Two new lines, each cut back to the point where the two meet (extended when asked): kept from its start
    /// when its direction runs with the reference (0.01), else from the meeting point to its end. Without a
    /// meeting point, the caller's own two lines; empty for a missing line or a zero reference.
    static AcArray<AcDbLine*> MiterLinePathForHandrailOnStairStraight(AcDbLine* first, AcDbLine* second,
                                                                      const AcGeVector3d& reference,
                                                                      const AcGeVector3d& firstDirection,
                                                                      const AcGeVector3d& secondDirection,
                                                                      const bool& extend);
    /// The segment nearest the post among those whose closest point lies on their chord, the earlier on a tie;
    /// a single segment untested; null when none qualifies.
    static AcDbCurve* detectSegmentWithPostHandRail(const AcGePoint3d& post, const AcArray<AcDbCurve*>& segments);
    /// The member whose axis runs along the handrail's first-to-last direction (`m_tol`) and holds the foot of
    /// their middle, the nearest first; a single id untested; null when none does.
    static AcDbObjectId detectSupportShapeConnectedWithHandRail(const AcGePoint3dArray& points,
                                                                const AcArray<AcDbObjectId>& ids);
    /// The first member whose arc path shares the centre and the normal of the handrail arc (`m_tol`); a single id
    /// untested; null otherwise, and for a handrail that is no arc.
    static AcDbObjectId detectSupportShapeConnectedWithHandRail(AcDbCurve* handrail, const AcArray<AcDbObjectId>& ids);
    /// The member whose axis segment holds the foot of the post, the nearest first; a single id untested; null
    /// when none does.
    static AcDbObjectId detectSupportShapeConnectedWithPostHandRail(const AcGePoint3d& post,
                                                                    const AcArray<AcDbObjectId>& ids);
    /// The same over the records' members, answering a copy of the record; the empty record when none qualifies.
    static AssemblyConnection detectSupportShapeConnectedWithPostHandRail(const AcGePoint3d& post,
                                                                          const AcArray<AssemblyConnection>& records);

    // Floor areas.

    /// The frame that turns a flat copy of a planar boundary into the boundary's plane: angle is the angle between
    /// the plane's upward normal n and Z, vAxis the unit Z x n and point a point on the line where the plane meets
    /// z = 0; rotating the boundary by -angle about vAxis through point lays it parallel to the XY plane. A level
    /// boundary gives angle 0, the X axis and the origin. Nothing changes for a null curve or one without a plane.
    static void GetInforTransFormForGratingAndDecking(AcDbCurve* boundary, AcGeVector3d& vAxis, AcGePoint3d& point,
                                                      double& angle);
    /// Appends the three points that mark a piece of banding to hide, and sets kind to 1 for a line, 4 an arc, 2 a
    /// circle, 3 an ellipse (unchanged for another class). Circle: its start, and the points a radius from the
    /// centre against the start's tangent and away from the start. Ellipse: centre less the major axis, less the
    /// minor axis, plus the major axis. Any other curve: start, the point at half the end parameter as a distance
    /// along the curve, end; nothing when that parameter is not above 0 or the point cannot be had.
    static void GetInFoToHideBandingFromCur(const AcDbCurve* curve, AcGePoint3dArray& points, int& kind);
};
