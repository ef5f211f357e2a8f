#include "domain/exercise.h"

namespace velondo {
namespace {
constexpr long long kMarkNumbers[] = {16777215, 12648447, 65535};
}

long long MarkNumber(RangeMark m) { return kMarkNumbers[static_cast<int>(m)]; }

std::optional<RangeMark> MarkOfNumber(long long n) {
    for (int i = 0; i < 3; ++i)
        if (kMarkNumbers[i] == n) return static_cast<RangeMark>(i);
    return std::nullopt;
}

std::string IntervalSuffix(int extension) { return extension <= 10 ? "a" : "esima"; }

}  // namespace velondo
