#pragma once
// "Supplier Information": the suppliers kept one by one.
class CWnd;

// Runs the supplier window modally; IDOK or IDCANCEL. VendorList follows what it stored.
int EditSuppliers(CWnd* parent);
