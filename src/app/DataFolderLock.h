#pragma once
#include <filesystem>
#include <string>

namespace app {

// One game per data folder: an exclusive lock on the folder's `twofold.lock`, held from the
// moment it is taken until this object goes (or the process ends, however it ends: the kernel lets
// go of it then). Two games on one folder would each keep their own copy of the coins and the
// records in memory and pay out of both.
class DataFolderLock {
public:
    enum class Status { Held, Busy, Failed };

    // Creates the folder if needed, then takes the lock without waiting for it.
    explicit DataFolderLock(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return status_; }
    // Why the lock is not held (Busy: "another Twofold is using DIR"); empty when it is.
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "twofold.lock";

private:
    Status take(const std::filesystem::path& dir);

    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

}  // namespace app
