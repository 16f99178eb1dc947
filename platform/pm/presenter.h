// The seam between the window model and whatever shows it. The model calls these hooks from any
// thread; a presenter only queues work for its own thread and re-reads the model there.
#pragma once

#include "platform/pm/pm.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pm {

struct Queue;

struct FontSize {
    LONG height = 16; // maximum baseline extent
    LONG ascender = 12;
    LONG average_width = 7;
};

// Lets the thread that runs a toolkit keep running it while the layer waits.
class MainPump {
public:
    virtual ~MainPump() = default;
    // Runs the toolkit's events until Wake() is called or the deadline passes.
    virtual void Wait(std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
    // Any thread; may be called with queue locks held, so it must only post.
    virtual void Wake() = 0;
    // Runs pending toolkit events once without waiting; called every few dozen messages so that a
    // flood of messages cannot starve painting.
    virtual void Poll() { }
};

// A message box waiting for its answer; lives on the asking thread's stack.
struct BoxRequest {
    HWND owner = 0;
    std::string caption; // code page 850
    std::string text;    // code page 850
    ULONG style = 0;
    ULONG answer = 0;
    bool done = false; // written under the asker queue's mutex
    std::shared_ptr<Queue> asker;
    ULONG serial = 0; // tells boxes apart even when a request's address is reused
};

// A file dialog waiting for its answer; lives on the asking thread's stack.
struct FileRequest {
    HWND owner = 0;
    std::string title;     // code page 850
    std::string full_file; // code page 850: start folder and filter, or a proposed name
    bool save_as = false;
    LONG answer = 0;    // DID_OK or DID_CANCEL
    std::string chosen; // code page 850
    bool done = false;
    std::shared_ptr<Queue> asker;
};

// A colour dialog waiting for its answer; lives on the asking thread's stack.
struct ColourRequest {
    HWND owner = 0;
    ULONG rgb = 0;               // 0xRRGGBB shown at the start
    std::optional<ULONG> chosen; // 0xRRGGBB, none when cancelled
    bool done = false;
    std::shared_ptr<Queue> asker;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void WindowChanged(HWND hwnd) = 0; // created, moved, shown, text changed, ...
    virtual void WindowDestroyed(HWND hwnd) = 0;
    // Shows the box; later calls CompleteBox(request, answer) on any thread.
    virtual void ShowBox(BoxRequest* request) = 0;
    virtual LONG ScreenWidth() = 0;
    virtual LONG ScreenHeight() = 0;
    virtual POINTL PointerPos() = 0; // PM coordinates, origin bottom left
    virtual void Alarm() = 0;
    // Shows the file dialog; later calls CompleteFileDialog on any thread.
    virtual void ShowFileDialog(FileRequest* request) { CompleteFileDialog(request, DID_CANCEL, ""); }
    // Shows the colour dialog; later calls CompleteColourDialog on any thread.
    virtual void ShowColourDialog(ColourRequest* request) { CompleteColourDialog(request, std::nullopt); }
    // Shows `menu` as a popup at (x, y), PM coordinates of the desktop.
    virtual void ShowPopup(HWND menu, LONG x, LONG y) { (void)menu, (void)x, (void)y; }
    // Opens the submenu `id` of the menu bar `menu`; its owner has had WM_INITMENU.
    virtual void OpenMenu(HWND menu, USHORT id) { (void)menu, (void)id; }
    // The box `serial` was answered through the model: its widget goes.
    virtual void BoxClosed(ULONG serial) { (void)serial; }
    // The window's attached bitmap has new contents.
    virtual void Repaint(HWND hwnd) { WindowChanged(hwnd); }
    // The mouse pointer shape changed (WinSetPointer).
    virtual void PointerChanged(HPOINTER pointer) { (void)pointer; }
    // `pointer` shows for `ms` whatever else asks for (WinLockPointerUpdate).
    virtual void PointerLocked(HPOINTER pointer, ULONG ms) { (void)ms, PointerChanged(pointer); }

    // Text measuring in the dialog font; `text` is code page 850.
    virtual FontSize DialogFont() { return FontSize{}; }
    virtual LONG TextWidth(const std::string& text)
    {
        return static_cast<LONG>(text.size()) * DialogFont().average_width;
    }

    static void CompleteFileDialog(FileRequest* request, LONG answer, const std::string& chosen);
    static void CompleteColourDialog(ColourRequest* request, std::optional<ULONG> chosen);
};

// Installs or removes (null) the presenter. While one is installed, message boxes go to it.
void SetPresenter(Presenter* presenter);
// Lets the calling thread's queue wait through `pump` (the toolkit's thread).
void SetMainPump(MainPump* pump);
void CompleteBox(BoxRequest* request, ULONG answer);

// Boxes still waiting for an answer, oldest first, and answering one through the model (the
// presenter's buttons use this as well as tests). Returns false when the box was answered already.
std::vector<ULONG> OpenBoxSerials();
std::string OpenBoxText(ULONG serial); // caption + "\n" + text, code page 850; empty when gone
bool AnswerBox(ULONG serial, ULONG answer);

// The answer a box gets without a presenter: its default button.
ULONG DefaultBoxAnswer(ULONG style);
// The answer of a box closed without a button (Esc, the close button): No, Cancel or OK.
ULONG DismissedBoxAnswer(ULONG style);

// The answer `target` gave to the last DM_DRAGOVER of a file dragged over it, if it answered yet.
std::optional<USHORT> LastDragAnswer(HWND target);

} // namespace pm
