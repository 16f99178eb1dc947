// The main thread's mirror of the window model: one Qt widget per model window, rebuilt from the
// model whenever the model says a window changed. User input on the widgets goes back through the
// user-action calls of platform/pm/testing.h, which only post messages.
#pragma once

#include "platform/pm/pm.h"

#include <QButtonGroup>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace pm {

class Mirror {
public:
    explicit Mirror(LONG screen_height) : screen_height_(screen_height) { }
    ~Mirror();

    void Sync(HWND hwnd);
    void Drop(HWND hwnd);
    void Repaint(HWND hwnd);
    void ShowPopup(HWND menu, LONG x, LONG y);
    void OpenMenu(HWND menu, USHORT id);
    // Shows `cursor` (or the arrow) over the model window under the mouse.
    void SetPointer(const QCursor& cursor, bool arrow);
    QWidget* WidgetOf(HWND hwnd) const;
    HWND WindowAt(QWidget* widget) const; // the model window a widget mirrors, or 0
    // The Qt window that shows the model window's top-level window, or null.
    QWidget* TopLevelWidgetOf(HWND hwnd);
    // The top-level window `hwnd` belongs to; 0 when there is none.
    static HWND TopLevelOf(HWND hwnd);
    // The visible dialog that keeps the keyboard while `top` is its owner's window gets it back.
    void ReturnKeyboard(HWND top);
    // Calls `watch` once, from the first paint event of a window of the model.
    void WatchFirstPaint(std::function<void()> watch);

private:
    // What the presenter last carried out of a top-level window's state.
    struct Placed {
        bool placed = false;
        LONG x = 0, y = 0, cx = 0, cy = 0; // the model's position and size
        ULONG raise_requests = 0;
        ULONG activate_requests = 0;
    };

    QWidget* Ensure(HWND hwnd);
    QWidget* Make(HWND hwnd);
    void Place(HWND hwnd, QWidget* widget);
    void Update(HWND hwnd, QWidget* widget);
    void PlaceChildren(HWND parent);
    void BindToOwner(HWND hwnd, QWidget* widget);
    // Brings the window up, then the visible windows it owns above it, as a window manager would.
    void Raise(HWND top);
    void RaiseOwned(HWND top, int depth);
    void Activate(QWidget* widget);
    void RebuildMenuBar(HWND frame);
    QMenuBar* MenuBarOf(HWND frame);
    // The control after `hwnd` among its siblings when it takes input; without `input_only`, the
    // first one after it, past texts, that takes the focus.
    QWidget* NextInputOf(HWND hwnd, bool input_only);
    // The first field after a group box, before the next group box, or null.
    QWidget* FirstFieldOf(HWND group);
    // The exclusive group of the model's radio group that `radio` belongs to, made on first use.
    QButtonGroup* RadioGroupOf(HWND radio, QWidget* parent);

    LONG screen_height_;
    std::map<HWND, QPointer<QWidget>> widgets_;
    std::map<HWND, QPointer<QMenu>> popups_;
    std::map<HWND, Placed> placed_;
    std::map<HWND, QPointer<QButtonGroup>> radio_groups_; // by the group's first control
    int syncing_ = 0; // >0 while the program's state is written into widgets: their signals are not user edits
};

} // namespace pm
