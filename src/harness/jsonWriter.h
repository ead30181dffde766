/*
 * Appends JSON tokens to one string through chainable calls. Every key, value and opening bracket
 * first passes through separate, which decides from two flags whether a comma is due. Only those
 * flags are kept and no stack of open containers, so begin and end calls must be paired by the
 * caller, and str() is complete only once all are closed.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace kw {

// Builds one compact JSON value as text. The caller keeps the nesting right; the writer puts
// the commas and escapes strings.
class jsonWriter {
public:
    jsonWriter& beginObject() { return open('{'); }
    jsonWriter& endObject() { return close('}'); }
    jsonWriter& beginArray() { return open('['); }
    jsonWriter& endArray() { return close(']'); }

    jsonWriter& key(std::string_view k) {
        separate();
        string(k);
        text_ += ':';
        afterKey_ = true;
        return *this;
    }
    jsonWriter& value(std::string_view s) {
        separate();
        string(s);
        return *this;
    }
    // Needed for string literals: without it a const char* would convert to bool in preference to
    // string_view and be written as true.
    jsonWriter& value(const char* s) { return value(std::string_view(s)); }
    jsonWriter& value(bool b) {
        separate();
        text_ += b ? "true" : "false";
        return *this;
    }
    jsonWriter& value(int n) { return raw(std::to_string(n)); }
    jsonWriter& value(long n) { return raw(std::to_string(n)); }
    jsonWriter& value(double d) {
        // JSON has no notation for infinity or NaN, so both become null.
        if (!std::isfinite(d)) return raw("null");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", d);
        return raw(buf);
    }
    jsonWriter& value(float f) { return value(double(f)); }
    jsonWriter& null() { return raw("null"); }

    template <class T>
    jsonWriter& field(std::string_view k, const T& v) {
        key(k);
        return value(v);
    }

    const std::string& str() const { return text_; }

private:
    jsonWriter& raw(std::string_view s) {
        separate();
        text_ += s;
        return *this;
    }
    jsonWriter& open(char c) {
        separate();
        text_ += c;
        first_ = true;
        return *this;
    }
    // Clearing first_ makes the next sibling get its comma, even when the container just closed
    // was empty.
    jsonWriter& close(char c) {
        text_ += c;
        first_ = false;
        return *this;
    }
    // For {"a":1,"b":2} the key a finds first_ set and gets no comma, the 1 uses up afterKey_, and
    // the key b gets the comma.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_ && !text_.empty()) text_ += ',';
        first_ = false;
    }
    void string(std::string_view s) {
        text_ += '"';
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += char(c);
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                text_ += buf;
            } else {
                text_ += char(c);
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace kw
