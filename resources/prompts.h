#pragma once
// The prompt windows' templates: each asks one question.
#include "platform/wintypes.h"

constexpr UINT IDD_ASKDESC2 = 279;
constexpr UINT IDD_GETDATE = 446;
constexpr UINT IDD_ASKNUMBER = 902;
constexpr UINT IDD_GETNAME = 903;
constexpr UINT IDD_PROMPT = 904;
constexpr UINT IDD_ASKDATE = 905;
constexpr UINT IDD_ASKMONTH = 906;
constexpr UINT IDD_ASKYEAR = 907;
constexpr UINT IDD_ASKTBLNUM = 908;
constexpr UINT IDD_ASKVENDOR = 909;
constexpr UINT IDD_ASKLABELFORMAT = 910;
constexpr UINT IDD_CHANGESIZE = 911;
constexpr UINT IDD_EDITDELETE = 912;
constexpr UINT IDD_SIMPLE = 913;

// Shared by the windows that have them.
constexpr int IDC_PROMPT_ENTRY = 1001;
constexpr int IDC_PROMPT_TEXT = 1002;
constexpr int IDC_PROMPT_KEYBOARD = 1003;
constexpr int IDC_PROMPT_CALENDAR = 1004;
constexpr int IDC_PROMPT_LIST = 1005;

// CAskNumber: the number buttons 0 to 20.
constexpr int IDC_ASKNUMBER_0 = 1010;  // 1010-1030

// CAskDate.
constexpr int IDC_ASKDATE_DAY = 1040;
constexpr int IDC_ASKDATE_MONTH = 1041;
constexpr int IDC_ASKDATE_YEAR = 1042;
constexpr int IDC_ASKDATE_AGE = 1043;

// CAskMonth, CAskYear, CAskTblNum and CAskLabelFormat: their choice buttons in order.
constexpr int IDC_CHOICE_1 = 1050;  // 1050-1061

// CChangeSize and CEditDelete.
constexpr int IDC_SIZE_SMALLER = 1070;
constexpr int IDC_SIZE_BIGGER = 1071;
constexpr int IDC_EDIT_EDIT = 1072;
constexpr int IDC_EDIT_DELETE = 1073;

// CSimpleDlg.
constexpr int IDC_SIMPLE_TOTAL = 1080;
constexpr int IDC_SIMPLE_FINISH = 1081;
constexpr int IDC_SIMPLE_CODE = 1082;

// The number buttons' rows (1-4, 5-8, 9-12, 13-16, 17-20) start here, one pitch apart.
constexpr int kAskNumberFirstRow = 47;
constexpr int kAskNumberPitch = 40;
