#pragma once
// Start-up, the data root, the splash window and the exit sequence.
#include <string>
#include <string_view>
#include <vector>

#include "app/data_root.h"
#include "core/program.h"

namespace velondo::app {

// Splash window: Form_Load and TmrVia_Timer.
void SplashLoad(Program& p);
void ScaleSplash(Program& p);
void SplashTimer(Program& p);
// Main window: Form_Load and TmrScaricaSplash_Timer.
void MainLoad(Program& p);
void UnloadSplash(Program& p);

// TmrVia's interval in ms by index 1..10.
int SplashDuration(int index);

}  // namespace velondo::app
