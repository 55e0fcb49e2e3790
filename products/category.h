#pragma once
// The lookup-list editor ("Add or Edit"): entries of one list kind added, changed, deleted and
// put in button order; the list is saved there.
class CWnd;

// The list kinds the product windows open it on.
constexpr int kListKindCategory = 0;
constexpr int kListKindSubCategory = 10;
constexpr int kListKindDepartment = 11;
constexpr int kListKindLocation = 15;

// Runs the editor modally on a list kind; IDOK or IDCANCEL.
int EditLookupList(int kind, CWnd* parent);
