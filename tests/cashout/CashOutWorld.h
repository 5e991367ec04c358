#pragma once
#include <string>
#include <vector>

#include "GameWorld.h"
#include "engine/Graphic.h"

// The scripted SDK plus what the cash-out tests read: every CashOut request with its arguments, and
// a verdict for any one of them, delivered on a thread of its own under the world lock.
class CashOutSdk : public ScriptedSdk {
public:
    struct Request {
        std::string gearJson;
        int coin = 0, days = 0, adViews = 0;
        double amount = 0;
        std::shared_ptr<VelkraSDK::JavaProxy> listener;
    };

    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;
    std::vector<Request> requests() const;
    // The verdict on request `index` (0 = the first one sent).
    void Verdict(std::size_t index, bool accepted);

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

// The game at its start screen, the player not organic, with the SDK above.
class CashOutWorld : public GameWorld {
protected:
    void SetUp() override;

    CashOutSdk& Sdk() { return static_cast<CashOutSdk&>(*sdk); }
    // Opens a panel through the main screen bar's button at the path, and lets it start.
    void OpenFromBar(const std::string& button);
    std::string Tip() const { return Shown("UITips") ? TextAt("UITips/tipBg/txtTips") : std::string(); }
    // Hides the toast, so that the next tip (or its absence) is seen.
    void ClearTip();
};
