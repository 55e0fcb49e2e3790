#pragma once
// Whether the caller runs on the user-interface thread: only there may a job ask someone or
// show a window. Without the application object, only the thread that first asked counts.
bool IsUserInterfaceThread();
