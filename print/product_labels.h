#pragma once
// Product labels for the products a list shows, on the product label printer (slot 7).
#include <cstdint>
#include <string>
#include <vector>

class CListCtrl;

// The list's rows carry the item number in the column given. Asks the number of copies and the
// label format first.
void PrintListedProductLabels(const CListCtrl& list, int productColumn);

// The number of copies and the label format of a product label job, asked with the shell's
// prompts (they sit above the printing); false when the user cancels. The sale engine gives it
// at start; until then the job says it is not available.
using ProductLabelPrompt = bool (*)(int32_t& copies, int16_t& format);
void SetProductLabelPrompt(ProductLabelPrompt prompt);
// Asks the copies and the format with the prompt given; false when the user cancels.
bool AskProductLabelJob(int32_t& copies, int16_t& format);
// The labels of one product record as it stands, a page each, in the format 0-2, its fonts of
// the weight given; nothing at all for no copies. noPrinter: shown when there is no printer.
struct CProduct;
void PrintProductRecordLabels(const CProduct& product, int32_t copies, int16_t format, const std::string& noPrinter,
                              int weight);
// The labels of one product a page each, copies times per product, in the product label
// format 0-2; item numbers that no product has print nothing.
void PrintProductLabels(const std::vector<std::string>& itemNumbers, int32_t copies, int16_t format);
