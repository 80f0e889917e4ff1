/*
 * Sorts arrays in place by value, coordinate, distance or text. Apart from the strings, each sort
 * hands a shared selection sort two callbacks, one that reads the key at an index and one that
 * swaps two entries. Companion arrays go through the same swaps, so an entry stays at the same
 * index as the value it belongs to. Their lengths are checked before the first swap.
 */
#include "utility/Internal.h"

namespace {

template <class T>
void exchange(AcArray<T>& list, int i, int j) {
    list.swap(i, j);
}

// A longer companion array is accepted, and its surplus entries stay where they are. A shorter one
// would be indexed past its end by the swaps.
bool companionsFit(int count, const AcGeIntArray& indices) {
    return indices.length() >= count;
}

void sortByDistance(AcGePoint3dArray& points, AcGeIntArray* indices, const AcGePoint3d& reference, bool farFirst) {
    // Negating the distance reverses the order: distances 2 and 5 become keys -2 and -5, so the
    // farther point has the smaller key.
    const double sign = farFirst ? -1.0 : 1.0;
    utility::selectionSort(
        points.length(), [&](int i) { return sign * points[i].distanceTo(reference); },
        [&](int i, int j) {
            exchange(points, i, j);
            if (indices != nullptr) exchange(*indices, i, j);
        });
}

}  // namespace

bool zorvUtils::SortListOfDoubles(AcGeDoubleArray& values) {
    utility::selectionSort(
        values.length(), [&](int i) { return values[i]; }, [&](int i, int j) { exchange(values, i, j); });
    return !values.isEmpty();
}

bool zorvUtils::SortListOfDoubles(AcGeDoubleArray& values, AcGeIntArray& indices) {
    if (!companionsFit(values.length(), indices)) return false;
    utility::selectionSort(
        values.length(), [&](int i) { return values[i]; },
        [&](int i, int j) {
            exchange(values, i, j);
            exchange(indices, i, j);
        });
    return !values.isEmpty();
}

bool zorvUtils::SortListOfPoints(AcGePoint3dArray& points, const AcGePoint3d& reference, AcGeIntArray& indices1,
                                 AcGeIntArray& indices2) {
    const int count = points.length();
    if (!companionsFit(count, indices1) || !companionsFit(count, indices2)) return false;
    utility::selectionSort(
        count, [&](int i) { return points[i].distanceTo(reference); },
        [&](int i, int j) {
            exchange(points, i, j);
            exchange(indices1, i, j);
            exchange(indices2, i, j);
        });
    // A single point is a valid input but yields false, as there was nothing to order.
    return count > 1;
}

void zorvUtils::SortLineSegArray(AcGePoint3dArray& points, AcGeLineSeg3dArray& segments, const AcGePoint3d& reference) {
    if (segments.length() < points.length()) return;
    utility::selectionSort(
        points.length(), [&](int i) { return points[i].distanceTo(reference); },
        [&](int i, int j) {
            exchange(points, i, j);
            exchange(segments, i, j);
        });
}

// Case is ignored, and the strict comparison keeps the first of equal strings as the best. For b,
// A, a with indices 0, 1, 2 the first pass swaps b and A, the second b and a, which gives A, a, b
// with indices 1, 2, 0. When the index array is too short, nothing is changed.
void zorvUtils::SortListOfStrings(CStringArray& strings, AcGeIntArray& indices) {
    const int count = static_cast<int>(strings.GetSize());
    if (!companionsFit(count, indices)) return;
    for (int i = 0; i + 1 < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            if (strings[j].CompareNoCase(strings[best]) < 0) best = j;
        }
        if (best == i) continue;
        const CString held = strings[i];
        strings[i] = strings[best];
        strings[best] = held;
        exchange(indices, i, best);
    }
}

void zorvUtils::SortPointsFromLowestYCords(AcGePoint3dArray& points) {
    utility::selectionSort(
        points.length(), [&](int i) { return points[i].y; }, [&](int i, int j) { exchange(points, i, j); });
}

void zorvUtils::SortPointsFromLowestZCords(AcGePoint3dArray& points) {
    utility::selectionSort(
        points.length(), [&](int i) { return points[i].z; }, [&](int i, int j) { exchange(points, i, j); });
}

void zorvUtils::SortPointsFromReferencePoint(AcGePoint3dArray& points, AcGePoint3d reference,
                                             const Adesk::Int64& farFirst) {
    sortByDistance(points, nullptr, reference, farFirst != 0);
}

void zorvUtils::SortPointsFromReferencePoint(AcGePoint3dArray& points, AcGeIntArray& indices, AcGePoint3d reference,
                                             const Adesk::Int64& farFirst) {
    if (!companionsFit(points.length(), indices)) return;
    sortByDistance(points, &indices, reference, farFirst != 0);
}

// Keeps the first point, puts its nearest neighbour second, and orders the others by their
// distance from that second point, not from one another. The points (0,0), (4,3), (4,0), (0,3)
// become (0,0), (0,3), (4,3), (4,0). With at least 3 points, `rest` still has an entry when each
// first() is taken.
bool zorvUtils::SortPointsOnBoundary(AcGePoint3dArray& points) {
    if (points.length() < 3) return false;
    AcGePoint3dArray rest = points;
    const AcGePoint3d first = rest.first();
    rest.removeFirst();
    SortPointsFromReferencePoint(rest, first, 0);
    const AcGePoint3d second = rest.first();
    rest.removeFirst();
    SortPointsFromReferencePoint(rest, second, 0);
    AcGePoint3dArray result = {first, second};
    result.append(rest);
    points = result;
    return points.length() > 2;
}
