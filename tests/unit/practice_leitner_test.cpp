/*
 * Checks the Leitner rules: how one answer moves a note among boxes 1 to 5, the weight each box
 * gives, and how replaying a journal of presses rebuilds every note's box. Replay starts each note
 * in box 1 and applies only first attempts, so later tries at the same note leave its box
 * unchanged.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "practice/leitner.h"

namespace velondo::practice {
namespace {

// Names each parameterised case by its name field, so those names must be unique and usable as
// test names.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// One answer: the box before it, whether it was right, its time in milliseconds, and the box
// expected after.
struct MoveCase {
    const char* name;
    int box;
    bool right;
    int ms;
    int next;
};
class LeitnerMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LeitnerMove, SendsTheNoteToItsNextBox) {
    const auto& c = GetParam();
    EXPECT_EQ(NextBox(c.box, c.right, c.ms), c.next);
}

// The cases pin the edges: kQuickMs itself still counts as quick and one millisecond more does
// not; box 5 is the ceiling and box 1 the floor.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeitnerMove,
    ::testing::Values(MoveCase{"right_and_quick_climbs_from_1", 1, true, 1200, 2},
                      MoveCase{"right_and_quick_climbs_from_4", 4, true, 900, 5},
                      MoveCase{"right_and_quick_stays_in_the_last_box", 5, true, 800, 5},
                      MoveCase{"right_just_in_time_climbs", 2, true, kQuickMs, 3},
                      MoveCase{"right_but_slow_falls_to_1", 4, true, kQuickMs + 1, 1},
                      MoveCase{"right_but_slow_from_the_last_box", 5, true, 9000, 1},
                      MoveCase{"wrong_falls_to_1", 3, false, 1000, 1},
                      MoveCase{"wrong_and_quick_from_the_last_box", 5, false, 300, 1},
                      MoveCase{"wrong_in_the_first_box_stays", 1, false, 2000, 1}),
    CaseName<MoveCase>);

// Weight 2^(5 − box), so a note in box 1 weighs sixteen times one in box 5.
TEST(BoxWeight, HalvesFromBoxToBox) {
    const std::map<int, int> expected{{1, 16}, {2, 8}, {3, 4}, {4, 2}, {5, 1}};
    for (const auto& [box, weight] : expected) EXPECT_EQ(BoxWeight(box), weight) << box;
}

JournalAnswer Press(NoteKey note, int attempt, bool right, int ms) {
    JournalAnswer a;
    a.clef = note.clef;
    a.position = note.position;
    a.cls = note.cls;
    a.attempt = attempt;
    a.right = right;
    a.ms = ms;
    return a;
}

// Notes that differ from the first in one part of the key only.
TEST(ReplayBoxes, FollowsTheFirstPressOfEveryNote) {
    const NoteKey violinoSol{1, 14, 1};
    const NoteKey violinoSolSharp{1, 14, 2};
    const NoteKey contraltoOnLine2{4, 14, 1};
    const NoteKey contraltoSharp{4, 16, 2};
    const NoteKey bassoFa{7, 18, 1};
    // Presses of different notes interleave to show each note's box is kept apart;
    // contraltoSharp's 2000 ms press is quick enough to climb, while violinoSol's 4000 ms press is
    // slow and sends it back to box 1.
    const std::vector<JournalAnswer> history{
        Press(violinoSol, 1, true, 1000),       // 1 → 2
        Press(violinoSol, 1, true, 1500),       // → 3
        Press(contraltoSharp, 1, false, 2500),  // → 1
        Press(contraltoSharp, 2, true, 800),    // a second press: stays 1
        Press(violinoSol, 1, true, 4000),       // slow: → 1
        Press(violinoSol, 1, true, 900),        // → 2
        Press(violinoSolSharp, 1, true, 900),   // 1 → 2
        Press(violinoSolSharp, 1, true, 900),   // → 3
        Press(contraltoOnLine2, 1, true, 500),  // 1 → 2
        Press(bassoFa, 1, false, 700),          // → 1
        Press(bassoFa, 2, false, 900),         Press(bassoFa, 3, true, 400),  // still 1
        Press(contraltoSharp, 1, true, 2000),                                 // 1 → 2
    };
    // Every pressed note has exactly one entry, in the box its last first-attempt press left it.
    const std::map<NoteKey, int> expected{{violinoSol, 2},
                                          {violinoSolSharp, 3},
                                          {contraltoOnLine2, 2},
                                          {contraltoSharp, 2},
                                          {bassoFa, 1}};
    EXPECT_EQ(ReplayBoxes(history), expected);
}

TEST(ReplayBoxes, KnowsNoNoteOfAnEmptyJournal) { EXPECT_TRUE(ReplayBoxes({}).empty()); }

}  // namespace
}  // namespace velondo::practice
