// tillora-master-password: the installation tool that sets, or with an empty entry removes,
// the master password of the Tillora beside it (or of the program folder given). The password
// is read from the terminal without echo, twice; only its hash is stored, owner-only.
#include <cstdio>
#include <string>

#include "platform/crypto.h"
#include "platform/owner_file.h"
#include "platform/program.h"
#include "store/master_password.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [program folder]\n", argv[0]);
        return 2;
    }
    if (argc == 2) {
        std::string folder = argv[1];
        if (folder.empty() || folder.back() != '/') folder += '/';
        if (!FolderExists(folder)) {
            std::fprintf(stderr, "No such folder: %s\n", folder.c_str());
            return 2;
        }
        SetProgramFolder(folder);
    }
    std::string first, second;
    if (!ReadHiddenLine("New master password (empty removes it): ", first) ||
        !ReadHiddenLine("Confirm master password: ", second)) {
        std::fprintf(stderr, "No change made.\n");
        return 1;
    }
    const bool same = first == second;
    WipeText(second);
    if (!same) {
        WipeText(first);
        std::fprintf(stderr, "The two entries differ. No change made.\n");
        return 1;
    }
    const bool removing = first.empty();
    const bool ok = SetMasterPassword(first);
    WipeText(first);
    if (!ok) {
        std::fprintf(stderr, "Could not store the master password in %s\n", MasterPasswordPath().c_str());
        return 1;
    }
    std::fprintf(stderr, removing ? "Master password removed.\n" : "Master password set.\n");
    return 0;
}
