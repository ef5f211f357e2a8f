/*
 * Adds two sound state members to the program's fields under their own names, and loads piano
 * samples before effect sounds.
 */
#include "sound/install.h"

#include "sound/sound.h"

namespace velondo::sound {

void Install(Program& p) {
    p.fields.add("NotaPremuta", p.state.NotaPremuta);
    p.fields.add("SuonaNota", p.state.SuonaNota);
}

void LoadSounds(Program& p) {
    LoadPianoSamples(p);
    LoadEffectSounds(p);
}

}  // namespace velondo::sound
