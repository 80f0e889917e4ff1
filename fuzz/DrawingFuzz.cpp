// Opens any bytes as a drawing file with the module loaded. A drawing that opens is drawn object by object, given
// two more objects, saved and opened again: the copy must open and hold as many objects. Inputs whose frames are
// whole but whose checksums are wrong are opened a second time with the checksums made right, so that damage also
// reaches the records and their readers.

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbEntity.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbXrecord.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/runtime/AcRxModule.h"

namespace {

std::string gInputFile;
std::string gCopyFile;
AcRxLoadedModule* gModule = nullptr;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz_drawing: %s\n", what);
    std::abort();
}

std::wstring wide(const std::string& text) {
    return {text.begin(), text.end()};
}

bool writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

/// Reads a little-endian unsigned value of `size` bytes at `offset`, which then moves past it.
bool take(const std::vector<std::uint8_t>& bytes, std::size_t& offset, std::size_t size, std::uint64_t& value) {
    if (offset > bytes.size() || bytes.size() - offset < size) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    offset += size;
    return true;
}

bool skipText(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    std::uint64_t count = 0;
    if (!take(bytes, offset, 4, count) || (bytes.size() - offset) / 4 < count) return false;
    offset += static_cast<std::size_t>(count) * 4;
    return true;
}

/// Gives every whole frame the checksum of its bytes; stops at the first frame that is not whole. True when a
/// checksum changed.
bool mendChecksums(std::vector<std::uint8_t>& bytes) {
    constexpr std::uint64_t kMarker = 0x4D524656;
    std::size_t offset = 8;
    std::uint64_t version = 0;
    if (!take(bytes, offset, 4, version)) return false;
    bool changed = false;
    while (offset < bytes.size()) {
        std::uint64_t marker = 0, value = 0, length = 0;
        if (!take(bytes, offset, 4, marker) || marker != kMarker) break;
        const std::size_t start = offset;
        std::uint64_t kind = 0;
        if (!take(bytes, offset, 1, kind)) break;
        // From version 2 on, an object or entity frame names its class by a 32-bit number, the others by texts.
        const bool numbered = version >= 2 && (kind == 2 || kind == 3);
        if (numbered ? !take(bytes, offset, 4, value)
                     : !skipText(bytes, offset) || !skipText(bytes, offset) || !skipText(bytes, offset)) {
            break;
        }
        if (!take(bytes, offset, 8, value) || !take(bytes, offset, 8, value) || !take(bytes, offset, 4, length) ||
            bytes.size() - offset < length + 4) {
            break;
        }
        offset += static_cast<std::size_t>(length);
        const auto crc = static_cast<std::uint32_t>(crc32(0L, bytes.data() + start, static_cast<uInt>(offset - start)));
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(crc >> (8 * i));
            changed = changed || bytes[offset + i] != byte;
            bytes[offset + i] = byte;
        }
        offset += 4;
    }
    return changed;
}

/// Draws every entity of the drawing; each object is opened and closed once.
void drawAll(const AcDbDatabase& drawing) {
    AcGiRecordingWorldDraw world;
    AcGiRecordingViewportDraw viewport;
    viewport.setKeepBodies(true);
    for (const AcDbObjectId& id : drawing.objectIds()) {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk)
            fault("an object of an opened drawing does not open");
        if (auto* entity = AcDbEntity::cast(object)) {
            world.display(entity);
            viewport.display(entity);
            world.clear();
            viewport.clear();
        }
        object->close();
    }
}

/// Adds an object, as an edit would: it takes the next handle, or is refused once the drawing has none left.
void addObject(AcDbDatabase& drawing) {
    auto* object = new AcDbXrecord();
    const Acad::ErrorStatus added = drawing.addAcDbObject(object);
    if (added == Acad::eOk) {
        object->close();
    } else {
        if (added != Acad::eInvalidIndex || drawing.handseed().value() != ~Adesk::UInt64{0})
            fault("a drawing that has handles left refuses an object");
        delete object;
    }
}

/// Opens the file; a drawing that opens is drawn, two objects are added, and it is saved and opened again.
void openDrawnSaved(const std::string& file) {
    AcDbDatabase drawing(false);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    const Acad::ErrorStatus opened = drawing.readDwgFile(wide(file).c_str());
    if (opened == Acad::eOk) {
        drawAll(drawing);
        addObject(drawing);
        addObject(drawing);
        if (drawing.saveAs(wide(gCopyFile).c_str()) != Acad::eOk) fault("a drawing that opened cannot be saved");
        AcDbDatabase copy(false);
        acdbHostApplicationServices()->setWorkingDatabase(&copy);
        if (copy.readDwgFile(wide(gCopyFile).c_str()) != Acad::eOk) fault("a saved drawing does not open again");
        if (copy.objectIds().length() != drawing.objectIds().length()) fault("a saved drawing lost objects");
    } else if (*drawing.lastFileError() == L'\0') {
        fault("a failed open gives no message");
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("TMPDIR");
    const std::string base = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/fuzz_drawing-" +
                             std::to_string(::getpid());
    gInputFile = base + "-input.vdw";
    gCopyFile = base + "-copy.vdw";
    std::string error;
    gModule = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error).release();
    if (gModule == nullptr) {
        std::fprintf(stderr, "fuzz_drawing: %s\n", error.c_str());
        std::exit(1);
    }
    std::atexit([] {
        gModule->unload();
        delete gModule;
        std::remove(gInputFile.c_str());
        std::remove(gCopyFile.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!writeFile(gInputFile, data, size)) fault("cannot write the scratch file");
    openDrawnSaved(gInputFile);
    std::vector<std::uint8_t> mended(data, data + size);
    if (mendChecksums(mended)) {
        if (!writeFile(gInputFile, mended.data(), mended.size())) fault("cannot write the scratch file");
        openDrawnSaved(gInputFile);
    }
    return 0;
}
