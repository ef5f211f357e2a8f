#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/phase.h"
#include "core/testing/test_adapters.h"
#include "drill/drill.h"
#include "ui/options.h"

namespace velondo {
namespace {

TEST(RefillSlot, RedrawsTheSlotSixPlacesBehindOnTheRing) {
    const int redrawn[14] = {0, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7};
    for (int p = 1; p <= 13; ++p) EXPECT_EQ(drill::RefillSlot(p), redrawn[p]) << p;
}

class NameBox : public ::testing::Test {
protected:
    NameBox() {
        InstallAll(p);
        options::Set(p, Option::ProgramNoises, true);
        rig.sound.takeLog();
    }
    // A pool of `size` entries, all on key 25, and the count button "Min" showing `count`.
    void Pool(int size, const std::string& count) {
        for (int i = 1; i <= size; ++i)
            p.state.sequence.entries[static_cast<size_t>(i)] = {"DO", 1, 25};
        p.state.sequence.total = size;
        p.state.settings.noteCounts[0] = NumberOf(count).value_or(0);
        ChooseCountButton(p.state.settings, 0);
        p.main.FraSpiegazioni[5].visible = true;
    }
    void Key(int code) {
        Event e;
        e.keyCode = code;
        p.call("TxtNomeAlunno", "KeyDown", e);
    }

    testing::TestRig rig;
    Program& p = *rig.program;
};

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
    rig.time.advance(50, p);
    expect({Phase::CountingDown, false, false}, "the line drawn");
    rig.time.advance(3 * 900, p);
    expect({Phase::Running, false, false}, "after 3-2-1");
    for (int note = 1; note <= 13; ++note) drill::CheckAnswer(p, notation::KeyNumber{25});
    expect({Phase::Finished, true, false}, "after the last note");
    EXPECT_FALSE(p.state.trial.running());
    rig.time.advance(500, p);
    expect({Phase::Idle, true, false}, "after the comment");
}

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
