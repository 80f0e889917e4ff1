/*
 * Saves small drawings, takes the files apart with a parser and writer of its own, alters them and
 * checks what the database makes of the result. parse turns bytes into a RawFile and bytesOf turns
 * a RawFile back into bytes with fresh checksums, so a test can change one field and still present
 * a frame with a matching checksum. firstVersionOf puts the same content in the older layout. The
 * fixture keeps in markers the ids that savedMarkers creates; markersOf looks objects up by them,
 * so savedMarkers must run first. The frame numbers in the tests rest on the drawing that
 * savedMarkers builds.
 */
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbProxy.h"
#include "trials/Trials.h"

// The class frames of a drawing file: each class's names and proxy notice are written once, and object frames name
// them by number. Files of the first version, with the names in every frame, still open.

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Begins each frame, ahead of the bytes the checksum covers. Numbers go low byte first, so the
// file holds 56 46 52 4D.
constexpr std::uint32_t kMarker = 0x4D524656U;

// A file that cannot be opened gives an empty vector, not an error; parse then throws at its first
// read.
Bytes bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file of the same name whole, so a shorter file keeps no tail of a longer one; the
// tests reuse names such as damaged.vdw from case to case.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// CRC-32 as the standard defines it (reflected, polynomial 0xEDB88320), bit by bit.
std::uint32_t referenceCrc32(const std::uint8_t* data, std::size_t size) {
    // The start value of all ones and the final inversion are both part of the standard. With them
    // the nine characters 123456789 give 0xCBF43926.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
    }
    return ~crc;
}

// Reads size bytes, lowest first, and moves at past them, so calls in a row walk through a frame:
// 06 00 00 00 with size 4 gives 6. A value that would run past the end makes at() throw instead of
// reading foreign memory.
std::uint64_t valueAt(const Bytes& bytes, std::size_t& at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes.at(at + i)) << (8 * i);
    at += static_cast<std::size_t>(size);
    return value;
}

// The inverse of valueAt: appends the low size bytes, lowest first, and drops what lies above
// them. The value 0x0102 with size 4 becomes 02 01 00 00.
void put(Bytes& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// One frame as the file holds it.
struct RawFrame {
    // 1 is the drawing's own frame, 2 and 3 are object and entity frames, 4 is the closing count
    // and 5 a class.
    std::uint8_t kind = 0;
    // Left empty by parse where the frame has a class number instead.
    std::array<std::wstring, 3> names;  // class name, DXF name, notice
    // Counts the class frames from 0 in the order in which the file holds them.
    std::uint32_t classNumber = 0;      // of an object or entity frame of version 2
    std::uint64_t handle = 0;
    std::uint64_t owner = 0;
    // The payload without its length and checksum, which are worked out anew on writing.
    Bytes record;
};

// The signature is not kept: parse skips it unchecked and bytesOf writes it again.
struct RawFile {
    std::uint32_t version = 0;
    std::vector<RawFrame> frames;
};

// Chooses the frame layout for parse and bytesOf alike; if the two disagreed, the fields after the
// class would shift. A class frame spells out its names even in version 2, since that is where a
// number gets its meaning.
bool namesByNumber(std::uint32_t version, std::uint8_t kind) {
    return version >= 2 && (kind == 2 || kind == 3);
}

RawFile parse(const Bytes& bytes) {
    RawFile file;
    // Past the 8 signature bytes. The version takes bytes 8 to 11, so the first frame begins at
    // 12.
    std::size_t at = 8;
    file.version = static_cast<std::uint32_t>(valueAt(bytes, at, 4));
    while (at < bytes.size()) {
        RawFrame frame;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // A wrong marker is therefore reported, but parsing goes on.
        EXPECT_EQ(valueAt(bytes, at, 4), kMarker);
        frame.kind = bytes.at(at++);
        if (namesByNumber(file.version, frame.kind)) {
            frame.classNumber = static_cast<std::uint32_t>(valueAt(bytes, at, 4));
        } else {
            for (std::wstring& text : frame.names) {
                const std::uint64_t count = valueAt(bytes, at, 4);
                // The count is in characters of 4 bytes each: DbTestNote has 10 and takes 44 bytes
                // together with its count.
                for (std::uint64_t i = 0; i < count; ++i) text += static_cast<wchar_t>(valueAt(bytes, at, 4));
            }
        }
        frame.handle = valueAt(bytes, at, 8);
        frame.owner = valueAt(bytes, at, 8);
        const std::size_t length = valueAt(bytes, at, 4);
        frame.record.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
        // Steps over the record and its 4 checksum bytes. The checksum is not compared here; the
        // first test covers it by writing the parsed file again and comparing the bytes.
        at += length + 4;
        file.frames.push_back(std::move(frame));
    }
    return file;
}

/// The file's bytes, each frame with its right checksum; `offsets` gets where each frame begins.
Bytes bytesOf(const RawFile& file, std::vector<std::size_t>* offsets = nullptr) {
    Bytes out = {'V', 'T', 'L', 'D', 'R', 'A', 'W', 0x1A};
    put(out, file.version, 4);
    for (const RawFrame& frame : file.frames) {
        // Taken before the marker is written, because the database's messages give the offset of
        // the marker.
        if (offsets != nullptr) offsets->push_back(out.size());
        put(out, kMarker, 4);
        // The checksum runs from the kind byte to the end of the record; the marker and the
        // checksum itself lie outside it.
        const std::size_t start = out.size();
        out.push_back(frame.kind);
        if (namesByNumber(file.version, frame.kind)) {
            put(out, frame.classNumber, 4);
        } else {
            for (const std::wstring& text : frame.names) {
                put(out, text.size(), 4);
                for (const wchar_t c : text) put(out, static_cast<std::uint32_t>(c), 4);
            }
        }
        put(out, frame.handle, 8);
        put(out, frame.owner, 8);
        put(out, frame.record.size(), 4);
        out.insert(out.end(), frame.record.begin(), frame.record.end());
        put(out, referenceCrc32(out.data() + start, out.size() - start), 4);
    }
    return out;
}

/// The same drawing as a file of the first version: every frame names its class by its three texts.
RawFile firstVersionOf(const RawFile& file) {
    RawFile first{1, {}};
    std::vector<std::array<std::wstring, 3>> classes;
    for (const RawFrame& frame : file.frames) {
        // The order of the class frames is their numbering, so each is appended as it comes. None
        // goes into the result, since the first version has no such frames: the ten frames of
        // savedMarkers become eight.
        if (frame.kind == 5) {
            classes.push_back(frame.names);
            continue;
        }
        first.frames.push_back(frame);
        // Number 1 of savedMarkers becomes the three texts of DbTestMarker. A number that no
        // earlier class frame introduced makes at() throw, so the input must be in order. The
        // class number copied along is not written in version 1.
        if (frame.kind == 2 || frame.kind == 3) first.frames.back().names = classes.at(frame.classNumber);
    }
    return first;
}

std::size_t countOf(const Bytes& bytes, const std::wstring& text) {
    Bytes pattern;
    // Lays the text out as a file does, but without its count, so a hit inside a longer text
    // counts too. Case matters: DbTestMarker is not found in DBTESTMARKER.
    for (const wchar_t c : text) put(pattern, static_cast<std::uint32_t>(c), 4);
    std::size_t count = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) != bytes.end();
         ++at) {
        ++count;
    }
    return count;
}

class DrawingFileClasses : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests apart that run at the same time in several
        // processes.
        folder_ = fs::temp_directory_path() / ("drawing-file-classes-test-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process of the same id would otherwise lend its files
        // to this test.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        // A test that takes the marker's class away can stop at a failed ASSERT before registering
        // it again. Later tests in the process need the class, so it is put back here if it is
        // gone.
        if (acrxFindClass(L"DbTestMarker") == nullptr) DbTestMarker::rxInit();
    }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }
    fs::path path(const char* name) const { return folder_ / name; }

    /// Three markers, each referring to a note of its own, and the file they are saved in.
    RawFile savedMarkers(AcDbDatabase& database) {
        // Numbers 10 to 12 and sizes 2 to 4 differ from object to object, so a mix-up shows. Notes
        // and markers are added in turn, yet the file holds the three notes ahead of the three
        // markers, and the tests' frame numbers depend on that.
        for (int i = 0; i < 3; ++i) {
            auto* note = new DbTestNote();
            note->number = 10 + i;
            auto* marker = new DbTestMarker();
            marker->label = L"M" + std::to_wstring(i);
            marker->size = 2 + i;
            // The note goes in first, because the marker's target is the id that adding the note
            // returns.
            marker->target = addClosed(database, note);
            markers.push_back(addClosed(database, marker));
        }
        EXPECT_EQ(database.saveAs(file("saved.vdw").c_str()), Acad::eOk);
        return parse(bytesOf(path("saved.vdw")));
    }

    /// The labels and sizes of the markers of the drawing, by the handles of `markers`; "proxy" for a proxy.
    std::vector<std::wstring> markersOf(AcDbDatabase& database) const {
        std::vector<std::wstring> found;
        for (const AcDbObjectId& saved : markers) {
            AcDbObjectId id;
            // An id belongs to one database, while the handle survives saving and reading, so the
            // handle links a saved marker to the one read. The argument false looks an id up
            // without making one.
            database.getAcDbObjectId(id, false, saved.handle());
            AcDbObjectPointer<DbTestMarker> marker(id);
            // Whatever does not open as a DbTestMarker counts as a proxy. to_wstring gives a
            // double six decimals, hence 2.000000 for the size 2.
            found.push_back(marker.openStatus() != Acad::eOk ? L"proxy"
                                                             : marker->label + L" " + std::to_wstring(marker->size) +
                                                                   L" " + std::to_wstring(marker->targetNumber));
        }
        return found;
    }

    // Ids in the drawing that savedMarkers filled, in order of creation; index 1 is the marker
    // labelled M1.
    std::vector<AcDbObjectId> markers;

private:
    fs::path folder_;
};

}  // namespace

TEST_F(DrawingFileClasses, EachClassIsNamedOnceBeforeItsFirstObject) {
    AcDbDatabase database(false);
    const RawFile saved = savedMarkers(database);
    EXPECT_EQ(saved.version, 2U);
    const Bytes bytes = bytesOf(path("saved.vdw"));
    // The one hit is in the class frame. With the name in each object frame, as in the first
    // version, three markers would give three.
    EXPECT_EQ(countOf(bytes, L"DbTestMarker"), 1U);
    EXPECT_EQ(countOf(bytes, L"MarkerNotice"), 1U);
    EXPECT_EQ(countOf(bytes, L"DbTestNote"), 1U);

    // Notes come first, so the note's class frame is number 0 and the marker's number 1, each just before the
    // first object that names it.
    std::vector<std::wstring> order;
    for (const RawFrame& frame : saved.frames) {
        if (frame.kind == 5) order.push_back(frame.names[0] + L"/" + frame.names[1] + L"/" + frame.names[2]);
        if (frame.kind == 2 || frame.kind == 3) order.push_back(std::to_wstring(frame.classNumber));
    }
    EXPECT_THAT(order, testing::ElementsAre(L"DbTestNote/DBTESTNOTE/NoteNotice", L"0", L"0", L"0",
                                            L"DbTestMarker/DBTESTMARKER/MarkerNotice", L"1", L"1", L"1"));
    // An object's frame is its record and 33 bytes: marker, kind, class number, two handles, length and checksum.
    std::vector<std::size_t> offsets;
    // Writing what was parsed must give the saved bytes again, checksums included. This shows that
    // parse lost nothing and that the offsets hold for the real file.
    ASSERT_EQ(bytesOf(saved, &offsets), bytes);
    // The end of the file closes the last frame, so offsets[i + 1] exists for the last i too.
    offsets.push_back(bytes.size());
    for (std::size_t i = 0; i < saved.frames.size(); ++i) {
        if (saved.frames[i].kind != 2 && saved.frames[i].kind != 3) continue;
        EXPECT_EQ(offsets[i + 1] - offsets[i], 33 + saved.frames[i].record.size()) << i;
    }
}

TEST_F(DrawingFileClasses, FirstVersionFilesOpenToTheSameObjectsAndTheirProxiesKeepTheirNames) {
    AcDbDatabase database(false);
    const RawFile saved = savedMarkers(database);
    // Made from the saved file itself, so a difference after reading comes from the layout and not
    // from the content.
    writeBytes(path("first.vdw"), bytesOf(firstVersionOf(saved)));

    AcDbDatabase first(false);
    ASSERT_EQ(first.readDwgFile(file("first.vdw").c_str()), Acad::eOk) << std::wstring(first.lastFileError());
    EXPECT_THAT(markersOf(first), testing::ElementsAre(L"M0 2.000000 10", L"M1 3.000000 11", L"M2 4.000000 12"));
    // Saved again, it is a file of the current version, the same as the drawing it came from would write.
    ASSERT_EQ(first.saveAs(file("again.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(bytesOf(path("again.vdw")), bytesOf(path("saved.vdw")));

    // Without the marker's class, the markers of either version become proxies with their class's names and notice,
    // and are written again as they were.
    deleteAcRxClass(DbTestMarker::desc());
    // The second pass writes proxies.vdw again with the same bytes, and that file is what the
    // restored drawing reads after the loop.
    for (const char* name : {"first.vdw", "saved.vdw"}) {
        SCOPED_TRACE(name);
        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(file(name).c_str()), Acad::eOk);
        AcDbObjectId id;
        // The second marker is frame 7: before it come the drawing's own frame, a class, three
        // notes, a class and the first marker.
        read.getAcDbObjectId(id, false, markers[1].handle());
        AcDbObjectPointer<AcDbProxyEntity> proxy(id);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(proxy->originalClassName()), L"DbTestMarker");
        EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"DBTESTMARKER");
        EXPECT_EQ(std::wstring(proxy->proxyNotice()), L"MarkerNotice");
        EXPECT_EQ(proxy->record().bytes, saved.frames[7].record);
        ASSERT_EQ(read.saveAs(file("proxies.vdw").c_str()), Acad::eOk);
        EXPECT_EQ(bytesOf(path("proxies.vdw")), bytesOf(path("saved.vdw")));
    }
    // The class must be registered before the file is read, so that the saved proxies can open as
    // markers again.
    DbTestMarker::rxInit();
    AcDbDatabase restored(false);
    ASSERT_EQ(restored.readDwgFile(file("proxies.vdw").c_str()), Acad::eOk);
    EXPECT_THAT(markersOf(restored), testing::ElementsAre(L"M0 2.000000 10", L"M1 3.000000 11", L"M2 4.000000 12"));
}

TEST_F(DrawingFileClasses, ADamagedClassTableIsRefusedWithTheFrameItLiesIn) {
    AcDbDatabase database(false);
    const RawFile saved = savedMarkers(database);
    // Frames: 0 the drawing's own, 1 the note's class, 2-4 notes, 5 the marker's class, 6-8 markers, 9 the end.
    ASSERT_EQ(saved.frames.size(), 10U);
    ASSERT_EQ(saved.frames[5].kind, 5);
    // Changes a copy, so the cases do not build on one another. As bytesOf gives the changed frame
    // a right checksum, the reader gets as far as the intended damage instead of stopping at the
    // checksum.
    const auto damaged = [&](auto change) {
        RawFile file = saved;
        change(file);
        return file;
    };
    // Two class frames make 0 and 1 the valid numbers, so 2 is the nearest wrong one. Swapping
    // frames 5 and 6 puts a marker that names class 1 where just class 0 has been introduced.
    const struct {
        const char* damage;
        RawFile file;
        std::size_t frame;  // the frame whose offset the message names; past the last for the version
        const wchar_t* reason;
    } cases[] = {
        {"a class number past the class frames", damaged([](RawFile& f) { f.frames[7].classNumber = 2; }), 7,
         L"names a class that no class frame before it introduces"},
        {"a huge class number", damaged([](RawFile& f) { f.frames[7].classNumber = 0xFFFFFFFFU; }), 7,
         L"names a class that no class frame before it introduces"},
        {"a class frame after its first object", damaged([](RawFile& f) { std::swap(f.frames[5], f.frames[6]); }), 5,
         L"names a class that no class frame before it introduces"},
        {"a class frame without a class name", damaged([](RawFile& f) { f.frames[5].names[0].clear(); }), 5,
         L"the class frame names no class"},
        {"a class frame whose record holds an unknown item", damaged([](RawFile& f) { f.frames[5].record = {99}; }), 5,
         L"unknown item"},
        {"a class frame of an unknown kind", damaged([](RawFile& f) { f.frames[5].kind = 6; }), 5, L"unknown kind"},
        {"a class frame in a file of the first version", damaged([](RawFile& f) {
             // firstVersionOf drops the class frames, so one is put in again behind the drawing's
             // own frame, at index 1. Kind 5 is known in version 2 but not in version 1.
             f = firstVersionOf(f);
             f.frames.insert(f.frames.begin() + 1, RawFrame{5, {L"DbTestNote", L"", L""}, 0, 0, 0, {}});
         }),
         1, L"unknown kind"},
        {"a later format version", damaged([](RawFile& f) { f.version = 3; }), 99, L"format version is unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        std::vector<std::size_t> offsets;
        writeBytes(path("damaged.vdw"), bytesOf(c.file, &offsets));
        AcDbDatabase read(false);
        // Put in before the read, so a reader that clears the drawing before it has checked the
        // whole file is noticed.
        const AcDbObjectId kept = addClosed(read, new DbTestNote());
        EXPECT_EQ(read.readDwgFile(file("damaged.vdw").c_str()), Acad::eDamagedFile);
        const std::wstring message = read.lastFileError();
        EXPECT_THAT(message, testing::HasSubstr(file("damaged.vdw")));
        // The version case gives frame 99, beyond the ten offsets, and so falls back to 8, where
        // the version stands behind the signature.
        const std::size_t offset = c.frame < offsets.size() ? offsets[c.frame] : 8;
        EXPECT_THAT(message, testing::HasSubstr(L"offset " + std::to_wstring(offset) + L": "));
        EXPECT_THAT(message, testing::HasSubstr(c.reason));
        // The drawing is left as it was.
        EXPECT_TRUE(kept.isValid());
        EXPECT_EQ(read.objectIds().length(), 1);
    }
}

TEST_F(DrawingFileClasses, TheLastFrameCountsTheObjectFramesExactlyAsA32BitInteger) {
    AcDbDatabase database(false);
    const RawFile saved = savedMarkers(database);
    ASSERT_EQ(saved.frames.back().kind, 4);
    // Three notes and three markers; the drawing's own frame, the class frames and the last frame
    // do not count.
    const auto objects =
        static_cast<std::uint32_t>(std::count_if(saved.frames.begin(), saved.frames.end(), [](const RawFrame& frame) {
            return frame.kind == 2 || frame.kind == 3;
        }));
    ASSERT_EQ(objects, 6U);
    // An item is a kind byte and a 4-byte value, so item(4, 6) is 04 06 00 00 00. The cases below
    // accept the count as one item of kind 4 and refuse the same 6 under kind 5.
    const auto item = [](std::uint8_t kind, std::uint32_t value) {
        Bytes record{kind};
        put(record, value, 4);
        return record;
    };
    // High half first: twoItems(1, 6) stands for 2^32 + 6, whose low half alone would match the 6
    // objects.
    const auto twoItems = [&](std::uint32_t high, std::uint32_t low) {
        Bytes record = item(5, high);
        const Bytes second = item(5, low);
        record.insert(record.end(), second.begin(), second.end());
        return record;
    };
    // What a writer whose count wraps at 2^31 or 2^32 leaves for 2^31 + 6 or 2^32 + 6 objects, read against 6.
    const struct {
        const char* count;
        Bytes record;
        bool opens;
    } cases[] = {
        {"6", item(4, objects), true},
        {"5", item(4, objects - 1), false},
        {"7", item(4, objects + 1), false},
        {"2^31 + 6 wrapped to a negative count", item(4, objects + 0x80000000U), false},
        {"6 as an unsigned integer", item(5, objects), false},
        {"6 as two 32-bit halves", twoItems(0, objects), false},
        {"2^32 + 6 as two 32-bit halves", twoItems(1, objects), false},
        {"no count", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        RawFile forged = saved;
        // The checksum is made to match the new record, so the count is the one thing wrong with
        // the file.
        forged.frames.back().record = c.record;
        std::vector<std::size_t> offsets;
        writeBytes(path("forged.vdw"), bytesOf(forged, &offsets));
        AcDbDatabase read(false);
        const Acad::ErrorStatus status = read.readDwgFile(file("forged.vdw").c_str());
        if (c.opens) {
            EXPECT_EQ(status, Acad::eOk) << read.lastFileError();
            EXPECT_EQ(read.objectIds().length(), 6);
            continue;
        }
        EXPECT_EQ(status, Acad::eDamagedFile);
        // The objects before it are sound, so the message points to the last frame, which holds
        // the count.
        EXPECT_THAT(std::wstring(read.lastFileError()),
                    testing::HasSubstr(L"offset " + std::to_wstring(offsets.back()) +
                                       L": the file does not hold as many objects as its last frame counts"));
        // Objects read before the count was found wrong must not stay in the drawing.
        EXPECT_TRUE(read.objectIds().isEmpty());
    }
}

TEST_F(DrawingFileClasses, ALengthBeyondTheFileIsACutOffFrame) {
    AcDbDatabase database(false);
    savedMarkers(database);
    Bytes bytes = bytesOf(path("saved.vdw"));
    std::vector<std::size_t> offsets;
    // Called for the offsets alone; the bytes it returns are already at hand.
    bytesOf(parse(bytes), &offsets);
    // The record length of the first marker's frame: after its marker, kind, class number and two handles.
    std::size_t length = offsets[6] + 4 + 1 + 4 + 16;
    // valueAt moves length past the field it reads, from 25 to 29 bytes into the frame, and the
    // loop below counts back from there.
    ASSERT_EQ(valueAt(bytes, length, 4), parse(bytes).frames[6].record.size());
    // Fills the four bytes of the length field, giving 0xFFFFFFFF. The checksum is left as it was,
    // so the expected message also shows that the length is judged before the checksum.
    for (int i = 1; i <= 4; ++i) bytes[length - static_cast<std::size_t>(i)] = 0xFF;
    writeBytes(path("long.vdw"), bytes);
    AcDbDatabase read(false);
    EXPECT_EQ(read.readDwgFile(file("long.vdw").c_str()), Acad::eDamagedFile);
    EXPECT_THAT(std::wstring(read.lastFileError()),
                testing::HasSubstr(L"offset " + std::to_wstring(offsets[6]) + L": the frame is cut off"));
}

using DrawingClassTrials = DrawingFileClasses;

// Random drawings of notes, markers and proxies of a few classes whose names and notices partly agree: each
// distinct class is named by one class frame, the drawing opens to the same objects in either version, and it is
// saved again byte for byte.
TEST_F(DrawingClassTrials, RandomDrawingsNameEachClassOnceAndOpenToTheSameObjects) {
    // The first two differ in the notice alone, the third has no DXF name or notice, and the
    // fourth has the marker's own names with another notice. A class table that compared fewer
    // than the three texts would merge some of them.
    const std::vector<std::array<std::wstring, 3>> proxyClasses = {
        {L"FutureBeam", L"FUTUREBEAM", L"Beam notice"},
        {L"FutureBeam", L"FUTUREBEAM", L"Another notice"},
        {L"FutureBeam", L"", L""},
        {L"DbTestMarker", L"DBTESTMARKER", L"An older notice"},
    };
    const trials::Tally tally = trials::run("drawing-classes", 150, 20.0, [&](trials::Trial& trial) -> trials::Verdict {
        trials::Random& r = trial.random;
        const int count = r.integer(0, 24);
        trial.note("%d objects", count);
        AcDbDatabase database(false);
        // The classes expected in the file, each once however many objects share it. A drawing
        // without objects expects none.
        std::set<std::array<std::wstring, 3>> classes;
        for (int i = 0; i < count; ++i) {
            const int kind = r.integer(0, 3);
            trial.note("object %d: kind %d", i, kind);
            if (kind == 0) {
                auto* note = new DbTestNote();
                note->number = r.integer(-1000, 1000);
                addClosed(database, note);
                classes.insert({L"DbTestNote", L"DBTESTNOTE", L"NoteNotice"});
            } else if (kind == 1) {
                auto* marker = new DbTestMarker();
                marker->size = r.uniform(0, 10);
                // The letter lies outside ASCII, and a length of 0 makes the label empty.
                marker->label = std::wstring(static_cast<std::size_t>(r.integer(0, 5)), L'\u00E9');
                addClosed(database, marker);
                classes.insert({L"DbTestMarker", L"DBTESTMARKER", L"MarkerNotice"});
            } else {
                const std::array<std::wstring, 3>& names = r.pick(proxyClasses);
                // One item of kind 4 whose 4-byte value is the random byte, low byte first.
                std::vector<Adesk::UInt8> bytes = {4, static_cast<Adesk::UInt8>(r.integer(0, 255)), 0, 0, 0};
                AcDbProxyRecord record{names[0], names[1], names[2], bytes};
                AcDbObject* proxy = nullptr;
                if (kind == 2) {
                    proxy = new AcDbProxyEntity(std::move(record));
                } else {
                    proxy = new AcDbProxyObject(std::move(record));
                }
                addClosed(database, proxy);
                // The record was built from copies, so names is still whole after the record has
                // been moved away.
                classes.insert(names);
                trial.note("  proxy of %ls / %ls / %ls", names[0].c_str(), names[1].c_str(), names[2].c_str());
            }
        }
        if (database.saveAs(file("random.vdw").c_str()) != Acad::eOk) return trials::Verdict::wrong("not saved");
        const Bytes saved = bytesOf(path("random.vdw"));
        const RawFile raw = parse(saved);
        // A multiset keeps a class frame that occurs twice, which a set would hide, so the
        // comparison finds repeated classes as well as missing ones.
        std::multiset<std::array<std::wstring, 3>> named;
        for (const RawFrame& frame : raw.frames) {
            if (frame.kind == 5) named.insert(frame.names);
        }
        if (named != std::multiset<std::array<std::wstring, 3>>(classes.begin(), classes.end()))
            return trials::Verdict::wrong("%zu class frames for %zu classes", named.size(), classes.size());
        writeBytes(path("first.vdw"), bytesOf(firstVersionOf(raw)));
        for (const char* name : {"random.vdw", "first.vdw"}) {
            AcDbDatabase read(false);
            if (read.readDwgFile(file(name).c_str()) != Acad::eOk)
                return trials::Verdict::wrong("%s does not open: %ls", name, read.lastFileError());
            if (read.objectIds().length() != database.objectIds().length())
                return trials::Verdict::wrong("%s opens to %d objects of %d", name, read.objectIds().length(),
                                              database.objectIds().length());
            // For the first-version file this means that the class frames come back with the same
            // numbers and in the same places.
            if (read.saveAs(file("again.vdw").c_str()) != Acad::eOk || bytesOf(path("again.vdw")) != saved)
                return trials::Verdict::wrong("%s is not saved again as it was", name);
        }
        return trials::Verdict::right();
    });
    EXPECT_EQ(tally.refused, 0);
}
