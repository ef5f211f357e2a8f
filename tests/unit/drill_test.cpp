/*
 * Exercises the drill on the test adapters: the ring that picks which slot to redraw, the name
 * box's key handling and the checks Enter makes on the note pool, and a trial's phases, messages,
 * next-trial rule and clock. Each NameBox test owns a whole program with noises on and an emptied
 * sound log. Pool fills the sequence and shows the name panel. The test then presses keys and
 * advances test time in the steps a trial takes: 50 ms of composing, three countdown ticks of 900
 * ms, thirteen answers on key 25 and 500 ms of comment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/phase.h"
#include "core/testing/test_adapters.h"
#include "drill/drill.h"
#include "flow/flows.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/panels.h"

namespace velondo {
namespace {

// Slot p maps to p minus 6 wrapped on the ring 1..13: 1 gives 1 − 6 + 13 = 8, 7 gives 1, 13 gives
// 7. Index 0 only fills the table.
TEST(RefillSlot, RedrawsTheSlotSixPlacesBehindOnTheRing) {
    const int redrawn[14] = {0, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7};
    for (int p = 1; p <= 13; ++p) EXPECT_EQ(drill::RefillSlot(p), redrawn[p]) << p;
}

class NameBox : public ::testing::Test {
protected:
    NameBox() {
        InstallAll(p);
        options::Set(p, Option::ProgramNoises, true);
        // Drains the log, so each test sees only the sounds it caused.
        rig.sound.takeLog();
    }
    // A pool of `size` entries, all on key 25, and the count button "Min" showing `count`.
    void Pool(int size, const std::string& count) {
        // Entries are numbered from 1, all on key 25, which the tests later answer with.
        for (int i = 1; i <= size; ++i)
            p.state.sequence.entries[static_cast<size_t>(i)] = {"DO", 1, 25};
        p.state.sequence.total = size;
        // A count that is not a number becomes 0, which the pool check rejects as fewer than 13.
        p.state.settings.noteCounts[0] = NumberOf(count).value_or(0);
        ChooseCountButton(p.state.settings, 0);
        ui::ShowPanel(p, Panel::Name, true);
    }
    // A saved profile without automatic saving: the end of a trial writes no file.
    void KeepResultsInMemory() {
        // With a file name and AutoSave off, the end of a trial keeps the results in memory.
        p.state.NomeFile = "Prova.txt";
        options::Set(p, Option::AutoSave, false);
    }
    // Sends a KeyDown to the name box with only the key code set.
    void Key(int code) {
        Event e;
        e.keyCode = code;
        p.call("TxtNomeAlunno", "KeyDown", e);
    }

    testing::TestRig rig;
    Program& p = *rig.program;
};

// A letter ticks once with noises on, key code 16 adds nothing, and with noises off the letter is
// silent.
TEST_F(NameBox, TypingTicksButShiftAndEnterDoNot) {
    Pool(13, "13");
    options::Set(p, Option::ProgramNoises, true);
    Key('M');
    Key(16);
    EXPECT_EQ(rig.sound.takeLog(), std::vector<std::string>{"Play mmcTic"});
    options::Set(p, Option::ProgramNoises, false);
    Key('M');
    EXPECT_TRUE(rig.sound.takeLog().empty());
}

struct BadPoolCase {
    const char* name;
    int pool;
    std::string count;
    std::string message;
};

class BadPool : public NameBox, public ::testing::WithParamInterface<BadPoolCase> {};

// A refused Enter shows the reason under the logo with explanation panel 5. It leaves the typing
// timer off, NumeroScelto at 0 and the note count at 13, and makes no sound.
TEST_P(BadPool, EnterExplainsAndChangesNothingElse) {
    const BadPoolCase& c = GetParam();
    Pool(c.pool, c.count);
    Key(13);
    EXPECT_EQ(p.main.lblFineProva.caption, c.message);
    EXPECT_TRUE(p.main.lblFineProva.visible);
    EXPECT_TRUE(p.main.fraLogo.visible);
    EXPECT_TRUE(p.main.FraSpiegazioni[5].visible);
    EXPECT_FALSE(p.main.TmrStoScrivendo.enabled());
    EXPECT_EQ(p.state.NumeroScelto, 0);
    EXPECT_EQ(p.state.trial.notes, 13);
    EXPECT_TRUE(rig.sound.takeLog().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPool,
    ::testing::Values(
        BadPoolCase{"empty_pool", 0, "13",
                    "Non ci sono note per l'esercizio: prepara prima un'impostazione dal menu "
                    "principale."},
        BadPoolCase{"more_notes_than_the_pool", 14, "15",
                    "Le note a disposizione sono solo 14: scegli un numero di note più piccolo."},
        BadPoolCase{"fewer_than_a_line", 20, "12",
                    "Una prova ha almeno 13 note: scegli un numero di note più grande."},
        BadPoolCase{"count_not_a_number", 20, "",
                    "Una prova ha almeno 13 note: scegli un numero di note più grande."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameBox, EntriesWithoutAKeyDoNotCount) {
    Pool(15, "15");
    p.state.sequence.entries[14].key = 0;
    EXPECT_EQ(drill::PoolProblem(p, 15),
              "Le note a disposizione sono solo 13: scegli un numero di note più piccolo.");
    // An empty answer means the count fits the pool.
    EXPECT_EQ(drill::PoolProblem(p, 13), "");
}

// The phase the program is in follows the trial from the Enter to its comment, and with
// it what may start: a trial only between trials, the first line only while composing.
TEST_F(NameBox, TheTrialMovesThroughItsPhases) {
    Pool(13, "13");
    struct Step {
        Phase phase;
        bool mayStartTrial, mayLoadLine;
    };
    auto expect = [&](const Step& s, const char* when) {
        EXPECT_EQ(CurrentPhase(p), s.phase) << when;
        EXPECT_EQ(MayStart(p, Flow::StartTrial), s.mayStartTrial) << when;
        EXPECT_EQ(MayStart(p, Flow::LoadLine), s.mayLoadLine) << when;
    };
    expect({Phase::Idle, true, false}, "before Enter");
    Key(13);
    expect({Phase::Composing, false, true}, "after Enter");
    // 50 ms draws the line and starts the countdown; three 900 ms ticks later the trial runs.
    rig.time.advance(50, p);
    expect({Phase::CountingDown, false, false}, "the line drawn");
    rig.time.advance(3 * 900, p);
    expect({Phase::Running, false, false}, "after 3-2-1");
    // Thirteen right answers finish the trial; 500 ms more shows the comment and returns to Idle.
    for (int note = 1; note <= 13; ++note) drill::CheckAnswer(p, notation::KeyNumber{25});
    expect({Phase::Finished, true, false}, "after the last note");
    EXPECT_FALSE(p.state.trial.running());
    rig.time.advance(500, p);
    expect({Phase::Idle, true, false}, "after the comment");
}

// The message box says where the trial stands, one message at a time, and the window shows
// the message the box holds.
TEST_F(NameBox, TheMessageBoxFollowsTheTrial) {
    Pool(13, "13");
    KeepResultsInMemory();
    MainWindow& m = p.main;
    struct Step {
        const char* when;
        Message shown;
        std::string text;
        Control* label;
    };
    const std::string click =
        "Clicca sul pianoforte virtuale il tasto corrispondente alla nota evidenziata sul "
        "pentagramma!";
    // Exactly one of the six labels is visible, and it carries the text the box holds for the
    // shown message.
    auto check = [&](const Step& s) {
        SCOPED_TRACE(s.when);
        const MessageBox& box = p.state.messages;
        EXPECT_TRUE(box.open);
        EXPECT_EQ(box.shown, s.shown);
        EXPECT_EQ(box.text(s.shown), s.text);
        EXPECT_TRUE(m.fraLogo.visible);
        EXPECT_EQ(s.label->caption, s.text);
        for (Control* c : {&m.lblStoScrivendo, &m.lblContDown, &m.lblClicca, &m.lblQuando,
                           &m.lblFineProva, &m.lblAvvisoFile})
            EXPECT_EQ(c->visible, c == s.label) << c->name;
    };
    Key(13);
    check({"after Enter", Message::Composing, "Sto componendo le note: un attimo di pazienza...",
           &m.lblStoScrivendo});
    rig.time.advance(50, p);
    check({"the line drawn", Message::Countdown, "3", &m.lblContDown});
    rig.time.advance(900, p);
    check({"one tick later", Message::Countdown, "2", &m.lblContDown});
    rig.time.advance(900, p);
    check({"two ticks later", Message::Countdown, "1", &m.lblContDown});
    rig.time.advance(900, p);
    check({"the trial runs", Message::Click, click, &m.lblClicca});
    for (int note = 1; note <= 13; ++note) drill::CheckAnswer(p, notation::KeyNumber{25});
    check({"after the last note", Message::WhenReady,
           "Quando sei pronto per iniziare un'altra prova premi il tasto INVIO", &m.lblQuando});
    // The click prompt's caption is emptied once the trial ends.
    EXPECT_EQ(m.lblClicca.caption, "");
}

// After a trial the main choice panel is shown again, and Enter starts the next trial from
// there while the box asks for it; not when the panel or the question is gone, nor while
// the save prompt waits for its answer.
struct NextTrialCase {
    const char* name;
    // Applied after the trial has ended and the main panel is back, just before Enter is judged.
    std::function<void(Program&)> change;
    bool starts;
};

class NextTrial : public NameBox, public ::testing::WithParamInterface<NextTrialCase> {};

TEST_P(NextTrial, EnterStartsItOnlyFromTheMainPanelWhileAsked) {
    Pool(13, "13");
    KeepResultsInMemory();
    Key(13);
    rig.time.advance(50 + 3 * 900, p);
    for (int note = 1; note <= 13; ++note) drill::CheckAnswer(p, notation::KeyNumber{25});
    rig.time.advance(500, p);
    ASSERT_TRUE(p.state.panels.shown(Panel::Main));
    ASSERT_FALSE(p.state.panels.shown(Panel::Name));
    GetParam().change(p);
    EXPECT_EQ(flow::EnterStartsNextTrial(p), GetParam().starts);
    // In every case AwaitsNextTrial follows whether the box shows WhenReady.
    EXPECT_EQ(drill::AwaitsNextTrial(p), p.state.messages.showing(Message::WhenReady));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextTrial,
    ::testing::Values(
        NextTrialCase{"as_the_trial_left_it", [](Program&) {}, true},
        NextTrialCase{"main_panel_hidden", [](Program& p) { ui::ShowPanel(p, Panel::Main, false); },
                      false},
        NextTrialCase{"save_prompt_waiting",
                      [](Program& p) { ui::ShowPanel(p, Panel::SavePrompt, true); }, false},
        // Closing "Dati" hides the question and its box.
        NextTrialCase{"results_closed", [](Program& p) { options::Click(p, Option::Results); },
                      false},
        NextTrialCase{"another_message_shown",
                      [](Program& p) { ui::ShowMessage(p, Message::FileNotice, "Avviso"); },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameBox, TheClockCountsElapsedTenthsEvenWhenTicksComeLate) {
    Pool(13, "13");
    Key(13);
    rig.time.advance(50 + 3 * 900, p);  // composing, then the countdown
    ASSERT_TRUE(p.state.trial.running());
    // A busy loop delivers one tick 1.25 s late: the tenths are not lost.
    p.main.TmrTempo.setEnabled(false);
    rig.time.advance(1250, p);
    p.call("TmrTempo", "Timer");
    EXPECT_EQ(p.state.trial.tenths, 12);
}

}  // namespace
}  // namespace velondo
