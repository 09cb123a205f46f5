#pragma once
// The print dispatcher as the panels call it: the ticked rows read from a list view or a check
// list, and the banner of the window they live in.

#include "printing/PrintReport.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace printing {

class CheckListModel;

// The top-level rows of a list view (QTreeWidget; check box in column 0), in list order.
CheckList checkListFrom(const QTreeWidget* list);

// A banner made of a window's own picPrint panel and its lblPrint label.
class WidgetBanner : public PrintBanner {
public:
    WidgetBanner(QWidget* picPrint, QLabel* lblPrint) : pic_(picPrint), lbl_(lblPrint) {}
    void showBanner(const QString& text) override;
    void hideBanner() override;

private:
    QWidget* pic_;
    QLabel* lbl_;
};

// The banner these PrintReport show: the one set here, else the live main window's
// (core::mainHost()), else none (nullptr), e.g. in tests without the window. Nothing needs to
// register it.
void setMainBanner(PrintBanner* banner);
PrintBanner* mainBanner();

// PrintReport on the main window's banner.
PrintOutcome PrintReport(db::Connection& conn, const CheckList& list, const QString& kind, const QString& code = {},
                         const QString& newDeadline = {}, const QString& department = {});
PrintOutcome PrintReport(db::Connection& conn, const QTreeWidget* list, const QString& kind, const QString& code = {},
                         const QString& newDeadline = {}, const QString& department = {});
PrintOutcome PrintReport(db::Connection& conn, const CheckListModel& list, const QString& kind,
                         const QString& code = {}, const QString& newDeadline = {}, const QString& department = {});

}  // namespace printing
