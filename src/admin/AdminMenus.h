#pragma once
// The reference-data dialogs of the main window's menus: 學籍資料整批匯入 (also opened by the
// window's load when the roster is empty) and 報檢職類設定.

namespace core {
class PanelHost;
}

namespace admin {

// Sets the handlers of menuDataIn (frmExcelIn), menuPRF (frmPRFSet), menuDataOneIn
// (frmDataOneIn), menuWeakEdit (frmWeakIDEdit) and menuDelDataBase (frmDelData).
void installAdminMenus(core::PanelHost& host);

}  // namespace admin
