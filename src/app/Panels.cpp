// The one place where the subsystems meet the main window: each subsystem adds its lines here
// (install its panels, set its image array's Click, set its menu items' dialogs, register its
// load-step callbacks). The window itself is never edited for a new panel.

#include "app/Panels.h"

#include "admin/AdminMenus.h"
#include "classgroup/GroupPanel.h"
#include "classgroup/VunroSwitcher.h"
#include "core/mainwindow/PanelHost.h"
#include "core/mainwindow/frmAccountMain.h"
#include "payments/PayPanels.h"
#include "payments/StatisticsMenus.h"
#include "printing/BlankFormsPanel.h"
#include "printing/ClassPrint.h"
#include "printing/ClassStatsPanel.h"
#include "printing/OverduePanel.h"
#include "printing/SlipSearch.h"
#include "registration/PersonAddPanel.h"
#include "registration/PersonSwitcher.h"
#include "registration/TopUpPanel.h"

#include <QGuiApplication>

namespace app {

void plugPanels(core::PanelHost& host) {
    (void)host;
    // One block per subsystem below, e.g.
    //   host.installPanel(core::panels::PayEntry, new payments::PayPanel, [] { ... reset ... });
    //   host.setImageClick("imgPay", [&host](int i) { ... });
    //   host.setMenuHandler("menuSum", [&host] { payments::showSum(host.dialogParent()); });

    // Individual group: bill search, slip print panel and the imgPerson switcher; group slips.
    registration::PersonAddPanel* add = registration::installAddPanel(host);
    registration::installPersonGroup(host, add);
    registration::installTopUpPanel(host);
    printing::installGroupPrintPanel(host);
    // On-site group: picGroup(0) and the imgGroup switcher (index 2 opens the slip panel above).
    classgroup::installGroupPanel(host);

    // Class group: the class registration panel picVunro(0) and the imgVunro switcher.
    classgroup::installClassGroup(host);
    // Class group: slips, forms and sign-off sheets of chosen classes or students (picVunro(1)).
    printing::installClassPrintPanel(host);
    // Class group: payment statistics, blank registration forms, overdue slip reprint (picVunro(2..4)).
    printing::installClassStatsPanel(host);
    printing::installBlankFormsPanel(host);
    printing::installOverduePanel(host);

    // Payment group: manual entry, post office file, reconciliation report.
    payments::installPaymentGroup(host);

    // Statistics dialog (menuSum) and the export of the registrations (menuDataOut).
    payments::installStatisticsMenus(host);

    // Reference data: roster import (menuDataIn, also the empty-roster reminder), trades and fees.
    admin::installAdminMenus(host);
}

core::PanelHost* openMainWindow() {
    auto* w = new core::frmAccountMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    plugPanels(*w);
    // The load may open dialogs (the empty-roster import) while no main window is on screen yet
    // and frmSet is already hidden; closing any box then would look to Qt like closing the last
    // window and end the program. The window's own close ends it again once it is shown.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    w->load();
    w->show();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    return w;
}

}  // namespace app
