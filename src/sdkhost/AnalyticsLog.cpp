/*
 * Numbers and timestamps each event, stores it in memory and appends it to the file as one JSON
 * line. One mutex covers both steps, so the lines come in the order of the list.
 */
#include "sdkhost/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "data/DateText.h"

void AnalyticsLog::record(const std::string& kind, const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Event event{kind, name, value, DateText::Now()};
    nlohmann::ordered_json line;
    // Counted before the push, so the first event gets 1.
    line["seq"] = events_.size() + 1;
    line["time"] = event.time;
    line["kind"] = event.kind;
    line["name"] = event.name;
    line["value"] = event.value;
    events_.push_back(std::move(event));

    const std::string error = out_.append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    // Only the first failed append is logged; the event stays in the list either way.
    if (!error.empty() && !reportedWriteFailure_) {
        engine::Log::error("VelkraHost: cannot append analytics events to " + out_.path().string() + " (" + error + ")");
        reportedWriteFailure_ = true;
    }
}

std::vector<AnalyticsLog::Event> AnalyticsLog::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}
