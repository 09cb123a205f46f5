#pragma once
// The process-wide state that every window reads: the public settings, the shared connection
// DBConn, the program folder and the flags that windows hand to each other.

#include "platform/db/Db.h"

#include <QString>

namespace core {

// The public settings, copied from 系統參數 at start-up and whenever the settings change.
struct Settings {
    QString TestYear;
    QString SysSTP;
    QString SysExamKind = QStringLiteral("3");
    QString SchoolNo;
    QString SchoolName;
    QString PersonPayEnd;
    QString GroupPayEnd;
    QString PostUnitCode;
    QString CollectCode20K;
    QString CollectCode40K;
    QString PostAccountNo;
    QString CashierName;
    QString AccountantName;
    QString PresidentName;
    QString BillMode = QStringLiteral("0");
    QString DataBasePath;
    QString SchoolZipCode;
    QString SchoolAddress;
};

// Flags and hand-over values that windows share.
struct Flags {
    int BillModeReady = 0;
    bool DBOpenFailed = false;
    int PayDateKind = 0;
    // The last bill opened in the bill edit dialog (written by its openers; the dialog itself
    // is given its bill).
    QString FixCancelCode;
    QString FixIDNo;
    QString FixName;
};

Settings& settings();
Flags& flags();

// The one shared connection to the data file.
db::Connection& DBConn();

// The program folder: the executable's folder, where the data file lives. Tests point it
// at a temporary folder.
QString programFolder();
void setProgramFolder(const QString& folder);

// "00_在校生報名繳款單列印系統.mdb"
QString dataFileName();
// The program folder joined with the data file's name.
QString defaultDataBasePath();

}  // namespace core
