/*
 * Defines a borderless popup template with an empty control list.
 */
#include "resources/hide.h"

#include "platform/resource.h"

static const CDialogResource Hide({IDD_HIDE, 0, 0, 320, 240, "", WS_POPUP, "MS Sans Serif", 8, 0, {}});
