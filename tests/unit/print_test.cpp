/*
 * Drives the print flow through a test rig and checks the pages that the rig's fake printer or PDF
 * writer receives. Each print round clicks the print button and then an answer. The tests find
 * texts by their exact (top, left) corner, which pins down the layout table, the 210-unit row
 * spacing, the hidden thirteenth ranking row, the date line and the page's independence from
 * window scaling. They also cover the PDF dialog and its proposed file name, the failure messages,
 * and the statistics page that a journal's tallies can add after the results page.
 */
#include "print/print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "drill/results.h"
#include "ui/layout.h"

namespace velondo {
namespace {

using print::Answer;

// Fixture for most tests. The rig owns the program and the fakes (printer, dialogs, clock, screen,
// locale), and the tests read the fakes' records after each round.
class PrintPage : public ::testing::Test {
protected:
    // InstallAll wires the handlers before any test body runs, so each test starts from a program
    // that reacts to clicks.
    PrintPage() { InstallAll(p); }

    // The text whose box starts at (top, left), or nullopt.
    static std::optional<PageText> At(const Page& page, double top, double left) {
        // Corners are doubles, so they are compared within 0.01, and the first match wins: if two
        // texts share a corner, only the earlier one in page.texts is ever returned.
        for (const PageText& t : page.texts)
            if (std::abs(t.top - top) < 0.01 && std::abs(t.left - left) < 0.01) return t;
        return std::nullopt;
    }
    // Counts exact text matches over the whole page. Tests use a count of 0 to show a value is
    // absent and a count of 1 to show it appears once.
    static int Count(const Page& page, const std::string& text) {
        return static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(),
                                              [&](const PageText& t) { return t.text == text; }));
    }
    // Answer::Print is the default, so plain tests send the page to the fake printer and never
    // open the PDF dialog.
    void Print(Answer a = Answer::Print) {
        print::PrintButtonClick(p);
        print::AnswerClick(p, a);
    }

    testing::TestRig rig;
    // p binds to the program that rig holds when the fixture is built, so rig must be declared
    // first: members are initialised in declaration order.
    Program& p = *rig.program;
};

// One row of the expected layout: the box, font size and style of the text found at (top, left).
// The name only labels the test case.
struct Placed {
    const char* name;
    double top, left, width, height, fontSize;
    bool bold, italic;
    const char* text;
};

class PageLayout : public PrintPage, public ::testing::WithParamInterface<Placed> {};

// The page of an empty board on the design screen, printed on 5 January 2026.
TEST_P(PageLayout, PlacesTextAtTheLayoutTable) {
    const Placed& c = GetParam();
    Print();
    ASSERT_EQ(rig.printer.printed.size(), 1u);
    // printed holds one entry per job, each a vector of pages, and front() is the results page.
    const std::optional<PageText> t = At(rig.printer.printed.back().front(), c.top, c.left);
    ASSERT_TRUE(t) << c.name;
    EXPECT_EQ(t->text, c.text);
    EXPECT_DOUBLE_EQ(t->width, c.width);
    EXPECT_DOUBLE_EQ(t->height, c.height);
    EXPECT_DOUBLE_EQ(t->fontSize, c.fontSize);
    EXPECT_EQ(t->bold, c.bold);
    EXPECT_EQ(t->italic, c.italic);
}

// Spot checks across the page. Rows are 210 apart, so position 12 sits at 3255 + 210*11 = 5565 and
// history slot 20 at 7140 + 210*19 = 11130. On an empty board the record time still prints its "
// sec." suffix alone.
INSTANTIATE_TEST_SUITE_P(
    EmptyBoard, PageLayout,
    ::testing::Values(
        Placed{"date_line", 458, 630, 6105, 330, 9.75, true, true,
               "05/01/26 - Dati dell'esercizio: "},
        Placed{"profile", 735, 630, 6105, 330, 11.25, true, true, "'Vio1220snnnn'"},
        Placed{"clef_caption", 1050, 1155, 1380, 225, 9, false, true, "Chiave:"},
        Placed{"clef_value", 1050, 2625, 1485, 225, 9, false, false, "Violino"},
        Placed{"highest_caption", 1338, 1155, 1380, 225, 9, false, true, "Nota più acuta:"},
        Placed{"highest_value", 1338, 2625, 1485, 225, 9, false, false, "RE5"},
        Placed{"different_value", 2205, 2625, 1485, 225, 9, false, false, "19"},
        Placed{"naturals_value", 1050, 5775, 330, 225, 9, false, false, "19"},
        Placed{"double_flats", 2205, 4305, 1380, 225, 9, false, true, "Doppi Bemolli:"},
        Placed{"ranking_heading", 2520, 210, 6210, 330, 11.25, true, false, "Classifica"},
        Placed{"average_header", 2940, 3885, 1380, 225, 9, false, false, "Media Sec."},
        Placed{"position_1", 3255, 210, 330, 225, 9, false, false, "1"},
        Placed{"position_12", 5565, 210, 330, 225, 9, false, false, "12"},
        Placed{"record_caption", 5985, 210, 1590, 225, 9, false, true, "Record assoluto:"},
        Placed{"record_time_alone", 5985, 3570, 1695, 225, 9, false, true, " sec."},
        Placed{"history_heading", 6405, 210, 6525, 330, 11.25, true, false,
               "Dati istogrammi (tempo medio per nota e numero errori)"},
        Placed{"history_date_header", 6825, 5355, 1380, 225, 9, false, false, "Data"},
        Placed{"slot_20", 11130, 210, 330, 225, 9, false, false, "20"}),
    [](const ::testing::TestParamInfo<Placed>& info) { return std::string(info.param.name); });

// Fills all twelve ranking rows and the last history slot, then reads one row across its five
// columns: name 630, notes 2835, errors 3360, average 3885 and date 5355.
TEST_F(PrintPage, FullRowsStandInTheirColumns) {
    for (int i = 1; i <= 12; ++i)
        drill::SetRankingRow(
            p, i, {"Nome" + std::to_string(i), "13", std::to_string(i), "1,5", "02/01/26"});
    drill::SetHistorySlot(p, 20, {"Ultima", "15", "2", "0,9876543", "04/01/26"});
    Print();
    const Page& page = rig.printer.printed.back().front();
    // Row 7's top is 3255 + 1260 = 4515.
    const double row7 = 3255 + 210 * 6;
    EXPECT_EQ(At(page, row7, 630)->text, "Nome7");
    EXPECT_EQ(At(page, row7, 2835)->text, "13");
    EXPECT_EQ(At(page, row7, 3360)->text, "7");
    EXPECT_EQ(At(page, row7, 3885)->text, "1,5");
    EXPECT_EQ(At(page, row7, 5355)->text, "02/01/26");
    EXPECT_EQ(At(page, row7, 630)->align, PageText::Align::Center);
    EXPECT_EQ(At(page, 11130, 630)->text, "Ultima");
    // The average prints exactly as stored, with all seven decimals and no rounding.
    EXPECT_EQ(At(page, 11130, 3885)->text, "0,9876543");
}

// The board holds a thirteenth ranking row but the page has twelve positions. Row 13 would sit at
// 3255 + 210*12 = 5775, just above the record line at 5985, and the test checks that this spot
// stays empty.
TEST_F(PrintPage, NeverPrintsTheOverflowRow) {
    drill::SetRankingRow(p, 13, {"Tredicesimo", "13", "0", "9,9", "31/12/25"});
    Print();
    const Page& page = rig.printer.printed.back().front();
    EXPECT_EQ(Count(page, "Tredicesimo"), 0);
    EXPECT_EQ(Count(page, "9,9"), 0);
    EXPECT_FALSE(At(page, 3255 + 210 * 12, 210));   // nor its number
    EXPECT_FALSE(At(page, 3255 + 210 * 12, 2835));  // nor its notes
}

TEST_F(PrintPage, DateLineSaysThePrintingDay) {
    drill::SetRankingRow(p, 1, {"Anna", "13", "0", "1,2", "01/01/26"});
    // The clock is set after the ranking row is filled, and the date line follows the clock at
    // print time, not any row's date: day first, then month, then a two-digit year.
    rig.time.setClock({2026, 12, 11, 9, 30, 0});
    Print();
    EXPECT_EQ(At(rig.printer.printed.back().front(), 458, 630)->text,
              "11/12/26 - Dati dell'esercizio: ");
}

// A board and a summary with a distinct text in every place, drawn onto the page: each
// text stands where the page's design puts it, whatever the window's own panels show.
TEST_F(PrintPage, IsDrawnFromABoardAndASummary) {
    // Builds the board directly, bypassing the drill, with every value derived from its index so
    // each one is distinct. For example, ranking row 12 gives notes 12+12 = 24, errors 12 and
    // average "1,12".
    velondo::ResultsBoard board;
    for (int i = 1; i <= 13; ++i)
        board.ranking[static_cast<size_t>(i)] = {"R" + std::to_string(i), std::to_string(12 + i),
                                                 std::to_string(i), "1," + std::to_string(i),
                                                 "0" + std::to_string(i % 10) + "/02/26"};
    // Slot 20 gives errors 20 % 7 = 6 and average "2,20", which are checked at the bottom of the
    // history table.
    for (int k = 1; k <= 20; ++k)
        board.history[static_cast<size_t>(k)] = {"S" + std::to_string(k), "13",
                                                 std::to_string(k % 7), "2," + std::to_string(k),
                                                 "03/03/26"};
    board.record = {"Ada", "0,9", "04/04/26"};
    // The summary's position decides where each entry lands: entry 3 is the clef value at 1050,
    // entries 0–2 go down the left column, entry 5 is the different-notes value, entries 6–10 fill
    // the right column at 5775, and entry 11 is the quoted profile at 735.
    const print::SettingsSummary summary{"acuta",   "grave",        "intervallo",    "chiave",
                                         "(4)",     "diverse",      "naturali",      "diesis",
                                         "bemolli", "doppi diesis", "doppi bemolli", "Profilo"};
    // PresentPage writes the board, summary and date text onto the window's page panel, and
    // DescribePage then turns the program's state into a Page.
    print::PresentPage(board, summary, "13/12/26", p.main);
    p.main.FraStampa.visible = true;
    const Page page = print::DescribePage(p);

    struct Expected {
        double top, left;
        const char* text;
    };
    // The record line puts the name at 1890, the time with " sec." appended at 3570 and the date
    // at 5355. History rows start at 7140.
    for (const Expected& e : std::vector<Expected>{
             {458, 630, "13/12/26 - Dati dell'esercizio: "},
             {735, 630, "'Profilo'"},
             {1050, 2625, "chiave"},
             {1338, 2625, "acuta"},
             {1626, 2625, "grave"},
             {1914, 2625, "intervallo"},
             {2205, 2625, "diverse"},
             {1050, 5775, "naturali"},
             {1338, 5775, "diesis"},
             {1626, 5775, "bemolli"},
             {1914, 5775, "doppi diesis"},
             {2205, 5775, "doppi bemolli"},
             {3255, 630, "R1"},
             {3255 + 210 * 11, 630, "R12"},
             {3255 + 210 * 11, 2835, "24"},
             {3255 + 210 * 11, 3360, "12"},
             {3255 + 210 * 11, 3885, "1,12"},
             {5985, 1890, "Ada"},
             {5985, 3570, "0,9 sec."},
             {5985, 5355, "04/04/26"},
             {7140, 630, "S1"},
             {7140 + 210 * 19, 630, "S20"},
             {7140 + 210 * 19, 3360, "6"},
             {7140 + 210 * 19, 3885, "2,20"},
         }) {
        const std::optional<PageText> t = At(page, e.top, e.left);
        ASSERT_TRUE(t) << e.top << " " << e.left;
        EXPECT_EQ(t->text, e.text) << e.top << " " << e.left;
    }
    // The summary item 4 has no place on the page, nor has the hidden ranking row 13.
    EXPECT_EQ(Count(page, "(4)"), 0);
    // Ranking row 13 is present in the board but is not drawn.
    EXPECT_EQ(Count(page, "R13"), 0);
}

// Prints once at design size, enlarges the screen, rescales the window and prints again. Every
// text must then match in order, position, width and font size, because the page is built from the
// design's layout and not from the window's scaled panels.
TEST_F(PrintPage, StretchedWindowPrintsTheDesignPage) {
    Print();
    const Page design = rig.printer.printed.back().front();
    // Enlarging the screen makes ScaleLayout grow the window's controls, which the next assertion
    // confirms.
    rig.screen.size_ = {19200, 15360};
    ui::ScaleLayout(p);
    EXPECT_NE(p.main.lblDataStampa.fontSize, 9.75);  // the window's page did stretch
    Print();
    const Page stretched = rig.printer.printed.back().front();
    // Equal counts make the index-by-index pairing below meaningful.
    ASSERT_EQ(stretched.texts.size(), design.texts.size());
    EXPECT_NEAR(stretched.width, 15360, 1e-6);
    EXPECT_NEAR(stretched.height, 11520, 1e-6);
    for (size_t i = 0; i < design.texts.size(); ++i) {
        const PageText &a = design.texts[i], &b = stretched.texts[i];
        EXPECT_EQ(a.text, b.text);
        EXPECT_NEAR(a.left, b.left, 1e-6);
        EXPECT_NEAR(a.top, b.top, 1e-6);
        EXPECT_NEAR(a.width, b.width, 1e-6);
        EXPECT_NEAR(a.fontSize, b.fontSize, 1e-6);
    }
}

TEST_F(PrintPage, PdfDialogProposesTheProfileNameInDocuments) {
    p.state.settings.summary[kSummaryProfileName] = "00012 - Violino";
    // Queues the path that the fake dialog returns as the user's choice.
    rig.dialogs.queue("/tmp/x/risultati.pdf");
    Print(Answer::Pdf);
    ASSERT_EQ(rig.dialogs.asked.size(), 1u);
    const FileDialogRequest& r = rig.dialogs.asked.back();
    EXPECT_EQ(r.filter, "Documento PDF (*.pdf)|*.pdf");
    EXPECT_EQ(r.initialDir, rig.dialogs.documents);
    // The proposed name is the profile name followed by " - risultati.pdf".
    EXPECT_EQ(r.proposedName, "00012 - Violino - risultati.pdf");
    ASSERT_EQ(rig.printer.pdfs.size(), 1u);
    EXPECT_EQ(rig.printer.pdfs.back().path, "/tmp/x/risultati.pdf");
    EXPECT_EQ(At(rig.printer.pdfs.back().pages.front(), 735, 630)->text, "'00012 - Violino'");
    // The PDF answer writes only the file: nothing reaches the printer, and the page panel is
    // hidden afterwards.
    EXPECT_TRUE(rig.printer.printed.empty());
    EXPECT_FALSE(p.main.FraStampa.visible);
}

struct ProposedName {
    const char* name;
    const char* profile;
    const char* file;
};
class PdfName : public ::testing::TestWithParam<ProposedName> {};
// ProposedPdfName keeps accented letters, turns both slash kinds into '-', and for an empty
// profile drops the " - " joiner, leaving just "risultati.pdf".
TEST_P(PdfName, HoldsOnlyWhatAFileNameCan) {
    EXPECT_EQ(print::ProposedPdfName(GetParam().profile), GetParam().file);
}
INSTANTIATE_TEST_SUITE_P(
    Profiles, PdfName,
    ::testing::Values(ProposedName{"plain", "00012 - Violino", "00012 - Violino - risultati.pdf"},
                      ProposedName{"accented", "00003 - Città", "00003 - Città - risultati.pdf"},
                      ProposedName{"slashes", "a/b\\c", "a-b-c - risultati.pdf"},
                      ProposedName{"empty", "", "risultati.pdf"}),
    [](const ::testing::TestParamInfo<ProposedName>& info) {
        return std::string(info.param.name);
    });

// One failure case: the answer given, the outcome forced on the fake printer, and the message
// expected in the end-of-test label.
struct Failure {
    const char* name;
    Answer answer;
    PrintOutcome outcome;
    const char* message;
};
class PrintFailure : public PrintPage, public ::testing::WithParamInterface<Failure> {};

TEST_P(PrintFailure, TellsAndHidesThePage) {
    const Failure& c = GetParam();
    // failNext makes the fake's next job end with this outcome instead of recording pages.
    rig.printer.failNext = c.outcome;
    // The PDF case needs a chosen path, so the failure comes from writing the file rather than
    // from a cancelled dialog.
    if (c.answer == Answer::Pdf) rig.dialogs.queue("/tmp/x/risultati.pdf");
    Print(c.answer);
    // After any failure nothing is recorded, the print panels are hidden, the print label is off
    // and the logo is back, with the message shown in lblFineProva.
    EXPECT_TRUE(rig.printer.printed.empty());
    EXPECT_TRUE(rig.printer.pdfs.empty());
    EXPECT_FALSE(p.main.FraStampa.visible);
    EXPECT_FALSE(p.main.fraPreparaStampa.visible);
    EXPECT_FALSE(p.main.lblPrint.on);
    EXPECT_TRUE(p.main.fraLogo.visible);
    EXPECT_TRUE(p.main.lblFineProva.visible);
    EXPECT_EQ(p.main.lblFineProva.caption, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PrintFailure,
    ::testing::Values(Failure{"no_printer", Answer::Print, PrintOutcome::NoPrinter,
                              print::texts::NoPrinter},
                      Failure{"printer_error", Answer::Print, PrintOutcome::PrinterError,
                              print::texts::PrinterFailed},
                      Failure{"unwritable_pdf", Answer::Pdf, PrintOutcome::FileError,
                              print::texts::PdfNotWritten}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A journal that answers the totals it is given and keeps what it was asked.
class TalliesJournal : public JournalPort {
public:
    // Every port member except tallies returns an empty or successful answer, so only the tallies
    // decide what the statistics page shows.
    JournalOpening open(const std::string&) override { return {}; }
    FileOutcome write(const JournalBatch&) override { return FileOutcome::Done(); }
    std::string takeSetAside() override { return {}; }
    std::optional<JournalTallies> tallies(const std::string& student, int clef,
                                          int fromDay) override {
        // Records each request so the test can check the student, clef and first day asked for.
        // Returning a nullopt answer stands for a journal that cannot be read.
        asked.push_back({student, clef, fromDay});
        return answer;
    }
    bool forEachAnswer(const std::string&, const AnswerSink&) override { return true; }
    bool forEachTrial(const std::string&, const TrialSink&) override { return true; }
    std::optional<std::map<NoteKey, int>> boxes(const std::string&, int) override {
        return std::nullopt;
    }

    struct Asked {
        std::string student;
        int clef;
        int fromDay;
        // Defaulted equality lets the test compare whole vectors of requests.
        friend bool operator==(const Asked&, const Asked&) = default;
    };
    std::vector<Asked> asked;
    std::optional<JournalTallies> answer;
};

// Six notes on the middle line of the staff, each read right at the first press in 1.5 s.
JournalTallies MiddleLineRead() {
    JournalTallies t;
    // TimeBucket takes milliseconds here: 1500 is the value shown later as "1.5 s".
    t.cells.push_back({16, 1, 6, 0, {{TimeBucket(1500), 6}}});
    return t;
}

// The page printed on 11 December 2026 for Mario in Contralto, with a journal that answers
// as told.
class JournalPrint : public PrintPage {
protected:
    // Sets the print time, the name box and clef 4 on the rig's default program, which has no
    // journal.
    JournalPrint() {
        rig.time.setClock({2026, 12, 11, 14, 0, 0});
        program().main.TxtNomeAlunno.text = "Mario";
        program().state.settings.clef = 4;  // Contralto
    }
    // The program goes before the journal it was given.
    ~JournalPrint() override { rig.program.reset(); }
    // rig.reset rebuilds the program so it picks up the journal. The new program needs its
    // handlers installed again and its name box and clef set again.
    void UseJournal(std::optional<JournalTallies> answer) {
        journal.answer = std::move(answer);
        rig.journal = &journal;
        rig.reset();
        InstallAll(program());
        program().main.TxtNomeAlunno.text = "Mario";
        program().state.settings.clef = 4;
    }
    // Goes through rig.program rather than p, because p still refers to the object rig.program
    // held when the fixture was built.
    Program& program() { return *rig.program; }
    void Out(Answer a) {
        print::PrintButtonClick(program());
        print::AnswerClick(program(), a);
    }
    TalliesJournal journal;
};

// One journal case: whether a journal is plugged in, what it answers, and how many pages the print
// job should hold.
struct Journaled {
    const char* name;
    bool journal;                          // the program has a journal
    std::optional<JournalTallies> answer;  // what it answers
    size_t pages;
};
// gtest prints parameters in failure messages, and this shows only the case name instead of the
// struct's contents.
void PrintTo(const Journaled& c, std::ostream* os) { *os << c.name; }
class PrintWithJournal : public JournalPrint, public ::testing::WithParamInterface<Journaled> {
protected:
    // GetParam already works in the constructor. Cases without a journal keep the default program
    // from JournalPrint.
    PrintWithJournal() {
        if (GetParam().journal) UseJournal(GetParam().answer);
    }
};

// The statistics page follows the results page only when the journal has notes of the
// student in the name box in the clef in use; the results page stays as it was.
TEST_P(PrintWithJournal, AddsTheStatisticsPageWhenThereIsSomethingToShow) {
    // Prints to paper and then to PDF, and both jobs must carry the same pages.
    const Journaled& c = GetParam();
    Out(Answer::Print);
    rig.dialogs.queue("/tmp/x/risultati.pdf");
    Out(Answer::Pdf);
    ASSERT_EQ(rig.printer.printed.size(), 1u);
    ASSERT_EQ(rig.printer.pdfs.size(), 1u);
    const std::vector<Page>& printed = rig.printer.printed.back();
    EXPECT_EQ(printed.size(), c.pages);
    EXPECT_EQ(rig.printer.pdfs.back().pages, printed);

    if (c.journal) {
        // The last 90 days, today among them.
        const int fromDay = DayOf(LocalMsOf(2026, 12, 11)) - 89;
        const TalliesJournal::Asked asked{"Mario", 4, fromDay};
        // Each of the two outputs asks once, so there are two identical requests.
        EXPECT_EQ(journal.asked, std::vector<TalliesJournal::Asked>(2, asked));
    }

    // A second rig with no journal prints with the same settings. Its results page must equal the
    // journaled job's first page, so the statistics never alter the results page.
    testing::TestRig plain;
    InstallAll(*plain.program);
    plain.time.setClock({2026, 12, 11, 14, 0, 0});
    plain.program->main.TxtNomeAlunno.text = "Mario";
    plain.program->state.settings.clef = 4;
    print::PrintButtonClick(*plain.program);
    print::AnswerClick(*plain.program, Answer::Print);
    ASSERT_EQ(plain.printer.printed.size(), 1u);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), plain.printer.printed.back().front());

    if (c.pages == 2) {
        // The statistics heading joins the name box text and the clef's name.
        EXPECT_EQ(Count(printed[1], "Statistiche di Mario – chiave di Contralto"), 1);
    }
}

// Only a journal answering at least one cell adds a page. No journal, an unreadable journal and
// empty tallies all give one page.
INSTANTIATE_TEST_SUITE_P(
    Journals, PrintWithJournal,
    ::testing::Values(Journaled{"no_journal", false, std::nullopt, 1},
                      Journaled{"unreadable", true, std::nullopt, 1},
                      Journaled{"nothing_of_the_student", true, JournalTallies{}, 1},
                      Journaled{"a_note_read", true, MiddleLineRead(), 2}),
    [](const ::testing::TestParamInfo<Journaled>& info) { return std::string(info.param.name); });

// The statistics are written with the system's decimal point.
TEST_F(JournalPrint, StatisticsPageWritesTimesAsTheSystemDoes) {
    // Switches the fake locale to a point decimal separator, which the statistics times must
    // follow.
    rig.locale.format_ = {".", "0"};
    UseJournal(MiddleLineRead());
    Out(Answer::Print);
    ASSERT_EQ(rig.printer.printed.back().size(), 2u);
    const Page& statistics = rig.printer.printed.back()[1];
    const auto line = std::find_if(statistics.texts.begin(), statistics.texts.end(),
                                   [](const PageText& t) { return t.text == "3ª linea"; });
    const auto time = std::find_if(statistics.texts.begin(), statistics.texts.end(),
                                   [](const PageText& t) { return t.text == "1.5 s"; });
    ASSERT_NE(line, statistics.texts.end());
    ASSERT_NE(time, statistics.texts.end());
    // The label and its time count as one table row when their tops differ by less than 0.5.
    EXPECT_NEAR(line->top, time->top, 0.5);
}

}  // namespace
}  // namespace velondo
