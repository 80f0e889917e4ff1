#include "modeler/Deadline.h"

#include <Standard_Failure.hxx>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <exception>
#include <string>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// How long, on the clock, the child may take for each second of processor time it may spend, before it is taken
/// to be stuck: a child that waits on a lock spends none.
constexpr double kClockPerProcessorSecond = 20;

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<size_t>(step);
    }
    return true;
}

[[noreturn]] void runChild(int fd, double seconds, const std::function<TopoDS_Shape()>& work) {
    // Past the soft limit the child is ended by a signal that would otherwise dump its core.
    const rlim_t soft = static_cast<rlim_t>(std::ceil(seconds));
    const rlimit limit{soft, soft + 1}, noCore{0, 0};
    if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_CPU, &limit) != 0) _exit(3);
    std::string bytes;
    try {
        bytes = toBytes(work());
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    }
    const bool sent = !bytes.empty() && writeAll(fd, bytes);
    close(fd);
    // No exit handlers run: they belong to the parent.
    _exit(sent ? 0 : 1);
}

/// Everything the child sends, until it closes its end or the clock runs out.
bool readAll(int fd, double clockSeconds, std::string& bytes) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    const double end = now() + clockSeconds;
    char buffer[65536];
    for (;;) {
        const double left = end - now();
        if (left <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::ceil(left * 1000)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

TopoDS_Shape madeWithin(double seconds, const std::function<TopoDS_Shape()>& work, double& spent) {
    spent = 0;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return {};
    }
    if (child == 0) {
        close(ends[0]);
        runChild(ends[1], seconds, work);
    }
    close(ends[1]);
    std::string bytes;
    const bool received = readAll(ends[0], (seconds + 1) * kClockPerProcessorSecond, bytes);
    close(ends[0]);
    if (!received) kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    spent = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    TopoDS_Shape made;
    if (fromBytes(bytes, made) != Acad::eOk) return {};
    return made;
}

}  // namespace modeler
