#pragma once
// Every test runs in a temporary program folder of its own, with its data folder "tlr/" inside.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/program.h"

// Every folder the test program links back to how a new process has it (each folder's
// Reset<Folder>State), and their services installed as the program's start installs them;
// main() runs both before every test. Made for each test program by tests/CMakeLists.txt.
void ResetLinkedFolders();
void InstallLinkedServices();

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Program folder and data folder, each ending with '/'.
    std::string Root;
    std::string Data;

    std::string DataPath(const std::string& name) const { return Data + name; }
};

// A fresh data folder with the store settings, the register's sale and the invoice count as a
// register has them before its first sale.
class SaleStoreTest : public DataFolderTest {
protected:
    void SetUp() override;
};

// A file in the temporary folder that no other process uses: the whole-program run and a
// single test's run go on at the same time and must not read back each other's files.
std::string ProcessTempPath(const std::string& name);

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
// FileSize (platform/program.h) gives a file's length, -1 when there is none.

struct CProduct;
// Writes "Products" with the records in index order and "Product Index" naming each record by
// its product number and item number; next is the index's next product number.
void WriteIndexedProducts(const std::vector<CProduct>& records, uint16_t next = 100);

// Runs body in a child process and returns its exit code (the body's return value).
int RunInChild(const std::function<int()>& body);
// Registers working on one data folder at the same moment: each body runs in a process of its
// own, all forked from this thread and held at a barrier until all exist, so that they start
// together. The exit codes in order; -1 for a process that did not exit normally.
std::vector<int> RunAllTogether(const std::vector<std::function<int()>>& bodies);
// Registers at work on one data folder until each is stopped dead: every body runs in a process
// of its own, forked from this thread and held at a barrier until all exist; once they are let
// go, the i-th is killed (SIGKILL) killAfterMicroseconds[i] later. How many ended on their own
// before their kill (-1 when none could be forked).
int RunKilledTogether(const std::vector<std::function<void()>>& bodies, const std::vector<unsigned>& killAfterMicroseconds);
// The port a test server started as child pid writes into folder/port once it listens; 0 when
// it ends first (pid then -1) or has not written it within about 10 s.
unsigned WaitForServerPort(const std::string& folder, int& pid);
std::pair<int, int> RunTogether(const std::function<int()>& first, const std::function<int()>& second);
// Another register holding something in a process of its own: take runs there, and what it took
// stays held until the object goes and the process is killed. Held says whether take got it.
class CHeldInChild {
public:
    explicit CHeldInChild(const std::function<bool()>& take);
    ~CHeldInChild();
    CHeldInChild(const CHeldInChild&) = delete;
    CHeldInChild& operator=(const CHeldInChild&) = delete;
    bool Held = false;

private:
    int Ready[2] = {-1, -1};
    int Pid = 0;
};
// A forked child holds only the forking thread: a lock another thread held at that moment stays
// held in the child for ever. Empty while this process has one thread, otherwise why forking is
// unsafe; RunInChild and its kin fail the test instead of forking then.
std::string WhyForkingIsUnsafe();
// True in the run of the whole test program in one process (TILLORA_WHOLE_PROCESS=1).
bool WholeProgramRun();
// For a test that forks: in the whole-program run Qt's idle worker threads, which earlier
// window tests leave, are ended first; should another thread still run, the test is skipped
// there, and its own process (one test per process) forks with one thread and runs it.
#define SKIP_FORKING_IN_A_THREADED_WHOLE_RUN()                                                   \
    do {                                                                                         \
        if (WholeProgramRun())                                                                   \
            if (const std::string why = WhyForkingIsUnsafe(); !why.empty()) GTEST_SKIP() << why; \
    } while (0)

// Reads little-endian values at a byte offset.
template <typename T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
// The zero-terminated text at a byte offset.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset);

// Answers every message box with answer and records its text.
struct MessageBoxRecorder {
    explicit MessageBoxRecorder(int answer = 1);
    ~MessageBoxRecorder();
    std::vector<std::string> Texts;
    int Answer;
};
