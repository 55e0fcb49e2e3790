// The words of job statuses come from the terminology table, which lies above the table's data.
#include <mutex>

#include "store/employees.h"
#include "store/head.h"
#include "terms/termtable.h"

std::string CEmployee::GetJobStatusName() const {
    if (CurrentJob >= kJobSlots || JobStatus[CurrentJob] > kMaxJobStatus) return "none";
    int term = 0;
    {
        std::lock_guard lock(HeadMutex);
        term = Head.JobStatusTermIds[JobStatus[CurrentJob]];
    }
    return TermTable.Term(term);
}
