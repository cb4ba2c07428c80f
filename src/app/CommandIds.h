#pragma once

// The main menu's command ids live with its table, below the application, so that the help pages the
// model tool writes can list its keys.
#include "commands/MainMenu.h"
