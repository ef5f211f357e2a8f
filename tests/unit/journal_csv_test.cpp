/*
 * Checks the CSV text the journal export is built from: the two headers, one answer row of 15
 * fields and one trial row of 10, how clefs, classes, keys, inputs and outcomes are named, dates
 * with a decimal comma for averages, and how typed names are quoted or prefixed so a spreadsheet
 * shows them as text. SplitRow reads rows back without using the code under test, so field
 * positions and quoting are checked as a spreadsheet would see them. Some tests also compare the
 * exact bytes of a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/csv.h"

namespace velondo::journal {
namespace {

// The byte order mark that both headers start with, and the value kCsvStart must equal.
const std::string kBom = "\xEF\xBB\xBF";

// Reads one row back as a spreadsheet does: ';' between fields, a field in double quotes may
// hold ';', CR, LF and doubled quotes; the row ends with CR LF outside quotes.
std::vector<std::string> SplitRow(const std::string& row) {
    // Starts with one empty field, so a row with no ';' yields one field and a bare CR LF yields a
    // single empty one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    std::size_t i = 0;
    for (; i < row.size(); ++i) {
        const char ch = row[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, and i skips past the second.
            if (ch == '"' && i + 1 < row.size() && row[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                fields.back() += ch;
            }
        } else if (ch == '"' && fields.back().empty()) {
            quoted = true;
        } else if (ch == ';') {
            fields.emplace_back();
        } else if (ch == '\r' && row.substr(i) == "\r\n") {
            return fields;
        } else {
            fields.back() += ch;
        }
    }
    // Running out of bytes fails the test but still returns the fields, so the caller's own checks
    // still run.
    ADD_FAILURE() << "row without its CR LF: " << row;
    return fields;
}

// Clef 4 is written as Contralto, and the average 1.375 becomes 1,38: two decimals with a decimal
// comma.
JournalTrial Trial() {
    JournalTrial t;
    t.student = "Anna Rossi";
    t.profile = "00003 - Contralto diesis";
    t.clef = 4;
    t.started = LocalMsOf(2026, 3, 7, 9, 4, 58);
    t.ended = LocalMsOf(2026, 3, 7, 9, 6, 1);
    t.notes = 20;
    t.answered = 20;
    t.errors = 3;
    t.average = 1.375;
    t.end = TrialEnd::Completed;
    return t;
}

JournalAnswer Answer() {
    JournalAnswer a;
    // The extra 999 ms still print as 09:05:03, because the time column shows whole seconds and
    // drops the milliseconds rather than rounding up.
    a.at = LocalMsOf(2026, 3, 7, 9, 5, 3) + 999;
    a.clef = 4;
    a.note = "Re#";
    a.cls = 2;
    a.position = 17;
    a.expectedKey = 16;  // sample 40 in the Acuta register: RE#3
    a.pressedKey = 17;   // sample 41: MI3
    a.registerOffset = 24;
    a.attempt = 2;
    a.right = false;
    a.ms = 1234;
    a.input = AnswerInput::Midi;
    return a;
}

TEST(CsvExport, HeadersStartTheFileWithTheByteOrderMarkAndEndWithCrLf) {
    EXPECT_EQ(CsvAnswersHeader(), kBom +
                                      "Data;Ora;Alunno;Impostazione;Chiave;Nota;Alterazione;"
                                      "Posizione;Tasto atteso;Tasto premuto;Tentativo;Esito;"
                                      "Millisecondi;Ingresso;Letta in chiave di\r\n");
    EXPECT_EQ(CsvTrialsHeader(),
              kBom + "Alunno;Impostazione;Chiave;Inizio;Fine;Note;Giuste;Errori;Media;Esito\r\n");
    EXPECT_EQ(kCsvStart, kBom);
}

// The empty last column comes from confusedClef being left unset, so the row ends in ';' before CR
// LF.
TEST(CsvExport, AnswerRowHoldsEveryColumnAsTheHeaderNamesIt) {
    EXPECT_EQ(CsvAnswerRow(Trial(), Answer()),
              "07/03/2026;09:05:03;Anna Rossi;00003 - Contralto diesis;Contralto;Re#;diesis;"
              "3° spazio;RE#3;MI3;2;sbagliato;1234;MIDI;\r\n");
}

TEST(CsvExport, AWrongKeyOfAnotherClefNamesThatClefInTheLastColumn) {
    JournalAnswer a = Answer();
    EXPECT_EQ(SplitRow(CsvAnswerRow(Trial(), a)).back(), "");
    a.confusedClef = 7;
    EXPECT_EQ(SplitRow(CsvAnswerRow(Trial(), a)).back(), "Basso");
}

// The keys fit the MIDI note 23 + key + registerOffset, named as MidiNoteLabel names it. For
// example, key 12 with offset 12 is note 47, SI1, and key 49 with offset 24 is note 96, DO6.
TEST(CsvExport, AnswerRowNamesEachClassInputResultAndRegister) {
    struct Case {
        const char* name;
        int cls;
        AnswerInput input;
        bool right;
        int clef, position, key, offset;
        std::vector<std::string> expected;  // Chiave, Alterazione, Posizione, keys, Esito, Ingresso
    };
    const Case cases[] = {
        {"natural_mouse_grave",
         1,
         AnswerInput::Mouse,
         true,
         1,
         14,
         1,
         0,
         {"Violino", "naturale", "2ª linea", "DO", "DO", "giusto", "mouse"}},
        {"flat_computer_keys_media",
         3,
         AnswerInput::ComputerKey,
         true,
         2,
         22,
         12,
         12,
         {"Soprano", "bemolle", "1° taglio sopra", "SI1", "SI1", "giusto",
          "tastiera del computer"}},
        {"double_sharp_midi_acuta",
         4,
         AnswerInput::Midi,
         false,
         5,
         1,
         49,
         24,
         {"Tenore", "doppio diesis", "6° spazio sotto", "DO6", "DO6", "sbagliato", "MIDI"}},
        {"double_flat",
         5,
         AnswerInput::Mouse,
         true,
         3,
         31,
         9,
         0,
         {"Mezzosoprano", "doppio bemolle", "6° spazio sopra", "SOL#", "SOL#", "giusto", "mouse"}},
        {"natural_microphone",
         1,
         AnswerInput::Microphone,
         true,
         4,
         16,
         25,
         12,
         {"Contralto", "naturale", "3ª linea", "DO3", "DO3", "giusto", "microfono"}},
        {"sharp_baritono",
         2,
         AnswerInput::Mouse,
         true,
         6,
         2,
         37,
         12,
         {"Baritono", "diesis", "5° taglio sotto", "DO4", "DO4", "giusto", "mouse"}},
        {"basso",
         2,
         AnswerInput::Mouse,
         true,
         7,
         20,
         13,
         0,
         {"Basso", "diesis", "5ª linea", "DO1", "DO1", "giusto", "mouse"}},
    };
    for (const auto& c : cases) {
        auto a = Answer();
        a.cls = c.cls;
        a.input = c.input;
        a.right = c.right;
        a.clef = c.clef;
        a.position = c.position;
        // Both keys are the same, so the expected and pressed columns must match.
        a.expectedKey = a.pressedKey = c.key;
        a.registerOffset = c.offset;
        const auto f = SplitRow(CsvAnswerRow(Trial(), a));
        // The field count is checked before indexing, so a misquoted row stops the test instead of
        // reading past the fields.
        ASSERT_EQ(f.size(), 15u) << c.name;
        // Fields 4, 6, 7, 8, 9, 11 and 13 are the columns listed in the case's comment.
        const std::vector<std::string> got{f[4], f[6], f[7], f[8], f[9], f[11], f[13]};
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A trial row puts the date and time in one field and writes the average with a decimal comma.
TEST(CsvExport, TrialRowsSayHowTheTrialEnded) {
    auto completed = Trial();
    EXPECT_EQ(CsvTrialRow(completed),
              "Anna Rossi;00003 - Contralto diesis;Contralto;07/03/2026 09:04:58;"
              "07/03/2026 09:06:01;20;20;3;1,38;completata\r\n");

    // Over midnight, a whole number of seconds, and an abandoned one without an average.
    auto late = Trial();
    // The start and end fall on different days and years, and the end field shows its own date.
    late.started = LocalMsOf(2026, 12, 31, 23, 59, 50);
    late.ended = LocalMsOf(2027, 1, 1, 0, 1, 2);
    late.average = 12.5;
    EXPECT_EQ(SplitRow(CsvTrialRow(late))[4], "01/01/2027 00:01:02");
    EXPECT_EQ(SplitRow(CsvTrialRow(late))[8], "12,50");

    auto abandoned = Trial();
    abandoned.answered = 7;
    // An average of 0 leaves the Media field empty instead of printing 0,00.
    abandoned.average = 0;
    abandoned.end = TrialEnd::Abandoned;
    const auto f = SplitRow(CsvTrialRow(abandoned));
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[6], "7");
    EXPECT_EQ(f[8], "");
    EXPECT_EQ(f[9], "interrotta");

    auto running = Trial();
    // An end time of 0 leaves the Fine field empty.
    running.ended = 0;
    running.end = TrialEnd::Running;
    const auto r = SplitRow(CsvTrialRow(running));
    EXPECT_EQ(r[4], "");
    EXPECT_EQ(r[9], "in corso");
}

// The cases show the rules. A field holding ';', a quote, CR or LF is quoted, with inner quotes
// doubled. A field starting with =, +, - or @ gets a leading apostrophe, placed inside the quotes
// when both rules apply. A sign later in the field changes nothing.
TEST(CsvExport, TypedNamesReadBackAsTypedAndNeverAsFormulas) {
    struct Case {
        const char* name;
        const char* typed;
        const char* written;   // the field's bytes in the row
        const char* readBack;  // what the spreadsheet shows
    };
    const Case cases[] = {
        {"plain", "Anna Rossi", "Anna Rossi", "Anna Rossi"},
        {"accented", "Niccolò Bàrberi", "Niccolò Bàrberi", "Niccolò Bàrberi"},
        {"semicolon", "Rossi; Anna", "\"Rossi; Anna\"", "Rossi; Anna"},
        {"quotes", "Anna \"la Rossa\"", "\"Anna \"\"la Rossa\"\"\"", "Anna \"la Rossa\""},
        {"line_feed", "Anna\nRossi", "\"Anna\nRossi\"", "Anna\nRossi"},
        {"carriage_return", "Anna\r\nRossi", "\"Anna\r\nRossi\"", "Anna\r\nRossi"},
        {"equals", "=1+1", "'=1+1", "'=1+1"},
        {"plus", "+39 333", "'+39 333", "'+39 333"},
        {"minus", "-Anna", "'-Anna", "'-Anna"},
        {"at", "@SOMMA(A1)", "'@SOMMA(A1)", "'@SOMMA(A1)"},
        {"formula_with_separator", "=HYPERLINK(\"x\";\"y\")",
         "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"", "'=HYPERLINK(\"x\";\"y\")"},
        {"sign_inside_is_text", "Anna=Rossi-Bianchi", "Anna=Rossi-Bianchi", "Anna=Rossi-Bianchi"},
    };
    for (const auto& c : cases) {
        auto t = Trial();
        t.student = c.typed;
        // Both typed fields get the same text, so the two columns are checked together.
        t.profile = c.typed;

        const auto answerRow = CsvAnswerRow(t, Answer());
        const std::string start = "07/03/2026;09:05:03;";
        // Compares the raw bytes from the row's start to the end of the second typed field: the
        // date, the time, two copies of the written form and the ';' between them.
        EXPECT_EQ(answerRow.substr(0, start.size() + 2 * std::string(c.written).size() + 1),
                  start + c.written + ";" + c.written)
            << c.name;
        const auto a = SplitRow(answerRow);
        ASSERT_EQ(a.size(), 15u) << c.name;
        EXPECT_EQ(a[2], c.readBack) << c.name;
        EXPECT_EQ(a[3], c.readBack) << c.name;
        // Contralto in field 4 shows that the split stayed aligned after the quoted fields.
        EXPECT_EQ(a[4], "Contralto") << c.name;

        const auto trialRow = SplitRow(CsvTrialRow(t));
        ASSERT_EQ(trialRow.size(), 10u) << c.name;
        EXPECT_EQ(trialRow[0], c.readBack) << c.name;
        EXPECT_EQ(trialRow[1], c.readBack) << c.name;
    }
}

}  // namespace
}  // namespace velondo::journal
