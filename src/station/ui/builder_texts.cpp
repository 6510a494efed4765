/*
 * Formats the short texts and sets the images and tutorial markers that the builder's windows
 * share, keeping no state of its own.
 */
#include "station/ui/builder_texts.h"

#include "engine/core/world.h"
#include "engine/data/format.h"
#include "framework/format/string_formatter.h"
#include "sdk/api/shared_data.h"
#include "station/api/requirement_views.h"
#include "tutorial/api/markers.h"

namespace orbika::station {

int CurrentCommandModuleLevel() { return Global<sdk::SharedData>().CommandModuleLevel; }

// Without a space, find returns npos and the whole text comes back. A leading space gives an empty
// word.
std::string FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

std::string OutOfText(int amount, int total) { return Format("{0}/{1}", amount, total); }

std::string CashText(double price) {
    return "<sprite=\"ui_icn_sc_m\" index=0> " + framework::ModifiedStringFormatter::ToIdleFormat(price);
}

void ShowSprite(Image& image, Sprite sprite) {
    // Tested before the move below, which may leave the sprite empty.
    image.SetEnabled(static_cast<bool>(sprite));
    image.SetSprite(std::move(sprite));
}

// Levels count from 1 and sprites from 0, so level 1 shows sprite 0.
void ShowRank(Image& image, int level) { ShowSprite(image, RankIcons().GetSprite(level - 1)); }

void MarkForTutorial(SceneObject& object, std::string tag) {
    using tutorial::PointerMarkerView;
    // An existing marker keeps its tag, and the new one is ignored.
    if (!object.GetComponent<PointerMarkerView>()) object.AddComponent<PointerMarkerView>(std::move(tag));
}

}  // namespace orbika::station
