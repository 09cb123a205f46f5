/*
 * Builds a status strip with one label and puts it on screen while other work blocks the event
 * loop. makeBanner creates the widgets hidden and gives them their look through styleBanner;
 * showBanner later sets the text and forces the painting.
 */
#include "platform/ui/Banner.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

void styleBanner(QWidget* picPrint, QLabel* lblPrint) {
    if (!picPrint)
        return;
    // 8760 x 660 twips at 15 twips a pixel.
    picPrint->setFixedSize(584, 44);
    // The same palette is used for the label below, so both share their colours.
    QPalette p = picPrint->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 255));
    p.setColor(QPalette::WindowText, Qt::black);
    picPrint->setPalette(p);
    // A child widget does not fill its background from the palette by itself. The style sheet is
    // cleared next because it would take precedence over the palette.
    picPrint->setAutoFillBackground(true);
    picPrint->setStyleSheet(QString());
    if (QLayout* l = picPrint->layout())
        l->setContentsMargins(0, 0, 0, 0);
    if (!lblPrint)
        return;
    QFont f = lblPrint->font();
    f.setFamilies({QStringLiteral("新細明體"), QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")});
    f.setPointSizeF(15.75);
    f.setBold(false);
    lblPrint->setFont(f);
    lblPrint->setAlignment(Qt::AlignCenter);
    lblPrint->setWordWrap(false);
    lblPrint->setPalette(p);
}

BannerWidgets makeBanner(QWidget* parent, BannerFrame frame) {
    // Qt's parent chain owns both widgets, so the returned pointers must not be deleted
    // separately.
    auto* picPrint = new QFrame(parent);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    if (frame == BannerFrame::RaisedBox) {
        picPrint->setFrameStyle(QFrame::Box | QFrame::Raised);
        picPrint->setLineWidth(2);
    }
    auto* layout = new QVBoxLayout(picPrint);
    auto* lblPrint = new QLabel(picPrint);
    lblPrint->setObjectName(QStringLiteral("lblPrint"));
    layout->addWidget(lblPrint);
    styleBanner(picPrint, lblPrint);
    picPrint->hide();
    return {picPrint, lblPrint};
}

void showBanner(QWidget* picPrint, QLabel* lblPrint, const QString& text) {
    if (lblPrint)
        lblPrint->setText(text);
    if (!picPrint)
        return;
    picPrint->show();
    // User input is held back while the pending events run, so a click cannot start another
    // handler in between.
    picPrint->raise();
    // The expose events of what the closed dialog uncovered, then the whole window at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint draws at once, whereas update would wait for the event loop.
    if (QWidget* w = picPrint->window())
        w->repaint();
}

}  // namespace ui
