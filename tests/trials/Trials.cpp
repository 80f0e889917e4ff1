/*
 * Runs a family of seeded trials one after another on the calling thread and turns their verdicts
 * into a tally and test failures. For each trial `run` derives a seed, starts the `Watchdog`,
 * calls the body, stops the `Watchdog` and then counts the verdict. The `Watchdog` has a thread of
 * its own and shares the current trial and its bounds with the caller under one mutex; on an
 * overrun it reports the trial and ends the process. `expectFound` calls the body directly, with
 * neither time bound nor exception handling.
 */
#include "trials/Trials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <pthread.h>
#include <time.h>

namespace trials {

namespace {

// Each step can be undone, so different inputs always give different outputs. That lets
// neighbouring trial seeds, which differ by 1, start from unrelated numbers.
uint64_t mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

uint64_t hashOf(const char* text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // The cast keeps bytes above 127 from being sign-extended where `char` is signed, which would
    // change the hash between platforms.
    for (; *text != 0; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 0x100000001b3ull;
    return hash;
}

std::string formatted(const char* format, va_list arguments) {
    va_list copy;
    // The measuring pass uses up the list it is given, so it works on a copy and leaves
    // `arguments` for the pass that writes.
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(static_cast<size_t>(std::max(size, 0)), '\0');
    // The extra byte is the terminator, which lands on the string's own closing null.
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

// An unset or empty variable gives no value; text that is not wholly a number ends the program
// with status 2, so a mistyped setting cannot pass for the default. Base 0 reads the 0x form that
// `report` prints, and takes a leading 0 as octal: 010 is 8.
std::optional<uint64_t> environmentNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == 0) return std::nullopt;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (end == text || *end != 0) {
        std::fprintf(stderr, "%s=%s is not a number\n", name, text);
        std::exit(2);
    }
    return value;
}

std::optional<double> environmentReal(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == 0) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Written as a negated comparison so that NaN is turned away along with 0 and negative values.
    if (end == text || *end != 0 || !(value > 0)) {
        std::fprintf(stderr, "%s=%s is not a positive number\n", name, text);
        std::exit(2);
    }
    return value;
}

std::string testName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the name is "*", a filter that matches every test.
    return info == nullptr ? std::string("*") : std::string(info->test_suite_name()) + "." + info->name();
}

void report(FILE* out, const Trial& trial, const char* what, const std::string& why) {
    // The inputs carry their own line ends, so the replay settings start on a new line even when
    // nothing was noted.
    std::fprintf(out, "trial %s %s: seed 0x%016llx%s%s\n%s  replay: VANTREL_TRIAL_SEED=0x%016llx --gtest_filter=%s\n",
                 trial.family(), what, static_cast<unsigned long long>(trial.seed()), why.empty() ? "" : ": ",
                 why.c_str(), trial.inputs().c_str(), static_cast<unsigned long long>(trial.seed()),
                 testName().c_str());
}

/// Ends the program when the trial it watches runs past its bound.
// Bounds each trial by the processor time of the thread that runs it, so that a trial is judged by its own work and
// not by how loaded the machine is, and by a few times as much elapsed time, so that a trial that waits forever fails
// too.
class Watchdog {
public:
    // A bound of 10 s of processor time allows 40 s elapsed. Where the thread's clock cannot be
    // had, the factor is 1 and the 10 s are elapsed time.
    static constexpr double kElapsedPerProcessor = 4;

    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            // The flag is set under the lock so that the watcher cannot check it, miss the change
            // and then go to sleep. The join has to finish before the members the watcher uses are
            // destroyed.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    /// Starts the bound of a trial that the calling thread runs.
    void start(const Trial* trial, double seconds) {
        clockid_t clock{};
        // Takes the clock of the calling thread, which the watcher then reads from its own thread.
        // `start` must therefore be called on the thread that runs the trial.
        const bool timed = pthread_getcpuclockid(pthread_self(), &clock) == 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            trial_ = trial;
            timed_ = timed;
            clock_ = clock;
            processorBound_ = seconds;
            // The thread's clock covers its whole life, so the bound counts from here: with 7 s
            // already used and a bound of 2 s, the trial is ended at 9 s.
            processorStart_ = timed ? processorSeconds(clock) : 0;
            elapsedDeadline_ = std::chrono::steady_clock::now() +
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds * (timed ? kElapsedPerProcessor : 1)));
        }
        // Wakes the watcher, which may be waiting without a trial or until an earlier trial's
        // time.
        changed_.notify_all();
    }
    void stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Has to come before the trial is destroyed, since only a pointer is held. No wake is
        // needed: the watcher finds no trial when its wait next ends.
        trial_ = nullptr;
    }

private:
    static double processorSeconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    // Holds the mutex except while waiting, and looks at everything afresh after each wake, so an
    // early wake or a new trial needs no special handling.
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            if (trial_ == nullptr) {
                changed_.wait(lock);
                continue;
            }
            const double used = timed_ ? processorSeconds(clock_) - processorStart_ : 0;
            const auto now = std::chrono::steady_clock::now();
            if (timed_ && used >= processorBound_) hung("it ran past its time bound of processor time");
            if (now >= elapsedDeadline_) hung("it ran past its time bound of elapsed time");
            // Processor time runs no faster than the clock, so the bound cannot pass before the time it has left.
            auto wake = elapsedDeadline_;
            if (timed_) {
                // With a bound of 10 s and 3 s used, the next look is 7 s away; if the thread got
                // only half a processor meanwhile, 3.5 s are left and it waits again. The floor of
                // 1 ms keeps the loop from spinning near the bound.
                const auto left = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::max(processorBound_ - used, 1e-3)));
                wake = std::min(wake, now + left);
            }
            changed_.wait_until(lock, wake);
        }
    }

    // Called with the mutex held, so a trial that finishes just now blocks in `stop` and its
    // record stays alive while it is printed. `_Exit` skips destructors and exit handlers, which
    // could wait on the thread that is still busy.
    [[noreturn]] void hung(const char* why) {
        report(stderr, *trial_, "hung", why);
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const Trial* trial_ = nullptr;
    bool timed_ = false;
    clockid_t clock_{};
    double processorBound_ = 0;
    double processorStart_ = 0;
    std::chrono::steady_clock::time_point elapsedDeadline_;
    bool stopping_ = false;
    // Declared last so that it is constructed last: the thread starts at once and uses the members
    // above.
    std::thread thread_;
};

// Ordinary runs share this seed and so repeat the same trials each time.
constexpr uint64_t kRunSeed = 0x7e57c0de2026ull;
// Wrong trials beyond this many are only counted: 30 wrong ones give 12 full reports and one line
// for the other 18.
constexpr int kReportedWrong = 12;

}  // namespace

uint64_t Random::next() {
    // The step is odd, so the state passes through all 2^64 values before it repeats.
    state_ += 0x9e3779b97f4a7c15ull;
    return mix(state_);
}

double Random::uniform(double low, double high) {
    // The top 53 bits, as many as a double holds exactly, are scaled to a fraction from 0 up to
    // but not including 1. A draw with only its highest bit set gives 0.5, so `uniform(2, 6)`
    // returns 4.
    return low + (high - low) * (static_cast<double>(next() >> 11) * 0x1.0p-53);
}

int Random::integer(int low, int high) {
    // Widened to 64 bits so that the full range of int does not overflow. `low` must not exceed
    // `high`: `integer(0, -1)`, which `pick` would ask for on an empty vector, makes the span 0
    // and the remainder undefined.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(next() % span));
}

bool Random::chance(double probability) {
    // A draw is used up even for 0, which never succeeds, and 1, which always does, so changing a
    // probability leaves later inputs in step.
    return uniform(0, 1) < probability;
}

AcGeVector3d Random::direction() {
    // Equal steps of z cut bands of equal area from a sphere, so a uniform z and a uniform angle
    // favour no direction.
    const double z = uniform(-1, 1), angle = uniform(0, 2 * M_PI), across = std::sqrt(1 - z * z);
    return AcGeVector3d(across * std::cos(angle), across * std::sin(angle), z);
}

AcGeVector3d Random::squareTo(const AcGeVector3d& unit) {
    for (;;) {
        const AcGeVector3d other = direction();
        const AcGeVector3d square = other - unit * other.dotProduct(unit);
        // The length left is the sine of the angle between the two, so directions within about 5.7
        // degrees of the line are drawn again rather than scaled up from a small, inexact
        // remainder. About one in 200 is, so the number of draws is not fixed.
        if (square.length() > 0.1) return square / square.length();
    }
}

AcGePoint3d Random::point(double reach) {
    // Drawn z, y, x: the order in which the seeds kept as found cases have always drawn them.
    const double z = uniform(-reach, reach), y = uniform(-reach, reach), x = uniform(-reach, reach);
    return AcGePoint3d(x, y, z);
}

Verdict Verdict::refused(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Verdict verdict{Kind::refused, formatted(format, arguments)};
    va_end(arguments);
    return verdict;
}

Verdict Verdict::wrong(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Verdict verdict{Kind::wrong, formatted(format, arguments)};
    va_end(arguments);
    return verdict;
}

void Trial::note(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    inputs_ += "  " + formatted(format, arguments) + "\n";
    va_end(arguments);
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// GCC defines the macro, while Clang answers through `__has_feature`. The second test is nested
// because a compiler without `__has_feature` could not parse it in the same condition.
bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

double relative(double actual, double expected) {
    // Taking the larger magnitude makes the result the same with the values swapped: 9 and 10
    // differ by 0.1. Opposite signs can give up to 2.
    const double scale = std::max(std::abs(actual), std::abs(expected));
    return scale == 0 ? 0 : std::abs(actual - expected) / scale;
}

void expectFound(const char* family, const std::vector<FoundSeed>& cases, const std::function<Verdict(Trial&)>& body) {
    for (const FoundSeed& found : cases) {
        Trial trial(family, found.seed);
        const Verdict verdict = body(trial);
        // Only the kind is compared; the reason is printed but may change. A seed stands for its
        // case only while the body makes the same draws in the same order.
        EXPECT_EQ(verdict.kind, found.kind) << verdict.why << "\n" << trial.inputs();
    }
}

Tally run(const char* family, int count, double limitSeconds, const std::function<Verdict(Trial&)>& body) {
    const std::optional<uint64_t> replay = environmentNumber("VANTREL_TRIAL_SEED");
    const std::optional<double> soak = environmentReal("VANTREL_SOAK_SECONDS");
    const double scale = environmentReal("VANTREL_TRIAL_SCALE").value_or(1.0);
    const bool showRefusals = environmentNumber("VANTREL_TRIAL_REFUSALS").value_or(0) != 0;
    if (sanitized()) {
        // A count of 100 becomes 16 and a limit of 10 s becomes 40 s. At least one trial is kept
        // in either branch, however small the count or scale.
        count = std::max(1, count / 6);
        limitSeconds *= 4;
    } else {
        count = std::max(1, static_cast<int>(std::lround(count * scale)));
    }
    const uint64_t runSeed = soak ? std::random_device{}() * 0x100000000ull + std::random_device{}() : kRunSeed;
    const auto began = std::chrono::steady_clock::now();
    const auto elapsed = [&began] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };

    Tally tally;
    Watchdog watchdog;
    for (int index = 0;; ++index) {
        // A replay takes precedence over a soak, and a soak over the count. The soak's time is
        // checked only between trials, so the last one may run past it.
        if (replay ? index == 1 : soak ? elapsed() >= *soak : index == count) break;
        // The family's hash gives each family its own seeds, so renaming a family changes its
        // trials. The index is added after mixing, so raising the count keeps the earlier trials
        // as they were.
        Trial trial(family, replay ? *replay : mix(runSeed ^ hashOf(family)) + static_cast<uint64_t>(index));
        watchdog.start(&trial, limitSeconds);
        Verdict verdict;
        // An exception becomes a wrong verdict, so the remaining trials still run and `stop` is
        // reached before the trial goes out of scope.
        try {
            verdict = body(trial);
        } catch (const std::exception& error) {
            verdict = Verdict::wrong("threw %s", error.what());
        } catch (...) {
            verdict = Verdict::wrong("threw");
        }
        watchdog.stop();
        switch (verdict.kind) {
            case Verdict::Kind::right: ++tally.right; break;
            case Verdict::Kind::refused:
                ++tally.refused;
                if (replay || showRefusals) report(stdout, trial, "refused", verdict.why);
                break;
            case Verdict::Kind::wrong:
                if (++tally.wrong <= kReportedWrong) {
                    std::string text;
                    char* buffer = nullptr;
                    size_t size = 0;
                    if (FILE* out = open_memstream(&buffer, &size)) {
                        report(out, trial, "wrong", verdict.why);
                        // Closing the stream completes `buffer` and `size`, so they are read only
                        // afterwards. The buffer is then the caller's to free.
                        std::fclose(out);
                        text.assign(buffer, size);
                        std::free(buffer);
                    }
                    ADD_FAILURE() << text;
                }
                break;
        }
    }
    std::printf("trials %s: %d right, %d refused, %d wrong in %.1f s (run seed 0x%016llx)\n", family, tally.right,
                tally.refused, tally.wrong, elapsed(), static_cast<unsigned long long>(runSeed));
    if (tally.wrong > kReportedWrong)
        ADD_FAILURE() << tally.wrong - kReportedWrong << " more wrong trials in " << family;
    return tally;
}

}  // namespace trials
