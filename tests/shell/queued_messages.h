#pragma once

#include <windows.h>

// Takes the messages of this kind waiting in the queue for the window out,
// without dispatching them; how many there were.
inline int TakeQueued(HWND window, UINT message)
{
    int taken = 0;
    MSG queued;
    while (PeekMessageA(&queued, window, message, message, PM_REMOVE))
        ++taken;
    return taken;
}

// Takes every message waiting in the queue for the window out, without
// dispatching them; how many were WM_NULL. A filter cannot pick WM_NULL out
// alone: one from 0 to 0 lets every message through.
inline int TakeQueuedNulls(HWND window)
{
    int nulls = 0;
    MSG queued;
    while (PeekMessageA(&queued, window, 0, 0, PM_REMOVE))
        nulls += queued.message == WM_NULL ? 1 : 0;
    return nulls;
}
