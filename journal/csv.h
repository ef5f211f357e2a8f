#pragma once
// The journal's export as two CSV files an Italian spreadsheet opens as they are: UTF-8 with a
// byte order mark, ';' between fields, CR LF after every row, decimal comma, dates dd/mm/yyyy
// and times hh:mm:ss of the local time the journal keeps, column names in Italian.
//
// A file is its header, which starts with kCsvStart, then one row per press or per trial:
// the rows can be written one at a time while the journal is read.
//
// A field holding ';', '"', CR or LF is written between double quotes, a '"' inside doubled.
// A typed text (the student's name, the profile's name) that starts with '=', '+', '-', '@',
// a tab or a CR would be taken by the spreadsheet as a formula: it is written after an
// apostrophe, which the spreadsheet shows as text.
#include <string>
#include <string_view>

#include "domain/journal.h"

namespace velondo::journal {

// The UTF-8 byte order mark: the spreadsheet reads the file as UTF-8 only when it sees it.
inline constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";

// Data;Ora;Alunno;Impostazione;Chiave;Nota;Alterazione;Posizione;Tasto atteso;Tasto premuto;
// Tentativo;Esito;Millisecondi;Ingresso — after kCsvStart, with its CR LF.
std::string CsvAnswersHeader();
// One press: the date and time of the press, the trial's student and profile, the clef's name,
// the note as the staff named it ("Re#"), its class ("naturale", "diesis", "bemolle",
// "doppio diesis", "doppio bemolle"), its place on the staff ("3ª linea"), the keys expected
// and pressed as the pitches they sound ("SOL#3"), the attempt, "giusto" or "sbagliato", the
// milliseconds from the highlight, and "mouse", "tastiera del computer" or "MIDI".
std::string CsvAnswerRow(const JournalTrial& trial, const JournalAnswer& answer);

// Alunno;Impostazione;Chiave;Inizio;Fine;Note;Giuste;Errori;Media;Esito — after kCsvStart,
// with its CR LF.
std::string CsvTrialsHeader();
// One trial: start and end as "dd/mm/yyyy hh:mm:ss" (no end while it runs), the notes asked,
// answered right and the wrong presses, the seconds per note with two decimals ("1,35", only
// for a completed trial), and "completata", "interrotta" or "in corso".
std::string CsvTrialRow(const JournalTrial& trial);

}  // namespace velondo::journal
