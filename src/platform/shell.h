#pragma once

#include <string>
#include <vector>

namespace orbika::platform {

// What the game asks of the desktop around its window.
class Shell {
public:
    virtual ~Shell() = default;

    virtual void OpenWebPage(const std::string& url) = 0;
    // Replaces a shown notification of the same id.
    virtual void ShowNotification(int id, const std::string& title, const std::string& text) = 0;
    virtual void CloseNotification(int id) = 0;
};

// A desktop that only remembers what it was asked.
class RecordingShell : public Shell {
public:
    struct Shown {
        int Id;
        std::string Title;
        std::string Text;
    };

    void OpenWebPage(const std::string& url) override { Pages.push_back(url); }

    void ShowNotification(int id, const std::string& title, const std::string& text) override {
        CloseNotification(id);
        Notifications.push_back({id, title, text});
    }

    void CloseNotification(int id) override {
        std::erase_if(Notifications, [id](const Shown& shown) { return shown.Id == id; });
    }

    std::vector<std::string> Pages;
    std::vector<Shown> Notifications;
};

}  // namespace orbika::platform
