#pragma once
// The menu bars that show the shop's words: when one of these windows opens it hands its menu
// to its function here, which puts the words of the term table into the items (some joined by
// a format) and deletes the commands that do not belong in that window. The words are taken
// once; a term changed later shows the next time the window opens.
class CMenu;

// The "Manager Control" dashboard, menu 194.
void ApplyTermsToManagerMenu(CMenu* menu);
// The register screen, menu 505.
void ApplyTermsToRegisterMenu(CMenu* menu);
// The "Report Center", menu 489.
void ApplyTermsToReportMenu(CMenu* menu);
// The product windows ("Product Edit", "Define Bulk Product", "Define a Case", "Define Combo
// Kits"), menu 225.
void ApplyTermsToProductMenu(CMenu* menu);
