/*
 * Defines the update's busy flag and the progress window pointer.
 */
#include "remote/jobs.h"

std::atomic<int32_t> ProductUpdateBusy{0};
CWnd* TransferStatusWindow = nullptr;
