#include "core/phase.h"

namespace velondo {

Phase CurrentPhase(const Program& p) {
    const MainWindow& m = p.main;
    if (p.ended || m.TmrEsci.enabled()) return Phase::Exiting;
    switch (p.state.trial.phase) {
        case TrialPhase::Idle: break;
        case TrialPhase::Composing: return Phase::Composing;
        case TrialPhase::CountingDown: return Phase::CountingDown;
        case TrialPhase::Running: return Phase::Running;
        case TrialPhase::Finished: return Phase::Finished;
    }
    return Phase::Idle;
}

bool MayStart(const Program& p, Flow flow) {
    const Phase phase = CurrentPhase(p);
    const bool betweenTrials = phase == Phase::Idle || phase == Phase::Finished;
    auto shown = [&](Panel panel) { return p.state.panels.shown(panel); };
    // The save prompt waits for its answer: what the main panel shows beside it (its
    // buttons stay in sight) starts nothing until then.
    const bool free = betweenTrials && !shown(Panel::SavePrompt);
    switch (flow) {
        case Flow::Practise:
        case Flow::CreateProfile:
        case Flow::LoadProfile: return free;
        case Flow::SaveAs: return phase != Phase::Exiting && shown(Panel::SavePrompt);
        // The configuration steps skip nothing: each needs its own panel on the screen.
        case Flow::ChooseClef: return free;
        case Flow::ConfirmRange: return free && shown(Panel::Range);
        case Flow::ConfirmAccidentals: return free && shown(Panel::Accidentals);
        case Flow::StartTrial: return free;
        case Flow::LoadLine: return phase == Phase::Composing;
        case Flow::Exit: return phase != Phase::Exiting;
    }
    return false;
}

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Idle: return "idle";
        case Phase::Composing: return "composing";
        case Phase::CountingDown: return "counting down";
        case Phase::Running: return "running";
        case Phase::Finished: return "finished";
        case Phase::Exiting: return "exiting";
    }
    return "?";
}

}  // namespace velondo
