#pragma once
// The multi-store exchange's scheduled product update (the three report jobs are in
// storereports/report_jobs.h). It runs on a worker thread, takes one argument it does not use
// and clears its busy flag when it ends; the scheduler sets the flag before it starts the thread.
#include <atomic>
#include <cstdint>
#include <string>

class CWnd;

extern std::atomic<int32_t> ProductUpdateBusy;

// The window whose caption shows a transfer's progress ("Begin Connection", ...); null for none.
extern CWnd* TransferStatusWindow;

unsigned CheckProductUpdates(void* unused);

// A row of the exchange activity list (caption, time, message, detail); nothing when that
// window is not open.
void AddRemoteLog(const std::string& caption, const std::string& time, const std::string& message,
                  const std::string& detail);
