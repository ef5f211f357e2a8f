/*
 * Builds the key labels, spellings and clef facts as tables and answers lookups on them. The key
 * labels in the settings carry the register: SetKeyboardRegister writes them, and
 * CurrentRegisterOffset, SampleForKey and FindKeyByLabel read it back. StaffPositionOf joins the
 * tables: a label becomes a pitch, the clef's window filters it, the spelled name picks a letter
 * and octave, and PositionOfStep turns these into the staff position that PlaceNoteImage draws.
 */
#include "notation/notation.h"

#include <array>
#include <cctype>
#include <charconv>

namespace velondo::notation {
namespace {

// Indexed by pitch class 0..11; the sharps are the only names that begin with another name, which
// is what ParseLabel's longest match resolves.
constexpr std::array<std::string_view, 12> kPitchNames{"DO",  "DO#", "RE",   "RE#", "MI",  "FA",
                                                       "FA#", "SOL", "SOL#", "LA",  "LA#", "SI"};
constexpr std::array<std::string_view, 7> kLetters{"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};
// Pitch class of each natural letter, aligned with kLetters: letter 4 (SOL) is pitch class 7.
constexpr std::array<int, 7> kLetterPitchClass{0, 2, 4, 5, 7, 9, 11};

// Every spelling the program knows, by pitch class and class (natural, sharp, flat,
// double sharp, double flat); "" where a pitch class has no spelling of that kind.
constexpr std::array<std::array<std::string_view, kSpellingClasses>, 12> kSpellingTable{{
    {"DO", "Si#", "", "", "Rebb"},
    {"", "Do#", "Reb", "Six", ""},
    {"RE", "", "", "Dox", "Mibb"},
    {"", "Re#", "Mib", "", "Fabb"},
    {"MI", "", "Fab", "Rex", ""},
    {"FA", "Mi#", "", "", "Solbb"},
    {"", "Fa#", "Solb", "Mix", ""},
    {"SOL", "", "", "Fax", "Labb"},
    {"", "Sol#", "Lab", "", ""},
    {"LA", "", "", "Solx", "Sibb"},
    {"", "La#", "Sib", "", "Dobb"},
    {"SI", "", "Dob", "Lax", ""},
}};

// Entries follow ClefNumber 1..7, and Clef() reads entry c-1. Octave 0 labels have no digit, so
// Tenore's "LA" is the LA of octave 0.
constexpr std::array<ClefInfo, kClefs> kClefTable{{
    {"Violino", "Sol", "SOL3", "SI1", "SI5", 2},
    {"Soprano", "Do", "DO3", "SOL1", "SOL5", 1},
    {"Mezzosoprano", "Do", "DO3", "MI1", "MI5", 2},
    {"Contralto", "Do", "DO3", "DO1", "DO5", 3},
    {"Tenore", "Do", "DO3", "LA", "LA4", 4},
    {"Baritono", "Fa", "FA2", "FA", "FA4", 3},
    {"Basso", "Fa", "FA2", "RE", "RE4", 4},
}};

// The 49 labels of each register, built once at compile time.
struct LabelText {
    std::array<char, 6> text{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text.data(), size}; }
};
// The octave digit is left out for octave 0, so key 1 of Grave is plain "DO".
constexpr LabelText MakeLabel(int pitchClass, int octave) {
    LabelText l;
    for (char ch : kPitchNames[static_cast<std::size_t>(pitchClass)]) l.text[l.size++] = ch;
    if (octave > 0) l.text[l.size++] = static_cast<char>('0' + octave);
    return l;
}
// Register r raises every octave by r: key k gets pitch class (k-1)%12 and octave (k-1)/12+r, so
// key 49 is DO4 in Grave and DO6 in Acuta.
constexpr auto kRegisterLabels = [] {
    std::array<std::array<LabelText, kKeys>, 3> t{};
    for (int r = 0; r < 3; ++r)
        for (int k = 1; k <= kKeys; ++k)
            t[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)] =
                MakeLabel((k - 1) % 12, (k - 1) / 12 + r);
    return t;
}();
static_assert(kRegisterLabels[0][8].view() == "SOL#");
static_assert(kRegisterLabels[2][48].view() == "DO6");

constexpr std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

std::string Upper(std::string_view s) {
    std::string u(s);
    // The cast to unsigned char keeps toupper defined for chars with a negative value.
    for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return u;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string_view PitchName(int pitchClass) { return kPitchNames.at(Idx(pitchClass)); }
std::string_view LetterName(int letter) { return kLetters.at(Idx(letter)); }

std::string_view KeyLabel(Register r, KeyNumber k) {
    return kRegisterLabels.at(Idx(static_cast<int>(r))).at(Idx(k.value - 1)).view();
}

std::string_view KeySpelling(KeyNumber k, Spelling s) {
    // Only the pitch class matters: keys 1, 13 and 25 all give the same spellings.
    return kSpellingTable.at(Idx((k.value - 1) % 12)).at(Idx(static_cast<int>(s)));
}

ControlArray& SpellingArray(MainWindow& m, Spelling s) {
    switch (s) {
        case Spelling::Natural: return m.lblNaturali;
        case Spelling::Sharp: return m.lblDiesis;
        case Spelling::Flat: return m.lblBemolli;
        case Spelling::DoubleSharp: return m.lblDDiesis;
        case Spelling::DoubleFlat: break;
    }
    return m.lblDBemolli;
}

std::optional<Pitch> ParseLabel(std::string_view label) {
    // The longest matching name wins: "SOL#3" is SOL# of octave 3, not SOL.
    int best = -1;
    for (int c = 0; c < 12; ++c) {
        auto name = kPitchNames[Idx(c)];
        if (label.starts_with(name) && (best < 0 || name.size() > kPitchNames[Idx(best)].size()))
            best = c;
    }
    if (best < 0) return std::nullopt;
    auto rest = label.substr(kPitchNames[Idx(best)].size());
    if (rest.empty()) return Pitch{best, 0};
    // At most one digit 1..9 may follow; octave 0 has no digit, so "DO0" and "DO10" are refused.
    if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') return Pitch{best, rest[0] - '0'};
    return std::nullopt;
}

// DO of octave 0 gives 1 and DO6 gives 12*6+0+1 = 73, the span of the samples.
int SemitoneOf(const Pitch& pitch) { return 12 * pitch.octave + pitch.pitchClass + 1; }

void SetKeyboardRegister(KeyLabels& labels, Register r) {
    for (int k = 1; k <= kKeys; ++k) labels[Idx(k)] = KeyLabel(r, KeyNumber{k});
}

int CurrentRegisterOffset(const KeyLabels& labels) {
    // Key 1 reads "DO" in Grave, "DO1" in Media and "DO2" in Acuta, hence offsets 0, 12 and 24;
    // any other label counts as Grave.
    const auto& first = labels[1];
    if (first == "DO1") return 12;
    if (first == "DO2") return 24;
    return 0;
}

SampleNumber SampleForKey(const KeyLabels& labels, KeyNumber k) {
    // Key 49 in Acuta gives 49 + 24 = 73, the highest sample.
    return SampleNumber{k.value + CurrentRegisterOffset(labels)};
}

std::optional<KeyNumber> FindKeyByLabel(const KeyLabels& labels, std::string_view label) {
    for (int k = 1; k <= kKeys; ++k)
        if (labels[Idx(k)] == label) return KeyNumber{k};
    return std::nullopt;
}

const ClefInfo& Clef(ClefNumber c) { return kClefTable.at(Idx(c.value - 1)); }

std::string SignCaption(ClefNumber c) { return Upper(Clef(c).sign); }

StaffPosition ReferencePosition(ClefNumber c) {
    // Line n sits at 10 + 2n: Violino's second line is position 14.
    return StaffPosition{10 + 2 * Clef(c).referenceLine};
}

std::optional<ClefNumber> ClefFromText(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') return ClefNumber{text[0] - '0'};
    return std::nullopt;
}

std::optional<Spelling> SpellingOf(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Double flat is tested before flat because "Rebb" also ends in "b"; a non-empty name with no
    // sign is natural.
    if (name.ends_with("bb")) return Spelling::DoubleFlat;
    if (name.ends_with("b")) return Spelling::Flat;
    if (name.ends_with("#")) return Spelling::Sharp;
    if (name.ends_with("x")) return Spelling::DoubleSharp;
    return Spelling::Natural;
}

std::optional<StaffPosition> StaffPositionOf(ClefNumber c, std::string_view label,
                                             std::string_view name) {
    // An empty name would match the "" cells of the spelling table, so it is refused first.
    if (c.value < 1 || c.value > kClefs || name.empty()) return std::nullopt;
    auto pitch = ParseLabel(label);
    if (!pitch) return std::nullopt;
    const auto& clef = Clef(c);
    int semitone = SemitoneOf(*pitch);
    // The window is compared in sample numbers: for Violino, SI1 (24) to SI5 (72).
    if (semitone < SemitoneOf(*ParseLabel(clef.lowest)) ||
        semitone > SemitoneOf(*ParseLabel(clef.highest)))
        return std::nullopt;

    const auto& row = kSpellingTable[Idx(pitch->pitchClass)];
    for (int s = 0; s < kSpellingClasses; ++s) {
        if (row[Idx(s)] != name) continue;
        // Stripping the class sign and uppercasing leaves the letter: "Solbb" gives "SOL".
        auto letterText = Upper(name.substr(0, name.size() - kSpellingFacts[Idx(s)].sign.size()));
        int letter = 0;
        while (kLetters[Idx(letter)] != letterText) ++letter;
        // The written octave is the letter's: "Si#" on a DO is a SI of the octave below,
        // "Dob" on a SI a DO of the octave above.
        int crossing =
            kLetterPitchClass[Idx(letter)] + kSpellingFacts[Idx(s)].shift - pitch->pitchClass;
        // Example: "Si#" on DO3 gives crossing 11+1-0 = 12, so it is written as a SI of octave 2;
        // a spelling without crossing gives 0.
        int writtenOctave = pitch->octave - crossing / 12;
        // Violino, SOL3: step 7*3+4 = 25, position 25+2-13 = 14, its second line.
        int pos = PositionOfStep(c, 7 * writtenOctave + letter);
        // Positions outside 1..31 have no picture, so they are refused.
        if (pos < 1 || pos > kPositions) return std::nullopt;
        return StaffPosition{pos};
    }
    return std::nullopt;
}

std::string NoteImagePath(StaffPosition pos, Spelling s) {
    return "Velondo7/Grafica/" + TwoDigits(pos.value) + std::string(Facts(s).suffix) + ".gif";
}

std::string ClefImagePath(ClefNumber c) {
    return "Velondo7/Grafica/Ch" + TwoDigits(c.value) + ".gif";
}

std::optional<StaffPosition> PositionOfEntry(const ExerciseSettings& settings,
                                             const NoteEntry& entry) {
    const int clef = EntryClef(settings, entry);
    if (entry.key < 1 || entry.key > kKeys || clef < 1 || clef > kClefs) return std::nullopt;
    return StaffPositionOf(ClefNumber{clef}, settings.keyLabels[Idx(entry.key)], entry.name);
}

void PlaceNoteImage(Program& p) {
    const int slot = p.state.Avanza;
    const int entry = p.state.NumeroScelto;
    // Nothing is drawn for a slot the image array lacks or an entry index outside
    // 0..kSequenceCapacity.
    if (!p.main.ImgNota.contains(slot) || entry < 0 || entry > kSequenceCapacity) return;

    const NoteEntry& note = p.state.sequence.entries[Idx(entry)];
    const auto pos = PositionOfEntry(p.state.settings, note);
    if (!pos) return;  // no key, outside the clef's window, or not a spelling of the key
    // A position is only found for a non-empty name, so SpellingOf yields a value here.
    p.main.ImgNota[slot].picture = p.path(NoteImagePath(*pos, *SpellingOf(note.name)));
}

void ShowReferenceKey(Program& p) {
    // The markers 1..12 are hidden before any early return, so an unknown clef or a reference
    // label absent from the keyboard leaves them hidden.
    for (int m = 1; m <= 12; ++m) p.main.ShpVerticale[m].visible = false;
    const int clef = StaffClef(p.state);
    if (clef < 1 || clef > kClefs) return;
    auto key = FindKeyByLabel(p.state.settings.keyLabels, Clef(ClefNumber{clef}).referenceNote);
    if (!key) return;
    // Markers stand over the DO, FA and SOL keys of each octave: 0, 1, 2 in the first.
    int pitchClass = (key->value - 1) % 12;
    int octave = (key->value - 1) / 12;
    // Example: SOL3 in Acuta is key 20, pitch class 7 of octave 1, so marker 3*1+2 = 5 is shown; a
    // reference on another pitch class shows none.
    int within = pitchClass == 0 ? 0 : pitchClass == 5 ? 1 : pitchClass == 7 ? 2 : -1;
    if (within < 0) return;
    p.main.ShpVerticale[3 * octave + within].visible = true;
}

}  // namespace velondo::notation
