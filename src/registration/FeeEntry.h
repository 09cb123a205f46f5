#pragma once
// The controls and handlers that the add panel and the bill edit dialog share: the trade box,
// the exemption list and years, the welding sub-items, the special identity with its
// subsidies, and the fee labels that the fee rule fills.
//
// Each window creates one FeeEntry for its own controls, lays them out, and hands it the
// button that the choices enable. The two windows differ in a few steps, set by Kind.

#include "registration/SetMoney.h"

#include <QList>
#include <QObject>
#include <QString>
#include <Qt>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace registration {

struct PersonEntry;
struct Notice;
enum class EntryField;

// Applies the fee rule to a window's fee labels (0..3 the items, 4 the total), the trade table
// read now: the items are rewritten when an exemption type is chosen, and the total is always
// the sum of what the item labels show.
void SetMoney(const FeeChoice& choice, const std::array<QLabel*, 5>& lblPersonMoney);

// Shows the box of a notice.
void showNotice(const Notice& notice);

class FeeEntry : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        AddPanel,   // picPerson(0): paints disabled boxes, shows the summary line
        FixDialog,  // frmPersonFix: selects the first identity after a trade change, limits "免學" years
    };
    // The object names of the three controls whose names differ between the two windows.
    struct Names {
        QString tradeBox;   // txtAddPRF / txtFixPRF
        QString tradeName;  // lblPersonPRFName / lblFixPRFName
        QString dstng;      // cmbDstng / cmbFixDstng
    };

    FeeEntry(QWidget* owner, Kind kind, const Names& names);

    Kind kind() const { return kind_; }

    // The controls (created here, parented to the owner; the owner lays them out).
    QLabel* lblTradeCaption = nullptr;  // "報檢職類代碼："
    QLineEdit* txtPRF = nullptr;
    QLabel* lblPRFName = nullptr;
    QLabel* lblDstngCaption = nullptr;  // "免試別："
    QComboBox* cmbDstng = nullptr;
    QGroupBox* fraDstngYear = nullptr;  // "免試年度"
    std::array<QRadioButton*, 4> optDstngYear{};
    QGroupBox* fraWelding = nullptr;  // "一般手工電銲報檢細項選單"
    std::array<QCheckBox*, 3> chk00400{};
    QCheckBox* chkSpecial = nullptr;
    QLabel* lblSpecialCaption = nullptr;  // "特定對象身份別："
    QComboBox* cmbSpecial = nullptr;
    QLabel* lblHelpCaption = nullptr;  // "補助項目："
    std::array<QCheckBox*, 3> chkPersonHelp{};
    QLabel* lblSpecialNotice = nullptr;
    std::array<QLabel*, 5> lblMoneyCaption{};
    std::array<QLabel*, 5> lblPersonMoney{};

    // Set by the owner.
    QAbstractButton* okButton = nullptr;  // cmdAddPerson / cmdFixOK
    QLabel* lblSetPRF = nullptr;          // the add panel's summary line; none in the dialog
    // Paints a box in the disabled or the window colour (the add panel only).
    std::function<void(QWidget*, bool enabled)> paint;

    // The layout of these controls, the same in both windows but for what is asked here. It
    // creates layouts only, no widget; each window sets its own tab order with tabOrder().
    //
    // The trade row (caption, box, trade name) at `row` of the window's entry grid and the
    // exemption row below it; the trade name's column takes the spare width.
    void addTradeRows(QGridLayout* grid, int row);
    struct BlockLayout {
        Qt::Orientation frames;      // the year and welding frames side by side, or stacked
        bool noticeTakesSpareWidth;  // the identity grid's last column takes the spare width
    };
    // Into the window's column, in this order: the year and welding frames, the special
    // identity grid (tick box and notice, identity, subsidies), the summary line when the
    // window set one, and the fee labels.
    void addBlock(QBoxLayout* column, const BlockLayout& how);

    // The designed state before a trade is shown: the exemption combo, the special identity
    // with its captions and subsidies, the welding sub-items and the years all closed.
    void closeChoices();

    // The fee rule on these controls.
    void SetMoney();
    FeeChoice choice() const;

    // The Tag of the first ticked year option, in index order.
    std::optional<QString> chosenYearTag() const;
    // Unticks every year option.
    void clearYears();
    // The entry's choices on these controls (trade, exemption, year, identity, subsidies,
    // welding sub-items, total); the caller adds the ID number and the name.
    void fillEntry(PersonEntry& e) const;

    // The handlers (also run by code, as the windows' steps say).
    void txtPRF_Change();
    void cmbDstng_Click();
    void chkSpecial_Click();
    void chkPersonHelp_Click(int index);
    void chk00400_Click(int index);

    // The summary line: trade name, "丙級 ", exemption type, "【特定對象】" when asked.
    void showSummary(bool markSpecial);

    // These controls in reading order (trade box, exemption, years, welding sub-items, special
    // identity, subsidies), for the window's tab order.
    QList<QWidget*> tabOrder() const;
    // Gives the focus to the control of one of the entries that a refusal names (the trade,
    // exemption, special identity, welding or year); false for an entry that is not here.
    bool focusField(EntryField field);

private:
    void setYearEnabled(int i, bool enabled);
    void clearYear(int i);
    void setOk(bool enabled);
    void paintBox(QWidget* w, bool enabled);

    QWidget* owner_;
    bool clickHandled_ = false;  // the index change of the current pick already ran the Click
    Kind kind_;
};

// The year below which the bill edit dialog keeps "免學" years open.
inline constexpr int kLastWrittenExemptYear = 104;

}  // namespace registration
