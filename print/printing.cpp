// The print button, its confirmation panel and the printing of the page.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "drill/results.h"
#include "journal/statistics.h"
#include "notation/notation.h"
#include "print/print.h"
#include "print/statistics_page.h"
#include "sound/sound.h"
#include "ui/message_box.h"
#include "ui/toggle.h"

namespace velondo::print {

namespace {

// The print button's colour while the confirmation panel is open; kPressed is the colour an answer
// takes while the mouse is held on it.
constexpr Color kPrintSelected = colors::Peach;
constexpr Color kPressed = colors::Pink;
// The panel's z order, so that it draws over the panels and the keyboard.
constexpr int kOverPanels = 999;  // above the panels and the keyboard, under the page

struct Rect {
    double left, top, width, height;
};
// The panel's place in the window; the question and answer rects below are inside the panel,
// because DesignConfirmPanel parents them to it.
constexpr Rect kPanel{4890, 3675, 5580, 2310};
constexpr Rect kQuestion{210, 255, 5160, 855};
constexpr double kAnswerTop = 1320, kAnswerWidth = 1200, kAnswerHeight = 600;
constexpr std::array<double, 3> kAnswerLeft{495, 2190, 3885};
constexpr std::array<const char*, 3> kAnswers{"Stampa", "Annulla", "PDF"};

// The enum's values 0…2 are used directly as indices into lblStampaPronta, lblSfondoStampaPronta,
// kAnswerLeft and kAnswers, so their order must match.
int IndexOf(Answer a) { return static_cast<int>(a); }

// The click sounds only when the options allow program noises; both clicks in this file go through
// here.
void Noise(Program& p) {
    if (sound::ProgramNoisesOn(p.state.options)) sound::PlaySound(p, sound::players::Click);
}

// The print button is one label: its own background is its square.
Control& PrintSquare(MainWindow& m) { return m.lblPrint; }

// Turns the print button off again; it is called on every answer, so the button never stays
// selected after the panel closes.
void Deselect(MainWindow& m) { ui::SetOff(m.lblPrint, PrintSquare(m)); }

void Tell(Program& p, const char* message) { ui::ShowMessage(p, Message::Problem, message); }

// Compares the message text against the three printing failures, so that a problem message from
// elsewhere is never closed by a later successful print.
bool IsFailureMessage(const std::string& caption) {
    for (const char* failure : {texts::NoPrinter, texts::PrinterFailed, texts::PdfNotWritten})
        if (caption == failure) return true;
    return false;
}

// The statistics of the student in the name box in the clef in use, when the journal has
// any note of theirs in it.
std::optional<Page> StudentStatistics(const Program& p) {
    // Without a journal there is never a second page.
    JournalPort* port = p.ports.journal;
    if (port == nullptr) return std::nullopt;
    const DateTime now = p.ports.clock->now();
    const int today = DayOf(LocalMsOf(now.year, now.month, now.day));
    const std::string& student = p.main.TxtNomeAlunno.text;
    const int clef = p.state.settings.clef;
    // The tallies start kLongSpanDays - 1 days before today, so the span includes today: a span of
    // 3 days would ask from today - 2.
    const std::optional<JournalTallies> tallies =
        port->tallies(student, clef, today - (journal::kLongSpanDays - 1));
    // A journal that answers nothing, or has no cells for this student and clef, gives no
    // statistics page.
    if (!tallies || tallies->cells.empty()) return std::nullopt;
    const journal::Statistics stats = journal::ComputeStatistics(
        *tallies, clef, today, p.ports.locale->numberFormat().decimalPoint);
    return StatisticsPage(stats, student,
                          std::string(notation::Clef(notation::ClefNumber{clef}).name),
                          drill::Today(*p.ports.clock));
}

}  // namespace

void DesignConfirmPanel(Program& p) {
    MainWindow& m = p.main;
    Control& panel = m.fraPreparaStampa;
    panel.move(kPanel.left, kPanel.top, kPanel.width, kPanel.height);
    panel.opaque = true;
    panel.backColor = colors::Cream;
    panel.border = true;
    // The panel starts hidden; only PrintButtonClick shows it.
    panel.visible = false;
    panel.z = kOverPanels;

    Control& question = m.lblPreparaStampa;
    question.parent = &panel;
    question.move(kQuestion.left, kQuestion.top, kQuestion.width, kQuestion.height);
    question.caption = texts::Confirm;
    question.fontSize = 11.25;
    question.bold = true;
    question.align = Align::Center;
    question.wordWrap = true;

    // One pass for each of the three answers, placed left to right at kAnswerLeft with the
    // captions of kAnswers.
    for (int i = 0; i <= 2; ++i) {
        const double left = kAnswerLeft[static_cast<size_t>(i)];
        Control& button = m.lblStampaPronta[i];
        ui::DesignAnswerButton(panel, m.lblSfondoStampaPronta[i], button, left, kAnswerTop,
                               kAnswerWidth, kAnswerHeight, kAnswers[static_cast<size_t>(i)], 12);
    }
}

void PrintButtonClick(Program& p) {
    MainWindow& m = p.main;
    Noise(p);
    // The print button toggles: a second click closes the panel instead of opening it again.
    if (ui::IsOn(m.lblPrint)) {
        Deselect(m);
        m.fraPreparaStampa.visible = false;
    } else {
        ui::SetOn(m.lblPrint, PrintSquare(m), kPrintSelected);
        m.fraPreparaStampa.visible = true;
    }
}

void PressAnswer(Program& p, Answer a) {
    ui::SetOn(p.main.lblStampaPronta[IndexOf(a)], p.main.lblSfondoStampaPronta[IndexOf(a)],
              kPressed);
}

void ReleaseAnswer(Program& p, Answer a) {
    ui::SetOff(p.main.lblStampaPronta[IndexOf(a)], p.main.lblSfondoStampaPronta[IndexOf(a)]);
}

// The panel is hidden and the button deselected before anything else, so every answer, Cancel
// included, closes the panel.
void AnswerClick(Program& p, Answer a) {
    MainWindow& m = p.main;
    Noise(p);
    m.fraPreparaStampa.visible = false;
    Deselect(m);
    if (a == Answer::Cancel) return;

    std::optional<std::string> pdf;
    // For a PDF, the file name is asked for before the page is filled, and a cancelled dialog
    // returns with nothing drawn or written.
    if (a == Answer::Pdf) {
        DialogPort& dialogs = *p.ports.dialogs;
        pdf = dialogs.saveFile({texts::PdfDialogTitle, texts::PdfFilter, dialogs.documentsFolder(),
                                ProposedPdfName(CurrentSummary(p)[11])});
        if (!pdf) return;  // cancelled: nothing is written
    }

    // The page is filled and shown before DescribePage reads it, so that its texts are present
    // when it is described.
    FillPage(p);
    m.FraStampa.visible = true;
    std::vector<Page> pages{DescribePage(p)};
    // The statistics page follows the results page only when StudentStatistics finds journal notes
    // for the student.
    if (std::optional<Page> statistics = StudentStatistics(p)) pages.push_back(*statistics);
    // A chosen PDF path means the pages are written to that file; otherwise they go to the
    // printer.
    const PrintOutcome outcome =
        pdf ? p.ports.printer->writePdf(pages, *pdf) : p.ports.printer->print(pages);
    // The page never stays over the window, whatever the printer said.
    m.FraStampa.visible = false;

    if (outcome == PrintOutcome::Done) {
        // A failure told earlier is over once a page has gone out.
        const MessageBox& box = p.state.messages;
        if (box.shown == Message::Problem && IsFailureMessage(box.text(Message::Problem)))
            ui::CloseMessageBox(p);
        return;
    }
    // NoPrinter and PrinterError have their own texts; any other outcome that is not Done is
    // reported as a PDF that was not written.
    Tell(p, outcome == PrintOutcome::NoPrinter      ? texts::NoPrinter
            : outcome == PrintOutcome::PrinterError ? texts::PrinterFailed
                                                    : texts::PdfNotWritten);
}

// A click anywhere on the page hides it; nothing else changes.
void PageClick(Program& p) { p.main.FraStampa.visible = false; }

}  // namespace velondo::print
