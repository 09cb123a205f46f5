#pragma once
// Registrations and payments per class of one department: how many students of each class
// have registered and how many have paid, and for ticked classes the class payment-status
// list ("VCP") or the class registration list ("VCPP").

#include "printing/CheckListView.h"
#include "printing/ClassPayments.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

namespace core {
class PanelHost;
}

namespace printing {

// picVunro(2): "各班報檢統計".
class ClassStatsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ClassStatsPanel(QWidget* parent = nullptr);

    // Opening the panel: empties the combo and the list, fills the departments of the roster.
    // Raises db::DbError.
    void reset();

    QComboBox* cmbViewVunro = nullptr;
    CheckListView* lvViewVunro = nullptr;
    CheckRows<ClassPayment>* viewRows = nullptr;  // the rows of lvViewVunro
    std::array<QPushButton*, 2> cmdSelectKind{};  // cmdSelectKind(6), cmdSelectKind(7)
    std::array<QPushButton*, 2> cmdPrintPayList{};

    void cmbViewVunro_Click();
    void cmdPrintPayList_Click(int index);
};

// Installs picVunro(2) in the main window; its reset is ClassStatsPanel::reset.
void installClassStatsPanel(core::PanelHost& host);

}  // namespace printing
