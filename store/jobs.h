#pragma once
// The job templates "Job Desc" (JobDesc.tlr): one 604-byte block, read and written whole, of at
// most 24 jobs, each a name, a status (the job status values of the employee table), pay and
// overtime rates and a weekly-salary flag. Jobs 0 to count-1 are in use; a job keeps its id for
// life; deleting one moves the last job into its place. Employees' job slots name jobs by id.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kMaxJobs = 24;
constexpr uint8_t kNoJobIndex = 255;

#pragma pack(push, 1)
class CJobList {
public:
    uint8_t Count;                  // 0
    uint8_t NextId;                 // 1
    uint8_t JobId[kMaxJobs];        // 2: 1-255
    uint8_t WeeklySalary[kMaxJobs]; // 26
    uint8_t Status[kMaxJobs];       // 50
    uint8_t Unused74[2];            // 74
    float PayRate[kMaxJobs];        // 76
    float OvertimeRate[kMaxJobs];   // 172
    char Name[kMaxJobs][14];        // 268

    CJobList();
    // True when the block was read or, the file being absent, made from this one; false (the
    // table as it was) when the file does not open otherwise.
    bool Load();
    // Writes the block whole, making the file when there is none.
    bool Save();
    // Removes the job at index (of the stored table): the last job moves into its place. It is read again
    // and written inside one exclusive open; false when the file does not open (nothing written).
    bool Delete(int index);

    enum class Saved { Done, Full, NoFreeId, NotOpened };
    // Saves a template inside one exclusive open that first reads the stored table again: id 0,
    // or an id no longer in the table, makes a new job under the next free id (0, the ids of
    // jobs and those still named by employees' job slots are passed over); another id
    // overwrites its job. The name keeps its first 13 characters. id is set to the job's id.
    Saved SaveJob(uint8_t& id, const std::string& name, uint8_t status, bool weekly, float payRate,
                  float overtimeRate);
    // Deletes the job of this id, found in the stored table, as Delete does.
    bool DeleteJob(uint8_t id);

    // The index of the job of this id; 255 when none.
    int GetIndex(uint8_t id) const;
    // The job's name; "none" when no job has the id.
    std::string GetName(uint8_t id) const;
    std::string NameAt(int index) const;
    // The name of the job in the current job slot of employee record index (TCDB).
    std::string GetCurrentJobName(int employeeIndex) const;
};
#pragma pack(pop)
static_assert(sizeof(CJobList) == 604);
static_assert(offsetof(CJobList, Status) == 50);
static_assert(offsetof(CJobList, PayRate) == 76);
static_assert(offsetof(CJobList, OvertimeRate) == 172);
static_assert(offsetof(CJobList, Name) == 268);
