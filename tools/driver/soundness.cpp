/*
 * Looks for damage in the running game's amounts and in the files of its data folder, and reports
 * each finding as a line of text. FindUnsoundAmounts reaches the wallet and the station resources
 * through the newest context. FindDamagedFiles walks the folder and lets ReadAsTheGameDoes pick a
 * reader for each regular file; a reader signals damage by throwing, and the walk turns the
 * exception into an entry and goes on. WalletAmounts reports what the wallet holds without judging
 * it.
 */
#include "driver/soundness.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "balance/api/currencies.h"
#include "engine/injection/context.h"
#include "engine/records/json.h"
#include "persistence/configs/config_cache_file.h"
#include "persistence/saves/save_file.h"
#include "resources/api/station_resources.h"
#include "sdk/files/binary_graph.h"
#include "sdk/files/sdk_files.h"

namespace orbika::driver {
namespace {

// Infinity passes the comparison with zero, so the finite test is needed beside it.
bool IsAmount(double amount) { return std::isfinite(amount) && amount >= 0; }

constexpr const char* kCurrencies[] = {balance::SoftCurrency::kId, balance::HardCurrency::kId,
                                       balance::KeyACurrency::kId, balance::KeyBCurrency::kId};

const balance::ICurrencyBalance* FindWallet() {
    Context* context = Context::Newest();
    return context ? context->Injections().Find<balance::ICurrencyBalance>() : nullptr;
}

void CheckWallet(const balance::ICurrencyBalance& wallet, std::vector<std::string>& faults) {
    for (const char* id : kCurrencies) {
        const balance::ICurrency* currency = wallet.TryGetCurrency(id);
        // A currency that the wallet does not give is skipped, not reported.
        if (currency && !IsAmount(currency->Amount())) {
            faults.push_back(fmt::format("the currency {} holds {}", id, currency->Amount()));
        }
    }
}

void CheckResources(const resources::IStationResourceStorage& storage, std::vector<std::string>& faults) {
    for (const char* id : {resources::PowerStationResource::kId, resources::OxygenStationResource::kId,
                           resources::FoodStationResource::kId}) {
        const resources::AStationResource* resource = storage.GetStationResource(id);
        if (!resource) continue;
        // The game keeps a stock above the room up to a room that it was gathered in or that its own configs give,
        // as a published config of less room leaves it: its own rule tells how far. Floats are summed in steps, so a
        // trace over that is no fault.
        const float kept = resource->KeptRoom();
        // The slack is a thousandth of the kept room, but never under 0.001. A kept room of 500
        // allows 0.5 over, so 500.4 passes and 501 is reported; a kept room of 0.2 allows 0.001.
        const float slack = 1e-3f * std::max(1.0f, kept);
        if (!IsAmount(resource->Amount) || !IsAmount(resource->MaxAmount) || resource->Amount > kept + slack) {
            faults.push_back(fmt::format("the resource {} holds {} of {}, where it keeps up to {}", id,
                                         resource->Amount, resource->MaxAmount, kept));
        }
    }
}

// Binary mode keeps the bytes as they are, which encrypted saves and binary records need. A file
// that cannot be opened gives an empty string, not an exception.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The class of each of the services' records.
std::string RecordClassOf(const std::string& fileName) {
    if (fileName == "user_consent.save") return "SerializableConsentData";
    if (fileName == "ads_infos.save") return "MorvixSDK.AdsEventInfos";
    // Empty means that the file is no known record; the caller then goes on to choose by
    // extension.
    return "";
}

// Throws for a file that the game would not read.
void ReadAsTheGameDoes(const std::filesystem::path& path, const std::filesystem::path& relative,
                       const persistence::EncoderAES& encoder) {
    const std::string bytes = ReadWhole(path);
    // The first part of the relative path. For a file directly in the data folder this is the
    // file's own name.
    const std::string folder = relative.begin()->string();
    const std::string extension = path.extension().string();
    // Has to come before the choice by folder, or a leftover in RemoteConfigs would be read as a
    // finished config.
    if (path.string().ends_with(".unfinished")) throw std::runtime_error("it was left unfinished");
    if (folder == "Saves" && extension == ".data") {
        // A save that does not decrypt is parsed as it stands, so a plain JSON save is accepted
        // too.
        const Json envelope = Json::Parse(encoder.TryToDecrypt(bytes).value_or(bytes));
        if (!envelope.IsObject() || !envelope.Has("BuildVersionData")) throw std::runtime_error("it is no envelope");
    } else if (folder == "RemoteConfigs") {
        // The result is dropped here and in the branches below, since only an exception counts.
        persistence::ReadConfigCacheFile(bytes);
    } else if (folder == ".MorvixSDK" && !RecordClassOf(path.filename().string()).empty()) {
        if (bytes.size() > sdk::kMostSdkFileBytes) throw std::runtime_error("it is longer than the game reads");
        sdk::ReadBinaryRecord(bytes, RecordClassOf(path.filename().string()));
    } else if (extension == ".json") {
        Json::Parse(bytes);
    } else if (extension == ".jsonl") {
        std::istringstream lines(bytes);
        // Each line is a JSON document of its own, and one bad line condemns the file. A blank
        // line goes to the parser as well.
        for (std::string line; std::getline(lines, line);) Json::Parse(line);
    } else if (bytes.empty()) {
        // For other kinds of file, being empty is the only damage looked for.
        throw std::runtime_error("it is empty");
    }
}

}  // namespace

std::vector<std::string> FindDamagedFiles(const std::string& dataFolder, bool afterAKill) {
    const persistence::EncoderAES encoder(persistence::EncodingSetting::Load());
    std::vector<std::string> damaged;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (!entry.is_regular_file()) continue;
        if (afterAKill && entry.path().string().ends_with(".unfinished")) continue;
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), dataFolder);
        // Covers the reading of one file only. An error of the walk itself, such as a data folder
        // that does not exist, reaches the caller.
        try {
            ReadAsTheGameDoes(entry.path(), relative, encoder);
        } catch (const std::exception& error) {
            damaged.push_back(fmt::format("{}: {}", relative.string(), error.what()));
        }
    }
    return damaged;
}

std::map<std::string, double> WalletAmounts() {
    std::map<std::string, double> amounts;
    const balance::ICurrencyBalance* wallet = FindWallet();
    for (const char* id : kCurrencies) {
        // A currency that cannot be found gets no entry, which keeps it apart from one that holds
        // 0.
        if (const balance::ICurrency* currency = wallet ? wallet->TryGetCurrency(id) : nullptr) {
            amounts[id] = currency->Amount();
        }
    }
    return amounts;
}

std::vector<std::string> FindUnsoundAmounts() {
    std::vector<std::string> faults;
    Context* context = Context::Newest();
    // Reported as a finding, so that a check made without a running scene does not pass as sound.
    // A context that lacks the wallet or the storage just skips that check.
    if (!context) return {"no scene is running"};
    if (const balance::ICurrencyBalance* wallet = FindWallet()) CheckWallet(*wallet, faults);
    if (const auto* storage = context->Injections().Find<resources::IStationResourceStorage>()) {
        CheckResources(*storage, faults);
    }
    return faults;
}

}  // namespace orbika::driver
