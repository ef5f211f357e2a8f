/*
 * Implements the journal port on an SQLite file kept in write-ahead-log mode. open brings the
 * schema up to kVersion through kMigrations in one transaction, and a file found damaged is
 * renamed aside and replaced by a fresh one. write stores each trial batch, its presses and the
 * per-student, per-clef running totals in a single transaction. These totals cover cells, time
 * buckets, misreads, days, confusions and learning boxes, so tallies reads statistics back without
 * rescanning the presses. The Statement wrapper and the Failure exception carry every SQLite error
 * code up to the public methods, which turn it into a FileOutcome, an empty optional or false.
 */
#include "journal/sqlite/sqlite_journal.h"

#include "practice/confusion.h"
#include "practice/leitner.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <concepts>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace velondo::journal {

namespace {

// Each step takes the journal from version i to i + 1; a new file takes them all.
constexpr const char* kMigrations[] = {
    // 0 → 1: trials and their presses, with the running totals of the statistics.
    R"sql(
CREATE TABLE students(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE profiles(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE trials(
    id INTEGER PRIMARY KEY,
    student INTEGER NOT NULL REFERENCES students(id),
    profile INTEGER NOT NULL REFERENCES profiles(id),
    clef INTEGER NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER NOT NULL,
    notes INTEGER NOT NULL,
    answered INTEGER NOT NULL,
    errors INTEGER NOT NULL,
    average REAL NOT NULL,
    outcome INTEGER NOT NULL);
CREATE INDEX trials_by_student ON trials(student, started);
CREATE TABLE answers(
    trial INTEGER NOT NULL REFERENCES trials(id),
    seq INTEGER NOT NULL,
    at INTEGER NOT NULL,
    note TEXT NOT NULL,
    cls INTEGER NOT NULL,
    position INTEGER NOT NULL,
    expected_key INTEGER NOT NULL,
    pressed_key INTEGER NOT NULL,
    register_offset INTEGER NOT NULL,
    attempt INTEGER NOT NULL,
    correct INTEGER NOT NULL,
    ms INTEGER NOT NULL,
    input INTEGER NOT NULL,
    PRIMARY KEY(trial, seq)) WITHOUT ROWID;
CREATE TABLE cell_totals(
    student INTEGER, clef INTEGER, position INTEGER, cls INTEGER,
    asked INTEGER NOT NULL, misread INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls)) WITHOUT ROWID;
CREATE TABLE cell_times(
    student INTEGER, clef INTEGER, position INTEGER, cls INTEGER, bucket INTEGER,
    n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls, bucket)) WITHOUT ROWID;
CREATE TABLE misreads(
    student INTEGER, clef INTEGER, position INTEGER, cls INTEGER, pressed_sample INTEGER,
    n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls, pressed_sample)) WITHOUT ROWID;
CREATE TABLE day_totals(
    student INTEGER, clef INTEGER, day INTEGER,
    notes INTEGER NOT NULL, asked INTEGER NOT NULL, misread INTEGER NOT NULL,
    PRIMARY KEY(student, clef, day)) WITHOUT ROWID;
CREATE TABLE day_times(
    student INTEGER, clef INTEGER, day INTEGER, bucket INTEGER,
    n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, day, bucket)) WITHOUT ROWID;
)sql",
    // 1 → 2: clef confusions, and the learning box of each note. The presses written before
    // are read once to fill them (FillVersion2).
    R"sql(
ALTER TABLE trials ADD COLUMN kind INTEGER NOT NULL DEFAULT 0;
ALTER TABLE answers ADD COLUMN confused_clef INTEGER NOT NULL DEFAULT 0;
CREATE TABLE confusions(
    student INTEGER, clef INTEGER, read_as INTEGER,
    n INTEGER NOT NULL,
    PRIMARY KEY(student, clef, read_as)) WITHOUT ROWID;
CREATE TABLE note_boxes(
    student INTEGER, clef INTEGER, position INTEGER, cls INTEGER,
    box INTEGER NOT NULL,
    PRIMARY KEY(student, clef, position, cls)) WITHOUT ROWID;
)sql",
    // 2 → 3: the clef of each press, which a trial of mixed clefs changes from note to note;
    // 0 in the presses written before, which were all in their trial's clef.
    R"sql(
ALTER TABLE answers ADD COLUMN clef INTEGER NOT NULL DEFAULT 0;
)sql",
};
// kVersion must equal the number of steps; begin indexes kMigrations[v] for every v below
// kVersion.
static_assert(std::size(kMigrations) == SqliteJournal::kVersion);

bool Damaged(int code) {
    // Extended result codes keep the primary code in the low byte, so masking makes every extended
    // form of SQLITE_CORRUPT or SQLITE_NOTADB count as damage.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Why an operation failed, in words for the message box.
std::string Reason(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: return "il disco è pieno";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "il diario è aperto da un altro programma";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return "la cartella dei dati non si può scrivere";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "il diario è danneggiato";
        case SQLITE_IOERR: return "errore di scrittura sul disco";
        // Any other code is shown with SQLite's own text for it.
        default: return std::string("errore del diario (") + sqlite3_errstr(code) + ")";
    }
}

// A failure of the database, with its code.
struct Failure {
    // Thrown by the helpers below and caught by the public methods, which roll back the
    // transaction and pick the message.
    int code;
};

// Owns one prepared statement and finalizes it when destroyed; copying is deleted, so each handle
// is finalized exactly once.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
        if (rc != SQLITE_OK) throw Failure{rc};
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(s_); }

    // Any integral type, bool included, is bound as a 64-bit integer.
    template <std::integral T>
    Statement& bind(int i, T v) {
        sqlite3_bind_int64(s_, i, static_cast<sqlite3_int64>(v));
        return *this;
    }
    Statement& bind(int i, double v) {
        sqlite3_bind_double(s_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound.
        // Passing the length keeps any embedded nulls.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Any other code, such as SQLITE_BUSY once the busy timeout has passed, is thrown.
        throw Failure{rc};
    }
    // Binds the values to ?1, ?2, … in order.
    template <typename... V>
    void bindAll(const V&... values) {
        // The fold expression runs left to right, so bindAll(a, b) binds a to ?1 and b to ?2.
        int i = 0;
        (bind(++i, values), ...);
    }
    // Binds the values to ?1, ?2, … in order and runs the statement.
    template <typename... V>
    void runWith(const V&... values) {
        bindAll(values...);
        run();
    }
    // Resetting keeps the bindings; AddBoxes rebinds all four parameters before each new step.
    void reset() { sqlite3_reset(s_); }
    // Runs a statement that returns no row, then makes it ready for new values.
    void run() {
        // Steps once and ignores any row returned.
        step();
        sqlite3_reset(s_);
    }
    long long integer(int i) const { return sqlite3_column_int64(s_, i); }
    int number(int i) const { return sqlite3_column_int(s_, i); }
    double real(int i) const { return sqlite3_column_double(s_, i); }
    std::string text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        // A NULL column gives an empty string; the byte count is read after the text so that it
        // matches the text returned.
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s_, i))) : std::string();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw Failure{rc};
}

int UserVersion(sqlite3* db) {
    Statement s(db, "PRAGMA user_version");
    // A new file has user_version 0, which begin treats as needing every migration.
    return s.step() ? s.number(0) : 0;
}

// The id of a name in a table of names, made when missing.
long long NameId(sqlite3* db, const char* table, const std::string& name) {
    // The insert does nothing when the name already exists; the id is then read back by name
    // either way. 0 comes back only if the select finds no row.
    const std::string insert =
        std::string("INSERT INTO ") + table + "(name) VALUES(?) ON CONFLICT(name) DO NOTHING";
    Statement(db, insert.c_str()).bind(1, name).run();
    const std::string select = std::string("SELECT id FROM ") + table + " WHERE name = ?";
    Statement s(db, select.c_str());
    s.bind(1, name);
    return s.step() ? s.integer(0) : 0;
}

// The id of a student already in the journal; nullopt for one never seen.
std::optional<long long> StudentId(sqlite3* db, const std::string& name) {
    // Unlike NameId this never inserts, so reading statistics for an unknown name adds no student.
    Statement s(db, "SELECT id FROM students WHERE name = ?");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Any successful stat counts as existing, whatever the kind of entry.
    return ::stat(path.c_str(), &st) == 0;
}

// The trial's totals added to the running ones, summed first within the batch.
void AddBoxes(sqlite3* db, long long student, long long clef,
              const std::vector<JournalAnswer>& answers);
// Declared here because the per-clef AddTotals calls these before they are defined.
void AddConfusions(sqlite3* db, long long student, long long clef,
                   const std::map<int, int>& readAs);

void AddTotals(sqlite3* db, long long student, long long clef,
               const std::vector<JournalAnswer>& answers);

// The clef a press was read in.
int ClefOf(const JournalTrial& t, const JournalAnswer& a) { return a.clef != 0 ? a.clef : t.clef; }

// The totals are kept per clef: a trial of mixed clefs adds to each of its clefs.
void AddTotals(sqlite3* db, long long student, const JournalBatch& batch) {
    // Presses are grouped by clef. A press with clef 0, as stored before version 3, counts in its
    // trial's clef.
    std::map<int, std::vector<JournalAnswer>> byClef;
    for (const JournalAnswer& a : batch.answers) byClef[ClefOf(batch.trial, a)].push_back(a);
    for (const auto& [clef, answers] : byClef) AddTotals(db, student, clef, answers);
}

// Counts the batch in memory, then upserts each key once, adding to the stored totals. Only first
// attempts count as asked or misread; only right presses count as notes and give a time bucket.
// Example: a note missed on attempt 1 and then answered adds asked 1 and misread 1 to its cell and
// day, plus notes 1 and one time-bucket count from the right press.
void AddTotals(sqlite3* db, long long student, long long clef,
               const std::vector<JournalAnswer>& answers) {
    using Cell = std::pair<int, int>;  // position, class
    struct Counts {
        int asked = 0, misread = 0, notes = 0;
    };
    std::map<Cell, Counts> cells;
    std::map<std::tuple<int, int, int>, int> cellTimes, misreads;
    std::map<int, Counts> days;
    std::map<std::pair<int, int>, int> dayTimes;
    std::map<int, int> confusions;  // the clef read instead → presses
    for (const JournalAnswer& a : answers) {
        // A confusion is counted on any attempt, not only the first.
        if (a.confusedClef != 0) ++confusions[a.confusedClef];
        const Cell cell{a.position, a.cls};
        // Days follow each press's own time, so a trial that crosses midnight is split between two
        // days.
        const int day = DayOf(a.at);
        Counts& c = cells[cell];
        Counts& d = days[day];
        if (a.attempt == 1) {
            ++c.asked;
            ++d.asked;
            if (!a.right) {
                ++c.misread;
                ++d.misread;
                // Keyed by the pressed key plus the register offset in use, the same sum
                // FillVersion2 reads back as the sample.
                ++misreads[{a.position, a.cls, a.pressedKey + a.registerOffset}];
            }
        }
        if (a.right) {
            ++d.notes;
            ++cellTimes[{a.position, a.cls, TimeBucket(a.ms)}];
            ++dayTimes[{day, TimeBucket(a.ms)}];
        }
    }
    // ?5 and ?6 are reused in the update clause, so on a conflict the batch's counts are added to
    // the stored ones instead of replacing them.
    Statement cellTotal(db,
                        "INSERT INTO cell_totals VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                        "ON CONFLICT DO UPDATE SET asked = asked + ?5, misread = misread + ?6");
    for (const auto& [cell, c] : cells)
        cellTotal.runWith(student, clef, cell.first, cell.second, c.asked, c.misread);
    Statement cellTime(db,
                       "INSERT INTO cell_times VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                       "ON CONFLICT DO UPDATE SET n = n + ?6");
    for (const auto& [key, n] : cellTimes)
        cellTime.runWith(student, clef, std::get<0>(key), std::get<1>(key), std::get<2>(key), n);
    Statement misread(db,
                      "INSERT INTO misreads VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                      "ON CONFLICT DO UPDATE SET n = n + ?6");
    for (const auto& [key, n] : misreads)
        misread.runWith(student, clef, std::get<0>(key), std::get<1>(key), std::get<2>(key), n);
    Statement dayTotal(db,
                       "INSERT INTO day_totals VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                       "ON CONFLICT DO UPDATE SET notes = notes + ?4, asked = asked + ?5, "
                       "misread = misread + ?6");
    for (const auto& [day, d] : days)
        dayTotal.runWith(student, clef, day, d.notes, d.asked, d.misread);
    Statement dayTime(db,
                      "INSERT INTO day_times VALUES(?1, ?2, ?3, ?4, ?5) "
                      "ON CONFLICT DO UPDATE SET n = n + ?5");
    for (const auto& [key, n] : dayTimes) dayTime.runWith(student, clef, key.first, key.second, n);
    // Confusions and boxes join the transaction that insert has open, so they commit or roll back
    // with the rest.
    AddConfusions(db, student, clef, confusions);
    AddBoxes(db, student, clef, answers);
}

// The learning boxes after a batch's first presses, from those the notes were in.
void AddBoxes(sqlite3* db, long long student, long long clef,
              const std::vector<JournalAnswer>& answers) {
    // A note starts from its stored box, or 1 if it has none; the box is looked up only on the
    // note's first appearance in the batch. Each further first attempt of that note in the batch
    // advances from the box reached so far.
    std::map<NoteKey, int> boxes;
    Statement current(db,
                      "SELECT box FROM note_boxes "
                      "WHERE student = ? AND clef = ? AND position = ? AND cls = ?");
    for (const JournalAnswer& a : answers) {
        if (a.attempt != 1) continue;  // a later press on the same note says nothing new
        const NoteKey note{static_cast<int>(clef), a.position, a.cls};
        // fresh is true only for a note not yet met in this batch, which is when the stored box
        // must be read.
        auto [at, fresh] = boxes.try_emplace(note, 1);
        if (fresh) {
            current.bindAll(student, clef, a.position, a.cls);
            if (current.step()) at->second = current.number(0);
            // Reset so that the statement can be bound again for the next new note.
            current.reset();
        }
        at->second = practice::NextBox(at->second, a.right, a.ms);
    }
    Statement keep(db,
                   "INSERT INTO note_boxes VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT DO UPDATE SET box = ?5");
    for (const auto& [note, box] : boxes) keep.runWith(student, clef, note.position, note.cls, box);
}

void AddConfusions(sqlite3* db, long long student, long long clef,
                   const std::map<int, int>& readAs) {
    Statement add(db,
                  "INSERT INTO confusions VALUES(?1, ?2, ?3, ?4) "
                  "ON CONFLICT DO UPDATE SET n = n + ?4");
    for (const auto& [other, n] : readAs) add.runWith(student, clef, other, n);
}

// Version 2's confusions and boxes from the presses written before it, replayed in order.
void FillVersion2(sqlite3* db) {
    struct Press {
        long long student, clef, trial, seq;
        int position, cls, sample, attempt, ms;
        bool right;
    };
    std::vector<Press> presses;
    {
        Statement all(db,
                      "SELECT t.student, t.clef, a.trial, a.seq, a.position, a.cls, "
                      "a.pressed_key + a.register_offset, a.attempt, a.correct, a.ms "
                      "FROM trials t JOIN answers a ON a.trial = t.id "
                      "ORDER BY t.started, t.id, a.seq");
        // Columns are read out of order: ms is column 9 and correct is column 8.
        while (all.step())
            presses.push_back({all.integer(0), all.integer(1), all.integer(2), all.integer(3),
                               all.number(4), all.number(5), all.number(6), all.number(7),
                               all.number(9), all.number(8) != 0});
    }
    std::map<std::tuple<long long, long long, int>, int> confusions;
    std::map<std::pair<long long, NoteKey>, int> boxes;
    Statement mark(db, "UPDATE answers SET confused_clef = ? WHERE trial = ? AND seq = ?");
    for (const Press& p : presses) {
        // Uses the trial's clef: answers get a clef column only at version 3, which comes after
        // this fill.
        const int clef = static_cast<int>(p.clef);
        // Every wrong press, on any attempt, is checked; a confusion both marks the stored press
        // and adds to the count.
        if (!p.right)
            if (const auto other = practice::ConfusedClef(clef, p.position, p.cls, p.sample)) {
                mark.runWith(*other, p.trial, p.seq);
                ++confusions[{p.student, p.clef, *other}];
            }
        // Boxes are replayed from first attempts only, oldest trial first, with each note starting
        // in box 1.
        if (p.attempt == 1) {
            int& box =
                boxes.try_emplace({p.student, NoteKey{clef, p.position, p.cls}}, 1).first->second;
            box = practice::NextBox(box, p.right, p.ms);
        }
    }
    // Plain inserts are enough: the migration has just created these tables empty, and each key
    // occurs once in the maps.
    Statement addConfusion(db, "INSERT INTO confusions VALUES(?, ?, ?, ?)");
    for (const auto& [key, n] : confusions)
        addConfusion.runWith(std::get<0>(key), std::get<1>(key), std::get<2>(key), n);
    Statement addBox(db, "INSERT INTO note_boxes VALUES(?, ?, ?, ?, ?)");
    for (const auto& [key, box] : boxes)
        addBox.runWith(key.first, key.second.clef, key.second.position, key.second.cls, box);
}

// Reads the eleven trial columns in the order of kTrialColumns, starting at column first.
JournalTrial TrialOf(const Statement& s, int first) {
    JournalTrial t;
    t.student = s.text(first);
    t.profile = s.text(first + 1);
    t.clef = s.number(first + 2);
    t.started = s.integer(first + 3);
    t.ended = s.integer(first + 4);
    t.notes = s.number(first + 5);
    t.answered = s.number(first + 6);
    t.errors = s.number(first + 7);
    t.average = s.real(first + 8);
    t.end = static_cast<TrialEnd>(s.number(first + 9));
    t.kind = static_cast<TrialKind>(s.number(first + 10));
    return t;
}

// TrialOf depends on this order. kTrialColumnCount must match it so that forEachAnswer finds the
// answer columns that follow.
constexpr const char* kTrialColumns =
    "s.name, p.name, t.clef, t.started, t.ended, t.notes, t.answered, t.errors, t.average, "
    "t.outcome, t.kind";
constexpr int kTrialColumnCount = 11;

}  // namespace

SqliteJournal::~SqliteJournal() { close(); }

// db_ is set to null so that a second close does nothing; sqlite3_close_v2 waits to release the
// connection until its open statements are finalized.
void SqliteJournal::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Tries once. Only when the failure is damage is the file renamed aside and a fresh one opened. If
// the rename fails, the first failure is returned; setAside tells the caller the name the old file
// was given.
JournalOpening SqliteJournal::open(const std::string& path) {
    close();
    path_ = path;
    bool damaged = false;
    JournalOpening opening = begin(&damaged);
    if (!damaged) return opening;
    const std::string aside = setAside();
    if (aside.empty()) return opening;
    opening = begin(&damaged);
    opening.setAside = aside;
    return opening;
}

// Opens or creates the file, checks that it can be written, switches to WAL and migrates under an
// immediate transaction. Any Failure closes the handle and becomes a reason, and *damaged is set
// for the corruption codes.
JournalOpening SqliteJournal::begin(bool* damaged) {
    JournalOpening opening;
    *damaged = false;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (rc != SQLITE_OK) throw Failure{rc};
        if (sqlite3_db_readonly(db_, "main") == 1) throw Failure{SQLITE_READONLY};
        // Another connection's lock is waited on for up to kBusyMs before a call fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, kBusyMs);
        {
            // A journal in the write-ahead log: a kill leaves every committed trial.
            Statement wal(db_, "PRAGMA journal_mode = WAL");
            // If the mode comes back as anything but wal, the open fails as SQLITE_CANTOPEN
            // instead of going on in another mode.
            if (!wal.step() || wal.text(0) != "wal") throw Failure{SQLITE_CANTOPEN};
        }
        // Each trial reaches the disk before the write is answered: not even a power cut
        // takes it back.
        Exec(db_, "PRAGMA synchronous = FULL");
        // BEGIN IMMEDIATE takes the write lock at once, so two connections to the same file cannot
        // both migrate it.
        Exec(db_, "BEGIN IMMEDIATE");
        try {
            const int version = UserVersion(db_);
            // A file from a newer schema is left as it is and closed. This failure does not go
            // through Failure, so it never counts as damage.
            if (version > kVersion) {
                Exec(db_, "ROLLBACK");
                close();
                opening.ok = false;
                opening.reason = "il diario è di una versione più recente di Velondo";
                return opening;
            }
            // Version 0 with no tables is a new, empty file. Version 0 with tables is thrown as
            // SQLITE_NOTADB, which counts as damage, so open sets the file aside.
            if (version == 0) {
                Statement tables(db_, "SELECT count(*) FROM sqlite_schema");
                // A database with tables of its own but no version is not a journal.
                if (tables.step() && tables.integer(0) > 0) throw Failure{SQLITE_NOTADB};
            }
            // Each step runs its script, then its fill, then records the new version, all in one
            // transaction, so any failure leaves the file at its old version. Example: a version-1
            // file runs kMigrations[1], FillVersion2 and kMigrations[2], and ends at 3.
            for (int v = version; v < kVersion; ++v) {
                Exec(db_, kMigrations[v]);
                // FillVersion2 runs right after the script that creates the confusions and
                // note_boxes tables.
                if (v + 1 == 2) FillVersion2(db_);
                Exec(db_, ("PRAGMA user_version = " + std::to_string(v + 1)).c_str());
            }
            Exec(db_, "COMMIT");
        } catch (const Failure&) {
            // The rollback bypasses Exec, so a failing rollback cannot replace the original code.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const Failure& f) {
        close();
        opening.ok = false;
        opening.reason = Reason(f.code);
        *damaged = Damaged(f.code);
    }
    return opening;
}

std::string SqliteJournal::setAside() {
    close();
    // Takes the first free name: the path with ".danneggiato", then with 2, 3 and so on appended.
    // A leftover -wal under a candidate name also makes it taken.
    std::string aside = path_ + ".danneggiato";
    for (int n = 2; FileExists(aside) || FileExists(aside + "-wal"); ++n)
        aside = path_ + ".danneggiato" + std::to_string(n);
    // If the main file cannot be renamed, the empty name makes the callers keep the original
    // failure.
    if (std::rename(path_.c_str(), aside.c_str()) != 0) return {};
    // The log belongs to the damaged file: a new journal must never replay it.
    std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
    // The shared-memory index is deleted, not moved with the file.
    std::remove((path_ + "-shm").c_str());
    return aside;
}

FileOutcome SqliteJournal::write(const JournalBatch& batch) {
    // A journal that failed to open is tried again on each write, with the path kept from the last
    // open; a file set aside meanwhile waits in setAside_ for takeSetAside.
    if (!db_) {
        // Opening failed before (a lock, a full disk): it may work now.
        if (path_.empty()) return FileOutcome::Failed("il diario non è aperto");
        const JournalOpening opening = open(path_);
        if (!opening.setAside.empty()) setAside_ = opening.setAside;
        if (!opening.ok) return FileOutcome::Failed(opening.reason);
    }
    const int rc = insert(batch);
    if (rc == SQLITE_OK) return FileOutcome::Done();
    // Only damage leads to setting the file aside; other errors, such as a full disk, return the
    // batch to the caller's queue.
    if (!Damaged(rc)) return FileOutcome::Failed(Reason(rc));
    // Set aside now, and the trial goes to a new journal instead of failing for ever.
    const std::string aside = setAside();
    if (aside.empty()) return FileOutcome::Failed(Reason(rc));
    setAside_ = aside;
    bool damaged = false;
    // begin is called directly because the file has just been set aside; a second damage in the
    // same write is not set aside again.
    const JournalOpening opening = begin(&damaged);
    if (!opening.ok) return FileOutcome::Failed(opening.reason);
    const int again = insert(batch);
    return again == SQLITE_OK ? FileOutcome::Done() : FileOutcome::Failed(Reason(again));
}

// Returns the name and clears it, so each file set aside is reported once.
std::string SqliteJournal::takeSetAside() { return std::exchange(setAside_, {}); }

// The trial, its presses and all totals go in one immediate transaction; any Failure rolls it all
// back and returns its code, so a batch is in the journal either whole or not at all.
int SqliteJournal::insert(const JournalBatch& batch) {
    try {
        Exec(db_, "BEGIN IMMEDIATE");
        try {
            const JournalTrial& t = batch.trial;
            const long long student = NameId(db_, "students", t.student);
            const long long profile = NameId(db_, "profiles", t.profile);
            Statement trial(db_,
                            "INSERT INTO trials(student, profile, clef, started, ended, notes, "
                            "answered, errors, average, outcome, kind) "
                            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            trial.runWith(student, profile, t.clef, t.started, t.ended, t.notes, t.answered,
                          t.errors, t.average, static_cast<int>(t.end), static_cast<int>(t.kind));
            // id is INTEGER PRIMARY KEY, so the new row's rowid is the trial's id. Presses are
            // numbered from 1 in batch order.
            const long long id = sqlite3_last_insert_rowid(db_);
            Statement answer(
                db_, "INSERT INTO answers VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            long long seq = 0;
            // The clef stored is the resolved one, so rows written now never hold 0.
            for (const JournalAnswer& a : batch.answers)
                answer.runWith(id, ++seq, a.at, a.note, a.cls, a.position, a.expectedKey,
                               a.pressedKey, a.registerOffset, a.attempt, a.right ? 1 : 0, a.ms,
                               static_cast<int>(a.input), a.confusedClef, ClefOf(t, a));
            AddTotals(db_, student, batch);
            Exec(db_, "COMMIT");
        } catch (const Failure&) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const Failure& f) {
        return f.code;
    }
    return SQLITE_OK;
}

// Reads one student's totals for one clef inside a single read transaction, so no write lands
// between the queries. An unknown student gives empty tallies; nullopt means no open journal or a
// failed query. Only days from fromDay on are read.
std::optional<JournalTallies> SqliteJournal::tallies(const std::string& student, int clef,
                                                     int fromDay) {
    if (!db_) return std::nullopt;
    JournalTallies t;
    try {
        Exec(db_, "BEGIN");
        const std::optional<long long> id = StudentId(db_, student);
        if (id) {
            Statement cells(db_,
                            "SELECT position, cls, asked, misread FROM cell_totals "
                            "WHERE student = ? AND clef = ? ORDER BY position, cls");
            cells.bind(1, *id).bind(2, clef);
            // Maps each cell to its index so that the time buckets, read by a separate query,
            // attach to it; a bucket whose cell has no totals row is skipped.
            std::map<std::pair<int, int>, size_t> at;
            while (cells.step()) {
                at[{cells.number(0), cells.number(1)}] = t.cells.size();
                t.cells.push_back(
                    {cells.number(0), cells.number(1), cells.number(2), cells.number(3), {}});
            }
            Statement times(db_,
                            "SELECT position, cls, bucket, n FROM cell_times "
                            "WHERE student = ? AND clef = ? ORDER BY position, cls, bucket");
            times.bind(1, *id).bind(2, clef);
            while (times.step()) {
                auto cell = at.find({times.number(0), times.number(1)});
                if (cell != at.end())
                    t.cells[cell->second].times.emplace_back(times.number(2), times.number(3));
            }
            Statement misreads(db_,
                               "SELECT position, cls, pressed_sample, n FROM misreads "
                               "WHERE student = ? AND clef = ? "
                               "ORDER BY position, cls, pressed_sample");
            misreads.bind(1, *id).bind(2, clef);
            while (misreads.step())
                t.misreads.push_back({misreads.number(0), misreads.number(1), misreads.number(2),
                                      misreads.number(3)});
            Statement confusions(db_,
                                 "SELECT read_as, n FROM confusions "
                                 "WHERE student = ? AND clef = ? ORDER BY read_as");
            confusions.bindAll(*id, clef);
            while (confusions.step())
                t.confusions.push_back({confusions.number(0), confusions.number(1)});
            Statement days(db_,
                           "SELECT day, notes, asked, misread FROM day_totals "
                           "WHERE student = ? AND clef = ? AND day >= ? ORDER BY day");
            days.bind(1, *id).bind(2, clef).bind(3, fromDay);
            std::map<int, size_t> dayAt;
            while (days.step()) {
                dayAt[days.number(0)] = t.days.size();
                t.days.push_back(
                    {days.number(0), days.number(1), days.number(2), days.number(3), {}});
            }
            Statement dayTimes(db_,
                               "SELECT day, bucket, n FROM day_times "
                               "WHERE student = ? AND clef = ? AND day >= ? ORDER BY day, bucket");
            dayTimes.bind(1, *id).bind(2, clef).bind(3, fromDay);
            while (dayTimes.step()) {
                auto day = dayAt.find(dayTimes.number(0));
                if (day != dayAt.end())
                    t.days[day->second].times.emplace_back(dayTimes.number(1), dayTimes.number(2));
            }
        }
        Exec(db_, "COMMIT");
    } catch (const Failure&) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return t;
}

// Streams every press of the student, oldest trial first, to sink, with the trial's fields
// repeated for each press. Returns false with no journal or on a failed query, possibly after sink
// has already seen some rows.
bool SqliteJournal::forEachAnswer(const std::string& student, const AnswerSink& sink) {
    if (!db_) return false;
    const std::string sql =
        std::string("SELECT ") + kTrialColumns +
        ", a.at, a.note, a.cls, a.position, a.expected_key, a.pressed_key, "
        "a.register_offset, a.attempt, a.correct, a.ms, a.input, a.confused_clef, a.clef "
        "FROM trials t JOIN students s ON s.id = t.student "
        "JOIN profiles p ON p.id = t.profile JOIN answers a ON a.trial = t.id "
        "WHERE s.name = ? ORDER BY t.started, t.id, a.seq";
    try {
        Statement s(db_, sql.c_str());
        s.bind(1, student);
        while (s.step()) {
            const JournalTrial trial = TrialOf(s, 0);
            const int c = kTrialColumnCount;
            JournalAnswer a;
            a.at = s.integer(c);
            a.clef = trial.clef;
            a.note = s.text(c + 1);
            a.cls = s.number(c + 2);
            a.position = s.number(c + 3);
            a.expectedKey = s.number(c + 4);
            a.pressedKey = s.number(c + 5);
            a.registerOffset = s.number(c + 6);
            a.attempt = s.number(c + 7);
            a.right = s.number(c + 8) != 0;
            a.ms = s.number(c + 9);
            a.input = static_cast<AnswerInput>(s.number(c + 10));
            a.confusedClef = s.number(c + 11);
            // A stored clef of 0, from presses written before version 3, falls back to the trial's
            // clef.
            a.clef = s.number(c + 12) != 0 ? s.number(c + 12) : trial.clef;
            sink(trial, a);
        }
    } catch (const Failure&) {
        return false;
    }
    return true;
}

// Only notes that have a stored box are returned, each keyed under the requested clef.
std::optional<std::map<NoteKey, int>> SqliteJournal::boxes(const std::string& student, int clef) {
    if (!db_) return std::nullopt;
    std::map<NoteKey, int> boxes;
    try {
        Statement s(db_,
                    "SELECT b.position, b.cls, b.box FROM note_boxes b "
                    "JOIN students s ON s.id = b.student WHERE s.name = ? AND b.clef = ?");
        s.bindAll(student, clef);
        while (s.step()) boxes[{clef, s.number(0), s.number(1)}] = s.number(2);
    } catch (const Failure&) {
        return std::nullopt;
    }
    return boxes;
}

// Like forEachAnswer, but one call per trial and no presses.
bool SqliteJournal::forEachTrial(const std::string& student, const TrialSink& sink) {
    if (!db_) return false;
    const std::string sql = std::string("SELECT ") + kTrialColumns +
                            " FROM trials t JOIN students s ON s.id = t.student "
                            "JOIN profiles p ON p.id = t.profile "
                            "WHERE s.name = ? ORDER BY t.started, t.id";
    try {
        Statement s(db_, sql.c_str());
        s.bind(1, student);
        while (s.step()) sink(TrialOf(s, 0));
    } catch (const Failure&) {
        return false;
    }
    return true;
}

}  // namespace velondo::journal
