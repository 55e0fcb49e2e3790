#pragma once
// The application object: the single-instance guard, the main window run modally, and the
// exit code of the process.
class CKestrelApp {
public:
    // Runs the whole program; returns the process's exit code.
    int InitInstance();
};

extern CKestrelApp App;
