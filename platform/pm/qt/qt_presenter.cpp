// The Qt presenter and the main thread's pump: Qt runs inside the layer's waits on the main thread.
#include "platform/pm/qt/qt_presenter.h"

#include "platform/pm/model.h"
#include "platform/pm/qt/qt_mirror.h"
#include "platform/pm/qt/qt_text.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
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
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace pm {

namespace {

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 17);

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
        const QFontMetrics metrics(QApplication::font());
        font_ = FontSize{metrics.height(), metrics.ascent(), metrics.averageCharWidth()};
        metrics_ = std::make_unique<QFontMetrics>(metrics);
        mirror_ = std::make_unique<Mirror>(screen_height_);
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
            QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }

    void Poll() override { QCoreApplication::processEvents(); }

    // ---- Presenter ----
    void WindowChanged(HWND hwnd) override
    {
        QMetaObject::invokeMethod(
            this, [this, hwnd] { mirror_->Sync(hwnd); }, Qt::QueuedConnection);
    }

    void WindowDestroyed(HWND hwnd) override
    {
        QMetaObject::invokeMethod(
            this, [this, hwnd] { mirror_->Drop(hwnd); }, Qt::QueuedConnection);
    }

    void Repaint(HWND hwnd) override
    {
        QMetaObject::invokeMethod(
            this, [this, hwnd] { mirror_->Repaint(hwnd); }, Qt::QueuedConnection);
    }

    void ShowPopup(HWND menu, LONG x, LONG y) override
    {
        QMetaObject::invokeMethod(
            this, [this, menu, x, y] { mirror_->ShowPopup(menu, x, y); }, Qt::QueuedConnection);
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
        const std::string caption = request->caption;
        const std::string text = request->text;
        QMetaObject::invokeMethod(
            this, [this, serial, style, caption, text] { OpenBox(serial, style, caption, text); },
            Qt::QueuedConnection);
    }

    void BoxClosed(ULONG serial) override
    {
        QMetaObject::invokeMethod(
            this,
            [this, serial] {
                auto it = boxes_.find(serial);
                if (it == boxes_.end())
                    return;
                if (QMessageBox* box = it->second) {
                    box->disconnect();
                    box->close();
                }
                boxes_.erase(it);
            },
            Qt::QueuedConnection);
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
        QMetaObject::invokeMethod(
            this, [this, request] { OpenFileDialog(request); }, Qt::QueuedConnection);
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
        QMetaObject::invokeMethod(
            this, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }
    void PointerChanged(HPOINTER pointer) override
    {
        QMetaObject::invokeMethod(
            this,
            [pointer] {
                while (QApplication::overrideCursor())
                    QApplication::restoreOverrideCursor();
                if (pointer == static_cast<HPOINTER>(SPTR_WAIT))
                    QApplication::setOverrideCursor(Qt::WaitCursor);
            },
            Qt::QueuedConnection);
    }
    FontSize DialogFont() override { return font_; }
    LONG TextWidth(const std::string& text) override
    {
        std::lock_guard lock(metrics_mutex_);
        return metrics_->horizontalAdvance(ToQt(text));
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
        {
            std::lock_guard lock(files_mutex_);
            files.swap(pending_files_);
        }
        for (FileRequest* request : files)
            CompleteFileDialog(request, DID_CANCEL, "");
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
    void OpenBox(ULONG serial, ULONG style, const std::string& caption, const std::string& text)
    {
        const std::vector<ULONG> open = OpenBoxSerials();
        if (std::find(open.begin(), open.end(), serial) == open.end())
            return; // answered already
        auto* box = new QMessageBox;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(ToQt(caption));
        box->setText(ToQt(text));
        if (style & MB_SYSTEMMODAL)
            box->setWindowModality(Qt::ApplicationModal);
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
        QObject::connect(box, &QMessageBox::rejected, box, [serial, style] {
            AnswerBox(serial, (style & 0x000F) == MB_OK      ? MBID_OK
                              : (style & 0x000F) == MB_YESNO ? MBID_NO
                                                             : MBID_CANCEL);
        });
        boxes_[serial] = box;
        box->open();
    }

    void OpenFileDialog(FileRequest* request)
    {
        auto* dialog = new QFileDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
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
    std::unique_ptr<Mirror> mirror_;
    std::map<ULONG, QPointer<QMessageBox>> boxes_;
    std::mutex files_mutex_;
    std::set<FileRequest*> pending_files_;
    FontSize font_;
    std::mutex metrics_mutex_;
    std::unique_ptr<QFontMetrics> metrics_;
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
    g_presenter->AnswerPendingRequests();
    delete g_presenter;
    g_presenter = nullptr;
    delete g_application;
    g_application = nullptr;
}

QWidget* WidgetOfWindow(HWND hwnd) { return g_presenter ? g_presenter->TheMirror().WidgetOf(hwnd) : nullptr; }

void SetOffscreenBoxesAnswered(bool answered) { g_boxes_answered_offscreen = answered; }

} // namespace pm
