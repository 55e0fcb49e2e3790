/*
 * Drives a serial line through termios, with time-outs counted by the code itself. Open takes the
 * device for itself and resets the time-outs, SetState and SetTimeouts configure it, and Read and
 * Write then move bytes with non-blocking calls and poll. A device method that returns false
 * leaves the reason in Error; a read that comes up short returns true with kSerialTimedOut there.
 * One set of faults, shared by all devices, can make chosen calls fail.
 */
#include "platform/serial.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/devicemap.h"
#include "platform/serial_termios.h"

namespace {

CSerialFaults faults;

struct BaudCode {
    DWORD Baud;
    speed_t Code;
};
// Both lookups below search this table, so a rate added here works for setting and for reading
// back.
constexpr BaudCode kBauds[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedOf(DWORD baud, speed_t& code) {
    for (const auto& b : kBauds)
        if (b.Baud == baud) {
            code = b.Code;
            return true;
        }
    return false;
}

// Gives 0 for a speed outside the table. SerialTermios refuses a rate of 0, so a state read that
// way cannot be set again unchanged.
DWORD BaudOf(speed_t code) {
    for (const auto& b : kBauds)
        if (b.Code == code) return b.Baud;
    return 0;
}

bool SizeFlag(BYTE size, tcflag_t& flag) {
    switch (size) {
    case 5: flag = CS5; return true;
    case 6: flag = CS6; return true;
    case 7: flag = CS7; return true;
    case 8: flag = CS8; return true;
    default: return false;
    }
}

// Unix 98 pseudo-terminal slaves have the majors 136-143.
bool IsPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, rounded up (a wait of the rounded-down time would end
// before the deadline), at least 0.
int Remaining(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

void SetSerialFaults(const CSerialFaults& f) { faults = f; }

CSerialDevice::~CSerialDevice() { Close(); }

bool CSerialDevice::Open(const std::string& portName) {
    // The lock taken below belongs to the open file, so a port still held by this object would
    // refuse its own reopening. It also means that a failed Open leaves the device closed.
    Close();
    const std::string path = DevicePath(portName);
    if (path.empty()) {
        Error = ENOENT;
        return false;
    }
    // Not blocking on the open (a modem line without carrier) nor later: reads and writes wait
    // in poll with their own deadlines.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Error = errno;
        return false;
    }
    // Fails at once instead of waiting when another open of the port holds the lock. The lock is
    // advisory: it stops only those who ask for it too. Closing the descriptor releases it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        Error = errno;
        ::close(fd);
        return false;
    }
    Fd = fd;
    Error = 0;
    Timeouts = CSerialTimeouts();
    DtrControl = RtsControl = 1;
    return true;
}

bool CSerialDevice::GetState(CSerialState& state) const {
    termios tio{};
    if (Fd < 0 || ::tcgetattr(Fd, &tio) != 0) {
        Error = Fd < 0 ? EBADF : errno;
        return false;
    }
    // Filled only after the settings were read, so a failure leaves the caller's state as it was.
    state = CSerialState();
    state.BaudRate = BaudOf(cfgetospeed(&tio));
    switch (tio.c_cflag & CSIZE) {
    case CS5: state.ByteSize = 5; break;
    case CS6: state.ByteSize = 6; break;
    case CS7: state.ByteSize = 7; break;
    default: state.ByteSize = 8; break;
    }
    // With CMSPAR the parity bit is fixed, and PARODD selects mark (3) or space (4); without it
    // the choice is odd (1) or even (2).
    if (tio.c_cflag & PARENB) {
        const bool odd = tio.c_cflag & PARODD;
        if (tio.c_cflag & CMSPAR) state.Parity = odd ? 3 : 4;
        else state.Parity = odd ? 1 : 2;
    }
    // One flag stands for two codes: SerialTermios sets CSTOPB for 1 and for 2, so a 1 reads back
    // as 2.
    state.StopBits = (tio.c_cflag & CSTOPB) ? 2 : 0;
    state.ParityCheck = tio.c_iflag & INPCK;
    state.OutxCtsFlow = tio.c_cflag & CRTSCTS;
    state.OutX = tio.c_iflag & IXON;
    state.InX = tio.c_iflag & IXOFF;
    // termios does not hold these two, so the values remembered from Open or the last successful
    // SetState are given.
    state.DtrControl = DtrControl;
    state.RtsControl = RtsControl;
    return true;
}

// Checks the whole state before touching tio, so a refused state leaves tio unchanged.
bool SerialTermios(const CSerialState& state, termios& tio) {
    speed_t speed = 0;
    tcflag_t size = 0;
    if (!SpeedOf(state.BaudRate, speed) || !SizeFlag(state.ByteSize, size) || state.Parity > 4 || state.StopBits > 2)
        return false;
    // Has to come first: it sets eight bits without parity and clears input flags, and would undo
    // the choices made below.
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem status lines, so a missing carrier does not count as a hang-up;
    // CREAD turns the receiver on.
    tio.c_cflag |= size | CLOCAL | CREAD;
    if (state.Parity != 0) tio.c_cflag |= PARENB;
    if (state.Parity == 1 || state.Parity == 3) tio.c_cflag |= PARODD;
    if (state.Parity >= 3) tio.c_cflag |= CMSPAR;
    if (state.StopBits != 0) tio.c_cflag |= CSTOPB;
    // CRTSCTS is one flag for both directions, so an RtsControl of 2 makes GetState report
    // OutxCtsFlow as well.
    if (state.OutxCtsFlow || state.RtsControl == 2) tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (state.ParityCheck) tio.c_iflag |= INPCK;
    if (state.OutX) tio.c_iflag |= IXON;
    if (state.InX) tio.c_iflag |= IXOFF;
    // With both at 0 the driver does no waiting of its own; poll does it in Read and Write.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return true;
}

bool CSerialDevice::SetState(const CSerialState& state) {
    termios tio{};
    // Starts from the line's current settings, so whatever SerialTermios does not set is kept.
    if (Fd < 0 || ::tcgetattr(Fd, &tio) != 0 || faults.RefuseState || !SerialTermios(state, tio)) {
        Error = EINVAL;
        return false;
    }
    // A pseudo-terminal has no wire: it takes eight bits without parity only, and refuses the rest.
    if (IsPseudoTerminal(Fd)) {
        // The state was already checked, so a bad byte size is refused here too. A valid one is
        // replaced, and GetState then reports eight bits without parity.
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
        tio.c_cflag |= CS8;
    }
    if (::tcsetattr(Fd, TCSANOW, &tio) != 0) {
        Error = errno;
        return false;
    }
    // tcsetattr succeeds when any one change was taken: a speed the line refused shows here.
    termios now{};
    if (::tcgetattr(Fd, &now) != 0 || cfgetospeed(&now) != cfgetospeed(&tio)) {
        Error = EINVAL;
        return false;
    }
    // Sorts the two lines into one mask each way: DtrControl 0 and RtsControl 1 lower DTR and
    // raise RTS.
    int lower = 0, raise = 0;
    (state.DtrControl == 0 ? lower : raise) |= TIOCM_DTR;
    (state.RtsControl == 0 ? lower : raise) |= TIOCM_RTS;
    // Lines a device does not have (a pseudo-terminal's) are no failure.
    ::ioctl(Fd, TIOCMBIC, &lower);
    ::ioctl(Fd, TIOCMBIS, &raise);
    DtrControl = state.DtrControl;
    RtsControl = state.RtsControl;
    Error = 0;
    return true;
}

bool CSerialDevice::GetTimeouts(CSerialTimeouts& timeouts) const {
    if (Fd < 0) {
        Error = EBADF;
        return false;
    }
    timeouts = Timeouts;
    return true;
}

bool CSerialDevice::SetTimeouts(const CSerialTimeouts& timeouts) {
    // The settings read are not used; the call only tests that the descriptor still answers as a
    // terminal.
    termios tio{};
    if (Fd < 0 || ::tcgetattr(Fd, &tio) != 0 || faults.RefuseTimeouts) {
        Error = Fd < 0 ? EBADF : ENOTTY;
        return false;
    }
    Timeouts = timeouts;
    return true;
}

// True does not mean that everything went out: when the time runs out the call succeeds with
// written below count, so callers must compare the two.
bool CSerialDevice::Write(const void* bytes, size_t count, size_t& written) {
    written = 0;
    if (Fd < 0 || faults.WritesBeforeFailure == 0) {
        Error = Fd < 0 ? EBADF : EIO;
        return false;
    }
    // A count of 2 lets two writes through and fails the third; a negative count never runs out.
    if (faults.WritesBeforeFailure > 0) --faults.WritesBeforeFailure;
    // Multiplier 10, constant 100 and 5 bytes allow 150 ms for the whole call, not for each piece.
    // A total of 0 means no limit, and poll then waits with -1.
    const uint64_t total = uint64_t{Timeouts.WriteMultiplier} * count + Timeouts.WriteConstant;
    const bool bounded = total != 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    const auto* p = static_cast<const char*>(bytes);
    while (written < count) {
        ssize_t n = ::write(Fd, p + written, count - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            Error = errno;
            return false;
        }
        pollfd pfd{Fd, POLLOUT, 0};
        int ready = ::poll(&pfd, 1, bounded ? Remaining(deadline) : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && Clock::now() < deadline) continue;
        if (ready <= 0) break;  // the write time-outs ran out: what went out counts as done
        if (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            Error = EIO;
            return false;
        }
    }
    Error = 0;
    return true;
}

bool CSerialDevice::Read(void* buffer, size_t count, size_t& got) {
    got = 0;
    if (Fd < 0) {
        Error = EBADF;
        return false;
    }
    const uint64_t total = uint64_t{Timeouts.ReadMultiplier} * count + Timeouts.ReadConstant;
    // This combination takes only what has already arrived and does not wait.
    const bool immediate = Timeouts.ReadInterval == 0xFFFFFFFF && total == 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total);
    auto* p = static_cast<char*>(buffer);
    Error = 0;
    while (got < count) {
        int wait = -1;
        if (immediate) wait = 0;
        else if (total != 0) wait = Remaining(deadline);
        bool gapWait = false;
        // The gap between bytes counts only once something has come. With a total of 500 ms and an
        // interval of 20, the first byte may take 500 ms, but after it 20 ms of silence end the
        // read.
        if (got > 0 && Timeouts.ReadInterval != 0 && !immediate) {
            int gap = static_cast<int>(Timeouts.ReadInterval);
            // Remembers which limit set the wait: a gap that runs out ends the read, while a total
            // must reach its deadline.
            gapWait = wait < 0 || gap < wait;
            wait = wait < 0 ? gap : std::min(wait, gap);
        }
        pollfd pfd{Fd, POLLIN, 0};
        int ready = ::poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            Error = errno;
            return false;
        }
        // A total time-out ends at its deadline, never before it.
        if (ready == 0 && !gapWait && total != 0 && !immediate && Clock::now() < deadline) continue;
        if (ready == 0) break;
        ssize_t n = ::read(Fd, p + got, count - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // An error after some bytes have arrived is not reported as a failure, so those bytes are
        // not lost to the caller.
        if (n < 0 && got == 0) {
            Error = errno;
            return false;
        }
        break;  // the line hung up: what came is what there is
    }
    // Set for any short read, even one of no bytes, so callers look at got or Error and not only
    // at the result.
    if (got < count) Error = kSerialTimedOut;
    return true;
}

bool CSerialDevice::Purge() {
    // Drops both the bytes received but not yet read and those written but not yet sent.
    if (Fd < 0 || ::tcflush(Fd, TCIOFLUSH) != 0) {
        Error = Fd < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

bool CSerialDevice::Close() {
    if (Fd < 0) return true;
    int fd = Fd;
    // Cleared before the close, so a failure is not followed by a second try: Linux frees the
    // number even then, and it may already belong to another file.
    Fd = -1;
    if (::close(fd) != 0) {
        Error = errno;
        return false;
    }
    return true;
}
