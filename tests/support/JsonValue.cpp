/*
 * Reads one JSON text by recursive descent into a tree of JsonValue. A single position moves
 * forward through the text: each step looks at the character there, consumes what it recognises
 * and returns false at the first mismatch, which ends the whole parse. Objects and arrays call
 * back into the general value step for their contents. The lookups at the end work on the finished
 * tree and need no reader.
 */
#include "JsonValue.h"

#include <charconv>
#include <cstdint>

namespace {

// Holds a view, not a copy, so the text must outlive the reader. After a false return the position
// and the output may be half done; parse() then drops both.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    // Only blanks may follow the value: "1 2" stops at position 2 of 3 and is refused.
    bool document(JsonValue& out) {
        if (!value(out)) return false;
        blanks();
        return i_ == s_.size();
    }

private:
    void blanks() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
            ++i_;
        }
    }
    // A text cut short gives a shorter substr, so "tru" simply compares unequal. What follows the
    // word is left to the caller: "truex" passes here and fails on the x.
    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    // Picks the kind from the first character that is not blank. Expects a fresh JsonValue, since
    // strings, items and fields are appended to it, not replaced.
    bool value(JsonValue& out) {
        blanks();
        if (i_ >= s_.size()) return false;
        const size_t start = i_;
        bool ok = false;
        switch (s_[i_]) {
            case '{':
                ok = object(out);
                break;
            case '[':
                ok = array(out);
                break;
            case '"':
                out.type = JsonValue::Type::String, ok = string(out.string);
                break;
            case 't':
                out.type = JsonValue::Type::Bool, out.boolean = true, ok = literal("true");
                break;
            case 'f':
                out.type = JsonValue::Type::Bool, ok = literal("false");
                break;
            case 'n':
                out.type = JsonValue::Type::Null, ok = literal("null");
                break;
            default:
                // Anything else must be a number; a stray character such as ']' or ',' fails
                // there, which is also how "[1,]" is refused.
                ok = number(out);
        }
        // The start was taken after the leading blanks, so raw is the value's exact text, inner
        // blanks included. Nested values each keep their own copy.
        if (ok) out.raw = std::string(s_.substr(start, i_ - start));
        return ok;
    }
    bool number(JsonValue& out) {
        const char* begin = s_.data() + i_;
        // from_chars ignores the locale, so the decimal point is always a dot. A number outside
        // double's range, such as 1e999, sets ec and fails the parse.
        const auto r = std::from_chars(begin, s_.data() + s_.size(), out.number);
        if (r.ec != std::errc() || r.ptr == begin) return false;
        out.type = JsonValue::Type::Number;
        i_ += size_t(r.ptr - begin);
        return true;
    }
    bool object(JsonValue& out) {
        out.type = JsonValue::Type::Object;
        ++i_;
        blanks();
        // The empty object is settled before the loop, because the loop insists on a key; this
        // also makes "{"a":1,}" fail after its comma.
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        while (true) {
            blanks();
            std::string key;
            if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return false;
            blanks();
            if (i_ >= s_.size() || s_[i_] != ':') return false;
            ++i_;
            JsonValue v;
            if (!value(v)) return false;
            // Duplicate keys are all kept, in text order.
            out.fields.emplace_back(std::move(key), std::move(v));
            blanks();
            if (i_ >= s_.size()) return false;
            // The separator is consumed first and then looked at again one place back, so the next
            // round starts just after the comma.
            if (s_[i_++] == '}') return true;
            if (s_[i_ - 1] != ',') return false;
        }
    }
    bool array(JsonValue& out) {
        out.type = JsonValue::Type::Array;
        ++i_;
        blanks();
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        while (true) {
            JsonValue v;
            if (!value(v)) return false;
            out.items.push_back(std::move(v));
            blanks();
            if (i_ >= s_.size()) return false;
            if (s_[i_++] == ']') return true;
            if (s_[i_ - 1] != ',') return false;
        }
    }
    bool hex4(uint32_t& out) {
        if (i_ + 4 > s_.size()) return false;
        const char* begin = s_.data() + i_;
        const auto r = std::from_chars(begin, begin + 4, out, 16);
        // from_chars may stop early, so the end pointer is checked too: "00g1" reads two digits
        // and is refused.
        if (r.ec != std::errc() || r.ptr != begin + 4) return false;
        i_ += 4;
        return true;
    }
    // Splits a code point into six-bit groups behind a lead byte that tells the length: U+00E9
    // becomes C3 A9, U+1F600 becomes F0 9F 98 80.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
        }
    }
    // Called with the position just past the backslash; appends the decoded character or returns
    // false for an unknown escape.
    bool escape(std::string& out) {
        if (i_ >= s_.size()) return false;
        const char c = s_[i_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            uint32_t low = 0;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
    }
    // Starts on the opening quote and ends past the closing one. Bytes other than escapes are
    // copied unchanged, so UTF-8 passes through; text that ends before the closing quote fails.
    bool string(std::string& out) {
        ++i_;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            if (c == '\\') {
                if (!escape(out)) return false;
            } else {
                out += c;
            }
        }
        return false;
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    JsonValue v;
    if (!Reader(text).document(v)) return std::nullopt;
    return v;
}

// The first of several equal keys wins. Other types have no fields, so they fall through to null.
// The pointer is into this value and lives no longer than it.
const JsonValue* JsonValue::get(std::string_view key) const {
    for (const auto& [k, v] : fields) {
        if (k == key) return &v;
    }
    return nullptr;
}

double JsonValue::asNumber() const {
    switch (type) {
        case Type::Number:
            return number;
        case Type::Bool:
            return boolean ? 1 : 0;
        case Type::String: {
            double v = 0;
            // Reads the leading number and ignores the rest, so "12px" gives 12; without one, v
            // keeps its 0.
            std::from_chars(string.data(), string.data() + string.size(), v);
            return v;
        }
        default:
            return 0;
    }
}
