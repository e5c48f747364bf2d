#pragma once
// Builds one JSON object as text, fields in the order added. Numbers are
// written in their shortest exact form, so equal values give equal text.
#include <string>
#include <string_view>

class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view value);
    JsonObject& add(std::string_view key, const char* value) {
        return add(key, std::string_view(value));
    }
    JsonObject& add(std::string_view key, const std::string& value) {
        return add(key, std::string_view(value));
    }
    JsonObject& add(std::string_view key, long long value);
    JsonObject& add(std::string_view key, int value) { return add(key, (long long)value); }
    JsonObject& add(std::string_view key, long value) { return add(key, (long long)value); }
    JsonObject& add(std::string_view key, float value);
    JsonObject& add(std::string_view key, bool value);
    // value is already JSON text (an array, an object, a fixed-point number).
    JsonObject& addRaw(std::string_view key, std::string_view value);

    std::string str() const { return text_ + "}"; }

    // A JSON string literal, quotes included.
    static std::string quote(std::string_view s);
    // Shortest text that reads back as the same float; NaN and infinities
    // become null, -0 becomes 0.
    static std::string number(float value);

private:
    void key(std::string_view k);
    std::string text_ = "{";
};
