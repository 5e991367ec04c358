#include "engine/Platform.h"

#include <fstream>
#include <random>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

bool looksLikeId(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

std::string newId() {
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id(36, '0');
    static const char* digits = "0123456789abcdef";
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = digits[hex(rd)];
    id[8] = id[13] = id[18] = id[23] = '-';
    id[14] = '4';                         // version 4
    id[19] = digits[8 + (hex(rd) & 3)];  // RFC 4122 variant
    return id;
}

}  // namespace

Platform::Platform(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::error("cannot create data directory " + dataDir_.string() + ": " + ec.message());
    const auto file = dataDir_ / "device-id";
    const BoundedFile stored = readBoundedFile(file, FileLimit::kDeviceId);
    const std::string line = stored.bytes.substr(0, stored.bytes.find('\n'));
    if (looksLikeId(line)) {
        deviceId_ = line;
        return;
    }
    deviceId_ = newId();
    if (stored.failed()) {
        // Whatever stands there is left alone; the id holds for this session only.
        Log::error("device id not read (" + stored.error + "); using a new one for this session");
        return;
    }
    const auto tmp = dataDir_ / "device-id.tmp";
    std::filesystem::remove(tmp, ec);  // also a FIFO there, which would block the open
    {
        // Checked once closed: a full disk shows only when the buffered id is written out.
        std::ofstream out(tmp, std::ios::trunc);
        out << deviceId_ << '\n';
        out.close();
        if (!out) {
            Log::error("cannot write " + tmp.string() + "; using a new device id for this session");
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::error("cannot keep device id in " + file.string() + ": " + ec.message());
}

}  // namespace engine
