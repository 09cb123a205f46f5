#pragma once
// The start-up window and the settings dialog: its load opens the data file (asking for
// another path until the open succeeds) and fills the public settings; its buttons edit the
// one row of 系統參數 and lead into the main window.

#include "platform/db/Db.h"

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace core {

class frmSet : public QWidget {
    Q_OBJECT
public:
    explicit frmSet(QWidget* parent = nullptr);
    ~frmSet() override;

    // Shows the main window without waiting for it; set by the program. 進入系統 calls it after
    // hiding frmSet and closes frmSet afterwards.
    static std::function<void()> showMainWindow;

    // The start-up sequence; ends with frmSet on screen. False when the program was ended
    // from the path dialog (then nothing is shown).
    bool load();

    // Inverts the enabled state of the parameter controls and locks the post office and name
    // boxes: called once to enter and once to leave the edit mode.
    void ChgEnable();

    bool inEditMode() const;

    QLineEdit* txtYear = nullptr;
    QComboBox* cmbSchool = nullptr;
    // (0) to (2): the individual deadline's year, month, day; (3) to (5): the group's.
    std::array<QComboBox*, 6> cmbPayEnd{};
    // (0) 郵局單位代碼, (1) 二萬元以下代收項目代碼, (2) 四萬元以下代收項目代碼, (3) 郵局技檢專戶帳號
    std::array<QLineEdit*, 4> txtBarCode{};
    QPushButton* cmdBarCodeChg = nullptr;
    // (0) 出納組長, (1) 會計主任, (2) 校長
    std::array<QLineEdit*, 3> txtName{};
    QPushButton* cmdName = nullptr;
    // (0) 進入系統, (1) 變更參數 / 確定修改, (2) 放棄修改
    std::array<QPushButton*, 3> cmdSure{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void centre();
    void cmdSure_Click(int index);
    void enterSystem();
    void enterEditMode();
    void leaveEditMode();
    void saveSettings();
    void abandonChanges();
    void txtYear_Change();
    // The three entry checks on the first `deadlineCombos` deadline combos.
    bool entryChecks(int deadlineCombos);
    // Selects a 7-character ROC date's year, month and day in the combos from `first` on.
    void selectDeadline(int first, const QString& date);
    QString joinedDeadline(int first) const;
    // The public settings from the boxes, as a save or an abandon leaves them.
    void settingsFromControls(const QString& schoolNo);

    // The settings recordset: the row of 系統參數 as last read.
    db::Recordset settingsRow_;
    // Whether the load found a test year to fill the group deadline's year list with. Until
    // it did (first use), the year box fills that list too, or the group deadline could not
    // be set before a restart.
    bool groupYearsFromStart_ = false;
};

}  // namespace core
