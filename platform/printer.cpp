/*
 * Turns a device text into a printing route and carries documents along it. PrinterKindOf picks
 * the route, CreatePrinterDC builds a PrinterDevice for it and hands it out as an opaque HDC, and
 * a CDC uses that device between Attach and Detach. The document calls must nest: StartDoc, then
 * StartPage and EndPage for each page, then EndDoc or AbortDoc. Text devices and raw jobs gather
 * bytes that leave in one piece through SendRaw, page printers keep images in memory, and the
 * other kinds paint through Qt.
 */
#include "platform/printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "platform/layer_qt.h"
#include "platform/program.h"
#include "platform/testdriver.h"
#include "platform/textdevice.h"

// A printer device context: a painter over a Qt printer or PDF writer, or the text device.
struct PrinterDevice {
    std::string Device;
    PrinterKind Kind = PrinterKind::None;
    std::unique_ptr<QPagedPaintDevice> Paged;
    // Members are destroyed in reverse order, so the painter goes before Paged, which it paints
    // on. PageCanvas is declared later and would go first, which is why DeletePrinterDC ends an
    // active painter before the delete.
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<CTextDevice> Text;
    // The state of the CDC this device is attached to, not owned; null while detached. Attach and
    // Detach keep it in step with that state's Printer.
    CDC::State* Owner = nullptr;
    bool InDoc = false;
    bool PageStarted = false;
    // Set by the first StartPage of a document; from then on a Qt device needs newPage.
    bool AnyPage = false;
    std::string DocName;
    int DpiX = 96, DpiY = 96;
    QRect Printable;  // device units, origin at the printable area's top left
    // Page printers: the page being drawn and the document's pages so far.
    std::unique_ptr<QImage> PageCanvas;
    CPrintedDocument Printed;
};

// A page printer's page picture.
struct PageImage {
    // The header only declares this type, so its users need no Qt image header. Copies of a page
    // share one image through their shared_ptr.
    QImage Image;
};

namespace {
// Keyed by section and key joined with a newline, as in "windows\ndevice"; kept in memory only.
std::map<std::string, std::string> Profile;

struct PagePrinter {
    int Width = 0, Height = 0, Dpi = 0;
    std::vector<CPrintedDocument> Documents;
};
// PrinterKindOf looks here first, so a page printer hides a queue of the same name.
std::map<std::string, PagePrinter> PagePrinters;
// No value means that CUPS is asked; a held "" means that there is no default printer.
std::optional<std::string> StartupDefault;

bool IsAbsolute(const std::string& device) { return !device.empty() && device[0] == '/'; }

// Compares the last four characters in lower case, so "/tmp/Bill.PDF" passes and "/tmp/pdf" does
// not.
bool EndsWithPdf(const std::string& device) {
    if (device.size() < 4) return false;
    std::string tail = device.substr(device.size() - 4);
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative numbers, which
    // it does not accept.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".pdf";
}

// A queue the test driver stands in for.
bool IsTestQueue(const std::string& name) {
    const CTestDriver* driver = CTestDriver::Active();
    return driver && !name.empty() && driver->HasPrinterQueue(name);
}

// CUPS's destination of that name (or the default one for an empty name); null when none.
cups_dest_t* NamedDest(const std::string& name) {
    // The caller frees the result with cupsFreeDests(1, dest), after copying out what it needs.
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
}

// The option's text belongs to dest, so it is returned as a copy that outlives the freeing of
// dest. A missing option gives "".
std::string DestOption(cups_dest_t* dest, const char* option) {
    const char* value = cupsGetOption(option, dest->num_options, dest->options);
    return value ? value : "";
}

std::string DefaultDevice() {
    if (StartupDefault) return *StartupDefault;
    cups_dest_t* dest = NamedDest("");
    if (!dest) return "";
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return name;
}

// The lookup creates a missing entry, so readers must ask ProfileHas first; otherwise a mere read
// would make the key count as set to empty text.
std::string& ProfileValue(const std::string& section, const std::string& key) {
    return Profile[section + "\n" + key];
}

bool ProfileHas(const std::string& section, const std::string& key) {
    return Profile.count(section + "\n" + key) != 0;
}

// A queue that is rejecting jobs would take a document from the program and drop it.
bool QueueAcceptsJobs(const std::string& queue) {
    if (IsTestQueue(queue)) return CTestDriver::Active()->AcceptsPrinterJobs(queue);
    cups_dest_t* dest = NamedDest(queue);
    if (!dest) return false;
    // Only an explicit "false" counts as refusing; a queue that does not report the option is
    // taken as accepting.
    const bool accepting = DestOption(dest, "printer-is-accepting-jobs") != "false";
    cupsFreeDests(1, dest);
    return accepting;
}

// One raw job on a CUPS queue; false when the queue takes none.
bool RawJob(const std::string& queue, const std::string& title, const std::string& bytes) {
    if (IsTestQueue(queue)) return CTestDriver::Active()->SendPrinterJob(queue, title, bytes);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return false;
    // The last argument, 1, marks this as the job's final document, and the raw format asks CUPS
    // to pass the bytes on unfiltered.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    // With no bytes the write is skipped but the document is still finished, so an empty job can
    // succeed.
    if (!bytes.empty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
        return false;
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK;
}

// The way out for text documents and raw jobs alike. The kind is looked up again at sending time,
// so a queue that has gone since the document began gives false, as do the kinds that take no
// bytes.
bool SendRaw(const std::string& device, const std::string& title, const std::string& bytes) {
    switch (PrinterKindOf(device)) {
    case PrinterKind::DeviceFile: return AppendToDevice(device, bytes.data(), bytes.size());
    case PrinterKind::Queue:
    case PrinterKind::RawQueue: return RawJob(device, title, bytes);
    default: return false;
    }
}

// The handle is the PrinterDevice pointer itself under another type, so only values from
// CreatePrinterDC may come in here; null stays null.
PrinterDevice* DeviceOf(HDC dc) { return reinterpret_cast<PrinterDevice*>(dc); }
}  // namespace

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
    // The default printer is looked up at the first reading and then stored, so later changes in
    // CUPS are not noticed. When none is found nothing is stored and the next reading looks again.
    // A default of "/tmp/a.pdf" is stored as "/tmp/a.pdf,PDF,/tmp/a.pdf".
    if (section == "windows" && key == "device" && !ProfileHas(section, key)) {
        const std::string device = DefaultDevice();
        if (device.empty()) return fallback;
        ProfileValue(section, key) = device + "," + PrinterDriverOf(device) + "," + PrinterPortOf(device);
    }
    if (!ProfileHas(section, key)) return fallback;
    return ProfileValue(section, key);
}

BOOL WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
    ProfileValue(section, key) = value;
    return TRUE;
}

BOOL GetDefaultPrinter(std::string& device) {
    const std::string value = GetProfileString("windows", "device");
    // Without a comma, find gives npos and substr takes the whole value, so a profile value
    // holding just a device name works too.
    device = value.substr(0, value.find(','));
    return device.empty() ? FALSE : TRUE;
}

void SetStartupDefaultPrinter(const std::string& device) {
    StartupDefault = device;
    // Drops the stored value, so the next reading builds it from the new default; otherwise an
    // earlier answer would stay in force.
    Profile.erase(std::string("windows\ndevice"));
}

// The order of the tests decides: page printers, then absolute paths, then test queues, and CUPS
// last, so the first three need no call to the server. "/tmp/a.pdf" gives Pdf, "/dev/usb/lp0"
// gives DeviceFile, and a name nobody knows gives None.
PrinterKind PrinterKindOf(const std::string& device) {
    if (device.empty()) return PrinterKind::None;
    if (PagePrinters.count(device)) return PrinterKind::Pages;
    if (IsAbsolute(device)) return EndsWithPdf(device) ? PrinterKind::Pdf : PrinterKind::DeviceFile;
    if (IsTestQueue(device))
        return CTestDriver::Active()->HasDriverQueue(device) ? PrinterKind::Queue : PrinterKind::RawQueue;
    cups_dest_t* dest = NamedDest(device);
    if (!dest) return PrinterKind::None;
    // A queue without a driver takes the bytes it is sent as they are.
    const std::string model = DestOption(dest, "printer-make-and-model");
    cupsFreeDests(1, dest);
    // A missing model text and the model "Local Raw Printer" both count as having no driver.
    return model.empty() || model == "Local Raw Printer" ? PrinterKind::RawQueue : PrinterKind::Queue;
}

std::string PrinterDriverOf(const std::string& device) {
    switch (PrinterKindOf(device)) {
    case PrinterKind::Pdf: return "PDF";
    case PrinterKind::DeviceFile: return "ESC/POS";
    case PrinterKind::Queue: return "CUPS";
    case PrinterKind::RawQueue: return "CUPS raw";
    case PrinterKind::Pages: return "Pages";
    default: return "";
    }
}

// Paths and page printers are their own port. A CUPS queue gives its device URI, or "" when the
// queue or the option is missing.
std::string PrinterPortOf(const std::string& device) {
    if (IsAbsolute(device) || PagePrinters.count(device)) return device;
    if (IsTestQueue(device)) return "test:" + device;
    cups_dest_t* dest = NamedDest(device);
    if (!dest) return "";
    std::string uri = DestOption(dest, "device-uri");
    cupsFreeDests(1, dest);
    return uri;
}

std::vector<std::string> EnumPrinters() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<std::string> names;
    // A CUPS instance is a saved set of options for a queue that is also listed without one;
    // skipping instances keeps a queue from appearing twice.
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance) names.push_back(dests[i].name);
    cupsFreeDests(count, dests);
    if (const CTestDriver* driver = CTestDriver::Active())
        names.insert(names.end(), driver->PrinterQueues().begin(), driver->PrinterQueues().end());
    std::sort(names.begin(), names.end());
    return names;
}

// The early returns destroy the half-built device through dev; only the release at the end passes
// ownership to the caller.
HDC CreatePrinterDC(const std::string& device) {
    auto dev = std::make_unique<PrinterDevice>();
    dev->Device = device;
    dev->Kind = PrinterKindOf(device);
    switch (dev->Kind) {
    case PrinterKind::None: return nullptr;
    case PrinterKind::DeviceFile:
        // A device file is the printer's own port: it must be there and writable.
        if (::access(device.c_str(), W_OK) != 0) return nullptr;
        // From here a device file is set up like a raw queue: both get the text device with its
        // fixed size and resolution, and they part again only in SendRaw.
        [[fallthrough]];
    case PrinterKind::RawQueue:
        dev->Text = std::make_unique<CTextDevice>();
        dev->DpiX = dev->DpiY = CTextDevice::kDpi;
        dev->Printable = QRect(0, 0, CTextDevice::kWidth, CTextDevice::kHeight);
        break;
    case PrinterKind::Pdf: {
        auto pdf = std::make_unique<QPdfWriter>(QString::fromStdString(device));
        pdf->setResolution(1200);
        // At 1200 dpi a margin of 10 mm is about 472 units, so the paint rectangle below first
        // starts near (472, 472).
        pdf->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        dev->DpiX = dev->DpiY = 1200;
        dev->Printable = pdf->pageLayout().paintRectPixels(1200);
        dev->Paged = std::move(pdf);
        break;
    }
    case PrinterKind::Pages: {
        // PrinterKindOf has just found the name in this map, so the lookup adds no entry.
        const PagePrinter& pages = PagePrinters[device];
        dev->DpiX = dev->DpiY = pages.Dpi;
        dev->Printable = QRect(0, 0, pages.Width, pages.Height);
        break;
    }
    case PrinterKind::Queue: {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(QString::fromStdString(device));
        // Qt marks the printer invalid when it does not know the name.
        if (!printer->isValid()) return nullptr;
        dev->DpiX = printer->logicalDpiX();
        dev->DpiY = printer->logicalDpiY();
        dev->Printable = printer->pageLayout().paintRectPixels(printer->resolution());
        dev->Paged = std::move(printer);
        break;
    }
    }
    // Qt's painter already has its origin at the corner of the paint rectangle, so the margin
    // offset is dropped here; keeping it would shift the reported clip box away from what is
    // drawn.
    dev->Printable.moveTo(0, 0);
    return reinterpret_cast<HDC>(dev.release());
}

std::string PrinterDeviceOf(HDC dc) {
    const PrinterDevice* dev = DeviceOf(dc);
    return dev ? dev->Device : std::string();
}

void DeletePrinterDC(HDC dc) {
    PrinterDevice* dev = DeviceOf(dc);
    // Null is accepted, so the print dialog can call this whether or not it holds a context.
    if (!dev) return;
    if (dev->Owner) dev->Owner->Printer = nullptr;
    if (dev->Painter && dev->Painter->isActive()) dev->Painter->end();
    delete dev;
}

// ---- CDC on a printer ----
BOOL CDC::Attach(HDC dc) {
    PrinterDevice* dev = DeviceOf(dc);
    // A CDC holds one device at a time; a second Attach is refused until Detach.
    if (!dev || Dc->Printer) return FALSE;
    Dc->Printer = dev;
    dev->Owner = Dc.get();
    Dc->DpiX = dev->DpiX;
    Dc->DpiY = dev->DpiY;
    // Null outside a document, since painters are made in StartDoc or, for page printers, in
    // StartPage.
    Dc->Painter = dev->Painter.get();
    Dc->Apply();
    return TRUE;
}

// The device survives, and the caller gets it back to attach again or to pass to DeletePrinterDC.
// The CDC returns to the screen's resolution.
HDC CDC::Detach() {
    PrinterDevice* dev = Dc->Printer;
    if (!dev) return nullptr;
    dev->Owner = nullptr;
    Dc->Printer = nullptr;
    Dc->Painter = nullptr;
    // The fonts selected belonged to that device's caller; the next attach must not see them.
    Dc->SelFont = nullptr;
    Dc->DpiX = GetScreenDpiX();
    Dc->DpiY = GetScreenDpiY();
    return reinterpret_cast<HDC>(dev);
}

HDC CDC::GetSafeHdc() const { return reinterpret_cast<HDC>(Dc->Printer); }

int CDC::StartDoc(const DOCINFO* info) {
    PrinterDevice* dev = Dc->Printer;
    if (!dev || dev->InDoc) return -1;
    dev->DocName = info ? info->lpszDocName : "";
    dev->AnyPage = false;
    dev->PageStarted = false;
    // The routes start differently: the text device starts a new document, a page printer waits
    // for StartPage to make its canvas, and a Qt device opens one painter that serves the whole
    // document.
    if (dev->Text) {
        dev->Text->StartDoc();
    } else if (dev->Kind == PrinterKind::Pages) {
        dev->Printed = CPrintedDocument{dev->DocName, {}};
    } else {
        if (auto* printer = dynamic_cast<QPrinter*>(dev->Paged.get())) printer->setDocName(QString::fromStdString(dev->DocName));
        if (auto* pdf = dynamic_cast<QPdfWriter*>(dev->Paged.get())) pdf->setTitle(QString::fromStdString(dev->DocName));
        dev->Painter = std::make_unique<QPainter>();
        // This fails when the output cannot be opened, such as a PDF path that cannot be written.
        // The painter is dropped and InDoc stays false, so StartDoc can be called again.
        if (!dev->Painter->begin(dev->Paged.get())) {
            dev->Painter.reset();
            return -1;
        }
        Dc->Painter = dev->Painter.get();
        Dc->Apply();
    }
    dev->InDoc = true;
    return 1;
}

int CDC::StartPage() {
    PrinterDevice* dev = Dc->Printer;
    if (!dev || !dev->InDoc || dev->PageStarted) return -1;
    if (dev->Text) {
        dev->Text->StartPage();
    } else if (dev->Kind == PrinterKind::Pages) {
        // One device unit is one pixel of the canvas, so a 600 x 800 printer gets a 600 x 800
        // image.
        dev->PageCanvas = std::make_unique<QImage>(dev->Printable.size(), QImage::Format_RGB32);
        dev->PageCanvas->fill(Qt::white);
        dev->Painter = std::make_unique<QPainter>(dev->PageCanvas.get());
        Dc->Painter = dev->Painter.get();
        Dc->Apply();
        // The record goes in before any drawing, because PageBeingDrawn hands out the last entry
        // for texts and lines. Its image stays null until EndPage.
        dev->Printed.Pages.push_back(CPrintedPage{dev->Printable.width(), dev->Printable.height(), {}, {}, nullptr});
    } else if (dev->AnyPage) {
        // A Qt painter begins on page one, so newPage is called from the second page on; calling
        // it for the first would put a blank page in front.
        if (!dev->Paged->newPage()) return -1;
    }
    dev->PageStarted = true;
    dev->AnyPage = true;
    return 1;
}

int CDC::EndPage() {
    PrinterDevice* dev = Dc->Printer;
    // PageStarted is true only within a document, so this test covers InDoc too.
    if (!dev || !dev->PageStarted) return -1;
    if (dev->Text) dev->Text->EndPage();
    if (dev->Kind == PrinterKind::Pages) {
        // The CDC lets go of the painter before it is destroyed, and the painter ends before its
        // image is moved into the page record. The next StartPage makes a new pair.
        Dc->Painter = nullptr;
        dev->Painter->end();
        dev->Painter.reset();
        dev->Printed.Pages.back().Image = std::make_shared<PageImage>(PageImage{std::move(*dev->PageCanvas)});
        dev->PageCanvas.reset();
    }
    dev->PageStarted = false;
    return 1;
}

int CDC::EndDoc() {
    PrinterDevice* dev = Dc->Printer;
    if (!dev || !dev->InDoc) return -1;
    // A page left open is closed here; for a page printer this is also what stores its image.
    if (dev->PageStarted) EndPage();
    dev->InDoc = false;
    // The gathered bytes leave only now. InDoc is already false, so a failed sending gives -1 and
    // cannot be repeated by calling EndDoc again.
    if (dev->Text) return SendRaw(dev->Device, dev->DocName, dev->Text->EndDoc()) ? 1 : -1;
    if (dev->Kind == PrinterKind::Pages) {
        // PrintedDocuments shows the document from this moment; an aborted one never gets this
        // far.
        PagePrinters[dev->Device].Documents.push_back(std::move(dev->Printed));
        return 1;
    }
    Dc->Painter = nullptr;
    // The queue is asked just before the job would be completed. The abort has to come before end,
    // because ending the painter is what finishes the job.
    if (dev->Kind == PrinterKind::Queue && !QueueAcceptsJobs(dev->Device)) {
        static_cast<QPrinter*>(dev->Paged.get())->abort();
        dev->Painter->end();
        dev->Painter.reset();
        return -1;
    }
    const bool ended = dev->Painter->end();
    dev->Painter.reset();
    return ended ? 1 : -1;
}

int CDC::AbortDoc() {
    PrinterDevice* dev = Dc->Printer;
    if (!dev || !dev->InDoc) return -1;
    dev->InDoc = false;
    dev->PageStarted = false;
    if (dev->Text) {
        // Takes the gathered bytes and drops them, so nothing reaches the printer.
        dev->Text->EndDoc();
        return 1;
    }
    Dc->Painter = nullptr;
    if (dev->Kind == PrinterKind::Pages) {
        // A page printer has no painter between pages, hence the test; the Qt devices below keep
        // theirs for the whole document.
        if (dev->Painter) dev->Painter->end();
        dev->Painter.reset();
        dev->PageCanvas.reset();
        return 1;
    }
    // Only QPrinter can abort. For a PDF writer the cast gives null and the painter is simply
    // ended.
    if (auto* printer = dynamic_cast<QPrinter*>(dev->Paged.get())) printer->abort();
    dev->Painter->end();
    dev->Painter.reset();
    return 1;
}

// A printer answers with its printable area even before StartDoc, when there is no painter to ask.
// Otherwise the painter's device gives its full size, and with neither the box is empty.
int CDC::GetClipBox(LPRECT rect) const {
    if (Dc->Printer) {
        *rect = CRectOf(Dc->Printer->Printable);
        return SIMPLEREGION;
    }
    if (Dc->Painter && Dc->Painter->device()) {
        *rect = CRect(0, 0, Dc->Painter->device()->width(), Dc->Painter->device()->height());
        return SIMPLEREGION;
    }
    *rect = CRect(0, 0, 0, 0);
    return NULLREGION;
}

// The request is ignored: text stays aligned to the top left, which is also what is reported as
// the setting before the call.
UINT CDC::SetTextAlign(UINT) { return TA_LEFT | TA_TOP; }

// ---- The text device inside the drawing calls ----
bool TextDeviceTextOut(CDC::State& s, int x, int y, const std::string& text) {
    // False means that no text device is attached and nothing was done, so the drawing is left to
    // the caller. The two functions below answer in the same way.
    if (!s.Printer || !s.Printer->Text) return false;
    s.Printer->Text->TextOut(x, y, text, s.SelLog.lfWeight, FieldText(s.SelLog.lfFaceName));
    return true;
}

bool TextDeviceExtent(const CDC::State& s, const std::string& text, CSize& size) {
    if (!s.Printer || !s.Printer->Text) return false;
    // Each byte takes one fixed cell whatever the font, so "TOTAL" measures 5 x 12 = 60 dots wide
    // and 24 high.
    size = CSize(static_cast<int>(text.size()) * CTextDevice::kCharWidth, CTextDevice::kCharHeight);
    return true;
}

bool TextDeviceImage(CDC::State& s, int x, int y, const QImage& image, int cx, int cy) {
    if (!s.Printer || !s.Printer->Text) return false;
    // An empty image or box prints nothing but still counts as handled.
    if (image.isNull() || cx <= 0 || cy <= 0) return true;
    // The image is stretched to exactly cx by cy without keeping its proportions. The conversion
    // to ARGB32 is what allows the scan lines to be read as QRgb below.
    const QImage scaled = image.scaled(cx, cy).convertToFormat(QImage::Format_ARGB32);
    std::vector<uint8_t> dots(static_cast<size_t>(cx) * cy);
    for (int row = 0; row < cy; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(row));
        for (int col = 0; col < cx; ++col) {
            const QRgb p = line[col];
            // One byte a dot, 1 for black, by a plain threshold: an opaque grey of 127 prints and
            // 128 does not. Pixels less than half opaque count as bare paper.
            dots[static_cast<size_t>(row) * cx + col] = qAlpha(p) >= 128 && qGray(p) < 128;
        }
    }
    s.Printer->Text->Picture(x, y, cx, cy, dots);
    return true;
}

// False, for no printer or an index not handled here, leaves value untouched.
bool PrinterDeviceCaps(const CDC::State& s, int index, int& value) {
    if (!s.Printer) return false;
    if (index == HORZRES) value = s.Printer->Printable.width();
    else if (index == HORZSIZE) value = s.Printer->DpiX > 0 ? s.Printer->Printable.width() * 254 / (s.Printer->DpiX * 10) : 0;
    else if (index == VERTRES) value = s.Printer->Printable.height();
    else return false;
    return true;
}

// ---- The print dialog ----
CPrintDialog::CPrintDialog(BOOL, DWORD flags, CWnd*) { m_pd.Flags = flags; }

// Deletes a context that nobody took; after TakePrinterDC the field is null and the caller's
// context is left alone.
CPrintDialog::~CPrintDialog() { DeletePrinterDC(m_pd.hDC); }

HDC CPrintDialog::TakePrinterDC() {
    HDC dc = m_pd.hDC;
    m_pd.hDC = nullptr;
    return dc;
}

bool CPrintDialog::Choose(const std::string& device) {
    Device = device;
    Driver = PrinterDriverOf(device);
    Port = PrinterPortOf(device);
    // Every choice starts again from portrait settings. hDevMode points into this object, so it
    // must not be used after the dialog is gone.
    DevMode = DEVMODE();
    m_pd.hDevMode = &DevMode;
    // A context left from an earlier choice is deleted first, so using one dialog twice does not
    // leak it.
    DeletePrinterDC(m_pd.hDC);
    m_pd.hDC = nullptr;
    if (m_pd.Flags & PD_RETURNDC) {
        m_pd.hDC = CreatePrinterDC(device);
        if (!m_pd.hDC) return false;
    }
    return true;
}

BOOL CPrintDialog::GetDefaults() {
    std::string device;
    if (!GetDefaultPrinter(device)) return FALSE;
    return Choose(device) ? TRUE : FALSE;
}

// ---- Raw jobs ----
namespace {
// What a HANDLE from OpenPrinter points to; it belongs to the caller until ClosePrinter deletes
// it.
struct RawPrinter {
    std::string Device;
    std::string DocName;
    std::string Bytes;
    bool InDoc = false;
};
}  // namespace

BOOL OpenPrinter(const std::string& device, HANDLE* printer) {
    *printer = nullptr;
    const PrinterKind kind = PrinterKindOf(device);
    // SendRaw has no route to a PDF path, so it is refused at opening rather than when the job
    // ends.
    if (kind == PrinterKind::None || kind == PrinterKind::Pdf) return FALSE;
    *printer = new RawPrinter{device, "", "", false};
    return TRUE;
}

DWORD StartDocPrinter(HANDLE printer, const std::string& docName, const std::string&) {
    auto* p = static_cast<RawPrinter*>(printer);
    if (!p || p->InDoc) return 0;
    p->DocName = docName;
    p->Bytes.clear();
    p->InDoc = true;
    // Always 1 for a started document, not a CUPS job number: the CUPS job is created only in
    // EndDocPrinter. The data type argument has no effect.
    return 1;
}

// Page calls add nothing to a raw job; this one and EndPagePrinter only tell whether a document is
// open.
BOOL StartPagePrinter(HANDLE printer) { return printer && static_cast<RawPrinter*>(printer)->InDoc; }

BOOL WritePrinter(HANDLE printer, const void* bytes, DWORD count, DWORD* written) {
    auto* p = static_cast<RawPrinter*>(printer);
    // Set to 0 first, so a refused write reports no bytes. A successful one reports the full
    // count, though the bytes have only been gathered and the printer has not seen them.
    if (written) *written = 0;
    if (!p || !p->InDoc) return FALSE;
    p->Bytes.append(static_cast<const char*>(bytes), count);
    if (written) *written = count;
    return TRUE;
}

BOOL EndPagePrinter(HANDLE printer) { return printer && static_cast<RawPrinter*>(printer)->InDoc; }

// The job leaves as one piece when its document ends.
BOOL EndDocPrinter(HANDLE printer) {
    auto* p = static_cast<RawPrinter*>(printer);
    if (!p || !p->InDoc) return FALSE;
    // Closed before the sending, so even after a failure the handle can start a new document.
    p->InDoc = false;
    return SendRaw(p->Device, p->DocName, p->Bytes) ? TRUE : FALSE;
}

BOOL ClosePrinter(HANDLE printer) {
    // A document still open is dropped unsent. Deleting null does nothing, so a null handle also
    // gives TRUE.
    delete static_cast<RawPrinter*>(printer);
    return TRUE;
}

// ---- Printer settings ----
void* GlobalLock(HGLOBAL memory) { return memory; }
// A handle here is a plain pointer, such as the dialog's hDevMode, so locking returns it as it is
// and unlocking has nothing to undo.
BOOL GlobalUnlock(HGLOBAL) { return TRUE; }

BOOL CDC::ResetDC(const DEVMODE* settings) {
    PrinterDevice* dev = Dc->Printer;
    // Refused within a document, so the printable area cannot change under pages being drawn.
    if (!dev || dev->InDoc || !settings) return FALSE;
    // Orientation is the only setting read. Without its flag, or on the text device with its fixed
    // area, there is nothing to change and the call succeeds.
    if (!(settings->dmFields & DM_ORIENTATION) || dev->Text) return TRUE;
    const bool landscape = settings->dmOrientation == DMORIENT_LANDSCAPE;
    if (dev->Kind == PrinterKind::Pages) {
        // Sorting the sides first makes the call repeatable: 600 x 800 turns into 800 x 600 for
        // landscape, stays so on a second call, and goes back to 600 x 800 for portrait.
        const int longSide = std::max(dev->Printable.width(), dev->Printable.height());
        const int shortSide = std::min(dev->Printable.width(), dev->Printable.height());
        dev->Printable = landscape ? QRect(0, 0, longSide, shortSide) : QRect(0, 0, shortSide, longSide);
        return TRUE;
    }
    dev->Paged->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The turned page has new margins and a new area, so it is measured again and moved to (0, 0)
    // as in CreatePrinterDC.
    const int resolution = dynamic_cast<QPrinter*>(dev->Paged.get()) ? static_cast<QPrinter*>(dev->Paged.get())->resolution()
                                                                     : dev->DpiY;
    dev->Printable = dev->Paged->pageLayout().paintRectPixels(resolution);
    dev->Printable.moveTo(0, 0);
    return TRUE;
}

// ---- Page printers ----
void AddPagePrinter(const std::string& name, int width, int height, int dpi) {
    // Adding a name again replaces the printer and discards the documents it held.
    PagePrinters[name] = PagePrinter{width, height, dpi, {}};
}

// Returns a copy, so later printing does not change the caller's list; an unknown name gives an
// empty one.
std::vector<CPrintedDocument> PrintedDocuments(const std::string& name) {
    auto it = PagePrinters.find(name);
    return it == PagePrinters.end() ? std::vector<CPrintedDocument>{} : it->second.Documents;
}

bool CPrintedPage::SavePng(const std::string& path) const {
    // Fails for a page that has not ended, since EndPage supplies the image.
    return Image && Image->Image.save(QString::fromStdString(path), "PNG");
}

bool CPrintedPage::Inked(int x, int y) const {
    // Points outside the page, or a page without an image, count as not inked; pixel must be given
    // a position within the image.
    if (!Image || !Image->Image.valid(x, y)) return false;
    return qGray(Image->Image.pixel(x, y)) < 128;
}

namespace {
// Null unless a page printer has a page open, so the recording functions below do nothing for
// other printers or between pages. The pointer must not be kept, because the next StartPage may
// move the pages in memory.
CPrintedPage* PageBeingDrawn(CDC::State& s) {
    PrinterDevice* dev = s.Printer;
    if (!dev || dev->Kind != PrinterKind::Pages || !dev->PageStarted || dev->Printed.Pages.empty()) return nullptr;
    return &dev->Printed.Pages.back();
}
}  // namespace

// Notes the text with the height and weight of the selected font; it paints nothing itself.
void PrinterRecordText(CDC::State& s, const RECT& box, const std::string& text, UINT format) {
    if (CPrintedPage* page = PageBeingDrawn(s))
        page->Texts.push_back(CPrintedText{CRect(box.left, box.top, box.right, box.bottom), text, format,
                                           s.SelLog.lfHeight, s.SelLog.lfWeight});
}

void PrinterRecordLine(CDC::State& s, CPoint from, CPoint to) {
    if (CPrintedPage* page = PageBeingDrawn(s)) page->Lines.push_back(CPrintedLine{from, to});
}
