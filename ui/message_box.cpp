/*
 * Keeps the message box as a value in p.state.messages and mirrors it onto the main window's
 * labels. Every public function here edits that value and then redraws through Present, so the
 * window always matches the state. At most one message is shown at a time. The input pair records
 * whether an input opened the box, so that such an input closes only a box it opened itself.
 */
#include "ui/message_box.h"

#include <array>
#include <utility>

namespace velondo::ui {

namespace {

constexpr Color kProblemColour = colors::DarkRed;
constexpr Color kNoticeColour = Rgb(192, 0, 0);

// The label of each message; None has none.
Control* LabelOf(MainWindow& m, Message msg) {
    switch (msg) {
        case Message::None: break;
        case Message::Composing: return &m.lblStoScrivendo;
        case Message::Countdown: return &m.lblContDown;
        case Message::Click: return &m.lblClicca;
        case Message::WhenReady: return &m.lblQuando;
        case Message::Problem: return &m.lblFineProva;
        case Message::FileNotice: return &m.lblAvvisoFile;
        case Message::Review: return &m.lblRipassoAvviso;
    }
    return nullptr;
}

// Every mutator ends here, and it draws only from the stored value, so calling it again gives the
// same picture.
void Present(Program& p) { PresentMessageBox(p.state.messages, p.main); }

// Gives each message label the same look: a transparent, bold, centred child of the box, moved to
// l, t, w, h.
void Text(Control& c, Control& box, double l, double t, double w, double h, double size) {
    c.parent = &box;
    c.move(l, t, w, h);
    c.fontSize = size;
    c.align = Align::Center;
    c.opaque = false;
    c.bold = true;
}

}  // namespace

void ShowMessage(Program& p, Message m, std::string text) {
    MessageBox& box = p.state.messages;
    box.text(m) = std::move(text);
    box.shown = m;
    box.open = true;
    Present(p);
}

void SetMessageText(Program& p, Message m, std::string text) {
    p.state.messages.text(m) = std::move(text);
    Present(p);
}

void HideMessage(Program& p, Message m) {
    MessageBox& box = p.state.messages;
    if (box.shown == m) box.shown = Message::None;
    Present(p);
}

void CloseMessageBox(Program& p) {
    MessageBox& box = p.state.messages;
    box.shown = Message::None;
    box.open = false;
    Present(p);
}

void OpenBoxForInput(Program& p) {
    MessageBox& box = p.state.messages;
    if (!box.open) {
        box.open = true;
        box.openedForInput = true;
    }
    Present(p);
}

void CloseBoxForInput(Program& p) {
    MessageBox& box = p.state.messages;
    // The box closes only if this input opened it and no drill message is shown now. The flag is
    // cleared either way, so a second call leaves the box as it is.
    if (box.openedForInput && !box.drillMessage()) box.open = false;
    box.openedForInput = false;
    Present(p);
}

void PresentMessageBox(const MessageBox& box, MainWindow& m) {
    m.fraLogo.visible = box.open;
    // Starts past the enum's first value, which must be None because LabelOf gives null for it.
    // Every label takes its stored text even while it is hidden.
    for (int i = 1; i < kMessages; ++i) {
        const auto msg = static_cast<Message>(i);
        Control& label = *LabelOf(m, msg);
        label.caption = box.text(msg);
        label.visible = box.shown == msg;
    }
}

void DesignMessageBox(Program& p) {
    MainWindow& m = p.main;
    Control& box = m.fraLogo;
    box.move(5880, 210, 3585, 1695);
    box.backColor = colors::Cream;
    box.opaque = true;
    box.border = true;
    struct Look {
        Message msg;
        Color colour;
    };
    // These five labels share one rectangle and word wrap and differ only in colour. The countdown
    // and the file notice get their own sizes below.
    for (Look look :
         {Look{Message::Composing, colors::DarkRed}, Look{Message::Click, colors::Black},
          Look{Message::WhenReady, colors::DarkBlue}, Look{Message::Problem, kProblemColour},
          Look{Message::Review, colors::DarkBlue}}) {
        Control& c = *LabelOf(m, look.msg);
        Text(c, box, 150, 255, 3285, 1185, 12);
        c.foreColor = look.colour;
        c.wordWrap = true;
    }
    m.lblRipassoAvviso.fontSize = 10.5;  // the longest message of the drill
    Text(m.lblContDown, box, 150, 105, 3285, 1485, 48);
    m.lblContDown.foreColor = colors::Red;
    m.lblContDown.wordWrap = false;

    Control& notice = m.lblAvvisoFile;
    Text(notice, box, 105, 90, 3375, 1515, 8.25);
    notice.foreColor = kNoticeColour;
    notice.wordWrap = true;
    // Drawn at once, so the new labels show the state's texts and visibility rather than their
    // defaults.
    Present(p);
}

}  // namespace velondo::ui
