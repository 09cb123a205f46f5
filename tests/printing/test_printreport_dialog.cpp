// The slip printed from the program's own printer dialog (Qt's, printing to a PDF file here),
// the way an operator prints it: the dialog is worked while it is open.

#include "core/modcomm/PayCodes.h"
#include "printing/PrintReport.h"
#include "support/DataFileTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

namespace {

// Runs one print from stored bill to PDF. The test inserts a bill, starts a timer and calls
// PrintReport, which holds the test while the printer dialog is open; the timer's slot fills in
// and accepts that dialog. What proves the print is the name read back from the PDF and the mark
// left in the bill's row.
class PrintDialogTest : public testing_support::DataFileTest {};

TEST_F(PrintDialogTest, ASlipPrintsThroughQtsPrinterDialogToAPdfFile) {
    ui::setPrompter(nullptr);  // the real dialogs
    const QString id = core::GetNewID(core::DBConn());
    const QString cc = core::MakeCancelCode(id);
    const core::PayCodes codes = core::SetPayCodes(cc, QStringLiteral("1360"), core::settings().PersonPayEnd);
    QVariantMap r = core::SetBillHeader(QStringLiteral("V"));
    codes.writeInto(r);
    r[QStringLiteral("id")] = id;
    r[QStringLiteral("cancelcode")] = cc;
    r[QStringLiteral("idno")] = QStringLiteral("A123456789");
    r[QStringLiteral("name")] = QStringLiteral("王小明");
    r[QStringLiteral("SUMMONEY")] = 1360;
    core::addBillRow(core::DBConn(), r);

    const QString pdf = path(QStringLiteral("dialog.pdf"));
    bool sawDialog = false;
    QStringList printers;
    // The modal dialog runs its own event loop inside PrintReport, so only something that loop
    // delivers, such as this timer, can reach it.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up, or with another modal widget in front, wait for the next
        // one.
        if (!dlg)
            return;
        // Stopped first so that the dialog is worked only once.
        poll.stop();
        sawDialog = true;
        // The printer names serve only the failure message of the PDF check below.
        if (auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("printers"))) {
            for (int i = 0; i < combo->count(); ++i)
                printers << combo->itemText(i);
        }
        if (qEnvironmentVariableIsSet("PRINTING_PDF_DIR"))
            dlg->grab().save(QDir(qEnvironmentVariable("PRINTING_PDF_DIR")).filePath(QStringLiteral("dialog.png")));
        if (auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(pdf);
        dlg->accept();
    });
    poll.start();
    const printing::PrintOutcome outcome =
        printing::PrintReport(core::DBConn(), nullptr, printing::CheckList{}, QStringLiteral("PS"), cc);
    // Set back ahead of ASSERT_TRUE, which leaves the test at once when it fails and would skip
    // this.
    ui::setPrompter(&prompts);
    ASSERT_TRUE(sawDialog);
    EXPECT_EQ(outcome, printing::PrintOutcome::Printed);
    EXPECT_TRUE(testing_support::pdfText(pdf).contains(QStringLiteral("王小明")))
        << printers.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("SELECT print FROM 報檢資料 WHERE cancelcode=?"), {cc}).toString(),
              QStringLiteral("1"));
}

}  // namespace
