/*
 * Searches point lists for the nearest, farthest or most widely separated points, optionally
 * limited by direction, distance or an exclusion list. The directional searches first decide which
 * points qualify, then compare distances from p. Searches that return bool leave out unwritten
 * when nothing qualifies, so callers must test the result first. Tie handling differs between the
 * searches, so the order of the input can decide the answer.
 */
#include "vantrel/geometry/DbxUtils.h"

namespace {

AcGeTol fixedTolerance(double value) {
    AcGeTol tol;
    tol.setEqualPoint(value);
    tol.setEqualVector(value);
    return tol;
}

/// The nearest (or farthest) of the points that `accept` lets through, the later one on a tie; false when it lets
/// none through.
template <class Accept>
bool pickPoint(const AcGePoint3d& p, const AcGePoint3dArray& points, bool farthest, Accept accept, AcGePoint3d& out) {
    bool found = false;
    double best = 0.0;
    for (const AcGePoint3d& q : points) {
        if (!accept(q)) continue;
        const double distance = p.distanceTo(q);
        const bool better = farthest ? distance >= best : distance <= best;
        // The first accepted point is taken whatever its distance, since best starts at 0 and
        // would otherwise turn away nearly any nearest candidate.
        if (!found || better) {
            best = distance;
            out = q;
            found = true;
        }
    }
    return found;
}

}  // namespace

// The strict comparison keeps the earlier point on a tie, the reverse of pickPoint. An empty list
// gives the origin, which looks the same as a real hit there, so callers must rule out emptiness
// themselves.
AcGePoint3d DbxUtils::GetPointNearest(AcGePoint3d p, AcGePoint3dArray points) {
    AcGePoint3d nearest = AcGePoint3d::kOrigin;
    double best = 0.0;
    for (int i = 0; i < points.length(); ++i) {
        const double distance = p.distanceTo(points[i]);
        if (i == 0 || distance < best) {
            best = distance;
            nearest = points[i];
        }
    }
    return nearest;
}

// On a tie the later point wins, and an empty list gives the origin.
AcGePoint3d DbxUtils::GetPointFarthest(AcGePoint3d p, AcGePoint3dArray points) {
    AcGePoint3d farthest = AcGePoint3d::kOrigin;
    double best = 0.0;
    for (int i = 0; i < points.length(); ++i) {
        const double distance = p.distanceTo(points[i]);
        if (i == 0 || distance >= best) {
            best = distance;
            farthest = points[i];
        }
    }
    return farthest;
}

bool DbxUtils::GetPointNearestByVector(const AcGePoint3d& p, const AcGePoint3dArray& points, const AcGeVector3d& dir,
                                       AcGePoint3d& out) {
    const AcGeTol tol = fixedTolerance(0.01);
    AcGePoint3dArray candidates;
    for (const AcGePoint3d& q : points) {
        // A point within 0.01 of p has no usable direction, so it is accepted by position before
        // the direction is tried.
        if (q.isEqualTo(p, tol) || (q - p).normal().isCodirectionalTo(dir, tol)) candidates.append(q);
    }
    // Without this test GetPointNearest would report the origin as a hit.
    if (candidates.isEmpty()) return false;
    out = GetPointNearest(p, candidates);
    return true;
}

bool DbxUtils::GetPointNearestAndSameDirection(AcGePoint3d p, AcGeVector3d dir, AcGePoint3dArray points,
                                               AcGePoint3d& out) {
    const auto ahead = [&](const AcGePoint3d& q) {
        const AcGeVector3d direction = (q - p).normal();
        // A point on p gives a zero direction and counts as ahead, so it can be the nearest answer
        // at distance 0.
        return direction.isCodirectionalTo(dir, m_tol) || direction.isZeroLength();
    };
    return pickPoint(p, points, false, ahead, out);
}

// Takes sideways points as well as those behind. From the origin with dir +X and points (2, 0, 0),
// (0, 3, 0) and (-5, 0, 0), the first is refused and (0, 3, 0) wins.
bool DbxUtils::GetPointNearestAndDifferentDirection(AcGePoint3d p, AcGeVector3d dir, AcGePoint3dArray points,
                                                    AcGePoint3d& out) {
    const auto elsewhere = [&](const AcGePoint3d& q) {
        const AcGeVector3d direction = (q - p).normal();
        return !direction.isCodirectionalTo(dir) || direction.isZeroLength();
    };
    return pickPoint(p, points, false, elsewhere, out);
}

bool DbxUtils::GetPointFarthestSameDirection(const AcGePoint3d& p, const AcGePoint3dArray& points,
                                             const AcGeVector3d& dir, AcGePoint3d& out) {
    const auto ahead = [&](const AcGePoint3d& q) {
        const AcGeVector3d direction = (q - p).normal();
        return direction.isCodirectionalTo(dir, m_tol) || direction.isZeroLength();
    };
    // A point on p qualifies too, but any point farther ahead replaces it.
    return pickPoint(p, points, true, ahead, out);
}

bool DbxUtils::GetPointNearestThroughSolid(AcGePoint3d p, double limit, AcGePoint3dArray points, AcGePoint3d& out,
                                           const AcGePoint3dArray& exclude) {
    double bound = limit;
    bool accepted = false;
    for (const AcGePoint3d& q : points) {
        if (q.isEqualTo(p, m_tol)) continue;
        bool excluded = false;
        for (const AcGePoint3d& skip : exclude) excluded = excluded || q.isEqualTo(skip);
        if (excluded) continue;
        const double distance = p.distanceTo(q);
        // The bound shrinks to the last accepted distance, with 0.01 of slack. With limit 10 and
        // distances 6, 6.005 and 8, the first two are accepted in turn, 8 is refused, and out
        // holds the point at 6.005.
        if (distance > bound + 0.01) continue;
        bound = distance;
        out = q;
        accepted = true;
    }
    return accepted;
}

// Compares each pair, so the cost grows with the square of the count. Fewer than two points leave
// all four outputs unwritten, and among equally distant pairs the first stays.
void DbxUtils::GetMaxMinPointOnline(const AcGePoint3dArray& points, AcGePoint3d& a, AcGePoint3d& b, int& ia, int& ib) {
    const int count = points.length();
    if (count < 2) return;
    int first = 0, second = 1;
    double best = 0.0;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const double distance = points[i].distanceTo(points[j]);
            if (distance > best) {
                best = distance;
                first = i;
                second = j;
            }
        }
    }
    a = points[first];
    b = points[second];
    // Gives the lowest index that matches within m_tol, which need not be the index the pair was
    // found at: for two coincident points both ia and ib become 0.
    const auto firstIndexOf = [&](const AcGePoint3d& point) {
        for (int k = 0; k < count; ++k) {
            if (points[k].isEqualTo(point, m_tol)) return k;
        }
        return -1;
    };
    ia = firstIndexOf(a);
    ib = firstIndexOf(b);
}

// The indices come back as doubles, and equal values keep the earliest one: {4, 1, 9, 1} gives min
// 1 at 1 and max 9 at 2. An empty array leaves the outputs as they were.
void DbxUtils::GetMinMaxOfDis(const AcArray<double>& values, double& min, double& max, double& iMin, double& iMax) {
    if (values.isEmpty()) return;
    int low = 0, high = 0;
    for (int i = 1; i < values.length(); ++i) {
        if (values[i] < values[low]) low = i;
        if (values[i] > values[high]) high = i;
    }
    min = values[low];
    max = values[high];
    iMin = low;
    iMax = high;
}
