#pragma once
// Serial and printer devices for the device tests: each port name is mapped, through
// "Devices.txt" beside the program, to the slave of a pseudo-terminal whose master the test
// reads and writes, or to a plain file that gathers what was written.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

class CFakePort {
public:
    CFakePort();
    ~CFakePort();
    CFakePort(const CFakePort&) = delete;
    CFakePort& operator=(const CFakePort&) = delete;
    const std::string& Path() const { return SlavePath; }
    // Everything the system wrote so far (waits a moment for the first byte).
    std::string Received(int firstByteWaitMs = 200);
    void Send(const std::string& bytes);
    // The slave's line settings as the system left them.
    bool LineSettings(unsigned& cflag, unsigned& iflag, unsigned& speed) const;

private:
    int Master = -1;
    int Slave = -1;
    std::string SlavePath;
};

struct CShownBox {
    std::string Text;
    std::string Caption;
    unsigned Type;
};

class DeviceTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Maps name ("com3") to a new pseudo-terminal.
    CFakePort& MapPort(const std::string& name);
    // Maps name to a plain file in the program folder, made empty; returns its path.
    std::string MapFile(const std::string& name);
    void MapPath(const std::string& name, const std::string& path);
    std::vector<std::string> BoxTexts() const;

    std::map<std::string, std::unique_ptr<CFakePort>> Ports;
    std::vector<CShownBox> Boxes;
    std::string Map;
};

// Bytes as text, for comparing with what a port received.
std::string Bytes(std::initializer_list<int> values);
