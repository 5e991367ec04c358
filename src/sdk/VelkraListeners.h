#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/CashOutData.h"
#include "sdk/JavaBridge.h"

namespace VelkraSDK {

// Keeps the most recently constructed listener of a class, for platforms that call back through
// static functions (`onIosResult`). Listeners live in shared_ptrs held by the SDK's side, so the
// latest one is reached weakly and may already be gone.
template <class T>
class LatestInstance : public std::enable_shared_from_this<T> {
public:
    static std::shared_ptr<T> instance() {
        std::lock_guard lock(mutex());
        return latest() ? static_cast<T*>(latest())->weak_from_this().lock() : nullptr;
    }

protected:
    LatestInstance() {
        std::lock_guard lock(mutex());
        latest() = this;
    }
    ~LatestInstance() {
        std::lock_guard lock(mutex());
        if (latest() == this) latest() = nullptr;
    }

private:
    static LatestInstance*& latest() {
        static LatestInstance* p = nullptr;
        return p;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

// The listener classes: each stands for one Java callback interface nested in the bridge class, and
// calls its handler (set once, in the constructor) when the SDK calls the interface's method.
class SDKCallbackListener final : public JavaProxy, public LatestInstance<SDKCallbackListener> {
public:
    using Handler = std::function<void(const std::string& result, bool isOrganic, const std::string& network,
                                       const std::string& adgroup)>;
    explicit SDKCallbackListener(Handler handler);
    void onResult(const std::string& result, bool isOrganic, const std::string& network, const std::string& adgroup);
    static void onIosResult(const std::string& result, bool isOrganic, const std::string& network,
                            const std::string& adgroup);
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    Handler handler_;
};

// Reads the delivered JSON array of gears; a list that is not JSON is dropped without calling the handler.
class GetGoldCashOutListener final : public JavaProxy, public LatestInstance<GetGoldCashOutListener> {
public:
    using Handler = std::function<void(const std::vector<CashOutData>& gears)>;
    explicit GetGoldCashOutListener(Handler handler);
    void onResult(const std::string& json);
    static void onIosResult(const std::string& json);
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    Handler handler_;
};

class CashoutCallbackListener final : public JavaProxy, public LatestInstance<CashoutCallbackListener> {
public:
    using Handler = std::function<void(bool accepted)>;
    explicit CashoutCallbackListener(Handler handler);
    void onResult(bool accepted);
    static void onIosResult(bool accepted);
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    Handler handler_;
};

// `onReward()` comes once when a rewarded video earned its reward. The form with a double calls only
// a handler of one double; each form on a listener built for the other only logs.
class OnRewardListener final : public JavaProxy, public LatestInstance<OnRewardListener> {
public:
    explicit OnRewardListener(std::function<void()> handler);
    explicit OnRewardListener(std::function<void(double)> handler);
    void onReward();
    void onReward(double value);
    static void onIosResult();
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    std::function<void()> handler_;
    std::function<void(double)> valueHandler_;
};

class OnIntersListener final : public JavaProxy, public LatestInstance<OnIntersListener> {
public:
    explicit OnIntersListener(std::function<void()> handler);
    void onClosed();
    static void onIosResult();
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    std::function<void()> handler_;
};

class OnOfferwallListener final : public JavaProxy {
public:
    explicit OnOfferwallListener(std::function<void()> handler);
    void onClosed();
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    std::function<void()> handler_;
};

// Passes on credits of 0 to kMaxCredit coins; any other is logged and dropped.
class OnGetOfferwallListener final : public JavaProxy {
public:
    static constexpr int kMaxCredit = 1000000;
    using Handler = std::function<void(int coins)>;
    explicit OnGetOfferwallListener(Handler handler);
    void onCredited(int coins);
    void invoke(std::string_view method, const std::vector<JavaValue>& args) override;

private:
    Handler handler_;
};

}  // namespace VelkraSDK
