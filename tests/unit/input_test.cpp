// Answering from a MIDI keyboard and from the computer keyboard: which key a note or a
// letter presses, the names of notes outside the keyboard, the octaves of the letters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "input/input.h"
#include "notation/notation.h"
#include "ui/computer_keys.h"
#include "ui/keyboard.h"
#include "ui/options.h"

namespace velondo {
namespace {

using notation::Register;
using ui::KeyPosition;

// Each test gets a program on a fresh test rig with every part installed, the main window marked
// as loaded and a MIDI device named Tastiera connected. Notes sent under that name therefore reach
// the answer path at once.
class InputTest : public ::testing::Test {
protected:
    // p binds to the rig's program in the initializer list. rig is declared before p, so it is
    // built first; swapping the two members would bind p to a rig not yet constructed.
    InputTest() : p(*rig.program) {
        InstallAll(p);
        // Presses are ignored while this is false, as NothingIsPressedBeforeTheWindowHasLoaded
        // checks.
        p.mainLoaded = true;
        input::StartListening(p);
        rig.midi.connect("Tastiera");
        options::Set(p, Option::HighlightAfterRelease,
                     true);  // the last key pressed is recorded in Index
    }
    // Keys a … b in range, as the range "Ok" marks them; none when a is 0.
    void MarkKeys(int a, int b) {
        // Every class from 1 to kClassCount gets the same mark for a key. MarkKeys(25, 40) puts
        // keys 25 to 40 in range and keys 1 to 24 and 41 to 49 outside, while a = 0 makes the
        // condition false for every key.
        for (int k = 1; k <= 49; ++k)
            for (int c = 1; c <= kClassCount; ++c)
                p.state.marks.set(k, c,
                                  a && k >= a && k <= b ? RangeMark::InRange : RangeMark::Outside);
    }
    // The key a MIDI note pressed, or nullopt when it pressed none.
    std::optional<int> KeyOfNote(int note) {
        // "0" is never a key number, since keys start at 1, so an Index still "0" after the note
        // means nothing was pressed.
        p.state.Index = "0";
        // The release follows the press because the option set in the constructor records the key
        // in Index after release.
        rig.midi.noteOn("Tastiera", 0, note, 100);
        rig.midi.noteOff("Tastiera", 0, note);
        if (p.state.Index == "0") return std::nullopt;
        return std::stoi(p.state.Index);
    }
    std::string Letter(int key) { return p.main.lblLettera[key].caption; }

    testing::TestRig rig;
    Program& p;
};

struct NoteCase {
    const char* name;
    Register reg;
    int note;
    std::optional<int> key;
};

class MidiNoteKeyTest : public InputTest, public ::testing::WithParamInterface<NoteCase> {};

// The cases fit key = note − 23 − 0, 12 or 24 for Grave, Media or Acuta, and a result outside 1 to
// 49 presses nothing. For example, Acuta 60 gives 37 − 24 = 13, and Acuta 47 gives 0, which
// presses nothing.
TEST_P(MidiNoteKeyTest, PressesTheKeyOfSampleNoteMinus23InTheRegister) {
    notation::SetKeyboardRegister(p.state.settings.keyLabels, GetParam().reg);
    EXPECT_EQ(KeyOfNote(GetParam().note), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, MidiNoteKeyTest,
    ::testing::Values(NoteCase{"grave_lowest_do", Register::Grave, 24, 1},
                      NoteCase{"grave_below", Register::Grave, 23, std::nullopt},
                      NoteCase{"grave_highest_do4", Register::Grave, 72, 49},
                      NoteCase{"grave_above", Register::Grave, 73, std::nullopt},
                      NoteCase{"media_middle_do3", Register::Media, 60, 25},
                      NoteCase{"media_lowest_do1", Register::Media, 36, 1},
                      NoteCase{"acuta_middle_do3", Register::Acuta, 60, 13},
                      NoteCase{"acuta_highest_do6", Register::Acuta, 96, 49},
                      NoteCase{"acuta_below_do2", Register::Acuta, 47, std::nullopt},
                      NoteCase{"acuta_la4_black_neighbour", Register::Acuta, 82, 35}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    int note;
    const char* label;
};

class MidiNoteLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MidiNoteLabelTest, NamesEveryMidiNote) {
    EXPECT_EQ(input::MidiNoteLabel(GetParam().note), GetParam().label);
}

// The cases fit the note name followed by the octave floor((note − 24) / 12), with the digit left
// out at octave 0. So 60 gives 3, DO3; 23 gives −1, SI-1; 127 gives 8, with note name SOL.
INSTANTIATE_TEST_SUITE_P(Labels, MidiNoteLabelTest,
                         ::testing::Values(LabelCase{"sample_one_has_no_digit", 24, "DO"},
                                           LabelCase{"octave_zero_sharp", 30, "FA#"},
                                           LabelCase{"just_below_sample_one", 23, "SI-1"},
                                           LabelCase{"midi_zero", 0, "DO-2"},
                                           LabelCase{"middle_do", 60, "DO3"},
                                           LabelCase{"above_the_samples", 97, "DO#6"},
                                           LabelCase{"midi_top", 127, "SOL8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draining the sound log first leaves only what this note produces, which must be nothing. In
// Media the keyboard runs from MIDI 36 to 84, named DO1 to DO5, and 30 lies below it.
TEST_F(InputTest, NoteOutsideSaysWhichAndWhereTheKeyboardLies) {
    notation::SetKeyboardRegister(p.state.settings.keyLabels, Register::Media);
    rig.sound.takeLog();
    EXPECT_EQ(KeyOfNote(30), std::nullopt);
    EXPECT_EQ(p.main.lblMessaggioMidi.caption,
              "La nota FA# (MIDI 30) è fuori dalla tastiera, che va da DO1 a DO5.");
    EXPECT_TRUE(p.main.lblMessaggioMidi.visible);
    EXPECT_TRUE(rig.sound.takeLog().empty());
}

TEST_F(InputTest, NothingIsPressedBeforeTheWindowHasLoaded) {
    p.mainLoaded = false;
    EXPECT_EQ(KeyOfNote(60), std::nullopt);
}

// Each position from 0 to kPianoPositions − 1 has a one-letter name that maps back in either case,
// and its semitone equals its index. The arrow positions and other characters name nothing.
TEST(ComputerKeyLetters, EveryLetterNamesItsPositionAndBack) {
    for (int i = 0; i < ui::kPianoPositions; ++i) {
        const auto pos = static_cast<KeyPosition>(i);
        const std::string letter(ui::LetterOf(pos));
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_EQ(ui::PositionOfLetter(letter[0]), pos) << letter;
        EXPECT_EQ(ui::PositionOfLetter(static_cast<char>(std::tolower(letter[0]))), pos);
        EXPECT_EQ(ui::SemitoneOfPosition(pos), i);
    }
    EXPECT_EQ(ui::SemitoneOfPosition(KeyPosition::Left), std::nullopt);
    EXPECT_EQ(ui::LetterOf(KeyPosition::Right), "");
    EXPECT_EQ(ui::PositionOfLetter('A'), std::nullopt);
    EXPECT_EQ(ui::PositionOfLetter('4'), std::nullopt);
}

struct BaseCase {
    const char* name;
    int lowest, highest;  // keys in range; 0: none
    int base;
};

class ComputerKeysBaseTest : public InputTest, public ::testing::WithParamInterface<BaseCase> {};

// The cases show the base is the DO at or below the lowest key in range, never above 37. A range
// of 20 to 40 gives 13, the top DO 49 gives 37, and no range at all gives 13.
TEST_P(ComputerKeysBaseTest, StartsAtTheDoAtOrBelowTheRangesLowestKey) {
    MarkKeys(GetParam().lowest, GetParam().highest);
    EXPECT_EQ(ui::ComputerKeysBase(p), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ComputerKeysBaseTest,
                         ::testing::Values(BaseCase{"range_from_a_do", 13, 34, 13},
                                           BaseCase{"range_from_a_sol", 20, 40, 13},
                                           BaseCase{"range_from_key_one", 1, 10, 1},
                                           BaseCase{"range_in_the_last_octave", 44, 49, 37},
                                           BaseCase{"range_on_the_top_do", 49, 49, 37},
                                           BaseCase{"no_range", 0, 0, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// From base 25, three Left arrows go to 13, then 1, then stay at 1. Five Right arrows go to 13, 25
// and 37, then stay at 37, where Q reaches key 49 and Digit2 would pass the keyboard's end.
TEST_F(InputTest, ArrowsMoveTheOctavesWithinTheKeyboardUntilTheRangeChanges) {
    MarkKeys(25, 40);
    ui::ShowComputerKeyLetters(p);
    EXPECT_EQ(Letter(25), "Z");
    input::ComputerKeyDown(p, KeyPosition::Left);
    input::ComputerKeyDown(p, KeyPosition::Left);
    input::ComputerKeyDown(p, KeyPosition::Left);
    EXPECT_EQ(ui::ComputerKeysBase(p), 1);
    EXPECT_EQ(Letter(1), "Z");
    EXPECT_EQ(Letter(25), "I");
    // From base 1 no letter reaches key 26, so its label is hidden.
    EXPECT_FALSE(p.main.lblLettera[26].visible);
    for (int i = 0; i < 5; ++i) input::ComputerKeyDown(p, KeyPosition::Right);
    EXPECT_EQ(ui::ComputerKeysBase(p), 37);
    EXPECT_EQ(ui::KeyOfPosition(p, KeyPosition::Q), 49);
    EXPECT_EQ(ui::KeyOfPosition(p, KeyPosition::Digit2), std::nullopt);
    // a new range brings the octaves back to it
    MarkKeys(3, 20);
    // Keys 3 to 20 give the DO at or below 3, key 1, replacing the 37 set by the arrows.
    EXPECT_EQ(ui::ComputerKeysBase(p), 1);
}

// Z presses key 13 from base 13. After the Right arrow Z would mean key 25, yet the release must
// clear key 13, the one it lit, and leave key 25 untouched.
TEST_F(InputTest, ALetterReleasesTheKeyItPressedEvenAfterTheOctaveMoved) {
    options::Set(p, Option::HighlightAfterRelease, false);
    options::Set(p, Option::HighlightWhilePressed, true);  // lit only while held
    MarkKeys(13, 30);
    input::ComputerKeyDown(p, KeyPosition::Z);
    EXPECT_EQ(p.main.ShpTasto[13].fillColor, ui::keycolors::Pressed);
    input::ComputerKeyDown(p, KeyPosition::Right);
    input::ComputerKeyUp(p, KeyPosition::Z);
    EXPECT_EQ(p.main.ShpTasto[13].fillColor, ui::keycolors::White);
    EXPECT_EQ(p.main.ShpTasto[25].fillColor, ui::keycolors::White);
}

// A desktop that repeats a held key as presses alone: the key sounds once and stays one
// press until it is released; then it plays again.
TEST_F(InputTest, ALetterHeldDownIsOnePressUntilReleased) {
    MarkKeys(13, 30);
    // Counts the log lines for the sound that Z plays here, draining the log on every call.
    auto plays = [this] {
        int n = 0;
        for (const std::string& line : rig.sound.takeLog()) n += line == "Play mmcPiano(37)";
        return n;
    };
    // This first call empties the log of anything recorded before the presses.
    plays();
    // Five key-downs without a key-up stand in for a desktop's key repeat.
    for (int i = 0; i < 5; ++i) input::ComputerKeyDown(p, KeyPosition::Z);
    EXPECT_EQ(plays(), 1);
    input::ComputerKeyUp(p, KeyPosition::Z);
    input::ComputerKeyDown(p, KeyPosition::Z);
    EXPECT_EQ(plays(), 1);
}

}  // namespace
}  // namespace velondo
