/*
 * Gives tests a throwaway data folder, whole-file reads and writes, and child processes that stand
 * in for other registers. The fixtures point LocalSet at a new folder before the test body runs,
 * so file names taken from it afterwards lie inside that folder. RunInChild, ForkAllTogether and
 * CHeldInChild ask MayFork before they fork, and it fails the test when other threads run.
 * RunAllTogether and RunKilledTogether share ForkAllTogether's barrier and then reap the pids it
 * returns. A child's memory is a copy, so its result comes back as an exit code or a byte in a
 * pipe.
 */
#include "support/test_support.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"

namespace fs = std::filesystem;

void DataFolderTest::SetUp() {
    // TMPDIR, when set, chooses where the test folders go.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tillora-test-XXXXXX";
    // mkdtemp writes the folder's name over the six X and returns a pointer into pattern, which
    // must therefore be writable and outlive made.
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    Root = std::string(made) + "/";
    Data = Root + "tlr/";
    fs::create_directories(Data + "shortage");
    fs::create_directories(Data + "PO");
    // Lies beside the data folder, not in it: a process given another LocalFilePath plays a second
    // register on the same data.
    SetFieldText(LocalSet.LocalFilePath, Root + "LocalFileNames.plf");
    SetFieldText(LocalSet.DataFolder, Data);
}

void SaleStoreTest::SetUp() {
    DataFolderTest::SetUp();
    ReadInvoiceCount(InvoiceCount);
}

void DataFolderTest::TearDown() {
    std::error_code ec;
    // A test may have taken write permission off the data folder, and its entries could then not
    // be removed. The error_code forms keep the cleanup from throwing.
    fs::permissions(Data, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(Root, ec);
}

void WriteIndexedProducts(const std::vector<CProduct>& records, uint16_t next) {
    const CProductIndexHeader header{0, static_cast<uint16_t>(records.size()), next, 1, 0};
    std::vector<CProductIndexEntry> entries(records.size());
    for (size_t n = 0; n < records.size(); ++n) {
        entries[n] = {records[n].ProductNumber, 1, 0, {}};
        SetFieldText(entries[n].ItemNumber, FieldText(records[n].ItemNumber));
    }
    CFile index, file;
    ASSERT_TRUE(index.Open(LocalSet.GetFileName("Product Index"), OpenFlags::CreateWrite));
    ASSERT_TRUE(index.Write(&header, sizeof header));
    ASSERT_TRUE(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])));
    ASSERT_TRUE(file.Open(LocalSet.GetFileName("Products"), OpenFlags::CreateWrite));
    ASSERT_TRUE(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])));
}

// The file lies outside Root, so TearDown leaves it. Process 1234 and "a.bin" give
// "tillora-1234-a.bin".
std::string ProcessTempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("tillora-" + std::to_string(getpid()) + "-" + name)).string();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    // In one read: byte by byte takes long in the sanitized build.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Opened at its end, the stream tells the length; a failing tellg gives -1, which the cast
    // would turn into a huge size.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read, in case the file got shorter meanwhile.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

std::string ThreadNames() {
    std::string names;
    std::error_code ec;
    for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A thread may end between the listing and the read: its name is then left empty.
        std::ifstream comm(it->path() / "comm");
        std::string name;
        std::getline(comm, name);
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

int ThreadsInProcess() {
    std::error_code ec;
    int count = 0;
    for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        ++count;
    return count;
}

// Fails the test when a child would be forked beside other threads.
bool MayFork() {
    const std::string why = WhyForkingIsUnsafe();
    if (why.empty()) return true;
    ADD_FAILURE() << why;
    return false;
}

// Only the low 8 bits of a return value survive: 256 reads as 0 and -1 as 255. A child ended by a
// signal gives -1.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::string WhyForkingIsUnsafe() {
    // Earlier window tests leave Qt's pooled workers idle; they can be ended first. An ended
    // worker leaves the process a moment after the pool lets it go.
    if (ThreadsInProcess() > 1 && EndIdleWorkerThreads())
        for (int wait = 0; wait < 200 && ThreadsInProcess() > 1; ++wait) usleep(10000);
    // Counted again, because the wait above gives up after 200 rounds of 10 ms, about 2 s.
    const int threads = ThreadsInProcess();
    if (threads <= 1) return {};
    return "not forking a child beside " + std::to_string(threads - 1) +
           " other threads (the child could inherit a lock one of them holds and hang): " + ThreadNames();
}

bool WholeProgramRun() {
    const char* whole = std::getenv("TILLORA_WHOLE_PROCESS");
    return whole && *whole == '1';
}

// A failed EXPECT inside body is recorded in the child's copy of GoogleTest and lost with it, so
// body has to report through its return value.
int RunInChild(const std::function<int()>& body) {
    if (!MayFork()) return -1;
    // fork copies unwritten stdio buffers; emptied first, their text cannot come out twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return ExitCode(status);
}

namespace {

// One child per body, each held at a barrier until all exist and then let go together; the
// body's return is the child's exit code. Their pids (-1 where a fork failed); empty when
// nothing could be forked.
std::vector<pid_t> ForkAllTogether(const std::vector<std::function<int()>>& bodies) {
    if (!MayFork()) return {};
    std::fflush(nullptr);
    // Every child waits on the pipe; closing its write end lets them all go at the same moment.
    int barrier[2];
    if (pipe(barrier) != 0) return {};
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
        pid_t pid = fork();
        if (pid == 0) {
            // The pipe reports its end only when no process holds the write end. A child that kept
            // its inherited copy would wait on itself for ever.
            close(barrier[1]);
            char byte;
            while (read(barrier[0], &byte, 1) < 0 && errno == EINTR) {
            }
            close(barrier[0]);
            _exit(body());
        }
        // A failed fork's -1 is kept too, so that the i-th pid still belongs to the i-th body.
        children.push_back(pid);
    }
    close(barrier[0]);
    close(barrier[1]);
    return children;
}

}  // namespace

std::vector<int> RunAllTogether(const std::vector<std::function<int()>>& bodies) {
    const std::vector<pid_t> children = ForkAllTogether(bodies);
    // One -1 per body keeps the result as long as bodies, which RunTogether relies on when it
    // takes codes[0] and codes[1].
    if (children.empty()) return std::vector<int>(bodies.size(), -1);
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        codes.push_back(pid > 0 && waitpid(pid, &status, 0) == pid ? ExitCode(status) : -1);
    }
    return codes;
}

int RunKilledTogether(const std::vector<std::function<void()>>& bodies, const std::vector<unsigned>& killAfterMicroseconds) {
    if (killAfterMicroseconds.size() != bodies.size()) return -1;
    std::vector<std::function<int()>> working;
    for (const auto& body : bodies)
        working.push_back([&body] {
            body();
            return 0;
        });
    const std::vector<pid_t> children = ForkAllTogether(working);
    if (children.empty()) return -1;
    const auto start = std::chrono::steady_clock::now();
    std::vector<size_t> order(children.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Earliest kill first: delays of 300, 100 and 200 are served in the order 1, 2, 0. In the
    // given order the later two would be killed too late.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return killAfterMicroseconds[a] < killAfterMicroseconds[b]; });
    for (size_t i : order) {
        // Waits for a moment counted from the common start, so time spent on earlier kills does
        // not add up.
        std::this_thread::sleep_until(start + std::chrono::microseconds(killAfterMicroseconds[i]));
        // A child that has already ended keeps its pid until it is reaped below, so the signal
        // cannot hit a stranger. A pid of -1 would address every process this one may signal.
        if (children[i] > 0) kill(children[i], SIGKILL);
    }
    int ended = 0;
    for (pid_t pid : children) {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ++ended;
    }
    return ended;
}

CHeldInChild::CHeldInChild(const std::function<bool()>& take) {
    if (pipe(Ready) != 0 || !MayFork()) return;
    std::fflush(nullptr);
    Pid = fork();
    if (Pid == 0) {
        char held = take() ? 1 : 0;
        if (write(Ready[1], &held, 1) != 1) _exit(1);
        // Keeps the process, and with it what take got, alive until the destructor kills it.
        pause();
        _exit(0);
    }
    char held = 0;
    // The read blocks until the child has run take, so Held is settled when the constructor
    // returns.
    Held = Pid > 0 && read(Ready[0], &held, 1) == 1 && held == 1;
}

CHeldInChild::~CHeldInChild() {
    // Pid 0 (no child) would signal the whole process group.
    if (Pid > 0) {
        kill(Pid, SIGKILL);
        // Waiting until the child is gone means that what it held is released before the
        // destructor returns.
        waitpid(Pid, nullptr, 0);
    }
    for (int fd : Ready)
        if (fd >= 0) close(fd);
}

unsigned WaitForServerPort(const std::string& folder, int& pid) {
    for (int i = 0; i < 1000 && pid > 0; ++i) {
        // stoul throws on empty text, so the server has to have the number in the file as soon as
        // the file can be seen.
        if (fs::exists(folder + "/port")) return static_cast<unsigned>(std::stoul(ReadText(folder + "/port")));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

std::pair<int, int> RunTogether(const std::function<int()>& first, const std::function<int()>& second) {
    const std::vector<int> codes = RunAllTogether({first, second});
    return {codes[0], codes[1]};
}

std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset) {
    std::string text;
    for (size_t i = offset; i < bytes.size() && bytes[i]; ++i) text += static_cast<char>(bytes[i]);
    return text;
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : Answer(answer) {
    // The handler keeps a pointer to this recorder, which must stay where it is until its
    // destructor takes the handler away. That clears the handler and does not bring back an
    // earlier one, so recorders do not nest.
    SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
        Texts.push_back(text);
        return Answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(nullptr); }
