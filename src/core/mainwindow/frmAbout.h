#pragma once
// The About box: the program's version and the office that runs it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // "版本 1.0.0" from the application's version (major.minor.revision; missing parts 0).
    static QString versionText(const QString& applicationVersion);

    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
};

}  // namespace core
