// Whether a run without windows ended well: any failure of its jobs makes its exit status 1.
#pragma once

// Marks the run as failed.
void MarkBatchFailed();

// 0 while every batch job ended well, 1 after any failure (start-up error, failed load, nothing
// to draw, refused device, failed write or conversion).
int BatchExitStatus();
