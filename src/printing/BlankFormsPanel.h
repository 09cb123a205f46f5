#pragma once
// The blank registration forms: every roster student of the ticked classes, registered or not,
// copied into the work table 空白報名總表列印用 and printed on the registration summary
// ("VS") or the registration survey sheet ("VSC").

#include "printing/CheckListView.h"
#include "printing/RosterClasses.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace core {
class PanelHost;
}

namespace printing {

// picVunro(3): "列印班級報檢調表(空白報名總表)".
class BlankFormsPanel : public QWidget {
    Q_OBJECT
public:
    explicit BlankFormsPanel(QWidget* parent = nullptr);

    // Opening the panel: empties the list and the combos, shows the class combo, puts "全部"
    // into the subject combo and fills the departments. Raises db::DbError.
    void reset();

    QComboBox* cmbSpaceDepart = nullptr;
    QComboBox* cmbSpaceSub = nullptr;
    QComboBox* cmbSpaceGrade = nullptr;
    QComboBox* cmbSpaceClass = nullptr;
    QLabel* lblSpaceClass = nullptr;
    CheckListView* lvPrintSpace = nullptr;
    CheckRows<RosterClass>* spaceRows = nullptr;  // the rows of lvPrintSpace
    std::array<QPushButton*, 2> cmdSelectKind{};  // cmdSelectKind(2), cmdSelectKind(3)
    std::array<QPushButton*, 2> cmdPrintSpace{};

    void cmbSpaceDepart_Click();
    void cmbSpaceSub_Click();
    void cmbSpaceGrade_Click();
    void cmbSpaceClass_Click();
    void cmdPrintSpace_Click(int index);
};

// Installs picVunro(3) in the main window; its reset is BlankFormsPanel::reset.
void installBlankFormsPanel(core::PanelHost& host);

}  // namespace printing
