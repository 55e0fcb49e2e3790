/*
 * Gives the device tests something to talk to in place of hardware, and sets up the surroundings
 * they share. SetUp points the program folder at the test's own folder, so the map written there
 * is the one in use, and collects message boxes in Boxes. TearDown undoes these shared settings
 * and closes the ports before the base class finishes.
 */
#include "print/devices/device_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/serial.h"

CFakePort::CFakePort() {
    char name[256] = {};
    termios raw{};
    // Raw mode keeps the terminal from echoing or rewriting bytes, so a 0x0D arrives as 0x0D.
    cfmakeraw(&raw);
    if (openpty(&Master, &Slave, name, &raw, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    SlavePath = name;
    fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
}

CFakePort::~CFakePort() {
    if (Master >= 0) close(Master);
    if (Slave >= 0) close(Slave);
}

std::string CFakePort::Received(int firstByteWaitMs) {
    std::string bytes;
    int wait = firstByteWaitMs;
    while (true) {
        pollfd pfd{Master, POLLIN, 0};
        if (poll(&pfd, 1, wait) <= 0) break;
        char buffer[512];
        ssize_t n = read(Master, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // After the first bytes a gap of 20 ms ends the collecting, so bytes sent in separate
        // writes still come back as one string.
        wait = 20;
    }
    return bytes;
}

void CFakePort::Send(const std::string& bytes) {
    ASSERT_EQ(write(Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

bool CFakePort::LineSettings(unsigned& cflag, unsigned& iflag, unsigned& speed) const {
    termios tio{};
    if (tcgetattr(Slave, &tio) != 0) return false;
    cflag = tio.c_cflag;
    iflag = tio.c_iflag;
    speed = cfgetospeed(&tio);
    return true;
}

void DeviceTest::SetUp() {
    DataFolderTest::SetUp();
    SetProgramFolder(Root);
    SetSerialFaults({});
    SetMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned type) {
        Boxes.push_back({text, caption, type});
        return IDOK;
    });
}

void DeviceTest::TearDown() {
    // The handler holds this, so it must go before the fixture does.
    SetMessageBoxHandler(nullptr);
    SetSerialFaults({});
    SetProgramFolder("");
    Ports.clear();
    DataFolderTest::TearDown();
}

void DeviceTest::MapPath(const std::string& name, const std::string& path) {
    // Map keeps the lines of earlier calls, because the file is written anew each time.
    Map += name + "=" + path + "\n";
    WriteText(Root + "Devices.txt", Map);
}

CFakePort& DeviceTest::MapPort(const std::string& name) {
    auto& port = Ports[name];
    port = std::make_unique<CFakePort>();
    MapPath(name, port->Path());
    return *port;
}

std::string DeviceTest::MapFile(const std::string& name) {
    const std::string path = Root + name + ".out";
    WriteText(path, "");
    MapPath(name, path);
    return path;
}

std::vector<std::string> DeviceTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : Boxes) texts.push_back(box.Text);
    return texts;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}
