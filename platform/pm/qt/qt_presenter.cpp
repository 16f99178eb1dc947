// The Qt presenter and the main thread's pump: Qt runs inside the layer's waits on the main thread.
#include "platform/pm/qt/qt_presenter.h"

#include "platform/pm/model.h"
#include "platform/pm/qt/display_check.h"
#include "platform/pm/qt/qt_accessibility.h"
#include "platform/pm/qt/qt_german.h"
#include "platform/pm/qt/qt_mirror.h"
#include "platform/pm/qt/qt_text.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace pm {

namespace {

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 17);
constexpr QEvent::Type kWorkEvent = static_cast<QEvent::Type>(QEvent::User + 18);

bool g_boxes_answered_offscreen = true;

bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

class QtPresenter final : public QObject, public Presenter, public MainPump {
public:
    QtPresenter()
    {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            screen_width_ = screen->size().width();
            screen_height_ = screen->size().height();
        }
        mirror_ = std::make_unique<Mirror>(screen_height_);
        // The first window on the screen ends the start: what was held back is made then.
        mirror_->WatchFirstPaint([this] { QTimer::singleShot(0, this, [this] { EndStartHold(); }); });
        lock_timer_.setSingleShot(true);
        QObject::connect(&lock_timer_, &QTimer::timeout, this, [] { RestoreOverrideCursors(); });
    }

    ~QtPresenter() override { mirror_.reset(); }

    Mirror& TheMirror() { return *mirror_; }

    // ---- MainPump ----
    void Wait(std::optional<std::chrono::steady_clock::time_point> deadline) override
    {
        QEventLoop loop;
        loops_.push_back(&loop);
        QTimer timer;
        timer.setSingleShot(true);
        if (deadline) {
            const auto remaining =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            timer.start(static_cast<int>(std::max<long long>(0, remaining.count())));
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        }
        loop.exec();
        loops_.pop_back();
    }

    void Wake() override
    {
        if (!wake_posted_.exchange(true))
            Post(kWakeEvent);
    }

    void Poll() override { QCoreApplication::processEvents(); }

    // ---- Presenter ----
    void WindowChanged(HWND hwnd) override
    {
        OnMain([this, hwnd] {
            if (HoldsBack(hwnd))
                return held_.push_back(hwnd);
            MakeHeldWindowsOf(Mirror::TopLevelOf(hwnd));
            mirror_->Sync(hwnd);
        });
    }

    void WindowDestroyed(HWND hwnd) override
    {
        OnMain([this, hwnd] { mirror_->Drop(hwnd); });
    }

    void Repaint(HWND hwnd) override
    {
        OnMain([this, hwnd] {
            if (HoldsBack(hwnd))
                return held_.push_back(hwnd);
            MakeHeldWindowsOf(Mirror::TopLevelOf(hwnd));
            mirror_->Repaint(hwnd);
        });
    }

    void ShowPopup(HWND menu, LONG x, LONG y) override
    {
        OnMain([this, menu, x, y] {
            EndStartHold();
            mirror_->ShowPopup(menu, x, y);
        });
    }

    void OpenMenu(HWND menu, USHORT id) override
    {
        OnMain([this, menu, id] {
            EndStartHold();
            mirror_->OpenMenu(menu, id);
        });
    }

    void ShowBox(BoxRequest* request) override
    {
        if (Offscreen() && g_boxes_answered_offscreen) {
            std::fprintf(stderr, "%s: %s\n", cp850::ToUtf8(request->caption).c_str(),
                         cp850::ToUtf8(request->text).c_str());
            AnswerBox(request->serial, DefaultBoxAnswer(request->style));
            return;
        }
        // The request may be answered and gone before the box opens: copy what the box shows.
        const ULONG serial = request->serial;
        const ULONG style = request->style;
        const HWND owner = request->owner;
        const std::string caption = request->caption;
        const std::string text = request->text;
        OnMain([this, serial, style, owner, caption, text] {
            EndStartHold();
            OpenBox(serial, style, owner, caption, text);
        });
    }

    void BoxClosed(ULONG serial) override
    {
        OnMain([this, serial] {
            auto it = boxes_.find(serial);
            if (it == boxes_.end())
                return;
            if (QMessageBox* box = it->second) {
                box->disconnect();
                box->close();
            }
            boxes_.erase(it);
        });
    }

    void ShowFileDialog(FileRequest* request) override
    {
        if (Offscreen() && g_boxes_answered_offscreen) {
            CompleteFileDialog(request, DID_CANCEL, "");
            return;
        }
        {
            std::lock_guard lock(files_mutex_);
            pending_files_.insert(request);
        }
        OnMain([this, request] {
            EndStartHold();
            OpenFileDialog(request);
        });
    }

    void ShowColourDialog(ColourRequest* request) override
    {
        if (Offscreen() && g_boxes_answered_offscreen) {
            CompleteColourDialog(request, std::nullopt);
            return;
        }
        {
            std::lock_guard lock(files_mutex_);
            pending_colours_.insert(request);
        }
        OnMain([this, request] {
            EndStartHold();
            OpenColourDialog(request);
        });
    }

    LONG ScreenWidth() override { return screen_width_; }
    LONG ScreenHeight() override { return screen_height_; }
    POINTL PointerPos() override
    {
        if (QThread::currentThread() == thread()) {
            const QPoint at = QCursor::pos();
            pointer_x_ = at.x();
            pointer_y_ = screen_height_ - at.y();
        }
        return POINTL{pointer_x_, pointer_y_};
    }
    void Alarm() override
    {
        OnMain([] { QApplication::beep(); });
    }
    // The system wait pointer stands over the whole program; any other pointer over the window
    // under the mouse, which asked for it.
    void PointerChanged(HPOINTER pointer) override
    {
        OnMain([this, pointer] {
            if (lock_timer_.isActive())
                return;
            RestoreOverrideCursors();
            if (pointer == static_cast<HPOINTER>(SPTR_WAIT))
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                mirror_->SetPointer(CursorOf(pointer), PointerShapeOf(pointer) == PointerShape::Arrow);
        });
    }

    void PointerLocked(HPOINTER pointer, ULONG ms) override
    {
        OnMain([this, pointer, ms] {
            RestoreOverrideCursors();
            QApplication::setOverrideCursor(CursorOf(pointer));
            lock_timer_.start(static_cast<int>(std::min<ULONG>(ms, 60000)));
        });
    }
    FontSize DialogFont() override
    {
        std::lock_guard lock(metrics_mutex_);
        return Metrics().font;
    }
    LONG TextWidth(const std::string& text) override
    {
        std::lock_guard lock(metrics_mutex_);
        return Metrics().metrics.horizontalAdvance(ToQt(text));
    }

    // The windows held back at the start are made now, in the order their changes came, and every
    // later change is carried out at once. Main thread.
    void EndStartHold()
    {
        if (!holding_)
            return;
        holding_ = false;
        {
            // The usual first user of the fonts is the main thread, as without the hold.
            std::lock_guard lock(metrics_mutex_);
            Metrics();
        }
        MakeHeld([](HWND) { return true; });
    }

    // Answers every box and file dialog still open, so no thread waits on a dead presenter.
    void AnswerPendingRequests()
    {
        for (ULONG serial : OpenBoxSerials()) {
            Model& m = TheModel();
            ULONG style = 0;
            {
                std::lock_guard lock(m.mutex);
                for (BoxRequest* request : m.open_boxes)
                    if (request->serial == serial)
                        style = request->style;
            }
            AnswerBox(serial, DefaultBoxAnswer(style));
        }
        std::set<FileRequest*> files;
        std::set<ColourRequest*> colours;
        {
            std::lock_guard lock(files_mutex_);
            files.swap(pending_files_);
            colours.swap(pending_colours_);
        }
        for (FileRequest* request : files)
            CompleteFileDialog(request, DID_CANCEL, "");
        for (ColourRequest* request : colours)
            CompleteColourDialog(request, std::nullopt);
    }

protected:
    bool event(QEvent* event) override
    {
        {
            std::lock_guard published(post_mutex_);
        }
        if (event->type() == kWorkEvent) {
            RunQueuedWork();
            return true;
        }
        if (event->type() != kWakeEvent)
            return QObject::event(event);
        wake_posted_ = false;
        if (!loops_.empty())
            loops_.back()->quit();
        return true;
    }

private:
    struct FontMetrics {
        FontSize font;
        QFontMetrics metrics;
    };

    // The dialog font's metrics, measured on first use: the toolkit's font set-up is the largest
    // single step of its start, and the first plot needs no text of the toolkit's. metrics_mutex_
    // held.
    const FontMetrics& Metrics()
    {
        if (!metrics_) {
            const QFontMetrics metrics(QApplication::font());
            metrics_ = std::make_unique<FontMetrics>(
                FontMetrics{FontSize{metrics.height(), metrics.ascent(), metrics.averageCharWidth()}, metrics});
        }
        return *metrics_;
    }

    // At the start a hidden window's widgets are made only when its top-level window is shown or
    // the start ends: the first plot on the screen does not wait for the menu window's controls.
    bool HoldsBack(HWND hwnd) const
    {
        if (!holding_ || mirror_->WidgetOf(hwnd) != nullptr)
            return false;
        const HWND top = Mirror::TopLevelOf(hwnd);
        return top != 0 && !WinIsWindowVisible(top);
    }

    // A window that is carried out while others of its top-level window are held takes those
    // first, and the top-level window itself last: it is whole when it shows.
    void MakeHeldWindowsOf(HWND top)
    {
        if (!held_.empty() && top != 0)
            MakeHeld([top](HWND hwnd) { return Mirror::TopLevelOf(hwnd) == top; }, top);
    }

    // Makes the held windows that `chosen` picks, each once, in the order of their first change,
    // `last` (when among them) after the others.
    template <typename Chosen>
    void MakeHeld(Chosen chosen, HWND last = 0)
    {
        std::vector<HWND> now;
        std::vector<HWND> later;
        for (HWND hwnd : held_) {
            std::vector<HWND>& list = chosen(hwnd) ? now : later;
            if (std::find(list.begin(), list.end(), hwnd) == list.end())
                list.push_back(hwnd);
        }
        held_ = std::move(later);
        std::stable_partition(now.begin(), now.end(), [last](HWND hwnd) { return hwnd != last; });
        for (HWND hwnd : now)
            mirror_->Sync(hwnd);
    }

    // Runs `work` on the main thread, after what was queued before it. The work travels through
    // a queue of the presenter's own under its mutex, so that the hand-over between threads is one
    // that ThreadSanitizer can see (Qt's own event queue is not built with it); Qt only carries
    // the wake-up.
    void OnMain(std::function<void()> work)
    {
        {
            std::lock_guard lock(work_mutex_);
            work_.push_back(std::move(work));
        }
        if (!work_posted_.exchange(true))
            Post(kWorkEvent);
    }

    // Posts one of the presenter's own events from any thread. The event is made here and read by
    // event() on the main thread; the empty critical sections on both sides order the two for
    // ThreadSanitizer, which cannot see the lock inside Qt's event queue.
    void Post(QEvent::Type type)
    {
        auto* event = new QEvent(type);
        {
            std::lock_guard published(post_mutex_);
        }
        QCoreApplication::postEvent(this, event);
    }

    // The work queued when the event came, one piece at a time: work that runs a nested event
    // loop leaves the rest to it in order, and work queued meanwhile has an event of its own, so
    // painting and input are served in between as they were between queued calls.
    void RunQueuedWork()
    {
        work_posted_ = false;
        std::size_t pieces = 0;
        {
            std::lock_guard lock(work_mutex_);
            pieces = work_.size();
        }
        for (; pieces > 0; --pieces) {
            std::function<void()> work;
            {
                std::lock_guard lock(work_mutex_);
                if (work_.empty())
                    return;
                work = std::move(work_.front());
                work_.pop_front();
            }
            work();
        }
    }

    static QCursor CursorOf(HPOINTER pointer)
    {
        switch (PointerShapeOf(pointer)) {
        case PointerShape::Wait: return Qt::WaitCursor;
        case PointerShape::Busy: return Qt::BusyCursor;
        case PointerShape::Cross: return Qt::CrossCursor;
        case PointerShape::Arrow: return Qt::ArrowCursor;
        case PointerShape::Picture: break;
        }
        const PointerImage* image = PointerImageOf(pointer);
        if (!image || image->width <= 0 || image->height <= 0 ||
            image->argb.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
            return Qt::ArrowCursor;
        const QImage wrapped(reinterpret_cast<const uchar*>(image->argb.data()), image->width, image->height,
                             static_cast<qsizetype>(image->width) * 4, QImage::Format_ARGB32);
        return QCursor(QPixmap::fromImage(wrapped.copy()));
    }

    static void RestoreOverrideCursors()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // A box or dialog stands over its owner's window and holds its input while open.
    void PlaceOverOwner(QWidget* dialog, HWND owner, bool system_modal)
    {
        if (QWidget* over = owner ? mirror_->TopLevelWidgetOf(owner) : nullptr) {
            dialog->setParent(over, dialog->windowFlags() | Qt::Dialog);
            dialog->setWindowModality(Qt::WindowModal);
        }
        if (system_modal)
            dialog->setWindowModality(Qt::ApplicationModal);
    }

    // A file dialog stands in the middle of its owner's window, and in the middle of the screen
    // when it would not be wholly on the screen there (an owner in a corner of the screen).
    void CentreOnOwner(QWidget* dialog, HWND owner)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        QWidget* over = owner ? mirror_->TopLevelWidgetOf(owner) : nullptr;
        dialog->resize(dialog->sizeHint().boundedTo(area.size()));
        QRect placed(QPoint(0, 0), dialog->size());
        placed.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : area.center());
        if (!area.contains(placed))
            placed.moveCenter(area.center());
        dialog->move(placed.topLeft());
    }

    void OpenBox(ULONG serial, ULONG style, HWND owner, const std::string& caption, const std::string& text)
    {
        const std::vector<ULONG> open = OpenBoxSerials();
        if (std::find(open.begin(), open.end(), serial) == open.end())
            return; // answered already
        auto* box = new QMessageBox;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(ToQt(caption));
        box->setText(ToQt(text));
        PlaceOverOwner(box, owner, (style & MB_SYSTEMMODAL) != 0);
        // A box that goes with its owner's window is answered as if closed.
        QObject::connect(box, &QObject::destroyed, [serial, style] { AnswerBox(serial, DismissedBoxAnswer(style)); });
        const ULONG icon = style & 0x00F0;
        box->setIcon(icon == MB_ICONEXCLAMATION ? QMessageBox::Warning
                     : icon == MB_ICONHAND      ? QMessageBox::Critical
                     : icon == MB_ICONQUESTION  ? QMessageBox::Question
                                                : QMessageBox::Information);
        auto add = [&](const char* label, ULONG answer, QMessageBox::ButtonRole role) {
            QPushButton* button = box->addButton(ToQtLabel(label), role);
            QObject::connect(button, &QPushButton::clicked, box, [serial, answer] { AnswerBox(serial, answer); });
            if (answer == DefaultBoxAnswer(style))
                box->setDefaultButton(button);
        };
        switch (style & 0x000F) {
        case MB_YESNO:
            add("~Ja", MBID_YES, QMessageBox::YesRole);
            add("~Nein", MBID_NO, QMessageBox::NoRole);
            break;
        case MB_YESNOCANCEL:
            add("~Ja", MBID_YES, QMessageBox::YesRole);
            add("~Nein", MBID_NO, QMessageBox::NoRole);
            add("Abbrechen", MBID_CANCEL, QMessageBox::RejectRole);
            break;
        case MB_OKCANCEL:
            add("OK", MBID_OK, QMessageBox::AcceptRole);
            add("Abbrechen", MBID_CANCEL, QMessageBox::RejectRole);
            break;
        default: add("OK", MBID_OK, QMessageBox::AcceptRole); break;
        }
        // A button of the reject or no role rejects the box as well, before its own answer is given:
        // only a box closed without a button is answered as dismissed.
        QObject::connect(box, &QMessageBox::rejected, box, [serial, style, box] {
            if (box->clickedButton() == nullptr)
                AnswerBox(serial, DismissedBoxAnswer(style));
        });
        boxes_[serial] = box;
        box->open();
    }

    void OpenColourDialog(ColourRequest* request)
    {
        auto* dialog = new QColorDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setCurrentColor(QColor::fromRgb(request->rgb & 0xFFFFFF));
        PlaceOverOwner(dialog, request->owner, false);
        QObject::connect(dialog, &QColorDialog::finished, dialog, [this, request, dialog](int result) {
            {
                std::lock_guard lock(files_mutex_);
                if (pending_colours_.erase(request) == 0)
                    return; // answered at shut-down
            }
            if (result == QDialog::Accepted)
                CompleteColourDialog(request, dialog->selectedColor().rgb() & 0xFFFFFF);
            else
                CompleteColourDialog(request, std::nullopt);
        });
        dialog->open();
    }

    void OpenFileDialog(FileRequest* request)
    {
        auto* dialog = new QFileDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        PlaceOverOwner(dialog, request->owner, false);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        // The program asks about an existing file itself, in its own words.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setWindowTitle(ToQt(request->title));
        const QString full = ToQt(request->full_file);
        const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash >= 0 ? full.left(slash + 1) : QString();
        const QString name = slash >= 0 ? full.mid(slash + 1) : full;
        if (!folder.isEmpty())
            dialog->setDirectory(folder);
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            QStringList patterns = name.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString& pattern : patterns)
                pattern = pattern.trimmed();
            dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
        } else if (!name.isEmpty())
            dialog->selectFile(name);
        dialog->setAcceptMode(request->save_as ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(request->save_as ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        CentreOnOwner(dialog, request->owner);
        QObject::connect(dialog, &QFileDialog::finished, dialog, [this, request, dialog](int result) {
            {
                std::lock_guard lock(files_mutex_);
                if (pending_files_.erase(request) == 0)
                    return; // answered at shut-down
            }
            const QStringList chosen = dialog->selectedFiles();
            if (result == QDialog::Accepted && !chosen.isEmpty())
                CompleteFileDialog(request, DID_OK, FromQt(chosen.first()));
            else
                CompleteFileDialog(request, DID_CANCEL, "");
        });
        dialog->open();
    }

    std::vector<QEventLoop*> loops_;
    std::atomic<bool> wake_posted_{false};
    std::mutex post_mutex_;
    std::mutex work_mutex_;
    std::deque<std::function<void()>> work_;
    std::atomic<bool> work_posted_{false};
    std::unique_ptr<Mirror> mirror_;
    std::map<ULONG, QPointer<QMessageBox>> boxes_;
    std::mutex files_mutex_;
    std::set<FileRequest*> pending_files_;
    std::set<ColourRequest*> pending_colours_;
    QTimer lock_timer_; // runs while a locked pointer shows
    std::mutex metrics_mutex_;
    std::unique_ptr<FontMetrics> metrics_;
    bool holding_ = true;    // main thread
    std::vector<HWND> held_; // main thread: changes held back, in their order
    std::atomic<LONG> pointer_x_{0};
    std::atomic<LONG> pointer_y_{0};
    std::atomic<LONG> screen_width_{1024};
    std::atomic<LONG> screen_height_{768};
};

QApplication* g_application = nullptr;
QtPresenter* g_presenter = nullptr;

} // namespace

bool StartQtPresenter(int& argc, char** argv)
{
    if (g_presenter)
        return true;
    // An invisible presenter only where it is asked for (QT_QPA_PLATFORM=offscreen in tests).
    if (CheckDisplay() != DisplayState::Usable)
        return false;
    if (!QApplication::instance()) {
        g_application = new QApplication(argc, argv);
        // Qt took the desktop's locale for all categories. Numbers are written and read in the C
        // locale's form throughout, and PLplot switches LC_NUMERIC to "C" around every call to a
        // device, which is a string compare when it already is "C" but a locale load and a lock
        // when not: hundreds of times per picture.
        std::setlocale(LC_NUMERIC, "C");
    }
    ReleaseDisplayProbe();
    IncludePopupMenusInAccessibilityTree();
    InstallGermanDialogTexts();
    g_presenter = new QtPresenter;
    SetPresenter(g_presenter);
    SetMainPump(g_presenter);
    return true;
}

void StopQtPresenter()
{
    if (!g_presenter)
        return;
    SetPresenter(nullptr);
    SetMainPump(nullptr);
    g_presenter->AnswerPendingRequests();
    delete g_presenter;
    g_presenter = nullptr;
    delete g_application;
    g_application = nullptr;
}

QWidget* WidgetOfWindow(HWND hwnd)
{
    if (!g_presenter)
        return nullptr;
    g_presenter->EndStartHold();
    return g_presenter->TheMirror().WidgetOf(hwnd);
}

void FlushPresenter()
{
    if (g_presenter)
        g_presenter->EndStartHold();
    // A sync may queue further syncs (a notebook makes its pages' widgets): run a few rounds.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage GrabWindowPicture(HWND hwnd)
{
    if (!g_presenter)
        return {};
    FlushPresenter();
    QWidget* top = g_presenter->TheMirror().TopLevelWidgetOf(hwnd);
    return top ? top->grab().toImage() : QImage{};
}

bool SaveWindowPicture(HWND hwnd, const std::string& png_path)
{
    const QImage picture = GrabWindowPicture(hwnd);
    return !picture.isNull() && picture.save(QString::fromStdString(png_path), "PNG");
}

void SetOffscreenBoxesAnswered(bool answered) { g_boxes_answered_offscreen = answered; }

} // namespace pm
