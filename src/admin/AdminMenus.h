#pragma once
// The reference-data dialogs of the main window's menus: 學籍資料整批匯入 (also opened by the
// window's load when the roster is empty) and 報檢職類設定.

namespace core {
class PanelHost;
}

namespace admin {

// Sets the handlers of menuDataIn (frmExcelIn) and menuPRF (frmPRFSet).
void installAdminMenus(core::PanelHost& host);

}  // namespace admin
