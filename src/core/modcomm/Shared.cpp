#include "core/modcomm/Shared.h"

#include "platform/text/Text.h"
#include "platform/ui/Clock.h"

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

QStringList dstngItems(db::Connection& conn, const QString& tradeCode) {
    const bool unrestricted =
        !conn.query(QStringLiteral("SELECT 職類代碼 FROM 在校生報檢職類 WHERE 職類代碼 = ? AND 檢定限制 IS NULL"),
                    {tradeCode})
             .eof();
    if (unrestricted)
        return {QStringLiteral("全測"), QStringLiteral("免學"), QStringLiteral("免術")};
    QStringList items;
    if (tradeCode != QLatin1String("09606"))
        items << QStringLiteral("免學");
    items << QStringLiteral("免術");
    return items;
}

void FillDstngCombo(QComboBox* combo, const QString& tradeCode, db::Connection& conn) {
    const QStringList items = dstngItems(conn, tradeCode);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

QStringList restrictedTradeNames(db::Connection& conn) {
    QStringList names;
    db::Recordset rs = conn.query(QStringLiteral("SELECT 職類名稱 FROM 在校生報檢職類 WHERE 檢定限制 IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

void ShowPRFOK(QWidget* picPRFOK, db::Connection& conn) {
    const QStringList names = restrictedTradeNames(conn);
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
    if (text.isEmpty())
        apply(false, false, false);
    else if (text == QStringLiteral("全測"))
        apply(true, true, true);
    else if (text == QStringLiteral("免學"))
        apply(true, false, true);
    else if (text == QStringLiteral("免術"))
        apply(true, true, false);
}

QString GetRocDate() { return text::rocDate(ui::Clock::today()); }

bool CheckIDNo(const QString& id) {
    static const QString table = QStringLiteral("ABCDEFGHJKLMNPQRSTUVXYWZIO");
    auto digit = [&](int i) { return text::digitAt(id, i - 1); };  // i counted from 1
    if (id.isEmpty())
        return false;
    const int first = table.indexOf(id.at(0));  // case-sensitive: lower case is not in the table
    if (first < 0)
        return false;
    const int n = first + 1 + 9;
    int sum = n / 10 + 9 * (n % 10);
    if (id.size() >= 2) {
        const int p = table.indexOf(id.at(1));
        sum += (p >= 0 ? (p + 1 + 9) % 10 : digit(2)) * 8;
    }
    for (int i = 3; i <= 10; ++i)
        sum += (10 - i) * digit(i);
    sum += digit(int(id.size()));
    return sum % 10 == 0;
}

void SaveDelData(const QString& cancelCode, db::Connection& conn) {
    const QString archive = QStringLiteral("被刪除之報檢資料");
    db::Recordset rows = conn.query(QStringLiteral("SELECT * FROM 報檢資料 WHERE cancelcode = ?"), {cancelCode});
    if (rows.eof())
        return;
    const QStringList archiveColumns = conn.columnsOf(archive);
    if (archiveColumns.size() < rows.fieldCount())
        throw db::DbError(
            QStringLiteral("被刪除之報檢資料的欄位（%1個）少於報檢資料（%2個），無法備份銷帳編號 %3 的報檢資料，"
                           "故不刪除此筆資料！")
                .arg(archiveColumns.size())
                .arg(rows.fieldCount())
                .arg(cancelCode));
    QStringList quoted;
    QStringList marks;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        quoted << db::quoteName(archiveColumns.at(i));
        marks << QStringLiteral("?");
    }
    db::Transaction t(conn);
    auto insert =
        conn.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::quoteName(archive), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const QVariantList& row : rows.rows()) {
        try {
            insert->exec(row);
        } catch (const db::DbError& e) {
            throw db::DbError(
                QStringLiteral("備份銷帳編號 %1 的報檢資料至被刪除之報檢資料時失敗，故不刪除此筆資料！\n%2")
                    .arg(cancelCode, e.message()),
                e.code(), e.extendedCode());
        }
    }
    insert.reset();
    t.commit();
}

std::optional<int> archiveAndDeleteBill(const QString& cancelCode, db::Connection& conn,
                                        const std::function<bool()>& mayDelete) {
    db::Transaction t(conn);
    if (mayDelete && !mayDelete())
        return std::nullopt;
    SaveDelData(cancelCode, conn);
    const int deleted = conn.execute(QStringLiteral("DELETE FROM 報檢資料 WHERE cancelcode = ?"), {cancelCode});
    t.commit();
    return deleted;
}

QString skillListForSum(int sum) {
    switch (sum) {
    case 1: return QStringLiteral("A1F2");
    case 2: return QStringLiteral("A1H2");
    case 3: return QStringLiteral("A1F2,A1H2");
    case 4: return QStringLiteral("A1V2");
    case 5: return QStringLiteral("A1F2,A1V2");
    case 6: return QStringLiteral("A1H2,A1V2");
    case 7: return QStringLiteral("A1F2,A1H2,A1V2");
    default: return {};
    }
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
        sum += tag.isValid() ? int(text::leadingNumber(tag.toString())) : defaults[i];
    }
    return skillListForSum(sum);
}

}  // namespace core
