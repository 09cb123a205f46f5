/*
 * Switches the class function group between its five panels and wires the group into the main
 * window. installClassGroup creates the registration panel once and gives the host three callbacks
 * that share that pointer: the panel's reset, the captions of its year options, and the image
 * click. A click then runs imgVunro_Click, which brings the chosen panel to the front before
 * resetting it; an index outside 0 to 4 does nothing.
 */
#include "classgroup/VunroSwitcher.h"

#include "classgroup/VunroPanel.h"
#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/PanelHost.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace classgroup {

void imgVunro_Click(core::PanelHost& host, VunroPanel* registration, int index) {
    switch (index) {
    case 0:
        host.bringToFront(core::panels::ClassRegistration);
        if (registration)
            registration->reset();
        break;
    case 1:
        // The print panel's reset empties it, runs its mode Click with ShowNoDataMsg at 0 (no
        // "nothing to print" box while it opens) and leaves the flag at 1 for later choices.
        host.bringToFront(core::panels::ClassPrint);
        host.resetPanel(core::panels::ClassPrint);
        break;
    case 2:
        host.bringToFront(core::panels::ClassStats);
        host.resetPanel(core::panels::ClassStats);
        break;
    case 3:
        host.bringToFront(core::panels::ClassBlankForms);
        host.resetPanel(core::panels::ClassBlankForms);
        break;
    case 4:
        host.bringToFront(core::panels::ClassOverdue);
        host.resetPanel(core::panels::ClassOverdue);
        break;
    }
}

void installClassGroup(core::PanelHost& host) {
    auto* panel = new VunroPanel(&host);
    host.installPanel(core::panels::ClassRegistration, panel, [panel] { panel->reset(); });
    host.onExemptionYears([panel](const core::ExemptionYears& years) {
        // The pointers are copied one by one because a std::array of QRadioButton pointers does
        // not convert to one of QAbstractButton pointers.
        std::array<QAbstractButton*, 4> options;
        for (int i = 0; i < 4; ++i)
            options[i] = panel->optDstngYearC[i];
        core::applyExemptionYears(options, years);
    });
    core::PanelHost* h = &host;
    host.setImageClick(QStringLiteral("imgVunro"), [h, panel](int index) { imgVunro_Click(*h, panel, index); });
}

}  // namespace classgroup
