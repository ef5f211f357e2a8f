#pragma once
// The second printed page: a student's statistics in one clef, drawn for paper without
// colour. The staff map is a table whose cells give the share of notes misread and the
// median time, with a hatched square that grows denser with the errors; beside it the notes
// most often misread and the chart of the last days of practice.
#include <string>

#include "core/ports.h"
#include "journal/statistics.h"

namespace velondo::print {

// today: the date of printing as "dd/mm/yy".
Page StatisticsPage(const journal::Statistics& s, const std::string& student,
                    const std::string& clefName, const std::string& today);

}  // namespace velondo::print
