/*
 * Sorts point lists, thins them out and cuts a piece out of them. The sorts share one exchange
 * routine and differ only in the test passed to it; they answer a sorted copy, while the removals
 * rewrite the caller's list. Removing inner points first collects the straight runs of the outline
 * and then drops points lying inside a run. Splitting first chooses the segment that holds both
 * cut points and then builds the remaining lists around it.
 */
#include "host/geometry/AcGeLineSeg3d.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// The point value governs isEqualTo and isOn, the vector value isParallelTo.
AcGeTol fixedTolerance(double value) {
    AcGeTol tol;
    tol.setEqualPoint(value);
    tol.setEqualVector(value);
    return tol;
}

/// Sorts a copy by exchanging neighbours: for i = 1 to n - 1, for j = i down to 1, (j - 1, j) is exchanged when
/// `outOfOrder(earlier, later)`. Every pass runs down to j = 1, so chains of near ties sort the same way each time.
template <class OutOfOrder>
AcGePoint3dArray exchangeSort(AcGePoint3dArray points, OutOfOrder outOfOrder) {
    for (int i = 1; i < points.length(); ++i) {
        for (int j = i; j >= 1; --j) {
            if (outOfOrder(points[j - 1], points[j])) points.swap(j - 1, j);
        }
    }
    return points;
}

struct Segment {
    AcGePoint3d start;
    AcGePoint3d end;
};

/// The straight runs that start at point `i` of the closed outline: the walk goes round the outline and records
/// each segment from point i that stays on the first direction.
void collectRuns(const AcGePoint3dArray& points, int i, const AcGeTol& tol, AcArray<Segment>& runs) {
    const int count = points.length();
    const AcGePoint3d& start = points[i];
    AcGeVector3d direction;
    const int first = i == count - 1 ? 0 : i + 1;
    // Running to `count` inclusive brings the walk back to point 0 through the modulo. For (0,0),
    // (1,0), (2,0), (2,1), point 0 records the runs to (1,0) and (2,0) and stops at (2,1).
    for (int j = first; j <= count; ++j) {
        const AcGePoint3d& q = points[j % count];
        if (direction.isZeroLength()) direction = (q - start).normal();
        if (q.isEqualTo(start, tol)) continue;
        if (!(q - start).normal().isParallelTo(direction, tol)) break;
        runs.append({start, q});
    }
}

void removeInnerPoints(AcGePoint3dArray& points, AcArray<int>* removed) {
    if (points.isEmpty()) return;
    const AcGeTol tol = fixedTolerance(0.01);
    AcArray<Segment> runs;
    // All runs are collected before anything is removed, so every point is judged against the
    // given outline.
    for (int i = 0; i < points.length(); ++i) collectRuns(points, i, tol, runs);
    // Going backwards keeps the lower indices valid after a removal, so `removed` holds positions
    // in the given list, highest first.
    for (int k = points.length() - 1; k >= 0; --k) {
        const AcGePoint3d point = points[k];
        for (const Segment& run : runs) {
            // A run never removes its own ends, only points strictly between them.
            if (point.isEqualTo(run.start, tol) || point.isEqualTo(run.end, tol)) continue;
            if (!AcGeLineSeg3d(run.start, run.end).isOn(point, tol)) continue;
            points.removeAt(k);
            if (removed != nullptr) removed->append(k);
            break;
        }
    }
}

/// The segment of the polyline from which the piece between a and b is cut, with its two split points.
struct SplitChoice {
    // Stays -1 when no segment takes both points.
    int segment = -1;
    AcGePoint3d first;   ///< the split point nearer to the segment's start
    AcGePoint3d second;  ///< the other
};

// Drops both points onto each segment and keeps the nearest segment on which both feet lie apart
// from each other. Nearness is the smaller of the two distances.
SplitChoice chooseSplitSegment(const AcGePoint3dArray& points, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeTol tol = fixedTolerance(0.0001);
    const AcGePoint3d pa = DbxUtils::ProjectPointToPlane(a, points[0], AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    const AcGePoint3d pb = DbxUtils::ProjectPointToPlane(b, points[0], AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    SplitChoice choice;
    double best = 0.0;
    for (int k = 0; k + 1 < points.length(); ++k) {
        const AcGePoint3d& start = points[k];
        const AcGeVector3d along = points[k + 1] - start;
        const AcGePoint3d qa = DbxUtils::ProjectPointToVector(pa, start, along);
        const AcGePoint3d qb = DbxUtils::ProjectPointToVector(pb, start, along);
        double distance = std::min(pa.distanceTo(qa), pb.distanceTo(qb));
        if (distance < 0.0001) distance = 0.0;
        // Until a segment is chosen the limit follows the current distance, so the first usable
        // segment is accepted however far away it is.
        if (choice.segment < 0) best = distance;
        const AcGeLineSeg3d segment(start, points[k + 1]);
        // An equal distance passes, so a later segment replaces an earlier one that is just as
        // near.
        if (qa.isEqualTo(qb, tol) || !segment.isOn(qa, tol) || !segment.isOn(qb, tol) || distance > best) continue;
        best = distance;
        choice.segment = k;
        const bool aFirst = start.distanceTo(qa) < start.distanceTo(qb);
        choice.first = aFirst ? qa : qb;
        choice.second = aFirst ? qb : qa;
        // Ends the search at a touching segment that holds `a` itself, so no later tie can replace
        // it.
        if (distance <= 0.0001 && segment.isOn(a, tol)) break;
    }
    return choice;
}

}  // namespace

AcGePoint3dArray DbxUtils::SortPoints(AcGePoint3dArray& points) {
    return exchangeSort(points, [](const AcGePoint3d& earlier, const AcGePoint3d& later) {
        // Nearly equal x values count as one column sorted by y: (1.00005, 2) comes before (1, 5).
        if (std::abs(earlier.x - later.x) <= 0.0001) return earlier.y > later.y;
        return earlier.x > later.x;
    });
}

AcGePoint3dArray DbxUtils::SortPointsByElevation(AcGePoint3dArray& points) {
    return exchangeSort(
        points, [](const AcGePoint3d& earlier, const AcGePoint3d& later) { return earlier.z - later.z > 0.0001; });
}

// Puts the largest angle to v, seen from c, first. The angle runs from 0 to pi without a side, so
// points mirrored about v tie and are not exchanged.
AcGePoint3dArray DbxUtils::SortPointArcByVector(const AcGeVector3d& v, const AcGePoint3d& c,
                                                const AcGePoint3dArray& points) {
    return exchangeSort(points, [&](const AcGePoint3d& earlier, const AcGePoint3d& later) {
        return (later - c).normal().angleTo(v) > (earlier - c).normal().angleTo(v);
    });
}

// The first of several equal points stays, and points are compared with kept ones only. With
// tolerance 1 and points at 0, 0.8 and 1.6 on a line, 0.8 goes but 1.6 stays.
void DbxUtils::eliminateDuplicatePointsFromAcGePoint3dArray(AcGePoint3dArray& points, AcGeTol tol) {
    if (points.length() < 2) return;
    AcGePoint3dArray kept;
    for (const AcGePoint3d& point : points) {
        bool seen = false;
        for (const AcGePoint3d& earlier : kept) seen = seen || point.isEqualTo(earlier, tol);
        if (!seen) kept.append(point);
    }
    points = kept;
}

void DbxUtils::RemovePointOnMiddleTwoPoint(AcGePoint3dArray& points) {
    removeInnerPoints(points, nullptr);
}

void DbxUtils::RemovePointOnMiddleTwoPoint(AcGePoint3dArray& points, AcArray<int>& removed) {
    removeInnerPoints(points, &removed);
}

// Appends to the lists without clearing them, and leaves them untouched when no segment fits.
// Cutting (0,0), (10,0) at (6,0) and (4,0) gives (0,0), (4,0) and (6,0), (10,0).
void DbxUtils::SplitPointList(const AcGePoint3dArray& points, const AcGePoint3d& a, const AcGePoint3d& b,
                              AcGePoint3dArray& first, AcGePoint3dArray& second) {
    const int count = points.length();
    if (count < 2) return;
    const SplitChoice choice = chooseSplitSegment(points, a, b);
    if (choice.segment < 0) return;
    const int k = choice.segment;
    const AcGeTol tol = fixedTolerance(0.0001);
    // A closed outline stays in one piece, so only `first` is filled, running from the far split
    // point round to the near one. The repeated last point is left out because point 0 follows in
    // the second loop.
    if (points[0].isEqualTo(points[count - 1], tol)) {
        first.append(choice.second);
        for (int i = k + 1; i <= count - 2; ++i) first.append(points[i]);
        for (int i = 0; i <= k; ++i) first.append(points[i]);
        first.append(choice.first);
        return;
    }
    for (int i = 0; i <= k; ++i) {
        // A vertex equal to the split point is skipped, or it would appear twice.
        if (!points[i].isEqualTo(choice.first)) first.append(points[i]);
    }
    first.append(choice.first);
    second.append(choice.second);
    for (int i = k + 1; i < count; ++i) {
        if (!points[i].isEqualTo(choice.second)) second.append(points[i]);
    }
}
