/*
 * One table pairs each edit box with its field in the shared WsTexts and the size of that field,
 * and both opening and saving walk it. Nothing is written to WsTexts before OK, so cancelling
 * leaves the texts as they were. OK copies the boxes back, saves them and then closes.
 */
#include "app/about_ws.h"

#include <vector>

#include "platform/edit.h"
#include "platform/text.h"
#include "resources/help.h"
#include "store/webtexts.h"

namespace {

struct CWsBox {
    int Id;
    char* Field;
    size_t Width;
};

std::vector<CWsBox> WsBoxes() {
    // sizeof has to be taken here, on the arrays themselves, because Field is only a pointer. The
    // rows must not outnumber the Boxes array, which OnInitDialog indexes in step with them.
    return {
        {IDC_WS_NAME, WsTexts.ProductName, sizeof WsTexts.ProductName},
        {IDC_WS_CONTACT, WsTexts.ContactInfo, sizeof WsTexts.ContactInfo},
        {IDC_WS_ADVERTISEMENT, WsTexts.Advertisement, sizeof WsTexts.Advertisement},
        {IDC_WS_EMAIL, WsTexts.Email, sizeof WsTexts.Email},
        {IDC_WS_WEBSITE, WsTexts.Website, sizeof WsTexts.Website},
        {IDC_WS_AIM, WsTexts.Aim, sizeof WsTexts.Aim},
        {IDC_WS_FORUM, WsTexts.Forum, sizeof WsTexts.Forum},
    };
}

}  // namespace

CAboutWS::CAboutWS(CWnd* parent) : CDialog(IDD_ABOUTWS, parent) {}

BOOL CAboutWS::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::vector<CWsBox> boxes = WsBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        Boxes[i].SubclassDlgItem(boxes[i].Id, this);
        Boxes[i].LimitText(static_cast<int>(boxes[i].Width - 1));
        SetDlgItemText(boxes[i].Id, FieldText(boxes[i].Field, boxes[i].Width));
    }
    return TRUE;
}

void CAboutWS::OnOK() {
    for (const CWsBox& box : WsBoxes()) {
        std::string text = GetDlgItemText(box.Id);
        // The same bound as the box limit, applied to the bytes read back: a field of 50 takes 49.
        if (text.size() > box.Width - 1) text.resize(box.Width - 1);
        SetFieldText(box.Field, box.Width, text);
    }
    WsTexts.Save();
    CDialog::OnOK();
}
