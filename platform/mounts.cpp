/*
 * Reads the system's mount table and picks out the network shares. Each line is split at blanks
 * into source, mount point and type; lines that fall short or have another type are skipped, and a
 * table that cannot be opened gives an empty list.
 */
#include "platform/mounts.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

bool IsNetworkType(const std::string& type) {
    for (const char* network : {"cifs", "smb3", "smbfs", "nfs", "nfs4"})
        if (type == network) return true;
    return false;
}

// The table writes a blank, tab, newline and backslash in a field as \040, \011, \012, \134.
std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash counts only with three octal digits after it, else it is copied as it
        // stands: \040 gives 32, a blank.
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           field.substr(i + 1, 3).find_first_not_of("01234567") == std::string::npos;
        if (octal) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::vector<CNetworkMount> ParseNetworkMounts(const std::string& table) {
    std::vector<CNetworkMount> mounts;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string source, point, type;
        if (!(fields >> source >> point >> type) || !IsNetworkType(type)) continue;
        // Unescaping waits until the line is split, or a blank in a path would break its field in
        // two.
        CNetworkMount mount{Unescape(source), Unescape(point), type};
        if (mount.MountPoint.empty() || mount.MountPoint.back() != '/') mount.MountPoint += '/';
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

std::vector<CNetworkMount> ListNetworkMounts() {
    std::ifstream in("/proc/self/mounts");
    if (!in) return {};
    return ParseNetworkMounts(std::string(std::istreambuf_iterator<char>(in), {}));
}
