#pragma once
// What web/ holds between calls: the mail server's password prompt and the web page settings.
void ResetWebState();
