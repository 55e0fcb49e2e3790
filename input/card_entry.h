#pragma once
// The windows that give the charge its card: "Enter Card" for a card keyed by hand, "Swipe
// Card" for a card-reader read, and "Credit Cards on File" for the three cards a customer keeps
// (chosen for a charge, or edited).
#include <cstdint>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "tender/card_charge.h"
#include "tender/swipe_read.h"

class CCCManual : public CDialog {
public:
    explicit CCCManual(CWnd* parent = nullptr);

    // Set before the run (a prefilled card, the card-present box); read after OK.
    CCardEntry Card;
    // Internet business: the box is captioned "Digital goods".
    bool DigitalGoods = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnMonth();
    void OnYear();
    void OnVerification();
    void OnCardPad();
    void ShowVerification();
    DECLARE_MESSAGE_MAP()
};

// How "Swipe Card" ended without a read.
constexpr int kSwipeTypeIn = 0;
constexpr int kSwipeOnFile = 1;
constexpr int kSwipeCancel = 2;

class CSwipe : public CDialog {
public:
    explicit CSwipe(CWnd* parent = nullptr);
    ~CSwipe() override;

    // The sale has a customer: "Card On File" shows.
    bool HasCustomer = false;
    // After OK: the read. Otherwise the choice (-1 when the window was closed otherwise).
    CCardRead Card;
    int Choice = -1;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnTypeIn();
    void OnCardOnFile();
    void OnCancelButton();
    void TakeChunk(const std::string& text);
    void ReadError(const std::string& problem);
    void Leave(int choice);

    CSwipeReader Reader;
    CEdit Box;
    CButtonST OnFileButton, TypeInButton, CancelButton;
    DECLARE_MESSAGE_MAP()
};
constexpr const char* kSwipeNow = "Swipe Card Now";

// Mode of "Credit Cards on File".
constexpr int kOnFileEdit = 0;
constexpr int kOnFileChoose = 1;

class COnFile : public CDialog {
public:
    explicit COnFile(CWnd* parent = nullptr);

    int Mode = kOnFileChoose;
    uint16_t CustomerNumber = 0;
    int ChosenSlot = -1;  // after OK in choosing mode

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCard(UINT id);
    void FillLabels();
    void EditSlot(int slot);

    CButtonST Cards[3];
    CButtonST Ok;
    DECLARE_MESSAGE_MAP()
};

// The label of a card on file: the name, the masked number and the expiry as MM/YY.
std::string CardOnFileLabel(const std::string& name, const std::string& maskedNumber, const std::string& expiry);
// Prefills an entry from a stored card: the masked number shows, the stored one stays behind
// it; the verification number is never kept, so it is asked again.
struct CCardOnFile;
class CCustomer;
void PrefillFromCardOnFile(CCardEntry& entry, const CCustomer& customer, int slot);
// Writes an entry into a stored card (the number in the clear: the store seals it).
void StoreCardOnFile(CCardOnFile& card, const CCardEntry& entry);
