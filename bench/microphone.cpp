// The microphone's accuracy and latency on the corpus of tools/make_microphone_corpus.py: each
// file is played by SDL's disk driver into the SDL microphone (aubio) and the program's
// listener, with the settings the program uses and every piano sample allowed. Prints, per
// file, the notes heard right, octave errors, other wrong notes, missed notes, false notes, and
// the time from a note's onset to the end of the frame that gave it (median and max), in the
// file's time. In the program the key press follows within one tick of the microphone's timer
// (20 ms). About two minutes: the disk driver plays in real time.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "microphone/sdl/testing/corpus.h"

using namespace velondo;
using namespace velondo::microphone::testing;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const fs::path corpus = argc > 1 ? fs::path(argv[1]) : fs::path(VELONDO_MICROPHONE_CORPUS_DIR);
    const std::vector<CorpusNote> notes = ReadCorpusNotes((corpus / "note.txt").string());
    if (notes.empty()) {
        std::fprintf(stderr, "no notes in %s\n", (corpus / "note.txt").c_str());
        return 1;
    }
    std::printf("%-16s %6s %7s %6s %6s %6s %6s %10s %8s\n", "corpus", "notes", "right", "octave",
                "wrong", "missed", "false", "median ms", "max ms");
    const fs::path raw = fs::temp_directory_path() /
                         ("velondo-microphone-bench-" + std::to_string(::getpid()) + ".raw");
    for (const char* name : {"voce_pulita", "voce_20db", "voce_10db", "pianoforte"}) {
        const double ms =
            WriteCaptureFile((corpus / (std::string(name) + ".wav")).string(), raw.string());
        if (ms <= 0) {
            std::fprintf(stderr, "cannot read %s.wav\n", name);
            return 1;
        }
        CorpusScore s = Score(notes, HearFile(raw.string(), ms, ListenSettings{}));
        std::sort(s.latencies.begin(), s.latencies.end());
        const double median = s.latencies.empty() ? 0 : s.latencies[s.latencies.size() / 2];
        const double most = s.latencies.empty() ? 0 : s.latencies.back();
        std::printf("%-16s %6d %6.1f%% %6d %6d %6d %6d %10.0f %8.0f\n", name, s.notes,
                    100.0 * s.right / s.notes, s.octave, s.wrong, s.missed, s.falseNotes, median,
                    most);
        std::fflush(stdout);
    }
    fs::remove(raw);
    return 0;
}
