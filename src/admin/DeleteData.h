#pragma once
// The deletion of all registration data: the confirmation code the operator types back, and
// the emptying of 報檢資料 and its archive 被刪除之報檢資料.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QString>
#include <functional>

namespace admin {

// A source of uniform numbers in [0, 1).
using UniformRandom = std::function<double()>;

// A generator seeded from the system clock (nanoseconds, so that two openings in a row differ).
UniformRandom clockSeededRandom();

// Six characters, each a digit, an upper-case or a lower-case letter with one third chance,
// never "0", "O", "1", "l" or "I" (a refused character is drawn again in the same kind).
QString drawConfirmationCode(const UniformRandom& random);

// Whether the typed text is the code exactly: same length, same characters, case counts,
// nothing trimmed.
bool confirmationMatches(const QString& typed, const QString& code);

// "delete from 報檢資料", then "delete from 被刪除之報檢資料", together: when the second
// fails, the first is undone. Everything else in the data file stays.
void deleteAllRegistrations(db::Connection& conn);

}  // namespace admin
