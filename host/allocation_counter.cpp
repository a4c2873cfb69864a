/*
 * Counts allocation requests for the whole process by standing in for the allocator's entry points
 * and passing each request on. Where malloc itself is replaced, operator new reaches the counter
 * through std::malloc; elsewhere operator new raises it directly, so a request is counted once
 * either way. Releases are not counted, so the number only means something as the difference
 * between two readings.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if !defined(SUBHOST_NO_ALLOCATION_COUNT) && defined(__GLIBC__)
// __GLIBC__ is defined by the C library's own headers, so this test has to stay below the
// includes.
#define SUBHOST_COUNT_MALLOC 1
#endif

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted and not
// reset later.
std::atomic<long> g_allocations{0};

// Runs inside malloc, so it must not allocate. Relaxed order is enough because no other data is
// published through the counter.
[[maybe_unused]] void countAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

namespace subhost {

long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

#if defined(SUBHOST_NO_ALLOCATION_COUNT)
bool allocationsCounted() { return false; }
#else
bool allocationsCounted() { return true; }
#endif

}  // namespace subhost

#if defined(SUBHOST_COUNT_MALLOC)
// glibc's allocator under its own names; these definitions take the public names for the
// whole process, the module loaded at run time included.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

// Must forward to the __libc_ name: a call to malloc here would come back to this function without
// end.
void* malloc(size_t size) {
    countAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    countAllocation();
    return __libc_calloc(count, size);
}
// Counted on each call, even when the block shrinks or stays where it is.
void* realloc(void* pointer, size_t size) {
    countAllocation();
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    countAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    countAllocation();
    return __libc_memalign(alignment, size);
}
// Failure is told by the return value alone; *result is then left untouched.
int posix_memalign(void** result, size_t alignment, size_t size) {
    countAllocation();
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) return 12;  // ENOMEM
    *result = pointer;
    return 0;
}
// Blocks from the functions above all come from glibc's allocator, so its own free can take them.
void free(void* pointer) { __libc_free(pointer); }
}
#endif

#if !defined(SUBHOST_NO_ALLOCATION_COUNT)
// operator new on top of malloc; counted here only where malloc itself is not.
namespace {

void* allocate(std::size_t size) {
#if !defined(SUBHOST_COUNT_MALLOC)
    countAllocation();
#endif
    // malloc(0) may return null, which the next line would take for exhausted memory; one byte
    // avoids that.
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (pointer == nullptr) std::abort();
    return pointer;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
#if !defined(SUBHOST_COUNT_MALLOC)
    countAllocation();
#endif
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32. Size 0 stays 0 and is given one full alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
#if defined(_WIN32)
    void* pointer = _aligned_malloc(rounded == 0 ? align : rounded, align);
#else
    void* pointer = std::aligned_alloc(align, rounded == 0 ? align : rounded);
#endif
    if (pointer == nullptr) std::abort();
    return pointer;
}

// Memory from _aligned_malloc may not go to free, so the aligned deletes must come here and the
// plain ones must not.
void releaseAligned(void* pointer) {
#if defined(_WIN32)
    _aligned_free(pointer);
#else
    std::free(pointer);
#endif
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { std::free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { releaseAligned(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { releaseAligned(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { releaseAligned(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { releaseAligned(pointer); }
#endif
