#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "database/DatabaseData.h"
#include "database/RecordCodec.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbEntity.h"
#include "host/database/AcDbProxy.h"
#include "host/database/AcDbRecordingFiler.h"
#include "system/InputFile.h"

// A drawing file: eight bytes of signature, the format version, then frames. Every frame is the marker "VFRM",
// a kind byte, the frame's class, the object's handle and its owner's, the length of the record and the record
// itself, and a CRC-32 of everything from the kind byte to the end of the record. The first frame holds the
// drawing's own fields, the last one counts the object frames. Objects that are not entities (tables,
// dictionaries and the like) come first, so that entities can look them up while they are read.
//
// In version 1 every frame names its class by three texts: the class name, DXF name and proxy notice. Version 2
// writes those texts once for each class, in a class frame that comes before the first object of the class;
// class frames are numbered from 0 in the order they come, and object and entity frames name their class by that
// number. The drawing's own frame, class frames and the last frame keep the three texts.

namespace {

constexpr std::uint8_t kSignature[8] = {'V', 'T', 'L', 'D', 'R', 'A', 'W', 0x1A};
constexpr std::uint32_t kFirstFormatVersion = 1;
constexpr std::uint32_t kFormatVersion = 2;
constexpr std::uint32_t kFrameMarker = 0x4D524656;
/// The last frame counts the object and entity frames in a 32-bit integer.
constexpr std::uint64_t kMostObjectFrames = std::numeric_limits<Adesk::Int32>::max();

enum FrameKind : std::uint8_t {
    kHeaderFrame = 1,
    kObjectFrame = 2,
    kEntityFrame = 3,
    kEndFrame = 4,
    kClassFrame = 5,
};

bool isObjectFrame(std::uint8_t kind) {
    return kind == kObjectFrame || kind == kEntityFrame;
}

/// What names an object's class in a drawing file, and what a proxy of the class keeps.
struct ClassNames {
    std::wstring className;
    std::wstring dxfName;
    std::wstring notice;

    bool operator<(const ClassNames& other) const {
        return std::tie(className, dxfName, notice) < std::tie(other.className, other.dxfName, other.notice);
    }
};

struct Frame {
    std::size_t offset = 0;
    FrameKind kind = kObjectFrame;
    ClassNames names;
    /// In a file of version 2, the number of the class frame that an object frame names.
    std::uint32_t classNumber = 0;
    std::uint64_t handle = 0;
    std::uint64_t owner = 0;
    std::vector<std::uint8_t> record;
};

std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t wide : text) {
        const auto c = static_cast<std::uint32_t>(wide);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1U << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

/// Writes a frame of the current version: object and entity frames name their class by `classNumber`, the
/// others by their three texts.
void writeFrame(ByteWriter& out, const Frame& frame) {
    out.u32(kFrameMarker);
    const std::size_t start = out.bytes().size();
    out.u8(frame.kind);
    if (isObjectFrame(frame.kind)) {
        out.u32(frame.classNumber);
    } else {
        out.text(frame.names.className);
        out.text(frame.names.dxfName);
        out.text(frame.names.notice);
    }
    out.u64(frame.handle);
    out.u64(frame.owner);
    out.u32(static_cast<std::uint32_t>(frame.record.size()));
    out.raw(frame.record);
    out.u32(crcOf(out.bytes().data() + start, out.bytes().size() - start));
}

/// A drawing file read from the front through a window of its bytes, so that opening holds no more of the file
/// than the frame being read. The window grows with what the file really holds, never with a length that its
/// bytes claim.
class FileWindow {
public:
    explicit FileWindow(host::InputFile& in) : in_(in) {}

    /// Makes `count` bytes from the window's start readable at `data()`; false when the file ends first or
    /// cannot be read.
    bool have(std::size_t count) {
        while (end_ - begin_ < count) {
            if (ended_ || failed_) return false;
            if (begin_ > 0) {
                std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
                end_ -= begin_;
                offset_ += begin_;
                begin_ = 0;
            }
            if (end_ == buffer_.size()) buffer_.resize(std::max(kChunk, 2 * buffer_.size()));
            const long count = in_.read(buffer_.data() + end_, buffer_.size() - end_);
            failed_ = count < 0;
            ended_ = count == 0;
            end_ += static_cast<std::size_t>(std::max(count, 0L));
        }
        return true;
    }

    const std::uint8_t* data() const { return buffer_.data() + begin_; }
    std::size_t available() const { return end_ - begin_; }
    /// Moves the window's start past bytes that `have` made readable.
    void consume(std::size_t count) { begin_ += count; }
    /// The file offset of the window's start.
    std::size_t offset() const { return offset_ + begin_; }
    /// True when reading the file failed, as opposed to the file ending.
    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    host::InputFile& in_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t offset_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

/// Reads the fields of one frame, which stay in the window until the frame is whole.
class FrameCursor {
public:
    explicit FrameCursor(FileWindow& file) : file_(file) {}

    bool u8(std::uint8_t& value) { return fixed(1, value); }
    bool u32(std::uint32_t& value) { return fixed(4, value); }
    bool u64(std::uint64_t& value) { return fixed(8, value); }
    bool text(std::wstring& value) {
        std::uint32_t count = 0;
        if (!file_.have(at_ + 4)) return false;
        ByteReader counted(file_.data() + at_, 4);
        counted.u32(count);
        if (!file_.have(at_ + 4 + 4 * std::size_t{count})) return false;
        ByteReader in(file_.data() + at_, 4 + 4 * std::size_t{count});
        if (!in.text(value)) return false;
        at_ += in.offset();
        return true;
    }
    bool raw(std::size_t count, std::vector<std::uint8_t>& value) {
        if (!file_.have(at_ + count)) return false;
        value.assign(file_.data() + at_, file_.data() + at_ + count);
        at_ += count;
        return true;
    }
    /// The bytes read so far, from the frame's marker on.
    std::size_t read() const { return at_; }

private:
    template <class T>
    bool fixed(std::size_t size, T& value) {
        if (!file_.have(at_ + size)) return false;
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < size; ++i) result |= std::uint64_t{file_.data()[at_ + i]} << (8 * i);
        value = static_cast<T>(result);
        at_ += size;
        return true;
    }

    FileWindow& file_;
    std::size_t at_ = 0;
};

/// Reads one frame of a file of the version and moves the window past it; on failure `reason` says what is
/// wrong and `faultOffset` where.
bool readFrame(FileWindow& file, std::uint32_t version, Frame& frame, std::wstring& reason, std::size_t& faultOffset) {
    frame.offset = file.offset();
    faultOffset = frame.offset;
    FrameCursor in(file);
    std::uint32_t marker = 0;
    if (!in.u32(marker)) {
        reason = L"the file ends before its last frame";
        return false;
    }
    if (marker != kFrameMarker) {
        reason = L"no frame begins here";
        return false;
    }
    const std::size_t start = in.read();
    std::uint8_t kind = 0;
    std::uint32_t length = 0;
    std::uint32_t crc = 0;
    if (!in.u8(kind)) {
        reason = L"the frame is cut off";
        return false;
    }
    const bool known = kind >= kHeaderFrame && kind <= (version == kFirstFormatVersion ? kEndFrame : kClassFrame);
    // From version 2 on, what follows the kind byte depends on it.
    if (version != kFirstFormatVersion && !known) {
        reason = L"the frame has an unknown kind";
        return false;
    }
    frame.names = {};
    bool whole = version != kFirstFormatVersion && isObjectFrame(kind)
                     ? in.u32(frame.classNumber)
                     : in.text(frame.names.className) && in.text(frame.names.dxfName) && in.text(frame.names.notice);
    whole = whole && in.u64(frame.handle) && in.u64(frame.owner) && in.u32(length) && in.raw(length, frame.record);
    const std::size_t checked = in.read();
    if (!whole || !in.u32(crc)) {
        reason = L"the frame is cut off";
        return false;
    }
    if (crc != crcOf(file.data() + start, checked - start)) {
        reason = frame.names.className.empty()
                     ? std::wstring(L"the frame fails its checksum")
                     : L"the frame of class \"" + frame.names.className + L"\" fails its checksum";
        return false;
    }
    if (!known) {
        reason = L"the frame has an unknown kind";
        return false;
    }
    frame.kind = static_cast<FrameKind>(kind);
    file.consume(in.read());
    return true;
}

/// Why the reader refuses the handles of an object's frame, or null when it takes them.
const wchar_t* handleRefusal(const Frame& frame) {
    if (frame.handle == 0 || frame.handle == kNoHandleLeft || frame.owner == kNoHandleLeft) {
        return L"the frame names a number that is no handle";
    }
    return nullptr;
}

/// Why the reader refuses an object's frame on its own, or null when it takes it.
const wchar_t* objectFrameRefusal(const Frame& frame, const ClassNames& names) {
    return names.className.empty() ? L"the frame names no class" : handleRefusal(frame);
}

/// Why the reader refuses the drawing's own record, or null when it takes it: a handle seed of 0 is one that has
/// run past the largest handle and leaves none to give out.
const wchar_t* headerRefusal(const std::vector<AcDbFilerItem>& items) {
    const auto word = [&](std::size_t i) {
        const Adesk::Int64* value = items.size() > i && items[i].kind == AcDbFilerItem::kUInt32
                                        ? std::get_if<Adesk::Int64>(&items[i].value)
                                        : nullptr;
        return value != nullptr ? std::optional<Adesk::Int64>(*value) : std::nullopt;
    };
    const std::optional<Adesk::Int64> high = word(1), low = word(2);
    return high == 0 && low == 0 ? L"its handle seed is 0, which leaves no handle to give out" : nullptr;
}

bool holdsOnlyCharacters(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) <= 0x10FFFF; });
}

bool holdsOnlyCharacters(const ClassNames& names) {
    return holdsOnlyCharacters(names.className) && holdsOnlyCharacters(names.dxfName) &&
           holdsOnlyCharacters(names.notice);
}

/// Why the reader would refuse a frame that a save is about to write, or null when it will read it: what it
/// refuses of a frame on its own, and what cannot be written so that it reads back. An object's class names go
/// into its class frame, which `ClassesWritten` checks.
const wchar_t* unreadableFrame(const Frame& frame) {
    if (frame.record.size() > std::numeric_limits<std::uint32_t>::max()) return L"its record is too long for a frame";
    if (isObjectFrame(frame.kind)) return handleRefusal(frame);
    if (!holdsOnlyCharacters(frame.names)) return L"its class names hold a number that is no character";
    std::vector<AcDbFilerItem> items;
    std::size_t offset = 0;
    if (!decodeRecord(frame.record, nullptr, items, offset)) return L"its record holds a number that is no character";
    return frame.kind == kHeaderFrame ? headerRefusal(items) : nullptr;
}

/// Writes the frame unless the reader would refuse it; `error` then says which frame and why.
bool writeReadable(ByteWriter& out, const Frame& frame, std::wstring& error) {
    const wchar_t* unreadable = unreadableFrame(frame);
    if (unreadable == nullptr) {
        writeFrame(out, frame);
        return true;
    }
    const std::wstring what = frame.kind == kHeaderFrame ? L"the drawing's own record"
                              : frame.kind == kEndFrame  ? L"the count of objects"
                                                         : L"the object of handle " + AcDbHandle(frame.handle).text();
    error = what + L" cannot be saved so that it opens again: " + unreadable;
    return false;
}

bool userInGroup(gid_t group) {
    if (::getegid() == group) return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

/// Why a save must not replace the existing file, or null when it may. A save replaces only a regular file that
/// the file's own write bit for this user (owner's, group's or others', as for a direct write) lets them write;
/// root is held to the same bits, so that a write-protected drawing is not replaced by anyone's save.
const wchar_t* replacementRefusal(const struct stat& existing) {
    if (S_ISDIR(existing.st_mode)) return L"it is a folder";
    if (!S_ISREG(existing.st_mode)) return L"it is not a regular file";
    mode_t writeBit = S_IWOTH;
    if (::geteuid() == existing.st_uid) {
        writeBit = S_IWUSR;
    } else if (userInGroup(existing.st_gid)) {
        writeBit = S_IWGRP;
    }
    return (existing.st_mode & writeBit) != 0 ? nullptr : L"it is write-protected";
}

/// As much of a file's name as leaves room in a name of the longest length for a hidden saving file's prefix
/// and suffix, cut between characters.
std::string nameStart(const std::string& name) {
    constexpr std::size_t kLongest = 200;
    if (name.size() <= kLongest) return name;
    std::size_t end = kLongest;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

/// The file that a save writes before it replaces the target. It has no name while it is written, where the file
/// system allows that, so that a save that fails or is killed leaves nothing behind; elsewhere, and for the
/// moment before the rename, it has a hidden name beside the target. A file that is not kept is removed.
class SavingFile {
public:
    SavingFile() = default;
    SavingFile(const SavingFile&) = delete;
    SavingFile& operator=(const SavingFile&) = delete;
    ~SavingFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!path_.empty() && !kept_) std::remove(path_.c_str());
    }

    /// Makes the file with, where the process may give them, the owner and group of the file that it is to
    /// replace (null for none): root keeps both, another user a group that it belongs to. `sync` gives it the mode.
    bool open(const std::string& folder, const std::string& hidden, mode_t mode, const struct stat* replaced) {
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (descriptor_ < 0) {
            std::string name = hidden + "XXXXXX";
            descriptor_ = ::mkstemp(name.data());
            if (descriptor_ < 0) return false;
            path_ = name;
        }
        if (replaced != nullptr && ::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0 &&
            ::fchown(descriptor_, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
            // Without the right to give the file away, it stays the saving user's, in the group a new file gets.
        }
        mode_ = mode;
        return true;
    }

    /// Appends the bytes to the file.
    bool write(const std::vector<std::uint8_t>& bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            written += static_cast<std::size_t>(count);
        }
        // Writeback of each part starts at once, so that the closing sync waits only for the last one.
        ::sync_file_range(descriptor_, static_cast<off_t>(size_), static_cast<off_t>(written), SYNC_FILE_RANGE_WRITE);
        size_ += written;
        return true;
    }

    /// Gives the file its mode, which goes last since a change of owner and a write by anyone but root clear the
    /// set-user and set-group bits, and writes what the file holds through to the disk.
    bool sync() {
        ::fchmod(descriptor_, mode_);
        return ::fsync(descriptor_) == 0;
    }

    /// Gives an unnamed file a hidden name, and closes the file.
    bool name(const std::string& hidden) {
        if (path_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
            for (unsigned attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
                const std::string candidate = hidden + std::to_string(::getpid()) + "-" + std::to_string(attempt);
                // Without /proc the file is named through its descriptor, which needs more rights.
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                    (errno == ENOENT && ::linkat(descriptor_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
                    path_ = candidate;
                } else if (errno != EEXIST) {
                    break;
                }
            }
        }
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        return closed && !path_.empty();
    }

    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    int descriptor_ = -1;
    std::string path_;
    std::size_t size_ = 0;
    mode_t mode_ = 0;
    bool kept_ = false;
};

}  // namespace

/// The drawing file that a save writes, through a buffer, into a `SavingFile` that takes the target's place only
/// once it is written whole. Until then the target stays as it was.
class SavedFile {
public:
    explicit SavedFile(const std::wstring& fileName) : fileName_(fileName), target_(narrow(fileName)) {
        // Saving through a symbolic link replaces the file the link names and leaves the link in place.
        std::error_code code;
        if (std::filesystem::is_symlink(target_, code)) {
            const std::filesystem::path linked = std::filesystem::canonical(target_, code);
            if (!code) target_ = linked.string();
            unreachableLink_ = static_cast<bool>(code);
        }
        const std::filesystem::path path(target_);
        folder_ = path.has_parent_path() ? path.parent_path().string() : std::string(".");
        hidden_ = folder_ + "/." + nameStart(path.filename().string()) + ".saving-";
    }

    /// Makes the file, with the target's permissions or those a new file would get.
    Acad::ErrorStatus open(std::wstring& error);
    /// Where whole frames are put, for the file to take them.
    ByteWriter& out() { return buffer_; }
    /// Writes out the buffer once it holds enough to be worth a write; call it between frames.
    void flushWhenFull() {
        if (buffer_.bytes().size() >= kBufferSize) flush();
    }
    /// Writes out the rest, syncs the file and renames it to the target.
    Acad::ErrorStatus commit(std::wstring& error);

private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    void flush() {
        failed_ = failed_ || !file_.write(buffer_.bytes());
        buffer_.clear();
    }

    std::wstring fileName_;
    std::string target_;
    std::string folder_;
    std::string hidden_;
    SavingFile file_;
    bool failed_ = false;
    ByteWriter buffer_;
    /// The target is a symbolic link that leads to no file, or into a loop of links.
    bool unreachableLink_ = false;
};

Acad::ErrorStatus SavedFile::open(std::wstring& error) {
    if (unreachableLink_) {
        error = L"cannot save \"" + fileName_ + L"\": it is a symbolic link that leads to no file";
        return Acad::eFileAccessError;
    }
    struct stat existing {};
    mode_t mode = 0;
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;
    if (replaces) {
        if (const wchar_t* refusal = replacementRefusal(existing)) {
            error = L"cannot save \"" + fileName_ + L"\": " + refusal;
            return Acad::eFileAccessError;
        }
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (!file_.open(folder_, hidden_, mode, replaces ? &existing : nullptr)) {
        error = L"cannot save \"" + fileName_ + L"\": no file can be made beside it";
        return Acad::eFileAccessError;
    }
    return Acad::eOk;
}

Acad::ErrorStatus SavedFile::commit(std::wstring& error) {
    flush();
    if (failed_ || !file_.sync() || !file_.name(hidden_) || std::rename(file_.path().c_str(), target_.c_str()) != 0) {
        error = L"cannot save \"" + fileName_ + L"\": the file could not be written";
        return Acad::eFileAccessError;
    }
    file_.keep();
    return Acad::eOk;
}

/// The class frames of a file being written: each class gets its number where its first object is saved.
class ClassesWritten {
public:
    /// The number of the class of the frame's object; a class frame goes out first for a class not yet written.
    std::uint32_t numberFor(const AcRxClass* registered, const ClassNames* proxied, ByteWriter& out) {
        if (registered != nullptr) {
            const auto found = byClass_.find(registered);
            if (found != byClass_.end()) return found->second;
            const std::uint32_t number =
                numberFor(ClassNames{registered->name(), registered->dxfName(), registered->appName()}, out);
            byClass_.emplace(registered, number);
            return number;
        }
        return numberFor(*proxied, out);
    }
    /// Why a class frame could not be written so that it reads back, or null.
    const wchar_t* refusal() const { return refusal_; }

private:
    std::uint32_t numberFor(const ClassNames& names, ByteWriter& out) {
        const auto [found, added] = byNames_.emplace(names, static_cast<std::uint32_t>(byNames_.size()));
        if (added && (names.className.empty() || !holdsOnlyCharacters(names))) {
            refusal_ = L"its class names are empty or hold a number that is no character";
        } else if (added) {
            Frame frame;
            frame.kind = kClassFrame;
            frame.names = names;
            writeFrame(out, frame);
        }
        return found->second;
    }

    std::map<const AcRxClass*, std::uint32_t> byClass_;
    std::map<ClassNames, std::uint32_t> byNames_;
    const wchar_t* refusal_ = nullptr;
};

/// The class frames of a file being read, in their order, each with the class it names once it was looked up.
struct ClassesRead {
    struct Entry {
        ClassNames names;
        bool lookedUp = false;
        const AcRxClass* known = nullptr;
    };
    std::vector<Entry> entries;
    std::set<ClassNames> named;
};

/// Saves and reads drawing files for a database.
class AcDbDrawingFile {
public:
    static Acad::ErrorStatus save(AcDbDatabase& database, const std::wstring& fileName);
    static Acad::ErrorStatus read(AcDbDatabase& database, const std::wstring& fileName);

private:
    /// What reading a file has found so far.
    struct Reading {
        std::uint32_t version = 0;
        std::size_t objectFrames = 0;
        ClassesRead classes;
    };

    static Frame headerFrame(const AcDbDatabase& database);
    static Acad::ErrorStatus objectFrame(const AcDbDatabase& database, AcDbObject* object, Frame& frame,
                                         const AcRxClass*& registered, std::wstring& error);
    static Acad::ErrorStatus writeFrames(AcDbDatabase& database, SavedFile& file, std::wstring& error);

    static Acad::ErrorStatus openFile(const std::wstring& fileName, host::InputFile& in, std::wstring& error);
    static bool readFrames(AcDbDatabase& database, FileWindow& file, std::wstring& reason, std::size_t& faultOffset);
    static bool readVersion(FileWindow& file, Reading& reading, std::wstring& reason, std::size_t& faultOffset);
    static bool takeFrame(AcDbDatabase& database, Frame& frame, bool first, Reading& reading, std::wstring& reason);
    static bool readHeader(AcDbDatabase& database, const Frame& header, std::wstring& reason);
    static bool takeClass(Frame& frame, Reading& reading, std::wstring& reason);
    static const ClassNames& namesOf(const Frame& frame, Reading& reading, const AcRxClass*& known);
    static AcDbObject* readObject(AcDbDatabase& database, const Frame& frame, const ClassNames& names,
                                  const AcRxClass* known, AcDbStub* stub);
};

Frame AcDbDrawingFile::headerFrame(const AcDbDatabase& database) {
    AcDbRecordingFiler filer(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&database));
    filer.writeString(database.data_->fingerprintGuid);
    const std::uint64_t seed = database.data_->handseed.value();
    filer.writeUInt32(static_cast<Adesk::UInt32>(seed >> 32));
    filer.writeUInt32(static_cast<Adesk::UInt32>(seed));
    filer.writeInt32(static_cast<Adesk::Int32>(database.data_->roots.size()));
    for (const auto& [name, id] : database.data_->roots) {
        filer.writeString(name);
        filer.writeHardOwnershipId(id);
    }
    Frame frame;
    frame.kind = kHeaderFrame;
    frame.names.className = L"AcDbDatabase";
    frame.record = encodeRecord(filer.items(), &database);
    return frame;
}

// A proxy's frame names the class it was read with; any other object's, `registered`, its own class.
Acad::ErrorStatus AcDbDrawingFile::objectFrame(const AcDbDatabase& database, AcDbObject* object, Frame& frame,
                                               const AcRxClass*& registered, std::wstring& error) {
    frame.handle = object->handle().value();
    frame.owner = object->ownerId().database() == &database ? object->ownerId().handle().value() : 0;
    frame.kind = AcDbEntity::cast(object) != nullptr ? kEntityFrame : kObjectFrame;
    const AcDbProxyRecord* proxy = nullptr;
    if (const auto* proxyObject = AcDbProxyObject::cast(object)) proxy = &proxyObject->record();
    if (const auto* proxyEntity = AcDbProxyEntity::cast(object)) proxy = &proxyEntity->record();
    registered = nullptr;
    if (proxy != nullptr) {
        frame.names = {proxy->className, proxy->dxfName, proxy->proxyNotice};
        frame.record = proxy->bytes;
        return Acad::eOk;
    }
    registered = object->isA();

    // Saving reads closed objects: they count as open for read while they file themselves.
    const bool closed = !AcDbObjectAccess::isOpen(object);
    if (closed) AcDbObjectAccess::setReaders(object, 1);
    AcDbRecordingFiler filer(AcDb::kFileFiler, const_cast<AcDbDatabase*>(&database));
    Acad::ErrorStatus status = object->dwgOutFields(&filer);
    if (status == Acad::eOk) status = filer.filerStatus();
    if (closed) AcDbObjectAccess::setReaders(object, 0);
    if (status != Acad::eOk) {
        error = L"the " + std::wstring(registered->name()) + L" of handle " + object->handle().text() +
                L" cannot be saved: " +
                std::wstring(describe(status), describe(status) + std::strlen(describe(status)));
        return status;
    }
    const auto text = std::find_if(filer.items().begin(), filer.items().end(), [](const AcDbFilerItem& item) {
        const auto* value = std::get_if<std::wstring>(&item.value);
        return value != nullptr && !holdsOnlyCharacters(*value);
    });
    if (text != filer.items().end()) {
        error = L"the " + std::wstring(registered->name()) + L" of handle " + object->handle().text() +
                L" cannot be saved so that it opens again: a text holds a number that is no character";
        return Acad::eFilerError;
    }
    frame.record = encodeRecord(filer.items(), &database);
    return Acad::eOk;
}

// Frames go to the file one by one, so that saving needs memory for one record at a time, whatever the size of
// the drawing.
Acad::ErrorStatus AcDbDrawingFile::writeFrames(AcDbDatabase& database, SavedFile& file, std::wstring& error) {
    ByteWriter& out = file.out();
    for (const std::uint8_t byte : kSignature) out.u8(byte);
    out.u32(kFormatVersion);
    if (!writeReadable(out, headerFrame(database), error)) return Acad::eFilerError;
    ClassesWritten classes;
    std::uint64_t count = 0;
    const AcDbObjectIdArray ids = database.objectIds(false);
    Frame frame;
    for (const bool entities : {false, true}) {
        for (const AcDbObjectId& id : ids) {
            AcDbObject* object = id.stub()->object;
            if ((AcDbEntity::cast(object) != nullptr) != entities) continue;
            if (count == kMostObjectFrames) {
                error = L"the drawing holds more objects than a drawing file counts (" +
                        std::to_wstring(kMostObjectFrames) + L")";
                return Acad::eFilerError;
            }
            const AcRxClass* registered = nullptr;
            const Acad::ErrorStatus status = objectFrame(database, object, frame, registered, error);
            if (status != Acad::eOk) return status;
            frame.classNumber = classes.numberFor(registered, &frame.names, out);
            if (classes.refusal() != nullptr) {
                error = L"the object of handle " + object->handle().text() +
                        L" cannot be saved so that it opens again: " + classes.refusal();
                return Acad::eFilerError;
            }
            if (!writeReadable(out, frame, error)) return Acad::eFilerError;
            ++count;
            file.flushWhenFull();
        }
    }
    AcDbRecordingFiler end;
    end.writeInt32(static_cast<Adesk::Int32>(count));
    Frame last;
    last.kind = kEndFrame;
    last.record = encodeRecord(end.items(), &database);
    if (!writeReadable(out, last, error)) return Acad::eFilerError;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDrawingFile::save(AcDbDatabase& database, const std::wstring& fileName) {
    SavedFile file(fileName);
    std::wstring error;
    Acad::ErrorStatus status = file.open(error);
    if (status == Acad::eOk) {
        status = writeFrames(database, file, error);
        if (status == Acad::eOk) {
            status = file.commit(error);
        } else {
            error = L"cannot save \"" + fileName + L"\": " + error;
        }
    }
    database.data_->lastFileError = status == Acad::eOk ? std::wstring() : error;
    if (status == Acad::eOk) database.data_->filename = fileName;
    return status;
}

Acad::ErrorStatus AcDbDrawingFile::openFile(const std::wstring& fileName, host::InputFile& in, std::wstring& error) {
    if (in.failure() == host::InputFile::Failure::kNone) return Acad::eOk;
    error = L"the drawing file \"" + fileName + L"\" " + in.reason();
    return in.failure() == host::InputFile::Failure::kMissing ? Acad::eFileNotFound : Acad::eFileAccessError;
}

bool AcDbDrawingFile::readVersion(FileWindow& file, Reading& reading, std::wstring& reason, std::size_t& faultOffset) {
    faultOffset = 0;
    if (!file.have(sizeof kSignature) || !std::equal(kSignature, kSignature + sizeof kSignature, file.data())) {
        reason = L"it is not a drawing file";
        return false;
    }
    file.consume(sizeof kSignature);
    faultOffset = file.offset();
    FrameCursor in(file);
    if (!in.u32(reading.version) || reading.version < kFirstFormatVersion || reading.version > kFormatVersion) {
        reason = L"its format version is unknown";
        return false;
    }
    file.consume(in.read());
    return true;
}

// Reads every frame into the database's contents, which the caller has emptied; false, with the reason and the
// offset of the faulty frame, at the first fault.
bool AcDbDrawingFile::readFrames(AcDbDatabase& database, FileWindow& file, std::wstring& reason,
                                 std::size_t& faultOffset) {
    Reading reading;
    if (!readVersion(file, reading, reason, faultOffset)) return false;
    Frame frame;
    for (bool first = true;; first = false) {
        if (!readFrame(file, reading.version, frame, reason, faultOffset)) return false;
        if (!takeFrame(database, frame, first, reading, reason)) return false;
        if (frame.kind == kEndFrame) break;
    }
    if (file.have(1)) {
        faultOffset = file.offset();
        reason = L"bytes follow the last frame";
        return false;
    }
    return true;
}

/// Checks one frame against those before it and takes what it holds into the database.
bool AcDbDrawingFile::takeFrame(AcDbDatabase& database, Frame& frame, bool first, Reading& reading,
                                std::wstring& reason) {
    if (first != (frame.kind == kHeaderFrame)) {
        reason = L"the frames are out of order";
        return false;
    }
    // A frame that holds no object names no handle: a save writes 0 there.
    if ((frame.kind == kHeaderFrame || frame.kind == kEndFrame) && (frame.handle != 0 || frame.owner != 0)) {
        reason = frame.kind == kHeaderFrame ? L"the frame of the drawing's own fields names a handle"
                                            : L"the last frame names a handle";
        return false;
    }
    if (frame.kind == kHeaderFrame) return readHeader(database, frame, reason);
    // The drawing's own frames must decode; an object's record that does not costs only that object, which
    // becomes a proxy.
    std::vector<AcDbFilerItem> items;
    std::size_t recordOffset = 0;
    if (!isObjectFrame(frame.kind) && !decodeRecord(frame.record, nullptr, items, recordOffset)) {
        reason = L"the record of the " + frame.names.className + L" holds an unknown item";
        return false;
    }
    if (frame.kind == kClassFrame) return takeClass(frame, reading, reason);
    if (frame.kind == kEndFrame) {
        const bool counted = items.size() == 1 && items[0].kind == AcDbFilerItem::kInt32 &&
                             std::get<Adesk::Int64>(items[0].value) == static_cast<Adesk::Int64>(reading.objectFrames);
        if (!counted) reason = L"the file does not hold as many objects as its last frame counts";
        return counted;
    }
    if (reading.version != kFirstFormatVersion && frame.classNumber >= reading.classes.entries.size()) {
        reason = L"the frame names a class that no class frame before it introduces";
        return false;
    }
    const AcRxClass* known = nullptr;
    const ClassNames& names = namesOf(frame, reading, known);
    if (const wchar_t* refusal = objectFrameRefusal(frame, names)) {
        reason = refusal;
        return false;
    }
    AcDbObjectId id;
    if (database.getAcDbObjectId(id, true, AcDbHandle(frame.handle)) != Acad::eOk || id.stub()->object != nullptr) {
        reason = L"the frame names a handle that another frame has";
        return false;
    }
    AcDbObject* object = readObject(database, frame, names, known, id.stub());
    if (frame.owner != 0) {
        AcDbObjectId owner;
        database.getAcDbObjectId(owner, true, AcDbHandle(frame.owner));
        AcDbObjectAccess::setOwner(object, owner);
    }
    AcDbObjectAccess::setWriter(object, false);
    ++reading.objectFrames;
    return true;
}

// A class frame holds its three texts and nothing else, and names a class that no class frame before it names: a
// save writes each class once, so anything more would not be written again.
bool AcDbDrawingFile::takeClass(Frame& frame, Reading& reading, std::wstring& reason) {
    if (frame.names.className.empty()) {
        reason = L"the class frame names no class";
    } else if (!frame.record.empty()) {
        reason = L"the class frame of \"" + frame.names.className + L"\" carries a record";
    } else if (frame.handle != 0 || frame.owner != 0) {
        reason = L"the class frame of \"" + frame.names.className + L"\" names a handle";
    } else if (!reading.classes.named.insert(frame.names).second) {
        reason = L"the class frame of \"" + frame.names.className + L"\" repeats one before it";
    } else {
        reading.classes.entries.push_back({std::move(frame.names)});
        return true;
    }
    return false;
}

/// The texts that name the class of the frame's object, its own or those of the class frame that it names, and
/// in `known` the registered class of that name, null for none.
const ClassNames& AcDbDrawingFile::namesOf(const Frame& frame, Reading& reading, const AcRxClass*& known) {
    if (reading.version == kFirstFormatVersion) {
        known = acrxFindClass(frame.names.className.c_str());
        return frame.names;
    }
    ClassesRead::Entry& entry = reading.classes.entries[frame.classNumber];
    if (!entry.lookedUp) {
        entry.known = acrxFindClass(entry.names.className.c_str());
        entry.lookedUp = true;
    }
    known = entry.known;
    return entry.names;
}

bool AcDbDrawingFile::readHeader(AcDbDatabase& database, const Frame& header, std::wstring& reason) {
    AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
    std::vector<AcDbFilerItem> items;
    std::size_t offset = 0;
    if (!decodeRecord(header.record, nullptr, items, offset)) {
        reason = L"the record of the " + header.names.className + L" holds an unknown item";
        return false;
    }
    if (const wchar_t* refusal = headerRefusal(items)) {
        reason = refusal;
        return false;
    }
    decodeRecord(header.record, &database, items, offset);
    for (const AcDbFilerItem& item : items) filer.append(item);
    std::wstring guid;
    Adesk::UInt32 high = 0;
    Adesk::UInt32 low = 0;
    Adesk::Int32 rootCount = 0;
    filer.readString(guid);
    filer.readUInt32(&high);
    filer.readUInt32(&low);
    filer.readInt32(&rootCount);
    if (!guid.empty()) database.data_->fingerprintGuid = guid;
    const AcDbHandle seed((static_cast<std::uint64_t>(high) << 32) | low);
    if (database.data_->handseed < seed) database.data_->handseed = seed;
    for (Adesk::Int32 i = 0; i < rootCount && filer.filerStatus() == Acad::eOk; ++i) {
        std::wstring name;
        AcDbHardOwnershipId id;
        filer.readString(name);
        filer.readHardOwnershipId(&id);
        if (filer.filerStatus() == Acad::eOk && !name.empty() && !id.isNull()) database.data_->roots[name] = id;
    }
    return true;
}

AcDbObject* AcDbDrawingFile::readObject(AcDbDatabase& database, const Frame& frame, const ClassNames& names,
                                        const AcRxClass* known, AcDbStub* stub) {
    AcRxObject* made = known != nullptr ? known->create() : nullptr;
    AcDbObject* object = AcDbObject::cast(made);
    const bool fits = object != nullptr && (frame.kind == kEntityFrame) == (AcDbEntity::cast(object) != nullptr);
    std::vector<AcDbFilerItem> items;
    std::size_t offset = 0;
    if (object != nullptr && fits && decodeRecord(frame.record, &database, items, offset)) {
        AcDbObjectAccess::adopt(object, stub, false);
        AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
        for (const AcDbFilerItem& item : items) filer.append(item);
        // The decoded items are let go before the object reads itself, so that its blocks can take their place
        // instead of landing among them, which makes the drawing quicker to free.
        items = std::vector<AcDbFilerItem>();
        Acad::ErrorStatus status = object->dwgInFields(&filer);
        if (status == Acad::eOk) status = filer.filerStatus();
        if (status == Acad::eOk) return object;
        AcDbObjectAccess::detach(object);
        stub->object = nullptr;
    }
    if (made != nullptr) delete made;
    AcDbProxyRecord record{names.className, names.dxfName, names.notice, frame.record};
    AcDbObject* proxy = nullptr;
    if (frame.kind == kEntityFrame) {
        proxy = new AcDbProxyEntity(std::move(record));
    } else {
        proxy = new AcDbProxyObject(std::move(record));
    }
    AcDbObjectAccess::adopt(proxy, stub, false);
    return proxy;
}

Acad::ErrorStatus AcDbDrawingFile::read(AcDbDatabase& database, const std::wstring& fileName) {
    host::InputFile in(narrow(fileName));
    std::wstring error;
    Acad::ErrorStatus status = openFile(fileName, in, error);
    if (status == Acad::eOk) {
        for (const auto& [handle, stub] : database.data_->stubs) {
            if (stub->object == nullptr || !AcDbObjectAccess::isOpen(stub->object)) continue;
            error = L"the drawing file \"" + fileName + L"\" cannot replace a drawing with open objects";
            status = AcDbObjectAccess::writer(stub->object) ? Acad::eWasOpenForWrite : Acad::eWasOpenForRead;
            break;
        }
    }
    if (status != Acad::eOk) {
        database.data_->lastFileError = error;
        return status;
    }
    // The file is read into new contents; the old ones stay whole until it has been read to its end.
    std::unique_ptr<AcDbDatabase::Data> previous = std::move(database.data_);
    database.data_ = std::make_unique<AcDbDatabase::Data>();
    database.data_->fingerprintGuid = previous->fingerprintGuid;
    FileWindow file(in);
    std::wstring reason;
    std::size_t faultOffset = 0;
    const bool read = readFrames(database, file, reason, faultOffset);
    // Ids of the contents that are let go stay safe to ask: their entries are kept, without objects.
    std::unique_ptr<AcDbDatabase::Data> dropped = read ? std::move(previous) : std::move(database.data_);
    if (!read) database.data_ = std::move(previous);
    dropped->deleteObjects();
    for (auto& [handle, stub] : dropped->stubs) database.data_->retired.push_back(std::move(stub));
    for (auto& stub : dropped->retired) database.data_->retired.push_back(std::move(stub));
    if (!read) {
        if (file.failed()) {
            database.data_->lastFileError = L"the drawing file \"" + fileName + L"\" cannot be read";
            return Acad::eFileAccessError;
        }
        database.data_->lastFileError = L"the drawing file \"" + fileName + L"\" is damaged at offset " +
                                        std::to_wstring(faultOffset) + L": " + reason;
        return Acad::eDamagedFile;
    }
    database.data_->lastFileError.clear();
    database.data_->filename = fileName;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
    if (fileName == nullptr || *fileName == L'\0') return Acad::eInvalidInput;
    return AcDbDrawingFile::save(*this, fileName);
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName) {
    if (fileName == nullptr || *fileName == L'\0') return Acad::eInvalidInput;
    return AcDbDrawingFile::read(*this, fileName);
}
