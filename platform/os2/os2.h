// The kernel services of the platform layer, in one include.
#pragma once

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

#include "platform/os2/beep.h"
#include "platform/os2/environment.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/pipe.h"
#include "platform/os2/session.h"
#include "platform/os2/settings_lock.h"
#include "platform/os2/shared_memory.h"
#include "platform/os2/threads.h"
