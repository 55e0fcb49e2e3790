#include "store/localset.h"

#include <cstring>
#include <string_view>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"

CLocalSet LocalSet;

namespace {

constexpr const char* kLocalFileName = "LocalFileNames.plf";

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool WriteRecord(CFile& file, const CLocalSet& record) {
    file.SeekToBegin();
    bool ok = file.Write(&record, sizeof record);
    file.Close();
    return ok;
}

// Writes the whole record over the start of the file at path, creating the file only when it
// is missing. Returns the cause of the failed open or write, 0 when written.
int SaveRecord(const std::string& path, const CLocalSet& record) {
    CFile file;
    int cause = 0;
    if (!file.Open(path, OpenFlags::Write, &cause) &&
        (cause != FileCause::NotFound || !file.Open(path, OpenFlags::CreateWrite, &cause)))
        return cause;
    if (WriteRecord(file, record)) return 0;
    return file.LastCause() ? file.LastCause() : FileCause::Generic;
}

// The first start makes these beside the program (under the current folder, which the start-up
// sets to the program folder).
void CreateDataFolders(const std::string& programFolder) {
    for (const char* folder : {"tlr", "WebGen", "Pics", "Slides", "tlr/shortage", "tlr/PO"})
        CreateFolder(programFolder + folder);
}

// Whether this computer may write in a data folder that is there: a read-only share, folder or
// store settings file must not be taken for a missing database. A file made and removed at once
// tells, since only writing tells it on a network share.
bool CannotWrite(const std::string& folder, int headCause) {
    if (headCause == FileCause::AccessDenied) return true;
    if (headCause != 0 && headCause != FileCause::NotFound) return false;
    if (!FolderExists(folder)) return false;
    const std::string probe = folder + ".write-check.tmp";
    CFile file;
    int cause = 0;
    if (file.Open(probe, OpenFlags::CreateWrite, &cause)) {
        file.Close();
        RemoveFile(probe);
        return false;
    }
    return cause == FileCause::AccessDenied;
}

std::string CannotWriteText(const std::string& folder) {
    return "The data folder cannot be written:\n\n" + folder +
           "\n\nThis computer may read it but not change it (the folder, or Retail.pos in it, is read-only). "
           "Let it be written, then start the program again.";
}

}  // namespace

CLocalSet::CLocalSet() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    CashierLogInTime = CDateTime{};
    LastZOutTime = CDateTime{};
    SetDefaults();
}

void CLocalSet::SetDefaults() {
    static const uint8_t kFunctionButtons[14] = {3, 4, 2, 16, 12, 9, 20, 15, 26, 23, 37, 38, 39, 40};
    Version = kLocalSetVersion;
    MustSelectSalesperson = 0;
    SecurityOn = 0;
    CashierFlags = 5;
    ListFlags = 32;
    ScreenFlags = 0;
    DeviceFlags = 0;
    DrawerKind = 0;
    DrawerPort = 1;
    RollStyle = 0;
    RegisterNumber = 0;
    Cashier = 0;
    PoleKind = 0;
    PolePort = 0;
    PoleLines = 0;
    LineWidth = 30;
    Salesperson = 0;
    CategoryColumns = 1;
    SecurityLevel = 0;
    SecurityUser = 0;
    ServicePreset = 0;
    KitchenPreset = 0;
    CallerIdPort = 1;
    AfterSaleWindow = 0;
    TableArea = 1;
    ScalePort = 0;
    std::memset(Reserved28, 0, sizeof Reserved28);
    ZOutStart = 0;
    std::memset(Reserved36, 0, sizeof Reserved36);
    std::memset(Copies, 0, sizeof Copies);
    std::memset(PrinterStyle, 0, sizeof PrinterStyle);
    PrinterStyle[1] = 1;
    std::memset(ItemSelection, 0, sizeof ItemSelection);
    ItemSelection[1] = 2;
    std::memset(SlotOption, 0, sizeof SlotOption);
    EscPosHeader[0] = 0;
    std::memcpy(FunctionButtons, kFunctionButtons, sizeof FunctionButtons);
    CurrentInvoice = 0;
    DrawerStart = 0;
    SetFieldText(CardUserId, "User1");
    SetFieldText(LocalFilePath, "");
    SetFieldText(DataFolder, "");
    SetFieldText(CardFolder, " *** NOT SELECTED ***");
    for (auto& font : SlotFont) SetFieldText(font, "Courier New");
    for (auto& device : SlotDevice) SetFieldText(device, "");
    for (auto& driver : SlotDriver) SetFieldText(driver, "");
    for (auto& port : SlotPort) SetFieldText(port, "");
    SetFieldText(ScreenFont, "Arial");
    SetFieldText(CompanyFont, "Arial");
    SetFieldText(ReportFont, "Arial");
    CashierLogInTime = CDateTime::Now();
    LastZOutTime = CDateTime::Now();
}

bool CLocalSet::Load() {
    const std::string program = ::GetProgramFolder();
    const std::string path = program + kLocalFileName;
    const std::string localData = ReplaceAll(path, kLocalFileName, "tlr/");

    CFile file;
    int cause = 0;
    if (!file.Open(path, OpenFlags::ReadWrite, &cause)) {
        // Only a first start creates the file; any other failure keeps what is stored.
        if (cause != FileCause::NotFound) {
            AfxMessageBox("Unable to open file:'" + path + "'\n\nIn: CLocalSet::Load()\n\n" + CFile::CauseText(cause));
            return true;
        }
        if (!file.Open(path, OpenFlags::CreateWrite, &cause)) {
            AfxMessageBox("Unable to save or create file:'" + path + "'\n\nIn: CLocalSet::Load()\n\n" + CFile::CauseText(cause));
            return true;
        }
        SetFieldText(LocalFilePath, path);
        SetFieldText(DataFolder, localData);
        WriteRecord(file, *this);
        CreateDataFolders(program);
        SecurityLevel = 0;
        return false;
    }

    file.Read(this, sizeof *this);  // a shorter file keeps the defaults for the rest
    SetFieldText(LocalFilePath, path);
    WriteRecord(file, *this);

    auto headCause = [this] {
        CFile head;
        return OpenFile(head, GetFileName("Head"), OpenFlags::ReadWrite);
    };
    auto readOnly = [this](int headOpen) {
        if (!CannotWrite(GetDataFolder(), headOpen)) return false;
        AfxMessageBox(CannotWriteText(GetDataFolder()), MB_ICONSTOP);
        return true;
    };
    int headOpen = headCause();
    if (readOnly(headOpen)) return true;
    if (headOpen != 0) {
        SetFieldText(DataFolder, localData);
        Save();
        headOpen = headCause();
        if (readOnly(headOpen)) return true;
        if (headOpen != 0) {
            int answer = AfxMessageBox(
                "Unable to locate database.\n\nCreate a new database?\n\nYes - Create a new database\n\nNo - Quit\n\n",
                MB_YESNO);
            if (answer != IDYES) return true;
            // Both paths are already those of a new database; the record is written in place.
            Save();
            CreateDataFolders(program);
        }
    }
    SecurityLevel = 0;
    return false;
}

void CLocalSet::Save() {
    const std::string path = FieldText(LocalFilePath);
    if (int cause = SaveRecord(path, *this); cause != 0) {
        std::string reason = CFile::CauseText(cause).substr(0, 200);
        AfxMessageBox("Unable to save or create file:'" + path + "'\n\nIn: CLocalSet::Save()\n\n" + reason);
    }
}

void CLocalSet::SetDataFolder(const std::string& path) {
    SetFieldText(DataFolder, path);
    if (SaveRecord(FieldText(LocalFilePath), *this) != 0) AfxMessageBox("Unable to save file:LocalFileNames.plf");
}
