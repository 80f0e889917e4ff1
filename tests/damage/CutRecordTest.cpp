/*
 * Files an object, cuts its record after each item and checks what becomes of every prefix, first
 * in memory and then inside a drawing file. A case supplies a builder for the object and the
 * prefix lengths that count as complete, and the parameterised test passes both to the two checks
 * in turn. The in-memory check feeds prefixes to fresh objects and measures time and allocation;
 * the file check splices each prefix into a saved drawing, opens it, and saves it again to compare
 * all object frames. The working database, the convert switch and the version map are shared by
 * the whole program, so the checks set them for a read and reset them afterwards. A separate test
 * cuts a region field among its curves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CutRecord.h"
#include "assemblies/EntityFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbProxy.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/Trials.h"
#include "vantrel/assemblies/ConcreteSlabComponnent.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/assemblies/SteelDeckingComponnent.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/assemblies/SteelLadderComponnent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/entities/RepresentationEntity.h"
#include "vantrel/entities/RepresentationView.h"
#include "vantrel/entities/StructureAnotation.h"
#include "vantrel/entities/StructureClashEntity.h"
#include "vantrel/entities/StructureDataTable.h"
#include "vantrel/entities/StructureDim.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/StructureSection.h"
#include "vantrel/entities/StructureTag.h"
#include "vantrel/entities/StructureView.h"
#include "vantrel/entities/StructureViewBox.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLCurveEntity.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelDimension.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/GratingSection.h"
#include "vantrel/sections/PlateSection.h"

// Every record of every class, cut off after each of its items, must be refused: the reader answers an error, the
// drawing keeps the object as a proxy with the bytes it had, and every other object of the drawing opens whole.
// Only a prefix that is itself a whole record of the class may be read; each case names those prefixes.

namespace {

using Items = std::vector<AcDbFilerItem>;

/// A cut read must end well within this, and ask for no more than twice what the whole record's read asked for
/// plus this slack (the reader's fixed working values).
constexpr double kReadSeconds = 0.25;
constexpr std::size_t kAllocationSlack = 64 * 1024;
/// Opening a small drawing whose one record is cut off must end well within this.
constexpr double kOpenSeconds = 1.0;

/// What the object of a case is built in, and how its record is read back.
enum class Order {
    kLate,       ///< a drawing of a release from 2020 on: base fields first
    kEarly,      ///< an older drawing: the entity version first
    kConverted,  ///< written in the late order, read in an older drawing with the convert switch on
};

// Declared ahead because a case's builder takes the fixture, while the fixture takes the case as
// its parameter.
class CutRecord;

// A case that leaves `whole` out claims that every shorter prefix must be refused. The full length
// never needs listing, since both checks treat it separately.
struct CutCase {
    const char* name;
    Order order;
    /// Builds the object in the working drawing, with what it refers to; the id of the object whose record is cut.
    std::function<AcDbObjectId(CutRecord&)> make;
    /// The lengths, in items, of the prefixes that are whole records of the class.
    std::function<std::set<std::size_t>(const Items&)> whole = [](const Items&) { return std::set<std::size_t>(); };
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

/// What the reads of one record's prefixes took.
struct Measure {
    // These are maxima over all reads given the same Measure, so the whole read and the cut reads
    // each need their own.
    double slowest = 0;
    std::size_t mostBytes = 0;
    // The biggest single block requested, as opposed to the sum over one read.
    std::size_t largest = 0;
    std::size_t mostBytesAt = 0;  ///< the number of items whose read asked for the most bytes
};

// The public members are for the builders, which are free functions outside the class; the rest
// serves the test body. Each test gets a new fixture, and with it a new drawing and its own
// damaged files.
class CutRecord : public EntityTest, public testing::WithParamInterface<CutCase> {
public:
    AcDbObjectId add(AcDbEntity* entity) { return append(entity); }
    AcDbDatabase& drawing() { return database_; }

protected:
    CutRecord() {
        // A converted case is marked new too, since its record must first be written in the late
        // order; only the reading happens in an older drawing.
        if (GetParam().order != Order::kEarly) markNew(database_);
        acdbHostApplicationServices()->setWorkingDatabase(&database_);
        // The process id keeps test processes that run side by side from overwriting each other's
        // drawings.
        const std::string stem = std::string(::testing::TempDir()) + "cut-record-" + std::to_string(::getpid());
        saved_ = stem + "-saved.vdw";
        damaged_ = stem + "-damaged.vdw";
        resaved_ = stem + "-resaved.vdw";
    }
    ~CutRecord() override {
        // Some of the files may never have been written, when a check stopped early; the result of
        // the removal is ignored for that reason.
        for (const std::string& file : {saved_, damaged_, resaved_}) std::remove(file.c_str());
    }

    /// The record of the object as the drawing file takes it.
    static Items recordOf(const AcDbObjectId& id) {
        // An object that does not open gives an empty list besides the failure, and checkReads
        // stops on an empty list.
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
        EXPECT_EQ(object.openStatus(), Acad::eOk);
        AcDbRecordingFiler filer(AcDb::kFileFiler, id.database());
        if (object) {
            EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk);
        }
        return filer.items();
    }

    /// Reads the first `count` items into a new object of the class; the reader's answer.
    static Acad::ErrorStatus readPrefix(const AcRxClass* type, const Items& items, std::size_t count,
                                        AcDbDatabase& database, Measure& measure) {
        // The object never joins a drawing, so it is owned and freed here.
        std::unique_ptr<AcRxObject> made(type->create());
        auto* object = AcDbObject::cast(made.get());
        if (object == nullptr) return Acad::eInvalidInput;
        AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
        // The items are copied in before the watch starts, so the tally holds only what the reader
        // itself asks for.
        for (std::size_t i = 0; i < count; ++i) filer.append(items[i]);

        const double begin = trials::threadSeconds();
        // Nothing but the read may stand between start and stop: a message or an assertion there
        // would add its own allocations to the tally.
        cut::AllocationWatch::start();
        const Acad::ErrorStatus status = object->dwgInFields(&filer);
        const cut::AllocationTally tally = cut::AllocationWatch::stop();
        const double seconds = trials::threadSeconds() - begin;
        measure.slowest = std::max(measure.slowest, seconds);
        // This must come before the maximum is raised. If the most so far is 900 and a read of 12
        // items asks for 1000, the place becomes 12 and then the maximum 1000; the other way round
        // the test would never be true.
        if (tally.bytes > measure.mostBytes) measure.mostBytesAt = count;
        measure.mostBytes = std::max(measure.mostBytes, tally.bytes);
        measure.largest = std::max(measure.largest, tally.largest);
        return status;
    }

    void checkReads(const AcDbObjectId& id, const std::set<std::size_t>& whole);
    void checkDrawingFile(const AcDbObjectId& id, const std::set<std::size_t>& whole);
    void checkReopened(AcDbDatabase& read, const cut::FileFrame& target, const std::vector<std::uint8_t>& cutRecord,
                       bool readable, std::size_t count);

    std::string saved_, damaged_, resaved_;
};

// Reads the whole record once as a yardstick, then each shorter prefix from the empty one up, and
// holds the cuts to the yardstick's allocation.
void CutRecord::checkReads(const AcDbObjectId& id, const std::set<std::size_t>& whole) {
    const Items items = recordOf(id);
    ASSERT_FALSE(items.empty());
    const AcRxClass* type = id.objectClass();
    // Never marked new, it stands for the older drawing. In a converted case it becomes the
    // working database, while the filer is still given database_.
    AcDbDatabase older;
    AcDbDatabase& reader = GetParam().order == Order::kConverted ? older : database_;
    acdbHostApplicationServices()->setWorkingDatabase(&reader);
    sConvertMode = GetParam().order == Order::kConverted;

    Measure full;
    // The whole record has to read first. Otherwise the refusals below could come from a record
    // that never reads at all, and there would be no allocation to compare with.
    ASSERT_EQ(readPrefix(type, items, items.size(), database_, full), Acad::eOk) << "the whole record";
    Measure cuts;
    // A record of 40 items gives 40 cut reads, of 0 to 39 items.
    for (std::size_t count = 0; count < items.size(); ++count) {
        const Acad::ErrorStatus status = readPrefix(type, items, count, database_, cuts);
        if (whole.count(count) != 0) {
            EXPECT_EQ(status, Acad::eOk) << "the whole record of " << count << " items";
        } else {
            EXPECT_NE(status, Acad::eOk) << "the first " << count << " of " << items.size() << " items";
        }
    }
    EXPECT_LT(cuts.slowest, kReadSeconds);
    // A whole read of 100000 bytes allows 265536. This catches a reader that reserves room for a
    // count it has just read before finding that the items are gone.
    EXPECT_LE(cuts.mostBytes, 2 * full.mostBytes + kAllocationSlack) << "the first " << cuts.mostBytesAt << " items";
    // The figures go into the test report as well as to the console, so they can be compared
    // between runs even when nothing fails.
    RecordProperty("items", static_cast<int>(items.size()));
    RecordProperty("slowest_cut_us", static_cast<int>(cuts.slowest * 1e6));
    RecordProperty("whole_read_bytes", static_cast<int>(full.mostBytes));
    RecordProperty("most_cut_read_bytes", static_cast<int>(cuts.mostBytes));
    RecordProperty("largest_cut_allocation", static_cast<int>(cuts.largest));
    std::printf(
        "%s: %zu items; whole read %zu bytes; cut reads at most %zu bytes, largest block %zu, slowest %.1f us\n",
        GetParam().name, items.size(), full.mostBytes, cuts.mostBytes, cuts.largest, cuts.slowest * 1e6);
    // `older` dies with this function, and the file check that follows saves database_, so both
    // settings go back here.
    sConvertMode = false;
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
}

/// The frame of the handle among the frames; null when there is none.
const cut::FileFrame* frameOf(const std::vector<cut::FileFrame>& frames, std::uint64_t handle) {
    // Frames of kinds other than 2 and 3 are passed over, since their handle may be just the
    // default zero. The pointer leads into the given vector and lasts only as long as that vector
    // is alive and unchanged.
    for (const cut::FileFrame& frame : frames) {
        if (frame.kind >= 2 && frame.kind <= 3 && frame.handle == handle) return &frame;
    }
    return nullptr;
}

/// The index of the first item where the records differ; -1 for equal records.
long firstDifference(const std::vector<std::uint8_t>& left, const std::vector<std::uint8_t>& right) {
    if (left == right) return -1;
    std::vector<std::size_t> at, other;
    cut::itemOffsets(left, at);
    cut::itemOffsets(right, other);
    // Walks the items both records have. The last offset is the record's size, so an item needs
    // its own entry and the next one.
    for (std::size_t i = 0; i + 1 < at.size() && i + 1 < other.size(); ++i) {
        const auto begin = left.begin() + static_cast<long>(at[i]), end = left.begin() + static_cast<long>(at[i + 1]);
        const auto otherBegin = right.begin() + static_cast<long>(other[i]);
        // Lengths are compared first, which also keeps std::equal from running past the right-hand
        // item. Offsets {0, 5, 14} against {0, 5, 12} give item sizes 5 and 9 against 5 and 7, so
        // item 1 is reported at the latest.
        if (at[i + 1] - at[i] != other[i + 1] - other[i] || !std::equal(begin, end, otherBegin)) {
            return static_cast<long>(i);
        }
    }
    // The shared items all agree, so one record simply goes on longer. With 3 items against 5 the
    // smaller offset list has 4 entries and the answer is 3, the first item the shorter one lacks.
    return static_cast<long>(std::min(at.size(), other.size())) - 1;
}

// Looks at the damaged object first, then saves the drawing and compares it frame by frame.
// `readable` says that the prefix is a complete record, so the object must open as its own class
// and not as a proxy.
void CutRecord::checkReopened(AcDbDatabase& read, const cut::FileFrame& target,
                              const std::vector<std::uint8_t>& cutRecord, bool readable, std::size_t count) {
    SCOPED_TRACE(testing::Message() << "the first " << count << " items");
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, AcDbHandle(target.handle)), Acad::eOk);
    {
        // The enclosing block closes the object again before the drawing is saved.
        AcDbObjectPointer<AcDbObject> opened(id, AcDb::kForRead);
        ASSERT_EQ(opened.openStatus(), Acad::eOk);
        const auto* proxy = AcDbProxyEntity::cast(opened.get());
        if (readable) {
            EXPECT_EQ(proxy, nullptr);
            EXPECT_EQ(std::wstring(opened->isA()->name()), target.className);
        } else {
            ASSERT_NE(proxy, nullptr) << "opened as " << opened->isA()->name();
            // The proxy must still know which class it stands for, keep exactly the bytes of the
            // cut record, and name the application that the class was registered with.
            EXPECT_EQ(std::wstring(proxy->originalClassName()), target.className);
            EXPECT_TRUE(proxy->record().bytes == cutRecord);
            const AcRxClass* own = acrxFindClass(target.className.c_str());
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(std::wstring(proxy->proxyNotice()), std::wstring(own->appName()));
        }
    }
    // Saved again, the damaged object keeps its bytes and every other object is written as it first was.
    ASSERT_EQ(read.saveAs(std::wstring(resaved_.begin(), resaved_.end()).c_str()), Acad::eOk);
    // The first saved drawing is the reference, not the damaged one: the two differ only in the
    // target's frame, which is compared with the cut record instead.
    const std::vector<cut::FileFrame> before = cut::framesOf(cut::readFile(saved_));
    const std::vector<cut::FileFrame> after = cut::framesOf(cut::readFile(resaved_));
    // Equal counts show that no frame was lost or added on the way.
    ASSERT_EQ(after.size(), before.size());
    for (const cut::FileFrame& frame : before) {
        if (frame.kind < 2 || frame.kind > 3) continue;
        SCOPED_TRACE(testing::Message() << "handle " << frame.handle);
        if (frame.handle != target.handle) {
            AcDbObjectId other;
            // Comparing bytes alone would not be enough here: an undamaged object that had wrongly
            // become a proxy would also be written back unchanged, so its class is checked too.
            ASSERT_EQ(read.getAcDbObjectId(other, false, AcDbHandle(frame.handle)), Acad::eOk);
            AcDbObjectPointer<AcDbObject> opened(other, AcDb::kForRead);
            ASSERT_EQ(opened.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(opened->isA()->name()), frame.className) << "opened as a proxy";
        }
        const cut::FileFrame* again = frameOf(after, frame.handle);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->className, frame.className);
        // A converted drawing writes the objects it read in its own, older order; only a proxy keeps its bytes.
        const bool proxied = frame.handle == target.handle && !readable;
        if (GetParam().order == Order::kConverted && !proxied) continue;
        // The target is held to the cut record even when it was readable. A handrail read from a
        // prefix that ends before its path must be written again without a path, not with an empty
        // one added.
        EXPECT_EQ(firstDifference(again->record, frame.handle == target.handle ? cutRecord : frame.record), -1)
            << "the item where the record written again differs";
    }
}

/// The drawing file with its release record of "20.0.0.0" saying "19.0.0.0" instead, so that it reads as an older
/// drawing whose records were written in the newer order, as a conversion leaves them.
std::vector<std::uint8_t> asConvertedDrawing(const std::vector<std::uint8_t>& file) {
    // Builds the bytes to search for: the type byte 10, the length 8 in four bytes with the lowest
    // first, then four bytes for each character, 37 in all.
    std::vector<std::uint8_t> release{10, 8, 0, 0, 0};  // a string item of eight code points
    for (const char c : std::string("20.0.0.0")) release.insert(release.end(), {std::uint8_t(c), 0, 0, 0});
    for (const cut::FileFrame& frame : cut::framesOf(file)) {
        const auto found = std::search(frame.record.begin(), frame.record.end(), release.begin(), release.end());
        if (found == frame.record.end()) continue;
        std::vector<std::uint8_t> record = frame.record;
        // Carries the position over from the frame's record to the copy. Past the five leading
        // bytes each character takes four, so the '2' is at 5 and the '0' at 9, and changing these
        // two turns 20 into 19.
        const auto at = record.begin() + (found - frame.record.begin());
        *(at + 5) = '1';
        *(at + 9) = '9';
        // Only the first frame that holds the text is changed. The replacement has the same
        // length, but the CRC has to be made anew, which withRecord does.
        return cut::withRecord(file, frame, record);
    }
    // The failure is recorded without leaving the test, and the caller still gets a complete file
    // to write.
    ADD_FAILURE() << "the drawing holds no release record";
    return file;
}

// Saves the drawing once, then for each prefix writes a damaged copy, opens it in a fresh database
// and hands the result to checkReopened.
void CutRecord::checkDrawingFile(const AcDbObjectId& id, const std::set<std::size_t>& whole) {
    ASSERT_EQ(database_.saveAs(std::wstring(saved_.begin(), saved_.end()).c_str()), Acad::eOk);
    if (GetParam().order == Order::kConverted) {
        // The saved file itself is overwritten, because checkReopened later reads it again as its
        // reference.
        ASSERT_TRUE(cut::writeFile(saved_, asConvertedDrawing(cut::readFile(saved_))));
    }
    const std::vector<std::uint8_t> file = cut::readFile(saved_);
    const std::vector<cut::FileFrame> frames = cut::framesOf(file);
    ASSERT_FALSE(frames.empty());
    // Points into `frames`, which therefore has to stay untouched until the loop ends.
    const cut::FileFrame* target = frameOf(frames, id.handle().value());
    ASSERT_NE(target, nullptr);
    std::vector<std::size_t> at;
    ASSERT_TRUE(cut::itemOffsets(target->record, at));
    // The offsets end with the record's size, hence one more than the items. The match ties the
    // two views of the record together: lengths in `whole` were counted in the recorded items but
    // are used here to index byte offsets.
    ASSERT_EQ(at.size(), recordOf(id).size() + 1);

    double slowestOpen = 0;
    // Unlike checkReads, this includes the full length as its last round. Offsets {0, 5, 14, 20}
    // give four rounds, with records of 0, 5, 14 and 20 bytes, and the last shows that splicing
    // alone does no damage.
    for (std::size_t count = 0; count < at.size(); ++count) {
        const std::vector<std::uint8_t> cutRecord(target->record.begin(),
                                                  target->record.begin() + static_cast<long>(at[count]));
        ASSERT_TRUE(cut::writeFile(damaged_, cut::withRecord(file, *target, cutRecord)));
        // The map outlives each round's database, so it is emptied before the open and again
        // afterwards; no entry from one round can then answer for the next.
        DbxUtils::versionMap.clear();
        // False asks for a database without the default contents, which is what readDwgFile
        // expects to fill.
        AcDbDatabase read(false);
        acdbHostApplicationServices()->setWorkingDatabase(&read);
        sConvertMode = GetParam().order == Order::kConverted;
        const double begin = trials::threadSeconds();
        const Acad::ErrorStatus opened = read.readDwgFile(std::wstring(damaged_.begin(), damaged_.end()).c_str());
        slowestOpen = std::max(slowestOpen, trials::threadSeconds() - begin);
        EXPECT_EQ(opened, Acad::eOk) << read.lastFileError();
        if (opened == Acad::eOk) {
            // The full record counts as readable whatever the case lists.
            const bool readable = count + 1 == at.size() || whole.count(count) != 0;
            checkReopened(read, *target, cutRecord, readable, count);
        }
        // Confirms that the altered release record had its effect. If the drawing still passed for
        // a new one, a converted case would test the same thing as a late one.
        if (opened == Acad::eOk && count + 1 == at.size() && GetParam().order == Order::kConverted) {
            EXPECT_TRUE(DbxUtils::CheckOlder2020Verion(&read)) << "the drawing reads as an older one";
        }
        // `read` is destroyed at the end of the round, so the working database must point
        // elsewhere before then.
        sConvertMode = false;
        acdbHostApplicationServices()->setWorkingDatabase(&database_);
        DbxUtils::versionMap.clear();
        // An ASSERT in checkReopened leaves only that function, so the loop has to ask. It asks
        // after the reset above, so that returning leaves the shared settings in order.
        if (HasFatalFailure()) return;
    }
    EXPECT_LT(slowestOpen, kOpenSeconds);
    std::printf("%s: the slowest open of a drawing with a cut record took %.1f ms\n", GetParam().name,
                slowestOpen * 1e3);
}

TEST_P(CutRecord, EveryPrefixIsRefusedUnlessItIsAWholeRecord) {
    // The builder runs on the live fixture, and the drawing it fills is the one that both checks
    // then use.
    const AcDbObjectId id = GetParam().make(*this);
    // A null id means that the builder failed, for example because sectionMember found section
    // data of another type.
    ASSERT_FALSE(id.isNull());
    const std::set<std::size_t> whole = GetParam().whole(recordOf(id));
    checkReads(id, whole);
    checkDrawingFile(id, whole);
}

TEST(CutRegionRecord, ARegionCutOffAmongItsCurvesHoldsNoRegion) {
    // Two separate 40 x 30 rectangles, each as four lines: a region of 2400.
    Items record{AcDbFilerItem::string(L"R"), AcDbFilerItem::int32(8)};
    // Two rectangles of four lines make the 8 announced above. Each line takes three items, so the
    // record has 2 + 8 * 3 = 26.
    for (const double x : {0.0, 100.0}) {
        const AcGePoint3d corners[] = {{x, 0, 0}, {x + 40, 0, 0}, {x + 40, 30, 0}, {x, 30, 0}};
        for (int i = 0; i < 4; ++i) {
            // The remainder leads the fourth line back to the first corner and so closes the loop.
            const AcGePoint3d &from = corners[i], &to = corners[(i + 1) % 4];
            record.push_back(AcDbFilerItem::string(L"AcDbLine"));
            record.push_back(AcDbFilerItem::point3d(from.x, from.y, from.z));
            record.push_back(AcDbFilerItem::point3d(to.x, to.y, to.z));
        }
    }
    // Reads the first `count` items into a new region field and hands back both the field and the
    // reader's status, since a refused read must also leave the field without a region.
    const auto readField = [&](std::size_t count, Acad::ErrorStatus& status) {
        auto field = std::make_unique<DataField>(CString(), kFieldRegion);
        AcDbRecordingFiler filer;
        for (std::size_t i = 0; i < count; ++i) filer.append(record[i]);
        status = field->dwgInFields(&filer);
        return field;
    };
    Acad::ErrorStatus status = Acad::eOk;
    const auto whole = readField(record.size(), status);
    // The complete record has to give the full area first, so that the refusal below can be put
    // down to the cut.
    ASSERT_EQ(status, Acad::eOk);
    ASSERT_NE(whole->GetRegionValue(), nullptr);
    double area = 0;
    ASSERT_EQ(whole->GetRegionValue()->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 2400, 1e-6);

    // Cut inside the second rectangle's first line, after the whole first rectangle.
    const auto cut = readField(2 + 4 * 3 + 2, status);
    // The 16 items kept are the two leading ones, the 12 of the first rectangle, and the class
    // name and start point of the fifth line, whose end point is gone.
    EXPECT_NE(status, Acad::eOk);
    // The first rectangle alone would make a sound region of 1200, which is why the status is not
    // enough: half the shape must not be left in the field.
    EXPECT_EQ(cut->GetRegionValue(), nullptr);
}

// Builders of the objects.

AcDbPolyline* rectangle(double width, double depth, double z = 0) {
    // The caller owns the outline. The closing edge comes from the closed flag, not from a fifth
    // vertex.
    auto* outline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{0, 0}, {width, 0}, {width, depth}, {0, depth}};
    for (unsigned int i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setElevation(z);
    outline->setClosed(true);
    return outline;
}

// Turns at the second point and climbs 500 on the second leg, so neither one line nor a flat
// outline could stand in for it. The caller owns the path.
AcDb3dPolyline* kinkedPath() {
    AcGePoint3dArray points;
    points.append({0, 0, 0});
    points.append({2000, 0, 0});
    points.append({2000, 1500, 500});
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
}

/// A store value of every type the keyed store files, beside the section's own keys.
void fillStore(ComponentDataField& store, const AcDbObjectId& someId) {
    store.SetDoubleArrayAtField(L"LIST", {1.5, -2.5});
    CStringArray texts;
    texts.Add(L"one");
    texts.Add(L"");
    store.SetStringArrayAtField(L"TEXTS", texts);
    store.SetBoolValueAtField(L"FLAG", true);
    store.SetExpressionValueAtField(L"EXPR", L"DEPTH/2+1");
    store.SetPoint3dAtField(L"PT", {1, 2, 3});
    store.SetVector3dAtField(L"VEC", {0, 0, 1});
    store.SetPoint3dArrayAtField(L"PTS", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    store.SetObjectIdAtField(L"ID", someId);
    store.SetIdArrayAtField(L"IDS", {someId, someId});
    store.SetPointArrayCollectionAtField(L"LOOPS", {{{{0, 0, 0}, {5, 0, 0}}, 1}, {{{0, 5, 0}}, 2}});
    CustomData choice(kCustomChoice);
    // Two custom values of different types, one holding text and one a number, so that cuts fall
    // in both forms.
    choice.firstText = L"grade";
    choice.textValue = L"S355";
    CustomData number(kCustomDouble);
    number.doubleValue = 7.25;
    store.SetCustomdatasAtField(L"CUSTOM", {choice, number});
    store.SetIntegerArrayAtField(L"INTS", {3, -1, 4});
    // Making a region leaves the source curves with the caller, so the outline is freed here while
    // the region itself goes on to the store.
    std::unique_ptr<AcDbPolyline> outline(rectangle(40, 30));
    AcDbVoidPtrArray curves, regions;
    curves.append(outline.get());
    // The assertion can be used because the function returns nothing. A failure leaves this helper
    // only, and the member is then built without its region.
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    ASSERT_EQ(regions.length(), 1);
    store.SetRegionAtField(L"REGION", static_cast<AcDbRegion*>(regions[0]));  // the store adopts it
}

AcDbObjectId plainMember(CutRecord& test) {
    // The smart pointer gives the member up here, since the drawing owns what is appended to it.
    return test.add(wideFlangeMember(kSkewStart, kSkewEnd).release());
}

/// A connection between two members, with a position joint, a template, references and a nested connection.
AcDbObjectId connection(CutRecord& test, long type = kAssemblyConnection) {
    // Both members go into the drawing before the connection does, because elements and joints
    // refer to them by id.
    const AcDbObjectId primary = plainMember(test);
    const AcDbObjectId secondary = test.add(wideFlangeMember({0, 0, 0}, {0, 0, 900}).release());
    auto* assembly = new ProxyAssemblyComponent(type);
    SteelAssemblyComponentData* data = assembly->get_steel_data_for_write(true);
    assembly->SetLongAnnotation(L"joint");
    assembly->SetStartPoint({1, 2, 3});
    data->SetMemberDataAt(wideFlangeTemplate(20), 0);
    // The templates take indices 0 and 2, leaving 1 unset here, so the record has to cope with a
    // gap in the list.
    data->SetMemberDataAt(wideFlangeTemplate(30), 2);
    data->AppendElement(primary, 1);
    data->AppendElement(secondary, 2);
    data->AddConnection(primary, 3, L"end");
    // Joints are added only where the data is a steel connection; for another assembly type this
    // block is passed over and the rest is filled alike.
    if (auto* joints = dynamic_cast<SteelConnection*>(data)) {
        // One joint of every detail type: position, miter and both copes.
        for (const int detail : {0, 1, 2, 3}) {
            SteelJoint* made = SteelConnection::intJointByType(detail);
            made->makeJoint(primary, secondary);
            joints->addJoint(made);
        }
    }
    auto* nested = new SteelConnection();
    // The nested joint names the two members the other way round from the joints above, so the
    // inner and outer records do not hold the same references.
    nested->addJoint(joint(secondary, primary));
    nested->SetMemberDataAt(wideFlangeTemplate(40), 1);
    // A connection nested in the nested one, holding a plate template with its curves.
    auto* deeper = new SteelConnection();
    auto* plate = dynamic_cast<PlateSection*>(SteelComponentData::CreateDataFromType(kPlate));
    plate->setTypeCreatePlate(kPlateFromCurves);
    plate->setPlateCurve({rectangle(80, 60), new AcDbLine({0, 0, 0}, {80, 60, 0})});
    deeper->SetMemberDataAt(plate, 0);
    // Two levels of nesting make some cuts fall inside a record that is itself inside another,
    // where an error has to travel out through both readers.
    nested->set_internal_connections({deeper});
    data->set_internal_connections({nested});
    return test.add(assembly);
}

/// A skewed wide flange on a kinked path with a store of every value type, a feature, constraints, connections,
/// its assembly and its part there.
AcDbObjectId richMember(CutRecord& test) {
    // The connection and the feature are added first, since the member stores their ids.
    const AcDbObjectId assembly = connection(test);
    auto* feature = new StructureFeature();
    feature->SetOpenDepth(12);
    const AcDbObjectId featureId = test.add(feature);
    auto member = wideFlangeMember({0, 0, 0}, {2000, 0, 0});
    SteelComponentData* data = member->get_steel_data_for_write();
    data->set_path_extrude(kinkedPath());
    // The first leg of the kinked path runs along x, so this normal points along the path's start.
    data->set_normal({1, 0, 0});
    fillStore(*data, featureId);
    data->AddFeatureId(featureId);
    data->AddConstraint(assembly);
    // The same id appears twice on purpose in this list and again as constraint and assembly: the
    // references must survive as they are, repeats included.
    data->set_connection_ids({assembly, assembly});
    data->set_assembly_id(assembly);
    data->set_part_type_in_assembly(2);
    data->set_rotate_angle(0.5);
    return test.add(member.release());
}

/// A wide flange along the path, which it takes, its normal the path's start direction.
AcDbObjectId memberAlong(CutRecord& test, AcDbCurve* path) {
    // The short line given here is a placeholder; the normal, the insertion point and the path are
    // all replaced below.
    auto member = wideFlangeMember({0, 0, 0}, {1, 0, 0});
    SteelComponentData* data = member->get_steel_data_for_write();
    AcGeVector3d start;
    path->getFirstDeriv(0.0, start);
    data->set_normal(start.normal());
    AcGePoint3d origin;
    // The start point and direction are read while the path still belongs to this function, before
    // it is handed over.
    path->getStartPoint(origin);
    data->set_insertion_point(origin);
    data->set_path_extrude(path);
    return test.add(member.release());
}

AcDbPolyline* bulgedPath() {
    auto* path = new AcDbPolyline();
    path->addVertexAt(0, {0, 0});
    // A bulge is the tangent of a quarter of the arc's angle, so 0.25 turns the segment from this
    // vertex to the last into an arc of about 56 degrees. The first segment stays straight.
    path->addVertexAt(1, {3000, 0}, 0.25);
    path->addVertexAt(2, {5000, 2000});
    return path;
}

/// A member of section data of the type along a line; the section is filled by `fill`.
template <class Section>
AcDbObjectId sectionMember(CutRecord& test, SectionType type, void (*fill)(Section&)) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    auto* data = dynamic_cast<Section*>(member->get_steel_data_for_write());
    // The null id makes the test stop with a failure right after the builder returns.
    if (data == nullptr) return {};
    data->set_normal({0, 0, 1});
    data->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 10}));
    // `fill` is a plain function pointer, so the lambdas passed for it cannot capture anything. It
    // runs last and may override the settings above.
    fill(*data);
    return test.add(member.release());
}

AcDbObjectId assemblyOf(CutRecord& test, long type) {
    // The common core of the assembly cases: one member as element and connection, and one
    // template, with no joints or nested connections.
    const AcDbObjectId member = plainMember(test);
    auto* assembly = new ProxyAssemblyComponent(type);
    SteelAssemblyComponentData* data = assembly->get_steel_data_for_write(true);
    assembly->SetLongAnnotation(L"assembly");
    data->SetMemberDataAt(wideFlangeTemplate(25), 1);
    data->AppendElement(member, 1);
    data->AddConnection(member, 0, L"base");
    return test.add(assembly);
}

AcDbObjectId handrail(CutRecord& test, bool withPath) {
    auto* assembly = new ProxyAssemblyComponent(kAssemblyHandRail);
    auto* rail = dynamic_cast<SteelHandRailComponent*>(assembly->get_steel_data_for_write(true));
    rail->set_vector_side_angle({0, 1, 0});
    rail->SetMemberDataAt(wideFlangeTemplate(50), 0);
    const AcDbLine path({0, 0, 0}, {3000, 0, 0});
    // Left out, the path adds nothing to the record, which then ends after the side vector. That
    // is the same ending a cut can produce, and endsAfterSide accounts for it.
    if (withPath) rail->set_hand_rail_p_curve(const_cast<AcDbLine*>(&path));  // the handrail keeps a clone
    return test.add(assembly);
}

/// Curves that floor areas borrow: they stay alive for the whole program.
AcDbCurve* borrowed(AcDbCurve* curve) {
    // The vector may move its smart pointers as it grows, but the curves stay where they are, so
    // pointers given out earlier remain good.
    static std::vector<std::unique_ptr<AcDbCurve>> kept;
    kept.emplace_back(curve);
    return curve;
}

/// A floor area of the type over a 6 x 4 m boundary with a round opening.
AcDbObjectId floorArea(CutRecord& test, long type) {
    // Starts from an ordinary assembly already in the drawing and opens it again for writing. It
    // closes when the function returns, before the test reads its record.
    const AcDbObjectId id = assemblyOf(test, type);
    AcDbObjectPointer<ProxyAssemblyComponent> area(id, AcDb::kForWrite);
    SteelAssemblyComponentData* data = area->get_steel_data_for_write(true);
    // The opening sits at the middle of the boundary, with its radius of 300 well inside the
    // edges.
    AcDbCurve* opening = borrowed(new AcDbCircle({3000, 2000, 0}, {0, 0, 1}, 300));
    // The grating is given its boundary outright, whereas the deck and the slab below get one that
    // stays owned by `borrowed`.
    if (auto* grating = dynamic_cast<GratingComponent*>(data)) {
        grating->set_grating_boundary_path(rectangle(6000, 4000));
        grating->AddOpeningGrating(opening);
    } else if (auto* deck = dynamic_cast<SteelDeckingComponnent*>(data)) {
        deck->setDeckingBoundaryPath(borrowed(rectangle(6000, 4000)));
        deck->AddOpeningDecking(opening);
    } else if (auto* slab = dynamic_cast<ConcreteSlabComponnent*>(data)) {
        slab->setConcreteSlabPath(borrowed(rectangle(6000, 4000)));
        slab->AddOpeningSlab(opening);
    }
    return id;
}

/// Both places that make the handrail's path optional: the record may end right after the side vector.
std::set<std::size_t> endsAfterSide(const Items& items) {
    std::set<std::size_t> whole;
    for (std::size_t i = 1; i < items.size(); ++i) {
        // If the vector is item 20 and the class name item 21, then 21 is stored: a prefix of 21
        // items ends with the vector. Asking for the vector as well tells this line from the lines
        // of other paths in the record.
        if (items[i] == AcDbFilerItem::string(L"AcDbLine") && items[i - 1].kind == AcDbFilerItem::kVector3d) {
            whole.insert(i);
        }
    }
    // A second match would excuse a cut that ought to be refused, and no match would mean that the
    // record's layout has changed, so exactly one is demanded.
    EXPECT_EQ(whole.size(), 1u) << "the side vector and the path's class name";
    return whole;
}

template <class Entity>
AcDbObjectId plain(CutRecord& test) {
    // The entity keeps the values of its constructor. Written as a template so that its address
    // can serve directly as a case's builder.
    return test.add(new Entity());
}

std::vector<CutCase> memberCases() {
    // The plain member runs in all three orders, because the order of the leading fields is what
    // separates them. The cases after the rich member vary the path or the section instead, each
    // in one order.
    return {
        {"PlainMemberLate", Order::kLate, &plainMember},
        {"PlainMemberEarly", Order::kEarly, &plainMember},
        {"PlainMemberConverted", Order::kConverted, &plainMember},
        {"RichMemberLate", Order::kLate, &richMember},
        {"RichMemberEarly", Order::kEarly, &richMember},
        {"ArcMember", Order::kLate,
         [](CutRecord& t) {
             return memberAlong(t, new AcDbArc({0, 0, 0}, {0, 1, 0}, 5000, 0.2, 1.3));
         }},
        {"CircleMember", Order::kLate,
         [](CutRecord& t) {
             // A closed path, whose start and end coincide, lifted to a height of 3000.
             return memberAlong(t, new AcDbCircle({0, 0, 3000}, {0, 0, 1}, 4000));
         }},
        {"BulgedPolylineMember", Order::kEarly, [](CutRecord& t) { return memberAlong(t, bulgedPath()); }},
        {"PlateFromPoints", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<PlateSection>(t, kPlate, [](PlateSection& plate) {
                 plate.setTypeCreatePlate(kPlateFromPoints);
                 plate.setPlatePointList({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
                 plate.setPlateThickness(10);
             });
         }},
        {"PlateFromCurves", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<PlateSection>(t, kPlate, [](PlateSection& plate) {
                 plate.setTypeCreatePlate(kPlateFromCurves);
                 // Three kinds of curve in one list, so that cuts fall between curves and inside
                 // the fields of each kind.
                 plate.setPlateCurve(
                     {rectangle(100, 50), new AcDbArc({0, 0, 0}, 20, 0, 3), new AcDbLine({0, 0, 0}, {9, 9, 0})});
                 plate.setPlateThickness(10);
             });
         }},
        {"Grating", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<GratingSection>(
                 t, kGrating, [](GratingSection& grating) { grating.SetGratingBoundary(rectangle(600, 400)); });
         }},
        {"EllipseGrating", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<GratingSection>(t, kGrating, [](GratingSection& grating) {
                 grating.SetGratingBoundary(new AcDbEllipse({0, 0, 0}, {0, 0, 1}, {800, 0, 0}, 0.5));
             });
         }},
        {"DeckOfRibs", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<CDeckSection>(t, kDeck, [](CDeckSection& deck) {
                 deck.SetDrawDeckingMode(kDeckDrawRibs);
                 deck.setDeckHeight(50);
             });
         }},
        {"DeckWithBoundary", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<CDeckSection>(t, kDeck, [](CDeckSection& deck) {
                 // Static because the deck is only lent the pointer: the circle has to outlive the
                 // member, which is still read after this lambda has returned.
                 static const std::unique_ptr<AcDbCircle> boundary(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 500));
                 deck.SetDrawDeckingMode(kDeckDrawBoundary);
                 deck.SetDeckingBoundary(boundary.get());
             });
         }},
        {"WallRectangle", Order::kLate,
         [](CutRecord& t) {
             return sectionMember<CWallRectangleSection>(t, kWallRectangle, [](CWallRectangleSection& wall) {
                 wall.setWallDepth(3000);
                 wall.setWallWidth(200);
                 wall.setListCurvesOrigin({new AcDbLine({0, 0, 0}, {5000, 0, 0}), kinkedPath()});
             });
         }},
    };
}

std::vector<CutCase> assemblyCases() {
    // Cases with special set-up are listed here; those that differ only in their type are added
    // from the tables below.
    std::vector<CutCase> cases = {
        {"ConnectionLate", Order::kLate, [](CutRecord& t) { return connection(t); }},
        {"ConnectionEarly", Order::kEarly, [](CutRecord& t) { return connection(t); }},
        {"ConnectionConverted", Order::kConverted, [](CutRecord& t) { return connection(t); }},
        {"HandrailWithPath", Order::kLate, [](CutRecord& t) { return handrail(t, true); }, &endsAfterSide},
        {"HandrailAlongPolyline", Order::kLate,
         [](CutRecord& t) {
             const AcDbObjectId id = handrail(t, false);
             AcDbObjectPointer<ProxyAssemblyComponent> rail(id, AcDb::kForWrite);
             // The handrail keeps its own clone, so this path can be freed when the lambda
             // returns.
             const std::unique_ptr<AcDb3dPolyline> path(kinkedPath());
             dynamic_cast<SteelHandRailComponent*>(rail->get_steel_data_for_write(true))
                 ->set_hand_rail_p_curve(path.get());
             return id;
         },
         [](const Items& items) {
             // As with the straight path, the record may end just before the path's class name.
             // The name occurs once here, so it is enough to find the place without looking at the
             // item before it.
             std::set<std::size_t> whole;
             for (std::size_t i = 1; i < items.size(); ++i) {
                 if (items[i] == AcDbFilerItem::string(L"AcDb3dPolyline")) whole.insert(i);
             }
             EXPECT_EQ(whole.size(), 1u) << "the side vector and the path's class name";
             return whole;
         }},
        {"HandrailWithoutPath", Order::kLate, [](CutRecord& t) { return handrail(t, false); }},
        {"Stair", Order::kLate,
         [](CutRecord& t) {
             const AcDbObjectId id = assemblyOf(t, kAssemblyStair);
             AcDbObjectPointer<ProxyAssemblyComponent> stair(id, AcDb::kForWrite);
             auto* data = dynamic_cast<SteelStairComponnent*>(stair->get_steel_data_for_write(true));
             data->set_stair_type(3);
             data->AddPosLanding(6);
             return id;
         }},
    };
    const struct {
        const char* name;
        long type;
    } kinds[] = {
        {"Ladder", kAssemblyLadder},
        {"Landing", kAssemblyLanding},
        {"EmptyGratingArea", kAssemblyGrating},
        {"EmptyDeckingArea", kAssemblyDecking},
        {"EmptyConcreteSlabArea", kAssemblyConcreteSlab},
        {"Footing", kAssemblyFooting},
        {"PileSystem", kAssemblyPileSystem},
    };
    for (const auto& kind : kinds) {
        // The lambda is called long after this loop and its table are gone, so it takes a copy of
        // the type rather than a reference to the entry.
        const long type = kind.type;
        cases.push_back({kind.name, Order::kLate, [type](CutRecord& t) { return assemblyOf(t, type); }});
    }
    // The same three types as in the table above, now with a boundary and an opening. The names
    // must differ from the earlier ones, because test names may not repeat within a suite.
    for (const auto& kind : {std::pair{"GratingArea", kAssemblyGrating}, std::pair{"DeckingArea", kAssemblyDecking},
                             std::pair{"ConcreteSlabArea", kAssemblyConcreteSlab}}) {
        const long type = kind.second;
        cases.push_back({kind.first, Order::kLate, [type](CutRecord& t) { return floorArea(t, type); }});
    }
    const struct {
        const char* name;
        long type;
    } connections[] = {
        {"ClipAngle", kAssemblyClipAngle},   {"Splice", kAssemblySplice}, {"Stiffener", kAssemblyStiffener},
        {"AnchorBolt", kAssemblyAnchorBolt}, {"Shear", kAssemblyShear},   {"StraightBolt", kAssemblyStraightBolt},
    };
    // These types share the builder of the connection cases, which decides for itself whether the
    // data can take joints.
    for (const auto& kind : connections) {
        const long type = kind.type;
        cases.push_back({kind.name, Order::kLate, [type](CutRecord& t) { return connection(t, type); }});
    }
    return cases;
}

std::vector<CutCase> gridCases() {
    return {
        {"Feature", Order::kLate,
         [](CutRecord& t) {
             auto* feature = new StructureFeature();
             feature->SetOpenDepth(12);
             feature->SetParentId(plainMember(t));
             // A line, a 3D polyline and a closed polyline, so the cuts pass through curve records
             // of three classes in one list.
             feature->SetListCurFeature({new AcDbLine({0, 0, 0}, {10, 0, 0}), kinkedPath(), rectangle(5, 5)});
             return t.add(feature);
         }},
        {"FloorBoundary", Order::kLate,
         [](CutRecord& t) {
             auto* floor = new VTLFloorBoundaryEntity();
             floor->SetWidth(3);
             floor->SetUID(L"floor");
             floor->SetAxesOutlinePtArray({{0, 0, 0}, {9, 0, 0}});
             CStringArray names;
             names.Add(L"A");
             names.Add(L"B");
             floor->SetAxesNamesArray(names);
             const std::unique_ptr<AcDbPolyline> outline(rectangle(9000, 6000));
             floor->SetOutlineCurve(outline.get());
             floor->SetName(L"Level 1");
             return t.add(floor);
         }},
        {"FloorBoundaryOfAxes", Order::kLate,
         [](CutRecord& t) {
             // Axis and floor refer to each other. The axis is added first to have an id, the
             // floor takes that id, and the axis is then opened again to receive the floor's.
             auto* axis = new VTLAxisEntity();
             axis->set({0, 0, 0}, {0, 9000, 0}, 300, L"A", L"", AcDbObjectId());
             const AcDbObjectId axisId = t.add(axis);
             auto* floor = new VTLFloorBoundaryEntity();
             floor->SetLayerId(t.drawing().layerZero());
             floor->SetFrameId(axisId);
             floor->SetGroundLevel(true);
             const AcDbObjectId id = t.add(floor);
             AcDbObjectPointer<VTLAxisEntity> opened(axisId, AcDb::kForWrite);
             opened->SetFloorId(id);
             return id;
         }},
        {"CurveEntity", Order::kLate, &plain<VTLCurveEntity>},
        {"GridSystem", Order::kLate,
         [](CutRecord& t) {
             auto* grid = new VTLGridSystemEntity();
             grid->SetAxesOutlinePtArray({{-1, -1, 0}, {10, 10, 0}});
             CStringArray names;
             names.Add(L"1");
             grid->SetAxesNamesArray(names);
             const std::unique_ptr<AcDbPolyline> outline(rectangle(10, 10));
             // The outline stays owned by the smart pointer above and is freed when the lambda
             // returns.
             grid->SetOutlineCurve(outline.get());
             return t.add(grid);
         }},
        {"Axis", Order::kLate,
         [](CutRecord& t) {
             auto* axis = new VTLAxisEntity();
             axis->set({0, 0, 0}, {0, 9000, 0}, 300, L"A", L"", AcDbObjectId());
             axis->SetUID(L"axis");
             return t.add(axis);
         }},
        {"Dimension", Order::kLate, &plain<VantrelSteelDimension>},
    };
}

std::vector<CutCase> drawingRecordCases() {
    // A few fields of each entity are given values that can be told from defaults; where a
    // component is referred to, a real member is added first so that the id resolves.
    return {
        {"Clash", Order::kLate,
         [](CutRecord& t) {
             auto* clash = new StructureClashEntity();
             clash->SetCenterPoint({1, 2, 3});
             clash->SetRadius(4);
             clash->SetDescription1(L"beam");
             clash->SetNote(L"check");
             return t.add(clash);
         }},
        {"RepresentationEntity", Order::kLate,
         [](CutRecord& t) {
             auto* item = new RepresentationEntity();
             item->SetLocation({1, 2, 3});
             item->SetModifyId(L"M7");
             return t.add(item);
         }},
        {"RepresentationView", Order::kLate,
         [](CutRecord& t) {
             auto* view = new RepresentationView();
             view->SetViewName(L"PLAN");
             view->SetProjectDirection({0, 0, -1});
             view->AddRepresentationId(plainMember(t));
             return t.add(view);
         }},
        {"Section", Order::kLate,
         [](CutRecord& t) {
             auto* section = new StructureSection();
             section->SetEndpoint({5, 0, 0});
             return t.add(section);
         }},
        {"ViewBox", Order::kLate,
         [](CutRecord& t) {
             auto* box = new StructureViewBox();
             box->SetPositiveOffset(4);
             box->SetElevation(1.5);
             return t.add(box);
         }},
        {"View", Order::kLate,
         [](CutRecord& t) {
             auto* view = new StructureView();
             view->SetScale(0.25);
             CStringArray stamps;
             stamps.Add(L"a");
             view->SetComponentModifyIds(stamps);
             return t.add(view);
         }},
        {"Tag", Order::kLate,
         [](CutRecord& t) {
             auto* tag = new StructureTag();
             tag->SetLabel(L"B12");
             tag->SetComponentId(plainMember(t));
             return t.add(tag);
         }},
        {"Annotation", Order::kLate,
         [](CutRecord& t) {
             auto* note = new StructureAnotation();
             note->SetLabel(L"TOS +3.000");
             note->SetLeaderStartPoint({0, 0, 0});
             note->SetLeaderEndPoint({10, 10, 0});
             return t.add(note);
         }},
        {"Dim", Order::kLate,
         [](CutRecord& t) {
             auto* dim = new StructureDim();
             dim->SetComponentId(plainMember(t));
             return t.add(dim);
         }},
        {"DataTable", Order::kLate,
         [](CutRecord& t) {
             auto* table = new StructureDataTable();
             // The size has to be set before the cells. Two of the four are filled, so the record
             // holds both written and untouched cells.
             table->setSize(2, 2);
             table->setTextString(0, 0, L"mark");
             table->setTextString(1, 1, L"B12");
             return t.add(table);
         }},
    };
}

std::string nameOf(const testing::TestParamInfo<CutCase>& info) {
    // GoogleTest puts this in the test's name, so a case name must be unique in its suite and made
    // of letters, digits and underscores.
    return info.param.name;
}

// One suite for each list, all running the same test body. A single case can be picked by suite
// and name, such as the ArcMember of Members.
INSTANTIATE_TEST_SUITE_P(Members, CutRecord, testing::ValuesIn(memberCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(Assemblies, CutRecord, testing::ValuesIn(assemblyCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(Grids, CutRecord, testing::ValuesIn(gridCases()), nameOf);
INSTANTIATE_TEST_SUITE_P(DrawingRecords, CutRecord, testing::ValuesIn(drawingRecordCases()), nameOf);

}  // namespace
