#pragma once

#include <ctime>
#include <map>

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "host/system/Modules.h"
#include "vantrel/Export.h"

class AcDb3dPolyline;
class AcDbArc;
class AcDbCurve;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcDbLine;
class AcGePlane;
class AcGiWorldDraw;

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
    /// A copy of the points turned by angle about the end centres; unchanged for angle 0, fewer than two points
    /// or fewer than two centres.
    static AcGePoint3dArray OffsetPointListByAngle(AcGePoint3dArray& points, AcGePoint3dArray& centres, double angle);
};
