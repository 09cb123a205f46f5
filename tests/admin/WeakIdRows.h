#pragma once
// The rows of 特定對象身份別 as "code|name", in code order.

#include "core/modComm.h"

#include <QStringList>

namespace weakidtest {

inline QStringList storedRows() {
    QStringList rows;
    for (db::Recordset rs = core::DBConn().query(QStringLiteral("select * from 特定對象身份別 order by WEAKID"));
         !rs.eof(); rs.moveNext())
        rows << rs.text(0) + QLatin1Char('|') + rs.text(1);
    return rows;
}

}  // namespace weakidtest
