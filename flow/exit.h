#pragma once
// The exit: the question, the save prompt it may open for unsaved results, the goodbye.
#include <string_view>

#include "core/program.h"

namespace velondo::flow {

// The exit: the option bar's exit button, the panel's "Sì" and "No", the goodbye.
void ExitButtonClick(Program& p);
void ExitAnswerClick(Program& p, int index);
void Farewell(Program& p);
void ExitTimer(Program& p);
// The desktop asks the main window to close (its close button, Alt+F4): the exit question,
// as the exit button asks it; the window stays until the student has answered.
void CloseRequested(Program& p);
// The session ends the program (SIGTERM): the small state files are written as at the exit.
void EndSession(Program& p);
// Handlers of the exit: the exit button, "Sì"/"No", TmrEsci.
void InstallExit(Program& p);

// "Alla prossima!" … "Ti aspetto!" by index 1..8.
std::string_view FarewellText(int index);

}  // namespace velondo::flow
