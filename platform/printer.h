#pragma once
// Printers. A printer is named by one device text:
//   - a CUPS queue: pages through the queue's driver; a raw queue (one without a driver) gets
//     the text device, its document sent as one raw job;
//   - an absolute path ending ".pdf": pages written as a PDF file at 1200 dpi;
//   - any other absolute path: a device file (a receipt printer's port) with the text device;
//     documents and raw jobs are appended to it as they are, the file is never created or
//     truncated.
// The text device is a receipt printer spoken to in ESC/POS: 203 dpi both ways, every font
// 12 x 24 dots a character, clip box 0, 0, 576, 24000. Text goes into row trunc(y / 24) from
// column trunc(x / 12); a document is ESC @ ESC t 16 (reset, code page 1252), then the rows of
// each page, each ended by LF, with ESC E 1 / ESC E 0 before rows that switch to or from a font
// of weight 700 or more; pictures go as GS v 0 rasters. Text in the drawer-control faces
// "Control", "control" and "FontControl" does not print: "A" kicks drawer 1, "B" drawer 2.
//
// The user's default printer is the profile value "device" of the section "windows",
// "device,driver,port", held for this program's run; it starts as CUPS's default destination.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/devicemap.h"
#include "platform/wintypes.h"

class CWnd;

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& fallback = "");
BOOL WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
// The device text of the default printer; false when there is none.
BOOL GetDefaultPrinter(std::string& device);
// Tests start from a default printer of their choosing ("" for none) instead of CUPS's.
void SetStartupDefaultPrinter(const std::string& device);

enum class PrinterKind { None, Queue, RawQueue, Pdf, DeviceFile, Pages };
PrinterKind PrinterKindOf(const std::string& device);
// The driver and port texts the print dialog gives for a device.
std::string PrinterDriverOf(const std::string& device);
std::string PrinterPortOf(const std::string& device);
// The CUPS queues of this computer, sorted.
std::vector<std::string> EnumPrinters();

// A printer device context made without a dialog; null when the device cannot print.
// The caller deletes it with DeletePrinterDC after detaching it from every CDC.
HDC CreatePrinterDC(const std::string& device);
void DeletePrinterDC(HDC dc);
// The device text of a printer device context; empty for none.
std::string PrinterDeviceOf(HDC dc);

// Printer settings that a device context is reset with (CDC::ResetDC): the page orientation.
// The print dialog keeps them for its printer; GlobalLock gives them to change.
using HGLOBAL = void*;
constexpr DWORD DM_ORIENTATION = 0x1;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
struct DEVMODE {
    DWORD dmFields = DM_ORIENTATION;
    short dmOrientation = DMORIENT_PORTRAIT;
};
using LPDEVMODE = DEVMODE*;
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);

struct DOCINFO {
    int cbSize = 20;
    std::string lpszDocName;
    std::string lpszOutput;
    std::string lpszDatatype;
    DWORD fwType = 0;
};
constexpr int TA_LEFT = 0;
constexpr int TA_TOP = 0;

// The print dialog. GetDefaults takes the default printer's names and device context without
// showing anything; DoModal lets the user choose (the test driver answers it in tests).
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNDEFAULT = 0x400;
constexpr DWORD PD_ALLPAGES = 0;
class CPrintDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = PD_ALLPAGES | PD_RETURNDC, CWnd* parent = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;
    BOOL GetDefaults();
    intptr_t DoModal();
    std::string GetDeviceName() const { return Device; }
    std::string GetDriverName() const { return Driver; }
    std::string GetPortName() const { return Port; }
    int GetCopies() const { return m_pd.nCopies; }
    // The device context of the chosen printer; the dialog keeps it until it is taken here,
    // then the caller deletes it with DeletePrinterDC.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC TakePrinterDC();

    struct {
        DWORD Flags = 0;
        WORD nCopies = 1;
        HDC hDC = nullptr;
        HGLOBAL hDevMode = nullptr;  // the chosen printer's DEVMODE
    } m_pd;
    // The printers offered (read by the test driver).
    std::vector<std::string> Offered;

private:
    bool Choose(const std::string& device);
    std::string Device, Driver, Port;
    DEVMODE DevMode;
};

// Raw jobs: bytes sent to a printer as they are, bypassing its driver.
BOOL OpenPrinter(const std::string& device, HANDLE* printer);
// Level-1 document: name and data type ("RAW"). Returns a job id, 0 on failure.
DWORD StartDocPrinter(HANDLE printer, const std::string& docName, const std::string& dataType);
BOOL StartPagePrinter(HANDLE printer);
BOOL WritePrinter(HANDLE printer, const void* bytes, DWORD count, DWORD* written);
BOOL EndPagePrinter(HANDLE printer);
BOOL EndDocPrinter(HANDLE printer);
BOOL ClosePrinter(HANDLE printer);

// Page printers, for tests and page pictures: a printer of that name whose pages are white
// images of width x height device units at dpi dots per inch, all of it printable. Each page
// keeps what was drawn on it: the texts with their boxes and fonts, and the lines.
struct PageImage;
struct CPrintedText {
    CRect Box;
    std::string Text;
    UINT Format = 0;
    int FontHeight = 0;  // the font's lfHeight
    int FontWeight = 0;
};
struct CPrintedLine {
    CPoint From, To;
};
struct CPrintedPage {
    int Width = 0, Height = 0;
    std::vector<CPrintedText> Texts;
    std::vector<CPrintedLine> Lines;
    std::shared_ptr<PageImage> Image;
    bool SavePng(const std::string& path) const;
    // True when the pixel is darker than mid grey.
    bool Inked(int x, int y) const;
};
struct CPrintedDocument {
    std::string Name;
    std::vector<CPrintedPage> Pages;
};
void AddPagePrinter(const std::string& name, int width, int height, int dpi);
// The documents that the page printer has ended, oldest first.
std::vector<CPrintedDocument> PrintedDocuments(const std::string& name);
