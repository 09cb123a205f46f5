/*
 * Runs the program's first window: it opens the data file, loads the system parameters into
 * controls and the shared Settings, and lets the operator edit them before entering the main
 * window. load() must run after construction; it fills settingsRow_, which abandonChanges reads
 * again to undo edits. The window is in view mode or edit mode, and the caption of cmdSure[1] is
 * the record of which. Saving writes the database row first and the Settings after it, so a failed
 * write changes neither the Settings nor the mode.
 */
#include "core/startup/frmSet.h"

#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/startup/StartupData.h"
#include "core/startup/frmDataBase.h"
#include "platform/text/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace core {

// Called by enterSystem to bring up the main window; it may be empty, and this window then simply
// closes.
std::function<void()> frmSet::showMainWindow;

namespace {

// These captions are more than labels: cmdSure_Click and inEditMode compare the button's text with
// kEdit to tell the mode, so the text must be changed through enterEditMode and leaveEditMode.
const QString kEdit = QStringLiteral("變更參數");
const QString kSave = QStringLiteral("確定修改");

// Each step of the load (and of the reload) stands on its own: a Null column, a missing
// column or a value a list does not hold leaves its control or setting as it was, and the
// next step runs. The failure is passed over on purpose, without a box.
template <class F>
void skipOnFailure(F&& step) {
    // Only what follows the throw inside a step is lost; what the step did before stays. Values
    // that must be set independently of each other therefore need separate steps.
    try {
        step();
    } catch (const std::exception&) {
    }
}

void fillFixed(QComboBox* c, int last) {
    // Two digits with a leading zero, 01 up to last, so that the items match the month and day cut
    // out of a seven-character date and join back into one.
    for (int i = 1; i <= last; ++i)
        c->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    c->setCurrentIndex(-1);
}

// A list-only combo shows the part when its list holds it, and no selection otherwise.
void selectText(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text)); }

const QString kDeadlineMessage = QStringLiteral("您所設定的繳費期限格式不對(或忘了設定)，請確認後再試一次！");

// Every deadline whose three parts are all chosen must name a real day (no 31 February); one
// with an empty part is the entry checks' to judge.
bool completeDeadlinesAreDays(const std::array<QComboBox*, 6>& combos) {
    // The six combos are two deadlines of year, month and day: 0 to 2 for individuals, 3 to 5 for
    // groups. 103, 02 and 31 join to 1030231, which is refused; 103 and 02 with no day is passed
    // over here.
    for (int first = 0; first < 6; first += 3) {
        QString joined;
        bool complete = true;
        for (int k = 0; k < 3; ++k) {
            const QString part = combos[first + k]->currentText();
            complete = complete && !part.isEmpty();
            joined += part;
        }
        if (complete && !text::isRocDate(joined)) {
            ui::prompter().message(kDeadlineMessage);
            ui::focusField(combos[first + 2]);
            return false;
        }
    }
    return true;
}

}  // namespace

// Qt::Window makes this a window of its own even when a parent is given.
frmSet::frmSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSet"));
    setWindowTitle(QStringLiteral("系統參數設定........"));
    buildWindow();
}

frmSet::~frmSet() = default;

// Creates the controls, joins their signals and leaves the window in view mode. No data is read
// here; the year lists and the schools stay empty until load() runs.
void frmSet::buildWindow() {
    auto* heading = new QLabel(QStringLiteral("Quorvane專用報名系統參數設定"), this);
    QFont hf = heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.5);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);

    // 檢定參數設定
    auto* fraExam = new QGroupBox(QStringLiteral("檢定參數設定"), this);
    txtYear = new QLineEdit(fraExam);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setMaxLength(3);
    txtYear->setMaximumWidth(60);
    // Typed keys are filtered below; the validator also turns away a paste that is not digits.
    txtYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtYear));
    txtYear->installEventFilter(this);
    cmbSchool = ui::combo(fraExam, QStringLiteral("cmbSchool"), 0);
    cmbSchool->setEditable(true);
    // The operator may type a school that is not in the list; NoInsert keeps Enter from adding the
    // typed text as a new item.
    cmbSchool->setInsertPolicy(QComboBox::NoInsert);
    cmbSchool->setMinimumWidth(280);
    for (int i = 0; i < 6; ++i) {
        cmbPayEnd[i] = ui::combo(fraExam, QStringLiteral("cmbPayEnd(%1)").arg(i), 0);
        cmbPayEnd[i]->setMinimumWidth(i % 3 == 0 ? 70 : 56);
    }
    // Only months and days are fixed. The year lists, 0 and 3, depend on the test year and are
    // filled in load() and txtYear_Change.
    fillFixed(cmbPayEnd[1], 12);
    fillFixed(cmbPayEnd[2], 31);
    fillFixed(cmbPayEnd[4], 12);
    fillFixed(cmbPayEnd[5], 31);

    auto* g1 = new QGridLayout(fraExam);
    g1->addWidget(ui::buddyLabel(fraExam, QStringLiteral("報檢年度："), txtYear), 0, 0);
    g1->addWidget(txtYear, 0, 1, 1, 6, Qt::AlignLeft);
    g1->addWidget(ui::buddyLabel(fraExam, QStringLiteral("參檢學校："), cmbSchool), 1, 0);
    g1->addWidget(cmbSchool, 1, 1, 1, 6);
    g1->addWidget(new QLabel(QStringLiteral("繳費期限－－－－－"), fraExam), 2, 0, 1, 7);
    const QString units[3] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int row = 0; row < 2; ++row) {
        const int first = row * 3;
        g1->addWidget(ui::buddyLabel(fraExam, row == 0 ? QStringLiteral("個報：") : QStringLiteral("團報："),
                                     cmbPayEnd[first]),
                      3 + row, 0, Qt::AlignRight);
        for (int k = 0; k < 3; ++k) {
            // Combos take columns 1, 3 and 5 and their unit labels 2, 4 and 6; with the caption in
            // column 0 that makes seven columns, which the wider rows above span.
            g1->addWidget(cmbPayEnd[first + k], 3 + row, 1 + 2 * k);
            g1->addWidget(ui::buddyLabel(fraExam, units[k], cmbPayEnd[first + k]), 3 + row, 2 + 2 * k);
        }
    }

    // 條碼規則設定
    auto* fraBarCode = new QGroupBox(QStringLiteral("條碼規則設定"), this);
    for (int i = 0; i < 4; ++i) {
        txtBarCode[i] = new QLineEdit(fraBarCode);
        txtBarCode[i]->setObjectName(QStringLiteral("txtBarCode(%1)").arg(i));
    }
    cmdBarCodeChg = ui::button(fraBarCode, QStringLiteral("cmdBarCodeChg"), QStringLiteral("變更"));
    auto* g2 = new QGridLayout(fraBarCode);
    // Screen row to array index: the postal account is txtBarCode[3] but stands in the first row.
    // Code that reads or writes the boxes goes by the index, not by the row.
    const int barOrder[4] = {3, 0, 1, 2};
    const QString barLabels[4] = {QStringLiteral("郵局技檢專戶帳號："), QStringLiteral("郵局單位代碼："),
                                  QStringLiteral("二萬元以下代收項目代碼："),
                                  QStringLiteral("四萬元以下代收項目代碼：")};
    for (int r = 0; r < 4; ++r) {
        g2->addWidget(ui::buddyLabel(fraBarCode, barLabels[r], txtBarCode[barOrder[r]]), r, 0);
        g2->addWidget(txtBarCode[barOrder[r]], r, 1);
    }
    g2->addWidget(cmdBarCodeChg, 0, 2, 4, 1);

    // 分召學校人員設定
    auto* fraName = new QGroupBox(QStringLiteral("分召學校人員設定"), this);
    const QString nameLabels[3] = {QStringLiteral("分召學校出納組長："), QStringLiteral("分召學校會計主任："),
                                   QStringLiteral("分召學校校長：")};
    auto* g3 = new QGridLayout(fraName);
    for (int i = 0; i < 3; ++i) {
        txtName[i] = new QLineEdit(fraName);
        txtName[i]->setObjectName(QStringLiteral("txtName(%1)").arg(i));
        g3->addWidget(ui::buddyLabel(fraName, nameLabels[i], txtName[i]), i, 0);
        g3->addWidget(txtName[i], i, 1);
    }
    cmdName = ui::button(fraName, QStringLiteral("cmdName"), QStringLiteral("變更"));
    g3->addWidget(cmdName, 0, 2, 3, 1);

    const QString captions[3] = {QStringLiteral("進入系統"), kEdit, QStringLiteral("放棄修改")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        cmdSure[i] = ui::button(this, QStringLiteral("cmdSure(%1)").arg(i), captions[i]);
        buttons->addWidget(cmdSure[i]);
        connect(cmdSure[i], &QPushButton::clicked, this, [this, i] { cmdSure_Click(i); });
    }
    buttons->addStretch();

    auto* footer = new QLabel(QStringLiteral("系統版本日期：103年12月23日"), this);
    footer->setAlignment(Qt::AlignRight);

    auto* v = new QVBoxLayout(this);
    // The window keeps to the layout's size hint, so it resizes itself when the third button is
    // shown or hidden, and the operator cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(heading);
    v->addWidget(fraExam);
    v->addWidget(fraBarCode);
    v->addWidget(fraName);
    v->addLayout(buttons);
    v->addWidget(footer);

    // Tab walks the boxes as they stand on the screen (the post office account stands first).
    QList<QWidget*> order{txtYear, cmbSchool};
    for (QComboBox* c : cmbPayEnd)
        order << c;
    order << txtBarCode[3] << txtBarCode[0] << txtBarCode[1] << txtBarCode[2] << cmdBarCodeChg;
    for (QLineEdit* b : txtName)
        order << b;
    order << cmdName << cmdSure[0] << cmdSure[1] << cmdSure[2];
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(txtYear, &QLineEdit::textChanged, this, &frmSet::txtYear_Change);
    // The bar code boxes stay locked even in edit mode until this button is pressed. The button
    // itself is enabled only in edit mode; cmdName does the same for the names.
    connect(cmdBarCodeChg, &QPushButton::clicked, this, [this] {
        for (QLineEdit* b : txtBarCode)
            b->setEnabled(true);
    });
    connect(cmdName, &QPushButton::clicked, this, [this] {
        for (QLineEdit* b : txtName)
            b->setEnabled(true);
    });

    // View mode: every parameter control locked, 放棄修改 hidden.
    txtYear->setEnabled(false);
    cmbSchool->setEnabled(false);
    for (QComboBox* c : cmbPayEnd)
        c->setEnabled(false);
    for (QLineEdit* b : txtBarCode)
        b->setEnabled(false);
    for (QLineEdit* b : txtName)
        b->setEnabled(false);
    // ChgEnable inverts these two buttons together with the year, school and deadline controls, so
    // all of them must start in the same state, or they would be out of step from then on.
    cmdBarCodeChg->setEnabled(false);
    cmdName->setEnabled(false);
    cmdSure[2]->hide();
}

void frmSet::centre() {
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

// Returns false only when the operator ended the program from the path dialog; otherwise it goes
// on until a file opens, then fills the window and shows it. The steps depend on order: the
// schools and years must be in their lists before the saved school and deadlines are selected.
bool frmSet::load() {
    Settings& s = settings();
    skipOnFailure([&] {
        flags().BillModeReady = 0;
        flags().DBOpenFailed = false;
        centre();
    });
    skipOnFailure([&] { s.DataBasePath = defaultDataBasePath(); });

    db::Recordset schools;
    for (;;) {
        // A failed attempt leaves the connection closed and both recordsets empty, so each round
        // starts afresh.
        const startup::OpenResult opened = startup::openDataFile(DBConn(), s.DataBasePath, settingsRow_, schools);
        if (opened == startup::OpenResult::Opened)
            break;
        // A file another program holds has the right path: saying otherwise sends the operator
        // looking for a file that is there.
        ui::prompter().message(
            opened == startup::OpenResult::InUse
                ? startup::inUseText(s.DataBasePath)
                : QStringLiteral("資料庫開啟錯誤!!可能是所設定的資料庫的路徑有錯，請重設資料庫路徑!!"),
            ui::ErrorTitle, ui::Icon::Warning);
        flags().DBOpenFailed = true;
        frmDataBase dialog;
        // The dialog stores the new path in the shared Settings that s refers to, so the next
        // round picks it up without anything being passed back.
        ui::runModal(dialog);
        if (dialog.endedProgram())
            return false;
    }

    // Said now, before 進入系統: every save would fail afterwards with the engine's text.
    skipOnFailure([&] {
        const QString unwritable = startup::unwritableText(s.DataBasePath);
        if (!unwritable.isEmpty())
            ui::prompter().message(unwritable, QStringLiteral("注意........."), ui::Icon::Warning);
    });
    skipOnFailure([&] {
        // setfile.txt is written only when an open had failed first, that is, when the operator
        // has been through the path dialog; a file that opens at once leaves it untouched.
        if (flags().DBOpenFailed)
            startup::writeSetFile(s.DataBasePath);
    });
    skipOnFailure([&] {
        cmbSchool->clear();
        // Code and name are joined into one item. They are split again at the first character, so
        // the code is taken to be one character long.
        for (schools.moveFirst(); !schools.eof(); schools.moveNext())
            cmbSchool->addItem(schools.text(QStringLiteral("代碼")) + schools.text(QStringLiteral("學校")));
        cmbSchool->setCurrentIndex(-1);
    });
    skipOnFailure([&] {
        // Setting the text runs txtYear_Change, which fills the year lists for the first time; the
        // next step replaces them.
        txtYear->setText(startup::fieldText(settingsRow_, QStringLiteral("YR")));
        s.TestYear = startup::fieldText(settingsRow_, QStringLiteral("YR"));
    });
    skipOnFailure([&] {
        cmbPayEnd[0]->clear();
        cmbPayEnd[3]->clear();
        const long long year = text::leadingNumber(txtYear->text());
        // A year of 103 offers 103 and 102; a year of 1 or less offers nothing, since the year
        // before would not be positive.
        if (year - 1 > 0) {
            for (QComboBox* c : {cmbPayEnd[0], cmbPayEnd[3]}) {
                c->addItem(QString::number(year));
                c->addItem(QString::number(year - 1));
                c->setCurrentIndex(-1);
            }
            // From here on txtYear_Change leaves the group list alone, so typing another year
            // changes only the individual list.
            groupYearsFromStart_ = true;
        }
    });
    skipOnFailure([&] { s.SysExamKind = QStringLiteral("3"); });
    skipOnFailure([&] { s.SysSTP = startup::fieldText(settingsRow_, QStringLiteral("STP")); });
    skipOnFailure([&] {
        const QString school = startup::fieldText(settingsRow_, QStringLiteral("schoolCode"));
        cmbSchool->setCurrentIndex(cmbSchool->findText(school));
        // findText gives -1 for a school the table does not hold, which clears the selection;
        // setting the edit text afterwards still shows the saved school.
        cmbSchool->setEditText(school);
        s.SchoolNo = cmbSchool->currentText().left(1);
        s.SchoolName = cmbSchool->currentText().mid(1);
    });
    skipOnFailure([&] {
        s.PersonPayEnd = startup::fieldText(settingsRow_, QStringLiteral("personpaydate"));
        // Only a full seven-character date can be cut into parts. Any other length is kept in the
        // Settings but selects nothing in the combos.
        if (s.PersonPayEnd.size() == 7)
            selectDeadline(0, s.PersonPayEnd);
    });
    skipOnFailure([&] {
        s.GroupPayEnd = startup::fieldText(settingsRow_, QStringLiteral("Grouppaydate"));
        if (s.GroupPayEnd.size() == 7)
            selectDeadline(3, s.GroupPayEnd);
    });
    // One row for each text box: the box, its column in the settings row and the Settings member
    // it feeds. abandonChanges and saveSettings pair the same boxes and columns, so a new box has
    // to be added there too.
    const struct {
        QLineEdit* box;
        const char* column;
        QString Settings::*setting;
    } boxes[] = {
        {txtName[0], "cashier", &Settings::CashierName},
        {txtName[1], "accountant", &Settings::AccountantName},
        {txtName[2], "President", &Settings::PresidentName},
        {txtBarCode[0], "UNITCODE", &Settings::PostUnitCode},
        {txtBarCode[1], "FAMILYBC01", &Settings::CollectCode20K},
        {txtBarCode[2], "FAMILYBC02", &Settings::CollectCode40K},
        {txtBarCode[3], "PostACCOUNT", &Settings::PostAccountNo},
    };
    for (const auto& b : boxes) {
        // A step for each box, so that a Null in one column does not stop the boxes after it. The
        // box shows the stored text, while the setting gets it trimmed.
        skipOnFailure([&] {
            b.box->setText(startup::fieldText(settingsRow_, QString::fromLatin1(b.column)));
            s.*b.setting = b.box->text().trimmed();
        });
    }
    skipOnFailure([&] { s.BillMode = startup::fieldText(settingsRow_, QStringLiteral("billmode")); });

    // First use: no school yet, so the operator sets the parameters before anything else.
    skipOnFailure([&] {
        // Tests the combo, not the row, so it must come after the step that puts the saved school
        // there. Edit mode is entered from the view mode that buildWindow left.
        if (cmbSchool->currentText().trimmed().isEmpty()) {
            enterEditMode();
            // The reminder stands in front of the dialog it asks the operator to fill in.
            show();
            ui::prompter().message(QStringLiteral("您為第一次使用本程式，請先設定參檢學校及繳費期限資料!"),
                                   QStringLiteral("提醒您...."), ui::Icon::Warning);
            // enterEditMode has put the focus in the year box; it moves to the school, which is
            // what is missing.
            cmbSchool->setFocus();
        }
    });
    // The school rows are in the combo now and are let go; settingsRow_ is kept for
    // abandonChanges.
    schools = db::Recordset();

    show();
    return true;
}

// Cuts a date such as 1030415 into 103, 04 and 15 for the three combos starting at first. A part
// its list lacks, such as an older year, leaves that combo without a selection.
void frmSet::selectDeadline(int first, const QString& date) {
    selectText(cmbPayEnd[first], date.left(3));
    selectText(cmbPayEnd[first + 1], date.mid(3, 2));
    selectText(cmbPayEnd[first + 2], date.right(2));
}

// Combos without a selection add nothing, so the result can be shorter than seven characters, and
// empty when none is chosen.
QString frmSet::joinedDeadline(int first) const {
    return cmbPayEnd[first]->currentText() + cmbPayEnd[first + 1]->currentText() + cmbPayEnd[first + 2]->currentText();
}

// Flips the state instead of setting it, so it must run exactly once for each change of mode; a
// second call would undo the first. The bar code and name boxes are not flipped but locked each
// time, which also takes back what the two change buttons opened.
void frmSet::ChgEnable() {
    // The explicit state, not the inherited one: the inversion must not depend on whether
    // the window itself is enabled at that moment.
    auto invert = [](QWidget* w) { w->setEnabled(w->testAttribute(Qt::WA_Disabled)); };
    invert(txtYear);
    invert(cmbSchool);
    for (QComboBox* c : cmbPayEnd)
        invert(c);
    invert(cmdBarCodeChg);
    invert(cmdName);
    for (QLineEdit* b : txtBarCode)
        b->setEnabled(false);
    for (QLineEdit* b : txtName)
        b->setEnabled(false);
}

bool frmSet::inEditMode() const { return cmdSure[1]->text() != kEdit; }

void frmSet::cmdSure_Click(int index) {
    switch (index) {
    case 0: enterSystem(); break;
    case 1:
        // One button both starts and saves the edit; its caption tells which is due.
        if (cmdSure[1]->text() == kEdit)
            enterEditMode();
        else
            saveSettings();
        break;
    case 2: abandonChanges(); break;
    }
}

// Stops at the first empty entry, with a message and the focus on it. deadlineCombos says how many
// combos must be filled, counted from the first: 3 asks for the individual deadline only, 6 for
// the group deadline as well. Whether a date exists is tested in completeDeadlinesAreDays.
bool frmSet::entryChecks(int deadlineCombos) {
    if (txtYear->text().trimmed().isEmpty()) {
        ui::prompter().message(QStringLiteral("您忘了設定的參檢年度了，請確認後再試一次！"));
        ui::focusField(txtYear);
        return false;
    }
    if (cmbSchool->currentText().trimmed().isEmpty()) {
        ui::prompter().message(QStringLiteral("您忘了設定的參檢學校了，請確認後再試一次！"));
        ui::focusField(cmbSchool);
        return false;
    }
    for (int i = 0; i < deadlineCombos; ++i) {
        if (cmbPayEnd[i]->currentText().isEmpty()) {
            ui::prompter().message(kDeadlineMessage);
            ui::focusField(cmbPayEnd[i]);
            return false;
        }
    }
    return true;
}

void frmSet::enterSystem() {
    // Stricter than saving: parameters can be saved without a group deadline, but the main window
    // is not reached until that is chosen as well.
    if (!entryChecks(6) || !completeDeadlinesAreDays(cmbPayEnd))
        return;
    // Hidden first, so that the main window's own start (its messages, a first import) does
    // not sit over this window; closed only once the main window is up, since closing the
    // last window ends the program.
    hide();
    // The settings row is given up before the main window starts, so abandonChanges has nothing to
    // read after this point.
    settingsRow_ = db::Recordset();
    if (showMainWindow)
        showMainWindow();
    close();
}

void frmSet::enterEditMode() {
    cmdSure[1]->setText(kSave);
    // Entering the system is barred while editing, so the main window cannot start with values
    // that were neither saved nor abandoned.
    cmdSure[0]->setEnabled(false);
    cmdSure[2]->show();
    ChgEnable();
    txtYear->setFocus();
}

// The exact reverse of enterEditMode. Both rely on the inversion in ChgEnable, so neither may be
// called twice in a row.
void frmSet::leaveEditMode() {
    cmdSure[1]->setText(kEdit);
    cmdSure[0]->setEnabled(true);
    cmdSure[2]->hide();
    ChgEnable();
}

// Copies the controls into the shared Settings, for the save and for the return to the old values
// alike. The caller passes the school number because the two cut it from differently prepared
// text.
void frmSet::settingsFromControls(const QString& schoolNo) {
    Settings& s = settings();
    s.TestYear = txtYear->text().trimmed();
    s.SysExamKind = QStringLiteral("3");
    s.SchoolNo = schoolNo;
    s.SchoolName = cmbSchool->currentText().mid(1);
    s.PersonPayEnd = joinedDeadline(0);
    s.GroupPayEnd = joinedDeadline(3);
    s.PostUnitCode = txtBarCode[0]->text().trimmed();
    s.CollectCode20K = txtBarCode[1]->text().trimmed();
    s.CollectCode40K = txtBarCode[2]->text().trimmed();
    s.PostAccountNo = txtBarCode[3]->text().trimmed();
    s.CashierName = txtName[0]->text().trimmed();
    s.AccountantName = txtName[1]->text().trimmed();
    s.PresidentName = txtName[2]->text().trimmed();
}

void frmSet::saveSettings() {
    // A group deadline may be left empty here, but one that is fully chosen must still be a real
    // day.
    if (!entryChecks(3) || !completeDeadlinesAreDays(cmbPayEnd))
        return;
    startup::SettingsRow row;
    row.YR = txtYear->text().trimmed();
    // STP and examkind have no control in this window; the same fixed values go into the row and
    // into the Settings.
    row.STP = QStringLiteral("1");
    row.examkind = QStringLiteral("3");
    row.personpaydate = joinedDeadline(0);
    row.Grouppaydate = joinedDeadline(3);
    row.UNITCODE = txtBarCode[0]->text().trimmed();
    row.FAMILYBC01 = txtBarCode[1]->text().trimmed();
    row.FAMILYBC02 = txtBarCode[2]->text().trimmed();
    row.PostACCOUNT = txtBarCode[3]->text().trimmed();
    row.schoolcode = cmbSchool->currentText().trimmed();
    row.cashier = txtName[0]->text().trimmed();
    row.accountant = txtName[1]->text().trimmed();
    row.President = txtName[2]->text().trimmed();
    const bool saved = ui::guarded(
        [&] {
            startup::saveSettingsRow(DBConn(), row);
            // Read again at once, so that a later abandonChanges goes back to what was just saved
            // and not to the values from start-up.
            settingsRow_ = startup::readSettingsRow(DBConn());
        },
        ui::ErrorTitle, ui::Icon::Warning);
    // After a failed write the window stays in edit mode with the typed values, so the operator
    // can try again.
    if (!saved)
        return;
    settingsFromControls(row.schoolcode.left(1));
    settings().SysSTP = QStringLiteral("1");
    leaveEditMode();
}

void frmSet::abandonChanges() {
    if (!entryChecks(3))
        return;
    Settings& s = settings();
    // The year comes first: setting it runs txtYear_Change, which rebuilds the individual year
    // list and drops its selection. The deadline is selected further down, when the list is ready.
    skipOnFailure([&] { txtYear->setText(startup::fieldText(settingsRow_, QStringLiteral("YR"))); });
    skipOnFailure([&] {
        const QString school = startup::fieldText(settingsRow_, QStringLiteral("schoolCode"));
        cmbSchool->setCurrentIndex(cmbSchool->findText(school));
        cmbSchool->setEditText(school);
    });
    skipOnFailure([&] { s.SysSTP = startup::fieldText(settingsRow_, QStringLiteral("STP")); });
    // The deadlines come from the Settings, which still hold the last loaded or saved dates, since
    // edits reach them only through settingsFromControls.
    if (s.PersonPayEnd.size() == 7)
        selectDeadline(0, s.PersonPayEnd);
    if (s.GroupPayEnd.size() == 7)
        selectDeadline(3, s.GroupPayEnd);
    const struct {
        QLineEdit* box;
        const char* column;
    } boxes[] = {{txtName[0], "cashier"},       {txtName[1], "accountant"},    {txtName[2], "President"},
                 {txtBarCode[0], "UNITCODE"},   {txtBarCode[1], "FAMILYBC01"}, {txtBarCode[2], "FAMILYBC02"},
                 {txtBarCode[3], "PostACCOUNT"}};
    for (const auto& b : boxes)
        skipOnFailure([&] { b.box->setText(startup::fieldText(settingsRow_, QString::fromLatin1(b.column))); });
    skipOnFailure([&] { s.BillMode = startup::fieldText(settingsRow_, QStringLiteral("billmode")); });

    // Runs after the controls are restored, so that the Settings are filled from the old values
    // and not from the abandoned ones.
    settingsFromControls(cmbSchool->currentText().left(1));
    leaveEditMode();
    ui::prompter().message(QStringLiteral("您沒有變更任何設定值"), QStringLiteral("溫馨提醒..."),
                           ui::Icon::Information);
}

void frmSet::txtYear_Change() {
    const long long year = text::leadingNumber(txtYear->text());
    // Runs at every keystroke. Typing 103 passes 1, which changes nothing, then 10, which lists 9
    // and 10, then 103, which lists 102 and 103. Each refill drops the chosen individual year, so
    // it has to be picked again.
    if (year - 1 > 0) {
        // The group list keeps the years of the test year read at start-up; without one (first
        // use) it follows the typed year like the individual list.
        for (QComboBox* c : {cmbPayEnd[0], cmbPayEnd[3]}) {
            if (c == cmbPayEnd[3] && groupYearsFromStart_)
                continue;
            c->clear();
            c->addItem(QString::number(year - 1));
            c->addItem(QString::number(year));
            c->setCurrentIndex(-1);
        }
    }
}

bool frmSet::eventFilter(QObject* watched, QEvent* event) {
    // Only the digits and Backspace reach the year box; editing shortcuts and keys that type
    // nothing (arrows, Delete, Tab) pass, and the box's validator refuses a paste of anything
    // else.
    if (watched == txtYear && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Backspace carries a control character as its text, so it is let through by its key
        // before the text is looked at.
        if (k->key() == Qt::Key_Backspace)
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString t = k->text();
        if (t.isEmpty())
            return false;
        const bool digit = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        // Returning true swallows the key, so a letter or sign does not reach the box. Text that
        // cannot be printed goes on to the usual handling.
        if (!digit && t[0].isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace core
