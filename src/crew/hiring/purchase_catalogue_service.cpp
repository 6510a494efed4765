/*
 * Keeps the hire catalogue on offer and carries it from run to run. A new deal or a hire ends in
 * MarkOwnedAsPurchased, which requests a save at the end of the frame; SaveCards then hands over
 * to CatalogueSaveService, which writes the catalogue's Items and TimeLeft. TryLoad puts both back
 * but does not start the countdown, which needs StartTimer. Initialize must run before
 * UpdateCatalogue, since it supplies the provider that deals the cards.
 */
#include "crew/hiring/purchase_catalogue_service.h"

#include <algorithm>

#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/log.h"

namespace orbika::crew {
namespace {

// In seconds, and used both as the wait and as the amount taken off, so the countdown keeps pace
// with the wait.
constexpr float kCountdownTick = 1;

// The strings given to the archive name the fields in the save, so renaming one cuts the tie to
// records already written.
struct CatalogueItemRecord {
    std::string Id;
    bool IsPurchased = false;

    void Fields(Archive& a) {
        a("Id", Id);
        a("IsPurchased", IsPurchased);
    }
};

struct CatalogueRecord {
    std::vector<CatalogueItemRecord> Items;
    float TimeLeftBeforeUpdate = 0;

    void Fields(Archive& a) {
        a("Items", Items);
        a("TimeLeftBeforeUpdate", TimeLeftBeforeUpdate);
    }
};

}  // namespace

void PurchaseCatalogueService::Initialize(std::shared_ptr<ICatalogueProvider> provider) {
    _provider = std::move(provider);
    _crewService->OnCrewHired.Add(this, &PurchaseCatalogueService::MarkOwnedAsPurchased);
}

void PurchaseCatalogueService::UpdateCatalogue() {
    // Set before the timer starts, because CountDown runs only while there is time left.
    TimeLeft = _config->CatalogueRefreshDuration;
    StartTimer();

    // Dealt before the old items are cleared, so a provider that throws leaves the old cards in
    // place.
    const CrewList cards = _provider->CreateCatalogue();
    Items.clear();
    for (const CrewMemberPtr& member : cards) Items.push_back(std::make_shared<CatalogueItem>(CatalogueItem{member}));
    // Also what requests the save of the new deal.
    MarkOwnedAsPurchased();
}

double PurchaseCatalogueService::ForceRefreshCost() const { return _config->CatalogueRefreshCost; }

bool PurchaseCatalogueService::HasAnyoneToHire() const {
    const std::vector<std::string> collected = _station->CollectedCrewIds();
    for (const RarityType rarity : EnumValues<RarityType>()) {
        for (const std::string& id : _factory->GetAllIdsOf(rarity)) {
            // One member not yet collected is enough, whether or not that member is on a card now.
            if (std::ranges::find(collected, id) == collected.end()) return true;
        }
    }
    return false;
}

void PurchaseCatalogueService::StartTimer() {
    // Two countdowns running together would each take time off TimeLeft and make it pass twice as
    // fast.
    _timer.Stop();
    _timer = _routines->StartCoroutine(CountDown());
}

Routine PurchaseCatalogueService::CountDown() {
    while (TimeLeft > 0) {
        co_await WaitSeconds(kCountdownTick);
        // A fractional time can end below zero: 0.5 becomes -0.5. The routine then ends without
        // dealing anew, after one last call to the listeners.
        TimeLeft -= kCountdownTick;
        OnTimeChanged.Invoke();
    }
}

// A chest can bring a member who is on offer, and the tutorial's set is dealt whoever has been hired.
void PurchaseCatalogueService::MarkOwnedAsPurchased() {
    for (const auto& item : Items) {
        // Marks are only set here, not cleared.
        if (_station->GetCrewById(item->CrewMember->Id)) item->Purchase();
    }
    // Requested even when no item was marked, since a new deal has to be written too.
    _saveService->SaveAtEndOfFrame({this, &PurchaseCatalogueService::SaveCards});
}

void PurchaseCatalogueService::SaveCards() { _saves->Save(); }

void CatalogueSaveService::Save() {
    CatalogueRecord record;
    for (const auto& item : _catalogue->Items) record.Items.push_back({item->CrewMember->Id, item->IsPurchased});
    // The comparison is of pointers, not of members. UpdateCatalogue makes new items, so a new
    // deal differs even if it holds the same members, while a hire in the deal read leaves the
    // pointers equal.
    if (_catalogue->Items != _dealRead) _kept.clear();
    for (const KeptCard& card : _kept) {
        // Kept cards go in by rising place, so each lands at its old index. If A, X, B, Y was read
        // with X and Y unknown, A, B becomes A, X, B and then A, X, B, Y. The minimum keeps the
        // position within the list.
        const auto place =
            record.Items.begin() + static_cast<std::ptrdiff_t>(std::min(card.Place, record.Items.size()));
        record.Items.insert(place, {card.Id, card.IsPurchased});
    }
    record.TimeLeftBeforeUpdate = _catalogue->TimeLeft;
    _saveService->Save(record, kSaveKey);
}

std::vector<std::pair<std::string, bool>> CatalogueSaveService::SavedCards(persistence::ISaveService& saves) {
    CatalogueRecord record;
    std::vector<std::pair<std::string, bool>> cards;
    if (!saves.TryToLoad(kSaveKey, record)) return cards;
    for (const CatalogueItemRecord& saved : record.Items) cards.emplace_back(saved.Id, saved.IsPurchased);
    return cards;
}

bool CatalogueSaveService::TryLoad() {
    CatalogueRecord record;
    // Without a record the catalogue and the kept cards stay untouched.
    if (!_saveService->TryToLoad(kSaveKey, record)) return false;

    _catalogue->TimeLeft = record.TimeLeftBeforeUpdate;
    persistence::CapTimeLeft(_catalogue->TimeLeft, _config->CatalogueRefreshDuration,
                             fmt::format("{}: TimeLeftBeforeUpdate", _saveService->FileName(kSaveKey, {})));
    _catalogue->Items.clear();
    _kept.clear();
    for (size_t place = 0; place < record.Items.size(); ++place) {
        const CatalogueItemRecord& saved = record.Items[place];
        if (const CrewMemberPtr member = _factory->CreateModelById(saved.Id)) {
            // Being on the station counts as hired even where the saved mark says otherwise.
            const bool isPurchased = saved.IsPurchased || _station->GetCrewById(saved.Id);
            _catalogue->Items.push_back(std::make_shared<CatalogueItem>(CatalogueItem{member, isPurchased}));
        } else {
            // A template that a published config gave and took away again: the card waits for it, as a member does,
            // where it was left out and the deal written without it for good.
            Log::Warning(
                "{}: the saved hire card \"{}\" has no template; it is kept in the save until a config has one, or "
                "a new deal is dealt",
                _saveService->FileName(kSaveKey, {}), saved.Id);
            // The place is the index in the whole record, unknown cards included, which Save
            // relies on to put the card back.
            _kept.push_back({place, saved.Id, saved.IsPurchased});
        }
    }
    // Taken once the loop has built all the items, as the deal that Save compares with.
    _dealRead = _catalogue->Items;
    return true;
}

}  // namespace orbika::crew
