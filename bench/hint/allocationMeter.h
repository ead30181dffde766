#pragma once
// Counts the bytes this program holds on the heap, so a benchmark can tell how much one call
// needed at its busiest. Linking allocationMeter.cpp replaces the program's operator new and
// delete; it belongs in benchmarks only.

#include <cstddef>

namespace kw::bench {

struct heapUse {
    std::size_t live = 0;  // bytes held now
    std::size_t peak = 0;  // most held at once since the last resetPeak
};

heapUse heapNow();
// Starts a new peak from what is held now.
void resetPeak();

}  // namespace kw::bench
