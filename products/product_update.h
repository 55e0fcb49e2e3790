#pragma once
// The product update file the main store sends to its remote stores: a key-value text with a
// header and one block of lines per listed product, in the Remote folder beside the data folder
// under the current update number.
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/products.h"

// The block of one product, from its "PS" line to "PE 0".
std::string ProductUpdateBlock(const CProduct& product);
// The whole file for the listed item numbers: the header (the count is the number of rows),
// then the block of each row's product, each product once; rows that find none are passed by.
// messages gets what the product files had to say ("" when nothing).
std::string ProductUpdateText(const std::vector<std::string>& itemNumbers, const std::string& stores,
                              const CDateTime& now, std::string& messages);

constexpr const char* kUpdateFileNotMade = "The product update file could not be made.";
constexpr const char* kUpdateFileNotWritten = "The product update file could not be written.";
// Writes the file of the current update number; it takes the place of an older one only when
// whole. False when it could not be written (nothing must be sent then), messages saying why;
// true with any messages of the product files that must still be shown.
bool WriteProductUpdateFile(const std::vector<std::string>& itemNumbers, const std::string& stores,
                            std::string& messages);
