/*
 * Runs panel 2, where the player moves the lowest and highest end notes of the exercise by staff
 * position. Pressing an arrow steps that end once and enables its repeat timer. Each timer tick
 * steps again with a click until the move is blocked. Releasing the arrow stops the timer, pulls
 * the other end along when the range grows past kMaxExtension, stores the extension, redraws the
 * end's picture and label and plays the note. ConfirmRange then picks the keyboard register from
 * the two end labels, marks the keys and gauge bands in range, and refreshes the computer-key
 * letters, the shading and the reference key.
 */
#include "exercise/range.h"

#include <array>
#include <cstdlib>

#include "exercise/panel_look.h"
#include "exercise/present.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "ui/computer_keys.h"
#include "ui/keyboard.h"
#include "ui/options.h"

namespace velondo::exercise {

namespace {

constexpr Panel kPanel = Panel::Range;
constexpr Color kHeldSquare = colors::Pink;
constexpr Color kGaugeBand = colors::Pink;
constexpr Color kMarker = colors::Red;

// The staff of the panel: note pictures at 0.7 of their size on the drill staff, where a
// picture 5685 high has position p at 3465 + (12 − p) · 157.5 from its top.
constexpr double kScale = 0.7;
constexpr double kPictureTop = 1950, kPictureWidth = 960 * kScale, kPictureHeight = 5685 * kScale;
constexpr double kLowestLeft = 6750, kHighestLeft = 8250;
constexpr double kStaffLeft = 5250, kStaffWidth = 4350;
constexpr double PositionY(int position) {
    // Worked example: position 12 gives 1950 + 3465 · 0.7 = 4375.5, and each position higher lies
    // 157.5 · 0.7 = 110.25 further up.
    return kPictureTop + (3465 + (12 - position) * 157.5) * kScale;
}
// The note head's centre, across the picture.
constexpr double kHeadCentre = 0.69 * kPictureWidth;
constexpr double kMarkerWidth = 300, kMarkerHeight = 200;

// Gauge: the small clef (525, 630, 330 × 855) has its top staff line at 842.5 and
// positions 53.15 apart; band b covers the space at position 2b − 1.
constexpr double kGaugeTopLine = 842.5, kGaugeStep = 855.0 / 2535 * 157.5;
constexpr double kGaugeLeft = 900, kGaugeWidth = 300;
constexpr double kGaugeLineLeft = 330, kGaugeLineWidth = 930;

// Used for the picture file names, so 7 becomes "07" while 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Holds references into the Program, so a value from Of must not outlive the Program it was built
// from.
struct EndControls {
    int& position;
    ControlArray& markers;
    ControlArray& arrows;
    ControlArray& squares;
    Timer& down;
    Timer& up;
    Control& picture;
};

EndControls Of(Program& p, End end) {
    auto& m = p.main;
    if (end == End::Lowest)
        return {p.state.settings.lowest, m.ShpGrave,   m.lblPosizioneGrave, m.lblSfondoGrave,
                m.TmrGraveGiu,           m.TmrGraveSu, m.ImgNotaGrave};
    return {p.state.settings.highest,
            m.ShpAcuto,
            m.lblPosizioneAcuta,
            m.lblSfondoAcuto,
            m.TmrAcutaGiu,
            m.TmrAcutaSu,
            m.ImgNotaAcuta};
}

void ShowMarker(ControlArray& markers, int position, bool show) {
    // Positions without a marker are skipped, so stepping to an end outside the designed 1 … 31
    // hides or shows nothing.
    if (markers.contains(position)) markers[position].visible = show;
}

void ShowEnd(Program& p, int position, int lo, int hi, Control& picture, std::string& label) {
    // Outside lo … hi the picture is left as it was. The label changes only when PositionLabel
    // yields one, but the range panel is redrawn either way.
    if (position >= lo && position <= hi)
        picture.picture = p.path("Velondo7/Grafica/" + TwoDigits(position) + ".gif");
    if (auto l = PositionLabel(position, p.state.settings.clef)) label = *l;
    PresentRangePanel(p.state.settings, p.main);
}

void ClickSound(Program& p) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

}  // namespace

std::optional<std::string> PositionLabel(int position, int clef) {
    // Clefs outside 1 … 7 and negative letter steps give no label. Otherwise the letter of t % 7
    // is used, with the octave t / 7 appended only when it is above zero.
    if (clef < 1 || clef > 7) return std::nullopt;
    const int t = notation::LetterStep(notation::ClefNumber{clef}, position);
    if (t < 0) return std::nullopt;
    std::string label(notation::LetterName(t % 7));
    if (t / 7 > 0) label += std::to_string(t / 7);
    return label;
}

void ShowLowestNote(Program& p) {
    ExerciseSettings& s = p.state.settings;
    ShowEnd(p, s.lowest, 1, 30, p.main.ImgNotaGrave, s.lowestLabel);
}

void ShowHighestNote(Program& p) {
    ExerciseSettings& s = p.state.settings;
    ShowEnd(p, s.highest, 2, 31, p.main.ImgNotaAcuta, s.highestLabel);
}

bool RangeStep(Program& p, End end, int direction) {
    int& lowest = p.state.settings.lowest;
    int& highest = p.state.settings.highest;
    int& moving = end == End::Lowest ? lowest : highest;
    const int next = moving + (direction == Up ? 1 : -1);
    // The two ends may never meet. With lowest 10 and highest 11, moving the lowest up gives next
    // = 11 ≥ 11, which is blocked, so the range stays at least two positions wide.
    const bool blocked = end == End::Lowest ? (next < kLowestBound || next >= highest)
                                            : (next > kHighestBound || next <= lowest);
    if (blocked) return false;
    EndControls c = Of(p, end);
    // The marker moves from the old position to the new one before the end is assigned.
    ShowMarker(c.markers, moving, false);
    ShowMarker(c.markers, next, true);
    moving = next;
    return true;
}

void PressArrow(Program& p, End end, int direction) {
    EndControls c = Of(p, end);
    // The arrow lights and its repeat timer starts even when the first step is blocked. Only a
    // successful step clears the picture and colours the held square.
    c.arrows[direction].on = true;
    (direction == Up ? c.up : c.down).setEnabled(true);
    if (!RangeStep(p, end, direction)) return;
    c.picture.picture.clear();
    c.squares[direction].backColor = kHeldSquare;
}

void RepeatArrow(Program& p, End end, int direction) {
    EndControls c = Of(p, end);
    // A blocked step switches its own timer off, so repeating stops at the bound. The click sounds
    // only on steps that succeed.
    if (!RangeStep(p, end, direction)) {
        (direction == Up ? c.up : c.down).setEnabled(false);
        return;
    }
    ClickSound(p);
}

void ReleaseArrow(Program& p, End end, int direction) {
    EndControls c = Of(p, end);
    c.arrows[direction].on = false;
    c.squares[direction].backColor = colors::White;
    // c.position refers to the end already moved, so the marker hidden here is the one at its
    // final position.
    ShowMarker(c.markers, c.position, false);
    (direction == Up ? c.up : c.down).setEnabled(false);

    ExerciseSettings& s = p.state.settings;
    int& lowest = s.lowest;
    int& highest = s.highest;
    // When the range is too wide, the end being released keeps its place and the other end is set
    // kMaxExtension − 1 positions away, then redrawn.
    int m = highest - lowest + 1;
    // The other end is dragged along so that the range never exceeds three octaves.
    if (m > kMaxExtension) {
        if (end == End::Highest) {
            lowest = highest - (kMaxExtension - 1);
            ShowLowestNote(p);
        } else {
            highest = lowest + (kMaxExtension - 1);
            ShowHighestNote(p);
        }
        m = kMaxExtension;
    }
    SetExtension(s, m);
    if (end == End::Highest) {
        ShowHighestNote(p);
        // The moved end's label becomes the note to play, although it is played only when program
        // noises are on.
        p.state.SuonaNota = s.highestLabel;
    } else {
        ShowLowestNote(p);
        p.state.SuonaNota = s.lowestLabel;
    }
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlayNamedNote(p);
}

void ChooseKeyboardRegister(ExerciseSettings& settings) {
    using notation::Register;
    constexpr std::array<Register, 3> kOrder = {Register::Grave, Register::Media, Register::Acuta};
    // For each register, imbalance = |lowKey + highKey − 50|, and a label missing from that
    // register counts as key 1000, so such a register scores far worse.
    std::array<int, 3> imbalance{};
    for (size_t r = 0; r < kOrder.size(); ++r) {
        notation::SetKeyboardRegister(settings.keyLabels, kOrder[r]);
        const auto lo = notation::FindKeyByLabel(settings.keyLabels, settings.lowestLabel);
        const auto hi = notation::FindKeyByLabel(settings.keyLabels, settings.highestLabel);
        imbalance[r] = std::abs((lo ? lo->value : 1000) + (hi ? hi->value : 1000) - 50);
    }
    const int g = imbalance[0], m = imbalance[1], a = imbalance[2];
    Register chosen;
    // Worked example: g = 30, m = 4, a = 20 gives a ≤ g, and m > a is false, so Media is chosen.
    // Ties go to Media, and the labels end in the chosen register rather than the last one tried.
    if (a > g)
        chosen = m <= g ? Register::Media : Register::Grave;
    else
        chosen = m > a ? Register::Acuta : Register::Media;
    notation::SetKeyboardRegister(settings.keyLabels, chosen);
}

void MarkRange(Program& p) {
    ExerciseSettings& s = p.state.settings;
    const auto a = notation::FindKeyByLabel(p.state.settings.keyLabels, s.lowestLabel);
    const auto b = notation::FindKeyByLabel(p.state.settings.keyLabels, s.highestLabel);
    // Without both ends on the keyboard no key is in range.
    MarkKeys(p.state.marks, a && b ? a->value : 1, a && b ? b->value : 0);
    // Band b is the space at position 2b − 1. Lowest 5 gives band 5/2 + 1 = 3, which is position
    // 5, and highest 20 gives band (20 + 1)/2 = 10, which is position 19.
    s.bandLow = s.lowest / 2 + 1;
    s.bandHigh = (s.highest + 1) / 2;
    for (int band = 1; band <= kBands; ++band)
        s.bands[static_cast<size_t>(band)] = band >= s.bandLow && band <= s.bandHigh;
    PresentMarks(p.state.marks, p.main);
    PresentSummary(s, p.main);
}

void ConfirmRange(Program& p) {
    // The register must be set before MarkRange, because MarkRange looks up both end labels in the
    // keyboard labels of that register.
    ChooseKeyboardRegister(p.state.settings);
    MarkRange(p);
    ui::ShowComputerKeyLetters(p);  // the computer keys' octaves follow the new range
    // The shading follows the new range: switched off and on again, silently.
    if (p.state.options.on(Option::Shading)) {
        // Runs only when shading is already on.
        options::SilentClick(p, Option::Shading, 2);
    }
    if (p.state.options.on(Option::KeyboardLine)) notation::ShowReferenceKey(p);
}

void DesignRangePanel(Program& p) {
    auto& m = p.main;
    PanelHeading(p, m.lblSpiegazione[36], kPanel, "Scegli l'estensione dell'esercizio:");
    PanelText(p, m.lblSpiegazione[37], kPanel, 210, 1080, 14610, 780,
              "Per esercitarti puoi scegliere un'estensione di lettura delle note da un minimo "
              "intervallare di seconda ad un massimo di tre ottave: premi gli appositi pulsanti "
              "per spostare a tuo piacimento la posizione delle note estreme e poi clicca Ok.");

    // The staff with the clef and the two end notes.
    for (int line = 1; line <= 5; ++line)
        StaffLine(p, m.lblRigoEstensione[line], kPanel, kStaffLeft, PositionY(10 + 2 * line),
                  kStaffWidth);
    InPanel(p, m.ImgChiaveScelta, kPanel, kStaffLeft + 150, PositionY(20) - 630 * kScale,
            780 * kScale, 2535 * kScale);
    InPanel(p, m.ImgNotaGrave, kPanel, kLowestLeft, kPictureTop, kPictureWidth, kPictureHeight);
    InPanel(p, m.ImgNotaAcuta, kPanel, kHighestLeft, kPictureTop, kPictureWidth, kPictureHeight);
    // Each of the 31 positions gets two hidden markers, one per end column, centred on the note
    // head across and on the position down. RangeStep later shows one at a time.
    for (int pos = 1; pos <= 31; ++pos) {
        for (auto [markers, left] :
             {std::pair{&m.ShpGrave, kLowestLeft}, std::pair{&m.ShpAcuto, kHighestLeft}}) {
            Control& c = InPanel(p, (*markers)[pos], kPanel, left + kHeadCentre - kMarkerWidth / 2,
                                 PositionY(pos) - kMarkerHeight / 2, kMarkerWidth, kMarkerHeight);
            c.filled = true;
            c.fillColor = kMarker;
            c.borderColor = kMarker;
            c.z = 5;
            c.visible = false;
        }
    }

    // Each end: its caption, its label and two arrows (up above down) on white squares.
    struct Side {
        int caption;
        const char* text;
        Control* label;
        ControlArray* arrows;
        ControlArray* squares;
        double textLeft, arrowLeft;
    };
    const std::array<Side, 2> sides = {{
        {39, "Nota più grave:", &m.lblPiuGrave, &m.lblPosizioneGrave, &m.lblSfondoGrave, 1200,
         4200},
        {40, "Nota più acuta:", &m.lblPiuAcuta, &m.lblPosizioneAcuta, &m.lblSfondoAcuto, 11400,
         10200},
    }};
    for (const Side& s : sides) {
        PanelText(p, m.lblSpiegazione[s.caption], kPanel, s.textLeft, 2700, 2700, 400, s.text, 14,
                  true);
        Control& label = PanelText(p, *s.label, kPanel, s.textLeft, 3200, 2700, 600, "", 20, true);
        label.foreColor = colors::DarkRed;
        // Each end's up square sits at 2600 above its down square at 3400, and both the squares
        // and the arrows are indexed by direction. The arrow's click surface lies exactly over its
        // square.
        for (int dir : {Up, Down}) {
            const double top = dir == Up ? 2600 : 3400;
            Control& square = InPanel(p, (*s.squares)[dir], kPanel, s.arrowLeft, top, 660, 660);
            ButtonFace(square, 18);
            square.border = false;
            square.caption = dir == Up ? "\u25B2" : "\u25BC";
            Control& arrow = ClickSurface(p, (*s.arrows)[dir], kPanel, s.arrowLeft, top, 660, 660);
            arrow.border = true;
            arrow.on = false;
            arrow.toolTip =
                dir == Up ? "Sposta la nota verso l'acuto" : "Sposta la nota verso il grave";
        }
    }

    // "Estensione esercizio:" 13esima, under the staff.
    PanelText(p, m.lblSpiegazione[38], kPanel, 1200, 4700, 3000, 450, "Estensione esercizio:", 14,
              true);
    Control& ext =
        PanelText(p, m.lblEstensioneIntervallo, kPanel, 4200, 4700, 450, 450, "", 14, true);
    ext.align = Align::Right;
    ext.foreColor = colors::DarkRed;
    Control& suffix =
        PanelText(p, m.lblSpiegazione[42], kPanel, 4650, 4700, 900, 450, "", 14, true);
    suffix.foreColor = colors::DarkRed;
    PresentRangePanel(p.state.settings, m);

    Control& ok = InPanel(p, m.lblPulsante[0], kPanel, 13200, 5250, 1350, 600);
    ButtonFace(ok, 14);
    ok.caption = "Ok";

    // The gauge of the summary: pink bands beside the small clef.
    for (int band = 1; band <= 16; ++band) {
        Control& c = m.lblSpazi[band];
        c.move(kGaugeLeft, kGaugeTopLine + (20 - (2 * band - 1)) * kGaugeStep - kGaugeStep,
               kGaugeWidth, 2 * kGaugeStep);
        c.opaque = true;
        c.backColor = kGaugeBand;
        c.caption.clear();
    }
    PresentSummary(p.state.settings, m);
    // The small staff over the bands: its five lines at positions 12 … 20.
    for (int i = 1; i <= m.ShpPentagramma.hi(); ++i) {
        Control& line = m.ShpPentagramma[i];
        line.visible = i <= 5;
        // Line i sits at position 10 + 2i, covering positions 12 … 20, and is centred by its 15
        // height. Lines beyond the fifth are hidden.
        line.move(kGaugeLineLeft, kGaugeTopLine + (20 - (10 + 2 * i)) * kGaugeStep - 7.5,
                  kGaugeLineWidth, 15);
        line.filled = true;
        line.fillColor = colors::Black;
        line.border = false;
        line.z = 1;
    }
}

void InstallRange(Program& p) {
    ExerciseSettings& s = p.state.settings;
    auto& f = p.fields;
    f.add("NotaPiuGrave", s.lowest);
    f.add("NotaPiuAcuta", s.highest);
    f.add("PiuGrave", s.lowestLabel);
    f.add("PiuAcuta", s.highestLabel);
    f.add("EstensioneIntervallo", s.extension);
    f.add("SpazioBasso", s.bandLow);
    f.add("SpazioAlto", s.bandHigh);
    f.add("IntervalSuffix", s.intervalSuffix);
    // Bands are stored as "1" or "0" for 1 … kBands. On load, any value other than "1" clears the
    // band, and the summary is redrawn.
    f.addCustom("Spazi",
                {1, kBands,
                 [&s](int b) { return std::string(s.bands[static_cast<size_t>(b)] ? "1" : "0"); },
                 [&p](int b, const std::string& v) {
                     p.state.settings.bands[static_cast<size_t>(b)] = v == "1";
                     PresentSummary(p.state.settings, p.main);
                     return true;
                 }});

    DesignRangePanel(p);

    for (auto [name, end] : {std::pair{"lblPosizioneGrave", End::Lowest},
                             std::pair{"lblPosizioneAcuta", End::Highest}}) {
        const End e = end;
        // The event's index, 1 or 2, is passed on as the arrow's direction.
        p.handlers.add(name, "MouseDown", 1, 2,
                       [e](Program& prog, const Event& ev) { PressArrow(prog, e, ev.index); });
        p.handlers.add(name, "MouseUp", 1, 2,
                       [e](Program& prog, const Event& ev) { ReleaseArrow(prog, e, ev.index); });
    }
    struct Repeat {
        const char* timer;
        End end;
        int direction;
    };
    for (Repeat r :
         {Repeat{"TmrGraveGiù", End::Lowest, Down}, Repeat{"TmrGraveSu", End::Lowest, Up},
          Repeat{"TmrAcutaGiù", End::Highest, Down}, Repeat{"TmrAcutaSu", End::Highest, Up}})
        p.handlers.add(r.timer, "Timer",
                       [r](Program& prog, const Event&) { RepeatArrow(prog, r.end, r.direction); });
    // This button only chooses the register; it neither marks the range nor redraws anything.
    p.handlers.add("cmdEstensione", "Click", [](Program& prog, const Event&) {
        ChooseKeyboardRegister(prog.state.settings);
    });
}

}  // namespace velondo::exercise
