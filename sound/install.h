#pragma once
namespace velondo {
struct Program;
}

namespace velondo::sound {

// Registers this subsystem's handlers and state field names, and sets the design of the
// controls it owns.
void Install(Program& program);

// The piano samples, then the effects.
void LoadSounds(Program& p);

}  // namespace velondo::sound
