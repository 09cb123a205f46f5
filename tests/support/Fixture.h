#pragma once
// Shared ground of the tests: a fresh data file in a temporary program folder, the scripted
// prompter, the fixed clock, and small helpers to work real widgets and read printed PDFs.

#include "core/modComm.h"
#include "platform/ui/ScriptedPrompter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

class QWidget;
class QAbstractButton;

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
                           const QString& subject = QStringLiteral("電機科"), const QString& grade = QStringLiteral("三年級"),
                           const QString& cls = QStringLiteral("甲班"), const QString& studentNo = {});

    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    ui::ScriptedPrompter prompts;
};

// Typing one character at a time, as a person does (works for Chinese text too).
void typeText(QWidget* w, const QString& text);
void pressKey(QWidget* w, int key);
void click(QAbstractButton* b);

// Tab pressed (real key events) from `first` on, as long as the focus stays inside root: the
// objectNames of the widgets it reaches, `first` included. Every focusable widget of root is
// enabled first, so that the walk shows the whole order whatever state the window is in;
// hidden widgets stay hidden and are passed over, as Tab passes them.
QStringList tabWalk(QWidget* root, QWidget* first, int maxSteps = 80);

// The child of root with this objectName; fails the test when there is none.
template <class T>
T* child(QObject* root, const QString& name) {
    T* c = root->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << "no child named " << name.toStdString();
    return c;
}

// The text of a PDF file as pdftotext reads it (with -layout).
QString pdfText(const QString& pdfPath);
// The barcodes of a PDF file as zbarimg decodes them, page by page, in reading order.
QStringList pdfBarcodes(const QString& pdfPath);
int pdfPageCount(const QString& pdfPath);
// Keeps a copy of a printed PDF in the folder the environment variable names (when it is set),
// so that the page can be looked at.
void keepPdf(const QString& pdfPath, const char* folderVariable);

}  // namespace testing_support
