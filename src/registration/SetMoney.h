#pragma once
// The fee rule of one registration: the brochure, review, written-test and practical-test fees
// and their total, from the trade, the exemption type, the subsidised items and the welding
// sub-items. One rule for the add panel, the bill edit dialog and the class registration.

#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace registration {

// The welding trade, whose practical fee comes from its sub-items, never from the trade table.
inline const QString kWeldingTrade = QStringLiteral("00400");

// The fee items in label order: (0) 簡章費, (1) 審查費, (2) 學科測試費, (3) 術科測試費.
using FeeItems = std::array<qint64, 4>;

struct FeeChoice {
    QString tradeCode;              // as typed; trimmed by the rule
    QString exemption;              // the exemption combo's text: "全測", "免學", "免術", or "" (nothing chosen)
    std::array<bool, 3> subsidy{};  // 審查費, 學科測試費, 術科測試費 subsidised
    std::array<bool, 3> welding{};  // A1F2, A1H2, A1V2 ticked (welding trade only)
};

// The welding fee for the number of ticked sub-items, with or without the practical fee
// subsidised.
qint64 weldingFee(int ticked, bool practicalSubsidised);

// The fee items for a choice, given the trade's practical fee (術科費用, 0 when Null or when the
// trade is unknown). Nothing: no exemption type is chosen, and the shown fees stay as they are.
std::optional<FeeItems> feeItems(const FeeChoice& choice, qint64 practicalFee);

// The practical fee of a trade as the trade table holds it now: 0 for a Null fee, an unknown
// code and the welding trade.
qint64 practicalFeeOf(db::Connection& c, const QString& tradeCode);

// The total of the shown items (labels 0 to 3); text that is not a number counts 0.
qint64 feeTotal(const std::array<QString, 4>& itemTexts);

// The total of the items (the amount due, 簡章費 included).
inline qint64 feeTotal(const FeeItems& items) { return items[0] + items[1] + items[2] + items[3]; }

// The fee items for a choice with the trade table read now.
std::optional<FeeItems> feeItems(db::Connection& c, const FeeChoice& choice);

// The texts of a window's fee labels after the rule (0..3 the items, 4 the total), given what
// the item labels show now: the items are rewritten when an exemption type is chosen, and the
// total is always the sum of the items shown.
std::array<QString, 5> feeTexts(db::Connection& c, const FeeChoice& choice, const std::array<QString, 4>& shown);

}  // namespace registration
