#pragma once
// The FTP transfer jobs of the multi-store exchange. Every job opens its own connection with
// the account of the web generator settings (read anew) and closes it at its end. A register
// without the store key asks for the FTP password when the job runs on the user-interface
// thread (a command someone gave) and otherwise writes a row and gives up.
//
// The remote store's four jobs are in remote/jobs.h; these are the main store's.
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
