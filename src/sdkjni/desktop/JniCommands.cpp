/*
 * Adds the `jni` console command, which inspects and disturbs the listener handles and global
 * references shared by the process. A subcommand acts first and the state is gathered afterwards,
 * so the answer shows the counts as the action left them.
 */
#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "sdkjni/GlobalRef.h"
#include "sdkjni/desktop/JavaHost.h"
#include "sdkjni/desktop/JavaSdkInstall.h"
#include "sdkjni/ListenerHandles.h"

using nlohmann::json;

namespace sdkjni {
namespace {

json jniState() {
    json deliveries = json::object();
    for (const auto& [key, d] : ListenerHandles::instance().deliveries())
        deliveries[key] = {{"count", d.count}, {"thread", d.thread}};
    return {{"global_refs", GlobalRef::live()},
            {"listeners", ListenerHandles::instance().size()},
            {"deferred", ListenerHandles::instance().deferred()},
            {"deliveries", deliveries}};
}

// Collects until the count of held listeners stops falling: the cleaner releases them a little
// after the collection that found them.
void collectListeners(JavaHost& host) {
    auto& handles = ListenerHandles::instance();
    // Ends after three rounds in a row without a change, or after 20 in all: counts of 5, 3, 3, 3,
    // 3 stop it after the fourth round.
    for (int round = 0, steady = 0; round < 20 && steady < 3; ++round) {
        const std::size_t before = handles.size();
        host.bridge()->callStatic(JniBridge::kNativeListener, "collect", {std::int64_t(200)});
        steady = handles.size() == before ? steady + 1 : 0;
    }
}

}  // namespace

// The command's lambda shares ownership of the host, which therefore lives at least as long as the
// command stays registered.
void registerJniCommands(engine::Console& console, std::shared_ptr<JavaHost> host) {
    console.add("jni", "jni [gc | release | throw METHOD]  (the JNI path: references, listeners, deliveries)",
                [host](const engine::ConsoleArgs& args) {
                    // args[0] is the command's own name, so a bare `jni` just reports the state.
                    const std::string what = args.size() > 1 ? args[1] : "state";
                    if (what == "gc") {
                        collectListeners(*host);
                    } else if (what == "release") {
                        ListenerHandles::instance().releaseAll();
                    } else if (what == "throw") {
                        if (args.size() < 3) throw engine::ConsoleError("throw needs a bridge method's name");
                        host->throwNext(args[2]);
                    } else if (what != "state") {
                        throw engine::ConsoleError("unknown jni command " + what);
                    }
                    return jniState();
                });
}

}  // namespace sdkjni
