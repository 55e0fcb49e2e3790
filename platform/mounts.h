#pragma once
// The network shares mounted on this computer: where a server's shared folders show up.
#include <string>
#include <vector>

struct CNetworkMount {
    std::string Source;      // "//server/share" or "server:/export"
    std::string MountPoint;  // ends with '/'
    std::string Type;        // "cifs", "smb3", "smbfs", "nfs" or "nfs4"
};

// The CIFS, SMB and NFS mounts of the system's mount table, in the order mounted.
std::vector<CNetworkMount> ListNetworkMounts();
// The same out of a mount table's text, in the form of /proc/self/mounts.
std::vector<CNetworkMount> ParseNetworkMounts(const std::string& table);
