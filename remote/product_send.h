#pragma once
// The exchange's steps of sending the product update file to the remote stores, as the
// "Products" window's send command takes them.
#include <string>

class CWnd;

// The store picker ("Store Select"): "ALL", or the chosen store numbers each after a comma with
// a closing comma; "" when cancelled.
std::string ChooseUpdateStores(CWnd* parent);
// Writes the local command status file for the current update number; false when not written.
bool WriteCommandStatus();
// Uploads the product update file, then the command status file; the update number moves on
// only after both are up. The steps show as the status window's caption.
bool SendProductUpdate(CWnd* statusWindow);
