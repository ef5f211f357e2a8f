/*
 * Converts between the files' Windows-1252 bytes and the program's UTF-8 text, splits decoded text
 * into lines, and parses and writes the three kinds of value line. LineReader takes lines in
 * order, and its first failure freezes it: later reads return empty text, false, 0 or the range's
 * low bound. LineWriter encodes each value, ending every line with CR LF, so its output reads back
 * through FromBytes. Writable and FitName narrow any UTF-8 text to what a quoted line can hold.
 */
#include "storage/line_format.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace velondo::storage {

namespace {

// Windows-1252 bytes 0x80 … 0x9F; the five unassigned ones keep their C1 code point so
// that any file reads back to the same bytes.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Chooses 1 to 4 bytes by range. The euro sign 0x20AC is below 0x10000 and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 character at s[i]; advances i. nullopt: invalid sequence.
std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& i) {
    // Precondition: i < s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t c;
    char32_t min;
    // The lead byte fixes the length. Continuation bytes 0x80–0xBF and bytes 0xF8 and above are
    // rejected as leads.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        return std::nullopt;
    }
    // All the continuation bytes must lie inside s. With size 3, i = 1 and a three-byte lead, 3 -
    // 1 = 2 <= 2, so the sequence is truncated.
    if (s.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and
    // surrogates.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    // i moves only on success; on failure it is left for the caller to step past.
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::optional<unsigned char> Windows1252Byte(char32_t c) {
    // ASCII and Latin-1 0xA0–0xFF are their own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // The five C1 code points kept in kHigh map back to their own bytes. Other values from 0x80 to
    // 0x9F, such as 0x80 itself, have no byte.
    for (std::size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == c) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

}  // namespace

std::string FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Every byte maps, so this cannot fail. Non-ASCII bytes grow to 2 or 3 UTF-8 bytes, so the
        // reserve is only a lower bound.
        AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char32_t{b});
    }
    return out;
}

std::optional<std::string> ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = NextUtf8(utf8, i);
        if (!c) return std::nullopt;
        const auto b = Windows1252Byte(*c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (!NextUtf8(bytes, i)) return false;
    return true;
}

bool FitsWindows1252(std::string_view utf8) { return ToWindows1252(utf8).has_value(); }

std::string DecodeFileText(std::string_view bytes) {
    bool ascii = true;
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) ascii = false;
    // Pure ASCII reads the same in both encodings.
    if (ascii) return std::string(bytes);
    // A BOM-prefixed file is never pure ASCII, so a BOM is stripped only here.
    if (IsValidUtf8(bytes)) {
        // A byte-order mark says nothing the values need.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return FromWindows1252(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Stopping at the end means a trailing "\n" adds no empty line: "a\n\n" gives {"a", ""}, and
    // empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> ParseTextLine(std::string_view line) {
    // Needs both quotes, so a lone quote fails and `""` gives an empty text.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
    std::string_view inner = line.substr(1, line.size() - 2);
    // Nothing is escaped, so an inner quote has no meaning.
    if (inner.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(inner);
}

std::optional<bool> ParseFlagLine(std::string_view line) {
    if (line == "#TRUE#") return true;
    if (line == "#FALSE#") return false;
    return std::nullopt;
}

std::optional<long long> ParseIntegerLine(std::string_view line) {
    long long v = 0;
    if (line.empty() || line.front() == '+') return std::nullopt;
    auto r = std::from_chars(line.data(), line.data() + line.size(), v);
    // The number must fill the whole line. from_chars skips no blanks, so "12 " and " 12" fail;
    // overflow gives an error code.
    if (r.ec != std::errc() || r.ptr != line.data() + line.size()) return std::nullopt;
    return v;
}

// A stray byte becomes '?', a quote becomes an apostrophe, a control character becomes a blank,
// and anything else outside Windows-1252 becomes '?'. The result stays UTF-8.
std::string Writable(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::optional<char32_t> c = NextUtf8(utf8, i);
        if (!c) {
            ++i;  // a stray byte of broken UTF-8
            out += '?';
            continue;
        }
        if (*c == '"') {
            out += '\'';
        } else if (*c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c <= 0x9F)) {
            out += ' ';
        } else if (!Windows1252Byte(*c)) {
            out += '?';
        } else {
            AppendUtf8(out, *c);
        }
    }
    return out;
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    // Counts the bytes that are not continuation bytes: "è" is two bytes and one character.
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string FitName(std::string_view utf8, std::size_t maxChars) {
    std::string out;
    std::size_t n = 0;
    // Unlike Writable, this drops broken bytes and control characters rather than replacing them,
    // and only characters kept count toward maxChars. With maxChars 3, "ab\ncd" gives "abc".
    for (std::size_t i = 0; i < utf8.size() && n < maxChars;) {
        std::optional<char32_t> c = NextUtf8(utf8, i);
        if (!c) {
            ++i;
            continue;
        }
        // Only what the files can hold is taken; a double quote would end the text early,
        // and a letter the files lack shows as "?" rather than vanish.
        if (*c == '"') c = U'\'';
        if (*c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c <= 0x9F)) continue;
        if (!Windows1252Byte(*c)) c = U'?';
        AppendUtf8(out, *c);
        ++n;
    }
    return out;
}

// --- reader ---

void LineReader::fail(int line, std::string what) {
    // Only the first problem is kept, so its message names the earliest bad line.
    if (!problem_) problem_ = LineProblem{line, std::move(what)};
}

std::optional<std::string_view> LineReader::take(const char* kind) {
    // After a problem nothing more is consumed.
    if (problem_) return std::nullopt;
    if (static_cast<std::size_t>(next_) >= lines_.size()) {
        // next_ + 1 is the 1-based number of the line that is missing.
        fail(next_ + 1, std::string("il file finisce prima: manca ") + kind);
        return std::nullopt;
    }
    // next_ already counts this line, so failures reported at next_ name it.
    const std::string& line = lines_[static_cast<std::size_t>(next_++)];
    if (line.size() > kMaxLineBytes) {
        fail(next_, "riga troppo lunga (più di " + std::to_string(kMaxLineBytes) + " byte)");
        return std::nullopt;
    }
    // Points into lines_ and stays valid as long as the reader does.
    return std::string_view(line);
}

std::string LineReader::text() {
    auto line = take("un testo");
    if (!line) return {};
    auto v = ParseTextLine(*line);
    if (!v) {
        fail(next_, "atteso un testo tra virgolette");
        return {};
    }
    // Read as a save would write it, so that a profile read and saved reads back the same.
    return Writable(*v);
}

bool LineReader::flag() {
    auto line = take("#TRUE# o #FALSE#");
    if (!line) return false;
    auto v = ParseFlagLine(*line);
    if (!v) {
        fail(next_, "atteso #TRUE# o #FALSE#");
        return false;
    }
    return *v;
}

long long LineReader::integer() {
    auto line = take("un numero");
    if (!line) return 0;
    auto v = ParseIntegerLine(*line);
    if (!v) {
        fail(next_, "atteso un numero intero senza virgolette");
        return 0;
    }
    return *v;
}

namespace {
std::string RangeText(long long lo, long long hi) {
    return "atteso un numero da " + std::to_string(lo) + " a " + std::to_string(hi);
}
}  // namespace

long long LineReader::integer(long long lo, long long hi) {
    const long long v = integer();
    // A problem from this read or from an earlier one both return lo as the neutral value.
    if (problem_) return lo;
    if (v < lo || v > hi) {
        fail(next_, RangeText(lo, hi));
        return lo;
    }
    return v;
}

long long LineReader::numberText(long long lo, long long hi) {
    const std::string t = text();
    if (problem_) return lo;
    // The text has already passed through Writable. With lo 1 and hi 12, "13" fails with "atteso
    // un numero da 1 a 12 tra virgolette".
    auto v = ParseIntegerLine(t);
    if (!v || *v < lo || *v > hi) {
        fail(next_, RangeText(lo, hi) + " tra virgolette");
        return lo;
    }
    return *v;
}

std::string LineReader::oneOf(std::initializer_list<std::string_view> allowed) {
    std::string t = text();
    if (problem_) return {};
    for (std::string_view a : allowed)
        if (t == a) return t;
    std::string what = "atteso";
    bool first = true;
    for (std::string_view a : allowed) {
        // Allowed {"A", "B"} gives: atteso "A" o "B".
        what += first ? " \"" : " o \"";
        what += a;
        what += '"';
        first = false;
    }
    fail(next_, what);
    return {};
}

void LineReader::reject(std::string what) { fail(next_, std::move(what)); }

void LineReader::expectEnd() {
    if (problem_) return;
    if (static_cast<std::size_t>(next_) < lines_.size())
        fail(next_ + 1, "righe in più: il file dovrebbe finire alla riga " + std::to_string(next_));
}

// --- writer ---

void LineWriter::line(std::string_view encoded) {
    bytes_.append(encoded);
    // CR LF follows the last line too.
    bytes_.append("\r\n");
    ++lines_;
}

void LineWriter::text(std::string_view utf8) {
    // Writable leaves only characters Windows-1252 holds, so the conversion cannot fail.
    line("\"" + ToWindows1252(Writable(utf8)).value_or("?") + "\"");
}

void LineWriter::flag(bool value) { line(value ? "#TRUE#" : "#FALSE#"); }

// to_string writes plain decimals with '-' for negatives, which ParseIntegerLine reads back.
void LineWriter::integer(long long value) { line(std::to_string(value)); }

}  // namespace velondo::storage
