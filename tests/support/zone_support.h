#pragma once
// A test's own time zone: TZ set while the object lives, the process's zone afterwards.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class CTestZone {
public:
    explicit CTestZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) Old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~CTestZone() {
        if (Old) setenv("TZ", Old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    CTestZone(const CTestZone&) = delete;
    CTestZone& operator=(const CTestZone&) = delete;

private:
    std::optional<std::string> Old;
};
