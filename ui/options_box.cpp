/*
 * Acts on the options box's buttons other than the name buttons: reference lines, bar lines,
 * position marks, the two key-highlight modes, key movement, the three sound gates and the four
 * panel buttons. InstallOptionsBox owns eleven of these clicks through OptionClick, which runs the
 * option's action and then the click sound, and gives Help its own function. The panel buttons
 * form a group in which OpenInGroup leaves only the chosen panel open. SyncOptionButtons redraws
 * the buttons from the state and hides whatever the state has off.
 */
#include "ui/options_box.h"

#include <array>

#include "notation/notation.h"
#include "sound/sound.h"
#include "ui/clef_table.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/panels.h"

namespace velondo::ui {

namespace {

// The four panel buttons; opening one closes the other three.
constexpr std::array<Option, 4> kPanelGroup = {Option::ClefTable, Option::Results, Option::Exit,
                                               Option::Help};

// Clef numbers outside 1 … kClefs become 0, which ClefReferenceLine turns into no line.
int ClefNumberOf(int clef) { return clef >= 1 && clef <= notation::kClefs ? clef : 0; }

void ClickSound(Program& p) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

void ShowAll(ControlArray& a, bool show) {
    for (int i = a.lo(); i <= a.hi(); ++i) a[i].visible = show;
}

void HideKeyboardMarkers(MainWindow& m) { ShowAll(m.ShpVerticale, false); }
void ShowBarLines(MainWindow& m, bool show) { ShowAll(m.ShpBattute, show); }
void ShowNameBoxes(MainWindow& m, bool show) {
    ShowAll(m.lblNomeNota, show);
    m.ShpCollegamento.visible = show;
}

void KeyBorders(ControlArray& keyLabels, bool border) {
    for (int k = 1; k <= 49; ++k) keyLabels[k].border = border;
}

// The key left green by "anche nel rilascio" gets its own colour back.
void RepaintIndexKey(Program& p) {
    p.main.ShpTasto[IndexKey(p.state.Index)].fillColor = p.state.ColoreIndex;
}

// Switching one highlight mode on switches the other off, so at most one of the two is on; both
// may be off.
void ToggleWhilePressed(Program& p) {
    if (p.state.options.on(Option::HighlightWhilePressed)) {
        options::Set(p, Option::HighlightWhilePressed, false);
        return;
    }
    options::Set(p, Option::HighlightWhilePressed, true);
    options::Set(p, Option::HighlightAfterRelease, false);
    // "After release" was just switched off, so the key it left green is repainted.
    RepaintIndexKey(p);
}

void ToggleAfterRelease(Program& p) {
    if (p.state.options.on(Option::HighlightAfterRelease)) {
        options::Set(p, Option::HighlightAfterRelease, false);
        RepaintIndexKey(p);
        return;
    }
    options::Set(p, Option::HighlightAfterRelease, true);
    options::Set(p, Option::HighlightWhilePressed, false);
}

void OpenClefTable(Program& p) {
    // Copied first, because SelectClefButton and ShowReferenceLine below both read the table's
    // clef.
    p.state.settings.tableClef = p.state.settings.clef;
    SelectClefButton(p, ClefNumberOf(p.state.settings.tableClef));
    OpenInGroup(p, Option::ClefTable);
    if (p.state.options.on(Option::StaffLine))
        ShowReferenceLine(p);
    else
        ShowAll(p.main.ShpLineaNota2, false);
    FillClefTable(p);
}

// The option's own action; the click sound follows in OptionClick.
void OptionAction(Program& p, Option o) {
    // Read before any Set, because the option's state flips below.
    const bool turnOn = !p.state.options.on(o);
    switch (o) {
        case Option::StaffLine:
            options::Set(p, o, turnOn);
            if (turnOn)
                ShowReferenceLine(p);
            else
                HideReferenceLines(p.main);
            break;
        case Option::KeyboardLine:
            options::Set(p, o, turnOn);
            if (turnOn)
                notation::ShowReferenceKey(p);
            else
                HideKeyboardMarkers(p.main);
            break;
        case Option::BarLines:
            options::Set(p, o, turnOn);
            ShowBarLines(p.main, turnOn);
            break;
        case Option::PositionMarks:
            options::Set(p, o, turnOn);
            ShowNameBoxes(p.main, turnOn);
            break;
        case Option::HighlightWhilePressed: ToggleWhilePressed(p); break;
        case Option::HighlightAfterRelease: ToggleAfterRelease(p); break;
        case Option::KeyMovement:
            options::Set(p, o, turnOn);
            KeyBorders(p.main.lblTasto, turnOn);
            break;
        case Option::ClefTable:
            // OpenInGroup and CloseInGroup set this option's state, so it is not set here.
            if (turnOn)
                OpenClefTable(p);
            else
                CloseInGroup(p, o);
            break;
        default:  // the sound gates are plain toggles
            options::Set(p, o, turnOn);
            break;
    }
}

// Every option of the box: its action, then the click unless the program replays it.
// Read after the action: switching the noises off is silent, switching them on is heard.
void OptionClick(Program& p, Option o) {
    OptionAction(p, o);
    if (!p.state.SilentClicks) ClickSound(p);
}

// "Help" clicks on opening and closing, replayed or not.
void HelpClick(Program& p) {
    if (p.state.options.on(Option::Help))
        CloseInGroup(p, Option::Help);
    else
        OpenInGroup(p, Option::Help);
    ClickSound(p);
}

}  // namespace

// Any option other than Results, Exit and Help maps to the clef table panel.
Panel PanelOf(Option o) {
    switch (o) {
        case Option::Results: return Panel::Results;
        case Option::Exit: return Panel::Exit;
        case Option::Help: return Panel::Help;
        default: break;
    }
    return Panel::ClefTable;
}

void OpenInGroup(Program& p, Option o) {
    // The other panels are hidden and switched off before o is shown, so only o's panel is left
    // open.
    for (Option other : kPanelGroup) {
        if (other == o) continue;
        ShowPanel(p, PanelOf(other), false);
        options::Set(p, other, false);
    }
    options::Set(p, o, true);
    ShowPanel(p, PanelOf(o), true);
}

void CloseInGroup(Program& p, Option o) {
    options::Set(p, o, false);
    ShowPanel(p, PanelOf(o), false);
    // Closing Results or Exit while the WhenReady message shows closes the whole message box.
    if ((o == Option::Results || o == Option::Exit) && p.state.messages.shown == Message::WhenReady)
        CloseMessageBox(p);
}

int ClefReferenceLine(int clef) {
    return clef >= 1 && clef <= notation::kClefs
               ? notation::Clef(notation::ClefNumber{clef}).referenceLine
               : 0;
}

void ShowReferenceLine(Program& p) {
    MainWindow& m = p.main;
    // Both line arrays are cleared first, so each staff shows at most one line. A clef of 0 shows
    // no line, but the labels still show.
    ShowAll(m.ShpLineaNota, false);
    ShowAll(m.ShpLineaNota2, false);
    if (int n = ClefReferenceLine(ClefNumberOf(StaffClef(p.state))))
        m.ShpLineaNota[n].visible = true;
    m.lblTonoChiave.visible = true;
    if (int n = ClefReferenceLine(ClefNumberOf(p.state.settings.tableClef)))
        m.ShpLineaNota2[n].visible = true;
    m.lblTonoChiave2.visible = true;
    ShowAll(m.lblLineaDel, true);
    m.lblVarie[kTableWordDel].visible = true;
    m.lblVarie[kTableWordLinea].visible = true;
}

void HideReferenceLines(MainWindow& m) {
    ShowAll(m.ShpLineaNota, false);
    ShowAll(m.ShpLineaNota2, false);
    ShowAll(m.lblLineaDel, false);
    m.lblTonoChiave.visible = false;
    m.lblTonoChiave2.visible = false;
    m.lblVarie[kTableWordDel].visible = false;
    m.lblVarie[kTableWordLinea].visible = false;
}

void SyncOptionButtons(Program& p) {
    // Shading, the name buttons and the panel buttons are left out of this list; shading is
    // handled below.
    for (Option o : {Option::StaffLine, Option::KeyboardLine, Option::BarLines,
                     Option::PositionMarks, Option::HighlightWhilePressed, Option::KeyMovement,
                     Option::HighlightAfterRelease, Option::ProgramNoises, Option::KeyboardSounds,
                     Option::ErrorVoice, Option::AutoSave, Option::NamedSave})
        options::PresentOption(p.state.options, o, p.main);
    if (!p.state.options.on(Option::StaffLine)) HideReferenceLines(p.main);
    if (!p.state.options.on(Option::KeyboardLine)) HideKeyboardMarkers(p.main);
    if (!p.state.options.on(Option::BarLines)) ShowBarLines(p.main, false);
    if (!p.state.options.on(Option::PositionMarks)) ShowNameBoxes(p.main, false);
    // The shading is applied afresh: set off, then its click replayed in silence.
    if (p.state.options.on(Option::Shading)) {
        options::Set(p, Option::Shading, false);
        // The replayed click runs Shading's owner, which finds it off and switches it on, shading
        // the keys that are out of range now.
        options::SilentClick(p, Option::Shading);
    }
}

void InstallOptionsBox(Program& p) {
    for (Option o :
         {Option::StaffLine, Option::KeyboardLine, Option::BarLines, Option::PositionMarks,
          Option::HighlightWhilePressed, Option::KeyMovement, Option::HighlightAfterRelease,
          Option::ProgramNoises, Option::KeyboardSounds, Option::ErrorVoice, Option::ClefTable})
        options::Own(p, o, [o](Program& prog) { OptionClick(prog, o); });
    // Help gets its own function because it opens or closes its panel and clicks even when
    // replayed.
    options::Own(p, Option::Help, HelpClick);
}

}  // namespace velondo::ui
