// The Qt presenter and the main thread's pump: Qt runs inside the layer's waits on the main thread.
#include "platform/pm/qt/qt_presenter.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/model.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace pm {

namespace {

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 17);

QString ToQt(const std::string& cp850_text)
{
    return QString::fromUtf8(cp850::ToUtf8(cp850_text));
}

// A top-level frame of the model shown as a Qt window. User actions only post messages.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND hwnd) : hwnd_(hwnd) { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore(); // the program decides whether and when the window goes
        WinPostMsg(hwnd_, WM_CLOSE, 0, 0);
    }

private:
    HWND hwnd_;
};

class QtPresenter final : public QObject, public Presenter, public MainPump {
public:
    QtPresenter()
    {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            screen_width_ = screen->size().width();
            screen_height_ = screen->size().height();
        }
    }

    ~QtPresenter() override
    {
        for (auto& [hwnd, widget] : widgets_)
            delete widget;
    }

    // ---- MainPump ----
    void Wait(std::optional<std::chrono::steady_clock::time_point> deadline) override
    {
        QEventLoop loop;
        loops_.push_back(&loop);
        QTimer timer;
        timer.setSingleShot(true);
        if (deadline) {
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            timer.start(static_cast<int>(std::max<long long>(0, remaining.count())));
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        }
        loop.exec();
        loops_.pop_back();
    }

    void Wake() override
    {
        if (!wake_posted_.exchange(true))
            QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }

    void Poll() override { QCoreApplication::processEvents(); }

    // ---- Presenter ----
    void WindowChanged(HWND hwnd) override
    {
        QMetaObject::invokeMethod(this, [this, hwnd] { Sync(hwnd); }, Qt::QueuedConnection);
    }

    void WindowDestroyed(HWND hwnd) override
    {
        QMetaObject::invokeMethod(this, [this, hwnd] { Drop(hwnd); }, Qt::QueuedConnection);
    }

    void ShowBox(BoxRequest* request) override
    {
        {
            std::lock_guard lock(boxes_mutex_);
            pending_boxes_.insert(request);
        }
        QMetaObject::invokeMethod(this, [this, request] { OpenBox(request); }, Qt::QueuedConnection);
    }

    LONG ScreenWidth() override { return screen_width_; }
    LONG ScreenHeight() override { return screen_height_; }
    POINTL PointerPos() override { return POINTL{}; }
    void Alarm() override
    {
        QMetaObject::invokeMethod(this, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }

    // Answers every box still open with its default, so no thread waits on a dead presenter.
    void AnswerPendingBoxes()
    {
        std::set<BoxRequest*> pending;
        {
            std::lock_guard lock(boxes_mutex_);
            pending.swap(pending_boxes_);
        }
        for (BoxRequest* request : pending)
            CompleteBox(request, DefaultBoxAnswer(request->style));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kWakeEvent)
            return QObject::event(event);
        wake_posted_ = false;
        if (!loops_.empty())
            loops_.back()->quit();
        return true;
    }

private:
    void Sync(HWND hwnd)
    {
        if (!WinIsWindow(0, hwnd) || WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP)
            return;
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        QWidget*& widget = widgets_[hwnd];
        if (!widget)
            widget = new FrameWidget(hwnd);
        widget->setWindowTitle(ToQt(WinQueryWindowString(hwnd)));
        if (swp.cx > 0 && swp.cy > 0)
            widget->setGeometry(swp.x, screen_height_ - (swp.y + swp.cy), swp.cx, swp.cy);
        widget->setVisible(WinIsWindowVisible(hwnd));
    }

    void Drop(HWND hwnd)
    {
        auto it = widgets_.find(hwnd);
        if (it == widgets_.end())
            return;
        delete it->second;
        widgets_.erase(it);
    }

    void OpenBox(BoxRequest* request)
    {
        auto* box = new QMessageBox;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(ToQt(request->caption));
        box->setText(ToQt(request->text));
        const ULONG icon = request->style & 0x00F0;
        box->setIcon(icon == MB_ICONEXCLAMATION ? QMessageBox::Warning
                : icon == MB_ICONHAND           ? QMessageBox::Critical
                : icon == MB_ICONQUESTION       ? QMessageBox::Question
                                                : QMessageBox::Information);
        auto add = [&](const char* label, ULONG answer, QMessageBox::ButtonRole role) {
            QPushButton* button = box->addButton(QString::fromUtf8(label), role);
            QObject::connect(button, &QPushButton::clicked, box, [this, request, answer] { Finish(request, answer); });
            if (answer == DefaultBoxAnswer(request->style))
                box->setDefaultButton(button);
        };
        switch (request->style & 0x000F) {
        case MB_YESNO:
            add("&Ja", MBID_YES, QMessageBox::YesRole);
            add("&Nein", MBID_NO, QMessageBox::NoRole);
            break;
        case MB_YESNOCANCEL:
            add("&Ja", MBID_YES, QMessageBox::YesRole);
            add("&Nein", MBID_NO, QMessageBox::NoRole);
            add("Abbrechen", MBID_CANCEL, QMessageBox::RejectRole);
            break;
        case MB_OKCANCEL:
            add("OK", MBID_OK, QMessageBox::AcceptRole);
            add("Abbrechen", MBID_CANCEL, QMessageBox::RejectRole);
            break;
        default:
            add("OK", MBID_OK, QMessageBox::AcceptRole);
            break;
        }
        QObject::connect(box, &QMessageBox::rejected, box, [this, request] {
            Finish(request, (request->style & 0x000F) == MB_OK ? MBID_OK : MBID_CANCEL);
        });
        box->open();
    }

    void Finish(BoxRequest* request, ULONG answer)
    {
        {
            std::lock_guard lock(boxes_mutex_);
            if (pending_boxes_.erase(request) == 0)
                return; // answered already
        }
        CompleteBox(request, answer);
    }

    std::vector<QEventLoop*> loops_;
    std::atomic<bool> wake_posted_{false};
    std::map<HWND, QWidget*> widgets_;
    std::mutex boxes_mutex_;
    std::set<BoxRequest*> pending_boxes_;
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
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QApplication::instance())
        g_application = new QApplication(argc, argv);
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
    g_presenter->AnswerPendingBoxes();
    delete g_presenter;
    g_presenter = nullptr;
    delete g_application;
    g_application = nullptr;
}

} // namespace pm
