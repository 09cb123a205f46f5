#pragma once
// picPerson(0), "新增個別報名資料": one student's registration for one trade. The ID number
// finds the student in the roster, the trade code the trade; the exemption type and year,
// the welding sub-items and a special identity with its subsidies set the fee; "確定報檢"
// turns the entries into a bill and offers to print its slip at once.

#include "registration/FeeEntry.h"
#include "registration/PersonBill.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class PanelHost;
}

namespace registration {

class PersonAddPanel : public QWidget {
    Q_OBJECT
public:
    explicit PersonAddPanel(QWidget* parent = nullptr);

    // The shared trade, exemption, identity and fee controls.
    FeeEntry* fee = nullptr;

    std::array<QLineEdit*, 1> txtAddData{};
    QLineEdit* txtAddName = nullptr;
    QLineEdit*& txtAddPRF;
    QLabel*& lblPersonPRFName;
    QComboBox*& cmbDstng;
    std::array<QRadioButton*, 4>& optDstngYear;
    std::array<QCheckBox*, 3>& chk00400;
    QCheckBox*& chkSpecial;
    QComboBox*& cmbSpecial;
    std::array<QCheckBox*, 3>& chkPersonHelp;
    QLabel* lblSetPRF = nullptr;
    std::array<QLabel*, 5>& lblPersonMoney;
    QPushButton* cmdAddPerson = nullptr;

    // The cleared state, as opening the panel from its image button leaves it: empty ID box
    // (enabled, focused when the window is shown), everything else empty, unticked, disabled.
    void reset();

    // The fee rule on this panel.
    void SetMoney() { fee->SetMoney(); }

    // The handlers.
    void txtAddData_Change();
    void cmdAddPerson_Click();

    // Paints a box in the scroll-bar colour while disabled, the window colour when enabled.
    static void paintBox(QWidget* w, bool enabled);

private:
    PersonEntry entry() const;
    // The focus to the box a refusal names.
    void focusField(EntryField field);
};

// Puts the add panel at picPerson(0) of the main window, with the load steps that give it its
// exemption years and its identity list, and makes its fees the ones the host's recomputeFees
// recomputes. Returns the panel (the window owns it).
PersonAddPanel* installAddPanel(core::PanelHost& host);

}  // namespace registration
