#pragma once
// Reading printed barcodes back as a scanner would: zbarimg (zbar-tools) over a picture, and
// pdftoppm (poppler-utils) to make a picture of a PDF page. Tests skip the scan where zbarimg
// is not installed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace barcode_scan {
// Runs a program found on PATH with its arguments; its standard output, and whether it ran
// and exited with 0.
inline bool RunProgram(const std::vector<std::string>& args, std::string& output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    output.clear();
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace barcode_scan

inline bool BarcodeScannerInstalled() {
    std::string out;
    return barcode_scan::RunProgram({"zbarimg", "--version"}, out);
}

// What zbarimg reads in the picture, one "TYPE:data" a line without the last line feed; empty
// when it reads nothing.
inline std::string ScanBarcodes(const std::string& picture) {
    std::string out;
    barcode_scan::RunProgram({"zbarimg", "--nodbus", "-q", picture}, out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Page page (1-based) of a PDF as a PNG at dpi dots per inch; false when pdftoppm fails.
inline bool PdfPageToPng(const std::string& pdf, int page, int dpi, const std::string& png) {
    std::string prefix = png.size() > 4 ? png.substr(0, png.size() - 4) : png;
    std::string out;
    return barcode_scan::RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                                     std::to_string(page), "-png", "-singlefile", pdf, prefix},
                                    out);
}
