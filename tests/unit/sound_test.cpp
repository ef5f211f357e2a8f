/*
 * Tests for the sound layer: sample file names, loading at start-up, the commands behind play and
 * stop, piano key presses in each register with the KeyboardSounds gate, playing a named note, and
 * the go-voice draw. SoundTest builds a program from a TestRig, installs everything, points Dir at
 * a fixed data folder and turns all three sound options on. It then drains the rig's sound log, so
 * each test sees only its own commands. Some tests put RecordingSound in as the sound port to see
 * file assignments, Open and Prev. The others compare the rig's own log, whose expected entries
 * here hold only Stop and Play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "sound/install.h"
#include "sound/sound.h"

namespace velondo {
namespace {

using namespace sound;
using Log = std::vector<std::string>;

// Records every command, Open and Prev included, and every file given.
class RecordingSound : public SoundPort {
public:
    // Each file assignment becomes one entry tagged with the player's display name, so whole log
    // lines can be compared as strings.
    void setFile(const PlayerRef& player, const std::string& path) override {
        log.push_back("File " + player.displayName() + " " + path);
    }
    void command(const PlayerRef& player, SoundCommand c) override {
        // The names are looked up by the command's integer value, so their order must follow
        // SoundCommand's enumerators: Open 0, Prev 1, Play 2, Stop 3.
        static const char* const kNames[] = {"Open", "Prev", "Play", "Stop"};
        log.push_back(std::string(kNames[static_cast<int>(c)]) + " " + player.displayName());
    }
    Log log;
};

class SoundTest : public ::testing::Test {
protected:
    // InstallAll must come before the state is touched. The final takeLog throws away anything
    // installing or setting the gates produced, so every test starts from an empty log.
    SoundTest() : p(*rig.program) {
        InstallAll(p);
        p.state.Dir = "/dati/";
        SetGates(true, true, true);
        rig.sound.takeLog();
    }
    // Sets the three sound options independently; tests call it again after choosing a register,
    // for example to turn only the keyboard sounds off.
    void SetGates(bool noises, bool keyboard, bool errorVoice) {
        p.state.options.set(Option::ProgramNoises, noises);
        p.state.options.set(Option::KeyboardSounds, keyboard);
        p.state.options.set(Option::ErrorVoice, errorVoice);
    }
    // Sends MouseDown to the lblTasto handler with the key number as the event index, and fails
    // the test at once if the call does not report success.
    void Press(int key) {
        Event e;
        e.index = key;
        ASSERT_TRUE(p.call("lblTasto", "MouseDown", e));
    }
    testing::TestRig rig;
    Program& p;
};

// Names each generated test after its case's name field, so names within one suite must be unique.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// Sample n is its two-digit number plus the pitch at (n-1) mod 12, counting from do: 34 gives 33
// mod 12 = 9, la; 41 gives 4, mi; 72 gives 11, si; 13 and 73 start over on do.
TEST(SampleFiles, NamedByNumberAndPitch) {
    const std::pair<int, const char*> cases[] = {
        {1, "01do.wav"},  {2, "02do#.wav"}, {3, "03re.wav"},  {12, "12si.wav"}, {13, "13do.wav"},
        {34, "34la.wav"}, {41, "41mi.wav"}, {72, "72si.wav"}, {73, "73do.wav"}};
    for (auto [n, file] : cases) EXPECT_EQ(SampleFileName(n), file);
}

TEST_F(SoundTest, StartUpLoadsEveryPianoPlayerOpenAndRewoundThenTheEffects) {
    RecordingSound recorder;
    // With the recorder as the port, the rig's own log receives nothing during this test.
    p.ports.sound = &recorder;
    LoadSounds(p);
    const Log& log = recorder.log;
    // The load runs in three passes: 73 piano file entries, then an Open and Prev pair for each
    // piano player (146 entries), then 13 effect files, so 73*3+13 = 232 lines.
    ASSERT_EQ(log.size(), 73u * 3 + 13);
    EXPECT_EQ(log[0], "File mmcPiano(1) /dati/Velondo7/Piano/01do.wav");
    EXPECT_EQ(log[72], "File mmcPiano(73) /dati/Velondo7/Piano/73do.wav");
    EXPECT_EQ(log[73], "Open mmcPiano(1)");
    EXPECT_EQ(log[74], "Prev mmcPiano(1)");
    // Index 73*3-1 = 218 is the last line of the Open/Prev pass, so the pairs end with player 73's
    // Prev.
    EXPECT_EQ(log[73 * 3 - 1], "Prev mmcPiano(73)");
    // Effects get their file only: they open on first use.
    Log effects(log.begin() + 73 * 3, log.end());
    EXPECT_EQ(effects, (Log{"File mmcClick /dati/Velondo7/Suoni/CLICK.WAV",
                            "File mmcTic /dati/Velondo7/Suoni/Tic.WAV",
                            "File mmcAvviso /dati/Velondo7/Suoni/Avviso.wav",
                            "File mmcNo /dati/Velondo7/Suoni/No.wav",
                            "File mmcVai(1) /dati/Velondo7/Suoni/Vai1.wav",
                            "File mmcVai(2) /dati/Velondo7/Suoni/Vai2.wav",
                            "File mmcVai(3) /dati/Velondo7/Suoni/Vai3.wav",
                            "File mmcGregoriano /dati/Velondo7/Suoni/Intro.wav",
                            "File mmcRecord /dati/Velondo7/Suoni/Record.wav",
                            "File mmcFine /dati/Velondo7/Suoni/Fine.wav",
                            "File mmcClap /dati/Velondo7/Suoni/Class.wav",
                            "File mmcBuuh /dati/Velondo7/Suoni/Tosse.WAV",
                            "File mmcCiao(1) /dati/Velondo7/Suoni/Benvenuto.wav"}));
}

// PlaySound sends Prev before Open and Play, so a sound already played starts again from the
// beginning; StopSound sends Stop and nothing else.
TEST_F(SoundTest, PlayRewindsOpensAndPlaysStopOnlyStops) {
    RecordingSound recorder;
    p.ports.sound = &recorder;
    PlaySound(p, players::Tic);
    StopSound(p, Piano(notation::SampleNumber{5}));
    EXPECT_EQ(recorder.log, (Log{"Prev mmcTic", "Open mmcTic", "Play mmcTic", "Stop mmcPiano(5)"}));
}

// --- key presses ---

struct KeyCase {
    const char* name;
    // Name of the command clicked to choose the register before the keys are pressed.
    const char* registerCommand;
    bool keyboardSounds;
    // Key numbers pressed in order, each through Press.
    std::vector<int> keys;
    Log sounds;
    // Expected NotaPremuta after the last key; it is updated even when the key makes no sound.
    int lastSample;
};
class KeyPress : public SoundTest, public ::testing::WithParamInterface<KeyCase> {};

// The first Stop always names mmcPiano(0) because no sample has sounded yet in the fixture; each
// later key stops the sample of the key before it.
TEST_P(KeyPress, StopsThePreviousSampleAndSoundsTheKey) {
    const auto& c = GetParam();
    ASSERT_TRUE(p.call(c.registerCommand, "Click"));
    SetGates(true, c.keyboardSounds, true);
    for (int k : c.keys) Press(k);
    EXPECT_EQ(rig.sound.takeLog(), c.sounds);
    EXPECT_EQ(p.state.NotaPremuta, c.lastSample);
}

// The register sets an offset from key to sample: grave adds 0 (key 1 gives 1), media adds 12 (key
// 13 gives 25), acuta adds 24 (key 1 gives 25, key 49 gives 73). With keyboard sounds off, key 2
// in acuta still records 26 in NotaPremuta but plays nothing.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         ::testing::Values(KeyCase{"acuta_key1_first_press",
                                                   "cmdEstensioneAcuta",
                                                   true,
                                                   {1},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(25)"},
                                                   25},
                                           KeyCase{"acuta_key49",
                                                   "cmdEstensioneAcuta",
                                                   true,
                                                   {49},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(73)"},
                                                   73},
                                           KeyCase{"grave_key1",
                                                   "cmdEstensioneGrave",
                                                   true,
                                                   {1},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(1)"},
                                                   1},
                                           KeyCase{"media_key13",
                                                   "cmdEstensioneMedia",
                                                   true,
                                                   {13},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(25)"},
                                                   25},
                                           KeyCase{"same_key_restarts",
                                                   "cmdEstensioneAcuta",
                                                   true,
                                                   {1, 1},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(25)",
                                                    "Stop mmcPiano(25)", "Play mmcPiano(25)"},
                                                   25},
                                           KeyCase{"another_key_cuts_the_previous",
                                                   "cmdEstensioneGrave",
                                                   true,
                                                   {10, 20},
                                                   {"Stop mmcPiano(0)", "Play mmcPiano(10)",
                                                    "Stop mmcPiano(10)", "Play mmcPiano(20)"},
                                                   20},
                                           KeyCase{"keyboard_sounds_off_only_stops",
                                                   "cmdEstensioneAcuta",
                                                   false,
                                                   {1, 2},
                                                   {"Stop mmcPiano(0)", "Stop mmcPiano(25)"},
                                                   26}),
                         CaseName<KeyCase>);

// The fixture clicks no register, and the expected Stop of 25 shows that key 1 sounds sample 25
// there. Turning KeyboardSounds off afterwards still stops that sample on the next press, but the
// new key stays silent.
TEST_F(SoundTest, KeyboardSoundsOffSilencesTheSampleStillSounding) {
    Press(1);
    SetGates(true, false, true);
    rig.sound.takeLog();
    Press(2);
    EXPECT_EQ(rig.sound.takeLog(), (Log{"Stop mmcPiano(25)"}));
}

// --- named notes and go voices ---

struct NamedCase {
    const char* name;
    // Value put into SuonaNota before PlayNamedNote.
    const char* label;
    // Expected sample number. A label that names no natural note still produces one Play,
    // addressed to Piano sample 0.
    int player;
};
class NamedNote : public SoundTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedNote, PlaysTheSampleOfTheNaturalLabel) {
    p.state.SuonaNota = GetParam().label;
    PlayNamedNote(p);
    EXPECT_EQ(rig.sound.takeLog(),
              (Log{"Play " + Piano(notation::SampleNumber{GetParam().player}).displayName()}));
}

// An unnumbered label is the lowest octave, and octave n adds 12*n: DO3 = 1+36 = 37, LA4 = 1+48+9
// = 58, SI5 = 1+60+11 = 72, DO6 = 73. RE6 would be 75, past the last sample, so it falls to 0, as
// do sharps, lower case, empty and unknown labels.
INSTANTIATE_TEST_SUITE_P(Labels, NamedNote,
                         ::testing::Values(NamedCase{"do", "DO", 1}, NamedCase{"la", "LA", 10},
                                           NamedCase{"do3", "DO3", 37}, NamedCase{"la4", "LA4", 58},
                                           NamedCase{"do6", "DO6", 73}, NamedCase{"si5", "SI5", 72},
                                           NamedCase{"unknown", "XYZ", 0},
                                           NamedCase{"empty", "", 0},
                                           NamedCase{"black_key", "DO#3", 0},
                                           NamedCase{"above_do6", "RE6", 0},
                                           NamedCase{"lower_case", "la4", 0}),
                         CaseName<NamedCase>);

struct GoCase {
    const char* name;
    // Value queued in the rig's random source for the draw.
    double r;
    int minute, second;
    // Expected go voice, 1 to 3, compared through Vai's display name.
    int voice;
};
class GoVoice : public SoundTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoVoice, FollowsTheClockCorrectedDraw) {
    const auto& c = GetParam();
    // Only the minute and second vary between cases; the date and the hour are fixed.
    rig.time.setClock(DateTime{2026, 1, 5, 10, c.minute, c.second});
    rig.random.queue(c.r);
    PlayGoVoice(p);
    EXPECT_EQ(rig.sound.takeLog(), (Log{"Play " + Vai(c.voice).displayName()}));
}

// At 10:00:00 the draw alone picks the voice (0.0 gives 1, 0.5 gives 2, 0.9 gives 3). The last two
// cases show that seconds or minutes on the clock change the pick.
INSTANTIATE_TEST_SUITE_P(Draws, GoVoice,
                         ::testing::Values(GoCase{"r0", 0.0, 0, 0, 1},
                                           GoCase{"r_half", 0.5, 0, 0, 2},
                                           GoCase{"r_high", 0.9, 0, 0, 3},
                                           GoCase{"negative_wraps", 0.4, 0, 30, 3},
                                           GoCase{"minute_lifts", 0.0, 30, 0, 2}),
                         CaseName<GoCase>);

}  // namespace
}  // namespace velondo
