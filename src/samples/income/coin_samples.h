#pragma once

#include "balance/api/income_service.h"
#include "balance/api/resource_processor.h"
#include "engine/canvas/image.h"
#include "engine/controls/slider.h"
#include "engine/input/pointer_event.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "framework/boot/installer.h"
#include "framework/context_state/extended_view.h"
#include "framework/services/logging.h"

// The three coin samples of the income engine: one node that fills a counter, a mine whose ore a refinery turns into
// coins, and any number of mines that run for a while when tapped, under a multiplier that grows with their number.
namespace orbika::samples {

// The stores are plain records that live for the whole run, unsaved, and keep their values when a sample is loaded
// again. The class names are the resource ids.
struct SampleCoinsData {
    double Amount = 0;
};
struct SampleGoldOreData {
    double Amount = 0;
};

// The coins of all three scenes, which start at 8.25.
SampleCoinsData& SampleCoins();
SampleGoldOreData& SampleGoldOre();

// Nine mines multiply by 1, the tenth by 1.1, and so on in steps of ten.
double MineMultiplier(int count);

class SampleCoinsIncomeProcessor : public balance::AResourceProcessor {
public:
    SampleCoinsIncomeProcessor();

protected:
    double GetResourceAmount() const override;
    void AccumulateResource(double amount, const std::string&, const std::string&, int) override;
    void WriteOffResource(double amount, const std::string&, int) override;
};

class SampleGoldOreIncomeProcessor : public balance::AResourceProcessor {
public:
    SampleGoldOreIncomeProcessor();

protected:
    double GetResourceAmount() const override;
    void AccumulateResource(double amount, const std::string&, const std::string&, int) override;
    void WriteOffResource(double amount, const std::string&, int) override;
};

class BasicIncomeSampleInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
class ConversionIncomeSampleInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
class MultipleIncomeSampleInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Shows a store's amount every frame, and its income per minute from the income service.
class SampleStoreView : public framework::ExtendedView {
public:
    struct Widgets {
        Ref<Text> Amount;
        Ref<Text> Income;
    };
    SampleStoreView(Widgets widgets, std::string resourceId, double (*amount)())
        : _widgets(widgets), _resourceId(std::move(resourceId)), _amount(amount) {}

private:
    void ExtendedStart() override;
    void Update() override;
    void OnIncomeChange(balance::AResourceProcessor&, const balance::ResourceIncomeChangeEventArgs& args);
    void ShowIncome(double income);

    Widgets _widgets;
    std::string _resourceId;
    double (*_amount)();
    bool _started = false;
    Inject<balance::IIncomeService> _service{this};
};

// A bar that fills once a minute, on its own clock.
class SampleTimerView : public Component {
public:
    explicit SampleTimerView(Ref<Slider> fill) : _periodTime(fill) {}

private:
    static constexpr float kPeriod = 60;
    void Update() override;

    Ref<Slider> _periodTime;
    float _timeLeft = kPeriod;
};

// A mine of the conversion scene: 1000 ore a minute while it exists.
class SampleGoldMineConversionIncome : public framework::ExtendedView {
    void ExtendedStart() override;
    void OnDestroy() override;

    std::shared_ptr<balance::IIncomeNode> _incomeNode;
    Inject<balance::IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Takes 100 ore a minute and gives 10 coins for it; it idles, effect hidden, while the ore falls short.
class SampleRefinery : public framework::ExtendedView {
public:
    explicit SampleRefinery(Ref<SceneObject> activeFx) : _activeFx(activeFx) {}

private:
    void ExtendedStart() override;
    void OnDestroy() override;
    void OnOreNodeModified(balance::IIncomeNode&, const balance::IncomeNodeChangeEventArgs& args);

    Ref<SceneObject> _activeFx;
    std::shared_ptr<balance::IIncomeNode> _oreNode;
    std::shared_ptr<balance::IIncomeNode> _coinsNode;
    Inject<balance::IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

// The multiplier that all mines of the multiple-income scene share, and their count.
class SampleGoldMineCounter {
public:
    static void Initialize(balance::IIncomeService& service, framework::ILoggerService& logger);
    static int Count();
    static void SetCount(int count);
};

class SampleGoldMineView;

// A mine of the multiple-income scene: 10 coins a minute, for 10 s after each tap; 20 once upgraded.
class SampleGoldMineMultipleIncome : public framework::ExtendedView {
public:
    static constexpr float kRunSeconds = 10;

    void Run();
    void Upgrade();
    bool IsRunning() const { return _isRunning; }

private:
    void ExtendedStart() override;
    void OnDestroy() override;
    Routine RunFor();

    Ref<SampleGoldMineView> _view;
    std::shared_ptr<balance::IIncomeNode> _incomeNode;
    bool _isRunning = false;
    bool _counted = false;
    Inject<balance::IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

// A tap runs the mine; a press held for 1.5 s upgrades it and changes its skin.
class SampleGoldMineView : public Component,
                           public IPointerClickHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler {
public:
    static constexpr float kHoldSeconds = 1.5f;

    struct Widgets {
        Ref<SceneObject> DefaultSkin;
        Ref<SceneObject> UpgradedSkin;
        Ref<SceneObject> ActiveFX;
        Ref<SceneObject> InactiveFX;
    };
    explicit SampleGoldMineView(Widgets widgets) : _widgets(widgets) {}

    void SetState(bool active);

private:
    void Start() override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    Routine Hold();

    Widgets _widgets;
    Ref<SampleGoldMineMultipleIncome> _controller;
    float _pointerDownTime = 0;
    bool _upgraded = false;
    RoutineHandle _hold;
};

// Where the mine of an index stands under the spawner: rows of `maxInRow`, each row set back one cell and one
// cell over, so that the field runs on a slant.
Vec3 MineCellPosition(int index, int maxInRow, float cellSize);

// Adds mines from a template up to MaxCount, on the slanted grid under its object, and removes the newest.
class SampleObjectSpawner : public Component {
public:
    static constexpr int kMaxCount = 80;
    static constexpr int kMaxInRow = 10;
    static constexpr float kCellSize = 5;

    SampleObjectSpawner(Ref<Text> countText, Ref<Text> multiplierText, Template mineTemplate)
        : _countText(countText), _multiplierText(multiplierText), _template(std::move(mineTemplate)) {}

    void Add();
    void Remove();
    int ObjectCount() const { return _objectCount; }

private:
    void Update() override;
    void Show();

    Ref<Text> _countText;
    Ref<Text> _multiplierText;
    Template _template;
    std::vector<Ref<SceneObject>> _objects;
    int _objectCount = 0;
};

void BuildBasicIncomeSample(SceneObject& scene);
void BuildConversionIncomeSample(SceneObject& scene);
void BuildMultipleIncomeSample(SceneObject& scene);

}  // namespace orbika::samples
