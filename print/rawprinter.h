#pragma once
// Fixed ESC/POS commands sent to the default printer as raw jobs of their own, past its
// driver: the drawer kick and the paper cut. Only a receipt printer (a raw queue or a device
// file) is sent them. Made on the stack for one call.
class CRawPrinter {
public:
    // "Open Drawer": ESC p 0 60 120 and a zero byte.
    void OpenDrawer();
    // "Cut Paper": GS V 0, the full cut. Callers print first and cut while the receipt's
    // printer is still the default one.
    void CutPaper();
};
