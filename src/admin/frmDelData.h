#pragma once
// The deletion of all registration data, guarded by a six-character code drawn at each
// opening that the operator must type back.

#include "admin/DeleteData.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace admin {

class frmDelData : public QDialog {
    Q_OBJECT
public:
    // random: the source the code is drawn from (the clock-seeded generator unless given).
    explicit frmDelData(QWidget* parent = nullptr, UniformRandom random = {});

    // The event handlers, as the controls run them.
    void cmdOK_Click();
    void cmdCancel_Click();

    QString confirmationCode() const;

private:
    QLabel* lblChk = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Opens the dialog modally over parent (menuDelDataBase; the window asks its own question
// first).
void showDelData(QWidget* parent = nullptr);

}  // namespace admin
