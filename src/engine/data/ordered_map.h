#pragma once

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbika {

// A map that iterates in order of insertion. Keys need only `==` and are searched in turn, so it is meant for up to a
// few hundred entries. An entry stays where it is until it is erased; walk `Keys()` or `Values()` if the loop may
// erase.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // As in the standard maps.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    auto find(const K& key) { return Search(*this, key); }
    auto find(const K& key) const { return Search(*this, key); }
    bool contains(const K& key) const { return find(key) != end(); }
    V& at(const K& key) { return *Require(TryGet(key)); }
    const V& at(const K& key) const { return *Require(TryGet(key)); }

    V& operator[](const K& key) {
        V* value = TryGet(key);
        return value ? *value : _entries.emplace_back(key, V()).second;
    }

    bool erase(const K& key) {
        const auto entry = find(key);
        if (entry == end()) return false;
        _entries.erase(entry);
        return true;
    }

    // Null when the key is absent.
    V* TryGet(const K& key) {
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }
    const V* TryGet(const K& key) const { return const_cast<OrderedMap*>(this)->TryGet(key); }

    V GetOr(const K& key, V fallback = V()) const {
        const V* value = TryGet(key);
        return value ? *value : fallback;
    }

    // Adds the entry unless the key is there; tells whether it did.
    bool TryAdd(const K& key, V value) {
        if (contains(key)) return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    // A key that is already there keeps its place.
    V& Set(const K& key, V value) {
        if (V* existing = TryGet(key)) return *existing = std::move(value);
        return _entries.emplace_back(key, std::move(value)).second;
    }

    // The predicate is given the key-value pair.
    template <class Predicate>
    size_t EraseIf(Predicate predicate) {
        return _entries.remove_if(predicate);
    }

    // Copies.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const value_type& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const value_type& entry : _entries) values.push_back(entry.second);
        return values;
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    template <class Self>
    static auto Search(Self& self, const K& key) {
        auto entry = self._entries.begin();
        while (entry != self._entries.end() && !(entry->first == key)) ++entry;
        return entry;
    }

    template <class T>
    static T* Require(T* value) {
        if (!value) throw std::out_of_range("The key is not in the map.");
        return value;
    }

    std::list<value_type> _entries;
};

// A set that iterates in order of insertion. Like OrderedMap it needs only `==` and is meant for few items.
template <class T>
class OrderedSet {
public:
    using key_type = T;
    using value_type = T;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items) {
        for (const T& item : items) insert(item);
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() { _items.clear(); }
    bool contains(const T& item) const { return Search(item) != end(); }

    // Both tell whether the set changed.
    bool insert(T item) {
        if (contains(item)) return false;
        _items.push_back(std::move(item));
        return true;
    }
    bool erase(const T& item) {
        const auto found = Search(item);
        if (found == end()) return false;
        _items.erase(found);
        return true;
    }

    // A copy, for a loop that may change the set.
    std::vector<T> Values() const { return _items; }

    bool operator==(const OrderedSet& other) const { return _items == other._items; }

private:
    auto Search(const T& item) const {
        auto found = _items.begin();
        while (found != _items.end() && !(*found == item)) ++found;
        return found;
    }

    std::vector<T> _items;
};

}  // namespace orbika
