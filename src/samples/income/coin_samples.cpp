/*
 * Runs three income demos on two global stores, one for coins and one for gold ore. Boot commands
 * register a processor per resource, and through these the income service reads and changes the
 * stores. Income itself comes from nodes, added either by a boot command or by scene components
 * when they start, and taken out again when those components are destroyed. Store views read the
 * balance each frame but learn of income changes through the service's event. The last demo also
 * shares a global mine count, which drives a multiplier node over the coin income. Each scene
 * builder adds its installers first and its page afterwards.
 */
#include "samples/income/coin_samples.h"

#include <cmath>

#include "balance/api/income_node.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "samples/sample_root.h"
#include "samples/stage_framing.h"
#include "ui/kit/kit.h"

namespace orbika::samples {
namespace {

using balance::ENodeState;
using balance::IncomeNode;

// The balances behind all three demos, reached through Global by processors and views alike. They
// are kept as doubles, and rounding happens only on display: the starting 8.25 coins show as "8".
struct CoinStores {
    SampleCoinsData Coins{8.25};
    SampleGoldOreData GoldOre{0};
};

// Shared by every mine. Multiplier is null until Initialize has run, so code that uses it has to
// check first; Count works without it.
struct MineCounter {
    std::shared_ptr<balance::IIncomeNode> Multiplier;
    int Count = 0;
};

// The field's turn: its long diagonal runs away from the camera, which fits it best in an upright window.
constexpr float kFieldYaw = -23.6f;
// Degrees the camera looks down. Unlike the yaw, it stays the same whichever way the field is
// turned.
constexpr float kFieldPitch = 40;
// A mine's turn from the camera's: a little off its axis, as the station's equipment is shown.
constexpr float kMineTurn = 200;
// The nearest the camera frames a lone mine.
constexpr float kClosestFraming = 9;

std::string Whole(double value) { return fmt::format("{}", std::llround(value)); }

// Creates a node but neither activates it nor adds it to the service; callers do both where they
// need to. The sign of the intention tells the direction: 1 for the nodes that earn and -1 for the
// refinery's ore charge. With isMultiplication set, the value acts as a factor instead of an
// amount.
template <class T>
std::shared_ptr<IncomeNode<T>> MakeNode(double value, double intention, framework::ILoggerService& logger,
                                        bool isMultiplication = false) {
    return std::make_shared<IncomeNode<T>>(value, intention, "", "", 0, isMultiplication, logger);
}

class RegisterSampleCoinsProcessorCommand : public Command {
    void Execute() override { _service->AddResourceProcessor(std::make_shared<SampleCoinsIncomeProcessor>()); }
    Inject<balance::IIncomeService> _service{this};
};

class RegisterSampleOreProcessorCommand : public Command {
    void Execute() override { _service->AddResourceProcessor(std::make_shared<SampleGoldOreIncomeProcessor>()); }
    Inject<balance::IIncomeService> _service{this};
};

// Supplies the whole income of the basic scene: one coin node of 100 that is switched on before
// the service receives it. No component keeps a reference, so nothing here takes it out again.
class RegisterSampleCoinsIncomeNodeCommand : public Command {
    void Execute() override {
        auto node = MakeNode<SampleCoinsData>(100, 1, *_logger);
        node->ChangeState(ENodeState::Active);
        _service->AddIncomeNode(node);
    }
    Inject<balance::IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

class InitializeMultipleIncomeSampleCommand : public Command {
    void Execute() override { SampleGoldMineCounter::Initialize(*_service, *_logger); }
    Inject<balance::IIncomeService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace

SampleCoinsData& SampleCoins() { return Global<CoinStores>().Coins; }
SampleGoldOreData& SampleGoldOre() { return Global<CoinStores>().GoldOre; }

// A tenth more for every whole ten.
double MineMultiplier(int count) {
    // Integer division drops the remainder, so the factor moves in steps: 9 mines give 1, 10 give
    // 1.1 and 25 give 1.2.
    const int tens = count / 10;
    return 1 + 0.1 * tens;
}

// Processors

SampleCoinsIncomeProcessor::SampleCoinsIncomeProcessor()
    : AResourceProcessor(balance::ResourceIdOf<SampleCoinsData>()) {}
double SampleCoinsIncomeProcessor::GetResourceAmount() const { return SampleCoins().Amount; }
// Adds to the shared store directly, so a store view shows the new balance at its next Update
// without any event. The other arguments are not used.
void SampleCoinsIncomeProcessor::AccumulateResource(double amount, const std::string&, const std::string&, int) {
    SampleCoins().Amount += amount;
}
void SampleCoinsIncomeProcessor::WriteOffResource(double amount, const std::string&, int) {
    SampleCoins().Amount -= amount;
}

SampleGoldOreIncomeProcessor::SampleGoldOreIncomeProcessor()
    : AResourceProcessor(balance::ResourceIdOf<SampleGoldOreData>()) {}
double SampleGoldOreIncomeProcessor::GetResourceAmount() const { return SampleGoldOre().Amount; }
void SampleGoldOreIncomeProcessor::AccumulateResource(double amount, const std::string&, const std::string&, int) {
    SampleGoldOre().Amount += amount;
}
// A positive amount lowers the store: passing 100 turns 250 ore into 150. The balance is not
// compared with the amount here.
void SampleGoldOreIncomeProcessor::WriteOffResource(double amount, const std::string&, int) {
    SampleGoldOre().Amount -= amount;
}

// Installers

std::vector<CommandType> BasicIncomeSampleInstaller::BootSequenceCommands() const {
    return CommandTypes<RegisterSampleCoinsProcessorCommand, RegisterSampleCoinsIncomeNodeCommand>();
}
// Two resources need two processors. No nodes are listed, because the mine and the refinery add
// their own when they start.
std::vector<CommandType> ConversionIncomeSampleInstaller::BootSequenceCommands() const {
    return CommandTypes<RegisterSampleCoinsProcessorCommand, RegisterSampleOreProcessorCommand>();
}
std::vector<CommandType> MultipleIncomeSampleInstaller::BootSequenceCommands() const {
    return CommandTypes<RegisterSampleCoinsProcessorCommand, InitializeMultipleIncomeSampleCommand>();
}

// Counters

void SampleStoreView::ExtendedStart() {
    _service->OnIncomeChangeHandler.Add(this, &SampleStoreView::OnIncomeChange);
    ShowIncome(_service->GetResourceIncome(_resourceId));
    _started = true;
}

void SampleStoreView::Update() {
    if (_started) _widgets.Amount->SetText(Whole(_amount()));
}

// The event covers all resources, so each view picks out its own by id. In the conversion scene
// this keeps ore income off the coin card.
void SampleStoreView::OnIncomeChange(balance::AResourceProcessor&, const balance::ResourceIncomeChangeEventArgs& args) {
    if (args.ResourceId == _resourceId) ShowIncome(args.ResourceIncome);
}

void SampleStoreView::ShowIncome(double income) { _widgets.Income->SetText(Whole(income) + "/min"); }

// Counts down by frame time and begins a full period again once the time would fall below zero;
// the overshoot is dropped. The bar shows the part already gone, so with a quarter of the period
// left it stands at 0.75. The clock is the view's own and takes nothing from the income service.
void SampleTimerView::Update() {
    const float next = _timeLeft - Time::Delta();
    _timeLeft = next < 0 ? kPeriod : next;
    _periodTime->SetValue(1 - _timeLeft / kPeriod);
}

// The conversion scene

void SampleGoldMineConversionIncome::ExtendedStart() {
    _incomeNode = MakeNode<SampleGoldOreData>(1000, 1, *_logger);
    _incomeNode->ChangeState(ENodeState::Active);
    _service->AddIncomeNode(_incomeNode);
}

// The node is null if the object is destroyed before it has started, and then there is nothing to
// remove.
void SampleGoldMineConversionIncome::OnDestroy() {
    if (_incomeNode) _service->RemoveIncomeNode(_incomeNode);
}

// Links two nodes into a conversion: one charges 100 ore, the other pays 10 coins. Neither is
// activated here; the coin node follows the ore node's state through the handler. Both nodes exist
// before the handler is attached, so it can use the coin node without a null check.
void SampleRefinery::ExtendedStart() {
    _oreNode = MakeNode<SampleGoldOreData>(100, -1, *_logger);
    _coinsNode = MakeNode<SampleCoinsData>(10, 1, *_logger);
    _service->AddIncomeNode(_oreNode);
    _service->AddIncomeNode(_coinsNode);
    _oreNode->OnNodeModifiedHandler.Add(this, &SampleRefinery::OnOreNodeModified);
}

void SampleRefinery::OnOreNodeModified(balance::IIncomeNode&, const balance::IncomeNodeChangeEventArgs& args) {
    // A write-off node is Active while its charge waits for ore, and Inactive once paid.
    const bool paid = args.NodeState == ENodeState::Inactive;
    // Coins are earned only while the ore charge is paid. Any state other than Inactive counts as
    // unpaid, so it stops the coins and also hides the "Refining" chip.
    _coinsNode->ChangeState(paid ? ENodeState::Active : ENodeState::Inactive);
    if (_activeFx) _activeFx->SetActive(paid);
}

void SampleRefinery::OnDestroy() {
    // One check covers both nodes, because ExtendedStart creates them together.
    if (!_oreNode) return;
    _service->RemoveIncomeNode(_oreNode);
    _service->RemoveIncomeNode(_coinsNode);
}

// The multiple-income scene

void SampleGoldMineCounter::Initialize(balance::IIncomeService& service, framework::ILoggerService& logger) {
    MineCounter& counter = Global<MineCounter>();
    counter.Multiplier = MakeNode<SampleCoinsData>(1, 1, logger, true);
    counter.Multiplier->ChangeState(ENodeState::Active);
    service.AddIncomeNode(counter.Multiplier);
}

int SampleGoldMineCounter::Count() { return Global<MineCounter>().Count; }

// Stores the count even while there is no multiplier yet, and otherwise sets the factor anew from
// the full count. Nothing is accumulated, so going from 10 mines to 9 brings 1.1 back to exactly
// 1.
void SampleGoldMineCounter::SetCount(int count) {
    MineCounter& counter = Global<MineCounter>();
    counter.Count = count;
    if (counter.Multiplier) counter.Multiplier->SetNewValue(MineMultiplier(count));
}

// Counts the mine, adds its node of 10 coins and starts a first run without waiting for a tap. The
// view is looked up first because Run reports to it.
void SampleGoldMineMultipleIncome::ExtendedStart() {
    _view = GetObject().GetComponent<SampleGoldMineView>();
    SampleGoldMineCounter::SetCount(SampleGoldMineCounter::Count() + 1);
    // Remembers that this mine raised the count, so that OnDestroy lowers it only for a mine that
    // really started.
    _counted = true;
    _incomeNode = MakeNode<SampleCoinsData>(10, 1, *_logger);
    _incomeNode->ChangeState(ENodeState::Active);
    _service->AddIncomeNode(_incomeNode);
    Run();
}

// Starts one timed run. Taps during a run are ignored and do not extend it, and a call before the
// node exists does nothing. The flag is set before the routine starts, so a second call cannot
// start another one alongside it.
void SampleGoldMineMultipleIncome::Run() {
    if (_isRunning || !_incomeNode) return;
    _isRunning = true;
    if (_view) _view->SetState(true);
    StartRoutine(RunFor());
}

// Holds the node active for the run and then switches it off. The node stays in the service
// between runs; only its state changes. Clearing the flag at the end is what lets the next tap
// work.
Routine SampleGoldMineMultipleIncome::RunFor() {
    _incomeNode->ChangeState(ENodeState::Active);
    co_await WaitSeconds(kRunSeconds);
    _incomeNode->ChangeState(ENodeState::Inactive);
    _isRunning = false;
    if (_view) _view->SetState(false);
}

// Sets the value outright instead of doubling it, so repeated holds leave the mine at 20.
void SampleGoldMineMultipleIncome::Upgrade() {
    if (_incomeNode) _incomeNode->SetNewValue(20);
}

void SampleGoldMineMultipleIncome::OnDestroy() {
    if (_incomeNode) _service->RemoveIncomeNode(_incomeNode);
    if (_counted) SampleGoldMineCounter::SetCount(SampleGoldMineCounter::Count() - 1);
}

// The view and the mine component sit on the same object and find each other there. The mine may
// call SetState before this has run, which works because the lamps come with the constructor.
void SampleGoldMineView::Start() { _controller = GetObject().GetComponent<SampleGoldMineMultipleIncome>(); }

void SampleGoldMineView::SetState(bool active) {
    _widgets.ActiveFX->SetActive(active);
    _widgets.InactiveFX->SetActive(!active);
}

void SampleGoldMineView::OnPointerClick(const PointerEvent&) {
    if (_controller) _controller->Run();
}

// The press time has to be stored before the routine starts, as Hold measures from it. Stopping
// the earlier routine first leaves a single hold running after a repeated press.
void SampleGoldMineView::OnPointerDown(const PointerEvent&) {
    _pointerDownTime = Time::Now();
    _hold.Stop();
    _hold = StartRoutine(Hold());
}

void SampleGoldMineView::OnPointerUp(const PointerEvent&) { _hold.Stop(); }

// Checks once per frame whether the press has lasted long enough. Releasing the pointer stops the
// routine early, so a short tap never gets to the upgrade; after upgrading it ends by itself, once
// per press.
Routine SampleGoldMineView::Hold() {
    while (true) {
        if (Time::Now() - _pointerDownTime >= kHoldSeconds) {
            if (_controller) _controller->Upgrade();
            _widgets.DefaultSkin->SetActive(false);
            _widgets.UpgradedSkin->SetActive(true);
            co_return;
        }
        co_await EndOfFrame();
    }
}

// Lays the cells out in slanted rows: each step along a row moves by one cell in -z, and each new
// row moves by one cell in both -x and +z. With 5 in a row and cells of 4, index 7 is row 1,
// column 2, which gives (-4, 0, -4). maxInRow must not be zero.
Vec3 MineCellPosition(int index, int maxInRow, float cellSize) {
    const int row = index / maxInRow;
    const int column = index % maxInRow;
    return {-cellSize * static_cast<float>(row), 0, cellSize * static_cast<float>(row - column)};
}

// Does nothing at the limit. The count before the increase serves as the cell index, so the third
// mine is named "Mine3" and stands in cell 2. As Remove always takes the last mine, the filled
// cells stay without gaps and the count matches the list's size.
void SampleObjectSpawner::Add() {
    if (_objectCount >= kMaxCount) return;
    SceneObject& mine = Instantiate(_template, &GetObject());
    mine.SetName(fmt::format("Mine{}", _objectCount + 1));
    mine.SetLocalPosition(MineCellPosition(_objectCount, kMaxInRow, kCellSize));
    _objects.push_back(mine);
    ++_objectCount;
    Show();
}

void SampleObjectSpawner::Remove() {
    // The count is tested first because back() on an empty vector is undefined.
    if (_objectCount < 1 || !_objects.back()) return;
    // Copied out of the list, since pop_back ends the life of the element and the mine is still
    // needed for Destroy.
    Ref<SceneObject> last = _objects.back();
    _objects.pop_back();
    --_objectCount;
    Show();
    last->Destroy();
}

// Reads the shared count every frame instead of updating in Add and Remove, because mines count
// themselves when they start and when they are destroyed, not when the spawner's own number
// changes.
void SampleObjectSpawner::Update() {
    if (_multiplierText)
        _multiplierText->SetText(fmt::format("x{:.1f}", MineMultiplier(SampleGoldMineCounter::Count())));
}

void SampleObjectSpawner::Show() {
    if (_countText) _countText->SetText(fmt::format("{}", _objectCount));
}

// Scenes

namespace {

// AddStore takes a plain function pointer, so each store's balance is wrapped in a small function
// that fetches it anew on each call.
double CoinsAmount() { return SampleCoins().Amount; }
double GoldOreAmount() { return SampleGoldOre().Amount; }

// A card with a store's icon, name, amount and income per minute.
void AddStore(Ui parent, const std::string& name, Sprite icon, const std::string& title, const std::string& id,
              double (*amount)()) {
    const Ui card = kit::Card(parent).Named(name).Row(theme::kGap).Pad(theme::kPadding);
    kit::Icon(card, icon, 120);
    const Ui text = card.Child("Text").Column(theme::kGapSmall).Grow();
    kit::Heading(text, title, TextAlign::Left);
    const kit::Figure income = kit::Chip(text, "UI/Icons/ui_icn_income");
    const auto amountText = kit::Number(card, "", TextAlign::Right).Named("Amount").Width(260);
    card.GetObject().AddComponent<SampleStoreView>(
        SampleStoreView::Widgets{.Amount = amountText, .Income = income.Value.Named("Income")}, id, amount);
}

void AddMinuteTimer(Ui parent) {
    const Ui panel = kit::Panel(parent).Named("Minute").Column(theme::kGapSmall).Pad(theme::kPadding);
    kit::Caption(panel, "Income is paid once a minute", TextAlign::Left);
    const auto bar = kit::ProgressBar(panel, theme::kAmber);
    panel.GetObject().AddComponent<SampleTimerView>(bar);
}

// Gives back two things: the new object as a Ui, and its SampleRoot through the reference to a
// pointer, which is set before the return and can be used by the caller straight away.
Ui SampleSceneRoot(SceneObject& scene, SampleRoot*& root) {
    SceneObject& object = scene.AddChild("SampleRoot");
    root = &object.AddComponent<SampleRoot>();
    return object;
}

}  // namespace

void BuildBasicIncomeSample(SceneObject& scene) {
    SampleRoot* root = nullptr;
    SceneObject& object = SampleSceneRoot(scene, root).GetObject();
    AddFoundationInstallers(*root);
    AddIncomeInstaller(*root);
    root->AddInstaller<BasicIncomeSampleInstaller>();
    AddStartInstaller(*root);

    const kit::Frame page = SamplePage(object, "Basic income", "One income node fills the coin store: 100 a minute.");
    AddStore(page.Body, "Coins", "UI/Icons/ui_icn_sc", "Coins", balance::ResourceIdOf<SampleCoinsData>(), &CoinsAmount);
    AddMinuteTimer(page.Body);
}

void BuildConversionIncomeSample(SceneObject& scene) {
    SampleRoot* root = nullptr;
    SceneObject& object = SampleSceneRoot(scene, root).GetObject();
    AddFoundationInstallers(*root);
    AddIncomeInstaller(*root);
    root->AddInstaller<ConversionIncomeSampleInstaller>();
    AddStartInstaller(*root);

    const kit::Frame page = SamplePage(object, "Conversion",
                                       "A gold mine digs 1000 ore a minute. The refinery turns 100 ore into 10 coins.");
    AddStore(page.Body, "Ore", "UI/Icons/ui_icn_asteroid", "Gold ore", balance::ResourceIdOf<SampleGoldOreData>(),
             &GoldOreAmount);
    AddStore(page.Body, "Coins", "UI/Icons/ui_icn_sc", "Coins", balance::ResourceIdOf<SampleCoinsData>(), &CoinsAmount);

    const Ui plant = page.Body.Child("Plant").Row(theme::kGap);
    const Ui mine = kit::Card(plant).Named("GoldMine").Column(theme::kGapSmall).Pad(theme::kPadding).Grow();
    kit::Icon(mine, "UI/Icons/ui_icn_mining", 160);
    kit::Heading(mine, "Gold mine");
    kit::Caption(mine, "+1000 ore/min");
    mine.GetObject().AddComponent<SampleGoldMineConversionIncome>();

    const Ui refinery = kit::Card(plant).Named("Refinery").Column(theme::kGapSmall).Pad(theme::kPadding).Grow();
    kit::Icon(refinery, "UI/Icons/ui_icn_production_buff", 160);
    kit::Heading(refinery, "Refinery");
    // Starts hidden and appears only when the refinery reports a paid ore charge.
    const auto working = kit::Chip(refinery, "UI/Icons/ui_icn_check", "Refining").Root.Named("ActiveFX").Hidden();
    refinery.GetObject().AddComponent<SampleRefinery>(Ref<SceneObject>(working.GetObject()));
    AddMinuteTimer(page.Body);
}

namespace {

// A mine on the field: the crusher that upgrades to its finest tier, with a lamp that is lit while it digs.
void BuildMine(SceneObject& root) {
    root.SetLocalEulerAngles({0, kFieldYaw + kMineTurn, 0});
    SceneObject& plain = AddModel(root, "Models/Equipment/ore-processing tier=1");
    plain.SetName("DefaultSkin");
    SceneObject& upgraded = AddModel(root, "Models/Equipment/ore-processing tier=3");
    upgraded.SetName("UpgradedSkin");
    upgraded.SetActive(false);
    SceneObject& active = AddModel(root, "Models/Samples/mine-beacon lit=1");
    active.SetName("ActiveFX");
    SceneObject& idle = AddModel(root, "Models/Samples/mine-beacon");
    idle.SetName("InactiveFX");
    for (SceneObject* lamp : {&active, &idle}) lamp->SetLocalPosition({0, 3.4f, 0});
    // The whole cell takes the tap, so that a crowded field stays easy to hit.
    const float cell = SampleObjectSpawner::kCellSize;
    // At 0.9 of a cell, a tenth stays free between neighbouring colliders. The centre at 2.3 is
    // half of the 4.6 height, so the box stands on the ground.
    root.AddComponent<BoxCollider>(Vec3(cell * 0.9f, 4.6f, cell * 0.9f), Vec3(0, 2.3f, 0));
    // Added before the mine component, which looks for the view on this object when it starts.
    root.AddComponent<SampleGoldMineView>(SampleGoldMineView::Widgets{plain, upgraded, active, idle});
    root.AddComponent<SampleGoldMineMultipleIncome>();
}

// Turns the camera so that the field's long diagonal runs along the area's longer side, and every mine with it so
// that they all still face the camera.
void TurnField(SceneObject& eye, SceneObject& field, Rect area) {
    // An upright or square area keeps the yaw of -23.6; a wide one gets 66.4, a quarter turn
    // further.
    const float yaw = area.Height() >= area.Width() ? kFieldYaw : kFieldYaw + 90;
    eye.SetLocalEulerAngles({kFieldPitch, yaw, 0});
    // Treats every child of the field as a mine, so nothing else should be placed directly under
    // it.
    for (SceneObject* mine : field.Children()) mine->SetLocalEulerAngles({0, yaw + kMineTurn, 0});
}

// The field under its camera, which keeps every mine in view below the page.
SceneObject& AddMineField(SceneObject& root, Ref<RectTransform> area) {
    SceneObject& field = root.AddChild("Field");
    Ref<SceneObject> fieldRef = field;
    // The camera is there by the time the framing first asks.
    auto eyeRef = std::make_shared<Ref<SceneObject>>();
    // The boxes callback needs the camera, but the camera is only returned by this very call. The
    // shared reference is captured empty and filled in right afterwards.
    Camera& camera = AddFramedStage(root, area,
                                    [fieldRef, eyeRef, area]() -> std::vector<Bounds> {
                                        // With the field, camera or area gone, an empty list is
                                        // returned before any of them is used.
                                        if (!fieldRef || !*eyeRef || !area) return {};
                                        // Turned first, so that the framing sees the field as it is drawn.
                                        Rect place = area->ScreenRect();
                                        // Only the width is replaced: the turn is decided by the
                                        // area's own height against the full width of the screen.
                                        place.Max.x = place.Min.x + World::Current().ScreenSize().x;
                                        TurnField(**eyeRef, *fieldRef, place);
                                        const float cell = SampleObjectSpawner::kCellSize;
                                        std::vector<Bounds> mines = CollidersUnder(*fieldRef);
                                        // An empty field is framed as if its first mine stood there.
                                        if (mines.empty())
                                            mines.push_back(Bounds::Around({0, 2.3f, 0}, Vec3(cell, 4.6f, cell)));
                                        return mines;
                                    },
                                    kClosestFraming, {kFieldPitch, kFieldYaw, 0});
    *eyeRef = camera.GetObject();
    return field;
}

}  // namespace

void BuildMultipleIncomeSample(SceneObject& scene) {
    SampleRoot* root = nullptr;
    SceneObject& object = SampleSceneRoot(scene, root).GetObject();
    AddFoundationInstallers(*root);
    AddIncomeInstaller(*root);
    root->AddInstaller<MultipleIncomeSampleInstaller>();
    AddStartInstaller(*root);

    const Ui page = SampleStagePage(
        object, "Multiple income",
        "Tap a mine to dig 10 coins a minute for 10 s. Hold one to upgrade it. Every ten mines add x0.1.");
    const Ui top = page.Child("Controls").Column(theme::kGap);
    AddStore(top, "Coins", "UI/Icons/ui_icn_sc", "Coins", balance::ResourceIdOf<SampleCoinsData>(), &CoinsAmount);

    const Ui controls = kit::Panel(top).Named("Spawner").Row(theme::kGap).Pad(theme::kPadding);
    const auto remove = kit::IconButton(controls, "UI/Icons/ui_icn_remove", kit::ButtonColor::Red).Named("Remove");
    const Ui count = controls.Child("Count").Column(0).Grow();
    kit::Caption(count, "Mines");
    const auto countText = kit::Number(count, "0").Named("MineCount");
    const auto multiplier = kit::Chip(count, "UI/Icons/ui_icn_boost", "x1.0").Value.Named("Multiplier");
    const auto add = kit::IconButton(controls, "UI/Icons/ui_icn_add", kit::ButtonColor::Green).Named("Add");
    const Ui area = page.Spacer().Named("FieldArea");

    SceneObject& field = AddMineField(object, area.GetObject().GetComponent<RectTransform>());
    // The spawner sits on the field itself because it adds mines as children of its own object,
    // which is where the framing looks for their colliders and where the turning finds them.
    auto& spawner = field.AddComponent<SampleObjectSpawner>(countText, multiplier, Template{"Mine", &BuildMine});
    Ref<SampleObjectSpawner> spawnerRef = spawner;
    // The spawner is passed as the handler's owner, and the lambda reaches it through a Ref it
    // holds by value, not through a reference to a local variable that ends with this function.
    add->OnClick.Add(&spawner, [spawnerRef] { spawnerRef->Add(); });
    remove->OnClick.Add(&spawner, [spawnerRef] { spawnerRef->Remove(); });
}

}  // namespace orbika::samples
