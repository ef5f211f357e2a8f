/*
 * Draws five rows of note names over the 49 keys and runs the eight name buttons that switch them.
 * Each row has a code, and p.state.TotAlterazioni keeps the sum of the codes of the shown rows as
 * a decimal string. After every row toggle, "Tut" and "Sel" are set from that sum. Both of those
 * buttons work by replaying row clicks through options::SilentClick, so each row change passes
 * through ToggleNameRow. Shading recolours keys out of the marks' range and hides their names, and
 * a row switched on while shading is on keeps those names hidden.
 */
#include "ui/name_rows.h"

#include <array>
#include <string>

#include "core/text_number.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "ui/keyboard.h"
#include "ui/options.h"

namespace velondo::ui {

namespace {

// Gives one row's label array in MainWindow, as a pointer to member, and the top of its names on
// white keys and on black keys.
struct RowDesign {
    ControlArray MainWindow::*labels;
    double topOnWhite, topOnBlack;
};

// Sharps and double sharps stand above a white key's natural, flats below it; on a black
// key the names stand in the grey strip, double accidentals on top.
constexpr std::array<RowDesign, kNameRows> kRows = {{
    {&MainWindow::lblNaturaliT, 10815, 0},
    {&MainWindow::lblDiesisT, 10500, 8550},
    {&MainWindow::lblBemolliT, 11130, 8760},
    {&MainWindow::lblDDiesisT, 10500, 8340},
    {&MainWindow::lblDBemolliT, 11130, 8340},
}};
constexpr double kNameWidth = 540, kNameHeight = 330, kBlackNameShift = 105;

// Row r shows the names of spelling class r.
const notation::SpellingClassFacts& RowFacts(int row) {
    // Rows count from 1 and spelling classes from 0, so row r reads class r − 1.
    return notation::Facts(static_cast<notation::Spelling>(row - 1));
}

bool IsOn(const OptionSet& options, int i) { return options.on(NameButton(i)); }
void Set(Program& p, int i, bool on) { options::Set(p, NameButton(i), on); }
// A click of the program's own on name button i, without its click sound.
void SilentClick(Program& p, int i) { options::SilentClick(p, NameButton(i)); }

void ClickSound(Program& p) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}
void ClickSoundUnlessSilent(Program& p) {
    if (!p.state.SilentClicks) ClickSound(p);
}

// A sum that does not parse counts as 0, so the toggle then starts from that row's code alone.
int TotalShown(const std::string& total) { return NumberOf(total).value_or(0); }

void ShowName(Program& p, int row, int k, bool show) {
    // A label shows only when it is asked to and its key has a name in that row, so switching a
    // row on never reveals empty labels.
    RowLabels(p, row)[k].visible = show && HasName(p, row, k);
}

}  // namespace

ControlArray& RowLabels(Program& p, int row) {
    // Row r reads entry r − 1 of kRows and takes that member array from the window; r must be 1 …
    // 5.
    return p.main.*kRows[static_cast<size_t>(row - 1)].labels;
}
std::string_view RowSpelling(int row, int key) {
    return notation::KeySpelling(notation::KeyNumber{key},
                                 static_cast<notation::Spelling>(row - 1));
}
int RowCode(int row) { return RowFacts(row).rowCode; }
bool HasName(Program&, int row, int key) { return !RowSpelling(row, key).empty(); }

constexpr double kNameFont = 9.75, kLongNameFont = 9;  // points
constexpr double kAscent = 0.905;                      // of Arial, as a part of the font size

void DesignNameRows(Program& p) {
    for (int r = 1; r <= kNameRows; ++r) {
        const RowDesign& d = kRows[static_cast<size_t>(r - 1)];
        for (int k = 1; k <= 49; ++k) {
            Control& c = RowLabels(p, r)[k];
            const std::string_view name = RowSpelling(r, k);
            c.caption = name;
            const bool black = IsBlackKey(k);
            // Black keys take the row's black-key top and sit kBlackNameShift left of the key's
            // left edge. White keys sit at their left edge and the white top.
            c.move(black ? KeyLeft(k) - kBlackNameShift : KeyLeft(k),
                   black ? d.topOnBlack : d.topOnWhite, kNameWidth, kNameHeight);
            c.opaque = false;
            c.border = false;
            c.align = Align::Center;
            c.fontName = "Arial";
            c.bold = true;
            // For "Solbb" at 9 pt against 9.75 pt, the shift below is 0.75 × 20 × 0.905 ≈ 13.6
            // units down.
            c.fontSize = name == "Solbb" ? kLongNameFont : kNameFont;
            // The smaller five-letter name moves down by the difference in ascent, so
            // that it stands on the baseline of its row.
            if (name == "Solbb") c.top += (kNameFont - kLongNameFont) * 20 * kAscent;
            c.foreColor = RowFacts(r).colour;
            c.z = kZNames;
            c.visible = r == 1 && HasName(p, r, k);
        }
    }
    // Only naturals start visible, so the sum starts as row 1's code.
    p.state.TotAlterazioni = "1";
}

void InstallNameButtons(Program& p) {
    // Each row button toggles its own row. "Tut", "Sel" and shading hand off to their functions
    // below.
    options::Own(p, Option::NaturalNames, [](Program& prog) { ToggleNameRow(prog, 1); });
    options::Own(p, Option::SharpNames, [](Program& prog) { ToggleNameRow(prog, 2); });
    options::Own(p, Option::FlatNames, [](Program& prog) { ToggleNameRow(prog, 3); });
    options::Own(p, Option::DoubleSharpNames, [](Program& prog) { ToggleNameRow(prog, 4); });
    options::Own(p, Option::DoubleFlatNames, [](Program& prog) { ToggleNameRow(prog, 5); });
    options::Own(p, Option::AllNames, ShowAllNames);
    options::Own(p, Option::SelectedNames, ShowSelectedNames);
    options::Own(p, Option::Shading, ApplyShading);
}

void ToggleNameRow(Program& p, int i) {
    ClickSoundUnlessSilent(p);
    // Read before the toggle, because when shading is on, a row switched on must keep the
    // out-of-range names hidden.
    const bool shading = IsOn(p.state.options, 8);
    int total = TotalShown(p.state.TotAlterazioni);
    if (IsOn(p.state.options, i)) {
        Set(p, i, false);
        for (int k = 1; k <= 49; ++k) ShowName(p, i, k, false);
        // For example, rows 1 and 2 shown give 3, and switching on row 3 adds 4 for a sum of 7. A
        // sum of 31 means all five rows (1+2+4+8+16).
        total -= RowCode(i);
    } else {
        Set(p, i, true);
        for (int k = 1; k <= 49; ++k) ShowName(p, i, k, !(shading && OutOfRange(p.state.marks, k)));
        total += RowCode(i);
    }
    p.state.TotAlterazioni = std::to_string(total);
    // "Sel" stays on only while the sum equals the selection's code, compared as decimal strings.
    // "Tut" stays on only at 31.
    Set(p, 7, std::to_string(p.state.settings.selectedCode) == p.state.TotAlterazioni);
    Set(p, 6, total == 31);
}

void ShowAllNames(Program& p) {
    ClickSound(p);  // heard even when replayed
    const bool wasOn = IsOn(p.state.options, 6);
    Set(p, 6, !wasOn);
    // Turning all rows off replays only the rows that are on, so a row can never be
    // switched on by it.
    for (int i = 1; i <= 5; ++i)
        if (IsOn(p.state.options, i) == wasOn) SilentClick(p, i);
    // When all rows were switched on, "Sel" is on only if the selection itself is all five rows.
    if (!wasOn && p.state.settings.selectedCode != 31) Set(p, 7, false);
}

void ShowSelectedNames(Program& p) {
    ClickSound(p);  // heard even when replayed
    // With "Sel" on, the click turns it off and replays every shown row off, leaving no names.
    if (IsOn(p.state.options, 7)) {
        Set(p, 7, false);
        for (int i = 1; i <= 5; ++i)
            if (IsOn(p.state.options, i)) SilentClick(p, i);
        return;
    }
    Set(p, 6, false);
    for (int i = 1; i <= 5; ++i) {
        // A row belongs to the selection when its summary entry, counted from kSummaryFirstClass,
        // is not "0". Only rows whose state differs from that are replayed.
        const bool inPool =
            p.state.settings.summary[static_cast<size_t>(kSummaryFirstClass + i - 1)] != "0";
        if (inPool != IsOn(p.state.options, i)) SilentClick(p, i);
    }
    // Set last because each replayed row toggle rewrites button 7 from the sum.
    Set(p, 7, true);
}

void ApplyShading(Program& p) {
    ClickSoundUnlessSilent(p);
    auto& m = p.main;
    if (IsOn(p.state.options, 8)) {
        // Unshading gives all 49 keys their plain colours and brings back the names of every shown
        // row, including those hidden for range.
        Set(p, 8, false);
        for (int k = 1; k <= 49; ++k) {
            m.ShpTasto[k].fillColor = PlainColor(k);
            for (int r = 1; r <= kNameRows; ++r)
                if (IsOn(p.state.options, r)) ShowName(p, r, k, true);
        }
        // The remembered colour of the index key drops its shaded variant, so a later repaint from
        // ColoreIndex uses the plain colour.
        if (p.state.ColoreIndex == keycolors::ShadedBlack) p.state.ColoreIndex = keycolors::Black;
        if (p.state.ColoreIndex == keycolors::ShadedWhite) p.state.ColoreIndex = keycolors::White;
        return;
    }
    Set(p, 8, true);
    for (int k = 1; k <= 49; ++k) {
        const bool out = OutOfRange(p.state.marks, k);
        m.ShpTasto[k].fillColor = out ? ShadedColor(k) : PlainColor(k);
        if (out)
            for (int r = 1; r <= kNameRows; ++r)
                if (IsOn(p.state.options, r)) ShowName(p, r, k, false);
    }
    // The index key's colour becomes the shaded variant only when that key is out of range,
    // matching the fill set above.
    if (OutOfRange(p.state.marks, IndexKey(p.state.Index))) {
        if (p.state.ColoreIndex == keycolors::White) p.state.ColoreIndex = keycolors::ShadedWhite;
        if (p.state.ColoreIndex == keycolors::Black) p.state.ColoreIndex = keycolors::ShadedBlack;
    }
}

}  // namespace velondo::ui
