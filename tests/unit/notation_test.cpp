/*
 * Tests the notation layer: the key labels each register command writes, the register offset and
 * sample numbers derived from those labels, lookup of a key by its label, the spelled captions of
 * each key, staff positions and note pictures per clef, the clef table, and the two routines that
 * place a note picture in a staff slot and show the reference-key marker. Fixture tests build a
 * fresh TestRig, install every handler into its Program and set the data directory before any
 * call. StaffPositionOf, NoteImagePath and the clef lookups run as free functions without a rig.
 * Each parameterised suite names its cases by their name field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "notation/notation.h"

namespace velondo {
namespace {

using namespace notation;

class NotationTest : public ::testing::Test {
protected:
    // p is bound by dereferencing rig.program, which works only because rig is declared before p;
    // members initialise in declaration order, so swapping the two fields would read an
    // unconstructed rig.
    NotationTest() : p(*rig.program) {
        InstallAll(p);
        // PlaceNote expects "/dati/Velondo7/Grafica/…" paths, so this directory and those
        // expectations must change together.
        p.state.Dir = "/dati/";
    }
    // Indexes kCommands by the Register's integer value, so Grave, Media and Acuta must convert to
    // 0, 1 and 2 in that order; EveryLabelAndName casts 0..2 the same way. A failed ASSERT here
    // returns from this helper only, and the test body goes on.
    void SetRegister(Register r) {
        static const char* const kCommands[] = {"cmdEstensioneGrave", "cmdEstensioneMedia",
                                                "cmdEstensioneAcuta"};
        ASSERT_TRUE(p.call(kCommands[static_cast<int>(r)], "Click"));
    }
    testing::TestRig rig;
    Program& p;
};

// gtest appends the returned name to the test name, so every case's name must be unique within its
// suite and use only letters, digits and underscores.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// --- keyboard labels and registers ---

struct LabelCase {
    const char* name;
    Register reg;
    // Index into keyLabels: 1 to 49 are the keys, 0 and 50 lie outside them.
    int key;
    const char* label;
};
class KeyLabels : public NotationTest, public ::testing::WithParamInterface<LabelCase> {};

// Checks the label at c.key, then that slot 0 keeps its start-up "DO1" and slot 50 stays empty, so
// the command writes only slots 1 to 49.
TEST_P(KeyLabels, CommandWritesTheRegistersLabels) {
    const auto& c = GetParam();
    SetRegister(c.reg);
    EXPECT_EQ(p.state.settings.keyLabels[static_cast<size_t>(c.key)], c.label);
    EXPECT_EQ(p.state.settings.keyLabels[0], "DO1");  // never a key: the command leaves it
    EXPECT_EQ(p.state.settings.keyLabels[50], "");
}

// Within a register the octave digit rises every 12 keys (Grave key 1 "DO", 13 "DO1", 49 "DO4"),
// and octave 0 is written without a digit. Each register lifts the same key by one octave: key 1
// reads "DO", "DO1" and "DO2".
INSTANTIATE_TEST_SUITE_P(Registers, KeyLabels,
                         ::testing::Values(LabelCase{"grave_1_octave0_has_no_digit",
                                                     Register::Grave, 1, "DO"},
                                           LabelCase{"grave_9_black", Register::Grave, 9, "SOL#"},
                                           LabelCase{"grave_13", Register::Grave, 13, "DO1"},
                                           LabelCase{"grave_49", Register::Grave, 49, "DO4"},
                                           LabelCase{"media_1", Register::Media, 1, "DO1"},
                                           LabelCase{"media_25", Register::Media, 25, "DO3"},
                                           LabelCase{"media_47", Register::Media, 47, "LA#4"},
                                           LabelCase{"acuta_1", Register::Acuta, 1, "DO2"},
                                           LabelCase{"acuta_12", Register::Acuta, 12, "SI2"},
                                           LabelCase{"acuta_49", Register::Acuta, 49, "DO6"}),
                         CaseName<LabelCase>);

// With no register command, the labels are the Acuta ones (key 1 "DO2", key 49 "DO6"), and slot 0
// of every spelling class's array reads "0".
TEST_F(NotationTest, StartsWithTheAcutaLabelsAndEmptyCounts) {
    EXPECT_EQ(p.state.settings.keyLabels[0], "DO1");
    EXPECT_EQ(p.state.settings.keyLabels[1], "DO2");
    EXPECT_EQ(p.state.settings.keyLabels[49], "DO6");
    EXPECT_EQ(p.state.settings.keyLabels[50], "");
    for (int s = 0; s < kSpellingClasses; ++s)
        EXPECT_EQ(SpellingArray(p.main, static_cast<Spelling>(s))[0].caption, "0");
}

struct OffsetCase {
    const char* name;
    Register reg;
    int offset, sampleOfKey1, sampleOfKey49;
};
class RegisterOffset : public NotationTest, public ::testing::WithParamInterface<OffsetCase> {};

// The sample of a key is its number plus the offset: Media gives 1 + 12 = 13 and 49 + 12 = 61, and
// Acuta gives 25 and 73.
TEST_P(RegisterOffset, DecidesTheSampleOfEveryKey) {
    const auto& c = GetParam();
    SetRegister(c.reg);
    EXPECT_EQ(CurrentRegisterOffset(p.state.settings.keyLabels), c.offset);
    EXPECT_EQ(SampleForKey(p.state.settings.keyLabels, KeyNumber{1}).value, c.sampleOfKey1);
    EXPECT_EQ(SampleForKey(p.state.settings.keyLabels, KeyNumber{49}).value, c.sampleOfKey49);
}

INSTANTIATE_TEST_SUITE_P(Registers, RegisterOffset,
                         ::testing::Values(OffsetCase{"grave", Register::Grave, 0, 1, 49},
                                           OffsetCase{"media", Register::Media, 12, 13, 61},
                                           OffsetCase{"acuta", Register::Acuta, 24, 25, 73}),
                         CaseName<OffsetCase>);

// The offset is decided by keyLabels[1] alone. Writing "DO1" there gives Media's 12 even though
// keys 2 to 49 still carry Acuta labels, and a label that starts no register gives 0.
TEST_F(NotationTest, OffsetLooksAtTheFirstLabelOnly) {
    SetRegister(Register::Acuta);
    p.state.settings.keyLabels[1] = "RE2";  // a profile with labels of no register
    EXPECT_EQ(CurrentRegisterOffset(p.state.settings.keyLabels), 0);
    p.state.settings.keyLabels[1] = "DO1";
    EXPECT_EQ(CurrentRegisterOffset(p.state.settings.keyLabels), 12);
}

struct FindCase {
    const char* name;
    Register reg;
    const char* label;
    int key;  // 0: not on the keyboard
};
class FindKey : public NotationTest, public ::testing::WithParamInterface<FindCase> {};

// FindKeyByLabel yields an optional key that is empty when no key carries the label; here it is
// mapped to 0 to compare with the table.
TEST_P(FindKey, GivesTheKeyCarryingTheLabel) {
    const auto& c = GetParam();
    SetRegister(c.reg);
    auto key = FindKeyByLabel(p.state.settings.keyLabels, c.label);
    EXPECT_EQ(key ? key->value : 0, c.key);
}

// SOL3 sits 12 keys lower for each higher register (44, 32, 20), and DO6 exists only on Acuta key
// 49. The match is case-sensitive, and the empty label finds no key.
INSTANTIATE_TEST_SUITE_P(Labels, FindKey,
                         ::testing::Values(FindCase{"sol3_grave", Register::Grave, "SOL3", 44},
                                           FindCase{"sol3_media", Register::Media, "SOL3", 32},
                                           FindCase{"sol3_acuta", Register::Acuta, "SOL3", 20},
                                           FindCase{"do6_grave", Register::Grave, "DO6", 0},
                                           FindCase{"do6_media", Register::Media, "DO6", 0},
                                           FindCase{"do6_acuta", Register::Acuta, "DO6", 49},
                                           FindCase{"case_matters", Register::Grave, "sol3", 0},
                                           FindCase{"empty_is_no_key", Register::Grave, "", 0}),
                         CaseName<FindCase>);

// --- spellings ---

TEST_F(NotationTest, SpellingCaptionsFollowTheKeysPitchClass) {
    struct Cell {
        int key;
        Spelling s;
        const char* text;
    };
    // A class with no name for a key gives "". Key 1 has no Flat and no DoubleSharp spelling,
    // while key 9 has only Sharp and Flat. Key 49 shares key 1's pitch class and so also reads
    // "Si#". Natural names are in capitals, and names with accidentals are in mixed case.
    const Cell cells[] = {{1, Spelling::Natural, "DO"},
                          {1, Spelling::Sharp, "Si#"},
                          {1, Spelling::Flat, ""},
                          {1, Spelling::DoubleSharp, ""},
                          {1, Spelling::DoubleFlat, "Rebb"},
                          {2, Spelling::Sharp, "Do#"},
                          {2, Spelling::Flat, "Reb"},
                          {2, Spelling::DoubleSharp, "Six"},
                          {49, Spelling::Sharp, "Si#"},
                          {9, Spelling::Sharp, "Sol#"},
                          {9, Spelling::Flat, "Lab"},
                          {9, Spelling::Natural, ""},
                          {9, Spelling::DoubleSharp, ""},
                          {9, Spelling::DoubleFlat, ""},
                          {18, Spelling::DoubleFlat, "Solbb"}};
    // Each spelling array is indexed by key number, with slot 0 left for the count checked above.
    for (const auto& c : cells)
        EXPECT_EQ(SpellingArray(p.main, c.s)[c.key].caption, c.text) << "key " << c.key;
}

// Counts the non-empty captions over the 49 keys and every class. The 143 found here is the same
// total that EveryClef expects from its mapped positions and distinct pictures.
TEST_F(NotationTest, FortyNineKeysOffer143SpelledNotes) {
    int spelled = 0;
    for (int k = 1; k <= kKeys; ++k)
        for (int s = 0; s < kSpellingClasses; ++s)
            spelled += !SpellingArray(p.main, static_cast<Spelling>(s))[k].caption.empty();
    EXPECT_EQ(spelled, 143);
}

// --- staff positions ---

struct StaffCase {
    const char* name;
    // Passed through unchecked as ClefNumber, so the value 8 tests a clef past the table.
    int clef;
    const char* label;
    const char* spelled;
    const char* picture;  // "": no position
};
// Plain TestWithParam with no rig, because StaffPositionOf and NoteImagePath need no Program.
class StaffMapping : public ::testing::TestWithParam<StaffCase> {};

TEST_P(StaffMapping, PlacesTheSpelledNote) {
    const auto& c = GetParam();
    // A position needs a label on the clef's window and a name that spells that same key. "DO3"
    // read as "RE" or as "Do" gives no position.
    auto pos = StaffPositionOf(ClefNumber{c.clef}, c.label, c.spelled);
    // sizeof on a string literal counts its terminating NUL, hence the − 1, which strips exactly
    // the directory prefix. SpellingOf is dereferenced only when a position was found, that is,
    // when the name was accepted.
    std::string picture =
        pos ? NoteImagePath(*pos, *SpellingOf(c.spelled)).substr(sizeof "Velondo7/Grafica/" - 1)
            : "";
    EXPECT_EQ(picture, c.picture);
}

// The same key DO3 in the violino clef gives 10.gif as "DO", 09di.gif as "Si#" and 11db.gif as
// "Rebb": the number follows the written letter. Contralto puts DO3 at 16, which is 3 clefs × 2
// positions above violino's 10. The lowest basso notes and violino DO6 fall outside the window,
// accidentals written in capitals are rejected, "RE0" is not a label, and clef 8 maps nothing.
INSTANTIATE_TEST_SUITE_P(
    WorkedRows, StaffMapping,
    ::testing::Values(StaffCase{"violino_do3", 1, "DO3", "DO", "10.gif"},
                      StaffCase{"violino_do3_as_si_sharp", 1, "DO3", "Si#", "09di.gif"},
                      StaffCase{"violino_do3_as_rebb", 1, "DO3", "Rebb", "11db.gif"},
                      StaffCase{"basso_re_as_dox", 7, "RE", "Dox", "01dd.gif"},
                      StaffCase{"basso_re4_as_mibb", 7, "RE4", "Mibb", "31db.gif"},
                      StaffCase{"baritono_fa2_third_line", 6, "FA2", "FA", "16.gif"},
                      StaffCase{"basso_do_below_window", 7, "DO", "DO", ""},
                      StaffCase{"basso_do_sharp_below_window", 7, "DO#", "Do#", ""},
                      StaffCase{"violino_do6_above_window", 1, "DO6", "DO", ""},
                      StaffCase{"violino_si5_as_dob", 1, "SI5", "Dob", "31be.gif"},
                      StaffCase{"violino_si5", 1, "SI5", "SI", "30.gif"},
                      StaffCase{"contralto_do3_as_si_sharp", 4, "DO3", "Si#", "15di.gif"},
                      StaffCase{"contralto_do3", 4, "DO3", "DO", "16.gif"},
                      StaffCase{"contralto_do3_as_rebb", 4, "DO3", "Rebb", "17db.gif"},
                      StaffCase{"tenore_la_sharp_as_dobb", 5, "LA#1", "Dobb", "11db.gif"},
                      StaffCase{"soprano_do_sharp_as_six", 2, "DO#3", "Six", "11dd.gif"},
                      StaffCase{"natural_written_capitalised_is_no_name", 1, "DO3", "Do", ""},
                      StaffCase{"name_of_another_key", 1, "DO3", "RE", ""},
                      StaffCase{"sharp_written_in_capitals", 1, "DO#3", "DO#", ""},
                      StaffCase{"empty_name", 1, "DO3", "", ""},
                      StaffCase{"no_label", 1, "", "DO", ""},
                      StaffCase{"octave_zero_has_no_digit", 7, "RE0", "RE", ""},
                      StaffCase{"clef_out_of_table", 8, "DO3", "DO", ""}),
    CaseName<StaffCase>);

// Every label of the three registers read in every spelled name the program knows.
struct Pair {
    std::string label, name;
};
// Labels repeat across registers and names repeat across keys; the sets drop the duplicates and
// the empty name of classes that have none. The cross product then pairs each label with each
// name, most of them mismatched, and each pair is tested once.
std::vector<Pair> EveryLabelAndName() {
    std::set<std::string> labels, names;
    for (int r = 0; r < 3; ++r)
        for (int k = 1; k <= kKeys; ++k) {
            labels.insert(std::string(KeyLabel(static_cast<Register>(r), KeyNumber{k})));
            for (int s = 0; s < kSpellingClasses; ++s)
                names.insert(std::string(KeySpelling(KeyNumber{k}, static_cast<Spelling>(s))));
        }
    names.erase("");
    std::vector<Pair> pairs;
    for (const auto& l : labels)
        for (const auto& n : names) pairs.push_back({l, n});
    return pairs;
}

class EveryClef : public ::testing::TestWithParam<int> {};

TEST_P(EveryClef, MapsExactlyItsWindowsSpelledNotesToDistinctPictures) {
    ClefNumber clef{GetParam()};
    // Each clef's lowest and highest labels must span 49 semitones, as wide as the keyboard.
    auto low = SemitoneOf(*ParseLabel(Clef(clef).lowest));
    auto high = SemitoneOf(*ParseLabel(Clef(clef).highest));
    ASSERT_EQ(high - low + 1, 49);

    std::set<std::string> pictures;
    int mapped = 0;
    for (const auto& [label, name] : EveryLabelAndName()) {
        auto pos = StaffPositionOf(clef, label, name);
        // Mismatched pairs and labels outside this clef's window have no position and are skipped.
        if (!pos) continue;
        ++mapped;
        int semitone = SemitoneOf(*ParseLabel(label));
        EXPECT_TRUE(semitone >= low && semitone <= high) << label << " " << name;
        EXPECT_TRUE(pos->value >= 1 && pos->value <= kPositions) << label << " " << name;
        // Naturals stay within positions 2 to 30. Only accidentals reach the ends, as basso "Dox"
        // does at 01 and violino "Dob" at 31.
        if (SpellingOf(name) == Spelling::Natural) {
            EXPECT_TRUE(pos->value >= 2 && pos->value <= 30) << label;
        }
        pictures.insert(NoteImagePath(*pos, *SpellingOf(name)));
        // The next clef writes the same note a third higher.
        if (clef.value < kClefs) {
            auto next = StaffPositionOf(ClefNumber{clef.value + 1}, label, name);
            if (next) {
                EXPECT_EQ(next->value, pos->value + 2) << label << " " << name;
            }
        }
    }
    // 143 mapped pairs and 143 distinct pictures: every spelled note of the window gets a picture
    // that no other note shares.
    EXPECT_EQ(mapped, 143);
    EXPECT_EQ(pictures.size(), 143u);
}

// Range excludes its end, so the clefs run from 1 to kClefs.
INSTANTIATE_TEST_SUITE_P(SevenClefs, EveryClef, ::testing::Range(1, kClefs + 1),
                         [](const auto& info) { return "clef_" + std::to_string(info.param); });

TEST(ClefTable, PicturesAndChoiceText) {
    EXPECT_EQ(ClefImagePath(ClefNumber{1}), "Velondo7/Grafica/Ch01.gif");
    EXPECT_EQ(ClefImagePath(ClefNumber{7}), "Velondo7/Grafica/Ch07.gif");
    EXPECT_EQ(Clef(ClefNumber{3}).name, "Mezzosoprano");
    EXPECT_EQ(Clef(ClefNumber{6}).sign, "Fa");
    // Only the texts "1" to "7" name a clef; "0", "8" and "12" give nothing.
    EXPECT_FALSE(ClefFromText("0"));
    EXPECT_FALSE(ClefFromText("8"));
    EXPECT_FALSE(ClefFromText("12"));
    EXPECT_EQ(ClefFromText("5")->value, 5);
}

// --- note pictures in the staff slots ---

struct PlaceCase {
    const char* name;
    Register reg;
    const char* clef;
    // Parsed with atoi, so "" gives key 0; that key and key 50 lie outside the keyboard, and both
    // leave the slot as it was.
    const char* key;  // the entry's key, as the sequence holds it
    const char* spelled;
    const char* picture;  // "": the slot keeps its picture
};
class PlaceNote : public NotationTest, public ::testing::WithParamInterface<PlaceCase> {};

// Avanza picks slot 13 and NumeroScelto picks entry 120. PlaceNoteImage must write only
// ImgNota[13], and "earlier" shows whether it was left alone.
TEST_P(PlaceNote, SetsThePictureOfTheSlot) {
    const auto& c = GetParam();
    SetRegister(c.reg);
    // atoi("0") gives clef 0, the "not chosen" case, which places nothing.
    p.state.settings.clef = std::atoi(c.clef);
    p.state.Avanza = 13;
    p.state.NumeroScelto = 120;
    p.state.sequence.entries[120] = {c.spelled, 0, std::atoi(c.key)};
    p.main.ImgNota[13].picture = "earlier";
    PlaceNoteImage(p);
    // A placed picture is Dir followed by the Grafica path. Results match the StaffMapping rows,
    // e.g. Acuta key 48 read as "SI" gives 30.gif, as violino "SI5" does.
    EXPECT_EQ(p.main.ImgNota[13].picture,
              *c.picture ? "/dati/Velondo7/Grafica/" + std::string(c.picture) : "earlier");
    EXPECT_EQ(p.main.ImgNota[12].picture, "");  // other slots untouched
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PlaceNote,
    ::testing::Values(
        PlaceCase{"basso_grave_key1_below", Register::Grave, "7", "1", "DO", ""},
        PlaceCase{"basso_grave_key2_below", Register::Grave, "7", "2", "Reb", ""},
        PlaceCase{"basso_grave_key3_dox", Register::Grave, "7", "3", "Dox", "01dd.gif"},
        PlaceCase{"violino_acuta_key49_above", Register::Acuta, "1", "49", "DO", ""},
        PlaceCase{"violino_acuta_key48_dob", Register::Acuta, "1", "48", "Dob", "31be.gif"},
        PlaceCase{"violino_acuta_key48_si", Register::Acuta, "1", "48", "SI", "30.gif"},
        PlaceCase{"name_not_of_the_key", Register::Acuta, "1", "48", "DO", ""},
        PlaceCase{"key_not_a_number", Register::Acuta, "1", "", "SI", ""},
        PlaceCase{"key_out_of_keyboard", Register::Acuta, "1", "50", "", ""},
        PlaceCase{"clef_not_chosen", Register::Acuta, "0", "48", "SI", ""}),
    CaseName<PlaceCase>);

// --- reference key marker ---

struct MarkerCase {
    const char* name;
    const char* clef;
    Register reg;
    // The only marker of ShpVerticale 1 to 12 that must stay visible.
    int marker;
};
class ReferenceKey : public NotationTest, public ::testing::WithParamInterface<MarkerCase> {};

// All twelve markers start visible, so the test proves that ShowReferenceKey hides every other
// one.
TEST_P(ReferenceKey, ShowsOnlyTheMarkerOfTheClefsNote) {
    const auto& c = GetParam();
    SetRegister(c.reg);
    p.state.settings.clef = std::atoi(c.clef);
    for (int m = 1; m <= 12; ++m) p.main.ShpVerticale[m].visible = true;
    ShowReferenceKey(p);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(p.main.ShpVerticale[m].visible, m == c.marker) << m;
}

// Each higher register moves a clef's marker down by 3: violino goes 11, 8, 5 and basso goes 4, 1.
INSTANTIATE_TEST_SUITE_P(Clefs, ReferenceKey,
                         ::testing::Values(MarkerCase{"violino_grave", "1", Register::Grave, 11},
                                           MarkerCase{"violino_media", "1", Register::Media, 8},
                                           MarkerCase{"violino_acuta", "1", Register::Acuta, 5},
                                           MarkerCase{"soprano_grave", "2", Register::Grave, 9},
                                           MarkerCase{"tenore_media", "5", Register::Media, 6},
                                           MarkerCase{"contralto_acuta", "4", Register::Acuta, 3},
                                           MarkerCase{"baritono_grave", "6", Register::Grave, 7},
                                           MarkerCase{"basso_media", "7", Register::Media, 4},
                                           MarkerCase{"basso_acuta", "7", Register::Acuta, 1}),
                         CaseName<MarkerCase>);

// When every key's label is "?", no key carries the clef's note. No marker is shown, and marker 5,
// set visible beforehand, is hidden too.
TEST_F(NotationTest, ReferenceKeyOffTheKeyboardOnlyHidesTheMarkers) {
    SetRegister(Register::Acuta);
    for (int k = 1; k <= kKeys; ++k) p.state.settings.keyLabels[static_cast<size_t>(k)] = "?";
    p.main.ShpVerticale[5].visible = true;
    ShowReferenceKey(p);
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(p.main.ShpVerticale[m].visible) << m;
}

}  // namespace
}  // namespace velondo
