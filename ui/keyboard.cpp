/*
 * Lays out and colours the 49 piano keys on a design grid. Key 1 is a DO and each 12 keys repeat
 * the same octave pattern; black keys are placed by a fixed offset, white keys by counting the
 * whites before them. Press and release change a key's colour and its click surface according to
 * the highlight and movement options, keeping the colour to restore in the exercise state's
 * fields.
 */
#include "ui/keyboard.h"

#include <array>
#include <string>

#include "core/text_number.h"
#include "ui/computer_keys.h"
#include "ui/name_rows.h"

namespace velondo::ui {

namespace {

// Offsets of the black keys within an octave of 3675 twips, by pitch class.
constexpr std::array<int, 12> kBlackOffset = {0, 315, 0, 945, 0, 0, 1890, 0, 2475, 0, 3045, 0};
constexpr std::array<bool, 12> kBlack = {false, true,  false, true,  false, false,
                                         true,  false, true,  false, true,  false};
// 3675 is seven white steps of 525. A white key is 540 wide, so neighbouring white keys overlap by
// 15.
constexpr double kOctaveWidth = 3675, kWhiteStep = 525, kKeyboardLeft = 60;

}  // namespace

int IndexKey(const std::string& index) {
    const int k = NumberOf(index).value_or(1);
    // Text that is no number, or a number outside 1 … 49, falls back to key 1.
    return k >= 1 && k <= 49 ? k : 1;
}

bool IsBlackKey(int key) { return kBlack[static_cast<size_t>((key - 1) % 12)]; }

double KeyLeft(int key) {
    const int c = (key - 1) % 12, octave = (key - 1) / 12;
    if (kBlack[static_cast<size_t>(c)])
        return kKeyboardLeft + kOctaveWidth * octave + kBlackOffset[static_cast<size_t>(c)];
    int whites = 7 * octave;  // white keys to the left of this one
    // Example: key 5 (MI) has DO and RE as whites before it, so it starts at 60 + 2 × 525 = 1110.
    // Key 14 (DO#) starts at 60 + 3675 + 315 = 4050.
    for (int i = 0; i < c; ++i)
        if (!kBlack[static_cast<size_t>(i)]) ++whites;
    return kKeyboardLeft + kWhiteStep * whites;
}

double KeyTop() { return 9030; }
double KeyWidth(int key) { return IsBlackKey(key) ? 330 : 540; }
double KeyHeight(int key) { return IsBlackKey(key) ? 1380 : 2430; }

Color PlainColor(int key) { return IsBlackKey(key) ? keycolors::Black : keycolors::White; }
Color ShadedColor(int key) {
    return IsBlackKey(key) ? keycolors::ShadedBlack : keycolors::ShadedWhite;
}

// Reads only the key's first mark.
bool OutOfRange(const RangeMarks& marks, int key) { return marks.at(key, 1) == RangeMark::Outside; }

void DesignKeys(Program& p) {
    for (int k = 1; k <= 49; ++k) {
        Control& body = p.main.ShpTasto[k];
        body.filled = true;
        body.fillColor = PlainColor(k);
        body.border = true;  // its own outline: white keys stay apart without the surfaces' border
        body.borderColor = colors::Black;
        body.borderWidth = 2;
        body.z = IsBlackKey(k) ? kZBlackBody : kZWhiteBody;

        Control& surface = p.main.lblTasto[k];
        surface.opaque = false;
        surface.border = false;
        surface.on = false;
        surface.z = IsBlackKey(k) ? kZBlackSurface : kZWhiteSurface;
    }
}

void InstallKeyboard(Program& p) {
    auto& f = p.fields;
    f.add("TotAlterazioni", p.state.TotAlterazioni);
    f.add("SilentClicks", p.state.SilentClicks);
    f.add("Index", p.state.Index);
    f.addColor("ColoreIndex", p.state.ColoreIndex);
    f.addColor("ColoreTasto", p.state.ColoreTasto);
    DesignKeys(p);
    DesignNameRows(p);
    DesignComputerKeyLetters(p);
    InstallNameButtons(p);
}

void KeyPressDisplay(Program& p, notation::KeyNumber key) {
    auto& m = p.main;
    const int k = key.value;
    // Highlight kept after release: the previous key gets its own colour back first.
    if (p.state.options.on(Option::HighlightAfterRelease)) {
        const int previous = IndexKey(p.state.Index);
        m.ShpTasto[previous].fillColor = p.state.ColoreIndex;
        p.state.Index = std::to_string(k);
        p.state.ColoreIndex = m.ShpTasto[k].fillColor;
        p.state.ColoreTasto = m.ShpTasto[k].fillColor;
        m.ShpTasto[k].fillColor = keycolors::Pressed;
    }
    if (p.state.options.on(Option::KeyMovement)) m.lblTasto[k].on = true;
    if (p.state.options.on(Option::HighlightWhilePressed)) {
        p.state.ColoreTasto = m.ShpTasto[k].fillColor;
        m.ShpTasto[k].fillColor = keycolors::Pressed;
    }
}

void KeyReleaseDisplay(Program& p, notation::KeyNumber key) {
    auto& m = p.main;
    const int k = key.value;
    if (p.state.options.on(Option::HighlightWhilePressed))
        m.ShpTasto[k].fillColor = p.state.ColoreTasto;
    if (p.state.options.on(Option::KeyMovement)) m.lblTasto[k].on = false;
}

}  // namespace velondo::ui
