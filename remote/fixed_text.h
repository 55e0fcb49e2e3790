#pragma once
// The one fixed form of dates and numbers in the files the stores exchange, whatever the locale
// of either store: "12/26/26 14:15:30" and "12/24/26", numbers in the C locale.
#include <string>

#include "platform/datetime.h"

std::string ReportDateTimeText(const CDateTime& date);  // "12/26/26 14:15:30"
std::string ReportDateText(const CDateTime& date);      // "12/24/26"
// A number as "%.<places>f" writes it in the C locale.
std::string FixedNumberText(double value, int places);
