/*
 * Loads the mail messages from configuration, joins them with the player's saved record of each,
 * and shows them in popups and behind a HUD button. At boot one command fills the service, which
 * gives every message a status from its dates and its record, and a second may hold the boot for
 * an attention message. Popups work on the same shared message objects as the service. Later
 * changes go through SetStatus, which raises the signal that the button listens to and then saves.
 */
#include "meta/mailbox/mailbox.h"

#include "engine/controls/toggle.h"
#include "engine/data/format.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/time_provider.h"
#include "shop/api/numbered_alert_view.h"
#include "ui/kit/buttons/button_extended.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

constexpr const char* kMailConfigKey = "MailNotificationsConfig";

// No date stays no date, which is how a message without an end is carried. Times pass through
// whole seconds, so any fraction is lost, and come back as local time.
std::optional<DateTime> FromUnix(const std::optional<int64_t>& seconds) {
    if (!seconds) return std::nullopt;
    return DateTime::FromUnixSeconds(*seconds).ToLocalTime();
}
std::optional<int64_t> ToUnix(const std::optional<DateTime>& date) {
    return date ? std::optional(date->ToUnixSeconds()) : std::nullopt;
}

// A message as configuration writes it: dates in Unix seconds, the type by name.
struct MailMessageRecord {
    MailMessage Message;

    // Serves reading and writing alike: the locals start from the message, go through the archive
    // and are written back. The date is a plain number, so FromUnix has a value to dereference for
    // it.
    void Fields(Archive& a) {
        int64_t date = Message.Date.ToUnixSeconds();
        std::optional<int64_t> endDate = ToUnix(Message.EndDate);
        a("Id", Message.Id);
        a.ByName("Type", Message.Type);
        a("Localized", Message.Localized);
        a("Date", date);
        a("EndDate", endDate);
        a("Title", Message.Title);
        a("Body", Message.Body);
        Message.Date = *FromUnix(date);
        Message.EndDate = FromUnix(endDate);
    }
};

std::vector<MailMessagePtr> Share(const std::vector<MailMessage>& messages) {
    std::vector<MailMessagePtr> shared;
    for (const MailMessage& message : messages) shared.push_back(std::make_shared<MailMessage>(message));
    return shared;
}

// Keeps the list's order, which matters to callers that take the front. A list not yet filled
// gives an empty result.
std::vector<MailMessagePtr> WithStatus(const std::optional<std::vector<MailMessagePtr>>& messages,
                                       std::initializer_list<EMailMessageStatus> statuses) {
    std::vector<MailMessagePtr> found;
    if (!messages) return found;
    for (const MailMessagePtr& message : *messages) {
        if (std::ranges::find(statuses, message->Status) != statuses.end()) found.push_back(message);
    }
    return found;
}

// A body that does not fit its argument is shown as it stands.
std::string FormatOrKeep(const std::string& body, const std::string& endText) {
    try {
        return Format(body, endText);
    } catch (const FormatError&) {
        return body;
    }
}

std::string TypeKey(EMailMessageType type) {
    switch (type) {
        case EMailMessageType::System: return "Menus/migration_system_message_title";
        case EMailMessageType::Info: return "Menus/migration_info_message_title";
        case EMailMessageType::Attention: return "Menus/migration_new_galaxy_is_comming_title";
        case EMailMessageType::None: break;
    }
    return {};
}

class MailBoxInitializeCommand : public Command {
    void Execute() override {
        const auto config = _remoteConfig->GetCachedOrBuiltIn<MailNotificationsConfig>(
            kMailConfigKey, "DefaultConfig/" + std::string(kMailConfigKey));
        // Initialize is called on the concrete service, hence the cast; another implementation
        // behind the interface is passed over silently.
        if (auto* service = dynamic_cast<MailBoxService*>(_mailbox.Get())) service->Initialize(config);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<IMailBoxService> _mailbox{this};
};

class MailBoxAttentionCommand : public Command {
    void Execute() override {
        const std::vector<MailMessagePtr> attentions = _mailbox->Attentions();
        if (attentions.empty()) return;
        // Only the first unread attention in config order is considered, so the next gets its turn
        // once this one is ticked away or expires.
        const MailMessagePtr& message = attentions.front();
        // Dismissed today, by the whole date: the same day of another month is another day.
        if (message->ReadDate && message->ReadDate->Date() == _time->CurrentDateTime().Date()) return;

        // Holds the command open until OnClose calls Release, so the popup must run that action
        // for the boot to go on. Input is unlocked first because the popup waits for a press, and
        // locked again before Release.
        Retain();
        ui::UserInputTimedLock::UnLock();
        auto options = std::make_shared<MailMessageOptions>();
        options->MailMessage = message;
        options->OnClose = {this, [this] {
                                ui::UserInputTimedLock::Lock(true);
                                Release();
                            }};
        _openWindow->Open<MailMessageAttentionPopUp>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .OpensUnasked = true});
    }

    Inject<IMailBoxService> _mailbox{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<persistence::ITimeProvider> _time{this};
};

}  // namespace

void MailNotificationsConfig::Fields(Archive& a) {
    std::vector<MailMessageRecord> messages;
    std::vector<MailMessageRecord> attentions;
    for (const MailMessage& message : Messages) messages.push_back({message});
    for (const MailMessage& message : Attentions) attentions.push_back({message});
    a("Messages", messages);
    a("Attentions", attentions);
    // The lists still hold the messages copied into the records above. Without clearing them the
    // loops below would append, and two messages would become four.
    Messages.clear();
    Attentions.clear();
    for (const MailMessageRecord& record : messages) Messages.push_back(record.Message);
    for (const MailMessageRecord& record : attentions) Attentions.push_back(record.Message);
}

void MailBoxSave::Data::Fields(Archive& a) {
    int64_t received = ReceivedDate.ToUnixSeconds();
    std::optional<int64_t> read = ToUnix(ReadDate);
    a.ByName("Status", Status);
    a("ReceivedDate", received);
    a("ReadDate", read);
    ReceivedDate = *FromUnix(received);
    ReadDate = FromUnix(read);
}

void MailBoxSave::Fields(Archive& a) { a("Messages", Messages); }

// The service

void MailBoxService::Initialize(const MailNotificationsConfig& config) {
    // Comes before the loop, which looks up every message in _save.
    InitSaves();
    const DateTime now = _time->CurrentDateTime();
    _messages = Share(config.Messages);
    _attentions = Share(config.Attentions);
    // Both lists share one map of entries, so an Id has to be unique across them: a second message
    // with the same Id would take over the first one's received and read dates.
    for (auto* list : {&*_messages, &*_attentions}) {
        for (const MailMessagePtr& message : *list) {
            const auto saved = _save.Messages.find(message->Id);
            MailBoxSave::Data entry =
                saved != _save.Messages.end() ? saved->second : MailBoxSave::Data{.ReceivedDate = now};
            // A letter once read stays read, also when the clock goes before its date and back: what is saved is the
            // player's reading, and the dates only decide what is shown of a letter not yet read.
            const bool wasRead = entry.Status == EMailMessageStatus::Read;
            // The end date is tested first, then the reading, then the start. For a message dated
            // 10 June that ends on 20 June, 9 June gives ComingSoon, 12 June gives Default, or
            // Read once it was read, and the end time itself already gives Expired. This is worked
            // out only here, so a message whose date arrives during play waits for the next
            // Initialize.
            EMailMessageStatus status = EMailMessageStatus::Default;
            if (message->EndDate && now >= *message->EndDate) {
                status = EMailMessageStatus::Expired;
            } else if (wasRead) {
                status = EMailMessageStatus::Read;
            } else if (now < message->Date) {
                status = EMailMessageStatus::ComingSoon;
            }
            // From here on Date is when the message was first met, not the configured date, so
            // this has to follow the comparisons above. SetStatus relies on it when it saves Date
            // as the received date.
            message->Date = entry.ReceivedDate;
            message->ReadDate = entry.ReadDate;
            message->Status = status;
            // A read message past its end is Expired in memory but Read in the save, so moving its
            // end date later brings it back as read.
            _save.Messages[message->Id] = {wasRead ? EMailMessageStatus::Read : status, entry.ReceivedDate,
                                           entry.ReadDate};
        }
    }
    SaveData();
    OnMessageReceived.Invoke(nullptr);
}

std::vector<MailMessagePtr> MailBoxService::Attentions() const {
    return WithStatus(_attentions, {EMailMessageStatus::Default});
}
std::vector<MailMessagePtr> MailBoxService::AllMessages() const {
    return WithStatus(_messages, {EMailMessageStatus::Default, EMailMessageStatus::Read});
}
std::vector<MailMessagePtr> MailBoxService::UnReadMessages() const {
    return WithStatus(_messages, {EMailMessageStatus::Default});
}

void MailBoxService::Read(const MailMessagePtr& message) {
    message->ReadDate = _time->CurrentDateTime();
    SetStatus(message, EMailMessageStatus::Read);
}

void MailBoxService::SetStatus(const MailMessagePtr& message, EMailMessageStatus status) {
    message->Status = status;
    // Listeners run while the object has its new status but the save still has the old one.
    OnMessageStatusChanged.Invoke(message);
    _save.Messages[message->Id] = {status, message->Date, message->ReadDate};
    SaveData();
}

void MailBoxService::SaveData() {
    // The mailbox is saved even while a tutorial holds saving back, and leaves the gate as it found it.
    const bool wasAllowed = _saves->IsSaveAllowed();
    if (!wasAllowed) _saves->SetSaveState(true);
    _saves->Save(_save, MailBoxSave::kKey);
    if (!wasAllowed) _saves->SetSaveState(false);
}

// The popups

namespace {

// The type, icon, title, date and body that every mail popup shows, in that order.
MailMessagePopUp::Widgets BuildMessage(const kit::Frame& popup, Sprite icon) {
    MailMessagePopUp::Widgets widgets;
    widgets.MessageType = popup.Title;
    const Ui header = popup.Body.Child("Header").Row(theme::kGap, Anchor::kCenter);
    kit::Icon(header, std::move(icon), 96);
    const Ui titles = header.Child("Titles").Grow().Column(theme::kGapSmall);
    widgets.Title = kit::Heading(titles, {}, TextAlign::Left).Named("MessageTitle");
    widgets.Date = kit::Caption(titles, {}, TextAlign::Left).Named("Date");
    widgets.Date->SetColor(theme::kTextSecondary);
    const Ui body = kit::Panel(popup.Body).Named("Message").Column().Pad(theme::kPadding);
    widgets.Body = kit::Body(body, {}, TextAlign::Left).Named("Body");
    return widgets;
}

}  // namespace

void MailMessagePopUp::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, {});
    Widgets widgets = BuildMessage(popup, "UI/Icons/ui_icn_mail");
    widgets.Confirm = kit::Button(popup.Body, kit::Term("Menus/mail_ok")).Named("Confirm");
    ui::AddWindow<MailMessagePopUp>(root, popup, widgets);
}

void MailMessageAttentionPopUp::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, {});
    Widgets widgets = BuildMessage(popup, "UI/Icons/ui_icn_alert");
    const Ui tick = popup.Body.Child("DontShowAgain").Row(theme::kGap, Anchor::kCenter);
    widgets.DontShowAgain = kit::Switch(tick, false).Named("Toggle");
    kit::Body(tick, kit::Term("Menus/mail_dont_show_again"), TextAlign::Left).Grow();
    widgets.Confirm = kit::Button(popup.Body, kit::Term("Menus/mail_ok")).Named("Confirm");
    ui::AddWindow<MailMessageAttentionPopUp>(root, popup, widgets);
}

void MailMessagePopUp::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Only hides the window. The closing work sits in OnDisable, so it does not depend on this
    // button.
    if (_widgets.Confirm) _widgets.Confirm->OnClick.Add(this, [this] { Hide(); });
}

void MailMessagePopUp::OnEnable() {
    BaseWindow::OnEnable();
    _message = Options()->MailMessage;
    _onClose = Options()->OnClose;
    const MailMessage& message = *_message;
    const std::string endText = message.EndDate ? message.EndDate->ToString("dd/MM/yyyy HH:mm") : "";
    if (_widgets.Date) _widgets.Date->SetText(message.Date.ToString("dd/MM/yyyy"));
    _widgets.Title->SetText(message.Localized ? _localization->GetLocale(message.Title) : message.Title);
    _widgets.Body->SetText(message.Localized ? _localization->GetLocale(message.Body, endText)
                                             : FormatOrKeep(message.Body, endText));
    const std::string typeKey = TypeKey(message.Type);
    _widgets.MessageType->SetText(typeKey.empty() ? "" : _localization->GetTranslation(typeKey));
}

void MailMessagePopUp::OnDisable() {
    RunOnClose();
    WithOptions::OnDisable();
}

void MailMessagePopUp::RunOnClose() {
    // The member is emptied before the action runs, so a second OnDisable, or one caused by the
    // action itself, finds nothing to run.
    if (const Callback<> onClose = std::exchange(_onClose, {})) onClose();
}

void MailMessageAttentionPopUp::OnEnable() {
    MailMessagePopUp::OnEnable();
    // Clears a tick left from the last time this window was shown, without setting off the
    // toggle's listeners.
    _widgets.DontShowAgain->SetIsOnWithoutNotify(false);
}

void MailMessageAttentionPopUp::OnDisable() {
    // The outcome is recorded before the base class runs the close action, which lets the boot go
    // on.
    if (_message) {
        if (_widgets.DontShowAgain->IsOn()) {
            _mailbox->Read(_message);
        } else {
            // Default keeps the message among the attentions, and the read date keeps it away for
            // the rest of the day: closed unticked on 3 March, it is skipped by another start that
            // day and can show again on 4 March.
            _message->ReadDate = _time->CurrentDateTime();
            _mailbox->SetStatus(_message, EMailMessageStatus::Default);
        }
    }
    MailMessagePopUp::OnDisable();
}

// The button

bool MailBoxButtonView::CanShow() const { return _mailbox->AllMessagesAmount() > 0; }

void MailBoxButtonView::OnCreate() {
    if (!_hider) {
        _logger->PrintLog("IHUDHider not found for " + GetObject().Name(), LogType::Error);
    } else {
        _hider->AddHiderCondition(*this);
    }
    _mailbox->OnMessageReceived.Add(this, &MailBoxButtonView::Refresh);
    _mailbox->OnMessageStatusChanged.Add(this, &MailBoxButtonView::Refresh);
    _button->OnClick.Add(this, &MailBoxButtonView::OnClick);
    // The service may have announced its messages before this view existed, so the first count is
    // fetched here and not waited for.
    Refresh();
}

void MailBoxButtonView::OnDestroy() {
    // The hider was handed this view by reference, so the condition has to go when the view does.
    if (_hider) _hider->RemoveHiderCondition(*this);
}

void MailBoxButtonView::Refresh() {
    _counter->Show(_mailbox->UnReadMessagesAmount());
    OnValueChanged.Invoke(this, true);
}

void MailBoxButtonView::OnClick() {
    const std::vector<MailMessagePtr> messages = _mailbox->AllMessages();
    if (messages.empty()) return;
    // Marked before the popup opens, so the unread count drops at once: SetStatus raises the
    // signal that leads to Refresh. A message that was already read only gets a newer read date.
    _mailbox->Read(messages.front());
    auto options = std::make_shared<MailMessageOptions>();
    options->MailMessage = messages.front();
    _openWindow->Open<MailMessagePopUp>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void MailBoxInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<MailBoxService, IMailBoxService>(Scope::Shared);
    ui::RegisterWindow<MailMessagePopUp>(ui::WindowLayers::Popup, &MailMessagePopUp::Build);
    ui::RegisterWindow<MailMessageAttentionPopUp>(ui::WindowLayers::Popup, &MailMessageAttentionPopUp::Build);
}

std::vector<CommandType> MailBoxInstaller::BootSequenceCommands() const {
    // The order matters: the attention command asks the service for a list that is empty until the
    // first command has filled it.
    return CommandTypes<MailBoxInitializeCommand, MailBoxAttentionCommand>();
}

void AddMailButton(Ui column) {
    const ui::HudButton button = ui::SideButton(column, "Mail", "UI/Icons/ui_icn_mail", "UIMailButton");
    const auto counter = button.Badge.Root.Add<shop::NumberedAlertView>(Ref<Text>(button.Badge.Value));
    button.Root.Add<MailBoxButtonView>(button.Button, counter, button.Hider);
}

}  // namespace orbika::meta
