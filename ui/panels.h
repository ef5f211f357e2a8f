#pragma once
// The panels over the staff area (FraSpiegazioni). Which are shown is a value of the state
// (PanelsShown): ShowPanel is the one way to open or close a panel, and what a handler
// needs to know about the panels it asks the value.
#include "core/program.h"

namespace velondo::ui {

// Opens or closes a panel and draws it.
void ShowPanel(Program& p, Panel panel, bool shown);
inline bool PanelShown(const Program& p, Panel panel) { return p.state.panels.shown(panel); }

// Draws every panel's visibility from the value.
void PresentPanels(const PanelsShown& panels, MainWindow& m);

}  // namespace velondo::ui
