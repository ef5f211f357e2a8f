#pragma once
// The options the student switches on and off: the option buttons of the options box, the
// display switches and the two save modes, each a flag.
#include <array>

namespace velondo {

enum class Option {
    NaturalNames,
    SharpNames,
    FlatNames,
    DoubleSharpNames,
    DoubleFlatNames,  // lblVisualizza 1 … 5
    AllNames,
    SelectedNames,
    Shading,
    Help,
    Results,
    Exit,  // lblVisualizza 6 … 11
    StaffLine,
    KeyboardLine,
    BarLines,
    PositionMarks,  // lblVisualizzaB 3 … 6
    HighlightWhilePressed,
    KeyMovement,
    HighlightAfterRelease,  // lblVisualizzaB 7 … 9
    ProgramNoises,
    KeyboardSounds,
    ErrorVoice,
    ClefTable,  // lblVisualizzaB 10 … 13
    AutoSave,
    NamedSave,  // lblSave 0, 1
};
inline constexpr int kOptions = 24;

class OptionSet {
public:
    bool on(Option o) const { return on_[static_cast<std::size_t>(o)]; }
    void set(Option o, bool v) { on_[static_cast<std::size_t>(o)] = v; }
    friend bool operator==(const OptionSet&, const OptionSet&) = default;

private:
    std::array<bool, kOptions> on_{};
};

}  // namespace velondo
