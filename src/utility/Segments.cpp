#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geometry/AcGeLine3d.h"
#include "utility/Internal.h"

namespace {

constexpr double kNearTolerance = 0.01;
const AcGePoint3d kFarReference(-10000, -10000, -10000);

struct Chain {
    AcGePoint3dArray points;
    void pushFront(const AcGePoint3d& p) { points.insertAt(0, p); }
};

/// Adds the other end of the segment when it meets the head or tail of the chain, unless that end is already in
/// it; true when the segment met the chain.
bool attach(Chain& chain, const AcGeLineSeg3d& s) {
    const AcGePoint3d head = chain.points.first(), tail = chain.points.last();
    const AcGePoint3d start = s.startPoint(), end = s.endPoint();
    const auto addFront = [&](const AcGePoint3d& p) {
        if (!chain.points.contains(p)) chain.pushFront(p);
    };
    const auto addBack = [&](const AcGePoint3d& p) {
        if (!chain.points.contains(p)) chain.points.append(p);
    };
    if (start == head) {
        addFront(end);
    } else if (end == head) {
        addFront(start);
    } else if (start == tail) {
        addBack(end);
    } else if (end == tail) {
        addBack(start);
    } else {
        return false;
    }
    return true;
}

void chainMany(Chain& chain, const AcGeLineSeg3dArray& segments) {
    const int count = segments.length();
    std::vector<char> used(static_cast<std::size_t>(count), 0);
    used[0] = 1;
    for (int pass = 0; pass <= count; ++pass) {
        for (int i = 1; i < count; ++i) {
            if (used[i] == 0 && attach(chain, segments[i])) used[i] = 1;
        }
        if (std::find(used.begin(), used.end(), 0) == used.end()) break;
    }
}

void chainTwo(Chain& chain, const AcGeLineSeg3d& s) {
    const AcGePoint3d head = chain.points.first(), tail = chain.points.last();
    if (s.startPoint() == head) {
        chain.pushFront(s.endPoint());
    } else if (s.endPoint() == head) {
        chain.pushFront(s.startPoint());
    } else if (s.startPoint() == tail) {
        chain.points.append(s.endPoint());
    } else if (s.endPoint() == tail) {
        chain.points.append(s.startPoint());
    }
}

bool runsAlike(const AcGeLineSeg3d& s, const AcGeLineSeg3d& t) {
    if (std::trunc(s.length()) != std::trunc(t.length())) return false;
    const AcGeVector3d ds = s.direction(), dt = t.direction();
    return (ds == dt || ds == -dt) && s.midPoint() == t.midPoint();
}

}  // namespace

void zorvUtils::ExpandLine(AcGePoint3d& a, AcGePoint3d& b, const double& d) {
    const AcGePoint3d m = a + (b - a) * 0.5;
    const double half = a.distanceTo(b) / 2;
    const AcGePoint3d newB = m + (b - m).normal() * (half + d);
    a = m + (a - m).normal() * (half + d);
    b = newB;
}

void zorvUtils::ExpandLineOneDirection(AcGePoint3d& a, const AcGePoint3d& b, const double& d) {
    const AcGePoint3d m = a + (b - a) * 0.5;
    a = m + (a - m).normal() * (a.distanceTo(b) / 2 + d);
}

bool zorvUtils::CreateExpandedBoundary(const AcGePoint3d& a, const AcGePoint3d& b, const double& d,
                                       AcGePoint3dArray& points) {
    AcGePoint3d start = a, end = b;
    ExpandLine(start, end, d);
    const AcGeVector3d o = (b - a).perpVector().normal() * d;
    const AcGePoint3dArray corners = {start + o, end + o, end - o, start - o};
    AcGePoint3d low, high;
    GetExtent(low, high, corners);
    points.append(low);
    points.append(high);
    return !points.isEmpty();
}

void zorvUtils::DivideLine(double /*distance*/, const AcGeLineSeg3d& segment, double step, AcGePoint3dArray& points) {
    if (step >= -kNearTolerance && step <= kNearTolerance) return;
    const double q = std::trunc(std::trunc(segment.length()) / step);
    if (q == 0) return;
    const AcGeVector3d direction = segment.direction();
    for (Adesk::Int64 k = 0; k <= static_cast<Adesk::Int64>(q); ++k) {
        utility::addIfNew(points, segment.startPoint() + direction * (static_cast<double>(k) * step));
    }
}

double zorvUtils::GetDistanceBetweenTwoLines(const AcGeLineSeg3d& s1, const AcGeLineSeg3d& s2) {
    const AcGePoint3d mid = s2.midPoint();
    AcGePoint3d hit;
    const AcGeLine3d line(s1.startPoint(), s1.endPoint());
    if (!AcGePlane(mid, AcGeVector3d::kZAxis).intersectWith(line, hit)) return 0.0;
    return hit.distanceTo(mid);
}

bool zorvUtils::IsLineSegmentOverlap(const AcGeLineSeg3dArray& segments, const AcGeLineSeg3d& s, int& index) {
    for (int i = 0; i < segments.length(); ++i) {
        const double distance = GetDistanceBetweenTwoLines(segments[i], s);
        if (distance >= -kNearTolerance && distance <= kNearTolerance) {
            index = i;
            return true;
        }
    }
    return false;
}

bool zorvUtils::IsLineSegmentTooClose(const AcGeLineSeg3dArray& segments, const AcGeLineSeg3d& s, double tol) {
    for (const AcGeLineSeg3d& t : segments) {
        if (GetDistanceBetweenTwoLines(t, s) <= tol) return true;
    }
    return false;
}

bool zorvUtils::LineSegArrayContains(const AcGeLineSeg3d& s, const AcGeLineSeg3dArray& segments) {
    for (const AcGeLineSeg3d& t : segments) {
        if (t.startPoint() == s.startPoint() && t.endPoint() == s.endPoint()) return true;
        if (s.startPoint() == t.endPoint() && s.endPoint() == t.startPoint()) return true;
        if (runsAlike(s, t)) return true;
    }
    return false;
}

void zorvUtils::RemoveItemFromLineSegmentArray(AcGeLineSeg3dArray& segments, int index) {
    if (segments.isValid(index)) segments.removeAt(index);
}

bool zorvUtils::ConvertToSingleLineSeg(AcGeLineSeg3d& result, const AcGeLineSeg3dArray& segments) {
    const int count = segments.length();
    if (count == 0) return false;
    if (count == 1) result = segments[0];
    AcGePoint3dArray points;
    for (int i = 0; i < count; ++i) {
        utility::addIfNew(points, segments[i].startPoint());
        utility::addIfNew(points, segments[i].endPoint());
        for (int j = i + 1; j < count; ++j) {
            if (!segments[i].isColinearTo(segments[j])) return false;
        }
    }
    if (points.length() != count + 1) return false;
    // The chain runs between its two extreme points: the pair farthest apart.
    int first = 0, second = 1;
    for (int i = 0; i < points.length(); ++i) {
        for (int j = i + 1; j < points.length(); ++j) {
            if (points[i].distanceTo(points[j]) > points[first].distanceTo(points[second])) {
                first = i;
                second = j;
            }
        }
    }
    if (points[second].distanceTo(kFarReference) < points[first].distanceTo(kFarReference)) std::swap(first, second);
    result.set(points[first], points[second]);
    return true;
}

AcGePoint3dArray zorvUtils::ConvertLineSegArrayToPointArray(const AcGeLineSeg3dArray& segments, bool& closed) {
    closed = false;
    if (segments.isEmpty()) return {};
    Chain chain;
    chain.points = {segments[0].startPoint(), segments[0].endPoint()};
    if (segments.length() == 2) chainTwo(chain, segments[1]);
    if (segments.length() >= 3) chainMany(chain, segments);
    if (segments.length() == 1) return chain.points;
    AcGePoint3dArray& points = chain.points;
    if (points.length() > 1 && points.first() == points.last()) {
        points.removeLast();
        closed = true;
        return points;
    }
    int touching = 0;
    for (const AcGeLineSeg3d& s : segments) {
        if (s.startPoint() == points.first() || s.endPoint() == points.first()) ++touching;
    }
    closed = touching >= 2;
    return points;
}

void zorvUtils::CleanPtArray(AcGePoint3dArray& points, bool closeWithFirst) {
    if (points.length() < 3) return;
    const AcGePoint3d first = points.first(), last = points.last();
    AcGeLineSeg3dArray segments;
    for (int i = 0; i + 1 < points.length(); ++i) segments.append(AcGeLineSeg3d(points[i], points[i + 1]));
    AcGePoint3dArray kept = {segments[0].startPoint()};
    for (int i = 0; i < segments.length(); ++i) {
        for (int j = i + 1; j < segments.length(); ++j) {
            if (segments[i].isColinearTo(segments[j])) continue;
            kept.append(segments[j].startPoint());
            break;
        }
    }
    points.removeAll();
    for (const AcGePoint3d& p : kept) utility::addIfNew(points, p);
    if (!points.isEmpty()) points.append(closeWithFirst ? first : last);
}

void zorvUtils::GetInwardOrOutWardPoint(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& result, bool& flag) {
    const AcGeVector3d o = AcGeVector3d::kZAxis.crossProduct(a - b).normal() * a.distanceTo(b);
    const bool anticlockwise = CheckAntiClockWisePoints({b, a, a + o});
    result = flag == anticlockwise ? a + o : a - o;
}
