// How many threads a large piece of work may share itself among.
#pragma once

// The processors this process may run on.
int AvailableProcessors();
