#pragma once
// Sounds: a tone of a frequency and length, and the system's named sounds "Ding" and "chord"
// (ours: generated tones). Tests put a recording service in place of the speaker.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CSoundService {
public:
    virtual ~CSoundService() = default;
    // Returns when the tone has ended.
    virtual void Beep(int frequency, int milliseconds) = 0;
    // Returns at once; the sound plays on its own.
    virtual void PlayAlias(const std::string& alias) = 0;
};

// The service in use; the built-in one until SetSoundService gives another (null: built-in).
CSoundService& GetSoundService();
void SetSoundService(CSoundService* service);

// 16-bit mono samples at 22,050 Hz of a named sound ("Ding", "chord"); an alias we do not
// know gives "Ding", as the platform plays its default sound for it.
std::vector<int16_t> SystemSoundSamples(const std::string& alias);
std::vector<int16_t> ToneSamples(int frequency, int milliseconds);
constexpr int kSoundSampleRate = 22050;

// Records every call instead of sounding.
class CRecordingSoundService : public CSoundService {
public:
    struct Call {
        std::string What;  // "Beep" or the alias
        int Frequency = 0;
        int Milliseconds = 0;
    };
    void Beep(int frequency, int milliseconds) override;
    void PlayAlias(const std::string& alias) override;
    std::vector<Call> Calls() const;

private:
    mutable std::mutex Lock;
    std::vector<Call> List;
};
