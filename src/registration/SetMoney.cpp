/*
 * Works out the four fee items of a registration and their total. The pure feeItems applies the
 * rule to a given practical fee; its overload with a connection first reads that fee from the
 * trade table. feeTexts turns the result into label texts and adds up what those labels will show.
 */
#include "registration/SetMoney.h"

#include "platform/db/Db.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace registration {

namespace {
constexpr qint64 kBrochureFee = 50;
constexpr qint64 kReviewFee = 150;
constexpr qint64 kWrittenFee = 120;
}  // namespace

// The first sub-item costs 730 and each further one 350. The subsidy removes only the first 730:
// three ticked cost 1430, or 700 subsidised. A count outside 0 to 3 gives 0 and never indexes the
// tables.
qint64 weldingFee(int ticked, bool practicalSubsidised) {
    static constexpr std::array<qint64, 4> full{0, 730, 1080, 1430};
    static constexpr std::array<qint64, 4> subsidised{0, 0, 350, 700};
    if (ticked < 0 || ticked > 3)
        return 0;
    return practicalSubsidised ? subsidised[ticked] : full[ticked];
}

std::optional<FeeItems> feeItems(const FeeChoice& choice, qint64 practicalFee) {
    const QString code = choice.tradeCode.trimmed();
    const bool welding = code == kWeldingTrade;
    const bool practicalSubsidised = choice.subsidy[2];
    const int ticked = int(choice.welding[0]) + int(choice.welding[1]) + int(choice.welding[2]);
    const qint64 practical =
        welding ? weldingFee(ticked, practicalSubsidised) : (practicalSubsidised ? 0 : practicalFee);
    const qint64 review = choice.subsidy[0] ? 0 : kReviewFee;
    const qint64 written = choice.subsidy[1] ? 0 : kWrittenFee;

    // The exemption drops one item after the subsidies are applied. Without subsidies, 免術 gives 50
    // + 150 + 120 + 0 = 320; 全測 with two welding sub-items gives 50 + 150 + 120 + 1080 = 1400.
    if (choice.exemption == QStringLiteral("全測"))
        return FeeItems{kBrochureFee, review, written, practical};
    if (choice.exemption == QStringLiteral("免學"))
        return FeeItems{kBrochureFee, review, 0, practical};
    if (choice.exemption == QStringLiteral("免術"))
        return FeeItems{kBrochureFee, review, written, 0};
    return std::nullopt;
}

qint64 practicalFeeOf(db::Connection& c, const QString& tradeCode) {
    const QString code = tradeCode.trimmed();
    // Answered without a query: feeItems ignores this value for the welding trade.
    if (code == kWeldingTrade)
        return 0;
    const db::Recordset rs = c.query(QStringLiteral("SELECT 術科費用 FROM 在校生報檢職類 WHERE 職類代碼 = ?"), {code});
    if (rs.eof() || rs.isNull(QStringLiteral("術科費用")))
        return 0;
    return rs.value(QStringLiteral("術科費用")).toLongLong();
}

qint64 feeTotal(const std::array<QString, 4>& itemTexts) {
    qint64 sum = 0;
    for (const QString& t : itemTexts)
        sum += text::leadingNumber(t);  // "" and non-numbers give 0
    return sum;
}

std::optional<FeeItems> feeItems(db::Connection& c, const FeeChoice& choice) {
    return feeItems(choice, practicalFeeOf(c, choice.tradeCode));
}

std::array<QString, 5> feeTexts(db::Connection& c, const FeeChoice& choice, const std::array<QString, 4>& shown) {
    std::array<QString, 5> out;
    // The shown texts are the starting point, so they survive when feeItems returns nothing.
    // Labels "50", "150", "" and "" then keep their text and the total becomes "200".
    std::copy(shown.begin(), shown.end(), out.begin());
    if (const auto items = feeItems(c, choice)) {
        for (int i = 0; i < 4; ++i)
            out[i] = QString::number((*items)[i]);
    }
    out[4] = QString::number(feeTotal({out[0], out[1], out[2], out[3]}));
    return out;
}

}  // namespace registration
