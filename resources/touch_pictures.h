#pragma once
// Pictures on the touch windows' controls.
#include "platform/controls.h"
#include "platform/wnd.h"

// Binds a kit button of the dialog's template, shows the picture on it and empties its text.
void MakePictureButton(CButtonST& button, int id, CWnd* dialog, UINT icon);
// The keyboard picture on the dialog's static control id.
void ShowKeyboardPicture(CWnd* dialog, int id);
