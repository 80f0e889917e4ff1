/*
 * Loads the built module as the host would, looks up its exported symbols, sends it the
 * application messages and unloads it, then loads it once more to show that nothing is left over
 * from the first time.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "host/runtime/AcRxModule.h"
#include "host/system/Modules.h"
#include "vantrel/frame/SteelDbxApp.h"

namespace {

TEST(Module, LoadsThroughTheProtocolAndAnswersEveryMessage) {
    std::string error;
    auto module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->apiVersion(), (std::array<Adesk::Int32, 4>{4, 3, 1, 0}));
    for (const char* name :
         {"odrxCreateModuleObject", "acrxGetApiVersion", "odrxGetAPIVersion", "acrxEntryPoint",
          "gbConnectionSymbolToggle", "gbFeatureToggle", "sOsnapToggle", "sConvertMode", "pFnUpdate"}) {
        EXPECT_NE(module->symbol(name), nullptr) << name;
    }
    // This symbol is data, not a function, so its address is read as a bool.
    EXPECT_EQ(*static_cast<bool*>(module->symbol("sConvertMode")), false);

    // Widens the path one character at a time, which is enough for an ASCII path.
    const std::wstring path(VANTREL_MODULE_PATH, VANTREL_MODULE_PATH + std::strlen(VANTREL_MODULE_PATH));
    EXPECT_TRUE(acrxDynamicLinker->isAppLoaded(path.c_str()));
    EXPECT_EQ(theApp.instance(), GetModuleHandleW(path.c_str()));
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(GetModuleHandleW(path.c_str())));

    for (int code = 0; code <= 17; ++code) {
        // The unload message is left out because the module is still needed; unload() ends it
        // below.
        if (code == AcRx::kUnloadAppMsg) continue;
        EXPECT_EQ(module->sendMessage(static_cast<AcRx::AppMsgCode>(code)), AcRx::kRetOK) << code;
    }
    // A code outside the known range must be answered with kRetOK too.
    EXPECT_EQ(module->sendMessage(static_cast<AcRx::AppMsgCode>(-1)), AcRx::kRetOK);

    EXPECT_EQ(module->unload(), AcRx::kRetOK);
    EXPECT_FALSE(acrxDynamicLinker->isAppLoaded(path.c_str()));

    // Loading again makes a new module object and registers afresh.
    module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    // A count of 1 shows that the new module object carries no reference from the first load.
    EXPECT_EQ(module->moduleObject()->numRefs(), 1);
    EXPECT_EQ(module->unload(), AcRx::kRetOK);
}

}  // namespace
