// The application's accessible interface with the open popup menus among its windows.
#include "platform/pm/qt/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QMenu>

namespace pm {

namespace {

const char* const kPopupMenu = "pmPopupMenu";

QObjectList OpenPopupMenus()
{
    QObjectList open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(top) && top->property(kPopupMenu).toBool() && top->isVisible())
            open.append(top);
    return open;
}

// Qt's own list of windows, then the open popup menus it does not list itself (a popup with a
// transient parent may be among its windows). A popup's own interface already names the
// application as its parent, so the tree reads the same from both ends.
class ApplicationWithPopupMenus final : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(PopupsToAdd().size()); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int own = QAccessibleApplication::indexOfChild(child);
        if (own >= 0 || !child)
            return own;
        const qsizetype popup = PopupsToAdd().indexOf(child->object());
        return popup < 0 ? -1 : QAccessibleApplication::childCount() + int(popup);
    }

    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleApplication::childCount();
        if (index < own)
            return QAccessibleApplication::child(index);
        const QObjectList popups = PopupsToAdd();
        return index - own < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(index - own)) : nullptr;
    }

private:
    QObjectList PopupsToAdd() const
    {
        QObjectList add;
        for (QObject* popup : OpenPopupMenus())
            if (QAccessibleApplication::indexOfChild(QAccessible::queryAccessibleInterface(popup)) < 0)
                add.append(popup);
        return add;
    }
};

QAccessibleInterface* MakeApplicationInterface(const QString& class_name, QObject* object)
{
    if (object == qApp && class_name == QLatin1String("QApplication"))
        return new ApplicationWithPopupMenus;
    return nullptr;
}

// Tells listening tools that the application's windows changed.
void WindowsChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(qApp, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void IncludePopupMenusInAccessibilityTree()
{
    // Qt forgets its factories when an application ends; it takes one only once.
    QAccessible::installFactory(MakeApplicationInterface);
}

void ShowAsPopupMenu(QMenu* menu)
{
    menu->setProperty(kPopupMenu, true);
    // Told once the event loop runs again; the application, not the menu, carries the call: a
    // menu that closes is deleted before then, and its closing must still be told.
    QObject::connect(menu, &QMenu::aboutToShow, qApp, WindowsChanged, Qt::QueuedConnection);
    QObject::connect(menu, &QMenu::aboutToHide, qApp, WindowsChanged, Qt::QueuedConnection);
}

} // namespace pm
