#pragma once
// What web/ holds between calls: the mail server's password prompt.
void ResetWebState();
