#include "payments/StatisticsMenus.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "payments/Export.h"
#include "payments/frmSum.h"

namespace payments {

void installStatisticsMenus(core::PanelHost& host) {
    core::PanelHost* h = &host;
    host.setMenuHandler(QStringLiteral("menuSum"), [h] { showSum(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuDataOut"), [] { menuDataOut(core::DBConn()); });
}

}  // namespace payments
