#include <gtest/gtest.h>

#include <memory>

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

namespace {

AcRxObject* firstMaker() {
    return nullptr;
}

AcRxObject* secondMaker() {
    return new AcRxObject();
}

TEST(Runtime, AClassTakenBackPointsOnlyIntoItsNewRegistration) {
    AcRxClass* first =
        newAcRxClass(L"RtReloadedMaker", L"AcRxObject", 0, 0, 0, firstMaker, L"RTRELOADEDMAKER", L"Notice");
    const ACHAR* heldName = first->name();
    AcRxClass* protocol = newAcRxClass(L"RtReloadedProtocol", L"AcRxObject");
    static AcRxObject extension;
    first->addX(protocol, &extension);
    deleteAcRxClass(first);

    // The earlier registration's constructor and extension may lie in a module that is gone by now.
    AcRxClass* again =
        newAcRxClass(L"RtReloadedMaker", L"AcRxObject", 0, 0, 0, secondMaker, L"RTRELOADEDMAKER", L"Notice");
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->getX(protocol), nullptr);
    EXPECT_EQ(again->queryX(protocol), nullptr);
    EXPECT_EQ(again->myParent(), acrxFindClass(L"AcRxObject"));
    EXPECT_STREQ(heldName, L"RtReloadedMaker");  // a name taken before stays readable
    std::unique_ptr<AcRxObject> made(again->create());
    EXPECT_NE(made, nullptr);

    // A registration that is still in place is answered as it stands.
    EXPECT_EQ(newAcRxClass(L"RtReloadedMaker", L"AcRxObject", 0, 0, 0, firstMaker, L"RTRELOADEDMAKER", L"Notice"),
              again);
    made.reset(again->create());
    EXPECT_NE(made, nullptr);
    deleteAcRxClass(again);
    deleteAcRxClass(protocol);
}

}  // namespace
