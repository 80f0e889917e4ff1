// The kernel's hidden-line step keeps, for each edge, a row of the edges that cross it once on the picture plane
// and where, in slots of eight, the crossing edges in decreasing order and free slots (-1) at the end. Its own
// insertion into a row, in kernel 7.6.3, reads one slot past a row that it has just filled, which ends the program
// wherever the row lies at the end of mapped memory; any busy picture fills some row. The definition below is found
// before the kernel's own, since the host is loaded before the kernel: it does the same work and reads no slot past
// a row's end.

#include <Standard_OutOfMemory.hxx>
#include <Standard_Version.hxx>

#include <cstdlib>
#include <utility>

// The table's layout below is that of this version of the kernel; no other gets the replacement.
#if OCC_VERSION_HEX == 0x070603

namespace {

/// The head of the kernel's table of crossings: for each edge, from 0, its row of parameters along it, its row of
/// crossing edges, and the length of both rows. The rows are the C library's blocks, freed by the kernel.
struct CrossingTable {
    double** parameters;
    int** edges;
    int* lengths;
};

constexpr int kFree = -1;
constexpr int kRowGrowth = 8;

/// The first free slot of the row, or -1 when it is full.
int freeSlot(const CrossingTable& table, int row) {
    for (int slot = 0; slot < table.lengths[row]; ++slot) {
        if (table.edges[row][slot] == kFree) return slot;
    }
    return -1;
}

/// Lengthens the row by a block of free slots and answers the first of them; throws, leaving the row as it was,
/// when there is no memory.
int grow(CrossingTable& table, int row) {
    const int length = table.lengths[row];
    auto* parameters = static_cast<double*>(std::malloc(sizeof(double) * (length + kRowGrowth)));
    auto* edges = static_cast<int*>(std::malloc(sizeof(int) * (length + kRowGrowth)));
    if (parameters == nullptr || edges == nullptr) {
        std::free(parameters);
        std::free(edges);
        throw Standard_OutOfMemory("no memory for the hidden-line step's crossings");
    }
    for (int slot = 0; slot < length; ++slot) {
        parameters[slot] = table.parameters[row][slot];
        edges[slot] = table.edges[row][slot];
    }
    for (int slot = length; slot < length + kRowGrowth; ++slot) edges[slot] = kFree;
    std::free(table.parameters[row]);
    std::free(table.edges[row]);
    table.parameters[row] = parameters;
    table.edges[row] = edges;
    table.lengths[row] = length + kRowGrowth;
    return length;
}

/// Sorts the used slots of the row by decreasing crossing edge, each parameter moving with its edge.
void sortRow(const CrossingTable& table, int row) {
    double* parameters = table.parameters[row];
    int* edges = table.edges[row];
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int slot = 1; slot < table.lengths[row] && edges[slot] != kFree; ++slot) {
            if (edges[slot - 1] < edges[slot]) {
                std::swap(edges[slot - 1], edges[slot]);
                std::swap(parameters[slot - 1], parameters[slot]);
                swapped = true;
            }
        }
    }
}

}  // namespace

/// Records that the edge `crossing` crosses the edge `edge` at `parameter` along it; both count from 1.
extern "C" __attribute__((visibility("default"))) void recordHiddenLineCrossing(
    void* table, int edge, int crossing, double parameter) __asm__("_ZN16TableauRejection3SetEiid");

extern "C" void recordHiddenLineCrossing(void* table, int edge, int crossing, double parameter) {
    CrossingTable& crossings = *static_cast<CrossingTable*>(table);
    const int row = edge - 1;
    int slot = freeSlot(crossings, row);
    if (slot < 0) slot = grow(crossings, row);
    crossings.edges[row][slot] = crossing - 1;
    crossings.parameters[row][slot] = parameter;
    sortRow(crossings, row);
}

#endif
