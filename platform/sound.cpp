/*
 * Chooses the sound service in use and computes tones as samples. Callers reach the service
 * through GetSoundService, which falls back to the built-in one while none is set; the sample
 * functions stand apart from it and mix their tones with AddTone.
 */
#include "platform/sound.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {
// No sound device is reached: the speaker's tones take their time, the named sounds the
// platform's bell.
class CBuiltInSound : public CSoundService {
public:
    void Beep(int, int milliseconds) override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void PlayAlias(const std::string&) override {
        // The cast gives null without an application object or with one that has no GUI, and then
        // nothing sounds.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    }
};

CBuiltInSound builtIn;
std::atomic<CSoundService*> current{nullptr};

// Adds a fading sine to what is already there, growing the buffer if needed, so calls with the
// same start make a chord.
void AddTone(std::vector<int16_t>& samples, size_t start, double frequency, double seconds, double volume, double decay) {
    size_t n = static_cast<size_t>(seconds * kSoundSampleRate);
    if (samples.size() < start + n) samples.resize(start + n, 0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSoundSampleRate;
        // Rises over the first 5 ms, about 110 samples, to avoid a click.
        double attack = std::min(1.0, t / 0.005);
        double v = samples[start + i] + volume * 32767.0 * attack * std::exp(-decay * t) * std::sin(2 * M_PI * frequency * t);
        // Clamped before the cast, since overlapping tones can exceed 16 bits.
        samples[start + i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
}
}  // namespace

CSoundService& GetSoundService() {
    CSoundService* s = current.load();
    return s ? *s : builtIn;
}

// The service is not owned: it must outlive its use here.
void SetSoundService(CSoundService* service) { current.store(service); }

// Half volume without fading; 1000 ms give 22,050 samples, and a zero or negative argument gives
// none.
std::vector<int16_t> ToneSamples(int frequency, int milliseconds) {
    std::vector<int16_t> samples;
    if (frequency > 0 && milliseconds > 0) AddTone(samples, 0, frequency, milliseconds / 1000.0, 0.5, 0.0);
    return samples;
}

std::vector<int16_t> SystemSoundSamples(const std::string& alias) {
    std::vector<int16_t> samples;
    if (alias == "chord") {
        // A low minor triad, struck together: the sound of a step that failed.
        AddTone(samples, 0, 220.0, 0.6, 0.25, 5.0);
        AddTone(samples, 0, 261.6, 0.6, 0.25, 5.0);
        AddTone(samples, 0, 329.6, 0.6, 0.25, 5.0);
    } else {
        // A bright bell: a high tone and its fifth, fading quickly.
        AddTone(samples, 0, 1318.5, 0.45, 0.45, 9.0);
        AddTone(samples, 0, 1975.5, 0.30, 0.15, 14.0);
    }
    return samples;
}

void CRecordingSoundService::Beep(int frequency, int milliseconds) {
    std::lock_guard<std::mutex> lock(Lock);
    List.push_back({"Beep", frequency, milliseconds});
}

void CRecordingSoundService::PlayAlias(const std::string& alias) {
    std::lock_guard<std::mutex> lock(Lock);
    List.push_back({alias, 0, 0});
}

std::vector<CRecordingSoundService::Call> CRecordingSoundService::Calls() const {
    // Returns a copy made under the lock, so later calls cannot disturb it.
    std::lock_guard<std::mutex> lock(Lock);
    return List;
}
