#include "allocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The one place with process-wide counters: operator new itself is process-wide, and this file
// exists only to watch it.
namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// Each block carries its size in front, aligned for any type new may be asked for.
constexpr std::size_t header = alignof(std::max_align_t);

void* take(std::size_t size) {
    void* block = std::malloc(size + header);
    if (!block) return nullptr;
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = liveBytes.fetch_add(size) + size;
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + header;
}

void give(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - header;
    liveBytes.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

void* takeOrThrow(std::size_t size) {
    if (void* p = take(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return takeOrThrow(size); }
void* operator new[](std::size_t size) { return takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }

namespace kw::bench {

heapUse heapNow() { return {liveBytes.load(), peakBytes.load()}; }

void resetPeak() { peakBytes.store(liveBytes.load()); }

}  // namespace kw::bench
