/*
 * Lets the operator key in one student record, with the roster rules object doing the reading and
 * writing. A 10-character ID triggers a look-up that either loads the stored student and switches
 * to edit mode or empties the other boxes for a new one. Department, subject, year and class form
 * a chain: a change in one refills the list of the next, so code that sets them must go from the
 * top down. The caption of cmdSure is the only record of the mode, and a completed save or delete
 * resets the form to add mode.
 */
#include "admin/frmDataOneIn.h"

#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/text/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace admin {

namespace {

// These two captions double as the mode flag that inEditMode reads, so they must stay different
// from each other, and cmdSure must not be given a third text while a student is being edited.
const QString AddCaption = QStringLiteral("確定新增");
const QString EditCaption = QStringLiteral("確定修改");
// The title of the boxes of a refused record: the program's error title (ui::ErrorTitle) one stop shorter.
const QString RecordCheckTitle = QStringLiteral("錯誤......");
const QString UnreadText = QStringLiteral("學籍資料無法讀取！");
const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");

}  // namespace

// Builds the controls, then connects the handlers, then loads the school address and the
// departments. rules_ is made first from the shared connection, because the handlers and the load
// both go through it.
frmDataOneIn::frmDataOneIn(QWidget* parent) : QDialog(parent), rules_(core::DBConn()) {
    ui::setUpDialog(this, QStringLiteral("frmDataOneIn"), QStringLiteral("學籍資料維護......"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    auto* main = new QVBoxLayout(this);
    main->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("個人基本資料維護"), 1.6,
                                Qt::AlignCenter));

    // The helpers create each control as a child of the dialog, so Qt deletes the controls with it
    // and the raw member pointers need no cleanup.
    auto line = [this](const QString& name) { return ui::named(new QLineEdit(this), name); };
    auto combo = [this](const QString& name, bool editable) {
        auto* c = ui::combo(this, name, 0);
        c->setEditable(editable);
        if (editable) {
            // The lists only offer choices: no completion while typing, and Enter adds nothing.
            c->setCompleter(nullptr);
            c->setInsertPolicy(QComboBox::NoInsert);
        }
        return c;
    };
    auto label = [this](const QString& caption, QWidget* buddy) { return ui::buddyLabel(this, caption, buddy); };
    auto hint = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("color: #0000c0;"));
        return l;
    };

    txtIDNo = line(QStringLiteral("txtIDNo"));
    txtName = line(QStringLiteral("txtName"));
    txtBirthday = line(QStringLiteral("txtBirthday"));
    cmbSex = combo(QStringLiteral("cmbSex"), false);
    // The order matters: index 0 is Male and index 1 is Female, and both the reset and the loading
    // of a student choose by these numbers.
    cmbSex->addItems({Male, Female});
    cmbDepartment = combo(QStringLiteral("cmbDepartment"), true);
    cmbSubject = combo(QStringLiteral("cmbSubject"), true);
    cmbYear = combo(QStringLiteral("cmbYear"), true);
    cmbClass = combo(QStringLiteral("cmbClass"), true);
    txtStdNumber = line(QStringLiteral("txtStdNumber"));
    lblAddNo = ui::label(this, QStringLiteral("lblAddNo"), {});
    lblAddress = ui::label(this, QStringLiteral("lblAddress"), {});
    for (QLabel* l : {lblAddNo, lblAddress}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(60);
    }
    txtAddNo = line(QStringLiteral("txtAddNo"));
    txtAddNo->setMaximumWidth(80);
    txtAddress = line(QStringLiteral("txtAddress"));
    txtMobileTEL = line(QStringLiteral("txtMobileTEL"));
    txtHomeTEL = line(QStringLiteral("txtHomeTEL"));

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(label(QStringLiteral("身分證字號："), txtIDNo), r, 0);
    grid->addWidget(txtIDNo, r, 1);
    grid->addWidget(label(QStringLiteral("姓名："), txtName), r, 2);
    grid->addWidget(txtName, r, 3, 1, 2);
    ++r;
    grid->addWidget(label(QStringLiteral("生日："), txtBirthday), r, 0);
    grid->addWidget(txtBirthday, r, 1);
    grid->addWidget(hint(QStringLiteral("格式：yyymmdd")), r, 2);
    grid->addWidget(label(QStringLiteral("性別："), cmbSex), r, 3);
    grid->addWidget(cmbSex, r, 4);
    ++r;
    grid->addWidget(label(QStringLiteral("部別："), cmbDepartment), r, 0);
    grid->addWidget(cmbDepartment, r, 1);
    grid->addWidget(label(QStringLiteral("科："), cmbSubject), r, 2);
    grid->addWidget(cmbSubject, r, 3, 1, 2);
    ++r;
    grid->addWidget(label(QStringLiteral("年："), cmbYear), r, 0);
    grid->addWidget(cmbYear, r, 1);
    grid->addWidget(hint(QStringLiteral("格式範例：一年級")), r, 2);
    ++r;
    grid->addWidget(label(QStringLiteral("班："), cmbClass), r, 0);
    grid->addWidget(cmbClass, r, 1);
    grid->addWidget(hint(QStringLiteral("格式範例：甲班")), r, 2);
    ++r;
    grid->addWidget(label(QStringLiteral("學號："), txtStdNumber), r, 0);
    grid->addWidget(txtStdNumber, r, 1);
    ++r;
    // The mailing address has no input box, only two labels filled from the school's data, so this
    // caption has no buddy to pass the focus to.
    grid->addWidget(label(QStringLiteral("通訊地址："), nullptr), r, 0);
    auto* mail = new QHBoxLayout;
    mail->addWidget(lblAddNo);
    mail->addWidget(lblAddress, 1);
    mail->addWidget(hint(QStringLiteral("此為學校地址")));
    grid->addLayout(mail, r, 1, 1, 4);
    ++r;
    grid->addWidget(label(QStringLiteral("戶籍地址："), txtAddNo), r, 0);
    auto* home = new QHBoxLayout;
    home->addWidget(txtAddNo);
    home->addWidget(txtAddress, 1);
    grid->addLayout(home, r, 1, 1, 4);
    ++r;
    grid->addWidget(label(QStringLiteral("行動電話："), txtMobileTEL), r, 0);
    grid->addWidget(txtMobileTEL, r, 1);
    grid->addWidget(label(QStringLiteral("電話："), txtHomeTEL), r, 2);
    grid->addWidget(txtHomeTEL, r, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    main->addLayout(grid);

    auto* note = ui::label(this, QStringLiteral("lblNote"),
                           QStringLiteral("若所輸入之資料為原學籍資料之學生，則會將原資料代入各欄位以供修改"));
    note->setWordWrap(true);

    cmdSure = ui::plainButton(this, QStringLiteral("cmdSure"), AddCaption);
    cmdDel = ui::plainButton(this, QStringLiteral("cmdDel"), QStringLiteral("刪除"));
    cmdDel->setEnabled(false);
    cmdEnd = ui::plainButton(this, QStringLiteral("cmdEnd"), QStringLiteral("返回主程式"));
    main->addLayout(ui::buttonRow({cmdSure, cmdDel, cmdEnd}));
    main->addWidget(note);

    connect(txtIDNo, &QLineEdit::textChanged, this, [this] { txtIDNo_Change(); });
    // Click runs what Change runs: a picked item and each keystroke alike.
    connect(cmbDepartment, &QComboBox::editTextChanged, this, [this] { cmbDepartment_Change(); });
    // Picking the item that is already shown changes no text, so editTextChanged stays silent and
    // only activated refills the next list. Picking a different item can run the handler twice,
    // which merely repeats the same refill.
    connect(cmbDepartment, &QComboBox::activated, this, [this] { cmbDepartment_Change(); });
    connect(cmbSubject, &QComboBox::editTextChanged, this, [this] { cmbSubject_Change(); });
    connect(cmbSubject, &QComboBox::activated, this, [this] { cmbSubject_Change(); });
    connect(cmbYear, &QComboBox::editTextChanged, this, [this] { cmbYear_Change(); });
    connect(cmbYear, &QComboBox::activated, this, [this] { cmbYear_Change(); });
    connect(cmdSure, &QPushButton::clicked, this, [this] { cmdSure_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });

    resize(640, 420);

    // The load.
    core::CenterForm(this);
    // Puts the form in add mode before anything is read, so the caption and the delete button are
    // right even when the load below fails.
    ResetField();
    // A failed read is told with UnreadText and the constructor still finishes, so the dialog
    // opens with whatever was loaded up to then.
    ui::guardedSaying(
        UnreadText,
        [&] {
            const SchoolAddress school = rules_.schoolAddress(core::settings().SchoolNo);
            lblAddNo->setText(school.zip);
            lblAddress->setText(school.address);
            // The address is kept in the shared settings as well, because txtIDNo_Change takes it
            // from there when it loads a stored student.
            core::settings().SchoolZipCode = lblAddNo->text();
            core::settings().SchoolAddress = lblAddress->text();
            // Adding items to an empty combo makes the first one current, which would run
            // cmbDepartment_Change. With the signals blocked, the index is set back to -1 and the
            // text blanked, so the list is offered but no department is chosen.
            const QSignalBlocker block(cmbDepartment);
            cmbDepartment->addItems(rules_.departments());
            cmbDepartment->setCurrentIndex(-1);
            cmbDepartment->setEditText(QString());
        },
        {}, ui::Icon::None);
}

// QDialog sends both Esc and the window's close request through here, so the empty body is what
// keeps the dialog open.
void frmDataOneIn::reject() {}

bool frmDataOneIn::inEditMode() const { return cmdSure->text() == EditCaption; }

// Drops the list and the typed text together. The signals are blocked so that emptying one combo
// does not start a refill of the next.
void frmDataOneIn::emptyCombo(QComboBox* combo) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->setEditText(QString());
}

void frmDataOneIn::replaceList(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker block(combo);
    // Clearing an editable combo wipes its text too, so the text is saved first and put back last.
    // In between, addItems would show the first new item; index -1 undoes that. With "甲" typed and
    // a new list of "甲班" and "乙班", the box still shows "甲".
    const QString typed = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void frmDataOneIn::setComboText(QComboBox* combo, const QString& text) {
    // Setting the text runs the combo's Change, as typing does.
    combo->setEditText(text);
}

// Empties all but the ID box and returns to add mode. It is separate from ResetField because a
// look-up that finds nobody must keep the ID just typed.
void frmDataOneIn::emptyStudentBoxes() {
    txtName->clear();
    txtBirthday->clear();
    txtStdNumber->clear();
    txtAddNo->clear();
    txtAddress->clear();
    txtMobileTEL->clear();
    txtHomeTEL->clear();
    cmbSex->setCurrentIndex(0);
    // This one is not blocked, so a change of text runs cmbDepartment_Change and may refill the
    // subject list. The three combos below are therefore emptied after it; the other way round,
    // subjects could be left in the list.
    cmbDepartment->setEditText(QString());
    emptyCombo(cmbSubject);
    emptyCombo(cmbYear);
    emptyCombo(cmbClass);
    cmdSure->setText(AddCaption);
    cmdDel->setEnabled(false);
}

void frmDataOneIn::ResetField() {
    {
        // The ID box is cleared without running txtIDNo_Change, so a reset starts no look-up.
        const QSignalBlocker block(txtIDNo);
        txtIDNo->clear();
    }
    emptyStudentBoxes();
}

// Takes the texts exactly as shown, with no trimming. The mailing fields come from the two school
// labels, so a saved record carries the school's address there and the typed one as the home
// address.
RosterEntry frmDataOneIn::entry() const {
    RosterEntry e;
    e.idNo = txtIDNo->text();
    e.name = txtName->text();
    e.birthday = txtBirthday->text();
    e.sex = cmbSex->currentText();
    e.department = cmbDepartment->currentText();
    e.subject = cmbSubject->currentText();
    e.grade = cmbYear->currentText();
    e.cls = cmbClass->currentText();
    e.studentNo = txtStdNumber->text();
    e.mailZip = lblAddNo->text();
    e.mailAddress = lblAddress->text();
    e.homeZip = txtAddNo->text();
    e.homeAddress = txtAddress->text();
    e.mobileTel = txtMobileTEL->text();
    e.homeTel = txtHomeTEL->text();
    return e;
}

// Runs on each change of the ID box. While the trimmed text is not 10 characters long the other
// boxes and the mode stay as they are, so at the ninth character nothing is read yet.
void frmDataOneIn::txtIDNo_Change() {
    if (text::trimBlanks(txtIDNo->text()).size() != 10)
        return;
    const QString id = RosterRecord::normalizedId(txtIDNo->text());
    // For "a123456789" the normalized text differs, so it is written back and this call ends; the
    // nested call finds both texts equal and goes on. Without the early return the student would
    // be looked up twice.
    if (txtIDNo->text() != id) {
        // The box's own Change runs again with the upper-case text and does the look-up.
        txtIDNo->setText(id);
        return;
    }
    ui::guardedSaying(
        UnreadText,
        [&] {
            const std::optional<RosterEntry> stored = rules_.find(id);
            if (!stored) {
                // No such student is stored: whatever an earlier look-up loaded is removed and the
                // next save will add a record.
                emptyStudentBoxes();
            } else {
                txtName->setText(stored->name);
                txtBirthday->setText(stored->birthday);
                // Anything other than Male, an empty value included, selects the second item.
                cmbSex->setCurrentIndex(stored->sex == Male ? 0 : 1);
                // The four combos are set from the top of the chain down. Each one's handler reads
                // the boxes above it to refill the next list, and replaceList keeps the text
                // already there. Setting the class first would leave lists that belong to the
                // previous student's department.
                setComboText(cmbDepartment, stored->department);
                setComboText(cmbSubject, stored->subject);
                setComboText(cmbYear, stored->grade);
                setComboText(cmbClass, stored->cls);
                txtStdNumber->setText(stored->studentNo);
                txtAddNo->setText(stored->homeZip);
                txtAddress->setText(stored->homeAddress);
                txtMobileTEL->setText(stored->mobileTel);
                txtHomeTEL->setText(stored->homeTel);
                // The labels show the school's current address rather than the mailing address
                // stored with the student, so saving an edited record replaces the stored one.
                lblAddNo->setText(core::settings().SchoolZipCode);
                lblAddress->setText(core::settings().SchoolAddress);
                // From here on a save rewrites the stored record, and only now can it be deleted.
                cmdSure->setText(EditCaption);
                cmdDel->setEnabled(true);
            }
            // Reached for a stored and a new student alike, so typing can go on with the name.
            txtName->setFocus();
        },
        {}, ui::Icon::None);
}

// The query is passed as a function so that it runs inside the guard, where its failure can be
// told to the user.
void frmDataOneIn::refillFrom(QComboBox* combo, const std::function<QStringList()>& items) {
    ui::guardedSaying(
        UnreadText,
        [&] {
            const QStringList list = items();
            // An empty answer, common while a name is only half typed, leaves the earlier choices
            // in the list instead of removing them.
            if (!list.isEmpty())
                replaceList(combo, list);
        },
        {}, ui::Icon::None);
}

void frmDataOneIn::cmbDepartment_Change() {
    refillFrom(cmbSubject, [this] { return rules_.subjects(cmbDepartment->currentText()); });
}

// Refills the years from the department and the subject together. Because replaceList blocks
// signals, this does not go on to refill the classes; those follow when the year itself changes.
void frmDataOneIn::cmbSubject_Change() {
    refillFrom(cmbYear, [this] {
        return rules_.grades(text::trimBlanks(cmbDepartment->currentText()),
                             text::trimBlanks(cmbSubject->currentText()));
    });
}

void frmDataOneIn::cmbYear_Change() {
    refillFrom(cmbClass, [this] {
        return rules_.classes(text::trimBlanks(cmbDepartment->currentText()),
                              text::trimBlanks(cmbSubject->currentText()), text::trimBlanks(cmbYear->currentText()));
    });
}

void frmDataOneIn::cmdSure_Click() {
    // The boxes are read once, so the record that is checked is the very one that is saved.
    const RosterEntry e = entry();
    if (const auto failed = RosterRecord::checkEntry(e)) {
        ui::prompter().message(*failed, RecordCheckTitle, ui::Icon::Warning);
        // Ties a word of the message to the box it speaks of, so the focus can go to the field
        // that failed. A reworded message in checkEntry needs its key here kept in step.
        ui::focusNamedField(*failed, {{QStringLiteral("身分證"), txtIDNo},
                                      {QStringLiteral("名字"), txtName},
                                      {QStringLiteral("日期"), txtBirthday},
                                      {QStringLiteral("性別"), cmbSex},
                                      {QStringLiteral("部別"), cmbDepartment},
                                      {QStringLiteral("科別"), cmbSubject},
                                      {QStringLiteral("年級"), cmbYear},
                                      {QStringLiteral("班別"), cmbClass},
                                      {QStringLiteral("學號"), txtStdNumber},
                                      {QStringLiteral("郵遞區號"), txtAddNo},
                                      {QStringLiteral("地址"), txtAddress}});
        return;
    }
    // The second argument is true for a new record and false for a rewrite. On failure the handler
    // returns before the reset, so the typed data stays in the boxes for another try.
    if (!ui::guardedSaying(
            QStringLiteral("學籍資料未能存檔！"), [&] { rules_.save(e, !inEditMode()); }, {}, ui::Icon::None))
        return;
    ui::prompter().message(QStringLiteral("已完成資料新增(修改)！"));
    ResetField();
}

void frmDataOneIn::cmdDel_Click() {
    // The second question is asked only after a yes to the first, and a no to either one ends in
    // the same cancelled message with nothing deleted.
    if (!ui::prompter().askDestructive(QStringLiteral("您確定要刪除資料？資料一經刪除後即無法回覆！"),
                                       QStringLiteral("警告..."), ui::Icon::None) ||
        !ui::prompter().askDestructive(QStringLiteral("確定要刪除嗎？"), QStringLiteral("再確認..."), ui::Icon::None)) {
        ui::prompter().message(QStringLiteral("您已取消刪除！"));
        return;
    }
    // The student is identified by the ID box as it stands at this moment. A failed delete keeps
    // the form filled and in edit mode.
    if (!ui::guardedSaying(
            QStringLiteral("學籍資料未能刪除！"), [&] { rules_.remove(txtIDNo->text()); }, {}, ui::Icon::None))
        return;
    ResetField();
    ui::prompter().message(QStringLiteral("刪除完成!!"));
}

// Calls done directly, because reject is overridden to do nothing and would leave the dialog open.
void frmDataOneIn::cmdEnd_Click() { done(QDialog::Rejected); }

// The dialog lives on the stack, so it and its controls are gone once the modal run returns.
void showDataOneIn(QWidget* parent) {
    frmDataOneIn dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
