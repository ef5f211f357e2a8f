#pragma once
// The end of the session: SIGTERM (a logout, a shutdown) and SIGINT end the program as one
// of its events, so that the student's options and name are written as at the exit.
#include "core/program.h"
#include "view/qt_adapters.h"

namespace velondo::view {

// Installs the signal handlers. A file or print dialog open at that moment is cancelled
// (its flow goes on as after "Annulla"), then the program ends; the process exits with 0.
void EndOnSignals(EventGate& gate, Program& program);

}  // namespace velondo::view
