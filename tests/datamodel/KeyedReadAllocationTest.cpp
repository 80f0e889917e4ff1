/*
 * Shows that looking up values by name in a ComponentDataField allocates no memory. The global new
 * and delete operators are replaced by versions that count and then use malloc and free. The test
 * fills a store, takes the counter before and after a run of keyed reads, and expects no
 * difference.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "vantrel/datamodel/ComponentDataField.h"

// Every allocation of this program is counted, so that a test can see that a stretch of code makes none.

namespace {

std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    ++allocations;
    // malloc may return null for size 0, which would look like a failure, so at least one byte is
    // requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Reports failure by returning null, as the nothrow form must, and so cannot go through
// allocate(), which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// All forms are replaced together, so that memory from malloc is always given back to free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

TEST(ComponentDataField, KeyedReadsOfValuesAllocateNothing) {
    ComponentDataField store;
    for (int i = 0; i < 40; ++i) {
        CString name;
        name.Format(L"A_LONG_DIMENSION_NAME_%d", i);
        store.SetDoubleValueAtField(name, i);
    }
    store.SetIntegerValueAtField(L"CENTER_LINE_POSITION_OF_THE_SECTION", 2);
    store.SetBoolValueAtField(L"IS_FIRE_PROTECTION_APPLIED_TO_MEMBER", true);
    // Built before the counter is read, because making the strings may itself allocate.
    const CString depth(L"A_LONG_DIMENSION_NAME_39"), position(L"CENTER_LINE_POSITION_OF_THE_SECTION"),
        fire(L"IS_FIRE_PROTECTION_APPLIED_TO_MEMBER"), missing(L"A_NAME_THAT_NO_FIELD_OF_THE_STORE_HAS");

    const long before = allocations.load();
    const double value = store.GetDoubleValueAtField(depth);
    const int integer = store.GetIntegerValueAtField(position);
    const bool flag = store.GetBoolValueAtField(fire);
    // Names that are not in the store take part too: a miss must give its default without
    // allocating.
    const bool rung = store.GetBoolValueAtField(missing);
    const bool exists = store.ExistingFieldName(missing);
    const AcGePoint3d point = store.GetPoint3dAtField(missing);
    // Taken before the checks, so nothing they allocate is counted.
    const long made = allocations.load() - before;

    EXPECT_EQ(made, 0);
    EXPECT_EQ(value, 39.0);
    EXPECT_EQ(integer, 2);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(rung);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d::kOrigin));
}
