#pragma once
#include <QFrame>
#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// One titled group of buttons on a ribbon page.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString &caption, QWidget *parent = nullptr);
    // A large button (icon over text) or a small one (icon beside text, three to a column).
    QToolButton *addLarge(QAction *action, QMenu *menu = nullptr);
    QToolButton *addSmall(QAction *action, QMenu *menu = nullptr);
    // Any other control (a list, a combo box) in the small-button columns.
    void addSmallWidget(QWidget *w);
    QString caption() const;

private:
    QToolButton *makeButton(QAction *action, QMenu *menu, bool large);
    QHBoxLayout *m_row;
    class QVBoxLayout *m_column = nullptr;
    int m_inColumn = 0;
    class QLabel *m_caption;
};

// A ribbon: a tab bar whose pages hold groups of buttons.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);
    // Adds a page; returns its index.
    int addTab(const QString &objectName, const QString &caption);
    RibbonGroup *addGroup(int tab, const QString &caption);
    void setCurrentTab(int tab);
    int currentTab() const;
    int tabCount() const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString &caption);
    QTabBar *tabBar() const { return m_tabs; }
    QWidget *page(int tab) const;
    // Asked before the page changes (the tab-changing event); false keeps the current page.
    std::function<bool(int tab)> tabChanging;

Q_SIGNALS:
    void currentTabChanged(int tab);

private:
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QList<QWidget *> m_pageList;
};
