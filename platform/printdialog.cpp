// The print dialog on screen: one list of this computer's printers that also takes a typed
// PDF path or device path, and the copies.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "platform/layer_qt.h"
#include "platform/printer.h"
#include "platform/testdriver.h"

namespace {
// Shows the modal form with device as its starting text. Both arguments are written only after OK,
// so Cancel leaves them as they were; OK with blank printer text also returns false.
bool AskPrinter(std::string& device, WORD& copies) {
    QDialog dialog(WindowLayer::DialogOwner());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowTitle("Print");
    auto* form = new QFormLayout(&dialog);
    auto* printers = new QComboBox(&dialog);
    printers->setEditable(true);
    for (const std::string& name : EnumPrinters()) printers->addItem(QString::fromStdString(name));
    printers->setCurrentText(QString::fromStdString(device));
    printers->setMinimumContentsLength(40);
    form->addRow("Printer:", printers);
    form->addRow("", new QLabel("A CUPS printer, a file ending .pdf, or a printer port such as /dev/usb/lp0"));
    auto* count = new QSpinBox(&dialog);
    // A copy count of 0 is shown as 1, the lowest the box takes, and the ceiling of 999 fits a
    // WORD, so the cast below loses nothing.
    count->setRange(1, 999);
    count->setValue(copies ? copies : 1);
    form->addRow("Copies:", count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    device = printers->currentText().trimmed().toStdString();
    copies = static_cast<WORD>(count->value());
    return !device.empty();
}
}  // namespace

intptr_t CPrintDialog::DoModal() {
    Offered = EnumPrinters();
    std::string device;
    GetDefaultPrinter(device);
    // With a test driver active no window opens and the driver answers instead. It is given this
    // object, so Offered must be filled before this point.
    if (CTestDriver* d = CTestDriver::Active()) {
        if (!d->AnswerPrintDialog(*this, device)) return IDCANCEL;
    } else if (!AskPrinter(device, m_pd.nCopies)) {
        return IDCANCEL;
    }
    // A printer that cannot be opened is reported like a cancelled dialog.
    if (!Choose(device)) return IDCANCEL;
    return IDOK;
}
