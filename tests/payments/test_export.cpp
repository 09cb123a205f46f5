// The export of the registrations: a copy of the template filled with AA報檢資料轉出 by
// position, group placeholders, replacing and re-exporting, and the failures on the way.

#include "ExportTest.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

using namespace testing_support;

using exporttest::ExportTest;

// Checks the export in two passes: first each cell against the query AA報檢資料轉出, then the seven
// roster columns against fixed values. Group bills stand at rows 1 and 3 with a top-up bill
// between them, which shows that the placeholder number counts group bills and not rows: row 3
// gets 團報2.
TEST_F(ExportTest, RowsArriveByPositionAndGroupBillsGetPlaceholders) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"), QStringLiteral("日校"), QStringLiteral("電機科"),
               QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S0001"));
    bill(QStringLiteral("1000101226"), QStringLiteral("V"), QStringLiteral("A123456789"), QStringLiteral("王小明"));
    bill(QStringLiteral("1000201226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
    // Carries the ID number of a student on the roster, yet its roster columns are expected empty
    // in row 2.
    bill(QStringLiteral("1000301226"), QStringLiteral("S"), QStringLiteral("A123456789"), QStringLiteral("王小明"));
    bill(QStringLiteral("1000401226"), QStringLiteral("G"), QStringLiteral("U002"), QStringLiteral("乙工會"));

    const QString file = path(QStringLiteral("轉出.mdb"));
    EXPECT_EQ(run(file), payments::ExportOutcome::Exported);
    // The Save dialog comes first, then the closing message.
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].kind, ui::Box::SaveFile);
    EXPECT_EQ(prompts.boxes[0].filter, QStringLiteral("Access Files (*.mdb)|*.mdb"));
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("報檢資料已轉出至：\n") + file +
                  QStringLiteral("\n請將此一資料庫及相關報名表件及資料表交至給分召學校，以完成報名作業！"));
    EXPECT_TRUE(prompts.last().title.isEmpty());

    db::Recordset source = core::DBConn().query(QStringLiteral("select * from AA報檢資料轉出"));
    db::Recordset target = exported(file);
    ASSERT_EQ(target.rowCount(), 4);
    // The cells are compared by position, so a differing column count must stop the test here.
    ASSERT_EQ(target.fieldCount(), source.fieldCount());
    const QStringList placeholders{"部別", "科", "年", "班", "學號", "姓名", "身分證"};
    for (; !source.eof(); source.moveNext(), target.moveNext()) {
        const bool group = source.text(QStringLiteral("enterkind")) == QLatin1String("G");
        for (int k = 0; k < source.fieldCount(); ++k) {
            // In group rows these columns hold placeholders instead of the query's values; the
            // second pass checks them. The names are looked up in the exported table.
            if (group && placeholders.contains(target.fieldName(k)))
                continue;
            EXPECT_EQ(target.value(k), source.value(k)) << "row " << target.position() << " column " << k;
        }
    }
    struct Expect {
        int row;
        QStringList values;  // 部別, 科, 年, 班, 學號, 姓名, 身分證
    };
    const Expect expected[] = {
        {0, {"日校", "電機科", "三年級", "甲班", "S0001", "王小明", "A123456789"}},
        {1, {"團報", "團報", "團報", "團報", "團報1", "甲公司", "U001"}},
        {2, {"", "", "", "", "", "", ""}},  // a top-up bill keeps what the query gives
        {3, {"團報", "團報", "團報", "團報", "團報2", "乙工會", "U002"}},
    };
    for (const Expect& e : expected) {
        // The first pass has moved target past its last row, so the rows are now picked by their
        // zero-based position.
        target.setPosition(e.row);
        QStringList got;
        for (const QString& c : placeholders)
            got << target.text(c);
        EXPECT_EQ(got, e.values) << "row " << e.row;
    }
    // Nothing was written into the data file.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料")).toInt(), 4);
}

// Exports twice to the same name. The first run meets a file that is no database at all, the
// second meets the result of the first.
TEST_F(ExportTest, AnExistingFileIsReplacedAndASecondExportKeepsOnlyItsRows) {
    bill(QStringLiteral("1000101226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
    const QString file = path(QStringLiteral("old.mdb"));
    {
        // The inner block closes the file before the export has to replace it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    ASSERT_EQ(run(file), payments::ExportOutcome::Exported);
    EXPECT_EQ(exported(file).rowCount(), 1);

    bill(QStringLiteral("1000201226"), QStringLiteral("G"), QStringLiteral("U002"), QStringLiteral("乙工會"));
    ASSERT_EQ(run(file), payments::ExportOutcome::Exported);
    db::Recordset rs = exported(file);
    // Two rows and not three: appending to the first export would have kept its row beside the two
    // new ones. The numbering starts again at 團報1.
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("學號")), QStringLiteral("團報1"));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("學號")), QStringLiteral("團報2"));
    // The export works in a file named after the target plus this suffix, which must be gone after
    // success.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".轉出中")));
}

// Runs the ways in which an export ends before it starts writing. Each case expects its outcome,
// exactly one message and no output file, and finds the bills and the template as they were.
TEST_F(ExportTest, StopsBeforeWritingAnything) {
    struct Case {
        const char* what;
        bool bills;
        // What the Save dialog answers; nullopt stands for Cancel.
        std::optional<QString> chosen;
        payments::ExportOutcome outcome;
        QString message;
        bool dialogShown;
    };
    const QString target = path(QStringLiteral("out.mdb"));
    const QString dataFile = core::DBConn().path();
    const Case cases[] = {
        {"cancelled", true, std::nullopt, payments::ExportOutcome::Cancelled, QStringLiteral("您已取消資料轉出動作"),
         true},
        {"onto the data file", true, dataFile, payments::ExportOutcome::Refused,
         QStringLiteral("不可轉出至系統資料庫或轉出資料庫範本本身，請另選檔名！"), true},
        {"onto the template", true, payments::exportTemplatePath(), payments::ExportOutcome::Refused,
         QStringLiteral("不可轉出至系統資料庫或轉出資料庫範本本身，請另選檔名！"), true},
        // Last: its Save answer stays unused.
        {"no bill", false, target, payments::ExportOutcome::NoBills,
         QStringLiteral("目前系統無任何報檢資料，故不執行資料轉出功能！"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one data file, so the bill of the case before is removed first. Without
        // this the last case would still find a bill.
        core::DBConn().execute(QStringLiteral("DELETE FROM 報檢資料"));
        if (c.bills)
            bill(QStringLiteral("1000101226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
        EXPECT_EQ(run(c.chosen), c.outcome);
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        // messages() leaves the Save dialog out, so whether it appeared is read from the boxes.
        bool shown = false;
        for (const ui::Box& b : prompts.boxes)
            shown = shown || b.kind == ui::Box::SaveFile;
        EXPECT_EQ(shown, c.dialogShown);
        EXPECT_FALSE(QFileInfo::exists(target));
        // The data file and the template are intact.
        EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料")).toInt(), c.bills ? 1 : 0);
        // Finding the table shows that the refused export did not replace the template with
        // something else.
        db::Connection t;
        t.open(payments::exportTemplatePath());
        EXPECT_TRUE(t.tableExists(QStringLiteral("報檢資料轉出")));
    }
}

// Breaks the template in two ways after a good export. The second bill is added in between, so a
// re-export that got through would show two rows where the earlier file has one. SetUp generates a
// new template for each test, so the damage stays in this one.
TEST_F(ExportTest, AFailedExportLeavesAnEarlierFileAndSaysSo) {
    bill(QStringLiteral("1000101226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
    const QString file = path(QStringLiteral("earlier.mdb"));
    ASSERT_EQ(run(file), payments::ExportOutcome::Exported);
    bill(QStringLiteral("1000201226"), QStringLiteral("G"), QStringLiteral("U002"), QStringLiteral("乙工會"));

    // A template without the table, then no template at all.
    struct Case {
        const char* what;
        std::function<void()> breakTemplate;
        QString reason;
    };
    // The order matters: the table can be dropped only while the template still exists, so
    // removing the file comes second.
    const Case cases[] = {
        {"template without the table",
         [] {
             db::Connection t;
             t.open(payments::exportTemplatePath());
             t.execute(QStringLiteral("DROP TABLE 報檢資料轉出"));
         },
         QStringLiteral("轉出資料庫範本中沒有資料表「報檢資料轉出」，無法轉出資料！")},
        {"template missing", [] { QFile::remove(payments::exportTemplatePath()); },
         QStringLiteral("找不到轉出資料庫範本「%1」，無法轉出資料！").arg(payments::exportTemplatePath())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage is done here, case by case, and not when the table of cases is built.
        c.breakTemplate();
        EXPECT_EQ(run(file), payments::ExportOutcome::Failed);
        // Stops before last() is read if there is no message; a second message would be wrong too.
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.last().text, QStringLiteral("報檢資料轉出失敗！\n") + c.reason);
        EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
        EXPECT_EQ(exported(file).rowCount(), 1);  // the earlier export, untouched
        // A failed run must also clear away its work file.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".轉出中")));
    }
}

// Covers the completion of the typed name: a bare name gets ".mdb", a trailing dot is not doubled,
// and an extension already there is kept, in capitals as well.
TEST_F(ExportTest, ANameWithoutExtensionBecomesAnAccessFile) {
    bill(QStringLiteral("1000101226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"轉出115", "轉出115.mdb"},
        {"轉出116.", "轉出116.mdb"},
        {"轉出117.mdb", "轉出117.mdb"},
        {"轉出118.MDB", "轉出118.MDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = path(QString::fromUtf8(c.typed));
        const QString written = path(QString::fromUtf8(c.written));
        ASSERT_EQ(run(typed), payments::ExportOutcome::Exported);
        EXPECT_EQ(exported(written).rowCount(), 1);
        // The message must name the file really written, not the name as typed.
        EXPECT_EQ(prompts.last().text, payments::exportDoneText(written));
        // Where the name was completed, nothing may be left under the typed one. For the last two
        // cases both names are the same file, which does exist.
        if (typed != written) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
    }
    // The data file chosen without its extension is still refused.
    const QString dataFile = core::DBConn().path();
    // Cutting four characters takes off the extension. The export adds it again, so the comparison
    // with the data file has to be made on the completed name.
    EXPECT_EQ(run(dataFile.left(dataFile.size() - 4)), payments::ExportOutcome::Refused);
}

}  // namespace

// Puts a link to a foreign file where the export wants its work file. The export must succeed
// without following the link, so the foreign file keeps its content.
TEST_F(ExportTest, TheWorkFileIsNeverWrittenThroughALink) {
    bill(QStringLiteral("1000101226"), QStringLiteral("G"), QStringLiteral("U001"), QStringLiteral("甲公司"));
    // A directory of its own, removed with its content when the test ends.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("別人的.mdb"));
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString file = path(QStringLiteral("轉出.mdb"));
    ASSERT_TRUE(QFile::link(elsewhere, file + QStringLiteral(".轉出中")));
    ASSERT_EQ(run(file), payments::ExportOutcome::Exported);
    EXPECT_EQ(exported(file).rowCount(), 1);
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    // Both checks are needed: exists() follows a link and would also say false for one whose
    // target is gone.
    EXPECT_FALSE(QFileInfo(file + QStringLiteral(".轉出中")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".轉出中")));
}
