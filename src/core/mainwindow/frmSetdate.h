#pragma once
// The pay deadline dialog: changes the individual (PayDateKind 0) or the group deadline.

#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace core {

class frmSetdate : public QDialog {
    Q_OBJECT
public:
    explicit frmSetdate(QWidget* parent = nullptr);

    // (0) year, (1) month "01".."12", (2) day "01".."31"
    std::array<QComboBox*, 3> cmbPayEnd{};
    // (0) 確定修改, (1) 不修改
    std::array<QPushButton*, 2> cmdSure{};

    void cmdSure_Click(int index);

private:
    void load();
};

}  // namespace core
