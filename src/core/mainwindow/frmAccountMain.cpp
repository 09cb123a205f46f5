/*
 * Builds the main window from one table of groups and images, then acts as the host into which
 * other parts plug panels, menu handlers and callbacks. The constructor creates the widgets with
 * placeholder pages; load later fills them from the settings and the data file, so a callback must
 * be registered before load to take part in it. A group button leads through SelectCommandLocation
 * to clickImage, which either calls the handler registered for that image array or brings a panel
 * to the front and resets it. Panels, menu items and handlers are looked up by name at the moment
 * of use, so they can be exchanged while the window lives.
 */
#include "core/mainwindow/frmAccountMain.h"

#include "core/mainwindow/Backup.h"
#include "core/mainwindow/BackupMenu.h"
#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/Pictures.h"
#include "core/mainwindow/WindowData.h"
#include "core/mainwindow/frmAbout.h"
#include "core/mainwindow/frmSetdate.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"
#include "platform/ui/Banner.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace core {

namespace {

// Does not own the window. It is null until a constructor has finished and again after that window
// is destroyed.
frmAccountMain* liveWindow = nullptr;

const QString kAppCaption = QStringLiteral("Dalvren在校生丙級專案技能檢定報名繳費單管理系統");

// The groups: the group button, its image array, and per image its caption and its panel.
struct ImageSpec {
    // Serves both as the number in the button's object name and as its position in the img...
    // array. Numbers may have gaps: the last group has 0 and 2 but no 1.
    int index;
    const char* caption;
    // Key of the panel in panels_ and object name of its page.
    QString panel;
};
struct GroupSpec {
    const char* button;
    const char* imageArray;
    QVector<ImageSpec> images;
    bool penPointer;
};

// A group's position in this list is its number everywhere else: in cmdSelect, picFunction,
// kButtonOrder and the switch in buildFunctionColumn. Reordering the entries means changing all of
// these. The list is built on the first call and shared by reference afterwards.
const QVector<GroupSpec>& groups() {
    static const QVector<GroupSpec> g = {
        {"個別報名專用",
         "imgPerson",
         {{0, "新增報名資料", panels::PersonAdd},
          {1, "修改報名資料", panels::PersonSearch},
          {2, "列印繳費單", panels::PersonPrint},
          {3, "個人差額補繳設定", panels::PersonTopUp}},
         true},
        {"班級報名登錄用",
         "imgVunro",
         {{0, "報檢資料管理", panels::ClassRegistration},
          {1, "列印繳款單或報名表", panels::ClassPrint},
          {2, "各班報檢統計", panels::ClassStats},
          {3, "列印班級調查表空白報名總表", panels::ClassBlankForms},
          {4, "補印逾期繳款個人繳費單", panels::ClassOverdue}},
         false},
        {"已完成繳費輸入",
         "imgPay",
         {{0, "完成繳費輸入", panels::PayEntry},
          {1, "匯入郵局銷帳檔", panels::PayFile},
          {2, "銷帳報表", panels::PayReport}},
         false},
        {"現場團報專用",
         "imgGroup",
         {{0, "團報資料編輯", panels::GroupBills}, {2, "列印繳款單", panels::GroupPrint}},
         true},
    };
    return g;
}

// From top to bottom the group buttons stand in this order.
constexpr std::array<int, 4> kButtonOrder = {0, 3, 1, 2};

// The panel of one image of an array (empty for an image that does not exist).
QString panelOf(const QString& imageArray, int index) {
    // For example, ("imgPay", 1) finds panels::PayFile, while ("imgGroup", 1) falls through both
    // loops to the empty name.
    for (const GroupSpec& g : groups())
        if (imageArray == QLatin1String(g.imageArray))
            for (const ImageSpec& img : g.images)
                if (img.index == index)
                    return img.panel;
    return {};
}

}  // namespace

// Callers must allow for null, which is the answer while no window exists.
PanelHost* mainHost() { return liveWindow; }

frmAccountMain::frmAccountMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmAccountMain"));
    // No maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(pictures::programIcon());
    setWindowTitle(kAppCaption);
    buildWindow();
    // Set last, so that mainHost does not hand out a window whose widgets are still being built.
    liveWindow = this;
}

frmAccountMain::~frmAccountMain() {
    // The comparison keeps the destruction of an older window from clearing the pointer to a newer
    // one.
    if (liveWindow == this)
        liveWindow = nullptr;
}

// ---- building ----

void frmAccountMain::buildWindow() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(8, 8, 8, 4);
    row->setSpacing(8);
    // The designed proportions: function column 2055, panels 9390, information column the rest
    // of 15300 twips.
    row->addWidget(buildFunctionColumn(), 0);
    // Only the panels have a stretch factor. The two side columns have fixed widths of 150 and
    // 240, so extra window width goes to the panels.
    row->addWidget(buildPanels(), 1);
    row->addWidget(buildInformationColumn(), 0);
    setCentralWidget(central);

    buildMenus();

    sbStaute = new QStatusBar(this);
    sbStaute->setObjectName(QStringLiteral("sbStaute"));
    sbStautePanel1 = ui::label(sbStaute, QStringLiteral("sbStautePanel1"), {});
    sbStautePanel1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sbStaute->addWidget(sbStautePanel1, 1);
    setStatusBar(sbStaute);

    // The designed 15300 x 9840 twips in their proportions; with its title bar the window fits
    // a 1366 x 768 screen above a 40-pixel task bar.
    resize(1040, 669);
    setMinimumSize(940, 640);
}

QWidget* frmAccountMain::buildFunctionColumn() {
    // Created without a parent; the row layout in buildWindow gives it one when the returned
    // column is added.
    picCommand = new QFrame;
    picCommand->setObjectName(QStringLiteral("picCommand"));
    picCommand->setFrameShape(QFrame::StyledPanel);
    picCommand->setFixedWidth(150);
    // Kept as a member because SelectCommandLocation empties and refills this layout on each
    // change of group.
    commandLayout_ = new QVBoxLayout(picCommand);
    commandLayout_->setContentsMargins(0, 0, 0, 0);
    commandLayout_->setSpacing(0);

    // The parentheses of the object names are escaped, as they would otherwise not parse as part
    // of an id selector. The last rule draws the pressed frame and depends on the BorderStyle
    // property that eventFilter sets.
    picCommand->setStyleSheet(
        QStringLiteral("QPushButton { min-height: 30px; max-height: 30px; padding: 0 4px; font-weight: bold; }"
                       "QPushButton:checked { background: #2f5d9e; color: white; }"
                       "QFrame#picFunction\\(0\\), QFrame#picFunction\\(1\\), QFrame#picFunction\\(2\\), "
                       "QFrame#picFunction\\(3\\) { background: #eef2f8; }"
                       "QToolButton { border: 1px solid transparent; background: transparent; padding: 2px; }"
                       "QToolButton:hover { background: #dde6f3; }"
                       "QToolButton[BorderStyle=\"1\"] { border: 1px solid #202020; }"));

    const QCursor pen = pictures::penPointer();
    for (int n = 0; n < 4; ++n) {
        const GroupSpec& g = groups()[n];
        auto* b = ui::button(picCommand, ui::indexedName("cmdSelect", n), QString::fromUtf8(g.button));
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, n] { cmdSelect_Click(n); });
        cmdSelect[n] = b;

        auto* column = new QFrame(picCommand);
        column->setObjectName(ui::indexedName("picFunction", n));
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(2, 4, 2, 4);
        v->setSpacing(0);
        // One stretch above the first image and one after each image spread the images evenly over
        // the height of the column.
        v->addStretch(1);
        for (const ImageSpec& img : g.images) {
            QToolButton* t = addImage(v, ui::indexedName(g.imageArray, img.index), QString::fromUtf8(img.caption));
            if (g.penPointer)
                t->setCursor(pen);
            // The default branch is group 3. A new image needs an index that fits the array of its
            // group, as nothing here checks the range.
            switch (n) {
            case 0: imgPerson[img.index] = t; break;
            case 1: imgVunro[img.index] = t; break;
            case 2: imgPay[img.index] = t; break;
            default: imgGroup[img.index] = t; break;
            }
            // Array name and index are copied into the lambda, which runs long after this loop has
            // ended.
            const QString array = QLatin1String(g.imageArray);
            const int index = img.index;
            connect(t, &QToolButton::clicked, this, [this, array, index] { clickImage(array, index); });
            v->addStretch(1);
        }
        // Stays hidden and outside the layout until SelectCommandLocation puts the column of the
        // chosen group below its button.
        column->hide();
        picFunction[n] = column;
    }
    // Before the first selection the layout holds only the four buttons, pushed to the top by the
    // stretch.
    for (int n : kButtonOrder)
        commandLayout_->addWidget(cmdSelect[n]);
    commandLayout_->addStretch(1);

    // Tab walks the column as it stands, group by group in the buttons' order, each group's
    // images under its button (the image columns of the other groups are hidden).
    QList<QWidget*> order;
    for (int n : kButtonOrder) {
        order << cmdSelect[n];
        // The images are found in the order in which addImage created them, which is their order
        // from top to bottom.
        for (QToolButton* t : picFunction[n]->findChildren<QToolButton*>())
            order << t;
    }
    ui::setTabOrder(order);
    return picCommand;
}

void frmAccountMain::keepInformationLast() {
    // A panel put in place joins the end of the window's tab order; the information column,
    // which stands right of the panels, is moved behind it again.
    QList<QWidget*> order{previousInFocusChain()};
    // The focus chain is a ring that starts at the window, so the widget before the window is the
    // last one in tab order. The four controls are linked behind it.
    order << cmdSetPayDate[0] << cmdSetPayDate[1] << optBillMode[0] << optBillMode[1];
    // If the last style button already ends the chain, the list would hold it at both ends, so the
    // order is left as it is.
    if (order.constFirst() == optBillMode[1])
        return;
    ui::setTabOrder(order);
}

QToolButton* frmAccountMain::addImage(QVBoxLayout* column, const QString& name, const QString& caption) {
    // The column's layout must already be set on its frame, because parentWidget supplies the
    // parent for both the button and its label.
    auto* t = new QToolButton(column->parentWidget());
    t->setObjectName(name);
    t->setIcon(pictures::imageFor(name, 48));
    t->setIconSize(QSize(48, 48));
    t->setToolTip(caption);
    // The property exists from the start with the unpressed value; the event filter installed next
    // switches it between 0 and 1.
    t->setProperty("BorderStyle", 0);
    t->installEventFilter(this);
    auto* label = ui::label(column->parentWidget(), QStringLiteral("lbl") + name, caption);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setBuddy(t);
    column->addWidget(t, 0, Qt::AlignHCenter);
    column->addWidget(label);
    return t;
}

QWidget* frmAccountMain::buildPanels() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("panelArea"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    panelStack = new QStackedWidget(area);
    panelStack->setObjectName(QStringLiteral("panelStack"));
    panelStack->setFrameShape(QFrame::StyledPanel);
    panelStack->setMinimumSize(600, 560);
    grid->addWidget(panelStack, 0, 0);

    // Each image gets one page, stored under the same name in panelStack and panels_. The two must
    // stay in step, since installPanel finds the page through the map and then its position
    // through the stack.
    for (const GroupSpec& g : groups()) {
        for (const ImageSpec& img : g.images) {
            const QString& name = img.panel;
            PanelSlot slot;
            slot.title = QString::fromUtf8(img.caption);
            // Until its subsystem installs it, a panel is an empty page with its title.
            auto* page = new QFrame;
            page->setObjectName(name);
            auto* v = new QVBoxLayout(page);
            v->addWidget(ui::heading(page, QStringLiteral("lblPanelTitle"), slot.title, 1.5, Qt::AlignHCenter));
            v->addStretch(1);
            slot.widget = page;
            panelStack->addWidget(page);
            // No reset is set yet, so resetPanel does nothing for a page that has not been
            // installed.
            panels_.insert(name, slot);
        }
    }

    // The status banner, in front of the panels while a report prints or a class action writes.
    const ui::BannerWidgets banner = ui::makeBanner(area, ui::BannerFrame::Plain);
    picPrint_ = banner.picPrint;
    lblPrint_ = banner.lblPrint;
    // The banner shares the grid cell of the stack, so it lies over the panels and takes no space
    // from them.
    grid->addWidget(picPrint_, 0, 0, Qt::AlignCenter);
    return area;
}

QWidget* frmAccountMain::buildInformationColumn() {
    auto* info = new QFrame;
    info->setObjectName(QStringLiteral("picInformation"));
    info->setFrameShape(QFrame::StyledPanel);
    info->setFixedWidth(240);
    auto* v = new QVBoxLayout(info);
    v->setContentsMargins(8, 8, 8, 8);

    auto* label11 = ui::heading(info, QStringLiteral("Label11"), QStringLiteral("僅可受理免學或免術職類"), 1.0);
    picPRFOK = new QListWidget(info);
    picPRFOK->setObjectName(QStringLiteral("picPRFOK"));
    // The list is for display only. Without focus it also stays out of the tab order, where
    // keepInformationLast counts on just the two buttons and the two style choices.
    picPRFOK->setSelectionMode(QAbstractItemView::NoSelection);
    picPRFOK->setFocusPolicy(Qt::NoFocus);
    label11->setBuddy(picPRFOK);
    v->addWidget(label11);
    v->addWidget(picPRFOK, 1);
    v->addSpacing(10);

    v->addWidget(ui::heading(info, QStringLiteral("Label18"), QStringLiteral("參檢學校："), 1.0));
    lblSchool = ui::label(info, QStringLiteral("lblSchool"), {});
    lblSchool->setWordWrap(true);
    v->addWidget(lblSchool);
    v->addSpacing(10);

    v->addWidget(ui::heading(info, QStringLiteral("Label16"), QStringLiteral("系統繳費期限："), 1.0));
    auto* deadlines = new QGridLayout;
    const std::array<const char*, 2> names = {"個報：", "團報："};
    const std::array<const char*, 2> labelNames = {"Label20", "Label22"};
    // Row 0 is the individual deadline and row 1 the group deadline. The click passes the same
    // number on, and cmdSetPayDate_Click stores it as PayDateKind.
    for (int i = 0; i < 2; ++i) {
        auto* l = ui::label(info, QLatin1String(labelNames[i]), QString::fromUtf8(names[i]));
        auto* value = ui::label(info, i == 0 ? QStringLiteral("lblPayEnd") : QStringLiteral("lblGroupPayEnd"), {});
        auto* b = ui::button(info, ui::indexedName("cmdSetPayDate", i), QStringLiteral("修改"));
        b->setFixedWidth(48);
        l->setBuddy(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSetPayDate_Click(i); });
        deadlines->addWidget(l, i, 0);
        deadlines->addWidget(value, i, 1);
        deadlines->addWidget(b, i, 2);
        cmdSetPayDate[i] = b;
        (i == 0 ? lblPayEnd : lblGroupPayEnd) = value;
    }
    deadlines->setColumnStretch(1, 1);
    v->addLayout(deadlines);
    v->addSpacing(10);

    auto* label17 = ui::heading(info, QStringLiteral("Label17"), QStringLiteral("繳費單樣式："), 1.0);
    v->addWidget(label17);
    const std::array<const char*, 2> styles = {"二聯式(無回執聯)", "三聯式(有回執聯)"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(styles[i]), info);
        o->setObjectName(ui::indexedName("optBillMode", i));
        // The operator's choice; the load selects its button with the signals blocked and runs
        // the Click itself.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice toggles both buttons, one off and one on. Reacting only to the
            // one switched on stores the mode once.
            if (on)
                optBillMode_Click(i);
        });
        v->addWidget(o);
        optBillMode[i] = o;
    }
    label17->setBuddy(optBillMode[0]);
    return info;
}

void frmAccountMain::buildMenus() {
    QMenuBar* bar = menuBar();
    // Registers the action under its name, so menuItem and setMenuHandler can find it; the owner
    // menu or bar deletes it.
    auto item = [this](const QString& name, const QString& caption, QWidget* owner) {
        auto* a = new QAction(caption, owner);
        a->setObjectName(name);
        menuItems_.insert(name, a);
        return a;
    };
    // For actions whose work is plugged in. They stay disabled until setMenuHandler supplies a
    // handler, and the click passes only the name, so menuClicked finds whichever handler is
    // registered by then.
    auto handled = [this](QAction* a) {
        const QString name = a->objectName();
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, name] { menuClicked(name); });
        return a;
    };

    bar->addAction(handled(item(QStringLiteral("menuPRF"), QStringLiteral("報檢職類設定"), bar)));

    QMenu* data = bar->addMenu(QStringLiteral("資料庫管理"));
    data->setObjectName(QStringLiteral("menu1(0)"));
    data->addAction(handled(item(QStringLiteral("menuDataIn"), QStringLiteral("學籍資料整批匯入"), data)));
    data->addAction(handled(item(QStringLiteral("menuDataOneIn"), QStringLiteral("單筆學籍資料輸入"), data)));
    data->addSeparator();
    data->addAction(handled(item(QStringLiteral("menuWeakEdit"), QStringLiteral("特定對象身份別代碼維護"), data)));
    data->addSeparator();
    QAction* backup = item(QStringLiteral("menuFile(0)"), QStringLiteral("資料庫備份"), data);
    // Connected straight to the window's own method and therefore enabled from the start, without
    // a plugged-in handler.
    connect(backup, &QAction::triggered, this, [this] { menuFile_Click(0); });
    data->addAction(backup);
    data->addSeparator();
    data->addAction(handled(item(QStringLiteral("menuDelDataBase"), QStringLiteral("刪除報檢資料"), data)));

    bar->addAction(handled(item(QStringLiteral("menuSum"), QStringLiteral("報檢統計報表"), bar)));
    bar->addAction(handled(item(QStringLiteral("menuDataOut"), QStringLiteral("報檢資料轉出"), bar)));

    QMenu* about = bar->addMenu(QStringLiteral("說明"));
    about->setObjectName(QStringLiteral("menuAbout"));
    QAction* aboutItem = item(QStringLiteral("menuAboutFun(1)"), QStringLiteral("關於"), about);
    connect(aboutItem, &QAction::triggered, this, [this] { menuAboutFun_Click(1); });
    about->addAction(aboutItem);
}

// ---- PanelHost ----

void frmAccountMain::installPanel(const QString& name, QWidget* widget, std::function<void()> reset) {
    auto it = panels_.find(name);
    // Both an unknown name and a null widget raise, before anything in the stack has changed.
    if (it == panels_.end() || !widget)
        throw std::invalid_argument("installPanel: unknown panel " + name.toStdString());
    QWidget* old = it->widget;
    // Position and visibility of the old page are noted before the insertion, which moves the old
    // page one place on.
    const bool front = panelStack->currentWidget() == old;
    const int at = panelStack->indexOf(old);
    widget->setObjectName(name);
    panelStack->insertWidget(at, widget);
    // The new page becomes current before the old one is removed; otherwise the stack would pick
    // some other page to show.
    if (front)
        panelStack->setCurrentWidget(widget);
    // When the same widget is installed again it must survive, and only its reset is exchanged. A
    // replaced page is deleted later from the event loop, so events still under way for it can
    // finish.
    if (old != widget) {
        panelStack->removeWidget(old);
        old->deleteLater();
    }
    it->widget = widget;
    it->reset = std::move(reset);
    it->installed = true;
    keepInformationLast();
}

QWidget* frmAccountMain::panel(const QString& name) const {
    auto it = panels_.constFind(name);
    // An unknown name gives null, which bringToFront takes as nothing to do.
    return it == panels_.constEnd() ? nullptr : it->widget;
}

void frmAccountMain::bringToFront(const QString& name) {
    if (QWidget* w = panel(name)) {
        panelStack->setCurrentWidget(w);
        w->raise();
    }
}

void frmAccountMain::resetPanel(const QString& name) {
    auto it = panels_.constFind(name);
    if (it != panels_.constEnd() && it->reset)
        it->reset();
}

QString frmAccountMain::frontPanel() const {
    QWidget* w = panelStack->currentWidget();
    // Works as a panel name because buildPanels and installPanel both give the page its key as
    // object name.
    return w ? w->objectName() : QString();
}

void frmAccountMain::setImageClick(const QString& imageArray, ImageClick handler) {
    // A second handler for the same array replaces the first. An empty one restores the default
    // behaviour, since clickImage tests it before calling.
    imageClicks_.insert(imageArray, std::move(handler));
}

void frmAccountMain::clickImage(const QString& imageArray, int index) {
    ui::guarded([&] {
        // A copy is taken, so a handler that registers a new one for its own array does not
        // destroy itself while it runs.
        const ImageClick handler = imageClicks_.value(imageArray);
        if (handler) {
            // A registered handler takes over the whole click, so showing and resetting a panel is
            // then its own task.
            handler(index);
            return;
        }
        // Default path: ("imgPay", 1) brings panels::PayFile to the front and then calls its
        // reset. An image that does not exist yields an empty name, for which both calls do
        // nothing.
        const QString name = panelOf(imageArray, index);
        bringToFront(name);
        resetPanel(name);
    });
}

QAbstractButton* frmAccountMain::imageButton(const QString& name) const {
    // Searches the function column at any depth by full object name, such as "imgPay(1)"; the
    // result is null if there is none.
    return picCommand->findChild<QToolButton*>(name);
}

void frmAccountMain::SelectCommandLocation(int N) {
    // A number outside the four groups leaves the current selection as it is.
    if (N < 0 || N > 3)
        return;
    // The buttons up to and including group N stand at the top, the image column of N fills
    // the space below them and the remaining buttons stand at the bottom of the column.
    while (commandLayout_->count() > 0)
        delete commandLayout_->takeAt(0);
    // Deleting the taken layout items leaves the widgets themselves alive, so they can be added
    // again. With N = 3 the column becomes button 0, button 3, the images of group 3, button 1,
    // button 2.
    for (int n : kButtonOrder) {
        commandLayout_->addWidget(cmdSelect[n]);
        if (n == N)
            commandLayout_->addWidget(picFunction[n], 1);
    }
    for (int n = 0; n < 4; ++n) {
        picFunction[n]->setVisible(n == N);
        // Set for each button, because a click toggles a checkable button by itself: clicking the
        // current group again would otherwise leave it unchecked.
        cmdSelect[n]->setChecked(n == N);
    }
    // Applies the new geometry at once, before the image click below runs a handler or a reset.
    commandLayout_->activate();
    currentGroup_ = N;
    // Choosing a group also opens its first image, so each group in the table needs an image with
    // index 0.
    clickImage(QLatin1String(groups()[N].imageArray), 0);
}

void frmAccountMain::setMenuHandler(const QString& name, std::function<void()> handler) {
    // The backup and the About box belong to the window itself.
    static const QStringList pluggable = {QStringLiteral("menuPRF"),         QStringLiteral("menuDataIn"),
                                          QStringLiteral("menuDataOneIn"),   QStringLiteral("menuWeakEdit"),
                                          QStringLiteral("menuDelDataBase"), QStringLiteral("menuSum"),
                                          QStringLiteral("menuDataOut")};
    QAction* a = menuItems_.value(name);
    // Raises for a name that is unknown and for one that exists but is not pluggable, such as
    // "menuFile(0)".
    if (!a || !pluggable.contains(name))
        throw std::invalid_argument("setMenuHandler: no such menu item " + name.toStdString());
    if (handler)
        menuHandlers_.insert(name, std::move(handler));
    else
        menuHandlers_.remove(name);
    // The action is enabled exactly while a handler is registered, so passing an empty function
    // disables it again.
    a->setEnabled(menuHandlers_.contains(name));
}

QAction* frmAccountMain::menuItem(const QString& name) const { return menuItems_.value(name); }

void frmAccountMain::showBanner(const QString& text) {
    // The banner is shown first because layouts skip hidden widgets. The outer layout is then
    // activated before the inner one, as it decides the size of the area in which the banner is
    // centred.
    picPrint_->show();
    if (centralWidget() && centralWidget()->layout())
        centralWidget()->layout()->activate();
    if (QWidget* area = picPrint_->parentWidget(); area && area->layout())
        area->layout()->activate();
    ui::showBanner(picPrint_, lblPrint_, text);
}

void frmAccountMain::hideBanner() {
    picPrint_->hide();
    lblPrint_->clear();
}

void frmAccountMain::onTopUpDeadline(std::function<void(const QStringList&)> fill) {
    // Empty functions are dropped here and in the three methods below, so the loops that call them
    // need no test. Callbacks are only added, and they run in the order of registration.
    if (fill)
        topUpFills_.push_back(std::move(fill));
}

void frmAccountMain::onExemptionYears(std::function<void(const ExemptionYears&)> apply) {
    if (apply)
        exemptionApplies_.push_back(std::move(apply));
}

void frmAccountMain::onSpecialIdentities(std::function<void()> refill) {
    if (refill)
        specialRefills_.push_back(std::move(refill));
}

void frmAccountMain::onRecomputeFees(std::function<void()> recompute) {
    if (recompute)
        feeRecomputes_.push_back(std::move(recompute));
}

void frmAccountMain::recomputeFees() {
    // Runs without a guard: an exception from one callback skips the rest and reaches the caller.
    for (const auto& recompute : feeRecomputes_)
        recompute();
}

// ---- the load ----

void frmAccountMain::load() {
    const Settings& s = settings();
    // A failing load step, a plugged-in panel's too, ends the load with its box; it must not
    // travel on through the click that opened the window.
    ui::guarded([&] {
        CenterForm(this);

        // The year list is worked out once from today's date and handed to each registered
        // callback.
        const QStringList years = topUpDeadlineYears(ui::Clock::today());
        for (const auto& fill : topUpFills_)
            fill(years);

        // The slip style; its Click is the first one since start-up, so it says nothing.
        const int index = text::leadingNumber(s.BillMode) != 0 ? 1 : 0;
        {
            // The signals are blocked so that setChecked does not run the Click through toggled.
            // The direct call below then runs it exactly once, even if the button was already
            // checked and toggled would have stayed silent.
            const QSignalBlocker b0(optBillMode[0]);
            const QSignalBlocker b1(optBillMode[1]);
            optBillMode[index]->setChecked(true);
        }
        // Writes the mode back as "0" or "1" and uses up the silent first run, so the operator's
        // next change is confirmed with a message.
        optBillMode_Click(index);

        setWindowTitle(kAppCaption + QStringLiteral("【") + s.SchoolName + QStringLiteral("】"));
        lblSchool->setText(s.SchoolName);

        SelectCommandLocation(0);
        // Selecting group 0 has already run the click of its first image, which may have gone to a
        // registered handler; this call puts the panel in front in either case.
        bringToFront(panels::PersonAdd);

        sbStautePanel1->setText(s.DataBasePath);

        const ExemptionYears exemption = exemptionYears(s.TestYear);
        for (const auto& apply : exemptionApplies_)
            apply(exemption);

        // Comes after the panels have had their years, and is repeated by runSpecialIdentities
        // whenever the codes have been edited.
        for (const auto& refill : specialRefills_)
            refill();

        showDeadlines();

        ShowPRFOK(picPRFOK, DBConn());

        // Checked last, when the window is already filled, because the message and the import may
        // hold the load up here.
        if (rosterIsEmpty(DBConn())) {
            ui::prompter().message(QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！"), {},
                                   ui::Icon::Warning);
            // With no import plugged in the lookup gives an empty function and only the message
            // appears. The inner guard deals with a failing import on its own.
            if (const auto import = menuHandlers_.value(QStringLiteral("menuDataIn")))
                ui::guarded(import);
        }
    });
}

void frmAccountMain::showDeadlines() {
    // The labels do not follow the settings by themselves, so this has to run after each change of
    // a deadline.
    lblPayEnd->setText(deadlineLabelText(settings().PersonPayEnd));
    lblGroupPayEnd->setText(deadlineLabelText(settings().GroupPayEnd));
}

// ---- handlers ----

void frmAccountMain::cmdSelect_Click(int index) { SelectCommandLocation(index); }

void frmAccountMain::optBillMode_Click(int index) {
    ui::guarded([&] {
        // Storing comes first: if it raises, the guard ends the handler and no message claims a
        // change.
        storeBillMode(DBConn(), index);
        Flags& f = flags();
        // The flag is 0 only until the first successful store, which load makes; that run sets it
        // to 1 and returns without a message.
        if (f.BillModeReady == 0) {
            f.BillModeReady = 1;
            return;
        }
        ui::prompter().message(QStringLiteral("已將繳款單樣式改為【") + optBillMode[index]->text() +
                               QStringLiteral(" 】"));
    });
}

void frmAccountMain::cmdSetPayDate_Click(int index) {
    ui::guarded([&] {
        // Has to be set before the dialog is constructed, since the kind of deadline is not passed
        // as an argument.
        flags().PayDateKind = index;
        frmSetdate dialog(this);
        ui::runModal(dialog);
    });
    // Stands outside the guard, so the labels are brought up to date even when the dialog ended
    // with an error.
    showDeadlines();
}

void frmAccountMain::menuFile_Click(int index) {
    if (index != 0)
        return;
    runBackup();
}

void frmAccountMain::menuAboutFun_Click(int index) {
    if (index != 1)
        return;
    frmAbout dialog(this);
    ui::runModal(dialog);
}

void frmAccountMain::runSpecialIdentities() {
    ui::guarded([&] {
        // The first callback that raises ends the loop, and the guard handles the error for the
        // whole run.
        for (const auto& refill : specialRefills_)
            refill();
    });
}

void frmAccountMain::menuClicked(const QString& name) {
    // Taken as a copy, so the handler stays valid even if it is replaced or removed while it runs.
    const auto handler = menuHandlers_.value(name);
    if (!handler)
        return;
    if (name == QLatin1String("menuDelDataBase")) {
        // The question is asked before the handler runs, and a refusal leaves data and selection
        // untouched.
        if (!ui::prompter().askDestructive(QStringLiteral("確定要刪除資料庫中之報檢資料？")))
            return;
        ui::guarded(handler);
        // Reselecting group 0 runs its first image's click again, so the window does not stay on a
        // panel filled before the deletion.
        cmdSelect_Click(0);
    } else if (name == QLatin1String("menuWeakEdit")) {
        ui::guarded(handler);
        // Runs even if the handler failed, as the guard has already dealt with the error and some
        // codes may have been changed.
        runSpecialIdentities();
    } else if (name == QLatin1String("menuSum")) {
        // frmSum closes itself when there is nothing to count; a failure to open it is ignored.
        try {
            handler();
        } catch (...) {
        }
    } else {
        ui::guarded(handler);
    }
}

// ---- the pressed look and the unload ----

bool frmAccountMain::eventFilter(QObject* watched, QEvent* event) {
    if (auto* t = qobject_cast<QToolButton*>(watched)) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            // 1 while the mouse button is down and 0 on release, whichever mouse button it is;
            // keyboard presses do not change the frame.
            t->setProperty("BorderStyle", type == QEvent::MouseButtonPress ? 1 : 0);
            // Qt does not evaluate style sheet rules again when a dynamic property changes, so
            // without unpolish and polish the frame would keep its old look.
            t->style()->unpolish(t);
            t->style()->polish(t);
            t->update();
        }
    }
    // The event is passed on and not consumed; otherwise the button would never emit clicked.
    return QMainWindow::eventFilter(watched, event);
}

void frmAccountMain::closeEvent(QCloseEvent* event) {
    event->accept();
    // Further close events that arrive during the shutdown are accepted but do not start it a
    // second time.
    if (unloading_)
        return;
    // Set before shutDown is called, so that a close event raised from within it already finds the
    // flag.
    unloading_ = true;
    // The unload ends the program, whatever happens in it.
    shutDown();
}

}  // namespace core
