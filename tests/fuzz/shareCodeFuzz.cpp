// Typed share codes of any content: each is refused with a message or gives a playable level
// whose code it is. Inputs longer than a code are also sealed with a checksum, so the decoder's
// range checks see data that a typing mistake would rarely get past the checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzzCheck.h"
#include "fuzz/shareCodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const std::string fault = kw::fuzzing::shareCodeFault(typed);
    KW_FUZZ_CHECK(fault.empty(), fault.c_str());
    if (size >= 55) {
        const std::string sealed = kw::fuzzing::shareCodeFault(kw::levels::sealShareCode(typed));
        KW_FUZZ_CHECK(sealed.empty(), sealed.c_str());
    }
    return 0;
}
