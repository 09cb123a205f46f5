/*
 * Gives each start-up test a program folder with a closed data file, so that the load does the
 * opening itself. A test first stores its row over a short-lived connection, then loadForm builds
 * the dialog and runs the load, and rowValue reads back over the connection the load opened. Hooks
 * count program ends and main window openings instead of performing them.
 */
#pragma once
// Start-up runs on a program folder whose data file is not open yet: the load opens it.

#include "core/modComm.h"
#include "core/startup/frmDataBase.h"
#include "core/startup/frmSet.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace startup_tests {

using testing_support::comboItems;

class StartupTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        core::DBConn().close();
        // Fresh settings, so no value from the base SetUp can pass for one that the load read.
        core::settings() = core::Settings{};
        // A marker value, so that a test can tell whether the load set the flag.
        core::flags().BillModeReady = 7;
        ui::setEndProgramHook([this](int) { ++ended; });
        core::frmSet::showMainWindow = [this] {
            ++mainWindows;
            frmVisibleAtMainWindow = frm && frm->isVisible();
        };
    }
    void TearDown() override {
        // The dialog goes before the base class clears away what it works on.
        frm.reset();
        DataFileTest::TearDown();
    }

    // Writes columns of the one row of 系統參數 while the data file is closed.
    void storeRow(const QVariantMap& columns, const QString& file = {}) {
        db::Connection c;
        c.open(file.isEmpty() ? core::defaultDataBasePath() : file);
        // The column name goes into the SQL text, the value is bound, so an empty QVariant stores
        // NULL.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            c.execute(QStringLiteral("UPDATE 系統參數 SET %1 = ?").arg(it.key()), {it.value()});
    }
    // The row of a school in use.
    void storeConfiguredRow(const QString& file = {}) {
        storeRow({{"YR", "115"},
                  {"STP", "1"},
                  {"examkind", "3"},
                  {"personpaydate", "1150110"},
                  {"Grouppaydate", "1140220"},
                  {"UNITCODE", " 5150 "},
                  {"FAMILYBC01", "1A1"},
                  {"FAMILYBC02", "1A2"},
                  {"PostACCOUNT", "04411234"},
                  {"schoolcode", "2青山高級商工職業學校"},
                  {"cashier", " 王出納 "},
                  {"accountant", "李會計"},
                  {"President", "陳校長"},
                  {"billmode", "1"}},
                 file);
    }

    bool loadForm() {
        frm = std::make_unique<core::frmSet>();
        return frm->load();
    }

    QString rowValue(const QString& column) {
        return core::DBConn().scalar(QStringLiteral("SELECT %1 FROM 系統參數").arg(column)).toString();
    }

    static QString fileText(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(f.readAll());
    }

    std::unique_ptr<core::frmSet> frm;
    int ended = 0;
    int mainWindows = 0;
    // Starts as true, so false proves that the hook ran while the dialog was hidden.
    bool frmVisibleAtMainWindow = true;
};

}  // namespace startup_tests
