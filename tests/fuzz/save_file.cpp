#include <map>

#include "engine/data/date_time.h"
#include "fuzz/fuzz_target.h"
#include "persistence/api/object_formatter.h"
#include "persistence/saves/save_file.h"

// A save file is what the player's device holds, and anyone with the device may have changed it. It is read as the
// save service reads it: decrypted when it decrypts, then an envelope, or else a bare record written by hand.
namespace orbika::fuzz {
namespace {

enum class Phase { Work = 0, Rest = 1 };
ORBIKA_ENUM(Phase, Work, Rest)

struct Member {
    std::string Name;
    int Level = 1;
    std::optional<double> Mood;

    void Fields(Archive& a) {
        a("Name", Name);
        a("Level", Level);
        a("Mood", Mood);
    }
};

// The shapes that the game's records are made of.
struct Progress {
    int Coins = 0;
    int64_t Gems = 0;
    double Ore = 0;
    bool Tutorial = false;
    Phase DayPhase = Phase::Work;
    std::vector<Member> Crew;
    std::map<std::string, int> Levels;
    std::optional<Member> Captain;
    Json Extra;

    void Fields(Archive& a) {
        a("Coins", Coins);
        a("Gems", Gems);
        a("Ore", Ore);
        a("Tutorial", Tutorial);
        a("DayPhase", DayPhase);
        a("Crew", Crew);
        a("Levels", Levels);
        a("Captain", Captain);
        a("Extra", Extra);
    }
};

// A key of the fuzzer's own: the cipher is the same, whatever the key.
const persistence::EncoderAES& Encoder() {
    static const persistence::EncoderAES encoder(
        persistence::EncodingSetting{std::string(32, '\x5A'), std::string(16, '\xA5')});
    return encoder;
}

template <class T>
bool TryRead(const std::string& text, T& value) {
    try {
        ReadJson(Json::Parse(text), value, ReadMode::Strict);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

void ReadPayload(const Json& payload) {
    Progress progress;
    if (!persistence::ObjectFormatter::CastInto(payload, persistence::CastTarget(progress), false)) return;
    for (const Member& member : progress.Crew) Require(member.Name.size() <= 1 << 20, "a name is as long as its file");
    // A record that was read is written again as one line and reads the same.
    Progress again;
    ReadJson(Json::Parse(ToJson(progress).ToText()), again);
    Require(ToJson(again).ToText() == ToJson(progress).ToText(), "a record survives being saved again");
}

}  // namespace

void FuzzOne(std::string_view bytes) {
    const std::string file(bytes);
    const std::string text = Encoder().TryToDecrypt(file).value_or(file);
    persistence::LocalSaveData envelope;
    if (TryRead(text, envelope)) {
        if (envelope.BuildVersionData) ReadPayload(envelope.Save);
    } else if (Progress bare; TryRead(text, bare)) {
        ReadPayload(ToJson(bare));
    }
    // Every string, quoted or not, is also a save of a text.
    std::string words;
    persistence::ObjectFormatter::CastInto(Json(text), persistence::CastTarget(words), false);
}

std::vector<std::string> Seeds() {
    Progress progress{.Coins = 1200,
                      .Gems = 1LL << 40,
                      .Ore = 12.5,
                      .Tutorial = true,
                      .DayPhase = Phase::Rest,
                      .Crew = {{"Ada", 3, 0.75}, {"Bo\xC3\xABl", 1, std::nullopt}},
                      .Levels = {{"generator", 4}, {"bay", 1}},
                      .Captain = Member{"Cy", 5, -1.0},
                      .Extra = Json::Parse(R"({"list":[1,2.5,"x",null,true],"nested":{"a":{}}})")};
    const persistence::LocalSaveData envelope{persistence::BuildVersionData{Version::Parse("1.0.0").value(), 12}, 7,
                                              ToJson(progress)};
    const std::string json = ToJson(envelope).ToText();
    const std::string bare = ToJson(progress).ToText();
    const std::string text = ToJson(persistence::LocalSaveData{{}, 0, Json("English")}).ToText();
    return {Encoder().Encrypt(json), json, Encoder().Encrypt(bare), bare, Encoder().Encrypt(text), text};
}

}  // namespace orbika::fuzz
