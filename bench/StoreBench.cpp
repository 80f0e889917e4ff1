// Opening and saving plant-sized drawings of wide-flange members, and reading one member's record. The program
// loads the module first, so the member class is known to the host.
//
// The drawings are made once per process, outside the timed parts, and their files live in a scratch folder of
// this process. Members are saved without bodies: a member's record holds its section and path, not its solid, so
// nothing is rebuilt for saving or opening.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/runtime/AcRxClass.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

namespace fs = std::filesystem;

struct WideFlange {
    double depth, width, flange, web;
};

// Rolled sizes from 200 to 600 deep, so that neighbouring members differ.
constexpr std::array<WideFlange, 8> kSizes = {{
    {200, 100, 8, 5.5},
    {250, 125, 9, 6},
    {300, 150, 10, 6.5},
    {350, 175, 11, 7},
    {400, 200, 13, 8},
    {450, 200, 14, 9},
    {500, 200, 16, 10},
    {600, 200, 17, 11},
}};

// Directions along the axes, in the plane and skew, each pointing both ways.
const std::array<AcGeVector3d, 10> kDirections = {
    AcGeVector3d(1, 0, 0),  AcGeVector3d(0, 1, 0),    AcGeVector3d(0, 0, 1),  AcGeVector3d(1, 1, 0),
    AcGeVector3d(1, 2, 3),  AcGeVector3d(-2, 1, 0.5), AcGeVector3d(0, -1, 0), AcGeVector3d(0, 0, -1),
    AcGeVector3d(3, -1, 2), AcGeVector3d(-1, -1, -1),
};

/// The i-th member of a plant: its size, direction, length and place all follow from i. The caller owns it.
std::unique_ptr<VantrelSteelComponent> plantMember(int i) {
    const WideFlange& size = kSizes[static_cast<std::size_t>(i) % kSizes.size()];
    const AcGeVector3d direction = kDirections[static_cast<std::size_t>(i / 3) % kDirections.size()].normal();
    const double length = 2000 + 250.0 * (i % 13);
    const int row = (i / 50) % 50, level = i / 2500;
    const AcGePoint3d start(6000.0 * (i % 50), 6000.0 * row, 4000.0 * level);
    const AcGePoint3d end = start + direction * length;

    auto member = std::make_unique<VantrelSteelComponent>(kWideFlange, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return member;
    data->SetDoubleValueAtField(profilekey::kDepth, size.depth);
    data->SetDoubleValueAtField(profilekey::kWidth, size.width);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, size.flange);
    data->SetDoubleValueAtField(profilekey::kWebThickness, size.web);
    data->set_normal(direction);
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(new AcDbLine(start, end));
    return member;
}

/// The scratch folder of this process, removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("vantrel-store-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring file(const std::string& name) const { return (path_ / name).wstring(); }

private:
    fs::path path_;
};

ScratchFolder& scratch() {
    static ScratchFolder folder;
    return folder;
}

/// Keeps a database the working one while it lives.
class WorkingDatabase {
public:
    explicit WorkingDatabase(AcDbDatabase& database) { acdbHostApplicationServices()->setWorkingDatabase(&database); }
    ~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
    WorkingDatabase(const WorkingDatabase&) = delete;
    WorkingDatabase& operator=(const WorkingDatabase&) = delete;
};

/// A new drawing of `count` plant members in model space; null when a member could not be appended.
std::unique_ptr<AcDbDatabase> makePlant(int count) {
    auto drawing = std::make_unique<AcDbDatabase>();
    const WorkingDatabase working(*drawing);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<VantrelSteelComponent> member = plantMember(i);
        AcDbObjectId id;
        if (DbxUtils::appendEnt(member.get(), id) != DbxUtils::kSuccess) return nullptr;
        member.release()->close();
    }
    return drawing;
}

/// The drawing of `count` plant members, made once per process.
AcDbDatabase* plant(int count) {
    static std::map<int, std::unique_ptr<AcDbDatabase>> plants;
    std::unique_ptr<AcDbDatabase>& drawing = plants[count];
    if (drawing == nullptr) drawing = makePlant(count);
    return drawing.get();
}

/// The file of the drawing of `count` plant members, saved once per process; empty when it cannot be made.
std::wstring plantFile(int count) {
    static std::map<int, std::wstring> files;
    std::wstring& file = files[count];
    if (!file.empty()) return file;
    AcDbDatabase* drawing = plant(count);
    const std::wstring name = scratch().file("plant-" + std::to_string(count) + ".vdw");
    if (drawing == nullptr) return {};
    const WorkingDatabase working(*drawing);
    if (drawing->saveAs(name.c_str()) == Acad::eOk) file = name;
    return file;
}

/// The heap in use, the large blocks that the allocator maps apart included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_SaveMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AcDbDatabase* drawing = plant(count);
    if (drawing == nullptr) {
        state.SkipWithError("the plant could not be made");
        return;
    }
    const std::wstring file = scratch().file("saved-" + std::to_string(count) + ".vdw");
    const WorkingDatabase working(*drawing);
    for (auto _ : state) {
        if (drawing->saveAs(file.c_str()) != Acad::eOk) {
            state.SkipWithError("the plant could not be saved");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The counter "KiBPerMember" is the heap that the opened drawing holds, per member; members have no bodies.
void BM_OpenMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::wstring file = plantFile(count);
    if (file.empty()) {
        state.SkipWithError("the plant could not be saved");
        return;
    }
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = heapInUse();
        {
            auto drawing = std::make_unique<AcDbDatabase>(false);
            const WorkingDatabase working(*drawing);
            state.ResumeTiming();
            const Acad::ErrorStatus status = drawing->readDwgFile(file.c_str());
            state.PauseTiming();
            held = static_cast<double>(heapInUse() - before);
            if (status != Acad::eOk) {
                state.SkipWithError("the plant could not be opened");
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["KiBPerMember"] = held / 1024 / count;
    state.SetItemsProcessed(state.iterations() * count);
}

/// The file of a drawing of `count` plant members, saved once per process by a drawing that is then let go, so
/// that what is measured while it is opened is the opened drawing alone; empty when it cannot be made.
std::wstring plantFileAlone(int count) {
    static std::map<int, std::wstring> files;
    std::wstring& file = files[count];
    if (!file.empty()) return file;
    const std::wstring name = scratch().file("alone-" + std::to_string(count) + ".vdw");
    std::unique_ptr<AcDbDatabase> drawing = makePlant(count);
    if (drawing == nullptr) return {};
    {
        const WorkingDatabase working(*drawing);
        if (drawing->saveAs(name.c_str()) == Acad::eOk) file = name;
    }
    drawing.reset();
    ::malloc_trim(0);
    return file;
}

/// The resident memory of this process, in bytes: now, and at its peak since `resetPeak`.
struct Resident {
    double now = 0;
    double peak = 0;
};

Resident resident() {
    Resident result;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const double kib = std::strtod(line.c_str() + line.find_first_of("0123456789"), nullptr);
        if (line.rfind("VmRSS:", 0) == 0) result.now = kib * 1024;
        if (line.rfind("VmHWM:", 0) == 0) result.peak = kib * 1024;
    }
    return result;
}

/// Lets the peak start again from what is resident now.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Opens a plant drawing that nothing else in the process holds. Its counters: "ResidentKiBPerMember", what the
// opened drawing keeps resident per member once the heap has given back its free pages (members have no bodies),
// and "PeakPerResident", the peak of resident memory while the file was opened over what the opened drawing
// keeps, both above what was resident before.
void BM_OpenPlant(benchmark::State& state, int count) {
    const std::wstring file = plantFileAlone(count);
    if (file.empty()) {
        state.SkipWithError("the plant could not be saved");
        return;
    }
    Resident before;
    Resident after;
    for (auto _ : state) {
        state.PauseTiming();
        ::malloc_trim(0);
        if (!resetPeak()) {
            state.SkipWithError("the peak of resident memory cannot be reset");
            return;
        }
        before = resident();
        {
            auto drawing = std::make_unique<AcDbDatabase>(false);
            const WorkingDatabase working(*drawing);
            state.ResumeTiming();
            const Acad::ErrorStatus status = drawing->readDwgFile(file.c_str());
            state.PauseTiming();
            // What the opened drawing holds is what stays resident once the heap gives back what is free.
            const double peak = resident().peak;
            ::malloc_trim(0);
            after = resident();
            after.peak = std::max(after.peak, peak);
            if (status != Acad::eOk) {
                state.SkipWithError("the plant could not be opened");
                return;
            }
        }
        state.ResumeTiming();
    }
    const double held = after.now - before.now;
    state.counters["ResidentKiBPerMember"] = held / 1024 / count;
    state.counters["PeakPerResident"] = held > 0 ? (after.peak - before.now) / held : 0;
    state.SetItemsProcessed(state.iterations() * count);
}

/// The members of the large plant: VANTREL_BENCH_PLANT when it is set to a count of at least 1000, else 100,000.
int largePlant() {
    const char* text = std::getenv("VANTREL_BENCH_PLANT");
    const long count = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return count >= 1000 && count <= 100000000 ? static_cast<int>(count) : 100000;
}

// The large plant against a tenth of it: time per member and memory at plant size. A plant of a million members
// takes half a minute to open, so it is opened once; smaller ones three times.
const bool kPlantsRegistered = [] {
    const int large = largePlant();
    benchmark::RegisterBenchmark("BM_OpenPlant", BM_OpenPlant, large)
        ->Iterations(1)
        ->Repetitions(large >= 1000000 ? 1 : 3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenPlantTenth", BM_OpenPlant, large / 10)
        ->Iterations(large / 10 <= 10000 ? 5 : 1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

/// The records of differing members as a drawing file holds them, each the bytes inside its frame.
std::vector<std::vector<Adesk::UInt8>> memberRecords(AcDbDatabase& drawing) {
    std::vector<std::vector<Adesk::UInt8>> records;
    for (int i = 0; i < 64; ++i) {
        std::unique_ptr<VantrelSteelComponent> member = plantMember(i * 7);
        AcDbRecordingFiler filer(AcDb::kFileFiler, &drawing);
        if (member->dwgOutFields(&filer) != Acad::eOk) return {};
        records.push_back(filer.recordBytes());
    }
    return records;
}

// Each record goes from its bytes through the host's filer into a new member, as the drawing reader takes it.
void BM_OpenMemberRecord(benchmark::State& state) {
    AcDbDatabase drawing;
    const WorkingDatabase working(drawing);
    const std::vector<std::vector<Adesk::UInt8>> records = memberRecords(drawing);
    const AcRxClass* memberClass = acrxFindClass(L"VantrelSteelComponent");
    if (records.empty() || memberClass == nullptr) {
        state.SkipWithError("no member records");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<Adesk::UInt8>& record = records[next];
        next = (next + 1) % records.size();
        AcDbRecordingFiler filer(AcDb::kFileFiler, &drawing);
        const std::unique_ptr<AcRxObject> made(memberClass->create());
        auto* member = dynamic_cast<VantrelSteelComponent*>(made.get());
        if (filer.setRecordBytes(record.data(), record.size()) != Acad::eOk || member == nullptr ||
            member->dwgInFields(&filer) != Acad::eOk) {
            state.SkipWithError("a member record could not be read");
            return;
        }
        benchmark::DoNotOptimize(member);
    }
}

}  // namespace

// A drawing of 100,000 members takes about a second to save or open, so each of five runs is a single one; the
// small drawing is saved ten and opened five times in each of its five runs, so that its time per member, which the
// big drawing's is compared with, is not one short moment's.
BENCHMARK(BM_SaveMembers)->Arg(10000)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMembers)->Arg(100000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMembers)->Arg(10000)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMembers)->Arg(100000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMemberRecord)->Unit(benchmark::kMicrosecond);
