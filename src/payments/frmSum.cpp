#include "payments/frmSum.h"

#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "payments/Statistics.h"
#include "platform/db/Db.h"
#include "platform/ui/Banner.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace payments {

namespace {

struct ReportButton {
    const char* caption;
    const char* status;
    const char* report;
};
const std::array<ReportButton, 4> ReportButtons{{
    {"列印統計報表", "統計表列印中，請稍候．．．．", "06學校報檢總表橫式"},
    {"列印報名表封面", "報名表封面列印中，請稍候．．．．", "07報名表封面用免試別"},
    {"列印各職類繳交報名表清冊", "各職類繳交報名表清冊列印中，請稍候．．．．", "09職類報檢清冊橫式"},
    {"列印特定對象清冊", "特定對象清冊列印中，請稍候．．．．", "11特定對象清冊"},
}};

// The lists' columns: code, name, then the counts.
constexpr std::array<int, 9> ListWidths{72, 140, 84, 84, 84, 84, 84, 84, 84};

// One list row; the counts (from the third column on) stand right-aligned like figures.
void addRow(QTreeWidget* list, const db::Recordset& rs, const QStringList& columns) {
    QStringList texts;
    for (const QString& c : columns)
        texts << rs.text(c);
    auto* item = new QTreeWidgetItem(list, texts);
    for (int c = 2; c < texts.size(); ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

frmSum::frmSum(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSum"));
    setWindowTitle(QStringLiteral("報檢統計"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* main = new QVBoxLayout(this);
    lvShowSum = ui::list(this, QStringLiteral("lvShowSum"), Statistics::listHeaders(), ListWidths);
    lvCancelShow = ui::list(this, QStringLiteral("lvCancelShow"), Statistics::listHeaders(), ListWidths);
    lblSub[14] = ui::label(this, QStringLiteral("lblSub(14)"), QStringLiteral("各職類報名表繳交人數統計"), lvShowSum);
    lblSub[0] = ui::label(this, QStringLiteral("lblSub(0)"), QStringLiteral("各職類已銷帳人數統計"), lvCancelShow);
    main->addWidget(lblSub[14]);
    main->addWidget(lvShowSum, 1);
    main->addWidget(lblSub[0]);
    main->addWidget(lvCancelShow, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        auto* b =
            ui::button(this, QStringLiteral("cmdDo(%1)").arg(i), QString::fromUtf8(ReportButtons[size_t(i)].caption));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDo_Click(qint16(i)); });
        cmdDo[size_t(i)] = b;
    }
    main->addLayout(buttons);
    cmdDo[3]->setEnabled(false);

    // The dialog's own banner, over the middle while a report prints.
    const ui::BannerWidgets banner = ui::makeBanner(this, ui::BannerFrame::RaisedBox);
    picPrint = banner.picPrint;
    lblPrint = banner.lblPrint;

    resize(860, 560);
}

void frmSum::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (picPrint)
        picPrint->move((width() - picPrint->width()) / 2, (height() - picPrint->height()) / 2);
}

bool frmSum::load() {
    const StatisticsRebuild built = Statistics::rebuild(core::DBConn());
    if (built.trades == 0) {
        ui::prompter().message(QStringLiteral("目前沒有任何報檢資料！"));
        return false;
    }
    cmdDo[3]->setEnabled(built.hasSpecial);
    core::CenterForm(this);
    ShowLvData(Statistics::listSql());
    return true;
}

void frmSum::ShowLvData(const QString& sql) {
    lvShowSum->clear();
    lvCancelShow->clear();
    db::Recordset rs = core::DBConn().query(sql);
    const QStringList upper = Statistics::registeredColumns();
    const QStringList lower = Statistics::reconciledColumns();
    for (; !rs.eof(); rs.moveNext()) {
        addRow(lvShowSum, rs, upper);
        addRow(lvCancelShow, rs, lower);
        // Repaint while the lists fill.
        QCoreApplication::processEvents();
    }
    lvShowSum->viewport()->update();
    cmdDo[0]->setEnabled(lvShowSum->topLevelItemCount() > 0);
}

void frmSum::cmdDo_Click(qint16 index) {
    if (index < 0 || index > 3)
        return;
    printing::WidgetBanner banner(picPrint, lblPrint);
    try {
        printing::PrintNamedReport(core::DBConn(), &banner, statusText(index), reportName(index));
    } catch (const db::DbError& e) {
        banner.hideBanner();
        ui::prompter().message(ui::failureText(e, QStringLiteral("報表未能列印！")), {}, ui::Icon::Critical);
    }
}

QString frmSum::statusText(int index) { return QString::fromUtf8(ReportButtons.at(size_t(index)).status); }
QString frmSum::reportName(int index) { return QString::fromUtf8(ReportButtons.at(size_t(index)).report); }

void showSum(QWidget* parent) {
    frmSum dialog(parent);
    bool loaded = false;
    ui::guardedSaying(QStringLiteral("報檢統計資料無法建立！"), [&] { loaded = dialog.load(); });
    if (!loaded)
        return;
    ui::runModal(dialog);
}

}  // namespace payments
