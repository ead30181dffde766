/*
 * Turns a text into numbered lines of fields: rows are cut at '\n', split at blanks, and dropped
 * when blank or opening with '#', but only after being counted, so a kept number still matches its
 * place in the text.
 */
#include "platform/core/textLines.h"

namespace kw {

namespace {

// Every blank but the line break; a CRLF file's '\r' ends its last field.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> splitFields(std::string_view row) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < row.size()) {
        while (i < row.size() && isBlank(row[i])) ++i;
        std::size_t j = i;
        while (j < row.size() && !isBlank(row[j])) ++j;
        // A field is never empty, so countBeforeComment and readSourceLines may read its first
        // character unchecked.
        if (j > i) out.push_back(row.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

std::size_t sourceLine::countBeforeComment(std::size_t from) const {
    std::size_t n = from;
    while (n < fields.size() && fields[n][0] != '#') ++n;
    return n;
}

std::vector<sourceLine> readSourceLines(std::string_view text, trailingComments comments) {
    std::vector<sourceLine> out;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        sourceLine l{++number, splitFields(text.substr(start, end - start))};
        start = end + 1;
        if (l.fields.empty() || l.fields[0][0] == '#') continue;
        // Counting from 1 is enough, as field 0 was just checked: "C4 F#4 # up" keeps 2 fields.
        if (comments == trailingComments::drop) l.fields.resize(l.countBeforeComment(1));
        out.push_back(std::move(l));
    }
    return out;
}

std::string sourcePlace(std::string_view file, int line) {
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

}  // namespace kw
