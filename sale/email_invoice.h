#pragma once
// Tools > Email This Invoice and Ctrl+E on the register: the current sale's receipt as a mail
// to its customer, in the mail window.
void EmailThisInvoice();
