/*
 * Resolves a port name to a Linux device path and sends bytes there. The name is trimmed and
 * lowercased, looked up in the map file, and given its built-in device only when the file yields
 * no path. The file is read afresh on each lookup, so an edit counts from the next call on.
 * Writing opens, appends and closes within one call, so no descriptor is kept.
 */
#include "platform/devicemap.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "platform/program.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string MappedPath(const std::string& name) {
    std::ifstream in(GetProgramFolder() + kDeviceMapFile);
    std::string line;
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The first matching line decides, even with nothing after its equals sign; DevicePath
        // then takes the usual path.
        if (Lower(Trim(line.substr(0, equals))) == name) return Trim(line.substr(equals + 1));
    }
    return "";
}

std::string UsualPath(const std::string& name) {
    if (name == "prn") return "/dev/lp0";
    if (name.size() > 3 && name.compare(0, 3, "com") == 0) {
        unsigned number = 0;
        const char* first = name.data() + 3;
        const char* last = name.data() + name.size();
        auto [end, error] = std::from_chars(first, last, number);
        // Everything after "com" must be digits: "com3" gives /dev/ttyS2, while "com3x" and "com0"
        // give nothing.
        if (error == std::errc() && end == last && number >= 1 && number <= 256)
            return "/dev/ttyS" + std::to_string(number - 1);
    }
    return "";
}

}  // namespace

std::string DevicePath(const std::string& name) {
    const std::string key = Lower(Trim(name));
    if (key.empty()) return "";
    std::string mapped = MappedPath(key);
    return mapped.empty() ? UsualPath(key) : mapped;
}

bool WriteToDevice(const std::string& name, const void* bytes, size_t count) {
    const std::string path = DevicePath(name);
    return !path.empty() && AppendToDevice(path, bytes, count);
}

bool AppendToDevice(const std::string& path, const void* bytes, size_t count) {
    // O_NOCTTY keeps a serial line from becoming the controlling terminal of the process.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const auto* p = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, p + done, count - done);
        // A signal before any byte went out is no failure, and a short write goes on from done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && done == count;
}
