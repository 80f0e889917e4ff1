/*
 * Saves small drawings, damages chosen bytes of the files and checks what reading and saving them
 * again does. The helpers split a file into frames and items, change one and usually mend its
 * checksum, so that the reader gets past the checksum to the damage under test. The last two tests
 * leave the bytes alone and make a save fail, or kill it, in a child process. The working database
 * is shared by the whole process, so a test that points it at a drawing of its own points it back
 * at `database_` before that drawing goes.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "entities/MemberFixture.h"
#include "host/database/AcDbProxy.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Answers the checksum a frame ends with. Callers pass the bytes from the kind byte to the
// record's end, leaving out the marker and the checksum itself.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
    }
    return ~crc;
}

// Reads `size` bytes, low byte first: 2, 1, 0, 0 give 258. The offset is not checked, so the bytes
// must be there.
std::uint64_t valueAt(const Bytes& bytes, std::size_t offset, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// Overwrites four bytes that must already exist. The file keeps its size, so offsets taken before
// the call still hold.
void putWord(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends the count and then 32 bits for each character; L"AB" becomes twelve bytes: 2, 0, 0, 0,
// 65, 0, 0, 0, 66, 0, 0, 0.
void putText(Bytes& bytes, const std::wstring& text) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text.size() >> (8 * i)));
    for (const wchar_t c : text) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> (8 * i)));
    }
}

/// Where one frame of a drawing file lies. A frame is the marker "VFRM", a kind byte, its class, the handle and
/// the owner's handle (64 bits each), the record's 32-bit length, the record, and a CRC-32 of all from the kind
/// byte to the record's end. The class is three texts (class name, DXF name and notice, each a 32-bit count and as
/// many 32-bit code points); from version 2 on, an object or entity frame has instead the 32-bit number of a
/// class frame (kind 5) before it.
struct FrameView {
    // Where the marker begins; the checksum covers the bytes from four further on.
    std::size_t offset = 0;
    std::uint8_t kind = 0;
    std::wstring className;
    /// Of an object or entity frame of version 2; -1 elsewhere.
    long classNumber = -1;
    std::uint64_t handle = 0;
    // Where the record's first byte lies; its length is the word just before.
    std::size_t record = 0;
    std::size_t recordLength = 0;
    std::size_t crc = 0;

    std::size_t end() const { return crc + 4; }
    // Copies the record out of `bytes`, which must be the file that this view was made from.
    Bytes recordOf(const Bytes& bytes) const {
        return {bytes.begin() + static_cast<long>(record), bytes.begin() + static_cast<long>(record + recordLength)};
    }
};

bool numbersItsClasses(const Bytes& bytes) {
    return valueAt(bytes, 8, 4) >= 2;
}

/// The frames after the file's 8-byte signature and 32-bit version.
std::vector<FrameView> framesOf(const Bytes& bytes) {
    std::vector<FrameView> frames;
    std::vector<std::wstring> classes;
    // Frames follow one another without gaps, so the end of one is the start of the next. No
    // marker, bound or checksum is checked here; the files passed in must have whole frames.
    std::size_t at = 12;
    while (at + 4 <= bytes.size()) {
        FrameView frame;
        frame.offset = at;
        frame.kind = bytes[at + 4];
        at += 5;
        if (numbersItsClasses(bytes) && (frame.kind == 2 || frame.kind == 3)) {
            frame.classNumber = static_cast<long>(valueAt(bytes, at, 4));
            // `at` throws for a number that no earlier class frame has taken, so a class frame has
            // to come before the frames that name it.
            frame.className = classes.at(static_cast<std::size_t>(frame.classNumber));
            at += 4;
        } else {
            // The first text is kept as the class name; the DXF name and the notice are stepped
            // over by their counts.
            for (int text = 0; text < 3; ++text) {
                const auto count = static_cast<std::size_t>(valueAt(bytes, at, 4));
                if (text == 0) {
                    for (std::size_t i = 0; i < count; ++i)
                        frame.className += static_cast<wchar_t>(valueAt(bytes, at + 4 + 4 * i, 4));
                }
                at += 4 + 4 * count;
            }
        }
        // Class frames are numbered from 0 in the order they appear, which is the index in this
        // vector.
        if (frame.kind == 5) classes.push_back(frame.className);
        frame.handle = valueAt(bytes, at, 8);
        // Steps over both handles, the object's and its owner's.
        at += 16;
        frame.recordLength = static_cast<std::size_t>(valueAt(bytes, at, 4));
        frame.record = at + 4;
        // For a version 2 object frame at offset 12, the class number is at 17, the handle at 21,
        // the length at 37 and the record at 41. A record of 10 bytes puts the checksum at 51 and
        // the next frame at 55.
        frame.crc = frame.record + frame.recordLength;
        at = frame.end();
        frames.push_back(frame);
    }
    return frames;
}

/// The offsets of the items of a record, each a kind byte and a value whose size the kind gives.
std::vector<std::size_t> itemsOf(const Bytes& record) {
    std::vector<std::size_t> items;
    std::size_t at = 0;
    while (at < record.size()) {
        items.push_back(at);
        const std::uint8_t kind = record[at++];
        switch (kind) {
            case 1:
            case 2: at += 1; break;
            case 3: at += 2; break;
            case 4:
            case 5: at += 4; break;
            case 6: at += 8; break;
            case 7: at += 16; break;
            case 8:
            case 9: at += 24; break;
            // Kind 10 counts code points of four bytes each, while kind 11 counts plain bytes.
            case 10: at += 4 + 4 * valueAt(record, at, 4); break;
            case 11: at += 4 + valueAt(record, at, 4); break;
            default: at += 8; break;
        }
    }
    return items;
}

/// The file with the frame's record replaced, its length and checksum made to fit.
/// The class frame that names members.
std::vector<FrameView>::const_iterator memberClassFrame(const std::vector<FrameView>& frames) {
    // The iterator points into `frames`, so that vector must outlive it; it is the end iterator
    // when no such frame exists.
    return std::find_if(frames.begin(), frames.end(), [](const FrameView& frame) {
        return frame.kind == 5 && frame.className == L"VantrelSteelComponent";
    });
}

/// The file with one byte of the frame's handle (at 0) or owner (at 8) set, and the frame's check mended: a frame's
/// handle and owner are the 16 bytes before its record's length.
Bytes withFrameNumber(const Bytes& file, const FrameView& frame, std::size_t at) {
    Bytes out = file;
    // Sets the lowest byte of the number, so a handle or owner of 0 becomes 1 and the frame keeps
    // its length.
    out[frame.record - 4 - 16 + at] = 1;
    putWord(out, frame.crc, crc32Of(out.data() + frame.offset + 4, frame.crc - frame.offset - 4));
    return out;
}

// The new record may be longer or shorter than the old one. The frame stays at its offset and the
// frames after it shift by the difference; their checksums stay right because they cover no
// offsets.
Bytes withRecord(const Bytes& file, const FrameView& frame, const Bytes& record) {
    Bytes out(file.begin(), file.begin() + static_cast<long>(frame.record - 4));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(record.size() >> (8 * i)));
    out.insert(out.end(), record.begin(), record.end());
    // Room for the checksum is appended first and then filled; the 4 taken off the size keeps that
    // room out of the sum.
    out.insert(out.end(), 4, 0);
    putWord(out, out.size() - 4, crc32Of(out.data() + frame.offset + 4, out.size() - 4 - frame.offset - 4));
    out.insert(out.end(), file.begin() + static_cast<long>(frame.end()), file.end());
    return out;
}

// Closes the frame that begins at `frame` and runs to the end of `out`. It has to come after the
// last change to the frame's bytes, or the checksum no longer fits.
void putCrc(Bytes& out, std::size_t frame) {
    out.insert(out.end(), 4, 0);
    putWord(out, out.size() - 4, crc32Of(out.data() + frame + 4, out.size() - 4 - frame - 4));
}

/// The file with the class name of the frame's object replaced, checksums made to fit. For an object frame of
/// version 2, that is a class frame of the name put in front of the frame, which names it; object frames after it
/// that name later class frames count one more.
Bytes withClassName(const Bytes& file, const FrameView& frame, const std::wstring& name) {
    // The frame carries its own texts, so the name is replaced where it stands. For a class frame
    // this renames the class of each object that names it, and the numbers stay as they are.
    if (frame.classNumber < 0) {
        Bytes out(file.begin(), file.begin() + static_cast<long>(frame.offset + 5));
        putText(out, name);
        // Five bytes of marker and kind, four of the count, then four for each character: with a
        // name of three characters in a frame at 12, the DXF name begins at 33.
        const std::size_t oldName = frame.offset + 5 + 4 + 4 * frame.className.size();
        out.insert(out.end(), file.begin() + static_cast<long>(oldName), file.begin() + static_cast<long>(frame.crc));
        putCrc(out, frame.offset);
        out.insert(out.end(), file.begin() + static_cast<long>(frame.end()), file.end());
        return out;
    }
    const std::vector<FrameView> frames = framesOf(file);
    long before = 0;
    // Counts the class frames in front of this one, which is the number that the inserted class
    // frame will take.
    for (const FrameView& other : frames) before += other.kind == 5 && other.offset < frame.offset ? 1 : 0;
    Bytes out(file.begin(), file.begin() + static_cast<long>(frame.offset));
    for (const FrameView& other : frames) {
        // These frames are already in `out`, copied as one block above.
        if (other.offset < frame.offset) continue;
        const std::size_t start = out.size();
        if (other.offset == frame.offset) {
            out.insert(out.end(), 4, 0);
            putWord(out, start, 0x4D524656U);
            out.push_back(5);
            for (const std::wstring& text : {name, std::wstring(), std::wstring()}) putText(out, text);
            // Twenty zero bytes are the handle, the owner's handle and a record length of 0: a
            // class frame belongs to no object and holds no record.
            out.insert(out.end(), 20, 0);
            putCrc(out, start);
        }
        const std::size_t copied = out.size();
        // The old checksum is left behind, since the class number may change next and `putCrc`
        // writes a new one.
        out.insert(out.end(), file.begin() + static_cast<long>(other.offset),
                   file.begin() + static_cast<long>(other.crc));
        if (other.classNumber >= 0) {
            // With two class frames in front, the inserted one is number 2. The chosen frame then
            // names 2, a later frame that named 2 names 3, and one that named 1 keeps it.
            const long number =
                other.offset == frame.offset ? before : other.classNumber + (other.classNumber >= before);
            // The class number comes after the four bytes of the marker and the kind byte.
            putWord(out, copied + 5, static_cast<std::uint32_t>(number));
        }
        putCrc(out, copied);
    }
    return out;
}

// A file that is missing or cannot be opened gives no bytes, so a comparison with a saved file
// fails instead of throwing.
Bytes bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the file is complete by the time a test reads
// it.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Widens character by character without decoding, so it holds for paths in plain ASCII.
std::wstring wide(const fs::path& path) {
    const std::string text = path.string();
    return {text.begin(), text.end()};
}

// Answers a copy, so callers can pass the temporary that `framesOf` returns and still use the
// frame afterwards.
std::optional<FrameView> frameOfHandle(const std::vector<FrameView>& frames, std::uint64_t handle) {
    for (const FrameView& frame : frames) {
        if (frame.handle == handle) return frame;
    }
    return std::nullopt;
}

/// The id in the drawing of the object with the handle of `id`.
AcDbObjectId idOf(AcDbDatabase& drawing, const AcDbObjectId& id) {
    // An object id belongs to one open database, while the handle is what the file stores. The
    // handle therefore links a member of `database_` to its counterpart in a drawing read from the
    // file.
    AcDbObjectId found;
    drawing.getAcDbObjectId(found, false, id.handle());
    return found;
}

// Gives each test an empty folder for its files, on top of the drawing that the base fixture
// holds. The folder is removed again afterwards, even when a test has taken the write right off
// it.
class DrawingDamage : public MemberTest {
protected:
    DrawingDamage() {
        // A process id can come round again, so a folder left by an earlier run is cleared before
        // use.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~DrawingDamage() override {
        // The overloads that take an error code do not throw for file system errors, which would
        // end the process from inside a destructor.
        std::error_code code;
        fs::permissions(folder_, fs::perms::owner_all, code);
        fs::remove_all(folder_, code);
    }

    fs::path file(const char* name) const { return folder_ / name; }

    /// Names in the folder that a user would see: all but hidden ones.
    std::vector<std::string> visibleFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.front() != '.') names.push_back(name);
        }
        // The order in which a directory is listed is unspecified, and the tests compare the whole
        // vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Appends `count` wide-flange members to the working drawing, each 100 longer than the one before, from 1000.
    std::vector<AcDbObjectId> addMembers(int count) {
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < count; ++i) {
            // Members lie 500 apart in y. Three of them have the lengths 1000, 1100 and 1200, so a
            // volume tells which member was read. A second call starts from the same place and
            // length again.
            const AcGePoint3d start(0, 500.0 * i, 0);
            ids.push_back(append(wideFlangeMember(start, start + AcGeVector3d(1000 + 100.0 * i, 0, 0)).release()));
        }
        return ids;
    }

    /// Runs `save` in a child process and answers its exit status, or -1 when it did not exit.
    template <class Save>
    static int inChild(Save save) {
        const pid_t child = ::fork();
        // `_exit` ends the child without running destructors or the rest of the test program;
        // otherwise the child would remove the folder that the parent is still using.
        if (child == 0) ::_exit(save());
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit status lies between 0 and 255, so -1 cannot be mistaken for an answer of `save`.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The process id keeps test processes that run side by side out of each other's folder. A
    // forked child inherits the value and so works in its parent's folder.
    const fs::path folder_ = fs::temp_directory_path() / ("drawing-damage-" + std::to_string(::getpid()));
};

TEST_F(DrawingDamage, ABadObjectCostsOnlyThatObjectAndIsSavedAsItWasRead) {
    // The middle member is damaged; those before and after it must come through, which shows that
    // reading goes on behind the bad frame.
    const std::vector<AcDbObjectId> members = addMembers(3);
    ASSERT_EQ(database_.saveAs(wide(file("three.vdw")).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(file("three.vdw"));
    const std::vector<FrameView> frames = framesOf(saved);
    const std::optional<FrameView> victim = frameOfHandle(frames, members[1].handle().value());
    ASSERT_TRUE(victim);
    const Bytes record = victim->recordOf(saved);
    const std::vector<std::size_t> items = itemsOf(record);
    // More than four items make `items[2]` valid and leave at least two items in the record that
    // is cut in half.
    ASSERT_GT(items.size(), 4u);

    // An item that still decodes but is not of the kind the reader asks for: a 32-bit integer swapped for an
    // unsigned one or the other way round.
    Bytes retyped = record;
    const auto integer =
        std::find_if(items.begin(), items.end(), [&](std::size_t at) { return record[at] == 4 || record[at] == 5; });
    ASSERT_NE(integer, items.end());
    // Both kinds hold four bytes, so the items after this one stay where they are and the kind is
    // all that differs.
    retyped[*integer] = record[*integer] == 4 ? 5 : 4;
    Bytes unknownItem = record;
    unknownItem[items[2]] = 99;
    // The cut falls on the start of an item, so the items that remain are whole and the reader
    // runs out of them instead of meeting half a value.
    const Bytes cutShort(record.begin(), record.begin() + static_cast<long>(items[items.size() / 2]));
    // A section data version of 0, which the data's writer refuses. The data's record begins with its version, 2019,
    // right after the member's section type: the first two 32-bit integers in a row that end in 2019.
    Bytes zeroVersion = record;
    // 0 stands for not found. The search starts at the second item, whose offset is above 0.
    std::size_t dataVersion = 0;
    for (std::size_t i = 1; i < items.size() && dataVersion == 0; ++i) {
        if (record[items[i - 1]] == 4 && record[items[i]] == 4 && valueAt(record, items[i] + 1, 4) == 2019)
            dataVersion = items[i];
    }
    ASSERT_NE(dataVersion, 0u);
    putWord(zeroVersion, dataVersion + 1, 0);
    // The data's own section type, a channel in a wide-flange member: it follows the data's nine strings and its
    // system of measure.
    Bytes otherType = record;
    std::size_t dataType = 0;
    // `i` is the system of measure: the nine items before it must be strings, and the item after
    // it must hold the wide-flange type. The 1 added to an item's offset steps over its kind byte.
    for (std::size_t i = 9; i + 2 < items.size() && dataType == 0; ++i) {
        const bool strings = std::all_of(items.begin() + static_cast<long>(i - 9), items.begin() + static_cast<long>(i),
                                         [&](std::size_t at) { return record[at] == 10; });
        if (strings && record[items[i]] == 4 && record[items[i + 1]] == 4 &&
            valueAt(record, items[i + 1] + 1, 4) == kWideFlange)
            dataType = items[i + 1];
    }
    ASSERT_NE(dataType, 0u);
    putWord(otherType, dataType + 1, kChannel);

    const struct {
        const char* damage;
        Bytes file;
        std::wstring className;
    } cases[] = {
        {"an item of the wrong kind", withRecord(saved, *victim, retyped), victim->className},
        {"an item of no known kind", withRecord(saved, *victim, unknownItem), victim->className},
        {"a record cut short", withRecord(saved, *victim, cutShort), victim->className},
        {"a section data version of 0", withRecord(saved, *victim, zeroVersion), victim->className},
        {"a section type of the data that differs from the member's", withRecord(saved, *victim, otherType),
         victim->className},
        {"an unknown class", withClassName(saved, *victim, L"VantrelFutureComponent"), L"VantrelFutureComponent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        writeBytes(file("damaged.vdw"), c.file);
        // The frame is looked up again in the damaged file, because the case with an unknown class
        // puts a class frame in front of it and moves it.
        const FrameView damaged = *frameOfHandle(framesOf(c.file), victim->handle);
        AcDbDatabase drawing(false);
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        ASSERT_EQ(drawing.readDwgFile(wide(file("damaged.vdw")).c_str()), Acad::eOk)
            << std::wstring(drawing.lastFileError());
        // Members 0 and 2 are rebuilt from the fields just read, so their volumes must match
        // lengths of 1000 and 1200.
        for (const std::size_t whole : {0u, 2u}) {
            AcDbObjectPointer<VantrelSteelComponent> member(idOf(drawing, members[whole]), AcDb::kForWrite);
            ASSERT_EQ(member.openStatus(), Acad::eOk);
            ASSERT_TRUE(member->updateSolid());
            EXPECT_NEAR(massOf(*member).volume, kFlangeArea * (1000 + 100.0 * static_cast<double>(whole)), 1e-3);
        }
        {
            // The pointer's block ends before the save, so the proxy is closed by the time the
            // drawing is written.
            AcDbObjectPointer<AcDbProxyEntity> proxy(idOf(drawing, members[1]), AcDb::kForRead);
            ASSERT_EQ(proxy.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(proxy->originalClassName()), c.className);
            EXPECT_EQ(proxy->record().bytes, damaged.recordOf(c.file));
        }
        ASSERT_EQ(drawing.saveAs(wide(file("resaved.vdw")).c_str()), Acad::eOk);
        const Bytes resaved = bytesOf(file("resaved.vdw"));
        const std::optional<FrameView> kept = frameOfHandle(framesOf(resaved), victim->handle);
        ASSERT_TRUE(kept);
        // The frame may lie elsewhere in the new file, but its bytes from marker to checksum must
        // be equal, the class number and the owner's handle included.
        EXPECT_EQ(
            Bytes(resaved.begin() + static_cast<long>(kept->offset), resaved.begin() + static_cast<long>(kept->end())),
            Bytes(c.file.begin() + static_cast<long>(damaged.offset),
                  c.file.begin() + static_cast<long>(damaged.end())));
        // Done before the end of the round destroys `drawing`, so that the working database does
        // not point at a drawing that is gone.
        acdbHostApplicationServices()->setWorkingDatabase(&database_);
    }
}

TEST_F(DrawingDamage, AClassFrameNamesTheClassOfEveryObjectThatNamesIt) {
    const std::vector<AcDbObjectId> members = addMembers(3);
    ASSERT_EQ(database_.saveAs(wide(file("three.vdw")).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(file("three.vdw"));
    const std::vector<FrameView> frames = framesOf(saved);
    const auto classFrame = memberClassFrame(frames);
    ASSERT_NE(classFrame, frames.end());

    // One bit of the class frame refuses the file, at the class frame.
    Bytes flipped = saved;
    // Past marker, kind and count, this is the low byte of the fourth character: the t of
    // VantrelSteelComponent (0x74) becomes a u (0x75). The checksum is left alone, so it no longer
    // fits.
    flipped[classFrame->offset + 5 + 4 + 4 * 3] ^= 0x01;
    writeBytes(file("flipped.vdw"), flipped);
    {
        AcDbDatabase drawing(false);
        ASSERT_EQ(drawing.readDwgFile(wide(file("flipped.vdw")).c_str()), Acad::eDamagedFile);
        // The colon after the number matters: without it, offset 12 would also be found in a
        // message about offset 123.
        EXPECT_THAT(std::wstring(drawing.lastFileError()),
                    testing::HasSubstr(L"offset " + std::to_wstring(classFrame->offset) + L": "));
        EXPECT_TRUE(drawing.objectIds().isEmpty());
    }

    // A class frame of a class that no module registered makes proxies of all three members, which keep their
    // records and are saved again as they were read.
    const Bytes renamed = withClassName(saved, *classFrame, L"VantrelFutureComponent");
    writeBytes(file("renamed.vdw"), renamed);
    AcDbDatabase drawing(false);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    ASSERT_EQ(drawing.readDwgFile(wide(file("renamed.vdw")).c_str()), Acad::eOk)
        << std::wstring(drawing.lastFileError());
    for (const AcDbObjectId& member : members) {
        AcDbObjectPointer<AcDbProxyEntity> proxy(idOf(drawing, member), AcDb::kForRead);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(proxy->originalClassName()), L"VantrelFutureComponent");
        // The renaming touched no object's record, so the records of the file as first saved are
        // what the proxies must hold.
        EXPECT_EQ(proxy->record().bytes, frameOfHandle(frames, member.handle().value())->recordOf(saved));
    }
    ASSERT_EQ(drawing.saveAs(wide(file("resaved.vdw")).c_str()), Acad::eOk);
    // Here the whole file must come back byte for byte, not just the frames of the proxies.
    EXPECT_EQ(bytesOf(file("resaved.vdw")), renamed);
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
}

TEST_F(DrawingDamage, AClassFrameThatHoldsMoreThanItsNamesOrRepeatsOneIsRefused) {
    addMembers(2);
    ASSERT_EQ(database_.saveAs(wide(file("two.vdw")).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(file("two.vdw"));
    const std::vector<FrameView> frames = framesOf(saved);
    const auto classFrame = memberClassFrame(frames);
    ASSERT_NE(classFrame, frames.end());
    const Bytes classBytes(saved.begin() + static_cast<long>(classFrame->offset),
                           saved.begin() + static_cast<long>(classFrame->end()));
    // The same class frame again, just before the last frame, where no object frame names it.
    Bytes repeated(saved.begin(), saved.begin() + static_cast<long>(frames.back().offset));
    repeated.insert(repeated.end(), classBytes.begin(), classBytes.end());
    repeated.insert(repeated.end(), saved.begin() + static_cast<long>(frames.back().offset), saved.end());
    // A well-formed item, a 32-bit integer of 7. The record decodes and the checksum is mended, so
    // what is left to refuse is that a class frame has a record at all.
    const Bytes oneInteger{4, 7, 0, 0, 0};
    const struct {
        const char* damage;
        Bytes file;
        std::size_t offset;
        const wchar_t* reason;
    } cases[] = {
        {"a record", withRecord(saved, *classFrame, oneInteger), classFrame->offset, L"carries a record"},
        {"a handle", withFrameNumber(saved, *classFrame, 0), classFrame->offset, L"names a handle"},
        {"an owner", withFrameNumber(saved, *classFrame, 8), classFrame->offset, L"names a handle"},
        {"a repeat", repeated, frames.back().offset, L"repeats one before it"},
    };
    // In the first three cases the bytes in front of the class frame are unchanged, so its offset
    // in the saved file is the one the message must give.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        writeBytes(file("damaged.vdw"), c.file);
        AcDbDatabase drawing(false);
        ASSERT_EQ(drawing.readDwgFile(wide(file("damaged.vdw")).c_str()), Acad::eDamagedFile);
        const std::wstring message = drawing.lastFileError();
        EXPECT_THAT(message, testing::HasSubstr(wide(file("damaged.vdw"))));
        EXPECT_THAT(message, testing::HasSubstr(L"offset " + std::to_wstring(c.offset) +
                                                L": the class frame of "
                                                L"\"VantrelSteelComponent\" "));
        EXPECT_THAT(message, testing::HasSubstr(c.reason));
        EXPECT_TRUE(drawing.objectIds().isEmpty());
    }
}

TEST_F(DrawingDamage, TheDrawingsOwnFrameAndTheLastNameNoHandle) {
    addMembers(1);
    ASSERT_EQ(database_.saveAs(wide(file("one.vdw")).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(file("one.vdw"));
    const std::vector<FrameView> frames = framesOf(saved);
    // The cases below pick their frames by position, so the kinds are checked first: 1 for the
    // drawing's own frame, 4 for the last.
    ASSERT_EQ(frames.front().kind, 1);
    ASSERT_EQ(frames.back().kind, 4);
    const struct {
        const char* damage;
        Bytes file;
        std::size_t offset;
        const wchar_t* reason;
    } cases[] = {
        {"a handle on the drawing's own", withFrameNumber(saved, frames.front(), 0), frames.front().offset,
         L"the frame of the drawing's own fields names a handle"},
        {"an owner on the drawing's own", withFrameNumber(saved, frames.front(), 8), frames.front().offset,
         L"the frame of the drawing's own fields names a handle"},
        {"a handle on the last", withFrameNumber(saved, frames.back(), 0), frames.back().offset,
         L"the last frame names a handle"},
        {"an owner on the last", withFrameNumber(saved, frames.back(), 8), frames.back().offset,
         L"the last frame names a handle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        writeBytes(file("damaged.vdw"), c.file);
        AcDbDatabase drawing(false);
        ASSERT_EQ(drawing.readDwgFile(wide(file("damaged.vdw")).c_str()), Acad::eDamagedFile);
        // The reason must follow the offset directly, which ties it to the right frame; both ends
        // of the file are refused for a similar cause.
        EXPECT_THAT(std::wstring(drawing.lastFileError()),
                    testing::HasSubstr(L"offset " + std::to_wstring(c.offset) + L": " + c.reason));
        EXPECT_TRUE(drawing.objectIds().isEmpty());
    }
}

TEST_F(DrawingDamage, AFrameThatFailsItsChecksumNamesTheFileAndTheFrame) {
    const std::vector<AcDbObjectId> members = addMembers(3);
    ASSERT_EQ(database_.saveAs(wide(file("three.vdw")).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(file("three.vdw"));
    const FrameView victim = *frameOfHandle(framesOf(saved), members[1].handle().value());

    // Unlike in the tests above, the checksum is not mended, since the mismatch is what the reader
    // has to notice.
    Bytes flipped = saved;
    flipped[victim.record + victim.recordLength / 2] ^= 0x01;
    // Three bytes of the record remain. The frame's header is whole and its length promises more
    // than the file holds.
    const Bytes cut(saved.begin(), saved.begin() + static_cast<long>(victim.record + 3));
    const struct {
        const char* damage;
        Bytes file;
        const wchar_t* reason;
    } cases[] = {{"one bit of a record", flipped, L"checksum"}, {"the file cut off in a record", cut, L"cut off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        writeBytes(file("damaged.vdw"), c.file);
        AcDbDatabase drawing(false);
        ASSERT_EQ(drawing.readDwgFile(wide(file("damaged.vdw")).c_str()), Acad::eDamagedFile);
        const std::wstring message = drawing.lastFileError();
        EXPECT_THAT(message, testing::HasSubstr(wide(file("damaged.vdw"))));
        // Both cases must name the start of the damaged frame, not the byte at which the damage
        // lies.
        EXPECT_THAT(message, testing::HasSubstr(L"offset " + std::to_wstring(victim.offset) + L":"));
        EXPECT_THAT(message, testing::HasSubstr(c.reason));
        // The first member's frame comes through undamaged, yet the drawing must end up empty: a
        // file that is refused leaves nothing half read.
        EXPECT_TRUE(drawing.objectIds().isEmpty());
    }
}

TEST_F(DrawingDamage, ADrawingWhoseSeedIsNearTheTopGivesOutTheLastHandleAndStillSavesOverItself) {
    addMembers(3);
    const fs::path target = file("top.vdw");
    ASSERT_EQ(database_.saveAs(wide(target).c_str()), Acad::eOk);
    const Bytes saved = bytesOf(target);
    // The drawing's own record: its fingerprint, then the seed as two unsigned 32-bit halves, here 2^64 - 2.
    const FrameView header = framesOf(saved).front();
    Bytes record = header.recordOf(saved);
    const std::vector<std::size_t> items = itemsOf(record);
    ASSERT_GE(items.size(), 3u);
    ASSERT_EQ(record[items[1]], 5);
    ASSERT_EQ(record[items[2]], 5);
    // The high half comes first: 0xFFFFFFFF followed by 0xFFFFFFFE is 0xFFFFFFFFFFFFFFFE.
    putWord(record, items[1] + 1, 0xFFFFFFFFU);
    putWord(record, items[2] + 1, 0xFFFFFFFEU);
    writeBytes(target, withRecord(saved, header, record));

    AcDbDatabase drawing(false);
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    ASSERT_EQ(drawing.readDwgFile(wide(target).c_str()), Acad::eOk) << std::wstring(drawing.lastFileError());
    std::vector<bool> appended;
    AcDbObjectId last;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::unique_ptr<VantrelSteelComponent> member = wideFlangeMember({0, -1000, 0}, {2000, -1000, 0});
        AcDbObjectId id;
        appended.push_back(DbxUtils::appendEnt(member.get(), id) == DbxUtils::kSuccess);
        // Once appended, the member belongs to the drawing, so the pointer gives it up and it is
        // closed. After a refusal the pointer still owns the member and deletes it.
        if (appended.back()) {
            member.release()->close();
            last = id;
        }
    }
    // The first member takes the handle 2^64 - 2. That moves the seed to 2^64 - 1, which is not
    // given out, so the other two attempts fail.
    EXPECT_EQ(appended, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(last.handle().value(), 0xFFFFFFFFFFFFFFFEULL);
    // The target is the very file that `drawing` was read from, and the refused attempts must not
    // keep it from being saved.
    ASSERT_EQ(drawing.saveAs(wide(target).c_str()), Acad::eOk) << std::wstring(drawing.lastFileError());

    AcDbDatabase reopened(false);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    ASSERT_EQ(reopened.readDwgFile(wide(target).c_str()), Acad::eOk) << std::wstring(reopened.lastFileError());
    AcDbObjectPointer<VantrelSteelComponent> member(idOf(reopened, last), AcDb::kForWrite);
    ASSERT_EQ(member.openStatus(), Acad::eOk);
    ASSERT_TRUE(member->updateSolid());
    EXPECT_NEAR(massOf(*member).volume, kFlangeArea * 2000, 1e-3);
    // The seed must survive the save at its top value; a wrap to 0 would let handles be given out
    // a second time.
    EXPECT_EQ(reopened.handseed().value(), 0xFFFFFFFFFFFFFFFFULL);
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
}

/// Gives up the rights that let root write anywhere, or, for another user, takes the write right off the folder.
bool unwritable(const fs::path& folder) {
    // Permission bits do not hold root back, so root gives up its identity instead. The group goes
    // first, because after `setuid` the process may no longer change it. There is no way back, so
    // this belongs in a child process.
    if (::geteuid() == 0) return ::setgid(65534) == 0 && ::setuid(65534) == 0;
    std::error_code code;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, code);
    return !code;
}

/// Lets writing past 4 KiB into a file fail with an error, in place of a signal that ends the process.
bool smallFileLimit() {
    ::signal(SIGXFSZ, SIG_IGN);
    // The soft and the hard limit are both lowered, and they hold for the whole process, so this
    // too is for a child. With the signal ignored, a write past the limit returns an error that
    // the save can report.
    const rlimit limit{4096, 4096};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST_F(DrawingDamage, AFailedSaveLeavesThePreviousFileWholeAndNothingBesideIt) {
    addMembers(3);
    const fs::path target = file("drawing.vdw");
    ASSERT_EQ(database_.saveAs(wide(target).c_str()), Acad::eOk);
    const Bytes previous = bytesOf(target);
    // The drawing now differs from the file, so a save that got through in spite of the failure
    // would show as changed bytes.
    addMembers(4);

    const struct {
        const char* failure;
        bool (*prepare)(const fs::path&);
    } cases[] = {
        {"a folder that cannot be written", unwritable},
        {"a write that fails", [](const fs::path&) { return smallFileLimit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        const int answer = inChild([&] {
            // A status of 3 tells a failure that could not be set up from a save that answered
            // wrongly, which gives 1.
            if (!c.prepare(folder_)) return 3;
            const Acad::ErrorStatus status = database_.saveAs(wide(target).c_str());
            const bool named = std::wstring(database_.lastFileError()).find(wide(target)) != std::wstring::npos;
            return status == Acad::eFileAccessError && named ? 0 : 1;
        });
        // A permission changed by the child stays on the folder after it exits, so it is given
        // back before the files are checked and the next case runs.
        fs::permissions(folder_, fs::perms::owner_all);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(bytesOf(target), previous);
        std::vector<std::string> all;
        // Hidden names are listed here too, so a temporary file left by the failed save makes the
        // comparison fail.
        for (const auto& entry : fs::directory_iterator(folder_)) all.push_back(entry.path().filename().string());
        EXPECT_EQ(all, std::vector<std::string>{"drawing.vdw"});
        AcDbDatabase reopened(false);
        EXPECT_EQ(reopened.readDwgFile(wide(target).c_str()), Acad::eOk);
    }
}

TEST_F(DrawingDamage, ASaveKilledMidwayLeavesTheOldFileOrTheNewOneWhole) {
    addMembers(1);
    const fs::path target = file("drawing.vdw");
    ASSERT_EQ(database_.saveAs(wide(target).c_str()), Acad::eOk);
    const Bytes previous = bytesOf(target);
    addMembers(300);
    // One undisturbed save is timed to spread the kills over its length. If it takes 200 ms, the
    // moment 0.05 kills after 10 ms and 1.5 after 300 ms.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(database_.saveAs(wide(file("large.vdw")).c_str()), Acad::eOk);
    const auto saving = std::chrono::steady_clock::now() - started;
    // Saving the same drawing again must give the same bytes, so this copy stands for the new file
    // that a finished save leaves at the target.
    const Bytes large = bytesOf(file("large.vdw"));
    ASSERT_NE(large, previous);

    for (const double moment : {0.0, 0.05, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95, 1.0, 1.5}) {
        SCOPED_TRACE(moment);
        // An earlier round may have completed its save, so each round starts again from the old
        // file.
        writeBytes(target, previous);
        const pid_t child = ::fork();
        // The child has its own copy of the open drawing, so killing it leaves `database_` in this
        // process as it was for the next round.
        if (child == 0) ::_exit(database_.saveAs(wide(target).c_str()) == Acad::eOk ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(saving * moment));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing writes to the target while it is read.
        // Any mixture of old and new bytes fails the comparison below.
        const Bytes now = bytesOf(target);
        EXPECT_TRUE(now == previous || now == large) << now.size() << " bytes";
        // Hidden files are left out here, because a killed process gets no chance to remove a
        // temporary file of its own.
        EXPECT_EQ(visibleFiles(), (std::vector<std::string>{"drawing.vdw", "large.vdw"}));
        AcDbDatabase reopened(false);
        EXPECT_EQ(reopened.readDwgFile(wide(target).c_str()), Acad::eOk);
    }
}

}  // namespace
