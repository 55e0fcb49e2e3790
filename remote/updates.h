#pragma once
// The product update numbers: the main store's published list, a remote store's applied ring
// and the command status file ("tlrCommandStatus.txt") that tells the remote stores which
// numbers are out. Numbers run 1-15, then 0, then 1 again.
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kCommandStatusFile = "tlrCommandStatus.txt";
std::string StatusFileLocal();
std::string StatusFileRemote();
std::string UpdateFileRemote(uint8_t number);

// WriteCommandStatus (remote/product_send.h) writes the local file whole, through a temporary
// name; false stops the send, so that an older file never goes out in its place.
// Records a sent number and moves the update number on; saves the store settings.
bool AddPublishedUpdate(uint8_t number);
// The next number to fetch from the local command status file; false when there is none.
bool GetNextUpdate(uint8_t& number);
// Records a number as applied (or given up); saves the store settings.
bool AddAppliedUpdate(uint8_t number);
// Counts a failed download of the number waiting for the ring's next slot; returns the count.
int AddUpdateFailure();

// The numbers of a PUID value in publishing order, oldest first, with the 0 that the status
// file leaves out put back between a 15 and a following number; false when a token is no
// number 0-15.
bool PublishedOrder(const std::string& puid, std::vector<uint8_t>& order);
// The number after the last applied one; none (-1) for the ring all 0 at position 0.
int NextToFetch(const std::vector<uint8_t>& order, int lastApplied);
