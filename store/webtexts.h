#pragma once
// "WS" (WS.tlr): the product information texts that the About box and the Help Center show,
// exactly 2,400 bytes with no header. The file keeps them in another order than memory does:
//
//   file offset  width  text
//        0         80   product name
//       80       1000   contact information
//     1080       1000   advertisement
//     2080         80   e-mail address
//     2160         80   web site address
//     2240         80   instant-messaging (AIM) name
//     2320         80   forum address
#include <cstddef>
#include <cstdint>

constexpr size_t kWsFileSize = 2400;

#pragma pack(push, 1)
class CWsTexts {
public:
    char ProductName[80];
    char Email[80];
    char Website[80];
    char Advertisement[1000];
    char ContactInfo[1000];
    char Aim[80];
    char Forum[80];

    // The built-in texts, shown until the file is read and whenever it is missing.
    CWsTexts();

    // Replaces the texts with the file's when the file opens; otherwise they stay.
    void Load();
    // Writes the texts over the whole file; when it cannot be opened nothing is written.
    void Save();
};
#pragma pack(pop)
static_assert(sizeof(CWsTexts) == kWsFileSize);

extern CWsTexts WsTexts;
