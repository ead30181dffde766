#pragma once
#include <cstddef>

namespace kw {

// One data file compiled into the binary; the table ends with a null path.
struct embeddedFile {
    const char* path;
    const unsigned char* data;
    std::size_t size;
};

const embeddedFile* embeddedFileTable();

}  // namespace kw
