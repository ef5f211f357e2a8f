// What the program tells the journal during trials, and what it does when the journal fails.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/wiring.h"
#include "core/testing/test_adapters.h"
#include "drill/drill.h"
#include "flow/exit.h"
#include "input/input.h"
#include "journal/panel.h"
#include "journal/recording.h"
#include "notation/notation.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/panels.h"

namespace velondo {
namespace {

// A journal that keeps what it is given, or refuses it as told.
class FakeJournal : public JournalPort {
public:
    JournalOpening open(const std::string& path) override {
        opened.push_back(path);
        return opening;
    }
    FileOutcome write(const JournalBatch& batch) override {
        if (!failure.empty()) return FileOutcome::Failed(failure);
        written.push_back(batch);
        return FileOutcome::Done();
    }
    std::string takeSetAside() override { return std::exchange(aside, {}); }
    std::optional<JournalTallies> tallies(const std::string&, int, int) override {
        return std::nullopt;
    }
    bool forEachAnswer(const std::string&, const AnswerSink&) override { return false; }
    bool forEachTrial(const std::string&, const TrialSink&) override { return false; }
    std::optional<std::map<NoteKey, int>> boxes(const std::string&, int) override {
        return std::nullopt;
    }

    JournalOpening opening;
    std::string failure;  // writes fail with it when set
    std::string aside;
    std::vector<std::string> opened;
    std::vector<JournalBatch> written;
};

class Journal : public ::testing::Test {
protected:
    Journal() {
        rig.journal = &journal;
        rig.reset();
        InstallAll(p());
        journal::Open(p());
        p().main.TxtNomeAlunno.text = "Mario";
        // Every note a DO3 (key 25 in the middle register), in Violino.
        notation::SetKeyboardRegister(p().state.settings.keyLabels, notation::Register::Media);
        p().state.settings.clef = 1;
        for (int i = 1; i <= 13; ++i)
            p().state.sequence.entries[static_cast<size_t>(i)] = {"DO", 1, 25};
        p().state.sequence.total = 13;
        p().state.settings.noteCounts[0] = 13;
        ChooseCountButton(p().state.settings, 0);
    }
    Program& p() { return *rig.program; }
    void StartTrial() {
        ui::ShowPanel(p(), Panel::Name, true);
        Event e;
        e.keyCode = 13;
        p().call("TxtNomeAlunno", "KeyDown", e);
        rig.time.advance(50 + 3 * 900, p());
        ASSERT_TRUE(p().state.trial.running());
    }
    void Press(int key, AnswerInput via = AnswerInput::Mouse) {
        input::PressKey(p(), notation::KeyNumber{key}, via);
        input::ReleaseKey(p(), notation::KeyNumber{key});
    }
    void RightPresses(int n) {
        for (int i = 0; i < n; ++i) {
            rig.time.advance(500, p());
            Press(25);
        }
    }
    const std::string& Notice() { return p().main.lblAvvisoFile.caption; }
    bool NoticeShown() { return p().state.messages.showing(Message::FileNotice); }

    FakeJournal journal;
    testing::TestRig rig;
};

TEST_F(Journal, ATrialIsWrittenWholeAMomentAfterItsLastKey) {
    ASSERT_EQ(notation::KeyLabel(notation::Register::Media, notation::KeyNumber{25}), "DO3");
    EXPECT_EQ(journal.opened, std::vector<std::string>{"Velondo7/Dati/Diario.sqlite"});
    StartTrial();
    const DateTime start = rig.time.now();
    rig.time.advance(700, p());
    Press(24);  // SI2 for DO3
    rig.time.advance(300, p());
    Press(25, AnswerInput::Midi);
    rig.time.advance(400, p());
    Press(25, AnswerInput::ComputerKey);
    RightPresses(11);
    const DateTime end = rig.time.now();
    // The last key has been judged: nothing is written on its way.
    EXPECT_TRUE(journal.written.empty());
    rig.time.advance(100, p());
    ASSERT_EQ(journal.written.size(), 1u);

    const JournalBatch& b = journal.written[0];
    EXPECT_EQ(b.trial.student, "Mario");
    EXPECT_EQ(b.trial.profile, "Default");
    EXPECT_EQ(b.trial.clef, 1);
    EXPECT_EQ(b.trial.started, LocalMsOf(start.year, start.month, start.day, start.hour,
                                         start.minute, start.second));
    EXPECT_EQ(b.trial.ended,
              LocalMsOf(end.year, end.month, end.day, end.hour, end.minute, end.second));
    EXPECT_EQ(b.trial.notes, 13);
    EXPECT_EQ(b.trial.answered, 13);
    EXPECT_EQ(b.trial.errors, 1);
    // 0.7 + 0.3 + 0.4 + 11 × 0.5 s = 6.9 s for 13 notes.
    EXPECT_NEAR(b.trial.average, 6.9 / 13, 1e-9);
    EXPECT_EQ(b.trial.end, TrialEnd::Completed);

    ASSERT_EQ(b.answers.size(), 14u);
    const JournalAnswer& wrong = b.answers[0];
    EXPECT_EQ(wrong.note, "DO");
    EXPECT_EQ(wrong.cls, 1);
    EXPECT_EQ(wrong.clef, 1);
    EXPECT_EQ(wrong.position, 10);  // middle DO: the first ledger line below the treble staff
    EXPECT_EQ(wrong.expectedKey, 25);
    EXPECT_EQ(wrong.pressedKey, 24);
    EXPECT_EQ(wrong.pressedKey + wrong.registerOffset, 36);  // SI2, a semitone below DO3
    EXPECT_EQ(wrong.attempt, 1);
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ(wrong.ms, 700);
    EXPECT_EQ(wrong.input, AnswerInput::Mouse);
    // The right press on the same note: its second, timed from the same highlight.
    EXPECT_EQ(b.answers[1].attempt, 2);
    EXPECT_TRUE(b.answers[1].right);
    EXPECT_EQ(b.answers[1].ms, 1000);
    EXPECT_EQ(b.answers[1].input, AnswerInput::Midi);
    // The next note is timed from its own highlight.
    EXPECT_EQ(b.answers[2].attempt, 1);
    EXPECT_EQ(b.answers[2].ms, 400);
    EXPECT_EQ(b.answers[2].input, AnswerInput::ComputerKey);
    EXPECT_EQ(b.answers[13].ms, 500);
}

TEST_F(Journal, KeysOutsideATrialAreNotRecorded) {
    Press(25);
    StartTrial();
    RightPresses(13);
    Press(25);  // after the last note
    rig.time.advance(100, p());
    ASSERT_EQ(journal.written.size(), 1u);
    EXPECT_EQ(journal.written[0].answers.size(), 13u);
}

// A journal that refuses trials never stops them: the student is told once, the trials wait
// in memory, and all of them are written, in order, once the journal takes them again.
TEST_F(Journal, AFailingJournalIsToldOnceAndLosesNothing) {
    // A saved profile without automatic saving: no other notice comes from the profile.
    p().state.NomeFile = "Prova.txt";
    options::Set(p(), Option::AutoSave, false);
    journal.failure = "il disco è pieno";
    StartTrial();
    RightPresses(13);
    rig.time.advance(100, p());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(),
              "Il diario degli esercizi non viene scritto (il disco è pieno): le prove continuano "
              "e i risultati restano nell'impostazione.");
    EXPECT_EQ(p().state.board.ranking[1].name, "Mario");  // the board has the trial

    rig.time.advance(1000, p());
    StartTrial();
    RightPresses(13);
    rig.time.advance(100, p());
    EXPECT_FALSE(NoticeShown()) << "told a second time";
    EXPECT_TRUE(journal.written.empty());

    journal.failure.clear();
    rig.time.advance(1000, p());
    StartTrial();
    RightPresses(13);
    rig.time.advance(100, p());
    ASSERT_EQ(journal.written.size(), 3u);
    EXPECT_EQ(journal.written[0].trial.profile, "Prova");
    EXPECT_LT(journal.written[0].trial.started, journal.written[1].trial.started);
    EXPECT_LT(journal.written[1].trial.started, journal.written[2].trial.started);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(Journal, ATrialCutShortByTheEndOfTheSessionIsWrittenAsAbandoned) {
    StartTrial();
    RightPresses(13);  // completed, its write still to come
    rig.time.advance(1000, p());
    StartTrial();
    RightPresses(3);
    Press(30);
    flow::EndSession(p());
    ASSERT_EQ(journal.written.size(), 2u);
    EXPECT_EQ(journal.written[0].trial.end, TrialEnd::Completed);
    const JournalTrial& cut = journal.written[1].trial;
    EXPECT_EQ(cut.end, TrialEnd::Abandoned);
    EXPECT_EQ(cut.answered, 3);
    EXPECT_EQ(cut.errors, 1);
    EXPECT_EQ(cut.average, 0);
    EXPECT_EQ(journal.written[1].answers.size(), 4u);
}

struct OpeningCase {
    const char* name;
    JournalOpening opening;
    std::string notice;  // "" none
};

class JournalOpeningAtStart : public Journal, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(JournalOpeningAtStart, SaysWhatBecameOfTheJournal) {
    journal.opening = GetParam().opening;
    ui::CloseMessageBox(p());
    journal::Open(p());
    EXPECT_EQ(NoticeShown(), !GetParam().notice.empty());
    if (NoticeShown()) EXPECT_EQ(Notice(), GetParam().notice);
    // Trials go on either way.
    StartTrial();
    RightPresses(13);
    EXPECT_FALSE(p().state.trial.running());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalOpeningAtStart,
    ::testing::Values(
        OpeningCase{"opened", {true, "", ""}, ""},
        OpeningCase{"locked",
                    {false, "il diario è aperto da un altro programma", ""},
                    "Il diario degli esercizi non viene scritto (il diario è aperto da un altro "
                    "programma): le prove continuano e i risultati restano nell'impostazione."},
        OpeningCase{"damaged",
                    {true, "", "/dati/Velondo7/Dati/Diario.sqlite.danneggiato2"},
                    "Il diario degli esercizi era danneggiato: è stato messo da parte come "
                    "Diario.sqlite.danneggiato2 e ne comincia uno nuovo."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Journal, AFolderThatIsNotWrittenKeepsNoJournal) {
    journal.opened.clear();
    p().setDataWritable(false);
    journal::Open(p());
    StartTrial();
    RightPresses(13);
    rig.time.advance(100, p());
    EXPECT_TRUE(journal.opened.empty());
    EXPECT_TRUE(journal.written.empty());
}

// The statistics panel says why it has no figures when the journal cannot give them.
TEST_F(Journal, StatisticsWithoutAJournalSayWhy) {
    journal::OpenStatistics(p());  // the fake journal cannot be read
    EXPECT_TRUE(p().main.panel(Panel::Statistics).visible);
    EXPECT_TRUE(p().main.lblStatVuoto.visible);
    EXPECT_EQ(p().main.lblStatVuoto.caption, "Il diario degli esercizi non si può leggere.");
    EXPECT_FALSE(p().main.lblStatRiga[1].visible);

    p().setDataWritable(false);
    journal::ChooseStatisticsClef(p(), 2);
    EXPECT_EQ(p().main.lblStatVuoto.caption,
              "Il diario degli esercizi non è disponibile: Velondo non può scrivere nella "
              "cartella dei dati.");
}

}  // namespace
}  // namespace velondo
