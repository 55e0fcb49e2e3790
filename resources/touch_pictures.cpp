/*
 * Puts icons on buttons and statics of a dialog whose controls already exist.
 */
#include "resources/touch_pictures.h"

#include "platform/resource.h"
#include "resources/icons.h"

void MakePictureButton(CButtonST& button, int id, CWnd* dialog, UINT icon) {
    // Binding comes first: the calls after it act on the attached window.
    button.SubclassDlgItem(id, dialog);
    button.SetIcon(icon, kIconSize, kIconSize);
    button.SetWindowText("");
}

void ShowKeyboardPicture(CWnd* dialog, int id) {
    HICON icon = LoadIcon(IDI_KEYBOARD);
    static_cast<CStatic*>(dialog->GetDlgItem(id))->SetIcon(icon);
    DestroyIcon(icon);
}
