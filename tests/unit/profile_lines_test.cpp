// Profile files as values: every delivered profile reads and writes back byte for byte, a
// profile with a different value in every field lands each value on its own line and in its
// own member, and a bad line is refused with its number and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "storage/line_format.h"
#include "storage/profile_lines.h"

namespace velondo {
namespace {

namespace fs = std::filesystem;
using namespace storage;

// Binary mode keeps the CR LF bytes, so byte-for-byte comparisons see the file as stored.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Q wraps text in the double quotes the format puts around texts and most numbers, and N writes an
// integer in decimal.
std::string Q(const std::string& text) { return "\"" + text + "\""; }
std::string N(long long n) { return std::to_string(n); }

// A profile whose every field holds a value no other field holds (or, for flags and marks,
// a pattern no shift of the lines reproduces).
ProfileValues Distinct() {
    ProfileValues v;
    ExerciseSettings& s = v.settings;
    for (int i = 0; i <= 11; ++i) s.summary[static_cast<size_t>(i)] = "voce " + N(i);
    // Entry 11 gets an accented letter and a comma, to test the Windows-1252 encoding and a comma
    // inside quotes.
    s.summary[11] = "Niccolò, scale";
    s.bandLow = 3;
    s.bandHigh = 15;
    // The raised bands are 1, 3, 6, 9, 12 and 15, a pattern that no shift of the band lines
    // reproduces.
    for (int b = 1; b <= kBands; ++b) s.bands[static_cast<size_t>(b)] = b % 3 == 0 || b == 1;
    s.clef = 6;
    s.tableClef = 2;
    s.lowestLabel = "FA2";
    s.highestLabel = "MI5";
    s.extension = 24;
    s.intervalSuffix = "suffisso";
    s.classesChosen = 4;
    s.classes = {false, true, false, true, true, false};
    for (int i = 0; i <= kKeyCount; ++i) s.keyLabels[static_cast<size_t>(i)] = "K" + N(i);
    s.noteCounts = {13, 44, 77};
    ChooseCountButton(s, 2);
    s.countSquare[1] = 255;  // a look of its own, as a file may hold it
    s.lowest = 7;
    s.highest = 29;
    for (int k = 1; k <= kKeyCount; ++k)
        for (int c = 1; c <= kClassCount; ++c)
            v.marks.set(k, c, static_cast<RangeMark>((k * 7 + c * c) % 3));
    v.counterRowColours = {1, 2, 3, 4, 5};
    for (int c = 1; c <= kClassCount; ++c)
        v.counts.classCounts[static_cast<size_t>(c)] = 10 * c + 1;
    // The total is 117, not the classes' sum of 155, so a total computed from the class counts
    // would fail the round trip.
    v.counts.total = 117;
    v.counts.counter = 99;
    for (int r = 1; r <= kRankingRows; ++r)
        v.board.ranking[static_cast<size_t>(r)] = {"giocatore " + N(r), N(100 + r), N(200 + r),
                                                   N(r) + ",5", "data " + N(r)};
    for (int h = 1; h <= kHistorySlots; ++h) {
        v.board.history[static_cast<size_t>(h)] = {"storico " + N(h), N(300 + h), N(400 + h),
                                                   N(h) + ",25", "giorno " + N(h)};
        v.board.errorBarShown[static_cast<size_t>(h)] = h % 4 == 1 || h == 20;
    }
    v.board.used = 17;
    v.board.record = {"Primatista", "0,9", "31/12/26"};
    return v;
}

std::string F(bool b) { return b ? "#TRUE#" : "#FALSE#"; }
// Maps each mark to the integer the file stores for it. Selected breaks out of the switch to the
// final return.
long long Colour(RangeMark m) {
    switch (m) {
        case RangeMark::Outside: return 16777215;
        case RangeMark::InRange: return 12648447;
        case RangeMark::Selected: break;
    }
    return 65535;
}

// The lines of a profile by the design's line table, numbered from 1 (element 0 unused).
std::vector<std::string> DesignLines(const ProfileValues& v) {
    std::vector<std::string> l(550);
    const ExerciseSettings& s = v.settings;
    for (int i = 0; i <= 11; ++i) l[1 + i] = Q(s.summary[static_cast<size_t>(i)]);
    l[13] = Q(N(s.bandLow));
    l[14] = Q(N(s.bandHigh));
    for (int b = 1; b <= 16; ++b) l[14 + b] = F(s.bands[static_cast<size_t>(b)]);
    l[31] = Q(N(s.clef));
    l[32] = Q(N(s.tableClef));
    l[33] = Q(s.lowestLabel);
    l[34] = Q(s.highestLabel);
    l[35] = Q(N(s.extension));
    l[36] = Q(s.intervalSuffix);
    l[37] = Q(N(s.classesChosen));
    for (int c = 1; c <= 5; ++c)
        l[37 + c] = Q(s.classes[static_cast<size_t>(c)] ? "Inseriti" : "No");
    for (int i = 0; i <= 49; ++i) {
        for (int c = 1; c <= 5; ++c)
            l[43 + 6 * i + c - 1] = N(i == 0 ? v.counterRowColours[static_cast<size_t>(c - 1)]
                                             : Colour(v.marks.at(i, c)));
        l[43 + 6 * i + 5] = Q(s.keyLabels[static_cast<size_t>(i)]);
    }
    for (int c = 1; c <= 5; ++c) l[342 + c] = Q(N(v.counts.classCounts[static_cast<size_t>(c)]));
    l[348] = Q(N(v.counts.total));
    l[349] = Q(N(v.counts.counter));
    auto row = [&l](int first, const TrialRow& r) {
        l[first] = Q(r.name);
        l[first + 1] = Q(r.notes);
        l[first + 2] = Q(r.errors);
        l[first + 3] = Q(r.average);
        l[first + 4] = Q(r.date);
    };
    // Thirteen ranking rows of five lines fill 350–414. Twenty history rows of six (five fields
    // plus a bar flag) fill 415–534.
    for (int r = 1; r <= 13; ++r) row(350 + 5 * (r - 1), v.board.ranking[static_cast<size_t>(r)]);
    for (int h = 1; h <= 20; ++h) {
        row(415 + 6 * (h - 1), v.board.history[static_cast<size_t>(h)]);
        l[415 + 6 * (h - 1) + 5] = F(v.board.errorBarShown[static_cast<size_t>(h)]);
    }
    l[535] = Q(N(v.board.used));
    // Three count buttons of three lines from 536: an unquoted raised flag, an unquoted square
    // number and a quoted note count.
    for (int b = 0; b <= 2; ++b) {
        l[536 + 3 * b] = s.countRaised[static_cast<size_t>(b)] ? "1" : "0";
        l[537 + 3 * b] = N(s.countSquare[static_cast<size_t>(b)]);
        l[538 + 3 * b] = Q(N(s.noteCounts[static_cast<size_t>(b)]));
    }
    // The file ends with the lowest and highest notes, then the record's name, time and date on
    // 547–549.
    l[545] = Q(N(s.lowest));
    l[546] = Q(N(s.highest));
    l[547] = Q(v.board.record.name);
    l[548] = Q(v.board.record.time);
    l[549] = Q(v.board.record.date);
    return l;
}

TEST(ProfileLines, EveryFieldOnItsDesignLine) {
    const ProfileValues v = Distinct();
    const std::string bytes = ProfileBytes(v);
    // Every line, including the last, ends in CR LF.
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    EXPECT_NE(bytes.find("\"Niccol\xF2, scale\"\r\n"), std::string::npos) << "Windows-1252";
    const std::vector<std::string> got = SplitLines(FromWindows1252(bytes));
    const std::vector<std::string> want = DesignLines(v);
    // SplitLines counts from 0, so file line n is got[n - 1] but want[n].
    ASSERT_EQ(got.size(), 549u);
    for (int n = 1; n <= 549; ++n)
        EXPECT_EQ(got[static_cast<size_t>(n - 1)], want[static_cast<size_t>(n)]) << "line " << n;
}

TEST(ProfileLines, EveryFieldReadsBackIntoItsMember) {
    const ProfileValues v = Distinct();
    const ProfileParse back = ParseProfile(ProfileBytes(v));
    // The message dereferences problem, and gtest only evaluates it when the assertion fails,
    // which happens only when a problem was reported.
    ASSERT_FALSE(back.problem) << back.problem->line << ": " << back.problem->what;
    ASSERT_TRUE(back.values);
    // Each group is compared on its own, so a failure names the member group that went wrong.
    EXPECT_EQ(back.values->settings, v.settings);
    EXPECT_EQ(back.values->marks, v.marks);
    EXPECT_EQ(back.values->counts, v.counts);
    EXPECT_EQ(back.values->board, v.board);
    EXPECT_EQ(back.values->counterRowColours, v.counterRowColours);
}

// Lines the design keeps apart must not read into each other's member: two of them
// exchanged in the file read back exchanged.
TEST(ProfileLines, ExchangedLinesReadBackExchanged) {
    const ProfileValues v = Distinct();
    std::vector<std::string> lines = SplitLines(ProfileBytes(v));
    std::swap(lines[3], lines[4]);      // the clef name and the unused summary entry
    std::swap(lines[349], lines[353]);  // the first ranking row's name and date
    std::string bytes;
    // Every line gets its CR LF back, as ProfileBytes writes it.
    for (const std::string& l : lines) bytes += l + "\r\n";
    const ProfileParse back = ParseProfile(bytes);
    ASSERT_TRUE(back.values);
    EXPECT_EQ(back.values->settings.summary[3], "voce 4");
    EXPECT_EQ(back.values->settings.summary[4], "voce 3");
    EXPECT_EQ(back.values->board.ranking[1].name, "data 1");
    EXPECT_EQ(back.values->board.ranking[1].date, "giocatore 1");
}

// A file whose count buttons are all flat chooses none, and is written back as it was read.
TEST(ProfileLines, NoCountButtonRaisedReadsAsNoneAndWritesBackAsRead) {
    std::vector<std::string> lines = SplitLines(ProfileBytes(Distinct()));
    lines[541] = "0";  // VisualizzaB(2)
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    const ProfileParse back = ParseProfile(bytes);
    ASSERT_TRUE(back.values);
    EXPECT_EQ(back.values->settings.countButton, -1);
    EXPECT_EQ(back.values->settings.chosenCount(), 0);
    // The no-button state is written back exactly as read, without being normalised to a chosen
    // button.
    EXPECT_EQ(ProfileBytes(*back.values), bytes);
}

// The summary's unused line 5 names the clefs of a mixed exercise; any other text is a
// one-clef profile's, kept as read. Each file writes back byte for byte.
TEST(ProfileLines, TheUnusedSummaryLineHoldsTheMixedClefs) {
    struct Case {
        const char* line;
        std::vector<int> clefs;  // empty: one clef
    };
    // Only "17" and "1234567" read as mixed. Single digits, "71", "118", an empty text and a word
    // all read as one clef.
    for (const Case& c : std::vector<Case>{{"17", {1, 7}},
                                           {"1234567", {1, 2, 3, 4, 5, 6, 7}},
                                           {"0", {}},
                                           {"7", {}},
                                           {"71", {}},
                                           {"118", {}},
                                           {"", {}},
                                           {"voce", {}}}) {
        std::vector<std::string> lines = SplitLines(ProfileBytes(Distinct()));
        lines[4] = Q(c.line);
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        const ProfileParse back = ParseProfile(bytes);
        ASSERT_TRUE(back.values) << c.line;
        const ClefSet mixed = back.values->settings.mixed;
        EXPECT_EQ(mixed.mixed(), !c.clefs.empty()) << c.line;
        for (int clef : c.clefs) EXPECT_TRUE(mixed.has(clef)) << c.line;
        EXPECT_EQ(mixed.count(), static_cast<int>(c.clefs.size())) << c.line;
        // Even a text that is not a clef list writes back unchanged.
        EXPECT_EQ(ProfileBytes(*back.values), bytes) << c.line;
    }
    // A one-clef exercise made mixed writes its clefs there, and "0" once it is one clef again.
    ProfileValues v = Distinct();
    v.settings.summary[4] = "0";
    v.settings.mixed.set(3, true);
    v.settings.mixed.set(5, true);
    // The clefs are written as their digits, so clefs 3 and 5 give "35".
    EXPECT_EQ(SplitLines(ProfileBytes(v))[4], Q("35"));
    v.settings.mixed = {};
    EXPECT_EQ(SplitLines(ProfileBytes(v))[4], Q("0"));
}

std::vector<fs::path> DeliveredProfiles() {
    const fs::path data = fs::path(VELONDO_SOURCE_DATA_DIR) / "Velondo7";
    std::vector<fs::path> files = {data / "Dati" / "Default.txt"};
    // Collects every .txt file directly inside the settings folder and the golden folder, without
    // recursing. The order does not matter because each file is checked on its own.
    for (const fs::path& dir : {data / "Impostazioni", fs::path(VELONDO_TEST_GOLDEN_DIR)})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".txt") files.push_back(e.path());
    return files;
}

TEST(ProfileLines, DeliveredProfilesWriteBackByteForByte) {
    const std::vector<fs::path> files = DeliveredProfiles();
    // Requiring at least three files keeps empty folders from letting the test pass with nothing
    // checked.
    ASSERT_GE(files.size(), 3u);
    for (const fs::path& f : files) {
        const std::string bytes = Slurp(f);
        const ProfileParse read = ParseProfile(bytes);
        ASSERT_TRUE(read.values) << f << " line " << read.problem->line << ": "
                                 << read.problem->what;
        EXPECT_EQ(ProfileBytes(*read.values), bytes) << f;
    }
}

struct BadLine {
    const char* name;
    int line;  // 1-based; 0: the file ends before this line (cut there)
    const char* text;
    int problemLine;
    const char* what;
};

class ProfileLinesRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(ProfileLinesRefused, ItsLineAndReason) {
    const BadLine& c = GetParam();
    std::vector<std::string> lines = SplitLines(ProfileBytes(Distinct()));
    // Three ways to spoil a file: replace one line (converting to a 0-based index), cut the file
    // so it ends just before problemLine, or append one more line.
    if (c.line > 0)
        lines[static_cast<size_t>(c.line - 1)] = c.text;
    else if (c.text == std::string("cut"))
        lines.resize(static_cast<size_t>(c.problemLine - 1));
    else
        lines.push_back(c.text);
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    const ProfileParse read = ParseProfile(bytes);
    EXPECT_FALSE(read.values);
    ASSERT_TRUE(read.problem);
    // A refused file gives no values and reports the 1-based line number.
    EXPECT_EQ(read.problem->line, c.problemLine);
    EXPECT_EQ(read.problem->what, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLinesRefused,
    ::testing::Values(
        BadLine{"summary_without_quotes", 1, "RE5", 1, "atteso un testo tra virgolette"},
        BadLine{"band_out_of_gauge", 13, "\"17\"", 13, "atteso un numero da 1 a 16 tra virgolette"},
        BadLine{"band_shown_as_number", 15, "1", 15, "atteso #TRUE# o #FALSE#"},
        BadLine{"clef_eight", 31, "\"8\"", 31, "atteso un numero da 1 a 7 tra virgolette"},
        BadLine{"class_neither_choice", 40, "\"Sì\"", 40, "atteso \"Inseriti\" o \"No\""},
        BadLine{"mark_not_a_mark_colour", 49, "255", 49,
                "atteso uno dei colori 16777215, 12648447 o 65535"},
        BadLine{"mark_in_quotes", 50, "\"65535\"", 50, "atteso un numero intero senza virgolette"},
        BadLine{"counter_row_colour_negative", 43, "-1", 43, "atteso un numero da 0 a 16777215"},
        BadLine{"pool_total_over_capacity", 348, "\"121\"", 348,
                "atteso un numero da 0 a 120 tra virgolette"},
        BadLine{"ranking_notes_not_a_count", 351, "\"12a\"", 351,
                "atteso un numero tra virgolette, o nulla"},
        BadLine{"ranking_average_not_a_time", 353, "\"veloce\"", 353,
                "atteso un tempo in secondi tra virgolette, o nulla"},
        BadLine{"history_bar_not_a_flag", 420, "\"#TRUE#\"", 420, "atteso #TRUE# o #FALSE#"},
        BadLine{"count_button_two", 536, "2", 536, "atteso un numero da 0 a 1"},
        BadLine{"count_button_back_not_a_colour", 537, "16777216", 537,
                "atteso un numero da 0 a 16777215"},
        BadLine{"range_ends_swapped", 546, "\"5\"", 546,
                "la nota più acuta deve stare sopra la più grave (riga 545)"},
        BadLine{"file_cut_before_the_record_date", 0, "cut", 549,
                "il file finisce prima: manca un testo"},
        BadLine{"line_after_the_last", 0, "\"in più\"", 550,
                "righe in più: il file dovrebbe finire alla riga 549"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace velondo
