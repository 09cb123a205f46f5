#pragma once
// One level of a print panel's department - subject - grade - class cascade as its rule words
// it: the query and the values it binds, for core's cascade fillers to run.

#include "platform/db/Db.h"

#include <QString>

namespace printing {

struct CascadeQuery {
    QString sql;
    db::Params params;
};

}  // namespace printing
