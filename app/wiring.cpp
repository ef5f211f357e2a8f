#include "app/wiring.h"

#include "app/install.h"
#include "drill/drill.h"
#include "drill/install.h"
#include "exercise/install.h"
#include "flow/flows.h"
#include "input/input.h"
#include "journal/export.h"
#include "journal/recording.h"
#include "microphone/microphone.h"
#include "notation/install.h"
#include "print/install.h"
#include "sound/install.h"
#include "sound/sound.h"
#include "storage/install.h"
#include "ui/install.h"
#include "ui/keyboard.h"

namespace velondo {

void InstallAll(Program& program) {
    // Lower layers first: a later Install may refine the design an earlier one set.
    notation::Install(program);
    sound::Install(program);
    ui::Install(program);
    exercise::Install(program);
    drill::Install(program);
    journal::Install(program);
    journal::InstallExport(program);
    storage::Install(program);
    flow::Install(program);
    print::Install(program);
    app::Install(program);

    // A key press is shared by three subsystems, in this order: the keyboard lights the
    // key, the sound layer sounds it, the drill judges it (input::PressKey).
    // A MIDI keyboard and the computer keyboard press the keys the same way.
    input::Install(program);
    microphone::Install(program);
    program.handlers.add("lblTasto", "MouseDown", [](Program& p, const Event& e) {
        input::PressKey(p, notation::KeyNumber{e.index});
    });
    program.handlers.add("lblTasto", "MouseUp", [](Program& p, const Event& e) {
        input::ReleaseKey(p, notation::KeyNumber{e.index});
    });
}

}  // namespace velondo
