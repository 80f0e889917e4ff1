/*
 * Tallies heap allocations while a watch runs, and cuts framed drawing files into frames and
 * records into items so that one record can be exchanged. The tally lives in four atomics that
 * `count` updates from whichever thread allocates; `start` and `stop` open and close the counting.
 * On the file side, `framesOf` yields the offsets that `withRecord` needs, so a frame must come
 * from the same bytes it is applied to. Numbers are read and written with the low byte first.
 */
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "CutRecord.h"

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> calls{0}, bytes{0}, largest{0};

// Relaxed order is enough, since each counter stands for itself and no other data is published
// through it.
void count(std::size_t size) {
    if (!watching.load(std::memory_order_relaxed)) return;
    calls.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once this size is stored or another
    // thread has stored one at least as large.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

std::uint32_t u32At(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Reads a text (a count of code points, then 32 bits each) at `at`; false when it runs past the end.
bool text(const std::vector<std::uint8_t>& in, std::size_t& at, std::wstring* value) {
    if (in.size() < at + 4) return false;
    // 64 bits keep `length * 4` from wrapping: a count of 0x40000000 would come to 0 in 32 bits
    // and pass the check below. `at` moves after both checks, so a refused text leaves it where it
    // was.
    const std::uint64_t length = u32At(in, at);
    if (in.size() - at - 4 < length * 4) return false;
    at += 4;
    for (std::uint64_t i = 0; i < length; ++i, at += 4) {
        if (value != nullptr) value->push_back(static_cast<wchar_t>(u32At(in, at)));
    }
    return true;
}

/// The size of an item's value of fixed size; 0 for the kinds that carry their own length, -1 for no kind.
long fixedSize(std::uint8_t kind) {
    switch (kind) {
        case 1:
        case 2: return 1;
        case 3: return 2;
        case 4:
        case 5: return 4;
        case 6: return 8;
        case 7: return 16;
        case 8:
        case 9: return 24;
        case 10:
        case 11: return 0;
        case 12:
        case 13:
        case 14:
        case 15: return 8;
        default: return -1;
    }
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUT_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef CUT_UNDER_ADDRESS_SANITIZER
// The sanitizer's allocator serves every allocation; its hook sees each one, malloc included.
#include <sanitizer/allocator_interface.h>

namespace {
void onAllocation(const volatile void* /*block*/, std::size_t size) {
    count(size);
}
void onRelease(const volatile void* /*block*/) {}
// The initializer installs the hooks during static initialization, before main runs.
const int hooked = __sanitizer_install_malloc_and_free_hooks(&onAllocation, &onRelease);
}  // namespace
#else
// Without the sanitizer, the program's own operator new counts.
namespace {
void* allocate(std::size_t size) {
    count(size);
    // malloc may answer null for a size of 0, which would look like a lack of memory here, so one
    // byte is asked for instead.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

namespace cut {

void AllocationWatch::start() {
    // The counters are cleared before counting is switched on, so nothing of an earlier watch
    // remains in the tally.
    calls = 0;
    bytes = 0;
    largest = 0;
    watching = true;
}

AllocationTally AllocationWatch::stop() {
    watching = false;
    return {calls.load(), bytes.load(), largest.load()};
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // `0u - (crc & 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied without a branch. Empty input runs no round and gives 0.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Answers the start of each item and, last, the record's size, so neighbours in `at` bound an
// item. The bytes 1, 9, 10, 1, 0, 0, 0, 65, 0, 0, 0 give 0, 2 and 11; an empty record gives just
// 0. On false, `at` ends with the item that failed.
bool itemOffsets(const std::vector<std::uint8_t>& record, std::vector<std::size_t>& at) {
    at.clear();
    std::size_t here = 0;
    while (here < record.size()) {
        at.push_back(here);
        const long size = fixedSize(record[here]);
        const std::uint8_t kind = record[here++];
        if (size < 0) return false;
        if (size > 0) {
            here += static_cast<std::size_t>(size);
        } else if (kind == 10) {
            if (!text(record, here, nullptr)) return false;
        } else {
            if (record.size() < here + 4) return false;
            here += 4 + u32At(record, here);
        }
        if (here > record.size()) return false;
    }
    at.push_back(record.size());
    return true;
}

// An empty answer stands for a file that does not divide into frames to its last byte, as well as
// for one without frames.
std::vector<FileFrame> framesOf(const std::vector<std::uint8_t>& file) {
    std::vector<FileFrame> frames;
    if (file.size() < 12) return {};
    // From version 2 on, an object or entity frame names its class by the number of a class frame (kind 5).
    const bool numbered = u32At(file, 8) >= 2;
    std::vector<std::wstring> classes;
    std::size_t at = 12;  // signature and format version
    while (at + 5 <= file.size()) {
        FileFrame frame;
        frame.begin = at;
        if (u32At(file, at) != 0x4D524656u) return {};
        at += 4;
        frame.kind = file[at++];
        if (numbered && (frame.kind == 2 || frame.kind == 3)) {
            if (file.size() < at + 4 || u32At(file, at) >= classes.size()) return {};
            frame.className = classes[u32At(file, at)];
            at += 4;
        } else if (!text(file, at, &frame.className) || !text(file, at, nullptr) || !text(file, at, nullptr)) {
            return {};
        }
        if (frame.kind == 5) classes.push_back(frame.className);
        if (file.size() < at + 20) return {};
        for (int i = 0; i < 8; ++i) frame.handle |= static_cast<std::uint64_t>(file[at + i]) << (8 * i);
        at += 16;
        const std::uint32_t length = u32At(file, at);
        at += 4;
        // Widening `length` first keeps 0xFFFFFFFF + 4 from wrapping to 3.
        if (file.size() - at < std::size_t{length} + 4) return {};
        frame.recordBegin = at;
        frame.record.assign(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + length));
        at += length + 4;
        frame.end = at;
        frames.push_back(std::move(frame));
    }
    return at == file.size() ? frames : std::vector<FileFrame>();
}

std::vector<std::uint8_t> withRecord(const std::vector<std::uint8_t>& file, const FileFrame& frame,
                                     const std::vector<std::uint8_t>& record) {
    const auto begin = file.begin();
    // The copy stops before the old length. Everything up to there keeps its place, so `checked`
    // is the kind byte's offset in `out` too.
    std::vector<std::uint8_t> out(begin, begin + static_cast<long>(frame.recordBegin - 4));
    const std::size_t checked = frame.begin + 4;
    putU32(out, static_cast<std::uint32_t>(record.size()));
    out.insert(out.end(), record.begin(), record.end());
    putU32(out, crc32(out.data() + checked, out.size() - checked));
    out.insert(out.end(), begin + static_cast<long>(frame.end), file.end());
    return out;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace cut
