#include "app/Ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 0);
    outer->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    outer->addLayout(m_row, 1);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_caption);
}

QString RibbonGroup::caption() const { return m_caption->text(); }

QToolButton *RibbonGroup::makeButton(QAction *action, QMenu *menu, bool large)
{
    auto *b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setObjectName(action->objectName());
    b->setAutoRaise(true);
    if (large) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setMinimumWidth(56);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return b;
}

QToolButton *RibbonGroup::addLarge(QAction *action, QMenu *menu)
{
    m_column = nullptr;
    QToolButton *b = makeButton(action, menu, true);
    m_row->addWidget(b);
    return b;
}

void RibbonGroup::addSmallWidget(QWidget *w)
{
    if (!m_column || m_inColumn == 3) {
        m_column = new QVBoxLayout;
        m_column->setSpacing(0);
        m_row->addLayout(m_column);
        m_inColumn = 0;
    }
    m_column->addWidget(w);
    ++m_inColumn;
}

QToolButton *RibbonGroup::addSmall(QAction *action, QMenu *menu)
{
    QToolButton *b = makeButton(action, menu, false);
    addSmallWidget(b);
    return b;
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KovalixRibbon"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    // The page under the tabs reads as one band, the group captions stay quiet.
    m_pages->setStyleSheet(QStringLiteral(
        "QStackedWidget#RibbonPages { background: palette(base); border-top: 1px solid palette(mid);"
        " border-bottom: 1px solid palette(mid); }"
        "QLabel#RibbonGroupCaption { color: palette(dark); }"));
    l->addWidget(m_tabs);
    l->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        // A refused change puts the tab bar back on the page still showing.
        if (i >= 0 && i != m_pages->currentIndex() && tabChanging && !tabChanging(i)) {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(m_pages->currentIndex());
            return;
        }
        m_pages->setCurrentIndex(i);
        Q_EMIT currentTabChanged(i);
    });
}

int Ribbon::addTab(const QString &objectName, const QString &caption)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(objectName);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addStretch(1);
    m_pages->addWidget(page);
    m_pageList << page;
    return m_tabs->addTab(caption);
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &caption)
{
    QWidget *page = m_pageList.at(tab);
    auto *row = static_cast<QHBoxLayout *>(page->layout());
    auto *g = new RibbonGroup(caption, page);
    // Groups go before the closing stretch, with a thin divider between them.
    const int at = row->count() - 1;
    if (at > 0) {
        auto *line = new QFrame(page);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        row->insertWidget(at, line);
        row->insertWidget(at + 1, g);
    } else {
        row->insertWidget(at, g);
    }
    return g;
}

void Ribbon::setCurrentTab(int tab) { m_tabs->setCurrentIndex(tab); }
int Ribbon::currentTab() const { return m_tabs->currentIndex(); }
int Ribbon::tabCount() const { return m_tabs->count(); }
QString Ribbon::tabCaption(int tab) const { return m_tabs->tabText(tab); }
void Ribbon::setTabCaption(int tab, const QString &caption) { m_tabs->setTabText(tab, caption); }
QWidget *Ribbon::page(int tab) const { return m_pageList.value(tab); }
