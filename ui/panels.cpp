/*
 * Sets a panel's flag in the state's PanelsShown, then redraws the visibility of all kPanels
 * panels from that value.
 */
#include "ui/panels.h"

namespace velondo::ui {

void ShowPanel(Program& p, Panel panel, bool shown) {
    p.state.panels.set(panel, shown);
    PresentPanels(p.state.panels, p.main);
}

void PresentPanels(const PanelsShown& panels, MainWindow& m) {
    for (int i = 0; i < kPanels; ++i) {
        const auto panel = static_cast<Panel>(i);
        m.panel(panel).visible = panels.shown(panel);
    }
}

}  // namespace velondo::ui
