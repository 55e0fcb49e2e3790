#pragma once
// What storereports/ holds between calls: which of the report jobs is running.
void ResetStorereportsState();
