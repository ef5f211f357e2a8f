/*
 * Feeds the journal port from a trial's life. BeginTrial starts collecting into
 * state.journal.trial, RecordPress appends one answer per key press, and EndTrial moves the
 * finished batch into the unwritten queue. Flush drains that queue oldest first through the port:
 * at once for an abandoned trial, or when the TmrDiario timer fires after a completed one. Without
 * a journal port or a writable data folder, BeginTrial never sets recording, so presses and
 * endings are dropped. A failed write leaves its batch queued, and the student is told once until
 * a write succeeds again.
 */
#include "journal/recording.h"

#include <algorithm>
#include <filesystem>

#include "journal/panel.h"
#include "ui/message_box.h"

namespace velondo::journal {

namespace {

// Open, BeginTrial and Flush check this themselves; RecordPress and EndTrial rely on the recording
// flag, which BeginTrial sets only when this holds.
bool Kept(const Program& p) { return p.ports.journal != nullptr && p.dataWritable(); }

// Wall-clock time to the second, in the journal's local-milliseconds form; answer durations come
// from the steady clock instead.
LocalMs Now(const Program& p) {
    const DateTime t = p.ports.clock->now();
    return LocalMsOf(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// The profile in use as the journal names it: its file name, or "Default".
std::string ProfileName(const Program& p) {
    // With no settings file loaded the profile is "Default"; otherwise it is the file's stem, so
    // "dir/Scales.ini" gives "Scales".
    if (p.state.NomeFile.empty()) return "Default";
    return std::filesystem::path(p.state.NomeFile).stem().string();
}

void NotWritten(Program& p, const std::string& reason) {
    ui::ShowMessage(p, Message::FileNotice, texts::NotWritten + reason + texts::NotWrittenEnd);
}

void SetAside(Program& p, const std::string& aside) {
    const std::string name = std::filesystem::path(aside).filename().string();
    ui::ShowMessage(p, Message::FileNotice, texts::SetAside + name + texts::SetAsideEnd);
}

}  // namespace

void Open(Program& p) {
    if (!Kept(p)) return;
    const JournalOpening opening = p.ports.journal->open(p.path(kJournalFile));
    JournalLog& log = p.state.journal;
    // failing mirrors the open's result, so the first failed Flush after a bad open stays silent:
    // the student was already told here.
    log.failing = !opening.ok;
    if (!opening.ok)
        NotWritten(p, opening.reason);
    else if (!opening.setAside.empty())
        SetAside(p, opening.setAside);
}

void BeginTrial(Program& p) {
    if (!Kept(p)) return;
    JournalLog& log = p.state.journal;
    log.recording = true;
    // Clears any answers left from an earlier trial before the header is filled in.
    log.trial = {};
    JournalTrial& t = log.trial.trial;
    // The student is read from the name box as it is when the countdown ends, not when the trial
    // ends.
    t.student = p.main.TxtNomeAlunno.text;
    t.profile = ProfileName(p);
    t.clef = p.state.settings.clef;
    t.started = Now(p);
    t.notes = p.state.trial.notes;
    t.kind = p.state.trial.review ? TrialKind::Review : TrialKind::Exercise;
}

void RecordPress(Program& p, const NoteEntry& entry, notation::KeyNumber pressed, bool right,
                 int confusedClef, AnswerInput via) {
    JournalLog& log = p.state.journal;
    if (!log.recording) return;
    const ExerciseSettings& settings = p.state.settings;
    JournalAnswer a;
    a.at = Now(p);
    a.clef = EntryClef(settings, entry);
    a.note = entry.name;
    a.cls = entry.cls;
    const auto position = notation::PositionOfEntry(settings, entry);
    // An entry with no staff position is recorded at position 0.
    a.position = position ? position->value : 0;
    a.expectedKey = entry.key;
    a.pressedKey = pressed.value;
    a.registerOffset = notation::CurrentRegisterOffset(settings.keyLabels);
    a.attempt = p.state.trial.attempt;
    a.right = right;
    // Milliseconds from the note's highlight to this press, clamped to 0..2^30 so that a negative
    // difference or a very long wait still fits in an int.
    a.ms = static_cast<int>(
        std::clamp<long long>(p.ports.clock->steadyMs() - p.state.trial.highlightMs, 0, 1 << 30));
    a.input = via;
    a.confusedClef = confusedClef;
    log.trial.answers.push_back(std::move(a));
}

void EndTrial(Program& p, TrialEnd end) {
    JournalLog& log = p.state.journal;
    if (!log.recording) return;
    log.recording = false;
    JournalTrial& t = log.trial.trial;
    t.ended = Now(p);
    // answered counts right presses, so a note found after two wrong tries adds 1 here, while
    // errors comes from the trial's own counter.
    t.answered = static_cast<int>(std::count_if(log.trial.answers.begin(), log.trial.answers.end(),
                                                [](const JournalAnswer& a) { return a.right; }));
    t.errors = p.state.trial.errors;
    t.end = end;
    // Only completed trials get an average. tenths is in tenths of a second, so 240 tenths over 12
    // notes gives 2.0.
    if (end == TrialEnd::Completed && t.notes > 0)
        t.average = p.state.trial.tenths / 10.0 / t.notes;
    // The queue holds at most kUnwrittenTrials; while the journal keeps failing, the oldest
    // waiting trial is dropped to make room.
    if (log.unwritten.size() >= kUnwrittenTrials) log.unwritten.erase(log.unwritten.begin());
    log.unwritten.push_back(std::move(log.trial));
    log.trial = {};
    // A completed trial is written a moment later, off its last key; an abandoned one at once,
    // for the program is on its way out.
    if (end == TrialEnd::Completed)
        p.main.TmrDiario.setEnabled(true);
    else
        Flush(p);
}

void Flush(Program& p) {
    // The timer is stopped first, since Flush is also its handler and the queue is emptied now.
    p.main.TmrDiario.setEnabled(false);
    if (!Kept(p)) return;
    JournalLog& log = p.state.journal;
    while (!log.unwritten.empty()) {
        const FileOutcome written = p.ports.journal->write(log.unwritten.front());
        // Checked after every write, because a write may set a damaged file aside and start a new
        // one even when it then succeeds.
        const std::string aside = p.ports.journal->takeSetAside();
        if (!aside.empty()) SetAside(p, aside);
        if (!written) {
            // Told once, until a write succeeds again.
            if (!log.failing) NotWritten(p, written.reason);
            log.failing = true;
            return;
        }
        // A success clears failing, so a later failure is reported again.
        log.failing = false;
        log.unwritten.erase(log.unwritten.begin());
    }
}

void Install(Program& p) {
    InstallStatisticsPanel(p);
    // Each tick of TmrDiario writes whatever is waiting.
    p.handlers.add("TmrDiario", "Timer", [](Program& prog, const Event&) { Flush(prog); });
}

}  // namespace velondo::journal
