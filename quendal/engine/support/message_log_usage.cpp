// The usage text of the command line, written into the message log.
#include "quendal/engine/support/message_log.h"
#include "quendal/engine/support/startup_messages.h"

void MessageLog::ShowUsage()
{
    for (std::string_view line : startup_messages::kUsageLines)
        Write(kNoticeLine, line);
    Show(0);
}
