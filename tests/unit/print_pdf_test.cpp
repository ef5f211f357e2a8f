// A full results board printed into a PDF through the real Qt adapter, read back with
// poppler's pdftotext and rendered with pdftoppm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "drill/results.h"
#include "print/print.h"
#include "view/qt_adapters.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;

// Runs the command through popen and returns everything it wrote to standard output, read in
// 4096-byte chunks until fread yields nothing. If popen fails, the result is an empty string.
// pclose discards the exit status, so a failed tool shows only as missing text in the assertions
// that follow.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    ::pclose(pipe);
    return out;
}

// Row i of the ranking (1 … 12) takes kNames[i - 1]. The accented letters check that UTF-8
// survives from the board into the PDF's text layer.
constexpr std::array<const char*, 12> kNames{"Nicolò", "Agnès",  "Luca",   "Zoë",
                                             "Mattia", "Irene",  "Giosuè", "Sara",
                                             "Noè",    "Chiara", "Ettore", "Tecla"};

// Builds a Program on the rig's test ports but with the real Qt printer. It then fills a complete
// results board: summary, twelve ranking rows, twenty history slots and the absolute record. Each
// test gets its own empty temporary folder.
class PdfPage : public ::testing::Test {
protected:
    PdfPage() {
        // The printer port is swapped in before the Program is constructed, because the Program
        // receives its ports at construction.
        Ports ports = rig.ports();
        ports.printer = &printer;
        program = std::make_unique<Program>(ports);
        InstallAll(*program);
        Program& p = *program;
        p.state.settings.summary[kSummaryProfileName] = "00007 - Contralto";
        p.state.settings.summary[kSummaryClef] = "Contralto";
        // Row i gets name, a note count of "20" for the first five rows and "13" after, i - 1
        // errors, a time and a date. For example, i = 1 gives "1,101" and "02/12/26", and i = 9
        // gives 9 % 9 + 1 = 1, so "01/12/26".
        for (int i = 1; i <= 12; ++i)
            drill::SetRankingRow(
                p, i,
                {kNames[i - 1], i < 6 ? "20" : "13", std::to_string(i - 1),
                 "1," + std::to_string(100 + i), "0" + std::to_string(i % 9 + 1) + "/12/26"});
        // Odd slots go to Nicolò and even ones to Agnès. Slot k = 1 gives errors "1", time "2,501"
        // and date "11/11/26".
        for (int k = 1; k <= 20; ++k)
            drill::SetHistorySlot(
                p, k,
                {k % 2 ? "Nicolò" : "Agnès", "13", std::to_string(k % 4),
                 "2," + std::to_string(500 + k), std::to_string(10 + k) + "/11/26"});
        p.state.board.record.name = "Giosuè";
        p.state.board.record.time = "0,8765432";
        p.state.board.record.date = "03/12/26";
        // The rig's clock is what the page header prints as its date; FullBoardReadsBackAsText
        // expects that date as "11/12/26".
        rig.time.setClock({2026, 12, 11, 14, 0, 0});
        // The process id keeps concurrent runs apart. The folder is cleared first in case an
        // earlier run with the same id left files behind.
        dir = fs::temp_directory_path() / ("velondo-pdf-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PdfPage() override { fs::remove_all(dir); }

    // The path is queued in the rig's dialogs before the clicks, so it is ready when the PDF
    // answer asks where to save.
    void SaveAs(const fs::path& file) {
        rig.dialogs.queue(file.string());
        print::PrintButtonClick(*program);
        print::AnswerClick(*program, print::Answer::Pdf);
    }

    // These members are declared before program, so they are built before it and destroyed after
    // it; the Program is given pointers to the rig's ports and to printer.
    testing::TestRig rig;
    view::QtPrinter printer;
    std::unique_ptr<Program> program;
    fs::path dir;
};

TEST_F(PdfPage, FullBoardReadsBackAsText) {
    const fs::path file = dir / "00007 - Contralto - risultati.pdf";
    SaveAs(file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(program->main.lblFineProva.visible);

    // 768 x 576 points is 15360 x 11520 twips at 20 twips per point, a single landscape page.
    const std::string info = Shell("pdfinfo '" + file.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+768 x 576 pts)"))) << info;

    const std::string text = Shell("pdftotext -enc UTF-8 '" + file.string() + "' -");
    std::vector<std::string> wanted = {"11/12/26 - Dati dell'esercizio:",
                                       "'00007 - Contralto'",
                                       "Chiave:",
                                       "Contralto",
                                       "Nota più acuta:",
                                       "Nota più grave:",
                                       "Intervallo:",
                                       "Note differenti:",
                                       "Naturali:",
                                       "Diesis:",
                                       "Bemolli:",
                                       "Doppi Diesis:",
                                       "Doppi Bemolli:",
                                       "Classifica",
                                       "Nome",
                                       "Note",
                                       "Err.",
                                       "Media Sec.",
                                       "Data",
                                       "Record assoluto:",
                                       "Giosuè",
                                       "0,8765432 sec.",
                                       "03/12/26",
                                       "Dati istogrammi (tempo medio per nota e numero errori)"};
    // Each ranking row's name, time and date must appear, built exactly as in the fixture's
    // constructor.
    for (int i = 1; i <= 12; ++i) {
        wanted.push_back(kNames[i - 1]);
        wanted.push_back("1," + std::to_string(100 + i));
        wanted.push_back("0" + std::to_string(i % 9 + 1) + "/12/26");
    }
    for (int k = 1; k <= 20; ++k) {
        wanted.push_back("2," + std::to_string(500 + k));
        wanted.push_back(std::to_string(10 + k) + "/11/26");
    }
    // A failing check prints the missing string.
    for (const std::string& w : wanted) EXPECT_NE(text.find(w), std::string::npos) << w;

    // A picture to look at beside the layout table.
    const char* out = std::getenv("VELONDO_PRINT_PNG");
    const fs::path png = out ? fs::path(out) : dir / "page";
    fs::create_directories(png.parent_path());
    Shell("pdftoppm -png -r 96 -singlefile '" + file.string() + "' '" + png.string() + "'");
    EXPECT_TRUE(fs::exists(png.string() + ".png"));
}

// A journal whose totals are given: a month and a half of practice in Contralto.
class GivenJournal : public JournalPort {
public:
    // Every method reports nothing to do or success. The exceptions are tallies, which returns
    // totals whatever the arguments, and boxes, which returns nullopt.
    JournalOpening open(const std::string&) override { return {}; }
    FileOutcome write(const JournalBatch&) override { return FileOutcome::Done(); }
    std::string takeSetAside() override { return {}; }
    std::optional<JournalTallies> tallies(const std::string&, int, int) override { return totals; }
    bool forEachAnswer(const std::string&, const AnswerSink&) override { return true; }
    bool forEachTrial(const std::string&, const TrialSink&) override { return true; }
    std::optional<std::map<NoteKey, int>> boxes(const std::string&, int) override {
        return std::nullopt;
    }
    JournalTallies totals;
};

// Builds one cell per position 6 … 26 and class 1 … 3, each asked 10 times with (position + cls) %
// 3 misread. For example, position 6 with class 1 misreads once, and its nine right answers fall
// in TimeBucket(800 + 360 + 300 = 1460). Positions 25 and 26 are asked only 3 times.
JournalTallies Practice(int today) {
    JournalTallies t;
    for (int position = 6; position <= 26; ++position)
        for (int cls = 1; cls <= 3; ++cls) {
            CellTally c{position, cls, 10, (position + cls) % 3, {}};
            c.times = {{TimeBucket(800 + 60 * position + 300 * cls), 10 - c.misread}};
            if (position >= 25) c.asked = 3;  // "pochi dati"
            t.cells.push_back(c);
        }
    // The middle line's DO3, read as RE3 twice in eight showings.
    for (CellTally& c : t.cells)
        if (c.position == 16 && c.cls == 1) c = {16, 1, 8, 2, {{TimeBucket(1200), 6}}};
    // A class-4 cell at position 12 where all six showings were misread.
    t.cells.push_back({12, 4, 6, 6, {{TimeBucket(4100), 3}}});
    t.misreads = {{16, 1, 39, 2}, {18, 2, 44, 4}, {14, 3, 33, 1}};
    // Day i lands at today - 89 + i, so i = 89 is today and i = 20 is 69 days earlier; days with i
    // % 4 == 1 are skipped. For i = 20: 20 + 140 % 30 = 40 notes, 42 asked, and TimeBucket(2600 -
    // 300 = 2300).
    for (int i = 20; i < 90; ++i) {
        if (i % 4 == 1) continue;
        const int notes = 20 + (i * 7) % 30;
        t.days.push_back(
            {today - 89 + i, notes, notes + 2, 2, {{TimeBucket(2600 - 15 * i), notes}}});
    }
    return t;
}

// With the student's journal the PDF has a second page: their statistics in the clef.
TEST_F(PdfPage, StatisticsFollowOnTheSecondPage) {
    GivenJournal journal;
    // The Program is rebuilt with the journal port. The fixture's board data belonged to the
    // replaced Program and is gone, but the rig, and with it the clock, carries over.
    journal.totals = Practice(DayOf(LocalMsOf(2026, 12, 11)));
    Ports ports = rig.ports();
    ports.printer = &printer;
    ports.journal = &journal;
    program = std::make_unique<Program>(ports);
    InstallAll(*program);
    program->state.settings.clef = 4;  // Contralto
    program->main.TxtNomeAlunno.text = "Nicolò";
    const fs::path file = dir / "due.pdf";
    SaveAs(file);
    ASSERT_TRUE(fs::exists(file));

    const std::string info = Shell("pdfinfo '" + file.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\n)"))) << info;
    const std::string first = Shell("pdftotext -f 1 -l 1 -enc UTF-8 '" + file.string() + "' -");
    EXPECT_NE(first.find("Dati istogrammi"), std::string::npos);
    // The statistics must start on their own page, not share the results page.
    EXPECT_EQ(first.find("Statistiche"), std::string::npos);
    const std::string second = Shell("pdftotext -f 2 -l 2 -enc UTF-8 '" + file.string() + "' -");
    for (const char* w : {"Statistiche di Nicolò – chiave di Contralto", "Naturali",
                          "Doppi Bemolli", "DO3 letto come RE3, 2 volte su 8", "pochi dati"})
        EXPECT_NE(second.find(w), std::string::npos) << w;
    // The middle line's cell, on its row: 2 of 8 is 25%, six right answers in 1.2 s.
    const std::string boxes =
        Shell("pdftotext -f 2 -l 2 -bbox -enc UTF-8 '" + file.string() + "' -");
    // Returns the yMin of every bbox word whose text matches exactly. The word goes into the regex
    // unescaped, which works for "3ª" and "25%".
    const auto top = [&](const std::string& word) {
        const std::regex re("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
        std::vector<double> tops;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), re);
             it != std::sregex_iterator(); ++it)
            tops.push_back(std::stod((*it)[1]));
        return tops;
    };
    // Each must appear exactly once on page two. Tops within one point of each other put the 25%
    // figure on the row labelled 3ª.
    const std::vector<double> line = top("3ª"), share = top("25%");
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(share.size(), 1u);
    EXPECT_NEAR(line[0], share[0], 1);

    const char* out = std::getenv("VELONDO_PRINT_PNG");
    // The "_statistics" suffix lets both tests write pictures under the same VELONDO_PRINT_PNG
    // root without clashing.
    const fs::path png = out ? fs::path(std::string(out) + "_statistics") : dir / "statistics";
    fs::create_directories(png.parent_path());
    Shell("pdftoppm -f 2 -l 2 -png -r 96 -singlefile '" + file.string() + "' '" + png.string() +
          "'");
    EXPECT_TRUE(fs::exists(png.string() + ".png"));
}

TEST_F(PdfPage, UnwritableFolderWritesNothingAndSaysSo) {
    // The "missing" subfolder is never created, so the write cannot succeed.
    const fs::path file = dir / "missing" / "x.pdf";
    SaveAs(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(program->main.lblFineProva.visible);
    EXPECT_EQ(program->main.lblFineProva.caption, print::texts::PdfNotWritten);
    EXPECT_FALSE(program->main.FraStampa.visible);
}

TEST_F(PdfPage, ReplacesAnExistingFileWhole) {
    const fs::path file = dir / "r.pdf";
    // If the old bytes survived, for example because the save appended instead of replacing, the
    // file would not begin with the PDF header.
    std::ofstream(file) << "old";
    SaveAs(file);
    std::ifstream in(file, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

// name gives both the output file and the test's name; points is matched as a substring of the
// pdfinfo output.
struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
    const char* points;  // landscape, as pdfinfo writes it
};
class PrinterPaper : public PdfPage, public ::testing::WithParamInterface<Paper> {};

// The printer's path, with Qt's PDF output standing in for the printer: the page fills
// the landscape paper's height, its proportions kept.
TEST_P(PrinterPaper, FitsTheLandscapePage) {
    const Paper& c = GetParam();
    // Skips the dialog: the page is filled and described, then handed straight to PrintFitted.
    print::FillPage(*program);
    const Page page = print::DescribePage(*program);
    const fs::path file = dir / (std::string(c.name) + ".pdf");
    // This local QPrinter shadows the fixture's printer member.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(c.id));
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(view::PrintFitted(printer, {page}));
    const std::string info = Shell("pdfinfo '" + file.string() + "'");
    EXPECT_NE(info.find(c.points), std::string::npos) << info;
    const std::string text = Shell("pdftotext -enc UTF-8 '" + file.string() + "' -");
    for (const char* w : {"Nota più acuta:", "Nicolò", "Dati istogrammi", "0,8765432 sec."})
        EXPECT_NE(text.find(w), std::string::npos) << w;
    // Proportions kept: "Chiave:" (top 1050, left 1155) and "Record assoluto:" (5985, 210),
    // both 9 pt italic, stand 4935 twips apart down and 945 across, whatever the scale.
    const std::string boxes = Shell("pdftotext -bbox '" + file.string() + "' -");
    // Returns the first match's xMin and yMin. With no match it records a failure and returns (0,
    // 0), so the ASSERT_GT below stops the test instead of stod throwing.
    const auto corner = [&](const std::string& word) {
        const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(boxes, m, re)) << word;
        return m.empty() ? std::pair{0.0, 0.0} : std::pair{std::stod(m[1]), std::stod(m[2])};
    };
    const auto [clefX, clefY] = corner("Chiave:");
    // pdftotext's bbox output splits "Record assoluto:" into separate words, so only "Record" is
    // matched.
    const auto [recordX, recordY] = corner("Record");
    ASSERT_GT(clefX - recordX, 0);
    // The ratio is 4935 / 945 ≈ 5.22 under any uniform scale. The threshold below converts 4935
    // twips to 246.75 pt on the 576 pt page, scales that to the paper's landscape height and takes
    // 80% of it: about 204 pt for A4 and about 209.7 pt for Letter.
    EXPECT_NEAR((recordY - clefY) / (clefX - recordX), 4935.0 / 945.0, 0.1);
    // The page's height fills most of the paper's printable height.
    EXPECT_GT(recordY - clefY,
              0.8 * 4935 / 20 * (std::string(c.name) == "a4" ? 595.276 : 612) / 576);
}

// The name generator makes the test names end in a4 and letter.
INSTANTIATE_TEST_SUITE_P(Papers, PrinterPaper,
                         ::testing::Values(Paper{"a4", QPageSize::A4, "842 x 595 pts"},
                                           Paper{"letter", QPageSize::Letter, "792 x 612 pts"}),
                         [](const ::testing::TestParamInfo<Paper>& info) {
                             return std::string(info.param.name);
                         });

// The PDF dialog opens in a folder that exists: a home without a documents folder gets
// one, so the first PDF of a new account is written where the dialog proposed it.
TEST(DocumentsFolder, ExistsWhenTheDialogProposesIt) {
    // HOME is pointed at a fresh folder whose config holds no user-dirs.dirs. EXPECT rather than
    // ASSERT is used below so that the environment restore always runs.
    const fs::path home =
        fs::temp_directory_path() / ("velondo-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "config");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);  // no user-dirs.dirs

    // The folder must exist once this call returns, and it must sit directly under the fake home.
    const std::string folder = view::QtDialogs().documentsFolder();

    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(fs::path(folder).parent_path(), home);
    ::setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(home);
}

}  // namespace
}  // namespace velondo

// Flags are parsed first so list_tests is known. The QGuiApplication must exist before any test
// builds a Qt printer or lays out text.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests draws nothing: it needs no Qt platform.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
