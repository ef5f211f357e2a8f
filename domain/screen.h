#pragma once
// What the window shows over its staff and its logo: which panels are open, and which
// message the message box over the logo holds. The handlers change these values and ask
// them; the owners of the panels and of the box draw them.
#include <array>
#include <cstdint>
#include <string>

namespace velondo {

// The panels over the staff area, FraSpiegazioni(0 … 9).
enum class Panel {
    Main,
    Clef,
    Range,
    Accidentals,
    Results,
    Name,
    ClefTable,
    Exit,
    Help,
    SavePrompt,
    Statistics
};
inline constexpr int kPanels = 11;

// Which panels are shown; all are hidden until the start-up opens the main panel.
class PanelsShown {
public:
    bool shown(Panel p) const { return shown_[Index(p)]; }
    void set(Panel p, bool shown) { shown_[Index(p)] = shown; }
    friend bool operator==(const PanelsShown&, const PanelsShown&) = default;

private:
    static std::size_t Index(Panel p) { return static_cast<std::size_t>(p); }
    std::array<bool, kPanels> shown_{};
};

// The messages of the box over the logo, one shown at a time.
enum class Message : std::uint8_t {
    None,
    Composing,   // lblStoScrivendo: the line of notes is being drawn
    Countdown,   // lblContDown: the digit before the clock starts
    Click,       // lblClicca: the trial runs
    WhenReady,   // lblQuando: Enter starts another trial
    Problem,     // lblFineProva: a trial refused, a page not printed, no place for the data
    FileNotice,  // lblAvvisoFile: what happened to a data file
    Review,      // lblRipassoAvviso: before a review, how many notes are still weak
};
inline constexpr int kMessages = 8;

struct MessageBox {
    bool open = false;  // the box covers the logo
    Message shown = Message::None;
    // The text of every message, kept while another one shows; None's is unused.
    std::array<std::string, kMessages> texts{};
    // The box was opened by an input's message alone, and closes again with it.
    bool openedForInput = false;

    const std::string& text(Message m) const { return texts[static_cast<std::size_t>(m)]; }
    std::string& text(Message m) { return texts[static_cast<std::size_t>(m)]; }
    // The message is on the screen: the box is open and shows it.
    bool showing(Message m) const { return open && shown == m; }
    // A message of the drill (not a file notice) is shown, open box or not.
    bool drillMessage() const { return shown != Message::None && shown != Message::FileNotice; }
    friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

}  // namespace velondo
