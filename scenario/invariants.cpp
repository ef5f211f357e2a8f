/*
 * Checks a running program against rules its state must keep, and checks the data files it leaves
 * on disk. InvariantChecker::check looks at one Program snapshot: the ranges of drill fields,
 * number fields held as text, the ranking's fill, order and red row, the highlight frame, and
 * whether each running timer agrees with the state. It keeps enabledSince_ between calls to time
 * one-shot timers. checkFiles walks the two data folders and re-reads a .txt file through
 * DataFileProblem only when its size or write time changed since the last call, tracked in seen_.
 * Both count their checks in checks_ and return one message per broken rule.
 */
#include "scenario/invariants.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/phase.h"
#include "drill/results.h"
#include "journal/recording.h"
#include "storage/profile.h"

namespace fs = std::filesystem;

namespace velondo::scenario {

namespace {

// The whole text must parse as an int: empty text, trailing characters ("12a") or overflow fail. v
// is written only on success.
bool IsInt(const std::string& s, int* v = nullptr) {
    int x = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, x);
    if (s.empty() || r.ec != std::errc() || r.ptr != e) return false;
    if (v) *v = x;
    return true;
}

// A decimal text with either separator ("1,5", "0.7692308").
bool IsDecimal(std::string s, double* v = nullptr) {
    // The copy is changed, not the caller's text: "1,5" becomes "1.5" and parses as 1.5.
    std::replace(s.begin(), s.end(), ',', '.');
    double x = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    if (v) *v = x;
    return true;
}

std::string Num(long long v) { return std::to_string(v); }

// The numbers of one ranked row, kept for the order check.
struct Row {
    int notes = 0, errors = 0;
    double seconds = 0;
};

}  // namespace

// Every expectation counts in checks_ whether it passes or not; only a failure adds its message.
void InvariantChecker::expect(bool ok, const std::string& what, std::vector<std::string>& out) {
    ++checks_;
    if (!ok) out.push_back(what);
}

// held names the buttons held down, which timers that repeat while a button is held need; nowMs
// times the one-shot timers.
std::vector<std::string> InvariantChecker::check(const Program& p, std::int64_t nowMs,
                                                 const std::vector<std::string>& held) {
    std::vector<std::string> out;
    const ExerciseState& s = p.state;
    const MainWindow& m = p.main;
    const bool running = s.trial.running();
    const std::string prova = running ? "Sì" : "No";

    // Ranges of the drill and results fields.
    expect(s.trial.slot >= 1 && s.trial.slot <= 13, "Posizione " + Num(s.trial.slot), out);
    expect(s.board.used >= 0 && s.board.used <= 20, "NumIsto " + Num(s.board.used), out);
    expect(s.Avanza >= 0 && s.Avanza <= 14, "Avanza " + Num(s.Avanza), out);
    expect(s.Inizio >= 0 && s.Inizio <= 6, "Inizio " + Num(s.Inizio), out);
    expect(s.board.inserted >= 1 && s.board.inserted <= 13, "Inserimento " + Num(s.board.inserted),
           out);
    // Besides the rows 1…20, only the value 100 is accepted.
    expect(s.board.hover == 100 || (s.board.hover >= 1 && s.board.hover <= 20),
           "MouseMove " + Num(s.board.hover), out);
    expect(s.board.blink >= 0 && s.board.blink <= 16, "lampeggiaRecord " + Num(s.board.blink), out);
    for (auto [name, v] :
         {std::pair{"Errori", s.trial.errors}, std::pair{"Tempo", s.trial.tenths},
          std::pair{"NumeroScelto", s.NumeroScelto}, std::pair{"CopiaNumeroScelto", s.trial.entry},
          std::pair{"CopiaNumeroScelto2", s.trial.notes}, std::pair{"NoteTotali", s.sequence.total},
          std::pair{"Contatore", s.sequence.counter}, std::pair{"Progressivo", s.Progressivo},
          std::pair{"NotaPremuta", s.NotaPremuta}})
        expect(v >= 0, std::string(name) + " negative: " + Num(v), out);
    // During a trial the current entry must lie between the first and the last note of the trial.
    if (running)
        expect(s.trial.entry >= 1 && s.trial.entry <= s.trial.notes,
               "CopiaNumeroScelto " + Num(s.trial.entry) + " outside the trial", out);

    // Number fields held as texts.
    for (int c = 1; c <= kClassCount; ++c) {
        const int v = s.sequence.classCounts[static_cast<size_t>(c)];
        expect(v >= 0, "class count " + Num(c) + " negative: " + Num(v), out);
    }
    for (int t = 0; t <= 2; ++t) {
        const int v = s.settings.noteCounts[static_cast<size_t>(t)];
        expect(v >= 0, "SigleB(" + Num(t) + ") negative: " + Num(v), out);
    }
    // The countdown caption must always hold an integer, so an empty caption fails too.
    expect(IsInt(m.lblContDown.caption), "lblContDown \"" + m.lblContDown.caption + "\"", out);
    // The average and the record may be empty; only a non-empty text must be a decimal.
    if (!s.trial.average.empty())
        expect(IsDecimal(s.trial.average), "TempoMedio \"" + s.trial.average + "\"", out);
    if (!m.lblTempoRecord.caption.empty())
        expect(IsDecimal(m.lblTempoRecord.caption),
               "TempoRecord \"" + m.lblTempoRecord.caption + "\"", out);

    // Ranking: rows 1..12 filled from the top, in order, only the entered row red.
    std::vector<Row> rows;
    // Once an empty ranked row is seen, every ranked row below it must be empty too. Rows past
    // kRankedRows are exempt from this and from the order check, but must still hold numbers.
    bool emptySeen = false;
    for (int i = 1; i <= drill::board::kRows; ++i) {
        const bool filled = !m.lblData[i].caption.empty();
        if (i <= drill::board::kRankedRows) {
            expect(!(filled && emptySeen), "ranking row " + Num(i) + " below an empty row", out);
            emptySeen = emptySeen || !filled;
        }
        if (filled) {
            Row r;
            const bool numbers = IsInt(m.lblNumeroNote[i].caption, &r.notes) &&
                                 IsInt(m.lblNumeroErrori[i].caption, &r.errors) &&
                                 IsDecimal(m.lblMediaSec[i].caption, &r.seconds);
            expect(numbers, "ranking row " + Num(i) + " holds a text that is not a number", out);
            // Only ranked rows whose texts all parse enter the order check, so a row with bad text
            // is reported once and then skipped.
            if (i <= drill::board::kRankedRows && numbers) rows.push_back(r);
        }
        // Only the row just inserted, and only inside the ranked rows, may show a colour other
        // than black.
        const bool mayBeRed = i == s.board.inserted && i <= drill::board::kRankedRows;
        bool red = false;
        for (const ControlArray* cells : {&m.lblGraduatoria, &m.lblNomeGiocatore, &m.lblNumeroNote,
                                          &m.lblNumeroErrori, &m.lblMediaSec, &m.lblData})
            red = red || (*cells)[i].foreColor != colors::Black;
        expect(!red || mayBeRed,
               "ranking row " + Num(i) + " red, Inserimento " + Num(s.board.inserted), out);
    }
    // Better rows come first: more notes, then at equal notes fewer errors, then fewer seconds.
    // Rows (20, 1, 2.5) then (20, 1, 3.0) pass; (18, …) above (20, …) fails. The row numbers in
    // the message count the rows that entered this list.
    for (size_t i = 1; i < rows.size(); ++i) {
        const Row& a = rows[i - 1];
        const Row& b = rows[i];
        const bool worse = a.notes < b.notes || (a.notes == b.notes && a.errors > b.errors) ||
                           (a.notes == b.notes && a.errors == b.errors && a.seconds > b.seconds);
        expect(!worse,
               "ranking row " + Num(static_cast<long long>(i)) + " ranks below row " +
                   Num(static_cast<long long>(i + 1)),
               out);
    }
    // A history slot counts as filled by its date text; a filled slot must hold numbers.
    for (int k = 1; k <= drill::board::kSlots; ++k) {
        if (m.lblData2[k].caption.empty()) continue;
        expect(IsInt(m.lblNumeroNote2[k].caption) && IsInt(m.lblNumeroErrori2[k].caption) &&
                   IsDecimal(m.lblMediaSec2[k].caption),
               "history slot " + Num(k) + " holds a text that is not a number", out);
    }

    // One highlight frame during a trial, none otherwise.
    int frames = 0;
    // Counts the highlight frames over all 13 positions; exactly one is allowed during a trial, on
    // Posizione.
    for (int i = 1; i <= 13; ++i) frames += m.ShpEvidenzia[i].visible ? 1 : 0;
    expect(frames == (running ? 1 : 0),
           Num(frames) + " highlight frames with ProvaInCorso " + prova, out);
    if (running)
        expect(m.ShpEvidenzia[s.trial.slot].visible, "the highlight is not on Posizione", out);

    // Timers: each running one explained by the state.
    auto isHeld = [&](const std::string& c) {
        // A held "view" stands for any button.
        return std::find(held.begin(), held.end(), c) != held.end() ||
               std::find(held.begin(), held.end(), "view") != held.end();
    };
    const bool exiting = m.TmrEsci.enabled();
    // The trial's clock timer must be on exactly while a trial runs.
    expect(m.TmrTempo.enabled() == running,
           std::string("TmrTempo ") + (m.TmrTempo.enabled() ? "on" : "off") +
               " with ProvaInCorso " + prova,
           out);
    if (m.TmrCountDown.enabled())
        expect(!running && s.Avanza == 14, "TmrCountDown on with Avanza " + Num(s.Avanza), out);
    if (m.TmrStoScrivendo.enabled())
        expect(!running && !m.TmrCountDown.enabled(), "TmrStoScrivendo on during a trial", out);
    if (m.TmrCommentoDopo.enabled()) expect(!running, "TmrCommentoDopo on during a trial", out);
    // The phase and the timers that move the trial on agree.
    expect(m.TmrStoScrivendo.enabled() == (s.trial.phase == TrialPhase::Composing),
           std::string("TmrStoScrivendo ") + (m.TmrStoScrivendo.enabled() ? "on" : "off") +
               " in phase " + PhaseName(CurrentPhase(p)),
           out);
    expect(m.TmrCountDown.enabled() == (s.trial.phase == TrialPhase::CountingDown),
           std::string("TmrCountDown ") + (m.TmrCountDown.enabled() ? "on" : "off") + " in phase " +
               PhaseName(CurrentPhase(p)),
           out);
    if (m.TmrLampeggiaRecord.enabled())
        expect(!m.lblTempoRecord.caption.empty(), "TmrLampeggiaRecord on without a record", out);
    if (exiting) expect(m.lblVarie[13].visible, "TmrEsci on without the goodbye", out);
    if (m.TmrScaricaSplash.enabled())
        expect(p.splashLoaded, "TmrScaricaSplash on without a splash", out);
    // TmrVia may run only until the main window has loaded.
    expect(!p.splash.TmrVia.enabled() || !p.mainLoaded, "TmrVia on after start-up", out);
    // Each repeating timer needs the button that drives it to be held.
    for (auto [timer, control] :
         {std::pair{&m.TmrGraveGiu, "lblPosizioneGrave(1)"},
          std::pair{&m.TmrGraveSu, "lblPosizioneGrave(2)"},
          std::pair{&m.TmrAcutaGiu, "lblPosizioneAcuta(1)"},
          std::pair{&m.TmrAcutaSu, "lblPosizioneAcuta(2)"},
          std::pair{&m.TmrIndietro, "lblMedio(0)"}, std::pair{&m.TmrAvanti, "lblMedio(1)"}}) {
        if (timer->enabled())
            expect(isHeld(control), timer->name() + " on with no button held", out);
    }
    // One-shots end within a few of their intervals.
    for (const Timer* t : {&m.TmrStoScrivendo, &m.TmrVisualizzaNota, &m.TmrCommentoDopo,
                           &m.TmrScaricaSplash, &m.TmrEsci, &m.TmrLampeggiaRecord}) {
        // The record's blink may last 18 intervals and every other one-shot 2: with an interval of
        // 500 ms, a one-shot still on after 1000 ms fails.
        const int lifetime = t == &m.TmrLampeggiaRecord ? 18 * t->interval() : 2 * t->interval();
        if (!t->enabled()) {
            // Forgetting a timer that is off makes its next enabling be timed from zero.
            enabledSince_.erase(t->name());
            continue;
        }
        // try_emplace keeps the first time seen, so the age is measured from the first check that
        // found the timer on.
        auto [it, fresh] = enabledSince_.try_emplace(t->name(), nowMs);
        expect(nowMs - it->second <= lifetime,
               t->name() + " on for " + Num(nowMs - it->second) + " ms", out);
    }
    return out;
}

// An empty result means either a sound file or a file that is not one of the program's data files.
std::string DataFileProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::string name = fs::path(path).filename().string();
    const std::string folder = fs::path(path).parent_path().filename().string();
    int expected = 0;
    // The expected line count comes from the folder or the name; every file in Impostazioni
    // expects 549 lines.
    if (folder == "Impostazioni" || name == "Default.txt")
        expected = 549;
    else if (name == "Opzioni.txt")
        expected = 14;
    else if (name == "Nome.txt" || name == "Audio.txt")
        expected = 1;
    else
        return "";  // not a data file of the program
    int lines = 0;
    size_t start = 0;
    // Every line must end in CR LF, the last one included: text after the final CR LF is reported
    // as a line without its ending. An empty file has zero lines and fails the count.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return "line " + Num(lines + 1) + " does not end in CR LF";
        const std::string line = text.substr(start, end - start);
        ++lines;
        // A CR or LF inside a line is one that did not belong to a CR LF pair.
        if (line.find_first_of("\r\n") != std::string::npos)
            return "line " + Num(lines) + " holds a lone CR or LF";
        // A line that opens with a quote must close with one and hold no other quote: "\"abc\""
        // passes, "\"a\"b\"" fails.
        if (!line.empty() && line.front() == '"') {
            if (line.size() < 2 || line.back() != '"' || line.find('"', 1) != line.size() - 1)
                return "line " + Num(lines) + " is not one quoted text: " + line;
        }
        start = end + 2;
    }
    if (lines != expected) return Num(lines) + " lines instead of " + Num(expected);
    // Only a file with the profile's line count goes on to the profile reader, which can refuse
    // its content.
    if (expected == storage::kProfileLines) {
        if (const auto read = storage::ParseProfile(text); read.problem)
            return "refused by the reader at line " + Num(read.problem->line) + ": " +
                   read.problem->what;
    }
    return "";
}

std::vector<std::string> InvariantChecker::checkFiles(const std::string& root) {
    std::vector<std::string> out;
    for (const char* sub : {"Velondo7/Dati", "Velondo7/Impostazioni"}) {
        std::error_code ec;
        const fs::path dir = fs::path(root) / sub;
        // A missing folder is skipped without a message.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string path = entry.path().string();
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file(ec)) continue;
            // The marker and the journal files are neither checked nor counted.
            if (name == "Velondo7.marker") continue;
            // The journal and its log: a database, checked by its own tests.
            if (name.starts_with(fs::path(journal::kJournalFile).filename().string())) continue;
            // Every remaining file counts as a check, even one skipped below as unchanged.
            ++checks_;
            if (!name.ends_with(".txt")) {
                out.push_back("a file that is not a data file was left: " + std::string(sub) + "/" +
                              name);
                continue;
            }
            const auto size = entry.file_size(ec);
            const auto mtime = entry.last_write_time(ec).time_since_epoch().count();
            // seen_ is keyed by path; a file whose size and write time are unchanged is not read
            // again, so a problem is reported once and again only after the file changes.
            auto& seen = seen_[path];
            if (seen == std::pair{size, static_cast<std::int64_t>(mtime)}) continue;
            seen = {size, static_cast<std::int64_t>(mtime)};
            ++filesChecked_;
            if (std::string problem = DataFileProblem(path); !problem.empty())
                out.push_back(std::string(sub) + "/" + name + ": " + problem);
        }
    }
    return out;
}

}  // namespace velondo::scenario
