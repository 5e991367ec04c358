/*
 * Gives each test a temporary data directory of its own and helpers for raw file bytes, directory
 * listings and log counts. DataPath, DataManager and the log are shared by the whole process, so
 * SetUp resets all three to keep tests independent. A derived fixture calls this SetUp first and
 * this TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "engine/Log.h"

// A fresh data directory and a fresh DataManager for each test.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "twofold-data-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `dir` is taken
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        DataPath::SetDataDirectory(dir);
        DataManager::Instance() = DataManager();
        engine::Log::clear();
    }

    void TearDown() override {
        DataPath::SetDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    // A file that cannot be opened gives an empty vector, the same as an empty file.
    static std::vector<std::uint8_t> fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file on return.
    static void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    // Files in the data directory whose names start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            auto name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    // Counts log lines, not occurrences: a line containing the fragment twice adds 1.
    static int logCount(std::string_view fragment) {
        int n = 0;
        for (const auto& line : engine::Log::all()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }

    std::string dir;
};
