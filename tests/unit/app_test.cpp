/*
 * Tests start-up and exit on a TestRig with a fresh temporary data folder per test. They cover
 * choosing a data root from candidate folders and the environment, and splash durations and
 * farewell texts set by the clock and a queued random draw. They also check the order of start-up
 * file reads, that the splash reads ahead the same sounds the main window loads, that the options
 * file carries key movement into a new run, the exit prompt for unsaved named profiles, and that
 * the exit timer writes the state files before the program ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/shell.h"
#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "data_root_rig.h"
#include "flow/exit.h"
#include "sound/sound.h"
#include "storage/state_files.h"
#include "ui/options.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    // The folder name combines the random seed and the test's folder name, so separate tests and
    // runs do not share a root. The candidate list is replaced so that only this root is ever
    // touched.
    void SetUp() override {
        InstallAll(p());
        root = fs::temp_directory_path() /
               ("velondo_app_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                testing::TestFolderName());
        fs::remove_all(root);
        fs::create_directories(root);
        // Nothing of the delivered data tree is read or written here.
        p().dataRootCandidates = {Folder("data", true)};
    }
    void TearDown() override { fs::remove_all(root); }
    Program& p() { return *rig.program; }
    // A candidate folder below the test's root, with or without the marker.
    std::string Folder(const std::string& name, bool marker) {
        // Creates the Velondo7/Dati tree, and the marker file when asked, and returns the path
        // with a trailing slash, the form the data-root functions return.
        const fs::path dir = root / name;
        fs::create_directories(dir / "Velondo7/Dati");
        if (marker) std::ofstream(dir / std::string(app::kMarker)) << "Velondo\n";
        return dir.string() + "/";
    }
    testing::TestRig rig;
    fs::path root;
};

// Both a and b carry the marker and c does not, so the last marked candidate wins. With only c
// there is no root, and the result is "".
TEST_F(AppTest, LastCandidateWithTheMarkerWins) {
    const std::string a = Folder("a", true), b = Folder("b", true), c = Folder("c", false);
    p().dataRootCandidates = {a, b, c};
    EXPECT_EQ(app::FindDataRoot(p()), b);
    p().dataRootCandidates = {c};
    EXPECT_EQ(app::FindDataRoot(p()), "");
}

TEST_F(AppTest, EnvironmentNamesTheOnlyCandidate) {
    const std::string a = Folder("a", true);
    p().dataRootCandidates.clear();
    ::setenv("VELONDO_DATA_ROOT", a.substr(0, a.size() - 1).c_str(), 1);  // no trailing '/'
    // A value without a trailing slash comes back with one, as the only candidate.
    EXPECT_EQ(app::DataRootCandidates(p()), std::vector<std::string>{a});
    EXPECT_EQ(app::FindDataRoot(p()), a);
    ::setenv("VELONDO_DATA_ROOT", (root / "nowhere").c_str(), 1);
    // A missing folder named by the environment gives no root; no other candidate is tried.
    EXPECT_EQ(app::FindDataRoot(p()), "");
    ::unsetenv("VELONDO_DATA_ROOT");
}

TEST_F(AppTest, PlatformCandidatesEndWithTheUserDataFolder) {
    p().dataRootCandidates.clear();
    ::unsetenv("VELONDO_DATA_ROOT");
    ::setenv("XDG_DATA_HOME", "/home/studente/dati", 1);
    // The last candidate is XDG_DATA_HOME plus "velondo/", and every candidate ends with '/'.
    const std::vector<std::string> c = app::DataRootCandidates(p());
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c.back(), "/home/studente/dati/velondo/");
    for (const std::string& dir : c) EXPECT_EQ(dir.back(), '/');
    ::unsetenv("XDG_DATA_HOME");
}

// Shared by two suites. expected is milliseconds for the splash and a farewell index for the
// goodbye.
struct ClockCase {
    const char* name;
    int hour, minute, second;
    double r;
    int expected;  // splash ms, or farewell index
};

class SplashDurationTest : public AppTest, public ::testing::WithParamInterface<ClockCase> {};

// Sets the clock and queues the single random value, then checks the splash timer's interval
// against each case's expected milliseconds.
TEST_P(SplashDurationTest, FollowsTheHourCorrectedDraw) {
    const ClockCase& c = GetParam();
    rig.time.setClock({2026, 1, 5, c.hour, c.minute, c.second});
    rig.random.queue(c.r);
    p().call("frmSplashVelondo7", "Load");
    EXPECT_EQ(p().splash.TmrVia.interval(), c.expected);
    EXPECT_TRUE(p().splash.TmrVia.enabled());
}

INSTANTIATE_TEST_SUITE_P(Clock, SplashDurationTest,
                         ::testing::Values(ClockCase{"midnight_r0", 0, 0, 0, 0.0, 2000},
                                           ClockCase{"midnight_last", 0, 0, 0, 0.95, 2300},
                                           ClockCase{"half_past_one", 1, 30, 0, 0.3, 2200},
                                           ClockCase{"evening_negative", 23, 0, 0, 0.0, 2000},
                                           ClockCase{"afternoon_negative", 13, 5, 59, 0.95, 2125}),
                         [](const auto& info) { return std::string(info.param.name); });

class FarewellTest : public AppTest, public ::testing::WithParamInterface<ClockCase> {};

// Same clock-and-draw setup. The farewell label must hold the expected text, be visible, and the
// exit timer must be running.
TEST_P(FarewellTest, ChoosesItsTextByTheClockCorrectedDraw) {
    const ClockCase& c = GetParam();
    rig.time.setClock({2026, 1, 5, c.hour, c.minute, c.second});
    rig.random.queue(c.r);
    flow::Farewell(p());
    EXPECT_EQ(p().main.lblVarie[13].caption, flow::FarewellText(c.expected));
    EXPECT_TRUE(p().main.lblVarie[13].visible);
    EXPECT_TRUE(p().main.TmrEsci.enabled());
}

INSTANTIATE_TEST_SUITE_P(Clock, FarewellTest,
                         ::testing::Values(ClockCase{"zero", 10, 0, 0, 0.0, 1},
                                           ClockCase{"second_59_wraps", 10, 0, 59, 0.0, 1},
                                           ClockCase{"second_59_r_tenth", 10, 0, 59, 0.1, 2},
                                           ClockCase{"half_hour", 10, 30, 0, 0.3, 7},
                                           ClockCase{"last", 10, 0, 0, 0.999, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The files of the start-up, each named once when first looked at, with what the program
// had done by then: scaled the window, loaded the sounds.
class StartUpSpy : public SystemFiles {
public:
    // Records each file's name once, tagged with whether the window was already scaled and the
    // sounds loaded. The same file looked at in a different state shows up as a separate step.
    StartUpSpy(const Program& p, const testing::LoggingSound& sound) : p_(p), sound_(sound) {}
    bool exists(const std::string& path) const override {
        note(path);
        return SystemFiles::exists(path);
    }
    std::optional<std::string> read(const std::string& path, std::string* reason) const override {
        note(path);
        return SystemFiles::read(path, reason);
    }
    mutable std::vector<std::string> steps;

private:
    void note(const std::string& path) const {
        std::string step = fs::path(path).filename().string();
        if (p_.scale.scaled) step += "+scaled";
        if (!sound_.files().empty()) step += "+sounds";
        // Repeats of the same step are dropped, so the list order is the order in which each state
        // was first seen.
        if (std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
    }
    const Program& p_;
    const testing::LoggingSound& sound_;
};

// at returns steps.size() for a step never seen. The ASSERT_LT lines prove each tagged step
// happened, and the EXPECT_EQ lines prove the early, untagged reads of options and name never
// happened.
TEST_F(AppTest, MainLoadRunsItsStepsInOrder) {
    StartUpSpy spy(p(), rig.sound);
    p().ports.files = &spy;
    rig.screen.size_ = {19200, 15360};
    app::MainLoad(p());
    // The default profile before the window is scaled; the options after it; the student's
    // name last, once the sounds are loaded.
    auto at = [&](const std::string& step) {
        return std::find(spy.steps.begin(), spy.steps.end(), step) - spy.steps.begin();
    };
    const auto profile = at("Default.txt"), options = at("Opzioni.txt+scaled"),
               name = at("Nome.txt+scaled+sounds");
    ASSERT_LT(profile, std::ssize(spy.steps));
    ASSERT_LT(options, std::ssize(spy.steps));
    ASSERT_LT(name, std::ssize(spy.steps));
    EXPECT_LT(profile, options);
    EXPECT_LT(options, name);
    EXPECT_EQ(at("Opzioni.txt"), std::ssize(spy.steps)) << "options read before scaling";
    EXPECT_EQ(at("Nome.txt+scaled"), std::ssize(spy.steps)) << "name read before the sounds";
    EXPECT_TRUE(p().mainLoaded);
    EXPECT_TRUE(p().main.FraSpiegazioni[0].visible);
}

// The splash's two seconds read ahead exactly the files the main window then gives its
// players: the 73 piano samples and the 13 effect players' sounds.
TEST_F(AppTest, SplashReadsAheadTheSoundsTheMainWindowLoads) {
    // 73 piano samples plus 13 effect sounds are read ahead during the splash.
    p().call("frmSplashVelondo7", "Load");
    EXPECT_EQ(rig.sound.prefetched().size(), 73u + 13u);
    app::MainLoad(p());
    std::multiset<std::string> loaded;
    // The splash's own player is left out, since only the main window's players are compared.
    for (const auto& [player, file] : rig.sound.files())
        if (!(player == sound::players::GregorianoSplash)) loaded.insert(file);
    EXPECT_EQ(loaded.size(), 73u + 13u);
    // Comparing multisets requires the same files with the same counts, in any order.
    EXPECT_EQ(
        std::multiset<std::string>(rig.sound.prefetched().begin(), rig.sound.prefetched().end()),
        loaded);
}

TEST_F(AppTest, KeysTakeTheirEdgeWhenTheMovementOptionIsRead) {
    // For each setting, one fresh program writes the options file and a second fresh program reads
    // it. rig.reset clears memory in between, and Folder does not remove the file, so only the
    // file carries the setting across.
    for (bool movement : {false, true}) {
        rig.reset();
        InstallAll(p());
        p().dataRootCandidates = {Folder("data", true)};
        // The options file says so, as the last run wrote it.
        app::MainLoad(p());
        p().state.options.set(Option::KeyMovement, movement);
        storage::WriteOptions(p());
        rig.reset();
        InstallAll(p());
        p().dataRootCandidates = {Folder("data", true)};
        app::MainLoad(p());
        // Every key from 1 to 49 must have a border exactly when key movement was written on.
        for (int k = 1; k <= 49; ++k) EXPECT_EQ(p().main.lblTasto[k].border, movement) << k;
    }
}

struct ExitCase {
    const char* name;
    bool saved;
    bool namedSaves;  // "ScN" on
    bool prompts;
};

class ExitYesTest : public AppTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitYesTest, UnsavedNamedProfileAsksFirst) {
    const ExitCase& c = GetParam();
    // MainLoad reads the save modes, so saved state and NamedSave are set after it.
    app::MainLoad(p());  // reads the save modes from the options file: set them after it
    p().state.FileSalvato = c.saved;
    options::Set(p(), Option::NamedSave, c.namedSaves);
    p().call("lblVisualizza", 11, "Click");
    p().call("lblVuoiUscire", 0, "Click");
    // The prompt text counts only when panel 9 is visible; otherwise asked stays empty.
    const std::string asked =
        p().main.FraSpiegazioni[9].visible ? p().main.lblMessaggioSalva.caption : "";
    EXPECT_EQ(!asked.empty(), c.prompts);
    // A prompt holds the exit back: ExitPending is set, the exit timer stays off, and panels 7 and
    // 0 stay hidden. Without a prompt the reverse holds.
    EXPECT_EQ(p().state.ExitPending, c.prompts);
    EXPECT_EQ(p().main.TmrEsci.enabled(), !c.prompts);
    EXPECT_EQ(p().main.FraSpiegazioni[7].visible, !c.prompts);
    EXPECT_EQ(p().main.FraSpiegazioni[0].visible, !c.prompts);
    if (c.prompts) {
        // rfind with position 0 returning 0 means the caption starts with this text.
        EXPECT_EQ(asked.rfind("ATTENZIONE! L'uscita dal Programma", 0), 0u);
        // The prompt's answer goes on with the goodbye, shown in the exit panel.
        flow::Farewell(p());
        EXPECT_TRUE(p().main.FraSpiegazioni[7].visible);
        EXPECT_TRUE(p().main.lblVarie[13].visible);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ExitYesTest,
                         ::testing::Values(ExitCase{"unsaved_named", false, true, true},
                                           ExitCase{"unsaved_automatic", false, false, false},
                                           ExitCase{"saved_named", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook is replaced by a counter that also checks the program has not ended yet when the files
// are written.
TEST_F(AppTest, ExitTimerWritesTheStateFilesThenEnds) {
    int writes = 0;
    p().hooks.writeSmallStateFiles = [&](Program& prog) {
        ++writes;
        EXPECT_FALSE(prog.ended);
    };
    app::MainLoad(p());
    flow::Farewell(p());
    // Advancing 1500 ms is enough for the exit timer to run once: it writes the state files, ends
    // the program, hides the main window and stops itself.
    rig.time.advance(1500, p());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(p().ended);
    EXPECT_FALSE(p().main.frmVelondo7Principale2.visible);
    EXPECT_FALSE(p().main.TmrEsci.enabled());
}

}  // namespace
}  // namespace velondo
