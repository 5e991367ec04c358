// libFuzzer target for the save-file reader: any bytes must either read or be refused with
// nrbf::Error, never crash, hang or allocate beyond what the input justifies. What reads and binds
// to a save layout must write back and read again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/SaveFormat.h"
#include "nrbf/Reader.h"

namespace {

template <class Bind, class Write>
void bindAndRewrite(const nrbf::Document& doc, Bind bind, Write write) {
    nrbf::BindReport report;
    try {
        auto first = write(bind(doc, report));
        auto second = write(bind(nrbf::read(first), report));
        if (first != second) std::abort();
    } catch (const nrbf::Error&) {
    }
}

template <class T>
void asList(const nrbf::Document& doc, const nrbf::ClassLayout<T>& layout) {
    bindAndRewrite(
        doc, [&](const nrbf::Document& d, nrbf::BindReport& r) { return nrbf::readList(d, layout, SaveFormat::Names, r); },
        [&](const std::vector<T>& list) { return nrbf::writeList(layout, std::span<const T>(list), SaveFormat::Names); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Document doc;
    try {
        doc = nrbf::read(std::span<const std::uint8_t>(data, size));
    } catch (const nrbf::Error&) {
        return 0;
    }
    const auto& player = SaveFormat::PlayerDataLayout();
    bindAndRewrite(
        doc, [&](const nrbf::Document& d, nrbf::BindReport& r) { return nrbf::readObject(d, player, SaveFormat::Names, r); },
        [&](const PlayerData& p) { return nrbf::writeObject(player, p, SaveFormat::Names); });
    asList(doc, SaveFormat::TaskInfoLayout());
    asList(doc, SaveFormat::OnlineRewardInfoLayout());
    asList(doc, SaveFormat::WithdrawalRecordInfoLayout());
    return 0;
}
