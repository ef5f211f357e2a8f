/*
 * Lays out every option button from one table indexed by Option and keeps each button's look in
 * step with p.state.options. A button is three controls on one rectangle: an opaque square whose
 * colour shows on or off, a transparent sign holding the caption or icon, and a bordered
 * transparent surface holding the tooltip. Own stores the owner's function in p.hooks.optionClick
 * and registers a named "Click" handler that calls Click, so view events and program calls reach
 * the same function. Set changes the state and redraws the button but never runs the owner.
 * DesignOptionButtons must run before any drawing, because it gives the buttons their rectangles
 * and design states.
 */
#include "ui/options.h"

#include <array>
#include <string>

#include "ui/toggle.h"

namespace velondo::options {

namespace {

// The font of the sign: the name buttons write theirs in Arial. Every sign is centred on
// its square, across and up and down.
enum class Sign { NameButton, Centred };

// Holds one row of kButtons: placement, caption or icon and its colour, tooltip, the colour shown
// while on, and the state at design.
struct ButtonDesign {
    Option option;
    double left, top;
    bool wide;  // right-column button
    const char* caption;
    Color captionColor;
    double fontSize;
    Sign sign;
    Icon icon;
    const char* toolTip;
    Color onColor;
    bool onAtDesign;
};

// Tops of the three rows of small buttons; the right column uses kColumn1 … kColumn4 as its tops
// instead.
constexpr double kRow1 = 315, kRow2 = 840, kRow3 = 1365;
constexpr double kSmall = 435, kWide = 960, kButtonHeight = 435;
constexpr double kColumnButtonHeight = 360;
constexpr double kColumn1 = 255, kColumn2 = 660, kColumn3 = 1065, kColumn4 = 1470;

// Row 1: reference lines, staff marks, the save buttons; row 2: keys, shading, sounds;
// row 3: the name buttons. The right column holds the four panel buttons "Note", "Dati",
// "Help" and "Esci": with "Help" shown they are a little lower than the small buttons.
constexpr std::array<ButtonDesign, kOptions> kButtons = {{
    {Option::NaturalNames, 9870, kRow3, false, "N", colors::Black, 9.75, Sign::NameButton,
     Icon::None, "Mostra nomi note naturali", colors::Cream, true},
    {Option::SharpNames, 10412, kRow3, false, "#", colors::Red, 9.75, Sign::NameButton, Icon::None,
     "Mostra nomi note con diesis", colors::Pink, false},
    {Option::FlatNames, 10954, kRow3, false, "b", colors::Blue, 9.75, Sign::NameButton, Icon::None,
     "Mostra nomi note con bemolli", colors::Lavender, false},
    {Option::DoubleSharpNames, 11496, kRow3, false, "x", colors::Orange, 9.75, Sign::NameButton,
     Icon::None, "Mostra nomi note con doppi diesis", colors::Peach, false},
    {Option::DoubleFlatNames, 12038, kRow3, false, "bb", colors::Teal, 9.75, Sign::NameButton,
     Icon::None, "Mostra nomi note con doppi bemolli", colors::PaleCyan, false},
    {Option::AllNames, 13125, kRow3, false, "Tut", colors::Black, 9.75, Sign::NameButton,
     Icon::None, "Mostra tutti i nomi delle note", colors::Tan, false},
    {Option::SelectedNames, 12580, kRow3, false, "Sel", colors::Black, 9.75, Sign::NameButton,
     Icon::None, "Mostra i nomi delle note selezionate", colors::Tan, true},
    {Option::Shading, 11496, kRow2, false, "", colors::DimGrey, 9.75, Sign::NameButton,
     Icon::Shading, "Ombreggia tasti e nomi non utilizzati", colors::Silver, false},
    {Option::Help, 14070, kColumn3, true, "Help", colors::Black, 9.75, Sign::Centred, Icon::None,
     "Spiegazione dei comandi", colors::LightRed, false},
    {Option::Results, 14070, kColumn2, true, "Dati", colors::Black, 9.75, Sign::Centred, Icon::None,
     "Pannello Classifica, Record e Istogrammi", colors::LightRed, false},
    {Option::Exit, 14070, kColumn4, true, "Esci", colors::Black, 9.75, Sign::Centred, Icon::None,
     "Esci da Velondo", colors::LightRed, false},
    {Option::StaffLine, 9870, kRow1, false, "", colors::Purple, 12, Sign::Centred, Icon::StaffLine,
     "Linea di riferimento nel pentagramma", colors::Lilac, true},
    {Option::KeyboardLine, 10412, kRow1, false, "", colors::Purple, 12, Sign::Centred,
     Icon::KeyboardLine, "Linea di riferimento nella tastiera", colors::Lilac, true},
    {Option::BarLines, 10954, kRow1, false, "", colors::Black, 14, Sign::Centred, Icon::BarLines,
     "Stanghette di misura", colors::Cream, true},
    {Option::PositionMarks, 11496, kRow1, false, "", colors::Black, 12, Sign::Centred,
     Icon::NameBoxes, "Indicatori di posizione", colors::Cream, true},
    {Option::HighlightWhilePressed, 10412, kRow2, false, "", colors::MidGreen, 12, Sign::Centred,
     Icon::OnlyWhilePressed, "Tasti evidenziati solo in pressione", colors::PaleGreen, false},
    {Option::KeyMovement, 9870, kRow2, false, "", colors::DarkGreen, 12, Sign::Centred,
     Icon::KeyMovement, "Simulazione movimento tasti", colors::PaleGreen, true},
    {Option::HighlightAfterRelease, 10954, kRow2, false, "", colors::MidGreen, 12, Sign::Centred,
     Icon::AlsoOnRelease, "Tasti evidenziati anche nel rilascio", colors::PaleGreen, true},
    {Option::ProgramNoises, 12038, kRow2, false, "", colors::Maroon, 12, Sign::Centred,
     Icon::ProgramNoises, "Rumori del programma", colors::Pink, true},
    {Option::KeyboardSounds, 12580, kRow2, false, "", colors::Maroon, 12, Sign::Centred,
     Icon::KeyboardSounds, "Suoni della tastiera", colors::Pink, true},
    {Option::ErrorVoice, 13125, kRow2, false, "", colors::Maroon, 12, Sign::Centred,
     Icon::ErrorVoice, "Voce che segnala l'errore", colors::Pink, true},
    {Option::ClefTable, 14070, kColumn1, true, "Note", colors::Black, 9.75, Sign::Centred,
     Icon::None, "Pannello di riepilogo note", colors::LightRed, false},
    {Option::AutoSave, 12038, kRow1, false, "SA", colors::Black, 8.25, Sign::Centred, Icon::None,
     "Salva impostazioni in automatico", colors::Peach, false},
    {Option::NamedSave, 12580, kRow1, false, "ScN", colors::Black, 8.25, Sign::Centred, Icon::None,
     "Salva impostazioni con nome", colors::Peach, true},
}};

// Indexes kButtons directly by the enum value, which is correct only because the static_assert
// below holds.
constexpr const ButtonDesign& Design(Option o) { return kButtons[static_cast<size_t>(o)]; }

// The table lists every option once, in the order of the enum.
constexpr bool InEnumOrder() {
    // Runs at compile time: entry i must hold the option whose value is i, so a reordered or
    // missing entry fails the build.
    for (int i = 0; i < kOptions; ++i)
        if (static_cast<int>(kButtons[static_cast<size_t>(i)].option) != i) return false;
    return true;
}
static_assert(InEnumOrder());

void DesignButton(MainWindow& m, const ButtonDesign& d) {
    OptionControls c = m.option(d.option);
    // Right-column buttons are 960 × 360; all others are 435 × 435.
    const double width = d.wide ? kWide : kSmall;
    const double height = d.wide ? kColumnButtonHeight : kButtonHeight;
    c.square.move(d.left, d.top, width, height);
    c.square.opaque = true;
    // Square, sign and surface share one rectangle. The sign is transparent, so the square's on or
    // off colour shows through behind it.
    c.sign.move(d.left, d.top, width, height);
    c.sign.centredVertically = true;
    c.sign.icon = d.icon;
    // Only name buttons get Arial; the others keep the control's default font.
    if (d.sign == Sign::NameButton) c.sign.fontName = "Arial";
    c.sign.opaque = false;
    c.sign.caption = d.caption;
    c.sign.foreColor = d.captionColor;
    c.sign.fontSize = d.fontSize;
    c.sign.bold = true;
    c.sign.align = Align::Center;
    c.surface.move(d.left, d.top, width, height);
    c.surface.opaque = false;
    c.surface.border = true;
    c.surface.toolTip = d.toolTip;
}

// Gives the name of the control array a family's buttons belong to. Save, and any family not
// listed, gives "lblSave".
const char* FamilyName(OptionFamily f) {
    switch (f) {
        case OptionFamily::Visualizza: return "lblVisualizza";
        case OptionFamily::VisualizzaB: return "lblVisualizzaB";
        case OptionFamily::Save: break;
    }
    return "lblSave";
}

}  // namespace

void Own(Program& p, Option o, ClickFunction click) {
    // A second Own for the same option replaces the first function.
    p.hooks.optionClick[static_cast<size_t>(o)] = std::move(click);
    const OptionPlace place = PlaceOf(o);
    // Registers the handler under the family's array name, the event "Click" and the button's
    // index, with o captured, so a click by name runs the same Click as the program.
    p.handlers.add(FamilyName(place.family), "Click", place.index, place.index,
                   [o](Program& prog, const Event&) { Click(prog, o); });
}

void Click(Program& p, Option o) {
    const ClickFunction& click = p.hooks.optionClick[static_cast<size_t>(o)];
    // An empty function means nobody owns the option, and the click is only logged. For example,
    // an option at index 10 of family Visualizza logs "no owner for the click of
    // lblVisualizza(10)".
    if (click) {
        click(p);
        return;
    }
    const OptionPlace place = PlaceOf(o);
    p.logError(std::string("no owner for the click of ") + FamilyName(place.family) + "(" +
               std::to_string(place.index) + ")");
}

void SilentClick(Program& p, Option o, int times) {
    // Restores the previous flag rather than clearing it, so a silent replay started inside
    // another one leaves the outer replay silent. With times 0, no click runs.
    const bool before = p.state.SilentClicks;
    p.state.SilentClicks = true;
    for (int i = 0; i < times; ++i) Click(p, o);
    p.state.SilentClicks = before;
}

void Set(Program& p, Option o, bool on) {
    // Only the state and the drawing change; the owner's click is not called.
    p.state.options.set(o, on);
    PresentOption(p.state.options, o, p.main);
}

void PresentOption(const OptionSet& set, Option o, MainWindow& m) {
    OptionControls c = m.option(o);
    // Draws on over the designed on colour from this option's table row, off otherwise.
    ui::SetToggle(c.surface, c.square, set.on(o), Design(o).onColor);
}

void PresentOptions(const OptionSet& set, MainWindow& m) {
    for (const ButtonDesign& d : kButtons) PresentOption(set, d.option, m);
}

OptionSet DesignOptions() {
    OptionSet set;
    // Every table entry is set, and the table lists every option, so each option gets its design
    // state.
    for (const ButtonDesign& d : kButtons) set.set(d.option, d.onAtDesign);
    return set;
}

void DesignOptionButtons(Program& p) {
    MainWindow& m = p.main;
    for (const ButtonDesign& d : kButtons) DesignButton(m, d);
    // Replaces the whole state with the design states and then draws it, so the buttons start
    // matching the state.
    p.state.options = DesignOptions();
    PresentOptions(p.state.options, m);
    // The print button is an action, never on: one label with its own white square.
    Control& print = m.lblPrint;
    // The print button has the small size in row 1 and, never being toggled, a fixed white
    // background instead of a square.
    print.move(13125, kRow1, kSmall, kButtonHeight);
    print.opaque = true;
    print.backColor = colors::White;
    print.border = true;
    print.icon = Icon::Printer;
    print.align = Align::Center;
    print.centredVertically = true;
    print.toolTip = "Stampa Classifica, Record e Dati Istogrammi";
}

}  // namespace velondo::options
