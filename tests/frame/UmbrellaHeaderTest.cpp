#include <gmock/gmock.h>

#include "vantrel/Vantrel.h"

namespace {

// The umbrella header compiles on its own, and with it every public header together.
TEST(UmbrellaHeader, NamesTheModulesClasses) {
    EXPECT_EQ(DbxUtils::kSuccess, 5100);
    EXPECT_EQ(sizeof(SectionType), sizeof(Adesk::Int32));
}

}  // namespace
