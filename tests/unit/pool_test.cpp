#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "exercise/classes.h"
#include "exercise/pool.h"
#include "exercise/range.h"
#include "ui/panels.h"

namespace velondo {
namespace {

constexpr int kWhiteKeys[] = {1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 18, 20, 22, 24, 25, 27};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() : p(*rig.program), m(p.main) { InstallAll(p); }

    // The naturals of the first d white keys are the selected spellings.
    void SelectNaturals(int d) {
        for (int i = 0; i < d; ++i) p.state.marks.set(kWhiteKeys[i], 1, RangeMark::Selected);
    }
    void SelectAllClasses(int key) {
        for (int i = 1; i <= exercise::kClasses; ++i)
            p.state.marks.set(key, i, RangeMark::Selected);
    }
    // Draws at minute 0, second 0 that leave every entry in place: ⌊0.999·n⌋ = n − 1.
    void QueueKeepDraws(int count, double r = 0.999) {
        for (int i = 0; i < count; ++i) rig.random.queue(r);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int n = 1; n <= p.state.sequence.total; ++n)
            names.push_back(m.lblScegliNome[n].caption);
        return names;
    }

    testing::TestRig rig;
    Program& p;
    MainWindow& m;
};

struct SizeCase {
    int different;
    int entries;
};

class PoolSizeTest : public PoolTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PoolSizeTest, RepeatsWholeCopiesToAtLeastThirteen) {
    const SizeCase c = GetParam();
    SelectNaturals(c.different);
    exercise::ComposePool(p);
    EXPECT_EQ(p.state.sequence.total, c.entries);
    EXPECT_EQ(p.state.sequence.counter, c.entries);  // after the shuffle
    EXPECT_EQ(m.lblVoceOpzioni[5].caption, std::to_string(c.different));
    EXPECT_EQ(m.lblNaturali[0].caption, std::to_string(c.different));
    EXPECT_EQ(m.lblDiesis[0].caption, "0");
    EXPECT_EQ(p.state.pool.passes, 0);
    EXPECT_FALSE(p.state.pool.secondShuffle);
    // Every note occurs equally often: the pool is made of whole copies.
    std::vector<int> seen(50, 0);
    for (int n = 1; n <= c.entries; ++n) ++seen[p.state.sequence.entries[n].key];
    for (int i = 0; i < c.different; ++i) EXPECT_EQ(seen[kWhiteKeys[i]], c.entries / c.different);
    EXPECT_TRUE(m.lblScegliNome[c.entries + 1].caption.empty());
}

INSTANTIATE_TEST_SUITE_P(DifferentNotes, PoolSizeTest,
                         ::testing::Values(SizeCase{1, 13}, SizeCase{2, 14}, SizeCase{3, 15},
                                           SizeCase{4, 16}, SizeCase{5, 15}, SizeCase{6, 18},
                                           SizeCase{7, 14}, SizeCase{8, 16}, SizeCase{9, 18},
                                           SizeCase{10, 20}, SizeCase{11, 22}, SizeCase{12, 24},
                                           SizeCase{13, 13}, SizeCase{14, 14}),
                         [](const auto& info) {
                             return "d" + std::to_string(info.param.different);
                         });

TEST_F(PoolTest, ListsKeysUpwardsAndWithinAKeyFromTheLowestWrittenSpelling) {
    SelectAllClasses(1);
    SelectAllClasses(2);
    QueueKeepDraws(5 + 17);
    exercise::ComposePool(p);
    const std::vector<std::string> once{"Si#", "DO", "Rebb", "Six", "Do#", "Reb"};
    std::vector<std::string> expected;
    for (int copy = 0; copy < 3; ++copy) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(p.state.sequence.entries[1].key, 1);
    EXPECT_EQ(p.state.sequence.entries[4].key, 2);
    EXPECT_EQ(m.lblScegliNome[1].foreColor, Rgb(255, 0, 0));
    EXPECT_EQ(m.lblScegliNome[2].foreColor, colors::Black);
    EXPECT_EQ(m.lblScegliNome[3].foreColor, Rgb(0, 128, 128));
    EXPECT_EQ(m.lblScegliNome[4].foreColor, Rgb(255, 128, 0));
    EXPECT_EQ(m.lblScegliNome[6].foreColor, Rgb(0, 0, 255));
    // Class counts and the different notes are those of one copy.
    EXPECT_EQ(m.lblVoceOpzioni[5].caption, "6");
    EXPECT_EQ(m.lblDiesis[0].caption, "2");
    EXPECT_EQ(m.lblDDiesis[0].caption, "1");
    EXPECT_EQ(p.state.pool.counter, 6);
    EXPECT_EQ(p.state.pool.classCounts[2], 2);
}

TEST_F(PoolTest, ClockCorrectedDrawSwapsTheLastEntryOfTheFirstPass) {
    SelectNaturals(10);  // 20 entries; the first pass shuffles the 10 different notes
    rig.time.setClock({2026, 1, 5, 10, 0, 59});
    rig.random.queue(0.1);  // x = 0.1 − 59/61 ≈ −0.867, ⌊10·x⌋ = −9, entry 2
    // At second 59, R = 0.96 gives x ≈ −0.007: every later draw keeps its entry.
    QueueKeepDraws(8 + 19, 0.96);
    exercise::ComposePool(p);
    EXPECT_EQ(m.lblScegliNome[10].caption, "RE");
    EXPECT_EQ(m.lblScegliNome[2].caption, "MI");
    EXPECT_EQ(p.state.sequence.entries[2].key, 17);
    EXPECT_EQ(p.state.sequence.entries[10].key, 3);
    EXPECT_EQ(m.lblScegliNome[1].caption, "DO");
    EXPECT_EQ(m.lblScegliNome[12].caption, "RE");  // second copy untouched
    // Entry 0 is the scratch place of the swap.
    EXPECT_EQ(m.lblScegliNome[0].caption, "MI");
}

TEST_F(PoolTest, SecondPassCoversTheWholeSequence) {
    SelectNaturals(5);      // 15 entries in three copies
    QueueKeepDraws(4);      // first pass: entries 1 … 5 stay
    rig.random.queue(0.0);  // second pass, n = 15: entry 1
    QueueKeepDraws(13);
    exercise::ComposePool(p);
    EXPECT_EQ(m.lblScegliNome[1].caption, "SOL");  // entry 15, the last note of the third copy
    EXPECT_EQ(m.lblScegliNome[15].caption, "DO");
    EXPECT_EQ(m.lblScegliNome[5].caption, "SOL");
    EXPECT_EQ(p.state.sequence.counter, 15);
}

TEST_F(PoolTest, ASelectionWithoutNotesGivesAnEmptyPool) {
    p.state.marks.set(1, 3, RangeMark::Selected);  // key 1 has no flat spelling
    exercise::ComposePool(p);
    EXPECT_EQ(p.state.sequence.total, 0);
    EXPECT_EQ(p.state.sequence.counter, 0);
    EXPECT_EQ(p.state.pool.passes, 0);
    EXPECT_EQ(m.lblVoceOpzioni[5].caption, "0");
    EXPECT_EQ(m.lblBemolli[0].caption, "0");
}

TEST_F(PoolTest, NeverHoldsMoreThanItsCapacity) {
    for (int k = 1; k <= 49; ++k) SelectAllClasses(k);  // only a damaged profile marks all
    exercise::ComposePool(p);
    EXPECT_EQ(p.state.sequence.total, exercise::kPoolCapacity);
    EXPECT_EQ(p.state.sequence.counter, exercise::kPoolCapacity);
    // A second composition starts again from an empty sequence.
    exercise::ComposePool(p);
    EXPECT_EQ(p.state.sequence.total, exercise::kPoolCapacity);
}

// The pool composed from the marks alone, without a window: the selected spellings of the
// keys in range, repeated to at least 13.
struct MarksCase {
    const char* name;
    int lowestKey, highestKey;                 // the keys marked in range
    std::array<bool, kClassCount + 1> chosen;  // the classes selected on them
    int entries;
    int different;
    std::array<int, kClassCount + 1> classCounts;
    NoteEntry sample;  // every entry when the pool holds one note, else entry 1 unshuffled
};

class PoolFromMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(PoolFromMarks, TakesTheSelectedSpellingsOfTheRange) {
    const MarksCase& c = GetParam();
    RangeMarks marks;
    MarkKeys(marks, c.lowestKey, c.highestKey);
    SelectClasses(marks, c.chosen);
    NoteSequence seq;
    PoolScratch scratch;
    testing::VirtualTime clock;
    testing::QueuedRandom random;
    for (int i = 0; i < 2 * kSequenceCapacity; ++i) random.queue(0.999);  // nothing moves
    exercise::ComposePool(marks, seq, scratch, random, clock);
    EXPECT_EQ(seq.total, c.entries);
    EXPECT_EQ(seq.counter, c.entries);
    EXPECT_EQ(seq.classCounts, c.classCounts);
    EXPECT_EQ(scratch.passes, 0);
    EXPECT_FALSE(scratch.secondShuffle);
    if (c.entries > 0) EXPECT_EQ(seq.entries[1], c.sample);
    if (c.different == 1)
        for (int n = 1; n <= c.entries; ++n) EXPECT_EQ(seq.entries[n], c.sample) << n;
    EXPECT_EQ(seq.entries[static_cast<size_t>(c.entries) + 1], NoteEntry{});
    ExerciseSettings s;
    SummarizePool(s, seq);
    EXPECT_EQ(s.summary[kSummaryDifferent], std::to_string(c.different));
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolFromMarks,
                         ::testing::Values(
                             // SI–DO with double flats only: "Rebb" on the DO key, thirteen times.
                             MarksCase{"si_do_double_flats",
                                       12,
                                       13,
                                       {false, false, false, false, false, true},
                                       13,
                                       1,
                                       {0, 0, 0, 0, 0, 1},
                                       {"Rebb", 5, 13}},
                             // DO … SOL in naturals: five different notes in three copies.
                             MarksCase{"five_naturals",
                                       1,
                                       8,
                                       {false, true, false, false, false, false},
                                       15,
                                       5,
                                       {0, 5, 0, 0, 0, 0},
                                       {"DO", 1, 1}},
                             // Key 1 in every class: it has no flat and no double sharp.
                             MarksCase{"key_one_all_classes",
                                       1,
                                       1,
                                       {false, true, true, true, true, true},
                                       15,
                                       3,
                                       {0, 1, 1, 0, 0, 1},
                                       {"Si#", 2, 1}},
                             // Marks in range but no class selected: no note at all.
                             MarksCase{"nothing_selected",
                                       1,
                                       49,
                                       {false, false, false, false, false, false},
                                       0,
                                       0,
                                       {0, 0, 0, 0, 0, 0},
                                       {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing a number of notes rewrites the explanation of panel 5 only while that panel is
// shown; hidden, it keeps what it said.
TEST_F(PoolTest, ChoosingACountRewritesTheExplanationOnlyOnTheShownNamePanel) {
    struct Case {
        const char* name;
        bool panelShown;
        bool rewritten;
    };
    for (Case c : {Case{"name_panel_shown", true, true}, Case{"name_panel_hidden", false, false}}) {
        SCOPED_TRACE(c.name);
        p.state.settings.noteCounts = {13, 15, 17};
        Control& explanation = m.lblSpiegazione[56];
        explanation.caption = "prima";
        ui::ShowPanel(p, Panel::Name, c.panelShown);
        exercise::SelectNoteCount(p, 2);  // "Max"
        if (c.rewritten)
            EXPECT_NE(explanation.caption.find("nel più breve tempo possibile - le 17 note che "
                                               "Velondo ora ti proporrà"),
                      std::string::npos);
        else
            EXPECT_EQ(explanation.caption, "prima");
    }
}

TEST(PanelFiveText, NamesTheNumberOfNotes) {
    const std::string t = exercise::PanelFiveText(17);
    EXPECT_NE(t.find("nel più breve tempo possibile - le 17 note che Velondo ora ti proporrà"),
              std::string::npos);
    EXPECT_TRUE(t.ends_with("Quando sei pronto ad iniziare premi INVIO e... buona lettura!!"));
}

// A new exercise of naturals takes one note for every place of the staff from its lowest
// note to its highest, in every clef, at both ends of the staff and for every extension
// from a second to three octaves: the range's ends are moved with its arrows, one step at
// a time, as the student moves them.
TEST_F(PoolTest, EveryPlaceOfTheRangeFromLowestToHighestEntersThePool) {
    struct Range {
        int lowest, highest;
    };
    for (int clef = 1; clef <= 7; ++clef) {
        for (Range r : {Range{2, 3}, Range{2, 23}, Range{10, 22}, Range{9, 30}, Range{29, 30},
                        Range{15, 16}}) {
            SCOPED_TRACE("clef " + std::to_string(clef) + ", places " + std::to_string(r.lowest) +
                         " to " + std::to_string(r.highest));
            ui::ShowPanel(p, Panel::Main, true);
            p.call("lblPulsante", 2, "Click");
            p.call("lblClickChiave", clef, "Click");
            rig.time.advance(50, p);
            ASSERT_TRUE(m.panel(Panel::Range).visible);
            using exercise::End;
            // One click of an arrow: pressed and released at once.
            auto step = [this](End end, int direction) {
                const int before =
                    end == End::Lowest ? p.state.settings.lowest : p.state.settings.highest;
                exercise::PressArrow(p, end, direction);
                exercise::ReleaseArrow(p, end, direction);
                return before !=
                       (end == End::Lowest ? p.state.settings.lowest : p.state.settings.highest);
            };
            // Widen first, then narrow: an end never crosses the other.
            while (p.state.settings.highest < r.highest && step(End::Highest, exercise::Up)) {
            }
            while (p.state.settings.lowest > r.lowest && step(End::Lowest, exercise::Down)) {
            }
            while (p.state.settings.highest > r.highest && step(End::Highest, exercise::Down)) {
            }
            while (p.state.settings.lowest < r.lowest && step(End::Lowest, exercise::Up)) {
            }
            ASSERT_EQ(p.state.settings.lowest, r.lowest);
            ASSERT_EQ(p.state.settings.highest, r.highest);
            p.call("lblPulsante", 0, "Click");
            p.call("lblPulsante", 4, "Click");
            rig.time.advance(100, p);
            EXPECT_EQ(m.lblVoceOpzioni[5].caption, std::to_string(r.highest - r.lowest + 1));
            EXPECT_EQ(m.lblVoceOpzioni[6].caption, std::to_string(r.highest - r.lowest + 1));
            ui::ShowPanel(p, Panel::Name, false);
        }
    }
}

}  // namespace
}  // namespace velondo
