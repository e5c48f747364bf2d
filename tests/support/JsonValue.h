#pragma once
// A small JSON reader for trace lines: objects, arrays, strings with
// escapes, numbers, true, false and null.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;                           // Array
    std::vector<std::pair<std::string, JsonValue>> fields;  // Object, in text order
    std::string raw;                                        // the value's own text

    // nullopt unless text is exactly one JSON value (blanks around allowed).
    static std::optional<JsonValue> parse(std::string_view text);
    // An object's field; null when absent or not an object.
    const JsonValue* get(std::string_view key) const;
    // Strings as they are, anything else as its JSON text.
    std::string text() const { return type == Type::String ? string : raw; }
    // Numbers and booleans as numbers, numeric strings read; else 0.
    double asNumber() const;
};
