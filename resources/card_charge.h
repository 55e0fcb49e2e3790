#pragma once
// The card charging windows: "Processing", "Enter Card", "Swipe Card" and "Credit Cards on File",
// and the pictures they show.
#include "platform/wintypes.h"

// ---- "Processing" ----
constexpr UINT IDD_CHARGE = 248;
constexpr int IDC_CHG_STATUS = 3401;
constexpr int IDC_CHG_CLOSE = 3402;
constexpr int IDC_CHG_ANIMATION = 3403;
constexpr int IDC_CHG_ADDRESS = 3404;
constexpr int IDC_CHG_CARDCODE = 3405;

// The animation played while an exchange runs: resource 106, its frames as pictures.
constexpr UINT IDR_PROCESSING = 106;
constexpr UINT IDI_PROCESSING_FRAME = 3490;  // 3490-3497
constexpr int kProcessingFrames = 8;
constexpr UINT kProcessingFrameMs = 120;

// ---- "Enter Card" ----
constexpr UINT IDD_CCMANUAL = 249;
constexpr int IDC_CCM_NUMBER = 3410;
constexpr int IDC_CCM_PAD = 3411;
constexpr int IDC_CCM_MONTH = 3412;
constexpr int IDC_CCM_YEAR = 3413;
constexpr int IDC_CCM_VERIFY = 3414;
constexpr int IDC_CCM_NAME = 3415;
constexpr int IDC_CCM_POSTAL = 3416;
constexpr int IDC_CCM_STREET = 3417;
constexpr int IDC_CCM_PRESENT = 3418;

// ---- "Swipe Card" ----
constexpr UINT IDD_SWIPE = 250;
constexpr int IDC_SWP_STATUS = 3420;
constexpr int IDC_SWP_BOX = 3421;
constexpr int IDC_SWP_ONFILE = 3422;
constexpr int IDC_SWP_ONFILE_LABEL = 3423;
constexpr int IDC_SWP_TYPEIN = 3424;
constexpr int IDC_SWP_TYPEIN_LABEL = 3425;

// ---- "Credit Cards on File" ----
constexpr UINT IDD_ONFILE = 251;
constexpr int IDC_ONF_CARD = 3430;   // 3430-3432: "CC 1" to "CC 3"
constexpr int IDC_ONF_LABEL = 3433;  // 3433-3435: their labels

// Pictures of the card windows.
constexpr UINT IDI_CARD_ON_FILE = 3480;
constexpr UINT IDI_TYPE_IN_CARD = 3481;
constexpr UINT IDI_STORED_CARD = 3482;
constexpr UINT IDI_CARDS_DONE = 3483;
