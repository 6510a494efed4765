/*
 * Fuzzes the reader of binary records by asking for each of the two record classes in turn. Bytes
 * may be refused, but a record that is accepted must be of the requested class and come out equal
 * after being written and read again. Seeds supplies valid records to start from.
 */
#include "fuzz/fuzz_target.h"
#include "sdk/files/binary_graph.h"

// The services' files in the data folder are object graphs, which anything may have overwritten.
namespace orbika::fuzz {
namespace {

constexpr const char* kConsentClass = "SerializableConsentData";
constexpr const char* kCounterClass = "MorvixSDK.AdsEventInfos";

}  // namespace

void FuzzOne(std::string_view bytes) {
    for (const std::string className : {kConsentClass, kCounterClass}) {
        sdk::BinaryRecord record;
        try {
            record = sdk::ReadBinaryRecord(bytes, className);
        } catch (const sdk::DamagedRecord&) {
            // The loop goes on because bytes refused for one class may still hold a record of the
            // other.
            continue;
        }
        Require(record.ClassName == className, "the record is of the class asked for");
        // What was read is written again and reads the same.
        const sdk::BinaryRecord again = sdk::ReadBinaryRecord(sdk::WriteBinaryRecord(record), className);
        // The members are compared and not the bytes, so the writer is free to lay out an equal
        // record differently.
        Require(again.ClassName == record.ClassName && again.Members == record.Members, "a record survives a rewrite");
    }
}

std::vector<std::string> Seeds() {
    // The two lists run in parallel, three entries each, and include an empty key. The next seed
    // covers the empty string and lists of length zero.
    const sdk::BinaryRecord consent{kConsentClass,
                                    {{"applicableLaw", std::string("GDPR")},
                                     {"consentStatus", std::string("Accepted")},
                                     {"keys", std::vector<std::string>{"analytics", "ads", ""}},
                                     {"values", std::vector<bool>{true, false, true}}}};
    const sdk::BinaryRecord empty{kConsentClass,
                                  {{"applicableLaw", std::string()},
                                   {"consentStatus", std::string("Unknown")},
                                   {"keys", std::vector<std::string>{}},
                                   {"values", std::vector<bool>{}}}};
    const sdk::BinaryRecord counter{kCounterClass, {{"rv_shown", int32_t{3}}, {"starting_date", int32_t{20300107}}}};
    return {sdk::WriteBinaryRecord(consent), sdk::WriteBinaryRecord(empty), sdk::WriteBinaryRecord(counter)};
}

}  // namespace orbika::fuzz
