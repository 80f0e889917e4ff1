#pragma once

// A bound on the kernel's own work, for the algorithms that can grind on for minutes on awkward input.

#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>

#include <TopoDS_Shape.hxx>

#include <ctime>
#include <functional>

namespace modeler {

/// Under the sanitizers the kernel runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kSlowdown = 6;
#else
constexpr double kSlowdown = 1;
#endif
#else
constexpr double kSlowdown = 1;
#endif

/// Breaks off the kernel's work once this thread has spent the time on it. The time is the thread's own processor
/// time, not the clock's, so that a loaded machine refuses no more than an idle one. Pass `Start()` as the range of
/// the algorithm, and ask `expired()` afterwards: an algorithm broken off may still answer "done".
class Deadline : public Message_ProgressIndicator {
public:
    explicit Deadline(double seconds) : end_(spent() + seconds) {}
    Standard_Boolean UserBreak() override { return expired(); }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
    bool expired() const { return spent() > end_; }

private:
    static double spent() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }
    double end_;
};

/// The shape that the work makes in a child process of this one, which may spend at most the seconds of processor
/// time on it; null where the work made none, threw, or ran out of time. Some of the kernel's algorithms look for a
/// break only between their steps, and one step can grind for minutes; run apart, the work is stopped wherever it
/// is, and all it held goes with the child. The work must need no other thread of this process. `spent` is set to
/// the processor time that the child took.
TopoDS_Shape madeWithin(double seconds, const std::function<TopoDS_Shape()>& work, double& spent);

}  // namespace modeler
