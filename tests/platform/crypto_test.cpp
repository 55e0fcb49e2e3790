/*
 * Runs forty rounds in which eight threads call CreateKeyFile on one fresh path, then compares
 * each thread's key with the bytes on disk.
 */
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/crypto.h"
#include "support/test_support.h"

using KeyFileTest = DataFolderTest;

// Threads of one register making the key at once all end up with the key the file holds.
TEST_F(KeyFileTest, ThreadsCreatingTheKeyTogetherShareOne) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 40; ++round) {
        const std::string path = Root + "Store" + std::to_string(round) + ".key";
        CStoreKey keys[kThreads];
        bool made[kThreads] = {};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] { made[i] = CreateKeyFile(path, keys[i]); });
        // Each thread fills its own slots without a lock, so the results and the file are read
        // only once all have ended.
        for (auto& t : threads) t.join();
        std::vector<uint8_t> stored = ReadBytes(path);
        // The size must be right before memcmp reads that many bytes from the vector.
        ASSERT_EQ(stored.size(), kStoreKeySize) << "round " << round;
        for (int i = 0; i < kThreads; ++i) {
            ASSERT_TRUE(made[i]) << "round " << round << " thread " << i;
            EXPECT_EQ(std::memcmp(keys[i].Bytes, stored.data(), kStoreKeySize), 0) << "round " << round << " thread " << i;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(Root))
        EXPECT_NE(entry.path().extension(), ".new") << entry.path();  // no half-made key is left
}
