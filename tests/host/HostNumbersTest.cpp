/*
 * Pins the numbers of host enumerators and the type of the selection marker. The first test
 * compares a table of values at run time and reports each mismatch by name; the second rests
 * mostly on compile-time assertions, so breaking one stops the build.
 */
#include <gmock/gmock.h>

#include <type_traits>

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDb.h"

// Stored drawings, the module and its callers compare these numbers directly.

TEST(HostNumbers, StatusesFilerKindsAndSnapModesKeepTheirNumbers) {
    const struct {
        const char* name;
        int value, expected;
    } cases[] = {
        {"success", Acad::eOk, 0},
        {"not applicable", Acad::eNotApplicable, 2},
        {"invalid open state", Acad::eInvalidOpenState, 10},
        {"null entity", Acad::eNullEntityPointer, 20},
        {"key not found", Acad::eKeyNotFound, 22},
        {"filer error", Acad::eFilerError, 53},
        {"keep as proxy", Acad::eMakeMeProxy, 301},
        {"id translation filer", AcDb::kIdXlateFiler, 4},
        {"block cloning filer", AcDb::kWblockCloneFiler, 9},
        {"end snap", AcDb::kOsModeEnd, 1},
        {"middle snap", AcDb::kOsModeMid, 2},
        {"centre snap", AcDb::kOsModeCen, 3},
        {"node snap", AcDb::kOsModeNode, 4},
        {"perpendicular snap", AcDb::kOsModePerp, 8},
        {"nearest snap", AcDb::kOsModeNear, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(HostNumbers, SelectionMarkerIsItsOwnSixtyFourBitType) {
    static_assert(sizeof(Adesk::GsMarker) == 8);
    static_assert(!std::is_same_v<Adesk::GsMarker, int>);
    // An int must not turn into a marker by itself; the braces below ask for the conversion
    // explicitly.
    static_assert(!std::is_convertible_v<int, Adesk::GsMarker>);
    // The largest signed 64-bit value: cut to 32 bits on the way, it would come back as -1.
    const Adesk::GsMarker high{0x7FFF'FFFF'FFFF'FFFF};
    EXPECT_EQ(static_cast<Adesk::Int64>(high), 0x7FFF'FFFF'FFFF'FFFF);
}
