#include "printing/ClassPrint.h"

#include "core/cascade/Cascade.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "core/modcomm/Queries.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PanelWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace printing {

QString perClassModeText() { return QStringLiteral("以班為單位列印"); }
QString perPersonModeText() { return QStringLiteral("以個人為單位列印"); }
QString noClassBillText() {
    return QStringLiteral("目前沒有可列印之繳款單（可能尚未設定報檢資料或已全數銷帳完畢）！");
}

QString confirmedTradeLabel(const QString& v, const QString& tradeName) {
    QString out = v.left(5) + QStringLiteral(" ") + tradeName + v.mid(5, 2);
    if (v.size() > 7)
        out += QStringLiteral("【補助:") + v.mid(7) + QStringLiteral("】");
    return out;
}

namespace {

const QString kWorkTable = QStringLiteral("班級報名清單報表用");
const QString kConfirmed = QStringLiteral("確定職類");

// The work table's columns in their order.
QStringList workTableColumns(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {kWorkTable});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

}  // namespace

qint64 fillClassRegistrationTable(const CheckList& classes) {
    db::Connection& conn = core::DBConn();
    const QStringList columns = workTableColumns(conn);
    // Crosstab column j lands in work-table column j; the columns before 確定職類 are the room
    // for them (a crosstab reaching 確定職類 itself would overwrite the label it is building).
    const int room = int(columns.indexOf(kConfirmed));
    if (room < 0)
        throw db::DbError(QStringLiteral("資料表「%1」缺少欄位「%2」，無法列印！").arg(kWorkTable, kConfirmed));

    qint64 written = 0;
    // The rows written stay even when a later class stops the rebuild: the transaction only
    // spares the data file a commit per row, and is committed on the way out in any case.
    db::Transaction tx(conn);
    try {
        conn.execute(QStringLiteral("Delete from 班級報名清單報表用"));
        for (const ListRow& cls : classes) {
            if (!cls.checked)
                continue;
            db::Recordset rs = core::classCrosstab(conn, cls.column(0), cls.column(1), cls.column(2), cls.column(3));
            const int n = rs.fieldCount();
            if (n > room)
                throw db::DbError(QStringLiteral("班級「%1%2%3%4」的報檢職類超過 %5 種，無法列印！")
                                      .arg(cls.column(0), cls.column(1), cls.column(2), cls.column(3))
                                      .arg(room - 12));
            QStringList names, marks;
            for (int j = 0; j < n; ++j) {
                names << db::quoteName(columns.at(j));
                marks << QStringLiteral("?");
            }
            names << db::quoteName(kConfirmed);
            marks << QStringLiteral("?");
            const QString insert = QStringLiteral("INSERT INTO 班級報名清單報表用 (%1) VALUES (%2)")
                                       .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            for (; !rs.eof(); rs.moveNext()) {
                db::Params values;
                QString v;  // the last trade cell that holds a value
                for (int j = 0; j < n; ++j) {
                    const QVariant cell = rs.value(j);
                    values << cell;
                    if (!cell.isNull() && !cell.toString().trimmed().isEmpty())
                        v = cell.toString();
                }
                db::Recordset trade = conn.query(
                    QStringLiteral("SELECT 職類名稱 FROM 在校生報檢職類 WHERE 職類代碼 = ?"), {v.left(5)});
                if (trade.eof()) {
                    values << v;
                    conn.execute(insert, values);
                    ++written;
                    throw db::DbError(QStringLiteral("職類代碼「%1」不在在校生報檢職類中（學號 %2 %3），無法列印！")
                                          .arg(v.left(5), rs.text(QStringLiteral("學號")),
                                               rs.text(QStringLiteral("姓名"))));
                }
                values << confirmedTradeLabel(v, trade.text(0));
                conn.execute(insert, values);
                ++written;
            }
        }
    } catch (...) {
        tx.commit();
        throw;
    }
    tx.commit();
    return written;
}

QVector<ClassBillCount> unpaidClassBills(const QString& dept, const QString& subject) {
    QString sql = QStringLiteral("SELECT 部別, 科, 年, 班, 班級未繳款人數 FROM 各班級未繳款人數 WHERE 部別 = ?");
    db::Params params{dept};
    if (subject != QStringLiteral("全部")) {
        sql += QStringLiteral(" AND 科 = ?");
        params << subject;
    }
    sql += QStringLiteral(" ORDER BY 班 COLLATE zh_TW DESC, 科 COLLATE zh_TW, 年 COLLATE zh_TW");
    db::Recordset rs = core::DBConn().query(sql, params);
    QVector<ClassBillCount> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    return out;
}

QVector<PersonBill> unpaidPersonBills(const QString& dept, const QString& subject, const QString& grade,
                                      const std::optional<QString>& cls) {
    QString sql = QStringLiteral("SELECT 學號, 姓名, cancelcode, 總金額 FROM 各班級繳費總和 "
                                 "WHERE 部別 = ? AND 科 = ? AND 年 = ?");
    db::Params params{dept, subject, grade};
    if (cls) {
        sql += QStringLiteral(" AND 班 = ?");
        params << *cls;
    }
    sql += QStringLiteral(" AND schoolcancelmoney = 0 ORDER BY 學號, cancelcode");
    db::Recordset rs = core::DBConn().query(sql, params);
    QVector<PersonBill> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return out;
}

namespace {

QStringList personHeaders() {
    return {QStringLiteral("學號"), QStringLiteral("姓名"), QStringLiteral("帳單編號"), QStringLiteral("應繳費金額")};
}

QStringList classHeaders() {
    return {QStringLiteral("部別"), QStringLiteral("科別"), QStringLiteral("年"), QStringLiteral("班"),
            QStringLiteral("班級帳單筆數")};
}

}  // namespace

ClassPrintPanel::ClassPrintPanel(std::function<qint16&()> flag, QWidget* parent)
    : QWidget(parent), flag_(std::move(flag)) {
    setObjectName(core::panels::ClassPrint);

    auto* heading = makeHeading(QStringLiteral("列印班級繳費單或報名表"), this);

    cmbVunroPrint = makeCombo(QStringLiteral("cmbVunroPrint"), this, 0);
    cmbVunroPrint->addItems({perClassModeText(), perPersonModeText()});
    cmbVunroPrint->setCurrentIndex(-1);
    cmbVunroPrintDepart = makeCombo(QStringLiteral("cmbVunroPrintDepart"), this, 0);
    cmbVunroPrintSub = makeCombo(QStringLiteral("cmbVunroPrintSub"), this, 0);
    cmbPrintGrade = makeCombo(QStringLiteral("cmbPrintGrade"), this, 0);
    cmbPrintClass = makeCombo(QStringLiteral("cmbPrintClass"), this, 0);

    auto* modeLabel = labelFor(QStringLiteral("查詢類別："), cmbVunroPrint, this);
    auto* departLabel = labelFor(QStringLiteral("部別："), cmbVunroPrintDepart, this);
    auto* subLabel = labelFor(QStringLiteral("科別："), cmbVunroPrintSub, this);
    lblPrintGrade = labelFor(QStringLiteral("年級："), cmbPrintGrade, this, QStringLiteral("lblPrintGrade"));
    lblPrintClass = labelFor(QStringLiteral("班級："), cmbPrintClass, this, QStringLiteral("lblPrintClass"));

    personRows = new CheckRows<PersonBill>(personHeaders(), [](const PersonBill& r, int column) {
        switch (column) {
        case 0: return r.studentNo;
        case 1: return r.name;
        case 2: return r.cancelcode;
        default: return r.amount;
        }
    });
    classRows = new CheckRows<ClassBillCount>(classHeaders(), [](const ClassBillCount& r, int column) {
        switch (column) {
        case 0: return r.dept;
        case 1: return r.subject;
        case 2: return r.grade;
        case 3: return r.cls;
        default: return r.bills;
        }
    });
    lvVunroPrint[0] = new CheckListView(QStringLiteral("lvVunroPrint(0)"), personRows, this);
    lvVunroPrint[1] = new CheckListView(QStringLiteral("lvVunroPrint(1)"), classRows, this);

    lblPrintCount = new QLabel(QStringLiteral("共找到 0 筆可列印帳單資料"), this);
    lblPrintCount->setObjectName(QStringLiteral("lblPrintCount"));

    makeButtons(cmdVunroPay, QStringLiteral("cmdVunroPay"),
                {QStringLiteral("列印選取之繳費單"), QStringLiteral("列印選取班級簽收單"), QStringLiteral("列印報名表"),
                 QStringLiteral("列印報名確認單")},
                this, [this](int i) { payClick(i); });

    auto* grid = new QGridLayout;
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(cmbVunroPrint, 0, 1);
    grid->addWidget(departLabel, 0, 2);
    grid->addWidget(cmbVunroPrintDepart, 0, 3);
    grid->addWidget(subLabel, 0, 4);
    grid->addWidget(cmbVunroPrintSub, 0, 5);
    grid->addWidget(lblPrintGrade, 1, 2);
    grid->addWidget(cmbPrintGrade, 1, 3);
    grid->addWidget(lblPrintClass, 1, 4);
    grid->addWidget(cmbPrintClass, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    auto* status = new QHBoxLayout;
    status->addWidget(lblPrintCount);
    status->addStretch(1);
    status->addWidget(new QLabel(QStringLiteral("僅列印未繳款資料"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : cmdVunroPay)
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addWidget(lvVunroPrint[1], 1);
    v->addWidget(lvVunroPrint[0], 1);
    v->addLayout(status);
    v->addLayout(buttons);

    // The cascade levels answer the operator's choice; code that fills or empties them runs none.
    connect(cmbVunroPrint, &QComboBox::activated, this, [this] { modeClick(); });
    connect(cmbVunroPrintDepart, &QComboBox::activated, this, [this] { departmentClick(); });
    connect(cmbVunroPrintSub, &QComboBox::activated, this, [this] { subjectClick(); });
    connect(cmbPrintGrade, &QComboBox::activated, this, [this] { gradeClick(); });
    connect(cmbPrintClass, &QComboBox::activated, this, [this] { classClick(); });

    // Until a mode is chosen the panel shows the per-class layout.
    lblPrintGrade->hide();
    cmbPrintGrade->hide();
    lblPrintClass->hide();
    cmbPrintClass->hide();
    lvVunroPrint[0]->hide();
}

qint16 ClassPrintPanel::showNoDataMsg() const { return flag_ ? flag_() : qint16(0); }

bool ClassPrintPanel::perPerson() const { return cmbVunroPrint->currentText() == perPersonModeText(); }

void ClassPrintPanel::modeClick() {
    guardedPanel([this] {
        lblPrintCount->setText(QStringLiteral("共找到 0 筆可列印帳單資料"));
        personRows->clear();
        classRows->clear();
        const bool person = perPerson();
        lblPrintGrade->setVisible(person);
        cmbPrintGrade->setVisible(person);
        lblPrintClass->setVisible(person);
        cmbPrintClass->setVisible(person);
        cmdVunroPay[1]->setVisible(!person);
        cmdVunroPay[3]->setVisible(!person);
        lvVunroPrint[0]->setVisible(person);
        lvVunroPrint[1]->setVisible(!person);
        if (person)
            personRows->setHeaders(personHeaders());
        else
            classRows->setHeaders(classHeaders());

        emptyCombos({cmbPrintClass, cmbPrintGrade, cmbVunroPrintSub, cmbVunroPrintDepart});
        fillCombo(cmbVunroPrintDepart,
                  QStringLiteral("SELECT 部別 From 各班級帳單群組 Where schoolcancelmoney=0 GROUP BY 部別 "
                                 "ORDER BY 部別 COLLATE zh_TW"));
        if (cmbVunroPrintDepart->count() == 0 && showNoDataMsg() != 0)
            ui::prompter().message(noClassBillText());
    }, ui::ErrorTitle);
}

void ClassPrintPanel::departmentClick() {
    guardedPanel([this] {
        core::FillSubCombo(core::DBConn(), cmbVunroPrintSub, cmbPrintGrade, cmbPrintClass, lvVunroPrint[1],
                           perPerson() ? 0 : 1,
                           QStringLiteral("SELECT DISTINCT 部別, 科 FROM 各班級帳單群組 WHERE 部別 = ? ORDER BY 科 COLLATE zh_TW"),
                           {cmbVunroPrintDepart->currentText()});
    }, ui::ErrorTitle);
}

void ClassPrintPanel::subjectClick() {
    guardedPanel([this] {
        const QString subject = cmbVunroPrintSub->currentText();
        if (!perPerson()) {
            classRows->clear();
            classRows->setRows(unpaidClassBills(cmbVunroPrintDepart->currentText(), subject));
            lblPrintCount->setText(QStringLiteral("共找到 ") + QString::number(classRows->rowCount()) +
                                   QStringLiteral(" 筆可列印帳單資料"));
            return;
        }
        lblPrintGrade->show();
        cmbPrintGrade->show();
        lblPrintClass->show();
        cmbPrintClass->show();
        // The grades of the chosen department's subject, each once: a subject of the same name
        // in another department must neither repeat a grade nor offer its own.
        core::FillGradeCombo(core::DBConn(), cmbPrintGrade, cmbPrintClass, lvVunroPrint[0], 0,
                             QStringLiteral("SELECT DISTINCT 部別, 科, 年 FROM 各班級帳單群組 "
                                            "WHERE 部別 = ? AND 科 = ? ORDER BY 科 COLLATE zh_TW, 年 COLLATE zh_TW"),
                             {cmbVunroPrintDepart->currentText(), subject});
    }, ui::ErrorTitle);
}

void ClassPrintPanel::gradeClick() {
    guardedPanel([this] {
        // The list keeps its rows until a class is chosen (or the grade turns out to have none).
        // The classes of the chosen department's grade only (a Null class, which sorts first,
        // stands for a grade without classes).
        core::FillClassCombo(core::DBConn(), cmbPrintClass, nullptr, 0,
                             QStringLiteral("SELECT DISTINCT 部別, 科, 年, 班 FROM 各班級帳單群組 "
                                            "WHERE 部別 = ? AND 科 = ? AND 年 = ? ORDER BY 科 COLLATE zh_TW, 班 COLLATE zh_TW"),
                             {cmbVunroPrintDepart->currentText(), cmbVunroPrintSub->currentText(),
                              cmbPrintGrade->currentText()},
                             nullptr, lblPrintClass);
        if (lblPrintClass->isHidden())
            classClick();
    }, ui::ErrorTitle);
}

void ClassPrintPanel::classClick() {
    guardedPanel([this] {
        personRows->clear();
        const std::optional<QString> cls =
            cmbPrintClass->isHidden() ? std::nullopt : std::optional<QString>(cmbPrintClass->currentText());
        personRows->setRows(unpaidPersonBills(cmbVunroPrintDepart->currentText(), cmbVunroPrintSub->currentText(),
                                              cmbPrintGrade->currentText(), cls));
        lblPrintCount->setText(QStringLiteral("共找到 ") + QString::number(personRows->rowCount()) +
                               QStringLiteral(" 筆可列印之繳費單資料"));
    }, ui::ErrorTitle);
}

void ClassPrintPanel::payClick(int index) {
    const bool person = perPerson();
    const CheckListModel& list = person ? static_cast<const CheckListModel&>(*personRows) : *classRows;
    if (!list.anyChecked())
        return;
    guardedPanel([&] {
        switch (index) {
        case 0:
            PrintReport(list, person ? QStringLiteral("V") : QStringLiteral("VC"));
            break;
        case 2:
            PrintReport(list, person ? QStringLiteral("VPaper") : QStringLiteral("VCPaper"));
            break;
        case 1:
        case 3:
            fillClassRegistrationTable(list.checkList());
            PrintReport(list, index == 1 ? QStringLiteral("VCL") : QStringLiteral("VCLPaper"));
            break;
        default:
            break;
        }
    }, ui::ErrorTitle);
}

void ClassPrintPanel::reset() {
    emptyCombos({cmbVunroPrintDepart, cmbVunroPrintSub, cmbPrintGrade, cmbPrintClass});
    personRows->clear();
    classRows->clear();
    if (flag_)
        flag_() = 0;
    {
        const QSignalBlocker block(cmbVunroPrint);
        cmbVunroPrint->setCurrentIndex(-1);
    }
    modeClick();
    if (flag_)
        flag_() = 1;
}

void installClassPrintPanel(core::PanelHost& host) {
    core::PanelHost* h = &host;
    auto* panel = new ClassPrintPanel([h]() -> qint16& { return h->ShowNoDataMsg(); });
    host.installPanel(core::panels::ClassPrint, panel, [panel] { panel->reset(); });
}

}  // namespace printing
