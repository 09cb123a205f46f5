// The one place where the subsystems meet the main window: each subsystem adds its lines here
// (install its panels, set its image array's Click, set its menu items' dialogs, register its
// load-step callbacks). The window itself is never edited for a new panel.

#include "app/Panels.h"

#include "admin/AdminMenus.h"
#include "core/mainwindow/PanelHost.h"
#include "core/mainwindow/frmAccountMain.h"
#include "payments/PayPanels.h"
#include "printing/SlipSearch.h"
#include "registration/PersonAddPanel.h"
#include "registration/PersonSwitcher.h"

namespace app {

void plugPanels(core::PanelHost& host) {
    (void)host;
    // One block per subsystem below, e.g.
    //   host.installPanel("picPay(0)", new payments::PayPanel, [] { ... reset ... });
    //   host.setImageClick("imgPay", [&host](int i) { ... });
    //   host.setMenuHandler("menuSum", [&host] { payments::showSum(host.dialogParent()); });

    // Individual group: bill search, slip print panel and the imgPerson switcher; group slips.
    registration::installAddPanel(host);
    registration::installPersonGroup(host);
    printing::installGroupPrintPanel(host);

    // Payment group: manual entry, post office file, reconciliation report.
    payments::installPaymentGroup(host);

    // Reference data: roster import (menuDataIn, also the empty-roster reminder), trades and fees.
    admin::installAdminMenus(host);
}

core::PanelHost* openMainWindow() {
    auto* w = new core::frmAccountMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    plugPanels(*w);
    w->load();
    w->show();
    return w;
}

}  // namespace app
