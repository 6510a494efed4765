/*
 * Compares the game's own translations with its first language, term by term. Each language's JSON
 * files are flattened into one map from term path to text; then both directions are checked, for
 * missing terms and for unknown ones. Texts may differ freely, but their marks must agree in kind
 * and number.
 */
#include <map>
#include <regex>
#include <set>

#include "engine/localization/localizer.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "support/world_test.h"

namespace orbika {
namespace {

using Terms = std::map<std::string, std::string>;

// Joins nested names with slashes, so {"Test": {"no": "No"}} gives "Test/no", the same as a flat
// key of that name.
void Flatten(const Json& group, const std::string& prefix, Terms& terms) {
    for (const auto& [name, value] : group.Members()) {
        if (value.IsObject()) {
            Flatten(value, prefix + name + "/", terms);
        } else {
            // emplace keeps the first text if a term occurs twice.
            terms.emplace(prefix + name, value.AsString());
        }
    }
}

Terms TermsOf(const Language& language) {
    Terms terms;
    for (const Resources::File& file : Resources::ListFiles("Localization/" + language.Name, "json")) {
        Flatten(Json::Parse(Resources::Read(file), file.Path), "", terms);
    }
    return terms;
}

// What a translation must carry over unchanged: format arguments, rich-text and sprite tags, named parameters,
// link targets and line breaks.
std::multiset<std::string> MarksOf(const std::string& text) {
    // "{0} <b>x</b>" gives the three marks {0}, <b> and </b>. A multiset lets a translation
    // reorder them but not drop or repeat one.
    static const std::regex kMark(R"(\{[^}]*\}|<[^>]*>|_\w+_|\n)");
    std::multiset<std::string> marks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kMark); it != std::sregex_iterator(); ++it) {
        marks.insert(it->str());
    }
    return marks;
}

using ShippedLanguagesTest = test::WorldTest;

TEST_F(ShippedLanguagesTest, EveryLanguageHasEveryTermWithTheSameMarks) {
    const std::vector<Language>& languages = Global<Localizer>().Languages();
    // With a single language the loop below would check nothing and still pass.
    ASSERT_GT(languages.size(), 1u);
    const Terms first = TermsOf(languages.front());
    ASSERT_FALSE(first.empty());

    for (size_t i = 1; i < languages.size(); ++i) {
        const Terms terms = TermsOf(languages[i]);
        for (const auto& [term, text] : first) {
            const auto found = terms.find(term);
            if (found == terms.end()) {
                ADD_FAILURE() << languages[i].Name << " lacks " << term;
                // There is no text to compare, and found must not be dereferenced.
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << languages[i].Name << ": " << term;
            EXPECT_EQ(MarksOf(found->second), MarksOf(text)) << languages[i].Name << ": " << term;
        }
        for (const auto& [term, text] : terms) {
            EXPECT_TRUE(first.contains(term)) << languages[i].Name << " has the unknown term " << term;
        }
    }
}

}  // namespace
}  // namespace orbika
