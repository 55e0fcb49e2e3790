#pragma once
// "Backorders": the current sale's lines on backorder.
void RunBackorder();
