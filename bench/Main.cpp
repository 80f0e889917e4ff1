// Runs every benchmark with repetitions, then checks each figure, a ratio of medians within this one run,
// against its limit: one line per figure, `name value limit ok|over`, and a non-zero exit when one is over or
// its benchmarks did not run. Further arguments go to Google Benchmark; with --benchmark_filter, a figure with a
// benchmark that the filter left out is not checked at all, rather than counted as a failure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/runtime/AcRxModule.h"

namespace {

/// A ratio of two median real times, scaled; or, with no denominator, a counter of the numerator's median run.
struct Figure {
    const char* name;
    const char* numerator;
    const char* denominator;  // null: the figure is the numerator's counter
    double scale;
    double limit;
    const char* counter = nullptr;
};

const Figure kFigures[] = {
    {"straight", "BM_MemberStraight", "BM_BarePrism", 1, 2},
    {"curved", "BM_MemberCurved", "BM_BareRevolution", 1, 2},
    {"haunched", "BM_MemberHaunched", "BM_BareHaunchedLofts", 1, 1},
    {"base-plate", "BM_BasePlate16Holes", "BM_BareBoxMinus16Cylinders", 1, 1},
    {"miter", "BM_MiterEnd", "BM_BareBeamCut", 1, 5},
    {"cope", "BM_CopeIntoWeb", "BM_BareBeamCut", 1, 10},
    // Time per member: the run over ten times as many members takes ten times as long when nothing grows.
    {"open-growth", "BM_OpenMembers/100000", "BM_OpenMembers/10000", 10000.0 / 100000.0, 1.3},
    {"save-growth", "BM_SaveMembers/100000", "BM_SaveMembers/10000", 10000.0 / 100000.0, 1.3},
    {"open", "BM_OpenMemberRecord", "BM_BarePrism", 1, 0.1},
    {"memory", "BM_OpenMembers/100000", nullptr, 1, 5, "KiBPerMember"},
    // The large plant has VANTREL_BENCH_PLANT members, 100,000 unless set; its tenth is compared with it.
    {"plant-growth", "BM_OpenPlant", "BM_OpenPlantTenth", 0.1, 1.2},
    {"open-peak", "BM_OpenPlant", nullptr, 1, 1.15, "PeakPerResident"},
    {"resident", "BM_OpenPlant", nullptr, 1, 3, "ResidentKiBPerMember"},
};

/// What one benchmark left: the median of its real time per iteration, in seconds, and its median counters.
struct Median {
    double seconds = 0;
    std::map<std::string, double> counters;
};

/// The benchmark's name with its arguments, without the suffixes that repetitions, iteration counts or time
/// settings add, so that a benchmark keeps its figure whatever it sets for itself.
std::string plainName(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    return name;
}

/// Google Benchmark's console table, keeping the medians for the figures.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    explicit FigureReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = plainName(run);
            seen_[name] = true;
            // A single repetition has no aggregates: its one run stands for the median.
            const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(isMedian || run.run_type == Run::RT_Iteration)) continue;
            Median& median = medians_[name];
            median.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters) median.counters[counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool seen(const char* name) const { return name != nullptr && seen_.count(name) != 0; }
    const Median* median(const char* name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, bool> seen_;
    std::map<std::string, Median> medians_;
};

/// The figure's value; false when a benchmark it needs has no median (it failed or did not run).
bool valueOf(const Figure& figure, const FigureReporter& reporter, double& value) {
    const Median* numerator = reporter.median(figure.numerator);
    if (numerator == nullptr) return false;
    if (figure.denominator == nullptr) {
        const auto found = numerator->counters.find(figure.counter);
        if (found == numerator->counters.end()) return false;
        value = found->second * figure.scale;
        return true;
    }
    const Median* denominator = reporter.median(figure.denominator);
    if (denominator == nullptr || !(denominator->seconds > 0)) return false;
    value = numerator->seconds / denominator->seconds * figure.scale;
    return true;
}

/// The value to three significant digits, or more where three would hide on which side of the limit it lies.
std::string shown(double value, double limit, bool ok) {
    char text[32];
    for (int digits = 3; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if ((std::strtod(text, nullptr) <= limit) == ok) break;
    }
    return text;
}

/// Prints one line per figure; false when one is over its limit or could not be computed.
bool checkFigures(const FigureReporter& reporter, bool filtered) {
    bool allOk = true;
    for (const Figure& figure : kFigures) {
        const bool ran =
            reporter.seen(figure.numerator) && (figure.denominator == nullptr || reporter.seen(figure.denominator));
        if (filtered && !ran) continue;
        double value = 0;
        if (!valueOf(figure, reporter, value)) {
            std::printf("%s missing %g over\n", figure.name, figure.limit);
            allOk = false;
            continue;
        }
        const bool ok = value <= figure.limit;
        std::printf("%s %s %g %s\n", figure.name, shown(value, figure.limit, ok).c_str(), figure.limit,
                    ok ? "ok" : "over");
        allOk = allOk && ok;
    }
    return allOk;
}

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that the caller's own flags, which come later, override them.
    std::vector<char*> arguments{argv[0]};
    // Five repetitions of a fifth of a second each give a steady median and keep the whole run near a minute.
    std::string repetitions = "--benchmark_repetitions=5", minimumTime = "--benchmark_min_time=0.2",
                aggregatesOnly = "--benchmark_display_aggregates_only=true";
    for (std::string* flag : {&repetitions, &minimumTime, &aggregatesOnly}) arguments.push_back(flag->data());
    bool filtered = false;
    // Google Benchmark colours its own reporter by --benchmark_color; this one follows the same flag.
    bool colour = ::isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
        filtered = filtered || startsWith(argv[i], "--benchmark_filter");
        if (startsWith(argv[i], "--benchmark_color=")) {
            const std::string value = argv[i] + std::strlen("--benchmark_color=");
            colour = value == "true" || value == "yes" || value == "1" || (value == "auto" && colour);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    std::string error;
    const std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    if (!module) {
        std::fprintf(stderr, "The module did not load: %s\n", error.c_str());
        return 1;
    }
    FigureReporter reporter(colour ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    const bool ok = checkFigures(reporter, filtered);
    module->unload();
    return ok ? 0 : 1;
}
