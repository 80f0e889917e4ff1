/*
 * Opens a regular file and reads it through a descriptor, recording why when that is not possible.
 * The constructor does the checks and leaves its verdict in failure_, which reading and release
 * consult before they touch the descriptor. The destructor closes a descriptor that has not been
 * released.
 */
#include "system/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace host {

namespace {

InputFile::Failure failureOfKind(mode_t mode) {
    if (S_ISREG(mode)) return InputFile::Failure::kNone;
    return S_ISDIR(mode) ? InputFile::Failure::kFolder : InputFile::Failure::kNotRegular;
}

}  // namespace

InputFile::InputFile(const std::string& path) {
    // The kind is asked before opening, so that opening a device has no effect on it, and again of the opened
    // file, which may have replaced the one asked about.
    struct stat status {};
    // This call follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &status) != 0) {
        fail(errno);
        return;
    }
    if ((failure_ = failureOfKind(status.st_mode)) != Failure::kNone) return;
    // Should a named pipe have taken the file's place, O_NONBLOCK keeps the open from waiting for
    // a writer. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
    // the descriptor out of programs started later.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) {
        fail(errno);
        return;
    }
    // A refusal here leaves the descriptor open; failure_ blocks its use and the destructor closes
    // it.
    if ((failure_ = failureOfKind(status.st_mode)) != Failure::kNone) return;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

InputFile::~InputFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// Each branch sets a failure other than kNone, which is what stops later reads. The error number
// is kept for the system's message in reason().
void InputFile::fail(int error) {
    error_ = error;
    switch (error) {
        case ENOENT:
        case ENOTDIR: failure_ = Failure::kMissing; break;
        case EACCES:
        case EPERM: failure_ = Failure::kNoPermission; break;
        case ELOOP: failure_ = Failure::kLinkLoop; break;
        default: failure_ = Failure::kOther; break;
    }
}

std::wstring InputFile::reason() const {
    switch (failure_) {
        case Failure::kNone: return {};
        case Failure::kMissing: return L"does not exist";
        case Failure::kNoPermission:
            return L"cannot be opened: there is no permission to read it or to search a folder on its path";
        case Failure::kLinkLoop: return L"cannot be opened: its path leads into a loop of symbolic links";
        case Failure::kFolder: return L"cannot be opened: it is a folder";
        case Failure::kNotRegular: return L"cannot be opened: it is not a regular file";
        case Failure::kOther: break;
    }
    const std::string message = std::error_code(error_, std::generic_category()).message();
    return L"cannot be opened: " + std::wstring(message.begin(), message.end());
}

long InputFile::read(std::uint8_t* buffer, std::size_t size) {
    if (failure_ != Failure::kNone) return -1;
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, size);
        // A signal that arrives before any byte is read gives EINTR, which is no failure, so the
        // read is tried again.
        if (count >= 0 || errno != EINTR) return count < 0 ? -1 : static_cast<long>(count);
    }
}

int InputFile::release() {
    const int descriptor = failure_ == Failure::kNone ? descriptor_ : -1;
    // Clearing the member keeps the destructor from closing a descriptor the caller now owns.
    if (descriptor >= 0) descriptor_ = -1;
    return descriptor;
}

bool InputFile::readAll(std::vector<std::uint8_t>& bytes) {
    if (failure_ != Failure::kNone) return false;
    // The size makes room for the bytes at once; what is read decides, should the file change meanwhile.
    bytes.reserve(bytes.size() + static_cast<std::size_t>(size_));
    // Reads go in pieces of up to 65536 bytes. A file of 150000 bytes may arrive as 65536, 65536
    // and 18928, and the 0 that follows ends the loop.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
    for (;;) {
        const long count = read(chunk.data(), chunk.size());
        // On a failure the bytes appended so far stay in the caller's vector.
        if (count <= 0) return count == 0;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
}

}  // namespace host
