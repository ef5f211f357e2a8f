/*
 * Checks where the main window's controls stand, both at their design places and after
 * `ui::ScaleLayout` stretches them to a screen size set on the test rig. Every test runs on a
 * program wired by `InstallAll` in the fixture's `SetUp`. Tests find controls either by name and
 * index through `findControl` or through the `main` window's named members and control arrays. The
 * scaling tests set `rig.screen.size_` first and then call `ScaleLayout`, so the sizes they expect
 * depend on that order. Expected factors and places are written as design numbers times the case's
 * factors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "ui/layout.h"

namespace velondo {
namespace {

// One expected rectangle. An `index` below zero means a control that is not in an array, and it
// also drops the index from the test name.
struct Geometry {
    const char* name;
    int index;
    double left, top, width, height;
};

// gtest builds a new fixture for each test, so every test starts from a freshly installed program
// and sees no layout changes made by another test.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { InstallAll(*rig.program); }
    Program& p() { return *rig.program; }
    testing::TestRig rig;
};

// Design places the window's regions stand at before any scaling.
class DesignGeometryTest : public LayoutTest, public ::testing::WithParamInterface<Geometry> {};

// `ASSERT_NE` stops this case before the rectangle checks when the name or index finds nothing.
// Exact equality is intended, since these are unscaled design values.
TEST_P(DesignGeometryTest, StandsAtItsDesignPlace) {
    const Geometry& g = GetParam();
    const Control* c = p().findControl(g.name, g.index);
    ASSERT_NE(c, nullptr) << g.name;
    EXPECT_EQ(c->left, g.left);
    EXPECT_EQ(c->top, g.top);
    EXPECT_EQ(c->width, g.width);
    EXPECT_EQ(c->height, g.height);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, DesignGeometryTest,
    ::testing::Values(Geometry{"ShpPannelloAlto", -1, 60, 105, 15240, 2070},
                      Geometry{"ShpRiquadroLogo", -1, 5880, 210, 3585, 1695},
                      Geometry{"ShpRiquadroOpzioniDestra", -1, 13965, 210, 1170, 1680},
                      Geometry{"ShpPentagrammaGrande", -1, 60, 1995, 15240, 6315},
                      Geometry{"ShpStriscia", -1, 60, 8295, 15240, 750},
                      Geometry{"ImgChiave", -1, 315, 3780, 780, 2535},
                      Geometry{"ImgNota", 1, 1260, 2205, 960, 5685},
                      Geometry{"ShpEvidenzia", 9, 9610, 2205, 1065, 5790},
                      Geometry{"lblNomeNota", 13, 13965, 7800, 750, 330},
                      Geometry{"LinRigo", 1, 210, 5670, 14820, 0},
                      Geometry{"LinRigo", 5, 210, 4410, 14820, 0},
                      Geometry{"LinFine", 2, 14870, 4410, 0, 1275},
                      Geometry{"ShpBattute", 1, 2265, 4410, 0, 1275},
                      Geometry{"ShpLineaNota", 1, 210, 5670, 14820, 0},
                      Geometry{"lblLineaDel", 1, 295, 6675, 820, 210},
                      Geometry{"ShpCollegamento", -1, 1680, 7985, 12720, 0},
                      Geometry{"ShpTasto", 1, 60, 9030, 540, 2430},
                      Geometry{"ShpTasto", 26, 7725, 9030, 330, 1380},
                      Geometry{"lblVisualizzaB", 13, 14070, 255, 960, 360},
                      Geometry{"lblVisualizza", 9, 14070, 1065, 960, 360},
                      Geometry{"lblSave", 0, 12038, 315, 435, 435},
                      Geometry{"lblPrint", -1, 13125, 315, 435, 435},
                      Geometry{"FraSpiegazioni", 9, 2843, 3570, 9675, 2955}),
    [](const ::testing::TestParamInfo<Geometry>& info) {
        // Builds names such as "ShpPannelloAlto" or "ImgNota_1". Names must be unique within the
        // suite, so two entries may not share both name and index.
        const Geometry& g = info.param;
        return std::string(g.name) + (g.index < 0 ? "" : "_" + std::to_string(g.index));
    });

// Only keys 540 wide count as white, and each one stands 525 further right, which is 15 less than
// its width. Key 49, the 29th white key, sits at 60 + 525 × 28 = 14760, the same value the scale
// test expects.
TEST_F(LayoutTest, WhiteKeysStepByTheirWidthLessTheOverlap) {
    int white = 0;
    for (int k = 1; k <= 49; ++k) {
        const Control& key = p().main.ShpTasto[k];
        // Black keys are skipped without advancing the white counter, so `white` is the white
        // key's position in the row, not the key number.
        if (key.width != 540) continue;
        EXPECT_EQ(key.left, 60 + 525.0 * white) << "key " << k;
        EXPECT_EQ(p().main.lblTasto[k].left, key.left) << "key " << k;
        ++white;
    }
    // Pins the count so that a change in key widths cannot silently skip the per-key checks.
    EXPECT_EQ(white, 29);
}

// Each button must lie either in the main options area, which is 4320 wide from 9555 with rows 525
// apart, or inside the right column box, whose rectangle matches ShpRiquadroOpzioniDestra's design
// place. No two buttons may overlap.
TEST_F(LayoutTest, ButtonsOfTheOptionsBoxStandInsideItWithoutCoveringEachOther) {
    // Every visible button: a row of the main area, or a place of the right column.
    std::vector<const Control*> buttons;
    for (const char* array : {"lblVisualizza", "lblVisualizzaB", "lblSave"}) {
        const ControlArray* a = p().main.registry.findArray(array);
        for (int i = a->lo(); i <= a->hi(); ++i) {
            const Control& b = (*a)[i];
            // Hidden buttons, buttons placed inside a parent and zero-width holders are not on the
            // options box, so they are left out of both the area check and the overlap check.
            if (!b.visible || b.parent || b.width == 0) continue;
            buttons.push_back(&b);
            const bool main = b.left >= 9555 && b.left + b.width <= 9555 + 4320 &&
                              (b.top == 315 || b.top == 840 || b.top == 1365);
            const bool column = b.left >= 13965 && b.left + b.width <= 13965 + 1170 &&
                                b.top >= 210 && b.top + b.height <= 210 + 1680;
            EXPECT_TRUE(main || column) << b.displayName();
            EXPECT_FALSE(b.toolTip.empty()) << b.displayName();
        }
    }
    // The print button is only checked against the others for overlap, not for its area or
    // tooltip.
    buttons.push_back(&p().main.lblPrint);
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Control& a = *buttons[i];
            const Control& b = *buttons[j];
            // Rectangles that only touch at an edge count as apart, because the comparisons use
            // <=.
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << a.displayName() << " covers " << b.displayName();
        }
    // "Help" is shown in the column, between "Dati" and "Esci".
    const Control& help = p().main.lblVisualizza[9];
    EXPECT_TRUE(help.visible);
    // A larger top means lower on the window, so Help must lie below [10] and above [11].
    EXPECT_GT(help.top, p().main.lblVisualizza[10].top);
    EXPECT_LT(help.top, p().main.lblVisualizza[11].top);
}

// A screen size and the expected factors. In the scale cases the third factor is 0 where the test
// does not read it.
struct ScaleCase {
    const char* name;
    double screenWidth, screenHeight;
    double fx, fy, ff;
};

class ScaleLayoutTest : public LayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

// Each expected size is a design size times a factor, for example key 1's 540 × 1.25 = 675 wide on
// the 19200 × 15360 screen.
TEST_P(ScaleLayoutTest, StretchesByTheScreenFactors) {
    const ScaleCase& c = GetParam();
    // The size must be set before `ScaleLayout`, which reads it from the rig's screen.
    rig.screen.size_ = {c.screenWidth, c.screenHeight};
    ui::ScaleLayout(p());
    EXPECT_DOUBLE_EQ(p().scale.fx, c.fx);
    EXPECT_DOUBLE_EQ(p().scale.fy, c.fy);
    EXPECT_DOUBLE_EQ(p().scale.ff, c.ff);
    const MainWindow& m = p().main;
    EXPECT_DOUBLE_EQ(m.frmVelondo7Principale2.width, c.screenWidth);
    EXPECT_DOUBLE_EQ(m.frmVelondo7Principale2.height, c.screenHeight);
    EXPECT_DOUBLE_EQ(m.ShpTasto[1].width, 540 * c.fx);
    EXPECT_DOUBLE_EQ(m.ShpTasto[1].height, 2430 * c.fy);
    EXPECT_DOUBLE_EQ(m.ShpTasto[49].left, 14760 * c.fx);
    EXPECT_DOUBLE_EQ(m.lblTonoChiave.fontSize, 12 * c.ff);
    EXPECT_DOUBLE_EQ(m.lblNomeNota[1].fontSize, 11.25 * c.ff);
    // Inside a panel a control keeps its place relative to the panel.
    EXPECT_DOUBLE_EQ(m.lblVuoiUscire[1].left, 8865 * c.fx);
    EXPECT_DOUBLE_EQ(m.FraSpiegazioni[7].width, 15030 * c.fx);
}

// Screen sizes are the pixel sizes in the case names times 15. The first two factors are the width
// over 15360 and the height over 11520. The third is the smaller of the width over 15600 and the
// height over 11700: for full HD that is min(1.846, 1.385), taken from the height.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleLayoutTest,
    ::testing::Values(
        ScaleCase{"sxga_1280x1024", 19200, 15360, 1.25, 15360.0 / 11520, 19200.0 / 15600},
        // On screens wider than 4:3 fonts follow the height, not the width.
        ScaleCase{"design_height_wider", 20490, 11520, 20490.0 / 15360, 1, 11520.0 / 11700},
        ScaleCase{"full_hd_1920x1080", 28800, 16200, 1.875, 1.40625, 16200.0 / 11700},
        ScaleCase{"smaller_800x600", 12000, 9000, 12000.0 / 15360, 9000.0 / 11520,
                  12000.0 / 15600}),
    [](const auto& info) { return std::string(info.param.name); });

// The clef table's name labels stand beside the notes of the table picture on any screen:
// each label's centre keeps its design place within the picture as it is drawn (its
// proportions kept, as the view draws a stretched picture), and the picture fills its box
// height. The design places are those of the table's design (picture at 1260, 525,
// 13560 × 5055; labels 645 wide).
class ClefTableScaleTest : public LayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

// The left edges of the 31 name labels at design, as listed in kLefts.
TEST_P(ClefTableScaleTest, LabelsStayBesideTheirNotes) {
    constexpr double kLefts[31] = {1365, 2190, 3040,  3890,  4740,  5590,  6440,  7290,
                                   8140, 8990, 9845,  10710, 11550, 12390, 13230, 14070,
                                   2205, 3045, 3885,  4725,  5565,  6420,  7290,  8145,
                                   8985, 9840, 10680, 11520, 12375, 13215, 14070};
    const ScaleCase& c = GetParam();
    rig.screen.size_ = {c.screenWidth, c.screenHeight};
    ui::ScaleLayout(p());
    const MainWindow& m = p().main;
    const Control& picture = m.ImgTavola;
    // The height follows the vertical factor alone. The width then comes from the kept
    // proportions, so on full HD the picture is 5055 × 1.40625 ≈ 7109 high and about 19069 wide,
    // narrower than the stretched box of 13560 × 1.875 = 25425.
    EXPECT_DOUBLE_EQ(picture.height, 5055 * c.fy);
    EXPECT_NEAR(picture.width / picture.height, 13560.0 / 5055, 1e-9);
    // Centred where the stretched box stands.
    EXPECT_NEAR(picture.left + picture.width / 2, (1260 + 13560 / 2.0) * c.fx, 1e-6);
    for (int pos = 1; pos <= 31; ++pos) {
        const Control& name = m.lblNoteTavola[pos];
        // The label centre's design place as a fraction of the picture width. For position 1 that
        // is (1365 + 322.5 − 1260) / 13560 ≈ 0.0315.
        const double design = (kLefts[pos - 1] + 645 / 2.0 - 1260) / 13560;
        // The same fraction measured on the drawn picture, which is independent of how far the
        // picture was shifted to stay centred.
        const double drawn = (name.left + name.width / 2 - picture.left) / picture.width;
        EXPECT_NEAR(drawn, design, 1e-9) << "position " << pos;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ClefTableScaleTest,
    ::testing::Values(ScaleCase{"full_hd_1920x1080", 28800, 16200, 1.875, 1.40625, 0},
                      ScaleCase{"wqxga_2560x1600", 38400, 24000, 2.5, 24000.0 / 11520, 0},
                      ScaleCase{"sxga_1280x1024", 19200, 15360, 1.25, 15360.0 / 11520, 0},
                      ScaleCase{"design_4_3", 30720, 23040, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The computer keys' letters can be read: as large as the key names (9.75 pt), inside
// their key, clear of the black keys over a white key and of every name row.
TEST_F(LayoutTest, ComputerKeyLettersStandClearInsideTheirKeys) {
    const MainWindow& m = p().main;
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    auto overlap = [](const Control& a, const Control& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (int k = 1; k <= 49; ++k) {
        const Control& letter = m.lblLettera[k];
        const Control& key = m.ShpTasto[k];
        EXPECT_GE(letter.fontSize, 9.75) << k;
        // At the 9.75 minimum this requires a box at least 195 high.
        EXPECT_GE(letter.height, letter.fontSize * 20) << k;  // the box holds the letter
        EXPECT_GE(letter.left, key.left) << k;
        EXPECT_LE(letter.left + letter.width, key.left + key.width) << k;
        EXPECT_GE(letter.top, key.top) << k;
        EXPECT_LE(letter.top + letter.height, key.top + key.height) << k;
        // A key counts as white when it is taller than key 2, so key 2 and any key no taller than
        // it get no black-key check.
        const bool white = key.height > m.ShpTasto[2].height;
        for (int n : {k - 1, k + 1}) {
            // Only the two neighbours that are shorter than this white key are tested, since those
            // are the black keys that reach over it.
            if (white && n >= 1 && n <= 49 && m.ShpTasto[n].height < key.height) {
                EXPECT_FALSE(overlap(letter, m.ShpTasto[n])) << k << " under black key " << n;
            }
        }
        // Letter k is tested against index k of each name row, the labels that belong to the same
        // key.
        for (const ControlArray* row :
             {&m.lblNaturaliT, &m.lblDiesisT, &m.lblBemolliT, &m.lblDDiesisT, &m.lblDBemolliT})
            EXPECT_FALSE(overlap(letter, (*row)[k])) << k << " on " << (*row)[k].name;
    }
}

// Every answer button of a question ("Sì"/"No" of the exit and of the save prompt, the
// print question's three) is one design: the bordered button covers its white square
// exactly, nothing of the square shows around it, and the caption sits in the middle.
struct AnswerButtons {
    const char* name;
    const char* button;
    const char* square;
    int count;
};
class AnswerButtonTest : public LayoutTest, public ::testing::WithParamInterface<AnswerButtons> {};

// Indices run from 0 to count − 1, and a missing button or square stops the case at its first gap.
TEST_P(AnswerButtonTest, CoversItsSquareWithTheCaptionCentred) {
    const AnswerButtons& a = GetParam();
    for (int i = 0; i < a.count; ++i) {
        const Control* button = p().findControl(a.button, i);
        const Control* square = p().findControl(a.square, i);
        ASSERT_TRUE(button && square) << a.button << i;
        // Matching parents make the equal coordinates comparable, as both are measured in the same
        // container.
        EXPECT_EQ(button->parent, square->parent) << i;
        EXPECT_EQ(button->left, square->left) << i;
        EXPECT_EQ(button->top, square->top) << i;
        EXPECT_EQ(button->width, square->width) << i;
        EXPECT_EQ(button->height, square->height) << i;
        EXPECT_TRUE(button->border) << i;
        EXPECT_TRUE(button->centredVertically) << i;
        EXPECT_EQ(button->align, Align::Center) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AnswerButtonTest,
    ::testing::Values(AnswerButtons{"exit", "lblVuoiUscire", "lblSfondoVuoiUscire", 2},
                      AnswerButtons{"save_prompt", "lblAttenzioneSalva", "lblSfondoAttenzioneSalva",
                                    2},
                      AnswerButtons{"print", "lblStampaPronta", "lblSfondoStampaPronta", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Places and sizes set by hand before scaling must come through `ScaleLayout` unchanged for these
// controls.
TEST_F(LayoutTest, ExceptionsKeepTheirDesign) {
    MainWindow& m = p().main;
    m.lstGuida.move(300, 600, 4000, 5000);
    m.lstGuida.fontSize = 10;
    m.TxtGuida.move(4500, 600, 9000, 5000);
    m.lblNaturali[5].move(1, 2, 3, 4);
    rig.screen.size_ = {19200, 15360};
    // 19200 × 15360 is the SXGA case, with factors 1.25 and 15360 / 11520.
    ui::ScaleLayout(p());

    EXPECT_EQ(m.lstGuida.left, 300);
    EXPECT_EQ(m.lstGuida.height, 5000);
    EXPECT_EQ(m.lstGuida.fontSize, 10);
    EXPECT_EQ(m.TxtGuida.width, 9000);
    EXPECT_EQ(m.lblNaturali[5].width, 3);  // a state holder, nobody sees it
    EXPECT_EQ(m.lblLineaDel[0].fontSize, 9);
    EXPECT_EQ(m.lblLineaDel[1].fontSize, 9);
    // The label still moves with the vertical factor even though its font size stays at 9.
    EXPECT_DOUBLE_EQ(m.lblLineaDel[0].top, 6480 * 15360.0 / 11520);
    // Shapes carry no text: their border keeps its width.
    EXPECT_EQ(m.ShpPannelloAlto.borderWidth, 2);
}

}  // namespace
}  // namespace velondo
