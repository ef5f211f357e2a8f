/*
 * Lays out and drives the clef table panel: a staff picture with 31 note-name labels, purple
 * reference lines, a clef picture and seven clef buttons. DesignClefTable places everything once
 * and selects button 1. ClickClefButton handles button clicks. It moves the highlight from the
 * last clicked button to the new one and stores the clef in settings.tableClef. It then redraws
 * the reference line when StaffLine is on, refills the captions through FillClefTable, and plays a
 * click when program noises are on. tableClef and UltimaChiaveCliccata are registered as named
 * fields at install. FitClefTableToPicture narrows the picture about its centre and moves the
 * labels to match.
 */
#include "ui/clef_table.h"

#include <array>

#include "notation/notation.h"
#include "sound/sound.h"
#include "ui/options_box.h"

namespace velondo::ui {

namespace {

// Purple marks the reference lines and their words; pink marks the selected clef button.
constexpr Color kReference = colors::Purple;
constexpr Color kSelected = colors::Pink;

// The labels follow the notes of the picture: 1 … 16 under the staff, 17 … 31 over it.
constexpr std::array<double, 31> kLabelLeft = {1365, 2190, 3040,  3890,  4740,  5590,  6440,  7290,
                                               8140, 8990, 9845,  10710, 11550, 12390, 13230, 14070,
                                               2205, 3045, 3885,  4725,  5565,  6420,  7290,  8145,
                                               8985, 9840, 10680, 11520, 12375, 13215, 14070};
constexpr std::array<double, 31> kLabelTop = {
    5670, 5523, 5376, 5229, 5082, 4935, 4788, 4641, 4494, 4347, 4200, 4095, 3990, 3990, 3990, 3990,
    1890, 1890, 1890, 1785, 1680, 1470, 1320, 1170, 1035, 885,  735,  585,  435,  300,  105};
constexpr double kLabelWidth = 645, kLabelHeight = 330;

constexpr double kStaffLeft = 210, kStaffRight = 14835, kStaffBottom = 3675, kLineSpacing = 315;
constexpr std::array<const char*, 7> kClefButtons = {
    "Violino", "Soprano", "Mezzosoprano", "Contralto", "Tenore", "Baritono", "Basso"};

// Text that names no clef gives 0, which callers read as "no clef".
int ClefOf(const std::string& text) {
    auto clef = notation::ClefFromText(text);
    return clef ? clef->value : 0;
}
// Numbers outside 1 to kClefs give 0.
int ClefOf(int clef) { return clef >= 1 && clef <= notation::kClefs ? clef : 0; }

void InPanel(Program& p, Control& c, double left, double top, double width, double height) {
    c.parent = &p.main.panel(Panel::ClefTable);
    c.move(left, top, width, height);
}

// Each line is a control with zero width or zero height, drawn only by its border.
void TableLine(Program& p, Control& c, double left, double top, double width, double height,
               Color colour) {
    InPanel(p, c, left, top, width, height);
    c.borderWidth = 2;
    c.borderColor = colour;
    c.z = 1;  // over the table picture
}

}  // namespace

std::string TableNoteName(int clef, int position) {
    // LetterStep can be negative for the low positions; the double modulo folds it into 0 to 6,
    // for example -1 becomes 6.
    const int step = notation::LetterStep(notation::ClefNumber{clef}, position);
    return std::string(notation::LetterName((step % 7 + 7) % 7));
}

void FillClefTable(Program& p) {
    MainWindow& m = p.main;
    const int c = ClefOf(p.state.settings.tableClef);
    // Leaves every caption and the clef picture as they were, including after an invalid
    // tableClef.
    if (c == 0) return;  // no clef to show: the table keeps what it shows
    const notation::ClefNumber clef(c);
    m.lblNoteTavola[kTableTitle].caption =
        "Posizione delle note nella chiave di " + std::string(notation::Clef(clef).name);
    m.lblTonoChiave2.caption = notation::SignCaption(clef);
    m.ImgChiaveTavola.picture = p.path(notation::ClefImagePath(clef));
    // Only positions 1 to 31 are refilled; the title, heading and hint indexes keep their own
    // captions.
    for (int pos = 1; pos <= 31; ++pos) m.lblNoteTavola[pos].caption = TableNoteName(c, pos);
}

void SelectClefButton(Program& p, int clef) {
    MainWindow& m = p.main;
    // Clears all seven buttons before marking one, so a clef outside 1 to 7 leaves none selected
    // and does not change UltimaChiaveCliccata.
    for (int i = 1; i <= 7; ++i) {
        Control& b = m.lblPulsanteChiave[i];
        b.on = i == clef;
        b.backColor = i == clef ? kSelected : colors::White;
    }
    if (clef >= 1 && clef <= 7) p.state.UltimaChiaveCliccata = std::to_string(clef);
}

void ClickClefButton(Program& p, int clef) {
    if (clef < 1 || clef > 7) return;
    MainWindow& m = p.main;
    // Only the remembered button is cleared, not all seven, so the highlight is right only if
    // UltimaChiaveCliccata matches the button shown as selected.
    if (int last = ClefOf(p.state.UltimaChiaveCliccata)) {
        m.lblPulsanteChiave[last].on = false;
        m.lblPulsanteChiave[last].backColor = colors::White;
    }
    m.lblPulsanteChiave[clef].on = true;
    m.lblPulsanteChiave[clef].backColor = kSelected;
    // Stored before FillClefTable, which reads tableClef to choose the clef it shows.
    p.state.settings.tableClef = clef;
    if (p.state.options.on(Option::StaffLine)) ShowReferenceLine(p);
    FillClefTable(p);
    p.state.UltimaChiaveCliccata = std::to_string(clef);
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

void DesignClefTable(Program& p) {
    MainWindow& m = p.main;
    Control& heading = m.lblNoteTavola[kTableHeading];
    InPanel(p, heading, 840, 210, 3795, 435);
    heading.caption = "Pannello di riepilogo";
    heading.bold = heading.italic = true;
    heading.fontSize = 15.75;

    Control& title = m.lblNoteTavola[kTableTitle];
    InPanel(p, title, 1365, 630, 5895, 330);
    title.bold = title.italic = true;
    title.fontSize = 12;
    title.z = 1;

    InPanel(p, m.ImgTavola, 1260, 525, 13560, 5055);
    for (int n = 1; n <= 5; ++n)
        TableLine(p, m.LinTavola[n], kStaffLeft, kStaffBottom - kLineSpacing * (n - 1),
                  kStaffRight - kStaffLeft, 0, colors::Black);
    // The two vertical bars close the staff at each end, starting from the top line and reaching
    // down past the bottom one.
    TableLine(p, m.LinTavola[6], 210, kStaffBottom - 4 * kLineSpacing, 0, 1275, colors::Black);
    TableLine(p, m.LinTavola[7], 14805, kStaffBottom - 4 * kLineSpacing, 0, 1275, colors::Black);
    InPanel(p, m.ImgChiaveTavola, 315, 1785, 780, 2535);
    m.ImgChiaveTavola.z = 1;

    for (int n = 1; n <= 4; ++n) {
        Control& line = m.ShpLineaNota2[n];
        TableLine(p, line, kStaffLeft, kStaffBottom - kLineSpacing * (n - 1),
                  kStaffRight - kStaffLeft, 0, kReference);
        line.z = 2;  // over the black staff line it marks
        line.visible = false;
    }
    struct Word {
        Control& label;
        double left, top, width, height, fontSize;
        bool bold;
        const char* caption;
    };
    // The loop copies each Word, but label is a reference, so every assignment reaches the real
    // control.
    for (Word w : {Word{m.lblVarie[kTableWordLinea], 350, 4620, 600, 210, 9, false, "Linea"},
                   Word{m.lblVarie[kTableWordDel], 460, 4830, 400, 210, 9, false, "del"},
                   Word{m.lblTonoChiave2, 360, 5040, 700, 300, 12, true, ""}}) {
        InPanel(p, w.label, w.left, w.top, w.width, w.height);
        w.label.caption = w.caption;
        w.label.foreColor = kReference;
        w.label.fontSize = w.fontSize;
        w.label.bold = w.bold;
        w.label.z = 1;
    }

    for (int pos = 1; pos <= 31; ++pos) {
        Control& name = m.lblNoteTavola[pos];
        const size_t i = static_cast<size_t>(pos - 1);
        InPanel(p, name, kLabelLeft[i], kLabelTop[i], kLabelWidth, kLabelHeight);
        name.bold = true;
        name.fontSize = 12;
        name.align = Align::Center;
        name.wordWrap = false;
        name.z = 1;
    }
    // Labels 33 to 37 stay hidden in this panel.
    for (int i = 33; i <= 37; ++i) m.lblNoteTavola[i].visible = false;

    Control& hint = m.lblNoteTavola[kTableHint];
    InPanel(p, hint, 9030, 5040, 5790, 330);
    hint.caption = "Se vuoi cambiare chiave clicca sul pulsante corrispondente";
    hint.bold = hint.italic = true;
    hint.fontSize = 9.75;
    hint.align = Align::Right;
    hint.z = 1;

    for (int i = 1; i <= 7; ++i) {
        Control& b = m.lblPulsanteChiave[i];
        // Buttons are 1470 apart and 1380 wide, leaving a 90 gap; button 7 spans 13440 to 14820.
        InPanel(p, b, 4620 + 1470.0 * (i - 1), 5565, 1380, 330);
        b.caption = kClefButtons[static_cast<size_t>(i - 1)];
        b.bold = true;
        b.fontSize = 9;
        b.align = Align::Center;
        b.border = true;
        b.opaque = true;
        b.z = 1;
    }
    // Violino starts selected, and selecting it also records it in UltimaChiaveCliccata.
    SelectClefButton(p, 1);
}

void FitClefTableToPicture(Program& p) {
    const ScaleFactors& s = p.scale;
    MainWindow& m = p.main;
    Control& picture = m.ImgTavola;
    const double centre = picture.left + picture.width / 2;
    // Width is scaled by fy/fx while the centre stays fixed: with fx 1.2 and fy 1.0, 13560 becomes
    // 11300.
    const double width = picture.width / s.fx * s.fy;
    picture.left = centre - width / 2;
    picture.width = width;
    for (int pos = 1; pos <= 31; ++pos) {
        Control& name = m.lblNoteTavola[pos];
        // Each label's distance from the picture centre shrinks by the same ratio, and its own
        // width is left as it is.
        const double nameCentre = centre + (name.left + name.width / 2 - centre) / s.fx * s.fy;
        name.left = nameCentre - name.width / 2;
    }
}

void InstallClefTable(Program& p) {
    p.fields.add("ChiaveScelta2", p.state.settings.tableClef);
    p.fields.add("UltimaChiaveCliccata", p.state.UltimaChiaveCliccata);
    DesignClefTable(p);
    // The click's event index is the button number, which ClickClefButton checks against 1 to 7.
    p.handlers.add("lblPulsanteChiave", "Click",
                   [](Program& prog, const Event& e) { ClickClefButton(prog, e.index); });
}

}  // namespace velondo::ui
