#include "payments/StatisticsMenus.h"

#include "core/mainwindow/PanelHost.h"
#include "payments/Export.h"
#include "payments/frmSum.h"

namespace payments {

void installStatisticsMenus(core::PanelHost& host) {
    core::PanelHost* h = &host;
    host.setMenuHandler(QStringLiteral("menuSum"), [h] { showSum(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuDataOut"), [] { menuDataOut(); });
}

}  // namespace payments
