#pragma once

// Seeded random trials. Each trial has a seed of its own, derived from the run's seed and the trial's number, and
// notes its inputs before it works: a wrong trial is reported with its family, seed and inputs, and a trial that
// runs past its time bound ends the program with the same report, so a hang is a failure.
//
// Environment:
//   VANTREL_TRIAL_SEED=0x...     replays the one trial with that seed in every family that runs
//   VANTREL_SOAK_SECONDS=N       runs each family with a fresh run seed for N seconds instead of its count
//   VANTREL_TRIAL_SCALE=F        runs F times each family's count (a soak ignores it)
//   VANTREL_TRIAL_REFUSALS=1     prints every refused trial with its seed, reason and inputs, as a replay does

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

namespace trials {

/// A small, fast generator with a fixed algorithm, so that a seed means the same inputs on every machine.
/// Draw each input in a statement or declarator of its own, never two in one call's arguments or one operator's
/// operands: their order there is the compiler's choice, and a seed must give the same inputs in every build.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next();
    /// Uniform in [low, high).
    double uniform(double low, double high);
    /// Uniform in [low, high], both ends included.
    int integer(int low, int high);
    bool chance(double probability);
    /// A unit vector, uniform over the sphere.
    AcGeVector3d direction();
    /// A unit vector square to the given unit vector, uniform about it.
    AcGeVector3d squareTo(const AcGeVector3d& unit);
    AcGePoint3d point(double reach);
    template <typename T>
    const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(integer(0, static_cast<int>(choices.size()) - 1))];
    }

private:
    uint64_t state_;
};

/// What a trial found.
struct Verdict {
    enum class Kind { right, refused, wrong };
    Kind kind = Kind::right;
    std::string why;

    static Verdict right() { return {}; }
    static Verdict refused(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static Verdict wrong(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

/// One trial: its generator and the record of its inputs.
class Trial {
public:
    Trial(const char* family, uint64_t seed) : random(seed), family_(family), seed_(seed) {}
    Random random;
    /// Appends a line to the trial's inputs, printed when it fails or hangs.
    void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& inputs() const { return inputs_; }
    uint64_t seed() const { return seed_; }
    const char* family() const { return family_; }

private:
    const char* family_;
    uint64_t seed_;
    std::string inputs_;
};

struct Tally {
    int right = 0;
    int refused = 0;
    int wrong = 0;
    int total() const { return right + refused + wrong; }
};

/// Runs the family's trials: `count` of them from the fixed run seed (a sixth under the sanitizers), or as many as
/// fit in a soak's time from a fresh one. Each trial is bounded by `limitSeconds` of its thread's processor time
/// (four times that under the sanitizers), and by four times that bound of elapsed time. A wrong trial is a test
/// failure naming its family, seed and inputs; refusals are counted and left to the caller to judge. Prints the tally.
Tally run(const char* family, int count, double limitSeconds, const std::function<Verdict(Trial&)>& body);

/// A seed at which a family's trial was found wrong, and the verdict it must have now.
struct FoundSeed {
    uint64_t seed;
    Verdict::Kind kind;
};

/// Replays the family's trial at each found seed and expects its verdict, naming the inputs where it differs.
void expectFound(const char* family, const std::vector<FoundSeed>& cases, const std::function<Verdict(Trial&)>& body);

/// The processor time that the calling thread has used, in seconds. Bounds on how long work takes are set on it, so
/// that they hold on a loaded machine as on a quiet one.
double threadSeconds();

/// Whether this build runs under the sanitizers, where everything is several times slower.
bool sanitized();

/// Relative difference of two values, against the larger of their magnitudes (0 when both are 0).
double relative(double actual, double expected);

}  // namespace trials
