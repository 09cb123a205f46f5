/*
 * Lets the operator list one school class, add a bill for one trade to the ticked students, clear
 * bills of ticked students, or edit one student's bill. The choices run down from department to
 * subject, grade and class; listClass then fills list_, the model behind lvVunroList that the
 * later steps read by row number. Both runs block input with setBusy and go row by row through
 * runRows, reading each ticked student again from the data file because the list may be out of
 * date. After a failure the rows worked on are read again, so that they show what is stored.
 */
#include "classgroup/VunroPanel.h"

#include "classgroup/ClassRegistration.h"
#include "core/cascade/Cascade.h"
#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputBlock.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/RosterClasses.h"
#include "printing/SlipSearch.h"
#include "registration/frmPersonFix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace classgroup {

namespace {

const QString kBusyText = QStringLiteral("資料更新中，請稍候．．．．．．");
const QString kUnpaidCaption = QStringLiteral("班級未繳款人數(含未報名)：");
const QString kAllCaption = QStringLiteral("班級人數：");
// What a run that stopped on a failed write did not do; the list then shows the data file again.
const QString kAddFailed = QStringLiteral("報檢職類未能全部加入，清單已依資料檔重新顯示各學生的報檢資料。");
const QString kClearFailed = QStringLiteral("選取學生之報檢資料未能全部清除，清單已依資料檔重新顯示各學生的報檢資料。");

// After a refused check: the focus to the first shown combo without a choice, or the first
// shown option not ticked.
void focusFirstUnchosen(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) {
        // isVisibleTo asks whether the control would show once its window does, so the class combo
        // hidden for a grade without classes is passed over, as are disabled year options.
        if (!w->isVisibleTo(w->window()) || !w->isEnabled())
            continue;
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* option = qobject_cast<QAbstractButton*>(w);
        // A control is either a combo or a button, so one of the two casts is null and only the
        // other test counts. The focus stays where it is when each usable control already has its
        // choice.
        if ((combo && combo->currentIndex() < 0) || (option && !option->isChecked())) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace

VunroPanel::VunroPanel(core::PanelHost* host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(core::panels::ClassRegistration);
    lblSub11 = ui::label(this, QStringLiteral("lblSub(11)"), QStringLiteral("班級報檢資料管理"));
    QFont f = lblSub11->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblSub11->setFont(f);

    cmbDepart = ui::combo(this, QStringLiteral("cmbDepart"));
    cmbSub = ui::combo(this, QStringLiteral("cmbSub"));
    cmbGrade = ui::combo(this, QStringLiteral("cmbGrade"));
    cmbClass = ui::combo(this, QStringLiteral("cmbClass"));

    txtVunroPRF = ui::named(new QLineEdit(this), QStringLiteral("txtVunroPRF"));
    // Five characters is the length of the code 00400 that the handlers compare with.
    txtVunroPRF->setMaxLength(5);
    lblPRFName = ui::label(this, QStringLiteral("lblPRFName"), QString());
    lblPRFName->setMinimumWidth(160);
    cmbVunroDstng = ui::combo(this, QStringLiteral("cmbVunroDstng"), 0);

    Frame5 = ui::named(new QGroupBox(QStringLiteral("一般手工電銲報檢細項選單"), this), QStringLiteral("Frame5"));
    auto* weldingRow = new QHBoxLayout(Frame5);
    const std::array<const char*, 3> weldingNames{"A1F2", "A1H2", "A1V2"};
    const std::array<const char*, 3> weldingTags{"1", "2", "4"};
    // The array index and the number in the object name differ by three: chk00400[0] is named
    // chk00400(3). The boxes start disabled; cmbVunroDstng_Click enables them for trade 00400, and
    // txtVunroPRF_Change unticks and disables them again whenever the code changes.
    for (int i = 0; i < 3; ++i) {
        chk00400[i] = ui::named(new QCheckBox(QString::fromLatin1(weldingNames[i]), Frame5),
                                QStringLiteral("chk00400(%1)").arg(i + 3));
        chk00400[i]->setProperty(core::kTagProperty, QString::fromLatin1(weldingTags[i]));
        chk00400[i]->setEnabled(false);
        weldingRow->addWidget(chk00400[i]);
    }

    Frame6 = ui::named(new QGroupBox(QStringLiteral("免試年度"), this), QStringLiteral("Frame6"));
    auto* yearRow = new QHBoxLayout(Frame6);
    // Caption and tag are not set here. cmbVunroDstng_Click reads the caption as a number and
    // cmdVunroClassPRF_Click takes the year from the tag, so both must be in place before an
    // option is used.
    for (int i = 0; i < 4; ++i) {
        optDstngYearC[i] = ui::named(new QRadioButton(Frame6), QStringLiteral("optDstngYearC(%1)").arg(i));
        optDstngYearC[i]->setEnabled(false);
        yearRow->addWidget(optDstngYearC[i]);
    }

    cmdVunroClassPRF = ui::button(this, QStringLiteral("cmdVunroClassPRF"), QStringLiteral("增加報檢職類"));

    Label5 = ui::label(this, QStringLiteral("Label5"), kUnpaidCaption);
    lblClassCount = ui::label(this, QStringLiteral("lblClassCount"), QStringLiteral("0"));
    // Stays hidden and only carries the number: listClass writes the count here and appends it to
    // Label5, where the operator reads it.
    lblClassCount->hide();
    chkVunroShow = ui::named(new QCheckBox(QStringLiteral("僅列印未繳款資料"), this), QStringLiteral("chkVunroShow"));
    chkVunroShow->setChecked(true);

    // Columns 0 and 1 come from the student, the others from the bill texts shifted by two: column
    // 4, 免試年, shows bill[2] and column 7, 應繳金額, shows bill[5]. value() gives an empty text for an
    // index the list does not have, so a short bill list shows blank cells.
    list_ = new ClassList({QStringLiteral("學號"), QStringLiteral("姓名"), QStringLiteral("職類"),
                           QStringLiteral("免試別"), QStringLiteral("免試年"), QStringLiteral("補助項目"),
                           QStringLiteral("一般手工電銲細項"), QStringLiteral("應繳金額")},
                          [](const ClassListRow& r, int c) {
                              return c == 0 ? r.studentNo : c == 1 ? r.name : r.bill.value(c - 2);
                          });
    lvVunroList = new printing::CheckListView(QStringLiteral("lvVunroList"), list_, this);
    // The columns are sized to their contents once per listing and once after a run, never
    // per row: measuring every row again on each change made a class run quadratic.
    lvVunroList->header()->setSectionResizeMode(QHeaderView::Interactive);
    lvVunroList->header()->setStretchLastSection(false);
    sizeColumns();
    for (int i = 0; i < 2; ++i)
        cmdSelectKind[i] = printing::makeSelectKindButton(i, list_, this);

    Label4 =
        ui::label(this, QStringLiteral("Label4"), QStringLiteral("欲修改單一筆資料，請在該筆資料上按滑鼠左鍵二下"));
    cmdVunro = ui::button(this, QStringLiteral("cmdVunro"), QStringLiteral("清除選取學生之報檢資料"));

    // Layout: title; the cascade; the trade with its choices; the list with its buttons.
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblSub11);

    auto* cascade = new QHBoxLayout;
    cascade->addWidget(ui::buddyLabel(this, QStringLiteral("部別："), cmbDepart));
    cascade->addWidget(cmbDepart);
    cascade->addWidget(ui::buddyLabel(this, QStringLiteral("科別："), cmbSub));
    cascade->addWidget(cmbSub);
    cascade->addWidget(ui::buddyLabel(this, QStringLiteral("年級："), cmbGrade));
    cascade->addWidget(cmbGrade);
    lblClass = ui::label(this, QStringLiteral("lblClass"), QStringLiteral("班級："), cmbClass);
    cascade->addWidget(lblClass);
    cascade->addWidget(cmbClass);
    cascade->addStretch(1);
    column->addLayout(cascade);

    auto* trade = new QGridLayout;
    trade->addWidget(ui::buddyLabel(this, QStringLiteral("報檢職類代碼："), txtVunroPRF), 0, 0);
    trade->addWidget(txtVunroPRF, 0, 1);
    trade->addWidget(ui::buddyLabel(this, QStringLiteral("職類名稱："), lblPRFName), 0, 2);
    trade->addWidget(lblPRFName, 0, 3);
    trade->addWidget(ui::buddyLabel(this, QStringLiteral("免試別："), cmbVunroDstng), 1, 0);
    trade->addWidget(cmbVunroDstng, 1, 1);
    trade->setColumnStretch(4, 1);
    column->addLayout(trade);

    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame5);
    frames->addWidget(Frame6);
    frames->addWidget(cmdVunroClassPRF);
    frames->addStretch(1);
    column->addLayout(frames);

    auto* listBar = new QHBoxLayout;
    listBar->addWidget(cmdSelectKind[0]);
    listBar->addWidget(cmdSelectKind[1]);
    listBar->addSpacing(16);
    listBar->addWidget(Label5);
    listBar->addWidget(lblClassCount);
    listBar->addStretch(1);
    listBar->addWidget(chkVunroShow);
    column->addLayout(listBar);
    column->addWidget(lvVunroList, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label4);
    bottom->addStretch(1);
    bottom->addWidget(cmdVunro);
    column->addLayout(bottom);

    // The operator's choices (the fillers emit no signal, so `activated` is the choice).
    connect(cmbDepart, &QComboBox::activated, this, [this] { cmbDepart_Click(); });
    connect(cmbSub, &QComboBox::activated, this, [this] { cmbSub_Click(); });
    connect(cmbGrade, &QComboBox::activated, this, [this] { cmbGrade_Click(); });
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    // clicked is not emitted by setChecked, so ticking the box in code does not list the class
    // again.
    connect(chkVunroShow, &QCheckBox::clicked, this, [this] { chkVunroShow_Click(); });
    // textChanged also fires for setText, so clearing the code in reset() or after a run goes
    // through txtVunroPRF_Change too. It stays silent when the text was already empty.
    connect(txtVunroPRF, &QLineEdit::textChanged, this, [this] { txtVunroPRF_Change(); });
    connect(cmbVunroDstng, &QComboBox::activated, this, [this] { cmbVunroDstng_Click(); });
    connect(cmdVunroClassPRF, &QPushButton::clicked, this, [this] { cmdVunroClassPRF_Click(); });
    connect(cmdVunro, &QPushButton::clicked, this, [this] { cmdVunro_Click(); });
    connect(lvVunroList, &QAbstractItemView::doubleClicked, this, [this] { lvVunroList_DblClick(); });
    // The welding boxes share one Click with the individual panel's half: it recomputes that
    // panel's fees and changes nothing here.
    for (QCheckBox* box : chk00400) {
        connect(box, &QCheckBox::clicked, this, [this] {
            if (host_)
                ui::guarded([this] { host_->recomputeFees(); }, ui::ErrorTitle);
        });
    }

    editBill = [](const registration::PersonFixBill& bill, QWidget* parent) {
        registration::showPersonFix(bill, parent);
    };

    // Tab in reading order: the select buttons and the tick box stand above the list.
    ui::setTabOrder({cmdVunroClassPRF, cmdSelectKind[0], cmdSelectKind[1], chkVunroShow, lvVunroList, cmdVunro});
}

// Defined here, where ui::InputBlock is a complete type, which destroying inputBlock_ needs.
VunroPanel::~VunroPanel() = default;

void VunroPanel::setBusy(bool busy, const QString& banner) {
    // While a run writes, the main window takes no input (a click on another function group
    // would empty the list under the run); only the banner and the rows are painted. The rows
    // worked on stay those listed, and the run finishes.
    setEnabled(!busy);
    if (busy)
        inputBlock_ = std::make_unique<ui::InputBlock>(this);
    else
        inputBlock_.reset();
    // A panel without a host still blocks input and only goes without the banner.
    if (!host_)
        return;
    if (busy)
        host_->showBanner(banner);
    else
        host_->hideBanner();
}

void VunroPanel::sizeColumns() {
    for (int c = 0; c < list_->columnCount(); ++c)
        lvVunroList->resizeColumnToContents(c);
}

// Replaces only the bill part of a row; id card, student number and name stay. Passing {}
// therefore blanks the bill columns, padded with empty texts up to kBillColumns so that each
// position exists.
void VunroPanel::setBillColumns(int row, const QStringList& columns) {
    ClassListRow r = list_->row(row);
    r.bill = columns;
    while (r.bill.size() < ClassListRow::kBillColumns)
        r.bill << QString();
    list_->setRow(row, std::move(r));
}

void VunroPanel::clearYearOption(int i) {
    QRadioButton* o = optDstngYearC[i];
    if (!o->isChecked())
        return;
    // Qt does not let the checked button of an exclusive group be unchecked by setChecked(false),
    // as one of them has to stay on. Exclusivity is lifted for this one step and put back, so that
    // the group can end up with no year chosen.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

void VunroPanel::reset() {
    // The label and the combo of the class level are shown again, because the last grade may have
    // had no classes and left them hidden.
    lblClass->show();
    cmbSub->clear();
    cmbGrade->clear();
    cmbClass->clear();
    cmbClass->show();
    txtVunroPRF->setText(QString());
    // Cleared here as well, since the line above emits no signal when the code was already empty.
    cmbVunroDstng->clear();
    cmbDepart->clear();
    list_->clear();
    ui::guarded(
        [this] {
            cmbDepart->addItems(printing::rosterDepartments(core::DBConn()));
            cmbDepart->setCurrentIndex(-1);
        },
        ui::ErrorTitle);
    // The caption stays empty until listClass writes it together with a count, so no number of an
    // earlier class is left standing.
    Label5->setText(QString());
}

void VunroPanel::cmbDepart_Click() {
    ui::guarded(
        [this] {
            // The three levels work alike: the query is built from the choices made so far, and
            // the filler gets the combo to fill together with the combos below it and the list
            // view, which depend on that choice.
            const printing::CascadeQuery q = classSubjects(cmbDepart->currentText());
            core::FillSubCombo(core::DBConn(), cmbSub, cmbGrade, cmbClass, lvVunroList, 0, q.sql, q.params);
        },
        ui::ErrorTitle);
}

void VunroPanel::cmbSub_Click() {
    ui::guarded(
        [this] {
            const printing::CascadeQuery q = classGrades(cmbDepart->currentText(), cmbSub->currentText());
            core::FillGradeCombo(core::DBConn(), cmbGrade, cmbClass, lvVunroList, 0, q.sql, q.params);
        },
        ui::ErrorTitle);
}

void VunroPanel::cmbGrade_Click() {
    // Whether the class combo is hidden says something about this grade only after a successful
    // fill. After a failed one it could still be the state left by the grade before, so nothing is
    // listed then.
    const bool filled = ui::guarded(
        [this] {
            const printing::CascadeQuery q =
                classChoices(cmbDepart->currentText(), cmbSub->currentText(), cmbGrade->currentText());
            core::FillClassCombo(core::DBConn(), cmbClass, lvVunroList, 0, q.sql, q.params, nullptr, lblClass);
        },
        ui::ErrorTitle);
    // A grade without classes is listed at once.
    if (filled && cmbClass->isHidden())
        cmbClass_Click();
}

void VunroPanel::cmbClass_Click() { listClass(); }

void VunroPanel::chkVunroShow_Click() { cmbClass_Click(); }

void VunroPanel::listClass() {
    // Emptied before the read, so a failed query leaves an empty list and not the students of
    // another class under the new choice.
    list_->clear();
    ui::guarded(
        [this] {
            const bool unpaidOnly = chkVunroShow->isChecked();
            // A hidden class combo means the grade has no class level; nullopt tells readClass so,
            // which an empty class name could not be told apart from.
            const std::optional<QString> cls =
                cmbClass->isHidden() ? std::nullopt : std::optional<QString>(cmbClass->currentText());
            const QVector<ClassRow> rows = readClass(core::DBConn(), cmbDepart->currentText(), cmbSub->currentText(),
                                                     cmbGrade->currentText(), cls, unpaidOnly);
            Label5->setText(unpaidOnly ? kUnpaidCaption : kAllCaption);
            lblClassCount->setText(QStringLiteral("0"));
            // One row per student: a further bill of the same student (the same 身分證) adds none,
            // the row shows the first.
            QVector<ClassListRow> students;
            students.reserve(rows.size());
            QString remembered;
            bool first = true;
            for (const ClassRow& r : rows) {
                // Each row is compared only with the student taken last, so the bills of one
                // student must arrive next to each other from readClass. Rows with the id cards A,
                // A, B give two students, A with the first bill and B. The flag lets the very
                // first row in even if its id card is empty, as remembered starts out empty too.
                if (!first && r.idCard == remembered)
                    continue;
                first = false;
                students.push_back({r.idCard, r.studentNo, r.name, r.billColumns()});
                remembered = r.idCard;
            }
            list_->setRows(std::move(students));
            lblClassCount->setText(QString::number(list_->rowCount()));
            sizeColumns();
            // The count goes behind the caption chosen above: 班級人數： with 42 students reads
            // 班級人數：42. The caption is set afresh in each listing, so counts do not pile up.
            Label5->setText(Label5->text() + lblClassCount->text());
        },
        ui::ErrorTitle);
}

void VunroPanel::txtVunroPRF_Change() {
    // Runs on each keystroke. The exemption choices belong to a trade, so they go first and come
    // back only when the typed code has a name; a half-typed or unknown code leaves the combo
    // empty.
    cmbVunroDstng->clear();
    ui::guarded(
        [this] {
            const QString code = txtVunroPRF->text().trimmed();
            lblPRFName->setText(core::tradeName(core::DBConn(), code).value_or(QString()));
            if (!lblPRFName->text().isEmpty())
                core::FillDstngCombo(cmbVunroDstng, code, core::DBConn());
        },
        ui::ErrorTitle);
    // Outside the guarded part, so ticks and years of the previous trade are dropped even when the
    // lookup failed.
    for (QCheckBox* box : chk00400) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    for (int i = 0; i < 4; ++i) {
        optDstngYearC[i]->setEnabled(false);
        clearYearOption(i);
    }
}

void VunroPanel::cmbVunroDstng_Click() {
    // Only this trade has the welding details. The boxes are merely enabled here; taking them back
    // is left to txtVunroPRF_Change.
    if (txtVunroPRF->text() == QLatin1String("00400")) {
        for (QCheckBox* box : chk00400)
            box->setEnabled(true);
    }
    // A text other than the three kinds below, such as the empty one after a run, leaves the year
    // options as they are.
    const QString kind = cmbVunroDstng->currentText();
    if (kind == QStringLiteral("全測")) {
        Frame6->setEnabled(false);
        for (int i = 0; i < 4; ++i) {
            optDstngYearC[i]->setEnabled(false);
            clearYearOption(i);
        }
    } else if (kind == QStringLiteral("免學")) {
        Frame6->setEnabled(true);
        for (int i = 0; i < 4; ++i) {
            clearYearOption(i);
            // Only years below 104 can be chosen for this kind: an option captioned 103 is
            // enabled, one captioned 104 is not. A caption that is no number counts as 0 and is
            // enabled.
            optDstngYearC[i]->setEnabled(optDstngYearC[i]->text().trimmed().toInt() < 104);
        }
    } else if (kind == QStringLiteral("免術")) {
        Frame6->setEnabled(true);
        for (int i = 0; i < 4; ++i) {
            optDstngYearC[i]->setEnabled(true);
            clearYearOption(i);
        }
    }
}

void VunroPanel::cmdVunroClassPRF_Click() {
    // Stays empty when no year option is ticked; the check further down receives it in that form.
    QString year;
    for (QRadioButton* o : optDstngYearC) {
        if (o->isChecked()) {
            year = o->property(core::kTagProperty).toString();
            break;
        }
    }
    const QString code = txtVunroPRF->text().trimmed();
    const QString exemption = cmbVunroDstng->currentText().trimmed();
    qint64 added = 0;
    qint64 skipped = 0;
    qint64 tickedRows = 0;
    QString skippedList;
    // Tells a refused check from a run. A refusal returns from the lambda normally, so finished is
    // true in both cases and would alone lead on to the summary.
    bool ran = false;
    const bool finished = ui::guardedSaying(
        kAddFailed,
        [&] {
            db::Connection& conn = core::DBConn();
            int welding = 0;
            for (QCheckBox* box : chk00400)
                welding += box->isChecked() ? 1 : 0;
            // The state of the form is gathered into one request so that classRegistrationRefusal
            // can judge it without any widgets. It gets the number of listed rows, not of ticked
            // ones; whether anything was ticked comes out of the run itself, through tickedRows.
            ClassRequest request;
            const std::optional<QString> name = core::tradeName(conn, code);
            request.tradeFound = name.has_value();
            request.listedRows = list_->rowCount();
            request.exemptionChosen = cmbVunroDstng->currentIndex() >= 0 && !exemption.isEmpty();
            request.tradeCode = code;
            request.weldingTicked = welding;
            request.exemption = exemption;
            request.yearTag = year;
            // A refusal names the field at fault, and the focus goes there after the message. This
            // happens before setBusy, as a disabled panel could not take the focus.
            if (const std::optional<ClassRefusal> refusal = classRegistrationRefusal(request)) {
                ui::prompter().message(refusal->text);
                switch (refusal->field) {
                case ClassField::Trade: txtVunroPRF->setFocus(); break;
                case ClassField::List: focusFirstUnchosen({cmbDepart, cmbSub, cmbGrade, cmbClass}); break;
                case ClassField::Exemption: cmbVunroDstng->setFocus(); break;
                case ClassField::Welding: chk00400[0]->setFocus(); break;
                case ClassField::Year:
                    focusFirstUnchosen({optDstngYearC[0], optDstngYearC[1], optDstngYearC[2], optDstngYearC[3]});
                    break;
                }
                return;
            }

            ran = true;
            setBusy(true, kBusyText);
            // The destructor ends the busy state on every way out of the lambda. When an exception
            // leaves it, unwinding runs this before the caller's handler, so the window takes
            // input again by the time the failure is reported.
            struct Done {
                VunroPanel* p;
                ~Done() { p->setBusy(false); }
            } done{this};

            ClassTrade trade;
            trade.tradeCode = code;
            trade.tradeName = name.value_or(QString());
            trade.exemption = exemption;
            trade.yearTag = year;
            // Trade, exemption and welding count are the same for the whole run, so the fee is
            // worked out once and each bill gets the same amount.
            trade.fee = classFee(conn, code, exemption, welding);
            if (code == QLatin1String("00400"))
                trade.skillList = core::GetSkillList(chk00400[0], chk00400[1], chk00400[2]);

            const int rowCount = list_->rowCount();
            StudentRows studentRows(conn);
            QVector<int> touched;
            // The flush argument goes unused, as this loop asks the operator nothing and can keep
            // its writes together to the end.
            runRows(conn, touched, [&](const FlushWrites&) {
                for (int i = 0; i < rowCount; ++i) {
                    QCoreApplication::processEvents();  // the banner stays painted
                    if (i >= list_->rowCount())
                        break;  // cannot happen while the window takes no input; never past the list
                    if (!list_->isChecked(i))
                        continue;
                    ++tickedRows;
                    // A copy, because setBillColumns replaces the row further down while the
                    // number, name and bill texts are still wanted.
                    const ClassListRow student = list_->row(i);
                    const QVector<ClassRow> rows = studentRows(student.idCard);
                    // Judged by the rows just read and not by the listed columns, so a bill made
                    // after the listing also counts. The student is noted by number and name for
                    // the summary, and the run goes on.
                    if (hasTradeBill(rows)) {
                        skippedList += student.studentNo + student.name + QLatin1Char(',');
                        ++skipped;
                        continue;
                    }
                    if (rows.isEmpty())
                        continue;  // no longer in the roster
                    // Noted before the write: if addClassBill throws, runRows also reads this row
                    // again.
                    touched.push_back(i);
                    addClassBill(conn, trade, rows.first().idCard, rows.first().name);
                    QStringList columns = student.bill;  // column 5 (補助項目) is left as it was
                    while (columns.size() < ClassListRow::kBillColumns)
                        columns << QString();
                    // The indexes are places in the bill list, two less than the list columns.
                    // Index 3 is the one passed over, and index 4 is empty for a trade other than
                    // 00400.
                    columns[0] = code;
                    columns[1] = exemption;
                    columns[2] = year;
                    columns[4] = trade.skillList;
                    columns[5] = QString::number(trade.fee.summoney) + QStringLiteral("元");
                    setBillColumns(i, columns);
                    ++added;
                }
            });
        },
        ui::ErrorTitle);
    if (!ran || !finished)
        return;  // a failed check, or a failure already reported (the bills added before it stay)

    // Ten ticked rows with eight bills added and two students skipped lead to the third message,
    // which also names the two. A student no longer in the roster counts as ticked but neither as
    // added nor as skipped.
    if (tickedRows == 0) {
        ui::prompter().message(QStringLiteral("您忘了選取學生資料了哦!"), QStringLiteral("訊息...."),
                               ui::Icon::Information);
        lvVunroList->setFocus();
    } else if (added > 0 && skipped == 0) {
        ui::prompter().message(QStringLiteral("共更新：") + QString::number(added) + QStringLiteral(" 筆資料"));
    } else if (added > 0) {
        ui::prompter().message(QStringLiteral("共更新：") + QString::number(added) + QStringLiteral(" 筆資料") +
                               QStringLiteral("\n\n") + QStringLiteral("尚有 ") + QString::number(skipped) +
                               QStringLiteral(" 筆因為您已建立過報檢資料，若欲變更，請以修改的方式處理！") +
                               QStringLiteral("\n\n") + QStringLiteral("未變更之資料為....") + QLatin1Char('\n') +
                               skippedList);
    } else if (skipped > 0) {
        ui::prompter().message(QStringLiteral("您未更新任何資料！") + QLatin1Char('\n') +
                               QStringLiteral("因為您所選取的 ") + QString::number(skipped) +
                               QStringLiteral(" 筆資料已建立過報檢資料，若欲變更，請以修改的方式處理！") +
                               QStringLiteral("\n\n") + QStringLiteral("未變更之資料為....") + QLatin1Char('\n') +
                               skippedList);
    }

    if (added > 0) {
        // Setting the index in code emits no activated signal, so the handler is called by hand.
        // Clearing the code afterwards runs txtVunroPRF_Change, which unticks the welding boxes
        // and the years, so the next trade starts from an empty form. The ticks in the list are
        // not touched here.
        cmbVunroDstng->setCurrentIndex(-1);
        cmbVunroDstng_Click();
        txtVunroPRF->setText(QString());
        lblPRFName->setText(QString());
    }
}

void VunroPanel::cmdVunro_Click() {
    if (!list_->anyChecked())
        return;
    if (!ui::prompter().askDestructive(QStringLiteral("確定要清除選取學生之報檢資料？"), {}, ui::Icon::Question)) {
        ui::prompter().message(QStringLiteral("您已取取清除動作！"));
        return;
    }
    // kept counts bills that were paid, that the operator chose to keep, or that clearBill turned
    // down. Ticked students without a bill enter neither count.
    qint64 cleared = 0;
    qint64 kept = 0;
    const bool finished = ui::guardedSaying(
        kClearFailed,
        [&] {
            db::Connection& conn = core::DBConn();
            setBusy(true, kBusyText);
            struct Done {
                VunroPanel* p;
                ~Done() { p->setBusy(false); }
            } done{this};
            const int rowCount = list_->rowCount();
            StudentRows studentRows(conn);
            QVector<int> touched;
            runRows(conn, touched, [&](const FlushWrites& flush) {
                for (int i = 0; i < rowCount; ++i) {
                    QCoreApplication::processEvents();  // the banner stays painted
                    if (i >= list_->rowCount())
                        break;  // cannot happen while the window takes no input; never past the list
                    if (!list_->isChecked(i))
                        continue;
                    const QVector<ClassRow> rows = studentRows(list_->row(i).idCard);
                    // cancelMoney has three meanings here: null is a student without a bill, 0 a
                    // bill not yet paid, and another number a paid bill, which must stay. Null has
                    // to be tested first, because toLongLong() would turn it into 0 and make it
                    // look like an unpaid bill.
                    if (rows.isEmpty() || rows.first().cancelMoney.isNull())
                        continue;  // no bill
                    const ClassRow& r = rows.first();
                    if (r.cancelMoney.toLongLong() != 0) {
                        ++kept;
                        continue;
                    }
                    // A printed slip may already be in use, so each such bill needs its own
                    // confirmation besides the general one above. A no keeps this bill only and
                    // the run goes on.
                    if (r.print == QLatin1String("1")) {
                        // What was cleared so far is stored before the operator is asked.
                        flush();
                        const QString text = QStringLiteral("【") + r.department + r.subject + r.grade + r.cls +
                                             r.studentNo + r.name +
                                             QStringLiteral("】的繳費單已列印過, 若冒然刪除可能會造成銷帳錯誤!") +
                                             QLatin1Char('\n') + QStringLiteral("請問是否仍然要刪除?");
                        if (!ui::prompter().askDestructive(text, QStringLiteral("確定..."), ui::Icon::None)) {
                            ++kept;
                            continue;
                        }
                    }
                    // Noted before the delete, so that a failure in clearBill has this row read
                    // again too.
                    touched.push_back(i);
                    if (!clearBill(conn, r.cancelcode.toString())) {
                        ++kept;  // paid meanwhile
                        continue;
                    }
                    // Blanks the bill columns but keeps the student in the list, so a new bill can
                    // be added to the same row.
                    setBillColumns(i, {});
                    ++cleared;
                }
            });
        },
        ui::ErrorTitle);
    if (!finished)
        return;
    // Shown even when nothing was cleared; the second sentence is added only if some bill was
    // kept.
    QString text = QStringLiteral("已清除 ") + QString::number(cleared) + QStringLiteral(" 筆學生之報檢資料!!") +
                   QLatin1Char('\n');
    if (kept != 0)
        text += QStringLiteral("有 ") + QString::number(kept) +
                QStringLiteral(" 筆因已繳費(或已列印繳費單而選擇取消)，故沒有清除資料！");
    ui::prompter().message(text);
}

void VunroPanel::lvVunroList_DblClick() {
    if (list_->rowCount() == 0)
        return;
    const QModelIndex current = lvVunroList->currentIndex();
    // Without a current cell the first row is taken, which exists because an empty list has
    // returned above.
    const int row = current.isValid() ? current.row() : 0;
    bool opened = false;
    ui::guarded(
        [&] {
            // The checks rely on a fresh read, as the bill may have been paid, printed or cleared
            // since the listing. They go from paid to no bill to printed, and only the last can be
            // overridden by the operator.
            const QVector<ClassRow> rows = studentRows(core::DBConn(), list_->row(row).idCard);
            if (rows.isEmpty())
                return;
            const ClassRow& r = rows.first();
            if (!r.cancelMoney.isNull() && r.cancelMoney.toLongLong() != 0) {
                ui::prompter().message(QStringLiteral("該筆帳單已繳費完畢，無法變更帳單內容！"));
                return;
            }
            if (r.cancelcode.isNull()) {
                ui::prompter().message(
                    QStringLiteral("該名學生帳單尚未建立，請至少先加入一個報檢職類後再選擇修改功能！"));
                return;
            }
            if (r.print == QLatin1String("1") &&
                !ui::prompter().ask(
                    QStringLiteral("此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？"),
                    QStringLiteral("注意........"), ui::Icon::Question))
                return;
            const registration::PersonFixBill fix{r.cancelcode.toString(), r.idno, r.name};
            core::Flags& fl = core::flags();
            // The bill is also put into the shared flags before the dialog opens, with the same
            // three values that editBill receives.
            fl.FixCancelCode = fix.cancelCode;
            fl.FixIDNo = fix.idno;
            fl.FixName = fix.name;
            // Set before the dialog runs, so the row is read again even if the dialog ends with an
            // exception after storing something.
            opened = true;
            if (editBill)
                editBill(fix, window());
        },
        ui::ErrorTitle);
    if (!opened)
        return;
    // A guard of its own, since the dialog is already over. If the read fails, the row stays blank
    // and the handler ends here.
    if (!ui::guarded([&] { refreshRow(row); }, ui::ErrorTitle))
        return;
    lvVunroList->viewport()->update();
    lvVunroList->setFocus();
}

void VunroPanel::runRows(db::Connection& conn, const QVector<int>& touched,
                         const std::function<void(const FlushWrites& flush)>& loop) {
    try {
        // touched is a reference to the list that the loop fills as it goes, so in the catch block
        // it holds exactly the rows reached before the failure. The columns are sized once on
        // either way out.
        runInOneTransaction(conn, loop);
    } catch (...) {
        // The rows the run worked on may show bills that were rolled back, or miss some that
        // were stored: each shows the file now.
        for (int row : touched)
            refreshRow(row);
        sizeColumns();
        // Passes the original exception on, so that the handler's guard reports it and returns
        // false; without it a failed run would be summed up as a success.
        throw;
    }
    sizeColumns();
}

void VunroPanel::refreshRow(int row) {
    // The row shows the data file again. It is emptied first: a failed read leaves it empty,
    // never showing a bill the file may no longer hold, and raises on to the handler's box.
    if (row >= list_->rowCount())
        return;
    // The id card is not among the columns emptied here, so the read below still finds the
    // student.
    setBillColumns(row, {});
    const QVector<ClassRow> rows = studentRows(core::DBConn(), list_->row(row).idCard);
    if (!rows.isEmpty())
        setBillColumns(row, rows.first().billColumns());
}

}  // namespace classgroup
