#include <gtest/gtest.h>

#include "host/runtime/AcRxClass.h"

namespace {

TEST(Runtime, AClassRegisteredAgainAsBeforeTakesBackItsDescriptor) {
    AcRxClass* first = newAcRxClass(L"RtReloaded", L"AcDbObject", 31, 125, 0, nullptr, L"RTRELOADED", L"Notice");
    deleteAcRxClass(first);
    AcRxClass* again = newAcRxClass(L"RtReloaded", L"AcDbObject", 31, 125, 0, nullptr, L"RTRELOADED", L"Notice");
    EXPECT_EQ(again, first);
    EXPECT_EQ(acrxFindClass(L"RtReloaded"), first);
    deleteAcRxClass(again);

    // Registered otherwise, the name gets a descriptor of its own.
    AcRxClass* other = newAcRxClass(L"RtReloaded", L"AcDbObject", 31, 125, 0, nullptr, L"RTRELOADED", L"Other");
    EXPECT_NE(other, first);
    EXPECT_EQ(acrxFindClass(L"RtReloaded"), other);
    deleteAcRxClass(other);
}

}  // namespace
