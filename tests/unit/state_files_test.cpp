/*
 * Tests for the small state files under the data root: the options file, the student-name file and
 * the sound-switch file. The options file holds a quoted counter followed by thirteen 0/1 lines.
 * The fixture makes a fresh folder in the temp directory with a Velondo7/Dati subfolder, points
 * Dir at it and deletes it afterwards. Each test writes raw bytes or sets program state, calls a
 * storage reader or writer, and compares either the state or the exact bytes on disk. Those bytes
 * include CRLF line ends and one-byte accented letters. The last test injects a write fault
 * through the rig's file layer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "storage/state_files.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

// Reads in binary so CR bytes are kept in the comparison; a file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StateFilesTest : public ::testing::Test {
protected:
    // The folder name carries the process id so that test processes running in parallel do not
    // share it. remove_all first clears whatever an earlier crashed run left behind.
    StateFilesTest() : p(*rig.program) {
        InstallAll(p);
        dir = fs::temp_directory_path() / ("velondo-state-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Velondo7/Dati");
        // The trailing slash is kept because the program builds its paths by appending relative
        // names to Dir, as the sound test's expected paths show.
        p.state.Dir = dir.string() + "/";
    }
    ~StateFilesTest() override { fs::remove_all(dir); }
    // The temporary stream truncates and is closed at the end of the statement, so the bytes are
    // on disk before the reader runs.
    void WriteFile(const char* relative, const std::string& bytes) {
        std::ofstream(dir / relative, std::ios::binary) << bytes;
    }

    testing::TestRig rig;
    Program& p;
    fs::path dir;
};

// Lines 2 … 14 in file order.
const std::vector<Option> kOptionLines = {Option::StaffLine,
                                          Option::KeyboardLine,
                                          Option::BarLines,
                                          Option::PositionMarks,
                                          Option::HighlightWhilePressed,
                                          Option::KeyMovement,
                                          Option::HighlightAfterRelease,
                                          Option::ProgramNoises,
                                          Option::KeyboardSounds,
                                          Option::ErrorVoice,
                                          Option::AutoSave,
                                          Option::NamedSave,
                                          Option::Shading};

const std::vector<int> kDesign = {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0};

struct ReadCase {
    const char* name;
    // nullopt means no file is written at all, unlike an empty file.
    std::optional<std::string> file;  // nullopt: no file
    int counter;
    // Index i holds file line i+2, in kOptionLines order.
    std::vector<int> states;  // lines 2 … 14 as read
};

class ReadOptionsCase : public StateFilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadOptionsCase, GivesTheDesignStateOfEveryLineItLacksOrSpoils) {
    const ReadCase& c = GetParam();
    // Start from the opposite of the design, so that every line must be set by the read.
    for (size_t i = 0; i < kDesign.size(); ++i)
        p.state.options.set(kOptionLines[i], kDesign[i] == 0);
    // Set to a value no case expects, so a read that resets the counter to 0 shows up.
    p.state.Progressivo = 77;
    if (c.file) WriteFile(storage::kOptionsFile, *c.file);
    storage::ReadOptions(p);
    EXPECT_EQ(p.state.Progressivo, c.counter);
    EXPECT_EQ(storage::OptionStates(p.state.options), c.states);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionsCase,
    ::testing::Values(
        ReadCase{"missing", std::nullopt, 0, kDesign}, ReadCase{"empty", "", 0, kDesign},
        ReadCase{"every_line_flipped",
                 "\"12\"\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n",
                 12,
                 {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1}},
        ReadCase{"short_after_three_lines",
                 "\"3\"\r\n0\r\n0\r\n",
                 3,
                 {0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0}},
        ReadCase{"values_other_than_0_or_1", "\"5\"\r\n2\r\n-1\r\n\"1\"\r\nsi\r\n", 5, kDesign},
        ReadCase{"counter_unquoted", "44\r\n", 44, kDesign},
        ReadCase{"counter_not_a_number",
                 "\"dodici\"\r\n0\r\n",
                 0,
                 {0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0}},
        ReadCase{"counter_negative", "\"-3\"\r\n", 0, kDesign},
        ReadCase{"counter_beyond_five_digits", "\"100000\"\r\n", 100000, kDesign},
        ReadCase{"counter_of_ten_digits", "\"2147483647\"\r\n", 2147483647, kDesign},
        ReadCase{"counter_past_the_largest_count", "\"99999999999\"\r\n", 0, kDesign},
        ReadCase{"lf_line_ends", "\"9\"\n0\n", 9, {0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0}},
        ReadCase{"both_highlights_on", "\"0\"\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", 0, kDesign},
        ReadCase{"both_save_modes_on",
                 "\"0\"\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n", 0,
                 kDesign}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting from ApplyOptions with no counter and no lines and an empty name, the written files
// must equal the ones shipped in the source data folder, byte for byte.
TEST_F(StateFilesTest, DesignStatesWriteTheDeliveredFilesByteForByte) {
    storage::ApplyOptions(p, std::nullopt, {});
    storage::WriteOptions(p);
    p.main.TxtNomeAlunno.text.clear();
    storage::WriteStudentName(p);
    const fs::path delivered = fs::path(VELONDO_SOURCE_DATA_DIR) / "Velondo7/Dati";
    EXPECT_EQ(ReadBytes(dir / storage::kOptionsFile), ReadBytes(delivered / "Opzioni.txt"));
    EXPECT_EQ(ReadBytes(dir / storage::kNameFile), ReadBytes(delivered / "Nome.txt"));
}

// The file says what the options are, whatever their buttons happen to show.
TEST_F(StateFilesTest, OptionsFileWritesTheOptionsNotTheLookOfTheirButtons) {
    // The buttons are set to the opposite of each option, so a file written from the buttons would
    // fail this comparison.
    const std::vector<int> flipped = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1};
    for (size_t i = 0; i < kOptionLines.size(); ++i) {
        p.state.options.set(kOptionLines[i], flipped[i] == 1);
        p.main.option(kOptionLines[i]).surface.on = flipped[i] == 0;
    }
    p.state.Progressivo = 12;
    storage::WriteOptions(p);
    std::string want = "\"12\"\r\n";
    // The expected layout is the counter in quotes, then one digit a line, every line ending in
    // CRLF.
    for (int v : flipped) want += std::to_string(v) + "\r\n";
    EXPECT_EQ(ReadBytes(dir / storage::kOptionsFile), want);
    EXPECT_EQ(storage::OptionStates(p.state.options), flipped);
}

TEST_F(StateFilesTest, OptionsReadAreDrawnOnTheirButtons) {
    WriteFile(storage::kOptionsFile,
              "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
    storage::ReadOptions(p);
    const std::vector<int> read = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1};
    for (size_t i = 0; i < kOptionLines.size(); ++i) {
        // Reading sets both the option state and its button's on flag; the message gives the file
        // line number, i+2.
        EXPECT_EQ(p.state.options.on(kOptionLines[i]), read[i] == 1) << "line " << i + 2;
        EXPECT_EQ(p.main.option(kOptionLines[i]).surface.on, read[i] == 1) << "line " << i + 2;
    }
}

TEST_F(StateFilesTest, SoundSwitchIsWrittenInTheSystemCodePage) {
    storage::WriteSoundSwitch(p);
    // The accented letter is written as one byte of the system code page, not as UTF-8; turning
    // program noises off switches the content to No.
    EXPECT_EQ(ReadBytes(dir / storage::kSoundSwitchFile), "\"S\xEC\"\r\n");
    p.state.options.set(Option::ProgramNoises, false);
    storage::WriteSoundSwitch(p);
    EXPECT_EQ(ReadBytes(dir / storage::kSoundSwitchFile), "\"No\"\r\n");
}

TEST_F(StateFilesTest, NameComesBackAsTyped) {
    p.main.TxtNomeAlunno.text = "Niccolò";
    storage::WriteStudentName(p);
    // Text is UTF-8 in memory and one byte per letter on disk; reading converts back, so the round
    // trip returns the typed name.
    EXPECT_EQ(ReadBytes(dir / storage::kNameFile), "\"Niccol\xF2\"\r\n");
    p.main.TxtNomeAlunno.text = "x";
    storage::ReadStudentName(p);
    EXPECT_EQ(p.main.TxtNomeAlunno.text, "Niccolò");
}

TEST_F(StateFilesTest, MissingOrDamagedNameFileLeavesTheBoxEmpty) {
    p.main.TxtNomeAlunno.text = "x";
    storage::ReadStudentName(p);
    // No name file: the earlier text is replaced by an empty one rather than kept.
    EXPECT_EQ(p.main.TxtNomeAlunno.text, "");
    // A line without quotes is refused the same way as a missing file.
    WriteFile(storage::kNameFile, "Anna senza virgolette\r\n");
    p.main.TxtNomeAlunno.text = "x";
    storage::ReadStudentName(p);
    EXPECT_EQ(p.main.TxtNomeAlunno.text, "");
}

// The small files are written as the window closes: a failed write leaves the old file
// whole and is told on the error output, one line a file.
TEST_F(StateFilesTest, FailedWritesKeepTheOldFilesAndAreLogged) {
    p.main.TxtNomeAlunno.text = "Anna";
    // This first, fault-free write supplies the old files that the failed write must leave
    // untouched.
    p.hooks.writeSmallStateFiles(p);
    const std::string options = ReadBytes(dir / storage::kOptionsFile);
    const std::string name = ReadBytes(dir / storage::kNameFile);
    p.main.TxtNomeAlunno.text = "Niccolò";
    // Both the name and an option change, so a write that got through would change both files.
    p.state.options.set(Option::ProgramNoises, !p.state.options.on(Option::ProgramNoises));
    rig.files.planFault({WriteStep::Write, 3, "il disco è pieno"}, -1);
    p.hooks.writeSmallStateFiles(p);
    EXPECT_EQ(ReadBytes(dir / storage::kOptionsFile), options);
    EXPECT_EQ(ReadBytes(dir / storage::kNameFile), name);
    // Three files are attempted and each failure gives one error line: the options file first and
    // the name file last.
    ASSERT_EQ(rig.log.errors.size(), 3u);
    EXPECT_EQ(
        rig.log.errors[0],
        "Opzioni.txt non salvato (il disco è pieno): al prossimo avvio resta quello di prima.");
    EXPECT_NE(rig.log.errors[2].find("Nome.txt"), std::string::npos);
}

}  // namespace
}  // namespace velondo
