#pragma once

// Counts heap allocations while a test asks for it; everything else allocates as usual. Include it
// in exactly one source file of a test program: it replaces the global operators new and delete.
//
// Every form is replaced (plain, array, nothrow, aligned, sized), so that memory always comes from
// malloc and goes back to free: a sanitizer sees matching pairs even where the library allocates
// with one form and frees with another (std::stable_sort's buffer).
//
//   hv_test::AllocationCount count;   // counting from here
//   RunFrames();
//   EXPECT_EQ(count.allocations(), 0);

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace hv_test {

namespace allocation_detail {
inline std::atomic<int> counting{0};
inline std::atomic<long> allocations{0};
// A debugger can break here to see who allocates while counting.
[[gnu::noinline]] inline void Counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
inline void* Allocate(std::size_t size, std::size_t alignment) {
    if (counting.load(std::memory_order_relaxed) > 0) Counted();
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
inline void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace allocation_detail

// Counts the allocations made between its construction and its destruction (or Stop).
class AllocationCount {
  public:
    AllocationCount() : start_(Now()) { allocation_detail::counting.fetch_add(1); }
    ~AllocationCount() { Stop(); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    void Stop() {
        if (!running_) return;
        end_ = Now();
        running_ = false;
        allocation_detail::counting.fetch_sub(1);
    }
    long allocations() const { return (running_ ? Now() : end_) - start_; }

  private:
    static long Now() { return allocation_detail::allocations.load(); }
    long start_;
    long end_ = 0;
    bool running_ = true;
};

}  // namespace hv_test

// GCC cannot see that these operators new hand out malloc's memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return hv_test::allocation_detail::AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return hv_test::allocation_detail::AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return hv_test::allocation_detail::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return hv_test::allocation_detail::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return hv_test::allocation_detail::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return hv_test::allocation_detail::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hv_test::allocation_detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hv_test::allocation_detail::Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop
