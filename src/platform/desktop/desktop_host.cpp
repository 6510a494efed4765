#include "platform/desktop/desktop_host.h"

#include <SDL.h>
#include <libnotify/notify.h>

#include <atomic>
#include <csignal>
#include <map>
#include <random>

#include "platform/log.h"
#include "platform/shell.h"

namespace orbika::platform {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<bool> quitSignalled = false;

std::uint64_t FreshSeed() {
    std::random_device source;
    return std::uint64_t{source()} << 32 | source();
}

// The desktop's opener and its notification service.
class DesktopShell : public Shell {
public:
    void OpenWebPage(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open {}: {}", url, SDL_GetError());
    }

    void ShowNotification(int id, const std::string& title, const std::string& text) override {
        CloseNotification(id);
        if (!notify_is_initted() && !notify_init("Orbika")) {
            LogInstead(title, text, "the desktop has no notification service");
            return;
        }

        const std::unique_ptr<char, decltype(&g_free)> markup(g_markup_escape_text(text.c_str(), -1), g_free);
        Shown shown(notify_notification_new(title.c_str(), markup.get(), nullptr), g_object_unref);
        GError* error = nullptr;
        if (notify_notification_show(shown.get(), &error)) {
            _shown.emplace(id, std::move(shown));
            return;
        }
        LogInstead(title, text, error ? error->message : "the notification service refused it");
        if (error) g_error_free(error);
    }

    void CloseNotification(int id) override {
        if (const auto shown = _shown.extract(id)) notify_notification_close(shown.mapped().get(), nullptr);
    }

private:
    using Shown = std::unique_ptr<NotifyNotification, decltype(&g_object_unref)>;

    // A notification that cannot be shown still reaches the player's log.
    static void LogInstead(const std::string& title, const std::string& text, std::string_view why) {
        Log::Warning("Notification \"{}\": {} ({})", title, text, why);
    }

    std::map<int, Shown> _shown;
};

}  // namespace

DesktopHost::DesktopHost(std::string dataFolder)
    : Host({.DataFolder = std::move(dataFolder), .Seed = FreshSeed()}, std::make_unique<SystemClock>(),
           std::make_unique<DesktopShell>()) {
    for (const int number : kQuitSignals) std::signal(number, [](int) { quitSignalled = true; });
    // A closed terminal, or a limit on the size of a file, must not kill the game in the middle of saving: the write
    // fails instead, and the saves are tried again.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

DesktopHost::~DesktopHost() {
    for (const int number : kQuitSignals) std::signal(number, SIG_DFL);
}

bool DesktopHost::IsQuitSignalled() const { return quitSignalled; }

}  // namespace orbika::platform
