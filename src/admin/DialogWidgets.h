#pragma once
// The pieces the administration dialogs build themselves from: the dialog's name and title, its
// bold centred heading, named widgets, the trade-style list, and the right-aligned button rows.
// The label that names an input is printing::labelFor.

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace admin {

// The texts the code-list dialogs (trades, special identities) share: their first button reads
// AddCaption or SaveCaption as the dialog adds or edits, and so tells the mode.
namespace listedit {
inline const QString AddCaption = QStringLiteral("新增資料");
inline const QString SaveCaption = QStringLiteral("回存修改資料");
inline const QString AbandonCaption = QStringLiteral("放棄修改");
inline const QString DeleteCaption = QStringLiteral("刪除選取資料");
inline const QString ErrorTitle = QStringLiteral("錯誤....");
inline const QString ConfirmTitle = QStringLiteral("確認........");
}  // namespace listedit

// w with its objectName set; returns w.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The dialog's objectName, window title, and modality.
void setUpDialog(QDialog* dialog, const QString& name, const QString& title);

// The dialog's heading "lblTitle": its text bold, 1.6 times the usual size, centred, added to main.
QLabel* addHeading(QVBoxLayout* main, const QString& text, QWidget* parent);

// A read-only list of whole rows, one picked at a time, under the given column headers.
QTreeWidget* makeRowList(const QString& name, const QStringList& headers, QWidget* parent);

// A push button that is never the dialog's default: Enter in a box of the dialog does not press
// it (Enter on the button itself does, as on every focused button).
QPushButton* plainButton(const QString& caption, const QString& name, QWidget* parent);

// The buttons in a row, pushed to the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// buttons[i] = a plain button captions[i] named name(i), a click running click(i), all in a row
// pushed to the right.
QHBoxLayout* commandRow(std::span<QPushButton*> buttons, const QString& name, const QStringList& captions,
                        QWidget* dialog, const std::function<void(int)>& click);

}  // namespace admin
