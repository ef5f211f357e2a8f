#pragma once
// The trial in progress: where it stands, what has been answered, how long it has run.
#include <array>
#include <string>

namespace velondo {

enum class TrialPhase {
    Idle,          // no trial: the panels, the choices, the name box
    Composing,     // Enter pressed; the line of notes is drawn on the next tick
    CountingDown,  // 3-2-1 before the clock starts
    Running,       // keys are judged
    Finished,      // over; its comment is still to come
};

struct Trial {
    TrialPhase phase = TrialPhase::Idle;
    int countdown = 3;          // ContDown: the digit shown before the clock starts
    int notes = 13;             // CopiaNumeroScelto2: N, the notes of the trial
    int slot = 1;               // Posizione: the staff slot of the highlighted note
    int entry = 0;              // CopiaNumeroScelto: the sequence entry to answer; 0 ends the trial
    int errors = 0;             // Errori
    int tenths = 0;             // Tempo
    std::string average;        // TempoMedio of the last trial, as shown
    long long startMs = 0;      // steady clock at the end of the countdown
    long long highlightMs = 0;  // steady clock when the note to answer was highlighted
    int attempt = 1;            // presses on the highlighted note so far, this one included
    // "Ripasso": the notes drawn by the student's weak notes, and the ranking left alone.
    bool review = false;
    // Mixed clefs: the clef of the highlighted note and the clef in force at staff slot 1,
    // which the staff's own clef shows (0: the exercise's clef); the clef whose sign stands in
    // slot 1..13 instead of a note (0: a note); whether the sign before the next note to draw
    // is already on the staff.
    int clef = 0;
    int firstClef = 0;
    std::array<int, 14> signs{};
    bool signDrawn = false;
    // ProvaInCorso: keys are judged only while the trial runs.
    bool running() const { return phase == TrialPhase::Running; }
    friend bool operator==(const Trial&, const Trial&) = default;
};

}  // namespace velondo
