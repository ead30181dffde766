#pragma once
// Debian's Emscripten (3.1.6) ships a libc++ (13) without the floating-point std::from_chars
// that the game's text readers use. The web build force-includes this header to supply them on
// top of strtod, keeping from_chars' grammar: no leading spaces or '+', and "0x1p3" reads as 0.
// strtod's decimal point is the "C" locale's: the game never sets another.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
namespace kwFloatCharconv {

template <class T, class Parse>
from_chars_result parse(const char* first, const char* last, T& value, Parse strto) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    const T parsed = strto(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace kwFloatCharconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return kwFloatCharconv::parse(first, last, value,
                                  [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return kwFloatCharconv::parse(first, last, value,
                                  [](const char* s, char** e) { return std::strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, long double& value,
                                    chars_format = chars_format::general) {
    return kwFloatCharconv::parse(first, last, value,
                                  [](const char* s, char** e) { return std::strtold(s, e); });
}

}  // namespace std
#endif
