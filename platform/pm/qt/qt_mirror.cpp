// The mirror of the window model: widgets for frames, clients, dialogs and controls, rebuilt from
// the model; their user input goes back as posted messages through the user-action calls.
#include "platform/pm/qt/qt_mirror.h"

#include "platform/pm/file_dialog.h"
#include "platform/pm/model.h"
#include "platform/pm/qt/qt_accessibility.h"
#include "platform/pm/qt/qt_menus.h"
#include "platform/pm/qt/qt_notebook.h"
#include "platform/pm/qt/rgb565_frame.h"
#include "platform/pm/qt/qt_text.h"
#include "platform/pm/testing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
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
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace pm {

namespace {

constexpr int kMenuBarHeight = 22;
constexpr int kMostOwnerLevels = 8; // owners of owners, far more than a program makes
const char* const kHwndProperty = "pmWindow";
const char* const kInTab = "pmInTab"; // a notebook page: the notebook places and shows it
const char* const kMenuShape = "pmShape";
// Where a control's name for assistive tools comes from, strongest first: the program's own name
// for it, the text before it, the group box it opens.
const char* const kNameOwn = "pmNameOwn";
const char* const kNameLabel = "pmNameLabel";
const char* const kNameGroup = "pmNameGroup";

QPointer<QWidget> g_hovered;         // the model window under the mouse, for the program's pointers
std::function<void()> g_first_paint; // called at the first paint of a model window

void ReportFirstPaint()
{
    if (g_first_paint)
        std::exchange(g_first_paint, nullptr)();
}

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
        setMouseTracking(true); // the program hears WM_MOUSEMOVE, as it sets its pointer there
    }

    HWND Hwnd() const { return hwnd_; }
    HWND drop_target = 0;
    std::function<void(HWND)> on_activated; // a top-level window became the active one

protected:
    void paintEvent(QPaintEvent*) override
    {
        ReportFirstPaint();
        // The pixels are copied under the model lock: once the window's owner has detached them it
        // may unmap them, even while this paint is still running.
        const bool attached = WithWindow(hwnd_, false, [this](Window& w) {
            if (!w.bitmap.pixels)
                return false;
            FillFrame(w.bitmap, frame_);
            return true;
        });
        if (!attached)
            return;
        QPainter painter(this);
        painter.drawImage(rect(), frame_);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int button = ButtonOf(event);
        if (!button || !rect().contains(event->position().toPoint()))
            return;
        const POINTL at = PmPoint(event->position());
        ClickAt(hwnd_, button, at.x, at.y);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (const int button = ButtonOf(event)) {
            const POINTL at = PmPoint(event->position());
            DoubleClickAt(hwnd_, button, at.x, at.y);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        g_hovered = this;
        const POINTL at = PmPoint(event->position());
        MoveMouse(hwnd_, at.x, at.y);
    }

    void enterEvent(QEnterEvent*) override { g_hovered = this; }

    void leaveEvent(QEvent*) override
    {
        // Whatever pointer the program set here was for this window only.
        unsetCursor();
        if (g_hovered == this)
            g_hovered = nullptr;
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isWindow()) {
            const bool active = isActiveWindow();
            if (active == reported_active_)
                return;
            reported_active_ = active;
            ActivateByUser(hwnd_, active);
            if (active && on_activated)
                on_activated(hwnd_);
            return;
        }
        if (event->type() != QEvent::WindowStateChange || !isWindow() || *syncing_)
            return;
        SWP swp;
        if (WinQueryWindowPos(hwnd_, &swp) && ((swp.fl & SWP_MINIMIZE) != 0) != isMinimized())
            MinimizeByUser(hwnd_, isMinimized());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        USHORT flags, character, virtual_key;
        KeyToPm(event, flags, character, virtual_key);
        if (flags & (KC_CHAR | KC_VIRTUALKEY))
            PressKey(hwnd_, flags, character, virtual_key);
    }

    // A file dragged in is offered to the program with DM_DRAGOVER; its answer, once given,
    // decides whether the drag may go on and drop.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        const std::optional<std::string> file = DraggedFile(event);
        if (!file)
            return;
        DragOver(Target(), *file);
        event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (DraggedFile(event) && TargetAccepts())
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dropEvent(QDropEvent* event) override
    {
        const std::optional<std::string> file = DraggedFile(event);
        if (!file || !TargetAccepts())
            return;
        DropFile(Target(), *file);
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
    static int ButtonOf(const QMouseEvent* event)
    {
        return event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 0;
    }

    // Widget pixels to the window's PM coordinates (origin bottom left, scaled to its model size).
    POINTL PmPoint(const QPointF& at) const
    {
        SWP swp;
        WinQueryWindowPos(hwnd_, &swp);
        const double sx = width() > 0 && swp.cx > 0 ? double(swp.cx) / width() : 1.0;
        const double sy = height() > 0 && swp.cy > 0 ? double(swp.cy) / height() : 1.0;
        return POINTL{static_cast<LONG>(at.x() * sx), static_cast<LONG>((height() - 1 - at.y()) * sy)};
    }

    static std::optional<std::string> DraggedFile(const QDropEvent* event)
    {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return std::nullopt;
        return FromQt(urls.first().toLocalFile());
    }

    HWND Target() const { return drop_target ? drop_target : hwnd_; }

    // Until the program has answered, the drag goes on.
    bool TargetAccepts() const
    {
        const std::optional<USHORT> answer = LastDragAnswer(Target());
        return !answer || *answer == DOR_DROP;
    }

    HWND hwnd_;
    const int* syncing_;
    bool reported_active_ = false;
    QImage frame_; // the attached bitmap as last painted, kept for the next paint of its size
};

// A group box is only a frame; its controls are its siblings. Its mnemonic goes to the first
// of them (its focus proxy), which Qt's own group box would look for among its children.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut && focusProxy()) {
            focusProxy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QGroupBox::event(event);
    }
};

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

// Program colours of texts and buttons: PP_FOREGROUNDCOLOR for the text, PP_BACKGROUNDCOLOR
// behind it (a colour swatch keeps its own meaning of the foreground colour).
void ShowColours(const Window& w, QWidget* widget)
{
    if (w.class_name == WC_STATIC && (w.style & SS_PRIMARYSTYLES) == SS_FGNDRECT)
        return;
    if (w.class_name != WC_STATIC && w.class_name != WC_BUTTON)
        return;
    if (!w.control.colours.count(PP_FOREGROUNDCOLOR) && !w.control.colours.count(PP_BACKGROUNDCOLOR))
        return; // the style's own colours, following the desktop's
    QPalette palette = widget->palette();
    const bool button = w.class_name == WC_BUTTON;
    if (auto it = w.control.colours.find(PP_FOREGROUNDCOLOR); it != w.control.colours.end()) {
        palette.setColor(QPalette::WindowText, QColor::fromRgb(it->second));
        palette.setColor(QPalette::ButtonText, QColor::fromRgb(it->second));
    }
    if (auto it = w.control.colours.find(PP_BACKGROUNDCOLOR); it != w.control.colours.end()) {
        palette.setColor(button ? QPalette::Button : QPalette::Window, QColor::fromRgb(it->second));
        widget->setAutoFillBackground(!button);
        // The style shades a button's own colour; a button that shows a colour shows it flat.
        if (button && (w.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON)
            widget->setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid palette(shadow); }")
                                      .arg(QColor::fromRgb(it->second).name()));
    }
    widget->setPalette(palette);
}

void SetName(QWidget* widget, const char* source, const QString& name)
{
    if (widget->property(source).toString() == name)
        return;
    widget->setProperty(source, name);
    QString strongest;
    for (const char* from : {kNameOwn, kNameLabel, kNameGroup})
        if (strongest.isEmpty())
            strongest = widget->property(from).toString();
    widget->setAccessibleName(strongest); // empty: the widget's own text names it
}

// A radio button shows the model's check. An exclusive group keeps one button checked, so a
// button the program unchecks leaves the group's rule aside for that moment.
void ShowRadioCheck(QRadioButton* radio, bool checked)
{
    QButtonGroup* group = radio->group();
    if (checked || !radio->isChecked() || !group) {
        radio->setChecked(checked);
        return;
    }
    group->setExclusive(false);
    radio->setChecked(false);
    group->setExclusive(true);
}

// The picture of an icon push button: its text names a pointer resource, "#id".
QPixmap ButtonPicture(const std::string& text)
{
    if (text.size() < 2 || text[0] != '#')
        return {};
    char* end = nullptr;
    const unsigned long id = std::strtoul(text.c_str() + 1, &end, 10);
    if (*end != '\0' || id == 0 || id > 0xFFFF)
        return {};
    return PixmapOf(WinLoadPointer(HWND_DESKTOP, 0, static_cast<ULONG>(id)));
}

// Lines whose cells are separated by runs of tabs show as a table: each run becomes one tab and
// the tab stops fall where the widest cell of each column ends, so the columns line up in any font
// (a run of tabs was counted for the widths of one font only). Returns the text to show.
QString ShowColumnsAligned(QPlainTextEdit* edit, const QString& text)
{
    static const QRegularExpression tab_run(QStringLiteral("\t+"));
    QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(edit->font());
    std::vector<qreal> widths; // of every column but the last
    for (QString& line : lines) {
        if (!line.contains(QLatin1Char('\t')))
            continue;
        line.replace(tab_run, QStringLiteral("\t"));
        const QStringList cells = line.split(QLatin1Char('\t'));
        widths.resize(std::max<std::size_t>(widths.size(), static_cast<std::size_t>(cells.size() - 1)), 0.0);
        for (qsizetype k = 0; k + 1 < cells.size(); ++k)
            widths[static_cast<std::size_t>(k)] =
                std::max(widths[static_cast<std::size_t>(k)], metrics.horizontalAdvance(cells[k]));
    }
    QList<QTextOption::Tab> stops;
    qreal at = 0;
    const qreal gap = 2 * metrics.averageCharWidth();
    for (qreal width : widths) {
        at += width + gap;
        stops.append(QTextOption::Tab(at, QTextOption::LeftTab));
    }
    QTextOption option = edit->document()->defaultTextOption();
    if (option.tabs() != stops) {
        option.setTabs(stops);
        edit->document()->setDefaultTextOption(option);
    }
    return lines.join(QLatin1Char('\n'));
}

bool TakesInput(const std::string& class_name)
{
    return class_name == WC_ENTRYFIELD || class_name == WC_MLE || class_name == WC_SPINBUTTON ||
           class_name == WC_COMBOBOX || class_name == WC_LISTBOX || class_name == WC_VALUESET;
}

bool TakesFocus(const Window& w)
{
    return TakesInput(w.class_name) || (w.class_name == WC_BUTTON) || w.class_name == WC_NOTEBOOK;
}

// The controls after `hwnd` among its siblings, in creation order. Model mutex held.
std::vector<const Window*> SiblingsAfter(Model& m, HWND hwnd)
{
    const Window* w = FindWindow(hwnd);
    if (!w)
        return {};
    const std::vector<HWND> siblings = ChildrenInOrder(m, w->parent);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    std::vector<const Window*> after;
    if (it != siblings.end())
        for (++it; it != siblings.end(); ++it)
            after.push_back(FindWindow(*it));
    return after;
}

} // namespace

QWidget* Mirror::NextInputOf(HWND hwnd, bool input_only)
{
    HWND next = 0;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        // A label names the control right after it; a group leads to its first control.
        for (const Window* candidate : SiblingsAfter(m, hwnd)) {
            if (input_only ? TakesInput(candidate->class_name) : TakesFocus(*candidate))
                next = candidate->handle;
            if (next || input_only || candidate->class_name != WC_STATIC)
                break;
        }
    }
    return next ? Ensure(next) : nullptr;
}

QWidget* Mirror::FirstFieldOf(HWND group)
{
    HWND field = 0;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        for (const Window* candidate : SiblingsAfter(m, group)) {
            if (candidate->class_name == WC_STATIC && (candidate->style & SS_PRIMARYSTYLES) == SS_GROUPBOX)
                break;
            if (TakesInput(candidate->class_name)) {
                field = candidate->handle;
                break;
            }
        }
    }
    return field ? Ensure(field) : nullptr;
}

HWND Mirror::TopLevelOf(HWND hwnd)
{
    HWND top = 0;
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    for (Window* w = FindWindow(hwnd); w; w = FindWindow(w->parent))
        top = w->handle;
    return top;
}

QWidget* Mirror::TopLevelWidgetOf(HWND hwnd)
{
    const HWND top = TopLevelOf(hwnd);
    QWidget* widget = top ? WidgetOf(top) : nullptr;
    return widget ? widget->window() : nullptr;
}

void Mirror::BindToOwner(HWND hwnd, QWidget* widget)
{
    if (!widget->isWindow() || !(widget->windowFlags() & Qt::Dialog))
        return;
    const HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    const HWND owner_top = owner ? TopLevelOf(owner) : 0;
    QWidget* over = owner_top && owner_top != hwnd ? Ensure(owner_top) : nullptr;
    if (over && !over->isWindow())
        over = over->window();
    QWindow* over_window = over ? (over->winId(), over->windowHandle()) : nullptr;
    widget->winId();
    if (QWindow* window = widget->windowHandle(); window && window->transientParent() != over_window)
        window->setTransientParent(over_window);
}

void Mirror::Raise(HWND top)
{
    if (QWidget* widget = WidgetOf(top); widget && widget->isVisible()) {
        widget->raise();
        RaiseOwned(top, 0);
    }
}

void Mirror::RaiseOwned(HWND top, int depth)
{
    if (depth > kMostOwnerLevels)
        return;
    std::vector<HWND> owned;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        for (auto& [handle, window] : m.windows)
            if (window->visible && window->owner && handle != top && FindWindow(window->parent) == nullptr)
                owned.push_back(handle);
    }
    for (HWND candidate : owned) {
        QWidget* widget = WidgetOf(candidate);
        if (widget && widget->isVisible() && TopLevelOf(WinQueryWindow(candidate, QW_OWNER)) == top) {
            widget->raise();
            RaiseOwned(candidate, depth + 1);
        }
    }
}

// The keyboard only (the program brings a window to the top with SWP_ZORDER), and only while the
// program has it: a window that opens while the user works in another program leaves them there.
void Mirror::Activate(QWidget* widget)
{
    if (QApplication::activeWindow() != nullptr)
        widget->activateWindow();
}

void Mirror::ReturnKeyboard(HWND top)
{
    // A menu of the owner is open: the dialog gets the keyboard once the menu has closed.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(popup))
            QObject::connect(
                menu, &QMenu::aboutToHide, menu, [this, top] { ReturnKeyboard(top); },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    std::vector<HWND> modal;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        for (auto& [handle, window] : m.windows)
            if (window->modal && window->visible && !window->dismissed && window->owner)
                modal.push_back(handle);
    }
    for (HWND dialog : modal) {
        QWidget* widget = WidgetOf(dialog);
        if (widget && widget->isVisible() && TopLevelOf(WinQueryWindow(dialog, QW_OWNER)) == top) {
            Raise(dialog);
            Activate(widget);
            return;
        }
    }
}

void Mirror::WatchFirstPaint(std::function<void()> watch) { g_first_paint = std::move(watch); }

Mirror::~Mirror()
{
    g_first_paint = nullptr;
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

QButtonGroup* Mirror::RadioGroupOf(HWND radio, QWidget* parent)
{
    // A group runs from a sibling with WS_GROUP up to the next one that has it.
    HWND leader = radio;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        const Window* w = FindWindow(radio);
        const std::vector<HWND> siblings = w ? ChildrenInOrder(m, w->parent) : std::vector<HWND>{};
        auto it = std::find(siblings.begin(), siblings.end(), radio);
        for (; it != siblings.end(); --it) {
            leader = *it;
            if ((FindWindow(*it)->style & WS_GROUP) || it == siblings.begin())
                break;
        }
    }
    QPointer<QButtonGroup>& group = radio_groups_[leader];
    if (!group)
        group = new QButtonGroup(parent);
    return group;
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
        // A dialog is one for the window manager too: it stays above the window that owns it.
        if (snap->is_dialog)
            widget->setWindowFlags(Qt::Dialog);
        widget->on_activated = [this](HWND top) { ReturnKeyboard(top); };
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
            // The buttons of one model group form one exclusive group: assistive tools announce
            // them as radio buttons, and the arrow keys move the choice within the group.
            auto* radio = new QRadioButton(parent);
            RadioGroupOf(hwnd, parent)->addButton(radio);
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
            widget = new GroupBox(parent);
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
        if ((snap->style & SPBS_JUSTRIGHT) != 0)
            spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
        // A value set shows all its items at once, each cell an equal part of the control.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(table, &QTableWidget::cellClicked, table, [hwnd](int row, int column) {
            ChooseValue(hwnd, static_cast<USHORT>(row + 1), static_cast<USHORT>(column + 1));
        });
        widget = table;
    } else if (cls == WC_NOTEBOOK) {
        widget = new NotebookWidget(hwnd, (snap->style & BKS_TABBEDDIALOG) != 0, parent);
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
    if (!snap || widget->property(kInTab).toBool())
        return;
    if (widget->isWindow()) {
        if (snap->cx <= 0 || snap->cy <= 0)
            return;
        // The position is that of the window with the desktop's title bar and border (move()),
        // the size that of its inside (resize()). Only what the program changed is carried
        // out, so that a window the user moved or resized stays where the user left it.
        Placed& placed = placed_[hwnd];
        const bool moved = !placed.placed || placed.x != snap->x || placed.y != snap->y;
        const bool resized = !placed.placed || placed.cx != snap->cx || placed.cy != snap->cy;
        placed.placed = true;
        placed.x = snap->x;
        placed.y = snap->y;
        placed.cx = snap->cx;
        placed.cy = snap->cy;
        if (resized && widget->size() != QSize(snap->cx, snap->cy))
            widget->resize(snap->cx, snap->cy);
        if (moved)
            widget->move(snap->x, screen_height_ - (snap->y + snap->cy));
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

QMenuBar* Mirror::MenuBarOf(HWND frame)
{
    QWidget* top = WidgetOf(frame);
    return top ? top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Mirror::RebuildMenuBar(HWND frame)
{
    const HWND menu = WinMenuOfFrame(frame);
    QWidget* top = WidgetOf(frame);
    if (!menu || !top)
        return;
    QMenuBar* bar = MenuBarOf(frame);
    if (!bar) {
        bar = new QMenuBar(top);
        bar->setNativeMenuBar(false);
        InterceptMenuBarOpening(bar, menu);
    }
    const QString shape = QString::fromStdString(MenuShape(menu));
    if (bar->property(kMenuShape).toString() == shape) {
        RefreshMenu(bar, menu);
    } else if (MenuBarIsOpen(bar)) {
        // Items came or went while a menu is open: it is built again once it closes.
        for (QAction* action : bar->actions())
            if (QMenu* sub = action->menu())
                QObject::connect(
                    sub, &QMenu::aboutToHide, bar, [this, frame] { Sync(frame); }, Qt::QueuedConnection);
    } else {
        bar->clear();
        FillMenu(bar, menu, menu);
        bar->setProperty(kMenuShape, shape);
        for (QAction* action : bar->actions())
            if (QMenu* sub = action->menu())
                QObject::connect(
                    sub, &QMenu::aboutToHide, bar, [this, frame] { ReturnKeyboard(frame); }, Qt::QueuedConnection);
    }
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
    SetName(widget, kNameOwn, ToQt(snap->control.name));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (qobject_cast<QPushButton*>(button) && (snap->style & BS_ICON)) {
            const QPixmap picture = ButtonPicture(snap->text);
            button->setIcon(picture);
            if (!picture.isNull())
                button->setIconSize(picture.size());
            button->setText(QString());
        } else {
            button->setText(ToQtLabel(snap->text));
        }
        if (auto* radio = qobject_cast<QRadioButton*>(button))
            ShowRadioCheck(radio, snap->control.check != 0);
        else if (button->isCheckable() || qobject_cast<QCheckBox*>(button)) {
            button->setCheckable(true);
            button->setChecked(snap->control.check != 0);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(ToQtLabel(snap->text));
        // Alt+letter of a group's title goes to the first control after it; the group's first
        // field is named by the title unless a text before it names it.
        if (QWidget* next = NextInputOf(hwnd, false))
            group->setFocusProxy(next);
        if (QWidget* field = FirstFieldOf(hwnd))
            SetName(field, kNameGroup, ToQt(snap->text).remove(QLatin1Char('~')));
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
        } else {
            label->setText(ToQtLabel(snap->text));
            // A text before a control names it: its mnemonic focuses the control, and assistive
            // tools read the text as the control's name.
            if (QWidget* next = NextInputOf(hwnd, true)) {
                label->setBuddy(next);
                SetName(next, kNameLabel, ToQt(snap->text).remove(QLatin1Char('~')));
            }
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setMaxLength(std::max<LONG>(1, snap->control.text_limit));
        edit->setReadOnly(snap->control.read_only);
        if (edit->text() != ToQt(snap->text))
            edit->setText(ToQt(snap->text));
    } else if (auto* mle = qobject_cast<QPlainTextEdit*>(widget)) {
        mle->setReadOnly(snap->control.read_only);
        // What only shows (the message log) lines its columns up; what the user edits keeps its tabs.
        const QString text =
            snap->control.read_only ? ShowColumnsAligned(mle, ToQtLines(snap->text)) : ToQtLines(snap->text);
        if (mle->toPlainText() != text)
            mle->setPlainText(text);
        const auto first =
            std::min(static_cast<std::size_t>(std::max<LONG>(0, snap->control.first_char)), snap->text.size());
        mle->verticalScrollBar()->setValue(
            static_cast<int>(ToQtLines(snap->text.substr(0, first)).count(QLatin1Char('\n'))));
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
            // The item's picture at its own size, centred in its cell; clicks go through to the cell.
            auto* picture = new QLabel;
            picture->setPixmap(PixmapOf(static_cast<HPOINTER>(item)));
            picture->setAlignment(Qt::AlignCenter);
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            table->setItem(cell.first - 1, cell.second - 1, new QTableWidgetItem);
            table->setCellWidget(cell.first - 1, cell.second - 1, picture);
        }
        if (rows && columns)
            table->setCurrentCell(snap->control.selected_row - 1, snap->control.selected_column - 1);
    } else if (auto* book = dynamic_cast<NotebookWidget*>(widget)) {
        book->Show(*snap, [this](HWND page) { return Ensure(page); });
    }
    ShowColours(*snap, widget);
    (void)cls;
}

void Mirror::Sync(HWND hwnd)
{
    if (!WinIsWindow(0, hwnd))
        return;
    if (WinQueryClassName(hwnd) == WC_MENU) {
        // A menu bar is brought up to date within its frame, an open popup in place.
        const HWND owner = WinQueryWindow(hwnd, QW_PARENT);
        if (WinMenuOfFrame(owner) == hwnd)
            RebuildMenuBar(owner);
        if (auto it = popups_.find(hwnd);
            it != popups_.end() && it->second &&
            it->second->property(kMenuShape).toString() == QString::fromStdString(MenuShape(hwnd)))
            RefreshMenu(it->second, hwnd);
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
    if (widget->isWindow())
        BindToOwner(hwnd, widget);
    const bool was_shown = widget->isVisible();
    if (!widget->property(kInTab).toBool()) // a notebook shows its pages itself
        widget->setVisible(WinIsWindowVisible(hwnd));
    if (widget->isWindow() && widget->isVisible()) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        const bool minimized = (swp.fl & SWP_MINIMIZE) != 0;
        if (minimized && !widget->isMinimized())
            widget->showMinimized();
        else if (!minimized && widget->isMinimized())
            widget->showNormal();
        struct Requests {
            ULONG raise = 0, activate = 0;
            bool dialog = false;
        };
        const Requests asked = WithWindow(hwnd, Requests{}, [](Window& w) {
            return Requests{w.raise_requests, w.activate_requests, w.is_dialog};
        });
        Placed& done = placed_[hwnd];
        const bool raise = asked.raise != done.raise_requests;
        const bool activate = asked.activate != done.activate_requests;
        done.raise_requests = asked.raise;
        done.activate_requests = asked.activate;
        // What a window owns stays above it; a dialog that opens takes the keyboard.
        if (raise)
            Raise(hwnd);
        else if (!was_shown)
            RaiseOwned(hwnd, 0);
        if (activate || (!was_shown && asked.dialog))
            Activate(widget);
    }
    widget->setEnabled(WinIsWindowEnabled(hwnd));
    if (WinQueryFocus(HWND_DESKTOP) == hwnd && widget->isVisible() && !widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason);
    } else if (widget->isWindow() && !was_shown && widget->isVisible()) {
        // The focus was given while the window was still hidden (a notebook focuses its first
        // page before it shows its frame): the window takes it now, or the user's first keys go
        // to whichever control Qt would pick.
        QWidget* focus = WidgetOf(WinQueryFocus(HWND_DESKTOP));
        if (focus != nullptr && widget->isAncestorOf(focus) && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    }
    --syncing_;
}

void Mirror::Drop(HWND hwnd)
{
    auto it = widgets_.find(hwnd);
    if (it == widgets_.end())
        return;
    QPointer<QWidget> widget = it->second;
    widgets_.erase(it);
    placed_.erase(hwnd);
    radio_groups_.erase(hwnd);
    if (!widget)
        return;
    // Gone from the screen at once: the deferred delete waits for the event loop it was asked in,
    // which may be one that a nested wait of the layer keeps from running for a while.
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
    FillMenu(popup, menu, menu);
    popup->setProperty(kMenuShape, QString::fromStdString(MenuShape(menu)));
    ShowAsPopupMenu(popup);
    popups_[menu] = popup;
    popup->popup(QPoint(x, screen_height_ - y));
}

void Mirror::OpenMenu(HWND menu, USHORT id)
{
    const HWND frame = WinQueryWindow(menu, QW_PARENT);
    RebuildMenuBar(frame);
    if (QMenuBar* bar = MenuBarOf(frame))
        OpenMenuBarItem(bar, id);
}

void Mirror::SetPointer(const QCursor& cursor, bool arrow)
{
    if (!g_hovered)
        return;
    if (arrow)
        g_hovered->unsetCursor();
    else
        g_hovered->setCursor(cursor);
}

} // namespace pm
