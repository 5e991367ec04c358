/*
 * Reads two configuration tables once and looks up their rows by ID. UseResources must run before
 * the first Instance call, because the constructor loads both texts and a later change of
 * resources reloads nothing.
 */
#include "frame/GameConfigData.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::atomic<const engine::Resources*> resources{nullptr};

std::string readTable(std::string_view path) {
    const auto* r = resources.load();
    if (!r) {
        engine::Log::error("GameConfigData: no resources to read " + std::string(path) + " from; the table is empty");
        return {};
    }
    // A text that cannot be loaded becomes an empty one, which parses to a table without rows, so
    // lookups return null.
    return r->loadText(path).value_or(std::string());
}

}  // namespace

void GameConfigData::UseResources(const engine::Resources* r) { resources = r; }

GameConfigData& GameConfigData::Instance() {
    static GameConfigData instance;
    return instance;
}

GameConfigData::GameConfigData()
    : cashText_(readTable("Config/Cash")),
      withdrawalRequirementsText_(readTable("Config/WithdrawalRequirements")),
      cash_(cashText_, "Cash.txt"),
      withdrawalRequirements_(withdrawalRequirementsText_, "WithdrawalRequirements.txt") {}

const ConfigRow* GameConfigData::GetCashById(std::string_view id) const {
    // IDs are compared as text: "01" does not find "1".
    return cash_.findOne({{"ID", std::string(id)}});
}

const ConfigRow* GameConfigData::GetWithdrawalRequirementsById(std::string_view id) const {
    return withdrawalRequirements_.findOne({{"ID", std::string(id)}});
}
