/*
 * Checks the sorting helpers of zorvUtils for numbers, points, segments and strings. They sort in
 * place, and several take companion lists that must be rearranged in step with the keys. The
 * companions usually start as 0, 1, 2 and so on, so that afterwards each entry names the old
 * position of its value. Besides plain order, the tests fix how ties fall and which inputs are
 * refused unchanged.
 */
#include <gmock/gmock.h>

#include "vantrel/utility/zorvUtils.h"

namespace {

using Points = AcGePoint3dArray;

TEST(UtilitySorting, DoublesAscendWithTheirIndices) {
    AcGeDoubleArray values = {2.5, -1.75, 0.5};
    AcGeIntArray indices = {0, 1, 2};
    ASSERT_TRUE(zorvUtils::SortListOfDoubles(values, indices));
    EXPECT_EQ(values, AcGeDoubleArray({-1.75, 0.5, 2.5}));
    // Read as old positions: -1.75 came from 1, 0.5 from 2 and 2.5 from 0.
    EXPECT_EQ(indices, AcGeIntArray({1, 2, 0}));
    AcGeDoubleArray empty;
    EXPECT_FALSE(zorvUtils::SortListOfDoubles(empty));
    // An index list shorter than the values changes nothing.
    AcGeIntArray shortList = {0};
    values = {3, 1, 2};
    EXPECT_FALSE(zorvUtils::SortListOfDoubles(values, shortList));
    EXPECT_EQ(values, AcGeDoubleArray({3, 1, 2}));
}

TEST(UtilitySorting, SelectionOrderDecidesTies) {
    // Keys 1, 1, 0: the 0 is exchanged with position 0, which moves the first 1 behind the second.
    AcGeDoubleArray values = {1, 1, 0};
    AcGeIntArray indices = {0, 1, 2};
    // After that exchange the two 1s are equal and stay put, which leaves the indices 2, 1, 0. A
    // stable sort would give 2, 0, 1, so the algorithm cannot be replaced without changing this
    // result.
    zorvUtils::SortListOfDoubles(values, indices);
    EXPECT_EQ(indices, AcGeIntArray({2, 1, 0}));
    // Equally near points: the earlier stays in front.
    Points points = {{5, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The last argument picks the direction: 0 puts the nearest first, 1 the farthest.
    zorvUtils::SortPointsFromReferencePoint(points, AcGePoint3d::kOrigin, 0);
    EXPECT_EQ(points[0], AcGePoint3d(0, 1, 0));
    EXPECT_EQ(points[1], AcGePoint3d(1, 0, 0));
    EXPECT_EQ(points[2], AcGePoint3d(5, 0, 0));
    zorvUtils::SortPointsFromReferencePoint(points, AcGePoint3d::kOrigin, 1);
    // (5, 0, 0) trades places with (0, 1, 0) at the front, so the tied pair comes out reversed.
    EXPECT_EQ(points, Points({{5, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
}

TEST(UtilitySorting, PointSortsCarryTheirCompanions) {
    Points points = {{0, 0, 9}, {0, 4, 1}, {0, -2, 5}};
    AcGeIntArray first = {10, 11, 12}, second = {20, 21, 22};
    // Two companion lists with different numbers follow the same exchanges, so a mix-up between
    // them would show.
    ASSERT_TRUE(zorvUtils::SortListOfPoints(points, {0, 0, 0}, first, second));
    EXPECT_EQ(first, AcGeIntArray({11, 12, 10}));  // distances 9, sqrt 17, sqrt 29
    EXPECT_EQ(second, AcGeIntArray({21, 22, 20}));

    Points byY = {{0, 4, 1}, {0, -2, 5}, {0, 0, 9}};
    // Only y is the key; the heights come out as 5, 9, 1. The call after it sorts the same list by
    // z alone.
    zorvUtils::SortPointsFromLowestYCords(byY);
    EXPECT_EQ(byY, Points({{0, -2, 5}, {0, 0, 9}, {0, 4, 1}}));
    zorvUtils::SortPointsFromLowestZCords(byY);
    EXPECT_EQ(byY, Points({{0, 4, 1}, {0, -2, 5}, {0, 0, 9}}));

    Points ends = {{3, 0, 0}, {1, 0, 0}};
    AcGeLineSeg3dArray segments = {AcGeLineSeg3d({3, 0, 0}, {4, 0, 0}), AcGeLineSeg3d({1, 0, 0}, {2, 0, 0})};
    // The points are the keys and the segments follow them by position, so both lists must be in
    // step on entry.
    zorvUtils::SortLineSegArray(ends, segments, AcGePoint3d::kOrigin);
    EXPECT_EQ(segments[0].startPoint(), AcGePoint3d(1, 0, 0));

    Points far = {{1, 0, 0}, {9, 0, 0}};
    AcGeIntArray indices = {0, 1};
    zorvUtils::SortPointsFromReferencePoint(far, indices, AcGePoint3d::kOrigin, 1);
    EXPECT_EQ(indices, AcGeIntArray({1, 0}));
}

TEST(UtilitySorting, StringsIgnoreLetterCase) {
    CStringArray strings;
    for (const wchar_t* text : {L"b", L"A", L"a", L"C"}) strings.Add(text);
    AcGeIntArray indices = {0, 1, 2, 3};
    zorvUtils::SortListOfStrings(strings, indices);
    // The order of "A" and "a" is left open, so the first two are compared without case. An
    // ordinary code comparison would put "C" ahead of "b".
    EXPECT_EQ(strings[0].CompareNoCase(L"a"), 0);
    EXPECT_EQ(strings[1].CompareNoCase(L"a"), 0);
    EXPECT_EQ(strings[2], CString(L"b"));
    EXPECT_EQ(strings[3], CString(L"C"));
    EXPECT_EQ(indices[2], 0);
    EXPECT_EQ(indices[3], 3);
}

TEST(UtilitySorting, BoundaryStartsWithTheFirstAndItsNearest) {
    Points points = {{0, 0, 0}, {10, 10, 0}, {0, 1, 0}, {3, 1, 0}, {10, 0, 0}};
    ASSERT_TRUE(zorvUtils::SortPointsOnBoundary(points));
    // After (0,0) and its nearest (0,1), the rest by distance from (0,1).
    EXPECT_EQ(points, Points({{0, 0, 0}, {0, 1, 0}, {3, 1, 0}, {10, 0, 0}, {10, 10, 0}}));
    Points two = {{0, 0, 0}, {1, 0, 0}};
    // Two points are refused and the list keeps its length.
    EXPECT_FALSE(zorvUtils::SortPointsOnBoundary(two));
    EXPECT_EQ(two.length(), 2);
}

}  // namespace
