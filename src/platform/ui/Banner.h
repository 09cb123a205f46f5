#pragma once
// The status banner (picPrint with its label lblPrint) that a window shows while a report
// prints or a batch writes.

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace ui {

// The banner's look: 584 x 44 pixels (8760 x 660 twips), background red 255, green 128,
// blue 255, the label filling it with its text centred in 新細明體 15.75 point.
void styleBanner(QWidget* picPrint, QLabel* lblPrint);

// A banner of that look on parent, hidden until showBanner: picPrint with lblPrint in it, both of
// those names. A dialog's banner stands out from the dialog as a raised box; the main window's
// is plain.
struct BannerWidgets {
    QFrame* picPrint;
    QLabel* lblPrint;
};
enum class BannerFrame { Plain, RaisedBox };
BannerWidgets makeBanner(QWidget* parent, BannerFrame frame);

// Shows the text on the banner in front of the window's other widgets. The window is painted
// again at once: the work that follows keeps the event loop busy, and without it whatever a
// dialog closed just before covered (the printer dialog) stays on screen as a ghost.
void showBanner(QWidget* picPrint, QLabel* lblPrint, const QString& text);

}  // namespace ui
