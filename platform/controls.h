#pragma once
// Control classes with the operations the windows use. A control object is bound to a control
// of a template by SubclassDlgItem or DDX_Control, or handed out by GetDlgItem as the class of
// its kind (static_cast<CListCtrl*>(GetDlgItem(id)) is then safe).
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/edit.h"
#include "platform/listbox.h"
#include "platform/listview.h"
#include "platform/progress.h"
#include "platform/scrollbar.h"
#include "platform/static.h"
#include "platform/tab.h"
#include "platform/tooltip.h"
