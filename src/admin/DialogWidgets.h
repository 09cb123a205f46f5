#pragma once
// What the administration dialogs share beyond the widget kit (platform/ui/Widgets.h): the
// captions and titles of the code-list dialogs.

#include <QString>

namespace admin {

// The texts the code-list dialogs (trades, special identities) share: their first button reads
// AddCaption or SaveCaption as the dialog adds or edits, and so tells the mode.
namespace listedit {
inline const QString AddCaption = QStringLiteral("新增資料");
inline const QString SaveCaption = QStringLiteral("回存修改資料");
inline const QString AbandonCaption = QStringLiteral("放棄修改");
inline const QString DeleteCaption = QStringLiteral("刪除選取資料");
// The title of the boxes of a refused entry; shorter than the program's error title (ui::ErrorTitle).
inline const QString EntryCheckTitle = QStringLiteral("錯誤....");
inline const QString ConfirmTitle = QStringLiteral("確認........");
}  // namespace listedit

}  // namespace admin
