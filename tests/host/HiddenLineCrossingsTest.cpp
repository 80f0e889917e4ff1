#include <gmock/gmock.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

// The hidden-line step records, for each edge, the edges that cross it once and where: rows of slots, the crossing
// edges (from 0) in decreasing order, then free slots (-1). These tests call the recording routine that the
// kernel's hidden-line step binds to, on tables laid out as the kernel lays them out.

namespace {

struct CrossingTable {
    double** parameters;
    int** edges;
    int* lengths;
};

using Record = void (*)(void* table, int edge, int crossing, double parameter);

Record recordCrossing() {
    return reinterpret_cast<Record>(::dlsym(RTLD_DEFAULT, "_ZN16TableauRejection3SetEiid"));
}

/// Memory whose end is followed by a page that cannot be read, so that reading past it ends the program.
class GuardedBlock {
public:
    explicit GuardedBlock(size_t bytes) : page_(static_cast<size_t>(::sysconf(_SC_PAGESIZE))) {
        void* pages = ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(pages, MAP_FAILED);
        base_ = static_cast<char*>(pages);
        EXPECT_EQ(::mprotect(base_ + page_, page_, PROT_NONE), 0);
        start_ = base_ + page_ - bytes;
    }
    ~GuardedBlock() { ::munmap(base_, 2 * page_); }
    template <class T>
    T* as() {
        return reinterpret_cast<T*>(start_);
    }

private:
    size_t page_;
    char* base_ = nullptr;
    char* start_ = nullptr;
};

}  // namespace

TEST(HiddenLineCrossings, TheCrossingThatFillsARowIsSortedInWithoutReadingPastTheRow) {
    const Record record = recordCrossing();
    ASSERT_NE(record, nullptr);
    GuardedBlock edgeRow(8 * sizeof(int)), parameterRow(8 * sizeof(double));
    int* edges = edgeRow.as<int>();
    double* parameters = parameterRow.as<double>();
    const int before[8] = {8, 6, 5, 4, 3, 2, 0, -1};
    for (int slot = 0; slot < 8; ++slot) {
        edges[slot] = before[slot];
        parameters[slot] = before[slot] / 10.0;
    }
    int length = 8;
    CrossingTable table{&parameters, &edges, &length};

    record(&table, 1, 8, 0.7);  // edge 7 from 0 crosses edge 0 at 0.7

    EXPECT_THAT(std::vector<int>(edges, edges + 8), testing::ElementsAre(8, 7, 6, 5, 4, 3, 2, 0));
    EXPECT_THAT(std::vector<double>(parameters, parameters + 8),
                testing::ElementsAre(0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.0));
    EXPECT_EQ(length, 8);
}

TEST(HiddenLineCrossings, AFullRowGrowsByEightFreeSlots) {
    const Record record = recordCrossing();
    ASSERT_NE(record, nullptr);
    // Two edges: the second one's row is full of the crossings of edges 10, 20, ... 80; the first one's is empty.
    int lengths[2] = {8, 8};
    int* edges[2] = {static_cast<int*>(std::malloc(8 * sizeof(int))), static_cast<int*>(std::malloc(8 * sizeof(int)))};
    double* parameters[2] = {static_cast<double*>(std::malloc(8 * sizeof(double))),
                             static_cast<double*>(std::malloc(8 * sizeof(double)))};
    for (int slot = 0; slot < 8; ++slot) {
        edges[0][slot] = -1;
        edges[1][slot] = 80 - 10 * slot;
        parameters[1][slot] = edges[1][slot] / 100.0;
    }
    CrossingTable table{parameters, edges, lengths};

    record(&table, 2, 46, 0.25);  // edge 45 from 0 crosses edge 1
    record(&table, 1, 3, 0.5);    // edge 2 from 0 crosses edge 0

    EXPECT_EQ(lengths[1], 16);
    EXPECT_THAT(std::vector<int>(edges[1], edges[1] + 16),
                testing::ElementsAre(80, 70, 60, 50, 45, 40, 30, 20, 10, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_THAT(std::vector<double>(parameters[1], parameters[1] + 9),
                testing::ElementsAre(0.8, 0.7, 0.6, 0.5, 0.25, 0.4, 0.3, 0.2, 0.1));
    EXPECT_EQ(lengths[0], 8);
    EXPECT_THAT(std::vector<int>(edges[0], edges[0] + 8), testing::ElementsAre(2, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(parameters[0][0], 0.5);
    for (int row = 0; row < 2; ++row) {
        std::free(edges[row]);
        std::free(parameters[row]);
    }
}

namespace {

/// The kernel's own recording routine, found in the loaded library that defines it other than the host; null when
/// only the host defines it.
Record kernelsOwnRecord() {
    struct Search {
        Record host, own;
    } search{recordCrossing(), nullptr};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& found = *static_cast<Search*>(data);
            if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0' || found.own != nullptr) return 0;
            void* library = ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
            if (library == nullptr) return 0;
            const auto record = reinterpret_cast<Record>(::dlsym(library, "_ZN16TableauRejection3SetEiid"));
            if (record != nullptr && record != found.host) found.own = record;
            ::dlclose(library);
            return 0;
        },
        &search);
    return search.own;
}

/// A table of rows as the kernel makes them, each of its own length, its slots filled to a given count with
/// decreasing edges and their parameters.
struct Table {
    std::vector<double*> parameters;
    std::vector<int*> edges;
    std::vector<int> lengths;

    Table(const std::vector<int>& rowLengths, const std::vector<int>& filled) : lengths(rowLengths) {
        for (size_t row = 0; row < rowLengths.size(); ++row) {
            // One slot more than the row holds, which the kernel's own routine may read.
            parameters.push_back(static_cast<double*>(std::malloc(sizeof(double) * (rowLengths[row] + 1))));
            edges.push_back(static_cast<int*>(std::malloc(sizeof(int) * (rowLengths[row] + 1))));
            for (int slot = 0; slot <= rowLengths[row]; ++slot) {
                edges[row][slot] = slot < filled[row] ? 1000 - 7 * slot : -1;
                parameters[row][slot] = slot < filled[row] ? slot / 3.0 : 0.0;
            }
        }
    }
    ~Table() {
        for (size_t row = 0; row < lengths.size(); ++row) {
            std::free(parameters[row]);
            std::free(edges[row]);
        }
    }
    CrossingTable head() { return {parameters.data(), edges.data(), lengths.data()}; }
    std::vector<std::vector<std::pair<int, double>>> rows() const {
        std::vector<std::vector<std::pair<int, double>>> result(lengths.size());
        for (size_t row = 0; row < lengths.size(); ++row) {
            for (int slot = 0; slot < lengths[row]; ++slot) {
                result[row].emplace_back(edges[row][slot], edges[row][slot] == -1 ? 0.0 : parameters[row][slot]);
            }
        }
        return result;
    }
};

}  // namespace

// The host's routine against the kernel's own on the same tables: empty, partly filled and full rows of 0, 8 and 16
// slots, rows that grow, one edge recorded again and again, and crossings recorded in rising, falling and mixed order.
TEST(HiddenLineCrossings, RecordsAsTheKernelsOwnRoutineDoes) {
    const Record host = recordCrossing(), own = kernelsOwnRecord();
    ASSERT_NE(host, nullptr);
    if (own == nullptr) GTEST_SKIP() << "the kernel's own routine is not loaded apart";
    const std::vector<int> lengths = {0, 8, 8, 8, 16, 16};
    const std::vector<int> filled = {0, 0, 3, 8, 9, 16};
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
        {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
        {500, 2000, 1, 994, 993, 1000, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 600, 3},
        {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    };
    for (size_t o = 0; o < orders.size(); ++o) {
        Table mine(lengths, filled), theirs(lengths, filled);
        CrossingTable mineHead = mine.head(), theirsHead = theirs.head();
        for (size_t k = 0; k < orders[o].size(); ++k) {
            const int row = static_cast<int>(k % lengths.size()) + 1;
            const double parameter = 0.125 * static_cast<double>(k) + 0.01 * static_cast<double>(o);
            host(&mineHead, row, orders[o][k], parameter);
            own(&theirsHead, row, orders[o][k], parameter);
            ASSERT_EQ(mine.rows(), theirs.rows()) << "order " << o << ", insertion " << k;
        }
    }
}
