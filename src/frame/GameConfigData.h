#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/ConfigData.h"

namespace engine {
class Resources;
}

// The game's two shipped tables, loaded when the holder is first used: the cash reward bands
// ("Config/Cash") and the withdrawal requirements ("Config/WithdrawalRequirements").
class GameConfigData {
public:
    // The resources the tables are read from; set at start-up, before the first use.
    static void UseResources(const engine::Resources* resources);
    static GameConfigData& Instance();

    // Makes the holder exist, so both tables are loaded now.
    void Init() {}
    const ConfigRow* GetCashById(std::string_view id) const;
    const std::vector<ConfigRow>& GetCashLines() const { return cash_.getLines(); }
    const ConfigRow* GetWithdrawalRequirementsById(std::string_view id) const;
    const std::vector<ConfigRow>& GetWithdrawalRequirementsLines() const { return withdrawalRequirements_.getLines(); }

private:
    GameConfigData();

    std::string cashText_;
    std::string withdrawalRequirementsText_;
    ConfigData cash_;
    ConfigData withdrawalRequirements_;
};
