#pragma once
// The message box over the logo (fraLogo) and its messages. The box is a value of the
// state (MessageBox); these functions are the only ones that change it, and each draws it
// again. Whoever needs to know what the box says asks the value.
#include <string>

#include "core/program.h"

namespace velondo::ui {

// Shows message m with the given text, hiding the one shown before, and opens the box.
void ShowMessage(Program& p, Message m, std::string text);
// Changes the text message m keeps, shown or not.
void SetMessageText(Program& p, Message m, std::string text);
// Hides message m if it is the one shown; the box stays open or closed as it is.
void HideMessage(Program& p, Message m);
// Closes the box with the message it shows.
void CloseMessageBox(Program& p);
// An input's message needs the box: it is opened if closed, and remembered as opened so.
void OpenBoxForInput(Program& p);
// The input's message is gone: a box it opened closes unless a drill message shows now.
void CloseBoxForInput(Program& p);

// Draws the box and its labels from the value: only the shown message is visible.
void PresentMessageBox(const MessageBox& box, MainWindow& m);

// The box and its labels as designed; the box starts closed.
void DesignMessageBox(Program& p);

}  // namespace velondo::ui
