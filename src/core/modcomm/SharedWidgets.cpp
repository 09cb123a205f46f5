/*
 * Puts the results of the shared lookups into widgets and turns the state of check boxes into a
 * welding item list. The functions hold no state: each works on the widgets passed in, and the
 * database queries behind them are in Shared.cpp. Lookups run before a widget is touched, so a
 * query that throws leaves the old contents in place.
 */
#include "core/modcomm/SharedWidgets.h"

#include "core/modcomm/Shared.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace core {

void FillDstngCombo(QComboBox* combo, const QString& tradeCode, db::Connection& conn) {
    const QStringList items = dstngItems(conn, tradeCode);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo selects the first one, so the selection is taken away
    // afterwards.
    combo->setCurrentIndex(-1);
}

void ShowPRFOK(QWidget* picPRFOK, db::Connection& conn) {
    const QStringList names = restrictedTradeNames(conn);
    // The widget's real type decides how the names are shown; a widget of another type, or a null
    // pointer, is left alone.
    if (auto* list = qobject_cast<QListWidget*>(picPRFOK)) {
        list->clear();
        list->addItems(names);
    } else if (auto* label = qobject_cast<QLabel*>(picPRFOK)) {
        label->setText(names.join(QLatin1Char('\n')));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(picPRFOK)) {
        plain->setPlainText(names.join(QLatin1Char('\n')));
    } else if (auto* rich = qobject_cast<QTextEdit*>(picPRFOK)) {
        rich->setPlainText(names.join(QLatin1Char('\n')));
    }
}

void CenterForm(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The part of the screen that windows may use (without a task bar), so that a window that
    // fits is not centred partly under the task bar; one taller or wider than that area keeps
    // its title bar on screen.
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // On an area 1920 wide, a window 800 wide gets an offset of 560. One 2000 wide would get -40,
    // which is raised to 0, so it starts at the area's left edge.
    window->move(area.x() + qMax(0, int((area.width() - size.width()) / 2.0)),
                 area.y() + qMax(0, int((area.height() - size.height()) / 2.0)));
}

void SetHelpEnable(QComboBox* combo, QCheckBox* box0, QCheckBox* box1, QCheckBox* box2) {
    box0->setChecked(false);
    box1->setChecked(false);
    box2->setChecked(false);
    const QString text = combo->currentText();
    auto apply = [&](bool e0, bool e1, bool e2) {
        box0->setEnabled(e0);
        box1->setEnabled(e1);
        box2->setEnabled(e2);
    };
    // Each exemption type greys the box that does not go with it. A text outside these four cases
    // clears the ticks but leaves the enabled states as they were.
    if (text.isEmpty())
        apply(false, false, false);
    else if (text == QStringLiteral("全測"))
        apply(true, true, true);
    else if (text == QStringLiteral("免學"))
        apply(true, false, true);
    else if (text == QStringLiteral("免術"))
        apply(true, true, false);
}

QString GetSkillList(QCheckBox* boxA, QCheckBox* boxB, QCheckBox* boxC) {
    const std::array<QCheckBox*, 3> boxes{boxA, boxB, boxC};
    static constexpr std::array<int, 3> defaults{1, 2, 4};
    int sum = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        QCheckBox* b = boxes[i];
        if (!b || b->checkState() != Qt::Checked)
            continue;
        const QVariant tag = b->property("Tag");
        // With no Tag set, the first and third boxes ticked give 1 + 4 = 5, which skillListForSum
        // turns into A1F2,A1V2.
        sum += tag.isValid() ? int(text::leadingNumber(tag.toString())) : defaults[i];
    }
    return skillListForSum(sum);
}

}  // namespace core
