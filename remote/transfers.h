#pragma once
// The FTP transfer jobs of the multi-store exchange. Every job opens its own connection with
// the account of the web generator settings (read anew) and closes it at its end. A register
// without the store key asks for the FTP password when the job runs on the user-interface
// thread (a command someone gave) and otherwise writes a row and gives up.
//
// The remote store's product update is in remote/jobs.h and its three report jobs in
// storereports/report_jobs.h; these are the main store's, and the report jobs' upload.
#include <atomic>
#include <cstdint>
#include <string>

class CFtpConnection;

// The store reports' downloads. stores is "ALL" (any case: every store with a name, failed
// downloads passed over) or a comma list of store numbers (the walk stops at the first failed
// download). True when the connection could not be opened, false otherwise; a row tells why.
bool GetTodaysSales(std::string stores);
bool GetDetailedSales(std::string stores);
bool GetInventoryData(std::string stores);

// Rebuilds StoreNames from the store register file on the server; messages on failure.
void LookForNewStores();

// Opens ftp for a job; false with failure holding the text for the job's row.
bool OpenExchangeConnection(CFtpConnection& ftp, std::string& failure);

constexpr const char* kNoFtpPassword = "No FTP password on this register";

// A report file writer's failure when memory runs out; the upload shows it in a window too when
// it runs on the user-interface thread.
constexpr const char* kReportLowMemory = "Low Memory!\n\nCan not perform request.";

// One report file of the remote store sent to the server: Write builds it (false with its
// failure), Local and Remote name it for a store; Job names the job's rows, ConnectJob the row of
// a failed connection.
struct CReportUpload {
    bool (*Write)(std::string* failure);
    std::string (*Local)(uint8_t store);
    std::string (*Remote)(uint8_t store);
    const char* Job;
    const char* ConnectJob;
    std::atomic<int32_t>* Busy;  // cleared when the upload ends
};
// 0 when the file was built and sent, 1 otherwise; a row of the activity list tells which.
unsigned SendReport(const CReportUpload& upload);
