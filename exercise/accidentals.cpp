/*
 * Drives the accidentals panel, where the student picks which of the five spelling classes an
 * exercise uses. The choice lives in settings.classes, and classesChosen counts the classes set.
 * Toggling redraws the panel. ConfirmAccidentals turns the choice into selected range marks,
 * composes the pool from them, aligns the keyboard's name rows and resets the note counts. The
 * design and install functions lay out the columns and bind the clicks and the profile fields.
 */
#include "exercise/accidentals.h"

#include <string>

#include "exercise/classes.h"
#include "exercise/panel_look.h"
#include "exercise/pool.h"
#include "exercise/present.h"
#include "sound/sound.h"
#include "ui/options.h"

namespace velondo::exercise {
namespace {

constexpr int kHeading = 43;     // lblSpiegazione: panel heading
// kNote and kCaption0 share 44 without clashing, because captions use 44 + i with i from 1. The
// layout is: 44 for the note, 45..49 for the captions, 50..54 for the staff lines.
constexpr int kNote = 44;        // the explanation under the columns
constexpr int kCaption0 = 44;    // lblSpiegazione(44 + i): caption of class i
constexpr int kStaffLine0 = 50;  // lblSpiegazione(50 … 54): the five staff lines
constexpr double kColumnLeft = 450, kColumnWidth = 2400;
constexpr double kStaffTop = 2400;  // centre of the top staff line
constexpr double kSpace = 315;
constexpr const char* kInserted = "Inseriti";
constexpr const char* kNotInserted = "No";

Control& Caption(Program& p, int i) { return p.main.lblSpiegazione[kCaption0 + i]; }

}  // namespace

// Out-of-range indices are ignored. For example, with classesChosen at 1, clicking the one chosen
// class returns before the redraw and the click sound.
void ToggleAccidentalClass(Program& p, int i) {
    if (i < 1 || i > kClasses) return;
    ExerciseSettings& s = p.state.settings;
    bool& chosen = s.classes[static_cast<size_t>(i)];
    if (!chosen) {
        chosen = true;
        ++s.classesChosen;
    } else if (s.classesChosen <= 1) {
        return;  // the last chosen class stays: an exercise needs at least one
    } else {
        chosen = false;
        --s.classesChosen;
    }
    PresentAccidentalsPanel(s, p.main);
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

void ShowAccidentalChoices(Program& p) { PresentAccidentalsPanel(p.state.settings, p.main); }

// The marks are updated from the chosen classes, the resulting code is stored in selectedCode, and
// the marks are redrawn.
void SelectAccidentalClasses(Program& p) {
    p.state.settings.selectedCode = SelectClasses(p.state.marks, p.state.settings.classes);
    PresentMarks(p.state.marks, p.main);
}

void ConfirmAccidentals(Program& p, bool replayed) {
    // This must run before ComposePool, because the pool appends only keys whose marks are
    // Selected.
    SelectAccidentalClasses(p);
    ComposePool(p);  // with the summary's pool items
    // With "Sel" on, the keyboard shows exactly the name rows of the chosen classes.
    if (p.state.options.on(Option::SelectedNames)) {
        for (int i = 1; i <= kClasses; ++i) {
            const Option row = NameRowOption(i);
            const bool chosen = p.state.settings.classes[static_cast<size_t>(i)];
            // Only the rows whose option differs from the class choice are clicked, so rows
            // already matching stay untouched.
            if (p.state.options.on(row) != chosen) options::SilentClick(p, row);
        }
    }
    // A fresh confirmation resets the note counts from the new pool's total. A replayed one keeps
    // the current counts.
    if (!replayed) SetupNoteCount(p);
}

void DesignAccidentalsPanel(Program& p) {
    auto& m = p.main;
    constexpr Panel P = Panel::Accidentals;
    PanelHeading(p, m.lblSpiegazione[kHeading], P, "Scegli le eventuali alterazioni:");
    // Line j has its centre at 2400 + 315j, from 2400 to 3660, and spans 5 × 2400 − 100 = 11900
    // twips.
    for (int j = 0; j < 5; ++j)
        StaffLine(p, m.lblSpiegazione[kStaffLine0 + j], P, kColumnLeft, kStaffTop + kSpace * j,
                  kClasses * kColumnWidth - 100);
    for (int i = 1; i <= kClasses; ++i) {
        // Column i starts at 450 + 2400(i − 1), from 450 up to 10050. Its picture is centred at
        // left + (2400 − 100 − 960) / 2 = left + 670. Its top is at 2400 + 630 − 2835 = 195, which
        // puts the picture's middle line on the third staff line.
        double left = kColumnLeft + kColumnWidth * (i - 1);
        Control& caption = PanelText(p, Caption(p, i), P, left + 100, 1150, kColumnWidth - 300, 450,
                                     std::string(ClassInfo(i).caption));
        ButtonFace(caption);
        // The picture's middle line (position 16) lies 2835 twips below its top.
        InPanel(p, m.ImgSceltaAlterazioni[i], P, left + (kColumnWidth - 100 - 960) / 2,
                kStaffTop + 2 * kSpace - 2835, 960, 5685);
        m.ImgSceltaAlterazioni[i].picture = p.path(std::string(ClassInfo(i).picture));
        Control& state = PanelText(p, m.lblSceltaAlterazioni[i], P, left + 100, 3950,
                                   kColumnWidth - 300, 400, "", 12, true);
        state.align = Align::Center;
        ClickSurface(p, m.lblClickAlterazioni[i], P, left, 1100, kColumnWidth - 100, 3300);
    }
    PanelText(p, m.lblSpiegazione[kNote], P, kColumnLeft, 4650, kClasses * kColumnWidth - 100, 1200,
              "Nell'esercizio puoi scegliere di inserire a tuo piacere uno, alcuni o tutti i tipi "
              "di alterazione (in ogni caso dev'essere presente almeno uno dei cinque tipi sopra "
              "riportati). Clicca per inserirli (o disinserirli), poi clicca Ok.",
              12);
    Control& ok = PanelText(p, m.lblPulsante[4], P, 12750, 2450, 1650, 600, "Ok");
    ButtonFace(ok, 18);
    ShowAccidentalChoices(p);
}

void InstallAccidentals(Program& p) {
    p.handlers.add("lblClickAlterazioni", "Click",
                   [](Program& prog, const Event& e) { ToggleAccidentalClass(prog, e.index); });
    ExerciseSettings& s = p.state.settings;
    // The setter accepts only "Inseriti" or "No" and neither redraws nor recounts. The count is
    // held separately in NumAltIns.
    p.fields.addCustom(
        "SceltaAlterazioni",
        {1, kClasses,
         [&s](int i) {
             return std::string(s.classes[static_cast<size_t>(i)] ? kInserted : kNotInserted);
         },
         [&s](int i, const std::string& v) {
             if (v != kInserted && v != kNotInserted) return false;
             s.classes[static_cast<size_t>(i)] = v == kInserted;
             return true;
         }});
    p.fields.add("NumAltIns", s.classesChosen);
    p.fields.add("TotSelezionati", s.selectedCode);
}

}  // namespace velondo::exercise
