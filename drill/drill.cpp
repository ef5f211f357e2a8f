#include "drill/drill.h"

#include <algorithm>
#include <string_view>

#include "core/phase.h"
#include "core/text_number.h"
#include "drill/results.h"
#include "drill/review.h"
#include "exercise/pool.h"
#include "exercise/present.h"
#include "journal/recording.h"
#include "notation/notation.h"
#include "practice/confusion.h"
#include "sound/sound.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/options_box.h"
#include "ui/panels.h"

namespace velondo::drill {

namespace {

constexpr int kEnter = 13, kShift = 16;
constexpr notation::SampleNumber kEnterSample{34};

void Noise(Program& p, const PlayerRef& player) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, player);
}

// The key number of sequence entry i; 0 when the entry holds none.
int EntryKey(const NoteSequence& sequence, int i) {
    if (i < 1 || i > kSequenceCapacity) return 0;
    return sequence.entries[static_cast<size_t>(i)].key;
}

// N of the selected note-count button, or the trial's current N when none is.
int ChosenCount(const Program& p) {
    const ExerciseSettings& settings = p.state.settings;
    return settings.countButton >= 0 ? settings.chosenCount() : p.state.trial.notes;
}

void PlaceEntry(Program& p, int slot) {
    p.state.Avanza = slot;
    notation::PlaceNoteImage(p);
}

int ClefOfEntry(const ExerciseState& s, int i) {
    if (i < 1 || i > kSequenceCapacity) return s.settings.clef;
    return EntryClef(s.settings, s.sequence.entries[static_cast<size_t>(i)]);
}

// In a trial of mixed clefs, entry i is written in another clef than the entry read before it.
bool ClefChangesAt(const ExerciseState& s, int i) {
    return s.settings.mixed.mixed() && i >= 1 && i < s.trial.notes &&
           ClefOfEntry(s, i) != ClefOfEntry(s, i + 1);
}

void PresentSign(const Trial& trial, MainWindow& m, int slot, const std::string& picture) {
    Control& sign = m.ImgCambioChiave[slot];
    if (trial.signs[static_cast<size_t>(slot)] == 0)
        sign.picture.clear();
    else
        sign.picture = picture;
    sign.visible = trial.signs[static_cast<size_t>(slot)] != 0 && m.ImgNota[slot].visible;
}

// Draws the next item of the line into `slot`: the sign of a clef change, or the note
// NumeroScelto with its number in the name box (then the next entry is due).
void DrawItem(Program& p, int slot) {
    ExerciseState& s = p.state;
    MainWindow& m = p.main;
    Trial& t = s.trial;
    const int i = s.NumeroScelto;
    int& sign = t.signs[static_cast<size_t>(slot)];
    // The staff's own clef is the one in force at its first slot.
    if (slot == 1 && s.settings.mixed.mixed() && t.firstClef != ClefOfEntry(s, i)) {
        t.firstClef = ClefOfEntry(s, i);
        PresentStaffClef(p);
    }
    if (ClefChangesAt(s, i) && !t.signDrawn) {
        s.Avanza = slot;
        sign = ClefOfEntry(s, i);
        t.signDrawn = true;
        m.ImgNota[slot].picture.clear();
        m.lblNomeNota[slot].caption.clear();
        PresentSign(t, m, slot, p.path(notation::ClefImagePath(notation::ClefNumber{sign})));
        return;
    }
    sign = 0;
    t.signDrawn = false;
    PresentSign(t, m, slot, {});
    PlaceEntry(p, slot);
    m.lblNomeNota[slot].caption = i != 0 ? std::to_string(i) : std::string();
    --s.NumeroScelto;
}

// The sign under the staff's clef and the reference lines follow the highlighted note of a
// trial of mixed clefs.
void FollowHighlightedClef(Program& p) {
    ExerciseState& s = p.state;
    if (!s.settings.mixed.mixed()) return;
    s.trial.clef = ClefOfEntry(s, s.trial.entry);
    PresentStaffClef(p);
}

// The other clef in which the key pressed is the highlighted note's; 0 none.
int ConfusedClef(const ExerciseSettings& settings, const NoteEntry& asked,
                 notation::KeyNumber pressed) {
    const auto position = notation::PositionOfEntry(settings, asked);
    if (!position) return 0;
    const int sample = pressed.value + notation::CurrentRegisterOffset(settings.keyLabels);
    return practice::ConfusedClef(EntryClef(settings, asked), position->value, asked.cls, sample)
        .value_or(0);
}

void UpdateTempo(Program& p) {
    p.state.trial.tenths =
        static_cast<int>((p.ports.clock->steadyMs() - p.state.trial.startMs) / 100);
}

}  // namespace

void PresentStaffClef(Program& p) {
    const ExerciseState& s = p.state;
    const auto clamped = [](int c) {
        return notation::ClefNumber{std::clamp(c, 1, notation::kClefs)};
    };
    const notation::ClefNumber first =
        clamped(s.trial.firstClef != 0 ? s.trial.firstClef : s.settings.clef);
    const notation::ClefNumber clef = clamped(StaffClef(s));
    p.main.ImgChiave.picture = p.path(notation::ClefImagePath(first));
    p.main.lblTonoChiave.caption = std::string(notation::Clef(clef).sign);
    if (p.state.options.on(Option::StaffLine)) ui::ShowReferenceLine(p);
    if (p.state.options.on(Option::KeyboardLine)) notation::ShowReferenceKey(p);
}

void PresentHighlight(const Trial& trial, MainWindow& m) {
    for (int i = 1; i <= kSlots; ++i)
        m.ShpEvidenzia[i].visible = trial.running() && i == trial.slot;
}

std::string PoolProblem(const Program& p, int n) {
    int pool = p.state.sequence.total;
    for (int i = 1; i <= pool && i <= n; ++i)
        if (EntryKey(p.state.sequence, i) < 1 || EntryKey(p.state.sequence, i) > 49) pool = i - 1;
    if (pool <= 0) return texts::EmptyPool;
    if (n < kSlots) return texts::TooFewNotes;
    if (n > pool) return texts::TooManyNotes + std::to_string(pool) + texts::TooManyNotesEnd;
    return {};
}

void NameBoxKey(Program& p, int keyCode) {
    if (keyCode != kEnter) {
        if (keyCode != kShift) Noise(p, sound::players::Tic);
        return;
    }
    if (!MayStart(p, Flow::StartTrial)) return;
    MainWindow& m = p.main;
    ExerciseState& s = p.state;
    int n = ChosenCount(p);
    std::string problem = PoolProblem(p, n);
    if (!problem.empty()) {
        ui::ShowMessage(p, Message::Problem, problem);
        return;
    }

    if (s.trial.review) ComposeReview(p, n);
    ui::ShowPanel(p, Panel::Name, false);
    // Shading off and on again: it follows the range of the new trial.
    if (p.state.options.on(Option::Shading)) options::SilentClick(p, Option::Shading, 2);
    if (p.state.options.on(Option::StaffLine)) ui::ShowReferenceLine(p);
    s.NumeroScelto = s.trial.entry = s.trial.notes = n;
    s.trial.signDrawn = false;
    ui::ShowMessage(p, Message::Composing, texts::Composing);
    for (int i = 1; i <= kSlots; ++i) m.lblNomeNota[i].caption.clear();
    Noise(p, sound::Piano(kEnterSample));
    s.trial.phase = TrialPhase::Composing;
    m.TmrStoScrivendo.setEnabled(true);
}

void DrawFirstLine(Program& p) {
    const bool composing = MayStart(p, Flow::LoadLine);
    p.main.TmrStoScrivendo.setEnabled(false);  // a one-shot, whatever the phase
    if (composing) LoadLine(p);
}

void LoadLine(Program& p) {
    ExerciseState& s = p.state;
    MainWindow& m = p.main;
    while (s.Avanza < kSlots) DrawItem(p, s.Avanza + 1);
    s.Avanza = kSlots + 1;
    FollowHighlightedClef(p);
    s.trial.countdown = 3;
    ui::ShowMessage(p, Message::Countdown, std::to_string(s.trial.countdown));
    Noise(p, sound::players::Tic);
    s.trial.phase = TrialPhase::CountingDown;
    m.TmrCountDown.setEnabled(true);
    OptionControls exit = m.option(Option::Exit);
    exit.sign.enabled = exit.surface.enabled = true;
}

void CountDownTick(Program& p) {
    MainWindow& m = p.main;
    ExerciseState& s = p.state;
    const int left = --s.trial.countdown;
    ui::SetMessageText(p, Message::Countdown, std::to_string(left));
    if (left > 0) {
        Noise(p, sound::players::Tic);
        return;
    }
    ui::HideMessage(p, Message::Countdown);
    m.TmrCountDown.setEnabled(false);
    s.trial.countdown = 3;
    ui::SetMessageText(p, Message::Countdown, std::to_string(s.trial.countdown));
    for (int i = 1; i <= kSlots; ++i) {
        m.ImgNota[i].visible = true;
        m.ImgCambioChiave[i].visible = s.trial.signs[static_cast<size_t>(i)] != 0;
        m.lblNomeNota[i].foreColor = colors::Black;
    }
    // A trial always starts on the first note, whatever an interrupted one left behind.
    s.trial.slot = 1;
    ui::ShowMessage(p, Message::Click, texts::Click);
    s.Avanza = 1;
    // Tempo keeps the tenths it already holds; the steady clock adds the running ones.
    s.trial.startMs = p.ports.clock->steadyMs() - 100LL * s.trial.tenths;
    m.TmrTempo.setEnabled(true);
    s.Inizio = 6;
    // The panels of the options box close for the trial.
    for (Option panel : {Option::ClefTable, Option::Results, Option::Exit, Option::Help})
        if (p.state.options.on(panel)) options::Click(p, panel);
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlayGoVoice(p);
    s.trial.phase = TrialPhase::Running;
    s.trial.highlightMs = p.ports.clock->steadyMs();
    s.trial.attempt = 1;
    journal::BeginTrial(p);
    PresentHighlight(s.trial, m);
}

void ClockTick(Program& p) {
    if (p.state.trial.running()) UpdateTempo(p);
}

void CheckAnswer(Program& p, notation::KeyNumber pressed, AnswerInput via) {
    const int key = pressed.value;
    ExerciseState& s = p.state;
    MainWindow& m = p.main;
    if (!s.trial.running()) return;
    int i = s.trial.entry;
    const NoteEntry& asked =
        p.state.sequence.entries[static_cast<size_t>(std::clamp(i, 0, kSequenceCapacity))];
    const bool right = key == EntryKey(p.state.sequence, i);
    const int confused = right ? 0 : ConfusedClef(p.state.settings, asked, pressed);
    journal::RecordPress(p, asked, pressed, right, confused, via);
    if (!right) {
        ++s.trial.attempt;
        ++s.trial.errors;
        // The key is the note's in another clef: the student is told which.
        if (confused != 0) ui::ShowMessage(p, Message::Problem, practice::ConfusionText(confused));
        if (sound::ErrorVoiceOn(p.state.options)) sound::PlaySound(p, sound::players::No);
        if (p.state.options.on(Option::HighlightWhilePressed) ||
            p.state.options.on(Option::HighlightAfterRelease))
            m.ShpTasto[key].fillColor = WrongKey;
        return;
    }
    Control& name = m.lblNomeNota[s.trial.slot];
    const NoteEntry& entry = p.state.sequence.entries[static_cast<size_t>(i)];
    name.caption = entry.name;
    name.foreColor = exercise::EntryColour(entry);
    s.trial.entry = i - 1;
    if (s.messages.showing(Message::Problem)) ui::ShowMessage(p, Message::Click, texts::Click);
    s.trial.highlightMs = p.ports.clock->steadyMs();
    s.trial.attempt = 1;
    // The highlight moves on by one slot, and past the sign of a clef change to its note;
    // each slot left behind lets the slot six places behind it take the next item.
    auto moveOn = [&p, &s, &m] {
        if (s.Inizio == 0) {
            if (s.NumeroScelto > 0) {
                const int refilled = RefillSlot(s.trial.slot);
                m.lblNomeNota[refilled].foreColor = colors::Black;
                DrawItem(p, refilled);
            }
        } else {
            --s.Inizio;
        }
        s.trial.slot = s.trial.slot % kSlots + 1;
    };
    moveOn();
    if (s.trial.entry == 0) {
        FinishTrial(p);
        return;
    }
    while (s.trial.signs[static_cast<size_t>(s.trial.slot)] != 0) moveOn();
    FollowHighlightedClef(p);
    PresentHighlight(s.trial, m);
}

void FinishTrial(Program& p) {
    ExerciseState& s = p.state;
    MainWindow& m = p.main;
    UpdateTempo(p);  // the tenths up to the final key, however late the last tick came
    // A review is not comparable with the profile's trials: the board leaves it out.
    const bool counted = !s.trial.review;
    if (counted) AdvanceHistory(p);
    s.trial.phase = TrialPhase::Finished;
    m.TmrTempo.setEnabled(false);
    ui::SetMessageText(p, Message::Click, "");
    PresentHighlight(s.trial, m);
    if (p.state.options.on(Option::HighlightAfterRelease))
        options::SilentClick(p, Option::HighlightAfterRelease, 2);

    float t = static_cast<float>(s.trial.tenths) / 10.0f;
    t = t / static_cast<float>(s.trial.notes);
    s.trial.average = FormatAverage(*p.ports.locale, t);
    journal::EndTrial(p, TrialEnd::Completed);

    ui::ShowMessage(p, Message::WhenReady, texts::WhenReady);
    if (counted) {
        EnterTrial(p);
        Run(p.hooks.saveAfterTrial, p);
    }
    // Opens the results; a panel the student opened during the trial is left open.
    if (!p.state.options.on(Option::Results)) options::SilentClick(p, Option::Results);
    m.TmrCommentoDopo.setEnabled(true);
    ui::ShowPanel(p, Panel::Main, true);
}

void ResetExercise(Program& p) {
    ExerciseState& s = p.state;
    MainWindow& m = p.main;
    s.sequence.clear();
    exercise::PresentSequence(s.sequence, m);
    for (int i = 1; i <= kSlots; ++i) {
        m.lblNomeNota[i].caption.clear();
        m.lblNomeNota[i].foreColor = colors::Black;
        m.ImgNota[i].picture.clear();
        m.ImgNota[i].visible = false;
        m.ImgCambioChiave[i].picture.clear();
        m.ImgCambioChiave[i].visible = false;
    }
    s.trial.signs = {};
    s.trial.signDrawn = false;
    // After a trial of mixed clefs the staff takes the exercise's clef again.
    if (s.trial.clef != 0 || s.trial.firstClef != 0) {
        s.trial.clef = s.trial.firstClef = 0;
        PresentStaffClef(p);
    }
    s.Avanza = 0;
    s.trial.slot = 1;
    ui::SetMessageText(p, Message::Click, "");
    ui::HideMessage(p, Message::WhenReady);
    // A refusal of an earlier Enter no longer applies to the exercise being prepared.
    ui::SetMessageText(p, Message::Problem, "");
    ui::HideMessage(p, Message::Problem);
    s.trial.tenths = 0;
    s.trial.errors = 0;
}

void StopDrill(Program& p) {
    MainWindow& m = p.main;
    for (Timer* t : {&m.TmrStoScrivendo, &m.TmrCountDown, &m.TmrTempo, &m.TmrCommentoDopo,
                     &m.TmrLampeggiaRecord})
        t->setEnabled(false);
    // The trial is over: no note stays highlighted under the farewell.
    journal::EndTrial(p, TrialEnd::Abandoned);
    journal::Flush(p);
    p.state.trial.phase = TrialPhase::Idle;
    p.state.board.blinking = false;
    PresentHighlight(p.state.trial, m);
}

bool AwaitsNextTrial(const Program& p) {
    const Phase phase = CurrentPhase(p);
    return p.state.messages.showing(Message::WhenReady) &&
           (phase == Phase::Idle || phase == Phase::Finished);
}

void Comment(Program& p) {
    ExerciseState& s = p.state;
    p.main.TmrCommentoDopo.setEnabled(false);
    // A trial started meanwhile keeps its own phase.
    if (s.trial.phase == TrialPhase::Finished) s.trial.phase = TrialPhase::Idle;
    if (!sound::ProgramNoisesOn(p.state.options)) {
        s.board.recordBroken = false;
        return;
    }
    if (s.board.recordBroken) {
        s.board.recordBroken = false;
        sound::PlaySound(p, sound::players::Record);
    } else if (s.board.inserted == 1) {
        sound::PlaySound(p, sound::players::Fine);
    } else if (s.board.inserted >= 2 && s.board.inserted <= 12) {
        sound::PlaySound(p, sound::players::Clap);
    } else if (s.board.inserted == kNotEntered) {
        sound::PlaySound(p, sound::players::Buuh);
    }
}

}  // namespace velondo::drill
