/*
 * Turns menu, shop, loading and notification calls into named events with key and value
 * parameters. The methods build their parameter lists with the helpers at the top, join lists
 * where an event has several parts, and pass the result to SendEvent. Loading events differ in
 * that their figures come from the global AnalyticsLoadingData instead of arguments, so those
 * times must be recorded before SendLoadingData runs.
 */
#include "sdk/events/application_events.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "sdk/api/analytics_loading_data.h"

namespace orbika::sdk {
namespace {

using framework::EventParameters;

// The networks cut longer values short.
constexpr size_t kLongestValue = 99;

// How much of a JSON text that is too long goes into its first piece: up to the last boundary between members.
size_t FirstPieceLength(std::u32string_view text) {
    // Searching only the first 99 characters keeps any boundary found within the limit. If the
    // last comma before a quote is at index 90, the cut is 91: the comma ends this piece and the
    // quote opens the next.
    const std::u32string_view window = text.substr(0, kLongestValue);
    const size_t beforeName = window.rfind(U",\"");
    const size_t afterValue = window.rfind(U"\",");
    const size_t cut =
        std::max(beforeName == window.npos ? 0 : beforeName + 1, afterValue == window.npos ? 0 : afterValue);
    // Text without a usable boundary is cut at 99 characters. A cut of 0 takes this path too,
    // which matters because the caller's loop would never end on an empty piece.
    return cut > 0 ? cut : kLongestValue;
}

EventParameters SplitCustomParam(const std::string& param, const std::string& key) {
    EventParameters pieces;
    // Decoding first makes the limit count characters rather than bytes and keeps a cut from
    // landing inside a multi-byte character.
    const std::u32string characters = DecodeUtf8(param);
    for (std::u32string_view rest = characters; !rest.empty();) {
        // A rest of up to 99 characters goes out whole. For example, 150 characters with a cut at
        // 91 give "custom_1" with 91 and "custom_2" with 59. Numbering starts at 1 even for a
        // single piece, and an empty text gives no keys at all.
        const size_t length = rest.size() > kLongestValue ? FirstPieceLength(rest) : rest.size();
        pieces.Set(key + "_" + ToString(pieces.size() + 1), EncodeUtf8(rest.substr(0, length)));
        rest.remove_prefix(length);
    }
    return pieces;
}

// The card numbered 0 has no number in its key.
void AddCardKeys(EventParameters& parameters, const std::string& rarity, const std::vector<std::string>& cards,
                 int firstNumber) {
    int number = firstNumber;
    for (const std::string& card : cards) {
        // Two cards counted from 1 give "common_cards_get_1" and "common_cards_get_2"; counted
        // from 0 they give "epic_cards_get" and "epic_cards_get_1". An empty list adds no key.
        parameters.Set(rarity + "_cards_get" + (number > 0 ? "_" + ToString(number) : ""), card);
        ++number;
    }
}

double ToWholeMilliseconds(double seconds) {
    constexpr double kMillisecondsPerSecond = 1000;
    // The result is still in seconds, with three decimals: 1.23456 becomes 1234.56, rounds to 1235
    // and returns as 1.235.
    return RoundHalfAway(seconds * kMillisecondsPerSecond) / kMillisecondsPerSecond;
}

EventParameters StageStart(const std::string& stage, double start) {
    return {{stage + "_start_time", ToWholeMilliseconds(start)}};
}

EventParameters StageEnd(const std::string& stage, double start, double finish) {
    return {{stage + "_complete_time", ToWholeMilliseconds(finish)},
            {stage + "_total_time", ToWholeMilliseconds(finish - start)}};
}

framework::EventValue VersionValue(const std::optional<std::string>& version) {
    // A missing version becomes a default value, so its key still stands in the parameter list.
    return version ? framework::EventValue(*version) : framework::EventValue();
}

EventParameters NotificationKeys(const std::string& notifyId, const std::string& id, const std::string& priority,
                                 const std::string& epic) {
    return {{"notify_id", notifyId}, {"id", id}, {"priority", priority}, {"epic", epic}};
}

}  // namespace

void MenuEvents::OnNavigationEvent(Str source) { SendEvent("menu_open", {{"menu_id", source}}); }

void MenuEvents::OnNavigationOpen(Str popupId, Str popupName, Str trigger, Str custom) {
    const Parameters popup{{"popup_id", popupId}, {"popup_name", popupName}, {"trigger", trigger}};
    // The custom text may exceed the length limit, so it is spread over numbered keys instead of
    // being sent under one.
    SendEvent("popup_open", Joined(popup, SplitCustomParam(custom, "custom")));
}

void MenuEvents::OnNavigationClose(Str popupId, Str result) {
    SendEvent("popup_close", {{"popup_id", popupId}, {"result", result}});
}

void MenuEvents::OnLootBoxPurchased(Str purchaseId, Str type, Str currencyName, int amount, double currencyBalance,
                                    int nbBoxes) {
    SendEvent("lootbox_purchased", {{"lootbox_purchase_id", purchaseId},
                                    {kCommandLevel, CommandLevel()},
                                    {"type", type},
                                    {"currency_name", currencyName},
                                    {"amount", amount},
                                    {"currency_balance", currencyBalance},
                                    {"nb_boxes", nbBoxes}});
}

void MenuEvents::OnLootBoxRewardFinished(Str purchaseId, Cards common, Cards rare, Cards epic, Cards legendary,
                                         int scGet, Str keysGet, int itemNumber, int nbTaps, bool isAnimationSkipped) {
    Parameters box{{"lootbox_purchase_id", purchaseId}, {kCommandLevel, CommandLevel()}};
    // Common and rare cards are numbered from 1, epic and legendary ones from 0, so the first epic
    // card has a key without a number. Changing a start number renames the keys that are sent.
    AddCardKeys(box, "common", common, 1);
    AddCardKeys(box, "rare", rare, 1);
    AddCardKeys(box, "epic", epic, 0);
    AddCardKeys(box, "legendary", legendary, 0);
    const Parameters opening{{"keys_get", keysGet},
                             {"sc_get", scGet},
                             {"item_number", itemNumber},
                             {"nb_taps", nbTaps},
                             {"is_animation_skipped", isAnimationSkipped ? 1 : 0}};
    SendEvent("lootbox_reward_finish", Joined(box, opening));
}

void ApplicationEvents::OnFirstAppLaunch(Str idfv, Str installationId) {
    SendEvent("ids_collect", {{"idfv", idfv}, {"fid", installationId}});
}

void ApplicationEvents::SendLoadingData() {
    constexpr double kLongestUnreportedDownload = 0.5;
    const AnalyticsLoadingData& times = Global<AnalyticsLoadingData>();

    // The moment the fetch began doubles as the length of the phase before it.
    SendEvent("pre_loading", {{"loading_time", ToWholeMilliseconds(times.StartFetchRCTime)}});

    const Parameters versions{{"old_rc_version", VersionValue(times.LocalConfigVersion)},
                              {"new_rc_version", VersionValue(times.RemoteConfigVersion)}};
    SendEvent("rc_fetching_start", Joined(StageStart("fetching", times.StartFetchRCTime), versions));
    SendEvent("rc_fetching_complete", StageEnd("fetching", times.StartFetchRCTime, times.FinishFetchRCTime));

    // Short downloads are left out, and both events go together. From 2.0 to 2.4 seconds nothing
    // is sent; from 2.0 to 2.6 both are. The comparison uses the unrounded times.
    if (times.FinishDownloadRCTime - times.StartDownloadRCTime > kLongestUnreportedDownload) {
        SendEvent("rc_downloading_start", StageStart("downloading", times.StartDownloadRCTime));
        SendEvent("rc_downloading_complete",
                  StageEnd("downloading", times.StartDownloadRCTime, times.FinishDownloadRCTime));
    }

    SendEvent("rc_unpacking_start", StageStart("unpacking", times.StartUnpackingRCTime));
    SendEvent("rc_unpacking_complete", StageEnd("unpacking", times.StartUnpackingRCTime, times.FinishUnpackingRCTime));
    SendEvent("loading_complete", {{"total_loading_time", ToWholeMilliseconds(times.GameLaunchTime)}});
}

void ApplicationEvents::OnNotificationOpen(Str notifyId, Str id, Str priority, Str epic, int delay) {
    // Opened and sent notifications share the same four keys. The delay is not one of them; it
    // goes to SendEvent as a separate argument.
    SendEvent("notification_open", NotificationKeys(notifyId, id, priority, epic), delay);
}

void ApplicationEvents::OnNotificationSent(Str notifyId, Str id, Str priority, Str epic, int delay) {
    SendEvent("notification_sent", NotificationKeys(notifyId, id, priority, epic), delay);
}

}  // namespace orbika::sdk
