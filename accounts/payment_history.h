#pragma once
// "Payment History": the modeless window of the current sale's payments.
class CWnd;

// Makes and shows the window; null while it is not in the program.
CWnd* CreatePaymentHistoryWindow(CWnd* parent);
