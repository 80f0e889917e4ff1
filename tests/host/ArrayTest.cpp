/*
 * Checks on one array that appending it to itself gives 1, 2, 1, 2, which then loses its first 2.
 */
#include <gmock/gmock.h>

#include "host/AcArray.h"

using testing::ElementsAre;

TEST(Array, AppendsItselfAndRemovesOnlyTheFirstMatch) {
    AcArray<int> numbers{1, 2};
    numbers.append(numbers);
    EXPECT_TRUE(numbers.remove(2));
    EXPECT_FALSE(numbers.remove(7));
    EXPECT_THAT(numbers, ElementsAre(1, 1, 2));
}
