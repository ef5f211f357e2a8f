/*
 * Builds the text of the two CSV exports: a header and one row per press or per trial. Every
 * header and row goes through Row, which joins the fields with ';' and ends them with CR LF. Names
 * typed by people go through Typed, other free text through Quoted, and the fixed Italian words
 * through neither. Dates and times are taken from a LocalMs by Parts, using the journal's own day
 * count. A clef, class or position out of range gives an empty field, not a failure. Only the
 * headers carry kCsvStart, so a caller writes one header and then any number of rows.
 */
#include "journal/csv.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <initializer_list>

#include "journal/statistics.h"
#include "notation/notation.h"

namespace velondo::journal {
namespace {

// Every row ends with it, the last row included, since Row appends it to each.
constexpr std::string_view kRowEnd = "\r\n";

// Italian names of the five spelling classes, naturals first.
constexpr std::array<std::string_view, notation::kSpellingClasses> kClassNames{
    "naturale", "diesis", "bemolle", "doppio diesis", "doppio bemolle"};

// A field without ';', '"', CR or LF passes unchanged. Otherwise it is wrapped in quotes with each
// '"' doubled, so a"b;c becomes "a""b;c".
std::string Quoted(std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char ch : field) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

// A text someone typed: never read as a formula.
std::string Typed(std::string_view text) {
    // An empty text skips the check. "-Anna" becomes "'-Anna", which Quoted then leaves unquoted;
    // a leading CR is also quoted by Quoted.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
        return Quoted("'" + std::string(text));
    return Quoted(text);
}

// Fields are joined as given, with no quoting here, so each caller quotes the fields that need it.
std::string Row(std::initializer_list<std::string> fields) {
    std::string row;
    bool first = true;
    for (const auto& f : fields) {
        if (!first) row += ';';
        row += f;
        first = false;
    }
    return row += kRowEnd;
}

struct LocalParts {
    int year, month, day, hour, minute, second;
};
// Splits a LocalMs into calendar date and time of day. The date comes from DayOf read as days
// since 1970-01-01, and the time from what is left of that day. For example, 3,723,000 ms past the
// day's start gives 3723 s, which is 01:02:03.
LocalParts Parts(LocalMs at) {
    using namespace std::chrono;
    const int day = DayOf(at);
    const year_month_day date{sys_days{days{day}}};
    const long long secs = (at - static_cast<LocalMs>(day) * kDayMs) / 1000;
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(secs / 3600),
            static_cast<int>(secs / 60 % 60),
            static_cast<int>(secs % 60)};
}

// Day first, then month and four-digit year, as the Italian spreadsheet reads it.
std::string DateText(LocalMs at) {
    const auto p = Parts(at);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
}

std::string TimeText(LocalMs at) {
    const auto p = Parts(at);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return buf;
}

// Out of range gives an empty field rather than reaching notation::Clef.
std::string ClefName(int clef) {
    if (clef < 1 || clef > notation::kClefs) return {};
    return std::string(notation::Clef(notation::ClefNumber{clef}).name);
}

// Classes are counted from 1, so class 1 reads kClassNames[0], "naturale".
std::string ClassName(int cls) {
    if (cls < 1 || cls > notation::kSpellingClasses) return {};
    return std::string(kClassNames[static_cast<std::size_t>(cls - 1)]);
}

// The key is shifted by the register offset stored with the answer, so its label names the pitch
// as it sounded at that time.
std::string KeyText(int key, int registerOffset) { return SampleLabel(key + registerOffset); }

// A value outside the four inputs gives an empty field.
std::string InputName(AnswerInput input) {
    switch (input) {
        case AnswerInput::Mouse: return "mouse";
        case AnswerInput::ComputerKey: return "tastiera del computer";
        case AnswerInput::Midi: return "MIDI";
        case AnswerInput::Microphone: return "microfono";
    }
    return {};
}

// Running, and any value not listed, reads as still running.
std::string EndName(TrialEnd end) {
    switch (end) {
        case TrialEnd::Completed: return "completata";
        case TrialEnd::Abandoned: return "interrotta";
        case TrialEnd::Running: break;
    }
    return "in corso";
}

// Seconds with two decimals and a decimal comma, halves up: "1,35".
std::string SecondsWithComma(double seconds) {
    // Adding 0.5 before truncating rounds halves up: 1.345 s gives 134.5 + 0.5 = 135 hundredths,
    // written "1,35"; 0.05 s gives "0,05".
    const long long hundredths = static_cast<long long>(seconds * 100 + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld,%02lld", hundredths / 100, hundredths % 100);
    return buf;
}

}  // namespace

// The column names must stay in the same order as the fields of CsvAnswerRow.
std::string CsvAnswersHeader() {
    return std::string(kCsvStart) +
           Row({"Data", "Ora", "Alunno", "Impostazione", "Chiave", "Nota", "Alterazione",
                "Posizione", "Tasto atteso", "Tasto premuto", "Tentativo", "Esito", "Millisecondi",
                "Ingresso", "Letta in chiave di"});
}

// The note is quoted but not treated as typed text. A position outside 1..kPositions and a
// confusedClef of 0 leave their columns empty.
std::string CsvAnswerRow(const JournalTrial& trial, const JournalAnswer& answer) {
    return Row(
        {DateText(answer.at), TimeText(answer.at), Typed(trial.student), Typed(trial.profile),
         ClefName(answer.clef), Quoted(answer.note), ClassName(answer.cls),
         answer.position >= 1 && answer.position <= notation::kPositions
             ? PlaceText(answer.position)
             : std::string(),
         KeyText(answer.expectedKey, answer.registerOffset),
         KeyText(answer.pressedKey, answer.registerOffset), std::to_string(answer.attempt),
         answer.right ? "giusto" : "sbagliato", std::to_string(answer.ms), InputName(answer.input),
         answer.confusedClef != 0 ? ClefName(answer.confusedClef) : std::string()});
}

// Ten columns, in the order CsvTrialRow writes them.
std::string CsvTrialsHeader() {
    return std::string(kCsvStart) + Row({"Alunno", "Impostazione", "Chiave", "Inizio", "Fine",
                                         "Note", "Giuste", "Errori", "Media", "Esito"});
}

// An end time of 0 means no end yet, so "Fine" stays empty. The average is written only for a
// completed trial.
std::string CsvTrialRow(const JournalTrial& trial) {
    const auto dateTime = [](LocalMs at) { return DateText(at) + " " + TimeText(at); };
    return Row({Typed(trial.student), Typed(trial.profile), ClefName(trial.clef),
                dateTime(trial.started), trial.ended != 0 ? dateTime(trial.ended) : std::string(),
                std::to_string(trial.notes), std::to_string(trial.answered),
                std::to_string(trial.errors),
                trial.end == TrialEnd::Completed ? SecondsWithComma(trial.average) : std::string(),
                EndName(trial.end)});
}

}  // namespace velondo::journal
