/*
 * Holds the running colliders and the work that waits between physics phases. Add, Remove and
 * QueueContactTest may be called at any time between steps, and Step turns what they queued into
 * reports.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/physics/physics.h"

namespace orbika {

// Knows the enabled colliders, and each frame tests those that have changed for contacts.
class PhysicsSystem : public Object {
public:
    PhysicsSystem();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void QueueContactTest(Collider& collider);

    std::optional<RaycastHit> Raycast(Ray ray, float maxDistance, LayerMask layers) const;
    void SetLayersMet(int layer, LayerMask others);
    LayerMask LayersMet(int layer) const { return _layersMet.at(layer); }

private:
    // Held by Ref, as a listener may destroy either collider before its report is due.
    struct ContactChange {
        Ref<Collider> First;
        Ref<Collider> Second;
        bool HasBegun;
    };

    void Step();
    bool InContact(const Collider& first, const Collider& second) const;
    void EndContacts(Collider& collider);
    void BeginContacts(Collider& collider, const std::vector<Collider*>& candidates);
    static void Report(const Ref<Collider>& listener, const Ref<Collider>& other, bool hasBegun);

    std::vector<Collider*> _solids;
    std::vector<Collider*> _triggers;
    // A collider is listed here exactly while its _awaitsContactTest is set.
    std::vector<Collider*> _changed;
    std::vector<ContactChange> _reports;
    // Indexed by layer, with a bit for each layer that it meets; kept symmetrical by SetLayersMet.
    std::array<LayerMask, 32> _layersMet;
};

}  // namespace orbika
