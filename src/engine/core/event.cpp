/*
 * Stores listeners in a counted list that events share until one of them writes. Writers go
 * through Writable, which splits off a private list when there are other holders. A dispatch is
 * such a holder, so adding or removing during a call leaves the list being walked untouched.
 * Entries with a dead owner or a spent once-flag are skipped at once and erased later, when a full
 * list is appended to or a dispatch ends.
 */
#include "engine/core/event.h"

#include <algorithm>
#include <vector>

#include "engine/core/guard.h"

namespace orbika {

// Shared between an event, its copies and the dispatches under way; a writer that is not alone takes a copy.
struct EventBase::List {
    struct Entry {
        CallbackBase Listener;
        // Set for a once-listener, and shared with the snapshots so that a nested dispatch cannot call it again.
        std::shared_ptr<bool> Spent;

        bool IsLive() const { return Listener && !(Spent && *Spent); }
    };

    void Purge() {
        std::erase_if(Entries, [](const Entry& entry) { return !entry.IsLive(); });
    }
    template <class Test>
    void RemoveLast(Test test) {
        const auto last = std::find_if(Entries.rbegin(), Entries.rend(), test);
        // A reverse iterator's base is one past its element: for a match at index 1 it points to
        // index 2, hence the step back.
        if (last != Entries.rend()) Entries.erase(std::prev(last.base()));
    }

    std::vector<Entry> Entries;
    int Holders = 1;
    int Dispatches = 0;
};

EventBase::EventBase(const EventBase& other) : _list(other._list) {
    if (_list) ++_list->Holders;
}

EventBase& EventBase::operator=(EventBase other) {
    std::swap(_list, other._list);
    return *this;
}

EventBase::~EventBase() { Clear(); }

void EventBase::Clear() {
    List* list = std::exchange(_list, nullptr);
    if (list && --list->Holders == 0) delete list;
}

EventBase::List& EventBase::Writable() {
    if (!_list) {
        _list = new List;
    } else if (_list->Holders > 1) {
        --_list->Holders;
        // The new list starts with one holder and no dispatches, but its entries still share their
        // Spent flags with the old one.
        _list = new List{_list->Entries};
    }
    return *_list;
}

void EventBase::Append(CallbackBase callback, bool once) {
    if (!callback) return;
    List& list = Writable();
    // Purging only when the vector is full clears dead entries before it would have to grow,
    // without a scan on every append.
    if (list.Entries.size() == list.Entries.capacity()) list.Purge();
    list.Entries.push_back({std::move(callback), once ? std::make_shared<bool>(false) : nullptr});
}

void EventBase::AppendAll(const EventBase& other) {
    // Holding the source list makes the first write split off a new one when an event is added to
    // itself, so the loop walks a list that does not change.
    const EventBase source = other;
    if (!source._list) return;
    for (const List::Entry& entry : source._list->Entries) Writable().Entries.push_back(entry);
}

void EventBase::Remove(const CallbackBase& callback) {
    if (!_list) return;
    Writable().RemoveLast([&](const List::Entry& entry) { return entry.IsLive() && entry.Listener == callback; });
}

void EventBase::RemoveMethod(const Object* owner, MethodId method) {
    if (!_list) return;
    Writable().RemoveLast([&](const List::Entry& entry) {
        return entry.IsLive() && entry.Listener.Owner() == owner && entry.Listener._target->Method == method;
    });
}

void EventBase::RemoveAll(const Object* owner) {
    if (!_list) return;
    std::erase_if(Writable().Entries, [&](const List::Entry& entry) { return entry.Listener.Owner() == owner; });
}

int EventBase::Count() const {
    return _list ? static_cast<int>(std::ranges::count_if(_list->Entries, &List::Entry::IsLive)) : 0;
}

bool EventBase::Contains(const CallbackBase& callback) const {
    return _list && std::ranges::any_of(_list->Entries, [&](const List::Entry& entry) {
               return entry.IsLive() && entry.Listener == callback;
           });
}

void EventBase::RaiseList(const void* const* arguments, bool guarded) const {
    // A listener may destroy the event itself, so nothing below touches `this`.
    const EventBase snapshot = *this;
    ++snapshot._list->Dispatches;
    const ScopeExit leave([&] { --snapshot._list->Dispatches; });
    bool hasDead = false;
    for (const List::Entry& entry : snapshot._list->Entries) {
        if (!entry.IsLive()) {
            hasDead = true;
            continue;
        }
        // Marked before the call, so a listener that raises the event again does not run twice.
        if (entry.Spent) hasDead = *entry.Spent = true;
        Object& owner = *entry.Listener.Owner();
        const std::shared_ptr<Object> pin = owner.weak_from_this().lock();
        // Taken before the call, because an owner that no shared pointer holds may be gone by the
        // time the name is logged.
        const std::type_info& ownerType = typeid(owner);
        try {
            entry.Listener._target->Call(arguments);
        } catch (...) {
            if (!guarded) throw;
            Log::CurrentException(FullNameOf(ownerType));
        }
    }
    // Only the outermost dispatch on this list may erase; in a nested one, the outer loop still
    // holds iterators into the entries.
    if (hasDead && snapshot._list->Dispatches == 1) snapshot._list->Purge();
}

}  // namespace orbika
