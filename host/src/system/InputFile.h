#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// A regular file opened for reading. Opening never waits: a named pipe, a device or a socket is refused without
/// being opened for its contents, and the file whose kind was checked is the one that is read.
class InputFile {
public:
    enum class Failure { kNone, kMissing, kNoPermission, kLinkLoop, kFolder, kNotRegular, kOther };

    /// Opens the file at the path, in the operating system's spelling.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    Failure failure() const { return failure_; }
    /// Why the file cannot be read, as words that follow its name ("does not exist"); empty when it is open.
    std::wstring reason() const;
    /// Reads up to `size` bytes into `buffer`: the count read, 0 at the end of the file, -1 when reading fails.
    long read(std::uint8_t* buffer, std::size_t size);
    /// Appends the file's bytes; false when reading fails.
    bool readAll(std::vector<std::uint8_t>& bytes);
    /// Hands the open descriptor to the caller, who closes it; -1 when the file is not open.
    int release();

private:
    void fail(int error);

    int descriptor_ = -1;
    Failure failure_ = Failure::kNone;
    int error_ = 0;
    std::uint64_t size_ = 0;
};

}  // namespace host
