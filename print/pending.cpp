// Stand-ins for the documents of printing that are not built yet; each prints nothing until
// it is built where it belongs.
#include "print/labels.h"

// The label windows: each ends as cancelled, changing no format.
CSalesLabelDef::CSalesLabelDef(CWnd* parent) : CDialog(0, parent) {}
intptr_t CSalesLabelDef::DoModal() { return IDCANCEL; }

CLabelLayout::CLabelLayout(CWnd* parent) : CDialog(0, parent) {}
intptr_t CLabelLayout::DoModal() { return IDCANCEL; }
