// The journal's SQLite file: its schema, what it gives back, and what it does when the file is
// damaged, locked, on a full disk or killed in the middle of a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "journal/sqlite/sqlite_journal.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;
using journal::SqliteJournal;

// Each test gets its own empty folder holding the journal path, and Query reads that file through
// SQLite directly, so the checks do not depend on the SqliteJournal being tested.
class JournalFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs of the suite, and the different
        // tests within it, from sharing a folder.
        dir_ = fs::temp_directory_path() /
               ("velondo-journal-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown can leave the folder behind, so it is cleared before
        // it is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // SQLite puts the -wal and -shm companions of this file in the same folder, so TearDown's
        // remove_all takes them too.
        path_ = (dir_ / "Diario.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A statement's first value, read with SQLite itself.
    std::string Query(const std::string& sql) const {
        // The connection is read-only, so checking a file never changes what the journal under
        // test will see next.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string value;
        sqlite3_stmt* s = nullptr;
        // The result is an empty string whenever preparing fails, no row comes back, or the first
        // column is NULL; only the first column of the first row is read.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Finalize and close run on every path; sqlite3_finalize accepts a null statement, so a
        // failed prepare needs no separate branch.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
    void WriteBytes(const std::string& path, const std::string& bytes) const {
        // The stream is a temporary that is destroyed at the end of the statement, so the bytes
        // are flushed and the file closed before the caller's next line.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::string path_;
};

// Builds one press in clef 4 with a register 12 keys up and Midi input; right is worked out as
// expected == pressed, so expected 22 with pressed 18 gives a wrong press.
JournalAnswer Press(LocalMs at, const std::string& note, int cls, int position, int expected,
                    int pressed, int attempt, int ms) {
    JournalAnswer a;
    a.at = at;
    a.clef = 4;
    a.note = note;
    a.cls = cls;
    a.position = position;
    a.expectedKey = expected;
    a.pressedKey = pressed;
    a.registerOffset = 12;
    a.attempt = attempt;
    a.right = expected == pressed;
    a.ms = ms;
    a.input = AnswerInput::Midi;
    return a;
}

// A Contralto trial of Anna on 2026-03-02: LA on position 16 misread as FA, then right;
// LA again right at once; Sib on position 17 right; one press of an abandoned trial.
JournalBatch AnnaTrial() {
    const LocalMs t0 = LocalMsOf(2026, 3, 2, 17, 30, 0);
    JournalBatch b;
    // A completed trial in clef 4 that ends 9000 ms after t0.
    b.trial = {"Anna", "00003 - Contralto", 4, t0, t0 + 9000, 13, 3, 1, 0.7, TrialEnd::Completed};
    b.answers = {
        Press(t0 + 1000, "LA", 1, 16, 22, 18, 1, 1000),   // FA pressed instead
        Press(t0 + 2500, "LA", 1, 16, 22, 22, 2, 2500),   // right at the second press
        Press(t0 + 4000, "LA", 1, 16, 22, 22, 1, 1500),   // right at once
        Press(t0 + 5200, "Sib", 3, 17, 23, 23, 1, 1200),  // right at once
    };
    return b;
}

// A file that does not exist yet is created at the current schema version, in WAL mode, with all
// nine tables.
TEST_F(JournalFile, ANewFileGetsTheSchemaOfItsVersion) {
    SqliteJournal j;
    const JournalOpening opening = j.open(path_);
    ASSERT_TRUE(opening.ok) << opening.reason;
    EXPECT_EQ(opening.setAside, "");
    // The schema version is kept in user_version, which is how later opens decide whether to
    // migrate.
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(SqliteJournal::kVersion));
    // WAL mode is stored in the file, so the separate read-only connection sees it as well.
    EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    for (const char* table : {"trials", "answers", "students", "profiles", "cell_totals",
                              "cell_times", "misreads", "day_totals", "day_times"})
        EXPECT_EQ(
            Query(std::string("SELECT count(*) FROM sqlite_schema WHERE name = '") + table + "'"),
            "1")
            << table;
}

TEST_F(JournalFile, AnEmptyFileIsMigratedFromTheStart) {
    // SQLite treats a zero-byte file as a new database, so it must be migrated in place rather
    // than set aside, which the next lines check.
    WriteBytes(path_, "");
    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(SqliteJournal::kVersion));
    EXPECT_FALSE(fs::exists(path_ + ".danneggiato"));
    EXPECT_TRUE(j.write(AnnaTrial()));
}

// A journal as the first version wrote it: its trials stay, and the second version's
// confusions and learning boxes are worked out from the presses it holds.
TEST_F(JournalFile, AFirstVersionJournalIsBroughtToTheCurrentOne) {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    // A version-1 journal built by hand, with its presses stored without a clef of their own.
    const char* version1 = R"sql(
CREATE TABLE students(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE profiles(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE trials(id INTEGER PRIMARY KEY, student INTEGER NOT NULL, profile INTEGER NOT NULL,
    clef INTEGER NOT NULL, started INTEGER NOT NULL, ended INTEGER NOT NULL,
    notes INTEGER NOT NULL, answered INTEGER NOT NULL, errors INTEGER NOT NULL,
    average REAL NOT NULL, outcome INTEGER NOT NULL);
CREATE INDEX trials_by_student ON trials(student, started);
CREATE TABLE answers(trial INTEGER NOT NULL, seq INTEGER NOT NULL, at INTEGER NOT NULL,
    note TEXT NOT NULL, cls INTEGER NOT NULL, position INTEGER NOT NULL,
    expected_key INTEGER NOT NULL, pressed_key INTEGER NOT NULL,
    register_offset INTEGER NOT NULL, attempt INTEGER NOT NULL, correct INTEGER NOT NULL,
    ms INTEGER NOT NULL, input INTEGER NOT NULL, PRIMARY KEY(trial, seq)) WITHOUT ROWID;
CREATE TABLE cell_totals(student INTEGER, clef INTEGER, position INTEGER, cls INTEGER,
    asked INTEGER NOT NULL, misread INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls)) WITHOUT ROWID;
CREATE TABLE cell_times(student INTEGER, clef INTEGER, position INTEGER, cls INTEGER,
    bucket INTEGER, n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls, bucket)) WITHOUT ROWID;
CREATE TABLE misreads(student INTEGER, clef INTEGER, position INTEGER, cls INTEGER,
    pressed_sample INTEGER, n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls, pressed_sample)) WITHOUT ROWID;
CREATE TABLE day_totals(student INTEGER, clef INTEGER, day INTEGER, notes INTEGER NOT NULL,
    asked INTEGER NOT NULL, misread INTEGER NOT NULL,
    PRIMARY KEY(student, clef, day)) WITHOUT ROWID;
CREATE TABLE day_times(student INTEGER, clef INTEGER, day INTEGER, bucket INTEGER,
    n INTEGER NOT NULL, PRIMARY KEY(student, clef, day, bucket)) WITHOUT ROWID;
INSERT INTO students VALUES(1, 'Anna');
INSERT INTO profiles VALUES(1, 'Default');
INSERT INTO trials VALUES(1, 1, 1, 4, 1000, 9000, 13, 2, 1, 0.7, 1);
-- Contralto FA3 (position 19, key 30 with the register 12 keys up): first MI4 pressed (key 41,
-- sample 53: the note read in Violino), then FA3 after 2 s; then LA3 right at once, slowly.
INSERT INTO answers VALUES(1, 1, 2000, 'FA', 1, 19, 30, 41, 12, 1, 0, 1000, 1);
INSERT INTO answers VALUES(1, 2, 3000, 'FA', 1, 19, 30, 30, 12, 2, 1, 2000, 1);
INSERT INTO answers VALUES(1, 3, 8000, 'LA', 1, 21, 34, 34, 12, 1, 1, 4000, 1);
PRAGMA user_version = 1;
)sql";
    // ASSERT stops the test if the script itself is wrong, before anything is blamed on the
    // migration.
    ASSERT_EQ(sqlite3_exec(db, version1, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    // Migration runs through every step up to version 3.
    EXPECT_EQ(Query("PRAGMA user_version"), "3");
    std::vector<JournalAnswer> answers;
    ASSERT_TRUE(j.forEachAnswer(
        "Anna", [&](const JournalTrial&, const JournalAnswer& a) { answers.push_back(a); }));
    ASSERT_EQ(answers.size(), 3u);
    // Written before presses had their own clef: each is in its trial's.
    EXPECT_EQ(answers[2].clef, 4);
    // Key 41 with offset 12 is sample 53, which is read as clef 1, so the first press records clef
    // 1 as its confusion; the right press has none (0).
    EXPECT_EQ(answers[0].confusedClef, 1);
    EXPECT_EQ(answers[1].confusedClef, 0);
    const auto t = j.tallies("Anna", 4, 0);
    ASSERT_TRUE(t);
    // The single misread becomes one confusion with clef 1.
    EXPECT_EQ(t->confusions, (std::vector<ConfusionTally>{{1, 1}}));
    // FA3 misread: box 1; LA3 right but slower than a glance: box 1 as well.
    const auto boxes = j.boxes("Anna", 4);
    ASSERT_TRUE(boxes);
    // Keys are {clef, position, class}; both notes of clef 4 end in box 1.
    EXPECT_EQ(*boxes, (std::map<NoteKey, int>{{{4, 19, 1}, 1}, {{4, 21, 1}, 1}}));
}

TEST_F(JournalFile, EachTrialMovesItsNotesBetweenBoxesAndCountsItsConfusions) {
    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    JournalBatch b = AnnaTrial();
    // The confusion is set by hand here, so the test checks how it is counted, not how it is
    // found.
    b.answers[0].confusedClef = 6;  // FA pressed for LA: the note read in Baritono
    // LA: misread (box 1), then right at once in 1,5 s (box 2); Sib right at once (box 2).
    ASSERT_TRUE(j.write(b));
    auto boxes = j.boxes("Anna", 4);
    ASSERT_TRUE(boxes);
    // After one write, both LA and Sib are in box 2.
    EXPECT_EQ(*boxes, (std::map<NoteKey, int>{{{4, 16, 1}, 2}, {{4, 17, 3}, 2}}));
    // The same again: LA back to 1 and up to 2, Sib up to 3.
    ASSERT_TRUE(j.write(b));
    boxes = j.boxes("Anna", 4);
    ASSERT_TRUE(boxes);
    // Replaying the batch: the misread drops LA to box 1 and its quick right answer lifts it back
    // to 2, while Sib climbs from 2 to 3.
    EXPECT_EQ(*boxes, (std::map<NoteKey, int>{{{4, 16, 1}, 2}, {{4, 17, 3}, 3}}));
    // A clef with no presses gives an empty map, not an absent one.
    EXPECT_EQ(j.boxes("Anna", 1), (std::map<NoteKey, int>{}));
    const auto t = j.tallies("Anna", 4, 0);
    ASSERT_TRUE(t);
    // The same confusion counted over the two writes gives {6, 2}.
    EXPECT_EQ(t->confusions, (std::vector<ConfusionTally>{{6, 2}}));
}

TEST_F(JournalFile, ATrialOfMixedClefsCountsEachPressInItsOwnClef) {
    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    // Anna's trial led by Contralto, its Sib read in Basso instead (position 13 there).
    JournalBatch b = AnnaTrial();
    b.trial.profile = "00004 - Miste Con-Bas";
    // Only the fourth press moves to clef 7; the trial itself stays in clef 4.
    b.answers[3].clef = 7;
    b.answers[3].position = 13;
    ASSERT_TRUE(j.write(b));
    EXPECT_EQ(j.boxes("Anna", 4), (std::map<NoteKey, int>{{{4, 16, 1}, 2}}));
    // Boxes follow each press's clef, not the trial's.
    EXPECT_EQ(j.boxes("Anna", 7), (std::map<NoteKey, int>{{{7, 13, 3}, 2}}));
    const auto contralto = j.tallies("Anna", 4, 0);
    const auto basso = j.tallies("Anna", 7, 0);
    ASSERT_TRUE(contralto && basso);
    ASSERT_EQ(basso->cells.size(), 1u);
    // 1200 ms falls in time bucket 120, just as 1500 and 2500 fall in 150 and 250 further down.
    EXPECT_EQ(basso->cells[0], (CellTally{13, 3, 1, 0, {{120, 1}}}));
    ASSERT_EQ(contralto->cells.size(), 1u);
    EXPECT_EQ(contralto->cells[0].position, 16);
    std::vector<int> clefs;
    ASSERT_TRUE(j.forEachAnswer(
        "Anna", [&](const JournalTrial&, const JournalAnswer& a) { clefs.push_back(a.clef); }));
    // Each press is given back with its own clef, in the order it was written.
    EXPECT_EQ(clefs, (std::vector<int>{4, 4, 4, 7}));
}

TEST_F(JournalFile, ATrialReadsBackWithItsPressesAndTotals) {
    {
        // The block closes this journal, so the reads below come from a second instance that only
        // sees what was stored on disk.
        SqliteJournal j;
        ASSERT_TRUE(j.open(path_).ok);
        ASSERT_TRUE(j.write(AnnaTrial()));
        // Another student and another clef of Anna stay apart.
        JournalBatch other = AnnaTrial();
        other.trial.student = "Bruno";
        // A different student, whose trials must not show up in the first student's reads.
        ASSERT_TRUE(j.write(other));
        JournalBatch violino = AnnaTrial();
        violino.trial.clef = 1;
        for (JournalAnswer& a : violino.answers) a.clef = 1;
        // Clef 1 and a Review kind, to check that kind is stored and that other clefs are kept
        // apart.
        violino.trial.kind = TrialKind::Review;
        ASSERT_TRUE(j.write(violino));
    }
    SqliteJournal j;  // a later start
    ASSERT_TRUE(j.open(path_).ok);

    std::vector<JournalTrial> trials;
    // Only the first student's two trials come back; the other student's trial is excluded.
    ASSERT_TRUE(j.forEachTrial("Anna", [&](const JournalTrial& t) { trials.push_back(t); }));
    ASSERT_EQ(trials.size(), 2u);
    // Comparing with a fresh batch shows that every trial field makes the round trip unchanged,
    // average included.
    EXPECT_EQ(trials[0], AnnaTrial().trial);
    EXPECT_EQ(trials[1].kind, TrialKind::Review);

    std::vector<JournalAnswer> answers;
    // The filter keeps only the clef 4 trial's presses, so the result can be compared with the
    // original four.
    ASSERT_TRUE(j.forEachAnswer("Anna", [&](const JournalTrial& t, const JournalAnswer& a) {
        if (t.clef == 4) answers.push_back(a);
    }));
    EXPECT_EQ(answers, AnnaTrial().answers);

    // fromDay is set a day before the trial, so that trial's day row is included.
    const auto t = j.tallies("Anna", 4, DayOf(LocalMsOf(2026, 3, 1)));
    ASSERT_TRUE(t);
    // LA: two notes shown, one misread; its right presses at 2500 and 1500 ms.
    // Sib: one note, right at 1200 ms.
    ASSERT_EQ(t->cells.size(), 2u);
    // LA is asked twice (its two first attempts) and misread once; the right presses at 2500 and
    // 1500 ms fill buckets 250 and 150.
    EXPECT_EQ(t->cells[0], (CellTally{16, 1, 2, 1, {{150, 1}, {250, 1}}}));
    EXPECT_EQ(t->cells[1], (CellTally{17, 3, 1, 0, {{120, 1}}}));
    // FA: key 18 in a register 12 keys up sounds sample 30.
    ASSERT_EQ(t->misreads.size(), 1u);
    // Pressed key 18 plus offset 12 gives sample 30 for the misread at position 16, class 1.
    EXPECT_EQ(t->misreads[0], (MisreadTally{16, 1, 30, 1}));
    ASSERT_EQ(t->days.size(), 1u);
    // The day row gathers the times of all three right presses.
    EXPECT_EQ(t->days[0],
              (DayTally{DayOf(LocalMsOf(2026, 3, 2)), 3, 3, 1, {{120, 1}, {150, 1}, {250, 1}}}));

    // Days before fromDay are left out; the staff totals keep every day.
    const auto later = j.tallies("Anna", 4, DayOf(LocalMsOf(2026, 3, 3)));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->days.empty());
    EXPECT_EQ(later->cells.size(), 2u);

    // A student with no trials gets empty tallies, not an absent result.
    const auto nobody = j.tallies("Carla", 4, 0);
    ASSERT_TRUE(nobody);
    EXPECT_EQ(*nobody, JournalTallies{});
}

TEST_F(JournalFile, ANewerJournalIsLeftAloneAndNotWritten) {
    {
        SqliteJournal j;
        ASSERT_TRUE(j.open(path_).ok);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    // The version is raised past what this code knows about, through a raw connection.
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    SqliteJournal j;
    const JournalOpening opening = j.open(path_);
    // A newer journal is refused without being migrated or set aside, and writes to it fail as
    // well.
    EXPECT_FALSE(opening.ok);
    EXPECT_EQ(opening.reason, "il diario è di una versione più recente di Velondo");
    EXPECT_FALSE(j.write(AnnaTrial()));
    // The refused open left the version exactly as it was.
    EXPECT_EQ(Query("PRAGMA user_version"), "7");
    EXPECT_FALSE(fs::exists(path_ + ".danneggiato"));
}

TEST_F(JournalFile, WhatIsNotAJournalIsSetAsideAndANewOneBegins) {
    // Each case builds a file at the path that is not a usable journal.
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"bytes that are no database",
         [this](const std::string& p) { WriteBytes(p, std::string(5000, 'x')); }},
        {"a database of something else",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE spesa(cosa TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    // n counts how many files have been set aside so far in this folder.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path_);
        // The size is taken before opening, so the set-aside copy can be checked to hold every
        // byte.
        const auto before = fs::file_size(path_);
        {
            SqliteJournal j;
            const JournalOpening opening = j.open(path_);
            ASSERT_TRUE(opening.ok) << opening.reason;
            // The first one aside takes the plain name, the next ones a number.
            const std::string aside = path_ + ".danneggiato" + (n++ ? std::to_string(n) : "");
            EXPECT_EQ(opening.setAside, aside);
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_EQ(fs::file_size(aside), before);
            // The new journal started in place of the set-aside one takes writes.
            EXPECT_TRUE(j.write(AnnaTrial()));
        }
        // Only the new journal and its WAL companions are removed, so the next case still finds
        // the earlier set-aside copy.
        fs::remove(path_);
        fs::remove(path_ + "-wal");
        fs::remove(path_ + "-shm");
    }
}

TEST_F(JournalFile, DamageFoundByAWriteSetsTheFileAsideAndTheTrialGoesToANewOne) {
    {
        SqliteJournal j;
        ASSERT_TRUE(j.open(path_).ok);
        // Forty trials make the file grow well past its first page.
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(j.write(AnnaTrial()));
    }
    // Every page after the first (the header and the schema) overwritten.
    const auto size = fs::file_size(path_);
    {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        // The first 4096 bytes are kept, so the file still opens and the damage shows only when it
        // is used.
        f.seekp(4096);
        const std::string junk(size - 4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    SqliteJournal j;
    // Opening still succeeds, because the header and schema survive.
    ASSERT_TRUE(j.open(path_).ok);
    // The write notices the damage, sets the file aside, and lands in a new journal.
    EXPECT_TRUE(j.write(AnnaTrial()));
    EXPECT_EQ(j.takeSetAside(), path_ + ".danneggiato");
    // The set-aside path is handed out once; the next call gets an empty string.
    EXPECT_EQ(j.takeSetAside(), "");  // told once
    std::vector<JournalTrial> trials;
    ASSERT_TRUE(j.forEachTrial("Anna", [&](const JournalTrial& t) { trials.push_back(t); }));
    // The new journal holds only the trial just written.
    EXPECT_EQ(trials.size(), 1u);
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
}

TEST_F(JournalFile, ALockedJournalRefusesTheWriteUntilItIsFree) {
    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    sqlite3* other = nullptr;
    sqlite3_open(path_.c_str(), &other);
    // The other connection keeps an exclusive lock until its COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const FileOutcome locked = j.write(AnnaTrial());
    // The write gives up with a reason instead of waiting for the lock.
    EXPECT_FALSE(locked);
    EXPECT_EQ(locked.reason, "il diario è aperto da un altro programma");

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(j.write(AnnaTrial()));
    int trials = 0;
    ASSERT_TRUE(j.forEachTrial("Anna", [&](const JournalTrial&) { ++trials; }));
    // One trial: the refused write left nothing behind.
    EXPECT_EQ(trials, 1);
}

TEST_F(JournalFile, AFolderThatCannotBeWrittenKeepsNoJournal) {
    // Folder permissions do not stop root, so the check would mean nothing there.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    // Read and execute only: the folder can be listed, but no file can be created in it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    SqliteJournal j;
    const JournalOpening opening = j.open(path_);
    // Permissions are restored right after open, so TearDown can remove the folder whatever the
    // checks below do.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_FALSE(opening.ok);
    EXPECT_EQ(opening.reason, "la cartella dei dati non si può scrivere");
    EXPECT_FALSE(j.write(AnnaTrial()));
}

// A trial the disk refuses (the process may grow no file past a size) is written whole or not
// at all: the journal keeps every trial written before and takes the refused one later.
TEST_F(JournalFile, AFullDiskRefusesTheTrialAndLeavesTheJournalWhole) {
    {
        SqliteJournal j;
        ASSERT_TRUE(j.open(path_).ok);
        ASSERT_TRUE(j.write(AnnaTrial()));
    }
    JournalBatch big = AnnaTrial();
    // Adds 3000 copies of the first four presses, enough to pass the 64 KiB limit set in the
    // child.
    for (int i = 0; i < 3000; ++i) big.answers.push_back(big.answers[i % 4]);

    // The file-size limit is set in a child, so it never reaches the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        SqliteJournal j;
        // The journal is opened before the limit is set, so only the write meets it.
        if (!j.open(path_).ok) ::_exit(2);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const FileOutcome full = j.write(big);
        ::_exit(full ? 1 : full.reason.empty() ? 3 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have exited on its own; a signal would mean the limit killed it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write was answered as done, 3: with no reason";

    SqliteJournal j;
    ASSERT_TRUE(j.open(path_).ok);
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
    int trials = 0;
    ASSERT_TRUE(j.forEachTrial("Anna", [&](const JournalTrial&) { ++trials; }));
    // The refused batch left nothing behind.
    EXPECT_EQ(trials, 1);
    // Without the limit, the same batch goes in.
    EXPECT_TRUE(j.write(big));
    const auto t = j.tallies("Anna", 4, 0);
    ASSERT_TRUE(t);
    // LA is shown twice in each trial's first four presses and twice in every four added.
    EXPECT_EQ(t->cells[0].asked, 2 + (2 + 3000 / 4 * 2));
}

// A child writes trials as fast as it can and says which ones were answered as written; it is
// killed at random moments. Every time the journal opens whole, with each of those trials and
// its presses, and totals that agree with the presses.
TEST_F(JournalFile, AKillAtAnyMomentLeavesEveryWrittenTrial) {
    // A fixed seed makes the kill times repeat from run to run.
    std::mt19937 random(20261213);
    std::set<LocalMs> written;
    // Trial ids keep rising across rounds, so every trial is unique.
    LocalMs next = 1;
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SqliteJournal j;
            if (!j.open(path_).ok) ::_exit(2);
            for (LocalMs id = next;; ++id) {
                JournalBatch b = AnnaTrial();
                // The id serves as the trial's start time, which identifies it on reading.
                b.trial.started = id;
                // id % 50 extra presses make batch sizes vary from 4 to 53.
                for (int i = 0; i < static_cast<int>(id % 50); ++i)
                    b.answers.push_back(b.answers[static_cast<size_t>(i % 4)]);
                // A failed write ends the child on its own, which the parent's WIFSIGNALED check
                // reports.
                if (!j.write(b)) ::_exit(3);
                // An id reaches the pipe only after write answered done, so every id read is a
                // trial promised to be in the journal.
                if (::write(pipeFds[1], &id, sizeof id) != sizeof id) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        // The kill comes after 20 to 169 ms, at a different point in the write each time.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit code instead of a signal means open or write failed in the child.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        // Every id that reached the pipe before the kill is gathered.
        LocalMs id = 0;
        while (::read(pipeFds[0], &id, sizeof id) == sizeof id) written.insert(id);
        ::close(pipeFds[0]);

        SqliteJournal j;
        ASSERT_TRUE(j.open(path_).ok);
        EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
        std::set<LocalMs> found;
        std::map<LocalMs, size_t> presses;
        // Counts the first-attempt presses of every stored trial, including ones written but
        // killed before they were reported.
        int firstPresses = 0;
        ASSERT_TRUE(j.forEachAnswer("Anna", [&](const JournalTrial& t, const JournalAnswer& a) {
            found.insert(t.started);
            ++presses[t.started];
            firstPresses += a.attempt == 1;
        }));
        for (LocalMs w : written) {
            ASSERT_TRUE(found.count(w)) << "trial " << w << " lost in round " << round;
            // Each reported trial has all its presses: the four base ones plus id % 50.
            EXPECT_EQ(presses[w], 4 + static_cast<size_t>(w % 50));
        }
        const auto t = j.tallies("Anna", 4, 0);
        ASSERT_TRUE(t);
        int asked = 0;
        for (const CellTally& c : t->cells) asked += c.asked;
        // The totals must agree with the presses actually stored, so no write left them half
        // updated.
        EXPECT_EQ(asked, firstPresses);
        // The next round starts after the highest stored id, so no id is used twice.
        next = found.empty() ? 1 : *found.rbegin() + 1;
    }
    // Over twelve rounds, more than twelve trials must have been confirmed as written.
    EXPECT_GT(written.size(), 12u);
}

}  // namespace
}  // namespace velondo
