// The data files' port: crash-safe whole-file writes, faults injected at each step, and a
// writer killed at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/system_adapters.h"
#include "core/testing/test_adapters.h"
#include "data_root_rig.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        // A parameterised test's name holds a '/': one folder, not a folder in a folder
        // that the clean-up would leave behind.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir = fs::temp_directory_path() /
              ("velondo-files-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FilesTest() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(At(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    testing::FaultyFiles files;
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(files.writeAtomic(At("a.txt"), "old content that is longer\r\n"));
    ASSERT_TRUE(files.writeAtomic(At("a.txt"), "new\r\n"));
    EXPECT_EQ(files.read(At("a.txt")), "new\r\n");
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"a.txt"});
}

struct FaultCase {
    const char* name;
    WriteFault fault;
};
class WriteFaultTest : public FilesTest, public ::testing::WithParamInterface<FaultCase> {};
TEST_P(WriteFaultTest, KeepsTheOldFileWholeAndSaysWhy) {
    ASSERT_TRUE(files.writeAtomic(At("p.txt"), "old\r\n"));
    files.planFault(GetParam().fault);
    const FileOutcome out = files.writeAtomic(At("p.txt"), std::string(5000, 'x'));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, GetParam().fault.reason);
    EXPECT_EQ(Slurp("p.txt"), "old\r\n");
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"p.txt"})
        << "temporary left behind";
    // The next write is not planned to fail.
    EXPECT_TRUE(files.writeAtomic(At("p.txt"), "new\r\n"));
    EXPECT_EQ(Slurp("p.txt"), "new\r\n");
}
INSTANTIATE_TEST_SUITE_P(
    Steps, WriteFaultTest,
    ::testing::Values(FaultCase{"at_open", {WriteStep::Open, 0, "mancano i permessi"}},
                      FaultCase{"at_first_byte", {WriteStep::Write, 0, "il disco è pieno"}},
                      FaultCase{"at_byte_4096", {WriteStep::Write, 4096, "il disco è pieno"}},
                      FaultCase{"at_flush", {WriteStep::Flush, 0, "errore di scrittura"}},
                      FaultCase{"at_rename", {WriteStep::Rename, 0, "errore nel rinominare"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The temporary files a write has open in the folder, and their bytes so far.
std::uintmax_t TemporaryBytes(const fs::path& folder, const std::string& kept) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kept) bytes += entry.file_size();
    return bytes;
}

// Each piece is on the disk before the next is made, and the old file stays until the last
// piece is in.
TEST_F(FilesTest, AStreamedWriteLandsPieceByPieceAndReplacesTheFileOnceWhole) {
    testing::Put(dir / "d.csv", "vecchio\r\n");
    const std::string pieces[] = {std::string(1000, 'a'), std::string(700, 'b'), "fine\r\n"};
    std::vector<std::uintmax_t> onDisk;
    std::vector<std::string> oldSeen;
    const FileOutcome out = files.writeAtomicChunks(At("d.csv"), [&](const auto& sink) {
        for (const std::string& piece : pieces) {
            if (!sink(piece)) return false;
            onDisk.push_back(TemporaryBytes(dir, "d.csv"));
            oldSeen.push_back(Slurp("d.csv"));
        }
        return true;
    });
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_EQ(onDisk, (std::vector<std::uintmax_t>{1000, 1700, 1706}));
    EXPECT_EQ(oldSeen, std::vector<std::string>(3, "vecchio\r\n"));
    EXPECT_EQ(Slurp("d.csv"), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"d.csv"});
}

// A planned fault stops a streamed write as it stops a whole one, wherever among the pieces
// it falls; the source learns it at the piece the file refused and makes no more.
struct StreamFaultCase {
    const char* name;
    WriteFault fault;
    std::vector<bool> taken;  // the sink's answer to each piece offered
};
class StreamFaultTest : public FilesTest, public ::testing::WithParamInterface<StreamFaultCase> {};
TEST_P(StreamFaultTest, KeepsTheOldFileWholeAndSaysWhy) {
    ASSERT_TRUE(files.writeAtomic(At("p.csv"), "old\r\n"));
    files.planFault(GetParam().fault);
    std::vector<bool> taken;
    const FileOutcome out = files.writeAtomicChunks(At("p.csv"), [&](const auto& sink) {
        for (int i = 0; i < 3; ++i) {
            taken.push_back(sink(std::string(1000, 'x')));
            if (!taken.back()) return false;
        }
        return true;
    });
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, GetParam().fault.reason);
    EXPECT_EQ(taken, GetParam().taken);
    EXPECT_EQ(Slurp("p.csv"), "old\r\n");
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"p.csv"})
        << "temporary left behind";
}
INSTANTIATE_TEST_SUITE_P(
    Steps, StreamFaultTest,
    ::testing::Values(
        StreamFaultCase{"at_open", {WriteStep::Open, 0, "mancano i permessi"}, {}},
        StreamFaultCase{
            "in_the_second_piece", {WriteStep::Write, 1500, "il disco è pieno"}, {true, false}},
        StreamFaultCase{"at_the_third_piece",
                        {WriteStep::Write, 2000, "il disco è pieno"},
                        {true, true, false}},
        StreamFaultCase{
            "at_flush", {WriteStep::Flush, 0, "errore di scrittura"}, {true, true, true}},
        StreamFaultCase{
            "at_rename", {WriteStep::Rename, 0, "errore nel rinominare"}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A source that cannot make every piece abandons the write: an old file stays as it was, and
// without one no file appears.
TEST_F(FilesTest, AnAbandonedStreamedWriteLeavesNothingOfItself) {
    testing::Put(dir / "vecchio.csv", "vecchio\r\n");
    for (const char* name : {"vecchio.csv", "nuovo.csv"}) {
        const FileOutcome out = files.writeAtomicChunks(At(name), [](const auto& sink) {
            sink(std::string(5000, 'x'));
            return false;
        });
        EXPECT_FALSE(out.ok) << name;
    }
    EXPECT_EQ(Slurp("vecchio.csv"), "vecchio\r\n");
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"vecchio.csv"});
}

TEST_F(FilesTest, AFolderWhereTheFileShouldBeIsReported) {
    fs::create_directories(dir / "Default.txt");
    const FileOutcome out = files.writeAtomic(At("Default.txt"), "x\r\n");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, "al posto del file c'è una cartella");
    std::string why;
    EXPECT_EQ(files.read(At("Default.txt"), &why), std::nullopt);
    EXPECT_EQ(why, "al posto del file c'è una cartella");
    EXPECT_FALSE(files.exists(At("Default.txt")));
}

TEST_F(FilesTest, AMissingFileIsReported) {
    std::string why;
    EXPECT_EQ(files.read(At("none.txt"), &why), std::nullopt);
    EXPECT_EQ(why, "il file o la cartella non esiste");
    EXPECT_FALSE(files.writeAtomic(At("no/such/folder.txt"), "x").ok);
}

TEST_F(FilesTest, AReadOnlyFolderRefusesWrites) {
    files.markReadOnly(dir.string());
    const FileOutcome out = files.writeAtomic(At("a.txt"), "x");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, FileErrorReason(EACCES));
    EXPECT_FALSE(files.exists(At("a.txt")));
}

TEST_F(FilesTest, MovingAsideNeverReplacesAFile) {
    ASSERT_TRUE(files.writeAtomic(At("a"), "A"));
    ASSERT_TRUE(files.writeAtomic(At("b"), "B"));
    EXPECT_FALSE(files.moveAside(At("a"), At("b")).ok);
    EXPECT_EQ(Slurp("b"), "B");
    EXPECT_TRUE(files.moveAside(At("a"), At("c")));
    EXPECT_EQ(files.list(dir.string()), (std::vector<std::string>{"b", "c"}));
}

// A link planted where earlier versions put their temporary file, pointing outside the data
// folder, is never written through, and nothing is left beside the file.
TEST_F(FilesTest, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    fs::create_directories(dir / "fuori");
    const fs::path victim = dir / "fuori/segreto.txt";
    testing::Put(victim, "non toccare\n");
    fs::create_directories(dir / "Dati");
    fs::create_symlink(victim, dir / "Dati/.Default.txt.velondo-tmp");
    ASSERT_TRUE(files.writeAtomic(At("Dati/Default.txt"), "nuovo\r\n"));
    EXPECT_EQ(Slurp("fuori/segreto.txt"), "non toccare\n");
    EXPECT_EQ(Slurp("Dati/Default.txt"), "nuovo\r\n");
    EXPECT_TRUE(fs::is_symlink(dir / "Dati/.Default.txt.velondo-tmp")) << "the link is not ours";
}

// Names as long as the folder allows (255 bytes on Linux) are written like short ones: the
// temporary file's name does not grow with them.
TEST_F(FilesTest, NamesOfEveryLegalLengthAreWritten) {
    for (std::size_t length : {243u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        const FileOutcome out = files.writeAtomic(At(name), "x\r\n");
        EXPECT_TRUE(out.ok) << length << " bytes: " << out.reason;
        EXPECT_EQ(Slurp(name), "x\r\n") << length << " bytes";
    }
}

// Temporary files of writes killed midway, of this version and of earlier ones, are
// removed; the student's files, hidden or not, stay.
TEST_F(FilesTest, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    for (const char* name : {".velondo-k3j9x0aa", ".Default.txt.velondo-tmp", "Default.txt",
                             ".nascosto", "velondo-appunti.txt"})
        testing::Put(dir / name, "x");
    files.removeLeftovers(dir.string());
    EXPECT_EQ(files.list(dir.string()),
              (std::vector<std::string>{".nascosto", "Default.txt", "velondo-appunti.txt"}));
}

// A file the student made read-only (mode 444) is refused as a read-only folder is, and
// stays as it was; a file's own permissions survive a rewrite.
TEST_F(FilesTest, AReadOnlyFileIsNeverReplacedAndPermissionsAreKept) {
    testing::Put(dir / "Mario.txt", "vecchio\r\n");
    fs::permissions(dir / "Mario.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const FileOutcome out = files.writeAtomic(At("Mario.txt"), "nuovo\r\n");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, FileErrorReason(EACCES));
    EXPECT_EQ(Slurp("Mario.txt"), "vecchio\r\n");
    EXPECT_EQ(fs::status(dir / "Mario.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(files.list(dir.string()), std::vector<std::string>{"Mario.txt"});

    testing::Put(dir / "Privato.txt", "vecchio\r\n");
    fs::permissions(dir / "Privato.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(files.writeAtomic(At("Privato.txt"), "nuovo\r\n"));
    EXPECT_EQ(fs::status(dir / "Privato.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A file that is a link is written where the link leads, and stays a link.
TEST_F(FilesTest, ALinkIsWrittenThroughAndKept) {
    fs::create_directories(dir / "Impostazioni");
    testing::Put(dir / "Impostazioni/Vero.txt", "vecchio\r\n");
    fs::create_symlink("Vero.txt", dir / "Impostazioni/Collegato.txt");
    ASSERT_TRUE(files.writeAtomic(At("Impostazioni/Collegato.txt"), "nuovo\r\n"));
    EXPECT_TRUE(fs::is_symlink(dir / "Impostazioni/Collegato.txt"));
    EXPECT_EQ(Slurp("Impostazioni/Vero.txt"), "nuovo\r\n");
    EXPECT_EQ(files.resolve(At("Impostazioni/Collegato.txt")),
              fs::canonical(dir / "Impostazioni/Vero.txt").string());
}

// A process that rewrites one file over and over, alternately with two contents, is
// killed at 200 random moments: the file is always one of the two, whole.
TEST_F(FilesTest, AWriterKilledAtAnyMomentLeavesAWholeFile) {
    std::string a, b;
    for (int i = 0; i < 549; ++i) {
        a += "\"riga " + std::to_string(i) + " della versione A\"\r\n";
        b += std::to_string(16777215 - i) + "\r\n";
    }
    const std::string path = At("Default.txt");
    std::mt19937 rng(20261211);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(files.writeAtomic(path, round % 2 ? b : a));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SystemFiles writer;
            for (;;) {
                writer.writeAtomic(path, a);
                writer.writeAtomic(path, b);
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = Slurp("Default.txt");
        ASSERT_TRUE(now == a || now == b)
            << "torn file after round " << round << ": " << now.size() << " bytes";
        (now == a ? sawA : sawB)++;
    }
    // Both versions were caught: the kills really landed during the writes.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

}  // namespace
}  // namespace velondo
