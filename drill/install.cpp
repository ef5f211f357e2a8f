/*
 * Sets up the drill at startup. It designs the message box and the results panel and gives the box
 * its first texts. It binds members of p.state as named fields for the scripts and the dump, and
 * routes the key, click and timer events of the drill's controls to its handlers. InstallResults
 * runs last and adds the results board's own fields and handlers.
 */
#include "drill/install.h"

#include "drill/drill.h"
#include "drill/results.h"
#include "ui/message_box.h"

namespace velondo::drill {

void Install(Program& p) {
    ui::DesignMessageBox(p);
    // The box keeps the texts of its messages as designed until a trial changes them.
    ui::SetMessageText(p, Message::Composing, texts::Composing);
    ui::SetMessageText(p, Message::WhenReady, texts::WhenReady);
    // The countdown text is taken from the trial's countdown value as it stands when Install runs.
    ui::SetMessageText(p, Message::Countdown, std::to_string(p.state.trial.countdown));
    DesignResultsPanel(p);

    ExerciseState& s = p.state;
    FieldRegistry& f = p.fields;
    f.add("Avanza", s.Avanza);
    f.add("NumeroScelto", s.NumeroScelto);
    f.add("CopiaNumeroScelto", s.trial.entry);
    f.add("CopiaNumeroScelto2", s.trial.notes);
    f.add("Posizione", s.trial.slot);
    f.add("Inizio", s.Inizio);
    f.add("Tempo", s.trial.tenths);
    f.add("Errori", s.trial.errors);
    f.add("TempoMedio", s.trial.average);
    // The getter reads "Sì" while the trial runs and "No" otherwise. The setter refuses any other
    // text by returning false. "Sì" always sets Running. "No" only turns a running trial Idle and
    // leaves any other phase as it was, while still returning true.
    f.addCustom("ProvaInCorso",
                {-1, -1, [&s](int) { return std::string(s.trial.running() ? "Sì" : "No"); },
                 [&s](int, const std::string& v) {
                     if (v != "Sì" && v != "No") return false;
                     if (v == "Sì")
                         s.trial.phase = TrialPhase::Running;
                     else if (s.trial.running())
                         s.trial.phase = TrialPhase::Idle;
                     return true;
                 }});

    HandlerTable& h = p.handlers;
    h.add("TxtNomeAlunno", "KeyDown",
          [](Program& prog, const Event& e) { NameBoxKey(prog, e.keyCode); });
    // Both this timer and the cmdCaricaNota click lead to DrawFirstLine.
    h.add("TmrStoScrivendo", "Timer", [](Program& prog, const Event&) { DrawFirstLine(prog); });
    h.add("cmdCaricaNota", "Click", [](Program& prog, const Event&) { DrawFirstLine(prog); });
    h.add("TmrCountDown", "Timer", [](Program& prog, const Event&) { CountDownTick(prog); });
    h.add("TmrTempo", "Timer", [](Program& prog, const Event&) { ClockTick(prog); });
    h.add("TmrCommentoDopo", "Timer", [](Program& prog, const Event&) { Comment(prog); });

    InstallResults(p);
}

}  // namespace velondo::drill
