#pragma once
// The path dialog the start-up shows after a failed open: the operator names the data file to
// try next, or ends the program.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace core {

class frmDataBase : public QDialog {
    Q_OBJECT
public:
    explicit frmDataBase(QWidget* parent = nullptr);

    // True once 離開程式 ended the program (under a test hook the call returns).
    bool endedProgram() const { return endedProgram_; }

    QPlainTextEdit* lblDataBase = nullptr;
    QToolButton* cmdOpen = nullptr;
    QPushButton* cmdSure = nullptr;
    QPushButton* cmdCancel = nullptr;

    static const QString kFilter;

private:
    void cmdOpen_Click();
    void cmdSure_Click();
    void cmdCancel_Click();

    bool endedProgram_ = false;
};

}  // namespace core
