/*
 * Keeps contacts between triggers and other colliders up to date, and finds what a ray hits first.
 * Changed colliders gather in a queue, and once per physics phase Step compares each with its old
 * contacts and with possible new ones, then tells the listeners. A contact is held in the lists of
 * both colliders, so code that alters one list must alter the other. Rays bypass the queue and
 * read the current placement of each solid.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_object.h"

namespace orbika {

PhysicsSystem::PhysicsSystem() {
    _layersMet.fill(Layers::kAll);
    World::Current().On(Phase::Physics).Add(this, &PhysicsSystem::Step);
}

// Membership

void PhysicsSystem::Add(Collider& collider) {
    (collider.IsTrigger() ? _triggers : _solids).push_back(&collider);
    // It may appear in the middle of a trigger without ever moving, so it is tested once on
    // joining.
    QueueContactTest(collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    std::erase(collider.IsTrigger() ? _triggers : _solids, &collider);
    // The lists hold plain pointers, so a collider that leaves must vanish from the queue and from
    // its partners' contacts as well. No report is made of the contacts lost here.
    if (std::exchange(collider._awaitsContactTest, false)) std::erase(_changed, &collider);
    for (Collider* other : collider._contacts) std::erase(other->_contacts, &collider);
    collider._contacts.clear();
}

void PhysicsSystem::QueueContactTest(Collider& collider) {
    // The flag keeps a collider in the queue once, however often it moves before the next step.
    if (!std::exchange(collider._awaitsContactTest, true)) _changed.push_back(&collider);
}

void PhysicsSystem::SetLayersMet(int layer, LayerMask others) {
    // Keeps the table symmetrical, so that InContact may ask from either side. Setting layer 2 to
    // meet only layer 5 leaves bit 2 set in row 5 and clears it in the other rows, and row 2
    // becomes bit 5 alone.
    for (int other = 0; other < std::ssize(_layersMet); ++other) {
        _layersMet[other] &= ~Layers::Bit(layer);
        if (others & Layers::Bit(other)) _layersMet[other] |= Layers::Bit(layer);
    }
    _layersMet.at(layer) = others;
    // A contact has at least one trigger in it, so retesting the triggers covers the pairs that
    // the new table affects.
    for (Collider* trigger : _triggers) QueueContactTest(*trigger);
}

// Contacts

// Listeners move, add and destroy colliders, so none is told until all contacts are settled.
void PhysicsSystem::Step() {
    for (Collider* collider : _changed) {
        collider->_awaitsContactTest = false;
        collider->Placed();  // Reading the placement is what makes the object report its next move.
        EndContacts(*collider);
        BeginContacts(*collider, _triggers);
        // A solid is tested against triggers only, so two solids never form a contact.
        if (collider->IsTrigger()) BeginContacts(*collider, _solids);
    }
    // Cleared before any listener runs, so that what listeners move or add stays queued for the
    // next step.
    _changed.clear();

    // Partings come first, so that a collider that changes partners in one frame ends up in contact.
    const auto hasEnded = [](const ContactChange& change) { return !change.HasBegun; };
    // The classic algorithm: clang's fuzz build cannot compile the ranges one over the standard library of g++ 12.
    if (!std::is_partitioned(_reports.begin(), _reports.end(), hasEnded)) {
        std::stable_partition(_reports.begin(), _reports.end(), hasEnded);
    }
    for (const auto& [first, second, hasBegun] : _reports) {
        Report(first, second, hasBegun);
        Report(second, first, hasBegun);
    }
    _reports.clear();
}

bool PhysicsSystem::InContact(const Collider& first, const Collider& second) const {
    const bool layersMeet = _layersMet[first.GetObject().Layer()] & Layers::Bit(second.GetObject().Layer());
    // Colliders on one object never touch each other. This also drops a trigger that meets itself
    // among the candidates.
    return layersMeet && &first.GetObject() != &second.GetObject() && first.Placed().Overlaps(second.Placed());
}

void PhysicsSystem::EndContacts(Collider& collider) {
    std::erase_if(collider._contacts, [&](Collider* other) {
        if (InContact(collider, *other)) return false;
        // Only the partner's list is edited by hand, as erase_if is still walking this collider's
        // own and removes the entry when told true.
        std::erase(other->_contacts, &collider);
        _reports.push_back({&collider, other, false});
        return true;
    });
}

void PhysicsSystem::BeginContacts(Collider& collider, const std::vector<Collider*>& candidates) {
    for (Collider* other : candidates) {
        // A pair may be found from both sides when both colliders changed, so one already in
        // contact is passed over and reported once.
        if (!InContact(collider, *other) || std::ranges::count(collider._contacts, other) > 0) continue;
        collider._contacts.push_back(other);
        other->_contacts.push_back(&collider);
        _reports.push_back({&collider, other, true});
    }
}

void PhysicsSystem::Report(const Ref<Collider>& listener, const Ref<Collider>& other, bool hasBegun) {
    // Checked anew for each call, as an earlier listener may have destroyed either collider or
    // switched this one off.
    if (!listener || !other || !listener->IsActiveAndEnabled()) return;
    (hasBegun ? listener->OnTriggerEnter : listener->OnTriggerExit).InvokeGuarded(*other);
}

// Rays

std::optional<RaycastHit> PhysicsSystem::Raycast(Ray ray, float maxDistance, LayerMask layers) const {
    // The shape tests need a unit direction, and it makes distances come out in world units
    // whatever length the caller passed. A zero direction hits nothing.
    ray.Direction = Normalized(ray.Direction);
    if (ray.Direction == Vec3{}) return {};

    std::optional<RaycastHit> nearest;
    for (Collider* collider : _solids) {
        if (!(layers & Layers::Bit(collider->GetObject().Layer()))) continue;
        const std::optional<float> distance = collider->Placed().DistanceAlong(ray);
        // Of two colliders at the same distance, the one that joined the list first wins.
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->Distance)) continue;
        nearest = RaycastHit{collider, ray.At(*distance), *distance};
    }
    return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return Global<PhysicsSystem>().Raycast(ray, maxDistance, layers);
}

void Physics::SetLayersMet(int layer, LayerMask others) { Global<PhysicsSystem>().SetLayersMet(layer, others); }

LayerMask Physics::LayersMet(int layer) { return Global<PhysicsSystem>().LayersMet(layer); }

}  // namespace orbika
