/*
 * Maps the computer keyboard onto the piano: 25 letters cover two octaves plus a DO, counted in
 * semitones from a base key. The base starts at the DO of the exercise's lowest in-range key and
 * moves by octaves with the arrows. It is cached in the exercise state and recomputed whenever the
 * range's own base changes, and the letters drawn on the keys follow it.
 */
#include "ui/computer_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "ui/keyboard.h"

namespace velondo::ui {

namespace {

constexpr std::array<std::string_view, kPianoPositions> kLetters = {
    "Z", "S", "X", "D", "C", "V", "G", "B", "H", "N", "J", "M", "Q",
    "2", "W", "3", "E", "R", "5", "T", "6", "Y", "7", "U", "I"};

constexpr int kOctave = 12;
// Key 37 is the fourth DO; from it, keys 37 … 48 and 49 fit, so every letter past Q falls beyond
// the keyboard.
constexpr int kHighestBase = 37;  // the last DO from which a whole octave fits
constexpr int kBaseWithoutRange = 13;

// The name rows fill the lower part of a white key: its letter stands at the top, in the
// part the black keys leave free; a black key's letter at its own bottom. Both as large as
// the names, inside the key.
constexpr double kLetterHeight = 330, kLetterMargin = 45;
constexpr double kWhiteLetterTop = 9030 + kLetterMargin;
constexpr double kBlackLetterTop = 9030 + 1380 - kLetterMargin - kLetterHeight;
constexpr double kLetterFont = 9.75;
constexpr Color kLetterOnWhite = Rgb(0, 0, 128);
constexpr Color kLetterOnBlack = Rgb(240, 240, 240);

// The part of a white key's top the black keys beside it leave free.
std::pair<double, double> FreeTop(int key) {
    // Example, key 3 (RE): its black neighbours end at 705 and begin at 1005, so its letter gets
    // 300 of the key's 540.
    double left = KeyLeft(key), right = KeyLeft(key) + KeyWidth(key);
    if (key > 1 && IsBlackKey(key - 1)) left = KeyLeft(key - 1) + KeyWidth(key - 1);
    if (key < 49 && IsBlackKey(key + 1)) right = KeyLeft(key + 1);
    return {left, right};
}

int OctaveStart(int key) { return (key - 1) / kOctave * kOctave + 1; }

// The DO of the octave holding the lowest in-range key, capped at 37: lowest key 20 gives 13, and
// lowest key 42 gives 37.
int RangeBase(const Program& p) {
    for (int k = 1; k <= 49; ++k)
        if (!OutOfRange(p.state.marks, k)) return std::min(OctaveStart(k), kHighestBase);
    return kBaseWithoutRange;
}

}  // namespace

std::optional<int> SemitoneOfPosition(KeyPosition pos) {
    const int i = static_cast<int>(pos);
    if (i < kPianoPositions) return i;
    return std::nullopt;
}

std::string_view LetterOf(KeyPosition pos) {
    const auto s = SemitoneOfPosition(pos);
    return s ? kLetters[static_cast<size_t>(*s)] : std::string_view{};
}

std::optional<KeyPosition> PositionOfLetter(char letter) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (int i = 0; i < kPianoPositions; ++i)
        if (kLetters[static_cast<size_t>(i)].front() == up) return static_cast<KeyPosition>(i);
    return std::nullopt;
}

int ComputerKeysBase(Program& p) {
    ExerciseState& s = p.state;
    const int fromRange = RangeBase(p);
    // Zero means never set. A new range base resets the base; otherwise an arrow shift made
    // earlier stays.
    if (s.computerKeysBase == 0 || fromRange != s.computerKeysRangeBase) {
        s.computerKeysRangeBase = fromRange;
        s.computerKeysBase = fromRange;
    }
    return s.computerKeysBase;
}

void ShiftComputerKeys(Program& p, int octaves) {
    const int base = ComputerKeysBase(p) + octaves * kOctave;
    // Range bases and octave steps are all DOs, and so are both clamp ends, so the base stays a
    // DO. For example, base 37 moved up one octave gives 49, which is clamped back to 37.
    p.state.computerKeysBase = std::clamp(base, 1, kHighestBase);
    ShowComputerKeyLetters(p);
}

std::optional<int> KeyOfPosition(Program& p, KeyPosition pos) {
    const auto semitone = SemitoneOfPosition(pos);
    if (!semitone) return std::nullopt;
    const int key = ComputerKeysBase(p) + *semitone;
    // With base 37, Q (semitone 12) reaches key 49, while 2 (semitone 13) gives nothing.
    if (key > 49) return std::nullopt;
    return key;
}

void ShowComputerKeyLetters(Program& p) {
    const int base = ComputerKeysBase(p);
    for (int k = 1; k <= 49; ++k) {
        Control& letter = p.main.lblLettera[k];
        const int semitone = k - base;
        // Keys outside base … base+24 get an empty, hidden letter.
        const bool mapped = semitone >= 0 && semitone < kPianoPositions;
        letter.caption = mapped ? std::string(kLetters[static_cast<size_t>(semitone)]) : "";
        letter.visible = mapped;
    }
}

void DesignComputerKeyLetters(Program& p) {
    for (int k = 1; k <= 49; ++k) {
        Control& letter = p.main.lblLettera[k];
        const bool black = IsBlackKey(k);
        if (black) {
            letter.move(KeyLeft(k), kBlackLetterTop, KeyWidth(k), kLetterHeight);
        } else {
            const auto [left, right] = FreeTop(k);
            letter.move(left, kWhiteLetterTop, right - left, kLetterHeight);
        }
        letter.opaque = false;
        letter.border = false;
        letter.align = Align::Center;
        letter.wordWrap = false;
        letter.fontSize = kLetterFont;
        letter.bold = true;
        letter.foreColor = black ? kLetterOnBlack : kLetterOnWhite;
        letter.z = kZNames;
        letter.visible = false;
    }
}

}  // namespace velondo::ui
