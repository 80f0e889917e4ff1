#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Tools for reading records cut off after some of their items: a tally of what a read allocates, and the bytes of
// a drawing file taken apart into frames so that one frame's record can be replaced with a fresh length and CRC.
namespace cut {

/// What the program asked of operator new while a watch ran.
struct AllocationTally {
    std::size_t calls = 0;
    std::size_t bytes = 0;
    std::size_t largest = 0;
};

/// Counts every operator new of the program between `start` and `stop`. Watches do not nest.
class AllocationWatch {
public:
    static void start();
    static AllocationTally stop();
};

/// The CRC-32 (reflected, polynomial 0xEDB88320) that the drawing file puts after every frame.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

/// Where each item of an encoded record begins, and last the record's size: item i is bytes [at[i], at[i + 1]).
/// False when the bytes are not a sequence of whole items.
bool itemOffsets(const std::vector<std::uint8_t>& record, std::vector<std::size_t>& at);

/// One frame of a drawing file: where it lies in the file and what it names.
struct FileFrame {
    std::size_t begin = 0;  ///< the offset of its marker
    std::size_t end = 0;    ///< one past its CRC
    std::uint8_t kind = 0;
    std::wstring className;
    std::uint64_t handle = 0;
    std::size_t recordBegin = 0;
    std::vector<std::uint8_t> record;
};

/// The frames of a drawing file; empty when the bytes are not one.
std::vector<FileFrame> framesOf(const std::vector<std::uint8_t>& file);
/// The file with the frame's record replaced, its length and CRC made to fit.
std::vector<std::uint8_t> withRecord(const std::vector<std::uint8_t>& file, const FileFrame& frame,
                                     const std::vector<std::uint8_t>& record);

std::vector<std::uint8_t> readFile(const std::string& path);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace cut
