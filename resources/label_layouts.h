#pragma once
// The label designers' templates: "Label Layout" (product labels), "Sales Label Format",
// "Customer Label Design" and the field font window "Field Text Edit".
#include "platform/wintypes.h"

constexpr UINT IDD_LABEL_LAYOUT = 702;
constexpr UINT IDD_SALES_LABEL_DEF = 703;
constexpr UINT IDD_CUST_LABEL_LAYOUT = 704;
constexpr UINT IDD_LABEL_FONT = 705;

// Row n = 0-7 of the format designers: its content list, its "Font" button, its selection box.
constexpr int IDC_LABEL_KIND = 1841;
constexpr int IDC_LABEL_FONT = 1897;
constexpr int IDC_LABEL_SELECTED = 1510;
constexpr int IDC_LABEL_FRAME = 3063;
constexpr int IDC_LABEL_UP = 3064;
constexpr int IDC_LABEL_DOWN = 3065;
constexpr int IDC_LABEL_LEFT = 3066;
constexpr int IDC_LABEL_RIGHT = 3067;
constexpr int IDC_LABEL_UP5 = 3068;
constexpr int IDC_LABEL_DOWN5 = 3069;
constexpr int IDC_LABEL_RIGHT5 = 3070;
constexpr int IDC_LABEL_LEFT5 = 3071;
constexpr int IDC_LABEL_MOVE = 3072;
constexpr int IDC_LABEL_RESIZE = 3073;
constexpr int IDC_LABEL_ALL = 3074;
constexpr int IDC_LABEL_LANDSCAPE = 3075;
constexpr int IDC_LABEL_COPIES = 3076;
constexpr int IDC_LABEL_ZERO = 3077;
constexpr int IDC_LABEL_SIZE = 3078;
constexpr int IDC_LABEL_FACES = 3079;

// "Field Text Edit".
constexpr int IDC_LF_FACE = 3080;
constexpr int IDC_LF_SIZE = 3081;
constexpr int IDC_LF_ALIGN = 3082;
constexpr int IDC_LF_TEXT_LABEL = 3083;
constexpr int IDC_LF_TEXT = 3084;
constexpr int IDC_LF_BARCODE = 3085;
