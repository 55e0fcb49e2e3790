/*
 * Connects to an FTP server over a plain socket, waits for its greeting, sends FEAT and reports
 * whether the reply names AUTH, along with the numeric address reached. AskFtpFeatures tries the
 * resolved addresses in turn through ConnectTo, then reads each reply through one CReplyReader,
 * which must live as long as the talk because it holds bytes received ahead. The socket stays
 * non-blocking throughout, so waits are done in poll, bounded by the caller's seconds.
 */
#include "platform/ftp_features.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// A reply longer than this is no FTP server's feature list.
constexpr size_t kReplyMax = 64 * 1024;

using Clock = std::chrono::steady_clock;

// Kept within 0 to 1000000 for poll: a negative time-out would make it wait without end, and a
// large one might not fit an int.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left > 1000000 ? 1000000 : left);
}

// Connects without blocking for longer than the time given; -1 when it cannot, with timedOut
// set when the time ran out.
int ConnectTo(const addrinfo& address, long seconds, bool& timedOut) {
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
    if (fd < 0) return -1;
    if (connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        const int ready = poll(&wait, 1, static_cast<int>(seconds * 1000));
        // Stays set once an address has timed out, even if a later one is refused at once, so the
        // caller's failure text says "timed out".
        timedOut = timedOut || ready == 0;
        // A writable socket only means that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        if (ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
    }
    close(fd);
    return -1;
}

class CReplyReader {
public:
    CReplyReader(int fd, long seconds) : Fd(fd), Seconds(seconds) {}

    // One reply, all its lines; its three-digit code, or 0 when none came whole in time.
    int Read(std::string& text) {
        text.clear();
        // One deadline for the whole reply, so a server that trickles out lines cannot stretch the
        // wait.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(Seconds);
        std::string line;
        if (!ReadLine(line, deadline) || line.size() < 3) return 0;
        const std::string code = line.substr(0, 3);
        text = line + "\n";
        // "123-" opens a reply of several lines, which ends with a line that starts "123 ".
        if (line.size() > 3 && line[3] == '-') {
            do {
                if (!ReadLine(line, deadline) || text.size() > kReplyMax) return 0;
                // Of "211-Features", " AUTH TLS", "211 End" the first two keep the loop going and
                // the third ends it; a bare "211" ends it too.
                text += line + "\n";
            } while (!(line.size() >= 4 && line.compare(0, 3, code) == 0 && line[3] == ' ') && line != code);
        }
        // Checked before std::stoi, which would throw on text that is no number.
        if (code[0] < '1' || code[0] > '5' || code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9')
            return 0;
        return std::stoi(code);
    }

private:
    bool ReadLine(std::string& line, Clock::time_point deadline) {
        line.clear();
        for (;;) {
            // Bytes already received are used first: one recv may bring several lines, and what
            // follows the first stays in Buffer for the next call.
            const size_t end = Buffer.find('\n');
            if (end != std::string::npos) {
                line = Buffer.substr(0, end);
                Buffer.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            if (Buffer.size() > kReplyMax) return false;
            pollfd wait{Fd, POLLIN, 0};
            if (poll(&wait, 1, MillisecondsLeft(deadline)) != 1) return false;
            char chunk[4096];
            const ssize_t got = recv(Fd, chunk, sizeof chunk, 0);
            // Zero means the server closed the connection; an unfinished last line is dropped.
            if (got <= 0) return false;
            Buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    int Fd;
    long Seconds;
    std::string Buffer;
};

// True only when the whole line was taken by one send; MSG_NOSIGNAL turns a closed connection into
// a failure instead of a SIGPIPE that could end the program.
bool SendLine(int fd, const std::string& line) {
    const std::string text = line + "\r\n";
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string NumericAddress(const sockaddr* address, socklen_t size) {
    char text[NI_MAXHOST] = {};
    if (getnameinfo(address, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) return "";
    return text;
}

// A feature line of FEAT's list (" AUTH TLS", " AUTH TLS;SSL") naming AUTH.
bool NamesAuth(const std::string& reply) {
    size_t start = 0;
    while (start < reply.size()) {
        size_t end = reply.find('\n', start);
        if (end == std::string::npos) end = reply.size();
        size_t at = start;
        while (at < end && reply[at] == ' ') ++at;
        // AUTH must be the whole word, in either case: " auth TLS" matches, "AUTHX" does not, nor
        // does the opening line, which starts with the reply code.
        if (end - at >= 4 && strncasecmp(reply.c_str() + at, "AUTH", 4) == 0 &&
            (end - at == 4 || reply[at + 4] == ' '))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// "[::1]" becomes "::1", the form that getaddrinfo and inet_pton take; other text comes back
// unchanged.
std::string BareHost(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

bool IsNumericHost(const std::string& host) {
    const std::string bare = BareHost(host);
    unsigned char address[16];
    return inet_pton(AF_INET, bare.c_str(), address) == 1 || inet_pton(AF_INET6, bare.c_str(), address) == 1;
}

// A non-empty Address means that a connection was made, even if no greeting or list followed. The
// connect time applies to each address tried, the reply time to each reply.
CFtpFeatures AskFtpFeatures(const std::string& host, uint16_t port, long connectSeconds, long replySeconds) {
    CFtpFeatures features;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(BareHost(host).c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        features.Failure = "Could not resolve host: " + host;
        return features;
    }
    int fd = -1;
    bool timedOut = false;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ConnectTo(*a, connectSeconds, timedOut);
        if (fd >= 0) features.Address = NumericAddress(a->ai_addr, a->ai_addrlen);
    }
    freeaddrinfo(found);
    if (fd < 0) {
        features.Failure = "Failed to connect to " + host + " port " + std::to_string(port) + ": " +
                           (timedOut ? "Connection timed out" : "Couldn't connect to server");
        return features;
    }

    CReplyReader reader(fd, replySeconds);
    std::string reply;
    int code = reader.Read(reply);
    if (code == 120) code = reader.Read(reply);  // "ready in a few minutes", then the greeting
    if (code == 220 && SendLine(fd, "FEAT")) {
        code = reader.Read(reply);
        // Any other code, such as 500 for an unknown command, leaves both flags false.
        features.Listed = code == 211;
        features.ListsAuth = features.Listed && NamesAuth(reply);
        (void)SendLine(fd, "QUIT");
    }
    close(fd);
    return features;
}
