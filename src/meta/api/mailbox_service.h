#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/date_time.h"
#include "engine/data/enums.h"

namespace orbika::meta {

enum class EMailMessageType { None, System, Info, Attention };
ORBIKA_ENUM(EMailMessageType, None, System, Info, Attention)

enum class EMailMessageStatus { Default, Read, ComingSoon, Expired };
ORBIKA_ENUM(EMailMessageStatus, Default, Read, ComingSoon, Expired)

// A text message delivered through configuration. Reading one grants nothing.
struct MailMessage {
    std::string Id;
    EMailMessageType Type = EMailMessageType::None;
    // Title and Body are translation keys.
    bool Localized = false;
    // From the config, when it becomes available; once received, when the player first got it.
    DateTime Date;
    std::optional<DateTime> EndDate;
    std::string Title;
    // Its {0} is the end date.
    std::string Body;
    EMailMessageStatus Status = EMailMessageStatus::Default;
    // When the player last opened it.
    std::optional<DateTime> ReadDate;
};
using MailMessagePtr = std::shared_ptr<MailMessage>;

class IMailBoxService {
public:
    virtual ~IMailBoxService() = default;

    // Raised with null once the messages are known.
    Event<MailMessagePtr> OnMessageReceived;
    Event<MailMessagePtr> OnMessageStatusChanged;

    // Unread attention messages.
    virtual std::vector<MailMessagePtr> Attentions() const = 0;
    // Available ordinary messages, read or not, in the config's order.
    virtual std::vector<MailMessagePtr> AllMessages() const = 0;
    virtual std::vector<MailMessagePtr> UnReadMessages() const = 0;
    virtual int AllMessagesAmount() const = 0;
    virtual int UnReadMessagesAmount() const = 0;

    virtual void Read(const MailMessagePtr& message) = 0;
    virtual void SetStatus(const MailMessagePtr& message, EMailMessageStatus status) = 0;
};

}  // namespace orbika::meta
