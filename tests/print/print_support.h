#pragma once
// Print tests: a receipt printer on a device file in the test's folder, attached to the print
// context, and the bytes it received.
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"

class PrintTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Device = Root + "receipt-printer";
        WriteText(Device, "");
        SetStartupDefaultPrinter("");
        PrintContext.ClipBox = {};
        PrintContext.X = PrintContext.Y = 0;
        PrintContext.LineHeight = 1;
        PrintContext.FontSize = 9;
        SetFieldText(PrintContext.FontFace, "Courier New");
        Plain.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
        PrintContext.Dc.SelectObject(&Plain);
    }
    void TearDown() override {
        DeletePrinterDC(PrintContext.Dc.Detach());
        DataFolderTest::TearDown();
    }
    // Attaches the device file, starts a document and a page as the roll entries do.
    void StartRoll(const std::string& device = "") {
        ASSERT_TRUE(PrintContext.Dc.Attach(CreatePrinterDC(device.empty() ? Device : device)));
        DOCINFO info;
        info.lpszDocName = "Receipt";
        ASSERT_GT(PrintContext.Dc.StartDoc(&info), 0);
        PrintContext.Dc.StartPage();
        PrintContext.Dc.GetClipBox(&PrintContext.ClipBox);
    }
    void EndRoll() {
        PrintContext.Dc.EndPage();
        PrintContext.Dc.EndDoc();
    }
    // What the device file holds after the reset and code page bytes, as text.
    std::string Printed() const {
        const std::string all = ReadText(Device);
        return all.rfind("\x1b@\x1bt\x10", 0) == 0 ? all.substr(5) : all;
    }
    // The local settings record as stored.
    CLocalSet StoredLocalSet() const {
        CLocalSet stored;
        const auto bytes = ReadBytes(Root + "LocalFileNames.plf");
        if (bytes.size() == sizeof stored) std::memcpy(static_cast<void*>(&stored), bytes.data(), sizeof stored);
        return stored;
    }
    std::string Device;
    CFont Plain;
};
