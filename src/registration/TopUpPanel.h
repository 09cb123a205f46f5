#pragma once
// picPerson(3), "個人差額補繳設定": top-up bills for a fee difference an applicant still owes.
// The operator adds a bill, loads a listed one by double-click to save or abandon an edit,
// deletes the loaded bill (archived first) and prints the slips of the ticked bills.

#include "registration/TopUpBill.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core {
class PanelHost;
}

namespace registration {

class TopUpPanel : public QWidget {
    Q_OBJECT
public:
    explicit TopUpPanel(QWidget* parent = nullptr);

    QLineEdit* txtSerial = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtMoney = nullptr;
    QLineEdit* txtNote = nullptr;
    std::array<QComboBox*, 3> cmbPayEnd{};
    // 0 add / save the loaded bill, 1 abandon the edit, 2 delete the loaded bill, 3 print.
    std::array<QPushButton*, 4> cmdEdit{};
    QTreeWidget* lvView = nullptr;

    // What the image button does: every top-up bill, newest first, and the next serial.
    void open();
    // After an add, a save, a deletion and a refused entry: the unpaid bills, highest serial
    // first, and the next serial.
    void refresh();

    void cmdEdit_Click(int index);
    void lvView_DblClick();

    // True while a listed bill is loaded ("回存修改").
    bool editing() const;
    // The deadline as the three combos give it, yyymmdd.
    QString deadline() const;

private:
    topup::TopUpEntry entry() const;
    void add();
    void save();
    void abandon();
    void remove();
    void print();
    // Back to adding: caption, buttons, empty boxes, the deadline of today.
    void leaveEdit();
    // The loaded bill is gone: back to adding, and the panel refreshed.
    void endEditOfMissingBill();
    void clearBoxes();
    // After the incomplete-entry box: the focus to the first empty box.
    void focusFirstEmpty();
    void showRows(const QVector<topup::TopUpRow>& rows);
    // The serial box, left alone while a bill is loaded (the save and delete find it by it).
    void setSerial(const QString& serial);
    // Picks one deadline part; a part missing from its list (a deadline year that is no
    // longer offered) is added for as long as the bill stays loaded.
    void selectPart(int i, const QString& text);
    void dropExtraParts();

    QString loadedCode_;
    std::array<QString, 3> extraPart_;
};

// Puts the panel at picPerson(3) (reset = open()) and lets the main window's load fill its
// deadline years.
void installTopUpPanel(core::PanelHost& host);

}  // namespace registration
