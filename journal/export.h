#pragma once
// The journal of the student in the name box exported to a CSV file the student chooses: every
// press of a key, or every trial, one row each (journal/csv.h). The rows go to the file piece
// by piece while the journal is read, for years of practice make a file of hundreds of
// megabytes; the file is replaced only once it is whole.
#include <string>

#include "core/program.h"

namespace velondo::journal {

namespace texts {
inline constexpr const char* ExportDialogTitle = "Esporta il diario in CSV";
inline constexpr const char* ExportFilter = "File CSV (*.csv)|*.csv";
// The proposed file names, after the student's name and " - ".
inline constexpr const char* ExportAnswersFile = "risposte.csv";
inline constexpr const char* ExportTrialsFile = "prove.csv";
inline constexpr const char* ExportNoJournal =
    "Il diario degli esercizi non viene tenuto: non c'è nulla da esportare.";
// Followed by the student's name (or ExportNameless) and ExportNothingEnd.
inline constexpr const char* ExportNoTrials = "Il diario non ha ancora prove di ";
inline constexpr const char* ExportNoAnswers = "Il diario non ha ancora risposte di ";
inline constexpr const char* ExportNothingEnd = ": non c'è nulla da esportare.";
inline constexpr const char* ExportNameless = "un alunno senza nome";
inline constexpr const char* ExportUnreadable =
    "Il diario degli esercizi non si può leggere: il file CSV non è stato scritto.";
inline constexpr const char* ExportDataFolder =
    "Il file CSV non va nelle cartelle dei dati di Velondo: scegli un'altra cartella.";
// Followed by the reason and ExportNotWrittenEnd.
inline constexpr const char* ExportNotWritten = "Il file CSV non è stato scritto (";
inline constexpr const char* ExportNotWrittenEnd = ").";
// Followed by the number of rows, ExportRow or ExportRows, the file's name and ExportDoneEnd.
inline constexpr const char* ExportDone = "Diario esportato: ";
inline constexpr const char* ExportRow = " riga nel file ";
inline constexpr const char* ExportRows = " righe nel file ";
inline constexpr const char* ExportDoneEnd = ".";
}  // namespace texts

// cmdEsportaRisposte_Click: every press of the student's trials, oldest first.
void ExportAnswers(Program& p);
// cmdEsportaProve_Click: every trial of the student, oldest first.
void ExportTrials(Program& p);

// "<student> - <file>", without characters a file name cannot hold; the file alone for a
// student without a name.
std::string ProposedCsvName(const std::string& student, const std::string& file);

void InstallExport(Program& p);

}  // namespace velondo::journal
