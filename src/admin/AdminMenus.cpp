#include "admin/AdminMenus.h"

#include "admin/frmExcelIn.h"
#include "admin/frmPRFSet.h"
#include "core/mainwindow/PanelHost.h"

namespace admin {

void installAdminMenus(core::PanelHost& host) {
    core::PanelHost* h = &host;
    host.setMenuHandler(QStringLiteral("menuDataIn"), [h] { showExcelIn(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuPRF"), [h] { showPRFSet(h->dialogParent()); });
}

}  // namespace admin
