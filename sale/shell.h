#pragma once
// What the sale engine's windows ask of the program shell above them: the main window's
// sale commands, its printing and e-mailed reports, the register's refresh and the calculator.
// The shell gives them when it starts; until then each does nothing.
#include <functional>
#include <utility>

class CWnd;

struct CSaleShell {
    std::function<void()> VoidThisSale;
    std::function<void()> EditThisSale;
    std::function<void(int slot)> PrintOnPrinter;
    std::function<void()> PrintOnAllPrinters;
    std::function<void(int line, float change)> PrintCorrectionOnPrinters;
    std::function<void()> EmailReports;
    std::function<void(CWnd* parent)> ShowOptimizePoints;
    std::function<void()> RefreshRegisterSale;
    std::function<void()> OpenCalculator;
    std::function<void()> OpenSaleApplication;
};

// One for the process; a function so that the shell may fill it while statics start.
CSaleShell& SaleShell();

// Runs the shell's service with the arguments when it has been given.
template <class Service, class... Args>
void AskShell(const Service& service, Args&&... args) {
    if (service) service(std::forward<Args>(args)...);
}
