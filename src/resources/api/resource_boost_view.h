#pragma once

#include "engine/scene/component.h"

namespace orbika {
class Image;
}
namespace orbika::balance {
class IIncomeNode;
}

namespace orbika::resources {

// The badge on a collect button while a reward or a penalty multiplies its production.
class BoostBadge {
public:
    // Without a picture it does nothing.
    explicit BoostBadge(Ref<Image> boostImage) : _boostImage(std::move(boostImage)) {}

    void Show(bool isReward) const;
    void Hide() const;

private:
    Ref<Image> _boostImage;
};

// Shows that badge for a mining module's income.
class ResourceBoostView : public Component {
public:
    explicit ResourceBoostView(Ref<Image> boostImage) : _badge(std::move(boostImage)) {}

    void Initialize(balance::IIncomeNode& node);

private:
    BoostBadge _badge;
    Ref<balance::IIncomeNode> _resourceNode;
};

}  // namespace orbika::resources
