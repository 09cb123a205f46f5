#pragma once

namespace core {
class PanelHost;
}

namespace app {

// Plugs every subsystem's panels, image-button handlers, menu dialogs and load-step callbacks
// into the main window. Runs once, after the window's widgets exist and before its load.
void plugPanels(core::PanelHost& host);

// Creates the main window, plugs the panels in, runs its load (which may first show the
// empty-roster reminder and the import) and shows it; the window deletes itself when closed.
core::PanelHost* openMainWindow();

}  // namespace app
