#pragma once
// What the main window offers the panels and dialogs that live in it.
//
// The main window (frmAccountMain) owns the function column, the stack of work panels, the
// menus, the information column, the status banner and the status bar. Every subsystem plugs
// its panels, image-button handlers and menu dialogs in through this interface, from one
// function, app::plugPanels(PanelHost&) in src/app/Panels.cpp, which runs after the window's
// widgets exist and before its load. Nothing here needs a later subsystem: a panel that is not
// installed shows an empty page with its title, an image array without a handler brings the
// panel of the clicked index to the front and runs that panel's reset, and a menu item without
// a handler is disabled.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QWidget;
class QComboBox;
class QAbstractButton;

namespace core {

// The work panels by name: the host builds its pages under these names, every installer puts
// its panel at one of them, and a handler brings one to the front by it.
namespace panels {
inline const QString PersonAdd = QStringLiteral("picPerson(0)");
inline const QString PersonSearch = QStringLiteral("picPerson(1)");
inline const QString PersonPrint = QStringLiteral("picPerson(2)");
inline const QString PersonTopUp = QStringLiteral("picPerson(3)");
inline const QString ClassRegistration = QStringLiteral("picVunro(0)");
inline const QString ClassPrint = QStringLiteral("picVunro(1)");
inline const QString ClassStats = QStringLiteral("picVunro(2)");
inline const QString ClassBlankForms = QStringLiteral("picVunro(3)");
inline const QString ClassOverdue = QStringLiteral("picVunro(4)");
inline const QString PayEntry = QStringLiteral("picPay(0)");
inline const QString PayFile = QStringLiteral("picPay(1)");
inline const QString PayReport = QStringLiteral("picPay(2)");
inline const QString GroupBills = QStringLiteral("picGroup(0)");
inline const QString GroupPrint = QStringLiteral("picGroup(2)");
}  // namespace panels

// One selectable exemption year: the option's caption (the year as a number) and its Tag
// (the same year as 3-digit text, which the registration stores in dstngyear).
struct ExemptionYear {
    QString caption;
    QString tag;
};
using ExemptionYears = std::array<ExemptionYear, 4>;

class PanelHost {
public:
    virtual ~PanelHost() = default;

    // --- Work panels ---------------------------------------------------------------------
    // Panel names: the constants of core::panels above.
    // Puts `panel` at the place of the named panel (the host takes ownership, replaces and
    // deletes the placeholder, and sets the panel's objectName to `name`). `reset` is what
    // bringing the panel up through the default image handler runs (may be empty).
    virtual void installPanel(const QString& name, QWidget* panel, std::function<void()> reset = {}) = 0;
    // The installed panel, or the placeholder while none is installed; nullptr for an unknown name.
    virtual QWidget* panel(const QString& name) const = 0;
    // Brings the named panel to the front of the stack.
    virtual void bringToFront(const QString& name) = 0;
    // Runs the reset given with installPanel (nothing when there is none).
    virtual void resetPanel(const QString& name) = 0;

    // --- Image buttons -------------------------------------------------------------------
    // One Click handler per image array ("imgPerson", "imgVunro", "imgPay", "imgGroup"),
    // called with the clicked image's index, as the group's own module decides (which panel
    // it brings to the front, which reset it runs, ShowNoDataMsg). SelectCommandLocation(N)
    // runs the group's handler with index 0. Without a handler the host brings the panel of
    // the same index to the front and runs its reset.
    using ImageClick = std::function<void(int index)>;
    virtual void setImageClick(const QString& imageArray, ImageClick handler) = 0;
    // Runs the Click of one image button, as a click on it does ("imgVunro", 1).
    virtual void clickImage(const QString& imageArray, int index) = 0;
    // The image button itself ("imgPerson(2)"), for tests and for a module that wants it.
    virtual QAbstractButton* imageButton(const QString& name) const = 0;

    // Lays out the function column for group N (0..3) and runs its first image Click.
    virtual void SelectCommandLocation(int N) = 0;

    // --- Menus ---------------------------------------------------------------------------
    // The handler of a menu item by objectName: "menuPRF", "menuDataIn", "menuDataOneIn",
    // "menuWeakEdit", "menuDelDataBase", "menuSum", "menuDataOut". The handler opens the
    // item's dialog (modally, through ui::runModal, with dialogParent() as parent); what the
    // window does around it stays in the window:
    //   menuWeakEdit    — afterwards the load's cmbSpecial step runs again;
    //   menuDelDataBase — the host asks "確定要刪除資料庫中之報檢資料？" first; on Yes the handler
    //                     (frmDelData) runs, and afterwards group 0 opens afresh;
    //   menuSum         — a failure of the handler is ignored;
    //   menuDataIn      — also what the empty-roster reminder of the load opens.
    // An item without a handler is disabled. An empty handler disables it again.
    virtual void setMenuHandler(const QString& menuItem, std::function<void()> handler) = 0;

    // --- Status banner (picPrint with lblPrint) ------------------------------------------
    virtual QWidget* picPrint() const = 0;
    virtual QLabel* lblPrint() const = 0;
    // Shows `text` on the banner in front of the panels (painted at once) / hides it.
    virtual void showBanner(const QString& text) = 0;
    virtual void hideBanner() = 0;

    // --- Window-level state --------------------------------------------------------------
    // The form-level flag ShowNoDataMsg (0 when the window is created).
    virtual qint16& ShowNoDataMsg() = 0;
    // The parent of every dialog opened from the window.
    virtual QWidget* dialogParent() = 0;

    // --- Load steps that fill controls living on later panels -----------------------------
    // Step 2: the top-up deadline. The callback receives the year list (this ROC year and the
    // next, as text); it fills cmbPayEnd(0) with it and runs ResetPayEnd (see LoadSteps.h).
    virtual void onTopUpDeadline(std::function<void(const QStringList& years)> fill) = 0;
    // Step 8: the exemption years computed from TestYear (index 0 the oldest, 3 the test
    // year). Each panel with exemption-year options registers one callback (picPerson(0)'s
    // optDstngYear, picVunro(0)'s optDstngYearC); applyExemptionYears in LoadSteps.h sets
    // caption and Tag.
    virtual void onExemptionYears(std::function<void(const ExemptionYears& years)> apply) = 0;
    // Step 9 (and again after menuWeakEdit): refill cmbSpecial (fillSpecialCombo in LoadSteps.h).
    virtual void onSpecialIdentities(std::function<void()> refill) = 0;

    // --- Notifications between panels ----------------------------------------------------
    // The welding boxes of picVunro(0) share one Click with those of picPerson(0): a click on
    // either recomputes the fees the individual panel shows. The panel that shows them
    // registers its recompute; recomputeFees runs every registered one (an error it raises
    // travels to the handler that clicked).
    virtual void onRecomputeFees(std::function<void()> recompute) = 0;
    virtual void recomputeFees() = 0;
};

// The main window while it exists (nullptr before it is created and after it is gone).
PanelHost* mainHost();

}  // namespace core
