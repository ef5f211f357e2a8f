/*
 * Checks the invariant checker on a started program and the data-file reader on files written by
 * hand. One fixture starts the program on the delivered data. It then breaks one rule at a time
 * and expects the first report to name it. It also checks that a one-shot timer is reported only
 * after it stays on past 100 ms. Last, it writes files below a temporary Velondo7 folder and
 * expects DataFileProblem to read each back whole or to begin its answer with the expected words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "scenario/invariants.h"

namespace velondo::scenario {
namespace {

namespace fs = std::filesystem;

// A started program on the delivered data (read only).
class InvariantsTest : public ::testing::Test {
protected:
    // The splash form's Load and 3000 ms of test time must pass before the main form counts as
    // loaded. A failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        InstallAll(p());
        p().dataRootCandidates = {VELONDO_SOURCE_DATA_DIR};
        p().call("frmSplashVelondo7", "Load");
        rig.time.advance(3000, p());
        ASSERT_TRUE(p().mainLoaded);
    }
    Program& p() { return *rig.program; }
    std::vector<std::string> Check(InvariantChecker& c) {
        // Every check uses the rig's current steady time and an empty third argument.
        return c.check(p(), rig.time.steadyMs(), {});
    }
    testing::TestRig rig;
};

TEST_F(InvariantsTest, HoldOnAFreshProgram) {
    InvariantChecker c;
    EXPECT_EQ(Check(c), std::vector<std::string>{});
    // A fresh program must pass more than 40 separate checks, so an empty report cannot come from
    // a checker that checked nothing.
    EXPECT_GT(c.checks(), 40);
}

struct Breakage {
    const char* name;
    std::function<void(Program&)> apply;
    const char* report;  // a piece of the expected report
};

class InvariantBreakTest : public InvariantsTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(InvariantBreakTest, IsReported) {
    GetParam().apply(p());
    InvariantChecker c;
    const auto broken = Check(c);
    ASSERT_FALSE(broken.empty());
    // Only the first report is checked, and only for containing the expected piece, so a breakage
    // may raise further reports too.
    EXPECT_NE(broken.front().find(GetParam().report), std::string::npos) << broken.front();
}

// Fills the five captions of one ranking row. The seconds are written with a decimal comma, as in
// "1,5".
void FillRow(Program& p, int row, const char* notes, const char* errors, const char* seconds) {
    p.main.lblNomeGiocatore[row].caption = "Mario";
    p.main.lblNumeroNote[row].caption = notes;
    p.main.lblNumeroErrori[row].caption = errors;
    p.main.lblMediaSec[row].caption = seconds;
    p.main.lblData[row].caption = "05/01/26";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvariantBreakTest,
    ::testing::Values(
        Breakage{"posizione_zero", [](Program& p) { p.state.trial.slot = 0; }, "Posizione 0"},
        Breakage{"numisto_21", [](Program& p) { p.state.board.used = 21; }, "NumIsto 21"},
        Breakage{"avanza_15", [](Program& p) { p.state.Avanza = 15; }, "Avanza 15"},
        Breakage{"numero_scelto_negative", [](Program& p) { p.state.NumeroScelto = -13; },
                 "NumeroScelto negative"},
        Breakage{"class_count_negative", [](Program& p) { p.state.sequence.classCounts[2] = -1; },
                 "class count 2 negative"},
        Breakage{"row_below_empty_row", [](Program& p) { FillRow(p, 2, "13", "0", "1,5"); },
                 "below an empty row"},
        Breakage{"rows_out_of_order",
                 [](Program& p) {
                     // Both rows have 13 notes, but row 2 has fewer errors than row 1, so the row
                     // below outranks the one above it.
                     FillRow(p, 1, "13", "2", "1,5");
                     FillRow(p, 2, "13", "1", "1,5");
                 },
                 "ranks below row"},
        Breakage{"row_number_not_a_number", [](Program& p) { FillRow(p, 1, "13", "0", "presto"); },
                 "not a number"},
        Breakage{"red_row_not_entered",
                 [](Program& p) {
                     FillRow(p, 1, "13", "0", "1,5");
                     // A red average time marks a row as just entered. Here no trial entered it,
                     // so it breaks a rule.
                     p.main.lblMediaSec[1].foreColor = Rgb(255, 0, 0);
                 },
                 "ranking row 1 red"},
        Breakage{"frame_between_trials", [](Program& p) { p.main.ShpEvidenzia[4].visible = true; },
                 "1 highlight frames"},
        Breakage{"clock_between_trials", [](Program& p) { p.main.TmrTempo.setEnabled(true); },
                 "TmrTempo on"},
        Breakage{"countdown_without_line", [](Program& p) { p.main.TmrCountDown.setEnabled(true); },
                 "TmrCountDown on"},
        Breakage{"held_timer_without_button", [](Program& p) { p.main.TmrAvanti.setEnabled(true); },
                 "no button held"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvariantsTest, AOneShotTimerThatStaysOnIsReported) {
    InvariantChecker c;
    p().main.TmrVisualizzaNota.setEnabled(true);
    // The timer is first seen on at 0 ms and is still allowed at 100 ms. At 101 ms it is reported
    // once, with the time counted from its first sighting.
    EXPECT_EQ(c.check(p(), 0, {}), std::vector<std::string>{});
    EXPECT_EQ(c.check(p(), 100, {}), std::vector<std::string>{});
    const auto broken = c.check(p(), 101, {});
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], "TmrVisualizzaNota on for 101 ms");
}

struct FileCase {
    const char* name;
    std::string file;  // below Velondo7/
    std::string content;
    // The expected answer is a prefix of the report, since the report may add details after it.
    const char* problem;  // "" when it reads back whole
};

std::string Delivered(const char* file) {
    std::ifstream in(std::string(VELONDO_SOURCE_DATA_DIR) + "Velondo7/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each line ends in CR LF. The default line is one quoted x.
std::string Lines(int n, const std::string& line = "\"x\"") {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\r\n";
    return s;
}

class DataFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(DataFileTest, ReadsBackWholeOrSaysWhy) {
    const fs::path dir =
        fs::temp_directory_path() / ("velondo_data_file_" + std::string(GetParam().name));
    // Clears whatever an earlier run left in the folder before writing.
    fs::remove_all(dir);
    const fs::path path = dir / "Velondo7" / GetParam().file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << GetParam().content;
    EXPECT_EQ(DataFileProblem(path.string()).substr(0, std::string(GetParam().problem).size()),
              GetParam().problem);
    // An empty expected answer matches any report as a prefix, so this line also requires the
    // report itself to be empty exactly when the file should read back whole.
    EXPECT_EQ(DataFileProblem(path.string()).empty(), std::string(GetParam().problem).empty());
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileTest,
    ::testing::Values(
        FileCase{"profile_whole", "Impostazioni/Mario.txt", Delivered("Dati/Default.txt"), ""},
        FileCase{"default_whole", "Dati/Default.txt", Delivered("Dati/Default.txt"), ""},
        FileCase{"profile_refused_by_the_reader", "Dati/Default.txt", Lines(549),
                 "refused by the reader at line 13: "},
        FileCase{"profile_short", "Impostazioni/Mario.txt", Lines(548), "548 lines instead of 549"},
        FileCase{"options_whole", "Dati/Opzioni.txt", Lines(14, "1"), ""},
        FileCase{"name_two_lines", "Dati/Nome.txt", Lines(2), "2 lines instead of 1"},
        FileCase{"lf_only", "Dati/Nome.txt", "\"Mario\"\n", "line 1 does not end in CR LF"},
        FileCase{"lone_cr", "Dati/Nome.txt", "\"Ma\rrio\"\r\n", "line 1 holds a lone CR or LF"},
        FileCase{"quote_inside", "Dati/Nome.txt", "\"Ma\"rio\"\r\n",
                 "line 1 is not one quoted text: \"Ma\"rio\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velondo::scenario
