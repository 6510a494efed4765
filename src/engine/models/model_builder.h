#pragma once

#include <functional>

#include "engine/models/model.h"
#include "engine/models/model_text.h"

namespace orbika {

// Gives the lines of the model file at a resource path, which must outlast the build. Throws ModelError.
using ModelFiles = std::function<const std::vector<ModelLine>&(const std::string& path)>;

// Builds the model that a recipe names: a path, then any settings, as in "Models/Modules/power level=3".
// Throws ModelError, whose message starts with the file and line at fault.
Model BuildModel(std::string_view recipe, const ModelFiles& files);

}  // namespace orbika
