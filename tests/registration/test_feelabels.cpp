// The fee rule on a window's fee labels: the items rewritten only when an exemption type is
// chosen, the total always the sum of what the item labels show.
#include "registration/FeeEntry.h"

#include "support/DataFileTest.h"

#include <QLabel>

namespace {

const bool Y = true, N = false;

class FeeRuleOnFile : public testing_support::DataFileTest {};

TEST_F(FeeRuleOnFile, LabelsRewrittenOnlyWhenAnExemptionIsChosen) {
    QLabel l0, l1, l2, l3, l4;
    const std::array<QLabel*, 5> labels{&l0, &l1, &l2, &l3, &l4};
    registration::SetMoney({"01700", "全測", {N, N, N}, {N, N, N}}, labels);
    EXPECT_EQ(QStringList({l0.text(), l1.text(), l2.text(), l3.text(), l4.text()}),
              QStringList({"50", "150", "120", "1360", "1680"}));

    // Nothing chosen: the items stay, the total is the sum of what they show.
    l3.setText("");
    registration::SetMoney({"01700", "", {Y, Y, Y}, {N, N, N}}, labels);
    EXPECT_EQ(QStringList({l0.text(), l1.text(), l2.text(), l3.text(), l4.text()}),
              QStringList({"50", "150", "120", "", "320"}));
}

}  // namespace
