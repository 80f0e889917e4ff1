/*
 * Loads module libraries through AcRxLoadedModule and follows them from loading through messages
 * to unloading, or to a refusal with a reason. The module object's own answers are checked against
 * acrxDynamicLinker and GetModuleHandleW, whose records outlive that object. The tests load the
 * same library in turn, so each must leave it unloaded.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/runtime/AcRxModule.h"
#include "host/system/Modules.h"

namespace {

using Messages = std::vector<int>* (*)();
using LiveModules = int (*)();

std::wstring wide(const std::string& path) {
    return std::filesystem::path(path).wstring();
}

}  // namespace

TEST(Loader, DrivesAModuleThroughItsProtocolAndMessages) {
    std::string error;
    std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(LOADER_TEST_WHOLE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->apiVersion(), (std::array<Adesk::Int32, 4>{4, 3, 1, 0}));
    ASSERT_NE(module->moduleObject(), nullptr);
    EXPECT_EQ(module->moduleObject()->numRefs(), 1);

    // The module found its own path through the handle it was given, and announced it.
    const std::wstring path = wide(LOADER_TEST_WHOLE_PATH);
    EXPECT_TRUE(acrxDynamicLinker->isAppLoaded(path.c_str()));
    EXPECT_EQ(GetModuleHandleW(path.c_str()), module->handle());
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(module->handle()));
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(module->handle()));

    // Both functions belong to the module's library, so they are called only while it is loaded.
    auto messages = reinterpret_cast<Messages>(module->symbol("loaderTestMessages"));
    auto liveModules = reinterpret_cast<LiveModules>(module->symbol("loaderTestLiveModules"));
    ASSERT_NE(messages, nullptr);
    int packet = 0;
    EXPECT_EQ(module->sendMessage(AcRx::kLoadDwgMsg, &packet), AcRx::kRetOK);
    EXPECT_EQ(module->sendMessage(static_cast<AcRx::AppMsgCode>(17)), AcRx::kRetOK);
    // Code 17 was sent without a packet, so null must have replaced the &packet of the message
    // before it.
    EXPECT_EQ(*static_cast<void**>(module->symbol("loaderTestLastPacket")), nullptr);
    module->sendMessage(AcRx::kUnloadDwgMsg, &packet);
    EXPECT_EQ(*static_cast<void**>(module->symbol("loaderTestLastPacket")), &packet);
    // The test sent only the last three; 1 arrived during loading. Code 17 is passed on by number
    // like the others.
    EXPECT_THAT(*messages(), testing::ElementsAre(1, 3, 17, 4));
    EXPECT_EQ(liveModules(), 1);

    messages()->clear();
    // The unload message is the module's last; the module object is released before the library closes.
    const void* handle = module->handle();
    EXPECT_EQ(module->unload(), AcRx::kRetOK);
    EXPECT_FALSE(module->isLoaded());
    EXPECT_FALSE(acrxDynamicLinker->isAppLoaded(path.c_str()));
    // What the module announced goes with it: a module loaded later may be given the same handle.
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(handle));
    // Both answers are the reverse of those given for this handle while the module was loaded.
    EXPECT_FALSE(acrxDynamicLinker->isAppMDIAware(handle));
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    // The object outlives its library: messages and a second unload now return an error.
    EXPECT_EQ(module->sendMessage(AcRx::kLoadDwgMsg), AcRx::kRetError);
    EXPECT_EQ(module->unload(), AcRx::kRetError);
}

TEST(Loader, DeletingTheLoadedModuleUnloadsIt) {
    std::string error;
    std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(LOADER_TEST_WHOLE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    auto messages = reinterpret_cast<Messages>(module->symbol("loaderTestMessages"));
    // Drops what loading recorded, so that only the save message is left to compare.
    messages()->clear();
    module->sendMessage(AcRx::kSaveMsg);
    EXPECT_THAT(*messages(), testing::ElementsAre(AcRx::kSaveMsg));
    // With the object gone, only the linker can show that its destructor unloaded the module.
    module.reset();
    EXPECT_FALSE(acrxDynamicLinker->isAppLoaded(wide(LOADER_TEST_WHOLE_PATH).c_str()));
}

TEST(Loader, RefusesModulesItCannotDrive) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {LOADER_TEST_NO_ENTRY_POINT_PATH, "does not export acrxEntryPoint"},
        {LOADER_TEST_OTHER_INTERFACE_PATH, "interface version 3.3.1.0"},
        {"/no/such/module.dbx", "cannot open the module /no/such/module.dbx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(AcRxLoadedModule::load(c.path, error), nullptr);
        // Only part of the text is compared, so the message may say more around the reason.
        EXPECT_THAT(error, testing::HasSubstr(c.reason));
        // A refusal may come after the library was opened, as when its interface version is
        // rejected, so neither lookup may still find it.
        EXPECT_FALSE(acrxDynamicLinker->isAppLoaded(wide(c.path).c_str()));
        EXPECT_EQ(GetModuleHandleW(wide(c.path).c_str()), nullptr);
    }
}
