/*
 * Builds and shuffles the note pool and runs panel 5, where the trial's note count is chosen.
 * ComposePool appends every selected spelling, key by key, repeating the whole selection until
 * there are at least kMinNotes entries. It then shuffles with ShufflePool. noteCounts holds the
 * Min, central and Max values, and countButton holds the selected one. SelectNoteCount redraws
 * them and panel 5's text. The scratch fields in PoolScratch survive between calls and are exposed
 * as named fields together with the sequence.
 */
#include "exercise/pool.h"

#include "core/text_number.h"
#include "exercise/classes.h"
#include "exercise/panel_look.h"
#include "exercise/present.h"
#include "practice/mixed.h"
#include "sound/sound.h"
#include "ui/panels.h"
#include "ui/toggle.h"

namespace velondo::exercise {
namespace {

// The note-count buttons of panel 5, lblVisualizzaB(0 … 2).
constexpr int kMin = 0, kCentral = 1, kMax = 2;

// Within a key the pool lists its spellings from the one written lowest on the staff.
constexpr int kKeyOrder[kClasses] = {4, 2, 1, 3,
                                     5};  // double sharp, sharp, natural, flat, double flat

// One pass over the keyboard, appending every selected spelling; returns how many.
int AppendSelection(const RangeMarks& marks, NoteSequence& seq) {
    // Entries are filled from index 1, because total is incremented before indexing; entry 0 is
    // left for SwapEntries.
    int added = 0;
    for (int k = 1; k <= kKeyCount; ++k) {
        for (int i : kKeyOrder) {
            const std::string_view name =
                notation::KeySpelling(notation::KeyNumber{k}, ClassSpelling(i));
            // A key is skipped when its class is not Selected or when it has no spelling in that
            // class (an empty name).
            if (marks.at(k, i) != RangeMark::Selected || name.empty()) continue;
            // At kPoolCapacity the pass stops midway and returns the count added so far, so a
            // later pass adds 0 and composing stops.
            if (seq.total >= kPoolCapacity) return added;
            NoteEntry& e = seq.entries[static_cast<size_t>(++seq.total)];
            e = {std::string(name), i, k};
            ++seq.classCounts[static_cast<size_t>(i)];
            ++added;
        }
    }
    return added;
}

// Entry 0 is overwritten on every swap. Swapping an entry with itself leaves it unchanged.
void SwapEntries(NoteSequence& seq, int a, int b) {
    auto& e = seq.entries;
    e[0] = e[static_cast<size_t>(a)];  // entry 0 is the scratch place
    e[static_cast<size_t>(a)] = e[static_cast<size_t>(b)];
    e[static_cast<size_t>(b)] = e[0];
}

void ClickCountButton(Program& p, int i) {
    SelectNoteCount(p, i);
    // The click sounds only when program noises are on and SilentClicks is off.
    if (sound::ProgramNoisesOn(p.state.options) && !p.state.SilentClicks)
        sound::PlaySound(p, sound::players::Click);
}

// "<" (j = 0) and ">" (j = 1) step the central value while it is selected.
void StepCentral(Program& p, int j) {
    // The value changes only while the central button is already selected. Otherwise the click
    // just selects it, with a sound. At a bound nothing sounds. For example, with central 10 and
    // Max 10, ">" only reselects central. The lower bound is the Min value, not kMinNotes.
    ExerciseSettings& s = p.state.settings;
    if (s.countButton == kCentral) {
        int& central = s.noteCounts[kCentral];
        const bool atBound = j == 1 ? central >= s.noteCounts[kMax] : s.noteCounts[kMin] >= central;
        if (atBound) {
            SelectNoteCount(p, kCentral);
            return;
        }
        central += j == 1 ? 1 : -1;
    }
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
    SelectNoteCount(p, kCentral);
}

}  // namespace

void ComposePool(const RangeMarks& marks, NoteSequence& seq, PoolScratch& scratch, Random& random,
                 const Clock& clock) {
    // Composing always starts from an empty sequence, so it can never grow past its capacity.
    seq.clear();
    scratch.passes = 0;
    for (;;) {
        const int added = AppendSelection(marks, seq);
        seq.counter = seq.total;
        // A selection without notes (only a damaged profile gives one) leaves the pool empty.
        if (seq.counter >= kMinNotes || added == 0) break;
        // The counter and class counts after the first short pass are saved. Afterwards they are
        // restored, so counter and classCounts describe one pass while total keeps every
        // repetition. For example, with 4 notes per pass, counter goes back to 4 however many
        // passes total needed.
        if (++scratch.passes == 1) {
            scratch.counter = seq.counter;
            scratch.classCounts = seq.classCounts;
        }
    }
    if (scratch.passes != 0) {
        scratch.passes = 0;
        seq.counter = scratch.counter;
        seq.classCounts = scratch.classCounts;
    }
    // The shuffle relies on counter still holding the single-pass count at this point.
    ShufflePool(seq, scratch, random, clock);
}

void ComposePool(Program& p) {
    ComposePool(p.state.marks, p.state.sequence, p.state.pool, *p.ports.random, *p.ports.clock);
    // Each note of a mixed exercise is written in one of its clefs, drawn anew with the pool.
    if (p.state.settings.mixed.mixed())
        practice::AssignClefs(p.state.sequence, p.state.settings.mixed, p.state.settings.keyLabels,
                              [&p] { return p.ports.random->next(); });
    SummarizePool(p.state.settings, p.state.sequence);
    PresentSequence(p.state.sequence, p.main);
    PresentSummary(p.state.settings, p.main);
}

int DrawEntry(Random& random, const Clock& clock, int n) {
    // The index comes from ClockChoice, which combines n, a random draw and the clock's current
    // time.
    return ClockChoice(n, random.next(), clock.now());
}

// Shuffles entries 1..n by swapping entry n with a drawn entry and lowering n to 1. The first
// round covers 1..counter, one pass's entries; counter is then set to total, and the second round
// covers 1..total. secondShuffle ends each call false.
void ShufflePool(NoteSequence& seq, PoolScratch& scratch, Random& random, const Clock& clock) {
    for (;;) {
        for (int n = seq.counter; n > 1; n = seq.counter) {
            SwapEntries(seq, n, DrawEntry(random, clock, n));
            seq.counter = n - 1;
        }
        seq.counter = seq.total;
        if (scratch.secondShuffle) break;
        scratch.secondShuffle = true;
    }
    scratch.secondShuffle = false;
}

void SetupNoteCount(Program& p) {
    ExerciseSettings& s = p.state.settings;
    // Max becomes the pool's total. Central becomes kMinNotes when the total is exactly kMinNotes
    // and kMinNotes + 1 otherwise. Min is not touched here.
    const int total = p.state.sequence.total;
    s.noteCounts[kMax] = total;
    s.noteCounts[kCentral] = total == kMinNotes ? kMinNotes : kMinNotes + 1;
    SelectNoteCount(p, kMin);  // silently: no click sound
}

// Panel 5's text is rewritten only while the Name panel is shown.
void SelectNoteCount(Program& p, int i) {
    ExerciseSettings& s = p.state.settings;
    ChooseCountButton(s, i);
    PresentNoteCounts(s, p.main);
    if (ui::PanelShown(p, Panel::Name))
        p.main.lblSpiegazione[kPanelFiveExplanation].caption = PanelFiveText(s.chosenCount());
}

std::string PanelFiveText(int n) {
    return "Prima d'iniziare l'esercizio inserisci nella casella di testo il tuo nome, se ancora "
           "non l'hai fatto. Scopo dell'esercizio è quello di riconoscere - col minor numero di "
           "errori e nel più breve tempo possibile - le " +
           std::to_string(n) +
           " note che Velondo ora ti proporrà sul pentagramma, cliccando i rispettivi tasti del "
           "pianoforte virtuale sotto riportato. Puoi ancora modificare il numero di note "
           "dell'esercizio premendo uno dei tre relativi pulsanti ('Min', 'Max' e quello "
           "centrale, liberamente impostabile). Ricordati che in Velondo le eventuali "
           "alterazioni riguardano sempre ed esclusivamente le note davanti alle quali sono "
           "poste. Quando sei pronto ad iniziare premi INVIO e... buona lettura!!";
}

namespace {

// Panel 5: lblSpiegazione indices of its texts.
constexpr int kHeading = 55, kCountTitle = 57, kMinCaption = 58, kLessCaption = 59,
              kMoreCaption = 60, kMaxCaption = 61;
constexpr double kButtonTop = 3000, kButtonW = 1050, kButtonH = 600, kButtonGap = 150;
constexpr double kButtonsLeft = 11100;

// The three buttons start at 11100, 12300 and 13500.
double ButtonLeft(int i) { return kButtonsLeft + (kButtonW + kButtonGap) * i; }

}  // namespace

void DesignNamePanel(Program& p) {
    auto& m = p.main;
    constexpr Panel P = Panel::Name;
    PanelHeading(p, m.lblSpiegazione[kHeading], P, "Indicazioni e suggerimenti");
    PanelText(p, m.lblSpiegazione[kPanelFiveExplanation], P, 300, 1200, 10200, 4700,
              PanelFiveText(kMinNotes), 14);
    // The name box spans the three buttons: 3 × 1050 + 2 × 150 = 3450 twips.
    InPanel(p, m.TxtNomeAlunno, P, kButtonsLeft, 1500, 3 * kButtonW + 2 * kButtonGap, 480);
    m.TxtNomeAlunno.fontSize = 12;
    m.TxtNomeAlunno.bold = true;
    m.TxtNomeAlunno.border = true;
    PanelText(p, m.lblSpiegazione[kCountTitle], P, kButtonsLeft - 150, 2550, 3900, 360,
              "Numero note dell'esercizio:", 12, true);
    for (int i = 0; i < 3; ++i) {
        double left = ButtonLeft(i);
        // Each button stacks an opaque square, a centred label and a bordered click surface on top
        // at z 5.
        Control& square = InPanel(p, m.lblSfondiB[i], P, left, kButtonTop, kButtonW, kButtonH);
        square.opaque = true;
        square.caption.clear();
        Control& label =
            PanelText(p, m.lblSigleB[i], P, left, kButtonTop, kButtonW, kButtonH, "", 14, true);
        label.align = Align::Center;
        label.centredVertically = true;
        Control& surface =
            ClickSurface(p, m.lblVisualizzaB[i], P, left, kButtonTop, kButtonW, kButtonH);
        surface.border = true;
        surface.z = 5;
    }
    PresentNoteCounts(p.state.settings, m);
    struct CaptionPlace {
        int index;
        const char* text;
        double left, width;
    };
    // "<" covers 12300..12825 and ">" covers 12825..13350. Their click surfaces reach 420 twips
    // lower to take in the captions.
    const double half = kButtonW / 2;
    const CaptionPlace captions[] = {
        {kMinCaption, "Min", ButtonLeft(0), kButtonW},
        {kLessCaption, "<", ButtonLeft(1), half},
        {kMoreCaption, ">", ButtonLeft(1) + half, half},
        {kMaxCaption, "Max", ButtonLeft(2), kButtonW},
    };
    for (const auto& c : captions) {
        Control& l = PanelText(p, m.lblSpiegazione[c.index], P, c.left, kButtonTop + kButtonH + 60,
                               c.width, 360, c.text, 12, true);
        l.align = Align::Center;
    }
    // "<" and ">" take the clicks over each half of the central button and its caption.
    for (int j = 0; j < 2; ++j)
        ClickSurface(p, m.lblMedio[j], P, ButtonLeft(1) + half * j, kButtonTop, half,
                     kButtonH + 420);
}

void InstallPool(Program& p) {
    auto& h = p.handlers;
    // Only indices 0 (Min) and 2 (Max) are bound here. Clicks on the central button are taken by
    // the two lblMedio halves.
    h.add("lblVisualizzaB", "Click", 0, 0,
          [](Program& prog, const Event&) { ClickCountButton(prog, 0); });
    h.add("lblVisualizzaB", "Click", 2, 2,
          [](Program& prog, const Event&) { ClickCountButton(prog, 2); });
    h.add("lblMedio", "Click", [](Program& prog, const Event& e) {
        if (e.index == 0 || e.index == 1) StepCentral(prog, e.index);
    });
    // Holding a half starts its repeat timer, and releasing stops it.
    h.add("lblMedio", "MouseDown", [](Program& prog, const Event& e) {
        if (e.index == 0) prog.main.TmrIndietro.setEnabled(true);
        if (e.index == 1) prog.main.TmrAvanti.setEnabled(true);
    });
    h.add("lblMedio", "MouseUp", [](Program& prog, const Event& e) {
        if (e.index == 0) prog.main.TmrIndietro.setEnabled(false);
        if (e.index == 1) prog.main.TmrAvanti.setEnabled(false);
    });
    // Held arrows step the central value silently; the click after the release sounds.
    h.add("TmrAvanti", "Timer", [](Program& prog, const Event&) {
        ExerciseSettings& s = prog.state.settings;
        // Stops once another step would pass Max. For example, with central 20 and Max 20, the
        // timer is disabled before any change.
        if (s.noteCounts[kMax] < s.noteCounts[kCentral] + 1) {
            prog.main.TmrAvanti.setEnabled(false);
            return;
        }
        ++s.noteCounts[kCentral];
        PresentNoteCounts(s, prog.main);
    });
    h.add("TmrIndietro", "Timer", [](Program& prog, const Event&) {
        ExerciseSettings& s = prog.state.settings;
        // Stops at central ≤ kMinNotes, so holding "<" reaches kMinNotes and goes no lower.
        if (s.noteCounts[kCentral] < kMinNotes + 1) {
            prog.main.TmrIndietro.setEnabled(false);
            return;
        }
        --s.noteCounts[kCentral];
        PresentNoteCounts(s, prog.main);
    });

    NoteSequence& seq = p.state.sequence;
    PoolScratch& scratch = p.state.pool;
    auto& f = p.fields;
    // An entry's key and name; a name set by a script takes the class its sign says.
    f.addCustom("ScegliNumero", {0, kPoolCapacity,
                                 [&seq](int n) {
                                     const int key = seq.entries[static_cast<size_t>(n)].key;
                                     return key == 0 ? std::string() : std::to_string(key);
                                 },
                                 [&seq](int n, const std::string& v) {
                                     // An empty text sets key 0, which reads back as empty. Text
                                     // NumberOf cannot read is refused with false.
                                     const std::optional<int> key = v.empty() ? 0 : NumberOf(v);
                                     if (key) seq.entries[static_cast<size_t>(n)].key = *key;
                                     return key.has_value();
                                 }});
    f.addCustom("ScegliNome", {0, kPoolCapacity,
                               [&seq](int n) { return seq.entries[static_cast<size_t>(n)].name; },
                               [&p](int n, const std::string& v) {
                                   NoteEntry& e = p.state.sequence.entries[static_cast<size_t>(n)];
                                   e.name = v;
                                   const auto spelling = notation::SpellingOf(v);
                                   // A name with no recognised spelling gets class 0. Otherwise
                                   // the spelling's value plus 1 gives the class number that
                                   // ClassSpelling maps back.
                                   e.cls = spelling ? static_cast<int>(*spelling) + 1 : 0;
                                   PresentSequence(p.state.sequence, p.main);
                                   return true;
                               }});
    // Bound by reference, so scripts read and write the live sequence and scratch values directly,
    // without a redraw.
    f.add("NoteTotali", seq.total);
    f.add("Contatore", seq.counter);
    f.add("NumeroPassaggi", scratch.passes);
    f.add("CopiaContatore", scratch.counter);
    const char* copies[kClasses] = {"CopiaNaturali", "CopiaDiesis", "CopiaBemolli",
                                    "CopiaDoppiDiesis", "CopiaDoppiBemolli"};
    for (int i = 1; i <= kClasses; ++i) {
        int& copy = scratch.classCounts[static_cast<size_t>(i)];
        // copies[i − 1] names the saved count of class i, in the naturals, sharps, flats, double
        // sharps, double flats order of classes.h.
        f.add(copies[i - 1], copy);
    }
    f.add("SecondShuffle", scratch.secondShuffle);
    // The note-count buttons' numbers: setting one shows it.
    f.addCustom("SigleB",
                {0, 2,
                 [&p](int b) {
                     return std::to_string(p.state.settings.noteCounts[static_cast<size_t>(b)]);
                 },
                 [&p](int b, const std::string& v) {
                     // Only text NumberOf reads is accepted, and any accepted value is shown at
                     // once.
                     const std::optional<int> n = NumberOf(v);
                     if (!n) return false;
                     p.state.settings.noteCounts[static_cast<size_t>(b)] = *n;
                     PresentNoteCounts(p.state.settings, p.main);
                     return true;
                 }});
    PresentSequence(seq, p.main);
    PresentMarks(p.state.marks, p.main);
}

}  // namespace velondo::exercise
