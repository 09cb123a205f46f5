#pragma once
// The data part of the tests' shared ground: a fresh data file in a temporary program folder,
// the scripted prompter, the fixed clock, the process-wide state put back after each test,
// and readers of printed PDFs. It needs no window of the program.

#include "core/modComm.h"
#include "platform/ui/ScriptedPrompter.h"
#include "support/ProcessState.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>

namespace testing_support {

// A fresh program folder holding a generated data file, opened as DBConn, with the public
// settings of a configured school. Restores everything when it ends.
class DataFileTest : public ::testing::Test {
public:
    // The typical settings of a school in use (TestYear "115", SchoolNo "1", PostUnitCode ...).
    static void useTypicalSettings();

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the public settings into 系統參數.
    static void storeSettings();

    // Adds a row; the map's keys are column names.
    static void insert(const QString& table, const QVariantMap& row);
    // Adds a roster student.
    static void addStudent(const QString& idno, const QString& name, const QString& dept = QStringLiteral("日校"),
                           const QString& subject = QStringLiteral("電機科"),
                           const QString& grade = QStringLiteral("三年級"), const QString& cls = QStringLiteral("甲班"),
                           const QString& studentNo = {});

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    ui::ScriptedPrompter prompts;
    // From the start of SetUp to the end of TearDown, so that the hooks a test installed are
    // gone before the fixture's windows close.
    std::optional<ProcessState> state_;
};

// The text of a PDF file as pdftotext reads it (with -layout).
QString pdfText(const QString& pdfPath);
// The barcodes of a PDF file as zbarimg decodes them, page by page, in reading order.
QStringList pdfBarcodes(const QString& pdfPath);
int pdfPageCount(const QString& pdfPath);
// Keeps a copy of a printed PDF in the folder the environment variable names (when it is set),
// so that the page can be looked at.
void keepPdf(const QString& pdfPath, const char* folderVariable);

}  // namespace testing_support
