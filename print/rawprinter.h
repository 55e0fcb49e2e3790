#pragma once
// Raw jobs of fixed printer commands to the default printer, bypassing its driver.
class CRawPrinter {
public:
    // "Cut Paper": ESC V 0 and a zero byte.
    void CutPaper();
};
