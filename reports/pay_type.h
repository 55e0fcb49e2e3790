#pragma once
// The staff settling reports: a staff member's payments of a period by pay type, with tips and
// the cash owed (Sales Staff > Sales By Pay Type, and at a clock-out), and the shorter server
// payout of the register's function 51.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

struct CReportFields;

constexpr int kSalesByPayTypeLayoutSlot = 0x2a;
constexpr int kServerPayoutLayoutSlot = 0x34;

// The fields of Sales By Pay Type for staff id staff (0: every sale) from..to, for the large
// report window.
void SalesByPayTypeFields(uint8_t staff, const CDateTime& from, const CDateTime& to, CReportFields& fields);

// The server payout's title, column header row and body for server id server from..to.
void BuildServerPayout(uint8_t server, const CDateTime& from, const CDateTime& to, std::string& title,
                       std::string& header, std::string& body);
