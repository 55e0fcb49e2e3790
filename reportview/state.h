#pragma once
// What reportview/ holds between calls: the window and printing steps the reports go through.
void ResetReportviewState();
