/*
 * Builds a small modal information box entirely in its constructor, from top to bottom: icon and
 * texts, a disclaimer between two separators, then the one button. It reads the application's
 * version once, at construction, and passes it through a static formatter.
 */
#include "core/mainwindow/frmAbout.h"

#include "core/mainwindow/Pictures.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/ui/Widgets.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

QString frmAbout::versionText(const QString& applicationVersion) {
    const QStringList parts = applicationVersion.split(QLatin1Char('.'));
    int v[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        v[i] = parts[i].trimmed().toInt();
    return QStringLiteral("版本 %1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("關於Dalvren在校生報名繳費單管理程式........"));
    const QIcon icon = pictures::programIcon();
    setWindowIcon(icon);

    // Giving the dialog to this layout makes it the top one; the nested layouts need no parent,
    // since addLayout adopts them.
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picIcon = ui::label(this, QStringLiteral("picIcon"), {});
    picIcon->setPixmap(icon.pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop);
    top->addWidget(picIcon);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("技能檢定報名程式")));
    // The application version has to be set before the box is constructed, as the label is not
    // refreshed later.
    lblVersion = ui::label(this, QStringLiteral("lblVersion"), versionText(QCoreApplication::applicationVersion()));
    texts->addWidget(lblVersion);
    lblDescription = ui::label(this, QStringLiteral("lblDescription"),
                               QStringLiteral("學校實習處 技能檢定組\n在校生丙級專案技能檢定報名繳費作業"));
    texts->addWidget(lblDescription);
    top->addLayout(texts, 1);
    v->addLayout(top);

    v->addWidget(ui::separator(this));
    lblDisclaimer = new QLabel(QStringLiteral("說明：\n"
                                              "本程式供學校辦理在校生丙級專案技能檢定之報名、\n"
                                              "繳費單列印、繳費銷帳及統計轉出作業使用。\n"
                                              "資料檔請定期以「資料庫備份」另存備份。\n"
                                              "由學校實習處技能檢定組維護；系統版本日期：103年12月23日。"),
                               this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    v->addWidget(lblDisclaimer);
    v->addWidget(ui::separator(this));

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdOK = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("確定"));
    // As the default button it also answers Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(cmdOK);
    v->addLayout(row);
    // Esc (the cancel button) closes the box as 確定 does: QDialog's own reject.
    adjustSize();
    // Centring comes after adjustSize, since the position depends on the final size.
    CenterForm(this);
}

}  // namespace core
