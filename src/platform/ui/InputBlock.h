#pragma once
// Keeps a window from taking input while a batch runs on the one user-interface thread and
// yields to the message loop after each item: paint and timer events go on (the wait banner
// stays painted), while the mouse, the keyboard, shortcuts, wheel, touch, drops and closing
// the window are swallowed, not queued, so nothing the operator does meanwhile runs during
// the batch or after it. Other top-level windows (a message box the batch shows) are not
// affected.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class InputBlock : public QObject {
public:
    // window: any widget; its top-level window is blocked for the block's life.
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace ui
