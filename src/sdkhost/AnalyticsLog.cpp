#include "sdkhost/AnalyticsLog.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "data/DateText.h"

void AnalyticsLog::record(const std::string& kind, const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Event event{kind, name, value, DateText::Now()};
    nlohmann::ordered_json line;
    line["seq"] = events_.size() + 1;
    line["time"] = event.time;
    line["kind"] = event.kind;
    line["name"] = event.name;
    line["value"] = event.value;
    events_.push_back(std::move(event));

    if (!out_.is_open()) {
        // Only a regular file is appended to: opening a FIFO put in its place would block.
        std::error_code ec;
        const auto type = std::filesystem::status(file_, ec).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular)
            out_.open(file_, std::ios::app | std::ios::binary);
    }
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        if (!reportedWriteFailure_) engine::Log::error("VelkraHost: cannot append analytics events to " + file_.string());
        reportedWriteFailure_ = true;
        // The next event opens the file again.
        out_.close();
        out_.clear();
    }
}

std::vector<AnalyticsLog::Event> AnalyticsLog::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}
