// The student's own data root, made from an installed tree that is never written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/shell.h"
#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "data_root_rig.h"
#include "drill/results.h"
#include "flow/exit.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as text in one string, for comparing full contents.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, so a test can write anywhere in a fresh tree; an existing file
// is truncated. Writing to a folder's path, as with root / "home", leaves a plain file there
// instead.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Every path below a folder with its size and contents, links as their targets.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Keys are paths relative to dir, so two trees at different places compare equal when their
    // contents match.
    std::map<std::string, std::string> all;
    // The iterator does not step into linked folders, so a link shows up as its target and the
    // files reached through it stay out of the map; folders are recorded as "/".
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string key = fs::relative(e.path(), dir).string();
        if (e.is_symlink())
            all[key] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            all[key] = Read(e.path());
        else
            all[key] = "/";
    }
    return all;
}

// Every test gets a fresh temporary root holding an installed tree under usr/share/velondo. The
// student's root path under home/.local/share/velondo/ is chosen but not created. The program is
// pointed at one installed tree, that user root and no working tree. before is the installed tree
// as SetUp left it, which ExpectInstalledUntouched compares against.
class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test's folder name keep roots of parallel runs and parameterised cases
        // apart; remove_all clears what a killed earlier run left.
        root = fs::temp_directory_path() / ("velondo_data_root_" + std::to_string(::getpid()) +
                                            "_" + testing::TestFolderName());
        fs::remove_all(root);
        installed = Installed(root / "usr/share/velondo");
        user = (root / "home/.local/share/velondo/").string();
        InstallAll(p());
        // One installed tree, the per-user root and an empty working tree; later tests change
        // single fields through dataPlaces->.
        p().dataPlaces = DataPlaces{{installed}, user, ""};
        // Taken after the tree is written and before the program touches anything.
        before = Snapshot(installed);
    }
    void TearDown() override {
        // Gives the owner full rights on the root again before removing it, so a test that
        // narrowed permissions cannot block the clean-up.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    // A delivered tree: the marker and a state file, an example profile, one file per
    // picture and sound folder.
    std::string Installed(const fs::path& dir) {
        Write(dir / std::string(app::kMarker), "Velondo\n");
        Write(dir / "Velondo7/Dati/Default.txt", "installato\n");
        Write(dir / "Velondo7/Impostazioni/00000 - Esempio da non cancellare.txt", "esempio\n");
        // Each of these files holds its own relative path, so a read through a link shows which
        // tree answered (see the Grafica check in the first test).
        for (const char* f : {"Grafica/Ch01.gif", "Piano/01do.wav", "Suoni/Tic.WAV"})
            Write(dir / "Velondo7" / f, f);
        // With a trailing slash, the form in which Dir and FindDataRoot are compared here.
        return dir.string() + "/";
    }
    Program& p() { return *rig.program; }
    void ExpectInstalledUntouched() { EXPECT_EQ(Snapshot(installed), before); }

    testing::TestRig rig;
    fs::path root;
    std::string installed, user;
    std::map<std::string, std::string> before;
};

// On a first start the two data folders become real copies while the picture and sound folders
// become links into the installed tree.
TEST_F(DataRootTest, FirstStartCopiesTheStudentsFilesAndLinksThePictures) {
    EXPECT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_TRUE(p().dataWritable());
    // Before PrepareDataRoot the user root does not exist; afterwards FindDataRoot picks it over
    // the installed tree.
    EXPECT_EQ(app::FindDataRoot(p()), user);  // the later candidate now matches
    const fs::path mine = fs::path(user) / "Velondo7";
    for (const char* copied : {"Dati", "Impostazioni"}) {
        // symlink_status does not follow links, so a linked folder would fail this and only a real
        // copy passes.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(mine / copied))) << copied;
    }
    EXPECT_EQ(Read(mine / "Dati/Default.txt"), "installato\n");
    EXPECT_EQ(Read(mine / "Impostazioni/00000 - Esempio da non cancellare.txt"), "esempio\n");
    for (const char* linked : {"Grafica", "Piano", "Suoni"}) {
        ASSERT_TRUE(fs::is_symlink(mine / linked)) << linked;
        EXPECT_EQ(fs::read_symlink(mine / linked), fs::path(installed) / "Velondo7" / linked);
    }
    // Reading through the link gives the installed file's own path as contents.
    EXPECT_EQ(Read(mine / "Grafica/Ch01.gif"), "Grafica/Ch01.gif");
    EXPECT_TRUE(app::WritableRoot(user));
    EXPECT_TRUE(rig.log.errors.empty());
    ExpectInstalledUntouched();
}

// Dir is the user root from the splash on and stays so once the main window has loaded; the key
// picture comes from the user root's Grafica link and no notice is shown.
TEST_F(DataRootTest, StartUpTakesTheStudentsRootForBothWindows) {
    p().call("frmSplashVelondo7", "Load");
    EXPECT_EQ(p().state.Dir, user);
    // 2400 ms of test time takes the splash through to the main window, as in the later start-up
    // tests.
    rig.time.advance(2400, p());
    ASSERT_TRUE(p().mainLoaded);
    EXPECT_EQ(p().state.Dir, user);
    EXPECT_EQ(p().main.ImgChiave.picture, user + "Velondo7/Grafica/Ch01.gif");
    EXPECT_FALSE(p().main.lblFineProva.visible);
    ExpectInstalledUntouched();
}

// A second PrepareDataRoot keeps edited and deleted files as the student left them, puts a removed
// link back and copies a file new in the installed Dati.
TEST_F(DataRootTest, LaterStartsKeepWhatTheStudentChanged) {
    ASSERT_EQ(app::PrepareDataRoot(p()), "");
    const fs::path mine = fs::path(user) / "Velondo7";
    Write(mine / "Dati/Default.txt", "mio\n");
    fs::remove(mine / "Impostazioni/00000 - Esempio da non cancellare.txt");
    fs::remove(mine / "Suoni");                                         // a link gone
    Write(fs::path(installed) / "Velondo7/Dati/Nuovo.txt", "nuovo\n");  // a newer install
    // The test itself changed the installed tree, so the reference is taken again.
    before = Snapshot(installed);

    EXPECT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_EQ(app::FindDataRoot(p()), user);
    EXPECT_EQ(Read(mine / "Dati/Default.txt"), "mio\n");
    EXPECT_FALSE(fs::exists(mine / "Impostazioni/00000 - Esempio da non cancellare.txt"));
    EXPECT_TRUE(fs::is_symlink(mine / "Suoni"));
    EXPECT_EQ(Read(mine / "Dati/Nuovo.txt"), "nuovo\n");
    ExpectInstalledUntouched();
}

// A link into a tree that no longer exists is pointed again at the current installed tree.
TEST_F(DataRootTest, LinksToAnEarlierInstallFollowTheInstalledTree) {
    const std::string old = Installed(root / "opt/velondo");
    ASSERT_EQ(app::MakeUserDataRoot(old, user), "");
    fs::remove_all(old);  // the earlier install is gone
    ASSERT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_EQ(fs::read_symlink(fs::path(user) / "Velondo7/Piano"),
              fs::path(installed) / "Velondo7/Piano");
    // The file is reachable through the repointed link.
    EXPECT_TRUE(fs::is_regular_file(fs::path(user) / "Velondo7/Piano/01do.wav"));
}

// A first start killed midway (or stopped by a full disk) left an empty Default.txt and a
// cut example profile, and no marker: the next start makes both whole again, and leaves
// nothing of its own beside them.
TEST_F(DataRootTest, AFirstStartCutShortIsCompletedByTheNext) {
    const fs::path mine = fs::path(user) / "Velondo7";
    // An empty and a cut file stand for a copy broken off before the user root was finished.
    Write(mine / "Dati/Default.txt", "");
    Write(mine / "Impostazioni/00000 - Esempio da non cancellare.txt", "esem");
    ASSERT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_EQ(app::FindDataRoot(p()), user);
    EXPECT_EQ(Read(mine / "Dati/Default.txt"), "installato\n");
    EXPECT_EQ(Read(mine / "Impostazioni/00000 - Esempio da non cancellare.txt"), "esempio\n");
    // Only names starting with a dot are checked.
    for (const char* folder : {"Dati", "Impostazioni"})
        for (const auto& e : fs::directory_iterator(mine / folder))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    ExpectInstalledUntouched();

    // Once the root is finished, what the student changed is the student's.
    Write(mine / "Dati/Default.txt", "mio\n");
    // The root is finished now, so the changed file is kept.
    ASSERT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_EQ(Read(mine / "Dati/Default.txt"), "mio\n");
}

// The installed example is made read-only for everyone; its copy must still come out with owner
// write.
TEST_F(DataRootTest, ReadOnlyInstalledFilesBecomeTheStudentsToChange) {
    const fs::path example =
        fs::path(installed) / "Velondo7/Impostazioni/00000 - Esempio da non cancellare.txt";
    fs::permissions(example,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(app::PrepareDataRoot(p()), "");
    const fs::perms copied =
        fs::status(fs::path(user) / "Velondo7/Impostazioni" / example.filename()).permissions();
    EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none);
}

struct NoRootCase {
    const char* name;
    bool noHome;  // else the home's place is taken by a plain file
};

// The DataRootTest fixture with a NoRootCase as its parameter.
class NoUserRootTest : public DataRootTest, public ::testing::WithParamInterface<NoRootCase> {};

// When no user root can be had, either with no per-user path or with a plain file where the home
// should be, the program runs on the installed tree. It logs one error that starts with
// kNoUserDataText, shows that text in lblFineProva under the logo, and ends after Farewell without
// writing the small state files.
TEST_P(NoUserRootTest, RunsOnTheInstalledFilesWritingNothing) {
    if (GetParam().noHome) {
        p().dataPlaces->perUser = "";
    } else {
        Write(root / "home", "un file, non una cartella");
        before = Snapshot(installed);
    }
    int writes = 0;
    // The hook replaces the writer, so only its calls are counted.
    p().hooks.writeSmallStateFiles = [&](Program&) { ++writes; };
    p().call("frmSplashVelondo7", "Load");
    EXPECT_FALSE(p().dataWritable());
    EXPECT_EQ(p().state.Dir, installed);
    ASSERT_EQ(rig.log.errors.size(), 1u);  // what failed, for whoever looks after the machine
    EXPECT_TRUE(rig.log.errors[0].starts_with(app::kNoUserDataText)) << rig.log.errors[0];
    rig.time.advance(2400, p());
    ASSERT_TRUE(p().mainLoaded);
    EXPECT_EQ(p().state.Dir, installed);
    EXPECT_TRUE(p().main.fraLogo.visible);
    EXPECT_TRUE(p().main.lblFineProva.visible);
    EXPECT_EQ(p().main.lblFineProva.caption, std::string(app::kNoUserDataText));
    flow::Farewell(p());
    // 1500 ms after Farewell the program has ended, in both this test and the checkout test.
    rig.time.advance(1500, p());
    EXPECT_TRUE(p().ended);
    EXPECT_EQ(writes, 0);
    ExpectInstalledUntouched();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoUserRootTest,
                         ::testing::Values(NoRootCase{"no_home", true},
                                           NoRootCase{"home_is_a_file", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A working tree is taken as the data root when PrepareDataRoot reports success, and then the user
// root is never created.
TEST_F(DataRootTest, AWritableWorkingTreeIsUsedAsItIs) {
    const std::string working = Installed(root / "src/data");
    p().dataPlaces->working = working;
    EXPECT_EQ(app::PrepareDataRoot(p()), "");
    EXPECT_TRUE(p().dataWritable());
    EXPECT_EQ(app::FindDataRoot(p()), working);
    EXPECT_FALSE(fs::exists(user));
}

TEST_F(DataRootTest, TheSessionsEndWritesTheStateFilesOnlyOnceTheyWereRead) {
    int writes = 0;
    p().hooks.writeSmallStateFiles = [&](Program&) { ++writes; };
    p().call("frmSplashVelondo7", "Load");
    flow::EndSession(p());  // during the splash: the defaults must not replace the files
    EXPECT_TRUE(p().ended);
    EXPECT_EQ(writes, 0);

    // After the reset the places and the counting hook are set again as before, since the program
    // is fresh.
    rig.reset();
    InstallAll(p());
    p().dataPlaces = DataPlaces{{installed}, user, ""};
    p().hooks.writeSmallStateFiles = [&](Program&) { ++writes; };
    p().call("frmSplashVelondo7", "Load");
    rig.time.advance(2400, p());
    flow::EndSession(p());
    // A second EndSession writes nothing more, so writes stays at one.
    flow::EndSession(p());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(p().ended);
}

struct HomeCase {
    const char* name;
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
};

// TearDown always leaves XDG_DATA_HOME unset and puts back the HOME read when the fixture was
// built.
class UserDataRootTest : public ::testing::TestWithParam<HomeCase> {
protected:
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("HOME");
        if (!savedHome.empty()) ::setenv("HOME", savedHome.c_str(), 1);
    }
    // An unset HOME is saved as empty, so TearDown leaves it unset; an empty HOME is handled the
    // same way.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
};

// An absolute XDG_DATA_HOME gets "velondo/" appended with one slash between ("/dati/" gives
// "/dati/velondo/"). A relative one is ignored in favour of HOME plus ".local/share/velondo/",
// again without doubling HOME's own trailing slash. With neither variable the result is empty.
TEST_P(UserDataRootTest, FollowsTheBaseDirectoryRules) {
    const HomeCase& c = GetParam();
    if (c.xdg)
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (c.home)
        ::setenv("HOME", c.home, 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(app::UserDataRoot(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataRootTest,
    ::testing::Values(HomeCase{"xdg", "/dati/utente", "/home/mario", "/dati/utente/velondo/"},
                      HomeCase{"xdg_slash", "/dati/", "/home/mario", "/dati/velondo/"},
                      HomeCase{"relative_xdg_ignored", "dati", "/home/mario",
                               "/home/mario/.local/share/velondo/"},
                      HomeCase{"home", nullptr, "/home/mario/",
                               "/home/mario/.local/share/velondo/"},
                      HomeCase{"nothing", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// From a prefix's bin folder the last installed tree is the prefix's share/velondo/ and there is
// no working tree; from a build folder there are two installed trees, the last being the source
// data folder.
TEST_F(DataRootTest, AnInstalledProgramFindsTheTreeBesideItsFolder) {
    ::unsetenv("VELONDO_DATA_ROOT");
    const std::string prefix = Installed(root / "prefisso/share/velondo");
    const DataPlaces places = app::PlatformPlaces((root / "prefisso/bin").string());
    EXPECT_EQ(places.installed.back(), prefix);
    EXPECT_EQ(places.working, "");  // the source tree is not the installed program's
    const DataPlaces build = app::PlatformPlaces((root / "build/view").string());
    ASSERT_EQ(build.installed.size(), 2u);
    EXPECT_EQ(build.installed.back(), std::string(VELONDO_SOURCE_DATA_DIR));
    EXPECT_EQ(build.working, "");  // the checkout is never written
}

// `./velondo.sh run`: the program of the build folder, the delivered data in the checkout.
// A trial's results and the state files of the exit go to the student's own root; the
// checkout stays as it was.
TEST_F(DataRootTest, ARunFromTheBuildFolderLeavesTheCheckoutAsItWas) {
    // BuildPlaces gets the build folder, an install prefix's share folder that is never created,
    // and the checkout's data; perUser is then set to the fixture's user root.
    const std::string source = Installed(root / "checkout/data");
    const std::map<std::string, std::string> checkout = Snapshot(source);
    p().dataPlaces = app::BuildPlaces((root / "checkout/build/view").string(),
                                      (root / "usr/local/share/velondo").string(), source);
    p().dataPlaces->perUser = user;  // as the student's HOME gives it

    p().call("frmSplashVelondo7", "Load");
    rig.time.advance(2400, p());
    ASSERT_TRUE(p().mainLoaded);
    EXPECT_EQ(p().state.Dir, user);
    EXPECT_TRUE(p().dataWritable());
    p().main.TxtNomeAlunno.text = "Mario";
    // Row 1 of the ranking gets a result, so the save that follows has something to write.
    drill::SetRankingRow(p(), 1, {"Mario", "13", "2", "1,5", "05/01/26"});
    // Runs the after-trial save hook as a trial's end would; FileSalvato shows it went through.
    velondo::Run(p().hooks.saveAfterTrial, p());  // the end of a trial on the default profile
    EXPECT_TRUE(p().state.FileSalvato);
    flow::Farewell(p());
    rig.time.advance(1500, p());
    ASSERT_TRUE(p().ended);

    // The checkout is byte for byte as before, while the results, the name and the option and
    // audio files landed in the user root's Dati.
    EXPECT_EQ(Snapshot(source), checkout);
    const fs::path mine = fs::path(user) / "Velondo7/Dati";
    EXPECT_NE(Read(mine / "Default.txt").find("Mario"), std::string::npos);
    EXPECT_NE(Read(mine / "Nome.txt").find("Mario"), std::string::npos);
    for (const char* written : {"Opzioni.txt", "Audio.txt"})
        EXPECT_TRUE(fs::is_regular_file(mine / written)) << written;
    EXPECT_EQ(fs::read_symlink(fs::path(user) / "Velondo7/Piano"),
              fs::path(source) / "Velondo7/Piano");
}

}  // namespace
}  // namespace velondo
