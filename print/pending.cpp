// Stand-ins for the documents of printing that are not built yet; each prints nothing until
// it is built where it belongs.
#include "platform/msgbox.h"
#include "print/labels.h"

// The label designers: each says so and ends as cancelled, changing no format.
CSalesLabelDef::CSalesLabelDef(CWnd* parent) : CDialog(0, parent) {}
intptr_t CSalesLabelDef::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}

CLabelLayout::CLabelLayout(CWnd* parent) : CDialog(0, parent) {}
intptr_t CLabelLayout::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}

CCustLabelLayout::CCustLabelLayout(CWnd* parent) : CDialog(0, parent) {}
intptr_t CCustLabelLayout::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
