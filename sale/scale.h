#pragma once
// The serial scale: one weight asked with "W" and a carriage return, answered as text such as
// "  1.25 LB\r\n". Callers test LocalSet.ScalePort (0: no scale) before they ask.
#include <string>

constexpr const char* kScaleStateFailed = "Cannot Configure Communication Port for scale";
constexpr const char* kScaleTimeoutsFailed = "Cannot Configure Communication Timeouts for scale";
// A scale that keeps talking is cut off after this much of its reply, or this long.
constexpr size_t kScaleReplyLimit = 256;
constexpr int kScaleReplyMilliseconds = 1000;

// The weight in a reply: the number before the first line feed, "LB" taken out; 0 for a reply
// without a line feed or without a number.
double ParseScaleReply(const std::string& reply);
// Asks the scale on "com<ScalePort>" for a weight; 0 when the port cannot be opened or set up,
// or the reply holds no weight.
double ReadScale();
