/*
 * Declares the mailbox: configured messages, the saved record of each, the service that joins
 * them, and the popups and button that show them. The service owns the lists and the save, and the
 * views reach it through IMailBoxService, handing back the message pointers they got. The lists
 * are empty until Initialize has run.
 */
#pragma once

#include <map>

#include "engine/records/archive.h"
#include "framework/boot/installer.h"
#include "meta/api/mailbox_service.h"
#include "persistence/api/save_service.h"
#include "ui/api/hud_hider.h"
#include "ui/hud/hud_widgets.h"
#include "ui/windows/window.h"

namespace orbika::shop {
class NumberedAlertView;
}

namespace orbika {
class Text;
class Toggle;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::persistence {
class ITimeProvider;
}

namespace orbika::meta {

// The messages of "MailNotificationsConfig": ordinary ones for the button, attention ones for the start.
struct MailNotificationsConfig {
    std::vector<MailMessage> Messages;
    std::vector<MailMessage> Attentions;

    void Fields(Archive& a);
};

// What the player has received and read, under "MailBoxSave". Entries of messages that left the config stay.
struct MailBoxSave {
    static constexpr const char* kKey = "MailBoxSave";

    struct Data {
        EMailMessageStatus Status = EMailMessageStatus::Default;
        // When Initialize first met the message. It then takes the place of the configured date in
        // the message's Date.
        DateTime ReceivedDate;
        // Also set when an attention is closed unticked, with the status left at Default, so a
        // date here does not by itself mean read.
        std::optional<DateTime> ReadDate;

        void Fields(Archive& a);
    };
    // By message Id, for ordinary and attention messages together.
    std::map<std::string, Data> Messages;

    void Fields(Archive& a);
};

class MailBoxService : public Object, public IMailBoxService, public persistence::ISavableOf<MailBoxSave> {
public:
    void Initialize(const MailNotificationsConfig& config);

    std::vector<MailMessagePtr> Attentions() const override;
    // Read and unread ones in config order, without those still to come or expired.
    std::vector<MailMessagePtr> AllMessages() const override;
    std::vector<MailMessagePtr> UnReadMessages() const override;
    int AllMessagesAmount() const override { return static_cast<int>(AllMessages().size()); }
    int UnReadMessagesAmount() const override { return static_cast<int>(UnReadMessages().size()); }
    void Read(const MailMessagePtr& message) override;
    // Saves the message's Date and ReadDate along with the status, so a caller changes ReadDate
    // before calling.
    void SetStatus(const MailMessagePtr& message, EMailMessageStatus status) override;

    std::string SaveKey() const override { return MailBoxSave::kKey; }
    void SaveData() override;
    bool LoadSave() override { return _saves->TryToLoad(MailBoxSave::kKey, _save); }
    // With no entries left, Initialize treats every message as received at that moment.
    void SetDefaultValues() override { _save = {}; }

private:
    Inject<persistence::ISaveService> _saves{this};
    Inject<persistence::ITimeProvider> _time{this};

    // Unset until Initialize fills them. The objects are shared with the popups, so a change made
    // there shows here at once.
    std::optional<std::vector<MailMessagePtr>> _messages;
    std::optional<std::vector<MailMessagePtr>> _attentions;
    MailBoxSave _save;
};

struct MailMessageOptions : ui::WindowOptions {
    MailMessagePtr MailMessage;
    // May be empty, as it is when the mail button opens the popup.
    Callback<> OnClose;
};

// One message.
class MailMessagePopUp : public ui::BaseAnimatedOptionsWindow<MailMessageOptions> {
public:
    struct Widgets {
        Ref<Text> MessageType;
        Ref<Text> Date;
        Ref<Text> Title;
        Ref<Text> Body;
        Ref<Button> Confirm;
        // Set only by the attention popup's Build; an ordinary message leaves it unset and does
        // not use it.
        Ref<Toggle> DontShowAgain;
    };

    explicit MailMessagePopUp(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs the close action once, however the popup goes.
    void RunOnClose();

    Inject<framework::ILocalization> _localization{this};

    Widgets _widgets;
    MailMessagePtr _message;
    Callback<> _onClose;
};

// An attention message at start-up. Ticked, it never comes back; unticked, it returns on another day.
class MailMessageAttentionPopUp : public MailMessagePopUp {
public:
    using MailMessagePopUp::MailMessagePopUp;
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;

    Inject<IMailBoxService> _mailbox{this};
    Inject<persistence::ITimeProvider> _time{this};
};

// The HUD's mail button, with its unread count. It shows while any message is available.
class MailBoxButtonView : public View, public ui::IHUDHiderDataSource {
public:
    MailBoxButtonView(Ref<Button> button, Ref<shop::NumberedAlertView> counter, Ref<ui::IHUDHider> hider)
        : _button(button), _counter(counter), _hider(hider) {}
    bool CanShow() const override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Refresh();
    void OnClick();

    Inject<IMailBoxService> _mailbox{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};

    Ref<Button> _button;
    Ref<shop::NumberedAlertView> _counter;
    // May be null: the view then logs an error and works without a hider.
    Ref<ui::IHUDHider> _hider;
};

class MailBoxInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

void AddMailButton(Ui column);

}  // namespace orbika::meta
