/*
 * Draws a random six-character code, compares it with the typed text and empties the two
 * registration tables. The random source is passed in as a function, so the drawing works the same
 * with a clock-seeded generator or a fixed sequence. The deletion does not look at the code, so
 * the caller has to compare it first.
 */
#include "admin/DeleteData.h"

#include <chrono>
#include <memory>
#include <random>

namespace admin {

UniformRandom clockSeededRandom() {
    const auto seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                      std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Copies of the returned function share this one engine and so continue one sequence instead
    // of each repeating it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

QString drawConfirmationCode(const UniformRandom& random) {
    auto below = [&random](int n) {
        // The integer part of random × n, kept inside 0..n-1 should a source give 1.
        const int v = int(random() * n);
        return v < 0 ? 0 : (v >= n ? n - 1 : v);
    };
    auto refused = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('O') || c == QLatin1Char('1') || c == QLatin1Char('l') ||
               c == QLatin1Char('I');
    };
    QString code;
    for (int i = 0; i < 6; ++i) {
        // Each kind gets ten of the thirty values: a draw of 0.5 gives 15, so kind 0, a digit.
        const int kind = below(30) % 3;
        QChar c;
        do {
            switch (kind) {
            case 0: c = QChar(48 + below(10)); break;
            case 1: c = QChar(65 + below(26)); break;
            default: c = QChar(97 + below(26)); break;
            }
        } while (refused(c));
        code += c;
    }
    return code;
}

bool confirmationMatches(const QString& typed, const QString& code) { return typed == code; }

void deleteAllRegistrations(db::Connection& conn) {
    db::Transaction t(conn);
    conn.execute(QStringLiteral("delete from 報檢資料"));
    conn.execute(QStringLiteral("delete from 被刪除之報檢資料"));
    t.commit();
}

}  // namespace admin
