// The journal exported to a CSV file: what the file holds, the dialog that asks where, and
// what the student is told when there is nothing to export or the file cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "data_root_rig.h"
#include "journal/export.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kStudent = "=Rossi;Anna";  // a ';' and a formula's start

// A journal in memory that gives back what it holds, or fails to be read as told.
class FakeJournal : public JournalPort {
public:
    // open and takeSetAside return empty values, and tallies and boxes return nullopt; only write
    // and the two reads carry these tests.
    JournalOpening open(const std::string&) override { return {}; }
    // Stores every batch, so later reads hand it back.
    FileOutcome write(const JournalBatch& batch) override {
        batches.push_back(batch);
        return FileOutcome::Done();
    }
    std::string takeSetAside() override { return {}; }
    std::optional<JournalTallies> tallies(const std::string&, int, int) override {
        return std::nullopt;
    }
    // Hands over the answers of the student's batches in batch order, calling afterAnswer after
    // each sink call with the count so far. With answersBeforeFailure at −1 the check never
    // matches, because given starts at 0 and only grows. At 2, two answers are handed over and the
    // next read fails, which journal_failing_midway uses.
    bool forEachAnswer(const std::string& student, const AnswerSink& sink) override {
        if (!readable) return false;
        int given = 0;
        for (const JournalBatch& b : batches) {
            if (b.trial.student != student) continue;
            for (const JournalAnswer& a : b.answers) {
                if (given == answersBeforeFailure) return false;
                ++given;
                sink(b.trial, a);
                if (afterAnswer) afterAnswer(given);
            }
        }
        return true;
    }
    // Trials are read whole: answersBeforeFailure and afterAnswer have no effect here.
    bool forEachTrial(const std::string& student, const TrialSink& sink) override {
        if (!readable) return false;
        for (const JournalBatch& b : batches)
            if (b.trial.student == student) sink(b.trial);
        return true;
    }
    std::optional<std::map<NoteKey, int>> boxes(const std::string&, int) override {
        return std::nullopt;
    }

    std::vector<JournalBatch> batches;  // oldest first
    bool readable = true;
    int answersBeforeFailure = -1;               // the read of the presses fails after so many
    std::function<void(int given)> afterAnswer;  // called after each press handed over
};

// The braced list is positional, so the parameters must stay in the order JournalTrial takes its
// values.
JournalTrial Trial(const std::string& student, const std::string& profile, int clef,
                   LocalMs started, LocalMs ended, int notes, int answered, int errors,
                   double average, TrialEnd end) {
    return {student, profile, clef, started, ended, notes, answered, errors, average, end};
}

// Positional like Trial, in the order JournalAnswer takes its values.
JournalAnswer Answer(LocalMs at, int clef, const std::string& note, int cls, int position,
                     int expected, int pressed, int offset, int attempt, bool right, int ms,
                     AnswerInput input) {
    return {at, clef, note, cls, position, expected, pressed, offset, attempt, right, ms, input};
}

// Two trials of the student, one of another student between them.
std::vector<JournalBatch> Journal() {
    JournalBatch first{
        Trial(kStudent, "00003 - Contralto diesis", 4, LocalMsOf(2026, 3, 7, 9, 4, 58),
              LocalMsOf(2026, 3, 7, 9, 6, 1), 20, 20, 3, 1.35, TrialEnd::Completed),
        {}};
    // RE#3 asked in the high register (key 16 + 24 = sample 40), MI3 pressed, then RE#3.
    first.answers.push_back(Answer(LocalMsOf(2026, 3, 7, 9, 5, 3), 4, "Re#", 2, 17, 16, 17, 24, 2,
                                   false, 1234, AnswerInput::Midi));
    first.answers.push_back(Answer(LocalMsOf(2026, 3, 7, 9, 5, 4), 4, "Re#", 2, 17, 16, 16, 24, 3,
                                   true, 1800, AnswerInput::Mouse));
    // Bruno's trial has no answers and lies between the two of kStudent, so the exports must skip
    // it, and trials_without_presses relies on it.
    JournalBatch other{Trial("Bruno", "Default", 7, LocalMsOf(2026, 3, 8, 10, 0, 0),
                             LocalMsOf(2026, 3, 8, 10, 0, 9), 10, 0, 0, 0, TrialEnd::Abandoned),
                       {}};
    // The average of 0 here is why kSecondTrialRow has an empty Media field.
    JournalBatch second{Trial(kStudent, "Default", 1, LocalMsOf(2026, 3, 8, 18, 30, 0),
                              LocalMsOf(2026, 3, 8, 18, 30, 40), 30, 4, 1, 0, TrialEnd::Abandoned),
                        {}};
    // SI on the third line of the Violino staff, key 24 + 12 = sample 36: SI2.
    second.answers.push_back(Answer(LocalMsOf(2026, 3, 8, 18, 30, 5), 1, "SI", 1, 16, 24, 24, 12, 1,
                                    true, 950, AnswerInput::ComputerKey));
    return {first, other, second};
}

const std::string kTrialsHeader =
    kBom + "Alunno;Impostazione;Chiave;Inizio;Fine;Note;Giuste;Errori;Media;Esito\r\n";
// The student field is quoted for its ';' and starts with an apostrophe for its '='; 1.35 is
// written 1,35.
const std::string kFirstTrialRow =
    "\"'=Rossi;Anna\";00003 - Contralto diesis;Contralto;07/03/2026 09:04:58;"
    "07/03/2026 09:06:01;20;20;3;1,35;completata\r\n";
const std::string kSecondTrialRow =
    "\"'=Rossi;Anna\";Default;Violino;08/03/2026 18:30:00;08/03/2026 18:30:40;30;4;1;;"
    "interrotta\r\n";

// The cases of a table set the rig up through the fixture, so its members are public.
class Export : public ::testing::Test {
public:
    // The folder name holds the process id and the test's name, so runs side by side do not share
    // a folder. It is emptied first in case a previous run left it behind.
    Export()
        : folder(fs::temp_directory_path() / ("velondo-export-" + std::to_string(::getpid()) + "-" +
                                              testing::TestFolderName())) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The batches are in place and rig.journal points at them before Start builds the program.
        journal.batches = Journal();
        rig.journal = &journal;
        Start();
    }
    ~Export() override { fs::remove_all(folder); }
    // A fresh program on the rig's adapters, the student's name in the name box.
    void Start() {
        // rig.reset gives a fresh program, so Start can be called again after a case changes
        // rig.journal, as no_journal does.
        rig.reset();
        InstallAll(p());
        p().main.TxtNomeAlunno.text = kStudent;
    }
    Program& p() { return *rig.program; }
    std::string At(const std::string& name) const { return (folder / name).string(); }
    // What the message box says about files; "" when it shows something else.
    std::string Notice() {
        // Returns empty both when no message shows and when a message of another kind shows.
        const MessageBox& box = p().state.messages;
        return box.showing(Message::FileNotice) ? box.text(Message::FileNotice) : std::string();
    }
    // Every entry of the folder, hidden ones too.
    std::vector<std::string> Entries() const {
        // Lists hidden names too, so a leftover temporary next to the chosen file shows up. The
        // names are sorted so the vectors compare equal whatever the directory order.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    FakeJournal journal;
    testing::TestRig rig;
};

// The chosen file already exists and is replaced. Bruno's trial between the two of kStudent is
// left out, and the notice counts the two data rows but not the header.
TEST_F(Export, TrialsFileHoldsTheStudentsTrialsOldestFirstAndReplacesTheChosenFile) {
    testing::Put(folder / "diario.csv", "vecchio\r\n");
    rig.dialogs.queue(At("diario.csv"));
    ASSERT_TRUE(p().call("cmdEsportaProve", "Click"));

    ASSERT_EQ(rig.dialogs.asked.size(), 1u);
    const FileDialogRequest& asked = rig.dialogs.asked.front();
    EXPECT_EQ(asked.title, "Esporta il diario in CSV");
    EXPECT_EQ(asked.filter, "File CSV (*.csv)|*.csv");
    EXPECT_EQ(asked.initialDir, rig.dialogs.documents);
    // The proposed name keeps ';' and '='; only characters a file name cannot hold are replaced,
    // as ExportName shows.
    EXPECT_EQ(asked.proposedName, "=Rossi;Anna - prove.csv");

    EXPECT_EQ(testing::Slurp(folder / "diario.csv"),
              kTrialsHeader + kFirstTrialRow + kSecondTrialRow);
    EXPECT_EQ(Entries(), std::vector<std::string>{"diario.csv"});
    EXPECT_EQ(Notice(), "Diario esportato: 2 righe nel file diario.csv.");
}

// Each answer row carries its trial's student, profile and clef name. The last column is empty
// because no answer sets confusedClef.
TEST_F(Export, AnswersFileHoldsEveryPressOfTheStudentWithItsTrial) {
    rig.dialogs.queue(At("risposte.csv"));
    ASSERT_TRUE(p().call("cmdEsportaRisposte", "Click"));

    ASSERT_EQ(rig.dialogs.asked.size(), 1u);
    EXPECT_EQ(rig.dialogs.asked.front().proposedName, "=Rossi;Anna - risposte.csv");
    EXPECT_EQ(rig.dialogs.asked.front().title, "Esporta il diario in CSV");
    EXPECT_EQ(testing::Slurp(folder / "risposte.csv"),
              kBom +
                  "Data;Ora;Alunno;Impostazione;Chiave;Nota;Alterazione;Posizione;Tasto atteso;"
                  "Tasto premuto;Tentativo;Esito;Millisecondi;Ingresso;Letta in chiave di\r\n"
                  "07/03/2026;09:05:03;\"'=Rossi;Anna\";00003 - Contralto diesis;Contralto;Re#;"
                  "diesis;3° spazio;RE#3;MI3;2;sbagliato;1234;MIDI;\r\n"
                  "07/03/2026;09:05:04;\"'=Rossi;Anna\";00003 - Contralto diesis;Contralto;Re#;"
                  "diesis;3° spazio;RE#3;RE#3;3;giusto;1800;mouse;\r\n"
                  "08/03/2026;18:30:05;\"'=Rossi;Anna\";Default;Violino;SI;naturale;3ª linea;"
                  "SI2;SI2;1;giusto;950;tastiera del computer;\r\n");
    EXPECT_EQ(Notice(), "Diario esportato: 3 righe nel file risposte.csv.");
}

// Bruno has one trial, so the count reads 1 riga, in the singular.
TEST_F(Export, OneRowIsToldInTheSingular) {
    p().main.TxtNomeAlunno.text = "Bruno";
    rig.dialogs.queue(At("bruno.csv"));
    journal::ExportTrials(p());
    EXPECT_EQ(Notice(), "Diario esportato: 1 riga nel file bruno.csv.");
}

// A trial that ended a moment ago, still waiting to be written, is in the file.
TEST_F(Export, ATrialNotYetWrittenIsExportedToo) {
    JournalBatch waiting{Trial(kStudent, "Default", 7, LocalMsOf(2026, 3, 9, 8, 0, 0),
                               LocalMsOf(2026, 3, 9, 8, 1, 0), 10, 10, 0, 2.5, TrialEnd::Completed),
                         {}};
    p().state.journal.unwritten.push_back(waiting);
    rig.dialogs.queue(At("prove.csv"));
    journal::ExportTrials(p());
    EXPECT_EQ(testing::Slurp(folder / "prove.csv"),
              kTrialsHeader + kFirstTrialRow + kSecondTrialRow +
                  "\"'=Rossi;Anna\";Default;Basso;09/03/2026 08:00:00;09/03/2026 08:01:00;10;10;"
                  "0;2,50;completata\r\n");
    EXPECT_EQ(Notice(), "Diario esportato: 3 righe nel file prove.csv.");
}

// A nullopt answer is the dialog being cancelled: it was asked once, the folder stays empty and no
// file notice shows.
TEST_F(Export, CancellingTheDialogWritesNothingAndSaysNothing) {
    rig.dialogs.queue(std::nullopt);
    journal::ExportAnswers(p());
    EXPECT_EQ(rig.dialogs.asked.size(), 1u);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Notice(), "");
}

TEST(ExportName, HoldsOnlyWhatAFileNameCan) {
    struct Case {
        const char* name;
        const char* student;
        const char* file;
        const char* proposed;
    };
    const Case cases[] = {
        {"plain", "Anna Rossi", "prove.csv", "Anna Rossi - prove.csv"},
        {"accented", "Niccolò", "risposte.csv", "Niccolò - risposte.csv"},
        {"separator_and_formula", "=Rossi;Anna", "prove.csv", "=Rossi;Anna - prove.csv"},
        {"slashes", "a/b\\c", "prove.csv", "a-b-c - prove.csv"},
        {"reserved", "a:b*c?d\"e<f>g|h", "prove.csv", "a-b-c-d-e-f-g-h - prove.csv"},
        {"control", "a\tb\nc", "risposte.csv", "a-b-c - risposte.csv"},
        {"nameless", "", "risposte.csv", "risposte.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(journal::ProposedCsvName(c.student, c.file), c.proposed) << c.name;
}

// Nothing to export, or a journal that cannot be read: the student is told why, and a file
// already at the chosen place stays as it was, with nothing beside it.
struct NothingCase {
    const char* name;
    std::function<void(Export&)> setUp;
    bool answers;  // the presses' export, else the trials'
    bool dialog;   // the dialog is asked before the reason shows
    const char* notice;
};
class NothingToExport : public Export, public ::testing::WithParamInterface<NothingCase> {};
// When the student has no trials, there is no journal, the data folder is not written or the
// journal cannot be read, the export stops before the dialog. Bruno, who has trials but no
// presses, and a journal failing after two presses are reported only after a file was chosen.
TEST_P(NothingToExport, TellsWhyAndKeepsTheChosenFile) {
    testing::Put(folder / "vecchio.csv", "vecchio\r\n");
    rig.dialogs.queue(At("vecchio.csv"));
    GetParam().setUp(*this);
    if (GetParam().answers)
        journal::ExportAnswers(p());
    else
        journal::ExportTrials(p());
    EXPECT_EQ(Notice(), GetParam().notice);
    EXPECT_EQ(rig.dialogs.asked.size(), GetParam().dialog ? 1u : 0u);
    EXPECT_EQ(testing::Slurp(folder / "vecchio.csv"), "vecchio\r\n");
    // Even in journal_failing_midway, with two rows already handed over, the old file stays
    // unchanged and no temporary is left beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"vecchio.csv"});
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToExport,
    ::testing::Values(
        NothingCase{"no_journal",
                    [](Export& t) {
                        // With no journal, the program is rebuilt so it starts without one.
                        t.rig.journal = nullptr;
                        t.Start();
                    },
                    true, false,
                    "Il diario degli esercizi non viene tenuto: non c'è nulla da esportare."},
        NothingCase{"data_folder_not_written", [](Export& t) { t.p().setDataWritable(false); },
                    false, false,
                    "Il diario degli esercizi non viene tenuto: non c'è nulla da esportare."},
        NothingCase{"student_without_trials",
                    [](Export& t) { t.p().main.TxtNomeAlunno.text = "Carla"; }, true, false,
                    "Il diario non ha ancora prove di Carla: non c'è nulla da esportare."},
        NothingCase{"nameless_student_without_trials",
                    [](Export& t) { t.p().main.TxtNomeAlunno.text = ""; }, false, false,
                    "Il diario non ha ancora prove di un alunno senza nome: non c'è nulla da "
                    "esportare."},
        NothingCase{"trials_without_presses",
                    [](Export& t) { t.p().main.TxtNomeAlunno.text = "Bruno"; }, true, true,
                    "Il diario non ha ancora risposte di Bruno: non c'è nulla da esportare."},
        NothingCase{"journal_not_readable", [](Export& t) { t.journal.readable = false; }, true,
                    false,
                    "Il diario degli esercizi non si può leggere: il file CSV non è stato "
                    "scritto."},
        NothingCase{"journal_failing_midway", [](Export& t) { t.journal.answersBeforeFailure = 2; },
                    true, true,
                    "Il diario degli esercizi non si può leggere: il file CSV non è stato "
                    "scritto."}),
    [](const auto& info) { return std::string(info.param.name); });

// A CSV never takes the place of a profile or of the journal itself.
TEST_F(Export, TheProgramsDataFoldersAreRefused) {
    // state.Dir is the root with a trailing '/', and the data folders sit under Velondo7 inside
    // it.
    const fs::path root = folder / "radice";
    fs::create_directories(root / "Velondo7/Dati");
    fs::create_directories(root / "Velondo7/Impostazioni");
    p().state.Dir = root.string() + "/";
    // A profile under Impostazioni and the journal under Dati are each chosen in turn. Both are
    // refused with the same notice and keep their bytes.
    for (const char* file : {"Velondo7/Impostazioni/Mario.txt", "Velondo7/Dati/Diario.sqlite"}) {
        testing::Put(root / file, "dati\r\n");
        rig.dialogs.queue((root / file).string());
        journal::ExportTrials(p());
        EXPECT_EQ(
            Notice(),
            "Il file CSV non va nelle cartelle dei dati di Velondo: scegli un'altra cartella.")
            << file;
        EXPECT_EQ(testing::Slurp(root / file), "dati\r\n") << file;
        // A single entry in the file's folder means nothing was written beside it.
        EXPECT_EQ(rig.files.list((root / file).parent_path().string()).size(), 1u) << file;
    }
}

// A file that cannot be written is reported with the reason, and nothing is left of it.
TEST_F(Export, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    struct Case {
        const char* name;
        std::function<void(testing::FaultyFiles&)> fault;
        const char* notice;
    };
    // Each case plans one failure on the rig's files: a write failing at byte 200, a refused
    // rename, or a folder marked read-only. The notice carries the reason in parentheses.
    const Case cases[] = {
        {"disk_full_after_the_header",
         [&](testing::FaultyFiles& f) {
             f.planFault({WriteStep::Write, 200, "il disco è pieno"});
         },
         "Il file CSV non è stato scritto (il disco è pieno)."},
        {"rename_refused",
         [&](testing::FaultyFiles& f) {
             f.planFault({WriteStep::Rename, 0, "errore nel rinominare"});
         },
         "Il file CSV non è stato scritto (errore nel rinominare)."},
        {"read_only_folder", [&](testing::FaultyFiles& f) { f.markReadOnly(folder.string()); },
         "Il file CSV non è stato scritto (cartella in sola lettura o permessi mancanti)."},
    };
    testing::Put(folder / "vecchio.csv", "vecchio\r\n");
    for (const Case& c : cases) {
        // The previous case's faults are cleared before the next one is planned.
        rig.files.clearFaults();
        c.fault(rig.files);
        rig.dialogs.queue(At("vecchio.csv"));
        journal::ExportAnswers(p());
        EXPECT_EQ(Notice(), c.notice) << c.name;
        EXPECT_EQ(testing::Slurp(folder / "vecchio.csv"), "vecchio\r\n") << c.name;
        // In every case the old file stays whole and no temporary is left.
        EXPECT_EQ(Entries(), std::vector<std::string>{"vecchio.csv"}) << c.name;
    }
}

// Years of practice: the rows reach the disk while the journal is still being read.
TEST_F(Export, ALongJournalReachesTheFileWhileItIsRead) {
    // 20,000 presses in one trial, each with its own ms value so the last row can be recognised.
    constexpr int kPresses = 20000;
    JournalBatch years{
        Trial(kStudent, "Default", 1, LocalMsOf(2026, 1, 1, 8, 0, 0),
              LocalMsOf(2026, 1, 1, 9, 0, 0), kPresses, kPresses, 0, 0.5, TrialEnd::Completed),
        {}};
    for (int i = 0; i < kPresses; ++i)
        years.answers.push_back(Answer(LocalMsOf(2026, 1, 1, 8, 0, 1), 1, "SI", 1, 16, 24, 24, 12,
                                       1, true, i, AnswerInput::Mouse));
    journal.batches = {years};
    std::uintmax_t onDiskBeforeTheEnd = 0;
    // When the last press is handed over, before the read returns, sums the sizes of everything in
    // the folder, the temporary included.
    journal.afterAnswer = [&](int given) {
        if (given != kPresses) return;
        for (const auto& e : fs::directory_iterator(folder)) onDiskBeforeTheEnd += e.file_size();
    };
    rig.dialogs.queue(At("anni.csv"));
    journal::ExportAnswers(p());

    // Over a megabyte on disk at that moment means rows were written during the read, not held
    // back until the end.
    EXPECT_GT(onDiskBeforeTheEnd, 1'000'000u);
    const std::string csv = testing::Slurp(folder / "anni.csv");
    std::size_t rows = 0;
    // Counts CR LF pairs. No field here holds one, so the count is the header plus one per press.
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++rows;
    EXPECT_EQ(rows, 1u + kPresses);
    const std::string lastRow =
        "01/01/2026;08:00:01;\"'=Rossi;Anna\";Default;Violino;SI;naturale;3ª linea;SI2;SI2;1;"
        "giusto;19999;mouse;\r\n";
    EXPECT_TRUE(csv.ends_with(lastRow));
    // The count is shown with '.' between the thousands.
    EXPECT_EQ(Notice(), "Diario esportato: 20.000 righe nel file anni.csv.");
}

}  // namespace
}  // namespace velondo
