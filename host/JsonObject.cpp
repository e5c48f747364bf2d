#include "JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonObject::key(std::string_view k) {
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
    text_ += value;
    return *this;
}

std::string JsonObject::quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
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
    if (value == 0) return "0";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
