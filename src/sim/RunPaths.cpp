/*
 * Checks a run's folders and files before the run starts and returns the first problem as a
 * sentence. CheckRunPaths looks at the inputs first, by whether shards are merged or players are
 * played, and then hands the folders to be written to CheckWritableFolder, which creates them.
 */
#include "sim/RunPaths.h"

#include <unistd.h>

#include <fstream>

namespace sim {
namespace fs = std::filesystem;

std::optional<std::string> CheckWritableFolder(const fs::path& folder, const std::string& what) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return what + " " + folder.string() + " is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return "cannot make " + what + " " + folder.string() + ": " + ec.message();
    // The process id keeps runs that share a folder from using the same probe file.
    const fs::path probe = folder / (".twofold-sim-probe-" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, before the file is removed.
    const bool written = static_cast<bool>(std::ofstream(probe) << "probe\n");
    fs::remove(probe, ec);
    if (!written) return "cannot write in " + what + " " + folder.string();
    return std::nullopt;
}

std::optional<std::string> CheckRunPaths(const SimOptions& o, const fs::path& resources) {
    std::error_code ec;
    // A merge plays nothing, so it needs only the shards' two files; model, resources and scratch
    // folder are not looked at.
    if (!o.merge.empty()) {
        for (const auto& shard : o.merge)
            for (const char* file : {"summary.json", "players.jsonl"})
                if (!fs::is_regular_file(shard / file, ec))
                    return "the shard folder " + shard.string() + " holds no " + file;
    } else {
        if (!o.model.empty() && !fs::is_regular_file(o.model, ec))
            return "the model file " + o.model.string() + " is not a readable file";
        for (const char* part : {"Config", "Prefabs"})
            if (!fs::is_directory(resources / part, ec))
                return "the resources " + resources.string() + " hold no " + part + " folder";
        if (!o.startFrom.empty() && !fs::is_directory(o.startFrom, ec))
            return "the start-from folder " + o.startFrom.string() + " is not a folder";
        if (!o.scratch.empty())
            if (auto fault = CheckWritableFolder(o.scratch, "the scratch folder")) return fault;
    }
    // Comes last so that a missing input leaves no new output folder behind.
    return CheckWritableFolder(o.out, "the output folder");
}

}  // namespace sim
