#pragma once
// The practice journal in one SQLite file (the C API), beside the other real adapters.
//
// The presses of each trial are kept whole (table `answers`) and, in the same transaction,
// added to running totals per staff cell, misreading and day, so that the statistics read a
// few hundred rows however long the student has practised.
#include <string>

#include "core/ports.h"

struct sqlite3;

namespace velondo::journal {

class SqliteJournal : public JournalPort {
public:
    SqliteJournal() = default;
    SqliteJournal(const SqliteJournal&) = delete;
    SqliteJournal& operator=(const SqliteJournal&) = delete;
    ~SqliteJournal() override;

    JournalOpening open(const std::string& path) override;
    FileOutcome write(const JournalBatch& batch) override;
    std::string takeSetAside() override;
    std::optional<JournalTallies> tallies(const std::string& student, int clef,
                                          int fromDay) override;
    bool forEachAnswer(const std::string& student, const AnswerSink& sink) override;
    bool forEachTrial(const std::string& student, const TrialSink& sink) override;
    std::optional<std::map<NoteKey, int>> boxes(const std::string& student, int clef) override;

    // The schema version this program writes (PRAGMA user_version).
    static constexpr int kVersion = 3;
    // How long a write waits for another program that holds the file.
    static constexpr int kBusyMs = 250;

private:
    void close();
    // One trial in one transaction: SQLITE_OK, or the code of the failure (rolled back).
    int insert(const JournalBatch& batch);
    // The file is damaged: it goes aside with its log, and a new journal begins.
    std::string setAside();
    // Opens path_ and brings its schema to kVersion; *damaged when the file is not a journal.
    JournalOpening begin(bool* damaged);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string setAside_;  // not yet asked for
};

}  // namespace velondo::journal
