#pragma once
// What the program shell gives the folders below it. The program installs it all once at
// start, before the main window opens.

// The shell's own services: the sale engine's commands on the main window, the on-screen
// keyboard and the progress window.
void InstallAppServices();
// Every folder's services, the shell's last.
void InstallShellServices();
