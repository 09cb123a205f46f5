#include "classgroup/VunroSwitcher.h"

#include "classgroup/VunroPanel.h"
#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/PanelHost.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace classgroup {

void imgVunro_Click(core::PanelHost& host, int index) {
    if (index < 0 || index > 4)
        return;
    const QString name = QStringLiteral("picVunro(%1)").arg(index);
    switch (index) {
    case 0:
        host.bringToFront(name);
        if (auto* panel = dynamic_cast<VunroPanel*>(host.panel(name)))
            panel->reset();
        break;
    case 1:
        // The print panel's reset empties it, runs its mode Click with ShowNoDataMsg at 0 (no
        // "nothing to print" box while it opens) and leaves the flag at 1 for later choices.
        host.bringToFront(name);
        host.resetPanel(name);
        break;
    default:
        host.bringToFront(name);
        host.resetPanel(name);
        break;
    }
}

void installClassGroup(core::PanelHost& host) {
    auto* panel = new VunroPanel(&host);
    host.installPanel(QStringLiteral("picVunro(0)"), panel, [panel] { panel->reset(); });
    host.onExemptionYears([panel](const core::ExemptionYears& years) {
        std::array<QAbstractButton*, 4> options;
        for (int i = 0; i < 4; ++i)
            options[i] = panel->optDstngYearC[i];
        core::applyExemptionYears(options, years);
    });
    core::PanelHost* h = &host;
    host.setImageClick(QStringLiteral("imgVunro"), [h](int index) { imgVunro_Click(*h, index); });
}

}  // namespace classgroup
