// The commands of the track lists' context menus that the main frame's menu
// does not have; they reach the frame as WM_COMMAND like the others.
#pragma once

#include "resources/pages/ListIds.h"
