/*
 * Installation consists only of setting up the state files.
 */
#include "storage/install.h"

#include "storage/profile_files.h"
#include "storage/state_files.h"

namespace velondo::storage {

void Install(Program& program) { InstallStateFiles(program); }

}  // namespace velondo::storage
