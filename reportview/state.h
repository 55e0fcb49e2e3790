#pragma once
// What reportview/ holds between calls: the window step the reports show through.
void ResetReportviewState();
