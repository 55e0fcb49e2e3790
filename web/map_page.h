#pragma once
// "Map.html": a page in the program folder that asks the web map service for the driving
// directions from the shop to an address, opened with the desktop's web browser.
#include <string>

// address + ", " + city + ", " + state + " " + postal code, then WriteMapPage.
void ShowAddressMap(const std::string& address, const std::string& city, const std::string& state,
                    const std::string& postalCode);
// Writes the page anew and opens it; a page that cannot be written sounds a low tone.
void WriteMapPage(const std::string& destination);
// The page's text (code page 1252), from the shop's address to the destination.
std::string MapPageText(const std::string& start, const std::string& destination, const std::string& key);

// The shop's map service key: 86 letters, digits, "-" and "_", kept in "MapKey.tlr" in the
// data folder. Empty when none is kept.
constexpr size_t kMapKeyLength = 86;
bool IsMapKey(const std::string& key);
std::string LoadMapKey();
// An empty key removes the stored one; false for a key that is refused or cannot be stored.
[[nodiscard]] bool SaveMapKey(const std::string& key);
