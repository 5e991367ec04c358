#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AppendFile.h"

// Every analytics event the game sends, kept in order and appended to a JSON-lines file. The file
// stays open once it could be opened; each event is flushed to it as it comes.
class AnalyticsLog {
public:
    struct Event {
        std::string kind;  // "LEVEL" or "CUSTOM"
        std::string name;
        std::string value;
        std::string time;  // local "yyyy-MM-dd-HH:mm:ss"
    };

    explicit AnalyticsLog(std::filesystem::path file) : out_(std::move(file)) {}
    void record(const std::string& kind, const std::string& name, const std::string& value);
    std::vector<Event> events() const;
    const std::filesystem::path& file() const { return out_.path(); }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    engine::AppendFile out_;
    bool reportedWriteFailure_ = false;
};
