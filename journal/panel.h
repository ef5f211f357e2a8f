#pragma once
// The statistics panel (panel 10), opened from the results panel: for the student in the name
// box and a clef, the staff map of error rates and times, the notes most often misread and the
// progress of the last 30 or 90 days, all computed from the journal.
#include <optional>
#include <string>

#include "core/program.h"
#include "journal/statistics.h"

namespace velondo::journal {

namespace texts {
inline constexpr const char* Open = "Statistiche";
inline constexpr const char* Title = "Statistiche di ";
inline constexpr const char* NoName = "Statistiche (nessun nome nella casella)";
inline constexpr const char* PositionHeading = "Posizione";
inline constexpr const char* MisreadHeading = "Note lette più spesso in modo sbagliato";
inline constexpr const char* NoMisread = "Nessuna nota sbagliata alla prima risposta.";
inline constexpr const char* ShortSpan = "Ultimi 30 giorni";
inline constexpr const char* LongSpan = "Ultimi 90 giorni";
inline constexpr const char* NotesChart = "Note al giorno";
inline constexpr const char* TimeChart = "Tempo mediano per nota";
inline constexpr const char* ErrorChart = "Errori alla prima risposta";
inline constexpr const char* ChartMaximum = " (massimo ";
inline constexpr const char* ExportAnswers = "Esporta CSV risposte";
inline constexpr const char* ExportTrials = "Esporta CSV prove";
inline constexpr const char* Close = "Chiudi";
// Followed by the student, " in chiave di ", the clef and ".".
inline constexpr const char* Empty = "Il diario non ha ancora prove di ";
inline constexpr const char* EmptyNoName =
    "Scrivi il tuo nome nella casella del nome: le statistiche sono di chi ha fatto le prove.";
inline constexpr const char* NoJournal =
    "Il diario degli esercizi non è disponibile: Velondo non può scrivere nella cartella dei "
    "dati.";
inline constexpr const char* Unreadable = "Il diario degli esercizi non si può leggere.";
}  // namespace texts

// What the panel shows: the figures, or why there are none.
struct StatisticsShown {
    StatisticsChoice choice;
    std::string student;
    std::optional<Statistics> figures;  // none: `problem` says why
    std::string problem;
    std::string decimalPoint = ",";  // as the system writes numbers
};

// Opens the panel on the clef in use.
void OpenStatistics(Program& p);
void CloseStatistics(Program& p);
// The clef buttons and the span buttons.
void ChooseStatisticsClef(Program& p, int clef);
void ChooseStatisticsSpan(Program& p, int days);
// What the panel shows for the student in the name box and the choice in the state.
StatisticsShown CurrentStatistics(Program& p);
// The only writer of the panel's controls, at the window's scale.
void PresentStatistics(const StatisticsShown& shown, const ScaleFactors& scale, MainWindow& m);

void DesignStatisticsPanel(Program& p);
void InstallStatisticsPanel(Program& p);

}  // namespace velondo::journal
