// This program does not link the module: only so does unloading it really take it out of the process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxModule.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;
/// How much more heap may be in use after the last round than after the first: room for what the C library keeps
/// (freed chunks held in its per-thread cache, which counts as in use; the exit-handler list, which the second load
/// extends once; the loader's lists of the module's dependencies). None of it grows after a few dozen rounds, and all
/// of it is far below what one round's drawing takes.
constexpr std::size_t kHeapSlack = 64 * 1024;

const wchar_t* const kClassNames[] = {L"VantrelSteelComponent",  L"ProxyAssemblyComponent", L"StructureFeature",
                                      L"VTLFloorBoundaryEntity", L"VTLCurveEntity",         L"VTLGridSystemEntity",
                                      L"VTLAxisEntity",          L"VantrelSteelDimension",  L"StructureClashEntity",
                                      L"RepresentationEntity",   L"RepresentationView",     L"StructureSection",
                                      L"StructureViewBox",       L"StructureView",          L"StructureTag",
                                      L"StructureAnotation",     L"StructureDim",           L"StructureDataTable"};

/// Runs the example program to model its platform into the file; true when it says it did.
bool buildDrawing(const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = VANTREL_EXAMPLE_PATH, command = "build", target = file;
    char* arguments[] = {program.data(), command.data(), target.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool isMapped(const std::string& library) {
    const std::string real = fs::canonical(library).string();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(real) != std::string::npos) return true;
    }
    return false;
}

int registeredClasses() {
    int found = 0;
    for (const wchar_t* name : kClassNames) found += acrxFindClass(name) != nullptr ? 1 : 0;
    return found;
}

std::string narrow(const wchar_t* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text) out += static_cast<char>(*text);
    return out;
}

/// Opens the drawing, draws every entity of model space as the display does, and counts them by class.
std::map<std::string, int> openAndDraw(const std::wstring& file, AcRxLoadedModule& module) {
    std::map<std::string, int> classes;
    AcDbDatabase drawing(false);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    if (drawing.readDwgFile(file.c_str()) == Acad::eOk) {
        AcDbBlockTable* blocks = nullptr;
        AcDbBlockTableRecord* space = nullptr;
        if (drawing.getBlockTable(blocks, AcDb::kForRead) == Acad::eOk) {
            blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
            blocks->close();
        }
        AcDbBlockTableRecordIterator* walk = nullptr;
        if (space != nullptr) space->newIterator(walk);
        std::unique_ptr<AcDbBlockTableRecordIterator> owned(walk);
        for (; walk != nullptr && !walk->done(); walk->step()) {
            AcDbEntity* entity = nullptr;
            if (walk->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            AcGiRecordingViewportDraw draw;
            draw.display(entity);
            ++classes[narrow(entity->isA()->name())];
            entity->close();
        }
        if (space != nullptr) space->close();
    }
    // The host tells the module that the drawing goes before it closes it.
    module.sendMessage(AcRx::kUnloadDwgMsg);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return classes;
}

TEST(ModuleReload, AHundredRoundsAroundADrawingLeaveNothingBehind) {
    const fs::path file = fs::temp_directory_path() / ("module-reload-" + std::to_string(::getpid()) + ".vdw");
    ASSERT_TRUE(buildDrawing(file.string()));
    ASSERT_FALSE(isMapped(VANTREL_MODULE_PATH));
    ASSERT_EQ(registeredClasses(), 0);

    std::size_t heapAfterFirst = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::string error;
        std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
        ASSERT_NE(module, nullptr) << error;
        EXPECT_EQ(registeredClasses(), 18);
        const std::map<std::string, int> classes = openAndDraw(file.wstring(), *module);
        EXPECT_GT(classes.count("VantrelSteelComponent"), 0U);
        EXPECT_GT(classes.count("ProxyAssemblyComponent"), 0U);
        EXPECT_GT(classes.count("VTLAxisEntity"), 0U);
        EXPECT_EQ(module->unload(), AcRx::kRetOK);
        module.reset();
        EXPECT_FALSE(isMapped(VANTREL_MODULE_PATH));
        EXPECT_EQ(registeredClasses(), 0);
        if (round == 0) heapAfterFirst = mallinfo2().uordblks;
    }
    const std::size_t heapAfterLast = mallinfo2().uordblks;
    std::printf("heap in use after the first round %zu bytes, after the last %zu bytes\n", heapAfterFirst,
                heapAfterLast);
    EXPECT_LE(heapAfterLast, heapAfterFirst + kHeapSlack);
    fs::remove(file);
}

}  // namespace
