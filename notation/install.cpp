/*
 * Registers the key labels and the chosen clef as named fields, starts the keyboard in the Acuta
 * register, and binds the three register buttons to relabel keys 1..49.
 */
#include "notation/install.h"

#include "notation/notation.h"

namespace velondo::notation {

void Install(Program& p) {
    p.fields.add("PosizioneNota", p.state.settings.keyLabels);
    p.fields.add("ChiaveScelta", p.state.settings.clef);

    // Built-in register until the default profile brings its own labels.
    SetKeyboardRegister(p.state.settings.keyLabels, Register::Acuta);
    p.state.settings.keyLabels[0] = "DO1";
    p.state.settings.keyLabels[50] = "";

    // Relabelling is enough: CurrentRegisterOffset reads the register back from the label of key
    // 1.
    p.handlers.add("cmdEstensioneGrave", "Click", [](Program& prog, const Event&) {
        SetKeyboardRegister(prog.state.settings.keyLabels, Register::Grave);
    });
    p.handlers.add("cmdEstensioneMedia", "Click", [](Program& prog, const Event&) {
        SetKeyboardRegister(prog.state.settings.keyLabels, Register::Media);
    });
    p.handlers.add("cmdEstensioneAcuta", "Click", [](Program& prog, const Event&) {
        SetKeyboardRegister(prog.state.settings.keyLabels, Register::Acuta);
    });
}

}  // namespace velondo::notation
