/*
 * Appends fields to a growing string that starts as an open brace. The add overloads and addRaw
 * call key for the comma, the quoted name and the colon, then append the value's text. str puts
 * the closing brace on a copy, so text_ stays open and more fields may follow.
 */
#include "JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence starting at s[i] (no
// overlong forms, no surrogates, at most U+10FFFF), or 0.
size_t utf8Length(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        // After e0 a second byte below a0 would be an overlong form; after ed one above 9f would
        // encode a surrogate.
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    }
    // n is still 0 for a stray continuation byte and for c0, c1 and f5 upwards. The size test
    // catches a sequence cut off by the end of the string, before the loop reads past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xbf)) return 0;
    }
    return n;
}

}  // namespace

void JsonObject::key(std::string_view k) {
    // A size of 1 means just the opening brace, so the first field gets no comma.
    if (text_.size() > 1) text_ += ',';
    text_ += quote(k);
    text_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, std::string_view value) {
    key(k);
    text_ += quote(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, long long value) {
    key(k);
    text_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, float value) {
    key(k);
    text_ += number(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool value) {
    key(k);
    text_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::addRaw(std::string_view k, std::string_view value) {
    key(k);
    // Goes in without quoting or checking, so malformed text here would spoil the whole object.
    text_ += value;
    return *this;
}

std::string JsonObject::quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            // Strict JSON readers take only UTF-8: a stray byte becomes U+FFFD.
            const size_t n = utf8Length(s, i);
            // A bad byte is replaced alone and reading resumes at the next one: e2 82 at the end
            // of s gives two replacements.
            if (n == 0) {
                out += "\\ufffd";
            } else {
                out.append(s.substr(i, n));
                // The loop's ++i takes the last step: a three-byte sequence moves i by 2 here and
                // by 1 there.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonObject::number(float value) {
    if (!std::isfinite(value)) return "null";
    // Also true for -0, which to_chars would write with its sign.
    if (value == 0) return "0";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
