/*
 * Describes a small dialog with two text boxes and an OK button as one static object.
 */
#include "resources/customcom.h"

#include "platform/resource.h"

// Both labels carry IDC_STATIC, so neither can be told from the other by id.
static const CDialogResource CustomCom({
    IDD_CUSTOMCOM, 0, 0, 140, 66, "Custom COM", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("Command BYTE:", IDC_STATIC, 7, 9, 60, 8),
        EditText(IDC_CUSTOMCOM_BYTE, 70, 7, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("COM Port:", IDC_STATIC, 7, 27, 60, 8),
        EditText(IDC_CUSTOMCOM_PORT, 70, 25, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 83, 45, 50, 14),
    }});
