#pragma once
// The profile in use and its file: the values a profile file holds are taken from the
// program to write it, and put back and drawn when one is read. A file is read whole and
// checked (storage/profile_lines.h) before any value of the program changes.
#include <string>

#include "core/program.h"
#include "storage/profile_lines.h"

namespace velondo::storage {

// What the program would write as its profile now.
ProfileValues CurrentProfile(const Program& p);
// The file of the current profile: 549 lines, Windows-1252, CR LF.
std::string ProfileBytes(const Program& p);
// Puts checked values into the program and draws them; what a profile does not hold (the
// trial just entered, the slot under the mouse) stays as it was.
void ApplyProfile(Program& p, const ProfileValues& values);

}  // namespace velondo::storage
