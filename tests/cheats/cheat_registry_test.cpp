/*
 * Registers two small cheat sets, one under the game context and one without a context, and checks
 * what the cheat service makes of them. A set declares groups and entries by id; registering a
 * context key turns these into references with titles, order and dependencies, which tests then
 * run directly or by title. The sets act on a workshop bound through the injector, so the effect
 * of an entry can be read from it.
 */
#include <gmock/gmock.h>

#include "cheats/api/cheat_service.h"
#include "cheats/api/cheat_set.h"
#include "cheats/api/run_cheat.h"
#include "engine/injection/injector.h"
#include "support/world_test.h"

namespace orbika::cheats {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Workshop : Object {
    std::string Mode = "Slow";
    int Bolts = 0;
    Event<std::string> OnModeChanged;
};

class WorkshopCheats : public CheatSet {
public:
    static CheatClass Class() { return {.Name = "Workshop", .Context = kGameContext}; }

private:
    // Entries name each other by id, and an id may be used before it is declared, as the list does
    // with "set". The event is read from the workshop right here, so injection must have happened
    // before this runs; the getters read it only when called.
    void Declare() override {
        auto stock = Group("stock", "Stock");
        stock.Operation("add", "Add", &WorkshopCheats::AddBolts).Takes({{"count", 5}, {"twice"}}).Order(0);

        auto modes = Group("modes", "Modes");
        modes.Enumerator("list", "", [] { return std::vector<std::string>{"Slow", "Fast"}; }).DependsOn("set");
        modes.Toggle("set", "{0} mode", &WorkshopCheats::SetMode).Linked().Hidden().DependsOn("is", "changed", "set");
        modes.DataGetter("is", "", [this](const std::string& mode) { return _workshop->Mode == mode; }).Hidden();
        modes.Listener("changed", _workshop->OnModeChanged);

        // Goes back to the stock group after modes was begun: the group keeps its first place.
        // Having no order of its own, this entry sorts between -2 and 0, ahead of Add, which was
        // declared earlier.
        stock.DataGetter("bolts", "Bolts: ", &WorkshopCheats::Bolts).QuickAccess();
        stock.Operation("first", "First", [] {}).Order(-2);
    }

    int Bolts() const { return _workshop->Bolts; }
    void AddBolts(int count, bool twice) { _workshop->Bolts += twice ? 2 * count : count; }
    void SetMode(const std::string& mode) {
        _workshop->Mode = mode;
        _workshop->OnModeChanged.Invoke(mode);
    }

    Inject<Workshop> _workshop{this};
};

class CoreCheats : public CheatSet {
public:
    static CheatClass Class() { return {.Name = "Core"}; }

private:
    void Declare() override {
        Group("general", "General").Operation("noop", "Nothing", [] {});
    }
};

std::vector<std::string> LabelsOf(const std::vector<const CheatMethodReference*>& entries) {
    std::vector<std::string> labels;
    for (const CheatMethodReference* entry : entries) labels.push_back(entry->Name);
    return labels;
}

// Members are destroyed in reverse order, so the service goes before the injector and the workshop
// that its entries reach.
class CheatRegistryTest : public test::WorldTest {
protected:
    CheatRegistryTest() {
        RegisterCheatClass<WorkshopCheats>();
        RegisterCheatClass<CoreCheats>();
        _injector.BindValue<Workshop>(_workshop);
        // Must come before any registration, as declaring the workshop's cheats already needs the
        // workshop.
        _service.SetInjectionBinder(_injector);
    }

    // Registers the game context anew and takes the groups of its one class.
    std::vector<CheatGroupReference> WorkshopGroups() { return _service.RegisterCheats(kGameContext).Values().at(0); }

    Workshop _workshop;
    Injector _injector;
    ExtendedCheatService _service;
};

TEST_F(CheatRegistryTest, KeysAreRegisteredAndUnregisteredApart) {
    EXPECT_EQ(_service.RegisterCheats().Keys().at(0)->Name, "Core");
    _service.RegisterCheats(kGameContext);
    EXPECT_EQ(_service.CheatGroupsRegister().size(), 2);

    EXPECT_EQ(_service.UnregisterCheats().Keys().at(0)->Name, "Core");
    // A second removal finds nothing and returns an empty register rather than failing; the game's
    // class stays registered.
    EXPECT_TRUE(_service.UnregisterCheats().empty());
    EXPECT_EQ(_service.CheatGroupsRegister().Keys().at(0)->Name, "Workshop");
    EXPECT_TRUE(Logs.Contains("1 cheat classes found, registered 1 by context key: game"));
    EXPECT_TRUE(Logs.Contains("Unregistered 0 cheats by context key: null"));
}

TEST_F(CheatRegistryTest, GroupsFormWhereTheyFirstAppearAndSortTheirEntries) {
    const auto groups = WorkshopGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_THAT(LabelsOf(groups[0].CheatReferences), ElementsAre("First", "Bolts: ", "Add"));

    const auto quick = SelectQuickCheatGroups(_service.CheatGroupsRegister());
    ASSERT_EQ(quick.size(), 2);
    EXPECT_THAT(LabelsOf(quick[0].CheatReferences), ElementsAre("Bolts: "));
    // A group without quick entries is kept and left empty, so whoever shows the result must
    // expect empty groups.
    EXPECT_THAT(quick[1].CheatReferences, IsEmpty());
}

TEST_F(CheatRegistryTest, AnEnumeratorRepeatsItsTemplateWithItsOwnGetterAndListener) {
    const auto groups = WorkshopGroups();
    const auto& entries = groups[1].CheatReferences[0]->Dependencies;
    // One copy for each listed value comes first and the template itself last. The copies are
    // visible although the template is hidden, and LinkId is the value's place in the list: 1 for
    // Fast.
    ASSERT_THAT(LabelsOf(entries), ElementsAre("Slow mode", "Fast mode", "{0} mode"));
    const CheatMethodReference& fast = *entries[1];
    EXPECT_EQ(fast.LinkId, 1);
    EXPECT_FALSE(fast.IsHidden);

    int refreshes = 0;
    const Callback<> refresh(&_workshop, [&] { ++refreshes; });
    // The flag beside the callback subscribes with true and unsubscribes with false, so only the
    // first of the two runs of the toggle is counted.
    fast.FirstDependency(CheatMethodTypes::Listener)->Execute({refresh, true});
    fast.Execute();
    EXPECT_TRUE(fast.FirstDependency(CheatMethodTypes::DataGetter)->Execute().ToBool());
    EXPECT_FALSE(entries[0]->FirstDependency(CheatMethodTypes::DataGetter)->Execute().ToBool());

    fast.FirstDependency(CheatMethodTypes::Listener)->Execute({refresh, false});
    fast.Execute();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CheatRegistryTest, EntriesRunByTitleWithConvertedOrDefaultValues) {
    _service.RegisterCheats(kGameContext);
    RunCheat(_service, "Workshop", "Add", {"12", "true"});
    RunCheat(_service, "Workshop", "Add");
    RunCheat(_service, "Workshop", "Fast mode");
    EXPECT_EQ(_workshop.Mode, "Fast");

    // Neither a word nor a number too large for an int reaches AddBolts, so the count below stays
    // unaffected.
    EXPECT_THROW(RunCheat(_service, "Workshop", "Add", {"many"}), CheatConversionError);
    EXPECT_THROW(RunCheat(_service, "Workshop", "Add", {"99999999999"}), CheatConversionError);
    // Core was never registered in this test, so its entry is not found.
    EXPECT_THROW(RunCheat(_service, "Core", "Nothing"), std::invalid_argument);
    // 12 doubled is 24, and the defaults add 5 more, not doubled: 29. The title is found without
    // its trailing space.
    EXPECT_EQ(RunCheat(_service, "Workshop", "Bolts:"), "29");
}

TEST_F(CheatRegistryTest, ShowOnStartIsAPreferenceThatStartsOn) {
    int changes = 0;
    _service.OnShowOnStartChanged.Add(&_workshop, [&] { ++changes; });
    EXPECT_TRUE(_service.ShowOnStart());
    _service.SetShowOnStart(false);
    // A new service reads the same value, so the choice is kept outside the instance that set it.
    EXPECT_FALSE(CheatService().ShowOnStart());
    EXPECT_EQ(changes, 1);
}

TEST_F(CheatRegistryTest, ColorSchemesResolveOrWarn) {
    EXPECT_EQ(CheatColorScheme(CheatColorSchemes::GreenAndWhite).Resolve()->SecondaryColor, CheatColors::kBlack);
    // The unreadable second colour only logs a warning, and the first is still used.
    EXPECT_EQ(CheatColorScheme("#ff0000", "nonsense").Resolve()->PrimaryColor, Color::Hex(0xff0000));
    EXPECT_FALSE(CheatColorScheme(CheatColorSchemes::None).Resolve());
    EXPECT_EQ(Logs.Count("Couldn't parse cheat color"), 1);
    EXPECT_TRUE(Logs.Contains("Couldn't find cheat color scheme settings for None"));
}

}  // namespace
}  // namespace orbika::cheats
