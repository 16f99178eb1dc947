// The mirror of the window model: widgets for frames, clients, dialogs and controls, rebuilt from
// the model; their user input goes back as posted messages through the user-action calls.
#include "platform/pm/qt/qt_mirror.h"

#include "platform/pm/model.h"
#include "platform/pm/qt/qt_text.h"
#include "platform/pm/testing.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pm {

namespace {

constexpr int kMenuBarHeight = 22;
const char* const kHwndProperty = "pmWindow";

std::optional<Window> Snapshot(HWND hwnd)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    Window* w = FindWindow(hwnd);
    if (!w)
        return std::nullopt;
    return *w;
}

ULONG Kind(const Window& w, ULONG mask) { return w.style & mask; }

// Turns a Qt key into the flags, character and virtual key of WM_CHAR.
void KeyToPm(const QKeyEvent* event, USHORT& flags, USHORT& character, USHORT& virtual_key)
{
    flags = 0;
    character = 0;
    virtual_key = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier)
        flags |= KC_SHIFT;
    if (mods & Qt::ControlModifier)
        flags |= KC_CTRL;
    if (mods & Qt::AltModifier)
        flags |= KC_ALT;
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        virtual_key = static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
    else {
        switch (key) {
        case Qt::Key_Escape: virtual_key = VK_ESC; break;
        case Qt::Key_Return: virtual_key = VK_NEWLINE; break;
        case Qt::Key_Enter: virtual_key = VK_ENTER; break;
        case Qt::Key_Backspace: virtual_key = VK_BACKSPACE; break;
        case Qt::Key_Tab: virtual_key = VK_TAB; break;
        case Qt::Key_Space: virtual_key = VK_SPACE; break;
        case Qt::Key_PageUp: virtual_key = VK_PAGEUP; break;
        case Qt::Key_PageDown: virtual_key = VK_PAGEDOWN; break;
        case Qt::Key_Home: virtual_key = VK_HOME; break;
        case Qt::Key_End: virtual_key = VK_END; break;
        case Qt::Key_Left: virtual_key = VK_LEFT; break;
        case Qt::Key_Right: virtual_key = VK_RIGHT; break;
        case Qt::Key_Up: virtual_key = VK_UP; break;
        case Qt::Key_Down: virtual_key = VK_DOWN; break;
        case Qt::Key_Insert: virtual_key = VK_INSERT; break;
        case Qt::Key_Delete: virtual_key = VK_DELETE; break;
        default: break;
        }
    }
    if (virtual_key)
        flags |= KC_VIRTUALKEY;
    const std::string text = FromQt(event->text());
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x20) {
        flags |= KC_CHAR;
        character = static_cast<unsigned char>(text[0]);
    }
}

// Frames, dialogs, clients and windows of the program's classes: paint an attached bitmap, report
// clicks, keys and drops; as top-level windows also closes and resizes.
class ModelWidget : public QWidget {
public:
    ModelWidget(HWND hwnd, QWidget* parent, const int* syncing) : QWidget(parent), hwnd_(hwnd), syncing_(syncing)
    {
        setProperty(kHwndProperty, static_cast<qulonglong>(hwnd));
        setAcceptDrops(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    HWND Hwnd() const { return hwnd_; }
    HWND drop_target = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pixels are copied under the model lock: once the window's owner has detached them it
        // may unmap them, even while this paint is still running.
        const QImage image = WithWindow(hwnd_, QImage{}, [](Window& w) {
            const AttachedPixels& p = w.bitmap;
            if (!p.pixels)
                return QImage{};
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                          static_cast<qsizetype>(p.stride) * 2, QImage::Format_RGB16)
                .mirrored(false, true); // row 0 is the bottom row
        });
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(rect(), image);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 0;
        if (!button || !rect().contains(event->position().toPoint()))
            return;
        SWP swp;
        WinQueryWindowPos(hwnd_, &swp);
        const double sx = width() > 0 && swp.cx > 0 ? double(swp.cx) / width() : 1.0;
        const double sy = height() > 0 && swp.cy > 0 ? double(swp.cy) / height() : 1.0;
        const LONG x = static_cast<LONG>(event->position().x() * sx);
        const LONG y = static_cast<LONG>((height() - 1 - event->position().y()) * sy);
        ClickAt(hwnd_, button, x, y);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        USHORT flags, character, virtual_key;
        KeyToPm(event, flags, character, virtual_key);
        if (flags & (KC_CHAR | KC_VIRTUALKEY))
            PressKey(hwnd_, flags, character, virtual_key);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return;
        DropFile(drop_target ? drop_target : hwnd_, FromQt(urls.first().toLocalFile()));
        event->acceptProposedAction();
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore(); // the program decides whether and when the window goes
        CloseByUser(hwnd_);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!isWindow() || *syncing_)
            return;
        SWP swp;
        if (WinQueryWindowPos(hwnd_, &swp) && (swp.cx != width() || swp.cy != height()))
            ResizeByUser(hwnd_, width(), height());
    }

private:
    HWND hwnd_;
    const int* syncing_;
};

void FillMenu(QMenu* target, QMenuBar* bar, HWND menu, HWND top_menu)
{
    const std::optional<Window> snap = Snapshot(menu);
    if (!snap)
        return;
    for (const MenuEntry& entry : snap->control.menu) {
        if (entry.style & MIS_SEPARATOR) {
            if (target)
                target->addSeparator();
            continue;
        }
        const QString text = ToQtLabel(entry.text);
        if (entry.submenu) {
            QMenu* sub = target ? target->addMenu(text) : bar->addMenu(text);
            sub->setEnabled(!(entry.attribute & MIA_DISABLED));
            const USHORT id = entry.id;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [top_menu, id] { OpenSubmenu(top_menu, id); });
            FillMenu(sub, nullptr, entry.submenu, top_menu);
            continue;
        }
        QAction* action = target ? target->addAction(text) : bar->addAction(text);
        action->setEnabled(!(entry.attribute & MIA_DISABLED));
        action->setCheckable((entry.attribute & MIA_CHECKED) != 0);
        action->setChecked((entry.attribute & MIA_CHECKED) != 0);
        const USHORT id = entry.id;
        QObject::connect(action, &QAction::triggered, action, [top_menu, id] { ChooseMenuItem(top_menu, id); });
    }
}

QPixmap PixmapOf(HPOINTER pointer)
{
    const PointerImage* image = PointerImageOf(pointer);
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->argb.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        return {};
    const QImage wrapped(reinterpret_cast<const uchar*>(image->argb.data()), image->width, image->height,
                         static_cast<qsizetype>(image->width) * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(wrapped.copy());
}

} // namespace

Mirror::~Mirror()
{
    for (auto& [hwnd, widget] : widgets_)
        if (widget && widget->isWindow())
            delete widget.data();
    widgets_.clear();
}

QWidget* Mirror::WidgetOf(HWND hwnd) const
{
    auto it = widgets_.find(hwnd);
    return it == widgets_.end() ? nullptr : it->second.data();
}

HWND Mirror::WindowAt(QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant v = widget->property(kHwndProperty);
        if (v.isValid())
            return static_cast<HWND>(v.toULongLong());
    }
    return 0;
}

QWidget* Mirror::Ensure(HWND hwnd)
{
    if (QWidget* existing = WidgetOf(hwnd))
        return existing;
    QWidget* made = Make(hwnd);
    if (made) {
        made->setProperty(kHwndProperty, static_cast<qulonglong>(hwnd));
        widgets_[hwnd] = made;
    }
    return made;
}

QWidget* Mirror::Make(HWND hwnd)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        std::fprintf(stderr, "window layer: widgets must be made on the main thread\n");
        std::abort();
    }
    const std::optional<Window> snap = Snapshot(hwnd);
    if (!snap || snap->class_name == WC_MENU)
        return nullptr;
    const bool top_level = snap->parent == HWND_DESKTOP || !WinIsWindow(0, snap->parent);
    if (top_level) {
        auto* widget = new ModelWidget(hwnd, nullptr, &syncing_);
        widget->drop_target = snap->client;
        return widget;
    }
    QWidget* parent = Ensure(snap->parent);
    if (!parent)
        return nullptr;
    const std::string& cls = snap->class_name;
    QWidget* widget = nullptr;
    if (cls == WC_BUTTON) {
        const ULONG kind = Kind(*snap, BS_PRIMARYSTYLES);
        QAbstractButton* button = nullptr;
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX)
            button = new QCheckBox(parent);
        else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
            auto* radio = new QRadioButton(parent);
            radio->setAutoExclusive(false); // the model keeps the group
            button = radio;
        } else {
            auto* push = new QPushButton(parent);
            push->setDefault((snap->style & BS_DEFAULT) != 0);
            button = push;
        }
        QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] { Click(hwnd); });
        widget = button;
    } else if (cls == WC_STATIC) {
        const ULONG kind = Kind(*snap, SS_PRIMARYSTYLES);
        if (kind == SS_GROUPBOX) {
            widget = new QGroupBox(parent);
            widget->lower();
        } else {
            auto* label = new QLabel(parent);
            if (kind == SS_FGNDRECT)
                label->setAutoFillBackground(true);
            if (kind == SS_ICON)
                label->setAlignment(Qt::AlignCenter);
            widget = label;
        }
    } else if (cls == WC_ENTRYFIELD) {
        auto* edit = new QLineEdit(parent);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [hwnd](const QString& text) { TypeText(hwnd, FromQt(text)); });
        widget = edit;
    } else if (cls == WC_MLE) {
        auto* edit = new QPlainTextEdit(parent);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, hwnd, edit] {
            if (!syncing_)
                TypeText(hwnd, FromQt(edit->toPlainText()));
        });
        widget = edit;
    } else if (cls == WC_SPINBUTTON) {
        auto* spin = new QSpinBox(parent);
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [this, hwnd](int value) {
            if (!syncing_)
                SetSpinValue(hwnd, value);
        });
        widget = spin;
    } else if (cls == WC_COMBOBOX) {
        auto* combo = new QComboBox(parent);
        combo->setEditable((snap->style & CBS_DROPDOWN) != 0);
        QObject::connect(combo, &QComboBox::activated, combo, [this, hwnd](int index) {
            if (!syncing_)
                ChooseListItem(hwnd, index);
        });
        if (QLineEdit* edit = combo->lineEdit()) {
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [hwnd](const QString& text) { TypeText(hwnd, FromQt(text)); });
            QObject::connect(edit, &QLineEdit::returnPressed, edit, [hwnd] { PressEnter(hwnd); });
        }
        widget = combo;
    } else if (cls == WC_LISTBOX) {
        auto* list = new QListWidget(parent);
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this, hwnd](int row) {
            if (!syncing_ && row >= 0)
                ChooseListItem(hwnd, row);
        });
        widget = list;
    } else if (cls == WC_VALUESET) {
        auto* table = new QTableWidget(parent);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(table, &QTableWidget::cellClicked, table, [hwnd](int row, int column) {
            ChooseValue(hwnd, static_cast<USHORT>(row + 1), static_cast<USHORT>(column + 1));
        });
        widget = table;
    } else if (cls == WC_NOTEBOOK) {
        auto* tabs = new QTabWidget(parent);
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, hwnd, tabs](int index) {
            if (syncing_ || index < 0)
                return;
            TurnPage(hwnd, tabs->widget(index)->property("pmPage").toUInt());
        });
        widget = tabs;
    } else {
        auto* model_widget = new ModelWidget(hwnd, parent, &syncing_);
        model_widget->drop_target = snap->is_dialog ? hwnd : 0;
        widget = model_widget;
    }
    return widget;
}

void Mirror::Place(HWND hwnd, QWidget* widget)
{
    const std::optional<Window> snap = Snapshot(hwnd);
    if (!snap || widget->property("pmInTab").toBool())
        return;
    if (widget->isWindow()) {
        if (snap->cx > 0 && snap->cy > 0)
            widget->setGeometry(snap->x, screen_height_ - (snap->y + snap->cy), snap->cx, snap->cy);
        return;
    }
    SWP parent_pos;
    if (!WinQueryWindowPos(snap->parent, &parent_pos))
        return;
    widget->setGeometry(snap->x, parent_pos.cy - (snap->y + snap->cy), snap->cx, snap->cy);
}

void Mirror::PlaceChildren(HWND parent)
{
    std::vector<HWND> children;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        children = ChildrenInOrder(m, parent);
    }
    for (HWND child : children)
        if (QWidget* widget = WidgetOf(child))
            Place(child, widget);
}

void Mirror::RebuildMenuBar(HWND frame)
{
    const HWND menu = WinMenuOfFrame(frame);
    QWidget* top = WidgetOf(frame);
    if (!menu || !top)
        return;
    auto* bar = top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new QMenuBar(top);
        bar->setNativeMenuBar(false);
    }
    bar->clear();
    FillMenu(nullptr, bar, menu, menu);
    bar->setGeometry(0, 0, top->width(), kMenuBarHeight);
    bar->show();
}

void Mirror::Update(HWND hwnd, QWidget* widget)
{
    const std::optional<Window> snap = Snapshot(hwnd);
    if (!snap)
        return;
    const std::string& cls = snap->class_name;
    if (widget->isWindow())
        widget->setWindowTitle(ToQt(snap->text));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQtLabel(snap->text));
        if (button->isCheckable() || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            button->setCheckable(true);
            button->setChecked(snap->control.check != 0);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(ToQtLabel(snap->text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        const ULONG kind = Kind(*snap, SS_PRIMARYSTYLES);
        if (kind == SS_ICON)
            label->setPixmap(PixmapOf(snap->control.icon));
        else if (kind == SS_FGNDRECT) {
            auto it = snap->control.colours.find(PP_FOREGROUNDCOLOR);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window,
                             it == snap->control.colours.end() ? QColor(Qt::black) : QColor::fromRgb(it->second));
            label->setPalette(palette);
        } else
            label->setText(ToQtLabel(snap->text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setMaxLength(std::max<LONG>(1, snap->control.text_limit));
        edit->setReadOnly(snap->control.read_only);
        if (edit->text() != ToQt(snap->text))
            edit->setText(ToQt(snap->text));
    } else if (auto* mle = qobject_cast<QPlainTextEdit*>(widget)) {
        mle->setReadOnly(snap->control.read_only);
        if (mle->toPlainText() != ToQt(snap->text))
            mle->setPlainText(ToQt(snap->text));
        const auto first = static_cast<std::size_t>(std::max<LONG>(0, snap->control.first_char));
        const auto line = std::count(snap->text.begin(), snap->text.begin() + std::min(first, snap->text.size()), '\n');
        mle->verticalScrollBar()->setValue(static_cast<int>(line));
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        spin->setRange(snap->control.spin_low, snap->control.spin_high);
        spin->setValue(snap->control.spin_value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (const std::string& item : snap->control.items)
            items << ToQt(item);
        QStringList shown;
        for (int k = 0; k < combo->count(); ++k)
            shown << combo->itemText(k);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setCurrentIndex(snap->control.selection);
        if (combo->isEditable() && combo->currentText() != ToQt(snap->text))
            combo->setEditText(ToQt(snap->text));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->clear();
        for (const std::string& item : snap->control.items)
            list->addItem(ToQt(item));
        list->setCurrentRow(snap->control.selection);
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        int rows = 0, columns = 0;
        for (const auto& [cell, item] : snap->control.value_items) {
            rows = std::max<int>(rows, cell.first);
            columns = std::max<int>(columns, cell.second);
        }
        table->setRowCount(rows);
        table->setColumnCount(columns);
        for (const auto& [cell, item] : snap->control.value_items) {
            if (cell.first < 1 || cell.second < 1)
                continue;
            auto* entry = new QTableWidgetItem;
            entry->setIcon(QIcon(PixmapOf(static_cast<HPOINTER>(item))));
            table->setItem(cell.first - 1, cell.second - 1, entry);
        }
        if (rows && columns)
            table->setCurrentCell(snap->control.selected_row - 1, snap->control.selected_column - 1);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        std::vector<QWidget*> old;
        for (int k = 0; k < tabs->count(); ++k)
            old.push_back(tabs->widget(k));
        int current = -1;
        for (std::size_t k = 0; k < snap->control.pages.size(); ++k) {
            const NotebookPage& page = snap->control.pages[k];
            QWidget* container = nullptr;
            for (QWidget* candidate : old)
                if (candidate->property("pmPage").toUInt() == page.id)
                    container = candidate;
            if (!container) {
                container = new QWidget;
                container->setProperty("pmPage", page.id);
                new QVBoxLayout(container);
                container->layout()->setContentsMargins(0, 0, 0, 0);
            }
            const int at = tabs->indexOf(container);
            if (at != static_cast<int>(k)) {
                if (at >= 0)
                    tabs->removeTab(at);
                tabs->insertTab(static_cast<int>(k), container, ToQtLabel(page.tab_text));
            } else
                tabs->setTabText(at, ToQtLabel(page.tab_text));
            tabs->setTabToolTip(static_cast<int>(k), ToQt(page.status_text));
            if (page.window) {
                if (QWidget* page_widget = Ensure(page.window);
                    page_widget && page_widget->parentWidget() != container) {
                    page_widget->setProperty("pmInTab", true);
                    container->layout()->addWidget(page_widget);
                    page_widget->show();
                }
            }
            if (page.id == snap->control.top_page)
                current = static_cast<int>(k);
        }
        for (QWidget* candidate : old)
            if (tabs->indexOf(candidate) >= 0 &&
                std::none_of(snap->control.pages.begin(), snap->control.pages.end(),
                             [&](const NotebookPage& p) { return p.id == candidate->property("pmPage").toUInt(); }))
                tabs->removeTab(tabs->indexOf(candidate));
        if (current >= 0)
            tabs->setCurrentIndex(current);
    }
    (void)cls;
}

void Mirror::Sync(HWND hwnd)
{
    if (!WinIsWindow(0, hwnd))
        return;
    if (WinQueryClassName(hwnd) == WC_MENU) {
        // A menu bar is rebuilt as a whole within its frame.
        const HWND owner = WinQueryWindow(hwnd, QW_PARENT);
        if (WinMenuOfFrame(owner) == hwnd)
            RebuildMenuBar(owner);
        return;
    }
    QWidget* widget = Ensure(hwnd);
    if (!widget)
        return;
    ++syncing_;
    Update(hwnd, widget);
    Place(hwnd, widget);
    PlaceChildren(hwnd);
    if (WinMenuOfFrame(hwnd))
        RebuildMenuBar(hwnd);
    if (!widget->property("pmInTab").toBool() || WinIsWindowVisible(hwnd))
        widget->setVisible(WinIsWindowVisible(hwnd));
    widget->setEnabled(WinIsWindowEnabled(hwnd));
    if (WinQueryFocus(HWND_DESKTOP) == hwnd && widget->isVisible() && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    --syncing_;
}

void Mirror::Drop(HWND hwnd)
{
    auto it = widgets_.find(hwnd);
    if (it == widgets_.end())
        return;
    QPointer<QWidget> widget = it->second;
    widgets_.erase(it);
    if (!widget)
        return;
    if (widget->property("pmInTab").toBool() || !widget->isWindow())
        widget->hide();
    widget->deleteLater();
}

void Mirror::Repaint(HWND hwnd)
{
    if (QWidget* widget = WidgetOf(hwnd))
        widget->update();
    else
        Sync(hwnd);
}

void Mirror::ShowPopup(HWND menu, LONG x, LONG y)
{
    auto* popup = new QMenu;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    FillMenu(popup, nullptr, menu, menu);
    popup->popup(QPoint(x, screen_height_ - y));
}

} // namespace pm
