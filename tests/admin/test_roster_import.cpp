// The roster import, driven through its widgets on the workbooks of tests/fixtures.
#include "admin/frmExcelIn.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace testing_support;
using admin::frmExcelIn;

// The directory is joined to the text at compile time, so TESTS_SOURCE_DIR has to be defined as a
// string literal.
QString fixture(const char* name) { return QStringLiteral(TESTS_SOURCE_DIR "/fixtures/") + QString::fromUtf8(name); }

const QString MapPrompt = QStringLiteral("請選擇欄位對應以便資料匯入！");
const QString UnmappedText = QStringLiteral("資料庫中尚有欄位未對應，請確認後再試一次！");
const QString ReplaceQuestion = QStringLiteral("資料庫中已有 學籍資料，是否要刪除舊資料並匯入新資料？");

// Follows the steps of a user: browse for a workbook, choose a sheet, map the fields by hand or
// with cmdMap, read with cmdInput, import with cmdIn. View 0 is the mapping panel and view 1 the
// preview. List rows count from 0, while rules().fieldMap() takes a field number from 1 and gives
// a column from 1, with 0 for an unmapped field.
class RosterImportTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        dlg = std::make_unique<frmExcelIn>();
        dlg->show();
        fields = child<QTreeWidget>(dlg.get(), QStringLiteral("lvDataBase"));
        headers = child<QTreeWidget>(dlg.get(), QStringLiteral("lvExcel"));
        preview = child<QTreeWidget>(dlg.get(), QStringLiteral("lvShowData"));
        sheets = child<QComboBox>(dlg.get(), QStringLiteral("cmbWorkSheet"));
        pathBox = child<QLineEdit>(dlg.get(), QStringLiteral("Text1"));
        status = child<QLabel>(dlg.get(), QStringLiteral("sbState.Panels(1)"));
    }
    void TearDown() override {
        // The dialog goes first, while the base fixture is still set up; the widget pointers below
        // are dead from here on.
        dlg.reset();
        DataFileTest::TearDown();
    }

    QPushButton* button(const char* name) { return child<QPushButton>(dlg.get(), QString::fromLatin1(name)); }

    void browse(const QString& file) {
        // Queued before the click, since the open dialog is answered inside it.
        prompts.answerFile(file);
        click(button("cmdOpen"));
    }
    // A pick in the drop-down list.
    void chooseSheet(const QString& name) {
        const int i = sheets->findText(name);
        // A failed ASSERT leaves this helper only; the calling test goes on. It still keeps a
        // missing sheet name from being used as index -1.
        ASSERT_GE(i, 0) << name.toStdString();
        sheets->setCurrentIndex(i);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the signal is raised by hand.
        emit sheets->activated(i);
    }
    void open(const char* file, const QString& sheet) {
        browse(fixture(file));
        chooseSheet(sheet);
    }
    // visualItemRect() answers in the coordinates of the viewport, which is why the clicks below
    // are sent to viewport() and not to the tree itself. The row must exist.
    static QPoint centre(QTreeWidget* list, int row) { return list->visualItemRect(list->topLevelItem(row)).center(); }
    void clickHeader(int row) { QTest::mouseClick(headers->viewport(), Qt::LeftButton, {}, centre(headers, row)); }
    void clickField(int row) { QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, centre(fields, row)); }
    // As with a real mouse, a single click comes before the double click. It maps the field to the
    // current header first, and the double click has to undo that as well.
    void doubleClickField(int row) {
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, centre(fields, row));
        QTest::mouseDClick(fields->viewport(), Qt::LeftButton, {}, centre(fields, row));
    }
    // Maps the field (row from 0) to the header (row from 0) by hand.
    void map(int field, int header) {
        // The header goes first, because the click on the field takes whichever header is current.
        // For example, map(1, 2) gives field 2 column 3, so fieldMap(2) is 3.
        clickHeader(header);
        clickField(field);
    }
    // Column 1 of the field list shows the header text the field is mapped to, and is empty for an
    // unmapped field.
    QString mapped(int field) const { return fields->topLevelItem(field)->text(1); }
    // Finds a field by its name, so that a test need not rely on the order of the roster's
    // columns. The result is -1 if no field has that name.
    int fieldRow(const QString& name) const {
        for (int i = 0; i < fields->topLevelItemCount(); ++i)
            if (fields->topLevelItem(i)->text(0) == name)
                return i;
        return -1;
    }
    int rosterCount() { return core::DBConn().scalar(QStringLiteral("select count(*) from 學籍資料")).toInt(); }
    // The column is a quoted identifier and has to be pasted in, while the ID number is bound. A
    // null result can mean an empty value or no such row, so tests that need the difference look
    // at rosterCount() too.
    QVariant rosterValue(const QString& id, const QString& column) {
        return core::DBConn().scalar(QStringLiteral("select \"%1\" from 學籍資料 where 身分證 = ?").arg(column), {id});
    }

    std::unique_ptr<frmExcelIn> dlg;
    // The widgets below belong to the dialog and live as long as it does.
    QTreeWidget* fields = nullptr;
    QTreeWidget* headers = nullptr;
    QTreeWidget* preview = nullptr;
    QComboBox* sheets = nullptr;
    QLineEdit* pathBox = nullptr;
    QLabel* status = nullptr;
};

TEST_F(RosterImportTest, LoadListsTheRosterColumnsAndWaitsForAHeaderRow) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("學籍資料匯入....."));
    ASSERT_EQ(fields->topLevelItemCount(), 15);
    EXPECT_EQ(fields->topLevelItem(0)->text(0), QStringLiteral("身分證"));
    EXPECT_EQ(fields->topLevelItem(14)->text(0), QStringLiteral("電話"));
    EXPECT_EQ(dlg->rules().FieldCount(), 15);
    // Reading is locked until a sheet with headers has been chosen; the next test sees the button
    // enabled.
    EXPECT_FALSE(button("cmdInput")->isEnabled());
    EXPECT_EQ(dlg->currentView(), 0);
    // The open dialog's filter.
    browse(fixture("roster.xls"));
    EXPECT_EQ(prompts.boxes.first().kind, ui::Box::OpenFile);
    EXPECT_EQ(prompts.boxes.first().filter, QStringLiteral("Excel檔|*.xls"));
    EXPECT_EQ(pathBox->text(), fixture("roster.xls"));
    QStringList names;
    for (int i = 0; i < sheets->count(); ++i)
        names << sheets->itemText(i);
    // The sheets are expected in this exact order, and the later tests pick them by these names.
    EXPECT_EQ(names, (QStringList{QStringLiteral("名冊"), QStringLiteral("第二頁"), QStringLiteral("空白"),
                                  QStringLiteral("重複"), QStringLiteral("無對應"), QStringLiteral("字首")}));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(RosterImportTest, HeaderRowEndsAtTheFirstEmptyCell) {
    open("roster.xls", QStringLiteral("第二頁"));
    ASSERT_EQ(headers->topLevelItemCount(), 3);
    EXPECT_EQ(headers->topLevelItem(2)->text(0), QStringLiteral("科"));
    EXPECT_EQ(prompts.messages(), QStringList{MapPrompt});
    EXPECT_TRUE(button("cmdInput")->isEnabled());
    EXPECT_TRUE(fields->isEnabled());
    EXPECT_EQ(headers->currentItem(), headers->topLevelItem(0));
}

TEST_F(RosterImportTest, ASheetWithAnEmptyHeaderRowIsReportedAndOffersNoHeader) {
    open("types.xls", QStringLiteral("第二張"));
    // One header must be listed first. Otherwise the empty list at the end could simply mean that
    // it was never filled.
    ASSERT_EQ(headers->topLevelItemCount(), 1);
    prompts.clear();
    chooseSheet(QStringLiteral("Sheet3"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("Sheet3")))
        << prompts.messages().first().toStdString();
    // No header of the sheet chosen before stays on offer.
    EXPECT_EQ(headers->topLevelItemCount(), 0);
}

TEST_F(RosterImportTest, MappingIsKeptAcrossASheetChangeAndClearedByBrowse) {
    open("roster.xls", QStringLiteral("名冊"));
    // Field row 1 is field number 2 and header row 1 is column 2, hence fieldMap(2) == 2 below.
    // The next call gives fieldMap(1) == 3 in the same way.
    map(1, 1);  // 姓名 -> column B
    map(0, 2);  // 身分證 -> column C
    EXPECT_EQ(mapped(1), QStringLiteral("姓名"));
    EXPECT_EQ(dlg->rules().fieldMap(2), 2);
    EXPECT_EQ(dlg->rules().fieldMap(1), 3);
    // Two fields on one column.
    map(5, 2);
    // Field row 5 is field 6, and header row 2 is column 3, which field 1 already uses. Sharing is
    // allowed: field 1 still has column 3 after the sheet change below.
    EXPECT_EQ(dlg->rules().fieldMap(6), 3);

    chooseSheet(QStringLiteral("第二頁"));
    // The mapping is held as column numbers together with the header text, and choosing another
    // sheet recalculates neither.
    EXPECT_EQ(mapped(1), QStringLiteral("姓名"));
    EXPECT_EQ(dlg->rules().fieldMap(2), 2);
    EXPECT_EQ(dlg->rules().fieldMap(1), 3);

    // The very same file is chosen again, so it is the browsing that clears the mapping, not a
    // change of path.
    browse(fixture("roster.xls"));
    for (int f = 0; f < fields->topLevelItemCount(); ++f) {
        EXPECT_TRUE(mapped(f).isEmpty());
        EXPECT_EQ(dlg->rules().fieldMap(f + 1), 0);
    }
    EXPECT_EQ(headers->topLevelItemCount(), 0);
    // A click while no header is listed maps nothing.
    clickField(1);
    EXPECT_TRUE(mapped(1).isEmpty());
    EXPECT_EQ(dlg->rules().fieldMap(2), 0);
}

TEST_F(RosterImportTest, DoubleClickUnmapsTheField) {
    open("roster.xls", QStringLiteral("名冊"));
    map(1, 1);
    ASSERT_EQ(mapped(1), QStringLiteral("姓名"));
    // Another header is made current on purpose. If the single click inside the double click left
    // its mapping behind, the field would now show header 3 instead of nothing.
    clickHeader(3);
    doubleClickField(1);
    EXPECT_TRUE(mapped(1).isEmpty());
    EXPECT_EQ(dlg->rules().fieldMap(2), 0);
}

TEST_F(RosterImportTest, AutoMapMatchesEqualNamesOnly) {
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    // On this sheet every field finds a header of its own name, although the columns stand in
    // another order than the fields, as the numbers below show.
    for (int f = 0; f < fields->topLevelItemCount(); ++f)
        EXPECT_EQ(mapped(f), fields->topLevelItem(f)->text(0));
    EXPECT_EQ(dlg->rules().fieldMap(1), 3);  // 身分證 is column C
    EXPECT_EQ(dlg->rules().fieldMap(9), 1);  // 學號 is column A
    EXPECT_EQ(dlg->rules().fieldMap(15), 15);

    // A sheet with none of the names changes nothing.
    chooseSheet(QStringLiteral("無對應"));
    click(button("cmdMap"));
    // Fields without a match keep what they had, so a second automatic mapping adds to the first
    // or replaces parts of it, but does not clear it.
    EXPECT_EQ(mapped(0), QStringLiteral("身分證"));
    EXPECT_EQ(dlg->rules().fieldMap(1), 3);

    // Whole words: "姓名 (中文)" is 姓名, "科別" is not 科, " 身分證" is not 身分證.
    browse(fixture("roster.xls"));
    chooseSheet(QStringLiteral("字首"));
    click(button("cmdMap"));
    // The list shows the full header text, even though only its first word matched the field.
    EXPECT_EQ(mapped(fieldRow(QStringLiteral("姓名"))), QStringLiteral("姓名 (中文)"));
    EXPECT_EQ(dlg->rules().fieldMap(2), 1);
    // This check depends on the browse above having cleared the mapping. 科 was mapped on the first
    // sheet and would otherwise still be.
    EXPECT_TRUE(mapped(fieldRow(QStringLiteral("科"))).isEmpty());
    // The header with the leading blank is passed over in favour of the exact one in column 4.
    EXPECT_EQ(dlg->rules().fieldMap(1), 4);
}

TEST_F(RosterImportTest, PreviewNeedsEveryFieldMapped) {
    open("roster.xls", QStringLiteral("第二頁"));
    click(button("cmdMap"));  // only 身分證, 姓名 and 科
    prompts.clear();
    // With 3 of the 15 fields mapped the read is refused before it starts: the message is the only
    // one, the view stays and no row appears.
    click(button("cmdInput"));
    EXPECT_EQ(prompts.messages(), QStringList{UnmappedText});
    EXPECT_EQ(dlg->currentView(), 0);
    EXPECT_EQ(preview->topLevelItemCount(), 0);
}

TEST_F(RosterImportTest, ReadStopsAtTheFirstRowWithColumnsAToCBlank) {
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    prompts.clear();
    click(button("cmdInput"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first(), frmExcelIn::countText(3));
    // Checked against written-out text as well, because comparing countText() with itself would
    // not notice wrong wording.
    EXPECT_TRUE(prompts.messages().first().startsWith(QStringLiteral("共讀入 3 筆資料．\r\n請檢視資料欄位是否正確")));
    EXPECT_EQ(dlg->currentView(), 1);
    // The progress text has to be gone and the dialog enabled again once the read is over.
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_TRUE(dlg->isEnabled());
    ASSERT_EQ(preview->topLevelItemCount(), 3);
    ASSERT_EQ(preview->columnCount(), 15);
    EXPECT_EQ(preview->headerItem()->text(0), QStringLiteral("身分證"));
    // The preview shows the ID number with its leading blank, and the import test below expects
    // that blank in the table too.
    EXPECT_EQ(preview->topLevelItem(0)->text(0), QStringLiteral(" A123456789"));
    EXPECT_EQ(preview->topLevelItem(0)->text(2), QStringLiteral("2008/03/05"));
    EXPECT_EQ(preview->topLevelItem(0)->text(9), QStringLiteral("300"));
    // A row with only column C filled is still data.
    EXPECT_EQ(preview->topLevelItem(2)->text(0), QStringLiteral("C123456780"));
    // The rows held for the import must match the rows on view; cmdIn is expected to write this
    // number.
    EXPECT_EQ(dlg->rules().rowCount(), 3);
}

TEST_F(RosterImportTest, ImportCleansEveryColumnButTheIdNumber) {
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    click(button("cmdInput"));
    prompts.clear();
    click(button("cmdIn"));
    // An empty roster is not asked about.
    EXPECT_EQ(prompts.messages(), QStringList{frmExcelIn::importedText(3)});
    EXPECT_EQ(prompts.messages().first(), QStringLiteral("匯入成功，共匯入 3 筆資料！"));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    ASSERT_EQ(rosterCount(), 3);

    const QString first = QStringLiteral(" A123456789");  // the leading blank stays
    // One expected value for one column of one student. An empty QVariant stands for SQL null,
    // which is what a cell with nothing but blanks must become, rather than an empty string.
    struct Case {
        QString id;
        const char* column;
        QVariant expected;
    };
    const Case cases[] = {
        {first, "姓名", QStringLiteral("王小明")},
        {first, "出生日期", QStringLiteral("2008/03/05")},
        {first, "性別", QStringLiteral("1")},
        {first, "通訊郵遞區號", QStringLiteral("300")},
        {first, "戶籍郵遞區號", QStringLiteral("300")},
        {first, "通訊地址", QStringLiteral("新竹市東區光復路")},
        {first, "行動電話", QStringLiteral("0912345678")},
        {QStringLiteral("B223456789"), "班", QVariant()},            // full-width spaces only
        {QStringLiteral("B223456789"), "戶籍地址", QVariant()},      // blanks only
        {QStringLiteral("B223456789"), "戶籍郵遞區號", QVariant()},  // empty cell
        {QStringLiteral("B223456789"), "學號", QStringLiteral("310102")},
        {QStringLiteral("B223456789"), "出生日期", QStringLiteral("0970612")},
        {QStringLiteral("C123456780"), "姓名", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant v = rosterValue(c.id, QString::fromUtf8(c.column));
        // Null is compared separately, since a null and an empty string both turn into "" in the
        // comparison that follows.
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.column;
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.column;
    }
    // The same number without the blank must not be found, so no trimmed copy was stored beside
    // the row read above.
    EXPECT_EQ(
        core::DBConn().scalar(QStringLiteral("select count(*) from 學籍資料 where 身分證 = 'A123456789'")).toInt(), 0);
}

TEST_F(RosterImportTest, NoToTheReplaceQuestionChangesNothing) {
    // The replace question appears only if the roster already has rows, so one is needed here.
    addStudent(QStringLiteral("K123456789"), QStringLiteral("舊生"));
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    click(button("cmdInput"));
    prompts.clear();
    prompts.answer(ui::Answer::No);
    click(button("cmdIn"));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, ReplaceQuestion);
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Question);
    // The single row is the student added at the start: neither the deletion nor the import has
    // begun.
    EXPECT_EQ(rosterCount(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->currentView(), 1);
    EXPECT_EQ(preview->topLevelItemCount(), 3);

    // Leaving the preview empties its list but keeps the mapping, so the user can correct it and
    // read again.
    click(button("cmdCancel"));
    EXPECT_EQ(dlg->currentView(), 0);
    EXPECT_EQ(preview->topLevelItemCount(), 0);
    EXPECT_EQ(mapped(0), QStringLiteral("身分證"));
    // The rows already read also stay in rules(), although the list no longer shows them.
    EXPECT_EQ(dlg->rules().rowCount(), 3);
}

TEST_F(RosterImportTest, YesReplacesTheOldRoster) {
    addStudent(QStringLiteral("K123456789"), QStringLiteral("舊生"));
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    click(button("cmdInput"));
    prompts.answer(ui::Answer::Yes);
    click(button("cmdIn"));
    EXPECT_EQ(rosterCount(), 3);
    // Null here means that the old student's row is gone, since that student was added with a
    // name.
    EXPECT_TRUE(rosterValue(QStringLiteral("K123456789"), QStringLiteral("姓名")).isNull());
}

TEST_F(RosterImportTest, ARefusedRowLeavesTheEarlierRosterWhole) {
    addStudent(QStringLiteral("K123456789"), QStringLiteral("舊生"));
    open("roster.xls", QStringLiteral("重複"));
    click(button("cmdMap"));
    click(button("cmdInput"));
    // The read accepts the repeated ID number, so the refusal below comes from the import and not
    // from the preview.
    ASSERT_EQ(dlg->rules().rowCount(), 3);
    prompts.clear();
    prompts.answer(ui::Answer::Yes);
    click(button("cmdIn"));
    // The first message is the replace question, the second the refusal, hence at(1) below.
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.messages().at(1).contains(QStringLiteral("G123456789")))
        << prompts.messages().at(1).toStdString();
    EXPECT_TRUE(prompts.messages().at(1).contains(QStringLiteral("第 3 筆資料無法匯入：身分證「G123456789」重複。")))
        << prompts.messages().at(1).toStdString();
    // By the time the third row is refused, the user has agreed to delete the old roster and two
    // rows were acceptable. Deletion and inserts must therefore succeed or fail as one: the old
    // student stays and neither of the two rows remains.
    EXPECT_EQ(rosterCount(), 1);
    EXPECT_EQ(rosterValue(QStringLiteral("K123456789"), QStringLiteral("姓名")).toString(), QStringLiteral("舊生"));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(RosterImportTest, EveryReadStartsFromAnEmptyPreview) {
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    click(button("cmdInput"));
    click(button("cmdCancel"));
    click(button("cmdInput"));
    // Without a fresh start the second read would bring the list to 6 rows.
    EXPECT_EQ(preview->topLevelItemCount(), 3);
    EXPECT_EQ(dlg->rules().rowCount(), 3);

    // A failed read (the path box now names a file that is no workbook) is reported and
    // leaves the mapping panel in front, with no rows of its own.
    click(button("cmdCancel"));
    QFile junk(path(QStringLiteral("junk.xls")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    // Writing into the path box swaps the file without browsing, so mapping and sheet choice
    // survive and the read itself is what meets the bad file.
    pathBox->setText(junk.fileName());
    prompts.clear();
    click(button("cmdInput"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_FALSE(prompts.messages().first().isEmpty());
    EXPECT_EQ(dlg->currentView(), 0);
    EXPECT_TRUE(dlg->isEnabled());
    EXPECT_EQ(preview->topLevelItemCount(), 0);
    // The three rows of the earlier read must be dropped too. Otherwise an import could write data
    // that belongs to another file.
    EXPECT_EQ(dlg->rules().rowCount(), 0);

    pathBox->setText(fixture("roster.xls"));
    click(button("cmdInput"));
    // After the failure a good path is enough to read again; the mapping was not lost.
    EXPECT_EQ(preview->topLevelItemCount(), 3);
    prompts.answer(ui::Answer::Yes);
    click(button("cmdIn"));
    EXPECT_EQ(rosterCount(), 3);
}

TEST_F(RosterImportTest, ASheetWithoutDataReadsNoRowAndAnImportEmptiesTheRoster) {
    addStudent(QStringLiteral("K123456789"), QStringLiteral("舊生"));
    open("roster.xls", QStringLiteral("空白"));
    // Every field gets the same column, header row 3, only to pass the check that all fields are
    // mapped.
    for (int f = 0; f < fields->topLevelItemCount(); ++f)
        map(f, 3);
    prompts.clear();
    click(button("cmdInput"));
    EXPECT_EQ(prompts.messages(), QStringList{frmExcelIn::countText(0)});
    EXPECT_EQ(dlg->currentView(), 1);
    prompts.answer(ui::Answer::Yes);
    click(button("cmdIn"));
    // A count of 0 is a normal result and not an error, and the import still removes the old
    // student once the user agrees.
    EXPECT_EQ(prompts.messages().last(), QStringLiteral("匯入成功，共匯入 0 筆資料！"));
    EXPECT_EQ(rosterCount(), 0);
}

TEST_F(RosterImportTest, AFileThatIsNoWorkbookIsPassedOverByBrowseAndReportedByTheSheetRead) {
    QFile junk(path(QStringLiteral("名單.xls")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("身分證,姓名\n");
    junk.close();
    // A good workbook is opened first, so that the empty sheet list below shows that its sheets
    // were removed.
    browse(fixture("roster.xls"));
    browse(junk.fileName());
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(sheets->count(), 0);
    EXPECT_EQ(pathBox->text(), junk.fileName());
    // A cancelled open dialog changes nothing.
    prompts.answerFile(std::nullopt);
    click(button("cmdOpen"));
    EXPECT_EQ(pathBox->text(), junk.fileName());

    // The sheet read names the failure.
    browse(fixture("roster.xls"));
    // The sheet list still comes from the good workbook while the path names the bad file, so
    // choosing a sheet makes the dialog open the bad one.
    pathBox->setText(junk.fileName());
    chooseSheet(QStringLiteral("名冊"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("名單.xls")));
    // A sheet read that fails must leave the reading locked, as there are no headers to map.
    EXPECT_FALSE(button("cmdInput")->isEnabled());
}

TEST_F(RosterImportTest, AWorkbookThatCrashesTheReaderIsPassedOverOrReportedAndTheRosterStays) {
    // One old student makes it possible to see that the roster is left alone.
    addStudent(QStringLiteral("Z999999999"), QStringLiteral("舊生"));
    // damaged.xls makes the .xls library fault; the reader's child takes the fault.
    browse(fixture("damaged.xls"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(sheets->count(), 0);

    // The same file at the preview read: reported, nothing previewed, the roster untouched.
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    prompts.clear();
    // Set by hand after the mapping, because browsing to this file would clear the mapping and the
    // read would be refused for unmapped fields.
    pathBox->setText(fixture("damaged.xls"));
    click(button("cmdInput"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("damaged.xls")))
        << prompts.messages().first().toStdString();
    EXPECT_EQ(dlg->currentView(), 0);
    EXPECT_EQ(preview->topLevelItemCount(), 0);
    EXPECT_TRUE(dlg->isEnabled());
    EXPECT_EQ(rosterCount(), 1);
    // No condition is needed, as the count above has just shown a single row.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select 姓名 from 學籍資料")).toString(), QStringLiteral("舊生"));
}

TEST_F(RosterImportTest, TheDialogTakesNoInputButShowsItsProgressWhileReading) {
    open("roster.xls", QStringLiteral("名冊"));
    click(button("cmdMap"));
    // Both start with the opposite of what is expected, so the test also fails if the timer never
    // runs during the read.
    bool enabled = true, reading = false;
    QString progress;
    // Runs at the first yield of the read.
    QTimer::singleShot(0, dlg.get(), [&] {
        // The state is copied here and checked after the click. By then the read is over and the
        // dialog would be enabled again.
        enabled = dlg->isEnabled();
        reading = dlg->isReading();
        progress = status->text();
        // An attempt to close in the middle of the read. It must be ignored, which the visibility
        // check at the end confirms.
        dlg->close();
    });
    // The click returns only when the read has finished. The timer fires inside it, as soon as the
    // read lets events through.
    click(button("cmdInput"));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(reading);
    EXPECT_EQ(progress, QStringLiteral("資料讀入中，請耐心等候.........1"));
    EXPECT_TRUE(dlg->isVisible());
    // The read went on to its end and reached the preview in spite of the attempt to close.
    EXPECT_EQ(dlg->currentView(), 1);
}

}  // namespace
