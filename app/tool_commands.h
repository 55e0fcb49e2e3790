#pragma once
// The tool commands' shared pieces: the modeless windows' globals and the Remote transfers.
#include <atomic>
#include <cstdint>
#include <functional>

class CWnd;

// The modeless windows, each made once by its command and empty until then (the payment
// history's is accounts/payment_history.h's; the low stock window's is kept in
// inventory/low_qty.cpp, which empties it when the window goes).
extern CWnd* LowStockWindow;

// A Remote menu transfer on this thread: the right, then the job's busy flag, which the
// scheduled worker takes too; while it is set nothing starts and the chord sounds. prepare runs
// just before the job. True when the job ran.
[[nodiscard]] bool RunRemoteTransfer(std::atomic<int32_t>& busy, unsigned (*job)(void*), const std::function<void()>& prepare = {});
