#pragma once
// The example profile delivered with the program: its name, shown as the profile's title, and
// its file in the profile folder, which the load dialog proposes and loading falls back to.
#include <string>
#include <string_view>

namespace velondo {

// The folder of the profiles below the data root.
inline constexpr const char* kProfileFolder = "Velondo7/Impostazioni/";

inline constexpr std::string_view kExampleProfileName = "00000 - Esempio da non cancellare";

inline std::string ExampleProfileFile() { return std::string(kExampleProfileName) + ".txt"; }

}  // namespace velondo
