// The state all notebooks share: the table of notebook objects and the target lock, which lets
// one notebook window at a time be created or be sent a page insertion, deletion or close.
// Both live under the process-wide critical section, which is only ever held for a test and a
// write: every wait is enter, test, exit, sleep.
#pragma once

#include "platform/pm/pm.h"

class NoteBook;

namespace notebook_module {

// Registers the notebook in the first free slot and returns its index, or -1 when all
// MAX_NR_OF_NOTEBOOKS slots are taken.
int Register(NoteBook* notebook);
void Unregister(int index);
// The notebook of index `index`, or null.
NoteBook* At(int index);
// The notebook whose client window is `client`, or null.
NoteBook* OfClient(HWND client);

// The owner's side: up to 44 tries, 60 ms apart. True: the busy flag is ours and the target is
// `index`. False: another notebook kept it the whole time; nothing was taken.
bool EnterTargetLock(int index);
// The notebook thread's side: waits in 30 ms steps until the flag is free, then takes it.
void WaitForTargetLock(int index);
void LeaveTargetLock();
// The notebook the window procedure serves while the busy flag is held.
int Target();

// For tests: while set, a notebook thread gets no window, as when the layer refuses to make one.
void RefuseWindowsForTesting(bool refuse);
bool WindowsRefused();

} // namespace notebook_module
