/*
 * Runs the clef panel, the first step of a profile. Clicking a column chooses one clef. Ticks
 * collect clefs to mix, and the mix button chooses them as a set. Choose sets the staff pictures,
 * settings.mixed and clef, the summary and the sign caption, then swaps the Clef panel for the
 * Range panel and starts TmrVisualizzaNota. That timer's single tick redraws the range's end
 * notes. clefTicks is working state kept apart from settings.mixed: a tick changes only clefTicks
 * until the mix button is used, and ShowClefTicks copies the settings back into it.
 */
#include "exercise/clef.h"

#include <array>
#include <string>
#include <string_view>

#include "core/phase.h"
#include "exercise/panel_look.h"
#include "exercise/present.h"
#include "exercise/range.h"
#include "exercise/settings.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "ui/panels.h"

namespace velondo::exercise {
namespace {

constexpr int kHeading = 17;
constexpr int kNameCaption0 = 17;  // lblSpiegazione(17 + k)
constexpr int kSignCaption0 = 24;  // lblSpiegazione(24 + k)
constexpr int kNote = 32;
constexpr int kStaffLine0 = 8;  // lblSpiegazione(8 … 12)
constexpr double kColumnLeft = 360, kColumnWidth = 2040;
constexpr double kStaffTop = 2500;  // centre of the top staff line
constexpr double kSpace = 315;
constexpr double kMixedLeft = 10800, kMixedWidth = 3800;  // the button that mixes the ticks
constexpr double kClefLineOffset = 630;                   // top staff line inside a clef picture
constexpr double kNoteBottomLine = 3465;                  // bottom staff line inside a note picture

bool ValidClef(int k) { return k >= 1 && k <= 7; }

// While the mouse is down on a column, its name caption looks pressed and pink. Indices outside
// 1..7 are ignored.
void PressLook(Program& p, int k, bool pressed) {
    if (!ValidClef(k)) return;
    Control& c = p.main.lblSpiegazione[kNameCaption0 + k];
    c.on = pressed;
    c.backColor = pressed ? colors::Pink : colors::White;
}

}  // namespace

namespace {

// The clef k, or the mixed clefs of `set` led by k, becomes the exercise's; on to the range.
void Choose(Program& p, int k, ClefSet set) {
    const notation::ClefNumber clef{k};
    const auto& info = notation::Clef(clef);
    const std::string picture = p.path(notation::ClefImagePath(clef));
    p.main.ImgChiaveScelta.picture = picture;
    p.main.ImgChiavePiccola.picture = picture;
    // A single clef always clears the mixed set, so a later RepeatClef takes the single-clef path.
    p.state.settings.mixed = set.mixed() ? set : ClefSet{};
    p.state.settings.summary[kSummaryClef] =
        set.mixed() ? std::string(texts::MixedClefs) : std::string(info.name);
    // A trial of mixed clefs begins on the staff of its first clef.
    if (set.mixed()) p.main.ImgChiave.picture = picture;
    // For a mixed set, the sign and settings.clef come from its first clef, set.first(), which the
    // callers pass as k.
    p.main.lblTonoChiave.caption = std::string(info.sign);
    p.state.settings.clef = k;
    PresentSummary(p.state.settings, p.main);
    ui::ShowPanel(p, Panel::Range, true);
    ui::ShowPanel(p, Panel::Clef, false);
    if (p.state.PulsantePremuto == 2) NameNewProfile(p);
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Tic);
    // Redrawing the range ends is deferred to this timer, which disables itself on its first tick.
    p.main.TmrVisualizzaNota.setEnabled(true);
}

// A tick shows "X" on pink. The mix button is enabled only while the ticks form a mixed set.
void PresentTicks(const ClefSet& ticks, MainWindow& m) {
    for (int k = 1; k <= 7; ++k) {
        Control& tick = m.lblSpuntaChiave[k];
        tick.caption = ticks.has(k) ? "X" : "";
        tick.backColor = ticks.has(k) ? colors::Pink : colors::White;
    }
    m.lblChiaviMiste.enabled = ticks.mixed();
}

}  // namespace

void ChooseClef(Program& p, int k) {
    // An empty ClefSet is passed so the choice is never mixed. An invalid k does nothing.
    if (ValidClef(k)) Choose(p, k, {});
}

void ChooseMixedClefs(Program& p, ClefSet set) {
    // A set that is not mixed is ignored. A mixed set is led by its first clef.
    if (set.mixed()) Choose(p, set.first(), set);
}

void RepeatClef(Program& p) {
    const ExerciseSettings& s = p.state.settings;
    if (s.mixed.mixed())
        ChooseMixedClefs(p, s.mixed);
    else
        ChooseClef(p, s.clef);
}

void ShowClefTicks(Program& p) {
    // For a single-clef exercise settings.mixed is empty, so the panel opens with no ticks.
    p.state.clefTicks = p.state.settings.mixed;
    PresentTicks(p.state.clefTicks, p.main);
}

void DesignClefPanel(Program& p) {
    auto& m = p.main;
    constexpr Panel P = Panel::Clef;
    PanelHeading(p, m.lblSpiegazione[kHeading], P,
                 "Clicca sulla chiave nella quale ti vuoi esercitare:");
    for (int j = 0; j < 5; ++j)
        StaffLine(p, m.lblSpiegazione[kStaffLine0 + j], P, kColumnLeft, kStaffTop + kSpace * j,
                  7 * kColumnWidth);
    for (int k = 1; k <= 7; ++k) {
        const notation::ClefNumber clef{k};
        // Columns start at 360 + 2040(k − 1). The clef picture's top, 2500 − 630 = 1870, puts its
        // top line on the staff's top line. The note picture's top, 2500 + 1260 − 3465 = 295, puts
        // its bottom line on the staff's bottom line.
        double left = kColumnLeft + kColumnWidth * (k - 1);
        Control& name = PanelText(p, m.lblSpiegazione[kNameCaption0 + k], P, left + 120, 1150,
                                  kColumnWidth - 240, 450, std::string(notation::Clef(clef).name));
        ButtonFace(name, 11);
        InPanel(p, m.ImgSceltaChiave[k], P, left + 150, kStaffTop - kClefLineOffset, 780, 2535);
        m.ImgSceltaChiave[k].picture = p.path(notation::ClefImagePath(clef));
        InPanel(p, m.ImgSceltaChiave[7 + k], P, left + 960,
                kStaffTop + 4 * kSpace - kNoteBottomLine, 960, 5685);
        // The clef's reference note on its line.
        m.ImgSceltaChiave[7 + k].picture = p.path(notation::NoteImagePath(
            notation::ReferencePosition(clef), notation::Spelling::Natural));
        Control& sign = PanelText(p, m.lblSpiegazione[kSignCaption0 + k], P, left + 120, 4500,
                                  kColumnWidth - 240, 420, notation::SignCaption(clef), 14, true);
        sign.align = Align::Center;
        sign.foreColor = colors::Purple;
        ClickSurface(p, m.lblClickChiave[k], P, left, 1100, kColumnWidth, 3850);
    }
    // The note leaves the right of its row to the button that mixes the ticked clefs.
    PanelText(p, m.lblSpiegazione[kNote], P, kColumnLeft, 5100, kMixedLeft - kColumnLeft - 240, 800,
              "Premendo il tasto INVIO (anziché cliccare su una delle sette chiavi) confermerai "
              "la scelta della chiave usata in precedenza. ",
              12);
    for (int k = 1; k <= 7; ++k) {
        Control& tick = InPanel(p, m.lblSpuntaChiave[k], P,
                                kColumnLeft + kColumnWidth * (k - 1) + 240, 4540, 360, 360);
        ButtonFace(tick, 12);
        tick.z = 11;  // over the column's click surface
        tick.toolTip = "Spunta le chiavi da mescolare in una prova";
    }
    Control& mix = InPanel(p, m.lblChiaviMiste, P, kMixedLeft, 5130, kMixedWidth, 660);
    ButtonFace(mix, 11);
    mix.wordWrap = true;
    mix.caption = texts::MixClefs;
    PresentTicks(p.state.clefTicks, m);
}

void InstallClef(Program& p) {
    auto& h = p.handlers;
    // The practise option replays the clef itself, with the panel hidden.
    h.add("lblClickChiave", "Click", [](Program& prog, const Event& e) {
        // Each way into a clef choice goes through MayStart(Flow::ChooseClef) first, and nothing
        // happens when it refuses.
        if (MayStart(prog, Flow::ChooseClef)) ChooseClef(prog, e.index);
    });
    h.add("lblClickChiave", "MouseDown",
          [](Program& prog, const Event& e) { PressLook(prog, e.index, true); });
    h.add("lblClickChiave", "MouseUp",
          [](Program& prog, const Event& e) { PressLook(prog, e.index, false); });
    // Bound only for indices 1..7. A tick flips clefTicks alone; the exercise's clef changes only
    // when the mix button is clicked.
    h.add("lblSpuntaChiave", "Click", 1, 7, [](Program& prog, const Event& e) {
        ClefSet& ticks = prog.state.clefTicks;
        ticks.set(e.index, !ticks.has(e.index));
        PresentTicks(ticks, prog.main);
        if (sound::ProgramNoisesOn(prog.state.options)) sound::PlaySound(prog, sound::players::Tic);
    });
    h.add("lblChiaviMiste", "Click", [](Program& prog, const Event&) {
        if (prog.state.clefTicks.mixed() && MayStart(prog, Flow::ChooseClef))
            ChooseMixedClefs(prog, prog.state.clefTicks);
    });
    h.add("Command4", "Click", [](Program& prog, const Event&) {
        if (MayStart(prog, Flow::ChooseClef)) RepeatClef(prog);
    });
    // The range ends keep their staff positions; their labels follow the new clef.
    h.add("TmrVisualizzaNota", "Timer", [](Program& prog, const Event&) {
        prog.main.TmrVisualizzaNota.setEnabled(false);
        ShowLowestNote(prog);
        ShowHighestNote(prog);
    });
    // The clef's sign lives in the caption under the staff clef, its only copy.
    p.fields.addCustom("TonoChiave", {-1, -1, [&p](int) { return p.main.lblTonoChiave.caption; },
                                      [&p](int, const std::string& v) {
                                          p.main.lblTonoChiave.caption = v;
                                          return true;
                                      }});
}

}  // namespace velondo::exercise
