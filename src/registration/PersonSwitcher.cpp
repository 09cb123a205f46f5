#include "registration/PersonSwitcher.h"

#include "core/mainwindow/PanelHost.h"
#include "printing/SlipSearch.h"
#include "registration/Search.h"
#include "registration/PersonAddPanel.h"


namespace registration {

void imgPerson_Click(core::PanelHost& host, int index) {
    if (index < 0 || index > 3)
        return;
    const QString name = QStringLiteral("picPerson(%1)").arg(index);
    host.bringToFront(name);
    QWidget* panel = host.panel(name);
    switch (index) {
    case 0:
        if (auto* add = dynamic_cast<PersonAddPanel*>(panel)) {
            // Sets the focus only while the window is shown (not during its load).
            add->reset();
            break;
        }
        host.resetPanel(name);
        break;
    case 1:
        if (auto* search = dynamic_cast<SearchPanel*>(panel))
            search->open();
        break;
    case 2:
        if (auto* print = dynamic_cast<printing::PersonPrintPanel*>(panel))
            print->open();
        break;
    case 3:
        host.resetPanel(name);
        break;
    }
}

void installPersonGroup(core::PanelHost& host) {
    host.installPanel(QStringLiteral("picPerson(1)"), new SearchPanel);
    core::PanelHost* h = &host;
    host.installPanel(QStringLiteral("picPerson(2)"),
                      new printing::PersonPrintPanel([h]() -> qint16& { return h->ShowNoDataMsg(); }));
    host.setImageClick(QStringLiteral("imgPerson"), [h](int index) { imgPerson_Click(*h, index); });
}

}  // namespace registration
