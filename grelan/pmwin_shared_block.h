// PmWinSharedBlock: the 36-byte block of named shared memory between client and window server.
//
//  offset  width  field
//   0      int32  x of the last pointer event (client-area pixels, 0 = left)
//   4      int32  y of the last pointer event (0 = bottom)
//   8      int32  button code (PMWIN_BUTTON1_CLICK, PMWIN_BUTTON2_CLICK, PMWIN_WINDOW_RESIZED)
//  12      int32  window id of the event
//  16      int32  event type (PMWIN_EVENT_NONE, _POINTER, _KEY); set last by the writer
//  20      uint16 key code of a key event
//  22      uint16 slot guard: even while free, odd while one side reads or writes the event
//  24      int32  usable client width (server, once)
//  28      int32  usable client height (server, once)
//  32      int32  ready flag (client clears, server sets after the usable size)
//
// The event fields are written and read only while the guard is held, so a reader never copies
// half of one event and half of a newer one. A side that finds the guard held at one value for
// longer than a short bound takes it over, so a server that died mid-write cannot block the
// client; a holder at work changes the value with every take and is never taken over.
#pragma once

#include "grelan/pmwin.h"

#include <chrono>
#include <cstdint>

class PmWinSharedBlock {
public:
    static constexpr uint64_t kSize = 36;
    static constexpr uint64_t kOffsetX = 0, kOffsetY = 4, kOffsetButton = 8, kOffsetWindowId = 12,
                              kOffsetEventType = 16, kOffsetKeyCode = 20, kOffsetGuard = 22, kOffsetUsableWidth = 24,
                              kOffsetUsableHeight = 28, kOffsetReady = 32;

    // base must point at kSize mapped bytes, 4-byte aligned (mappings are page aligned).
    explicit PmWinSharedBlock(void* base) : base_(static_cast<uint8_t*>(base)) { }

    void* base() const { return base_; }

    int32_t Ready() const;
    void SetReady(int32_t ready);
    int32_t UsableWidth() const;
    int32_t UsableHeight() const;
    // Server: the usable size first, then the ready flag.
    void PublishLimits(int32_t width, int32_t height);
    // Client: waits up to `steps` times `step` for the ready flag; true once it is set. A server
    // in this process wakes the wait when it publishes; one in another process is seen at the
    // next step.
    bool WaitUntilReady(std::chrono::milliseconds step, int steps) const;

    // Server: one event into the slot, replacing an unread one. A pointer click carries x, y and
    // button; a resize only the button (x and y stay); a key only the key code.
    void PostPointer(int32_t windowId, int32_t button, int32_t x, int32_t y);
    void PostResize(int32_t windowId);
    void PostKey(int32_t windowId, uint16_t keyCode);

    // Client: PMWIN_EVENT_NONE when the slot is empty; otherwise the event's type with its fields
    // copied into event (fields it does not carry keep their values) and the slot cleared.
    int32_t TakeEvent(PmWinEvent* event);
    int32_t PendingEventType() const;
    void ClearEvent();

private:
    class Guard;
    int32_t Load(uint64_t offset) const;
    void Store(uint64_t offset, int32_t value);

    uint8_t* base_;
};
