#include "flow/flows.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "core/phase.h"
#include "drill/drill.h"
#include "drill/results.h"
#include "drill/review.h"
#include "exercise/accidentals.h"
#include "exercise/clef.h"
#include "exercise/panel_look.h"
#include "exercise/pool.h"
#include "exercise/present.h"
#include "exercise/range.h"
#include "exercise/settings.h"
#include "flow/exit.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "storage/line_format.h"
#include "storage/profile.h"
#include "storage/profile_files.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/panels.h"
#include "ui/toggle.h"

namespace velondo::flow {

using storage::ApplyProfile;
using storage::CheckProfile;
using storage::FitName;
using storage::ProfileFolder;
using storage::SaveProfileAs;
using storage::ShowFileNotice;
using storage::WithExampleFallback;
using storage::Writable;
using storage::WriteDefaultProfile;
using storage::WriteProfile;

namespace {

constexpr int kHeading = 0;
constexpr int kOptionText0 = 0;  // lblSpiegazione(1 … 3): the texts of the three options
constexpr int kNote = 4;
constexpr int kSquare0 = 4;  // lblSpiegazione(5 … 7): the colour square beside option i
constexpr notation::SampleNumber kSignalKey{41};  // piano sample played as a signal by the flows

constexpr Color kAnswerPressed = Rgb(255, 128, 128);  // darker than the prompt's pink

void Show(Program& p, Panel panel, bool visible) { ui::ShowPanel(p, panel, visible); }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void Noise(Program& p, const PlayerRef& player) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, player);
}

void FocusNameBox(Program& p) { p.main.focused = &p.main.TxtNomeAlunno; }

// The square beside the pressed option button (the "Ok" buttons light themselves).
Control& PressSquare(Program& p, int i) {
    return i >= 1 && i <= 3 ? p.main.lblSpiegazione[kSquare0 + i] : p.main.lblPulsante[i];
}

void PressLook(Program& p, int i, bool pressed) {
    if (i < 0 || i > 4) return;
    p.main.lblPulsante[i].on = pressed;
    PressSquare(p, i).backColor = pressed ? colors::Pink : colors::White;
}

// A panel of the options box that is open is closed with its button.
void ClosePanel(Program& p, Option button, Panel panel) {
    if (!p.state.options.on(button)) return;
    options::Set(p, button, false);
    Show(p, panel, false);
}

}  // namespace

void RangeOk(Program& p) {
    if (!MayStart(p, Flow::ConfirmRange)) return;
    SummarizeRange(p.state.settings);
    exercise::PresentSummary(p.state.settings, p.main);
    exercise::ConfirmRange(p);
    exercise::ShowAccidentalChoices(p);
    Show(p, Panel::Accidentals, true);
    Show(p, Panel::Range, false);
    Noise(p, sound::players::Tic);
}

void AccidentalsOk(Program& p, bool replayed) {
    if (!MayStart(p, Flow::ConfirmAccidentals)) return;
    exercise::ConfirmAccidentals(p, replayed);
    if (!replayed)
        p.main.lblSpiegazione[exercise::kPanelFiveExplanation].caption =
            exercise::PanelFiveText(exercise::kMinNotes);
    Noise(p, sound::players::Tic);
    Show(p, Panel::Name, true);
    FocusNameBox(p);
    Show(p, Panel::Accidentals, false);
}

void PractiseCurrentProfile(Program& p) {
    if (!MayStart(p, Flow::Practise)) return;
    auto& m = p.main;
    p.state.PulsantePremuto = 1;
    drill::ResetExercise(p);
    // The replayed steps are silent: the option is switched off for them without a click.
    const bool noises = p.state.options.on(Option::ProgramNoises);
    if (noises) options::Set(p, Option::ProgramNoises, false);
    exercise::RepeatClef(p);
    RangeOk(p);
    AccidentalsOk(p, true);
    drill::CloseResultsPanel(p);
    ClosePanel(p, Option::Exit, Panel::Exit);
    ClosePanel(p, Option::ClefTable, Panel::ClefTable);
    m.ImgVarie[6].visible = false;
    if (noises) options::Set(p, Option::ProgramNoises, true);

    m.lblSpiegazione[exercise::kPanelFiveExplanation].caption =
        exercise::PanelFiveText(p.state.settings.chosenCount());
    Show(p, Panel::Name, true);
    FocusNameBox(p);
    Show(p, Panel::Main, false);
    Noise(p, sound::Piano(kSignalKey));
}

bool UnsavedResults(const Program& p) {
    // A results board that is only in memory: after a trial on a saved profile without "SA",
    // or after a write that failed. The prompt guards it while "ScN" is on, and whatever
    // the toggles say when the last write failed.
    return !p.state.FileSalvato && (p.state.options.on(Option::NamedSave) || p.state.SaveFailed);
}

bool EnterStartsNextTrial(const Program& p) {
    const MainWindow& m = p.main;
    return drill::AwaitsNextTrial(p) && ui::PanelShown(p, Panel::Main) &&
           !ui::PanelShown(p, Panel::SavePrompt) && !m.TmrEsci.enabled() && !p.state.ExitPending;
}

void ReviewWeakNotes(Program& p) {
    if (!MayStart(p, Flow::Practise)) return;
    PractiseCurrentProfile(p);
    p.state.trial.review = true;
    ui::ShowMessage(p, Message::Review, drill::ReviewText(p));
}

void PractiseAndStart(Program& p) {
    PractiseCurrentProfile(p);
    drill::NameBoxKey(p, 13);
}

void CreateProfile(Program& p) {
    if (!MayStart(p, Flow::CreateProfile)) return;
    p.state.PulsantePremuto = 2;
    if (UnsavedResults(p))
        ShowSavePrompt(p, texts::CreateMessage);
    else
        StartNewProfile(p);
}

void LoadProfileOption(Program& p) {
    if (!MayStart(p, Flow::LoadProfile)) return;
    p.state.PulsantePremuto = 3;
    if (UnsavedResults(p))
        ShowSavePrompt(p, texts::LoadMessage);
    else
        LoadProfileFlow(p);
}

void LoadProfileFlow(Program& p) {
    auto& s = p.state;
    FileDialogRequest request{"Carica un'impostazione già salvata", texts::ProfileFilter,
                              ProfileFolder(p), s.NomeFileDialogo};
    std::optional<std::string> chosen = p.ports.dialogs->openFile(request);
    // Cancelling the choice leaves everything as it was.
    if (!chosen) return;
    // A file picked in another folder is looked for in the profile folder; no name at all
    // stands for the example profile. A profile saved elsewhere, which the profile folder
    // lacks, is read where it was saved.
    const std::string file = std::filesystem::path(*chosen).filename().string();
    std::string candidate = ProfileFolder(p) + file;
    if (!file.empty() && !p.ports.files->exists(candidate) && p.ports.files->exists(*chosen))
        candidate = *chosen;
    const auto values = CheckProfile(p, WithExampleFallback(p, candidate));
    if (!values) return;  // refused: the working profile, its board and the panels are untouched

    s.PercorsoFileDaAprire = candidate;
    drill::ResetExercise(p);
    drill::ClearResults(p);
    ApplyProfile(p, *values);
    drill::RebuildHistogram(p);
    PractiseCurrentProfile(p);
    s.NomeFile = s.PercorsoFileDaAprire;
    s.NewProfileUnwritten = false;
    const std::string& clefName = p.state.settings.summary[kSummaryClef];
    for (int c = 1; c <= notation::kClefs; ++c)
        if (notation::Clef(notation::ClefNumber{c}).name == clefName)
            p.main.ImgChiave.picture = p.path(notation::ClefImagePath(notation::ClefNumber{c}));
    Show(p, Panel::SavePrompt, false);
}

void SaveAsFlow(Program& p) {
    auto& s = p.state;
    const std::string& name = p.state.settings.summary[kSummaryProfileName];
    // The file in use is proposed when the name came from it (a name the files could not
    // hold whole, "Мария" shown as "?????", still proposes "Мария.txt").
    std::string proposed = name + ".txt";
    if (!s.NomeFile.empty()) {
        const std::string inUse = std::filesystem::path(s.NomeFile).filename().string();
        if (inUse.size() > 4 && Writable(inUse.substr(0, inUse.size() - 4)) == name)
            proposed = inUse;
    }
    FileDialogRequest request{"Salva l'impostazione con nome", texts::ProfileFilter,
                              ProfileFolder(p), proposed};
    std::optional<std::string> chosen = p.ports.dialogs->saveFile(request);
    if (!chosen) return;  // the prompt stays open, nothing is written
    // "Impostazioni/../fuori.txt" is the file fuori.txt of Velondo7, where loading finds it.
    std::filesystem::path chosenPath = std::filesystem::path(*chosen).lexically_normal();
    std::string file = chosenPath.filename().string();
    if (file.empty()) return;
    // The name as typed, its double quotes as the line format holds them: the profile's
    // name is its file's title.
    std::replace(file.begin(), file.end(), '"', '\'');
    std::string path = (chosenPath.parent_path() / file).string();
    if (file.size() < 4 || !EqualsIgnoringCase(file.substr(file.size() - 4), ".txt"))
        path += ".txt";
    Show(p, Panel::SavePrompt, false);
    if (!SaveProfileAs(p, path)) {
        // Nothing was saved: the prompt comes back so that another name can be tried.
        Show(p, Panel::SavePrompt, true);
        return;
    }
    s.FileSalvato = true;
    s.SaveFailed = false;
    if (s.ExitPending)
        Farewell(p);
    else if (s.PulsantePremuto != 2)
        LoadProfileFlow(p);
    else
        CreateProfile(p);
}

void ShowSavePrompt(Program& p, const std::string& message) {
    Noise(p, sound::players::Avviso);
    p.main.lblMessaggioSalva.caption = message;
    Show(p, Panel::SavePrompt, true);
}

void SavePromptAnswer(Program& p, int index) {
    if (!MayStart(p, Flow::SaveAs)) return;
    auto& s = p.state;
    if (index == 0) {
        Noise(p, sound::players::Click);
        SaveAsFlow(p);
        return;
    }
    if (s.ExitPending) {
        Noise(p, sound::players::Click);
        Show(p, Panel::SavePrompt, false);
        Farewell(p);
    } else if (s.PulsantePremuto != 2) {
        Show(p, Panel::SavePrompt, false);
        LoadProfileFlow(p);
    } else {
        // The unsaved results are dropped.
        Show(p, Panel::SavePrompt, false);
        StartNewProfile(p);
    }
}

void SaveModeClick(Program& p, Option mode) {
    const Option other = mode == Option::AutoSave ? Option::NamedSave : Option::AutoSave;
    const bool on = !p.state.options.on(mode);
    options::Set(p, mode, on);
    if (on) options::Set(p, other, false);
    if (!p.state.SilentClicks) Noise(p, sound::players::Click);
    // Switching automatic saving on saves the results on screen, as a trial's end would:
    // the student expects nothing to stay only in memory from then on.
    auto& s = p.state;
    if (on && mode == Option::AutoSave && !s.NomeFile.empty() && !s.FileSalvato) {
        const bool ok = WriteProfile(p);
        s.FileSalvato = ok;
        s.SaveFailed = !ok;
    }
}

void SaveAfterTrial(Program& p) {
    auto& s = p.state;
    if (s.NomeFile.empty()) {
        // A default profile that could not be written is guarded like unsaved results.
        const bool ok = WriteDefaultProfile(p);
        s.FileSalvato = ok;
        s.SaveFailed = !ok;
    } else if (p.state.options.on(Option::AutoSave)) {
        const bool ok = WriteProfile(p);
        s.FileSalvato = ok;
        s.SaveFailed = !ok;
    } else {
        s.FileSalvato = false;
    }
}

void StartNewProfile(Program& p) {
    auto& m = p.main;
    Noise(p, sound::Piano(kSignalKey));
    drill::ResetExercise(p);
    drill::ClearResults(p);
    // "Esci" stays off until the first line of notes of the new profile is on the staff.
    OptionControls exit = m.option(Option::Exit);
    exit.surface.enabled = exit.sign.enabled = false;
    exercise::ShowClefTicks(p);
    Show(p, Panel::Clef, true);
    Show(p, Panel::Main, false);
}

void DesignMainPanel(Program& p) {
    using namespace exercise;
    auto& m = p.main;
    constexpr Panel P = Panel::Main;
    PanelHeading(p, m.lblSpiegazione[kHeading], P,
                 "Scegli una delle seguenti opzioni cliccando il pulsante corrispondente:");
    const char* options[3] = {"Esercitati con l'impostazione corrente",
                              "Crea una nuova impostazione", "Carica un'impostazione già salvata"};
    for (int i = 1; i <= 3; ++i) {
        double top = 1350 + 900 * (i - 1);
        Control& square = InPanel(p, m.lblSpiegazione[kSquare0 + i], P, 1560, top + 150, 300, 300);
        ButtonFace(square);
        square.caption.clear();
        ButtonFace(InPanel(p, m.lblPulsante[i], P, 2010, top + 75, 450, 450), 14);
        m.lblPulsante[i].caption = std::to_string(i);
        PanelText(p, m.lblSpiegazione[kOptionText0 + i], P, 2700, top + 110, 11000, 420,
                  options[i - 1], 14, true);
    }
    // The fourth choice: a review of the notes the journal says are still weak.
    const double top = 1350 + 900 * 3;
    ButtonFace(InPanel(p, m.lblRipassoQuadrato, P, 1560, top + 150, 300, 300)).caption.clear();
    ButtonFace(InPanel(p, m.lblRipasso, P, 2010, top + 75, 450, 450), 14).caption = "4";
    PanelText(p, m.lblRipassoTesto, P, 2700, top + 110, 11000, 420, texts::ReviewOption, 14, true);
    Control& note = PanelText(
        p, m.lblSpiegazione[kNote], P, 1500, 4740, 12000, 1300,
        "Velondo ti permette di creare tutte le impostazioni che desideri: una volta salvate, "
        "queste saranno in ogni momento disponibili senza doverle più ricreare. I dati "
        "dell'impostazione corrente sono riportati in alto a sinistra, e corrispondono sempre a "
        "quelli dell'ultimo esercizio svolto: in ogni impostazione sono compresi anche i "
        "relativi istogrammi e i dati di classifica.",
        12);
    note.italic = true;
}

void DesignSavePrompt(Program& p) {
    using namespace exercise;
    auto& m = p.main;
    Control& panel = m.panel(Panel::SavePrompt);
    Control& message = m.lblMessaggioSalva;
    message.parent = &panel;
    message.move(240, 180, 9195, 1230);
    message.bold = true;
    message.fontSize = 11.25;
    message.foreColor = Rgb(192, 0, 0);
    message.align = Align::Center;
    message.wordWrap = true;
    Control& hint = m.lblSuggerimentoSalva;
    hint.parent = &panel;
    hint.move(240, 1440, 9195, 540);
    hint.caption = texts::SaveHint;
    hint.italic = true;
    hint.fontSize = 9;
    hint.align = Align::Center;
    hint.wordWrap = true;
    const char* answers[2] = {"Sì", "No"};
    for (int i = 0; i <= 1; ++i) {
        const double left = 2865 + 2745.0 * i, top = 2130, width = 1200, height = 600;
        Control& button = m.lblAttenzioneSalva[i];
        ui::DesignAnswerButton(panel, m.lblSfondoAttenzioneSalva[i], button, left, top, width,
                               height, answers[i], 15.75);
    }
}

void InstallFlows(Program& p) {
    auto& h = p.handlers;
    h.add("lblPulsante", "Click", [](Program& prog, const Event& e) {
        switch (e.index) {
            case 0: RangeOk(prog); break;
            case 1:
                prog.state.trial.review = false;
                PractiseCurrentProfile(prog);
                break;
            case 2:
                prog.state.trial.review = false;
                CreateProfile(prog);
                break;
            case 3:
                prog.state.trial.review = false;
                LoadProfileOption(prog);
                break;
            case 4: AccidentalsOk(prog); break;
            default: break;
        }
    });
    h.add("lblRipasso", "Click", [](Program& prog, const Event&) { ReviewWeakNotes(prog); });
    h.add("lblRipasso", "MouseDown", [](Program& prog, const Event&) {
        prog.main.lblRipasso.on = true;
        prog.main.lblRipassoQuadrato.backColor = colors::Pink;
    });
    h.add("lblRipasso", "MouseUp", [](Program& prog, const Event&) {
        prog.main.lblRipasso.on = false;
        prog.main.lblRipassoQuadrato.backColor = colors::White;
    });
    h.add("lblPulsante", "MouseDown",
          [](Program& prog, const Event& e) { PressLook(prog, e.index, true); });
    h.add("lblPulsante", "MouseUp",
          [](Program& prog, const Event& e) { PressLook(prog, e.index, false); });
    // The hidden command of the accidentals panel, and Enter on the clef and accidentals
    // panels (the range panel's twin command does nothing).
    h.add("cmdPulsante4", "Click", [](Program& prog, const Event&) { AccidentalsOk(prog); });
    h.add("cmdPulsante0", "Click", [](Program&, const Event&) {});
    h.add("frmVelondo7Principale2", "KeyDown", [](Program& prog, const Event& e) {
        if (e.keyCode != 13) return;
        if (ui::PanelShown(prog, Panel::Clef))
            exercise::RepeatClef(prog);
        else if (ui::PanelShown(prog, Panel::Accidentals))
            AccidentalsOk(prog);
        else if (EnterStartsNextTrial(prog))
            PractiseAndStart(prog);
    });
    options::Own(p, Option::AutoSave, [](Program& prog) { SaveModeClick(prog, Option::AutoSave); });
    options::Own(p, Option::NamedSave,
                 [](Program& prog) { SaveModeClick(prog, Option::NamedSave); });
    h.add("lblAttenzioneSalva", "Click", 0, 1,
          [](Program& prog, const Event& e) { SavePromptAnswer(prog, e.index); });
    h.add("lblAttenzioneSalva", "MouseDown", 0, 1, [](Program& prog, const Event& e) {
        ui::SetOn(prog.main.lblAttenzioneSalva[e.index],
                  prog.main.lblSfondoAttenzioneSalva[e.index], kAnswerPressed);
    });
    h.add("lblAttenzioneSalva", "MouseUp", 0, 1, [](Program& prog, const Event& e) {
        ui::SetOff(prog.main.lblAttenzioneSalva[e.index],
                   prog.main.lblSfondoAttenzioneSalva[e.index]);
    });
    // The name goes into the ranking and the files: only what they can hold is taken, and
    // a name longer than the ranking shows is cut with a word in the message box.
    h.add("TxtNomeAlunno", "Change", [](Program& prog, const Event&) {
        std::string& text = prog.main.TxtNomeAlunno.text;
        std::string fit = FitName(text);
        if (fit == text) return;
        const bool cut = FitName(text, std::string::npos) != fit;
        text = fit;
        if (cut) ShowFileNotice(prog, texts::NameCut);
    });
    p.hooks.saveAfterTrial = SaveAfterTrial;
    p.fields.add("FileSalvato", p.state.FileSalvato);
    p.fields.add("SaveFailed", p.state.SaveFailed);
    p.fields.add("PulsantePremuto", p.state.PulsantePremuto);
    p.fields.add("NomeFile", p.state.NomeFile);
}

void Install(Program& p) {
    DesignMainPanel(p);
    DesignSavePrompt(p);
    InstallFlows(p);
    InstallExit(p);
}

}  // namespace velondo::flow
