/*
 * Connects the imgPerson buttons to the four panels they show. installPersonGroup creates the
 * search and print panels, hands them to the host and registers a click handler holding the panel
 * pointers; on a click that handler first brings the chosen panel to the front, then prepares it
 * through its pointer or through the host's reset.
 */
#include "registration/PersonSwitcher.h"

#include "core/mainwindow/PanelHost.h"
#include "printing/SlipSearch.h"
#include "registration/PersonAddPanel.h"
#include "registration/Search.h"

namespace registration {

void imgPerson_Click(core::PanelHost& host, const PersonPanels& panels, int index) {
    switch (index) {
    case 0:
        host.bringToFront(core::panels::PersonAdd);
        if (panels.add) {
            // Sets the focus only while the window is shown (not during its load).
            panels.add->reset();
            break;
        }
        // Reached only without an add panel: the break inside the if ends this case first, so the
        // reset never follows it.
        host.resetPanel(core::panels::PersonAdd);
        break;
    case 1:
        host.bringToFront(core::panels::PersonSearch);
        if (panels.search)
            panels.search->open();
        break;
    case 2:
        host.bringToFront(core::panels::PersonPrint);
        if (panels.print)
            panels.print->open();
        break;
    case 3:
        host.bringToFront(core::panels::PersonTopUp);
        host.resetPanel(core::panels::PersonTopUp);
        break;
    }
}

void installPersonGroup(core::PanelHost& host, PersonAddPanel* add) {
    core::PanelHost* h = &host;
    // The struct is copied into the click handler, so it outlasts this call; the host is held by
    // pointer and must live as long as both lambdas.
    const PersonPanels panels{add, new SearchPanel,
                              new printing::PersonPrintPanel([h]() -> qint16& { return h->ShowNoDataMsg(); })};
    host.installPanel(core::panels::PersonSearch, panels.search);
    host.installPanel(core::panels::PersonPrint, panels.print);
    host.setImageClick(QStringLiteral("imgPerson"), [h, panels](int index) { imgPerson_Click(*h, panels, index); });
}

}  // namespace registration
