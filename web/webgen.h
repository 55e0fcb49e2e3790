#pragma once
// The web generator's settings record ("WebGenSettings"); it also holds the FTP account of the
// multi-store exchange.
class CWebGenSettings {
public:
    // Reads the record again; a missing file is made with the defaults and gives false.
    bool Load();
};
extern CWebGenSettings WebGenSettings;
