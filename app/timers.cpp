// The scheduled work of register 1: three periodic transfers inside the day's window, the
// sales summary and the e-mailed reports at their time of day, and the dashboard's tracking
// data every two hours.
#include "app/timers.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/main_window.h"
#include "platform/msgbox.h"
#include "recon/email_reports.h"
#include "recon/track.h"
#include "remote/jobs.h"
#include "remote/schedule.h"
#include "store/head.h"
#include "storereports/report_jobs.h"
#include "terms/datetext.h"
#include "web/webgen.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kTrackEveryMinutes = 120;
constexpr int kTrackFreshMinutes = 15;
constexpr int kFallbackMinutes = 5;
constexpr int kFormatDateAndTime = 1;  // the "%c" of the activity list

// One exchange transfer: its timer, switches and stored times in Head, flag and worker.
struct CScheduledJob {
    UINT Id;
    uint8_t CHead::*Enabled;
    uint16_t CHead::*Every;   // null for the daily summary
    CDateTime CHead::*Last;   // null for the daily summary, which stores nothing
    std::atomic<int32_t>* Busy;
    unsigned (*Work)(void*);
    void (*Arm)();
};

const CScheduledJob kJobs[] = {
    {kProductUpdateTimer, &CHead::AutoProductUpdates, &CHead::ProductUpdateEvery, &CHead::LastProductUpdate,
     &ProductUpdateBusy, CheckProductUpdates, ScheduleProductUpdateTimer},
    {kTodaySalesTimer, &CHead::AutoTodaysSales, &CHead::TodaysSalesEvery, &CHead::LastTodaysSales,
     &TodaysSalesBusy, SendSalesReport, ScheduleTodaySalesTimer},
    {kSalesSummaryTimer, &CHead::AutoSalesSummary, nullptr, nullptr, &SalesSummaryBusy, SendSummaryReport,
     ScheduleSalesSummaryTimer},
    {kInventoryReportTimer, &CHead::AutoInventoryReport, &CHead::InventoryEvery, &CHead::LastInventoryReport,
     &InventoryReportBusy, SendInventoryReport, ScheduleInventoryReportTimer},
};
constexpr size_t kJobCount = std::size(kJobs);

// The transfers' threads, so that the main window can wait for them; user-interface thread only.
std::thread JobThreads[kJobCount];

CDateTime AddMinutes(CDateTime time, double minutes) {
    time.Value += minutes / kMinutesPerDay;
    return time;
}

// Sets a scheduled timer on the main window; the exchange's FTP account is read again first.
void SetScheduledTimer(UINT id, int minutes) {
    if (!MainWindow) return;
    WebGenSettings.Load();
    if (!MainWindow->SetTimer(id, TimerInterval(minutes))) AfxMessageBox("No timer is available");
}

bool KillScheduledTimer(UINT id) {
    if (!MainWindow) return false;
    MainWindow->KillTimer(id);
    return true;
}

void SchedulePeriodic(const CScheduledJob& job) {
    if (!KillScheduledTimer(job.Id)) return;
    const CDateTime now = CDateTime::Now();
    int due = 0;
    {
        std::lock_guard lock(HeadMutex);
        if (!(Head.*job.Enabled)) return;
        // Unticked days are skipped when the timer fires, so a running program resumes by
        // itself on the next ticked day.
        due = job.Every ? PeriodicDueMinutes(now, Head.*job.Every, Head.*job.Last, Head.ScheduleWindowFrom,
                                             Head.ScheduleWindowTo)
                        : DailyDueMinutes(now, Head.SalesSummaryTime, false);
    }
    SetScheduledTimer(job.Id, due);
}

void StartJob(size_t slot) {
    const CScheduledJob& job = kJobs[slot];
    // The flag was clear, so the thread of the last run has ended or is just ending.
    if (JobThreads[slot].joinable()) JobThreads[slot].join();
    try {
        JobThreads[slot] = std::thread(job.Work, nullptr);
    } catch (const std::system_error&) {
        *job.Busy = 0;
    }
}

void OnExchangeTimer(size_t slot) {
    const CScheduledJob& job = kJobs[slot];
    const CDateTime now = CDateTime::Now();
    uint8_t days = 0;
    {
        std::lock_guard lock(HeadMutex);
        days = Head.ScheduleDays;
    }
    if (!IsScheduledDay(days, now) || job.Busy->exchange(1) != 0) {
        job.Arm();
        return;
    }
    // A time that cannot be stored is kept in memory: the job still runs once today.
    if (job.Last) (void)ChangeHead([&job, now](CHead& head) { head.*job.Last = now; });
    StartJob(slot);
    job.Arm();
}

}  // namespace

int SpanMinutes(CDateTime from, CDateTime to) {
    double days = to.Value - from.Value;
    days += (days < 0 ? -0.5 : 0.5) / 86400.0;
    const double minutes = std::trunc(days * kMinutesPerDay);
    return static_cast<int>(std::clamp(minutes, -1e9, 1e9));
}

UINT TimerInterval(int minutes) { return static_cast<UINT>(std::max(minutes, 0)) * 60u * 1000u; }

bool IsScheduledDay(uint8_t days, CDateTime now) {
    CDateTime::Parts parts;
    return now.GetParts(parts) && (days & (1u << parts.DayOfWeek)) != 0;
}

int PeriodicDueMinutes(CDateTime now, int every, CDateTime last, CDateTime from, CDateTime to) {
    int due = every + SpanMinutes(now, last);
    if (due < 1) due = 1;
    // The window's bounds are times of day: they take today's date, whatever day they were
    // stored on, so a program running past midnight keeps its schedule.
    const CDateTime start = OnDayAt(now, from).IsValid() ? OnDayAt(now, from) : from;
    const CDateTime end = OnDayAt(now, to).IsValid() ? OnDayAt(now, to) : to;
    if (AddMinutes(now, due).Value < start.Value) due = SpanMinutes(now, start);
    if (AddMinutes(now, due).Value > end.Value) due = SpanMinutes(now, AddMinutes(start, kMinutesPerDay));
    if (due < 1) due = kFallbackMinutes;
    return due;
}

int DailyDueMinutes(CDateTime now, CDateTime at, bool nextDay) {
    const CDateTime target = OnDayAt(now, at).IsValid() ? OnDayAt(now, at) : at;
    int due = SpanMinutes(now, target);
    if (now.Value > target.Value || nextDay) due += kMinutesPerDay;
    if (due < 1) due = kFallbackMinutes;
    return due;
}

bool TrackDataStale(CDateTime now, CDateTime last) {
    return !last.IsValid() || SpanMinutes(last, now) >= kTrackFreshMinutes;
}

void ScheduleProductUpdateTimer() { SchedulePeriodic(kJobs[0]); }
void ScheduleTodaySalesTimer() { SchedulePeriodic(kJobs[1]); }
void ScheduleSalesSummaryTimer() { SchedulePeriodic(kJobs[2]); }
void ScheduleInventoryReportTimer() { SchedulePeriodic(kJobs[3]); }

void ScheduleEmailReportsTimer(bool nextDay) {
    if (!KillScheduledTimer(kEmailReportsTimer)) return;
    const CDateTime now = CDateTime::Now();
    int due = 0;
    {
        std::lock_guard lock(HeadMutex);
        if (!Head.AutoEmailReports) return;
        due = DailyDueMinutes(now, Head.EmailReportsTime, nextDay);
    }
    AddRemoteLog("", FormatDateTime(AddMinutes(now, due), kFormatDateAndTime), "Reports Scheduled", "");
    SetScheduledTimer(kEmailReportsTimer, due);
}

void ScheduleTrackTimer() {
    if (!KillScheduledTimer(kTrackTimer)) return;
    const CDateTime now = CDateTime::Now();
    const CDateTime due = AddMinutes(now, kTrackEveryMinutes);
    AddRemoteLog("", FormatDateTime(due, kFormatDateAndTime), "Track Data", "");
    // This one repeats by itself at its interval.
    if (!MainWindow->SetTimer(kTrackTimer, TimerInterval(SpanMinutes(now, due))))
        AfxMessageBox("No timer is available");
}

void OnProductUpdateTimer() { OnExchangeTimer(0); }
void OnTodaySalesTimer() { OnExchangeTimer(1); }
void OnSalesSummaryTimer() { OnExchangeTimer(2); }
void OnInventoryReportTimer() { OnExchangeTimer(3); }

void OnEmailReportsTimer() {
    KillScheduledTimer(kEmailReportsTimer);
    uint8_t days = 0;
    {
        std::lock_guard lock(HeadMutex);
        days = Head.ScheduleDays;
    }
    if (IsScheduledDay(days, CDateTime::Now())) {
        EmailReports(false);
        AddRemoteLog("", FormatDateTime(CDateTime::Now(), kFormatDateAndTime), "Reports Emailed", "");
    }
    ScheduleEmailReportsTimer(true);
}

void OnTrackTimer() {
    if (TrackDataStale(CDateTime::Now(), LastTrackUpdate)) UpdateTrack();
}

bool OnScheduledTimer(UINT_PTR id) {
    switch (id) {
    case kProductUpdateTimer: OnProductUpdateTimer(); return true;
    case kTodaySalesTimer: OnTodaySalesTimer(); return true;
    case kSalesSummaryTimer: OnSalesSummaryTimer(); return true;
    case kInventoryReportTimer: OnInventoryReportTimer(); return true;
    case kEmailReportsTimer: OnEmailReportsTimer(); return true;
    case kTrackTimer: OnTrackTimer(); return true;
    default: return false;
    }
}

void JoinScheduledJobs() {
    for (auto& thread : JobThreads)
        if (thread.joinable()) thread.join();
}
