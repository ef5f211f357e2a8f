/*
 * Tests the options box and what depends on it: the names the clef table writes at each staff
 * position, each clef's reference line, the layout of the table labels, the click that switches an
 * option and redraws its button, the redraw from an OptionSet, the start-up sync that hides the
 * decorations of options read off, and the help topics and list. The options live in
 * p.state.options and the window only draws them, so each test sets the options first and then
 * calls the routine that shows them. Fixture tests run on a fresh TestRig with every handler
 * installed; the table and help lookups are called as free functions.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "ui/clef_table.h"
#include "ui/help.h"
#include "ui/options.h"
#include "ui/options_box.h"

namespace velondo {
namespace {

class OptionsTest : public ::testing::Test {
protected:
    // m aliases p.main; rig is declared first, so both references bind to a rig that is already
    // constructed.
    OptionsTest() : p(*rig.program), m(p.main) { InstallAll(p); }
    testing::TestRig rig;
    Program& p;
    MainWindow& m;
};

// --- clef table names -------------------------------------------------------------------

struct TableRow {
    const char* clef;
    int number;
    // The name at position 1, the lowest in the table; position31 is the highest.
    const char* position1;
    std::array<const char*, 5> lines;   // positions 12, 14, 16, 18, 20
    std::array<const char*, 4> spaces;  // positions 13, 15, 17, 19
    const char* position31;
};

class ClefTableNames : public ::testing::TestWithParam<TableRow> {};

// Each clef's row is the previous one read two names lower in the cycle. Violino's first line is
// MI and soprano's is DO, which matches the two-position step per clef in the notation tests.
TEST_P(ClefTableNames, NameTheLinesAndSpacesOfTheClef) {
    const TableRow& r = GetParam();
    EXPECT_EQ(ui::TableNoteName(r.number, 1), r.position1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui::TableNoteName(r.number, 12 + 2 * i), r.lines[i]) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ui::TableNoteName(r.number, 13 + 2 * i), r.spaces[i]) << i;
    EXPECT_EQ(ui::TableNoteName(r.number, 31), r.position31);
}

INSTANTIATE_TEST_SUITE_P(
    Clefs, ClefTableNames,
    ::testing::Values(
        TableRow{
            "Violino", 1, "LA", {"MI", "SOL", "SI", "RE", "FA"}, {"FA", "LA", "DO", "MI"}, "DO"},
        TableRow{
            "Soprano", 2, "FA", {"DO", "MI", "SOL", "SI", "RE"}, {"RE", "FA", "LA", "DO"}, "LA"},
        TableRow{"Mezzosoprano",
                 3,
                 "RE",
                 {"LA", "DO", "MI", "SOL", "SI"},
                 {"SI", "RE", "FA", "LA"},
                 "FA"},
        TableRow{
            "Contralto", 4, "SI", {"FA", "LA", "DO", "MI", "SOL"}, {"SOL", "SI", "RE", "FA"}, "RE"},
        TableRow{
            "Tenore", 5, "SOL", {"RE", "FA", "LA", "DO", "MI"}, {"MI", "SOL", "SI", "RE"}, "SI"},
        TableRow{
            "Baritono", 6, "MI", {"SI", "RE", "FA", "LA", "DO"}, {"DO", "MI", "SOL", "SI"}, "SOL"},
        TableRow{
            "Basso", 7, "DO", {"SOL", "SI", "RE", "FA", "LA"}, {"LA", "DO", "MI", "SOL"}, "MI"}),
    [](const auto& info) { return std::string(info.param.clef); });

TEST(ClefTable, NamesFollowTheCycleUpwardsEverywhere) {
    constexpr std::array<const char*, 7> cycle = {"DO", "RE", "MI", "FA", "SOL", "LA", "SI"};
    // Checks positions 1 to 30 against their successors. The lookup assumes every returned name is
    // one of the seven, and % 7 wraps SI back to DO.
    for (int c = 1; c <= 7; ++c)
        for (int pos = 1; pos < 31; ++pos) {
            const std::string here = ui::TableNoteName(c, pos);
            size_t i = 0;
            while (cycle[i] != here) ++i;
            EXPECT_EQ(ui::TableNoteName(c, pos + 1), cycle[(i + 1) % 7]) << c << " " << pos;
        }
}

TEST(ClefTable, ReferenceLineOfEachClef) {
    // Indexed by clef number. Clefs 0 and 8 lie outside the table and must give 0; clefs 1 to 7
    // give 2, 1, 2, 3, 4, 3, 4.
    const std::array<int, 9> expected = {0, 2, 1, 2, 3, 4, 3, 4, 0};
    for (int c = 0; c <= 8; ++c)
        EXPECT_EQ(ui::ClefReferenceLine(c), expected[static_cast<size_t>(c)]) << c;
}

TEST_F(OptionsTest, TableLabelsStandAboveAndBelowTheStaffInAscendingRows) {
    // Lower row 1 … 16 under the bottom line's neighbourhood, upper row 17 … 31 over the staff,
    // each row rising from left to right.
    for (int pos = 2; pos <= 31; ++pos) {
        // Position 17 opens the upper row, so it is not compared with 16, the end of the lower
        // row.
        if (pos == 17) continue;
        EXPECT_GT(m.lblNoteTavola[pos].left, m.lblNoteTavola[pos - 1].left) << pos;
        // A smaller top is higher on the window, so within a row the tops may only stay level or
        // rise.
        EXPECT_LE(m.lblNoteTavola[pos].top, m.lblNoteTavola[pos - 1].top) << pos;
    }
    // Top plus height gives each upper-row label's bottom edge, which must stay above the given
    // bound; lower-row positions 11 to 16 must lie below theirs.
    for (int pos = 17; pos <= 31; ++pos) EXPECT_LT(m.lblNoteTavola[pos].top + 330, 2415) << pos;
    for (int pos = 11; pos <= 16; ++pos) EXPECT_GT(m.lblNoteTavola[pos].top, 3675) << pos;
}

// --- each option a value, drawn on its button ---------------------------------------------

struct OptionButton {
    const char* name;
    Option option;
    // The option's value before any click; onColor is the square's colour while the option is on.
    bool onAtDesign;
    Color onColor;
};

class OptionClicks : public OptionsTest, public ::testing::WithParamInterface<OptionButton> {};

// A click switches the option itself; the button then shows it: raised over its own colour
// when on, flat on white when off.
TEST_P(OptionClicks, SwitchTheOptionAndTheButtonShowsIt) {
    const OptionButton& b = GetParam();
    const OptionControls c = m.option(b.option);
    EXPECT_EQ(p.state.options.on(b.option), b.onAtDesign);
    // Two clicks: the first flips the option away from its design value and the second brings it
    // back. After each click the OptionSet, the raised surface and the square colour must all
    // agree.
    for (bool expected : {!b.onAtDesign, b.onAtDesign}) {
        options::Click(p, b.option);
        EXPECT_EQ(p.state.options.on(b.option), expected);
        EXPECT_EQ(c.surface.on, expected);
        EXPECT_EQ(c.square.backColor, expected ? b.onColor : colors::White);
    }
}

// Buttons of one group share a colour, e.g. both reference lines use (255,192,255) and the three
// sound options use (255,192,192).
INSTANTIATE_TEST_SUITE_P(
    Box, OptionClicks,
    ::testing::Values(
        OptionButton{"staff_line", Option::StaffLine, true, Rgb(255, 192, 255)},
        OptionButton{"keyboard_line", Option::KeyboardLine, true, Rgb(255, 192, 255)},
        OptionButton{"bar_lines", Option::BarLines, true, Rgb(253, 247, 215)},
        OptionButton{"position_marks", Option::PositionMarks, true, Rgb(253, 247, 215)},
        OptionButton{"auto_save", Option::AutoSave, false, Rgb(255, 224, 192)},
        OptionButton{"named_save", Option::NamedSave, true, Rgb(255, 224, 192)},
        OptionButton{"clef_table", Option::ClefTable, false, Rgb(255, 128, 128)},
        OptionButton{"key_movement", Option::KeyMovement, true, Rgb(192, 255, 192)},
        OptionButton{"while_pressed", Option::HighlightWhilePressed, false, Rgb(192, 255, 192)},
        OptionButton{"after_release", Option::HighlightAfterRelease, true, Rgb(192, 255, 192)},
        OptionButton{"shading", Option::Shading, false, Rgb(192, 192, 192)},
        OptionButton{"program_noises", Option::ProgramNoises, true, Rgb(255, 192, 192)},
        OptionButton{"keyboard_sounds", Option::KeyboardSounds, true, Rgb(255, 192, 192)},
        OptionButton{"error_voice", Option::ErrorVoice, true, Rgb(255, 192, 192)},
        OptionButton{"results", Option::Results, false, Rgb(255, 128, 128)},
        OptionButton{"exit", Option::Exit, false, Rgb(255, 128, 128)},
        OptionButton{"help", Option::Help, false, Rgb(255, 128, 128)}),
    [](const auto& info) { return std::string(info.param.name); });

// The window draws the options; it is never asked what they are.
TEST_F(OptionsTest, ButtonsPressedByHandAreRedrawnFromTheOptions) {
    OptionSet set;
    for (int i = 0; i < kOptions; i += 3) set.set(static_cast<Option>(i), true);
    p.state.options = set;
    for (int i = 0; i < kOptions; ++i) m.option(static_cast<Option>(i)).surface.on = i % 3 != 0;
    options::PresentOptions(p.state.options, m);
    for (int i = 0; i < kOptions; ++i) {
        const Option o = static_cast<Option>(i);
        EXPECT_EQ(m.option(o).surface.on, i % 3 == 0) << i;
        EXPECT_EQ(m.option(o).square.backColor == colors::White, i % 3 != 0) << i;
    }
}

// --- start-up synchronisation ------------------------------------------------------------

TEST_F(OptionsTest, SyncHidesTheDecorationsOfOptionsReadOff) {
    // Switches off the options behind lblSfondiB squares 3, 4, 5, 6, 8 and 10 (indices as in the
    // Opzioni.txt table) and flips the two save options. After the sync those squares are white
    // and their decorations are hidden, while options left on keep their colours (9 and 11) and
    // the save squares follow AutoSave and NamedSave.
    for (Option o : {Option::StaffLine, Option::KeyboardLine, Option::BarLines,
                     Option::PositionMarks, Option::KeyMovement, Option::ProgramNoises})
        p.state.options.set(o, false);
    p.state.options.set(Option::AutoSave, true);
    p.state.options.set(Option::NamedSave, false);
    ui::SyncOptionButtons(p);
    for (int i : {3, 4, 5, 6, 8, 10}) EXPECT_EQ(m.lblSfondiB[i].backColor, colors::White) << i;
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(m.ShpLineaNota[n].visible) << n;
        EXPECT_FALSE(m.ShpLineaNota2[n].visible) << n;
    }
    EXPECT_FALSE(m.lblTonoChiave.visible);
    EXPECT_FALSE(m.lblLineaDel[0].visible);
    for (int i = 0; i <= 12; ++i) EXPECT_FALSE(m.ShpVerticale[i].visible) << i;
    for (int b = 1; b <= 12; ++b) EXPECT_FALSE(m.ShpBattute[b].visible) << b;
    for (int s = 1; s <= 13; ++s) EXPECT_FALSE(m.lblNomeNota[s].visible) << s;
    EXPECT_FALSE(m.ShpCollegamento.visible);
    EXPECT_EQ(m.lblSfondoSave[0].backColor, colors::Peach);
    EXPECT_EQ(m.lblSfondoSave[1].backColor, colors::White);
    EXPECT_EQ(m.lblSfondiB[9].backColor, colors::PaleGreen);
    EXPECT_EQ(m.lblSfondiB[11].backColor, colors::Pink);
}

TEST_F(OptionsTest, SyncShadesTheKeysAfreshInSilence) {
    // The shading read on: the keys outside the range turn grey, with no click.
    p.state.options.set(Option::Shading, true);
    // Keys 20 to 30 are in range and every other key in every class is outside it.
    for (int k = 1; k <= 49; ++k)
        for (int c = 1; c <= kClassCount; ++c)
            p.state.marks.set(k, c, k >= 20 && k <= 30 ? RangeMark::InRange : RangeMark::Outside);
    // Discards earlier sounds, so the empty log afterwards covers only what the sync played.
    rig.sound.takeLog();
    ui::SyncOptionButtons(p);
    EXPECT_TRUE(m.lblVisualizza[8].on);
    EXPECT_EQ(m.ShpTasto[1].fillColor, Rgb(192, 192, 192));
    EXPECT_EQ(m.ShpTasto[20].fillColor, colors::White);
    // The sync must not play the click sound and must not leave SilentClicks set once it returns.
    EXPECT_TRUE(rig.sound.takeLog().empty());
    EXPECT_FALSE(p.state.SilentClicks);
}

// --- help ---------------------------------------------------------------------------------

TEST(HelpTopics, RowsAreIndentedUnderTheBoxAndEveryTopicExplainsItself) {
    size_t n = 0;
    // Returns the topic array and writes its length into n.
    const ui::HelpTopic* topics = ui::HelpTopics(&n);
    ASSERT_GE(n, 4u);
    EXPECT_EQ(topics[0].title, "RIQUADRO OPZIONI");
    EXPECT_EQ(topics[1].title, "   1a Fila di pulsanti (in alto)");
    EXPECT_EQ(topics[2].title, "   2a Fila di pulsanti (al centro)");
    EXPECT_EQ(topics[3].title, "   3a Fila di pulsanti (in basso)");
    std::set<std::string_view> titles;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(topics[i].explanation.empty()) << topics[i].title;
        // set::insert reports false as .second for a title already present, so a duplicate title
        // fails here.
        EXPECT_TRUE(titles.insert(topics[i].title).second) << "twice: " << topics[i].title;
    }
}

TEST(HelpTopics, EveryOptionOfTheBoxIsExplainedByItsTooltip) {
    // The row topics name each button by its tooltip (or its caption).
    size_t n = 0;
    const ui::HelpTopic* topics = ui::HelpTopics(&n);
    std::string rows;
    // Joins the explanations of the three row topics. Each name is then looked up as a substring,
    // so a short caption such as "Note" also matches inside longer text.
    for (size_t i = 1; i <= 3; ++i) rows += std::string(topics[i].explanation);
    for (const char* name : {"Linea di riferimento nel pentagramma",
                             "Linea di riferimento nella tastiera",
                             "Stanghette di misura",
                             "Indicatori di posizione",
                             "Salva impostazioni in automatico",
                             "Salva impostazioni con nome",
                             "Simulazione movimento tasti",
                             "Tasti evidenziati solo in pressione",
                             "Tasti evidenziati anche nel rilascio",
                             "Ombreggia tasti e nomi non utilizzati",
                             "Rumori del programma",
                             "Suoni della tastiera",
                             "Voce che segnala l'errore",
                             "Note",
                             "Dati",
                             "Esci",
                             "Help",
                             "Sel",
                             "Tut",
                             "Stampante"})
        EXPECT_NE(rows.find(name), std::string::npos) << name;
}

// HelpTopics is called only to learn n. Two fills must still leave n items, so FillHelpList has to
// replace the list's contents rather than append to them.
TEST_F(OptionsTest, HelpListIsFilledOnce) {
    size_t n = 0;
    ui::HelpTopics(&n);
    ui::FillHelpList(p.main.lstGuida);
    ui::FillHelpList(p.main.lstGuida);
    EXPECT_EQ(m.lstGuida.items.size(), n);
}

}  // namespace
}  // namespace velondo
