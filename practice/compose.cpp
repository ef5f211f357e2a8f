#include "practice/compose.h"

#include <algorithm>
#include <cstddef>

namespace velondo::practice {

std::vector<int> DrawWeighted(const std::vector<int>& weights, int count,
                              const std::function<double()>& uniform) {
    const auto positive =
        std::count_if(weights.begin(), weights.end(), [](int w) { return w > 0; });
    std::vector<int> drawn;
    if (positive == 0 || count <= 0) return drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    int previous = -1;
    for (int n = 0; n < count; ++n) {
        // A lone note with a weight is all there is to ask, repeated or not.
        const int excluded = positive >= 2 ? previous : -1;
        long long total = 0;
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (static_cast<int>(i) != excluded && weights[i] > 0) total += weights[i];
        const double target = uniform() * static_cast<double>(total);
        int chosen = -1;
        long long below = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (static_cast<int>(i) == excluded || weights[i] <= 0) continue;
            chosen = static_cast<int>(i);  // the last candidate takes a rounding at the top
            below += weights[i];
            if (target < static_cast<double>(below)) break;
        }
        drawn.push_back(chosen);
        previous = chosen;
    }
    return drawn;
}

int WeakNotes(const std::vector<int>& boxes) {
    return static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(), [](int b) { return b <= 2; }));
}

std::string WeakNotesText(int weak, int total) {
    // One note is singular in Italian: "1 nota su 13 è ancora da ripassare".
    if (weak == 1) return "1 nota su " + std::to_string(total) + " è ancora da ripassare";
    return std::to_string(weak) + " note su " + std::to_string(total) + " sono ancora da ripassare";
}

}  // namespace velondo::practice
