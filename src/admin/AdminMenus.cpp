#include "admin/AdminMenus.h"

#include "admin/frmDataOneIn.h"
#include "admin/frmDelData.h"
#include "admin/frmExcelIn.h"
#include "admin/frmPRFSet.h"
#include "admin/frmWeakIDEdit.h"
#include "core/mainwindow/PanelHost.h"

namespace admin {

void installAdminMenus(core::PanelHost& host) {
    core::PanelHost* h = &host;
    host.setMenuHandler(QStringLiteral("menuDataIn"), [h] { showExcelIn(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuPRF"), [h] { showPRFSet(h->dialogParent()); });
    // The window refills its special-identity combo after frmWeakIDEdit, and asks its own
    // question before frmDelData and returns to the individual group after it.
    host.setMenuHandler(QStringLiteral("menuDataOneIn"), [h] { showDataOneIn(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuWeakEdit"), [h] { showWeakIDEdit(h->dialogParent()); });
    host.setMenuHandler(QStringLiteral("menuDelDataBase"), [h] { showDelData(h->dialogParent()); });
}

}  // namespace admin
