/*
 * Turns the panels' print calls into calls of the dispatcher in PrintReport.h. The overloads form
 * a chain: those for a tree or a check-list model first make a CheckList, the CheckList one adds
 * mainBanner(), and the dispatcher does the printing. The banner is picked afresh at each call.
 */
#include "printing/PanelPrint.h"

#include "core/mainwindow/PanelHost.h"
#include "platform/ui/Banner.h"
#include "printing/CheckListModel.h"

#include <QLabel>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

namespace printing {

namespace {

// Not owned: whoever sets it must keep the banner alive until another one or nullptr is set.
PrintBanner* theMainBanner = nullptr;

}  // namespace

CheckList checkListFrom(const QTreeWidget* list) {
    CheckList out;
    // No list view reads as an empty list, which ends in NothingToPrint for a kind that needs
    // ticked rows.
    if (!list)
        return out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        ListRow row;
        row.checked = item->checkState(0) == Qt::Checked;
        // An item may hold fewer columns than the view, or more; the larger count keeps them all,
        // and a missing cell reads as an empty text.
        for (int c = 0; c < std::max(list->columnCount(), item->columnCount()); ++c)
            row.columns << item->text(c);
        out.push_back(row);
    }
    return out;
}

void WidgetBanner::showBanner(const QString& text) { ui::showBanner(pic_, lbl_, text); }

void WidgetBanner::hideBanner() {
    if (pic_)
        pic_->setVisible(false);
}

void setMainBanner(PrintBanner* banner) { theMainBanner = banner; }

PrintBanner* mainBanner() {
    if (theMainBanner)
        return theMainBanner;
    // The live main window's own banner, looked up at each print so that a window that is
    // gone is never used.
    struct HostBanner : PrintBanner {
        void showBanner(const QString& text) override {
            if (core::PanelHost* h = core::mainHost())
                h->showBanner(text);
        }
        void hideBanner() override {
            if (core::PanelHost* h = core::mainHost())
                h->hideBanner();
        }
    };
    static HostBanner hostBanner;
    // The object is static, so the pointer stays valid after the return; without a main window the
    // print runs with no banner.
    return core::mainHost() ? &hostBanner : nullptr;
}

PrintOutcome PrintReport(db::Connection& conn, const CheckList& list, const QString& kind, const QString& code,
                         const QString& newDeadline, const QString& department) {
    return PrintReport(conn, mainBanner(), list, kind, code, newDeadline, department);
}

PrintOutcome PrintReport(db::Connection& conn, const QTreeWidget* list, const QString& kind, const QString& code,
                         const QString& newDeadline, const QString& department) {
    return PrintReport(conn, checkListFrom(list), kind, code, newDeadline, department);
}

PrintOutcome PrintReport(db::Connection& conn, const CheckListModel& list, const QString& kind, const QString& code,
                         const QString& newDeadline, const QString& department) {
    return PrintReport(conn, list.checkList(), kind, code, newDeadline, department);
}

}  // namespace printing
