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
#include "data/SaveGroup.h"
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

bool settleUnsavedGroup();

// A save whose bytes the file already holds from this process's last write of it writes nothing.
bool save(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& description) {
    if (!haveDirectory("save") || !settleUnsavedGroup()) return false;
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

// Moves a file that cannot be used aside, so that no save ever writes over it.
void keepAside(const std::string& path, const std::string& fault) {
    try {
        std::string kept = SaveFile::MoveAside(path);
        engine::Log::error(path + " cannot be read (" + fault + "); kept as " + kept + ", starting from defaults");
    } catch (const std::system_error& e) {
        engine::Log::error(path + " cannot be read (" + fault + ") and could not be moved aside (" + e.what() +
                           "); starting from defaults");
    }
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
    keepAside(path, fault);
    return std::nullopt;
}

// The most entries a list file may hold: the task and online reward panels show a row for each
// of the few built-in entries. The withdrawal records grow by one per cash-out request and are
// bounded by the file size only: no length of history is ever set aside.
constexpr std::size_t kMaxTasks = 100;
constexpr std::size_t kMaxOnlineRewards = 100;
constexpr std::size_t kMaxWithdrawalRecords = engine::FileLimit::kSaveFile;

std::string groupMarker() { return DataPath::DataDirectory() + "/SaveGroup.commit"; }

// Completes or drops a grouped save that a kill interrupted, before any of its files is read.
void finishGroupedSave() {
    if (DataPath::DataDirectory().empty()) return;
    const std::string paths[] = {DataPath::PlayerDataFilePath(), DataPath::TaskDataFilePath(),
                                 DataPath::WithdrawalRecordDataFilePath(), DataPath::SentCashOutsFilePath()};
    try {
        SaveGroup::Finish(paths, groupMarker());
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

std::vector<std::uint8_t> sentBytes() {
    const std::string text = ToJson(DataManager::Instance().sentCashOuts);
    return {text.begin(), text.end()};
}

// The files a grouped save may hold, one bit each.
enum GroupFile : unsigned { kPlayerFile = 1, kTaskFile = 2, kRecordFile = 4, kSentFile = 8 };

// Replaces the files of `group`, and those of an earlier group that failed, as one from
// DataManager's state (see SaveGroup). A file that already holds its new bytes stays out: the others
// are replaced as one around it. When the group fails, the state in memory stays as it is and the
// files are owed: no other save writes until they are written whole, so that no file ever
// disagrees with the others on disk.
bool saveGroup(unsigned group, const std::string& what) {
    if (!haveDirectory("save")) return false;
    auto& dm = DataManager::Instance();
    group |= dm.unsavedGroup;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> contents;
    if (group & kPlayerFile) contents.emplace_back(DataPath::PlayerDataFilePath(), playerBytes());
    if (group & kTaskFile) contents.emplace_back(DataPath::TaskDataFilePath(), taskBytes());
    if (group & kRecordFile) contents.emplace_back(DataPath::WithdrawalRecordDataFilePath(), recordBytes());
    if (group & kSentFile) contents.emplace_back(DataPath::SentCashOutsFilePath(), sentBytes());
    std::vector<SaveGroup::StagedFile> files;
    for (const auto& [path, bytes] : contents)
        if (!WrittenFiles::Holds(path, bytes)) files.push_back({path, bytes});
    try {
        SaveGroup::Write(files, groupMarker());
    } catch (const std::system_error& e) {
        for (const auto& file : files) WrittenFiles::Forget(file.path);
        dm.unsavedGroup = group;
        engine::Log::error("save failed, the previous files are kept and no other save is written until these are: " +
                           std::string(e.what()));
        return false;
    }
    dm.unsavedGroup = 0;
    for (const auto& file : files) WrittenFiles::Remember(file.path, file.bytes);
    engine::Log::info("write data：" + what + " together");
    return true;
}

// Writes the files of a grouped save that failed, if any; false while they still cannot be.
bool settleUnsavedGroup() {
    if (DataManager::Instance().unsavedGroup == 0) return true;
    if (saveGroup(0, "the files of a save that had failed")) return true;
    engine::Log::error("save refused: the files of a failed save must be written first");
    return false;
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

SentCashOuts SaveData::LoadSentCashOuts() {
    finishGroupedSave();
    if (!haveDirectory("load")) return {};
    const std::string path = DataPath::SentCashOutsFilePath();
    const engine::BoundedFile file = engine::readBoundedFile(path, engine::FileLimit::kSaveFile);
    if (file.status == engine::BoundedFile::Status::Missing) return {};
    std::optional<SentCashOuts> sent = file.ok() ? SentCashOutsFromJson(file.bytes) : std::nullopt;
    if (sent) return std::move(*sent);
    keepAside(path, file.ok() ? "not a list of sent requests" : file.error);
    return {};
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
    return saveGroup(kPlayerFile | kRecordFile | kSentFile, "PlayerData, WithdrawalRecordData and SentCashOuts");
}

bool SaveData::SavePlayerAndTaskData() { return saveGroup(kPlayerFile | kTaskFile, "PlayerData and TaskData"); }
