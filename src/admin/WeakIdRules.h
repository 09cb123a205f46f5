#pragma once
// The rules of the special identities dialog: the rows of 特定對象身份別, the entry checks,
// add, rename and delete.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QList>
#include <QString>
#include <optional>

namespace admin {

struct SpecialIdentityRow {
    QString code;  // WEAKID
    QString name;  // 特定對象
};

class SpecialIdentity {
public:
    explicit SpecialIdentity(db::Connection& conn);

    // "select * from 特定對象身份別 order by WEAKID"; Null reads "".
    QList<SpecialIdentityRow> list();

    // The message of the first failing check (the code, then the name); nothing when both pass.
    static std::optional<QString> checkEntry(const QString& code, const QString& name);

    // Adds the identity with the trimmed code and name. Refuses (platform::Refusal, before
    // writing) a code longer than the table's 5 characters and a code the table holds already;
    // raises db::DbError when the statement fails.
    void add(const QString& code, const QString& name);
    // Gives the identity of the trimmed code the trimmed name; the code stays. Refuses
    // (platform::Refusal, before writing) when the row is no longer there.
    void rename(const QString& code, const QString& name);
    // Deletes the identity of the trimmed code.
    void remove(const QString& code);

    // The longest code the table keeps.
    static constexpr int MaxCodeLength = 5;

private:
    bool exists(const QString& trimmedCode);
    db::Connection& conn_;
};

}  // namespace admin
