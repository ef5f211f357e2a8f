#include "journal/export.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/file_names.h"
#include "domain/profile_name.h"
#include "journal/csv.h"
#include "journal/recording.h"
#include "ui/message_box.h"

namespace velondo::journal {

namespace {

enum class Rows { Answers, Trials };

// The rows reach the file in pieces of about this size: the journal is never held whole.
constexpr std::size_t kPieceBytes = 64 * 1024;

void Tell(Program& p, std::string text) {
    ui::ShowMessage(p, Message::FileNotice, std::move(text));
}

std::string Nothing(Rows rows, const std::string& student) {
    return (rows == Rows::Answers ? texts::ExportNoAnswers : texts::ExportNoTrials) +
           (student.empty() ? std::string(texts::ExportNameless) : student) +
           texts::ExportNothingEnd;
}

// 1234567 as "1.234.567".
std::string Grouped(long long n) {
    std::string digits = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ".");
    return digits;
}

// The folder a path names, written one way whatever the path's own spelling.
std::string FolderOf(const FilesPort& files, const std::string& path) {
    return std::filesystem::path(files.resolve(path)).parent_path().lexically_normal().string();
}

bool InDataFolder(const Program& p, const std::string& path) {
    const FilesPort& files = *p.ports.files;
    const std::string folder = FolderOf(files, path);
    // A file in each of the folders the program writes its data in.
    for (const std::string& data : {p.path(kJournalFile), p.path(kProfileFolder) + "x"})
        if (FolderOf(files, data) == folder) return true;
    return false;
}

void Export(Program& p, Rows rows) {
    // Trials that ended a moment ago belong in the file too.
    Flush(p);
    // A data folder that is not written keeps no journal.
    if (p.ports.journal == nullptr || !p.dataWritable()) return Tell(p, texts::ExportNoJournal);
    JournalPort& journal = *p.ports.journal;
    const std::string student = p.main.TxtNomeAlunno.text;

    // The trials are few: they tell whether there is anything to export before asking where.
    bool anyTrial = false;
    if (!journal.forEachTrial(student, [&](const JournalTrial&) { anyTrial = true; }))
        return Tell(p, texts::ExportUnreadable);
    if (!anyTrial) return Tell(p, Nothing(Rows::Trials, student));

    DialogPort& dialogs = *p.ports.dialogs;
    const std::optional<std::string> path = dialogs.saveFile(
        {texts::ExportDialogTitle, texts::ExportFilter, dialogs.documentsFolder(),
         ProposedCsvName(
             student, rows == Rows::Answers ? texts::ExportAnswersFile : texts::ExportTrialsFile)});
    if (!path) return;  // cancelled: nothing is written
    // A CSV chosen over a profile or the journal itself would put the student's data in its place.
    if (InDataFolder(p, *path)) return Tell(p, texts::ExportDataFolder);

    long long written = 0;
    enum class Stop { None, Unreadable, Empty } stop = Stop::None;
    const FileOutcome outcome =
        p.ports.files->writeAtomicChunks(*path, [&](const FilesPort::ChunkSink& sink) {
            std::string piece = rows == Rows::Answers ? CsvAnswersHeader() : CsvTrialsHeader();
            bool taken = true;  // the file still takes pieces
            auto add = [&](const std::string& row) {
                if (!taken) return;  // the rest of the read is let go
                ++written;
                piece += row;
                if (piece.size() < kPieceBytes) return;
                taken = sink(piece);
                piece.clear();
            };
            const bool read =
                rows == Rows::Answers
                    ? journal.forEachAnswer(student,
                                            [&](const JournalTrial& t, const JournalAnswer& a) {
                                                add(CsvAnswerRow(t, a));
                                            })
                    : journal.forEachTrial(student,
                                           [&](const JournalTrial& t) { add(CsvTrialRow(t)); });
            if (!taken) return false;
            // A file cut short by an unreadable journal, or one of a header alone, is not kept.
            if (!read) stop = Stop::Unreadable;
            if (read && written == 0) stop = Stop::Empty;
            return stop == Stop::None && sink(piece);
        });

    if (outcome) {
        const std::string file = std::filesystem::path(*path).filename().string();
        return Tell(p, texts::ExportDone + Grouped(written) +
                           (written == 1 ? texts::ExportRow : texts::ExportRows) + file +
                           texts::ExportDoneEnd);
    }
    if (stop == Stop::Unreadable) return Tell(p, texts::ExportUnreadable);
    if (stop == Stop::Empty) return Tell(p, Nothing(rows, student));
    Tell(p, texts::ExportNotWritten + outcome.reason + texts::ExportNotWrittenEnd);
}

}  // namespace

std::string ProposedCsvName(const std::string& student, const std::string& file) {
    const std::string name = FileNameSafe(student);
    return name.empty() ? file : name + " - " + file;
}

void ExportAnswers(Program& p) { Export(p, Rows::Answers); }

void ExportTrials(Program& p) { Export(p, Rows::Trials); }

void InstallExport(Program& p) {
    p.handlers.add("cmdEsportaRisposte", "Click",
                   [](Program& prog, const Event&) { ExportAnswers(prog); });
    p.handlers.add("cmdEsportaProve", "Click",
                   [](Program& prog, const Event&) { ExportTrials(prog); });
}

}  // namespace velondo::journal
