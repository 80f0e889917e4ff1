/*
 * Checks the linked value lists made by acutBuildList, the mapping from group codes to value
 * kinds, and the reading and setting of the NOMUTT system variable. A resbuf carries a type code
 * and a union, so the code decides which member of resval may be read. The same structure passes
 * values in and out of acedGetVar and acedSetVar.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/database/tables/ResultBuffer.h"
#include "host/database/tables/SystemVariables.h"

namespace {

// Releases the whole chain when the test ends, also when an ASSERT leaves it early.
struct ChainGuard {
    resbuf* chain;
    ~ChainGuard() { acutRelRb(chain); }
};

TEST(TablesResultBuffers, BuildListKeepsTypesValuesAndOrder) {
    const double point[3] = {1.5, -2.0, 3.25};
    // The arguments are pairs of code and value, closed by 0. They pass through a variable
    // argument list without conversion, so each value must already have the type its code calls
    // for; 160 needs a 64-bit integer.
    ChainGuard list{acutBuildList(1, L"first", 40, 2.5, 70, 7, 90, 70000, 10, point, 160, Adesk::Int64{1} << 40, RTSTR,
                                  L"plain", 0)};
    resbuf* link = list.chain;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->restype, 1);
    EXPECT_EQ(std::wstring(link->resval.rstring), L"first");
    link = link->rbnext;
    EXPECT_EQ(link->restype, 40);
    EXPECT_EQ(link->resval.rreal, 2.5);
    link = link->rbnext;
    EXPECT_EQ(link->resval.rint, 7);
    link = link->rbnext;
    // 70000 does not fit in 16 bits, so it shows that code 90 keeps the wider integer.
    EXPECT_EQ(link->resval.rlong, 70000);
    link = link->rbnext;
    EXPECT_EQ(link->resval.rpoint[0], 1.5);
    EXPECT_EQ(link->resval.rpoint[1], -2.0);
    EXPECT_EQ(link->resval.rpoint[2], 3.25);
    link = link->rbnext;
    EXPECT_EQ(link->resval.mnInt64, Adesk::Int64{1} << 40);
    link = link->rbnext;
    EXPECT_EQ(link->restype, RTSTR);
    EXPECT_EQ(std::wstring(link->resval.rstring), L"plain");
    // The closing 0 ends the list and adds no link of its own.
    EXPECT_EQ(link->rbnext, nullptr);
}

TEST(TablesResultBuffers, BuildListRefusesUnknownCodesAndNullTexts) {
    // One bad pair makes the whole call fail; the valid link before it is not returned on its own.
    EXPECT_EQ(acutBuildList(1, L"kept", 12345, 1.0, 0), nullptr);
    EXPECT_EQ(acutBuildList(1, L"kept", 300, static_cast<const ACHAR*>(nullptr), 0), nullptr);
    EXPECT_EQ(acutNewRb(12345), nullptr);
}

TEST(TablesResultBuffers, GroupCodesNameTheirValueKinds) {
    // The table includes result type codes such as RTSHORT beside group codes, and two codes, -1
    // and 18, that must not be recognised.
    const struct {
        int code;
        AcDb::DwgDataType type;
    } cases[] = {{1, AcDb::kDwgText},          {9, AcDb::kDwgText},
                 {10, AcDb::kDwg3Real},        {40, AcDb::kDwgReal},
                 {70, AcDb::kDwgInt16},        {90, AcDb::kDwgInt32},
                 {160, AcDb::kDwgInt64},       {290, AcDb::kDwgInt8},
                 {300, AcDb::kDwgText},        {330, AcDb::kDwgSoftPointerId},
                 {1000, AcDb::kDwgText},       {1071, AcDb::kDwgInt32},
                 {RTSHORT, AcDb::kDwgInt16},   {-1, AcDb::kDwgNotRecognized},
                 {18, AcDb::kDwgNotRecognized}};
    for (const auto& c : cases) EXPECT_EQ(acdbGroupCodeToType(c.code), c.type) << c.code;
}

TEST(TablesSystemVariables, NomuttTakesOnlyShortZeroOrOne) {
    resbuf value{};
    ASSERT_EQ(acedGetVar(L"NOMUTT", &value), RTNORM);
    EXPECT_EQ(value.restype, RTSHORT);
    EXPECT_EQ(value.resval.rint, 0);

    resbuf one{nullptr, RTSHORT, {}};
    one.resval.rint = 1;
    // The name is found whatever its case: it is set as nomutt and read as NoMutt.
    EXPECT_EQ(acedSetVar(L"nomutt", &one), RTNORM);
    ASSERT_EQ(acedGetVar(L"NoMutt", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 1);

    resbuf two = one;
    two.resval.rint = 2;
    // The value 0 would be in range, so only the type can cause the refusal.
    resbuf real{nullptr, RTREAL, {}};
    real.resval.rreal = 0.0;
    // RTREJ answers a known variable with an unsuitable value; RTERROR answers an unknown name or
    // a null argument.
    EXPECT_EQ(acedSetVar(L"NOMUTT", &two), RTREJ);
    EXPECT_EQ(acedSetVar(L"NOMUTT", &real), RTREJ);
    EXPECT_EQ(acedSetVar(L"NOMUTT", nullptr), RTERROR);
    EXPECT_EQ(acedSetVar(L"NOSUCHVARIABLE", &one), RTERROR);
    EXPECT_EQ(acedSetVar(nullptr, &one), RTERROR);
    EXPECT_EQ(acedGetVar(L"NOSUCHVARIABLE", &value), RTERROR);
    ASSERT_EQ(acedGetVar(L"NOMUTT", &value), RTNORM);
    // The value set earlier has survived all the failed calls.
    EXPECT_EQ(value.resval.rint, 1);

    // The variable is not tied to any object of this test, so it is put back to 0 for tests that
    // run later in the same process.
    one.resval.rint = 0;
    EXPECT_EQ(acedSetVar(L"NOMUTT", &one), RTNORM);
}

}  // namespace
