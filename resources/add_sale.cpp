/*
 * Lays out two numbered buttons, each with an initially empty text beside it, and a Cancel button.
 * The header's IDC_AS_FIRST is also defined in add_ons.h with another value, so one source file
 * cannot include both.
 */
#include "resources/add_sale.h"

#include "platform/resource.h"

namespace {

const CDialogResource AddSale({IDD_ADD_SALE, 0, 0, 220, 86, "Add Sale",
                               DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                               {
                                   DefPushButton("1", IDC_AS_FIRST, 7, 7, 24, 20, WS_TABSTOP),
                                   LText("", IDC_AS_FIRST_TEXT, 38, 8, 175, 18),
                                   PushButton("2", IDC_AS_SECOND, 7, 33, 24, 20, WS_TABSTOP),
                                   LText("", IDC_AS_SECOND_TEXT, 38, 34, 175, 18),
                                   PushButton("Cancel", IDCANCEL, 163, 65, 50, 14, WS_TABSTOP),
                               }});

}  // namespace
