/*
 * Runs a Python FTP server as a child process for as long as the CFtpTestServer object lives. The
 * constructor forks; the child turns the options into arguments and becomes the server, while the
 * parent waits for its port. The destructor stops the child, and Commands reads the log it leaves
 * in the folder.
 */
#include "support/ftp_support.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

CFtpTestServer::CFtpTestServer(const std::string& folder, const std::string& password, const Options& options)
    : Folder(folder) {
    fs::create_directories(Folder + "/root");
    const std::string script = TILLORA_TEST_SUPPORT_DIR "/ftp_server.py";
    Pid = fork();
    if (Pid == 0) {
        // Debian's own interpreter: the distribution's pyftpdlib is installed for it.
        std::vector<const char*> args = {"/usr/bin/python3", script.c_str(), Folder.c_str(), "--user", "shop",
                                         "--password", password.c_str(), "--lifetime", "60"};
        // An untrusted certificate still needs TLS, so UntrustedTls alone passes both flags.
        if (options.Tls || options.UntrustedTls) args.push_back("--tls");
        if (options.UntrustedTls) args.push_back("--untrusted");
        if (options.TlsRequired) args.push_back("--tls-required");
        if (options.TlsRefused) args.push_back("--tls-refused");
        const std::pair<const char*, const std::string*> misbehave[] = {{"--refuse-download", &options.RefuseDownload},
                                                                      {"--drop-download", &options.DropDownload},
                                                                      {"--stall-download", &options.StallDownload}};
        for (const auto& [flag, name] : misbehave) {
            // An empty name means this misbehaviour isn't wanted.
            if (name->empty()) continue;
            args.push_back(flag);
            args.push_back(name->c_str());
        }
        args.push_back(nullptr);
        const std::string log = Folder + "/server.log";
        // Errors are appended so that opening the log a second time doesn't empty it.
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(126);
        execv("/usr/bin/python3", const_cast<char* const*>(args.data()));
        // Reached only when execv fails. _exit ends the child without running the exit handlers or
        // flushing the buffers copied from the test.
        _exit(127);
    }
    ListenPort = WaitForServerPort(Folder, Pid);
}

CFtpTestServer::~CFtpTestServer() {
    // kill with 0 or -1 would signal a whole group of processes, the test included.
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    int status = 0;
    // Waiting collects the ended child, which would otherwise remain as a zombie.
    waitpid(Pid, &status, 0);
}

std::string CFtpTestServer::Commands() const {
    return fs::exists(Folder + "/commands.log") ? ReadText(Folder + "/commands.log") : "";
}
