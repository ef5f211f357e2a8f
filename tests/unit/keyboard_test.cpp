/*
 * Drives the main window's on-screen keyboard through a test rig and checks the results. Clicks
 * and mouse events go through p.call by control name and index. Each test then reads control state
 * (on, visible, backColor, fillColor, z order) and the program's state strings. lblVisualizza 1 to
 * 5 toggle the five name rows, 6 and 7 are the Tut and Sel summary buttons, and 8 toggles range
 * shading. TotAlterazioni keeps the sum of the rows that are on, with row r worth 2^(r-1), written
 * as a decimal string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "ui/keyboard.h"
#include "ui/name_rows.h"
#include "ui/options.h"

namespace velondo {
namespace {

using Log = std::vector<std::string>;
// Colour the tests expect on a highlighted key.
constexpr Color kGreen = Rgb(128, 255, 128);
// Colour the tests expect on an out-of-range white key and on the lit shading button.
constexpr Color kLightGrey = Rgb(192, 192, 192);
// Colour the tests expect on an out-of-range black key.
constexpr Color kDarkGrey = Rgb(128, 128, 128);

class KeyboardTest : public ::testing::Test {
protected:
    // Works only because rig is declared before p and m, so it is built first. InstallAll must run
    // before any call so the handlers exist.
    KeyboardTest() : p(*rig.program), m(p.main) { InstallAll(p); }
    // ASSERT inside a helper only returns from the helper. The test goes on after a failed call,
    // and later checks report the effects.
    void Click(int i) { ASSERT_TRUE(p.call("lblVisualizza", i, "Click")); }
    void Press(int k) { ASSERT_TRUE(p.call("lblTasto", k, "MouseDown")); }
    void Release(int k) { ASSERT_TRUE(p.call("lblTasto", k, "MouseUp")); }
    // Keys a … b in range, as the range "Ok" marks them.
    void MarkKeys(int a, int b) {
        // Marks every name row the same way; a and b are inclusive.
        for (int r = 1; r <= ui::kNameRows; ++r)
            for (int k = 1; k <= 49; ++k)
                p.state.marks.set(k, r, k >= a && k <= b ? RangeMark::InRange : RangeMark::Outside);
    }
    // Whether the name label on this key in this row is visible.
    bool Shown(int row, int key) { return ui::RowLabels(p, row)[key].visible; }

    // The declaration order of these three members sets their construction order, which the
    // constructor relies on.
    testing::TestRig rig;
    Program& p;
    MainWindow& m;
};

// At start only row 1 (naturals) is on, so the total is "1". Sel is lit and Tut is not.
TEST_F(KeyboardTest, DesignShowsTheNaturalsOnTheirKeysOnly) {
    EXPECT_EQ(p.state.TotAlterazioni, "1");
    EXPECT_TRUE(m.lblVisualizza[1].on);
    EXPECT_TRUE(m.lblVisualizza[7].on);
    EXPECT_EQ(m.lblSfondi[7].backColor, colors::Tan);
    EXPECT_FALSE(m.lblVisualizza[6].on);
    EXPECT_EQ(m.lblSfondi[6].backColor, colors::White);
    EXPECT_TRUE(m.lblNaturaliT[1].visible);
    EXPECT_EQ(m.lblNaturaliT[1].caption, "DO");
    EXPECT_FALSE(m.lblNaturaliT[2].visible);  // a black key has no natural name
    EXPECT_FALSE(m.lblDiesisT[1].visible);
    // The caption is set even while the label is hidden.
    EXPECT_EQ(m.lblDiesisT[1].caption, "Si#");
}

// Stacking decides what the view draws on top: nothing of a white key (body, click
// surface with its border or sunken frame) may be drawn over a black key's body.
TEST_F(KeyboardTest, BlackKeysLieAboveEveryLayerOfTheWhiteKeys) {
    // Every black key's body must lie above every white key's body and click surface, and each
    // black key's click surface above its own body.
    for (int black = 1; black <= 49; ++black) {
        if (!ui::IsBlackKey(black)) continue;
        for (int white = 1; white <= 49; ++white) {
            if (ui::IsBlackKey(white)) continue;
            EXPECT_GT(m.ShpTasto[black].z, m.ShpTasto[white].z) << black << " " << white;
            EXPECT_GT(m.ShpTasto[black].z, m.lblTasto[white].z) << black << " " << white;
            EXPECT_GT(m.lblTasto[black].z, m.ShpTasto[black].z) << black;
        }
    }
    // The names stand over the bodies and leave the black keys' click surfaces on top.
    EXPECT_GT(m.lblDiesisT[2].z, m.ShpTasto[2].z);
    EXPECT_LT(m.lblDiesisT[2].z, m.lblTasto[2].z);
}

// Expected caption, position and font size of one name label.
struct RowLabelCase {
    const char* name;
    int row, key;
    const char* caption;
    double left, top, fontSize;
};

class RowLabelTest : public KeyboardTest, public ::testing::WithParamInterface<RowLabelCase> {};

// Every label is 540 by 330 and bold; only the caption, position and font size vary.
TEST_P(RowLabelTest, StandsOnItsKey) {
    const RowLabelCase& c = GetParam();
    const Control& label = ui::RowLabels(p, c.row)[c.key];
    EXPECT_EQ(label.caption, c.caption);
    EXPECT_EQ(label.left, c.left);
    EXPECT_DOUBLE_EQ(label.top, c.top);
    EXPECT_EQ(label.width, 540);
    EXPECT_EQ(label.height, 330);
    EXPECT_EQ(label.fontSize, c.fontSize);
    EXPECT_TRUE(label.bold);
}

// White keys are 525 apart (an octave is 3675), so key 6, the fourth white key, starts at 60 +
// 525×3. Black-key labels are shifted left by 105 from the key's offset to be centred. Each row
// and key colour has its own top. The five-letter case lowers its top by 0.75 × 20 × 0.905, about
// 13.6.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowLabelTest,
    ::testing::Values(
        RowLabelCase{"natural_on_key_1", 1, 1, "DO", 60, 10815, 9.75},
        RowLabelCase{"top_key_49", 1, 49, "DO", 14760, 10815, 9.75},
        RowLabelCase{"white_sharp", 2, 6, "Mi#", 60 + 525 * 3, 10500, 9.75},
        RowLabelCase{"black_sharp_centred", 2, 2, "Do#", 60 + 315 - 105, 8550, 9.75},
        RowLabelCase{"black_flat", 3, 47, "Sib", 60 + 3675 * 3 + 3045 - 105, 8760, 9.75},
        RowLabelCase{"white_flat", 3, 12, "Dob", 60 + 525 * 6, 11130, 9.75},
        RowLabelCase{"black_double_sharp", 4, 7, "Mix", 60 + 1890 - 105, 8340, 9.75},
        // 9 pt instead of 9.75, lowered by the smaller ascent to the row's baseline
        RowLabelCase{"five_letters", 5, 6, "Solbb", 60 + 525 * 3, 11130 + 0.75 * 20 * 0.905, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// Tut and Sel after every toggle of a row: (button clicked, TotAlterazioni, Tut, Sel).
struct ToggleStep {
    // The row button clicked in this step.
    int button;
    const char* total;
    // The state Tut and Sel must show after the click.
    bool tut, sel;
};
struct ToggleCase {
    const char* name;
    // Parsed with atoi into selectedCode, the row sum that Sel lights on.
    const char* selected;  // TotSelezionati
    std::vector<ToggleStep> steps;
};

class SummaryButtonsTest : public KeyboardTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SummaryButtonsTest, FollowEveryRowToggle) {
    // Set before the first click, so Sel is compared against it from the first step on.
    p.state.settings.selectedCode = std::atoi(GetParam().selected);
    for (const ToggleStep& s : GetParam().steps) {
        SCOPED_TRACE("after button " + std::to_string(s.button));
        // Tut is on exactly when the total is 31; Sel is on exactly when the total equals
        // selectedCode.
        Click(s.button);
        EXPECT_EQ(p.state.TotAlterazioni, s.total);
        EXPECT_EQ(m.lblVisualizza[6].on, s.tut);
        EXPECT_EQ(m.lblSfondi[6].backColor, s.tut ? colors::Tan : colors::White);
        EXPECT_EQ(m.lblVisualizza[7].on, s.sel);
        EXPECT_EQ(m.lblSfondi[7].backColor, s.sel ? colors::Tan : colors::White);
    }
}

// Trace of the second case: starting from "1", clicking row 1 gives 0, row 2 gives 2, row 3 gives
// 2+4 = 6, which matches the selected code and lights Sel. Adding row 1 gives 7, which clears Sel
// again.
INSTANTIATE_TEST_SUITE_P(Rows, SummaryButtonsTest,
                         ::testing::Values(ToggleCase{"all_rows_one_by_one",
                                                      "1",
                                                      {{2, "3", false, false},
                                                       {3, "7", false, false},
                                                       {4, "15", false, false},
                                                       {5, "31", true, false},
                                                       {3, "27", false, false},
                                                       {3, "31", true, false}}},
                                           ToggleCase{"sharps_and_flats_selected",
                                                      "6",
                                                      {{1, "0", false, false},
                                                       {2, "2", false, false},
                                                       {3, "6", false, true},
                                                       {1, "7", false, false},
                                                       {1, "6", false, true}}},
                                           ToggleCase{"everything_selected",
                                                      "31",
                                                      {{2, "3", false, false},
                                                       {3, "7", false, false},
                                                       {4, "15", false, false},
                                                       {5, "31", true, true},
                                                       {1, "30", false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first click turns on all five rows (sum 31); the second turns them all off (sum 0) and hides
// every label.
TEST_F(KeyboardTest, TutShowsEveryRowThenHidesThemAll) {
    Click(6);
    EXPECT_EQ(p.state.TotAlterazioni, "31");
    EXPECT_TRUE(m.lblVisualizza[6].on);
    EXPECT_FALSE(m.lblVisualizza[7].on);  // only naturals are selected
    for (int r = 1; r <= 5; ++r) EXPECT_TRUE(m.lblVisualizza[r].on) << r;
    EXPECT_TRUE(Shown(5, 6));   // "Solbb"
    // Key 9 has no name in row 4, so it stays hidden even with every row on.
    EXPECT_FALSE(Shown(4, 9));  // SOL#/LAb has no double-sharp name

    Click(6);
    EXPECT_EQ(p.state.TotAlterazioni, "0");
    EXPECT_FALSE(m.lblVisualizza[6].on);
    EXPECT_FALSE(m.lblVisualizza[7].on);
    for (int r = 1; r <= 5; ++r)
        for (int k = 1; k <= 49; ++k) EXPECT_FALSE(Shown(r, k)) << r << " " << k;
}

// Sel turns every row off when it is lit. Clicking it again brings back the pool's rows.
TEST_F(KeyboardTest, SelShowsExactlyTheClassesOfThePool) {
    // Pool of sharps and double flats only.
    const char* counts[] = {"0", "4", "0", "0", "3"};
    // summary entries 6 to 10 hold the counts per class, 1 to 5, as strings.
    for (int i = 1; i <= 5; ++i)
        p.state.settings.summary[static_cast<size_t>(5 + i)] = counts[i - 1];
    // 18 = 2 + 16, that is, row 2 (sharps) plus row 5 (double flats).
    p.state.settings.selectedCode = 18;
    Click(7);  // Sel on → off: every row off
    EXPECT_EQ(p.state.TotAlterazioni, "0");
    EXPECT_FALSE(m.lblVisualizza[7].on);
    Click(7);
    EXPECT_EQ(p.state.TotAlterazioni, "18");
    EXPECT_TRUE(m.lblVisualizza[7].on);
    EXPECT_FALSE(m.lblVisualizza[1].on);
    EXPECT_TRUE(m.lblVisualizza[2].on);
    EXPECT_TRUE(m.lblVisualizza[5].on);
    EXPECT_TRUE(Shown(2, 1));
    EXPECT_FALSE(Shown(1, 1));
}

// Program noises are on, and each takeLog returns the sounds since the last call and clears them.
TEST_F(KeyboardTest, ReplayedClicksAreSilentButTutAndSelAlwaysSound) {
    options::Set(p, Option::ProgramNoises, true);
    rig.sound.takeLog();
    Click(2);
    EXPECT_EQ(rig.sound.takeLog(), Log{"Play mmcClick"});
    options::SilentClick(p, Option::SharpNames);
    options::SilentClick(p, Option::Shading);
    EXPECT_EQ(rig.sound.takeLog(), Log{});
    // AllNames and SelectedNames sound once each, even though they replay row clicks.
    options::SilentClick(p, Option::AllNames);  // its own replays of rows 1 … 5 stay silent
    EXPECT_EQ(rig.sound.takeLog(), Log{"Play mmcClick"});
    options::SilentClick(p, Option::SelectedNames);
    EXPECT_EQ(rig.sound.takeLog(), Log{"Play mmcClick"});
    // With noises off, no click makes a sound.
    options::Set(p, Option::ProgramNoises, false);
    Click(3);
    Click(6);
    EXPECT_EQ(rig.sound.takeLog(), Log{});
}

// Keys 13 to 34 are in range. With shading on, white keys outside it turn light grey and black
// keys dark grey; keys inside keep their colours. Names outside the range are hidden.
TEST_F(KeyboardTest, ShadingHidesNamesOutOfRangeAndRestoresThem) {
    MarkKeys(13, 34);
    Click(2);  // sharps shown before the shading
    Click(8);
    EXPECT_TRUE(m.lblVisualizza[8].on);
    EXPECT_EQ(m.lblSfondi[8].backColor, kLightGrey);
    EXPECT_EQ(m.ShpTasto[12].fillColor, kLightGrey);
    EXPECT_EQ(m.ShpTasto[11].fillColor, kDarkGrey);
    EXPECT_EQ(m.ShpTasto[13].fillColor, colors::White);
    EXPECT_EQ(m.ShpTasto[14].fillColor, colors::Black);
    EXPECT_EQ(m.ShpTasto[35].fillColor, kDarkGrey);
    EXPECT_FALSE(Shown(1, 12));
    EXPECT_FALSE(Shown(2, 11));
    EXPECT_TRUE(Shown(1, 13));
    EXPECT_TRUE(Shown(2, 13));  // "Si#" of the lowest DO

    Click(3);  // a row switched on later: names only inside the range
    EXPECT_FALSE(Shown(3, 12));
    EXPECT_TRUE(Shown(3, 14));
    EXPECT_FALSE(Shown(3, 35));

    // Shading off restores the key colours and re-shows names only in rows that are on.
    Click(8);
    EXPECT_FALSE(m.lblVisualizza[8].on);
    EXPECT_EQ(m.lblSfondi[8].backColor, colors::White);
    EXPECT_EQ(m.ShpTasto[12].fillColor, colors::White);
    EXPECT_EQ(m.ShpTasto[11].fillColor, colors::Black);
    EXPECT_TRUE(Shown(1, 12));
    EXPECT_TRUE(Shown(2, 11));
    EXPECT_TRUE(Shown(3, 12));
    EXPECT_FALSE(Shown(4, 12));  // its row is off
}

// Key press display with each highlight option.
struct PressCase {
    // The three flags set, in order, HighlightWhilePressed, KeyMovement and HighlightAfterRelease.
    const char* name;
    bool opt7, opt8, opt9;
    Color whileHeld, afterRelease;
    // Whether the key's click surface reads as on (sunken) while it is held.
    bool sunkenWhileHeld;
};

class KeyPressTest : public KeyboardTest, public ::testing::WithParamInterface<PressCase> {};

// Key 2 is a black key, so its unlit fill is black.
TEST_P(KeyPressTest, LightsTheKey) {
    const PressCase& c = GetParam();
    options::Set(p, Option::HighlightWhilePressed, c.opt7);
    options::Set(p, Option::KeyMovement, c.opt8);
    options::Set(p, Option::HighlightAfterRelease, c.opt9);
    Press(2);
    EXPECT_EQ(m.ShpTasto[2].fillColor, c.whileHeld);
    EXPECT_EQ(m.lblTasto[2].on, c.sunkenWhileHeld);
    Release(2);
    EXPECT_EQ(m.ShpTasto[2].fillColor, c.afterRelease);
    EXPECT_FALSE(m.lblTasto[2].on);
}

// Holding the key lights it green while held; keeping the highlight leaves it green after release;
// movement only sinks the key and leaves its colour.
INSTANTIATE_TEST_SUITE_P(
    Options, KeyPressTest,
    ::testing::Values(
        PressCase{"only_while_held", true, false, false, kGreen, colors::Black, false},
        PressCase{"kept_after_release", false, false, true, kGreen, kGreen, false},
        PressCase{"movement_only", false, true, false, colors::Black, colors::Black, true},
        PressCase{"movement_and_held", true, true, false, kGreen, colors::Black, true},
        PressCase{"no_option", false, false, false, colors::Black, colors::Black, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With HighlightAfterRelease on, Index holds the number of the last key pressed. ColoreIndex holds
// the colour that key must return to when the highlight moves on.
TEST_F(KeyboardTest, KeptHighlightMovesToTheNextKeyAndRemembersShading) {
    options::Set(p, Option::HighlightAfterRelease, true);
    MarkKeys(10, 20);
    // Shading goes on; key 5 is outside 10 to 20, so it is shaded.
    Click(8);  // key 5 shaded
    Press(5);
    Release(5);
    Press(12);
    EXPECT_EQ(m.ShpTasto[5].fillColor, kLightGrey);
    EXPECT_EQ(m.ShpTasto[12].fillColor, kGreen);
    EXPECT_EQ(p.state.Index, "12");
    // Key 12 is inside the range, so its restore colour is plain white.
    EXPECT_EQ(p.state.ColoreIndex, colors::White);

    // Key 12 is left highlighted; the range moves and the shading is recomputed twice.
    MarkKeys(30, 40);
    // Shading goes off, so the restore colour is recomputed as white.
    Click(8);
    EXPECT_EQ(p.state.ColoreIndex, colors::White);
    // Shading goes back on with the new range, so key 12 is now outside it and its restore colour
    // becomes light grey.
    Click(8);
    EXPECT_EQ(p.state.ColoreIndex, kLightGrey);
    // Key 12 takes back light grey, and key 31's own restore colour, black, becomes the new
    // ColoreIndex.
    Press(31);  // black, in range
    EXPECT_EQ(m.ShpTasto[12].fillColor, kLightGrey);
    EXPECT_EQ(p.state.ColoreIndex, colors::Black);
}

}  // namespace
}  // namespace velondo
