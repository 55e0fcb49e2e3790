#pragma once
// The dashboard's track files: "TodaysTrack" (TTrack.txt) holds one block with today's running
// figures, "Track" (Track.txt) the blocks of past trading days, oldest first. A block is seven
// key-value lines, "<d>" to "</d>". Only register 1 writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

// When the track files were last updated; invalid 0.0 until then. User-interface thread only.
extern CDateTime LastTrackUpdate;

struct CTrackFigures {
    double SalesTotal = 0;
    int32_t SaleCount = 0;
    double Cost = 0;
    double LaborCost = 0;
    int32_t Customers = 0;
};

// A day as the blocks write it, the C locale's "%x" ("03/18/24") whatever the locale, and its
// abbreviated weekday ("%a", "Mon").
std::string TrackDateText(const CDateTime& day);
std::string TrackWeekdayText(const CDateTime& day);
// Reads a block's date back; invalid when it is not one.
CDateTime ParseTrackDate(const std::string& text);
std::string TrackBlock(const std::string& date, const CTrackFigures& figures);

// Today's figures from the sales and the time cards.
CTrackFigures TodaysTrackFigures();

// Moves a TodaysTrack of another day into Track (a day with no sales is dropped, and so is a
// day Track already ends with: a stop came between its append and TodaysTrack's rewrite).
// True when TodaysTrack may be rewritten for today: it is absent, today's, or its day is kept;
// false while its block could not reach Track, so that it is never lost.
bool RollTrackOver(const CDateTime& now);
// Rewrites TodaysTrack with today's block through a temporary file, so that a reader never
// finds it half written; false when it could not be written.
bool WriteTodaysTrack(const CTrackFigures& figures, const CDateTime& now);
// The full update: stamps LastTrackUpdate, rolls the previous day over and writes today's.
void UpdateTrack();
// TodaysTrack's sales total and labor cost, only when it holds today's block.
bool ReadTodaysTrack(const CDateTime& now, double& salesTotal, double& laborCost);

// The tail of Track as the graph shows it.
struct CTrackHistory {
    std::vector<int32_t> Sales, Labor;  // bar values per past day, oldest first
    int32_t Matched = 0;                // past days on today's weekday
    double SalesHigh = 0, SalesLow = 99999.0, SalesAverage = 0;
    double LaborHigh = 0, LaborLow = 99999.0, LaborAverage = 0;
    int32_t CustomerHigh = 0, CustomerLow = 99999, CustomerAverage = 0;
};
// Reads from 67 bytes a column before the end and keeps the most recent blocks that fit beside
// today (columns − 1, at most 255); the weekday figures are those of today's weekday (0 Sunday).
CTrackHistory ReadTrackHistory(int columns, int weekday);
