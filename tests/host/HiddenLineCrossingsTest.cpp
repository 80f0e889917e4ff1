#include <gmock/gmock.h>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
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
