#pragma once

// The widgets that windows are made of, tabs apart (tab_rows.h). docs/ui.md shows how to use them.
#include "ui/kit/art.h"
#include "ui/kit/buttons.h"
#include "ui/kit/controls.h"
#include "ui/kit/frames.h"
#include "ui/kit/indicators.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"
