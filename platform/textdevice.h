#pragma once
// The text device of a receipt printer spoken to in ESC/POS (see platform/printer.h): collects
// a document's text by rows and columns and gives the bytes to send.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CTextDevice {
public:
    static constexpr int kDpi = 203;
    static constexpr int kCharWidth = 12;
    static constexpr int kCharHeight = 24;
    static constexpr int kWidth = 576;
    static constexpr int kHeight = 24000;

    void StartDoc();
    void StartPage();
    void TextOut(int x, int y, const std::string& text, int weight, const std::string& face);
    // dots: cx x cy, row by row, 1 for black.
    void Picture(int x, int y, int cx, int cy, const std::vector<uint8_t>& dots);
    void EndPage();
    // The document's bytes; the device is empty again afterwards.
    std::string EndDoc();

private:
    struct Row {
        std::string Text;
        bool Bold = false;
    };
    struct Page {
        std::string Kicks;               // drawer kicks, sent before the page's rows
        std::map<int, Row> Rows;
        std::map<int, std::string> Rasters;  // GS v 0 images by the row they start at
        std::map<int, int> RasterRows;       // rows each image covers
    };
    Page Current;
    std::string Bytes;
    bool Bold = false;
    bool PageOpen = false;
};
