#pragma once
// The custom COM device: a shop's own device on a serial port (a dispenser, a signal light)
// that takes one command byte per product sold. CHead::SendCustomCom (store/head.h) sends one.
#include <cstdint>

class CSaleRecord;

constexpr const char* kCustomComError = "Custom COM error";
constexpr uint8_t kCustomComEnd = 255;
// Bit of CLocalSet::DeviceFlags: this register sends the command bytes of its sales.
constexpr uint8_t kDeviceCustomComSend = 0x01;

// After a sale is finished, on a register whose switch is on: the command byte of every line's
// product in line order, then the end byte when any went out.
void SendSaleCustomCom(const CSaleRecord& sale);
