#include "data/SaveData.h"

#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/LoadedValues.h"
#include "data/SaveFile.h"
#include "data/SaveFormat.h"
#include "data/WrittenFiles.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "nrbf/Reader.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

bool haveDirectory(const char* what) {
    if (!DataPath::DataDirectory().empty()) return true;
    engine::Log::error(std::string(what) + ": no data directory is set");
    return false;
}

// A save whose bytes the file already holds from this process's last write of it writes nothing.
bool save(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& description) {
    if (!haveDirectory("save")) return false;
    if (!WrittenFiles::Holds(path, bytes)) {
        try {
            SaveFile::WriteAtomically(path, bytes);
        } catch (const std::system_error& e) {
            WrittenFiles::Forget(path);
            engine::Log::error("save failed, the previous file is kept: " + std::string(e.what()));
            return false;
        }
        WrittenFiles::Remember(path, bytes);
    }
    engine::Log::info("write data：path：" + path + " , data: " + description);
    return true;
}

// Reads one file through `bind` (bytes -> record). Returns nothing when the file is missing or
// could not be used. A file that is there but cannot be used, whatever the reason (no right to
// read it, not a regular file, too large, damaged content, no memory to read it), is moved aside
// first, so that no save ever writes over it.
template <class R, class Bind>
std::optional<R> load(const std::string& path, Bind bind) {
    if (!haveDirectory("load")) return std::nullopt;
    const engine::BoundedFile file = engine::readBoundedFile(path, engine::FileLimit::kSaveFile);
    if (file.status == engine::BoundedFile::Status::Missing) return std::nullopt;
    std::string fault = file.error;
    if (file.ok()) {
        try {
            nrbf::BindReport report;
            R record = bind(nrbf::read(std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size())),
                            report);
            if (!report.unknownMembers.empty()) {
                engine::Log::warning(path + ": skipped members this version does not know: " + joined(report.unknownMembers));
            }
            if (!report.missingMembers.empty()) {
                engine::Log::warning(path + ": members missing from the file keep their start values: " +
                                     joined(report.missingMembers));
            }
            return record;
        } catch (const std::bad_alloc&) {
            fault = "not enough memory to read it";
        } catch (const std::exception& e) {
            fault = e.what();
        }
    }
    try {
        std::string kept = SaveFile::MoveAside(path);
        engine::Log::error(path + " cannot be read (" + fault + "); kept as " + kept + ", starting from defaults");
    } catch (const std::system_error& e) {
        engine::Log::error(path + " cannot be read (" + fault + ") and could not be moved aside (" + e.what() +
                           "); starting from defaults");
    }
    return std::nullopt;
}

// The most entries a list file may hold: the task and online reward panels show a row for each
// of the few built-in entries, and the withdrawal records grow by one per cash-out request.
constexpr std::size_t kMaxTasks = 100;
constexpr std::size_t kMaxOnlineRewards = 100;
constexpr std::size_t kMaxWithdrawalRecords = 1000;

std::string groupMarker() { return DataPath::DataDirectory() + "/SaveGroup.commit"; }

// Completes or drops a grouped save that a kill interrupted, before either of its files is read.
void finishGroupedSave() {
    if (DataPath::DataDirectory().empty()) return;
    const std::string paths[] = {DataPath::PlayerDataFilePath(), DataPath::TaskDataFilePath(),
                                 DataPath::WithdrawalRecordDataFilePath()};
    try {
        SaveFile::FinishTogether(paths, groupMarker());
    } catch (const std::system_error& e) {
        engine::Log::error("an interrupted save could not be completed: " + std::string(e.what()));
    }
}

std::vector<std::uint8_t> playerBytes() {
    return nrbf::writeObject(SaveFormat::PlayerDataLayout(), DataManager::Instance().playerData, SaveFormat::Names);
}

std::vector<std::uint8_t> recordBytes() {
    return nrbf::writeList(SaveFormat::WithdrawalRecordInfoLayout(),
                           std::span<const WithdrawalRecordInfo>(DataManager::Instance().allWithdrawalRecordInfo),
                           SaveFormat::Names);
}

std::vector<std::uint8_t> taskBytes() {
    return nrbf::writeList(SaveFormat::TaskInfoLayout(), std::span<const TaskInfo>(DataManager::Instance().allTaskInfo),
                           SaveFormat::Names);
}

// The player file and one list file replaced as one (see SaveFile::WriteTogether). A file that
// already holds its new bytes stays out of the group: the others are replaced as one around it.
bool savePlayerWith(const std::string& listPath, const std::vector<std::uint8_t>& list, const std::string& what) {
    if (!haveDirectory("save")) return false;
    const auto player = playerBytes();
    std::vector<SaveFile::StagedFile> files;
    for (SaveFile::StagedFile file : {SaveFile::StagedFile{DataPath::PlayerDataFilePath(), player}, {listPath, list}})
        if (!WrittenFiles::Holds(file.path, file.bytes)) files.push_back(file);
    try {
        if (!files.empty()) SaveFile::WriteTogether(files, groupMarker());
    } catch (const std::system_error& e) {
        for (const auto& file : files) WrittenFiles::Forget(file.path);
        engine::Log::error("save failed, the previous files are kept: " + std::string(e.what()));
        return false;
    }
    for (const auto& file : files) WrittenFiles::Remember(file.path, file.bytes);
    engine::Log::info("write data：PlayerData and " + what + " together");
    return true;
}

template <class T>
std::vector<T> loadList(const std::string& path, const nrbf::ClassLayout<T>& layout, std::size_t maxEntries) {
    auto list = load<std::vector<T>>(path, [&](const nrbf::Document& doc, nrbf::BindReport& report) {
        return nrbf::readList(doc, layout, SaveFormat::Names, report, maxEntries);
    });
    return list ? std::move(*list) : std::vector<T>{};
}

template <class T>
bool saveList(const std::string& path, const nrbf::ClassLayout<T>& layout, const std::vector<T>& list) {
    return save(path, nrbf::writeList(layout, std::span<const T>(list), SaveFormat::Names),
                std::string(SaveFormat::GenericListType) + "[" + std::string(layout.name()) + "]");
}

}  // namespace

PlayerData SaveData::LoadPlayerData() {
    finishGroupedSave();
    auto player = load<PlayerData>(DataPath::PlayerDataFilePath(), [](const nrbf::Document& doc, nrbf::BindReport& report) {
        return nrbf::readObject(doc, SaveFormat::PlayerDataLayout(), SaveFormat::Names, report);
    });
    if (!player) return PlayerData{};
    SaturateLoadedValues(*player);
    return *player;
}

std::vector<TaskInfo> SaveData::LoadTaskData() {
    finishGroupedSave();
    return loadList(DataPath::TaskDataFilePath(), SaveFormat::TaskInfoLayout(), kMaxTasks);
}

std::vector<OnlineRewardInfo> SaveData::LoadOnlineRewardData() {
    std::error_code ec;
    if (!DataPath::DataDirectory().empty() && !std::filesystem::exists(DataPath::OnlineRewardDataFilePath(), ec)) {
        engine::Log::warning("没有LoadOnlineRewardData文件");
    }
    return loadList(DataPath::OnlineRewardDataFilePath(), SaveFormat::OnlineRewardInfoLayout(), kMaxOnlineRewards);
}

std::vector<WithdrawalRecordInfo> SaveData::LoadWithdrawalRecordData() {
    finishGroupedSave();
    return loadList(DataPath::WithdrawalRecordDataFilePath(), SaveFormat::WithdrawalRecordInfoLayout(),
                    kMaxWithdrawalRecords);
}

bool SaveData::SavePlayerData() { return save(DataPath::PlayerDataFilePath(), playerBytes(), "PlayerData"); }

bool SaveData::SaveTaskData() {
    return saveList(DataPath::TaskDataFilePath(), SaveFormat::TaskInfoLayout(), DataManager::Instance().allTaskInfo);
}

bool SaveData::SaveOnlineRewardData() {
    return saveList(DataPath::OnlineRewardDataFilePath(), SaveFormat::OnlineRewardInfoLayout(),
                    DataManager::Instance().allOnlineRewardInfo);
}

bool SaveData::SaveWithdrawalRecordData() {
    return saveList(DataPath::WithdrawalRecordDataFilePath(), SaveFormat::WithdrawalRecordInfoLayout(),
                    DataManager::Instance().allWithdrawalRecordInfo);
}

bool SaveData::SavePlayerAndWithdrawalRecordData() {
    return savePlayerWith(DataPath::WithdrawalRecordDataFilePath(), recordBytes(), "WithdrawalRecordData");
}

bool SaveData::SavePlayerAndTaskData() {
    return savePlayerWith(DataPath::TaskDataFilePath(), taskBytes(), "TaskData");
}
